#pragma once

// Pure parsers of numbers written in decimal. Each one looks only at the
// bytes it is given, the whole of them one value, and says whether they are
// a value of the grammar asked for and within the range; none of them ends
// the run, allocates or throws. The readers of CheckFile use them and decide
// the verdict.

#include <cstdint>
#include <limits>
#include <string_view>

namespace checker {

/// What a parser found.
enum class ParseStatus : std::uint8_t {
  ok,            ///< a value of the grammar, within the range
  malformed,     ///< not a value of the grammar at all
  out_of_range,  ///< a value of the grammar, outside the range (overflow included)
};

/// Which grammar a number is read in.
enum class NumberGrammar : std::uint8_t {
  /// Integers: an optional `-` and one or more decimal digits; leading zeros
  /// and `-0` are taken, `+` is not. Reals: the ICPC problem package grammar,
  /// an optional sign, digits with or without a point and a fraction (`12`,
  /// `12.`, `12.5`, `.5`), then optionally `e` or `E`, an optional sign and
  /// digits; no hexadecimal, no inf, no NaN.
  lenient,
  /// For a test's own files: integers are `0`, or an optional minus sign and
  /// a digit 1-9 followed by digits (no leading zero, no `-0`, no `+`); reals
  /// have the same integer part (`0` allowed, `-0` only with a non-zero
  /// fraction), then optionally a point and one or more digits, no exponent.
  strict,
};

/// A count of digits after the point that any count satisfies.
inline constexpr int ANY_FRACTION_DIGITS = -1;

/// A parsed value and what the parser found; `value` is meaningful only
/// when `status` is ok.
template <typename T>
struct Parsed {
  ParseStatus status = ParseStatus::malformed;  ///< ok, malformed or out_of_range
  T value{};                                    ///< the value read, when `status` is ok
};

/// The signed 64-bit integer `text` in `grammar`, within [min, max]. A value
/// of the grammar too large for 64 bits is out_of_range, never wrapped.
Parsed<std::int64_t> parse_integer(std::string_view text,
                                   std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                                   std::int64_t max = std::numeric_limits<std::int64_t>::max(),
                                   NumberGrammar grammar = NumberGrammar::lenient);

/// The unsigned 64-bit integer `text` in `grammar`, within [min, max]; a
/// value below zero or too large for 64 bits is out_of_range (`-0` in the
/// lenient grammar is 0).
Parsed<std::uint64_t> parse_unsigned(std::string_view text, std::uint64_t min = 0,
                                     std::uint64_t max = std::numeric_limits<std::uint64_t>::max(),
                                     NumberGrammar grammar = NumberGrammar::lenient);

/// Whether `text` is an integer of any length in `grammar`, within [min, max]
/// given as decimal integers of the lenient grammar; an empty bound is no
/// bound. Compared digit by digit, never converted. A bound that is not an
/// integer makes every text malformed.
ParseStatus check_big_integer(std::string_view text, std::string_view min = {},
                              std::string_view max = {},
                              NumberGrammar grammar = NumberGrammar::lenient);

/// Compares two integers of any length of the lenient grammar by value
/// (`007` equals `7`, `-0` equals `0`): negative when a < b, 0 when equal,
/// positive when a > b. Texts that are not such integers compare in an
/// unspecified order.
int compare_big_integers(std::string_view a, std::string_view b);

/// The real `text` in `grammar`, rounded correctly to the nearest double,
/// within [min, max]. With `fraction_digits` of 0 or more the text must have
/// exactly that many digits after the point (none and no point for 0) and
/// no exponent, in either grammar. A value too large for a double is
/// out_of_range; one too small rounds to zero (or the nearest subnormal).
Parsed<double> parse_real(std::string_view text,
                          double min = -std::numeric_limits<double>::max(),
                          double max = std::numeric_limits<double>::max(),
                          NumberGrammar grammar = NumberGrammar::lenient,
                          int fraction_digits = ANY_FRACTION_DIGITS);

}  // namespace checker
