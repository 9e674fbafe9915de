// The native report: one console line on standard error, or the three-line
// result file, in code page 866.

#include "checker/encoding.h"
#include "checker/escape.h"
#include "checker/finish.h"
#include "fixed_text.h"
#include "platform.h"
#include "reader/check_file_access.h"
#include "report/report.h"
#include "texts/comment_encoding.h"
#include "texts/library_text.h"
#include "texts/verdict_names.h"

namespace checker::detail {

namespace {

using namespace native_verdict_names;

// The most bytes of the comment on the console line, which puts a space
// before it and cuts the line to 255 bytes.
constexpr std::size_t CONSOLE_COMMENT_LIMIT = ShortString::MAX_LENGTH - 1;

// The comment as the native report writes it: the library's text and its
// argument, or the checker's comment, then " (name)" for a finding about
// the input or answer file; a UTF-8 comment in code page 866; control
// bytes escaped, cut to `limit` bytes after escaping, never inside an escape.
ShortString native_comment(const Verdict& verdict, std::size_t limit = ShortString::MAX_LENGTH) {
  ShortString comment;
  auto room = [&] { return comment.size() < limit ? limit - comment.size() : 0; };
  auto append_plain = [&](std::string_view text) { comment.append(text.substr(0, room())); };
  auto append_escaped_cut = [&](std::string_view text) { append_escaped(text, comment, room()); };
  if (verdict.text == LibraryText::none) {
    append_comment_as_cp866(verdict.comment, comment, room());
  } else {
    append_plain(cp866_form(verdict.text));
    append_escaped_cut(verdict.text_argument);
  }
  if (verdict.blamed && verdict.blamed->role != FileRole::output && !names_its_file(verdict.text)) {
    append_plain(message_joints::FILE_OPEN);
    append_escaped_cut(verdict.blamed->name);
    append_plain(message_joints::FILE_CLOSE);
  }
  return comment;
}

struct Description {
  ShortString text;
  PaletteColour colour;
};

Description native_description(const Verdict& verdict) {
  switch (verdict.outcome) {
    case Outcome::accepted:
      return {ACCEPTED, PaletteColour::light_green};
    case Outcome::wrong_answer:
      return {WRONG_ANSWER, PaletteColour::light_red};
    case Outcome::wrong_format:
      // Extra output after an accepted answer has a colour of its own.
      return {WRONG_FORMAT, verdict.text == LibraryText::extra_output ? PaletteColour::light_cyan
                                                                       : PaletteColour::light_red};
    case Outcome::partial: {
      ShortString text = PARTIAL_PREFIX;
      if (verdict.points) text += FixedText<12>().append_decimal(*verdict.points).view();
      return {text + PARTIAL_SUFFIX, PaletteColour::yellow};
    }
    case Outcome::fail:
      break;
  }
  return {FAILURE, PaletteColour::light_red};
}

// The console line: the description in its colour (and the bell for a
// failure), then " comment " in light grey and CR LF, that part cut to 255
// bytes. `comment`, made with CONSOLE_COMMENT_LIMIT, fits that part whole,
// so the cut never splits an escape. The colour is reset before the line
// break, so that a log line never starts with an escape sequence.
void show_on_console(Console& console, const Description& description, bool failure,
                     const ShortString& comment) {
  console.set_colour(description.colour);
  console.write(description.text);
  if (failure) console.beep();
  ShortString line = ShortString(" ") + comment + " \r\n";
  std::size_t body = comment.size() + 2 < line.size() ? comment.size() + 2 : line.size();
  console.set_colour(PaletteColour::light_grey);
  console.write(line.view().substr(0, body));
  console.restore_colour();
  console.write(line.view().substr(body));
  console.flush();
}

ReportEnd fail_on_console(Console& console, const ShortString& comment) {
  show_on_console(console, {FAILURE, PaletteColour::light_red}, true, comment);
  return {static_cast<int>(ResultCode::fail), true};
}

// The name the result file is created by: the whole one from the command
// line, unless the checker set result_file_name to another, which has only
// its short form (ReportPlace::result_name).
const char* result_file_path(const ReportPlace& place) {
  static char short_form[ShortString::MAX_LENGTH + 1];
  if (place.result_path != nullptr && ShortString(place.result_path) == place.result_name) return place.result_path;
  std::string_view name = place.result_name.view();
  name.copy(short_form, name.size());
  short_form[name.size()] = '\0';
  return short_form;
}

platform::ResultFileWrite write_result_file(const char* path, int code, const ShortString& description,
                                            const ShortString& comment, const ReportPlace& place) {
  // Three keys of at most 22 bytes, a code, two texts of at most 255 bytes.
  FixedText<640> contents;
  contents.append(".Result Number = ").append_decimal(code).append("\r\n");
  std::size_t head_size = contents.view().size();
  contents.append(".Result Description = ").append(description).append("\r\n");
  contents.append(".Check Comments = ").append(comment).append("\r\n");
  // Each judged file counts by what it was opened as and by what its name
  // names now: one that could not be opened for reading, or was not opened
  // yet, may still be writable.
  platform::FileIdentity judged[6];
  std::size_t judged_count = 0;
  for (const CheckFile* file : place.judged_files)
    if (CheckFileAccess::open_identity(*file, judged[judged_count])) ++judged_count;
  for (const char* judged_path : place.judged_paths)
    if (judged_path != nullptr && platform::identity_of_path(judged_path, judged[judged_count])) ++judged_count;
  return platform::write_result_file(path, contents.view(), head_size, {judged, judged_count});
}

class NativeReport final : public Report {
 public:
  ReportEnd write(const Verdict& verdict, ReportPlace& place) override {
    if (verdict.outcome == Outcome::fail)
      return fail_on_console(place.console, native_comment(verdict, CONSOLE_COMMENT_LIMIT));
    Description description = native_description(verdict);
    if (place.result_name.empty()) {
      show_on_console(place.console, description, false, native_comment(verdict, CONSOLE_COMMENT_LIMIT));
      return {verdict.code, false};
    }
    const char* path = result_file_path(place);
    platform::ResultFileWrite written =
        write_result_file(path, verdict.code, description.text, native_comment(verdict), place);
    if (written.written) return {0, false};
    Verdict failure;
    failure.text = LibraryText::result_file_error;
    failure.text_argument = path;
    failure.system_error = written.system_error;
    return fail_on_console(place.console, native_comment(failure, CONSOLE_COMMENT_LIMIT));
  }
};

}  // namespace

Report& native_report() {
  static NativeReport report;
  return report;
}

}  // namespace checker::detail
