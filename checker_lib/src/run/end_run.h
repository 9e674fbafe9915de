#pragma once

// The one way a run ends: the finding is decided into a verdict, the run's
// report writes it, and the process ends with the report's exit code.

#include "verdict/verdict.h"

namespace checker::detail {

/// Decides `finding`, has this run's report write the verdict, and ends the
/// process with the report's exit code; never returns.
[[noreturn]] void end_run(const Finding& finding);

/// `file` as the file a finding blames: its role and its whole name from the
/// command line when the reader holds that file, else the name it holds.
BlamedFile blamed(const CheckFile& file);

}  // namespace checker::detail
