# Run as a script (-P) with PROGRAM and CASES (joined with "|"): fails
# unless the tests PROGRAM lists (--gtest_list_tests) are exactly CASES, so
# that no display test goes unrun and no CTest test filters on a name that
# matches nothing (which GoogleTest would pass).
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed: ${status}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(listed "")
set(suite "")
foreach(line ${lines})
  if(line MATCHES "^([A-Za-z0-9_]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([A-Za-z0-9_]+)")
    list(APPEND listed "${suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()
string(REPLACE "|" ";" cases "${CASES}")
list(SORT listed)
list(SORT cases)
if(NOT listed STREQUAL cases)
  message(FATAL_ERROR "the display tests are\n  ${listed}\nbut CMakeLists.txt runs\n  ${cases}")
endif()
