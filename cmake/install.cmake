# What `cmake --install` puts under the prefix: the public headers, the
# static library with its CMake package (and checker_add_checker), its
# pkg-config file and its manual page; the checker programs and theirs.
#
# The library is static only. It owns main and calls back into the checker's
# own check(), so a shared copy would turn the dependency round: the library
# would need a symbol from the program that loads it, and every checker would
# change its verdicts whenever the installed library changed. A checker is a
# single file copied into a judge's sandbox, so it carries its library inside.

# The library goes in the multiarch directory (lib/x86_64-linux-gnu) where
# the system has one, whatever the prefix, as Debian's packages place it.
if(NOT DEFINED CMAKE_INSTALL_LIBDIR AND CMAKE_LIBRARY_ARCHITECTURE)
  set(CMAKE_INSTALL_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}"
      CACHE PATH "Object code libraries, relative to the prefix")
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
include(cmake/manual_pages.cmake)

set(CHECKER_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/checker"
    CACHE STRING "Where the CMake package files go, relative to the prefix")
set(CHECKER_INSTALL_PKGCONFIGDIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
    CACHE STRING "Where checker.pc goes, relative to the prefix")
set(CHECKER_INSTALL_RUNNERDIR "${CMAKE_INSTALL_LIBEXECDIR}/checker"
    CACHE STRING "Where the case runner goes, relative to the prefix")

install(DIRECTORY checker_lib/include/checker
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
        COMPONENT development
        FILES_MATCHING PATTERN "*.h")

install(TARGETS checker checker_icpc checker_cms checker_ejudge checker_icpc_validator
                interactor interactor_icpc interactor_cms interactor_ejudge
        EXPORT checkerTargets
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT development
        INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")

install(EXPORT checkerTargets
        NAMESPACE checker::
        DESTINATION "${CHECKER_INSTALL_CMAKEDIR}"
        COMPONENT development)

configure_package_config_file(
  cmake/checkerConfig.cmake.in "${PROJECT_BINARY_DIR}/checkerConfig.cmake"
  INSTALL_DESTINATION "${CHECKER_INSTALL_CMAKEDIR}"
  PATH_VARS CHECKER_INSTALL_RUNNERDIR)
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/checkerConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/checkerConfig.cmake"
              "${PROJECT_BINARY_DIR}/checkerConfigVersion.cmake"
              cmake/checker_add_checker.cmake
              cmake/start_up_order.txt
              cmake/checker_cases.cmake
              cmake/checker_interaction_cases.cmake
              cmake/checker_validator_inputs.cmake
              cmake/checker_package_validator.cmake
        DESTINATION "${CHECKER_INSTALL_CMAKEDIR}"
        COMPONENT development)
# contest-package-validator: a command of the stock checkers' package, and
# the script checker_package_validator runs, beside it in the CMake package.
install(PROGRAMS "${CHECKER_PACKAGE_VALIDATOR}" DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT checkers)
install(PROGRAMS "${CHECKER_PACKAGE_VALIDATOR}" DESTINATION "${CHECKER_INSTALL_CMAKEDIR}" COMPONENT development)
checker_add_manual_page(packaging/contest-package-validator.1 COMPONENT checkers)
# The case runner checker_add_cases runs: a setter's tool, not a command of
# its own, so it lives outside the search path.
checker_harden(checker_case_runner)
target_link_options(checker_case_runner PRIVATE -pie)
install(TARGETS checker_case_runner
        RUNTIME DESTINATION "${CHECKER_INSTALL_RUNNERDIR}" COMPONENT development)
checker_add_manual_page(checker_lib/libchecker.3 COMPONENT development)
# interaction-runner: a setter's command, runs an interactor as the judges do.
checker_harden(interaction_runner)
install(TARGETS interaction_runner RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT development)
checker_add_manual_page(interaction_runner/interaction-runner.1 COMPONENT development)

# checker.pc finds the prefix from its own place, so the same file serves
# `cmake --install --prefix`, DESTDIR and the Debian package alike.
file(RELATIVE_PATH CHECKER_PC_TO_PREFIX
     "/${CHECKER_INSTALL_PKGCONFIGDIR}" "/")
string(REGEX REPLACE "/$" "" CHECKER_PC_TO_PREFIX "${CHECKER_PC_TO_PREFIX}")
configure_file(cmake/checker.pc.in "${PROJECT_BINARY_DIR}/checker.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/checker.pc"
        DESTINATION "${CHECKER_INSTALL_PKGCONFIGDIR}"
        COMPONENT development)

# The checker programs, each with its manual page, and each one's build for
# every judge that takes a binary as it is (contest-tokens-icpc, ...). Their
# file names, as the packages carry them, are CHECKER_INSTALLED_PROGRAMS.
set(CHECKER_INSTALLED_CHECKERS first_line tokens reals lines yes_no unordered)
set(CHECKER_INSTALLED_PROGRAMS)
foreach(checker IN LISTS CHECKER_INSTALLED_CHECKERS)
  install(TARGETS ${checker} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT checkers)
  list(APPEND CHECKER_INSTALLED_PROGRAMS ${checker})
  foreach(protocol IN LISTS CHECKER_JUDGE_PROTOCOLS)
    install(TARGETS ${checker}_${protocol} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT checkers)
    checker_judge_build_name(file_name ${checker} ${protocol})
    list(APPEND CHECKER_INSTALLED_PROGRAMS ${file_name})
    # `man contest-tokens-icpc` shows tokens(1), which describes each build.
    file(CREATE_LINK ${checker}.1.gz "${PROJECT_BINARY_DIR}/man/${file_name}.1.gz" SYMBOLIC)
    install(FILES "${PROJECT_BINARY_DIR}/man/${file_name}.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
            COMPONENT checkers)
  endforeach()
  checker_add_manual_page(checkers/${checker}/${checker}.1 COMPONENT checkers)
endforeach()

# The documents the manual pages name, in each package's documentation
# folder: every protocol and the stock checkers' rules beside the programs;
# every protocol, the typed readers and the case directories beside the library.
install(FILES docs/judges.md docs/stock_checkers.md
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/contest-checkers" COMPONENT checkers)
install(FILES docs/judges.md docs/typed_readers.md docs/case_directories.md
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/libchecker-dev" COMPONENT development)

# The stock checkers' sources, for a setter to start from: each checker's
# folder, the parts they share, and a CMakeLists.txt that builds them all
# against the installed package.
set(CHECKER_INSTALL_EXAMPLESDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/libchecker-dev/examples"
    CACHE STRING "Where the stock checkers' sources go, relative to the prefix")
foreach(checker IN LISTS CHECKER_INSTALLED_CHECKERS ITEMS common)
  file(GLOB sources CONFIGURE_DEPENDS "checkers/${checker}/*.cpp" "checkers/${checker}/*.h")
  install(FILES ${sources} DESTINATION "${CHECKER_INSTALL_EXAMPLESDIR}/stock_checkers/${checker}"
          COMPONENT development)
endforeach()
install(FILES examples/stock_checkers/CMakeLists.txt examples/stock_checkers/README.md
        DESTINATION "${CHECKER_INSTALL_EXAMPLESDIR}/stock_checkers" COMPONENT development)

include(cmake/packaging.cmake)
