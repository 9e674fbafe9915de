#include "protocol_report.h"

#include <charconv>
#include <new>

#include "reader/check_file_access.h"
#include "checker/check_file.h"
#include "checker/escape.h"
#include "checker/result_code.h"
#include "platform.h"
#include "run/run_context.h"
#include "texts.h"

namespace checker::detail {

namespace {

// The most bytes of the message on the one line CMS shows the contestant;
// the administrators' line holds it whole.
constexpr std::size_t CMS_CONTESTANT_LINE_LIMIT = 1024;

__extension__ typedef unsigned __int128 Wide;

std::string decimal(std::int64_t value) {
  char digits[24];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  return error == std::errc{} ? std::string(digits, end) : std::string("0");
}

// earned / out_of, at most 1, in the shortest decimal that reads back as
// the same double: "1", "0.25", "0.3333333333333333".
std::string fraction_text(const Score& score) {
  char digits[64];
  double fraction = static_cast<double>(score.earned) / static_cast<double>(score.out_of);
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, fraction, std::chars_format::fixed);
  return error == std::errc{} ? std::string(digits, end) : std::string("0");
}

Verdict failure(LibraryText text, std::string_view argument = {}, int system_error = 0) {
  Verdict verdict;
  verdict.text = text;
  verdict.text_argument = argument;
  verdict.system_error = system_error;
  return verdict;
}

// The verdict as its contestant may read it: the contestant's own text in
// place of the comment, when the checker gave one.
Verdict for_contestant(const Verdict& verdict) {
  Verdict shown = verdict;
  if (verdict.contestant_comment) shown.comment = *verdict.contestant_comment;
  return shown;
}

// The message, valid UTF-8 without control characters.
std::string message_line(const Verdict& verdict, const ReportSetting& setting, bool cms,
                         std::size_t limit = static_cast<std::size_t>(-1)) {
  std::string text;
  append_message(verdict, setting.language, text);
  std::string line;
  append_sanitised(text, line, cms, limit);
  return line;
}

// "name" or "name: message", one line without its end.
std::string verdict_line(const Verdict& verdict, const ReportSetting& setting, bool cms,
                         std::string_view name) {
  std::string line(name);
  std::string message = message_line(verdict, setting, cms);
  if (!message.empty()) line += ": " + message;
  return line;
}

std::string verdict_line(const Verdict& verdict, const ReportSetting& setting, bool cms) {
  return verdict_line(verdict, setting, cms, outcome_text(verdict.outcome, setting.language));
}

// 0 to 2^62, digits only: the maximum an ejudge test may give.
std::optional<std::int64_t> whole_number(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || text[0] == '-' || error != std::errc{} || end != text.data() + text.size() ||
      value > (std::int64_t{1} << 62))
    return std::nullopt;
  return value;
}

// The test's points in score.txt, or its share of the test's maximum in
// score_multiplier.txt, as the score's unit says.
FeedbackFile icpc_score_file(const Score& score) {
  if (score.unit == ScoreUnit::fraction) return {"score_multiplier.txt", fraction_text(score) + "\n"};
  return {"score.txt", decimal(score.earned) + "\n"};
}

JudgeOutput render_icpc(const Verdict& verdict, const ReportSetting& setting) {
  JudgeOutput output;
  std::optional<std::int64_t> earned;
  if (verdict.score) earned = verdict.score->earned;
  else if (verdict.points) earned = *verdict.points;
  if (verdict.outcome == Outcome::partial && earned && *earned < 0) {
    std::string shown = decimal(*earned);
    return render_icpc(failure(LibraryText::score_out_of_range, shown), setting);
  }
  std::string line = verdict_line(verdict, setting, false) + "\n";
  switch (verdict.outcome) {
    case Outcome::accepted:
      output.exit_code = 42;
      if (verdict.score && verdict.score->unit != ScoreUnit::pass_fail)
        output.feedback_files.push_back(icpc_score_file(*verdict.score));
      break;
    case Outcome::wrong_answer:
    case Outcome::wrong_format:
      output.exit_code = 43;
      break;
    case Outcome::partial:
      // A partial verdict with no figure, or one of a problem that scores
      // whole tests, is no acceptance, and a score goes only with 42.
      if (verdict.score && verdict.score->unit == ScoreUnit::pass_fail) earned.reset();
      output.exit_code = earned ? 42 : 43;
      if (verdict.score && earned) output.feedback_files.push_back(icpc_score_file(*verdict.score));
      else if (earned) output.feedback_files.push_back({"score.txt", decimal(*earned) + "\n"});
      break;
    case Outcome::fail:
      output.exit_code = static_cast<int>(ResultCode::fail);
      output.feedback_files.push_back({"judgeerror.txt", line});
      output.standard_error = line;
      return output;
  }
  output.feedback_files.insert(output.feedback_files.begin(), {"judgemessage.txt", line});
  // The team's own text, only when the checker wrote one: the judges' one
  // may hold the jury's answer.
  if (verdict.contestant_comment)
    output.feedback_files.insert(output.feedback_files.begin() + 1,
                                 {"teammessage.txt", verdict_line(for_contestant(verdict), setting, false) + "\n"});
  return output;
}

// A valid input exits 42 in silence; every rejection is an invalid input
// with its reason on standard error.
JudgeOutput render_icpc_validator(const Verdict& verdict, const ReportSetting& setting) {
  JudgeOutput output;
  if (verdict.outcome == Outcome::accepted) {
    output.exit_code = 42;
  } else if (verdict.outcome == Outcome::fail) {
    output.exit_code = static_cast<int>(ResultCode::fail);
    output.standard_error = verdict_line(verdict, setting, false) + "\n";
  } else {
    output.exit_code = 43;
    output.standard_error = verdict_line(verdict, setting, false, invalid_input_text(setting.language)) + "\n";
  }
  return output;
}

std::string_view cms_keyword(Outcome outcome) {
  switch (outcome) {
    case Outcome::accepted:
      return "translate:success";
    case Outcome::partial:
      return "translate:partial";
    default:
      return "translate:wrong";
  }
}

JudgeOutput render_cms(const Verdict& verdict, const ReportSetting& setting) {
  JudgeOutput output;
  std::string admin = "ADMIN_MESSAGE: " + verdict_line(verdict, setting, true);
  if (verdict.outcome == Outcome::fail) {
    output.exit_code = static_cast<int>(ResultCode::fail);
    output.standard_error = verdict_line(verdict, setting, true) + "\n" + admin + "\n";
    return output;
  }
  std::string score = verdict.outcome == Outcome::accepted ? "1" : "0";
  if (verdict.outcome == Outcome::partial) {
    if (!verdict.score) return render_cms(failure(LibraryText::score_needs_maximum), setting);
    score = fraction_text(*verdict.score);
  }
  output.standard_output = score + "\n";
  std::string contestant = message_line(for_contestant(verdict), setting, true, CMS_CONTESTANT_LINE_LIMIT);
  if (contestant.empty()) contestant = cms_keyword(verdict.outcome);
  output.standard_error = contestant + "\n";
  if (score != "1" || contestant != cms_keyword(verdict.outcome))
    output.standard_error += admin + " (score " + score + ")\n";
  return output;
}

// An ejudge scoring checker (one given EJUDGE_MAX_SCORE) prints a score on
// every verdict but a failure: the whole maximum for an acceptance without
// a score, 0 for a rejection. A partial verdict needs the maximum.
JudgeOutput render_ejudge(const Verdict& verdict, const ReportSetting& setting) {
  JudgeOutput output;
  output.standard_error = verdict_line(verdict, setting, false) + "\n";
  switch (verdict.outcome) {
    case Outcome::accepted:
      output.exit_code = 0;
      break;
    case Outcome::wrong_answer:
      output.exit_code = 5;
      break;
    case Outcome::wrong_format:
      output.exit_code = 4;
      break;
    case Outcome::fail:
      output.exit_code = 6;
      return output;
    case Outcome::partial:
      // A partial verdict is not an acceptance: the score says how far it got.
      output.exit_code = 5;
      if (!setting.ejudge_max_score || (!verdict.score && !verdict.points))
        return render_ejudge(failure(LibraryText::score_needs_maximum), setting);
      break;
  }
  if (!setting.ejudge_max_score) return output;
  std::optional<std::int64_t> maximum = whole_number(*setting.ejudge_max_score);
  if (!maximum) {
    std::string shown;
    append_escaped(setting.ejudge_max_score->substr(0, 64), shown);
    return render_ejudge(failure(LibraryText::max_score_invalid, shown), setting);
  }
  std::int64_t earned = 0;
  if (verdict.score) {
    // Rounded down, so that only a whole score gives the whole maximum.
    earned = static_cast<std::int64_t>(static_cast<Wide>(verdict.score->earned) * static_cast<Wide>(*maximum) /
                                       static_cast<Wide>(verdict.score->out_of));
  } else if (verdict.points) {
    earned = *verdict.points;
    if (earned < 0 || earned > *maximum) {
      std::string shown = decimal(earned) + "/" + decimal(*maximum);
      return render_ejudge(failure(LibraryText::score_out_of_range, shown), setting);
    }
  } else if (verdict.outcome == Outcome::accepted) {
    earned = *maximum;
  }
  output.standard_output = decimal(earned) + "\n";
  return output;
}

int failure_exit_code(Protocol protocol) {
  return protocol == Protocol::ejudge ? 6 : static_cast<int>(ResultCode::fail);
}

class ProtocolReport final : public Report {
 public:
  ReportEnd write(const Verdict& verdict, RunContext& run) override {
    try {
      return deliver(verdict, run);
    } catch (const std::bad_alloc&) {
      // The texts could not be made: the judge still gets its failure, in
      // the one line that needs no memory.
      platform::write_console("judge error: out of memory\n");
      return {failure_exit_code(run.protocol.protocol), true};
    }
  }

 private:
  static ReportEnd deliver(const Verdict& decided, RunContext& run) {
    ReportSetting setting{run.protocol.protocol, run.protocol.language, run.protocol.ejudge_max_score};
    Verdict verdict = decided;
    // A reader's file ends at its first Ctrl-Z; an input that holds one is
    // not the input the validator was shown whole.
    if (setting.protocol == Protocol::icpc_validator && verdict.outcome == Outcome::accepted &&
        CheckFileAccess::ended_at_end_mark_byte(*run.tail_file)) {
      verdict = failure(LibraryText::end_mark_in_input);
      verdict.outcome = Outcome::wrong_format;
      verdict.code = static_cast<int>(ResultCode::wrong_format);
    }
    JudgeOutput output = render_for_judge(verdict, setting);
    const char* unwritten = nullptr;
    int error = 0;
    for (const FeedbackFile& file : output.feedback_files) {
      if (run.protocol.feedback_directory != -1 &&
          !platform::replace_file_in_directory(run.protocol.feedback_directory, file.name, file.contents, error)) {
        unwritten = file.name;
        break;
      }
    }
    if (unwritten != nullptr) {
      // The verdict cannot reach the judge: the run fails, and says so on
      // standard error, the one place left.
      output = render_for_judge(failure(LibraryText::feedback_write_error, unwritten, error), setting);
      output.feedback_files.clear();
    }
    // Written directly, unbuffered. A score that did not reach the judge
    // must not leave a verdict behind.
    if (!output.standard_output.empty() && !platform::write_standard_output(output.standard_output))
      output = render_for_judge(failure(LibraryText::score_write_error), setting);
    platform::write_console(output.standard_error);
    return {output.exit_code, output.exit_code == failure_exit_code(setting.protocol)};
  }
};

}  // namespace

JudgeOutput render_for_judge(const Verdict& verdict, const ReportSetting& setting) {
  switch (setting.protocol) {
    case Protocol::cms:
      return render_cms(verdict, setting);
    case Protocol::ejudge:
      return render_ejudge(verdict, setting);
    case Protocol::icpc_validator:
      return render_icpc_validator(verdict, setting);
    default:
      return render_icpc(verdict, setting);
  }
}

Report& protocol_report() {
  static ProtocolReport report;
  return report;
}

}  // namespace checker::detail
