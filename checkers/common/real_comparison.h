#pragma once

// The comparison of reals within a tolerance, shared by the reals checker
// and by tokens when it is given the ICPC float flags.

#include "stock_options.h"

namespace checker::stock {

/// Compares the output file with the answer file token by token: where the
/// answer's token is a real (at most 4096 bytes long, as in either file a
/// token must be to be read as one), the output's must be a real within `tolerance`
/// (its absolute or its relative error within the bound), any other token
/// must be the same bytes, as `options` say. Ends the run at the first
/// difference (wrong_answer, or wrong_format for a token that is no real
/// where one was needed); returns when the answer is matched whole, leaving
/// the rest of the output to finish.
void compare_as_reals(const TokenOptions& options, Tolerance tolerance);

}  // namespace checker::stock
