// The pure number parsers, excerpts and format(): tables of texts against
// what each must say, and reals against the C library's correctly rounded
// strtod.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "checker/excerpt.h"
#include "checker/format.h"
#include "checker/numbers.h"
#include "typed/decimal_text.h"

namespace {

using checker::NumberGrammar;
using checker::ParseStatus;

// Short names keep the tables below readable as columns.
constexpr auto ok = ParseStatus::ok;
constexpr auto malformed = ParseStatus::malformed;
constexpr auto out_of_range = ParseStatus::out_of_range;
constexpr auto lenient = NumberGrammar::lenient;
constexpr auto strict = NumberGrammar::strict;
constexpr std::int64_t I64_MIN = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t I64_MAX = std::numeric_limits<std::int64_t>::max();

// Concatenation through append: g++ 12 warns wrongly (-Wrestrict) about
// a literal + std::string.
std::string cat(std::string a, const std::string& b) { return a.append(b); }

// One `value` serves both grammars: where both accept a text, they must read the same number.
struct IntegerCase {
  std::string text;
  ParseStatus lenient_status;
  ParseStatus strict_status;
  std::int64_t value = 0;  // when ok
};

// Strict refuses leading zeros and "-0", which lenient takes; both refuse a plus sign, blanks, a
// point and an exponent. A well-formed number that does not fit is out_of_range and not malformed.
// 9223372036854775808 is 2^63, which fits only with a minus. The limit is on the value and not on
// the length: forty digits that are zeros up to a final 42 read as 42.
TEST(ParseInteger, GrammarAndLimitsOfBothGrammars) {
  const IntegerCase cases[] = {
      {"0", ok, ok, 0},
      {"7", ok, ok, 7},
      {"-7", ok, ok, -7},
      {"-0", ok, malformed, 0},
      {"007", ok, malformed, 7},
      {"-007", ok, malformed, -7},
      {"00", ok, malformed, 0},
      {"+1", malformed, malformed},
      {"", malformed, malformed},
      {"-", malformed, malformed},
      {"--1", malformed, malformed},
      {"1-", malformed, malformed},
      {"12a", malformed, malformed},
      {" 1", malformed, malformed},
      {"1 ", malformed, malformed},
      {"1.0", malformed, malformed},
      {"1e3", malformed, malformed},
      {"\xD9", malformed, malformed},
      {"9223372036854775807", ok, ok, I64_MAX},
      {"-9223372036854775808", ok, ok, I64_MIN},
      {"9223372036854775808", out_of_range, out_of_range},
      {"-9223372036854775809", out_of_range, out_of_range},
      {"18446744073709551616", out_of_range, out_of_range},  // past 64 bits: no wrap to 0
      {"99999999999999999999999999", out_of_range, out_of_range},
      {"0000000000000000000000000000000000000042", ok, malformed, 42},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    // With the full 64-bit range given, out_of_range can only come from the limits of the type
    // itself.
    auto parsed = checker::parse_integer(c.text, I64_MIN, I64_MAX, lenient);
    EXPECT_EQ(parsed.status, c.lenient_status);
    // The value is compared only after ok; for the other statuses the table states none.
    if (c.lenient_status == ok) {
      EXPECT_EQ(parsed.value, c.value);
    }
    parsed = checker::parse_integer(c.text, I64_MIN, I64_MAX, strict);
    EXPECT_EQ(parsed.status, c.strict_status);
    if (c.strict_status == ok) {
      EXPECT_EQ(parsed.value, c.value);
    }
  }
}

// Both ends belong to the range: 1 and 5 pass for 1 to 5, 0 and 6 do not, and -3 to -3 takes just
// -3.
TEST(ParseInteger, RangeIsInclusive) {
  struct Case {
    const char* text;
    std::int64_t min, max;
    ParseStatus status;
  };
  const Case cases[] = {
      {"1", 1, 5, ok},   {"5", 1, 5, ok},        {"0", 1, 5, out_of_range},
      {"6", 1, 5, out_of_range}, {"-3", -3, -3, ok}, {"-4", -3, -3, out_of_range},
      {"2", 5, 1, out_of_range},  // an empty range takes nothing
      {"x", 1, 5, malformed},  // malformed wins over the range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(checker::parse_integer(c.text, c.min, c.max).status, c.status);
  }
}

// A negative number is well formed here but below every unsigned range, so "-1" is out_of_range.
// "-0" has the value zero and passes unless the strict grammar refuses its form.
// 18446744073709551615 is 2^64 - 1, the largest value that fits.
TEST(ParseUnsigned, FullSixtyFourBitsAndNegatives) {
  constexpr std::uint64_t U64_MAX = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(checker::parse_unsigned("18446744073709551615").value, U64_MAX);
  EXPECT_EQ(checker::parse_unsigned("18446744073709551616").status, out_of_range);
  EXPECT_EQ(checker::parse_unsigned("-1").status, out_of_range);
  EXPECT_EQ(checker::parse_unsigned("-0").status, ok);
  EXPECT_EQ(checker::parse_unsigned("-0", 0, U64_MAX, strict).status, malformed);
  EXPECT_EQ(checker::parse_unsigned("10", 11, 20).status, out_of_range);
}

// The result is exactly -1, 0 or 1, and the tests compare it as such. Leading zeros and the sign
// of zero do not count, so "007" equals "7" and "-000" equals "0". Between two negatives the order
// of the magnitudes turns round: "-2" is greater than "-10".
TEST(BigIntegers, CompareByValueWithoutConversion) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const std::string huge(30000, '9');
  const Case cases[] = {
      {"0", "-0", 0},      {"007", "7", 0},       {"-1", "1", -1},     {"-2", "-10", 1},
      {"10", "9", 1},      {"-000", "0", 0},      {"123", "124", -1},  {"-123", "-124", 1},
      {"99999999999999999999999", "100000000000000000000000", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(checker::compare_big_integers(c.a, c.b), c.sign);
    // Swapping the arguments must flip the sign; for equal numbers both sides are 0.
    EXPECT_EQ(checker::compare_big_integers(c.b, c.a), -c.sign);
  }
  // 30000 nines against a 1 with 30000 zeros: the numbers differ by one, yet the second is a digit
  // longer. No built-in type could hold either of them.
  EXPECT_EQ(checker::compare_big_integers(huge, cat("1", std::string(30000, '0'))), -1);
  EXPECT_EQ(checker::compare_big_integers(cat("-", huge), huge), -1);
}

TEST(BigIntegers, GrammarAndRange) {
  // `digits` is 10^50000, written with 50001 digits. The bounds below are made from it by adding
  // digits at the end.
  const std::string digits = cat("1", std::string(50000, '0'));
  EXPECT_EQ(checker::check_big_integer(digits), ok);
  EXPECT_EQ(checker::check_big_integer(digits, "0", digits), ok);
  EXPECT_EQ(checker::check_big_integer(digits + "0", "0", digits + "1"), ok);
  // The value ends in 1 and the upper bound in 0 with all earlier digits equal, so the comparison
  // has to reach the very last digit.
  EXPECT_EQ(checker::check_big_integer(digits + "1", "0", digits + "0"), out_of_range);
  // The bound is 50000 nines, one less than the value and one digit shorter.
  EXPECT_EQ(checker::check_big_integer(digits, "0", cat("9", std::string(49999, '9'))), out_of_range);
  // An empty bound leaves that side open: here there is no upper limit, and two lines below no
  // lower one.
  EXPECT_EQ(checker::check_big_integer("-5", "-5", ""), ok);
  EXPECT_EQ(checker::check_big_integer("-6", "-5", ""), out_of_range);
  EXPECT_EQ(checker::check_big_integer("6", "", "5"), out_of_range);
  EXPECT_EQ(checker::check_big_integer("05", "", "", strict), malformed);
  EXPECT_EQ(checker::check_big_integer("-0", "", "", strict), malformed);
  EXPECT_EQ(checker::check_big_integer("+5"), malformed);
  EXPECT_EQ(checker::check_big_integer("5", "x", ""), malformed);  // a bound that is no integer
}

struct RealGrammarCase {
  std::string text;
  bool lenient_ok;
  bool strict_ok;
};

// Lenient takes a plus sign, leading zeros, an exponent and a point with digits on one side only.
// Strict takes an optional minus, digits without extra leading zeros and, after a point, at least
// one digit; it refuses any negative zero. Both refuse "inf", "nan" and hexadecimal texts, which
// strtod would accept, so the parser cannot simply hand its text to strtod.
TEST(ParseReal, GrammarOfBothGrammars) {
  const RealGrammarCase cases[] = {
      {"1", true, true},          {"-1", true, true},        {"+1", true, false},
      {"1.5", true, true},        {"1.", true, false},       {".5", true, false},
      {"-.5", true, false},       {"0.5", true, true},       {"00.5", true, false},
      {"-0.5", true, true},       {"-0.0", true, false},     {"-0", true, false},
      {"1e5", true, false},       {"1E+5", true, false},     {"1e-05", true, false},
      {"2.5e3", true, false},     {".5e1", true, false},     {"1.e1", true, false},
      {"1e", false, false},       {"1e+", false, false},     {"e5", false, false},
      {".", false, false},        {"", false, false},        {"-", false, false},
      {"+-1", false, false},      {"--1", false, false},     {"1..2", false, false},
      {"1.2.3", false, false},    {"1e5.5", false, false},   {"1e5e5", false, false},
      {"inf", false, false},      {"-inf", false, false},    {"infinity", false, false},
      {"nan", false, false},      {"NaN", false, false},     {"0x1p3", false, false},
      {"0x10", false, false},     {"1,5", false, false},     {"1 ", false, false},
      {"1d", false, false},       {"1f", false, false},
  };
  for (const RealGrammarCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(checker::parse_real(c.text).status == ok, c.lenient_ok);
    // The bounds are spelled out only to reach the grammar argument; no number in the table comes
    // near 1e300.
    EXPECT_EQ(checker::parse_real(c.text, -1e300, 1e300, strict).status == ok, c.strict_ok);
    // The piece-by-piece form agrees, fed one byte at a time.
    checker::detail::RealText fed;
    // Single bytes put a break between every two characters, so what was read before each one has
    // to be carried over from call to call.
    for (char byte : c.text) fed.feed({&byte, 1});
    // feed() is told no grammar, so one fed text can be asked about both.
    EXPECT_EQ(fed.well_formed(lenient, checker::ANY_FRACTION_DIGITS), c.lenient_ok);
    EXPECT_EQ(fed.well_formed(strict, checker::ANY_FRACTION_DIGITS), c.strict_ok);
  }
}

// The count is exact and not a maximum: with 2, "1.50" passes while "1.5" and "1.500" do not. With
// 0 even the bare point of "1." is refused. A fixed count also rules out, in the lenient grammar
// too, forms that it takes otherwise: an exponent, as in "1.5e0", and a missing integer part, as
// in ".50".
TEST(ParseReal, FixedCountOfFractionDigits) {
  struct Case {
    const char* text;
    int digits;
    bool lenient_ok;
    bool strict_ok;
  };
  const Case cases[] = {
      {"1.50", 2, true, true},  {"1.5", 2, false, false},  {"1.500", 2, false, false},
      {"1", 0, true, true},     {"1.0", 0, false, false},  {"1.", 0, false, false},
      {".50", 2, false, false}, {"+1.50", 2, true, false}, {"01.50", 2, true, false},
      {"1.5e0", 1, false, false}, {"-0.00", 2, true, false}, {"-0.01", 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with " + std::to_string(c.digits));
    // All values lie well inside -10 to 10, so a refusal can only come from the form.
    EXPECT_EQ(checker::parse_real(c.text, -10, 10, lenient, c.digits).status == ok, c.lenient_ok);
    EXPECT_EQ(checker::parse_real(c.text, -10, 10, strict, c.digits).status == ok, c.strict_ok);
  }
}

// The two ends of a double are treated differently: a number too large is out_of_range, one too
// small is ok and reads as 0. The exponents of 23 digits fit no built-in integer, so they must not
// wrap round to some ordinary exponent.
TEST(ParseReal, RangeAndTheLimitsOfADouble) {
  EXPECT_EQ(checker::parse_real("1e400").status, out_of_range);
  EXPECT_EQ(checker::parse_real("-1e400").status, out_of_range);
  EXPECT_EQ(checker::parse_real("1e99999999999999999999999").status, out_of_range);
  auto tiny = checker::parse_real("1e-400");
  EXPECT_EQ(tiny.status, ok);
  EXPECT_EQ(tiny.value, 0.0);
  EXPECT_EQ(checker::parse_real("1e-99999999999999999999999").value, 0.0);
  // signbit is needed because -0.0 == 0.0 holds, so a plain comparison would miss a lost sign.
  EXPECT_TRUE(std::signbit(checker::parse_real("-0").value));
  EXPECT_EQ(checker::parse_real("0.5", 0.5, 0.5).status, ok);
  // The bounds are compared with the rounded double and not with the text. Just above 0.5 doubles
  // lie about 1.1e-16 apart: an excess of 1e-17 is below half of that and vanishes, while 1e-16 in
  // the next line rounds up to the neighbour and leaves the range.
  EXPECT_EQ(checker::parse_real("0.50000000000000001", 0, 0.5).status, ok);  // rounds to 0.5
  EXPECT_EQ(checker::parse_real("0.5000000000000001", 0, 0.5).status, out_of_range);
  EXPECT_EQ(checker::parse_real("-1", 0, 1).status, out_of_range);
}

// glibc's strtod rounds correctly; the parsers must agree bit for bit, the
// whole-text form and the piece-by-piece form alike.
void expect_rounds_as_strtod(const std::string& text) {
  // Some texts run to thousands of digits, so the trace shows only the first 80.
  SCOPED_TRACE("text " + text.substr(0, 80) + (text.size() > 80 ? "..." : ""));
  double expected = std::strtod(text.c_str(), nullptr);
  // Infinite bounds keep the range from refusing anything. A text too large for a double, such as
  // 5e349, must then come back ok and hold infinity, as strtod gives it.
  auto parsed = checker::parse_real(text, -std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::infinity());
  ASSERT_EQ(parsed.status, ok);
  // The bits are compared so that -0.0 and 0.0 count as different.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(parsed.value), std::bit_cast<std::uint64_t>(expected));
  checker::detail::RealText fed;
  // Pieces of 7 bytes cut through digits, points and exponents alike; substr makes the last piece
  // shorter, so 17 bytes come as 7, 7 and 3.
  for (std::size_t at = 0; at < text.size(); at += 7) fed.feed(std::string_view(text).substr(at, 7));
  // Stops here if the text is refused, so value() is asked only of a well-formed one.
  ASSERT_TRUE(fed.well_formed(lenient, checker::ANY_FRACTION_DIGITS));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(fed.value()), std::bit_cast<std::uint64_t>(expected));
}

TEST(ParseReal, RoundsCorrectly) {
  // The neighbours are 9007199254740992 and 9007199254740994, and the exact tie goes to the first,
  // whose last bit is even. A single 1 far behind the point must tip it to the second, so no digit
  // may be dropped unseen.
  const std::string tie = "9007199254740993";  // 2^53 + 1: halfway between two doubles
  // The other long texts test how digits and exponent balance: 5000 zeros after the point and then
  // 1e5010 make 1e9, and 400 nines with e-400 round to 1. The pair near 2.47e-324 lies on either
  // side of half the smallest double, so one rounds up to it and the other down to 0.
  const std::string cases[] = {
      "0.1", "0.3", "1e23", "8.98846567431158e307", "1.7976931348623157e308",
      "2.2250738585072011e-308",  // just below the smallest normal
      "4.9406564584124654e-324", "2.4703282292062328e-324", "2.4703282292062327e-324",
      tie, tie + ".0", tie + "0000e-4",
      tie + "." + std::string(900, '0') + "1",   // past the tie only at digit 917: rounds up
      tie + std::string(900, '0') + "e-900",     // exactly the tie: rounds to even
      cat(cat("0.", std::string(5000, '0')), "1e5010"),
      cat(std::string(400, '9'), "e-400"),
      "123456789012345678901234567890", "0.000000000000000000000000000123456789",
      "-12345.678901234567", "3.141592653589793238462643383279502884197",
  };
  for (const std::string& text : cases) expect_rounds_as_strtod(text);
}

TEST(ParseReal, RoundsRandomTextsAsStrtod) {
  // A fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (random() % 2) text += '-';
    int integer_digits = static_cast<int>(random() % 12);
    int fraction_digits = static_cast<int>(random() % 25);
    for (int d = 0; d < integer_digits; ++d) text += static_cast<char>('0' + random() % 10);
    // Without integer digits, or with a fraction to follow, the point is needed. Otherwise it is
    // left to chance, which also yields texts such as "12.".
    if (integer_digits == 0 || fraction_digits > 0 || random() % 2) text += '.';
    // A lone "." is no number, so one fraction digit is forced. The point is already there, as the
    // line above adds it whenever there are no integer digits.
    if (integer_digits == 0 && fraction_digits == 0) fraction_digits = 1;
    for (int d = 0; d < fraction_digits; ++d) text += static_cast<char>('0' + random() % 10);
    // Exponents run from -350 to 349 and so pass both ends of a double. The cast comes before the
    // subtraction, which in unsigned arithmetic would wrap instead of going negative.
    if (random() % 3 == 0) text += cat("e", std::to_string(static_cast<int>(random() % 700) - 350));
    expect_rounds_as_strtod(text);
    // An ASSERT in the helper leaves only the helper, so the loop has to stop itself; otherwise
    // one fault could fill the log with thousands of reports.
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(Format, NumbersReadBackAndPositionsReadWell) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 10000; ++i) {
    // Random bits instead of random numbers spread the values over all exponents, very small ones
    // included. Patterns that are infinite or no number are skipped.
    double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    std::string text = checker::format("{}", value);
    // If from_chars read nothing, this 0 would stay and the comparison below would fail for any
    // value but 0.0.
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
  }
  EXPECT_EQ(checker::format("{}", 0.1), "0.1");
  EXPECT_EQ(checker::format("{} {}", I64_MIN, std::numeric_limits<std::uint64_t>::max()),
            "-9223372036854775808 18446744073709551615");
  EXPECT_EQ(checker::format("{}: x", checker::Position{3, 7, 20}), "line 3, column 7: x");
  EXPECT_EQ(checker::format("{}", checker::Position{0, 0, 5000000000}), "byte 5000000000");
  EXPECT_EQ(checker::format("[{}]", checker::ShortString("ab")), "[ab]");
}

// The excerpt takes up to `radius` bytes on either side of `point`, and each side that was cut
// gets three dots: point 5 and radius 2 in "abcdefghij" keep bytes 3 to 6, "defg". A point past
// the end counts as the end. A cut inside a UTF-8 character drops the whole character: in
// `cyrillic`, radius 3 from byte 0 ends within the second letter and leaves only the first.
TEST(Excerpt, CutsAroundThePointWithoutSplittingCharacters) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t point;
    std::size_t radius;
    std::string shown;
  };
  const std::string cyrillic = "\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3";  // four 2-byte letters
  const Case cases[] = {
      {"whole", "12a", 0, 32, "\"12a\""},
      {"empty", "", 0, 32, "\"\""},
      {"cut at the end", "abcdefgh", 0, 3, "\"abc...\""},
      {"cut at both ends", "abcdefghij", 5, 2, "\"...defg...\""},
      {"point past the end", "abc", 99, 2, "\"...bc\""},
      {"control bytes escaped", "a\tb\x1B", 0, 32, "\"a\\x09b\\x1B\""},
      {"end cut inside a letter drops it", cyrillic, 0, 3, "\"\xD0\xB0...\""},
      {"start cut inside a letter drops it", cyrillic, 8, 3, "\"...\xD0\xB3\""},
      {"cut between letters keeps them", cyrillic, 0, 4, "\"\xD0\xB0\xD0\xB1...\""},
      {"three-byte character", "x\xE2\x82\xACy", 0, 2, "\"x...\""},
      {"four-byte character", "\xF0\x9F\x98\x80z", 0, 2, "\"...\""},
      {"bytes that are not UTF-8 count one by one", "\xB0\xB1\xB2\xB3", 0, 2, "\"\xB0\xB1...\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(checker::excerpt(c.text, c.point, c.radius), c.shown);
  }
}

}  // namespace
