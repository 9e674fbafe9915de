// The value types under the reader and the verdicts: the 255-byte string,
// the byte set, the code page 866 conversions and the partial-points code.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "checker/char_set.h"
#include "checker/encoding.h"
#include "checker/result_code.h"
#include "checker/short_string.h"
#include "process.h"

namespace {

using namespace std::string_view_literals;
using checker::CharSet;
using checker::ResultCode;
using checker::ShortString;

// Letters repeat in a cycle of 26, so a count of 28 from 'a' ends in "zab". Starting the two
// halves at 'a' and 'A' shows which half a kept byte came from.
std::string numbered(std::size_t count, char first) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text.push_back(static_cast<char>(first + i % 26));
  return text;
}

struct CutCase {
  std::size_t left;
  std::size_t right;
};

// Five ways of building the string must agree on each split. 254 + 1 fills it exactly, 254 + 2
// drops one byte, 255 + 1 drops the whole right part, and 100 + 200 keeps 155 bytes of the right.
TEST(ShortString, KeepsTheFirst255Bytes) {
  const CutCase cases[] = {{0, 0},   {0, 255}, {0, 256}, {0, 1000}, {254, 1},
                           {254, 2}, {255, 1}, {100, 200}, {200, 55}, {3, 0}};
  for (const CutCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " + " + std::to_string(c.right));
    std::string left = numbered(c.left, 'a');
    std::string right = numbered(c.right, 'A');
    std::string expected = (left + right).substr(0, 255);
    EXPECT_EQ(ShortString(left + right).view(), expected) << "construct";
    ShortString appended(left);
    appended.append(right);
    EXPECT_EQ(appended.view(), expected) << "append";
    ShortString added(left);
    added += right;
    EXPECT_EQ(added.view(), expected) << "+=";
    EXPECT_EQ((ShortString(left) + right).view(), expected) << "+";
    ShortString pushed(left);
    // Pushing onto a full string must change nothing: the 0 + 1000 case makes 745 such calls.
    for (char byte : right) pushed.push_back(byte);
    EXPECT_EQ(pushed.view(), expected) << "push_back";
  }
}

TEST(ShortString, HoldsEveryByteValue) {
  std::string every;
  // Stops at 254 because those 255 values already fill the string. The value 255 is covered by the
  // push of \xff below.
  for (int value = 0; value < 255; ++value) every.push_back(static_cast<char>(value));
  ShortString text(every);
  EXPECT_EQ(text.view(), every);
  // The sv suffix keeps the length at three, so the NUL counts as content. The plain literal on
  // the next line stops at it.
  EXPECT_EQ((ShortString("a\0b"sv) + '\xff').view(), "a\0b\xff"sv);
  EXPECT_EQ(ShortString("a\0b").view(), "a") << "a C string ends at its NUL";
}

TEST(ShortString, ComparesByContent) {
  EXPECT_EQ(ShortString("abc"), ShortString("abc"));
  EXPECT_FALSE(ShortString("abc") == ShortString("abcd"));
  EXPECT_FALSE(ShortString("abc") == ShortString("abC"));
  // Both sides keep the same first 255 bytes, so what was cut off must not affect equality.
  EXPECT_EQ(ShortString(numbered(300, 'a')), ShortString(numbered(255, 'a')));
  ShortString cleared("abc");
  cleared.clear();
  EXPECT_TRUE(cleared.empty());
  EXPECT_EQ(cleared.append("x").view(), "x");
}

TEST(CharSet, MembersAtEveryWordEdge) {
  // The values sit on both sides of each multiple of 64, where a wrong index or shift would put
  // the bit in a neighbouring word.
  const unsigned char edges[] = {0, 1, 62, 63, 64, 65, 127, 128, 191, 192, 254, 255};
  for (unsigned char member : edges) {
    SCOPED_TRACE(static_cast<int>(member));
    CharSet set{member};
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int value = 0; value < 256; ++value)
      EXPECT_EQ(set.contains(static_cast<unsigned char>(value)), value == member) << value;
    CharSet others = set.complement();
    for (int value = 0; value < 256; ++value)
      EXPECT_EQ(others.contains(static_cast<unsigned char>(value)), value != member) << value;
    EXPECT_EQ(CharSet{member}.erase(member), CharSet{});
  }
}

struct RangeCase {
  unsigned char first;
  unsigned char last;
};

TEST(CharSet, RangesIncludeBothEnds) {
  // Ranges ending at 255 catch a byte counter that wraps instead of stopping, and 60 to 70 crosses
  // from one 64-bit word into the next.
  const RangeCase cases[] = {{0, 0}, {0, 255}, {250, 255}, {60, 70}, {'0', '9'}, {255, 255}};
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
    CharSet set = CharSet{}.insert_range(c.first, c.last);
    for (int value = 0; value < 256; ++value)
      EXPECT_EQ(set.contains(static_cast<unsigned char>(value)), value >= c.first && value <= c.last)
          << value;
  }
}

TEST(CharSet, UnionAndIntersection) {
  // The two ranges overlap in 50 to 100, so the union must cover all 256 values and the
  // intersection just that overlap.
  CharSet low = CharSet{}.insert_range(0, 100);
  CharSet high = CharSet{}.insert_range(50, 255);
  EXPECT_EQ(low | high, CharSet{}.insert_range(0, 255));
  EXPECT_EQ(low & high, CharSet{}.insert_range(50, 100));
  EXPECT_EQ(low & low.complement(), CharSet{});
}

TEST(CharSet, BlanksAndLineEnds) {
  for (int value = 0; value < 256; ++value) {
    auto byte = static_cast<unsigned char>(value);
    EXPECT_EQ(checker::BLANKS.contains(byte), value == 9 || value == 10 || value == 13 || value == 32)
        << value;
    EXPECT_EQ(checker::LINE_ENDS.contains(byte), value == 10 || value == 13) << value;
  }
  EXPECT_EQ(checker::END_MARK, 26);
}

// The code is unsigned so that values above 0x7F stay positive; the test casts it to char before
// comparing.
struct LetterCase {
  const char* utf8;
  unsigned char cp866;
};

TEST(Cp866, LettersAndSigns) {
  // Small Cyrillic letters lie in two separate runs, 0xA0 to 0xAF and 0xE0 to 0xEF, with
  // box-drawing signs between them. The cases take the ends of both runs, so a single offset for
  // all small letters would fail.
  const LetterCase cases[] = {
      {"А", 0x80}, {"Я", 0x9F}, {"а", 0xA0}, {"п", 0xAF}, {"░", 0xB0}, {"▀", 0xDF},
      {"р", 0xE0}, {"я", 0xEF}, {"Ё", 0xF0}, {"ё", 0xF1}, {"№", 0xFC}, {"\u00a0", 0xFF},
      {"z", 'z'},  {"\x7f", 0x7F},
  };
  for (const LetterCase& c : cases) {
    SCOPED_TRACE(c.utf8);
    std::string cp866 = checker::testing::cp866_of(c.utf8);
    EXPECT_EQ(cp866, std::string(1, static_cast<char>(c.cp866)));
    std::string utf8;
    checker::append_cp866_as_utf8(cp866, utf8);
    EXPECT_EQ(utf8, c.utf8);
  }
  // Checked while compiling, so the conversion must stay usable in constant expressions.
  static_assert(checker::cp866("ОШИБКА").view() == "\x8e\x98\x88\x81\x8a\x80");
}

// Two bytes that shared one character could not both come back, so this also shows that the
// mapping is one to one. The NUL byte is included, so lengths must not depend on a terminator.
TEST(Cp866, EveryByteSurvivesTheRoundTrip) {
  std::string every;
  for (int value = 0; value < 256; ++value) every.push_back(static_cast<char>(value));
  std::string utf8;
  checker::append_cp866_as_utf8(every, utf8);
  EXPECT_EQ(checker::testing::cp866_of(utf8), every);
}

struct PointsCase {
  int points;
  int code;
};

TEST(PartialPoints, CodeIsTheFigurePlusSix) {
  // The outer figures reach the limits of a signed byte: 121 + 6 = 127 and -134 + 6 = -128.
  const PointsCase cases[] = {{0, 6}, {1, 7}, {50, 56}, {121, 127}, {-7, -1}, {-134, -128}};
  for (const PointsCase& c : cases)
    EXPECT_EQ(static_cast<int>(checker::partial_points(c.points)), c.code) << c.points;
}

TEST(PartialPoints, EveryFigureInTheRangeIsAPartialVerdict) {
  // The codes 0 to 5 are other verdicts; no figure of the documented range
  // may land on one of them.
  for (int points = -134; points <= 121; ++points) {
    // Figures -6 to -1 would give codes 0 to 5. They are left out here and must turn into a
    // failure in the next test.
    if (points > -7 && points < 0) continue;
    int code = static_cast<int>(checker::partial_points(points));
    EXPECT_TRUE(code < 0 || code >= 6) << "figure " << points << " gives code " << code;
  }
}

TEST(PartialPoints, FigureWithoutACodeIsAFailure) {
  // Two kinds of figure are refused: -135 and 122 would give -129 and 128, outside a signed byte,
  // while -6, -3 and -1 would land on the codes of other verdicts.
  for (int points : {-1000, -135, -6, -3, -1, 122, 1000})
    EXPECT_EQ(checker::partial_points(points), checker::ResultCode::fail) << points;
}

}  // namespace
