# The interactor libraries: the checker library's objects, the interaction's
# own and its entry point. `interactor` speaks the native protocol unless a
# leading --protocol= chooses another; each interactor_<protocol> speaks
# that protocol only, for judges that run a binary as it is.

add_library(interaction_objects OBJECT
  src/interact/program.cpp
  src/interact/session.cpp
  src/interact/controller_report.cpp
  src/interact/wiring.cpp
  src/interact/interactor_main.cpp
  platform/posix/channels.cpp)
target_include_directories(interaction_objects
  PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
  PRIVATE src platform)
target_link_libraries(interaction_objects PUBLIC fmt::fmt-header-only)
set_target_properties(interaction_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
checker_harden(interaction_objects)

function(checker_add_interactor_library name protocol)
  add_library(${name} STATIC $<TARGET_OBJECTS:checker_objects> $<TARGET_OBJECTS:interaction_objects>
                             src/protocol/built.cpp)
  if(protocol STREQUAL "native")
    set(fixed false)
  else()
    set(fixed true)
  endif()
  target_compile_definitions(${name} PRIVATE CHECKER_BUILT_PROTOCOL=${protocol} CHECKER_BUILT_PROTOCOL_FIXED=${fixed})
  target_include_directories(${name}
    PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    PRIVATE src platform)
  checker_harden(${name})
  target_link_libraries(${name} PUBLIC fmt::fmt-header-only)
  target_compile_features(${name} INTERFACE cxx_std_20)
  add_library(checker::${name} ALIAS ${name})
endfunction()

checker_add_interactor_library(interactor native)
checker_add_interactor_library(interactor_icpc icpc)
checker_add_interactor_library(interactor_cms cms)
checker_add_interactor_library(interactor_ejudge ejudge)
