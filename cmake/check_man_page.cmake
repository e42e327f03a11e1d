# Renders the man page PAGE as `man` would on a UTF-8 terminal, with every warning of groff
# switched on (and the output as plain text); fails on any warning or when nothing was rendered.
# Checks that the page's sections are the usual ones of man-pages(7), in their order, with
# those every page of ours has; a heading of its own is a subsection (.SS) of one of them.
cmake_minimum_required(VERSION 3.25)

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

# The section headings of man-pages(7), in their order.
set(usual_order NAME SYNOPSIS CONFIGURATION DESCRIPTION OPTIONS "EXIT STATUS" "RETURN VALUE" ERRORS
    ENVIRONMENT FILES ATTRIBUTES VERSIONS STANDARDS HISTORY NOTES CAVEATS BUGS EXAMPLES AUTHORS
    "REPORTING BUGS" COPYRIGHT "SEE ALSO")
set(required NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES "SEE ALSO")
file(STRINGS ${PAGE} headings REGEX "^\\.SH ")
set(previous -1)
set(previous_heading "")
set(present)
foreach(line IN LISTS headings)
  string(REGEX REPLACE "^\\.SH +\"?([^\"]*)\"? *$" "\\1" heading "${line}")
  list(FIND usual_order "${heading}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "${PAGE}: the section \"${heading}\" is none of man-pages(7); make it a subsection (.SS)")
  endif()
  if(NOT position GREATER previous)
    message(FATAL_ERROR "${PAGE}: the section ${heading} comes after ${previous_heading}, not before it")
  endif()
  set(previous ${position})
  set(previous_heading "${heading}")
  list(APPEND present "${heading}")
endforeach()
foreach(heading IN LISTS required)
  if(NOT heading IN_LIST present)
    message(FATAL_ERROR "${PAGE} has no ${heading} section")
  endif()
endforeach()
