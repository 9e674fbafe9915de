#pragma once

// In the fuzz build the console is a buffer in memory: everything written
// to it is kept until the harness clears it.

#include <string_view>

namespace checker::platform::fuzz {

/// Every byte written to the console since the last clear; valid until the
/// next write or clear. Nothing fails.
std::string_view captured_console();

/// Every byte written to standard output since the last clear; valid until
/// the next write or clear. Nothing fails.
std::string_view captured_standard_output();

/// Forgets the captured bytes of both streams. Nothing fails.
void clear_captured_console();

}  // namespace checker::platform::fuzz
