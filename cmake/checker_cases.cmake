# checker_add_cases(NAME CHECKER <target-or-path> DIRECTORY <dir>
#                   [PROTOCOLS <p>... | BUILT_FOR <p>])
#
# Registers one CTest test per case directory under DIRECTORY (a directory
# holding a file named `expected`, at any depth) and per protocol (native
# when none is given; native, icpc, cms, ejudge), named
# NAME/<case path>/<protocol>. A case without an output file is not run
# under icpc, nor a case with an args file under cms and ejudge: those
# judges cannot give them. A line `protocols NAME...` in a case's `expected`
# names the only protocols it is registered for. BUILT_FOR names the one
# protocol a checker built for it alone speaks (PROTOCOL of
# checker_add_checker, the stock checkers' contest-NAME-PROTOCOL): its cases
# run under that protocol, with no leading --protocol=. Each test runs the
# case runner on the checker, so a case is added by adding a directory; CMake
# picks it up at the next build.
#
# The runner is the target checker_case_runner when this project builds it,
# else the program in CHECKER_CASE_RUNNER.

function(checker_add_cases NAME)
  cmake_parse_arguments(PARSE_ARGV 1 CASES "" "CHECKER;DIRECTORY;BUILT_FOR" "PROTOCOLS")
  if(NOT CASES_CHECKER OR NOT CASES_DIRECTORY)
    message(FATAL_ERROR "checker_add_cases(${NAME}): CHECKER and DIRECTORY are required")
  endif()
  if(CASES_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "checker_add_cases(${NAME}): unknown arguments ${CASES_UNPARSED_ARGUMENTS}")
  endif()
  if(CASES_BUILT_FOR AND CASES_PROTOCOLS)
    message(FATAL_ERROR "checker_add_cases(${NAME}): PROTOCOLS and BUILT_FOR exclude each other")
  endif()
  set(choice "--protocol=")
  if(CASES_BUILT_FOR)
    set(CASES_PROTOCOLS ${CASES_BUILT_FOR})
    set(choice "--built-for=")
  endif()
  if(NOT CASES_PROTOCOLS)
    set(CASES_PROTOCOLS native)
  endif()
  get_filename_component(directory "${CASES_DIRECTORY}" ABSOLUTE)
  if(NOT IS_DIRECTORY "${directory}")
    message(FATAL_ERROR "checker_add_cases(${NAME}): ${directory} is not a directory")
  endif()

  if(TARGET ${CASES_CHECKER})
    set(checker "$<TARGET_FILE:${CASES_CHECKER}>")
  else()
    get_filename_component(checker "${CASES_CHECKER}" ABSOLUTE)
  endif()
  if(TARGET checker_case_runner)
    set(runner "$<TARGET_FILE:checker_case_runner>")
  elseif(CHECKER_CASE_RUNNER)
    set(runner "${CHECKER_CASE_RUNNER}")
  else()
    message(FATAL_ERROR "checker_add_cases(${NAME}): no case runner; set CHECKER_CASE_RUNNER")
  endif()

  file(GLOB_RECURSE expectations CONFIGURE_DEPENDS "${directory}/*/expected")
  if(NOT expectations)
    message(FATAL_ERROR "checker_add_cases(${NAME}): no case directory under ${directory}")
  endif()
  list(SORT expectations)
  foreach(expected IN LISTS expectations)
    get_filename_component(case_directory "${expected}" DIRECTORY)
    file(RELATIVE_PATH case_name "${directory}" "${case_directory}")
    # A `protocols` line in `expected` names the only protocols the case is for.
    file(STRINGS "${expected}" only REGEX "^protocols ")
    string(REGEX REPLACE "^protocols +" "" only "${only}")
    string(REPLACE " " ";" only "${only}")
    foreach(protocol IN LISTS CASES_PROTOCOLS)
      if(only AND NOT protocol IN_LIST only)
        continue()
      endif()
      # ICPC gives the output on standard input, so a case without one is
      # not an ICPC case; CMS and ejudge pass no options of ours.
      if(protocol STREQUAL "icpc" AND NOT EXISTS "${case_directory}/output")
        continue()
      endif()
      if(protocol MATCHES "^(cms|ejudge)$" AND EXISTS "${case_directory}/args")
        continue()
      endif()
      add_test(NAME "${NAME}/${case_name}/${protocol}"
               COMMAND "${runner}" "${choice}${protocol}" "${checker}" "${case_directory}")
      set_tests_properties("${NAME}/${case_name}/${protocol}" PROPERTIES TIMEOUT 60)
    endforeach()
  endforeach()
endfunction()
