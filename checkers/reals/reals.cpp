// Like tokens, but where the answer's token is a real (integers included, in
// the grammar sign? (digits "." digits | digits "." | "." digits | digits)
// ([eE] sign? digits)?, no hexadecimal, no inf or NaN), the output's token
// must be a real within the tolerance: an absolute error within --abs or a
// relative error within --rel. Tokens whose bytes are equal are never parsed.

#include <cmath>
#include <string>

#include "checker/checker.h"
#include "checker/options.h"
#include "paired_scan.h"
#include "stock_options.h"
#include "texts.h"

namespace {

const checker::CheckerOptions OPTIONS{
    {"abs", checker::takes_value},
    {"rel", checker::takes_value},
    {"ignore-case", checker::flag},
    {"exact-space", checker::flag},
    {"float_tolerance", checker::takes_value},
    {"float_absolute_tolerance", checker::takes_value},
    {"float_relative_tolerance", checker::takes_value},
    {"case_sensitive", checker::flag},
    {"space_change_sensitive", checker::flag},
};
const checker::RequiredFiles REQUIRED{checker::FileRole::answer};

// The longest token taken as a real, in bytes.
constexpr std::size_t REAL_LIMIT = 4096;

using checker::stock::Side;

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
      : rules_(rules), tolerance_(tolerance) {}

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
           format("; {} {:.1e} > {:.1e}, {} {:.1e} > {:.1e}", stock::texts::ABSOLUTE_ERROR,
                  absolute, tolerance_.absolute, stock::texts::RELATIVE_ERROR, relative,
                  tolerance_.relative),
           ResultCode::wrong_answer);
  }

 private:
  bool equal_in_view(std::string_view output, std::string_view answer) override {
    using namespace checker;
    Parsed<double> wanted = real_of(answer);
    if (wanted.status != ParseStatus::ok) return false;
    Parsed<double> given = real_of(output);
    if (given.status != ParseStatus::ok) return false;
    double absolute = std::fabs(given.value - wanted.value);
    return absolute <= tolerance_.absolute || absolute / std::fabs(wanted.value) <= tolerance_.relative;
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
    finish(code, format("{}: {} {}, {} {}{}", place, stock::texts::EXPECTED, shown_expected,
                        stock::texts::FOUND, shown_found, errors));
  }

  const checker::stock::ScanRules& rules_;
  checker::stock::Tolerance tolerance_;
};

}  // namespace

void checker::check() {
  stock::TokenOptions options = stock::token_options();
  stock::Tolerance tolerance = stock::tolerance_options();
  stock::ScanRules rules = stock::token_rules();
  rules.ignore_case = options.ignore_case;
  rules.blanks_must_match = options.exact_space;
  rules.kept = REAL_LIMIT;
  stock::Side output(output_file, rules);
  stock::Side answer(answer_file, rules);
  RealJudge judge(rules, tolerance);
  stock::compare_files(output, answer, rules, &judge);
  finish(ResultCode::ok, "");
}
