/*
 * Builds the wording of messages about values a reader could not accept, as plain strings with no
 * state kept between calls. The functions ending in "wanted" turn a read's limits into a noun
 * phrase, and found_at turns what stood in the input into another. expected_found and rule_broken
 * then join the two phrases behind a position. strict_rule works backwards from the phrase
 * found_at makes, so it depends on that phrase's quotes and on the "..." that marks a cut.
 */
#include "texts/reading_texts.h"

#include <limits>

#include "checker/escape.h"
#include "checker/excerpt.h"
#include "checker/format.h"

namespace checker::detail::texts {

namespace {

// Here lowest and highest are the values that count as no bound. With a lowest of 0, a range of 0
// to 5 gives "of at most 5", and 1 to 5 gives "from 1 to 5".
template <typename T>
std::string bounded(std::string_view noun, T min, T max, T lowest, T highest, bool out_of_range) {
  // This has to come first: the tests below would drop a bound equal to the type's limit, the very
  // number an out-of-range value has to be told.
  if (out_of_range) return format("{} from {} to {}", noun, min, max);
  if (min == lowest && max == highest) return std::string(noun);
  if (min == lowest) return format("{} of at most {}", noun, max);
  if (max == highest) return format("{} of at least {}", noun, min);
  return format("{} from {} to {}", noun, min, max);
}

void append_set_byte(std::string& out, unsigned value) {
  auto byte = static_cast<unsigned char>(value);
  // The four punctuation bytes have a meaning inside brackets, so as members they are written in
  // hex: a literal ']' becomes \x5D and cannot be taken for the end of the set.
  if (byte == '\\' || byte == ']' || byte == '-' || byte == '^' || byte < 0x20 || byte >= 0x7F)
    out += format("\\x{:02X}", value);
  else
    out.push_back(static_cast<char>(byte));
}

}  // namespace

std::string integer_wanted(std::int64_t min, std::int64_t max, bool out_of_range) {
  return bounded<std::int64_t>("an integer", min, max, std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max(), out_of_range);
}

std::string unsigned_wanted(std::uint64_t min, std::uint64_t max, bool out_of_range) {
  return bounded<std::uint64_t>("a non-negative integer", min, max, 0,
                                std::numeric_limits<std::uint64_t>::max(), out_of_range);
}

// Bounds are text and have no type limit to compare with, so only an empty one is left out.
std::string big_integer_wanted(std::string_view min, std::string_view max) {
  if (min.empty() && max.empty()) return "an integer";
  if (min.empty()) return format("an integer of at most {}", max);
  if (max.empty()) return format("an integer of at least {}", min);
  return format("an integer from {} to {}", min, max);
}

std::string real_wanted(double min, double max, int fraction_digits, bool out_of_range) {
  std::string noun = "a real";
  if (fraction_digits == 0) noun = "a real with no digits after the point";
  if (fraction_digits == 1) noun = "a real with 1 digit after the point";
  if (fraction_digits > 1) noun = format("a real with {} digits after the point", fraction_digits);
  // The lower limit is the negated max(), since min() of a double is its smallest positive normal
  // value. A negative digit count matches none of the tests above and leaves the noun as "a real".
  return bounded<double>(noun, min, max, -std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::max(), out_of_range);
}

std::string set_description(const CharSet& set) {
  std::string out = "[";
  // Each pass writes one run of neighbouring members and jumps past it. A run of two is written
  // without a dash: a, b, d, e and f give "[abd-f]". The counter is wider than a byte so that it
  // can reach 256 and end the loop.
  for (unsigned value = 0; value < 256;) {
    if (!set.contains(static_cast<unsigned char>(value))) {
      ++value;
      continue;
    }
    unsigned last = value;
    while (last + 1 < 256 && set.contains(static_cast<unsigned char>(last + 1))) ++last;
    append_set_byte(out, value);
    if (last > value + 1) out.push_back('-');
    if (last > value) append_set_byte(out, last);
    value = last + 1;
  }
  out.push_back(']');
  return out;
}

std::string word_wanted(std::string_view noun, std::size_t min_length, std::size_t max_length,
                        const CharSet& allowed) {
  constexpr std::size_t NO_BOUND = std::numeric_limits<std::size_t>::max();
  std::string wanted(noun);
  // Equal bounds are tested first, to give one number instead of a range. With no upper bound, a
  // minimum of 0 or 1 adds no length at all.
  if (min_length == max_length)
    wanted += format(" of {} byte{}", min_length, min_length == 1 ? "" : "s");
  else if (max_length != NO_BOUND)
    wanted += format(" of {} to {} bytes", min_length, max_length);
  else if (min_length > 1)
    wanted += format(" of at least {} bytes", min_length);
  // A set that lacks only END_MARK counts as unrestricted and is not described.
  if (!(allowed == CharSet{END_MARK}.complement())) wanted += " from " + set_description(allowed);
  return wanted;
}

std::string found_at(bool at_end, unsigned char look_ahead, std::string_view text) {
  if (text.empty()) {
    if (at_end) return std::string(END_OF_FILE);
    if (look_ahead == '\n' || look_ahead == '\r') return std::string(A_LINE_END);
    if (look_ahead == ' ') return std::string(A_SPACE);
    if (look_ahead == '\t') return std::string(A_TAB);
    // The view points at this function's own parameter, which is sound because excerpt returns a
    // string of its own before the parameter goes away.
    text = std::string_view(reinterpret_cast<const char*>(&look_ahead), 1);
  }
  return excerpt(text);
}

std::string expected_found(const Position& where, std::string_view wanted, std::string_view found) {
  return format("{}: expected {}, found {}", where, wanted, found);
}

// The first matching test names the rule, so the order matters: "+01" is told of its plus sign,
// not its zero. The results are literals and outlive the argument.
std::string_view strict_rule(std::string_view found) {
  // Only a whole value, or one cut at its end, is looked at: a value cut in
  // front has lost its sign and first digits.
  if (found.size() < 2 || found.front() != '"' || found.substr(1).starts_with("...")) return {};
  std::string_view text = found.substr(1);
  text = text.substr(0, text.find('"'));
  auto digit = [](char byte) { return byte >= '0' && byte <= '9'; };
  if (text.starts_with('+')) return "a plus sign";
  std::size_t sign = text.starts_with('-') ? 1 : 0;
  std::string_view body = text.substr(sign);
  // A zero counts as leading only when a digit follows: "-007" matches, "0.5" does not.
  if (body.size() > 1 && body[0] == '0' && digit(body[1])) return "a leading zero";
  // Matches a negative zero in any length, such as "-0.00"; "-00" has already been named a leading
  // zero.
  if (sign == 1 && !body.empty() && body.find_first_not_of("0.") == std::string_view::npos && body[0] == '0')
    return "\"-0\"";
  std::size_t digits = body.find_first_not_of("0123456789");
  if (digits != 0 && digits != std::string_view::npos && (body[digits] == 'e' || body[digits] == 'E'))
    return "an exponent";
  if (body.starts_with('.') && body.size() > 1 && digit(body[1])) return "a point without a digit before it";
  // Asking for a digit before the last point also keeps a cut value out: "12..." ends in a point,
  // but the byte before it is a point too.
  if (body.size() > 1 && body.ends_with('.') && digit(body[body.size() - 2])) return "a point without a digit after it";
  return {};
}

std::string rule_broken(const Position& where, std::string_view rule, std::string_view wanted,
                        std::string_view found) {
  return format("{}: {}: expected {}, found {}", where, rule, wanted, found);
}

std::string too_long(const Position& where, std::size_t limit) {
  return format("{}: a value longer than {} bytes, the reader's limit", where, limit);
}

std::string bad_bound(std::string_view bound) {
  std::string escaped;
  // The bound is cut to 64 bytes before escaping, which keeps the message short and never splits
  // an escape.
  append_escaped(bound.substr(0, 64), escaped);
  return format("a bound of a big integer is not an integer: \"{}\"", escaped);
}

}  // namespace checker::detail::texts
