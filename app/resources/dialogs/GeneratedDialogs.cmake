# The application's dialog descriptions: generate_dialogs.py turns the data
# file into constant C++ tables at build time, and fails the build on faulty
# data.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ORV_DIALOGS_DIR ${CMAKE_SOURCE_DIR}/app/resources/dialogs)
set(ORV_DIALOGS_GENERATOR ${ORV_DIALOGS_DIR}/generate_dialogs.py)
set(ORV_DIALOGS_DATA ${ORV_DIALOGS_DIR}/data/dialogs.txt)
set(ORV_DIALOGS_OUTPUT ${CMAKE_BINARY_DIR}/generated/app/resources/dialogs/ORVDialogTables.cpp)

add_custom_command(
  OUTPUT ${ORV_DIALOGS_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/app/resources/dialogs
  COMMAND ${Python3_EXECUTABLE} ${ORV_DIALOGS_GENERATOR} ${ORV_DIALOGS_DATA} ${ORV_DIALOGS_OUTPUT}
  DEPENDS ${ORV_DIALOGS_GENERATOR} ${CMAKE_SOURCE_DIR}/app/resources/mac_roman.py ${CMAKE_SOURCE_DIR}/app/resources/data_lines.py ${ORV_DIALOGS_DATA}
  COMMENT "Generating the application's dialog descriptions"
  VERBATIM)
target_sources(app_resources_dialogs PRIVATE ${ORV_DIALOGS_OUTPUT})

# The tests run the generator on altered copies of the data, and the
# transcription script on a small source of their own.
if(TARGET app_resources_dialogs_tests)
  target_compile_definitions(app_resources_dialogs_tests PRIVATE
    ORV_PYTHON="${Python3_EXECUTABLE}"
    ORV_DIALOGS_GENERATOR="${ORV_DIALOGS_GENERATOR}"
    ORV_DIALOGS_EXTRACTOR="${ORV_DIALOGS_DIR}/extract_dialogs.py"
    ORV_DIALOGS_DATA="${ORV_DIALOGS_DATA}")
endif()
