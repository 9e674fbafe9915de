// Accepts the output when its tokens (runs of bytes between blanks: space,
// tab, CR, LF) equal the answer's, byte for byte and in order, NUL bytes
// included. --ignore-case: ASCII letters match either case. --exact-space:
// the blanks must match too.

#include "checker/checker.h"
#include "checker/options.h"
#include "paired_scan.h"
#include "stock_options.h"

namespace {

const checker::CheckerOptions OPTIONS{
    {"ignore-case", checker::flag},
    {"exact-space", checker::flag},
    {"case_sensitive", checker::flag},
    {"space_change_sensitive", checker::flag},
};
const checker::RequiredFiles REQUIRED{checker::FileRole::answer};

}  // namespace

void checker::check() {
  stock::TokenOptions options = stock::token_options();
  stock::ScanRules rules = stock::token_rules();
  rules.ignore_case = options.ignore_case;
  rules.blanks_must_match = options.exact_space;
  stock::Side output(output_file, rules);
  stock::Side answer(answer_file, rules);
  stock::compare_files(output, answer, rules, nullptr);
  finish(ResultCode::ok, "");
}
