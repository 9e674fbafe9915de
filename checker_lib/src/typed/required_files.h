#pragma once

#include "checker/check_file.h"

namespace checker::detail {

/// True when a RequiredFiles declaration names `role`; cannot fail.
bool is_required(FileRole role);

/// True when any RequiredFiles declaration exists; cannot fail.
bool any_required();

/// Runs the declared JuryCheck, if any, the first time it is called;
/// returns when it does (or when none is declared).
void run_jury_check();

}  // namespace checker::detail
