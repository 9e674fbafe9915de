#include "report.h"

#include <charconv>
#include <new>
#include <iterator>

#include "check_file_access.h"
#include "checker/check_file.h"
#include "checker/escape.h"
#include "checker/result_code.h"
#include "fixed_text.h"
#include "messages.h"
#include "platform.h"

namespace checker::detail {

namespace {

// The most bytes of the comment on the one line CMS shows the contestant;
// the administrators' line holds it whole.
constexpr std::size_t CMS_CONTESTANT_LINE_LIMIT = 1024;

__extension__ typedef unsigned __int128 Wide;

std::string decimal(std::int64_t value) {
  char digits[24];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  return error == std::errc{} ? std::string(digits, end) : std::string("0");
}

std::string score_text(const Score& score) {
  return decimal(score.earned) + "/" + decimal(score.out_of);
}

bool score_in_range(const Score& score) {
  return score.out_of > 0 && score.earned >= 0 && score.earned <= score.out_of;
}

// The text after the verdict's name: the comment in the chosen language,
// valid UTF-8 without control characters.
std::string comment_line(const ProtocolVerdict& verdict, const ReportSetting& setting,
                         bool cms, std::size_t limit = static_cast<std::size_t>(-1)) {
  std::string text;
  append_in_language(verdict.comment, setting.language, text);
  std::string line;
  append_sanitised(text, line, cms, limit);
  return line;
}

// "name" or "name: comment", one line without its end.
std::string verdict_line(const ProtocolVerdict& verdict, const ReportSetting& setting, bool cms,
                         std::size_t limit = static_cast<std::size_t>(-1)) {
  std::string line(outcome_text(verdict.outcome, setting.language));
  std::string comment = comment_line(verdict, setting, cms, limit);
  if (!comment.empty()) line += ": " + comment;
  return line;
}

ProtocolVerdict failure(std::string_view comment) {
  return {Outcome::fail, std::nullopt, std::nullopt, std::string(comment)};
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

// A valid input exits 42 in silence; every rejection is an invalid input
// with its reason on standard error.
ProtocolReport render_icpc_validator(ProtocolVerdict verdict, const ReportSetting& setting) {
  ProtocolReport report;
  if (verdict.outcome == Outcome::accepted) {
    report.exit_code = 42;
    return report;
  }
  if (verdict.outcome == Outcome::fail) {
    report.exit_code = static_cast<int>(ResultCode::fail);
  } else {
    report.exit_code = 43;
    verdict.outcome = Outcome::invalid_input;
  }
  report.standard_error = verdict_line(verdict, setting, false) + "\n";
  return report;
}

ProtocolReport render_icpc(const ProtocolVerdict& verdict, const ReportSetting& setting) {
  ProtocolReport report;
  std::string line = verdict_line(verdict, setting, false) + "\n";
  switch (verdict.outcome) {
    case Outcome::accepted:
      report.exit_code = 42;
      break;
    case Outcome::wrong_answer:
    case Outcome::wrong_format:
    case Outcome::invalid_input:
      report.exit_code = 43;
      break;
    case Outcome::partial: {
      std::optional<std::int64_t> earned = verdict.score ? verdict.score->earned : verdict.points;
      // A partial verdict with no figure is not an acceptance, and a score
      // goes only with 42.
      report.exit_code = earned ? 42 : 43;
      if (earned) report.feedback_files.push_back({"score.txt", decimal(*earned) + "\n"});
      break;
    }
    case Outcome::fail:
      report.exit_code = static_cast<int>(ResultCode::fail);
      report.feedback_files.push_back({"judgeerror.txt", line});
      report.standard_error = line;
      return report;
  }
  report.feedback_files.insert(report.feedback_files.begin(), {"judgemessage.txt", line});
  return report;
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

ProtocolReport render_cms(const ProtocolVerdict& verdict, const ReportSetting& setting) {
  ProtocolReport report;
  std::string admin = "ADMIN_MESSAGE: " + verdict_line(verdict, setting, true);
  if (verdict.outcome == Outcome::fail) {
    report.exit_code = static_cast<int>(ResultCode::fail);
    report.standard_error = verdict_line(verdict, setting, true) + "\n" + admin + "\n";
    return report;
  }
  std::string score = "0";
  if (verdict.outcome == Outcome::accepted) score = "1";
  if (verdict.outcome == Outcome::partial) {
    if (!verdict.score) return render_cms(failure(messages::SCORE_NEEDS_MAXIMUM.view()), setting);
    char digits[64];
    double fraction = static_cast<double>(verdict.score->earned) / static_cast<double>(verdict.score->out_of);
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, fraction, std::chars_format::fixed);
    score = error == std::errc{} ? std::string(digits, end) : "0";
  }
  report.standard_output = score + "\n";
  std::string contestant = comment_line(verdict, setting, true, CMS_CONTESTANT_LINE_LIMIT);
  if (contestant.empty()) contestant = cms_keyword(verdict.outcome);
  report.standard_error = contestant + "\n";
  if (score != "1" || !verdict.comment.empty()) report.standard_error += admin + " (score " + score + ")\n";
  return report;
}

ProtocolReport render_ejudge(const ProtocolVerdict& verdict, const ReportSetting& setting) {
  ProtocolReport report;
  std::string line = verdict_line(verdict, setting, false) + "\n";
  report.standard_error = line;
  switch (verdict.outcome) {
    case Outcome::accepted:
      report.exit_code = 0;
      return report;
    case Outcome::wrong_answer:
      report.exit_code = 5;
      return report;
    case Outcome::wrong_format:
    case Outcome::invalid_input:
      report.exit_code = 4;
      return report;
    case Outcome::fail:
      report.exit_code = 6;
      return report;
    case Outcome::partial:
      break;
  }
  if (!setting.ejudge_max_score || (!verdict.score && !verdict.points))
    return render_ejudge(failure(messages::SCORE_NEEDS_MAXIMUM.view()), setting);
  std::optional<std::int64_t> maximum = whole_number(*setting.ejudge_max_score);
  if (!maximum) {
    ShortString shown;
    append_escaped(*setting.ejudge_max_score, shown, 64);
    return render_ejudge(failure((messages::MAX_SCORE_INVALID + shown).view()), setting);
  }
  std::int64_t earned;
  if (verdict.score) {
    // Rounded down, so that only a whole score gives the whole maximum.
    earned = static_cast<std::int64_t>(static_cast<Wide>(verdict.score->earned) * static_cast<Wide>(*maximum) /
                                       static_cast<Wide>(verdict.score->out_of));
  } else {
    earned = *verdict.points;
    if (earned < 0 || earned > *maximum)
      return render_ejudge(
          failure((messages::SCORE_OUT_OF_RANGE + decimal(earned) + "/" + decimal(*maximum)).view()), setting);
  }
  // A partial verdict is not an acceptance: the score says how far it got.
  report.exit_code = 5;
  report.standard_output = decimal(earned) + "\n";
  return report;
}

}  // namespace

ProtocolVerdict decide_verdict(int code, std::string_view comment, std::optional<Score> score) {
  if (score) {
    if (!score_in_range(*score))
      return failure((messages::SCORE_OUT_OF_RANGE + score_text(*score)).view());
    if (score->earned == score->out_of) score.reset();
    code = static_cast<int>(score ? ResultCode::partial : ResultCode::ok);
  }
  ProtocolVerdict verdict{Outcome::fail, std::nullopt, score, std::string(comment)};
  switch (code) {
    case 0:
      verdict.outcome = Outcome::accepted;
      if (!protocol_run().judged_file->seek_end()) {
        verdict.outcome = Outcome::wrong_format;
        verdict.comment = messages::EXTRA_OUTPUT.view();
      } else if (protocol_run().protocol == Protocol::icpc_validator &&
                 CheckFileAccess::ended_at_end_mark_byte(*protocol_run().judged_file)) {
        // A checker reads a file up to its first Ctrl-Z; an input that holds
        // one is not the input the validator was shown.
        verdict.outcome = Outcome::wrong_format;
        verdict.comment = messages::END_MARK_IN_INPUT.view();
      }
      break;
    case 1:
      verdict.outcome = Outcome::wrong_answer;
      break;
    case 2:
      verdict.outcome = Outcome::wrong_format;
      break;
    case 3:
    case 4:
      return failure(messages::INVALID_CODE.view());
    case 5:
      break;
    default:
      verdict.outcome = Outcome::partial;
      if (!score && code != static_cast<int>(ResultCode::partial)) verdict.points = code - 6;
  }
  return verdict;
}

ProtocolReport render_report(ProtocolVerdict verdict, const ReportSetting& setting) {
  switch (setting.protocol) {
    case Protocol::cms:
      return render_cms(verdict, setting);
    case Protocol::ejudge:
      return render_ejudge(verdict, setting);
    case Protocol::icpc_validator:
      return render_icpc_validator(verdict, setting);
    default:
      if (verdict.outcome == Outcome::partial && verdict.points && *verdict.points < 0)
        verdict = failure((messages::SCORE_OUT_OF_RANGE + decimal(*verdict.points)).view());
      return render_icpc(verdict, setting);
  }
}

namespace {

int failure_exit_code(Protocol protocol) {
  return protocol == Protocol::ejudge ? 6 : static_cast<int>(ResultCode::fail);
}

// Writes the feedback files; the reason of the first one that cannot be
// written, or an empty text when all were.
ShortString write_feedback_files(ProtocolRun& run, const ProtocolReport& report) {
  for (const FeedbackFile& file : report.feedback_files) {
    int error = 0;
    if (run.feedback_directory == -1 ||
        platform::replace_file_in_directory(run.feedback_directory, file.name, file.contents, error))
      continue;
    return messages::FEEDBACK_WRITE_ERROR + file.name + ": " + platform::error_text(error);
  }
  return {};
}

[[noreturn]] void deliver(int code, std::string_view comment, std::optional<Score> score) {
  ProtocolRun& run = protocol_run();
  ReportSetting setting{run.protocol, run.language, run.ejudge_max_score};
  ProtocolReport report = render_report(decide_verdict(code, comment, score), setting);
  ShortString unwritten = write_feedback_files(run, report);
  if (!unwritten.empty()) {
    // The verdict cannot reach the judge: the run fails, and says so on
    // standard error, the one place left.
    report = render_report(failure(unwritten.view()), setting);
    report.feedback_files.clear();
  }
  // Written directly, unbuffered, so nothing is left behind at the end. A
  // score that did not reach the judge must not leave a verdict behind.
  if (!report.standard_output.empty() && !platform::write_standard_output(report.standard_output))
    report = render_report(failure(messages::SCORE_WRITE_ERROR.view()), setting);
  platform::write_console(report.standard_error);
  platform::end_process(report.exit_code);
}

}  // namespace

void finish_in_protocol(int code, std::string_view comment, std::optional<Score> score) {
  try {
    deliver(code, comment, score);
  } catch (const std::bad_alloc&) {
    // The report's texts could not be made: the judge still gets its
    // failure, in the one line that needs no memory.
    platform::write_console("judge error: out of memory\n");
    platform::end_process(failure_exit_code(protocol_run().protocol));
  }
}

}  // namespace checker::detail
