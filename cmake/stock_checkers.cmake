# checker_add_stock_checker(NAME SOURCES source... [COMMON])
#
# Makes the stock checker NAME from its sources: the target NAME, which
# speaks the native protocol unless a leading --protocol= chooses another,
# and one build for each judge that runs a binary as it is and passes no
# argument of ours, NAME_icpc, NAME_cms and NAME_ejudge, each linked with the
# library of that protocol only. Those are named CHECKER_JUDGE_BUILD_PREFIX
# NAME-PROTOCOL (contest-tokens-icpc), so that no other package's program
# can share their names. COMMON links the stock checkers' shared objects
# (checkers/common) into each build.

include_guard(GLOBAL)

set(CHECKER_JUDGE_PROTOCOLS icpc cms ejudge)
set(CHECKER_JUDGE_BUILD_PREFIX "contest-")

# The file name of the build of `checker` for `protocol`.
function(checker_judge_build_name out checker protocol)
  set(${out} "${CHECKER_JUDGE_BUILD_PREFIX}${checker}-${protocol}" PARENT_SCOPE)
endfunction()

function(checker_add_stock_checker name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "COMMON" "" "SOURCES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
    message(FATAL_ERROR "checker_add_stock_checker(${name}): give SOURCES and at most COMMON")
  endif()
  set(builds ${name})
  checker_add_checker(${name} SOURCES ${arg_SOURCES})
  foreach(protocol IN LISTS CHECKER_JUDGE_PROTOCOLS)
    checker_add_checker(${name}_${protocol} SOURCES ${arg_SOURCES} PROTOCOL ${protocol})
    checker_judge_build_name(file_name ${name} ${protocol})
    set_target_properties(${name}_${protocol} PROPERTIES OUTPUT_NAME ${file_name})
    list(APPEND builds ${name}_${protocol})
  endforeach()
  if(arg_COMMON)
    foreach(build IN LISTS builds)
      target_link_libraries(${build} PRIVATE stock_checker_common)
    endforeach()
  endif()
endfunction()
