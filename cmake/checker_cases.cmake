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
#
# For a setter adding cases, it also adds (without BUILT_FOR) the target
# write_expected_<NAME> (NAME with every character outside letters, digits
# and `_` made `_`): building it writes `expected` for each new case under
# DIRECTORY, a directory holding `input`, `output`, `answer` or `args` but
# no `expected`, from what the checker does on it (the runner's
# --write-expected), and lists what it wrote. Cases that have their
# `expected` are left alone; the new ones are picked up as tests at the next
# build.

# The file itself, for running its script part below as a build step.
set(CHECKER_CASES_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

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

  # A setter writes a case's expected from the native run; a checker built
  # for one other protocol has none.
  if(CASES_BUILT_FOR)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "${NAME}" target_name)
  add_custom_target(write_expected_${target_name}
    COMMAND "${CMAKE_COMMAND}" "-DCHECKER_CASES_RUNNER=${runner}" "-DCHECKER_CASES_CHECKER=${checker}"
            "-DCHECKER_CASES_DIRECTORY=${directory}" -P "${CHECKER_CASES_SCRIPT}"
    COMMENT "Writing expected for the new cases under ${directory}"
    VERBATIM)
  if(TARGET ${CASES_CHECKER})
    add_dependencies(write_expected_${target_name} ${CASES_CHECKER})
  endif()
  if(TARGET checker_case_runner)
    add_dependencies(write_expected_${target_name} checker_case_runner)
  endif()
endfunction()

# Run as a script (cmake -P) by a write_expected_ target: writes `expected`
# for every case directory under CHECKER_CASES_DIRECTORY that has judged
# files or `args` but no `expected`, with the runner CHECKER_CASES_RUNNER on
# the checker CHECKER_CASES_CHECKER. A case the checker shows no verdict on
# gets no file and fails the step, after the other cases are written.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED CHECKER_CASES_DIRECTORY)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CHECKER_CASES_DIRECTORY}/*")
  set(new_cases "")
  foreach(entry IN LISTS entries)
    get_filename_component(entry_name "${entry}" NAME)
    if(entry_name MATCHES "^(input|output|answer|args)$")
      get_filename_component(case_directory "${entry}" DIRECTORY)
      if(NOT EXISTS "${case_directory}/expected")
        list(APPEND new_cases "${case_directory}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES new_cases)
  list(SORT new_cases)
  if(NOT new_cases)
    message(STATUS "No new case under ${CHECKER_CASES_DIRECTORY}: every case has its expected")
  endif()
  set(unwritten 0)
  foreach(case_directory IN LISTS new_cases)
    execute_process(COMMAND "${CHECKER_CASES_RUNNER}" --write-expected "${CHECKER_CASES_CHECKER}"
                            "${case_directory}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      math(EXPR unwritten "${unwritten} + 1")
    endif()
  endforeach()
  if(unwritten GREATER 0)
    message(FATAL_ERROR "${unwritten} new case(s) under ${CHECKER_CASES_DIRECTORY} did not pass as written; see above")
  endif()
endif()
