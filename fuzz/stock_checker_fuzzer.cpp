// Fuzzes the tokens and reals checkers whole (start-up with options, the
// paired comparison, the verdict) against a model of their rules written
// here from the bytes: split both files into tokens, compare them pair by
// pair. Built once per checker; STOCK_REALS picks the reals rules.
//
// Input: bits 0-1 the scan path, bit 2 --ignore-case, bits 3-4 the absolute
// and 5-6 the relative tolerance (reals: 0, 1e-9, 1e-6, 0.5), bit 7
// --exact-space, most bytes
// one read delivers for the output and for the answer (1 byte each, so that
// tokens cross the reader's buffers), output length (2 bytes), the output's
// bytes, then the answer's.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "checker/check_file.h"
#include "checker/start_up.h"
#include "console_capture.h"
#include "fresh_run.h"
#include "input_bytes.h"
#include "memory_files.h"

namespace checker::fuzzing {
namespace {

constexpr double TOLERANCES[] = {0, 1e-9, 1e-6, 0.5};
const char* const TOLERANCE_TEXTS[] = {"0", "1e-9", "1e-6", "0.5"};

bool is_blank(char byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n'; }

std::vector<std::string> tokens_of(const std::string& bytes) {
  std::string text = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_blank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !is_blank(text[i])) ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

// The reals' grammar: sign? (digits "." digits | digits "." | "." digits |
// digits) ([eE] sign? digits)?.
bool is_real_text(const std::string& text) {
  std::size_t i = 0, n = text.size();
  auto digits = [&] {
    std::size_t start = i;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t before = digits(), after = 0;
  if (i < n && text[i] == '.') {
    ++i;
    after = digits();
  }
  if (before + after == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == n;
}

// A finite value of a real of at most 4096 bytes; nullopt for anything else.
std::optional<double> real_of(const std::string& text) {
  if (text.size() > 4096 || !is_real_text(text)) return std::nullopt;
  double value = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

bool equal_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The file cut into runs, blanks and tokens alternating, a blank run first
// (empty when the file starts with a token).
std::vector<std::string> runs_of(const std::string& bytes) {
  std::string text = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> runs(1);
  for (char byte : text) {
    bool blank_run = runs.size() % 2 == 1;
    if (is_blank(byte) != blank_run) runs.emplace_back();
    runs.back().push_back(byte);
  }
  return runs;
}

struct ModelVerdict {
  int code;
  std::size_t index = 0;  // the token named, from 1; 0 for none
};

// Whether two tokens that differ in bytes are taken as equal; 0 when they
// are, else the verdict they give.
int token_pair_verdict(const std::string& given, const std::string& wanted, bool ignore_case,
                       double absolute, double relative, bool reals) {
  if (given == wanted || (ignore_case && equal_ignoring_case(given, wanted))) return 0;
  if (!reals) return 1;
  std::optional<double> want = real_of(wanted);
  if (!want) return 1;
  if (given.size() > 4096 || !is_real_text(given)) return 2;
  double value = std::strtod(given.c_str(), nullptr);
  double error = std::fabs(value - *want);
  if (!std::isfinite(value) || !(error <= absolute || error / std::fabs(*want) <= relative)) return 1;
  return 0;
}

// With --exact-space: runs compared in order, blank runs byte for byte; a
// final LF that one file has past the other's end is let pass.
int exact_space_model(const std::string& output, const std::string& answer, bool ignore_case,
                      double absolute, double relative, bool reals) {
  std::vector<std::string> found = runs_of(output), expected = runs_of(answer);
  for (std::size_t k = 0;; ++k) {
    bool found_ends = k == found.size(), expected_ends = k == expected.size();
    if (found_ends && expected_ends) return 0;
    bool blank_run = k % 2 == 0;
    if (blank_run) {
      const std::string& given = found_ends ? std::string() : found[k];
      const std::string& wanted = expected_ends ? std::string() : expected[k];
      if (given == wanted) {
        if (found_ends || expected_ends) return found_ends && expected_ends ? 0 : (expected_ends ? 2 : 1);
        continue;
      }
      // Equal up to where one file ends, then a lone LF in the other.
      bool output_last = k + 1 >= found.size(), answer_last = k + 1 >= expected.size();
      if (given.size() == wanted.size() + 1 && given.compare(0, wanted.size(), wanted) == 0 &&
          given.back() == '\n' && output_last && answer_last)
        return 0;
      if (wanted.size() == given.size() + 1 && wanted.compare(0, given.size(), given) == 0 &&
          wanted.back() == '\n' && output_last && answer_last)
        return 0;
      // The answer ended in these blanks and the output goes on to a token.
      if (given.size() > wanted.size() && given.compare(0, wanted.size(), wanted) == 0 &&
          answer_last && !output_last)
        return 2;
      return 1;
    }
    if (expected_ends) return 2;
    if (found_ends) return 1;
    if (int verdict = token_pair_verdict(found[k], expected[k], ignore_case, absolute, relative, reals))
      return verdict;
  }
}

ModelVerdict model(const std::string& output, const std::string& answer, bool ignore_case,
                   double absolute, double relative, bool reals) {
  std::vector<std::string> found = tokens_of(output), expected = tokens_of(answer);
  for (std::size_t k = 0; k < expected.size(); ++k) {
    if (k == found.size()) return {1, k + 1};
    const std::string& given = found[k];
    const std::string& wanted = expected[k];
    if (given == wanted || (ignore_case && equal_ignoring_case(given, wanted))) continue;
    if (!reals) return {1, k + 1};
    std::optional<double> want = real_of(wanted);
    if (!want) return {1, k + 1};
    if (given.size() > 4096 || !is_real_text(given)) return {2, k + 1};
    double value = std::strtod(given.c_str(), nullptr);
    double error = std::fabs(value - *want);
    if (!std::isfinite(value) || !(error <= absolute || error / std::fabs(*want) <= relative))
      return {1, k + 1};
  }
  return {found.size() > expected.size() ? 2 : 0, 0};
}

}  // namespace
}  // namespace checker::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace checker::fuzzing;
  namespace fuzz = checker::platform::fuzz;
  constexpr bool reals = STOCK_REALS != 0;
  InputBytes input(data, size);
  std::uint8_t choices = input.byte();
  std::size_t output_limit = input.byte();
  std::size_t answer_limit = input.byte();
  std::size_t output_length = input.two_bytes();
  std::string output = input.bytes(output_length);
  std::string answer = input.bytes(std::string::npos);
  bool ignore_case = (choices & 4) != 0;
  bool exact_space = (choices & 128) != 0;
  unsigned absolute = (choices >> 3) & 3, relative = (choices >> 5) & 3;

  start_fresh_run({false, false, false});
  choose_scan_path(choices & 3);
  fuzz::put_memory_file("input", {""});
  fuzz::put_memory_file("output", {output, output_limit});
  fuzz::put_memory_file("answer", {answer, answer_limit});
  std::vector<const char*> arguments{"tokens"};
  if (ignore_case) arguments.push_back("--ignore-case");
  if (exact_space) arguments.push_back("--exact-space");
  if (reals) {
    arguments.insert(arguments.end(), {"--abs", TOLERANCE_TEXTS[absolute], "--rel", TOLERANCE_TEXTS[relative]});
  }
  arguments.insert(arguments.end(), {"input", "output", "answer"});
  std::optional<int> exit_code = exit_code_of([&] {
    checker::start_up(static_cast<int>(arguments.size()), arguments.data());
    checker::check();
  });
  ModelVerdict expected =
      model(output, answer, ignore_case, TOLERANCES[absolute], TOLERANCES[relative], reals);
  // The exact-space model gives the verdict alone; the index is not checked.
  if (exact_space)
    expected = {exact_space_model(output, answer, ignore_case, TOLERANCES[absolute],
                                  TOLERANCES[relative], reals), 0};

  require(exit_code.has_value(), "the check returned without a verdict");
  require(*exit_code == expected.code, "verdict");
  if (expected.index > 0) {
    // The console line is the description, a space and the comment, which
    // names the token; its index shows where the answer can be read again.
    std::string console(fuzz::captured_console());
    std::size_t start = console.find(" token ");
    require(start != std::string::npos, "the comment names no token");
    std::string named = "token " + std::to_string(expected.index) + " (";
    bool without_index = console.compare(start + 1, 7, "token (") == 0;
    require(without_index || console.compare(start + 1, named.size(), named) == 0, "token index");
  }
  end_run();
  return 0;
}
