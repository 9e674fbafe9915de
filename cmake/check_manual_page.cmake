# Run by the build: checks the manual page PAGE with GROFF, failing on any
# warning, then writes PAGE.gz with GZIP at the highest compression and no
# time stamp, so the same page always gives the same bytes.

execute_process(
  COMMAND "${GROFF}" -k -Tutf8 -ww -z -man "${PAGE}"
  RESULT_VARIABLE status
  ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff finds fault with ${PAGE} (exit ${status}):\n${warnings}")
endif()
execute_process(
  COMMAND "${GZIP}" -9 -n -c "${PAGE}"
  OUTPUT_FILE "${PAGE}.gz"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${PAGE}.gz")
  message(FATAL_ERROR "gzip could not compress ${PAGE} (exit ${status})")
endif()
