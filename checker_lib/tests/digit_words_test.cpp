// The word arithmetic of the typed reads' inline paths against the plain
// byte-by-byte answers: every byte value at every place of a word, after
// digits and before bytes of every kind.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "checker/digit_words.h"

namespace {

using checker::detail::digit_word_at;

TEST(DigitWord, FlagsTheFirstByteThatIsNoDigitAndNoneBefore) {
  std::mt19937 random(8);
  for (int place = 0; place < 8; ++place) {
    for (int byte = 0; byte < 256; ++byte) {
      for (int round = 0; round < 4; ++round) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(i < place ? '0' + random() % 10 : random());
        bytes[place] = static_cast<unsigned char>(byte);
        if (round == 0)
          for (int i = place + 1; i < 8; ++i) bytes[i] = '9';
        bool digit = byte >= '0' && byte <= '9';
        checker::detail::DigitWord word = digit_word_at(bytes);
        if (digit && place == 7 && round == 0) {
          EXPECT_EQ(word.flags, 0u);
        } else if (!digit) {
          ASSERT_NE(word.flags, 0u) << place << " " << byte;
          EXPECT_EQ(std::countr_zero(word.flags) / 8, place) << place << " " << byte;
        } else {
          // No flag up to and including this byte.
          const std::uint64_t through = place == 7 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * place + 8)) - 1;
          EXPECT_EQ(word.flags & through, 0u) << place << " " << byte;
        }
        // The digits before it are their digit values.
        for (int i = 0; i < place; ++i) {
          EXPECT_EQ((word.values >> (8 * i)) & 0xFF, static_cast<std::uint64_t>(bytes[i] - '0'));
        }
      }
    }
  }
}

}  // namespace
