#pragma once

#include <initializer_list>

#include "checker/check_file.h"

namespace checker {

/// Declares which judged files a checker cannot do without. Define one at
/// namespace scope, before main runs:
///
///     const checker::RequiredFiles REQUIRED{checker::FileRole::answer};
///
/// Start-up then ends the run with `fail` ("answer file ... is missing")
/// when a required input or answer file does not exist, and it does so
/// before it blames a missing output (which stays `wrong_format`), so a run
/// missing both is `fail`. Without a declaration a missing input or answer
/// reads as an empty file, as always. The output is always required: naming
/// it changes nothing. Declaring more than once adds to the set; nothing fails.
class RequiredFiles {
 public:
  /// Adds `roles` to the files start-up requires.
  RequiredFiles(std::initializer_list<FileRole> roles);
};

}  // namespace checker
