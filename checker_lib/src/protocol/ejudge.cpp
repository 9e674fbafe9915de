// The ejudge protocol: `checker <input> <output> [<answer>]`, exit 0, 5, 4
// or 6 for an acceptance, a wrong answer, a presentation error or a
// failure, a score against EJUDGE_MAX_SCORE on standard output.

#include <charconv>

#include "checker/escape.h"
#include "protocol/call_steps.h"
#include "reader/check_file_access.h"
#include "protocol/answer_check.h"
#include "typed/required_files.h"
#include "texts/reading_texts.h"

namespace checker::detail {

namespace {

__extension__ typedef unsigned __int128 Wide;

// 0 to 2^62, digits only: the maximum an ejudge test may give.
std::optional<std::int64_t> whole_number(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || text[0] == '-' || error != std::errc{} || end != text.data() + text.size() ||
      value > (std::int64_t{1} << 62))
    return std::nullopt;
  return value;
}

}  // namespace

void call_ejudge(const CommandLine& line, bool, RunSetUp& set_up) {
  int count = line.argument_count > 0 ? line.argument_count - 1 : 0;
  const char* const* words = line.arguments + (line.argument_count > 0 ? 1 : 0);
  std::string_view maximum = platform::environment_variable("EJUDGE_MAX_SCORE");
  if (!maximum.empty()) set_up.place.ejudge_max_score = maximum;
  if (count != 2 && count != 3) end_with_usage(line, " <input> <output> [<answer>]");
  set_up.place.judged_paths[0] = words[0];
  set_up.place.judged_paths[1] = words[1];
  if (count == 3) set_up.place.judged_paths[2] = words[2];
  auto open_answer = [&] {
    // Without an answer the reader reads as an empty file, as a missing one does.
    if (count == 3) CheckFileAccess::open_lasting(answer_file, words[2], FileRole::answer);
    else answer_file.reset_current(true);
  };
  CheckFileAccess::open_lasting(input_file, words[0], FileRole::input);
  if (any_required()) {
    // A problem configured without an answer: a checker that needs one
    // cannot check, however the output reads.
    if (count == 2 && is_required(FileRole::answer))
      fail_with_comment(texts::required_file_not_given(FileRole::answer));
    open_answer();
    require_jury_files();
    CheckFileAccess::open_lasting(output_file, words[1], output_role(words[1], count == 3 ? words[2] : nullptr));
  } else {
    CheckFileAccess::open_lasting(output_file, words[1], output_role(words[1], count == 3 ? words[2] : nullptr));
    open_answer();
  }
  keep_standard_output_for_score();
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
        return render_ejudge(failure_verdict(LibraryText::score_needs_maximum), setting);
      break;
  }
  if (!setting.ejudge_max_score) return output;
  std::optional<std::int64_t> maximum = whole_number(*setting.ejudge_max_score);
  if (!maximum) {
    std::string shown;
    append_escaped(setting.ejudge_max_score->substr(0, 64), shown);
    return render_ejudge(failure_verdict(LibraryText::max_score_invalid, shown), setting);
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
      return render_ejudge(failure_verdict(LibraryText::score_out_of_range, shown), setting);
    }
  } else if (verdict.outcome == Outcome::accepted) {
    earned = *maximum;
  }
  output.standard_output = decimal(earned) + "\n";
  return output;
}

}  // namespace checker::detail
