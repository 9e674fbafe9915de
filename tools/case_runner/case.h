#pragma once

// One end-to-end case of a checker: a directory holding the judged files
// `input`, `output` and `answer` (any may be missing), an optional `args`
// with the checker's options one word per line, and `expected`, one
// `key value` per line, saying what the checker must decide.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace checker::cases {

/// The verdict a case expects, independent of any judge's protocol.
enum class Verdict { ok, wrong_answer, wrong_format, partial, fail };

/// A score of `numerator` out of `denominator`.
struct Score {
  long long numerator = 0;
  long long denominator = 1;
};

/// How an ICPC judge takes a case's score: `score-unit points` (score.txt,
/// the default), `fraction` (score_multiplier.txt) or `pass-fail` (no score
/// file; less than full marks is a rejection).
enum class ScoreUnit { points, fraction, pass_fail };

/// What `expected` holds.
struct Expectation {
  Verdict verdict = Verdict::fail;
  std::optional<int> points;                  ///< `points N`: partial with a points figure
  std::optional<Score> score;                 ///< `score K/N`
  ScoreUnit score_unit = ScoreUnit::points;   ///< `score-unit UNIT`
  std::optional<std::string> comment;         ///< `comment TEXT`: the whole comment, UTF-8
  std::optional<std::string> comment_prefix;  ///< `comment-prefix TEXT`: its start, UTF-8
  /// `contestant TEXT`: the contestant's own text, whole, UTF-8, where the
  /// checker gives one apart from the judges' comment; none: the contestant
  /// reads the comment.
  std::optional<std::string> contestant;
  /// `protocols NAME...`: the only protocols the case is for, such as a case
  /// of the native spelling of options; empty: every protocol.
  std::vector<std::string> protocols;
};

/// A case read from its directory.
struct Case {
  std::filesystem::path directory;  ///< absolute
  std::vector<std::string> arguments;  ///< the words of `args`, in order
  Expectation expected;
};

/// Reads the case in `directory`. A missing or malformed `expected`, or an
/// `args` that cannot be read, gives nullopt with the reason in `error`.
std::optional<Case> read_case(const std::filesystem::path& directory, std::string& error);

/// Reads the case in `directory` that has no `expected` yet, or whose
/// `expected` is to be written anew: its judged files and `args`. An `args`
/// that cannot be read gives nullopt with the reason in `error`.
std::optional<Case> read_case_files(const std::filesystem::path& directory, std::string& error);

/// Writes `expected` in the case's directory from `expectation`'s verdict,
/// points and comment (or comment prefix). In an `expected` already there
/// these lines are replaced where they stand and every other line (notes,
/// blank lines, `protocols`, `score`) is kept. The file is replaced whole (a
/// new file renamed over it), so a failed write leaves the earlier one;
/// false with the reason in `error`.
bool write_expectation(const Case& test, const Expectation& expectation, std::string& error);

/// The verdict's name as `expected` spells it.
const char* name_of(Verdict verdict);

}  // namespace checker::cases
