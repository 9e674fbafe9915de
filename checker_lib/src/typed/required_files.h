#pragma once

#include "checker/check_file.h"

namespace checker::detail {

/// True when a RequiredFiles declaration names `role`; cannot fail.
bool is_required(FileRole role);

/// True when any RequiredFiles declaration exists; cannot fail.
bool any_required();

}  // namespace checker::detail
