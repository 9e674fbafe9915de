// The UTF-8 lines the protocols write: whatever bytes a comment holds, the
// line is well-formed UTF-8 without control characters, cut only between
// characters, and the library's own texts take the chosen language.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "protocol/texts.h"

namespace {

using checker::detail::append_message;
using checker::detail::append_sanitised;
using checker::detail::BlamedFile;
using checker::detail::Language;
using checker::detail::LibraryText;
using checker::detail::Verdict;

TEST(ProtocolTexts, SanitisedLines) {
  struct Row {
    std::string text;
    bool no_latin1_range;
    std::size_t limit;
    std::string line;
  };
  const std::size_t ALL = static_cast<std::size_t>(-1);
  const Row rows[] = {
      {"plain \\ text", false, ALL, "plain \\ text"},
      {std::string("\0\r\n\x1b\x7f", 5), false, ALL, "\\x00\\x0D\\x0A\\x1B\\x7F"},
      // Well-formed sequences of every length stay; U+0080..U+00BF only where allowed.
      {"\xd0\xaf \xe2\x82\xac \xf0\x9f\x98\x80", false, ALL, "\xd0\xaf \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"\xc2\x80\xc2\xab\xc2\xbf\xc3\x80", true, ALL, "\\xC2\\x80\\xC2\\xAB\\xC2\\xBF\xc3\x80"},
      {"\xc2\x85", false, ALL, "\\xC2\\x85"},  // NEL, a C1 control
      // Not UTF-8: a lone continuation, a cut sequence, an overlong form, a
      // surrogate, a code point past U+10FFFF, code page 866 letters.
      {"\x80", false, ALL, "\\x80"},
      {"a\xe2\x82", false, ALL, "a\\xE2\\x82"},
      {"\xc0\xaf", false, ALL, "\\xC0\\xAF"},
      {"\xed\xa0\x80", false, ALL, "\\xED\\xA0\\x80"},
      {"\xf4\x90\x80\x80", false, ALL, "\\xF4\\x90\\x80\\x80"},
      {"\x8e\xa6\xa8", false, ALL, "\\x8E\\xA6\\xA8"},
      // The limit never splits a character or an escape.
      {"ab\xd0\xaf", false, 3, "ab"},
      {"ab\xd0\xaf", false, 4, "ab\xd0\xaf"},
      {"ab\t", false, 5, "ab"},
      {"ab\t", false, 6, "ab\\x09"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    std::string line;
    append_sanitised(row.text, line, row.no_latin1_range, row.limit);
    EXPECT_EQ(line, row.line);
  }
}

TEST(ProtocolTexts, MessagesInEitherLanguage) {
  auto verdict = [](LibraryText text, std::string_view argument, std::optional<BlamedFile> blamed = {},
                    int system_error = 0, std::string_view comment = {}) {
    Verdict made;
    made.text = text;
    made.text_argument = argument;
    made.blamed = blamed;
    made.system_error = system_error;
    made.comment = comment;
    return made;
  };
  struct Row {
    Verdict verdict;
    std::string english;
    std::string russian;
  };
  const Row rows[] = {
      {verdict(LibraryText::file_missing, "out\xff", BlamedFile{checker::FileRole::output, "out\xff"}),
       "missing file out\xff", "Отсутствует файл out\xff"},
      // A finding about the answer names it; a text that names its file does not twice.
      {verdict(LibraryText::line_too_long, "", BlamedFile{checker::FileRole::answer, "ans"}),
       "token or line longer than 255 bytes (ans)", "Слишком длинная строка во входном файле (ans)"},
      {verdict(LibraryText::file_open_error, "ans", BlamedFile{checker::FileRole::answer, "ans"}, 13),
       "cannot open file ans: Permission denied", "Ошибка открытия файла ans: Permission denied"},
      {verdict(LibraryText::usage, "probe <input>"), "usage: probe <input>",
       "Тестирующая программа должна вызываться со следующими параметрами: probe <input>"},
      // A checker's comment in code page 866 arrives in UTF-8; a UTF-8 one as it is.
      {verdict(LibraryText::none, "", std::nullopt, 0, "\x8e\xa6\xa8"), "Ожи", "Ожи"},
      {verdict(LibraryText::none, "", std::nullopt, 0, "Ожи é"), "Ожи é", "Ожи é"},
      // Any byte string that is not well-formed UTF-8 reads as code page 866.
      {verdict(LibraryText::none, "", std::nullopt, 0, "ok \xd0"), "ok ╨", "ok ╨"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.english);
    std::string english, russian;
    append_message(row.verdict, Language::english, english);
    append_message(row.verdict, Language::russian, russian);
    EXPECT_EQ(english, row.english);
    EXPECT_EQ(russian, row.russian);
  }
}

}  // namespace
