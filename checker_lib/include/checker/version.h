#pragma once

// The library's version, the one the packages, the CMake package and the
// pkg-config file carry.

#include <string_view>

namespace checker {

/// The version of the library linked in, "MAJOR.MINOR.PATCH"; never fails.
std::string_view version() noexcept;

}  // namespace checker
