// A checker that declares options and accepts every output, its comment
// naming the options it was given: `abs=VALUE`, `ignore-case`, or `none`.
// `--ask NAME` makes it query the option NAME, declared or not.

#include <string>

#include "checker/checker.h"
#include "checker/options.h"

namespace {

const checker::CheckerOptions OPTIONS{
    {"abs", checker::takes_value}, {"ignore-case", checker::flag}, {"ask", checker::takes_value}};

}  // namespace

void checker::check() {
  if (std::optional<std::string_view> asked = option("ask")) option(*asked);
  std::string given;
  if (std::optional<std::string_view> abs = option("abs")) given.append("abs=").append(*abs);
  if (option_given("ignore-case")) given.append(given.empty() ? "" : " ").append("ignore-case");
  finish(ResultCode::ok, given.empty() ? "none" : given);
}
