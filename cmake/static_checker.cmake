# A judge's sandbox often has no shared libraries to offer, so the checker
# can be linked into one self-contained executable.

option(CHECKER_STATIC_CHECKER "Link the first_line checker fully statically (-static)" OFF)
if(CHECKER_STATIC_CHECKER)
  target_link_options(first_line PRIVATE -static)
endif()
