# A judge's sandbox often has no shared libraries to offer, so the checker
# can be linked into one self-contained executable.

option(CHECKER_STATIC_CHECKER "Link the first_line checker fully statically (-static)" OFF)
if(CHECKER_STATIC_CHECKER)
  if(CHECKER_SANITIZE)
    message(FATAL_ERROR "CHECKER_STATIC_CHECKER and CHECKER_SANITIZE exclude each other: "
                        "the sanitizer run-times need the dynamic loader")
  endif()
  target_link_options(first_line PRIVATE -static)
endif()
