# The application's menu descriptions: generate_menus.py turns the data file
# into constant C++ tables at build time, and fails the build on faulty data.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ORV_MENUS_DIR ${CMAKE_SOURCE_DIR}/app/resources/menus)
set(ORV_MENUS_GENERATOR ${ORV_MENUS_DIR}/generate_menus.py)
set(ORV_MENUS_DATA ${ORV_MENUS_DIR}/data/menus.txt)
set(ORV_MENUS_OUTPUT ${CMAKE_BINARY_DIR}/generated/app/resources/menus/ORVMenuTables.cpp)

add_custom_command(
  OUTPUT ${ORV_MENUS_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/app/resources/menus
  COMMAND ${Python3_EXECUTABLE} ${ORV_MENUS_GENERATOR} ${ORV_MENUS_DATA} ${ORV_MENUS_OUTPUT}
  DEPENDS ${ORV_MENUS_GENERATOR} ${CMAKE_SOURCE_DIR}/app/resources/mac_roman.py ${CMAKE_SOURCE_DIR}/app/resources/data_lines.py ${ORV_MENUS_DATA}
  COMMENT "Generating the application's menu descriptions"
  VERBATIM)
target_sources(app_resources_menus PRIVATE ${ORV_MENUS_OUTPUT})

# The tests run the generator on altered copies of the data, and the
# transcription script on a small source of their own.
if(TARGET app_resources_menus_tests)
  target_compile_definitions(app_resources_menus_tests PRIVATE
    ORV_PYTHON="${Python3_EXECUTABLE}"
    ORV_MENUS_GENERATOR="${ORV_MENUS_GENERATOR}"
    ORV_MENUS_EXTRACTOR="${ORV_MENUS_DIR}/extract_menus.py"
    ORV_MENUS_DATA="${ORV_MENUS_DATA}")
endif()
