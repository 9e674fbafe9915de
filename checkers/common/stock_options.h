#pragma once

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
/// `space_change_sensitive`. `--ignore-case` together with `case_sensitive`
/// ends the run with `fail`.
TokenOptions token_options();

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
/// sets its own bound, the other keeps its default. A value that is not a
/// non-negative real, or two options that set the same bound, end the run
/// with `fail` naming the option.
Tolerance tolerance_options();

}  // namespace checker::stock
