#pragma once

// In the fuzz build the console is a buffer in memory: everything written
// to it is kept until the harness clears it.

#include <string_view>

namespace checker::platform::fuzz {

/// Every byte written to the console since the last clear; valid until the
/// next write or clear. Nothing fails.
std::string_view captured_console();

/// Forgets the captured bytes. Nothing fails.
void clear_captured_console();

}  // namespace checker::platform::fuzz
