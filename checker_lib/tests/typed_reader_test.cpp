// The typed reads of CheckFile over real files and pipes, on every scan
// path: values, positions across the reader's block boundaries, bulk
// access, limits and each fault's verdict and message for every role. A
// fault ends the process, so those cases run as death tests and compare the
// console's exact bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "reader/check_file_access.h"
#include "checker/check_file.h"
#include "checker/numbers.h"
#include "chunked_pipe.h"
#include "ending_check.h"
#include "process.h"
#include "scan_paths.h"
#include "scan/byte_scan.h"
#include "verdict_texts.h"

namespace {

using checker::CharSet;
using checker::CheckFile;
using checker::END_MARK;
using checker::FileRole;
using checker::Layout;
using checker::Position;
using checker::testing::ChunkedPipe;
using checker::testing::chunks_of;
using checker::testing::cp866_of;
using checker::testing::Ending;
using checker::testing::TemporaryDirectory;
using checker::testing::texts::console_line;
namespace texts = checker::testing::texts;

constexpr std::size_t BLOCK = checker::detail::READ_BLOCK_SIZE;
constexpr FileRole ROLES[] = {FileRole::input, FileRole::output, FileRole::answer};

// The position of byte `offset` of `bytes`, counted the plain way.
Position position_in(const std::string& bytes, std::size_t offset) {
  Position where{1, 1, offset};
  for (std::size_t i = 0; i < offset; ++i) {
    if (bytes[i] == '\n') {
      ++where.line;
      where.column = 1;
    } else {
      ++where.column;
    }
  }
  return where;
}

std::string shown(const Position& where) {
  return std::to_string(where.line) + ":" + std::to_string(where.column) + "@" + std::to_string(where.offset);
}

// How a fault ends the run: the output's verdict as given, `fail` with the
// file's name for the others.
Ending fault_ending(FileRole role, int output_code, const std::string& message, const std::string& name) {
  if (role != FileRole::output) return {5, console_line(texts::FAILURE, message + " (" + name + ")")};
  if (output_code == 2) return {2, console_line(texts::WRONG_FORMAT, message)};
  return {1, console_line(texts::WRONG_ANSWER, message)};
}

class TypedReader : public checker::testing::OnEveryScanPath {};

INSTANTIATE_TEST_SUITE_P(EveryScanPath, TypedReader,
                         ::testing::ValuesIn(checker::available_scan_paths()),
                         checker::testing::scan_path_test_name);

TEST_P(TypedReader, ReadsEachTypeWithItsPosition) {
  const std::string bytes = "  42\r\n-7 18446744073709551615\n\n1.5e3 -.25\tword \xD0\xB0\n" +
                            std::string(40, '9') + " rest of line \nlast";
  CheckFile file;
  file.open(file_of(bytes), FileRole::output);
  EXPECT_EQ(file.read_integer(), 42);
  EXPECT_EQ(shown(file.value_position()), shown(position_in(bytes, 2)));
  EXPECT_EQ(file.read_integer(-7, -7), -7);
  EXPECT_EQ(shown(file.value_position()), shown(position_in(bytes, 6)));
  EXPECT_EQ(file.read_unsigned(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(file.read_real(), 1500.0);
  EXPECT_EQ(shown(file.value_position()), shown(Position{4, 1, 31}));
  EXPECT_EQ(file.read_real(-1, 0), -0.25);
  EXPECT_EQ(file.read_word(), "word");
  EXPECT_EQ(file.read_word(2, 2), "\xD0\xB0");
  EXPECT_EQ(file.read_big_integer("0", std::string(40, '9')), std::string(40, '9'));
  EXPECT_EQ(file.read_whole_line(), " rest of line ");
  EXPECT_EQ(shown(file.position()), shown(position_in(bytes, bytes.size() - 4)));
  EXPECT_EQ(file.read_whole_line(), "last");
  EXPECT_TRUE(file.at_end());
  EXPECT_EQ(shown(file.position()), shown(position_in(bytes, bytes.size())));
}

// Values and positions of a long file of every kind of value, through a
// regular file (positions counted when asked, dropped bytes read again) and
// a pipe in short reads (counted as each buffer is dropped).
struct Item {
  enum Kind { integer, real, word } kind;
  std::string text;
  std::size_t offset;
  Position where;
};

std::vector<Item> items_across_blocks(std::string& bytes, std::size_t size, unsigned stream) {
  std::mt19937 random(stream);
  std::vector<Item> items;
  const char* separators[] = {" ", "\n", "\r\n", "  \t", "\n\n\n"};
  while (bytes.size() < size) {
    Item item;
    item.kind = static_cast<Item::Kind>(random() % 3);
    std::size_t length = random() % 50 == 0 ? 300 + random() % 5000 : 1 + random() % 18;
    if (item.kind == Item::integer) {
      item.text = random() % 2 ? "-" : "";
      for (std::size_t i = 0; i < length; ++i) item.text += static_cast<char>('0' + (i < length - 18 ? 0 : random() % 10));
    } else if (item.kind == Item::real) {
      for (std::size_t i = 0; i < length; ++i) item.text += static_cast<char>('0' + random() % 10);
      item.text.insert(random() % (std::min<std::size_t>(item.text.size(), 20) + 1), ".");
      if (random() % 4 == 0) item.text += "e-" + std::to_string(random() % 30);
    } else {
      for (std::size_t i = 0; i < length; ++i) item.text += static_cast<char>('a' + random() % 26);
    }
    bytes += separators[random() % 5];
    item.offset = bytes.size();
    bytes += item.text;
    items.push_back(item);
  }
  // The positions, counted in one pass.
  Position where{1, 1, 0};
  for (Item& item : items) {
    for (; where.offset < item.offset; ++where.offset) {
      bool line_feed = bytes[where.offset] == '\n';
      where.line += line_feed;
      where.column = line_feed ? 1 : where.column + 1;
    }
    item.where = where;
  }
  return items;
}

void read_and_check(CheckFile& file, const std::vector<Item>& items, bool every_position) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    SCOPED_TRACE("item " + std::to_string(i) + " at " + std::to_string(item.offset));
    switch (item.kind) {
      case Item::integer:
        ASSERT_EQ(file.read_integer(), checker::parse_integer(item.text).value);
        break;
      case Item::real:
        ASSERT_EQ(file.read_real(), checker::parse_real(item.text).value);
        break;
      case Item::word:
        ASSERT_EQ(file.read_word(), item.text);
        break;
    }
    if (every_position || i % 97 == 0 || i + 1 == items.size()) {
      ASSERT_EQ(shown(file.value_position()), shown(item.where));
    }
  }
  EXPECT_TRUE(file.seek_end());
}

TEST_P(TypedReader, ValuesAndPositionsAcrossBlocksOfAFile) {
  std::string bytes;
  std::vector<Item> items = items_across_blocks(bytes, 3 * BLOCK + 999, 17);
  for (bool every_position : {false, true}) {
    CheckFile file;
    file.open(file_of(bytes), FileRole::output);
    read_and_check(file, items, every_position);
  }
}

TEST_P(TypedReader, ValuesAndPositionsThroughAPipeInShortReads) {
  std::string bytes;
  std::vector<Item> items = items_across_blocks(bytes, 200000, 23);
  std::string path = directory_.file("pipe");
  ChunkedPipe pipe(path, chunks_of(bytes, 4));
  ASSERT_TRUE(pipe.ready());
  CheckFile file;
  file.open(path, FileRole::output);
  read_and_check(file, items, false);
}

TEST_P(TypedReader, PositionOfAValueStraddlingTheBlockBoundary) {
  // The value starts in one block and ends in the next; its position is
  // asked for only after the first block is gone.
  for (std::size_t before : {BLOCK - 1, BLOCK - 5, BLOCK - 40}) {
    std::string bytes = std::string(before - 1, '\n') + " " + std::string(30, '1') + "\nx";
    CheckFile file;
    file.open(file_of(bytes), FileRole::output);
    file.read_big_integer();
    EXPECT_EQ(shown(file.value_position()), shown(position_in(bytes, before)));
    file.read_word();
    EXPECT_EQ(shown(file.value_position()), shown(position_in(bytes, bytes.size() - 1)));
  }
}

// One fault: the bytes, the read that meets it, the output's verdict code
// and the message.
struct FaultCase {
  const char* name;
  std::string bytes;
  void (*read)(CheckFile&);
  int output_code;
  std::string message;
};

// Numbers where the reads taken inline in the checker's code (at most 16
// digits, after at most two blanks, with room around them in the buffer)
// meet the out-of-line ones: every digit count up to 19, one after another
// so that the guessed count keeps changing, after one, two and three
// blanks; reals on both sides of 16 digits and of 2^53. Each value equals
// the pure parser's (integers) or strtod's, bit for bit (reals), and sits
// where value_position says.
TEST_P(TypedReader, NumbersInlineAndOutOfLineAgree) {
  const std::string digits = "1234567890123456789";
  std::vector<std::string> integers = {"0", "-0", "9223372036854775807", "-9223372036854775808"};
  for (std::size_t count = 1; count <= digits.size(); ++count) {
    integers.push_back(digits.substr(0, count));
    integers.push_back("-" + digits.substr(digits.size() - count));
    integers.push_back(std::string(count - 1, '0') + "7");
  }
  const std::vector<std::string> reals = {
      "9007199254740992", "9007199254740993", "-9007199254740993", "900719925474099.3", "9007199254740.993",
      "0.9007199254740993", "1234567890.123456", "1234567890.1234567", "12345678901234567", "0.1", "-0.0",
      ".5", "5.", "-12345.1234567890", "99999999.99999999", "0.30000000000000004", "1e5", "123.456e-7",
      "4.9406564584124654e-324", "00000000000000001.5"};
  const char* separators[] = {"\n", "\r\n", " ", "  \t", "\n\n\n"};
  std::string bytes(20, ' ');
  struct Value {
    bool real;
    std::string text;
    std::size_t offset;
  };
  std::vector<Value> values;
  for (int round = 0; round < 3; ++round) {
    for (bool real : {false, true}) {
      const std::vector<std::string>& texts = real ? reals : integers;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        values.push_back({real, texts[i], bytes.size()});
        bytes += texts[i];
        bytes += separators[(i + static_cast<std::size_t>(round)) % 5];
      }
    }
  }
  CheckFile file;
  file.open(file_of(bytes), FileRole::output);
  for (const Value& value : values) {
    SCOPED_TRACE(value.text + " at " + std::to_string(value.offset));
    if (value.real) {
      double found = file.read_real();
      double expected = std::strtod(value.text.c_str(), nullptr);
      EXPECT_EQ(std::memcmp(&found, &expected, sizeof found), 0) << found << " " << expected;
    } else {
      EXPECT_EQ(file.read_integer(), checker::parse_integer(value.text).value);
    }
    EXPECT_EQ(shown(file.value_position()), shown(position_in(bytes, value.offset)));
  }
  EXPECT_TRUE(file.seek_end());
}

// Reals printed as most programs print them, a fixed count of digits after
// the point: after the first, the count is guessed right, and the point is
// found wherever it stands. Every count of digits before the point from 1
// to 8, both signs, totals on both sides of 8 and 15 digits, and, between
// them, reals the guess does not fit (no point, another count after it, an
// exponent, a non-digit in the digits). Each equals strtod's bit for bit
// and sits where value_position says.
TEST_P(TypedReader, RealsOfOneFormatInlineAndOutOfLineAgree) {
  const std::string digits = "98765432";
  std::vector<std::string> texts;
  for (std::string fraction : {"1234567", "12345678", "1234567890", "123456789012", "12345678901234"})
    for (std::size_t count = 1; count <= digits.size(); ++count)
      for (const char* sign : {"", "-"}) {
        texts.push_back(sign + digits.substr(0, count) + "." + fraction);
        texts.push_back(sign + std::string(count, '0') + "." + fraction);
      }
  for (const char* odd : {"7", "7.", "-12345.123456789", "12345.12345678901", "1.5e3", "0.0000000000",
                          "-0.0000000000", "12345.1234567890", "123.4567890123"})
    texts.push_back(odd);
  std::string bytes(20, ' ');
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    offsets.push_back(bytes.size());
    bytes += texts[i];
    bytes += i % 3 == 0 ? "\n" : i % 3 == 1 ? " " : "\r\n";
  }
  bytes += std::string(64, ' ');
  CheckFile file;
  file.open(file_of(bytes), FileRole::output);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i] + " at " + std::to_string(offsets[i]));
    double found = file.read_real();
    double expected = std::strtod(texts[i].c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&found, &expected, sizeof found), 0) << found << " " << expected;
    EXPECT_EQ(shown(file.value_position()), shown(position_in(bytes, offsets[i])));
  }
  EXPECT_TRUE(file.seek_end());
}

// What may change between two reads and bears on the inline paths: a value
// ended by Ctrl-Z, the layout, the length limit, the digits asked for after
// the point, a look-ahead replaced by reset_current.
// Integers mostly of nine digits, as values below 10^9 are, among values
// of every other length up to 18 digits, with leading zeros, signs and
// every kind of blank between them, across the reader's blocks: after
// values of nine digits the next one is guessed to have as many, and a
// shorter one is read off the same word. Under both readings (the C
// locale's VT and FF are blanks the inline paths leave to the others), each
// value equals the pure parser's and sits where value_position says; a
// Ctrl-Z right after the last value ends the file natively.
TEST_P(TypedReader, IntegersMostlyOfNineDigitsAgreeWithTheParser) {
  for (checker::Reading reading : {checker::Reading::native, checker::Reading::c_locale}) {
    SCOPED_TRACE(reading == checker::Reading::native ? "native" : "c_locale");
    std::mt19937 random(9);
    const char* separators[] = {" ", " ", " ", "\n", "\r\n", "\t", "  ", "\n\n\n", "\v", " \f"};
    std::size_t separator_count = reading == checker::Reading::native ? 8 : 10;
    std::string bytes(5, ' ');
    struct Value {
      std::string text;
      Position where;
    };
    std::vector<Value> values;
    Position where{1, 6, 5};
    while (bytes.size() < 3 * BLOCK) {
      std::size_t pick = random() % 20;
      std::size_t length = pick < 14 ? 9 : pick < 18 ? 1 + random() % 8 : 10 + random() % 9;
      std::string text = random() % 10 == 0 ? "-" : "";
      std::size_t zeros = random() % 8 == 0 ? 1 + random() % length : 0;
      for (std::size_t i = 0; i < length; ++i)
        text += static_cast<char>(i < zeros ? '0' : '0' + (i == 0 ? 1 + random() % 9 : random() % 10));
      values.push_back({text, where});
      std::string separator = separators[random() % separator_count];
      bytes += text + separator;
      where.offset += text.size() + separator.size();
      where.column += text.size();
      for (char byte : separator) {
        if (byte == '\n') {
          ++where.line;
          where.column = 1;
        } else {
          ++where.column;
        }
      }
    }
    bytes += "123456789 4444";
    values.push_back({"123456789", where});
    values.push_back({"4444", Position{where.line, where.column + 10, where.offset + 10}});
    if (reading == checker::Reading::native) bytes += "\x1A 5";
    CheckFile file;
    file.open(file_of(bytes), FileRole::output);
    file.set_reading(reading);
    for (const Value& value : values) {
      SCOPED_TRACE(value.text + " at " + shown(value.where));
      ASSERT_EQ(file.read_integer(), checker::parse_integer(value.text).value);
      ASSERT_EQ(shown(file.value_position()), shown(value.where));
    }
    EXPECT_TRUE(file.seek_end());
  }
}

TEST_P(TypedReader, InlineReadsFollowTheReadersSettings) {
  const std::string before = std::string(20, ' ') + "1 22 333 4444 ";
  const std::string after(64, ' ');
  {
    CheckFile file;
    file.open(file_of(before + "55555\x1A" + "7 " + after), FileRole::output);
    for (std::int64_t expected : {1, 22, 333, 4444, 55555}) EXPECT_EQ(file.read_integer(), expected);
    EXPECT_TRUE(file.at_end());
  }
  {
    CheckFile file;
    file.open(file_of(before + "0.25 0.5 7 8" + after), FileRole::output);
    for (std::int64_t expected : {1, 22, 333, 4444}) EXPECT_EQ(file.read_integer(), expected);
    EXPECT_EQ(file.read_real(0, 1, 2), 0.25);
    EXPECT_EQ(file.read_real(0, 1, 1), 0.5);
    file.skip_chars(checker::BLANKS);
    file.reset_current(false);  // a space stands for '7', which is gone
    EXPECT_EQ(file.read_integer(), 8);
    EXPECT_TRUE(file.seek_end());
  }
}

TEST_P(TypedReader, FaultsOfValuesReadInline) {
  // Values that the inline paths see and must leave to the out-of-line
  // ones, which end the run: each after 20 bytes of values already read
  // inline, with room after it.
  const FaultCase cases[] = {
      {"not an integer", "12a", [](CheckFile& f) { f.read_integer(); }, 2,
       "line 1, column 21: expected an integer, found \"12a\""},
      {"16 digits and a letter", "1234567890123456x", [](CheckFile& f) { f.read_integer(); }, 2,
       "line 1, column 21: expected an integer, found \"1234567890123456x\""},
      {"a sign alone", "- 5", [](CheckFile& f) { f.read_integer(); }, 2,
       "line 1, column 21: expected an integer, found \"-\""},
      {"out of range", "100001", [](CheckFile& f) { f.read_integer(1, 100000); }, 1,
       "line 1, column 21: expected an integer from 1 to 100000, found \"100001\""},
      {"past 64 bits", "-9223372036854775809", [](CheckFile& f) { f.read_integer(); }, 1,
       "line 1, column 21: expected an integer from -9223372036854775808 to 9223372036854775807, "
       "found \"-9223372036854775809\""},
      {"control byte after the digits", "1\x01", [](CheckFile& f) { f.read_integer(); }, 2,
       "line 1, column 21: expected an integer, found \"1\\x01\""},
      {"strict once lenient", "01",
       [](CheckFile& f) { f.set_layout(Layout::strict); f.expect_space(); f.read_integer(); }, 2,
       "line 1, column 21: a leading zero: expected an integer, found \"01\""},
      {"limit once read", "123456789", [](CheckFile& f) { f.set_length_limit(8); f.read_integer(); }, 2,
       "line 1, column 21: a value longer than 8 bytes, the reader's limit"},
      // After a value of nine digits the next one is guessed to have as
      // many: a non-digit where its ninth or its other digits go, and a
      // value of nine digits out of range, of each sign.
      {"a letter where a ninth digit goes", "123456789 a23456789",
       [](CheckFile& f) { f.read_integer(); f.read_integer(); }, 2,
       "line 1, column 31: expected an integer, found \"a23456789\""},
      {"a letter among the last eight of nine", "123456789 1234a6789",
       [](CheckFile& f) { f.read_integer(); f.read_integer(); }, 2,
       "line 1, column 31: expected an integer, found \"1234a6789\""},
      {"a letter after fewer digits than guessed", "123456789 1234a",
       [](CheckFile& f) { f.read_integer(); f.read_integer(); }, 2,
       "line 1, column 31: expected an integer, found \"1234a\""},
      {"fewer digits than guessed out of range", "123456789 12345678",
       [](CheckFile& f) { f.read_integer(); f.read_integer(0, 9999999); }, 1,
       "line 1, column 31: expected an integer from 0 to 9999999, found \"12345678\""},
      {"nine digits and a tenth byte that is no blank", "123456789 123456789-",
       [](CheckFile& f) { f.read_integer(); f.read_integer(); }, 2,
       "line 1, column 31: expected an integer, found \"123456789-\""},
      {"nine digits out of range", "123456789 999999999",
       [](CheckFile& f) { f.read_integer(0, 999999998); f.read_integer(0, 999999998); }, 1,
       "line 1, column 31: expected an integer from 0 to 999999998, found \"999999999\""},
      {"minus nine digits out of range", "-123456789 -999999999",
       [](CheckFile& f) { f.read_integer(-999999998, 0); f.read_integer(-999999998, 0); }, 1,
       "line 1, column 32: expected an integer from -999999998 to 0, found \"-999999999\""},
      // After a real of ten digits after the point the next one is guessed
      // to have as many: a non-digit among its first digits or its last
      // ones, a value out of range, a count of digits that is not the one
      // asked for.
      {"a letter before the point of a guessed real", "12345.1234567890 1x345.1234567890",
       [](CheckFile& f) { f.read_real(); f.read_real(); }, 2,
       "line 1, column 38: expected a real, found \"1x345.1234567890\""},
      {"a letter at the end of a guessed real", "12345.1234567890 -12345.123456789x",
       [](CheckFile& f) { f.read_real(); f.read_real(); }, 2,
       "line 1, column 38: expected a real, found \"-12345.123456789x\""},
      {"a guessed real out of range", "12345.1234567890 -12345.1234567890",
       [](CheckFile& f) { f.read_real(-12345, 12346); f.read_real(-12345, 12346); }, 1,
       "line 1, column 38: expected a real from -12345 to 12346, found \"-12345.1234567890\""},
      {"a guessed real with other digits than asked for", "1.1234567890 2.123456789",
       [](CheckFile& f) { f.read_real(0, 3, 10); f.read_real(0, 3, 10); }, 2,
       "line 1, column 34: expected a real with 10 digits after the point from 0 to 3, found \"2.123456789\""},
      {"real out of range", "0.5", [](CheckFile& f) { f.read_real(0, 0.25); }, 1,
       "line 1, column 21: expected a real from 0 to 0.25, found \"0.5\""},
      {"real with too many digits", "0.125", [](CheckFile& f) { f.read_real(0, 1, 2); }, 2,
       "line 1, column 21: expected a real with 2 digits after the point from 0 to 1, found \"0.125\""},
  };
  const std::string before = "1 2 3 4 5 6 7 8 9 0 ";
  for (const FaultCase& c : cases) {
    for (FileRole role : ROLES) {
      SCOPED_TRACE(std::string(c.name) + ", role " + std::to_string(static_cast<int>(role)));
      std::string name = file_of(before + c.bytes + std::string(64, ' '));
      CheckFile file;
      file.open(name, role);
      for (int i = 0; i < 10; ++i) file.read_integer();
      EXPECT_ENDS(c.read(file), fault_ending(role, c.output_code, c.message, name));
    }
  }
}

// read_integers against the loop of read_integer calls it stands for, on
// the same bytes in every role: the values, then the reader's state (the
// look-ahead, position and value_position) and what a read after them
// finds. Values run across the reader's block boundaries, of every length
// up to 19 digits and both signs, so that the bulk loop keeps leaving the
// buffer's fast window and missing its guess of the digit count.
struct BulkCase {
  const char* name;
  std::string bytes;
  std::size_t count;
  std::int64_t min = std::numeric_limits<std::int64_t>::min();
  std::int64_t max = std::numeric_limits<std::int64_t>::max();
  Layout layout = Layout::lenient;
};

// Integers of nine digits and of 1 to `longest`, a fifth of them negative
// unless `signs` is false, after separators picked at random.
std::string integers_across_blocks(std::size_t size, const char* const* separators, std::size_t separator_count,
                                   std::size_t& count, bool signs = true, std::size_t longest = 18) {
  std::mt19937 random(31);
  std::string bytes;
  count = 0;
  while (bytes.size() < size) {
    bytes += separators[random() % separator_count];
    std::size_t length = random() % 4 == 0 ? 1 + random() % longest : 9;
    if (signs && random() % 5 == 0) bytes += '-';
    for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>('0' + random() % 10);
    ++count;
  }
  return bytes;
}

std::vector<BulkCase> bulk_cases() {
  const char* lenient[] = {"\n", "\r\n", " ", "  \t", "\n\n\n", "\t"};
  const char* lines[] = {"\n"};
  std::vector<BulkCase> cases;
  std::size_t count = 0;
  std::string bytes = integers_across_blocks(3 * BLOCK + 777, lenient, std::size(lenient), count);
  cases.push_back({"mixed blanks across blocks", bytes, count});
  cases.push_back({"mixed blanks across blocks, all but the last", bytes, count - 1});
  bytes = integers_across_blocks(2 * BLOCK + 5, lines, 1, count);
  cases.push_back({"one a line across blocks, then more", bytes + "\n17 x", count + 1});
  cases.push_back({"one a line, none at the end", bytes + "\n", count});
  // Without signs and with one blank between values, values are found by
  // where the one before ended; 16 digits and more are read another way.
  bytes = integers_across_blocks(2 * BLOCK + 5, lines, 1, count, false);
  cases.push_back({"one a line, no signs", bytes + " ", count});
  cases.push_back({"one a line, no signs, within a range", bytes + " ", count, 0, 999999999999999999});
  bytes = integers_across_blocks(BLOCK, lines, 1, count, false, 9);
  cases.push_back({"one a line, no signs, short, within a range", bytes + "\n", count, 0, 999999999});
  const char* spaces[] = {" "};
  bytes = integers_across_blocks(BLOCK / 2, spaces, 1, count, true, 9);
  cases.push_back({"one a space, a range", bytes + "\n", count, -999999999, 999999999});
  cases.push_back({"a Ctrl-Z ends the values", "1 22 -333 4444\x1A 5 6", 4});
  cases.push_back({"CR LF and a range", "10\r\n-10\r\n0\r\n  7\r\n", 4, -10, 10});
  cases.push_back({"every length, leading zeros",
                   "0 -0 00000000000000000007 9223372036854775807 -9223372036854775808 "
                   "1 12 123 1234 12345 123456 1234567 12345678 123456789 1234567890 12345678901 "
                   "123456789012 1234567890123 12345678901234 123456789012345 1234567890123456 "
                   "12345678901234567 123456789012345678 1234567890123456789" + std::string(80, ' '),
                   24});
  cases.push_back({"strict, one value", "12 34", 1, 0, 100, Layout::strict});
  cases.push_back({"an empty span at the start", "  5", 0});
  cases.push_back({"an empty span at the end", "", 0});
  return cases;
}

// What a reader shows after its reads.
struct ReaderState {
  bool at_end;
  std::string position, value_position;
  int look_ahead;
};

ReaderState state_of(CheckFile& file) {
  bool at_end = file.at_end();
  std::string position = shown(file.position());
  std::string value_position = shown(file.value_position());
  return {at_end, position, value_position, at_end ? -1 : file.current_char()};
}

void expect_same_state(const ReaderState& bulk, const ReaderState& single) {
  EXPECT_EQ(bulk.at_end, single.at_end);
  EXPECT_EQ(bulk.position, single.position);
  EXPECT_EQ(bulk.value_position, single.value_position);
  EXPECT_EQ(bulk.look_ahead, single.look_ahead);
}

// What a read after the values finds (lenient: whether only blanks are
// left; strict: whether a space and 34 come).
bool rest_as_expected(CheckFile& file, Layout layout) {
  if (layout == Layout::lenient) return file.seek_end();
  file.expect_space();
  return file.read_integer() == 34;
}

TEST_P(TypedReader, ReadIntegersReadsAsTheLoopOfSingleReads) {
  for (const BulkCase& c : bulk_cases()) {
    for (FileRole role : ROLES) {
      // All at once, and in chunks of 1, 7 and 1000, each chunk against as
      // many single reads of a second reader.
      for (std::size_t chunk : {std::max<std::size_t>(c.count, 1), std::size_t{1}, std::size_t{7}, std::size_t{1000}}) {
        SCOPED_TRACE(std::string(c.name) + ", role " + std::to_string(static_cast<int>(role)) + ", chunks of " +
                     std::to_string(chunk));
        std::string name = file_of(c.bytes);
        CheckFile single;
        CheckFile bulk;
        for (CheckFile* file : {&single, &bulk}) {
          file->open(name, role);
          file->set_layout(c.layout);
        }
        if (c.count == 0) bulk.read_integers({}, c.min, c.max);
        for (std::size_t done = 0; done < c.count; done += chunk) {
          std::vector<std::int64_t> expected(std::min(chunk, c.count - done));
          for (std::int64_t& value : expected) value = single.read_integer(c.min, c.max);
          std::vector<std::int64_t> values(expected.size(), 99);
          bulk.read_integers(values, c.min, c.max);
          ASSERT_EQ(values, expected) << "from value " << done;
          expect_same_state(state_of(bulk), state_of(single));
        }
        expect_same_state(state_of(bulk), state_of(single));
        EXPECT_EQ(rest_as_expected(bulk, c.layout), rest_as_expected(single, c.layout));
      }
    }
  }
}

// A bulk read that starts inside a run of digits, or just after a '-',
// which next_char consumed, reads the value from its look-ahead on, as a
// single read does: "-98765" cut after the '-' is 98765, after the '9'
// 8765.
TEST_P(TypedReader, ReadIntegersFromInsideAValue) {
  std::string values;
  for (int i = 0; i < 300; ++i) {
    if (i % 50 == 7) values += '-';
    values += std::to_string(100000 + 37 * i);
    values += i % 3 == 0 ? "\r\n" : "\n";
  }
  const std::string bytes = "1 2 3 4 5 6 7 8 -98765\n" + values;
  for (int consumed : {2, 3}) {
    SCOPED_TRACE("bytes consumed after the eighth value: " + std::to_string(consumed));
    std::string name = file_of(bytes);
    CheckFile single;
    CheckFile bulk;
    for (CheckFile* file : {&single, &bulk}) {
      file->open(name, FileRole::output);
      for (int i = 0; i < 8; ++i) file->read_integer();
      for (int i = 0; i < consumed; ++i) file->next_char();
    }
    std::vector<std::int64_t> expected(301);
    for (std::int64_t& value : expected) value = single.read_integer();
    std::vector<std::int64_t> got(expected.size());
    bulk.read_integers(got);
    EXPECT_EQ(got.front(), consumed == 2 ? 98765 : 8765);
    EXPECT_EQ(got, expected);
    expect_same_state(state_of(bulk), state_of(single));
  }
}

// A fault at the first, a middle or the last value of a bulk read ends the
// run with the message the loop of single reads gives at that value; the
// values before it are read by the bulk loop, so that it meets the fault.
TEST_P(TypedReader, ReadIntegersFaultsAsTheLoopOfSingleReads) {
  struct BulkFault {
    const char* name;
    std::string bytes;
    std::size_t count;
    std::int64_t min, max;
    std::size_t length_limit;
    Layout layout;
    int output_code;
    std::string message;
  };
  constexpr std::int64_t LOW = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t HIGH = std::numeric_limits<std::int64_t>::max();
  constexpr std::size_t NO_LIMIT = checker::DEFAULT_LENGTH_LIMIT;
  std::string values_before;
  std::string short_values_before;  // of six digits, within a limit of 6 bytes
  for (int i = 0; i < 40; ++i) {
    values_before += std::to_string(100000000 + 7919 * i) + "\n";
    short_values_before += std::to_string(100000 + 7919 * i) + "\n";
  }
  const std::string room(64, ' ');
  const BulkFault cases[] = {
      {"malformed first", "12a 5", 2, LOW, HIGH, NO_LIMIT, Layout::lenient, 2,
       "line 1, column 1: expected an integer, found \"12a\""},
      {"malformed in the middle", values_before + "-12-" + room, 50, LOW, HIGH, NO_LIMIT, Layout::lenient, 2,
       "line 41, column 1: expected an integer, found \"-12-\""},
      {"out of range in the middle", values_before + "-100000001\n5" + room, 42, -100000000, 200000000,
       NO_LIMIT, Layout::lenient, 1,
       "line 41, column 1: expected an integer from -100000000 to 200000000, found \"-100000001\""},
      {"out of range last, nine digits", values_before + "999999999" + room, 41, 0, 999999998, NO_LIMIT,
       Layout::lenient, 1, "line 41, column 1: expected an integer from 0 to 999999998, found \"999999999\""},
      {"past 64 bits last", values_before + "\r\n  9223372036854775808" + room, 41, LOW, HIGH, NO_LIMIT,
       Layout::lenient, 1,
       "line 42, column 3: expected an integer from -9223372036854775808 to 9223372036854775807, "
       "found \"9223372036854775808\""},
      {"too long in the middle", short_values_before + "1234567 1" + room, 42, LOW, HIGH, 6, Layout::lenient, 2,
       "line 41, column 1: a value longer than 6 bytes, the reader's limit"},
      {"missing at the end of the file", values_before + " \r\n", 41, LOW, HIGH, NO_LIMIT, Layout::lenient, 2,
       "line 42, column 1: expected an integer, found the end of the file"},
      {"missing after a Ctrl-Z", values_before + "\x1A" "5", 41, LOW, HIGH, NO_LIMIT, Layout::lenient, 2,
       "line 41, column 1: expected an integer, found the end of the file"},
      {"strict: the blank before the second", "12 34", 2, LOW, HIGH, NO_LIMIT, Layout::strict, 2,
       "line 1, column 3: expected an integer, found a space"},
  };
  for (const BulkFault& c : cases) {
    for (FileRole role : ROLES) {
      for (bool bulk : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + ", role " + std::to_string(static_cast<int>(role)) +
                     (bulk ? ", bulk" : ", single"));
        std::string name = file_of(c.bytes);
        CheckFile file;
        file.open(name, role);
        file.set_layout(c.layout);
        file.set_length_limit(c.length_limit);
        std::vector<std::int64_t> values(c.count);
        auto read = [&] {
          if (bulk) {
            file.read_integers(values, c.min, c.max);
          } else {
            for (std::int64_t& value : values) value = file.read_integer(c.min, c.max);
          }
        };
        EXPECT_ENDS(read(), fault_ending(role, c.output_code, c.message, name));
      }
    }
  }
}

TEST_P(TypedReader, BulkAccessDeliversEveryByteUpToCtrlZ) {
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < 2 * BLOCK + 100; ++i) bytes += std::to_string(i * 7919) + (i % 9 ? " " : "\n");
  for (bool with_mark : {false, true}) {
    std::string content = with_mark ? bytes.substr(0, BLOCK + 17) + '\x1A' + "never read" : bytes;
    std::string expected = with_mark ? bytes.substr(0, BLOCK + 17) : bytes;
    CheckFile file;
    file.open(file_of(content), FileRole::output);
    std::string taken;
    std::mt19937 random(3);
    for (auto piece = file.buffered(); !piece.empty(); piece = file.buffered()) {
      ASSERT_LE(piece.size(), BLOCK);
      std::size_t count = 1 + random() % piece.size();
      taken.append(reinterpret_cast<const char*>(piece.data()), count);
      file.consume(count);
      if (taken.size() % 5 == 0) {
        ASSERT_EQ(shown(file.position()), shown(position_in(expected, taken.size())));
      }
    }
    EXPECT_TRUE(file.at_end());
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(shown(file.position()), shown(position_in(expected, expected.size())));
  }
}

// The judges' reading: VT and FF are blanks and byte 26 an ordinary byte for
// every read, in the block scans' runs of values too; the native reading of
// the same bytes ends the file at the first byte 26.
TEST_P(TypedReader, TheCLocaleReadingTakesVtAndFfAsBlanksAndByte26AsAByte) {
  std::mt19937 random(26);
  const char* separators[] = {" ", "\v", "\f", "\n\v", " \f\t", "\n"};
  std::string bytes;
  std::vector<std::int64_t> expected;
  while (bytes.size() < 2 * BLOCK) {
    auto value = static_cast<std::int64_t>(random() % 2000001) - 1000000;
    expected.push_back(value);
    bytes += std::to_string(value) + separators[random() % 6];
  }
  bytes += "\x1A w\x1A\x1A" "d\v2.5\f\x1A\vline\x1A" "end\n\v\f ";
  CheckFile file;
  file.open(file_of(bytes), FileRole::output);
  file.set_reading(checker::Reading::c_locale);
  EXPECT_EQ(file.reading(), checker::Reading::c_locale);
  std::vector<std::int64_t> values(expected.size());
  file.read_integers(std::span(values).first(values.size() / 2));
  for (std::size_t i = values.size() / 2; i < values.size(); ++i) values[i] = file.read_integer();
  EXPECT_EQ(values, expected);
  EXPECT_EQ(file.read_word(), "\x1A");
  EXPECT_EQ(file.read_word(), "w\x1A\x1A" "d");
  EXPECT_EQ(file.read_real(), 2.5);
  EXPECT_EQ(file.read_word(), "\x1A");
  EXPECT_FALSE(file.seek_end());
  EXPECT_EQ(file.read_whole_line(), "line\x1A" "end");
  EXPECT_TRUE(file.seek_end());
  EXPECT_TRUE(file.at_end());

  for (checker::Reading reading : {checker::Reading::native, checker::Reading::c_locale}) {
    CheckFile words;
    words.open(file_of("1\f2\x1A 3"), FileRole::output);
    words.set_reading(reading);
    std::vector<std::string> read;
    while (!words.seek_end()) read.push_back(words.read_word());
    if (reading == checker::Reading::native)
      EXPECT_EQ(read, (std::vector<std::string>{"1\f" "2"}));
    else
      EXPECT_EQ(read, (std::vector<std::string>{"1", "2\x1A", "3"}));
  }
}

TEST_P(TypedReader, BulkAccessTakesAReplacedLookAheadAlone) {
  CheckFile file;
  file.open(file_of("abc"), FileRole::output);
  file.reset_current(false);  // a space stands for 'a'
  auto piece = file.buffered();
  ASSERT_EQ(piece.size(), 1u);
  EXPECT_EQ(piece[0], ' ');
  file.consume(1);
  piece = file.buffered();
  EXPECT_EQ(std::string(piece.begin(), piece.end()), "bc");
  file.consume(2);
  EXPECT_TRUE(file.buffered().empty());

  CheckFile missing;
  missing.open(directory_.file("missing"), FileRole::answer);
  EXPECT_TRUE(missing.buffered().empty());
}

TEST_P(TypedReader, LongValuesUpToTheLimitAndNumbersOfAnyLength) {
  const std::string zeros(3 * BLOCK, '0');
  const std::string word(BLOCK + 3, 'w');
  CheckFile file;
  file.open(file_of(zeros + "42 -" + zeros + "1.5e-" + zeros + "1 " + word + " " + "1" + zeros), FileRole::output);
  file.set_length_limit(8 * BLOCK);
  EXPECT_EQ(file.read_integer(), 42);
  EXPECT_EQ(file.read_real(), -1.5e-1);
  EXPECT_EQ(file.read_word(), word);
  EXPECT_EQ(file.read_big_integer(), "1" + zeros);
}

TEST_P(TypedReader, StrictLayoutChecksEverySeparator) {
  CheckFile file;
  file.open(file_of("3 -4\n0.50 word\nline with  blanks \n7"), FileRole::input);
  file.set_layout(Layout::strict);
  EXPECT_EQ(file.read_integer(), 3);
  file.expect_space();
  EXPECT_EQ(file.read_integer(), -4);
  file.expect_line_end();
  EXPECT_EQ(file.read_real(0, 1, 2), 0.5);
  file.expect_space();
  EXPECT_EQ(file.read_word(), "word");
  file.expect_line_end();
  EXPECT_EQ(file.read_whole_line(), "line with  blanks ");
  file.expect_line_end();
  EXPECT_EQ(file.read_integer(), 7);
  file.expect_end();
}

TEST_P(TypedReader, LenientLineEndsAndEnd) {
  CheckFile file;
  file.open(file_of("1 \t\r\n2\r3\n \n"), FileRole::output);
  EXPECT_EQ(file.read_integer(), 1);
  file.expect_line_end();
  EXPECT_EQ(file.read_integer(), 2);
  file.expect_line_end();  // a lone CR
  EXPECT_EQ(file.read_integer(), 3);
  file.expect_line_end();
  file.expect_end();
}

TEST_P(TypedReader, EveryFaultEndsTheRunWithWhereAndWhat) {
  const FaultCase cases[] = {
      {"not an integer", "1\n 12a", [](CheckFile& f) { f.read_integer(); f.read_integer(1, 100000); }, 2,
       "line 2, column 2: expected an integer from 1 to 100000, found \"12a\""},
      {"integer out of range", "100001", [](CheckFile& f) { f.read_integer(1, 100000); }, 1,
       "line 1, column 1: expected an integer from 1 to 100000, found \"100001\""},
      {"past 64 bits", "-9223372036854775809", [](CheckFile& f) { f.read_integer(); }, 1,
       "line 1, column 1: expected an integer from -9223372036854775808 to 9223372036854775807, "
       "found \"-9223372036854775809\""},
      {"missing integer", "5 \n", [](CheckFile& f) { f.read_integer(); f.read_integer(); }, 2,
       "line 2, column 1: expected an integer, found the end of the file"},
      {"negative unsigned", "-1", [](CheckFile& f) { f.read_unsigned(); }, 1,
       "line 1, column 1: expected a non-negative integer from 0 to 18446744073709551615, found \"-1\""},
      {"big integer out of range", "1000", [](CheckFile& f) { f.read_big_integer("-5", "999"); }, 1,
       "line 1, column 1: expected an integer from -5 to 999, found \"1000\""},
      {"real with hexadecimal", "0x1p3", [](CheckFile& f) { f.read_real(); }, 2,
       "line 1, column 1: expected a real, found \"0x1p3\""},
      {"real out of range", "1.5", [](CheckFile& f) { f.read_real(0, 1); }, 1,
       "line 1, column 1: expected a real from 0 to 1, found \"1.5\""},
      {"real with too few digits", "0.5", [](CheckFile& f) { f.read_real(0, 1, 2); }, 2,
       "line 1, column 1: expected a real with 2 digits after the point from 0 to 1, found \"0.5\""},
      {"word too short", "ab", [](CheckFile& f) { f.read_word(3, 5); }, 1,
       "line 1, column 1: expected a word of 3 to 5 bytes, found \"ab\""},
      {"word with a byte not allowed", "ab#c",
       [](CheckFile& f) { f.read_word(1, 10, CharSet{}.insert_range('a', 'z')); }, 2,
       "line 1, column 1: expected a word of 1 to 10 bytes from [a-z], found \"ab#c\""},
      {"control byte escaped in the message", "1\x01", [](CheckFile& f) { f.read_integer(); }, 2,
       "line 1, column 1: expected an integer, found \"1\\x01\""},
      {"value over the limit", "123456789", [](CheckFile& f) { f.set_length_limit(8); f.read_integer(); }, 2,
       "line 1, column 1: a value longer than 8 bytes, the reader's limit"},
      {"strict: two spaces", "1  2",
       [](CheckFile& f) { f.set_layout(Layout::strict); f.read_integer(); f.expect_space(); f.read_integer(); }, 2,
       "line 1, column 3: expected an integer, found a space"},
      {"strict: leading zero", "01", [](CheckFile& f) { f.set_layout(Layout::strict); f.read_integer(); }, 2,
       "line 1, column 1: a leading zero: expected an integer, found \"01\""},
      {"strict: a real with an exponent", "1e5", [](CheckFile& f) { f.set_layout(Layout::strict); f.read_real(); }, 2,
       "line 1, column 1: an exponent: expected a real, found \"1e5\""},
      {"strict: a real's point with no digit after it", "1.",
       [](CheckFile& f) { f.set_layout(Layout::strict); f.read_real(); }, 2,
       "line 1, column 1: a point without a digit after it: expected a real, found \"1.\""},
      {"strict: negative zero real", "-0.00", [](CheckFile& f) { f.set_layout(Layout::strict); f.read_real(); }, 2,
       "line 1, column 1: \"-0\": expected a real, found \"-0.00\""},
      {"strict: tab for a space", "1\t2",
       [](CheckFile& f) { f.set_layout(Layout::strict); f.read_integer(); f.expect_space(); }, 2,
       "line 1, column 2: expected a space, found a tab"},
      {"strict: no line end", "1 2",
       [](CheckFile& f) { f.set_layout(Layout::strict); f.read_integer(); f.expect_line_end(); }, 2,
       "line 1, column 2: expected a line end, found a space"},
      {"strict: a CR", "1\r\n2",
       [](CheckFile& f) { f.set_layout(Layout::strict); f.read_integer(); f.expect_line_end(); }, 2,
       "line 1, column 2: a carriage return: expected a line end, found \"\\x0D\""},
      {"strict: more after the end", "1\n2",
       [](CheckFile& f) { f.set_layout(Layout::strict); f.read_integer(); f.expect_line_end(); f.expect_end(); }, 2,
       "line 2, column 1: expected the end of the file, found \"2\""},
      {"lenient: two values on a line", "1 2\n",
       [](CheckFile& f) { f.read_integer(); f.expect_line_end(); }, 2,
       "line 1, column 3: expected a line end, found \"2\""},
      {"line too long for its range", "abcdef\n", [](CheckFile& f) { f.read_whole_line(0, 5); }, 1,
       "line 1, column 1: expected a line of 0 to 5 bytes, found \"abcdef\""},
  };
  for (const FaultCase& c : cases) {
    for (FileRole role : ROLES) {
      SCOPED_TRACE(std::string(c.name) + ", role " + std::to_string(static_cast<int>(role)));
      std::string name = file_of(c.bytes);
      CheckFile file;
      file.open(name, role);
      EXPECT_ENDS(c.read(file), fault_ending(role, c.output_code, c.message, name));
    }
  }
}

TEST_P(TypedReader, ABoundThatIsNoIntegerIsTheCheckersFault) {
  CheckFile file;
  file.open(file_of("5"), FileRole::output);
  EXPECT_EXIT(file.read_big_integer("1", "1x"), ::testing::ExitedWithCode(5),
              ::testing::Eq(cp866_of("ОШИБКА ") + "a bound of a big integer is not an integer: \"1x\" \r\n"));
}

}  // namespace
