# Installing the usual way: `cmake --install DIR --prefix P` puts every program into P/bin
# with its man page in P/share/man/man1, the distribution diskette into
# P/share/zorlog/diskette (install/CMakeLists.txt), the README and the licence (LICENSE, as
# P/share/doc/zorlog/copyright, where --version points) into P/share/doc/zorlog. Nothing is
# written outside P (and DESTDIR). The Debian package (debian/, scripts/debian-package)
# installs the same tree below /usr; debhelper compresses the man pages, strips the
# programs into the -dbgsym package, puts the package's own copyright file in place of the
# licence and finds the dependencies.

include(GNUInstallDirs)
set(ZORLOG_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/zorlog)
set(ZORLOG_DISKETTE_DESTINATION ${ZORLOG_DATA_DESTINATION}/diskette)
set(ZORLOG_DOC_DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zorlog)

# The installed diskette as the installer finds it from its own file: relative to the
# folder of the installed programs, so that the installation can be put anywhere.
file(RELATIVE_PATH ZORLOG_DISKETTE_FROM_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/zorlog/diskette)

# The licence as --version names it: found from the program's own folder where the
# installation puts it, else the copy a build directory holds beside its programs, else the
# configured place (common/version_and_help.h).
file(RELATIVE_PATH ZORLOG_LICENCE_FROM_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATAROOTDIR}/doc/zorlog/copyright)
set(ZORLOG_LICENCE_INSTALLED ${CMAKE_INSTALL_FULL_DATAROOTDIR}/doc/zorlog/copyright)

# The modules a program loads only when it needs one (zorlog-archive's PostgreSQL back
# end), found the same way from the program's own folder.
set(ZORLOG_MODULES_DESTINATION ${CMAKE_INSTALL_LIBDIR}/zorlog)
file(RELATIVE_PATH ZORLOG_MODULES_FROM_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/zorlog)

# zorlog_install_program(TARGET [NAME name] LIBRARIES lib...)
# Installs the program TARGET as P/bin/NAME (by default the target's own file name) and its
# man page man/NAME.1 into P/share/man/man1, and adds the tests man_NAME, which renders the
# page and fails on any warning, and startup_libraries_NAME, which checks that the program
# loads each of the system's shared libraries LIBRARIES (e.g. libncursesw) and carries no
# copy of one. The installation test starts every program listed here with --help and
# --version (DIR/installed_programs.txt).
function(zorlog_install_program target)
  cmake_parse_arguments(ARG "" "NAME" "LIBRARIES" ${ARGN})
  set(name ${ARG_NAME})
  if(NOT name)
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
      set(name ${target})
    endif()
  endif()
  set(page ${CMAKE_SOURCE_DIR}/man/${name}.1)
  if(NOT EXISTS ${page})
    message(FATAL_ERROR "The program ${name} has no man page man/${name}.1")
  endif()
  target_compile_definitions(${target} PRIVATE ZORLOG_VERSION="${PROJECT_VERSION}")

  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${name})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  add_test(NAME man_${name}
           COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -P ${CMAKE_SOURCE_DIR}/cmake/check_man_page.cmake)
  string(REPLACE ";" "," libraries "${ARG_LIBRARIES}")
  add_test(NAME startup_libraries_${name}
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DREADELF=${CMAKE_READELF}
                   -DLIBRARIES=${libraries} -P ${CMAKE_SOURCE_DIR}/cmake/check_startup_libraries.cmake)
  set_property(GLOBAL APPEND PROPERTY ZORLOG_INSTALLED_PROGRAMS ${name})
endfunction()

# Called once, after every program: the README, the user's manual and its pictures, the licence, the demo's
# observation files as the examples the man pages run on, and the list the installation
# test reads.
function(zorlog_install_finish)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/MANUAL.md DESTINATION ${ZORLOG_DOC_DESTINATION})
  # The pictures the manual shows.
  file(GLOB pictures ${CMAKE_SOURCE_DIR}/docs/pictures/*.png)
  install(FILES ${pictures} DESTINATION ${ZORLOG_DOC_DESTINATION}/pictures)
  file(GLOB examples ${CMAKE_SOURCE_DIR}/demo/*)
  install(FILES ${examples} DESTINATION ${ZORLOG_DOC_DESTINATION}/examples)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${ZORLOG_DOC_DESTINATION} RENAME copyright)
  get_property(programs GLOBAL PROPERTY ZORLOG_INSTALLED_PROGRAMS)
  list(JOIN programs "\n" lines)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/installed_programs.txt CONTENT "${lines}\n")
endfunction()
