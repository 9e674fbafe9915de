#include "checker/finish.h"

#include <string>

#include "checker/check_file.h"
#include "console.h"
#include "messages.h"
#include "platform.h"
#include "result_file_path.h"

namespace checker {

ShortString result_file_name;
std::string detail::result_file_path;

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
        if (code != static_cast<int>(ResultCode::partial)) text += std::to_string(code - 6);
        show_description(PaletteColour::yellow, text + messages::PARTIAL_SUFFIX);
      }
    }
  }

  void write_result_file() {
    std::string contents;
    contents.append(".Result Number = ").append(std::to_string(code)).append("\r\n");
    contents.append(".Result Description = ").append(description.view()).append("\r\n");
    contents.append(".Check Comments = ").append(comment.view()).append("\r\n");
    platform::FileIdentity judged[3];
    std::size_t judged_count = 0;
    for (const CheckFile* file : {&input_file, &output_file, &answer_file}) {
      int descriptor = detail::descriptor_of(*file);
      if (descriptor != -1 && platform::identity_of(descriptor, judged[judged_count]))
        ++judged_count;
    }
    // The file is created by its full name; one set by hand has only the short one.
    std::string path = ShortString(detail::result_file_path) == result_file_name
                           ? detail::result_file_path
                           : std::string(result_file_name.view());
    if (!platform::write_result_file(path.c_str(), contents, {judged, judged_count}))
      report_failure(messages::RESULT_FILE_ERROR + result_file_name);
  }
};

}  // namespace

void finish(ResultCode code, const ShortString& comment) {
  Verdict verdict{static_cast<int>(code), comment, {}};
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
