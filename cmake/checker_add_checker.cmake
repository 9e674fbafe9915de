# checker_add_checker(NAME SOURCES source... [PROTOCOL native|icpc|cms|ejudge|icpc_validator] [DYNAMIC]
#                     [INTERACTOR])
#
# Makes the checker program NAME from a setter's sources, the way the
# project makes its own checkers:
# - it links the library of the judge protocol chosen: checker::checker
#   (native by default, --protocol= honoured at run time) or
#   checker::checker_<protocol>, which speaks that protocol only; with
#   INTERACTOR, checker::interactor or checker::interactor_<protocol>
#   (see checker/interaction.h; no icpc_validator);
# - optimised (-O2) when the project sets no build type, since a checker
#   runs once per test, thousands of times a contest;
# - linked statically, C++ runtime and C library included, as a
#   position-independent executable: nothing to load at start, and a single
#   file a judge's sandbox can run without shared libraries. DYNAMIC, or
#   CHECKER_STATIC_CHECKERS set OFF, links it dynamically instead;
# - with the hardening flags Debian builds its packages with;
# - linked by lld, where it is installed, with the code a tiny test runs
#   placed together (start_up_order.txt beside this file), so that the
#   program starts touching fewer of its pages; CHECKER_ORDER_START_UP set
#   OFF, or no lld, leaves the linker and the order the compiler's.
# Stops the configuration with a message on an unknown argument, no
# sources, or a protocol whose library this package does not have.

include_guard(GLOBAL)

# Debian's hardening flags (dpkg-buildflags with hardening=+all) on one
# target's own code, position-independent; an executable is also linked
# with a read-only relocation table bound at start. _FORTIFY_SOURCE needs
# optimisation, so a Debug build goes without.
function(checker_harden target)
  target_compile_options(${target} PRIVATE
    -fstack-protector-strong
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)
  endif()
endfunction()

# The start-up path's functions in the order a tiny test first runs them,
# made by tools/start_up_order.sh. Each fault on the program's code maps a
# window of pages around it: the few dozen pages a run needs, scattered over
# the C library, took about ten faults, and a fault costs as much as a few
# system calls. Only lld takes an ordering file; a name the file lists that
# a program lacks is passed over.
set(CHECKER_START_UP_ORDER "${CMAKE_CURRENT_LIST_DIR}/start_up_order.txt")
find_program(CHECKER_LLD NAMES ld.lld)
if(CHECKER_LLD)
  set(checker_order_default ON)
else()
  set(checker_order_default OFF)
endif()
option(CHECKER_ORDER_START_UP "Link checker programs with lld, the start-up path's code together"
       ${checker_order_default})

function(checker_order_start_up target)
  if(CHECKER_ORDER_START_UP AND CHECKER_LLD AND EXISTS "${CHECKER_START_UP_ORDER}")
    target_link_options(${target} PRIVATE -fuse-ld=lld "LINKER:--symbol-ordering-file=${CHECKER_START_UP_ORDER}"
                        LINKER:--no-warn-symbol-ordering)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CHECKER_START_UP_ORDER}")
  endif()
endfunction()

function(checker_add_checker name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DYNAMIC;INTERACTOR" "PROTOCOL" "SOURCES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "checker_add_checker(${name}): unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "checker_add_checker(${name}): SOURCES names no source file")
  endif()
  if(NOT arg_PROTOCOL)
    set(arg_PROTOCOL native)
  endif()
  set(protocols native icpc cms ejudge icpc_validator)
  if(NOT arg_PROTOCOL IN_LIST protocols)
    message(FATAL_ERROR "checker_add_checker(${name}): PROTOCOL ${arg_PROTOCOL} is none of ${protocols}")
  endif()
  # An interactor links the interactor libraries, which wire the programs'
  # channels as each judge does.
  set(kind checker)
  if(arg_INTERACTOR)
    set(kind interactor)
  endif()
  if(arg_PROTOCOL STREQUAL "native")
    set(library checker::${kind})
  else()
    set(library checker::${kind}_${arg_PROTOCOL})
  endif()
  if(NOT TARGET ${library})
    message(FATAL_ERROR "checker_add_checker(${name}): PROTOCOL ${arg_PROTOCOL} needs the library "
                        "${library}, which this checker package does not have")
  endif()

  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${library})
  # What checker_add_cases runs its cases as.
  set_target_properties(${name} PROPERTIES CHECKER_KIND ${kind} CHECKER_PROTOCOL ${arg_PROTOCOL})
  target_compile_options(${name} PRIVATE $<$<CONFIG:>:-O2>)
  checker_harden(${name})
  checker_order_start_up(${name})
  if(NOT arg_DYNAMIC AND (NOT DEFINED CHECKER_STATIC_CHECKERS OR CHECKER_STATIC_CHECKERS))
    target_link_options(${name} PRIVATE -static-pie)
  else()
    target_link_options(${name} PRIVATE -pie)
  endif()
endfunction()
