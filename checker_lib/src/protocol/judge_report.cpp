/*
 * Carries a verdict to the judge. JudgeReport::write guards deliver against a shortage of memory;
 * deliver renders the verdict, then writes feedback files, standard output and standard error in
 * that order. A write that fails in the first two replaces the rendering with a failure's, so the
 * exit code is settled last. The other functions build the texts that renderings share.
 */
#include "protocol/judge_report.h"

#include <charconv>
#include <new>

#include "platform.h"
#include "protocol/protocols.h"
#include "protocol/texts.h"
#include "texts/library_text.h"

namespace checker::detail {

// The outcome is not set here, so it stays as Verdict initialises it; a caller wanting another
// must set it afterwards.
Verdict failure_verdict(LibraryText text, std::string_view argument, int system_error) {
  Verdict verdict;
  verdict.text = text;
  verdict.text_argument = argument;
  verdict.system_error = system_error;
  return verdict;
}

Verdict for_contestant(const Verdict& verdict) {
  Verdict shown = verdict;
  // Without a contestant's text the jury's comment stays in the copy, so render_icpc tests for one
  // before it writes teammessage.txt.
  if (verdict.contestant_comment) shown.comment = *verdict.contestant_comment;
  return shown;
}

std::string decimal(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so it fits.
  char digits[24];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  return error == std::errc{} ? std::string(digits, end) : std::string("0");
}

std::string fraction_text(const Score& score) {
  char digits[64];
  double fraction = static_cast<double>(score.earned) / static_cast<double>(score.out_of);
  // The fixed format rules out an exponent: 1 of 1000000000 gives 0.000000001, not 1e-09.
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, fraction, std::chars_format::fixed);
  return error == std::errc{} ? std::string(digits, end) : std::string("0");
}

std::string message_line(const Verdict& verdict, const ReportSetting& setting, bool cms, std::size_t limit) {
  std::string text;
  append_message(verdict, setting.language, text);
  std::string line;
  append_sanitised(text, line, cms, limit);
  return line;
}

std::string verdict_line(const Verdict& verdict, const ReportSetting& setting, bool cms, std::string_view name) {
  // Only the message is sanitised; the name goes in as given.
  std::string line(name);
  std::string message = message_line(verdict, setting, cms);
  if (!message.empty()) line += ": " + message;
  return line;
}

std::string verdict_line(const Verdict& verdict, const ReportSetting& setting, bool cms) {
  return verdict_line(verdict, setting, cms, outcome_text(verdict.outcome, setting.language));
}

JudgeOutput render_for_judge(const Verdict& verdict, const ReportSetting& setting) {
  JudgeRendering render = protocol_row(setting.protocol).render;
  return (render != nullptr ? render : render_icpc)(verdict, setting);
}

ReportEnd JudgeReport::write(const Verdict& verdict, ReportPlace& place) {
  try {
    return deliver(verdict, place);
  } catch (const std::bad_alloc&) {
    // The texts could not be made: the judge still gets its failure, in
    // the one line that needs no memory.
    platform::write_console(OUT_OF_MEMORY_LINE);
    return {failure_exit_, true};
  }
}

ReportEnd JudgeReport::deliver(const Verdict& verdict, ReportPlace& place) const {
  ReportSetting setting{protocol_, place.language, place.ejudge_max_score};
  JudgeOutput output = render_(verdict, setting);
  const char* unwritten = nullptr;
  int error = 0;
  for (const FeedbackFile& file : output.feedback_files) {
    // With no directory open (-1) the files are skipped without an error, as after
    // clear_feedback_files closes it over a judged file.
    if (place.feedback_directory != -1 &&
        !platform::replace_file_in_directory(place.feedback_directory, file.name, file.contents, error)) {
      unwritten = file.name;
      break;
    }
  }
  if (unwritten != nullptr) {
    // The verdict cannot reach the judge: the run fails, and says so on
    // standard error, the one place left.
    output = render_(failure_verdict(LibraryText::feedback_write_error, unwritten, error), setting);
    // A failure's rendering may bring its own file, such as judgeerror.txt; only its exit code and
    // texts are used.
    output.feedback_files.clear();
  }
  // Written directly, unbuffered. A score that did not reach the judge
  // must not leave a verdict behind.
  if (!output.standard_output.empty() && !platform::write_standard_output(output.standard_output))
    output = render_(failure_verdict(LibraryText::score_write_error), setting);
  platform::write_console(output.standard_error);
  // A failure is recognised by its exit code alone, so a rendering must keep failure_exit_ for
  // failures.
  return {output.exit_code, output.exit_code == failure_exit_};
}

}  // namespace checker::detail
