# Copies the shipped data files and the demo's observation files (demo/: export files of
# the observers ABC and XYZ, a backup and a rescue file, March 2021) into DEMO_DIR and
# writes its zorlog.cfg: line 1 the absolute path of the program directory, line 2 the
# database subdirectory.
file(MAKE_DIRECTORY ${DEMO_DIR})
file(GLOB files ${DISTRIBUTION_DIR}/* ${OBSERVATIONS_DIR}/*)
foreach(f IN LISTS files)
  file(COPY ${f} DESTINATION ${DEMO_DIR})
endforeach()
file(MAKE_DIRECTORY ${DEMO_DIR}/DATABAZE)
file(WRITE ${DEMO_DIR}/zorlog.cfg "${DEMO_DIR}\r\n\\DATABAZE\r\n")
