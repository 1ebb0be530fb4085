# Every CTest test runs with a home folder of its own under the build folder
# (HOME and the XDG configuration, data and cache folders), made afresh at
# the start of each run: no test reads or writes the settings, data or
# caches of the user who runs the tests, the application's preferences file
# among them, and no test sees what another left.
#
# orv_test_homes(): at the end of each CMakeLists.txt that adds tests, gives
# every test of that folder its home.
# orv_test_homes_reset(): once, at the end of the top CMakeLists.txt, after
# every folder with tests: adds the test that makes the homes afresh, a CTest
# fixture every test requires, so that it runs first whichever tests are
# chosen.
# Run as a script (-P) with ROOT and NAMES (joined with "|"), it removes ROOT
# and makes the home of each name under it.

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT DEFINED ROOT OR ROOT STREQUAL "")
    message(FATAL_ERROR "ROOT is required")
  endif()
  file(REMOVE_RECURSE "${ROOT}")
  string(REPLACE "|" ";" names "${NAMES}")
  foreach(name ${names})
    file(MAKE_DIRECTORY "${ROOT}/${name}/.config" "${ROOT}/${name}/.local/share" "${ROOT}/${name}/.cache")
  endforeach()
  return()
endif()

set(ORV_TEST_HOMES_ROOT "${CMAKE_BINARY_DIR}/test-homes")
set(ORV_TEST_HOMES_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(orv_test_homes)
  get_directory_property(tests TESTS)
  foreach(test ${tests})
    set(home "${ORV_TEST_HOMES_ROOT}/${test}")
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
      "HOME=${home}" "XDG_CONFIG_HOME=${home}/.config" "XDG_DATA_HOME=${home}/.local/share"
      "XDG_CACHE_HOME=${home}/.cache")
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED orv_test_homes)
    set_property(GLOBAL APPEND PROPERTY ORV_TEST_HOME_NAMES ${test})
  endforeach()
endfunction()

function(orv_test_homes_reset)
  get_property(names GLOBAL PROPERTY ORV_TEST_HOME_NAMES)
  list(JOIN names "|" names)
  add_test(NAME orv_test_homes
    COMMAND ${CMAKE_COMMAND} "-DROOT=${ORV_TEST_HOMES_ROOT}" "-DNAMES=${names}" -P "${ORV_TEST_HOMES_SCRIPT}")
  set_tests_properties(orv_test_homes PROPERTIES FIXTURES_SETUP orv_test_homes)
endfunction()
