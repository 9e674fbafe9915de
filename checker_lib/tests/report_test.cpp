// The native report written in-process into a captured console: the bytes
// of a verdict without starting a process, colour and encoding chosen.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "checker/finish.h"
#include "process.h"
#include "report/console.h"
#include "report/report.h"

namespace {

using checker::FileRole;
using checker::testing::cp866_of;
using namespace checker::detail;

// A sink in memory that accepts whatever it is given and joins the writes, so a test sees the
// final bytes no matter how many writes made them.
class CapturedBytes final : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    bytes_.append(bytes);
    return true;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

struct Written {
  std::string console;
  ReportEnd end;
};

Written write_natively(const Verdict& verdict, const ConsoleTraits& traits) {
  // Must outlive the console in `place`, which writes into it; the bytes are copied into the
  // result before both go away.
  CapturedBytes captured;
  ReportPlace place;
  place.console = Console(captured, traits);
  ReportEnd end = native_report().write(verdict, place);
  return {captured.bytes(), end};
}

// Sets only the outcome and the code. The other fields keep their defaults, and a test fills in
// just those it is about.
Verdict verdict_of(Outcome outcome, int code) {
  Verdict verdict;
  verdict.outcome = outcome;
  verdict.code = code;
  return verdict;
}

constexpr ConsoleTraits PLAIN{};
// Tests with these traits expect colour sequences and UTF-8 text; those with PLAIN expect code
// page 866 and no colour.
constexpr ConsoleTraits COLOUR_UTF8{true, true, true};

// The blamed file is added in parentheses after a checker's comment on the answer file, but not
// when the library text already names it. Control bytes are shown as escapes: "bad\n" becomes
// bad\x0A, so a comment cannot break the line.
TEST(NativeReport, JoinsTheLibraryTextItsArgumentAndTheBlamedFile) {
  Verdict missing = verdict_of(Outcome::wrong_format, 2);
  missing.text = LibraryText::file_missing;
  missing.text_argument = "out\x1b.txt";
  missing.blamed = BlamedFile{FileRole::output, "out\x1b.txt"};

  Verdict answer_fault = verdict_of(Outcome::fail, 5);
  answer_fault.comment = "bad\n";
  answer_fault.blamed = BlamedFile{FileRole::answer, "answer.txt"};

  Verdict open_error = verdict_of(Outcome::fail, 5);
  open_error.text = LibraryText::file_open_error;
  open_error.text_argument = "answer.txt";
  open_error.blamed = BlamedFile{FileRole::answer, "answer.txt"};
  open_error.system_error = 13;  // carried for reports with room; the native one shows none

  struct Case {
    const char* name;
    Verdict verdict;
    std::string console;
    int exit_code;
  } cases[] = {
      {"a missing output, its name escaped once", missing,
       cp866_of("PE Неверный формат вывода Отсутствует файл out\\x1B.txt \r\n"), 2},
      {"the answer named after the checker's comment", answer_fault,
       cp866_of("ОШИБКА bad\\x0A (answer.txt) \r\n"), 5},
      {"a text that names its file does not name it twice", open_error,
       cp866_of("ОШИБКА Ошибка открытия файла answer.txt \r\n"), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Written written = write_natively(c.verdict, PLAIN);
    EXPECT_EQ(written.console, c.console);
    EXPECT_EQ(written.end.exit_code, c.exit_code);
    // In these cases only exit code 5 counts as a failure of the check; a wrong format is an
    // ordinary verdict.
    EXPECT_EQ(written.end.failed, c.exit_code == 5);
  }
}

TEST(NativeReport, ColourIsResetBeforeTheLineBreakEvenWhenTheCutTakesPartOfIt) {
  struct Case {
    std::size_t comment_length;
    // The cut applies to a space, the comment, a space and CR LF, that is length + 4 bytes. With
    // 252 there are 254 bytes before the CR, so only the CR fits; with 253 neither byte does.
    const char* line_end;  // what the 255-byte cut leaves of CR LF
  } cases[] = {{10, "\r\n"}, {252, "\r"}, {253, ""}, {300, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment_length);
    std::string comment(c.comment_length, 'c');
    Verdict verdict = verdict_of(Outcome::wrong_answer, 1);
    verdict.comment = comment;
    Written written = write_natively(verdict, COLOUR_UTF8);
    // For 300 the comment itself is cut: the space and 254 letters remain.
    std::string kept = (" " + comment + " ").substr(0, 255);
    // The colour sequences and the heading are outside the 255 bytes, so the reset is written even
    // when the line break is cut away entirely.
    EXPECT_EQ(written.console, "\x1b[91mWA Неверный ответ\x1b[37m" + kept + "\x1b[39m" + c.line_end);
  }
}

TEST(NativeReport, PartialVerdictsShowTheirPoints) {
  Verdict no_figure = verdict_of(Outcome::partial, 6);
  // The code and the points are separate values: -1 becomes the exit code, while the -7 is what
  // the console shows.
  Verdict negative = verdict_of(Outcome::partial, -1);
  negative.points = -7;
  // Without a figure nothing stands between "PC" and the space. The two spaces at the end surround
  // an empty comment.
  EXPECT_EQ(write_natively(no_figure, PLAIN).console, cp866_of("PC Частично верный ответ  \r\n"));
  Written written = write_natively(negative, PLAIN);
  EXPECT_EQ(written.console, cp866_of("PC-7 Частично верный ответ  \r\n"));
  // A parent process sees only the low eight bits of an exit code, so -1 arrives as 255.
  EXPECT_EQ(written.end.exit_code & 0xFF, 255);
}

// The encoding is the part after the dot and before any "@", compared whole and without regard to
// case. "UTF-8" alone has no dot, and "x.utf-8x" has one letter too many.
TEST(ConsoleEncoding, LocaleNamesOfUtf8) {
  struct Case {
    const char* locale;
    bool utf8;
  } cases[] = {
      {"C.UTF-8", true},       {"ru_RU.utf8", true},   {"en_US.Utf-8@euro", true},
      {"ru_RU.KOI8-R", false}, {"ru_RU", false},       {"C", false},
      {"POSIX", false},        {"UTF-8", false},       {"ru_RU.UTF-16", false},
      {"x.utf-8x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(locale_is_utf8(c.locale), c.utf8) << c.locale;
}

}  // namespace
