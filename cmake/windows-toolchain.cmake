# Compiles our own code for 64-bit Windows with clang, against the libraries that
# scripts/windows/build-deps.sh made with MinGW's GCC. GCC 12 miscompiles coroutines.

if(NOT WINDOWS_DEPS_PREFIX)
  set(_cache "$ENV{XDG_CACHE_HOME}")
  if(NOT _cache)
    set(_cache "$ENV{HOME}/.cache")
  endif()
  set(WINDOWS_DEPS_PREFIX "${_cache}/kavolin/windows-deps" CACHE PATH "The libraries built for Windows")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake")

set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-mingw32)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# MinGW's libstdc++ emulates thread-local storage, and our code must agree with it.
set(CMAKE_CXX_FLAGS_INIT -femulated-tls)

# GNU ld rejects inline symbols that both compilers emit; lld merges them.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static -pthread -fuse-ld=lld-19")
endforeach()
