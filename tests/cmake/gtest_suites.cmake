# gtest_suite_tests(TARGET WORKING_DIRECTORY DIR LABELS LABEL): one ctest entry per
# GoogleTest suite of TARGET, named TARGET.Suite (two binaries may have suites of the same
# name), running the binary once with --gtest_filter=Suite.*, found
# after each build from the binary's own list of its tests. A process per test case (as
# gtest_discover_tests makes) spends more time starting the programs than running the
# tests, above all in the sanitizer builds, which check for leaks at every exit; a failure
# still names its case, as GoogleTest prints it.
set(GTEST_SUITES_LIST_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/gtest_suites_list.cmake)

# How the test files themselves are built; the code under test keeps the build's own options
# in its libraries. -Og: their assertion-heavy bodies take about half the time to compile
# that -O2 takes, and they are most of the build. -g1: line tables, all a failed assertion
# or a backtrace through a test needs, for a fifth less compile time than full debug
# information. In an instrumented tree they leave out UBSan's checks (a third of their
# compile time): the checks belong to the code under test, which keeps them.
set(GTEST_FILE_OPTIONS "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(GTEST_FILE_OPTIONS -Og -g1)
  if(SANITIZE MATCHES "undefined")
    list(APPEND GTEST_FILE_OPTIONS -fno-sanitize=undefined,float-cast-overflow)
  endif()
endif()
# In a unity build (below) a test file is included by the batch's own file, so GCC takes it
# for a header and warns of every fixture in an anonymous namespace, which in a test file is
# right.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND GTEST_FILE_OPTIONS -Wno-subobject-linkage)
endif()

# GoogleTest's header is most of what every test file parses; it is compiled once, here,
# and every test program reuses it (about a third of a test file's compile time). It is
# built as the test files are, or they could not use it.
add_library(gtest_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/gtest_pch.cpp)
target_link_libraries(gtest_pch PRIVATE GTest::gtest)
target_precompile_headers(gtest_pch PRIVATE <gtest/gtest.h>)
target_compile_options(gtest_pch PRIVATE ${GTEST_FILE_OPTIONS})

function(gtest_suite_tests target)
  cmake_parse_arguments(arg "" "WORKING_DIRECTORY;LABELS" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${GTEST_FILE_OPTIONS})
  target_precompile_headers(${target} REUSE_FROM gtest_pch)
  # Four test files to a compiler run: each run's fixed cost (the precompiled header, the
  # engine's headers, the compiler's own start) is paid once for four, which makes the test
  # programs' build less than half as costly. So the names a test file defines at file scope,
  # anonymous namespace or not, must differ from those of the other test files of its
  # program; the build says so when two meet.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${target}> -D OUT=${tests_file} -D PREFIX=${target}
            -D WORKDIR=${arg_WORKING_DIRECTORY} -D LABELS=${arg_LABELS}
            -P ${GTEST_SUITES_LIST_SCRIPT}
    BYPRODUCTS ${tests_file}
    VERBATIM)
  file(WRITE ${include_file}
       "if(EXISTS \"${tests_file}\")\n"
       "  include(\"${tests_file}\")\n"
       "else()\n"
       "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
