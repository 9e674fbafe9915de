# checker_add_cases(NAME CHECKER <target-or-path> DIRECTORY <dir>
#                   [PROTOCOLS <p>... | BUILT_FOR <p>])
# checker_add_cases(NAME INTERACTOR <target-or-path> DIRECTORY <dir>
#                   [PROGRAM <target-or-path>] [PROTOCOLS <p>... | BUILT_FOR <p>]
#                   [PROCESSES <n>] [TIME_LIMIT <seconds>] [WALL_LIMIT <seconds>])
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
# An interactor's cases (INTERACTOR, or CHECKER naming a target made by
# checker_add_checker(... INTERACTOR)) run through interaction-runner, as
# checker_add_interaction_cases (checker_interaction_cases.cmake) describes:
# each case holds `input`, maybe `answer`, `expected` and a `program` line
# (the arguments PROGRAM runs with) or a `transcript.interaction` to replay.
# Every wiring is run when no protocol is given (native, icpc, domjudge, cms,
# ejudge); an interactor checker_add_checker built for one protocol runs
# under that one alone, called without --protocol=, as BUILT_FOR does.
# PROGRAM, PROCESSES, TIME_LIMIT and WALL_LIMIT are for interactors only.
#
# The runner is the target checker_case_runner when this project builds it,
# else the program in CHECKER_CASE_RUNNER.
#
# For a setter adding cases, it also adds (for a checker, without BUILT_FOR) the target
# write_expected_<NAME> (NAME with every character outside letters, digits
# and `_` made `_`): building it writes `expected` for each new case under
# DIRECTORY, a directory holding `input`, `output`, `answer` or `args` but
# no `expected`, from what the checker does on it (the runner's
# --write-expected), and lists what it wrote. Cases that have their
# `expected` are left alone; the new ones are picked up as tests at the next
# build.

include("${CMAKE_CURRENT_LIST_DIR}/checker_interaction_cases.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/checker_validator_inputs.cmake")

# Sets `variable` to the program a test runs: the file of the target
# `program`, or the absolute path of the file `program` names.
function(checker_case_program_ variable program)
  if(TARGET ${program})
    set(${variable} "$<TARGET_FILE:${program}>" PARENT_SCOPE)
  else()
    get_filename_component(path "${program}" ABSOLUTE)
    set(${variable} "${path}" PARENT_SCOPE)
  endif()
endfunction()

# Sets `variable` to the case runner: the target checker_case_runner when
# this project builds it, else CHECKER_CASE_RUNNER (which the installed
# package sets); neither is an error of `caller`.
function(checker_case_runner_ variable caller)
  if(TARGET checker_case_runner)
    set(${variable} "$<TARGET_FILE:checker_case_runner>" PARENT_SCOPE)
  elseif(CHECKER_CASE_RUNNER)
    set(${variable} "${CHECKER_CASE_RUNNER}" PARENT_SCOPE)
  else()
    message(FATAL_ERROR "${caller}: no case runner; set CHECKER_CASE_RUNNER")
  endif()
endfunction()

# The file itself, for running its script part below as a build step.
set(CHECKER_CASES_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(checker_add_cases NAME)
  set(interaction_options PROGRAM PROCESSES TIME_LIMIT WALL_LIMIT)
  cmake_parse_arguments(PARSE_ARGV 1 CASES "" "CHECKER;INTERACTOR;DIRECTORY;BUILT_FOR;${interaction_options}"
                        "PROTOCOLS")
  if(CASES_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "checker_add_cases(${NAME}): unknown arguments ${CASES_UNPARSED_ARGUMENTS}")
  endif()
  if(CASES_BUILT_FOR AND CASES_PROTOCOLS)
    message(FATAL_ERROR "checker_add_cases(${NAME}): PROTOCOLS and BUILT_FOR exclude each other")
  endif()
  if(CASES_CHECKER AND CASES_INTERACTOR)
    message(FATAL_ERROR "checker_add_cases(${NAME}): CHECKER and INTERACTOR exclude each other")
  endif()
  # A target checker_add_checker made an interactor of is one.
  if(CASES_CHECKER AND TARGET ${CASES_CHECKER})
    get_target_property(kind ${CASES_CHECKER} CHECKER_KIND)
    if(kind STREQUAL "interactor")
      set(CASES_INTERACTOR ${CASES_CHECKER})
    endif()
  endif()
  if(CASES_INTERACTOR)
    checker_add_interactor_cases_(${NAME})
    return()
  endif()
  foreach(option IN LISTS interaction_options)
    if(DEFINED CASES_${option})
      message(FATAL_ERROR "checker_add_cases(${NAME}): ${option} is for an INTERACTOR's cases")
    endif()
  endforeach()
  if(NOT CASES_CHECKER OR NOT CASES_DIRECTORY)
    message(FATAL_ERROR "checker_add_cases(${NAME}): CHECKER (or INTERACTOR) and DIRECTORY are required")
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

  checker_case_program_(checker ${CASES_CHECKER})
  checker_case_runner_(runner "checker_add_cases(${NAME})")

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

# checker_add_cases on an interactor, in the caller's scope of CASES_*:
# its cases through checker_add_interaction_cases.
macro(checker_add_interactor_cases_ NAME)
  if(NOT CASES_DIRECTORY)
    message(FATAL_ERROR "checker_add_cases(${NAME}): DIRECTORY is required")
  endif()
  set(forwarded INTERACTOR "${CASES_INTERACTOR}" DIRECTORY "${CASES_DIRECTORY}")
  foreach(option IN LISTS interaction_options)
    if(DEFINED CASES_${option})
      list(APPEND forwarded ${option} "${CASES_${option}}")
    endif()
  endforeach()
  # A build for one protocol is called without --protocol=, under that
  # protocol unless PROTOCOLS names others it answers to.
  set(built_for "${CASES_BUILT_FOR}")
  if(NOT built_for AND TARGET ${CASES_INTERACTOR})
    get_target_property(built_for ${CASES_INTERACTOR} CHECKER_PROTOCOL)
    if(NOT built_for OR built_for STREQUAL "native")
      set(built_for "")
    endif()
  endif()
  if(CASES_PROTOCOLS)
    list(APPEND forwarded PROTOCOLS ${CASES_PROTOCOLS})
  elseif(built_for)
    list(APPEND forwarded PROTOCOLS ${built_for})
  endif()
  if(built_for)
    list(APPEND forwarded FIXED)
  endif()
  checker_add_interaction_cases(${NAME} ${forwarded})
endmacro()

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
