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
  rules.exact = options.exact_space;
  rules.kept = REAL_LIMIT;
  stock::Side output(output_file, rules);
  stock::Side answer(answer_file, rules);
  RealJudge judge(rules, tolerance);
  stock::compare_files(output, answer, rules, &judge);
  finish(ResultCode::ok, "");
}
