# checker_package_validator(TARGET PACKAGE <dir> [INPUT] [NAME <name>] [FORMAT legacy|2025-09])
#
# After each build of the validator program TARGET (a checker made with
# checker_add_checker(... PROTOCOL icpc), or PROTOCOL icpc_validator with
# INPUT), puts it into the ICPC problem package <dir> as judges look for it:
# a folder holding the program as `run` and a `build` script that builds
# nothing, problemtools taking no folder without one:
#   legacy output validator   <dir>/output_validators/<name>/
#   2025-09 output validator  <dir>/output_validator/
#   input validator (INPUT)   <dir>/input_validators/<name>/
# <name> is TARGET unless NAME gives one; the format is the one problem.yaml
# names in problem_format_version (legacy without one) unless FORMAT gives
# it. The work is done by contest-package-validator, the command installed
# with the stock checkers for the same job by hand; the build stops with its
# message when the package cannot take the validator. Stops the configuration
# on an unknown argument, no PACKAGE or no such target.

include_guard(GLOBAL)

if(NOT CHECKER_PACKAGE_VALIDATOR)
  set(CHECKER_PACKAGE_VALIDATOR "${CMAKE_CURRENT_LIST_DIR}/contest-package-validator")
endif()

function(checker_package_validator target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INPUT" "PACKAGE;NAME;FORMAT" "")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_PACKAGE)
    message(FATAL_ERROR "checker_package_validator(${target}): give PACKAGE <dir> and at most "
                        "INPUT, NAME <name>, FORMAT legacy|2025-09")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "checker_package_validator(${target}): no such target")
  endif()
  set(words)
  if(arg_INPUT)
    list(APPEND words --input)
  endif()
  if(NOT arg_NAME)
    set(arg_NAME ${target})
  endif()
  list(APPEND words --name ${arg_NAME})
  if(arg_FORMAT)
    list(APPEND words --format ${arg_FORMAT})
  endif()
  get_filename_component(package "${arg_PACKAGE}" ABSOLUTE)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND sh "${CHECKER_PACKAGE_VALIDATOR}" ${words} "$<TARGET_FILE:${target}>" "${package}"
    COMMENT "Putting ${target} into the problem package ${package}"
    VERBATIM)
endfunction()
