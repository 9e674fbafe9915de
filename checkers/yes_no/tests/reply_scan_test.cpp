// The reply scan on every path this CPU runs, against a model of its rule
// written token by token: tables of cases where a block scan can go wrong,
// every byte value at every place of a group, and random YES/NO-like bytes.

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "checker/scan_path.h"
#include "reply_scan.h"
#include "reply_model.h"

namespace {

using checker::stock::EqualReplies;
using checker::stock::LetterCase;
using checker::stock::REPLY_GROUP;
using checker::ScanPath;
using namespace checker::testing::reply_model;

EqualReplies scan(ScanPath path, const std::string& answer, const std::string& output,
                  LetterCase letters = LetterCase::same) {
  return checker::stock::equal_replies_on(path, reinterpret_cast<const unsigned char*>(answer.data()),
                                           reinterpret_cast<const unsigned char*>(output.data()),
                                           std::min(answer.size(), output.size()), letters);
}

std::string name_of(ScanPath path) { return std::string(checker::scan_path_name(path)); }

// YES and NO in a fixed mix, one blank between, to at least `size` bytes.
std::string replies_of(std::size_t size, const char* blank = " ") {
  std::string text;
  for (std::size_t k = 0; text.size() < size; ++k) {
    text += (k * 7) % 3 == 0 ? "NO" : "YES";
    text += blank;
  }
  return text;
}

struct Row {
  const char* name;
  std::string answer;
  std::string output;  // the answer's bytes when empty
  EqualReplies expected;
};

// `text` with `insert` put at `at`, and what follows moved on.
std::string with(std::string text, std::size_t at, const std::string& insert) {
  return text.insert(at, insert);
}

std::vector<Row> rows() {
  const std::string three = replies_of(3 * REPLY_GROUP);  // a little more than three groups
  std::vector<Row> table;
  // Text whose reply crosses the first group's edge: "YE|S".
  std::string across = std::string(REPLY_GROUP - 2, ' ') + "YES " + replies_of(2 * REPLY_GROUP);
  table.push_back({"reply_across_a_group_edge", across, "", model(across, across)});
  table.push_back({"shorter_than_a_group", "YES NO YES ", "", {0, 0}});
  table.push_back({"three_groups_of_replies", three, "", model(three, three)});
  std::string cases = three;
  for (std::size_t i = 0; i < cases.size(); i += 3) cases[i] = lower(cases[i]);
  table.push_back({"any_case", cases, "", model(cases, cases)});
  table.push_back({"tabs_and_crlf", replies_of(3 * REPLY_GROUP, "\t\r\n"), "",
                   model(replies_of(3 * REPLY_GROUP, "\t\r\n"), replies_of(3 * REPLY_GROUP, "\t\r\n"))});
  // Each of these as a token of the second group stops the scan at the
  // first group's last blank.
  for (const std::string& bad : {std::string("YESNO"), std::string("YE"), std::string("NOO"),
                                 std::string("Y"), std::string("N"), std::string("ES"), std::string("O"),
                                 std::string("YESS"), std::string("NNO"), std::string("YEZ"),
                                 std::string("MAYBE"), std::string("YESYES"), std::string("NOYES"),
                                 std::string("YES\0", 4), std::string("\x1a")}) {
    std::size_t at = REPLY_GROUP + 40;
    while (three[at - 1] != ' ') ++at;
    std::string text = with(three, at, bad + " ");
    // Only the first group is taken, as if nothing followed it.
    std::string first = text.substr(0, REPLY_GROUP);
    table.push_back({"stops_at_a_bad_token", text, "", model(first, first)});
  }
  std::string nul = with(three, REPLY_GROUP + 40, std::string(1, '\0'));
  table.push_back({"nul_byte", nul, "", model(nul, nul)});
  // A difference in the middle of the second group, a letter's case and a
  // blank: the first group is taken, the second not.
  std::string other = three;
  other[REPLY_GROUP + 64] = three[REPLY_GROUP + 64] == ' ' ? '\n' : lower(three[REPLY_GROUP + 64]);
  table.push_back({"difference_mid_group", three, other, model(three, other)});
  // The output in the other case throughout: byte for byte only what comes
  // before the first letter; with either case allowed, all of it. A
  // letter's case bit flipped on a blank, or on a byte of no class, is a
  // difference either way.
  std::string upper_case = three, lower_case = three;
  for (char& byte : lower_case) byte = lower(byte);
  table.push_back({"output_in_other_case", upper_case, lower_case, {0, 0}});
  std::string tab_as_space = three;
  tab_as_space[REPLY_GROUP + 60] = ' ';
  std::string with_tab = three;
  with_tab[REPLY_GROUP + 60] = '\t';
  table.push_back({"blank_differs_by_more_than_case", with_tab, tab_as_space, model(with_tab, tab_as_space)});
  table.push_back({"leading_blanks", std::string(300, '\n') + three, "",
                   model(std::string(300, '\n') + three, std::string(300, '\n') + three)});
  for (Row& row : table)
    if (row.output.empty()) row.output = row.answer;
  return table;
}

class ReplyScan : public ::testing::TestWithParam<ScanPath> {};

TEST_P(ReplyScan, TakesWhatTheRowSays) {
  for (const Row& row : rows()) {
    EXPECT_EQ(scan(GetParam(), row.answer, row.output), row.expected) << row.name;
    EXPECT_EQ(model(row.answer, row.output), row.expected) << row.name;
    EXPECT_EQ(scan(GetParam(), row.answer, row.output, LetterCase::either),
              model(row.answer, row.output, LetterCase::either))
        << row.name << ", either case";
  }
}

// Letters in either case: the whole of text whose output has every letter
// in the other case, and no more than byte for byte where a blank differs.
TEST_P(ReplyScan, TakesLettersInEitherCaseWhenAsked) {
  std::string answer = replies_of(3 * REPLY_GROUP), output = answer;
  for (char& byte : output) byte = lower(byte);
  EXPECT_EQ(scan(GetParam(), answer, output, LetterCase::either), model(answer, answer));
  output[REPLY_GROUP + 20] = answer[REPLY_GROUP + 20] == ' ' ? '\0' : static_cast<char>(answer[REPLY_GROUP + 20] ^ 1);
  std::string first = answer.substr(0, REPLY_GROUP);
  EXPECT_EQ(scan(GetParam(), answer, output, LetterCase::either), model(first, first));
}

// The counts the model gives for the plain rows: whole groups, cut after
// the last blank, and every reply before it.
TEST(ReplyScanModel, CountsRepliesUpToTheLastBlank) {
  std::string text = std::string(REPLY_GROUP - 4, ' ') + "YES NO" + std::string(REPLY_GROUP, ' ');
  EXPECT_EQ(model(text, text), (EqualReplies{REPLY_GROUP * 2, 2}));
  // "NO" cut by the end of the second group is left, and so is its start.
  std::string cut = std::string(2 * REPLY_GROUP - 2, ' ') + "NO YES";
  EXPECT_EQ(model(cut, cut), (EqualReplies{2 * REPLY_GROUP - 2, 0}));
}

// Every byte value at every place of the first two groups, in text that
// holds replies otherwise: the place checks each lane, the edges between
// blocks and the start (where the byte before is taken as a blank), the
// value each class. The text's blanks are spaces, or spaces in the first
// group and tabs, CR and LF after it, where a scan that starts with the
// blanks of most files must go on with all four.
TEST_P(ReplyScan, AgreesWithTheModelOnEveryByteAtEveryPlace) {
  const std::string spaced = replies_of(3 * REPLY_GROUP);
  const std::string mixed = spaced.substr(0, REPLY_GROUP) + replies_of(2 * REPLY_GROUP, "\t\r\n");
  for (const std::string& text : {spaced, mixed})
    for (std::size_t at = 0; at <= 2 * REPLY_GROUP; ++at)
      for (int value = 0; value < 256; ++value) {
        std::string answer = text;
        answer[at] = static_cast<char>(value);
        ASSERT_EQ(scan(GetParam(), answer, answer), model(answer, answer))
            << "byte " << value << " at " << at << (&text == &mixed ? ", mixed blanks" : "");
        // The output's byte with its case bit flipped, against either case.
        std::string output = answer;
        output[at] = static_cast<char>(value ^ 0x20);
        ASSERT_EQ(scan(GetParam(), answer, output, LetterCase::either), model(answer, output, LetterCase::either))
            << "byte " << value << " at " << at << ", output's case bit flipped";
      }
}

// Groups of spaces and LF, then groups with a tab or a CR, then a bad token
// or a difference some groups on: the scan takes every group up to the
// one that stops it, whichever blanks come first.
TEST_P(ReplyScan, TakesTabsAndCarriageReturnsAfterSpaces) {
  const std::string spaced = replies_of(3 * REPLY_GROUP, " "), lines = replies_of(3 * REPLY_GROUP, "\n");
  for (const char* other : {"\t", "\r\n", " \t", "\r"})
    for (std::size_t first = 0; first <= 4; ++first) {
      std::string answer = first % 2 == 0 ? spaced : lines;
      answer = answer.substr(0, first * REPLY_GROUP + 7) + replies_of(4 * REPLY_GROUP, other);
      ASSERT_EQ(scan(GetParam(), answer, answer), model(answer, answer)) << other << " from group " << first;
      std::string bad = answer;
      bad.insert(bad.size() - REPLY_GROUP - 10, "NOYES ");
      ASSERT_EQ(scan(GetParam(), bad, bad), model(bad, bad)) << other << " from group " << first << ", bad token";
      std::string output = answer;
      output[output.size() - 2 * REPLY_GROUP] ^= 0x20;
      ASSERT_EQ(scan(GetParam(), answer, output), model(answer, output))
          << other << " from group " << first << ", a difference";
    }
}

// Random bytes drawn mostly from the letters and blanks of replies, some
// output bytes changed.
TEST_P(ReplyScan, AgreesWithTheModelOnRandomReplies) {
  std::mt19937 random(11);
  const std::string pieces[] = {"YES", "NO", "yes", "No", "yEs", " ", "\n", "\r\n", "\t", "  "};
  const std::string odd = std::string("YESNOyesno\0\x1a\x0b\xd9\xce", 15);
  int taken_all = 0, stopped = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string answer;
    std::size_t size = random() % (6 * REPLY_GROUP);
    bool strict = random() % 2 == 0;
    while (answer.size() < size) {
      if (!strict && random() % 40 == 0)
        answer += odd[random() % odd.size()];
      else
        answer += pieces[random() % std::size(pieces)];
      if (answer.back() != ' ' && random() % 2 == 0) answer += ' ';
    }
    std::string output = answer;
    if (random() % 3 == 0 && !output.empty()) output[random() % output.size()] ^= 0x20;
    EqualReplies expected = model(answer, output);
    ASSERT_EQ(scan(GetParam(), answer, output), expected) << "round " << round;
    ASSERT_EQ(scan(GetParam(), answer, output, LetterCase::either), model(answer, output, LetterCase::either))
        << "round " << round << ", either case";
    bool whole = answer.size() - expected.length < REPLY_GROUP + 3;
    taken_all += whole;
    stopped += !whole;
  }
  // Both outcomes come up often, or the rounds would test little.
  EXPECT_GT(taken_all, 300);
  EXPECT_GT(stopped, 300);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, ReplyScan,
                         ::testing::ValuesIn(checker::available_scan_paths()),
                         [](const ::testing::TestParamInfo<ScanPath>& info) { return name_of(info.param); });

}  // namespace
