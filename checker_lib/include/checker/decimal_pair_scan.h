#pragma once

// Two plain decimals read at once, one from each judged file, for a
// comparison of reals that goes pair by pair: a sign, digits, at most one
// point. Only a vector path has this scan; where there is none, or where it
// declines, the caller reads each decimal on its own.

#include <cstddef>
#include <cstdint>

#include "checker/scan_path.h"

namespace checker {

/// Bytes a pair scan reads around each decimal's first byte: this many
/// before it and this many from it on must be readable.
inline constexpr std::size_t DECIMAL_PAIR_READ = 32;

/// A plain decimal: an optional '-' or '+', then digits with at most one
/// point among them, at least one digit and at most 22 after the point,
/// ended within 32 bytes by a byte that is no digit and no point, its
/// digits making an integer of at most 2^53 (any before the last 16 are
/// zeros): one a double holds exactly, as it does the power of ten to
/// divide it by.
struct PlainDecimalText {
  std::uint64_t mantissa = 0;  ///< the digits as one integer, the point left out
  int fraction = 0;            ///< how many digits stand after the point
  bool negative = false;       ///< whether a '-' leads
  std::size_t length = 0;      ///< its bytes, sign and point included
};

/// Reads the plain decimals at `first` and `second` into `first_text` and
/// `second_text`; false when either is no plain decimal as said above (the
/// texts are then unspecified). Reads DECIMAL_PAIR_READ bytes before and
/// from each; cannot fail.
using DecimalPairScan = bool (*)(const unsigned char* first, const unsigned char* second,
                                 PlainDecimalText& first_text, PlainDecimalText& second_text);

/// The pair scan of `path`, a path this CPU runs (see available_scan_paths);
/// nullptr when that path has none, as the scalar and SSE2 paths have not.
/// Cannot fail.
DecimalPairScan decimal_pair_scan(ScanPath path);

}  // namespace checker
