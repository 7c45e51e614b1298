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

# krv_test(<name> DIR <folders...> LIBS <libs...> [EXCLUDE <files...>] [TIMEOUT <s>]
#          [SHARDS <n>] [COST <c>]):
# one GoogleTest executable from every .cpp in the folders but the excluded
# ones (named by file name), registered with CTest and run in the build tree, each test on its own
# (label "single"); TIMEOUT replaces the command line's default for its tests,
# COST starts them earlier in a parallel run (long whole-game tests first).
# The binary is also registered whole, shuffled, as SHARDS processes (label
# "shuffled", GoogleTest's sharding): every test runs once more beside the
# others of its shard in a new order each run, and a long binary spreads over
# the cores instead of running its tests one after another.
function(krv_test name)
  cmake_parse_arguments(A "" "TIMEOUT;SHARDS;COST" "DIR;LIBS;EXCLUDE" ${ARGN})
  krv_glob(srcs ${A_DIR})
  foreach(file IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "/${file}$")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_LIBS} krv_test_main GTest::gtest)
  krv_test_definitions(${name})
  set(props LABELS single)
  if(A_TIMEOUT)
    list(APPEND props TIMEOUT ${A_TIMEOUT})
  endif()
  if(A_COST)
    list(APPEND props COST ${A_COST})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 1500)
  endif()
  math(EXPR last "${A_SHARDS} - 1")
  foreach(i RANGE ${last})
    # No --gtest_random_seed: GoogleTest then seeds from the clock and prints
    # the seed ("Randomizing tests' orders with a seed of N") for a re-run.
    add_test(NAME "${name}/shuffled/${i}"
      COMMAND ${name} --gtest_shuffle --gtest_brief=1
      WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
    set_tests_properties("${name}/shuffled/${i}" PROPERTIES
      LABELS shuffled
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i}"
      TIMEOUT ${A_TIMEOUT}
      COST 100000)
  endforeach()
endfunction()
