# Renders the man page PAGE as `man` would on a UTF-8 terminal, with every warning of groff
# switched on (and the output as plain text); fails on any warning or when nothing was rendered.
find_program(GROFF groff)
if(NOT GROFF)
  message(FATAL_ERROR "groff is not installed (scripts/packages installs it)")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${GROFF} -man -Tutf8 -ww -P -cbou ${PAGE}
                RESULT_VARIABLE status OUTPUT_VARIABLE rendered ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff -man -Tutf8 -ww -P -cbou ${PAGE} (status ${status}):\n${warnings}")
endif()
if(NOT rendered MATCHES "NAME" OR NOT rendered MATCHES "SYNOPSIS" OR NOT rendered MATCHES "EXIT STATUS")
  message(FATAL_ERROR "${PAGE} rendered without its NAME, SYNOPSIS or EXIT STATUS section")
endif()
