#pragma once

#include <optional>

#include "checker/options.h"

// The options the stock checkers share, read and checked in one place. Each
// checker declares the ones it takes (checker/options.h), in both the native
// spelling and the ICPC validator flags' spelling; a query for one it did
// not declare is the checker's own mistake.

namespace checker::stock {

/// How tokens compare.
struct TokenOptions {
  bool ignore_case = false;
  bool exact_space = false;
};

/// Reads `--ignore-case`, `--exact-space` and the flags `case_sensitive`,
/// `space_change_sensitive` out of `given`, the checker's declared set, and
/// takes its protocol's default where they leave the case open.
/// `--ignore-case` together with `case_sensitive` ends the run with `fail`.
TokenOptions token_options(const CheckerOptions& given);

/// The tolerance of reals: a real is accepted when either error is within
/// its bound.
struct Tolerance {
  double absolute;
  double relative;
};

/// The tolerances when no option sets them.
inline constexpr Tolerance DEFAULT_TOLERANCE{1e-6, 1e-6};

/// Reads `--abs E`, `--rel E` and the flags `float_absolute_tolerance E`,
/// `float_relative_tolerance E`, `float_tolerance E` (both at once); each
/// sets its own bound, the other keeps its default, or is off (0: only an
/// exact value meets it) once one of the three float flags is given, as the
/// ICPC default validator reads them. A value that is not a
/// non-negative real, or two options that set the same bound, end the run
/// with `fail` naming the option.
Tolerance tolerance_options();

/// Reads only the ICPC float flags `float_absolute_tolerance E`,
/// `float_relative_tolerance E` and `float_tolerance E`, for a checker that
/// compares reals only when one of them is given: nullopt when none is; else
/// the bounds they set, a bound they leave unset being 0 (that error counts
/// only when it is none at all). Bad values and conflicts end the run with
/// `fail`, as tolerance_options.
std::optional<Tolerance> float_flag_tolerance();

}  // namespace checker::stock
