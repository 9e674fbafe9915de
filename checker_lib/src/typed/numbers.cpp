#include "checker/numbers.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "decimal_text.h"

namespace checker {

namespace {

bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

// The digits of a big integer's text, without its sign and leading zeros
// ("0" for zero), and whether it is below zero.
struct BigMagnitude {
  bool negative;
  std::string_view digits;
};

BigMagnitude magnitude_of(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::size_t first = text.find_first_not_of('0');
  std::string_view digits = first == std::string_view::npos ? std::string_view("0") : text.substr(first);
  return {negative && digits != "0", digits};
}

bool is_integer(std::string_view text, NumberGrammar grammar) {
  detail::IntegerText integer;
  integer.feed(text);
  return integer.well_formed(grammar);
}

// Powers of ten that a double holds exactly.
constexpr double EXACT_POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A real's text taken in one pass: its grammar, and either its value by the
// exact fast path (at most 2^53 as the digits' integer, times or divided by
// an exact power of ten: one rounding, so correctly rounded) or the bytes
// from_chars takes.
struct RealScan {
  bool well_formed = false;
  bool exact = false;  // `value` is the value
  double value = 0;
  bool negative = false;
  std::int64_t order = 0;  // the decimal order of magnitude, for a range error
};

RealScan scan_real(std::string_view text, NumberGrammar grammar, int fraction_digits) {
  RealScan scan;
  const char* at = text.data();
  const char* end = at + text.size();
  bool plus = false;
  if (at != end && (*at == '-' || *at == '+')) {
    scan.negative = *at == '-';
    plus = *at == '+';
    ++at;
  }
  std::uint64_t mantissa = 0;
  int significant = 0;  // digits in mantissa, leading zeros not counted; 20 means more than 19
  bool started = false;
  const char* integer_begin = at;
  while (at != end && is_digit(*at)) {
    if (*at != '0' || started) {
      started = true;
      ++scan.order;
      if (significant < 19) mantissa = mantissa * 10 + static_cast<unsigned>(*at - '0');
      if (significant < 20) ++significant;
    }
    ++at;
  }
  std::size_t integer_digits = static_cast<std::size_t>(at - integer_begin);
  bool point = at != end && *at == '.';
  std::size_t fraction_count = 0;
  if (point) {
    ++at;
    const char* fraction_begin = at;
    while (at != end && is_digit(*at)) {
      if (*at != '0' || started) {
        started = true;
        if (significant < 19) mantissa = mantissa * 10 + static_cast<unsigned>(*at - '0');
        if (significant < 20) ++significant;
      } else {
        --scan.order;
      }
      ++at;
    }
    fraction_count = static_cast<std::size_t>(at - fraction_begin);
  }
  if (integer_digits == 0 && fraction_count == 0) return scan;
  bool has_exponent = at != end && (*at == 'e' || *at == 'E');
  std::int64_t exponent = 0;
  if (has_exponent) {
    ++at;
    bool negative_exponent = at != end && *at == '-';
    if (at != end && (*at == '-' || *at == '+')) ++at;
    const char* exponent_begin = at;
    while (at != end && is_digit(*at)) {
      if (exponent < (std::int64_t{1} << 40)) exponent = exponent * 10 + (*at - '0');
      ++at;
    }
    if (at == exponent_begin) return scan;
    if (negative_exponent) exponent = -exponent;
  }
  if (at != end) return scan;
  if (fraction_digits != ANY_FRACTION_DIGITS) {
    if (has_exponent || integer_digits == 0) return scan;
    if (fraction_digits == 0 ? point : fraction_count != static_cast<std::size_t>(fraction_digits))
      return scan;
  }
  if (grammar == NumberGrammar::strict) {
    if (plus || has_exponent || integer_digits == 0 || (point && fraction_count == 0)) return scan;
    if (integer_digits > 1 && *integer_begin == '0') return scan;
    if (scan.negative && !started) return scan;
  }
  scan.well_formed = true;
  scan.order += exponent;
  if (!started) {
    scan.exact = true;
    scan.value = scan.negative ? -0.0 : 0.0;
    return scan;
  }
  // At most 19 significant digits: the mantissa is the integer all the
  // digits make, and the value that integer times ten to the exponent less
  // the count of fraction digits.
  if (significant <= 19 && mantissa <= (std::uint64_t{1} << 53)) {
    std::int64_t power = exponent - static_cast<std::int64_t>(fraction_count);
    if (power >= -22 && power <= 22) {
      double value = static_cast<double>(mantissa);
      value = power < 0 ? value / EXACT_POWERS[-power] : value * EXACT_POWERS[power];
      scan.exact = true;
      scan.value = scan.negative ? -value : value;
    }
  }
  return scan;
}

}  // namespace

Parsed<std::int64_t> parse_integer(std::string_view text, std::int64_t min, std::int64_t max,
                                   NumberGrammar grammar) {
  detail::IntegerText integer;
  integer.feed(text);
  if (!integer.well_formed(grammar)) return {};
  return detail::integer_value(integer, min, max);
}

Parsed<std::uint64_t> parse_unsigned(std::string_view text, std::uint64_t min, std::uint64_t max,
                                     NumberGrammar grammar) {
  detail::IntegerText integer;
  integer.feed(text);
  if (!integer.well_formed(grammar)) return {};
  return detail::unsigned_value(integer, min, max);
}

int compare_big_integers(std::string_view a, std::string_view b) {
  BigMagnitude left = magnitude_of(a);
  BigMagnitude right = magnitude_of(b);
  if (left.negative != right.negative) return left.negative ? -1 : 1;
  int by_magnitude = left.digits.size() != right.digits.size()
                         ? (left.digits.size() < right.digits.size() ? -1 : 1)
                         : left.digits.compare(right.digits);
  if (by_magnitude != 0) by_magnitude = by_magnitude < 0 ? -1 : 1;
  return left.negative ? -by_magnitude : by_magnitude;
}

ParseStatus check_big_integer(std::string_view text, std::string_view min, std::string_view max,
                              NumberGrammar grammar) {
  if (!min.empty() && !is_integer(min, NumberGrammar::lenient)) return ParseStatus::malformed;
  if (!max.empty() && !is_integer(max, NumberGrammar::lenient)) return ParseStatus::malformed;
  if (!is_integer(text, grammar)) return ParseStatus::malformed;
  if (!min.empty() && compare_big_integers(text, min) < 0) return ParseStatus::out_of_range;
  if (!max.empty() && compare_big_integers(text, max) > 0) return ParseStatus::out_of_range;
  return ParseStatus::ok;
}

Parsed<double> parse_real(std::string_view text, double min, double max, NumberGrammar grammar,
                          int fraction_digits) {
  RealScan scan = scan_real(text, grammar, fraction_digits);
  if (!scan.well_formed) return {};
  double value = scan.value;
  if (!scan.exact) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range || end != text.data() + text.size()) {
      // Past a double's range (from_chars leaves the value), or a text
      // from_chars does not take whole: the bounded copy decides.
      detail::RealText real;
      real.feed(text);
      value = real.value();
    }
  }
  if (!(value >= min && value <= max)) return {ParseStatus::out_of_range, value};
  return {ParseStatus::ok, value};
}

}  // namespace checker
