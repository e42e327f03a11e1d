# The system's shared libraries a program loads at its start: each of LIBRARIES (e.g.
# libncursesw, libtinfo, libstdc++, libcairo) is among those its dynamic section needs, and
# none is linked into the program as a copy (a function of the library's own defined in the
# program's symbols; a stripped program keeps only its dynamic symbols, which shows a copy
# whose functions were exported). A copy is not updated with the system's library, so a
# security fix of it would never reach the program.
#   cmake -DPROGRAM=<program> -DREADELF=<readelf> -DLIBRARIES=libncursesw,libstdc++
#         -P cmake/check_startup_libraries.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT PROGRAM OR NOT READELF OR NOT LIBRARIES)
  message(FATAL_ERROR "check_startup_libraries: pass -DPROGRAM=<program> -DREADELF=<readelf> -DLIBRARIES=<lib,...>")
endif()
string(REPLACE "," ";" libraries "${LIBRARIES}")

# A function each library defines that a program using the library calls or, for the C++
# runtime, that every program with exceptions needs.
set(signature_libncursesw newterm)
set(signature_libtinfo setupterm)
set(signature_libstdc++ __gxx_personality_v0)
set(signature_libcairo cairo_create)
set(signature_libsqlite3 sqlite3_open_v2)
set(signature_libpq PQconnectdb)
set(signature_libcurl curl_easy_perform)
set(signature_libfftw3 fftw_execute_dft)
set(signature_libcpp-httplib _ZN7httplib6ServerC1Ev)  # httplib::Server::Server()

execute_process(COMMAND ${READELF} --wide --dynamic ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf --dynamic failed on ${PROGRAM}")
endif()
execute_process(COMMAND ${READELF} --wide --symbols ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf --symbols failed on ${PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" entries "${dynamic}")
set(needed)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "Shared library: \\[([^]]+)\\]" "\\1" library "${entry}")
  list(APPEND needed ${library})
endforeach()

set(problems)
foreach(library IN LISTS libraries)
  string(REPLACE "+" "\\+" pattern "${library}")
  set(found FALSE)
  foreach(entry IN LISTS needed)
    if(entry MATCHES "^${pattern}\\.so(\\.|$)")
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    list(APPEND problems "${library} is not among the shared libraries it loads")
  endif()
  set(signature ${signature_${library}})
  if(NOT signature)
    message(FATAL_ERROR "check_startup_libraries: no function of ${library} is known to look for")
  endif()
  # A symbol line: number, value, size, type, binding, visibility, section (UND when the
  # symbol is only used), name (with @version when it comes from a shared library).
  string(REPLACE "+" "\\+" signature_pattern "${signature}")
  if(symbols MATCHES "\n *[0-9]+: [0-9a-f]+ +[0-9]+ [A-Z_]+ +[A-Z_]+ +[A-Z_]+ +[0-9]+ ${signature_pattern}(\n|$)")
    list(APPEND problems "it holds a copy of ${library} (it defines ${signature})")
  endif()
endforeach()
if(problems)
  list(JOIN problems "; " text)
  message(FATAL_ERROR "${PROGRAM}: ${text} (it loads: ${needed})")
endif()
message(STATUS "${PROGRAM} loads: ${needed}")
