# The API reference: `cmake --build <build> --target api_reference` runs
# Doxygen (Debian's doxygen) over the public headers into <build>/api/html,
# failing on any warning. Not part of the default build, and never committed.

find_program(CHECKER_DOXYGEN doxygen)
if(CHECKER_DOXYGEN)
  configure_file(docs/api/Doxyfile.in "${PROJECT_BINARY_DIR}/api/Doxyfile" @ONLY)
  add_custom_target(api_reference
    COMMAND "${CHECKER_DOXYGEN}" "${PROJECT_BINARY_DIR}/api/Doxyfile"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "Making the API reference in ${PROJECT_BINARY_DIR}/api/html"
    VERBATIM)
endif()
