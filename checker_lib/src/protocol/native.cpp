// The native protocol: `checker [options] <input> <output> <answer> [<result file>]`,
// the verdict as an exit code and a console line or a three-line result
// file in code page 866 (report/native_report.cpp).

#include "checker/encoding.h"
#include "checker/finish.h"
#include "checker/start_up.h"
#include "options/option_parsing.h"
#include "protocol/call_steps.h"
#include "reader/check_file_access.h"
#include "protocol/answer_check.h"
#include "typed/required_files.h"
#include "texts/reading_texts.h"

namespace checker::detail {

namespace {

constexpr ShortString USAGE_ARGUMENTS = cp866(" <input file> <output file> <answer file> [<result file>]");

}  // namespace

void call_native(const CommandLine& line, bool, RunSetUp& set_up) {
  int count = line.argument_count > 0 ? line.argument_count - 1 : 0;
  const char* program_path = line.argument_count > 0 ? line.arguments[0] : nullptr;
  const char* const* arguments = line.arguments;
  // The checker's declared options lead the command line; a checker that
  // declares none takes none, and every word stays a file name.
  if (count > 0) {
    std::size_t options = parse_options({arguments + 1, static_cast<std::size_t>(count)}, OptionSpelling::native);
    arguments += options;
    count -= static_cast<int>(options);
  }
  if (count != 3 && count != 4) {
    program_name = ShortString(file_name_of(program_path != nullptr ? program_path : ""));
    if (options_declared()) program_name += " [options]";
    program_name += USAGE_ARGUMENTS;
    fail_with(LibraryText::usage, program_name.view());
  }
  // A word after the files that is one of the checker's options is an
  // option out of place, not a result file's name.
  if (count == 4) refuse_option_after_files(arguments[4]);
  // The command line lives as long as the process, so its names are kept as they are.
  ReportPlace& place = set_up.place;
  place.result_path = count == 4 ? arguments[4] : nullptr;
  result_file_name = ShortString(count == 4 ? arguments[4] : "");
  for (int i = 0; i < 3; ++i) place.judged_paths[i] = arguments[i + 1];
  if (any_required()) {
    // A required file is the jury's: its absence outweighs a missing output,
    // so the files the checker requires are opened and looked at first.
    CheckFileAccess::open_lasting(input_file, arguments[1], FileRole::input);
    CheckFileAccess::open_lasting(answer_file, arguments[3], FileRole::answer);
    require_jury_files();
    CheckFileAccess::open_lasting(output_file, arguments[2], output_role(arguments[2], arguments[3]));
    return;
  }
  CheckFileAccess::open_lasting(input_file, arguments[1], FileRole::input);
  CheckFileAccess::open_lasting(output_file, arguments[2], output_role(arguments[2], arguments[3]));
  CheckFileAccess::open_lasting(answer_file, arguments[3], FileRole::answer);
}

}  // namespace checker::detail
