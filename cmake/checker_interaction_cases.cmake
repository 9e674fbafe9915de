# The interactors' side of checker_add_cases (checker_cases.cmake), which
# calls it for an INTERACTOR; callable on its own as well.
#
# checker_add_interaction_cases(NAME INTERACTOR <target> DIRECTORY <dir>
#                               [PROGRAM <target-or-path>] [PROTOCOLS <p>...]
#                               [PROCESSES <n>] [TIME_LIMIT <seconds>] [WALL_LIMIT <seconds>]
#                               [FIXED])
#
# Registers one CTest test per interactive case directory under DIRECTORY
# (a directory holding a file named `expected`) and per protocol (native,
# icpc, domjudge, cms and ejudge when none is given; cms-controller runs it as a CMS
# Interactive controller), named NAME/<case>/<protocol>.
# PROCESSES is the count of CMS user processes (1 by default); FIXED says
# the interactor is a fixed-protocol build, called without --protocol=.
# A case directory holds:
#   input                    the test's input
#   answer                   the answer file, when the interactor reads one
#   expected                 the verdict every judge must give: accepted,
#                            rejected (any fault of the program), wrong_answer,
#                            wrong_format, run_error, time_limit; then, when
#                            a line `message TEXT` follows, a text the
#                            interactor's message must hold
#   program                  the arguments PROGRAM is run with, on one line (CMS
#                            adds a process's index when there are several)
#   transcript.interaction   or else a transcript the runner replays (not
#                            under cms nor cms-controller)
# Each test runs interaction-runner on the interactor, so a case is added
# by adding a directory. The program's processor time is limited to
# TIME_LIMIT (1 s by default), the whole run to WALL_LIMIT (10 s by
# default: wide enough that a loaded machine running many tests at once
# still lets a spinning program use up its processor time first).

function(checker_add_interaction_cases NAME)
  cmake_parse_arguments(PARSE_ARGV 1 CASES "FIXED" "INTERACTOR;DIRECTORY;PROGRAM;PROCESSES;TIME_LIMIT;WALL_LIMIT" "PROTOCOLS")
  if(NOT CASES_INTERACTOR OR NOT CASES_DIRECTORY)
    message(FATAL_ERROR "checker_add_interaction_cases(${NAME}): INTERACTOR and DIRECTORY are required")
  endif()
  if(CASES_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "checker_add_interaction_cases(${NAME}): unknown arguments ${CASES_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT CASES_PROTOCOLS)
    set(CASES_PROTOCOLS native icpc domjudge cms ejudge)
  endif()
  if(NOT CASES_PROCESSES)
    set(CASES_PROCESSES 1)
  endif()
  if(NOT CASES_TIME_LIMIT)
    set(CASES_TIME_LIMIT 1)
  endif()
  if(NOT CASES_WALL_LIMIT)
    set(CASES_WALL_LIMIT 10)
  endif()
  set(fixed "")
  if(CASES_FIXED)
    set(fixed --fixed)
  endif()
  get_filename_component(directory "${CASES_DIRECTORY}" ABSOLUTE)
  checker_case_program_(interactor ${CASES_INTERACTOR})
  set(program "")
  if(CASES_PROGRAM)
    checker_case_program_(program ${CASES_PROGRAM})
  endif()
  if(TARGET interaction_runner)
    set(runner "$<TARGET_FILE:interaction_runner>")
  else()
    find_program(runner interaction-runner REQUIRED)
  endif()

  file(GLOB_RECURSE expectations CONFIGURE_DEPENDS "${directory}/*/expected")
  if(NOT expectations)
    message(FATAL_ERROR "checker_add_interaction_cases(${NAME}): no case directory under ${directory}")
  endif()
  list(SORT expectations)
  foreach(expected_file IN LISTS expectations)
    get_filename_component(case_directory "${expected_file}" DIRECTORY)
    file(RELATIVE_PATH case_name "${directory}" "${case_directory}")
    file(STRINGS "${expected_file}" expected LIMIT_COUNT 1)
    file(STRINGS "${expected_file}" message REGEX "^message ")
    string(REGEX REPLACE "^message " "" message "${message}")
    set(message_option "")
    if(message)
      set(message_option "--expect-message=${message}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${expected_file}")
    if(EXISTS "${case_directory}/program")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${case_directory}/program")
    endif()
    set(side "")
    set(replay "")
    if(EXISTS "${case_directory}/transcript.interaction")
      set(replay "--replay=${case_directory}/transcript.interaction")
    elseif(EXISTS "${case_directory}/program")
      if(NOT program)
        message(FATAL_ERROR "checker_add_interaction_cases(${NAME}): ${case_name} runs a program; name PROGRAM")
      endif()
      file(STRINGS "${case_directory}/program" arguments LIMIT_COUNT 1)
      separate_arguments(arguments UNIX_COMMAND "${arguments}")
      set(side -- "${program}" ${arguments})
    else()
      message(FATAL_ERROR "checker_add_interaction_cases(${NAME}): ${case_name} has neither a program nor a transcript")
    endif()
    foreach(protocol IN LISTS CASES_PROTOCOLS)
      if(replay AND protocol MATCHES "^cms")
        continue()
      endif()
      add_test(NAME "${NAME}/${case_name}/${protocol}"
               COMMAND "${runner}" ${fixed} "--protocol=${protocol}" "--time-limit=${CASES_TIME_LIMIT}"
                       "--wall-limit=${CASES_WALL_LIMIT}" "--processes=${CASES_PROCESSES}" "--expect=${expected}" ${message_option} ${replay}
                       "${interactor}" "${case_directory}/input" "${case_directory}/answer" ${side})
      set_tests_properties("${NAME}/${case_name}/${protocol}" PROPERTIES TIMEOUT 60)
    endforeach()
  endforeach()
endfunction()
