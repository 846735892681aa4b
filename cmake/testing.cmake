# Test programs and fuzz targets.

if(WIN32)
  add_subdirectory(/usr/src/googletest googletest EXCLUDE_FROM_ALL)
  foreach(library gtest gtest_main gmock gmock_main)
    target_compile_options(${library} PRIVATE -w)
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# kavolin_test(FOLDER LINK library... [NEEDS program...])
# Builds tests/FOLDER as FOLDER_tests, beside the bundle's programs so that it finds them as the app does.
function(kavolin_test folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;NEEDS")
  sources_below(${folder} sources)
  kavolin_program(${folder}_tests . SOURCES ${sources} LINK test_support ${arg_LINK})
  if(arg_NEEDS)
    add_dependencies(${folder}_tests ${arg_NEEDS})
  endif()
  set(properties LABELS ${folder})
  if(app_main IN_LIST arg_LINK)
    list(APPEND properties FIXTURES_REQUIRED server_account) # They log in to servers that start from that account.
  endif()
  if(WIN32)
    # Wine is slow to start a process, so each runs a share of the program's tests.
    foreach(shard RANGE 2)
      add_test(NAME ${folder}.shard${shard} COMMAND ${folder}_tests)
      set_tests_properties(${folder}.shard${shard} PROPERTIES ${properties}
        ENVIRONMENT "GTEST_TOTAL_SHARDS=3;GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    gtest_discover_tests(${folder}_tests TEST_PREFIX ${folder}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      NO_PRETTY_VALUES PROPERTIES ${properties})
  endif()
endfunction()

# kavolin_fuzzer(NAME LINK library...)
# Builds tests/fuzz/NAME.cpp as fuzz_NAME under the sanitizers. Its test replays tests/fuzz/corpus/NAME, then
# fuzzes briefly from a fixed seed.
function(kavolin_fuzzer name)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Sanitize")
    return()
  endif()
  kavolin_program(fuzz_${name} . SOURCES fuzz/${name}.cpp ${ARGN})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set(found ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name})
  file(MAKE_DIRECTORY ${found})
  add_test(NAME fuzz.${name}
    COMMAND fuzz_${name} -seed=1 -runs=20000 -max_total_time=10 ${found} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
endfunction()
