# orv_library(<folder> [DEPS <targets...>] [PRIVATE_DEPS <targets...>]
#             [TEST_DEPS <targets...>] [TEST_SUPPORT <sources...>]
#             [TEST_ENVIRONMENT <name>])
# Makes the static library <folder with / turned into _> from the .cpp files
# of the folder, and, when tests/<folder> holds sources, one GoogleTest
# executable <name>_tests registered with CTest.
# DEPS are public: whoever links the library gets their include paths too.
# PRIVATE_DEPS are linked but lend nothing to the libraries above (system/
# keeps Qt, ICU and the other system libraries to itself this way).
# TEST_DEPS are what the test executable uses beyond the library.
# SHARDS n runs the test executable as n CTest tests, each a slice of its
# cases (GoogleTest's sharding), so that no one test takes long on a small
# machine and the slices run side by side.
# Beside each library stands its test-support library <name>_testing (built
# for tests, benchmarks and fuzz targets only): the TEST_SUPPORT sources of
# tests/<folder> (the recording doubles), over the library and the
# test-support libraries of its DEPS, so that tests/<folder> has the
# doubles of the floors below it too. TEST_ENVIRONMENT <name> is a source
# tests/<folder>/<name>.cpp defining a GoogleTest environment and a function
# <name>: every test executable over this library is linked with it, so that
# its doubles are installed before the first test (never in the program,
# the benchmarks or the fuzz targets, which install their own hosts).
# PCH QT gives the library the Qt host's precompiled headers instead of the
# standard library's, PCH NONE none at all (cmake/OrvPrecompiled.cmake).
function(orv_library dir)
  cmake_parse_arguments(ARG "" "PCH;SHARDS;TEST_ENVIRONMENT" "DEPS;PRIVATE_DEPS;TEST_DEPS;TEST_SUPPORT" ${ARGN})
  string(REPLACE "/" "_" name "${dir}")
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    if(ARG_PCH STREQUAL "QT" OR ARG_PCH STREQUAL "NONE")
      orv_build_cheaply(${name} ${ARG_PCH})
    else()
      orv_build_cheaply(${name} LIBRARY)
    endif()
  else()
    if(ARG_PRIVATE_DEPS)
      message(FATAL_ERROR "${dir} has no sources to link PRIVATE_DEPS into")
    endif()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  set(support)
  foreach(source ${ARG_TEST_SUPPORT})
    list(APPEND support "${CMAKE_SOURCE_DIR}/tests/${dir}/${source}")
  endforeach()
  set(environment_sources)
  if(ARG_TEST_ENVIRONMENT)
    set(environment_sources "${CMAKE_SOURCE_DIR}/tests/${dir}/${ARG_TEST_ENVIRONMENT}.cpp")
  endif()
  if(ORV_TESTS OR ORV_BENCH OR ORV_FUZZ)
    orv_testing_library(${name} "${support}" "${ARG_TEST_ENVIRONMENT}" "${environment_sources}" ${ARG_DEPS})
  endif()

  if(ORV_TESTS)
    file(GLOB tsrcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
    if(support OR environment_sources)
      list(REMOVE_ITEM tsrcs ${support} ${environment_sources})
    endif()
    if(tsrcs)
      add_executable(${name}_tests ${tsrcs})
      target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR})
      target_link_libraries(${name}_tests PRIVATE ${name}_testing ${ARG_TEST_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
      orv_link_test_environments(${name}_tests ${name} ${ARG_TEST_DEPS})
      orv_build_cheaply(${name}_tests TESTS)
      orv_test_only_code(${name}_tests)
      # The network module (CMakeLists.txt), loaded by the first request,
      # secret or publication a test makes.
      add_dependencies(${name}_tests orvalis_network)
      set(environment "QT_QPA_PLATFORM=offscreen;ORV_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures")
      if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
        add_test(NAME ${name} COMMAND ${name}_tests)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 900)
      else()
        math(EXPR last "${ARG_SHARDS} - 1")
        foreach(shard RANGE ${last})
          add_test(NAME ${name}_${shard} COMMAND ${name}_tests)
          set_tests_properties(${name}_${shard} PROPERTIES
            ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}"
            TIMEOUT 900)
        endforeach()
      endif()
    endif()
  endif()
endfunction()

# The test-support library of <name> (see orv_library).
# orv_testing_libraries(<libraries var> <environments var> <libraries...>):
# the test-support libraries of the given libraries that exist, and the
# GoogleTest environments they carry, without repeats.
function(orv_testing_libraries libraries_var environments_var)
  set(libraries)
  set(environments)
  foreach(library ${ARGN})
    if(TARGET ${library}_testing)
      list(APPEND libraries ${library}_testing)
      get_target_property(found ${library}_testing ORV_TEST_ENVIRONMENTS)
      if(found)
        list(APPEND environments ${found})
      endif()
    endif()
  endforeach()
  if(environments)
    list(REMOVE_DUPLICATES environments)
  endif()
  set(${libraries_var} ${libraries} PARENT_SCOPE)
  set(${environments_var} ${environments} PARENT_SCOPE)
endfunction()

function(orv_testing_library name support environment environment_sources)
  orv_testing_libraries(below environments ${ARGN})
  list(PREPEND environments ${environment})
  if(environments)
    list(REMOVE_DUPLICATES environments)
  endif()
  if(NOT ORV_TESTS)
    # Environments are GoogleTest's: only the tests link them.
    set(environment_sources)
  endif()
  if(support OR environment_sources)
    add_library(${name}_testing STATIC ${support} ${environment_sources})
    target_include_directories(${name}_testing PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name}_testing PUBLIC ${name} ${below})
    if(ORV_TESTS)
      target_link_libraries(${name}_testing PRIVATE GTest::gtest)
      orv_build_cheaply(${name}_testing TESTS)
      orv_test_only_code(${name}_testing)
    else()
      orv_build_cheaply(${name}_testing LIBRARY)
    endif()
  else()
    add_library(${name}_testing INTERFACE)
    target_link_libraries(${name}_testing INTERFACE ${name} ${below})
  endif()
  set_target_properties(${name}_testing PROPERTIES ORV_TEST_ENVIRONMENTS "${environments}")
endfunction()

# Links into a test executable the environments of the test-support
# libraries of the given libraries: the linker is told to keep each
# environment's function, which it would otherwise leave in the archive.
function(orv_link_test_environments target)
  orv_testing_libraries(libraries environments ${ARGN})
  if(libraries)
    target_link_libraries(${target} PRIVATE ${libraries})
  endif()
  foreach(environment ${environments})
    target_link_options(${target} PRIVATE "LINKER:--undefined=${environment}")
  endforeach()
endfunction()
