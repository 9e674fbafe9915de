// The prefix compares of the stock comparison on every scan path this CPU
// runs, against a byte-by-byte statement of their rules: for the folded one
// every pair of bytes at every place of a block and its tail, then random
// runs of letters in either case, digits and other bytes; for the short one
// a difference at every place and every limit; for the ones that pass a
// CR before an LF, plain and folded, every line end and other difference
// at every place of their steps and of the runs' ends, then random runs of
// line ends, blanks and letters in either case.

#include "byte_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace checker::stock {
namespace {

// Equal, or one ASCII letter in its two cases.
bool agree(unsigned char a, unsigned char b) {
  auto lower = [](unsigned char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
  };
  return a == b || (lower(a) == lower(b) && lower(a) >= 'a' && lower(a) <= 'z');
}

std::size_t stated_prefix(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                          std::size_t count) {
  std::size_t i = 0;
  while (i < count && agree(a[i], b[i])) ++i;
  return i;
}

class FoldedPrefixTest : public ::testing::TestWithParam<ScanPath> {};

TEST_P(FoldedPrefixTest, EveryPairOfBytesAtEveryPlace) {
  const FoldedPrefix prefix = folded_prefix_on(GetParam());
  constexpr std::size_t LENGTH = 40;
  std::vector<unsigned char> a(LENGTH, 'q'), b(LENGTH, 'Q');
  for (std::size_t place : {0u, 7u, 8u, 15u, 16u, 17u, 31u, 32u, 39u})
    for (unsigned x = 0; x < 256; ++x)
      for (unsigned y = 0; y < 256; ++y) {
        a[place] = static_cast<unsigned char>(x);
        b[place] = static_cast<unsigned char>(y);
        for (std::size_t count : {LENGTH, place + 1})
          ASSERT_EQ(prefix(a.data(), b.data(), count), stated_prefix(a, b, count))
              << "place " << place << ", bytes " << x << " and " << y << ", count " << count;
        a[place] = 'q';
        b[place] = 'Q';
      }
}

TEST_P(FoldedPrefixTest, RandomRuns) {
  const FoldedPrefix prefix = folded_prefix_on(GetParam());
  std::mt19937 random(22);
  const std::string alphabet = "abyzABYZ09@[`{ \n\x80\xC1\xDA\xFA";
  for (int round = 0; round < 20000; ++round) {
    std::size_t length = random() % 100;
    std::vector<unsigned char> a(length), b(length);
    for (std::size_t i = 0; i < length; ++i) {
      a[i] = static_cast<unsigned char>(alphabet[random() % alphabet.size()]);
      // Mostly the same byte or its other case, now and then another one.
      unsigned roll = random() % 64;
      b[i] = roll == 0 ? static_cast<unsigned char>(random()) : roll < 32 ? a[i] : a[i] ^ 0x20;
    }
    std::size_t count = length == 0 ? 0 : random() % (length + 1);
    ASSERT_EQ(prefix(a.data(), b.data(), count), stated_prefix(a, b, count)) << "round " << round;
  }
}

// The short prefix: equal bytes only, at most SHORT_PREFIX of them.
TEST_P(FoldedPrefixTest, ShortPrefixStopsAtTheFirstDifferenceOrItsLimit) {
  const ShortPrefix prefix = short_prefix_on(GetParam());
  const std::size_t length = SHORT_PREFIX + 40;
  std::vector<unsigned char> a(length, 'q');
  for (std::size_t place = 0; place < length; ++place)
    for (unsigned other : {0u, unsigned{'Q'}, unsigned{'r'}, 0x80u, 0xF1u}) {
      std::vector<unsigned char> b = a;
      b[place] = static_cast<unsigned char>(other);
      for (std::size_t count : {length, place, place + 1, std::size_t{15}, std::size_t{17}}) {
        std::size_t stated = std::min({place, count, SHORT_PREFIX});
        ASSERT_EQ(prefix(a.data(), b.data(), count), stated) << "place " << place << ", count " << count;
      }
    }
}

// The line-end prefix's rule byte by byte; `folded`: as for the folded prefix.
PrefixEnd stated_line_end_prefix(const std::string& a, const std::string& b, PrefixEnd from, bool folded) {
  std::size_t i = from.a, j = from.b;
  while (i < a.size() && j < b.size()) {
    if (folded ? agree(static_cast<unsigned char>(a[i]), static_cast<unsigned char>(b[j])) : a[i] == b[j]) {
      ++i;
      ++j;
    } else if (a[i] == '\n' && b[j] == '\r' && j + 1 < b.size() && b[j + 1] == '\n') {
      ++j;
    } else if (b[j] == '\n' && a[i] == '\r' && i + 1 < a.size() && a[i + 1] == '\n') {
      ++i;
    } else {
      break;
    }
  }
  return {i, j};
}

std::span<const unsigned char> bytes_of(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

void expect_line_end_prefix(LineEndPrefix prefix, bool folded, const std::string& a, const std::string& b,
                            PrefixEnd from, const std::string& what) {
  const PrefixEnd found = prefix(bytes_of(a), bytes_of(b), from);
  const PrefixEnd stated = stated_line_end_prefix(a, b, from, folded);
  ASSERT_EQ(found.a, stated.a) << what;
  ASSERT_EQ(found.b, stated.b) << what;
  // Either way round: the CR LF side may be either one.
  const PrefixEnd swapped = prefix(bytes_of(b), bytes_of(a), {from.b, from.a});
  ASSERT_EQ(swapped.a, stated.b) << what << ", swapped";
  ASSERT_EQ(swapped.b, stated.a) << what << ", swapped";
}

// One line of `length` bytes in each run, `b`'s ending in CR LF, then a
// second line; the first line's end, a difference of another kind, or a
// lone CR at every place, with each run cut at every length around it.
TEST_P(FoldedPrefixTest, LineEndPrefixAtEveryPlace) {
  for (bool folded : {false, true}) {
    const LineEndPrefix prefix = folded ? folded_line_end_prefix_on(GetParam()) : line_end_prefix_on(GetParam());
    for (std::size_t length = 0; length < 140; ++length) {
      // Letters in their other case on one side: equal only when folded.
      const std::string line(length, 'q'), other(length, 'Q');
      const std::vector<std::pair<std::string, std::string>> pairs = {
          {line + "\n8", line + "\r\n8"},      // passed
          {line + "\n8", other + "\r\n8"},     // passed when folded
          {line + "\n8", line + "\r\r\n8"},    // CR CR LF: stops at the first CR
          {line + "\n8", line + "\r8"},        // CR without LF
          {line + "\n8", line + "\r"},         // a CR that ends its run
          {line + "\r\n8", line + "\r\n8"},    // equal
          {line + " \n8", line + "\r\n8"},     // another blank before the LF
          {line + "\n8", line + "9\r\n8"},     // a token byte more
          {line + "\n\n", line + "\r\n\r\n"},  // two line ends in a row
          {line + "\n[", line + "\r\n{"},      // a case pair of no letters
      };
      for (const auto& [a, b] : pairs)
        for (std::size_t cut_a = length; cut_a <= a.size(); ++cut_a)
          for (std::size_t cut_b = length; cut_b <= b.size(); ++cut_b)
            for (std::size_t from : {std::size_t{0}, length / 2, length})
              expect_line_end_prefix(prefix, folded, a.substr(0, cut_a), b.substr(0, cut_b), {from, from},
                                     "length " + std::to_string(length) + ", cuts " + std::to_string(cut_a) + " " +
                                         std::to_string(cut_b) + ", from " + std::to_string(from) +
                                         (folded ? ", folded" : ""));
    }
  }
}

TEST_P(FoldedPrefixTest, LineEndPrefixOnRandomRuns) {
  for (bool folded : {false, true}) {
    const LineEndPrefix prefix = folded ? folded_line_end_prefix_on(GetParam()) : line_end_prefix_on(GetParam());
    std::mt19937 random(22);
    const std::string alphabet = "0123456789.- \t\r\n\x1a\x0bazAZ@[`{\xC1\xE1";
    for (int round = 0; round < 20000; ++round) {
      // Lines of random length, one file's ending in CR LF at random, and
      // now and then a byte changed, left out or put in on one side.
      std::string a, b;
      const std::size_t lines = random() % 12;
      for (std::size_t line = 0; line < lines; ++line) {
        const std::size_t length = random() % 90;
        for (std::size_t k = 0; k < length; ++k) {
          const char byte = alphabet[random() % alphabet.size()];
          a += byte;
          b += byte;
          if (random() % 200 == 0) b.back() = alphabet[random() % alphabet.size()];
          if (random() % 4 == 0) b.back() ^= 0x20;
          if (random() % 400 == 0) b += '\r';
        }
        a += '\n';
        b += random() % 8 == 0 ? "\n" : "\r\n";
        if (random() % 2 == 0) std::swap(a, b);
      }
      const std::size_t from = a.empty() || b.empty() ? 0 : random() % std::min(a.size(), b.size());
      expect_line_end_prefix(prefix, folded, a, b, {from, from},
                             "round " + std::to_string(round) + (folded ? ", folded" : ""));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScanPath, FoldedPrefixTest, ::testing::ValuesIn(available_scan_paths()),
                         [](const auto& info) { return std::string(scan_path_name(info.param)); });

}  // namespace
}  // namespace checker::stock
