#pragma once

// In the fuzz build the end of a run is an exception, so that one process
// can judge run after run and look at how each one ended.

namespace checker::platform::fuzz {

/// Thrown by end_process in place of ending the process; nothing fails.
struct ProcessEnded {
  int exit_code;  ///< the exit status the process would have had: the code's low 8 bits
};

}  // namespace checker::platform::fuzz
