# The Debian packages, made with `cpack` in the build directory:
# - libchecker-dev: the headers, the static library, its CMake package and
#   pkg-config file, its manual page and the stock checkers' sources as
#   examples (install component `development`);
# - contest-checkers: the checker programs, each also built for the ICPC,
#   CMS and ejudge protocols, contest-package-validator, their manual pages
#   and the documents the pages name (component `checkers`).
# Both carry LICENSE as their copyright file and the changelog, compressed,
# under /usr/share/doc/<package>. Neither name is taken in Debian.

set(CHECKER_DEVELOPMENT_PACKAGE libchecker-dev)
set(CHECKER_CHECKERS_PACKAGE contest-checkers)

configure_file(packaging/changelog.in "${PROJECT_BINARY_DIR}/packaging/changelog" @ONLY)
add_custom_command(
  OUTPUT "${PROJECT_BINARY_DIR}/packaging/changelog.gz"
  COMMAND "${CHECKER_GZIP}" -9 -n -f -k "${PROJECT_BINARY_DIR}/packaging/changelog"
  DEPENDS "${PROJECT_BINARY_DIR}/packaging/changelog"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS "${PROJECT_BINARY_DIR}/packaging/changelog.gz")
foreach(component IN ITEMS development checkers)
  string(TOUPPER ${component} upper)
  set(package ${CHECKER_${upper}_PACKAGE})
  install(FILES LICENSE DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}"
          RENAME copyright COMPONENT ${component})
  install(FILES "${PROJECT_BINARY_DIR}/packaging/changelog.gz"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}" COMPONENT ${component})
endforeach()

# A static position-independent executable has a dynamic section but needs
# no shared library, which lintian takes for a shared library lacking its
# prerequisites; the override says so for each checker.
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
string(REGEX REPLACE "^/" "" packaged_prefix "${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
set(overrides "${PROJECT_BINARY_DIR}/packaging/${CHECKER_CHECKERS_PACKAGE}.lintian-overrides")
file(WRITE "${overrides}" "# Each checker is linked statically as a position-independent executable.\n")
foreach(program IN LISTS CHECKER_INSTALLED_PROGRAMS)
  file(APPEND "${overrides}"
       "${CHECKER_CHECKERS_PACKAGE}: shared-library-lacks-prerequisites [${packaged_prefix}/${program}]\n")
endforeach()
if(CHECKER_STATIC_CHECKERS)
  install(FILES "${overrides}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides"
          RENAME ${CHECKER_CHECKERS_PACKAGE} COMPONENT checkers)
endif()

set(CPACK_PACKAGE_NAME "checker")
# Each package's summary is the first line of its component's description;
# a summary of CPack's own default is not put before it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CPACK_PACKAGE_NAME} built using CMake")
set(CPACK_PACKAGE_VENDOR "checker project")
set(CPACK_PACKAGE_CONTACT "checker maintainers <maintainers@checker.invalid>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL development checkers)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")
# The run-time libraries of a dynamically linked checker, as dpkg-shlibdeps
# finds them; a static one needs none.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The headers' format() is the fmt library's, used header-only.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libfmt-dev (>= 9)")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${CHECKER_DEVELOPMENT_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION "libdevel")
# A checker is compiled as C++20 against the headers.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_RECOMMENDS "g++ (>= 4:12) | clang (>= 1:14)")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS "cmake (>= 3.25), pkg-config, ${CHECKER_CHECKERS_PACKAGE}")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "support library for programming-contest checkers (development files)\n"
    "A library for writing the checkers a contest judge runs after each test:\n"
    "it reads the test's input, the tested program's output and the expected\n"
    "answer within strict limits, and reports the verdict on the console or in\n"
    "a result file with the exit code the judge reads. A checker is one source\n"
    "file that defines checker::check(). This package holds the static library,\n"
    "its headers, its CMake package with checker_add_checker(), its pkg-config\n"
    "file, its manual page and, as examples, the sources of the stock\n"
    "checkers.")
string(JOIN "" CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION ${CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION})

set(CPACK_DEBIAN_CHECKERS_PACKAGE_NAME ${CHECKER_CHECKERS_PACKAGE})
set(CPACK_DEBIAN_CHECKERS_PACKAGE_SECTION "misc")
set(CPACK_COMPONENT_CHECKERS_DESCRIPTION
    "ready-made checkers for programming-contest judging\n"
    "Checker programs a contest judge runs after each test to compare the\n"
    "tested program's output with the expected answer: first_line accepts an\n"
    "output whose first line equals the answer's; tokens, reals (within a\n"
    "tolerance), lines, yes_no and unordered compare by tokens, reals, lines,\n"
    "YES/NO replies and as a multiset. Each reports its verdict on\n"
    "the console or in a three-line result file and by its exit code, or\n"
    "speaks the ICPC (problemtools, DOMjudge, BAPCtools), CMS or ejudge\n"
    "protocol; each is also built for one of those judges alone\n"
    "(contest-tokens-icpc, contest-tokens-cms, ...), for judges that run a\n"
    "binary as it is. All are linked statically, so they start quickly and\n"
    "run in a sandbox without shared libraries. contest-package-validator\n"
    "puts one into an ICPC problem package.")
string(JOIN "" CPACK_COMPONENT_CHECKERS_DESCRIPTION ${CPACK_COMPONENT_CHECKERS_DESCRIPTION})

include(CPack)
