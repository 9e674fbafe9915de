// Accepts the output when its tokens (runs of bytes between blanks: space,
// tab, CR, LF) equal the answer's, byte for byte and in order, NUL bytes
// included. --ignore-case: ASCII letters match either case. --exact-space:
// the blanks must match too. Given one of the ICPC float flags
// (float_tolerance, float_absolute_tolerance, float_relative_tolerance), it
// compares as reals does where the answer's token is a real, with the bounds
// those flags set and 0 for a bound they leave unset.

#include <optional>

#include "checker/checker.h"
#include "checker/options.h"
#include "paired_scan.h"
#include "real_comparison.h"
#include "stock_options.h"

namespace {

const checker::CheckerOptions OPTIONS{
    {"ignore-case", checker::flag},
    {"exact-space", checker::flag},
    {"case_sensitive", checker::flag},
    {"space_change_sensitive", checker::flag},
    {"float_tolerance", checker::takes_value},
    {"float_absolute_tolerance", checker::takes_value},
    {"float_relative_tolerance", checker::takes_value},
};
const checker::RequiredFiles REQUIRED{checker::FileRole::answer};

}  // namespace

void checker::check() {
  stock::TokenOptions options = stock::token_options(OPTIONS);
  if (std::optional<stock::Tolerance> tolerance = stock::float_flag_tolerance()) {
    stock::compare_as_reals(options, *tolerance);
    finish(ResultCode::ok, "");
  }
  stock::ScanRules rules = stock::token_rules();
  rules.ignore_case = options.ignore_case;
  rules.blanks_must_match = options.exact_space;
  stock::Side output(output_file, rules);
  stock::Side answer(answer_file, rules);
  stock::compare_files(output, answer, rules, nullptr);
  finish(ResultCode::ok, "");
}
