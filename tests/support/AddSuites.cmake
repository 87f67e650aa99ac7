# Registers a test program's tests with ctest one suite per process: `<folder>/<Suite>` runs
# `--gtest_filter=<Suite>.*`. Run after each link of the program (cmake -P), like gtest_discover_tests:
#   -D PROG=<program> -D FOLDER=<folder> -D OUT=<ctest include file> -D TIMEOUT=<listing timeout, s>
# Every test still starts from a clean process state (the test entry resets every service around each
# test); a process per suite saves the program's start for every test after the first. The cost of each
# entry is its count of tests, so a fresh tree (no timings yet) starts the largest suites first.
execute_process(COMMAND "${PROG}" --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT ${TIMEOUT})
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROG} --gtest_list_tests failed (${rc}):\n${listing}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set(count_${suite} 0)
    elseif(line MATCHES "^  [^ ]" AND NOT suite STREQUAL "")
        math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
endforeach()
set(script "")
foreach(suite IN LISTS suites)
    set(name "${FOLDER}/${suite}")
    string(APPEND script "add_test([==[${name}]==] [==[${PROG}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT GAME_TEST=1 COST ${count_${suite}}"
        " LABELS ${FOLDER})\n")
endforeach()
file(WRITE "${OUT}" "${script}")
