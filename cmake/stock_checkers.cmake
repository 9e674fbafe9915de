# checker_add_stock_checker(NAME SOURCES source... [COMMON] [INTERNAL_HEADERS])
#
# Makes the stock checker NAME from its sources: the target NAME, which
# speaks the native protocol unless a leading --protocol= chooses another,
# and one build for each judge that runs a binary as it is and passes no
# argument of ours, NAME_icpc, NAME_cms and NAME_ejudge, each linked with the
# library of that protocol only. Those are named CHECKER_FIXED_PROTOCOL_PREFIX
# NAME-PROTOCOL (contest-tokens-icpc), so that no other package's program
# can share their names. INTERNAL_HEADERS lets the sources include the
# library's own headers (the block scans); COMMON links the stock
# checkers' shared objects into each build.

include_guard(GLOBAL)

set(CHECKER_FIXED_PROTOCOLS icpc cms ejudge)
set(CHECKER_FIXED_PROTOCOL_PREFIX "contest-")

# The file name of the build of `checker` for `protocol`.
function(checker_fixed_protocol_name out checker protocol)
  set(${out} "${CHECKER_FIXED_PROTOCOL_PREFIX}${checker}-${protocol}" PARENT_SCOPE)
endfunction()

function(checker_add_stock_checker name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INTERNAL_HEADERS;COMMON" "" "SOURCES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
    message(FATAL_ERROR "checker_add_stock_checker(${name}): give SOURCES and at most INTERNAL_HEADERS, COMMON")
  endif()
  set(builds ${name})
  checker_add_checker(${name} SOURCES ${arg_SOURCES})
  foreach(protocol IN LISTS CHECKER_FIXED_PROTOCOLS)
    checker_add_checker(${name}_${protocol} SOURCES ${arg_SOURCES} PROTOCOL ${protocol})
    checker_fixed_protocol_name(file_name ${name} ${protocol})
    set_target_properties(${name}_${protocol} PROPERTIES OUTPUT_NAME ${file_name})
    list(APPEND builds ${name}_${protocol})
  endforeach()
  foreach(build IN LISTS builds)
    if(arg_COMMON)
      target_link_libraries(${build} PRIVATE stock_checker_common)
    endif()
    if(arg_INTERNAL_HEADERS)
      target_include_directories(${build} PRIVATE ${PROJECT_SOURCE_DIR}/checker_lib/src)
    endif()
  endforeach()
endfunction()
