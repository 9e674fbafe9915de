// The comparison of reals, shared by the reals checker and by tokens under
// the ICPC float flags: where the answer's token is a real (integers
// included, in the grammar of checker/numbers.h, no hexadecimal, no inf or
// NaN), the output's must be a real within the tolerance, by absolute or by
// relative error; any other token compares as in tokens. Tokens whose bytes
// are equal are never parsed.

#include "real_comparison.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "checker/check_file.h"
#include "checker/digit_words.h"
#include "checker/finish.h"
#include "checker/format.h"
#include "checker/numbers.h"
#include "difference.h"
#include "paired_scan.h"
#include "checker/decimal_pair_scan.h"
#include "texts.h"

namespace checker::stock {

namespace {

// The longest token taken as a real, in bytes, alike in both files: a
// longer answer token is compared byte for byte, a longer output token
// where the answer has a real is wrong output format.
constexpr std::size_t REAL_LIMIT = 4096;

// The value of a short plain decimal such as `-12.375` without the general
// parser: at most 19 digits and no exponent, a mantissa below 2^53 and at
// most 22 digits after the point, where one division of two exact doubles
// is the correctly rounded value. False for any other text, which then goes
// to parse_real; the two agree wherever this one answers.
bool parse_short_decimal(std::string_view text, double& value) {
  constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* at = text.data();
  const char* end = at + text.size();
  bool negative = at < end && *at == '-';
  if (at < end && (*at == '-' || *at == '+')) ++at;
  std::uint64_t mantissa = 0;
  const char* digits = at;
  while (at < end && static_cast<unsigned char>(*at - '0') < 10) mantissa = mantissa * 10 + (*at++ - '0');
  std::ptrdiff_t count = at - digits;
  std::ptrdiff_t fraction = 0;
  if (at < end && *at == '.') {
    const char* fraction_digits = ++at;
    while (at < end && static_cast<unsigned char>(*at - '0') < 10) mantissa = mantissa * 10 + (*at++ - '0');
    fraction = at - fraction_digits;
    count += fraction;
  }
  // Past 19 digits the mantissa may have wrapped; the check comes after.
  if (at != end || count == 0 || count > 19 || mantissa > (std::uint64_t{1} << 53) || fraction > 22)
    return false;
  value = static_cast<double>(mantissa) / POWERS[fraction];
  if (negative) value = -value;
  return true;
}

// A plain decimal making an integer of at most 2^53 with its point left
// out, read with the typed readers' word-wide digit reads: that integer, the
// count of digits after the point, and a power of ten an exponent gives, the
// integer's scale within 10^-22 to 10^22. Both the integer and the power of
// ten it is divided or multiplied by are doubles exactly, so the one
// operation is the correctly rounded value, as parse_real's.
struct PlainDecimal : checker::PlainDecimalText {
  bool plain = false;  ///< false: some other text, for the general way
  int exponent = 0;    ///< the value of an `e` or `E` part, 0 without one

  /// The power of ten the integer is divided by: negative to multiply.
  int scale() const { return fraction - exponent; }

  double value() const {
    const int by = scale();
    double value = by >= 0 ? static_cast<double>(mantissa) / checker::detail::EXACT_POWERS_OF_TEN[by]
                           : static_cast<double>(mantissa) * checker::detail::EXACT_POWERS_OF_TEN[-by];
    return negative ? -value : value;
  }

  /// value() within 4e-16 of its size, by a multiplication instead of the
  /// division.
  double near_value() const;
};

// The largest scale of a plain decimal either way: 10^22 is the largest power
// of ten a double holds exactly.
constexpr int LARGEST_SCALE = 22;

// 10 to the powers 0 to -22, each the double nearest to it.
constexpr auto NEGATIVE_POWERS_OF_TEN = [] {
  std::array<double, LARGEST_SCALE + 1> powers{};
  for (std::size_t k = 0; k < powers.size(); ++k) powers[k] = 1.0 / checker::detail::EXACT_POWERS_OF_TEN[k];
  return powers;
}();

double PlainDecimal::near_value() const {
  // Off by at most half an ulp of the power and half one of the product,
  // and value() by half one of the quotient: under 3.4e-16 of the value.
  // A multiplication by an exact power is value() itself.
  const int by = scale();
  double value = by >= 0 ? static_cast<double>(mantissa) * NEGATIVE_POWERS_OF_TEN[by]
                         : static_cast<double>(mantissa) * checker::detail::EXACT_POWERS_OF_TEN[-by];
  return negative ? -value : value;
}

// How many bytes the plain decimal reading reads at most from its start:
// 34 for the digits and the point (see plain_decimal_at), then an exponent
// of a letter, a sign, at most three digits and the byte after them.
constexpr std::size_t PLAIN_DECIMAL_READ = 40;

// Takes the exponent after the digits of `decimal` into it, where the byte
// at its end in `start` is an `e` or an `E`: a sign, then one to three
// digits. Leaves it plain only when its scale stays within LARGEST_SCALE
// either way. Reads at most six bytes from the decimal's end, which must be
// at most 34 bytes from `start`.
[[gnu::always_inline]] inline void take_exponent(const unsigned char* start, PlainDecimal& decimal) {
  const unsigned char* at = start + decimal.length;
  if ((*at | 0x20) != 'e') return;
  ++at;
  const bool minus = *at == '-';
  if (*at == '-' || *at == '+') ++at;
  int exponent = 0;
  int digits = 0;
  for (; digits < 3 && checker::detail::is_digit(*at); ++digits, ++at) exponent = exponent * 10 + (*at - '0');
  if (digits == 0 || checker::detail::is_digit(*at)) {
    decimal.plain = false;
    return;
  }
  decimal.exponent = minus ? -exponent : exponent;
  decimal.length = static_cast<std::size_t>(at - start);
  const int scale = decimal.scale();
  decimal.plain = decimal.plain && scale >= -LARGEST_SCALE && scale <= LARGEST_SCALE;
}

// The plain decimal at the start of `text`, if one is there: a sign, at
// most 16 digits that count with at most one point among them (zeros that
// lead the fraction of `0.` or `.` do not count), then an exponent or not,
// ended by whatever byte is no digit and no point; reads
// PLAIN_DECIMAL_READ bytes from `text`, which must hold them.
[[gnu::always_inline]] inline PlainDecimal plain_decimal_at(const char* text) {
  namespace detail = checker::detail;
  const auto* start = reinterpret_cast<const unsigned char*>(text);
  PlainDecimal decimal;
  decimal.negative = *start == '-';
  const unsigned char* at = start + (decimal.negative || *start == '+');
  // A run of 16 stands for 16 or more, refused below with longer runs.
  detail::DigitWords integer_words = detail::digit_words_at(at);
  int integer_count = detail::run_length(integer_words);
  at += integer_count;
  int fraction_count = 0;
  std::uint64_t fraction_value = 0;
  // The zeros that lead a fraction after an integer part of at most one
  // zero (`0.000123`): they count as digits after the point but add nothing
  // to the integer, so that a value below 1 keeps its 16 digits that count.
  int leading_zeros = 0;
  if (*at == '.') {
    detail::DigitWords fraction_words = detail::digit_words_at(at + 1);
    if (integer_count <= 1 && (integer_count == 0 || (integer_words.first & 0xFF) == 0)) {
      const std::uint64_t zeros_first = fraction_words.first, zeros_second = fraction_words.second;
      leading_zeros = zeros_first != 0 ? std::countr_zero(zeros_first) / 8
                                       : zeros_second != 0 ? 8 + std::countr_zero(zeros_second) / 8 : 16;
      if (leading_zeros == 16) return decimal;
      if (leading_zeros > 0) fraction_words = detail::digit_words_at(at + 1 + leading_zeros);
    }
    fraction_count = detail::run_length(fraction_words);
    fraction_value = detail::run_value(fraction_words, fraction_count);
    at += 1 + leading_zeros + fraction_count;
  }
  int count = integer_count + fraction_count;
  if (count == 0 || count > 16 || integer_count == 16 || fraction_count == 16 || *at == '.') return decimal;
  decimal.mantissa = detail::run_value(integer_words, integer_count) * detail::POWERS_OF_TEN[fraction_count] +
                     fraction_value;
  decimal.fraction = leading_zeros + fraction_count;
  decimal.length = static_cast<std::size_t>(at - start);
  decimal.plain = decimal.mantissa <= detail::EXACT_INTEGER_LIMIT && decimal.fraction <= LARGEST_SCALE;
  take_exponent(start, decimal);
  return decimal;
}

// parse_real, with the short decimals taken first.
checker::Parsed<double> real_of(std::string_view text) {
  checker::Parsed<double> parsed;
  if (parse_short_decimal(text, parsed.value)) {
    parsed.status = checker::ParseStatus::ok;
    return parsed;
  }
  return checker::parse_real(text);
}

class RealJudge final : public checker::stock::TokenJudge {
 public:
  RealJudge(const checker::stock::ScanRules& rules, checker::stock::Tolerance tolerance)
      : rules_(rules),
        tolerance_(tolerance),
        pair_kernel_(checker::decimal_pair_scan(checker::active_scan_path())) {}

  bool equal_enough(Side& output, Side& answer) override {
    using namespace checker;
    bool in_token = output.token_length() > 0 && answer.token_length() > 0;
    std::string expected, found;
    bool expected_whole = take_whole(answer, in_token, expected);
    bool found_whole = take_whole(output, in_token, found);
    Parsed<double> wanted = expected_whole ? parse_real(expected) : Parsed<double>{};
    // An answer token that is no real compares as in tokens: its bytes differ.
    if (wanted.status != ParseStatus::ok) report(output, answer, expected, found, "", ResultCode::wrong_answer);
    Parsed<double> given = found_whole ? parse_real(found) : Parsed<double>{};
    if (given.status == ParseStatus::malformed || !found_whole)
      report(output, answer, std::string(stock::texts::A_REAL), found, "", ResultCode::wrong_format);
    double absolute = given.status == ParseStatus::ok ? std::fabs(given.value - wanted.value)
                                                      : INFINITY;
    double relative = absolute / std::fabs(wanted.value);
    if (absolute <= tolerance_.absolute || relative <= tolerance_.relative) return true;
    report(output, answer, expected, found,
           // Each in the shortest form that reads back as the same double:
           // an error over its bound never prints as the bound.
           format("; {} {} > {}, {} {} > {}", stock::texts::ABSOLUTE_ERROR,
                  absolute, tolerance_.absolute, stock::texts::RELATIVE_ERROR, relative,
                  tolerance_.relative),
           ResultCode::wrong_answer);
  }

 private:
  bool equal_in_view(std::string_view output, std::string_view answer, std::size_t& output_length,
                     std::size_t& answer_length) override {
    if (!first_pair_equal(output, answer, output_length, answer_length)) return false;
    // Where one pair differs, the next mostly does too: the pairs after it
    // are judged here as long as they are plain decimals, with no return to
    // the paired scan in between. Blanks that must match are the scan's.
    if (!rules_.blanks_must_match && is_blank(output[output_length]) && is_blank(answer[answer_length]))
      judge_following_pairs(output, answer, output_length, answer_length);
    return true;
  }

  // The pair at the start of `output` and `answer`, whatever its tokens.
  bool first_pair_equal(std::string_view output, std::string_view answer, std::size_t& output_length,
                        std::size_t& answer_length) {
    // Both values are read before either is divided out, so that the two
    // divisions overlap.
    if (output.size() >= PLAIN_DECIMAL_READ && answer.size() >= PLAIN_DECIMAL_READ) {
      PlainDecimal expected = plain_decimal_at(answer.data());
      PlainDecimal found = plain_decimal_at(output.data());
      if (expected.plain && found.plain && !is_token(answer[expected.length]) &&
          !is_token(output[found.length])) {
        output_length = found.length;
        answer_length = expected.length;
        return within_tolerance(found.value(), expected.value());
      }
    }
    output_length = token_length(output);
    answer_length = token_length(answer);
    // A token longer than REAL_LIMIT is no real, in either file: equal_enough says so.
    if (output_length == output.size() || answer_length == answer.size() || output_length > REAL_LIMIT ||
        answer_length > REAL_LIMIT)
      return false;
    return equal_values(real_of(output.substr(0, output_length)), real_of(answer.substr(0, answer_length)));
  }

  // Moves `output_end` and `answer_end`, each at a blank that ends a token of its
  // view, past the following pairs of plain decimals that are within the
  // tolerance, each pair with the blanks before it. Stops, leaving both at
  // the end of the last pair taken, before a pair of other tokens (for the
  // paired scan), a pair of equal value and length (the scan compares those a
  // block at a time), a pair out of the tolerance (judged again, with its
  // message, on the general way), or fewer bytes than a decimal's read.
  void judge_following_pairs(std::string_view output, std::string_view answer, std::size_t& output_end,
                             std::size_t& answer_end) {
    // Both sides stand at a blank, the byte that ended their token, which
    // the caller made sure of.
    std::size_t found_at = output_end;
    std::size_t expected_at = answer_end;
    // Each pair's read sets every field of these.
    PlainDecimal expected;
    PlainDecimal found;
    for (;;) {
      do ++found_at;
      while (found_at < output.size() && is_blank(output[found_at]));
      do ++expected_at;
      while (expected_at < answer.size() && is_blank(answer[expected_at]));
      if (output.size() - found_at < PLAIN_DECIMAL_READ || answer.size() - expected_at < PLAIN_DECIMAL_READ)
        return;
      const char* output_rest = output.data() + found_at;
      const char* answer_rest = answer.data() + expected_at;
      read_pair(output_rest, answer_rest, found_at >= checker::DECIMAL_PAIR_READ &&
                                              expected_at >= checker::DECIMAL_PAIR_READ,
                found, expected);
      if (!expected.plain || !found.plain || is_token(answer_rest[expected.length]) ||
          is_token(output_rest[found.length]))
        return;
      // Equal bytes read as equal fields: a pair of the same value and
      // length is left to the scan's block compare, which mostly finds it
      // the same bytes, without a call to compare the bytes here.
      if (found.length == expected.length && found.mantissa == expected.mantissa &&
          found.fraction == expected.fraction && found.exponent == expected.exponent &&
          found.negative == expected.negative)
        return;
      if (!surely_within(found, expected) && !within_tolerance(found.value(), expected.value())) return;
      found_at += found.length;
      expected_at += expected.length;
      output_end = found_at;
      answer_end = expected_at;
    }
  }

  // The plain decimals at `output_rest` and `answer_rest` (see
  // plain_decimal_at), both at once where the CPU has a pair scan and
  // `room_before` says the bytes before them may be read too. A pair the
  // scan declines (a decimal of more than 31 bytes, say) is read one by one,
  // and so are the next PAIRS_AFTER_A_MISS pairs: where one pair has such a
  // decimal, the next ones mostly do too.
  void read_pair(const char* output_rest, const char* answer_rest, bool room_before, PlainDecimal& found,
                 PlainDecimal& expected) {
    const auto* output_bytes = reinterpret_cast<const unsigned char*>(output_rest);
    const auto* answer_bytes = reinterpret_cast<const unsigned char*>(answer_rest);
    if (pair_kernel_ != nullptr && room_before && pairs_without_scan_ == 0) {
      if (pair_kernel_(output_bytes, answer_bytes, found, expected)) {
        found.plain = expected.plain = true;
        found.exponent = expected.exponent = 0;
        take_exponent(output_bytes, found);
        take_exponent(answer_bytes, expected);
        return;
      }
      pairs_without_scan_ = PAIRS_AFTER_A_MISS;
    } else if (pairs_without_scan_ > 0) {
      --pairs_without_scan_;
    }
    expected = plain_decimal_at(answer_rest);
    found = plain_decimal_at(output_rest);
  }

  bool is_blank(char byte) const {
    return rules_.classes[static_cast<unsigned char>(byte)] == checker::stock::ByteClass::blank;
  }

  bool is_token(char byte) const {
    return rules_.classes[static_cast<unsigned char>(byte)] == checker::stock::ByteClass::token;
  }

  // How many bytes of `bytes` the token at their start takes; all of them
  // when it may go on beyond.
  std::size_t token_length(std::string_view bytes) const {
    std::size_t length = 0;
    while (length < bytes.size() && is_token(bytes[length])) ++length;
    return length;
  }

  bool equal_values(checker::Parsed<double> given, checker::Parsed<double> wanted) const {
    using checker::ParseStatus;
    return wanted.status == ParseStatus::ok && given.status == ParseStatus::ok &&
           within_tolerance(given.value, wanted.value);
  }

  // True when the two values are within the absolute tolerance however
  // value()'s divisions round, decided without them: the difference of the
  // near_value()s, with a margin well above the 7e-16 of their sizes that
  // they and the subtraction may be off by. False says nothing:
  // within_tolerance decides then. The divisions' latency, not their
  // count, held up each pair.
  //
  // The same for the relative tolerance: the difference bounded from above
  // as for the absolute one, the answer's value from below by its
  // near_value() less 1e-15 of it, and the bound's own roundings taken in by
  // a factor of 1 - 1e-14. An answer of 0 has no relative error: it is left
  // to within_tolerance.
  bool surely_within(const PlainDecimal& found, const PlainDecimal& expected) const {
    double given = found.near_value();
    double wanted = expected.near_value();
    double margin = 1e-15 * (std::fabs(given) + std::fabs(wanted));
    double difference = std::fabs(given - wanted) * (1 + 1e-15) + margin;
    if (difference <= tolerance_.absolute * (1 - 1e-15)) return true;
    return wanted != 0 && difference <= tolerance_.relative * std::fabs(wanted) * (1 - 1e-14);
  }

  bool within_tolerance(double given, double wanted) const {
    double absolute = std::fabs(given - wanted);
    return absolute <= tolerance_.absolute || absolute / std::fabs(wanted) <= tolerance_.relative;
  }

  // Appends the whole token in hand at `side` to `bytes` (its kept bytes
  // when `in_token`, then the rest); false when it is longer than REAL_LIMIT.
  static bool take_whole(Side& side, bool in_token, std::string& bytes) {
    if (in_token) {
      bytes = side.kept();
      if (side.token_length() > bytes.size()) return false;
    }
    return side.take_token_rest(bytes, REAL_LIMIT + 1 - bytes.size()) && bytes.size() <= REAL_LIMIT;
  }

  // Ends the run naming the two tokens; `expected` is the answer's token, or
  // the words for what was needed when it begins without a quote.
  [[noreturn]] void report(Side& output, Side& answer, const std::string& expected,
                           const std::string& found, const std::string& errors,
                           checker::ResultCode code) {
    using namespace checker;
    std::size_t point = 0;
    bool words = code == ResultCode::wrong_format;
    while (!words && point < expected.size() && point < found.size() && expected[point] == found[point])
      ++point;
    if (words) point = 0;
    std::string place = stock::place_of_difference(output, answer, rules_);
    bool output_cut = found.size() > REAL_LIMIT || output.token_length() > found.size();
    bool answer_cut = answer.token_length() > expected.size();
    std::string shown_expected =
        words ? expected : stock::excerpt_around(expected, point, false, answer_cut);
    std::string shown_found = stock::excerpt_around(found, point, false, output_cut);
    // An answer token over the limit is the jury's fault, whatever the output holds.
    answer.take_rest_of_token();
    std::string detail = format("{} {}, {} {}{}", stock::texts::EXPECTED, shown_expected, stock::texts::FOUND,
                                shown_found, errors);
    // Words for what was needed name no token of the answer: both read them.
    if (words) finish(code, format("{}: {}", place, detail));
    // An answer token that is no real differs as tokens do.
    std::string_view kind = errors.empty() ? stock::texts::A_DIFFERENT_TOKEN : stock::texts::A_DIFFERENT_NUMBER;
    stock::finish_difference(code, place, kind, detail);
  }

  // Pairs read one by one after the pair scan declined one.
  static constexpr int PAIRS_AFTER_A_MISS = 32;

  const checker::stock::ScanRules& rules_;
  checker::stock::Tolerance tolerance_;
  checker::DecimalPairScan pair_kernel_;
  int pairs_without_scan_ = 0;
};

}  // namespace

void compare_as_reals(const TokenOptions& options, Tolerance tolerance) {
  ScanRules rules = token_rules();
  rules.ignore_case = options.ignore_case;
  rules.blanks_must_match = options.exact_space;
  rules.kept = REAL_LIMIT;
  Side output(output_file, rules);
  Side answer(answer_file, rules);
  RealJudge judge(rules, tolerance);
  compare_files(output, answer, rules, &judge);
}

}  // namespace checker::stock
