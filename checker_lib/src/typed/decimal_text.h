#pragma once

// The grammars of numbers, taken in two ways: a text held whole (the pure
// parsers, and a reader's value that lies within its buffer), and a text
// fed piece by piece in constant memory (a reader's value that runs across
// buffers, however long it is).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checker/numbers.h"

namespace checker::detail {

/// What an integer's text says, gathered as it is fed.
class IntegerText {
 public:
  /// Takes the next bytes of the text; cannot fail.
  void feed(std::string_view piece);

  /// True when the text fed is an integer of `grammar`.
  bool well_formed(NumberGrammar grammar) const;

  /// True when the text begins with `-`.
  bool negative() const { return negative_; }

  /// True when the magnitude exceeds 64 bits.
  bool overflows() const { return overflows_; }

  /// The magnitude; meaningful when it does not overflow.
  std::uint64_t magnitude() const { return magnitude_; }

 private:
  std::uint64_t bytes_ = 0;
  std::uint64_t digits_ = 0;
  std::uint64_t magnitude_ = 0;
  bool negative_ = false;
  bool malformed_ = false;
  bool leading_zero_ = false;
  bool overflows_ = false;
};

/// The signed value of a well-formed integer's text within [min, max].
Parsed<std::int64_t> integer_value(const IntegerText& text, std::int64_t min, std::int64_t max);

/// The unsigned value of a well-formed integer's text within [min, max].
Parsed<std::uint64_t> unsigned_value(const IntegerText& text, std::uint64_t min, std::uint64_t max);

/// What a real's text says, gathered as it is fed: its grammar, and its
/// significant digits up to the count that decides a double's rounding, so
/// that the value comes out correctly rounded from a bounded copy.
class RealText {
 public:
  /// Significant digits kept; past them only whether one is not zero counts.
  static constexpr std::size_t KEPT_DIGITS = 800;

  /// Takes the next bytes of the text; cannot fail.
  void feed(std::string_view piece);

  /// True when the text fed is a real of `grammar`, with exactly
  /// `fraction_digits` digits after the point unless that is ANY_FRACTION_DIGITS.
  bool well_formed(NumberGrammar grammar, int fraction_digits) const;

  /// The value, correctly rounded; an infinity when too large. Meaningful
  /// for a well-formed text.
  double value() const;

 private:
  enum class Part : std::uint8_t { start, integer, fraction, exponent_mark, exponent, malformed };
  void take_digit(char digit, bool in_fraction);

  Part part_ = Part::start;
  bool negative_ = false;
  bool plus_ = false;
  bool point_ = false;
  bool exponent_negative_ = false;
  bool exponent_sign_ = false;
  bool first_integer_zero_ = false;
  bool started_ = false;  // a non-zero digit was met
  bool sticky_ = false;   // a non-zero digit past the kept ones
  std::uint64_t integer_digits_ = 0;
  std::uint64_t fraction_digits_ = 0;
  std::uint64_t exponent_digits_ = 0;
  std::int64_t exponent_ = 0;  // saturated
  std::int64_t order_ = 0;     // the value is 0.KEPT times ten to order_ + exponent_
  std::size_t kept_count_ = 0;
  char kept_[KEPT_DIGITS];
};

}  // namespace checker::detail
