# The shared libraries zorlog loads at every start: the C library alone (with the dynamic
# loader). Each further one costs every start its mapping and binding: the terminal library
# is linked in, and the maths library comes back with a call that is not inlined.
#   cmake -DPROGRAM=<zorlog> -DREADELF=<readelf> -P cmake/check_startup_libraries.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT PROGRAM OR NOT READELF)
  message(FATAL_ERROR "check_startup_libraries: pass -DPROGRAM=<program> -DREADELF=<readelf>")
endif()

execute_process(COMMAND ${READELF} --dynamic ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" entries "${dynamic}")
set(unexpected)
set(found)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "Shared library: \\[([^]]+)\\]" "\\1" library "${entry}")
  list(APPEND found ${library})
  if(NOT library MATCHES "^(libc|ld-linux[-a-z0-9_]*)\\.so")
    list(APPEND unexpected ${library})
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "${PROGRAM} names no shared library at all: not the program expected")
endif()
if(unexpected)
  message(FATAL_ERROR "zorlog loads ${unexpected} at every start (all it needs: ${found})")
endif()
message(STATUS "zorlog loads: ${found}")
