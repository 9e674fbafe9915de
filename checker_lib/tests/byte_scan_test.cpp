// The block scans against the byte-by-byte definition, on every path this
// CPU runs: hand-picked cases, then every stop position in ranges around
// the 16, 32, 64 and 128 byte block sizes, from every start alignment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "scan/byte_scan.h"
#include "checker/char_set.h"

namespace checker::detail {
namespace {

using namespace std::string_literals;

std::string name_of(ScanPath path) { return std::string(checker::scan_path_name(path)); }

}  // namespace

// How gtest shows a path in test names and failure messages.
void PrintTo(ScanPath path, std::ostream* out);

namespace {

class ByteScanTest : public ::testing::TestWithParam<ScanPath> {
 protected:
  void SetUp() override {
    force_scan_path(GetParam());
    ASSERT_EQ(active_scan_path(), GetParam());
  }
  void TearDown() override { force_scan_path(available_scan_paths().back()); }
};

// The stop sets the reader builds, and sets that take each form of plan.
const CharSet SKIP_BLANKS = BLANKS.complement().insert(END_MARK);
const CharSet LINE_STOPS = CharSet(LINE_ENDS).insert(END_MARK);
const CharSet HIGH_BYTES = CharSet{0x80, 0x90, 0xFF, 0x8F};        // look-up needs a shift
const CharSet CLASHING = CharSet{0x00, 0x01, 0x10, 0x11, 0x41};  // no shift separates them
const CharSet EIGHT = CharSet{1, 2, 3, 4, 5, 6, 7, 200};
const CharSet NINE = CharSet{1, 2, 3, 4, 5, 6, 7, 200, 201};       // byte by byte
const CharSet ALL_BUT_EIGHT = EIGHT.complement();
const CharSet ALL_BUT_CLASHING = CLASHING.complement();
const CharSet DIGITS = CharSet{}.insert_range('0', '9');
const CharSet NOT_DIGITS = DIGITS.complement();

struct Case {
  const char* what;
  std::string bytes;
  CharSet stops;
  std::size_t expected;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"empty range", "", LINE_STOPS, 0},
      {"no stop set", "abc\n", CharSet{}, 4},
      {"every byte stops", "abc", CharSet{}.complement(), 0},
      {"line end first", "\n", LINE_STOPS, 0},
      {"CR after text", "42\r\n", LINE_STOPS, 2},
      {"Ctrl-Z ends a line", "ab\x1a\n", LINE_STOPS, 2},
      {"no line end", std::string(40, 'x'), LINE_STOPS, 40},
      {"line end at 31", std::string(31, 'x') + "\n", LINE_STOPS, 31},
      {"line end at 32", std::string(32, 'x') + "\n", LINE_STOPS, 32},
      {"line end at 200", std::string(200, 'x') + "\r", LINE_STOPS, 200},
      {"blanks to a letter", " \t\r\n x", SKIP_BLANKS, 5},
      {"form feed is not blank", "  \f ", SKIP_BLANKS, 2},
      {"vertical tab is not blank", "\t\v", SKIP_BLANKS, 1},
      {"NUL is not blank", std::string(70, ' ') + '\0', SKIP_BLANKS, 70},
      {"Ctrl-Z in blanks", std::string(100, '\n') + "\x1a", SKIP_BLANKS, 100},
      {"byte 160 is not blank", std::string(33, ' ') + "\xa0", SKIP_BLANKS, 33},
      {"only blanks", std::string(129, '\t'), SKIP_BLANKS, 129},
      {"high byte", std::string(48, 'a') + "\x8f", HIGH_BYTES, 48},
      {"high byte's neighbour", "\x81\x7f\x00\x8e\xfe\xff"s, HIGH_BYTES, 5},
      {"clashing nibbles", "\x02\x12\x20\x41"s, CLASHING, 3},
      {"eighth member", std::string(17, 'z') + "\xc8", EIGHT, 17},
      {"ninth member", std::string(65, 'z') + "\xc9", NINE, 65},
      {"outside eight", "\x01\x07\xc8\x08", ALL_BUT_EIGHT, 3},
      {"outside clashing", "\x00\x01\x10\x11\x41\x51"s, ALL_BUT_CLASHING, 5},
      {"digit", std::string(64, '-') + "7", DIGITS, 64},
      {"non-digit", "0123456789012345678901234567890123x", NOT_DIGITS, 34},
  };
  return table;
}

TEST_P(ByteScanTest, FindsTheFirstStopByte) {
  for (const Case& c : cases()) {
    const auto* begin = reinterpret_cast<const unsigned char*>(c.bytes.data());
    const auto* end = begin + c.bytes.size();
    EXPECT_EQ(find_stop(begin, end, c.stops) - begin, static_cast<std::ptrdiff_t>(c.expected))
        << c.what;
    EXPECT_EQ(find_stop(begin, end, ScanPlan(c.stops)) - begin,
              static_cast<std::ptrdiff_t>(c.expected))
        << c.what;
  }
}

// Fills a range with bytes that do not stop, cycling through all of them so
// that every compared value and look-up slot is exercised, then puts one
// stop byte at each position in turn; also scans with no stop at all. The
// start takes every offset from 0 to 31 into an allocation aligned to at
// least 16 bytes, so every position within a 32-byte block.
TEST_P(ByteScanTest, EveryStopPositionLengthAndAlignment) {
  const std::vector<std::size_t> lengths = [] {
    std::vector<std::size_t> result;
    for (std::size_t length = 0; length <= 70; ++length) result.push_back(length);
    for (std::size_t length : {95, 96, 97, 127, 128, 129, 130, 159, 160, 161, 255, 256, 257})
      result.push_back(length);
    return result;
  }();
  for (const CharSet& stops : {SKIP_BLANKS, LINE_STOPS, HIGH_BYTES, CLASHING, EIGHT, NINE,
                               ALL_BUT_EIGHT, ALL_BUT_CLASHING, DIGITS, NOT_DIGITS}) {
    std::vector<unsigned char> passing;
    std::vector<unsigned char> stopping;
    for (unsigned value = 0; value < 256; ++value)
      (stops.contains(static_cast<unsigned char>(value)) ? stopping : passing)
          .push_back(static_cast<unsigned char>(value));
    const ScanPlan plan(stops);
    std::size_t round = 0;
    for (std::size_t offset = 0; offset < 32; ++offset) {
      for (std::size_t length : lengths) {
        // Exactly as large as the range, so that a sanitizer build sees
        // any load past its end.
        std::unique_ptr<unsigned char[]> storage(new unsigned char[offset + length]);
        unsigned char* begin = storage.get() + offset;
        for (std::size_t i = 0; i < length; ++i) begin[i] = passing[(i + round) % passing.size()];
        ASSERT_EQ(find_stop(begin, begin + length, plan), begin + length)
            << "no stop, offset " << offset << ", length " << length;
        for (std::size_t at = 0; at < length; ++at, ++round) {
          unsigned char kept = begin[at];
          begin[at] = stopping[round % stopping.size()];
          ASSERT_EQ(find_stop(begin, begin + length, plan) - begin, static_cast<std::ptrdiff_t>(at))
              << "offset " << offset << ", length " << length << ", byte " << int{begin[at]};
          begin[at] = kept;
        }
      }
    }
  }
}

// Runs of one byte are passed over by whole groups of blocks; a run that
// ends in a stop, or in another byte that does not stop, must hand over to
// the full match at the right place.
TEST_P(ByteScanTest, RunsOfOneByte) {
  const ScanPlan skip(SKIP_BLANKS);
  const ScanPlan line(LINE_STOPS);
  for (std::size_t length = 1; length <= 300; ++length) {
    for (std::size_t change = 0; change < length; change += 1 + change / 16) {
      std::string bytes(length, ' ');
      const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
      const auto* end = begin + length;
      bytes[change] = 'x';
      EXPECT_EQ(find_stop(begin, end, skip) - begin, static_cast<std::ptrdiff_t>(change))
          << "spaces, length " << length;
      EXPECT_EQ(find_stop(begin, end, line) - begin, static_cast<std::ptrdiff_t>(length))
          << "spaces and x, length " << length;
      bytes[change] = '\t';
      EXPECT_EQ(find_stop(begin, end, skip), end) << "spaces and a tab, length " << length;
      if (change + 1 < length) {
        bytes[length - 1] = '\x1a';
        EXPECT_EQ(find_stop(begin, end, skip) - begin, static_cast<std::ptrdiff_t>(length - 1))
            << "spaces, a tab, Ctrl-Z last, length " << length;
        bytes[length - 1] = '\n';
        EXPECT_EQ(find_stop(begin, end, line) - begin, static_cast<std::ptrdiff_t>(length - 1))
            << "spaces, a tab, LF last, length " << length;
      }
    }
  }
}

// Two stops in one block: the first one wins, wherever the pair falls.
TEST_P(ByteScanTest, TheEarlierOfTwoStopsWins) {
  const ScanPlan plan(LINE_STOPS);
  for (std::size_t first = 0; first < 130; ++first) {
    std::string bytes(140, 'x');
    bytes[first] = '\r';
    bytes[first + 1 + first % 9] = '\n';
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    EXPECT_EQ(find_stop(begin, begin + bytes.size(), plan) - begin,
              static_cast<std::ptrdiff_t>(first));
  }
}

// The sets above are chosen to reach every kind of kernel; this keeps them so.
TEST(ScanPlanForms, TheTestSetsCoverEveryForm) {
  using Kind = ScanPlan::Kind;
  struct Form {
    const CharSet& stops;
    Kind kind;
    int lookup_shift;
  };
  for (const Form& form : {Form{SKIP_BLANKS, Kind::unlisted, 0}, Form{LINE_STOPS, Kind::listed, 1},
                           Form{HIGH_BYTES, Kind::listed, 1}, Form{CLASHING, Kind::listed, -1},
                           Form{EIGHT, Kind::listed, -1}, Form{NINE, Kind::table, -1},
                           Form{ALL_BUT_EIGHT, Kind::unlisted, -1},
                           Form{ALL_BUT_CLASHING, Kind::unlisted, -1},
                           Form{DIGITS, Kind::table, -1}}) {
    ScanPlan plan(form.stops);
    EXPECT_EQ(plan.kind, form.kind);
    EXPECT_EQ(plan.lookup_shift, form.lookup_shift);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, ByteScanTest, ::testing::ValuesIn(available_scan_paths()),
                         [](const ::testing::TestParamInfo<ScanPath>& info) {
                           return name_of(info.param);
                         });

TEST(ScanPathChoice, ScalarFirstAndANameForcesItsPath) {
  std::vector<ScanPath> paths = available_scan_paths();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.front(), ScanPath::scalar);
  for (ScanPath path : paths) {
    force_scan_path_named(name_of(path));
    EXPECT_EQ(active_scan_path(), path);
  }
  force_scan_path_named("scalar");
  for (const char* ignored : {"", "AVX2", "neon", "sse2 "}) {
    force_scan_path_named(ignored);
    EXPECT_EQ(active_scan_path(), ScanPath::scalar) << '"' << ignored << '"';
  }
  force_scan_path(paths.back());
}

// The CPU test of the library against the system's own account of the CPU:
// the AVX2 path is offered exactly where the kernel lists the avx2 flag
// (it lists it only where the CPU has it and the AVX registers are saved).
TEST(ScanPathChoice, OffersAvx2ExactlyWhereTheSystemListsIt) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  ASSERT_TRUE(cpuinfo) << "no /proc/cpuinfo to compare with";
  bool listed = false;
  for (std::string line; std::getline(cpuinfo, line) && !listed;)
    if (line.rfind("flags", 0) == 0) listed = (line + " ").find(" avx2 ") != std::string::npos;
  std::vector<ScanPath> paths = available_scan_paths();
  bool offered = std::find(paths.begin(), paths.end(), ScanPath::avx2) != paths.end();
  EXPECT_EQ(offered, listed);
}

}  // namespace

void PrintTo(ScanPath path, std::ostream* out) { *out << name_of(path); }

}  // namespace checker::detail
