/*
 * Judges decimal text that arrives in pieces and computes its number, keeping only bounded state
 * however long the text is. A caller feeds every piece in order, then asks well_formed, and only
 * then takes the value, because the value functions do not check the grammar again. A fault met
 * while feeding is merely remembered, and well_formed turns it into false. Integers gather a
 * magnitude and flags; reals pass through a state machine whose digits go to take_digit, and
 * value() rebuilds a short equivalent text for from_chars.
 */
#include "decimal_text.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace checker::detail {

namespace {

constexpr std::uint64_t UNSIGNED_MAX = std::numeric_limits<std::uint64_t>::max();
// A magnitude beyond any double's exponent, where saturating stops.
constexpr std::int64_t EXPONENT_CAP = std::int64_t{1} << 40;

bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

template <typename T>
Parsed<T> within(T value, T min, T max) {
  if (value < min || value > max) return {ParseStatus::out_of_range, value};
  return {ParseStatus::ok, value};
}

}  // namespace

void IntegerText::feed(std::string_view piece) {
  for (char byte : piece) {
    // The count runs across pieces, so a minus is a sign only as the first byte of the whole text.
    if (bytes_++ == 0 && byte == '-') {
      negative_ = true;
      continue;
    }
    if (!is_digit(byte)) {
      malformed_ = true;
      continue;
    }
    auto digit = static_cast<std::uint64_t>(byte - '0');
    if (digits_++ == 0) leading_zero_ = digit == 0;
    // Digits past an overflow are still counted and checked, so the grammar is judged on the whole
    // text.
    if (overflows_) continue;
    // Tests before multiplying, as the product could wrap: after 1844674407370955161 a 5 still
    // fits, a 6 overflows.
    if (magnitude_ > (UNSIGNED_MAX - digit) / 10)
      overflows_ = true;
    else
      magnitude_ = magnitude_ * 10 + digit;
  }
}

bool IntegerText::well_formed(NumberGrammar grammar) const {
  if (malformed_ || digits_ == 0) return false;
  if (grammar == NumberGrammar::lenient) return true;
  if (leading_zero_ && digits_ > 1) return false;
  // A leading zero is the sole digit by now, so this refuses "-0".
  return !(negative_ && leading_zero_);
}

Parsed<std::int64_t> integer_value(const IntegerText& text, std::int64_t min, std::int64_t max) {
  constexpr std::uint64_t LARGEST = std::numeric_limits<std::int64_t>::max();
  if (text.overflows() || text.magnitude() > LARGEST + (text.negative() ? 1 : 0))
    return {ParseStatus::out_of_range, 0};
  std::uint64_t magnitude = text.magnitude();
  // Negating while unsigned lets a magnitude of 2^63 become the lowest int64, which a signed
  // negation could not reach.
  auto value = text.negative() ? static_cast<std::int64_t>(0 - magnitude)
                               : static_cast<std::int64_t>(magnitude);
  return within(value, min, max);
}

Parsed<std::uint64_t> unsigned_value(const IntegerText& text, std::uint64_t min, std::uint64_t max) {
  if (text.overflows() || (text.negative() && text.magnitude() != 0))
    return {ParseStatus::out_of_range, 0};
  return within(text.magnitude(), min, max);
}

// Keeps the value equal to 0.KEPT times ten to order_: "12.5" gives 125 and order 2, "0.05" gives
// 5 and order -1.
void RealText::take_digit(char digit, bool in_fraction) {
  if (!started_) {
    if (digit == '0') {
      if (in_fraction) --order_;
      return;
    }
    started_ = true;
  }
  if (!in_fraction && order_ < EXPONENT_CAP) ++order_;
  if (kept_count_ < KEPT_DIGITS)
    kept_[kept_count_++] = digit;
  else if (digit != '0')
    sticky_ = true;
}

void RealText::feed(std::string_view piece) {
  for (char byte : piece) {
    switch (part_) {
      case Part::start:
        if (byte == '-' || byte == '+') {
          // A sign leaves the part at start, so a second one is caught here and a lone sign is
          // refused by well_formed.
          if (negative_ || plus_) {
            part_ = Part::malformed;
            break;
          }
          (byte == '-' ? negative_ : plus_) = true;
          break;
        }
        part_ = Part::integer;
        [[fallthrough]];
      case Part::integer:
        if (is_digit(byte)) {
          if (integer_digits_++ == 0) first_integer_zero_ = byte == '0';
          take_digit(byte, false);
        } else if (byte == '.') {
          point_ = true;
          part_ = Part::fraction;
        } else if (byte == 'e' || byte == 'E') {
          part_ = Part::exponent_mark;
        } else {
          part_ = Part::malformed;
        }
        break;
      case Part::fraction:
        if (is_digit(byte)) {
          ++fraction_digits_;
          take_digit(byte, true);
        } else if (byte == 'e' || byte == 'E') {
          part_ = Part::exponent_mark;
        } else {
          part_ = Part::malformed;
        }
        break;
      case Part::exponent_mark:
        part_ = Part::exponent;
        if (byte == '-' || byte == '+') {
          exponent_sign_ = true;
          exponent_negative_ = byte == '-';
          break;
        }
        [[fallthrough]];
      case Part::exponent:
        if (!is_digit(byte)) {
          part_ = Part::malformed;
          break;
        }
        ++exponent_digits_;
        // Tested before multiplying, so the exponent stops growing near 1.1e13, far from overflow.
        if (exponent_ < EXPONENT_CAP) exponent_ = exponent_ * 10 + (byte - '0');
        break;
      case Part::malformed:
        return;
    }
  }
}

bool RealText::well_formed(NumberGrammar grammar, int fraction_digits) const {
  if (part_ == Part::malformed || part_ == Part::start) return false;
  if (integer_digits_ == 0 && fraction_digits_ == 0) return false;
  bool has_exponent = part_ == Part::exponent_mark || part_ == Part::exponent;
  if (has_exponent && exponent_digits_ == 0) return false;
  if (fraction_digits != ANY_FRACTION_DIGITS) {
    if (has_exponent || integer_digits_ == 0) return false;
    // With no fraction digits wanted, even a bare point as in "5." is refused.
    if (fraction_digits == 0 ? point_ : fraction_digits_ != static_cast<std::uint64_t>(fraction_digits))
      return false;
  }
  if (grammar == NumberGrammar::lenient) return true;
  if (plus_ || has_exponent || integer_digits_ == 0) return false;
  if (point_ && fraction_digits_ == 0) return false;
  if (first_integer_zero_ && integer_digits_ > 1) return false;
  return !(negative_ && !started_);
}

double RealText::value() const {
  if (!started_) return negative_ ? -0.0 : 0.0;
  std::int64_t exponent = exponent_negative_ ? -exponent_ : exponent_;
  // Summed before clamping, so that a long run of fraction zeros and a large exponent can cancel.
  // The clamp then changes no result, as both bounds lie far outside a double's range.
  std::int64_t order = order_ + exponent;
  if (order > 100000) order = 100000;
  if (order < -100000) order = -100000;
  // "0.DIGITS[1]eORDER": the kept digits, a 1 standing for every cut non-zero
  // digit (it breaks a tie the way the whole text would), and the order.
  char compact[2 + KEPT_DIGITS + 1 + 1 + 24];
  std::size_t size = 0;
  compact[size++] = '0';
  compact[size++] = '.';
  for (std::size_t i = 0; i < kept_count_; ++i) compact[size++] = kept_[i];
  if (sticky_) compact[size++] = '1';
  compact[size++] = 'e';
  auto written = std::to_chars(compact + size, compact + sizeof compact, order);
  double value = 0;
  auto [end, error] = std::from_chars(compact, written.ptr, value);
  (void)end;
  // from_chars leaves the value untouched here, so the order's sign tells too large from too
  // small.
  if (error == std::errc::result_out_of_range)
    value = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return negative_ ? -value : value;
}

}  // namespace checker::detail
