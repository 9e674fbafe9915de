// The stock checkers under the judges' protocols against models of those
// judges' own comparisons, written from their documentation: tokens and
// reals under ICPC against the default output validator's rules, lines
// under CMS against its white diff. Random answers, outputs made from them
// with small changes, and random flags; every verdict must be the model's.
//
// The texts' blanks are the C locale's (space, tab, LF, CR LF, VT, FF), and
// their tokens words, some holding byte 26 or made of it alone, and decimal
// reals: under these protocols the files are read as those judges read them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "process.h"

namespace {

using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::run_program;
using checker::testing::TemporaryDirectory;

const std::string TOKENS = TOKENS_BINARY;
const std::string REALS = REALS_BINARY;
const std::string LINES = LINES_BINARY;

constexpr int CASES = 600;

bool is_c_space(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

// A file as alternating blanks and tokens: blanks[0] token[0] blanks[1] ...
// token[n-1] blanks[n].
struct Split {
  std::vector<std::string> blanks;
  std::vector<std::string> tokens;
};

Split split(const std::string& text) {
  Split parts;
  std::size_t at = 0;
  for (;;) {
    std::size_t start = at;
    while (at < text.size() && is_c_space(text[at])) ++at;
    parts.blanks.push_back(text.substr(start, at - start));
    if (at == text.size()) return parts;
    start = at;
    while (at < text.size() && !is_c_space(text[at])) ++at;
    parts.tokens.push_back(text.substr(start, at - start));
  }
}

// The value of a decimal real as the default validator's sscanf reads one
// whole token; nullopt for any other token.
std::optional<double> real_of(const std::string& token) {
  char* end = nullptr;
  double value = std::strtod(token.c_str(), &end);
  if (token.empty() || end != token.c_str() + token.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool equal_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The default validator's flags as one call gives them.
struct Flags {
  bool case_sensitive = false;
  bool space_change_sensitive = false;
  std::optional<double> absolute;  // float_absolute_tolerance, or float_tolerance
  std::optional<double> relative;  // float_relative_tolerance, or float_tolerance
  std::vector<std::string> words;  // as the call spells them
};

// The default validator's verdict: true for accepted. Tokens compare as
// reals when a float flag is given and the answer's token is a real, within
// either bound (an unset one is off); as strings otherwise, ignoring case
// unless case_sensitive. Under space_change_sensitive the blanks must be the
// answer's, but for one final LF that one file has and the other has not,
// as the stock checkers state for their exact-space rule.
bool default_validator_accepts(const std::string& answer, const std::string& output, const Flags& flags) {
  Split expected = split(answer);
  Split found = split(output);
  if (expected.tokens.size() != found.tokens.size()) return false;
  bool floats = flags.absolute || flags.relative;
  for (std::size_t i = 0; i < expected.tokens.size(); ++i) {
    const std::string& wanted = expected.tokens[i];
    const std::string& given = found.tokens[i];
    std::optional<double> wanted_real = floats ? real_of(wanted) : std::nullopt;
    if (wanted_real) {
      std::optional<double> given_real = real_of(given);
      if (!given_real) return false;
      double error = std::fabs(*wanted_real - *given_real);
      bool within = (flags.absolute && error <= *flags.absolute) ||
                    (flags.relative && error <= *flags.relative * std::fabs(*wanted_real));
      if (!within) return false;
    } else if (flags.case_sensitive ? wanted != given : !equal_ignoring_case(wanted, given)) {
      return false;
    }
  }
  if (!flags.space_change_sensitive) return true;
  std::size_t last = expected.blanks.size() - 1;
  for (std::size_t i = 0; i < last; ++i)
    if (expected.blanks[i] != found.blanks[i]) return false;
  const std::string& a = expected.blanks[last];
  const std::string& b = found.blanks[last];
  return a == b || a == b + "\n" || b == a + "\n";
}

// CMS's white diff: line by line (a line ends at LF), each with its runs of
// blanks made one and its leading and trailing blanks dropped; where one
// file has no more lines, the other's must be blank.
bool white_diff_accepts(const std::string& answer, const std::string& output) {
  auto lines_of = [](const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      end = end == std::string::npos ? text.size() : end + 1;
      lines.push_back(text.substr(at, end - at));
      at = end;
    }
    return lines;
  };
  auto canonical = [](const std::string& line) {
    Split parts = split(line);
    std::string joined;
    for (const std::string& token : parts.tokens) joined += (joined.empty() ? "" : " ") + token;
    return joined;
  };
  std::vector<std::string> expected = lines_of(answer);
  std::vector<std::string> found = lines_of(output);
  for (std::size_t i = 0; i < expected.size() || i < found.size(); ++i) {
    std::string wanted = i < expected.size() ? canonical(expected[i]) : "";
    std::string given = i < found.size() ? canonical(found[i]) : "";
    if (wanted != given) return false;
  }
  return true;
}

class Texts {
 public:
  std::string token() {
    switch (pick(6)) {
      case 0: return std::to_string(static_cast<int>(pick(101)) - 50);
      case 1: return fixed_point(pick(7));
      case 2: {
        char digits[48];
        std::snprintf(digits, sizeof digits, "%.*e", static_cast<int>(pick(10)), uniform(-1e6, 1e6));
        return digits;
      }
      case 3: return std::string(pick(2) == 0 ? "." : "") + std::to_string(pick(1000)) + (pick(2) == 0 ? "." : "");
      default: {
        std::string word;
        for (std::size_t length = 1 + pick(4); length > 0; --length) word += "aAbBz1\x1A"[pick(pick(4) == 0 ? 7 : 6)];
        return word;
      }
    }
  }
  // The token a program might print for `token`: the same, its case changed,
  // a real moved by a small error, or another token.
  std::string changed(const std::string& token) {
    std::size_t choice = pick(10);
    if (choice < 5) return token;
    if (choice < 6) {
      std::string other = token;
      for (char& byte : other) byte = static_cast<char>(pick(2) == 0 ? std::toupper(byte) : std::tolower(byte));
      return other;
    }
    std::optional<double> value = real_of(token);
    if (!value || choice == 9) return this->token();
    const double errors[] = {1e-9, 1e-7, 1e-5, 1e-3, 0.1};
    double error = errors[pick(5)];
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.17g", choice < 8 ? *value * (1 + error) : *value + error);
    return digits;
  }
  std::string blanks() {
    const char* const BLANKS[] = {" ", "\t", "\n", "\r\n", "\v", "\f"};
    std::string run = BLANKS[pick(6)];
    if (pick(3) == 0) run += BLANKS[pick(6)];
    return run;
  }
  std::string text(const std::vector<std::string>& tokens) {
    std::string text = pick(3) == 0 ? blanks() : "";
    for (const std::string& token : tokens) text += token + blanks();
    if (pick(4) == 0) {
      while (!text.empty() && is_c_space(text.back())) text.pop_back();
    }
    return text;
  }
  std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(bits_); }
  double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(bits_); }

 private:
  std::string fixed_point(std::size_t decimals) {
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.*f", static_cast<int>(decimals), uniform(-100, 100));
    return digits;
  }
  std::mt19937_64 bits_{20270101};
};

Flags random_flags(Texts& texts) {
  Flags flags;
  const char* const TOLERANCES[] = {"1e-6", "1e-3", "0", "0.5", "1e-9"};
  auto tolerance = [&](const char* name, std::optional<double>& bound) {
    const char* value = TOLERANCES[texts.pick(5)];
    flags.words.insert(flags.words.end(), {name, value});
    bound = std::strtod(value, nullptr);
  };
  if (texts.pick(3) == 0) {
    flags.case_sensitive = true;
    flags.words.push_back("case_sensitive");
  }
  if (texts.pick(5) == 0) {
    flags.space_change_sensitive = true;
    flags.words.push_back("space_change_sensitive");
  }
  switch (texts.pick(6)) {
    case 0: tolerance("float_absolute_tolerance", flags.absolute); break;
    case 1: tolerance("float_relative_tolerance", flags.relative); break;
    case 2:
      tolerance("float_tolerance", flags.absolute);
      flags.relative = flags.absolute;
      break;
    case 3:
      tolerance("float_absolute_tolerance", flags.absolute);
      tolerance("float_relative_tolerance", flags.relative);
      break;
    default: break;
  }
  return flags;
}

int icpc_exit_code(const std::string& program, const TemporaryDirectory& directory, const std::string& answer,
                   const std::string& output, const std::vector<std::string>& flags) {
  std::string feedback = directory.file("feedback");
  std::filesystem::create_directories(feedback);
  RunOptions options;
  options.arguments = {"--protocol=icpc", directory.write("input", ""), directory.write("answer", answer), feedback};
  options.arguments.insert(options.arguments.end(), flags.begin(), flags.end());
  options.stdin_bytes = output;
  return run_program(program, options).exit_code;
}

std::vector<std::string> output_tokens(Texts& texts, const std::vector<std::string>& answer) {
  std::vector<std::string> tokens;
  for (const std::string& token : answer) tokens.push_back(texts.changed(token));
  if (texts.pick(10) == 0) tokens.push_back(texts.token());
  if (texts.pick(10) == 0 && !tokens.empty()) tokens.pop_back();
  return tokens;
}

// `reals` without a float flag keeps its own bounds, 1e-6 each: the default
// validator's float_tolerance 1e-6.
TEST(JudgeModels, TokensAndRealsUnderIcpcAsTheDefaultValidator) {
  Texts texts;
  TemporaryDirectory directory;
  for (const std::string& program : {TOKENS, REALS}) {
    for (int i = 0; i < CASES; ++i) {
      std::vector<std::string> tokens;
      for (std::size_t count = texts.pick(5); count > 0; --count) tokens.push_back(texts.token());
      std::string answer = texts.text(tokens);
      std::string output = texts.text(output_tokens(texts, tokens));
      Flags flags = random_flags(texts);
      Flags model = flags;
      if (program == REALS && !model.absolute && !model.relative) model.absolute = model.relative = 1e-6;
      bool accepted = default_validator_accepts(answer, output, model);
      int exit_code = icpc_exit_code(program, directory, answer, output, flags.words);
      std::string shown;
      for (const std::string& word : flags.words) shown += word + " ";
      ASSERT_EQ(exit_code, accepted ? 42 : 43)
          << program << " " << shown << "\nanswer: " << ::testing::PrintToString(answer)
          << "\noutput: " << ::testing::PrintToString(output);
    }
  }
}

TEST(JudgeModels, LinesUnderCmsAsTheWhiteDiff) {
  Texts texts;
  TemporaryDirectory directory;
  for (int i = 0; i < CASES; ++i) {
    std::vector<std::string> lines;
    for (std::size_t count = texts.pick(5); count > 0; --count) {
      std::string line = texts.pick(2) == 0 ? " " : "";
      for (std::size_t words = texts.pick(4); words > 0; --words) line += texts.token() + " \t\v\f"[texts.pick(4)];
      lines.push_back(line);
    }
    std::vector<std::string> changed = lines;
    switch (texts.pick(6)) {
      case 0:
        if (!changed.empty()) changed[texts.pick(changed.size())] = texts.token();
        break;
      case 1: changed.push_back(texts.pick(2) == 0 ? " " : texts.token()); break;
      case 2:
        if (!changed.empty()) changed.pop_back();
        break;
      case 3:
        for (std::string& line : changed) line = "  " + line + "\t";
        break;
      default: break;
    }
    auto joined = [&](const std::vector<std::string>& parts) {
      std::string text;
      for (const std::string& part : parts) text += part + (texts.pick(3) == 0 ? "\r\n" : "\n");
      if (texts.pick(4) == 0 && !text.empty()) text.pop_back();
      return text;
    };
    std::string answer = joined(lines);
    std::string output = joined(changed);
    RunOptions options;
    options.arguments = {"--protocol=cms", directory.write("input", ""), directory.write("answer", answer),
                         directory.write("output", output)};
    RunResult result = run_program(LINES, options);
    ASSERT_EQ(result.stdout_bytes, white_diff_accepts(answer, output) ? "1\n" : "0\n")
        << "answer: " << ::testing::PrintToString(answer) << "\noutput: " << ::testing::PrintToString(output);
  }
}

}  // namespace
