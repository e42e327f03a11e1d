# Fills DISKETTE_DIR with the program PROGRAM, the shipped data files of DISTRIBUTION_DIR
# and the list install.dat naming them (the program first, as !start.bat runs it), each
# entry with its leading backslash, lines ended by CR LF.
file(REMOVE_RECURSE ${DISKETTE_DIR})
file(MAKE_DIRECTORY ${DISKETTE_DIR})
get_filename_component(program_name ${PROGRAM} NAME)
file(COPY ${PROGRAM} DESTINATION ${DISKETTE_DIR})
set(list "\\${program_name}\r\n")
file(GLOB files ${DISTRIBUTION_DIR}/*)
list(SORT files)
foreach(f IN LISTS files)
  get_filename_component(name ${f} NAME)
  file(COPY ${f} DESTINATION ${DISKETTE_DIR})
  string(APPEND list "\\${name}\r\n")
endforeach()
file(WRITE ${DISKETTE_DIR}/install.dat "${list}")
