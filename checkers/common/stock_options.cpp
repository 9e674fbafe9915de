#include "stock_options.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "checker/finish.h"
#include "checker/format.h"
#include "checker/numbers.h"
#include "checker/options.h"
#include "checker/protocol.h"
#include "texts.h"

namespace checker::stock {

namespace {

// Both spellings of one option: the native name and the ICPC flag.
struct Spellings {
  std::string_view native;
  std::string_view icpc;
};

[[noreturn]] void conflict(std::string_view first, std::string_view second) {
  finish(ResultCode::fail, checker::format(texts::CONFLICTING_OPTIONS, first, second));
}

// The value of the one option among `names` that was given, nullopt when
// none was; two of them given ends the run with `fail`.
std::optional<std::pair<std::string_view, std::string_view>> one_of(
    std::initializer_list<std::string_view> names) {
  std::optional<std::pair<std::string_view, std::string_view>> given;
  for (std::string_view name : names) {
    std::optional<std::string_view> value = option(name);
    if (!value) continue;
    if (given) conflict(given->first, name);
    given = {{name, *value}};
  }
  return given;
}

double tolerance_value(std::string_view name, std::string_view text) {
  Parsed<double> value = parse_real(text);
  if (value.status != ParseStatus::ok || value.value < 0 || !std::isfinite(value.value)) {
    std::string shown = "\"";
    shown.append(text).append("\"");
    finish(ResultCode::fail, checker::format(texts::BAD_TOLERANCE, name, shown));
  }
  return value.value;
}

}  // namespace

TokenOptions token_options(const CheckerOptions& given) {
  TokenOptions options;
  bool case_sensitive = given.given("case_sensitive");
  // Case-sensitive unless --ignore-case, or the protocol's default ignores
  // case (ICPC's default validator's), then unless case_sensitive.
  bool ignore_case = given.given("ignore-case");
  if (ignore_case && case_sensitive) conflict("ignore-case", "case_sensitive");
  options.ignore_case = ignore_case || (given.defaults().tokens_ignore_case && !case_sensitive);
  options.exact_space = given.given("exact-space") || given.given("space_change_sensitive");
  return options;
}

namespace {

using GivenOption = std::optional<std::pair<std::string_view, std::string_view>>;

// `tolerance` with the bounds that `both`, `absolute` and `relative` set.
Tolerance with_bounds(Tolerance tolerance, const GivenOption& both, const GivenOption& absolute,
                      const GivenOption& relative) {
  if (both && absolute) conflict(both->first, absolute->first);
  if (both && relative) conflict(both->first, relative->first);
  if (both) tolerance.absolute = tolerance.relative = tolerance_value(both->first, both->second);
  if (absolute) tolerance.absolute = tolerance_value(absolute->first, absolute->second);
  if (relative) tolerance.relative = tolerance_value(relative->first, relative->second);
  return tolerance;
}

}  // namespace

Tolerance tolerance_options() {
  GivenOption both = one_of({"float_tolerance"});
  GivenOption absolute = one_of({"abs", "float_absolute_tolerance"});
  GivenOption relative = one_of({"rel", "float_relative_tolerance"});
  // The default validator's flags mean what they mean there: once one of
  // them is given, a bound none sets is off.
  bool float_flag = option_given("float_tolerance") || option_given("float_absolute_tolerance") ||
                    option_given("float_relative_tolerance");
  return with_bounds(float_flag ? Tolerance{0, 0} : DEFAULT_TOLERANCE, both, absolute, relative);
}

std::optional<Tolerance> float_flag_tolerance() {
  GivenOption both = one_of({"float_tolerance"});
  GivenOption absolute = one_of({"float_absolute_tolerance"});
  GivenOption relative = one_of({"float_relative_tolerance"});
  if (!both && !absolute && !relative) return std::nullopt;
  return with_bounds(Tolerance{0, 0}, both, absolute, relative);
}

}  // namespace checker::stock
