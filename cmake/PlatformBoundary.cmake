# The platform boundary: the folders above system/ and platform/ must compile
# without the include paths and definitions of Qt, ICU and the other system
# libraries, so that nothing there can use them by accident.
#
# Included by the project, it defines
#   orv_platform_boundary_test(LIBRARIES <targets...> GUARDED <folders...>
#                              [ALLOWED <folders...>])
# which registers the CTest platform_boundary. That test runs this file as a
# script over compile_commands.json and fails, naming each source, when a
# source of a GUARDED folder (but not of an ALLOWED one below it) is compiled
# with a -DQT_ definition or with an include folder of one of the LIBRARIES.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  function(orv_platform_boundary_test)
    cmake_parse_arguments(ARG "" "" "LIBRARIES;GUARDED;ALLOWED" ${ARGN})
    set(markers "-DQT_")
    foreach(lib IN LISTS ARG_LIBRARIES)
      if(NOT TARGET ${lib})
        message(FATAL_ERROR "platform boundary: ${lib} is not a target")
      endif()
      get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
      foreach(dir IN LISTS dirs)
        # The compiler searches its default folders anyway: they tell nothing.
        if(dir AND NOT dir MATCHES "^\\$<" AND NOT dir MATCHES "^/usr(/local)?/include/?$")
          list(APPEND markers "${dir}")
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES markers)
    # Lists travel joined with "|": the test command would split them at ";".
    list(JOIN markers "|" markers)
    list(JOIN ARG_GUARDED "|" guarded)
    list(JOIN ARG_ALLOWED "|" allowed)
    add_test(NAME platform_boundary
      COMMAND ${CMAKE_COMMAND}
        "-DCOMPILE_COMMANDS=${CMAKE_BINARY_DIR}/compile_commands.json"
        "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}"
        "-DGUARDED=${guarded}" "-DALLOWED=${allowed}" "-DMARKERS=${markers}"
        -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  endfunction()
  return()
endif()

foreach(var COMPILE_COMMANDS SOURCE_DIR GUARDED MARKERS)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "platform boundary: ${var} is not given")
  endif()
endforeach()
if(NOT EXISTS "${COMPILE_COMMANDS}")
  message(FATAL_ERROR "platform boundary: ${COMPILE_COMMANDS} is missing")
endif()
string(REPLACE "|" ";" GUARDED "${GUARDED}")
string(REPLACE "|" ";" ALLOWED "${ALLOWED}")
string(REPLACE "|" ";" MARKERS "${MARKERS}")

# One compile command per line, ending with "-c <source>".
file(STRINGS "${COMPILE_COMMANDS}" commands REGEX "^[ \t]*\"command\":")
set(checked 0)
set(faults "")
foreach(command IN LISTS commands)
  # A path with spaces is quoted, and the quotes escaped in JSON.
  if(command MATCHES " -c \\\\\"(.+)\\\\\"\",?[ \t]*$" OR command MATCHES " -c ([^ \"]+)\",?[ \t]*$")
    set(compiled "${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "platform boundary: cannot read the source of: ${command}")
  endif()
  # A batch of the batched build is compiled for the sources it includes.
  set(sources "")
  if(compiled MATCHES "/Unity/unity_[0-9]+_cxx\\.cxx$")
    file(STRINGS "${compiled}" included REGEX "^#include \"")
    foreach(line IN LISTS included)
      string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" path "${line}")
      list(APPEND sources "${path}")
    endforeach()
  else()
    list(APPEND sources "${compiled}")
  endif()
  foreach(path IN LISTS sources)
    file(RELATIVE_PATH source "${SOURCE_DIR}" "${path}")
    set(folder_rule "")
    foreach(folder IN LISTS GUARDED)
      if(source MATCHES "^${folder}/")
        set(folder_rule guarded)
      endif()
    endforeach()
    foreach(folder IN LISTS ALLOWED)
      if(source MATCHES "^${folder}/")
        set(folder_rule "")
      endif()
    endforeach()
    if(NOT folder_rule)
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    foreach(marker IN LISTS MARKERS)
      string(FIND "${command}" "${marker}" at)
      if(NOT at EQUAL -1)
        string(APPEND faults "  ${source}: compiled with ${marker}\n")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "platform boundary: no source of ${GUARDED} in ${COMPILE_COMMANDS}")
endif()
if(faults)
  message(FATAL_ERROR "platform boundary: these sources get what only system/ and platform/ may use:\n${faults}")
endif()
message(STATUS "platform boundary: ${checked} sources compile without the system libraries")
