# The application's string lists: generate_strings.py turns the data files
# into constant C++ tables at build time, and fails the build on faulty data.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ORV_STRINGS_DIR ${CMAKE_SOURCE_DIR}/app/resources/strings)
set(ORV_STRINGS_GENERATOR ${ORV_STRINGS_DIR}/generate_strings.py)
set(ORV_STRINGS_LISTS ${ORV_STRINGS_DIR}/data/lists.txt)
set(ORV_STRINGS_SETTINGS ${ORV_STRINGS_DIR}/data/settings.txt)
set(ORV_STRINGS_OUTPUT ${CMAKE_BINARY_DIR}/generated/app/resources/strings/ORVStringLists.cpp)

add_custom_command(
  OUTPUT ${ORV_STRINGS_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/app/resources/strings
  COMMAND ${Python3_EXECUTABLE} ${ORV_STRINGS_GENERATOR} ${ORV_STRINGS_LISTS} ${ORV_STRINGS_SETTINGS} ${ORV_STRINGS_OUTPUT}
  DEPENDS ${ORV_STRINGS_GENERATOR} ${CMAKE_SOURCE_DIR}/app/resources/mac_roman.py ${ORV_STRINGS_LISTS} ${ORV_STRINGS_SETTINGS}
  COMMENT "Generating the application's string lists"
  VERBATIM)
target_sources(app_resources_strings PRIVATE ${ORV_STRINGS_OUTPUT})

# The tests run the generator on altered copies of the data and read the
# directory of the lists themselves.
if(TARGET app_resources_strings_tests)
  target_compile_definitions(app_resources_strings_tests PRIVATE
    ORV_PYTHON="${Python3_EXECUTABLE}"
    ORV_STRINGS_GENERATOR="${ORV_STRINGS_GENERATOR}"
    ORV_STRINGS_LISTS="${ORV_STRINGS_LISTS}"
    ORV_STRINGS_SETTINGS="${ORV_STRINGS_SETTINGS}")
endif()
