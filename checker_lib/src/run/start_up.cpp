#include "checker/start_up.h"

#include <string_view>

#include "checker/check_file.h"
#include "checker/encoding.h"
#include "checker/finish.h"
#include "run/answer_check.h"
#include "run/end_run.h"
#include "platform.h"
#include "options/option_parsing.h"
#include "run/run_context.h"
#include "typed/required_files.h"
#include "typed/texts.h"

namespace checker {

ShortString program_name;

namespace {

constexpr ShortString USAGE_ARGUMENTS = cp866(" <input file> <output file> <answer file> [<result file>]");

std::string_view file_name_of(std::string_view path) {
  for (std::size_t i = path.size(); i > 0; --i)
    if (platform::is_directory_separator(path[i - 1])) return path.substr(i);
  return path;
}

}  // namespace

void start_up(int argument_count, const char* const* arguments) {
  int count = argument_count > 0 ? argument_count - 1 : 0;
  const char* program_path = argument_count > 0 ? arguments[0] : nullptr;
  // The checker's declared options lead the command line; a checker that
  // declares none takes none, and every word stays a file name.
  if (count > 0) {
    std::size_t options = detail::parse_options({arguments + 1, static_cast<std::size_t>(count)},
                                                detail::OptionSpelling::native);
    arguments += options;
    count -= static_cast<int>(options);
  }
  if (count != 3 && count != 4) {
    program_name = ShortString(file_name_of(program_path != nullptr ? program_path : ""));
    if (detail::options_declared()) program_name += " [options]";
    program_name += USAGE_ARGUMENTS;
    detail::Finding usage;
    usage.text = detail::LibraryText::usage;
    usage.text_argument = program_name.view();
    detail::end_run(usage);
  }
  // A word after the files that is one of the checker's options is an
  // option out of place, not a result file's name.
  if (count == 4) detail::refuse_option_after_files(arguments[4]);
  // The command line lives as long as the process, so its names are kept as they are.
  detail::RunContext& run = detail::this_run();
  run.result_path = count == 4 ? arguments[4] : nullptr;
  result_file_name = ShortString(count == 4 ? arguments[4] : "");
  for (int i = 0; i < 3; ++i) run.judged_paths[i] = arguments[i + 1];
  if (detail::any_required()) {
    // A required file is the jury's: its absence outweighs a missing output,
    // so the files the checker requires are opened and looked at first.
    input_file.open(arguments[1], FileRole::input);
    answer_file.open(arguments[3], FileRole::answer);
    for (const CheckFile* file : {&input_file, &answer_file})
      if (detail::is_required(file->role()) && !file->is_open())
        file->finish(ResultCode::fail, detail::texts::required_file_missing(file->role()));
    output_file.open(arguments[2], detail::output_role(arguments[2], arguments[3]));
    return;
  }
  input_file.open(arguments[1], FileRole::input);
  output_file.open(arguments[2], detail::output_role(arguments[2], arguments[3]));
  answer_file.open(arguments[3], FileRole::answer);
}

}  // namespace checker
