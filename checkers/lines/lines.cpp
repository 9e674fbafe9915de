// Accepts the output when its lines equal the answer's, line by line. Within
// a line runs of blanks (space, tab, CR) compare equal and leading and
// trailing blanks do not count; empty lines at the end do not count either.
// --exact: every line's bytes must be equal; only one final LF may be there in
// one file and not in the other (the rule of tokens --exact-space).

#include "checker/checker.h"
#include "checker/options.h"
#include "paired_scan.h"

namespace {

const checker::CheckerOptions OPTIONS{{"exact", checker::flag}};
const checker::RequiredFiles REQUIRED{checker::FileRole::answer};

}  // namespace

void checker::check() {
  stock::ScanRules rules = stock::line_rules();
  if (option_given("exact")) {
    rules.exact = true;
    rules.ignore_trailing_breaks = false;
  }
  stock::Side output(output_file, rules);
  stock::Side answer(answer_file, rules);
  stock::compare_files(output, answer, rules, nullptr);
  finish(ResultCode::ok, "");
}
