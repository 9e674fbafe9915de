#pragma once

#include "checker/char_set.h"

namespace checker::detail {

/// The first byte in [begin, end) that is a member of `stops`, or `end`
/// when there is none.
const unsigned char* find_stop(const unsigned char* begin, const unsigned char* end,
                               const CharSet& stops);

}  // namespace checker::detail
