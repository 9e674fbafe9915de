# What `cmake --install` puts under the prefix: the public headers, the
# static library with its CMake package and pkg-config file, the first_line
# checker and its manual page.
#
# The library is static only. It owns main and calls back into the checker's
# own check(), so a shared copy would turn the dependency round: the library
# would need a symbol from the program that loads it, and every checker would
# change its verdicts whenever the installed library changed. A checker is a
# single file copied into a judge's sandbox, so it carries its library inside.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CHECKER_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/checker"
    CACHE STRING "Where the CMake package files go, relative to the prefix")
set(CHECKER_INSTALL_PKGCONFIGDIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
    CACHE STRING "Where checker.pc goes, relative to the prefix")

install(DIRECTORY checker_lib/include/checker
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
        COMPONENT development
        FILES_MATCHING PATTERN "*.h")

install(TARGETS checker checker_icpc checker_cms checker_ejudge checker_icpc_validator
        EXPORT checkerTargets
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT development
        INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")

install(EXPORT checkerTargets
        NAMESPACE checker::
        DESTINATION "${CHECKER_INSTALL_CMAKEDIR}"
        COMPONENT development)

configure_package_config_file(
  cmake/checkerConfig.cmake.in "${PROJECT_BINARY_DIR}/checkerConfig.cmake"
  INSTALL_DESTINATION "${CHECKER_INSTALL_CMAKEDIR}")
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/checkerConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/checkerConfig.cmake"
              "${PROJECT_BINARY_DIR}/checkerConfigVersion.cmake"
        DESTINATION "${CHECKER_INSTALL_CMAKEDIR}"
        COMPONENT development)

# checker.pc finds the prefix from its own place, so the same file serves
# `cmake --install --prefix`, DESTDIR and the Debian package alike.
file(RELATIVE_PATH CHECKER_PC_TO_PREFIX
     "/${CHECKER_INSTALL_PKGCONFIGDIR}" "/")
string(REGEX REPLACE "/$" "" CHECKER_PC_TO_PREFIX "${CHECKER_PC_TO_PREFIX}")
configure_file(cmake/checker.pc.in "${PROJECT_BINARY_DIR}/checker.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/checker.pc"
        DESTINATION "${CHECKER_INSTALL_PKGCONFIGDIR}"
        COMPONENT development)

install(TARGETS first_line
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT checkers)
install(FILES checkers/first_line/first_line.1
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
        COMPONENT checkers)

include(cmake/packaging.cmake)
