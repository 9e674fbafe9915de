#pragma once

// Running the checker as a user whom file modes bind. Root reads and writes
// whatever the mode says, so as root the child drops to the unprivileged
// user; anyone else is bound by modes already and runs as itself.

#include <string>

namespace checker::testing {

/// The user and group the child becomes when the tests run as root (nobody).
inline constexpr unsigned UNPRIVILEGED_ID = 65534;

/// For a child between fork and exec (async-signal-safe): as root, drops
/// every group and becomes UNPRIVILEGED_ID; otherwise does nothing. Ends the
/// child with exit code 126 when a step fails.
void become_unprivileged_in_child();

/// Why a child made by become_unprivileged_in_child could not show the
/// checker `program` a file mode in `directory`: cannot run the program,
/// cannot reach the directory, or reads a file of mode 0. Empty when it can.
/// Leaves `directory` as it found it.
std::string why_file_modes_cannot_be_shown(const std::string& program,
                                           const std::string& directory);

}  // namespace checker::testing
