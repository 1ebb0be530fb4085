# orv_library(<folder> [DEPS <targets...>] [PRIVATE_DEPS <targets...>]
#             [TEST_DEPS <targets...>])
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
# PCH QT gives the library the Qt host's precompiled headers instead of the
# standard library's (cmake/OrvPrecompiled.cmake).
function(orv_library dir)
  cmake_parse_arguments(ARG "" "PCH;SHARDS" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  string(REPLACE "/" "_" name "${dir}")
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    if(ARG_PCH STREQUAL "QT")
      orv_build_cheaply(${name} QT)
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

  if(ORV_TESTS)
    file(GLOB tsrcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
    if(tsrcs)
      add_executable(${name}_tests ${tsrcs})
      target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR})
      target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
      orv_build_cheaply(${name}_tests TESTS)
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
