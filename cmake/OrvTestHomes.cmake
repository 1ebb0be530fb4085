# Every CTest test runs with a home folder of its own under the build folder
# (or ORV_TEST_SCRATCH)
# (HOME and the XDG configuration, data, cache and runtime folders) and a temporary
# folder of its own beside it (TMPDIR, under test-temp/), made afresh at
# the start of each run: no test reads or writes the settings, data or
# caches of the user who runs the tests, the application's preferences file
# among them, and no test sees what another left. scripts/test fails when a
# test leaves anything in its temporary folder.
#
# orv_test_homes(): at the end of each CMakeLists.txt that adds tests, gives
# every test of that folder its home.
# orv_test_homes_reset(): once, at the end of the top CMakeLists.txt, after
# every folder with tests: adds the test that makes the homes afresh, a CTest
# fixture every test requires, so that it runs first whichever tests are
# chosen.
# Run as a script (-P) with ROOT, TEMP_ROOT, OUTPUT_ROOT and NAMES (joined
# with "|"), it removes the roots and makes the home, temporary and output
# folder (ORV_TEST_OUTPUT: the images tests keep) of each name.

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT DEFINED ROOT OR ROOT STREQUAL "")
    message(FATAL_ERROR "ROOT is required")
  endif()
  if(NOT DEFINED TEMP_ROOT OR TEMP_ROOT STREQUAL "" OR NOT DEFINED OUTPUT_ROOT OR OUTPUT_ROOT STREQUAL "")
    message(FATAL_ERROR "TEMP_ROOT and OUTPUT_ROOT are required")
  endif()
  file(REMOVE_RECURSE "${ROOT}" "${TEMP_ROOT}" "${OUTPUT_ROOT}")
  string(REPLACE "|" ";" names "${NAMES}")
  foreach(name ${names})
    file(MAKE_DIRECTORY "${ROOT}/${name}/.config" "${ROOT}/${name}/.local/share" "${ROOT}/${name}/.cache"
      "${ROOT}/${name}/.runtime" "${TEMP_ROOT}/${name}" "${OUTPUT_ROOT}/${name}")
    # Qt takes a runtime folder only when no one else may enter it; without
    # one it makes its own in the temporary folder.
    file(CHMOD "${ROOT}/${name}/.runtime" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endforeach()
  return()
endif()

# ORV_TEST_SCRATCH: where the homes and temporary folders lie, when not in
# the build folder. scripts/test gives a folder in memory (/dev/shm) where
# there is one: the tests save with fsync, as the program does, and on a
# disk every such save waits for the disk (an eighth of the tests' time on
# two cores).
set(ORV_TEST_SCRATCH "" CACHE PATH "Folder of the tests' homes and temporary folders (empty: the build folder)")
if(ORV_TEST_SCRATCH)
  set(ORV_TEST_HOMES_ROOT "${ORV_TEST_SCRATCH}/test-homes")
  set(ORV_TEST_TEMP_ROOT "${ORV_TEST_SCRATCH}/test-temp")
else()
  set(ORV_TEST_HOMES_ROOT "${CMAKE_BINARY_DIR}/test-homes")
  set(ORV_TEST_TEMP_ROOT "${CMAKE_BINARY_DIR}/test-temp")
endif()
# The images and documents tests keep for a look by hand.
set(ORV_TEST_OUTPUT_ROOT "${CMAKE_BINARY_DIR}/test-output")
set(ORV_TEST_HOMES_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(orv_test_homes)
  get_directory_property(tests TESTS)
  foreach(test ${tests})
    set(home "${ORV_TEST_HOMES_ROOT}/${test}")
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
      "HOME=${home}" "XDG_CONFIG_HOME=${home}/.config" "XDG_DATA_HOME=${home}/.local/share"
      "XDG_CACHE_HOME=${home}/.cache" "XDG_RUNTIME_DIR=${home}/.runtime" "TMPDIR=${ORV_TEST_TEMP_ROOT}/${test}"
      "ORV_TEST_OUTPUT=${ORV_TEST_OUTPUT_ROOT}/${test}")
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED orv_test_homes)
    set_property(GLOBAL APPEND PROPERTY ORV_TEST_HOME_NAMES ${test})
  endforeach()
endfunction()

function(orv_test_homes_reset)
  get_property(names GLOBAL PROPERTY ORV_TEST_HOME_NAMES)
  list(JOIN names "|" names)
  add_test(NAME orv_test_homes
    COMMAND ${CMAKE_COMMAND} "-DROOT=${ORV_TEST_HOMES_ROOT}" "-DTEMP_ROOT=${ORV_TEST_TEMP_ROOT}"
      "-DOUTPUT_ROOT=${ORV_TEST_OUTPUT_ROOT}" "-DNAMES=${names}"
      -P "${ORV_TEST_HOMES_SCRIPT}")
  set_tests_properties(orv_test_homes PROPERTIES FIXTURES_SETUP orv_test_homes)
endfunction()
