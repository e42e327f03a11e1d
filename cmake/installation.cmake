# Installing the usual way: `cmake --install DIR --prefix P` puts every program into P/bin
# with its man page in P/share/man/man1, the distribution diskette into
# P/share/zorlog/diskette (install/CMakeLists.txt) and the README into P/share/doc/zorlog.
# Nothing is written outside P (and DESTDIR). `cpack -G DEB` in DIR makes the Debian
# package of the same tree, installed below /usr.

include(GNUInstallDirs)
set(ZORLOG_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/zorlog)
set(ZORLOG_DISKETTE_DESTINATION ${ZORLOG_DATA_DESTINATION}/diskette)
set(ZORLOG_DOC_DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zorlog)

# The installed diskette as the installer finds it from its own file: relative to the
# folder of the installed programs, so that the installation can be put anywhere.
file(RELATIVE_PATH ZORLOG_DISKETTE_FROM_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/zorlog/diskette)

# zorlog_install_program(TARGET [NAME name])
# Installs the program TARGET as P/bin/NAME (by default the target's own file name) and its
# man page man/NAME.1 into P/share/man/man1, and adds the test man_NAME, which renders the
# page and fails on any warning. The installation test starts every program listed here
# with --help and --version (DIR/installed_programs.txt).
function(zorlog_install_program target)
  cmake_parse_arguments(ARG "" "NAME" "" ${ARGN})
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
  # A renamed program is installed as a plain file, which `cmake --install --strip` (and
  # cpack) would leave as it is: it is stripped here as an installed target would be.
  set(bindir ${CMAKE_INSTALL_BINDIR})
  set(strip ${CMAKE_STRIP})
  string(CONFIGURE [=[
    if(CMAKE_INSTALL_DO_STRIP AND NOT "@strip@" STREQUAL "")
      set(program "@bindir@/@name@")
      if(NOT IS_ABSOLUTE "${program}")
        set(program "${CMAKE_INSTALL_PREFIX}/${program}")
      endif()
      execute_process(COMMAND "@strip@" "$ENV{DESTDIR}${program}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
  ]=] strip_code @ONLY)
  install(CODE "${strip_code}")
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  add_test(NAME man_${name}
           COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -P ${CMAKE_SOURCE_DIR}/cmake/check_man_page.cmake)
  set_property(GLOBAL APPEND PROPERTY ZORLOG_INSTALLED_PROGRAMS ${name})
endfunction()

# Called once, after every program: the README and the list the installation test reads.
function(zorlog_install_finish)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${ZORLOG_DOC_DESTINATION})
  get_property(programs GLOBAL PROPERTY ZORLOG_INSTALLED_PROGRAMS)
  list(JOIN programs "\n" lines)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/installed_programs.txt CONTENT "${lines}\n")
endfunction()

# The Debian package: `cpack -G DEB` in the build directory.
set(ZORLOG_PACKAGE_MAINTAINER "ZorLog maintainers <zorlog@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME zorlog)
set(CPACK_PACKAGE_VENDOR "Velora variable-star group")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "typing in and checking visual variable-star estimates")
set(CPACK_PACKAGE_DESCRIPTION
    "ZorLog is the program in which the observers of the Velora variable-star group type in
the brightness estimates they made at the telescope. Every estimate is checked against the
group's notation and the star's comparison stars; the program computes the brightness and
the Julian Date and writes each observation as one line of the group's format. It runs full
screen in a terminal, by keyboard alone, in Czech.

The package holds zorlog, the installer zorlog-install that sets up a program directory
(~/ZORLOG) from the distribution diskette installed with it, and zorlog-aavso, which turns
the group's files of observations into AAVSO visual reports.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZORLOG_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are the shared libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
