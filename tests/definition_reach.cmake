# Checks which sources a build compiles with certain preprocessor definitions:
# every compile command in COMMANDS (the build's compile_commands.json) that
# defines a macro whose name matches DEFINITIONS (a regular expression) must
# compile SOURCE (a path below the source root), and SOURCE must be compiled
# with them at least once. A definition that reaches more sources than the one
# that needs it is how a constant meant for one file ends up in every object of
# a library. Fails naming the sources at fault, never a definition's value (the
# checksum constants are not printed anywhere).
#
# usage: cmake -DCOMMANDS=<compile_commands.json> -DDEFINITIONS=<regex>
#              -DSOURCE=<path below the source root> -P definition_reach.cmake
foreach(argument COMMANDS DEFINITIONS SOURCE)
  if(NOT DEFINED ${argument} OR "${${argument}}" STREQUAL "")
    message(FATAL_ERROR "definition_reach.cmake: ${argument} is not set")
  endif()
endforeach()
if(NOT EXISTS "${COMMANDS}")
  message(FATAL_ERROR "definition_reach.cmake: ${COMMANDS} does not exist (the build writes it "
                      "with CMAKE_EXPORT_COMPILE_COMMANDS, for the Ninja and Makefile generators)")
endif()

# CMake writes one "command" line, then its "file" line, per entry.
file(STRINGS "${COMMANDS}" lines REGEX "^ *\"(command|file)\": ")
set(command "")
set(reached 0)
set(entries 0)
set(strays "")
foreach(line IN LISTS lines)
  if(line MATCHES "^ *\"command\": ")
    set(command "${line}")
    continue()
  endif()
  string(REGEX REPLACE "^ *\"file\": \"(.*)\",?$" "\\1" file "${line}")
  math(EXPR entries "${entries} + 1")
  if(command MATCHES "-D(${DEFINITIONS})")
    if(file MATCHES "/${SOURCE}$")
      math(EXPR reached "${reached} + 1")
    else()
      list(APPEND strays "${file}")
    endif()
  endif()
  set(command "")
endforeach()

if(entries EQUAL 0)
  message(FATAL_ERROR "definition_reach.cmake: no compile commands in ${COMMANDS}")
endif()
if(strays)
  list(LENGTH strays stray_count)
  list(JOIN strays "\n  " stray_text)
  message(FATAL_ERROR "Definitions matching '${DEFINITIONS}' reach ${stray_count} sources "
                      "besides ${SOURCE}:\n  ${stray_text}")
endif()
if(reached EQUAL 0)
  message(FATAL_ERROR "${SOURCE} is not compiled with the definitions matching '${DEFINITIONS}'")
endif()
message(STATUS "Definitions matching '${DEFINITIONS}' reach ${SOURCE} alone "
               "(${reached} of ${entries} compile commands)")
