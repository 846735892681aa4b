# One folder is one target. These functions make it from the folder's sources.

set(BUNDLE_DIR ${PROJECT_BINARY_DIR}/bin)

# The Windows build's Qt is static, and its targets must then be known in every folder that links a program.
if(WIN32)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Concurrent Network Test Widgets)
endif()

function(sources_below folder result)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# kavolin_library(NAME FOLDER [LIBRARY...])
function(kavolin_library name folder)
  sources_below(${folder} sources)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# kavolin_program(NAME FOLDER-IN-THE-BUNDLE SOURCES file... [LINK library...])
function(kavolin_program name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LINK")
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  cmake_path(APPEND BUNDLE_DIR ${folder} OUTPUT_VARIABLE destination)
  cmake_path(NORMAL_PATH destination)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${destination})
  if(WIN32)
    qt_import_plugins(${name} INCLUDE Qt6::QOffscreenIntegrationPlugin) # Only where the program links Qt.
  endif()
endfunction()
