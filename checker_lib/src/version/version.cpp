#include "checker/version.h"

// CHECKER_VERSION comes from the build, which takes it from the project's
// one version number.
#ifndef CHECKER_VERSION
#error "CHECKER_VERSION must be defined by the build"
#endif

std::string_view checker::version() noexcept { return CHECKER_VERSION; }
