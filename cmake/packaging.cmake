# The Debian package, made with `cpack -G DEB` in the build directory. It
# holds everything `cmake --install` puts in place, under /usr.

set(CPACK_PACKAGE_NAME "checker")
set(CPACK_PACKAGE_VENDOR "checker project")
set(CPACK_PACKAGE_CONTACT "checker maintainers <maintainers@checker.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "checker support library and the first_line checker")
set(CPACK_PACKAGE_DESCRIPTION
    "A library for writing programming-contest checkers: it reads the test's\n"
    "input, the tested program's output and the answer within strict limits,\n"
    "and reports the verdict on the console or in a result file. The package\n"
    "holds the static library with its headers, CMake package and pkg-config\n"
    "file, and the first_line checker with its manual page.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The run-time libraries of first_line, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The headers' format() is the fmt library's, used header-only.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfmt-dev (>= 9)")
# A checker is compiled as C++20 against the headers.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "g++ (>= 4:12) | clang (>= 1:14)")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cmake (>= 3.25), pkg-config")

include(CPack)
