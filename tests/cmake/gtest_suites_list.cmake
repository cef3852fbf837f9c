# Writes OUT: an add_test per GoogleTest suite of the binary EXE, named PREFIX.Suite (run in
# WORKDIR, labelled LABELS). Run after each build of the binary (see gtest_suites.cmake).
# The tests that draw do it in the test's own thread (LP_NUM_THREADS=0): ctest runs a suite
# per core already, and LeakSanitizer's check at exit was seen to crash while the software
# GL driver's worker threads were being torn down on a loaded machine.
execute_process(COMMAND "${EXE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKDIR}"
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status
                TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${status}):\n${listing}\n${errors}")
endif()

# Suite lines start at the line's beginning and end the name with a dot ("Suite.",
# "Prefix/Suite.", "Typed/0.  # TypeParam = ..."); their cases follow, indented.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #.][^ .]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    # Disabled suites are left out, as GoogleTest leaves them out of every run.
    if(suite MATCHES "(^|/)DISABLED_")
      continue()
    endif()
    string(APPEND script
           "add_test([==[${PREFIX}.${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties([==[${PREFIX}.${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
           " LABELS [==[${LABELS}]==] ENVIRONMENT LP_NUM_THREADS=0)\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${EXE} lists no test suites:\n${listing}")
endif()
file(WRITE "${OUT}" "${script}")
