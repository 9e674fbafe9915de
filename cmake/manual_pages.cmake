# checker_add_manual_page(SOURCE COMPONENT component)
#
# Installs the roff manual page SOURCE (written by hand; its section is the
# file name's last character, as in first_line.1) with the install
# component given. The build puts the project's version in place of
# @PROJECT_VERSION@, checks the page with groff, stopping on any warning,
# and compresses it as Debian's packages carry manual pages.

include_guard(GLOBAL)
find_program(CHECKER_GROFF groff REQUIRED)
find_program(CHECKER_GZIP gzip REQUIRED)

function(checker_add_manual_page source)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMPONENT" "")
  if(NOT arg_COMPONENT OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "checker_add_manual_page(${source}): give exactly COMPONENT <component>")
  endif()
  get_filename_component(name "${source}" NAME)
  if(NOT name MATCHES "\\.([1-9])$")
    message(FATAL_ERROR "checker_add_manual_page(${source}): the name does not end in a section digit")
  endif()
  set(section ${CMAKE_MATCH_1})
  set(page "${PROJECT_BINARY_DIR}/man/${name}")
  configure_file("${source}" "${page}" @ONLY)
  set(script "${PROJECT_SOURCE_DIR}/cmake/check_manual_page.cmake")
  add_custom_command(
    OUTPUT "${page}.gz"
    COMMAND "${CMAKE_COMMAND}" "-DPAGE=${page}" "-DGROFF=${CHECKER_GROFF}" "-DGZIP=${CHECKER_GZIP}"
            -P "${script}"
    DEPENDS "${page}" "${script}"
    COMMENT "Checking the manual page ${name}"
    VERBATIM)
  add_custom_target(manual_page_${name} ALL DEPENDS "${page}.gz")
  install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}" COMPONENT ${arg_COMPONENT})
endfunction()
