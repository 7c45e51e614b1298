# Source lists are globbed so that a new file in a folder needs no edit here.

# krv_glob(<var> <dir>...): every .cpp directly in the given folders.
function(krv_glob out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# krv_library(<name> SOURCES <files...>): a static library; an empty source
# list still gives a target so that callers can link it.
function(krv_library name)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  if(A_SOURCES)
    add_library(${name} STATIC ${A_SOURCES})
  else()
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    if(NOT EXISTS "${stub}")
      file(WRITE "${stub}" "// no sources yet\n")
    endif()
    add_library(${name} STATIC "${stub}")
  endif()
endfunction()

# The folders a test reads: the starter game folder, its output folder and the sources.
function(krv_test_definitions target)
  target_compile_definitions(${target} PRIVATE
    KRV_GAMEFOLDER="${KRV_GAMEFOLDER}"
    KRV_TEST_OUTPUT="${CMAKE_BINARY_DIR}/test-output"
    KRV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # A few whole-campaign plays are too long to run under the sanitizers in CI's time.
  if(KRV_SANITIZE)
    target_compile_definitions(${target} PRIVATE KRV_SANITIZED=1)
  endif()
  if(TARGET gamefolder)
    add_dependencies(${target} gamefolder)
  endif()
endfunction()

# krv_test(<name> DIR <folder> LIBS <libs...> [EXCLUDE <files...>] [TIMEOUT <s>]):
# one GoogleTest executable from every .cpp in the folder but the excluded
# ones, registered with CTest and run in the build tree; TIMEOUT replaces
# the command line's default for its tests.
function(krv_test name)
  cmake_parse_arguments(A "" "DIR;TIMEOUT" "LIBS;EXCLUDE" ${ARGN})
  krv_glob(srcs "${A_DIR}")
  foreach(file IN LISTS A_EXCLUDE)
    list(REMOVE_ITEM srcs "${A_DIR}/${file}")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_LIBS} krv_test_main GTest::gtest)
  krv_test_definitions(${name})
  set(props)
  if(A_TIMEOUT)
    set(props PROPERTIES TIMEOUT ${A_TIMEOUT})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60
    ${props})
endfunction()
