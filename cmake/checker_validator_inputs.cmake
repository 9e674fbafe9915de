# checker_add_validator_inputs(NAME VALIDATOR <target-or-path>
#                              [ACCEPTED <dir>...] [REJECTED <dir>...] [FLAGS <flag>...])
#
# Registers one CTest test per input file (a file ending in `.in`, at any
# depth) under the ACCEPTED and REJECTED directories, named
# NAME/accepted/<path> and NAME/rejected/<path>, the path from the calling
# CMakeLists.txt's directory: the case runner runs the
# ICPC input validator on it as the judges do, `validator [FLAGS] < file`,
# and wants exit 42 in silence for an accepted input, exit 43 with one line
# `invalid input: REASON` on standard error for a rejected one. Any other
# end (a failure of the validator itself, a crash) fails the test whatever
# the directory. New files are picked up at the next build. Part of
# checker_cases.cmake, which includes it, as the installed package does.

include_guard(GLOBAL)

function(checker_add_validator_inputs NAME)
  cmake_parse_arguments(PARSE_ARGV 1 INPUTS "" "VALIDATOR" "ACCEPTED;REJECTED;FLAGS")
  if(NOT INPUTS_VALIDATOR OR (NOT INPUTS_ACCEPTED AND NOT INPUTS_REJECTED))
    message(FATAL_ERROR "checker_add_validator_inputs(${NAME}): VALIDATOR and ACCEPTED or REJECTED are required")
  endif()
  if(INPUTS_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "checker_add_validator_inputs(${NAME}): unknown arguments ${INPUTS_UNPARSED_ARGUMENTS}")
  endif()
  checker_case_program_(validator ${INPUTS_VALIDATOR})
  checker_case_runner_(runner "checker_add_validator_inputs(${NAME})")
  foreach(kind IN ITEMS accepted rejected)
    string(TOUPPER "${kind}" key)
    foreach(directory IN LISTS INPUTS_${key})
      get_filename_component(directory "${directory}" ABSOLUTE)
      file(GLOB_RECURSE inputs CONFIGURE_DEPENDS "${directory}/*.in")
      if(NOT inputs)
        message(FATAL_ERROR "checker_add_validator_inputs(${NAME}): no .in file under ${directory}")
      endif()
      list(SORT inputs)
      foreach(input IN LISTS inputs)
        file(RELATIVE_PATH input_name "${CMAKE_CURRENT_SOURCE_DIR}" "${input}")
        set(test_name "${NAME}/${kind}/${input_name}")
        add_test(NAME "${test_name}" COMMAND "${runner}" "--validate=${kind}" "${validator}" "${input}" ${INPUTS_FLAGS})
        set_tests_properties("${test_name}" PROPERTIES TIMEOUT 60)
      endforeach()
    endforeach()
  endforeach()
endfunction()
