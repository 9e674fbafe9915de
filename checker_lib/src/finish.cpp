#include "checker/finish.h"

#include "check_file_access.h"
#include "checker/check_file.h"
#include "console.h"
#include "messages.h"
#include "platform.h"
#include "command_line.h"
#include "fixed_text.h"
#include "protocol/report.h"

namespace checker {

ShortString result_file_name;
const char* detail::result_file_path = nullptr;
const char* detail::judged_file_paths[3] = {};

namespace {

using detail::PaletteColour;

// The working state of one finish call.
struct Verdict {
  int code;
  ShortString comment;
  ShortString description;

  void show_description(PaletteColour colour, const ShortString& text) {
    description = text;
    if (!result_file_name.empty()) return;
    detail::console.set_colour(static_cast<std::uint8_t>(colour));
    detail::console.write(text.view());
  }

  void report_failure(const ShortString& message) {
    result_file_name.clear();
    code = static_cast<int>(ResultCode::fail);
    comment = message;
    show_description(PaletteColour::light_red, messages::FAILURE);
    detail::console.beep();
  }

  void describe() {
    switch (code) {
      case 0:
        if (output_file.seek_end()) {
          show_description(PaletteColour::light_green, messages::ACCEPTED);
        } else {
          show_description(PaletteColour::light_cyan, messages::WRONG_FORMAT);
          code = static_cast<int>(ResultCode::wrong_format);
          comment = messages::EXTRA_OUTPUT;
        }
        break;
      case 1:
        show_description(PaletteColour::light_red, messages::WRONG_ANSWER);
        break;
      case 2:
        show_description(PaletteColour::light_red, messages::WRONG_FORMAT);
        break;
      case 3:
      case 4:
        report_failure(messages::INVALID_CODE);
        break;
      case 5:
        report_failure(comment);
        break;
      default: {
        ShortString text = messages::PARTIAL_PREFIX;
        if (code != static_cast<int>(ResultCode::partial))
          text += detail::FixedText<12>().append_decimal(code - 6).view();
        show_description(PaletteColour::yellow, text + messages::PARTIAL_SUFFIX);
      }
    }
  }

  void write_result_file() {
    // Three keys of at most 22 bytes, a code, two texts of at most 255 bytes.
    detail::FixedText<640> contents;
    contents.append(".Result Number = ").append_decimal(code).append("\r\n");
    contents.append(".Result Description = ").append(description).append("\r\n");
    contents.append(".Check Comments = ").append(comment).append("\r\n");
    // Each judged file counts by what it was opened as and by what its name
    // names now: one that could not be opened for reading, or was not opened
    // yet, may still be writable.
    platform::FileIdentity judged[6];
    std::size_t judged_count = 0;
    for (const CheckFile* file : {&input_file, &output_file, &answer_file})
      if (detail::CheckFileAccess::open_identity(*file, judged[judged_count])) ++judged_count;
    for (const char* path : detail::judged_file_paths)
      if (path != nullptr && platform::identity_of_path(path, judged[judged_count])) ++judged_count;
    if (!platform::write_result_file(result_file_path(), contents.view(), {judged, judged_count}))
      report_failure(messages::RESULT_FILE_ERROR + result_file_name);
  }

  // The file is created by its full name from the command line; a name set
  // by hand has only its short form.
  static const char* result_file_path() {
    static char short_form[ShortString::MAX_LENGTH + 1];
    if (detail::result_file_path != nullptr && ShortString(detail::result_file_path) == result_file_name)
      return detail::result_file_path;
    std::string_view name = result_file_name.view();
    name.copy(short_form, name.size());
    short_form[name.size()] = '\0';
    return short_form;
  }
};

}  // namespace

void finish(ResultCode code, std::string_view comment) {
  if (active_protocol() != Protocol::native)
    detail::finish_in_protocol(static_cast<int>(code), comment, std::nullopt);
  Verdict verdict{static_cast<int>(code), ShortString(comment), {}};
  verdict.describe();
  if (!result_file_name.empty()) verdict.write_result_file();
  if (result_file_name.empty())
    verdict.show_description(PaletteColour::light_grey, " " + verdict.comment + " " + "\r\n");
  detail::console.restore_colour();
  if (verdict.code == static_cast<int>(ResultCode::fail)) platform::end_process(verdict.code);
  input_file.close();
  output_file.close();
  answer_file.close();
  platform::end_process(result_file_name.empty() ? verdict.code : 0);
}

}  // namespace checker
