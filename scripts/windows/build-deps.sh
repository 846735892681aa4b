#!/usr/bin/env bash
# Builds the static libraries that the 64-bit Windows build links against, from
# Debian 12's packages only. That takes about ten minutes, so they are kept
# outside the checkout, in ~/.cache/kavolin/windows-deps.
#
#   [JOBS=n] scripts/windows/build-deps.sh
#
# A component is skipped when that folder already holds it, built by the same
# recipe and toolchain file. Delete the folder to pick up newer Debian sources.
set -euo pipefail
source "$(dirname "$0")/../common.sh"

prefix=${XDG_CACHE_HOME:-$HOME/.cache}/kavolin/windows-deps
toolchain=$PWD/cmake/mingw-toolchain.cmake
jobs=${JOBS:-$(nproc)}
stamps=$prefix/.built

# --- Debian's source packages ------------------------------------------------

# Runs an apt command on a private list of source packages, so that the
# system's apt configuration stays as it is.
source_apt() {
  "$1" -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/apt/sources" \
    -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" \
    -o APT::Sandbox::User="$(id -un)" -o Acquire::Retries=3 "${@:2}"
}

# Unpacks a source package, with Debian's patches, into ./source. A mirror may
# list a version whose files it lacks, so versions are tried newest first.
fetch_source() {
  local name=$1 list version
  if [[ ! -d $work/apt ]]; then
    mkdir -p "$work"/apt/{sources,lists/partial,cache}
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/debian.sources; do
      [[ ! -f $list ]] ||
        sed -e 's/^Types:.*/Types: deb-src/' -e '/^deb-src /d' -e 's/^deb /deb-src /' "$list" \
          >"$work/apt/sources/debian.${list##*.}"
    done
    source_apt apt-get update
  fi
  for version in $(source_apt apt-cache showsrc --only-source "$name" |
    sed -n 's/^Version: //p' | sort -urV); do
    if source_apt apt-get source --only-source --download-only "$name=$version"; then
      dpkg-source --extract "${name}_${version#*:}.dsc" source
      echo "$name $version" >>"$work/$component.version"
      return
    fi
  done
  echo "no version of the source package $name could be downloaded" >&2
  return 1
}

# --- Recipes: each runs in an empty folder of its own ------------------------

cross_build() {
  cmake -S "$1" -B build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DWINDOWS_DEPS_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "${@:2}"
  cmake --build build --parallel "$jobs"
  cmake --install build
}

# Only the archive is copied: next to its import library, CMake would choose
# that one and the program would need zlib1.dll.
build_zlib() {
  install -D -m 644 -t "$prefix/lib" /usr/x86_64-w64-mingw32/lib/libz.a
  install -D -m 644 -t "$prefix/include" /usr/x86_64-w64-mingw32/include/{zlib,zconf}.h
}

# PCRE2, HarfBuzz, FreeType, libpng, libjpeg and the like are the copies bundled
# with Qt. Tablet events are off because Debian strips the Wintab headers.
# Leave Direct2D on: without it Qt builds, but programs then fail to link.
build_qtbase() {
  fetch_source qt6-base
  cross_build source -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DINPUT_openssl=no -DFEATURE_schannel=ON \
    -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_pkg_config=OFF -DFEATURE_system_zlib=OFF
}

# Debian's security patches test "XML_DTD == 1"; the CMake build defines it empty.
build_expat() {
  fetch_source expat
  sed -i 's/^#cmakedefine XML_DTD$/& 1/' source/expat/expat_config.h.cmake
  cross_build source/expat -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_{TOOLS,EXAMPLES,TESTS,DOCS}=OFF
}

build_libzip() {
  fetch_source libzip
  cross_build source -DBUILD_{TOOLS,REGRESS,EXAMPLES,DOC}=OFF \
    -DENABLE_{COMMONCRYPTO,GNUTLS,MBEDTLS,OPENSSL,WINDOWS_CRYPTO,BZIP2,LZMA}=OFF
}

# Under MinGW the library turns its Windows code off and opens files through the
# ANSI code page, which garbles Thai paths. Turn it on again: paths are UTF-8.
build_libxlsxwriter() {
  fetch_source libxlsxwriter
  sed -i '/^#undef _WIN32$/d' source/src/{packager,utility}.c
  echo 'target_sources(xlsxwriter PRIVATE third_party/minizip/iowin32.c)' >>source/CMakeLists.txt
  cross_build source
}

# The header-only part of QCoro (tasks, generators, awaiting signals and
# futures), under the CMake package and target names that it has on Linux.
build_qcoro() {
  local from=/usr/include/qcoro6 to=$prefix/include/qcoro6
  install -D -m 644 -t "$to/qcoro" "$from"/qcoro/{concepts_p,config,coroutine,macros_p}.h \
    "$from"/qcoro/qcoro{task,signal,future,generator,asyncgenerator,fwd}.h
  install -D -m 644 -t "$to/QCoro" "$from"/QCoro/QCoro{Task,Signal,Future,Generator,AsyncGenerator,Fwd}
  install -D -m 644 /dev/stdin "$prefix/lib/cmake/QCoro6Coro/QCoro6CoroConfig.cmake" <<'CMAKE'
if(NOT TARGET QCoro6::Coro)
  get_filename_component(_qcoro "${CMAKE_CURRENT_LIST_DIR}/../../../include/qcoro6" ABSOLUTE)
  add_library(QCoro6::Coro INTERFACE IMPORTED)
  target_include_directories(QCoro6::Coro INTERFACE "${_qcoro}" "${_qcoro}/qcoro" "${_qcoro}/QCoro")
endif()
CMAKE
}

# Header-only; copied because /usr/include must stay off the cross compiler's path.
build_json() {
  mkdir -p "$prefix"/{include,share/cmake}
  cp -r /usr/include/nlohmann "$prefix/include"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake"
}

# --- Driver ------------------------------------------------------------------

# Keeps the work folder, with its logs, only when a recipe failed.
finish() {
  if (($? == 0)); then
    rm -rf "$work"
  elif [[ -f $work/${component:-}.log ]]; then
    tail -n 40 "$work/$component.log" >&2
    echo "$component failed; the full log is $work/$component.log" >&2
  fi
}

install_packages
install_packages scripts/windows/packages.txt
mkdir -p "$stamps"
exec 9>"$stamps/lock"
flock 9
work=$(mktemp -d)
trap finish EXIT

for component in zlib json qcoro expat libzip libxlsxwriter qtbase; do
  recipe=$({ declare -f cross_build "build_$component"; cat "$toolchain"; } | sha256sum)
  if [[ -f $stamps/$component && $(head -n 1 "$stamps/$component") == "$recipe" ]]; then
    continue
  fi
  echo "Building $component for Windows"
  rm -f "$stamps/$component"
  mkdir "$work/$component"
  : >"$work/$component.version"
  started=$SECONDS
  (cd "$work/$component"; "build_$component") >"$work/$component.log" 2>&1
  # The stamp holds the recipe's hash, then the source version that was built.
  { echo "$recipe"; cat "$work/$component.version"; } >"$stamps/$component"
  echo "$component: built in $((SECONDS - started)) s"
done
