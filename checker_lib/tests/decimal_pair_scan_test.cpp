// The reals' pair scan against a plain statement of what it reads, on
// every path this CPU runs: a table of texts around each limit, then
// random texts of digits, points, signs and blanks.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "checker/decimal_pair_scan.h"
#include "checker/scan_path.h"

namespace checker {
namespace {

// The plain decimal at the start of `text`, as the kernel's contract says,
// one byte at a time; false when there is none.
bool plain_decimal(const std::string& text, PlainDecimalText& read) {
  std::size_t at = 0;
  read = {};
  read.negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') ++at;
  int digits = 0;
  int points = 0;
  for (; at < text.size() && (text[at] == '.' || (text[at] >= '0' && text[at] <= '9')); ++at) {
    if (text[at] == '.') {
      ++points;
      continue;
    }
    ++digits;
    read.mantissa = read.mantissa * 10 + static_cast<std::uint64_t>(text[at] - '0');
    if (points == 1) ++read.fraction;
  }
  read.length = at;
  return at < 16 && points <= 1 && digits >= 1 && digits <= 15;
}

// Both texts padded with room before and after, as the kernel reads them.
struct Padded {
  std::vector<unsigned char> bytes;
  const unsigned char* at;
  explicit Padded(const std::string& text, unsigned char fill) : bytes(64, fill) {
    std::memcpy(bytes.data() + 16, text.data(), std::min<std::size_t>(text.size(), 32));
    at = bytes.data() + 16;
  }
};

void expect_as_stated(DecimalPairScan kernel, const std::string& first, const std::string& second) {
  SCOPED_TRACE("\"" + first + "\" and \"" + second + "\"");
  PlainDecimalText first_wanted, second_wanted, first_read, second_read;
  bool first_plain = plain_decimal(first, first_wanted);
  bool second_plain = plain_decimal(second, second_wanted);
  bool plain = first_plain && second_plain;
  // Whatever stands before the texts must not matter: digits there.
  Padded a(first, '7');
  Padded b(second, '7');
  ASSERT_EQ(kernel(a.at, b.at, first_read, second_read), plain);
  if (!plain) return;
  for (auto [read, wanted] : {std::pair{first_read, first_wanted}, std::pair{second_read, second_wanted}}) {
    EXPECT_EQ(read.mantissa, wanted.mantissa);
    EXPECT_EQ(read.fraction, wanted.fraction);
    EXPECT_EQ(read.negative, wanted.negative);
    EXPECT_EQ(read.length, wanted.length);
  }
}

class PairScan : public ::testing::TestWithParam<ScanPath> {};

TEST_P(PairScan, ReadsAsStated) {
  DecimalPairScan kernel = decimal_pair_scan(GetParam());
  if (GetParam() != ScanPath::avx2) {
    EXPECT_EQ(kernel, nullptr);
    return;
  }
  ASSERT_NE(kernel, nullptr);
  const std::string texts[] = {"0 ",
                               "5. ",
                               ".5 ",
                               ". ",
                               "- ",
                               "+1.25 ",
                               "-0.000 ",
                               "474.3540003 ",
                               "123456789012345 ",
                               "1234567890123456 ",
                               "12345678.9012345 ",
                               "-12345678.901234 ",
                               "-12345678.9012345 ",
                               "1.2.3 ",
                               "1..2 ",
                               "12e5 ",
                               "--1 ",
                               "+-1 ",
                               "1234567890123.4\n",
                               "12345678901234.5x",
                               std::string("7\0", 2) + "8"};
  for (const std::string& first : texts)
    for (const std::string& second : texts) expect_as_stated(kernel, first, second);
  std::mt19937 random(7);
  const char alphabet[] = "0123456789..-+ \n";
  for (int round = 0; round < 20000; ++round) {
    std::string pair[2];
    for (std::string& text : pair) {
      std::size_t length = random() % 20;
      for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
      text += ' ';
    }
    expect_as_stated(kernel, pair[0], pair[1]);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScanPath, PairScan, ::testing::ValuesIn(available_scan_paths()),
                         [](const auto& info) { return std::string(scan_path_name(info.param)); });

}  // namespace
}  // namespace checker
