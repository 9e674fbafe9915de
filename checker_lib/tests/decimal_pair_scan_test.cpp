// The reals' pair scan against a plain statement of what it reads, on
// every path this CPU runs: a table of texts around each limit, then
// random texts of digits, points, signs and blanks, then random decimals;
// each decimal it reads also against the general parser's value.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "checker/decimal_pair_scan.h"
#include "checker/numbers.h"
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
  bool large = false;  // the digits make 10^16 or more
  for (; at < text.size() && (text[at] == '.' || (text[at] >= '0' && text[at] <= '9')); ++at) {
    if (text[at] == '.') {
      ++points;
      continue;
    }
    ++digits;
    read.mantissa = read.mantissa * 10 + static_cast<std::uint64_t>(text[at] - '0');
    if (read.mantissa >= 10000000000000000ull) {
      large = true;
      read.mantissa = 0;
    }
    if (points == 1) ++read.fraction;
  }
  read.length = at;
  return at < 32 && points <= 1 && digits >= 1 && read.fraction <= 22 && !large &&
         read.mantissa <= (std::uint64_t{1} << 53);
}

// Both texts padded with room before and after, as the kernel reads them.
struct Padded {
  std::vector<unsigned char> bytes;
  const unsigned char* at;
  explicit Padded(const std::string& text, unsigned char fill) : bytes(2 * DECIMAL_PAIR_READ + 64, fill) {
    std::memcpy(bytes.data() + DECIMAL_PAIR_READ, text.data(), std::min<std::size_t>(text.size(), 64));
    at = bytes.data() + DECIMAL_PAIR_READ;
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
  for (auto [read, wanted, text] : {std::tuple{first_read, first_wanted, first},
                                     std::tuple{second_read, second_wanted, second}}) {
    EXPECT_EQ(read.mantissa, wanted.mantissa);
    EXPECT_EQ(read.fraction, wanted.fraction);
    EXPECT_EQ(read.negative, wanted.negative);
    EXPECT_EQ(read.length, wanted.length);
    // The one division of the exact mantissa by the exact power of ten is
    // the general parser's correctly rounded value.
    double power = 1;
    for (int k = 0; k < read.fraction; ++k) power *= 10;
    double value = static_cast<double>(read.mantissa) / power;
    Parsed<double> parsed = parse_real(std::string_view(text).substr(0, read.length));
    ASSERT_EQ(parsed.status, ParseStatus::ok);
    EXPECT_EQ(read.negative ? -value : value, parsed.value);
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
                               "-397534.234862034 ",
                               "-0.000152446268120077 ",
                               "0.000000000000000000000000001 ",
                               "-0.00000000000000000000000001 ",
                               "00000000000000009999999999999999 ",
                               "0000000000000000999999999999999 ",
                               "-000000000000000999999999999999 ",
                               "-000000000000000.99999999999999 ",
                               "9999999999999999.5 ",
                               "10000000000000000 ",
                               "9007199254740992 ",
                               "9007199254740993 ",
                               "-9007199.254740993 ",
                               "0.0000000000000000000001 ",
                               "0.00000000000000000000001 ",
                               "1.000000000000000000000000000001 ",
                               "100000000000000.0000000000000000 ",
                               "123456789012345678901234567890 ",
                               std::string("7\0", 2) + "8"};
  for (const std::string& first : texts)
    for (const std::string& second : texts) expect_as_stated(kernel, first, second);
  std::mt19937 random(7);
  const char alphabet[] = "0123456789..-+ \n";
  for (int round = 0; round < 20000; ++round) {
    std::string pair[2];
    for (std::string& text : pair) {
      std::size_t length = random() % 36;
      for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
      text += ' ';
    }
    expect_as_stated(kernel, pair[0], pair[1]);
  }
  // Decimals as programs print them, long ones among them: a sign or not,
  // leading zeros, digits, one point or none, 1 to 34 bytes.
  for (int round = 0; round < 20000; ++round) {
    std::string pair[2];
    for (std::string& text : pair) {
      if (random() % 4 == 0) text += random() % 2 ? '-' : '+';
      std::size_t zeros = random() % 4 == 0 ? random() % 20 : random() % 3;
      std::size_t digits = random() % 20;
      text.append(zeros, '0');
      for (std::size_t i = 0; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
      if (random() % 4 != 0) text.insert(text.begin() + static_cast<std::ptrdiff_t>(random() % (text.size() + 1)), '.');
      text += random() % 2 ? ' ' : '\n';
    }
    expect_as_stated(kernel, pair[0], pair[1]);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScanPath, PairScan, ::testing::ValuesIn(available_scan_paths()),
                         [](const auto& info) { return std::string(scan_path_name(info.param)); });

}  // namespace
}  // namespace checker
