#include "texts.h"

#include <iterator>

#include "checker/encoding.h"
#include "checker/escape.h"
#include "messages.h"

namespace checker::detail {

namespace {

struct LibraryText {
  ShortString native;  // code page 866, as the native protocol writes it
  std::string_view english;
};

// Every text a run can end with that the library writes itself; a longer
// text comes before any text it begins with.
const LibraryText LIBRARY_TEXTS[] = {
    {messages::FILE_MISSING, "missing file "},
    {messages::FILE_OPEN_ERROR, "cannot open file "},
    {messages::READ_PAST_END, "read past the end of the file"},
    {messages::READ_ERROR, "read error"},
    {messages::LINE_TOO_LONG, "token or line longer than 255 bytes"},
    {messages::EXTRA_OUTPUT, "extra output after the answer"},
    {messages::INVALID_CODE, "invalid verdict code"},
    {messages::USAGE, "usage:"},
    {messages::NO_VERDICT, "the checker ended without a verdict"},
    {messages::UNCAUGHT_EXCEPTION, "the checker ended with an uncaught exception"},
    {messages::SCORE_OUT_OF_RANGE, "score out of range: "},
    {messages::SCORE_NEEDS_MAXIMUM, "a partial verdict needs a score out of a maximum under this protocol"},
    {messages::MAX_SCORE_INVALID, "EJUDGE_MAX_SCORE is not a whole number from 0 to 2^62: "},
    {messages::STDIN_CLOSED, "standard input, which holds the output, is closed"},
    {messages::STDIN_TERMINAL, "standard input, which holds the output, is a terminal"},
    {messages::STDIN_CLOSED_INPUT, "standard input, which holds the input, is closed"},
    {messages::STDIN_TERMINAL_INPUT, "standard input, which holds the input, is a terminal"},
    {messages::FEEDBACK_DIRECTORY_ERROR, "cannot use the feedback directory "},
    {messages::FEEDBACK_WRITE_ERROR, "cannot write the feedback file "},
    {messages::END_MARK_IN_INPUT, "a byte 26 (Ctrl-Z) in the input"},
    {messages::SCORE_WRITE_ERROR, "cannot write the score on standard output"},
    {messages::UNKNOWN_FLAG, "unknown flag "},
    {messages::BAD_EXTRA_ARGUMENT, "the fourth argument must be outputonly or batch, not "},
};

struct OutcomeTexts {
  std::string_view english;
  ShortString russian;  // code page 866
};

const OutcomeTexts OUTCOME_TEXTS[] = {
    {"accepted", messages::ACCEPTED},
    {"wrong answer", cp866("Неверный ответ")},
    {"wrong output format", cp866("Неверный формат вывода")},
    {"partially correct", cp866("Частично верный ответ")},
    {"judge error", messages::FAILURE},
    {"invalid input", cp866("Неверные входные данные")},
};

// The UTF-8 forms of the Russian outcome texts, made once.
struct RussianOutcomes {
  std::string texts[std::size(OUTCOME_TEXTS)];
  RussianOutcomes() {
    for (std::size_t i = 0; i < std::size(OUTCOME_TEXTS); ++i)
      append_cp866_as_utf8(OUTCOME_TEXTS[i].russian.view(), texts[i]);
  }
};

// The length of the UTF-8 sequence starting at text[i] when it is well
// formed (shortest form, no surrogate, at most U+10FFFF); 0 otherwise.
std::size_t utf8_sequence_length(std::string_view text, std::size_t i, char32_t& code_point) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  unsigned char lead = byte(0);
  std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                     : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  code_point = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    code_point = (code_point << 6) | (byte(k) & 0x3F);
  }
  static constexpr char32_t SMALLEST[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < SMALLEST[length] || code_point > 0x10FFFF) return 0;
  if (code_point >= 0xD800 && code_point <= 0xDFFF) return 0;
  return length;
}

}  // namespace

std::string_view outcome_text(Outcome outcome, Language language) {
  auto index = static_cast<std::size_t>(outcome);
  if (language == Language::english) return OUTCOME_TEXTS[index].english;
  static const RussianOutcomes russian;
  return russian.texts[index];
}

void append_in_language(std::string_view comment, Language language, std::string& out) {
  for (const LibraryText& text : LIBRARY_TEXTS) {
    if (!comment.starts_with(text.native.view())) continue;
    if (language == Language::english) out += text.english;
    else append_cp866_as_utf8(text.native.view(), out);
    comment.remove_prefix(text.native.size());
    break;
  }
  out += comment;
}

void append_sanitised(std::string_view text, std::string& out, bool no_latin1_range,
                      std::size_t limit) {
  std::size_t appended = 0;
  for (std::size_t i = 0; i < text.size();) {
    char32_t code_point = 0;
    std::size_t length = utf8_sequence_length(text, i, code_point);
    // The C0 and C1 controls and DEL never go out raw.
    bool control = code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
    bool raw = length > 0 && !control && !(no_latin1_range && code_point >= 0x80 && code_point <= 0xBF);
    std::size_t taken = raw ? length : length > 0 ? length : 1;
    std::size_t size = raw ? length : 4 * taken;
    if (limit - appended < size) return;
    if (raw) {
      out.append(text.substr(i, length));
    } else {
      for (std::size_t k = 0; k < taken; ++k) {
        static constexpr char HEX[] = "0123456789ABCDEF";
        auto value = static_cast<unsigned char>(text[i + k]);
        out += "\\x";
        out += HEX[value >> 4];
        out += HEX[value & 15];
      }
    }
    appended += size;
    i += taken;
  }
}

Language language_named(std::string_view value) {
  return value == "ru" ? Language::russian : Language::english;
}

}  // namespace checker::detail
