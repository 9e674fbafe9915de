/*
 * Reads typed values and separators from bytes held in memory, at one moving offset, and reports
 * each result as an outcome. A value read takes a whole token first and then checks length, form
 * and range in that order, so the first failure decides the outcome and the token stays consumed.
 * Lenient mode skips blanks before a token; strict mode does not, so separators between values
 * must be consumed with the expect methods.
 */
#include "typed_reference.h"

#include <cmath>
#include <cstdlib>

namespace checker::fuzzing {

namespace {

bool blank(char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }
bool digit(char byte) { return byte >= '0' && byte <= '9'; }

// The grammar of integers: a `-` (lenient) and digits; strict: no leading
// zero and no -0.
bool integer_grammar(const std::string& text, bool strict) {
  std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  // Refuses an empty token and a lone `-`, so text[at] below exists.
  if (at == text.size()) return false;
  for (std::size_t i = at; i < text.size(); ++i)
    if (!digit(text[i])) return false;
  // `007` fails by its length and `-0` by at == 1, while `0` passes.
  if (strict && text[at] == '0' && (text.size() - at > 1 || at == 1)) return false;
  return true;
}

// The grammar of reals, part by part.
bool real_grammar(const std::string& text, bool strict, int digits) {
  std::size_t at = 0;
  bool plus = false;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    plus = text[at] == '+';
    negative = text[at] == '-';
    ++at;
  }
  std::size_t integer_start = at;
  while (at < text.size() && digit(text[at])) ++at;
  std::size_t integer_digits = at - integer_start;
  bool point = at < text.size() && text[at] == '.';
  std::size_t fraction_digits = 0;
  bool nonzero = false;
  // Notes a mantissa digit other than 0, so that strict mode refuses `-0.00` but takes `-0.01`.
  for (std::size_t i = integer_start; i < integer_start + integer_digits; ++i) nonzero |= text[i] != '0';
  if (point) {
    ++at;
    std::size_t fraction_start = at;
    while (at < text.size() && digit(text[at])) nonzero |= text[at++] != '0';
    fraction_digits = at - fraction_start;
  }
  // Either side of the point may be empty, but not both: `5.` and `.5` go on, `.` fails.
  if (integer_digits + fraction_digits == 0) return false;
  bool exponent = at < text.size() && (text[at] == 'e' || text[at] == 'E');
  if (exponent) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t exponent_start = at;
    while (at < text.size() && digit(text[at])) ++at;
    if (at == exponent_start) return false;
  }
  if (at != text.size()) return false;
  // A count of 0 or more demands plain notation: with 2, `1.50` passes and `1.5` fails; with 0,
  // even `1.` is refused. A negative count leaves the form free.
  if (digits >= 0) {
    if (exponent || integer_digits == 0) return false;
    if (digits == 0 ? point : fraction_digits != static_cast<std::size_t>(digits)) return false;
  }
  if (!strict) return true;
  if (plus || exponent || integer_digits == 0 || (point && fraction_digits == 0)) return false;
  if (integer_digits > 1 && text[integer_start] == '0') return false;
  return !(negative && !nonzero);
}

}  // namespace

// Columns count bytes, CR and tab included; an offset past the end gives the position at the end.
TypedPosition TypedReference::position_of(std::size_t offset) const {
  TypedPosition where;
  for (std::size_t i = 0; i < offset && i < bytes_.size(); ++i) {
    if (bytes_[i] == '\n') {
      ++where.line;
      where.column = 1;
    } else {
      ++where.column;
    }
  }
  return where;
}

std::string TypedReference::take_token() {
  if (!strict_)
    while (!is_end() && blank(bytes_[at_])) ++at_;
  // In strict mode a blank here yields an empty token, which the value reads report as malformed.
  value_start_ = at_;
  std::size_t end = at_;
  while (end < bytes_.size() && !blank(bytes_[end])) ++end;
  std::string token = bytes_.substr(at_, end - at_);
  at_ = end;
  return token;
}

TypedOutcome TypedReference::read_integer(std::int64_t min, std::int64_t max, std::int64_t& value) {
  std::string token = take_token();
  if (token.size() > limit_) return TypedOutcome::too_long;
  if (!integer_grammar(token, strict_)) return TypedOutcome::malformed;
  __int128 magnitude = 0;
  bool negative = token[0] == '-';
  for (std::size_t i = negative ? 1 : 0; i < token.size(); ++i) {
    magnitude = magnitude * 10 + (token[i] - '0');
    // Tested after each digit, so the next multiplication cannot overflow 128 bits; no 64-bit
    // signed bound reaches this far.
    if (magnitude > (static_cast<__int128>(1) << 64)) return TypedOutcome::out_of_range;
  }
  __int128 signed_value = negative ? -magnitude : magnitude;
  if (signed_value < min || signed_value > max) return TypedOutcome::out_of_range;
  value = static_cast<std::int64_t>(signed_value);
  return TypedOutcome::ok;
}

TypedOutcome TypedReference::read_real(double min, double max, int digits, double& value) {
  std::string token = take_token();
  if (token.size() > limit_) return TypedOutcome::too_long;
  if (!real_grammar(token, strict_, digits)) return TypedOutcome::malformed;
  value = std::strtod(token.c_str(), nullptr);
  // `1e999` becomes infinity and fails against a finite max. Unlike in read_integer, the value is
  // already written by then.
  if (!(value >= min && value <= max)) return TypedOutcome::out_of_range;
  return TypedOutcome::ok;
}

TypedOutcome TypedReference::read_word(std::size_t min, std::size_t max, bool digits_only, std::string& word) {
  word = take_token();
  if (word.size() > limit_) return TypedOutcome::too_long;
  if (word.empty()) return TypedOutcome::malformed;
  for (char byte : word)
    if (digits_only && !digit(byte)) return TypedOutcome::malformed;
  // The bounds are lengths in bytes; an empty word is malformed even when min is 0.
  if (word.size() < min || word.size() > max) return TypedOutcome::out_of_range;
  return TypedOutcome::ok;
}

// A separator that is wrong is the value a fault's message points at.
TypedOutcome TypedReference::fault_at(std::size_t offset) {
  value_start_ = offset;
  return TypedOutcome::malformed;
}

TypedOutcome TypedReference::expect_space() {
  // Lenient mode accepts no space at all, and leaves a line break unread.
  if (!strict_) {
    while (!is_end() && (bytes_[at_] == ' ' || bytes_[at_] == '\t')) ++at_;
    return TypedOutcome::ok;
  }
  if (is_end() || bytes_[at_] != ' ') return fault_at(at_);
  ++at_;
  return TypedOutcome::ok;
}

TypedOutcome TypedReference::expect_line_end() {
  if (!strict_) {
    while (!is_end() && (bytes_[at_] == ' ' || bytes_[at_] == '\t')) ++at_;
    if (is_end()) return TypedOutcome::ok;
    if (bytes_[at_] != '\r' && bytes_[at_] != '\n') return fault_at(at_);
    // CR, LF and CR LF each count as one line end; of LF CR only the LF is taken.
    if (bytes_[at_] == '\r') ++at_;
    if (!is_end() && bytes_[at_] == '\n') ++at_;
    return TypedOutcome::ok;
  }
  // Strict lines end with LF alone: a CR is where the fault is.
  if (is_end() || bytes_[at_] != '\n') return fault_at(at_);
  ++at_;
  return TypedOutcome::ok;
}

TypedOutcome TypedReference::expect_end() {
  // In strict mode even a final LF left unread is a fault.
  if (!strict_)
    while (!is_end() && blank(bytes_[at_])) ++at_;
  return is_end() ? TypedOutcome::ok : fault_at(at_);
}

}  // namespace checker::fuzzing
