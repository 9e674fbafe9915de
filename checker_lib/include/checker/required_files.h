#pragma once

#include <initializer_list>

#include "checker/check_file.h"

namespace checker {

/// Declares which judged files a checker cannot do without. Define one at
/// namespace scope, before main runs:
///
///     const checker::RequiredFiles REQUIRED{checker::FileRole::answer};
///
/// Start-up then ends the run with `fail` ("the required answer file is
/// missing", naming the file) when a required input or answer file does not
/// exist, and it looks at the required files before the output, whose
/// absence is `wrong_format`: a run missing both is `fail`. Without a declaration a missing input or answer
/// reads as an empty file. The output is always required: naming
/// it changes nothing. Declaring more than once adds to the set; nothing fails.
class RequiredFiles {
 public:
  /// Adds `roles` to the files start-up requires.
  RequiredFiles(std::initializer_list<FileRole> roles);
};

/// Declares the checker's check of the jury's files for a run whose output
/// is missing. Define one at namespace scope, beside a RequiredFiles
/// declaration (which has start-up open the input and the answer before the
/// output), before main runs:
///
///     const checker::JuryCheck JURY_CHECK{answer_holds_only_replies};
///
/// When start-up finds the output missing, `check` runs before that is
/// reported, so that a fault of the jury's it finds (ending the run with
/// `fail`) outweighs the contestant's; when it returns, the missing output
/// is `wrong_format`. It runs only then, and once: a run whose output is
/// there pays nothing for it. A later declaration replaces an earlier one;
/// nothing fails.
class JuryCheck {
 public:
  /// Makes `check` the check run before a missing output is reported.
  explicit JuryCheck(void (*check)());
};

}  // namespace checker
