// The multiset behind unordered against a plain model, and the built
// binary on answers and outputs far larger than its read buffer, where the
// tokens go to the multiset a batch at a time from the buffered bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "process.h"
#include "token_multiset.h"

namespace checker::testing {
namespace {

using stock::TokenMultiset;

// Items that meet each edge of the slots: up to eight bytes inline, nine
// and more in the arena, 255 and more past the length kept in the slot,
// NUL bytes, and long items that share their first eight bytes.
std::vector<std::string> edge_items() {
  std::vector<std::string> items = {"a",         "ab",         "12345678",        "123456789",
                                    "1234567",   std::string("\0", 1), std::string("a\0", 2),
                                    std::string("a\0b", 3),    "prefix__one",     "prefix__two",
                                    "prefix__",  std::string(254, 'x'), std::string(255, 'x'),
                                    std::string(256, 'x'),     std::string(300, 'y')};
  return items;
}

TEST(TokenMultiset, CountsEachItemAsTheModelDoes) {
  std::mt19937_64 random(7);
  std::vector<std::string> pool = edge_items();
  for (int i = 0; i < 3000; ++i) pool.push_back(std::to_string(random() % 100000) + (i % 3 ? "" : "tail"));
  TokenMultiset multiset;
  std::map<std::string, int> model;
  std::uint64_t total = 0;
  // Enough additions to grow the table several times.
  for (int i = 0; i < 20000; ++i) {
    const std::string& item = pool[random() % pool.size()];
    multiset.add(item);
    ++model[item];
    ++total;
  }
  EXPECT_EQ(multiset.remaining(), total);
  EXPECT_EQ(multiset.longest(), 300u);
  for (int i = 0; i < 40000; ++i) {
    const std::string& item = pool[random() % pool.size()];
    bool held = model[item] > 0;
    ASSERT_EQ(multiset.remove(item), held) << "item of " << item.size() << " bytes";
    if (held) {
      --model[item];
      --total;
    }
  }
  EXPECT_EQ(multiset.remaining(), total);
  ASSERT_GT(total, 0u);
  std::string left(multiset.any_remaining());
  EXPECT_GT(model[left], 0);
}

TEST(TokenMultiset, TellsItemsThatShareBytesApart) {
  TokenMultiset multiset;
  for (const std::string& item : edge_items()) multiset.add(item);
  // Never added: each differs from an added one in length or in a byte.
  for (std::string absent : {std::string("a\0\0", 3), std::string("12345678\0", 9), std::string("prefix__thr"),
                             std::string(257, 'x'), std::string(299, 'y') + "z", std::string("b")})
    EXPECT_FALSE(multiset.remove(absent)) << absent.size() << " bytes";
  EXPECT_FALSE(multiset.remove(""));
  for (const std::string& item : edge_items()) EXPECT_TRUE(multiset.remove(item)) << item.size() << " bytes";
  for (const std::string& item : edge_items()) EXPECT_FALSE(multiset.remove(item)) << item.size() << " bytes";
  EXPECT_EQ(multiset.remaining(), 0u);
  EXPECT_TRUE(multiset.any_remaining().empty());
}

TEST(TokenMultiset, AnEmptyMultisetHoldsNothing) {
  TokenMultiset multiset;
  EXPECT_FALSE(multiset.remove("a"));
  EXPECT_EQ(multiset.remaining(), 0u);
  EXPECT_TRUE(multiset.any_remaining().empty());
  multiset.prefetch(TokenMultiset::hash_of("a"));  // a hint, even with no table yet
}

// A large answer and its output: `count` tokens, the output a shuffle of
// the answer's, blanks varied so that tokens fall across the read
// buffer's ends.
struct LargeFiles {
  std::vector<std::string> answer_tokens;
  std::vector<std::string> output_tokens;
};

LargeFiles large_files(std::size_t count) {
  std::mt19937_64 random(11);
  LargeFiles files;
  for (std::size_t i = 0; i < count; ++i) {
    std::string token = std::to_string(random() % (count / 2));
    if (i % 7 == 0) token += "-and-a-longer-tail";
    files.answer_tokens.push_back(token);
  }
  files.output_tokens = files.answer_tokens;
  std::shuffle(files.output_tokens.begin(), files.output_tokens.end(), random);
  return files;
}

std::string joined(const std::vector<std::string>& tokens) {
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    text += tokens[i];
    text += i % 5 == 4 ? "\r\n" : i % 3 == 0 ? "  " : " ";
  }
  return text;
}

struct Place {
  std::uint64_t line, column;
};

// Where token `index` (from 0) of `tokens` starts in joined(tokens).
Place place_in_joined(const std::vector<std::string>& tokens, std::size_t index) {
  std::string text = joined(tokens);
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) start += tokens[i].size() + (i % 5 == 4 ? 2 : i % 3 == 0 ? 2 : 1);
  std::uint64_t line = 1 + static_cast<std::uint64_t>(std::count(text.begin(), text.begin() + start, '\n'));
  std::size_t line_start = text.rfind('\n', start == 0 ? 0 : start - 1);
  std::uint64_t column = line_start == std::string::npos || start == 0 ? start + 1 : start - line_start;
  return {line, column};
}

RunResult run_unordered(const TemporaryDirectory& directory, const std::string& output, const std::string& answer) {
  RunOptions options;
  options.arguments = {directory.write("input.txt", ""), directory.write("output.txt", output),
                       directory.write("answer.txt", answer)};
  return run_program(UNORDERED_BINARY, options);
}

constexpr std::size_t LARGE_COUNT = 200000;  // about 1.3 MB a file: many buffers

TEST(UnorderedLarge, AcceptsAShuffleOfTheAnswer) {
  LargeFiles files = large_files(LARGE_COUNT);
  TemporaryDirectory directory;
  RunResult run = run_unordered(directory, joined(files.output_tokens), joined(files.answer_tokens));
  EXPECT_EQ(run.exit_code, 0) << run.stderr_bytes;
}

TEST(UnorderedLarge, NamesTheFirstTokenTheAnswerDoesNotHold) {
  LargeFiles files = large_files(LARGE_COUNT);
  // Deep in the output, one token the answer lacks, and past it another.
  for (std::size_t index : {std::size_t{0}, std::size_t{1}, LARGE_COUNT / 2 + 3, LARGE_COUNT - 1}) {
    std::vector<std::string> output = files.output_tokens;
    output[index] = "absent";
    if (index + 5 < output.size()) output[index + 5] = "absent-too";
    TemporaryDirectory directory;
    RunResult run = run_unordered(directory, joined(output), joined(files.answer_tokens));
    Place place = place_in_joined(output, index);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.stderr_bytes.find("token " + std::to_string(index + 1) + " (output line " +
                                    std::to_string(place.line) + ", column " + std::to_string(place.column) +
                                    "): found \"absent\""),
              std::string::npos)
        << "token " << index + 1 << ": " << run.stderr_bytes;
  }
}

TEST(UnorderedLarge, CountsEveryOccurrence) {
  LargeFiles files = large_files(LARGE_COUNT);
  TemporaryDirectory directory;
  // One occurrence too many of a token the answer holds, at the end: the
  // answer has run out of it there.
  std::vector<std::string> output = files.output_tokens;
  output.push_back(files.answer_tokens[3]);
  RunResult run = run_unordered(directory, joined(output), joined(files.answer_tokens));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.stderr_bytes.find("token " + std::to_string(output.size()) + " "), std::string::npos)
      << run.stderr_bytes;
  // One occurrence missing.
  output.pop_back();
  output.erase(output.begin() + LARGE_COUNT / 3);
  run = run_unordered(directory, joined(output), joined(files.answer_tokens));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.stderr_bytes.find("the output lacks 1 token(s) of the answer"), std::string::npos)
      << run.stderr_bytes;
}

TEST(UnorderedLarge, ATokenLongerThanTheAnswersLongestIsNotRead) {
  LargeFiles files = large_files(1000);
  std::vector<std::string> output = files.output_tokens;
  output[500] = std::string(100000, '7');
  TemporaryDirectory directory;
  RunResult run = run_unordered(directory, joined(output), joined(files.answer_tokens));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.stderr_bytes.find("token 501 "), std::string::npos) << run.stderr_bytes.substr(0, 200);
  EXPECT_NE(run.stderr_bytes.find("...\""), std::string::npos) << run.stderr_bytes.substr(0, 200);
}

}  // namespace
}  // namespace checker::testing
