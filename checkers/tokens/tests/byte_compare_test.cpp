// The prefix compares of the stock comparison on every scan path this CPU
// runs, against a byte-by-byte statement of their rules: for the folded one
// every pair of bytes at every place of a block and its tail, then random
// runs of letters in either case, digits and other bytes; for the short one
// a difference at every place and every limit.

#include "byte_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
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

INSTANTIATE_TEST_SUITE_P(EveryScanPath, FoldedPrefixTest, ::testing::ValuesIn(available_scan_paths()),
                         [](const auto& info) { return std::string(scan_path_name(info.param)); });

}  // namespace
}  // namespace checker::stock
