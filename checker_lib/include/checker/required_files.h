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

}  // namespace checker
