// Like tokens, but where the answer's token is a real (integers included, in
// the grammar sign? (digits "." digits | digits "." | "." digits | digits)
// ([eE] sign? digits)?, no hexadecimal, no inf or NaN), the output's token
// must be a real within the tolerance: an absolute error within --abs or a
// relative error within --rel. Tokens whose bytes are equal are never parsed.

#include "checker/checker.h"
#include "checker/options.h"
#include "real_comparison.h"
#include "stock_options.h"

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

}  // namespace

void checker::check() {
  stock::compare_as_reals(stock::token_options(OPTIONS), stock::tolerance_options());
  finish(ResultCode::ok, "");
}
