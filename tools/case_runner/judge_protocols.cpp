// The ICPC, CMS and ejudge protocols as their judges read them, for the
// same case directories as the native protocol: the case's verdict mapped to
// each judge's exit code, files and streams. The checker runs with
// CHECKER_LANGUAGE=ru, so that the library's own texts are the native ones in
// UTF-8 and the case's comment compares as it is. A checker's own comment
// arrives in UTF-8 whether it was written in UTF-8 or in code page 866.

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "process.h"
#include "protocol.h"

namespace checker::cases {

namespace {

// How the protocols name the verdicts in Russian.
std::string outcome_name(Verdict verdict) {
  // comment_of_line matches these byte for byte against the start of the checker's line, so they
  // must equal the names the checker prints with CHECKER_LANGUAGE=ru.
  switch (verdict) {
    case Verdict::ok: return "ok";
    case Verdict::wrong_answer: return "Неверный ответ";
    case Verdict::wrong_format: return "Неверный формат вывода";
    case Verdict::partial: return "Частично верный ответ";
    case Verdict::fail: return "ОШИБКА";
  }
  return "ОШИБКА";
}

// A copy of the case's judged files in a fresh directory, removed at the
// end, so that no run can change the case itself.
class Scratch {
 public:
  // Copy failures are recorded for ready() to report. When mkdtemp fails, path_ stays empty, which
  // also tells the destructor that there is nothing to remove.
  explicit Scratch(const Case& test) {
    std::string pattern = (std::filesystem::temp_directory_path() / "checker-case-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    std::error_code error;
    for (const char* name : {"input", "output", "answer"}) {
      std::filesystem::path source = test.directory / name;
      // symlink_status looks at the link itself, so a dangling link counts as present and is
      // copied as a link. A file the case lacks is skipped without counting as a failure, since
      // cases may leave files out.
      std::filesystem::file_status status = std::filesystem::symlink_status(source, error);
      if (error || !std::filesystem::exists(status)) continue;
      if (std::filesystem::is_symlink(status)) std::filesystem::copy_symlink(source, path_ / name, error);
      else if (std::filesystem::is_directory(status)) std::filesystem::create_directory(path_ / name, error);
      else std::filesystem::copy_file(source, path_ / name, error);
      if (error) copied_ = false;
    }
    // The ICPC run passes this directory to the checker for its message and score files. The other
    // protocols leave it unused.
    std::filesystem::create_directory(path_ / "feedback", error);
    if (error) copied_ = false;
  }
  ~Scratch() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // Must be checked before the checker is run, as path() may be empty or the copy incomplete.
  bool ready() const { return !path_.empty() && copied_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool copied_ = true;
};

// Runs the checker in `scratch` with `words` after `--protocol=NAME` (none
// for a checker built for that protocol), the file `standard_input`
// (relative to the scratch directory) on standard input when given.
testing::RunResult run_checker(const CheckerProgram& checker, const Scratch& scratch, std::string_view protocol,
                               const std::vector<std::string>& words,
                               const std::optional<std::string>& standard_input,
                               std::vector<std::string> environment = {}) {
  testing::RunOptions options;
  if (!checker.protocol_built_in) options.arguments.push_back("--protocol=" + std::string(protocol));
  options.arguments.insert(options.arguments.end(), words.begin(), words.end());
  environment.push_back("CHECKER_LANGUAGE=ru");
  options.extra_environment = environment;
  std::string where = scratch.path().string();
  std::string input = standard_input.value_or("");
  options.in_child = [where, input] {
    if (chdir(where.c_str()) != 0) _exit(126);
    if (input.empty()) return;
    int descriptor = open(input.c_str(), O_RDONLY);
    if (descriptor < 0 || dup2(descriptor, 0) < 0) _exit(126);
  };
  return testing::run_program(checker.path, options);
}

std::string how_it_ended(const testing::RunResult& run) {
  // The signal is tested first because exit_code is just its default of -1 after a kill.
  if (run.signal != 0) return "killed by signal " + std::to_string(run.signal);
  return "exit code " + std::to_string(run.exit_code);
}

void compare_comment(const Expectation& expected, const std::string& comment, const std::string& where,
                     std::vector<std::string>& differences) {
  if (expected.comment && comment != *expected.comment)
    differences.push_back(where + ": comment " + shown(comment) + ", expected " + shown(*expected.comment));
  if (expected.comment_prefix && comment.rfind(*expected.comment_prefix, 0) != 0)
    differences.push_back(where + ": comment " + shown(comment) + ", expected it to start with " +
                          shown(*expected.comment_prefix));
}

// The comment of a line "NAME" or "NAME: COMMENT" followed by LF; nullopt
// when the line is not of that shape.
std::optional<std::string> comment_of_line(const std::string& line, const std::string& name) {
  // The bare name means an empty comment. For the name "ok", the line "ok: 3 numbers\n" has 14
  // bytes; taking off the 4 of the head and the final LF leaves the 9 of "3 numbers". A second LF
  // anywhere gives nullopt, so the message must be a single line.
  if (line == name + "\n") return std::string();
  std::string head = name + ": ";
  if (line.rfind(head, 0) != 0 || line.empty() || line.back() != '\n' ||
      line.find('\n') != line.size() - 1)
    return std::nullopt;
  return line.substr(head.size(), line.size() - head.size() - 1);
}

void check_line(const std::string& line, Verdict verdict, const Expectation& expected, const std::string& where,
                std::vector<std::string>& differences) {
  std::optional<std::string> comment = comment_of_line(line, outcome_name(verdict));
  // A line of the wrong shape is reported once, with no comment comparison, as there is no comment
  // to take from it.
  if (!comment) {
    differences.push_back(where + ": " + shown(line) + ", expected " + shown(outcome_name(verdict) + ": <comment>\n"));
    return;
  }
  compare_comment(expected, *comment, where, differences);
}

void check_exit(const testing::RunResult& run, int expected_code, const std::string& where,
                std::vector<std::string>& differences) {
  if (run.signal != 0 || run.exit_code != expected_code)
    differences.push_back(where + ": " + how_it_ended(run) + ", expected exit code " + std::to_string(expected_code));
}

// ICPC spells options without the leading `--`, a value as the next word.
std::vector<std::string> icpc_flags(const std::vector<std::string>& arguments) {
  // "--eps=0.1" becomes the two words "eps" and "0.1", and "--name=" becomes "name" and an empty
  // word. Only the first '=' splits, so "--a=b=c" gives "a" and "b=c". Words without the leading
  // dashes pass unchanged.
  std::vector<std::string> flags;
  for (const std::string& word : arguments) {
    if (word.rfind("--", 0) != 0) {
      flags.push_back(word);
      continue;
    }
    std::string flag = word.substr(2);
    std::size_t equals = flag.find('=');
    flags.push_back(flag.substr(0, equals));
    if (equals != std::string::npos) flags.push_back(flag.substr(equals + 1));
  }
  return flags;
}

// Only the numerator counts, so a score of 3/4 earns 3, and a score takes precedence over points.
// No value means that the case names no figure at all, which differs from earning 0.
std::optional<long long> earned_of(const Expectation& expected) {
  if (expected.score) return expected.score->numerator;
  if (expected.points) return *expected.points;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> run_icpc(const Case& test, const CheckerProgram& checker) {
  const std::string where = "icpc";
  std::vector<std::string> differences;
  if (!std::filesystem::exists(std::filesystem::symlink_status(test.directory / "output"))) {
    differences.push_back(where + ": the case has no output, which ICPC gives on standard input");
    return differences;
  }
  Scratch scratch(test);
  if (!scratch.ready()) return {where + ": cannot copy the case into a temporary directory"};
  std::vector<std::string> words = {"input", "answer", "feedback/"};
  for (const std::string& flag : icpc_flags(test.arguments)) words.push_back(flag);
  testing::RunResult run = run_checker(checker, scratch, "icpc", words, "output");
  auto feedback = [&](const char* name) { return testing::read_file((scratch.path() / "feedback" / name).string()); };

  const Expectation& expected = test.expected;
  Verdict verdict = expected.verdict;
  // The points the case expects, 0 with has_earned false where it expects none.
  std::optional<long long> expected_earned = earned_of(expected);
  bool has_earned = expected_earned.has_value();
  long long earned = expected_earned.value_or(0);
  // A negative points figure is no score: the protocol fails it.
  if (verdict == Verdict::partial && has_earned && earned < 0) verdict = Verdict::fail;
  if (verdict == Verdict::fail) {
    check_exit(run, 5, where, differences);
    std::optional<std::string> error = feedback("judgeerror.txt");
    if (!error) differences.push_back(where + ": no judgeerror.txt");
    else if (verdict == expected.verdict) check_line(*error, verdict, expected, where + ", judgeerror.txt", differences);
    if (feedback("judgemessage.txt")) differences.push_back(where + ": a judgemessage.txt beside the judge error");
    return differences;
  }
  // A score goes with every acceptance that has one, full marks included,
  // in the file of its unit; a problem that scores whole tests takes none.
  bool pass_fail = expected.score && expected.score_unit == ScoreUnit::pass_fail;
  if (pass_fail && verdict == Verdict::partial) has_earned = false;
  bool scored = (verdict == Verdict::partial || verdict == Verdict::ok) && has_earned && !pass_fail;
  check_exit(run, verdict == Verdict::ok || scored ? 42 : 43, where, differences);
  std::optional<std::string> message = feedback("judgemessage.txt");
  if (!message) differences.push_back(where + ": no judgemessage.txt");
  else check_line(*message, verdict, expected, where + ", judgemessage.txt", differences);
  bool fraction = expected.score && expected.score_unit == ScoreUnit::fraction;
  std::string wanted_score;
  if (scored && fraction) {
    char digits[64];
    double share = static_cast<double>(expected.score->numerator) / static_cast<double>(expected.score->denominator);
    wanted_score = std::string(digits, std::to_chars(digits, digits + sizeof digits, share, std::chars_format::fixed).ptr) + "\n";
  } else if (scored) {
    wanted_score = std::to_string(earned) + "\n";
  }
  for (const char* name : {"score.txt", "score_multiplier.txt"}) {
    bool wanted = scored && (std::string_view(name) == "score.txt") != fraction;
    std::optional<std::string> score = feedback(name);
    if (wanted && score != wanted_score)
      differences.push_back(where + ": " + name + " " + (score ? shown(*score) : "missing") + ", expected " +
                            shown(wanted_score));
    if (!wanted && score) differences.push_back(where + ": a " + name + " " + shown(*score) + " not expected");
  }
  // The team's own text, only where the checker gave one.
  std::optional<std::string> team = feedback("teammessage.txt");
  if (expected.contestant && !team) differences.push_back(where + ": no teammessage.txt");
  if (expected.contestant && team) {
    Expectation for_team = expected;
    for_team.comment = expected.contestant;
    for_team.comment_prefix.reset();
    check_line(*team, verdict, for_team, where + ", teammessage.txt", differences);
  }
  if (!expected.contestant && team) differences.push_back(where + ": a teammessage.txt " + shown(*team) + " not expected");
  if (!run.stderr_bytes.empty()) differences.push_back(where + ": standard error " + shown(run.stderr_bytes));
  return differences;
}

std::vector<std::string> run_cms(const Case& test, const CheckerProgram& checker) {
  const std::string where = "cms";
  if (!test.arguments.empty()) return {where + ": the case has options, which CMS cannot pass"};
  Scratch scratch(test);
  if (!scratch.ready()) return {where + ": cannot copy the case into a temporary directory"};
  testing::RunResult run = run_checker(checker, scratch, "cms", {"input", "answer", "output"}, std::nullopt);
  std::vector<std::string> differences;
  const Expectation& expected = test.expected;
  std::string first_line = run.stderr_bytes.substr(0, run.stderr_bytes.find('\n') + 1);
  // CMS scores a partial verdict only as a fraction of a maximum.
  if (expected.verdict == Verdict::fail || (expected.verdict == Verdict::partial && !expected.score)) {
    check_exit(run, 5, where, differences);
    if (!run.stdout_bytes.empty()) differences.push_back(where + ": standard output " + shown(run.stdout_bytes));
    if (expected.verdict == Verdict::fail) check_line(first_line, Verdict::fail, expected, where, differences);
    return differences;
  }
  check_exit(run, 0, where, differences);
  double wanted = expected.verdict == Verdict::ok ? 1 : 0;
  if (expected.verdict == Verdict::partial)
    wanted = static_cast<double>(expected.score->numerator) / static_cast<double>(expected.score->denominator);
  double given = -1;
  std::string_view score = run.stdout_bytes;
  if (!score.empty() && score.back() == '\n') score.remove_suffix(1);
  auto [end, error] = std::from_chars(score.data(), score.data() + score.size(), given);
  if (error != std::errc{} || end != score.data() + score.size() || !run.stdout_bytes.ends_with('\n') ||
      std::abs(given - wanted) > 1e-12)
    differences.push_back(where + ": standard output " + shown(run.stdout_bytes) + ", expected the score " +
                          std::to_string(wanted));
  static constexpr const char* KEYWORDS[] = {"translate:success\n", "translate:wrong\n", "translate:partial\n"};
  std::string keyword = KEYWORDS[expected.verdict == Verdict::ok ? 0 : expected.verdict == Verdict::partial ? 2 : 1];
  std::string comment;
  if (first_line != keyword) {
    if (first_line.empty() || first_line.back() != '\n')
      differences.push_back(where + ": standard error " + shown(run.stderr_bytes) + ", expected a line");
    else comment = first_line.substr(0, first_line.size() - 1);
  }
  Expectation for_contestant = expected;
  if (expected.contestant) {
    for_contestant.comment = expected.contestant;
    for_contestant.comment_prefix.reset();
  }
  compare_comment(for_contestant, comment, where, differences);
  // The judges' comment on the administrators' line, beside the contestant's own.
  if (expected.contestant) {
    std::string admin = run.stderr_bytes.substr(first_line.size());
    const std::string head = "ADMIN_MESSAGE: ";
    std::size_t score_at = admin.rfind(" (score ");
    if (admin.rfind(head, 0) != 0 || score_at == std::string::npos)
      differences.push_back(where + ": standard error " + shown(run.stderr_bytes) + ", expected an ADMIN_MESSAGE line");
    else
      check_line(admin.substr(head.size(), score_at - head.size()) + "\n", expected.verdict, expected,
                 where + ", ADMIN_MESSAGE", differences);
  }
  return differences;
}

std::vector<std::string> run_ejudge(const Case& test, const CheckerProgram& checker) {
  const std::string where = "ejudge";
  if (!test.arguments.empty()) return {where + ": the case has options, which ejudge cannot pass"};
  Scratch scratch(test);
  if (!scratch.ready()) return {where + ": cannot copy the case into a temporary directory"};
  const Expectation& expected = test.expected;
  // The maximum is the score's own, or one any points figure fits under.
  long long maximum = expected.score ? expected.score->denominator : 1000000;
  testing::RunResult run = run_checker(checker, scratch, "ejudge", {"input", "output", "answer"}, std::nullopt,
                                       {"EJUDGE_MAX_SCORE=" + std::to_string(maximum)});
  std::vector<std::string> differences;
  Verdict verdict = expected.verdict;
  std::optional<long long> earned = earned_of(expected);
  if (verdict == Verdict::partial && (!earned || *earned < 0 || *earned > maximum)) verdict = Verdict::fail;
  static constexpr int EXIT_CODES[] = {0, 5, 4, 5, 6};  // in the order of Verdict
  check_exit(run, EXIT_CODES[static_cast<int>(verdict)], where, differences);
  // A scoring checker prints a score on every verdict but a failure.
  std::string wanted_output = verdict == Verdict::partial ? std::to_string(*earned) + "\n"
                              : verdict == Verdict::ok    ? std::to_string(maximum) + "\n"
                              : verdict == Verdict::fail  ? ""
                                                          : "0\n";
  if (run.stdout_bytes != wanted_output)
    differences.push_back(where + ": standard output " + shown(run.stdout_bytes) + ", expected " + shown(wanted_output));
  if (verdict == expected.verdict) check_line(run.stderr_bytes, verdict, expected, where, differences);
  return differences;
}

}  // namespace checker::cases
