#include "texts.h"

#include <iterator>

#include "checker/encoding.h"
#include "platform.h"
#include "texts/comment_encoding.h"

namespace checker::detail {

namespace {

std::string_view english_form(LibraryText text) {
  switch (text) {
    case LibraryText::none: return {};
    case LibraryText::file_missing: return "missing file ";
    case LibraryText::file_open_error: return "cannot open file ";
    case LibraryText::read_past_end: return "read past the end of the file";
    case LibraryText::read_error: return "read error";
    case LibraryText::line_too_long: return "token or line longer than 255 bytes";
    case LibraryText::extra_output: return "extra output after the answer";
    case LibraryText::invalid_code: return "invalid verdict code";
    case LibraryText::result_file_error: return "cannot create the result file ";
    case LibraryText::usage: return "usage: ";
    case LibraryText::no_verdict: return "the checker ended without a verdict";
    case LibraryText::uncaught_exception: return "the checker ended with an uncaught exception";
    case LibraryText::unknown_protocol: return "unknown protocol (native, icpc, cms, ejudge): ";
    case LibraryText::score_out_of_range: return "score out of range: ";
    case LibraryText::score_needs_maximum:
      return "a partial verdict needs a score out of a maximum under this protocol";
    case LibraryText::max_score_invalid: return "EJUDGE_MAX_SCORE is not a whole number from 0 to 2^62: ";
    case LibraryText::output_stdin_closed: return "standard input, which holds the output, is closed";
    case LibraryText::output_stdin_terminal: return "standard input, which holds the output, is a terminal";
    case LibraryText::input_stdin_closed: return "standard input, which holds the input, is closed";
    case LibraryText::input_stdin_terminal: return "standard input, which holds the input, is a terminal";
    case LibraryText::feedback_directory_error: return "cannot use the feedback directory ";
    case LibraryText::feedback_write_error: return "cannot write the feedback file ";
    case LibraryText::score_write_error: return "cannot write the score on standard output";
    case LibraryText::unknown_flag: return "unknown flag ";
    case LibraryText::bad_extra_argument: return "the fourth argument must be outputonly or batch, not ";
    case LibraryText::feedback_file_judged: return "a judged file is in the feedback directory as ";
    case LibraryText::feedback_remove_error: return "cannot remove the earlier feedback file ";
    case LibraryText::end_mark_in_input: return "a byte 26 (Ctrl-Z) in the input";
  }
  return {};
}

// Both texts held in place, so that the table is constant data the program
// neither relocates nor builds at start.
struct OutcomeTexts {
  ShortString english;
  ShortString russian;  // code page 866
};

// In the order of Outcome, then the validator's rejection.
constexpr OutcomeTexts OUTCOME_TEXTS[] = {
    {"accepted", cp866("ok")},
    {"wrong answer", cp866("Неверный ответ")},
    {"wrong output format", cp866("Неверный формат вывода")},
    {"partially correct", cp866("Частично верный ответ")},
    {"judge error", cp866("ОШИБКА")},
    {"invalid input", cp866("Неверные входные данные")},
};
constexpr std::size_t INVALID_INPUT = 5;

std::string_view outcome_text_at(std::size_t index, Language language) {
  if (language == Language::english) return OUTCOME_TEXTS[index].english.view();
  // The UTF-8 forms of the Russian texts, made once.
  static const struct RussianTexts {
    std::string texts[std::size(OUTCOME_TEXTS)];
    RussianTexts() {
      for (std::size_t i = 0; i < std::size(OUTCOME_TEXTS); ++i)
        append_cp866_as_utf8(OUTCOME_TEXTS[i].russian.view(), texts[i]);
    }
  } russian;
  return russian.texts[index];
}

}  // namespace

std::string_view outcome_text(Outcome outcome, Language language) {
  return outcome_text_at(static_cast<std::size_t>(outcome), language);
}

std::string_view invalid_input_text(Language language) { return outcome_text_at(INVALID_INPUT, language); }

void append_message(const Verdict& verdict, Language language, std::string& out) {
  if (verdict.text == LibraryText::none) {
    append_comment_as_utf8(verdict.comment, out);
  } else if (language == Language::english) {
    out += english_form(verdict.text);
    out += verdict.text_argument;
  } else {
    std::string_view native = cp866_form(verdict.text);
    // The usage text breaks its line before the usage line; these lines are one.
    if (native.ends_with("\r\n")) native.remove_suffix(2);
    append_cp866_as_utf8(native, out);
    if (verdict.text == LibraryText::usage) out += ' ';
    out += verdict.text_argument;
  }
  if (verdict.blamed && verdict.blamed->role != FileRole::output && !names_its_file(verdict.text)) {
    out += " (";
    out += verdict.blamed->name;
    out += ')';
  }
  // A missing file needs no reason; every other one is worth the judge's reading.
  if (verdict.system_error != 0 && verdict.text != LibraryText::file_missing) {
    out += ": ";
    out += platform::error_text(verdict.system_error);
  }
}

void append_sanitised(std::string_view text, std::string& out, bool no_latin1_range,
                      std::size_t limit) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::size_t appended = 0;
  for (std::size_t i = 0; i < text.size();) {
    char32_t code_point = 0;
    std::size_t length = utf8_sequence_length(text, i, code_point);
    // The C0 and C1 controls and DEL never go out raw.
    bool control = code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
    bool raw = length > 0 && !control && !(no_latin1_range && code_point >= 0x80 && code_point <= 0xBF);
    std::size_t taken = length > 0 ? length : 1;
    std::size_t size = raw ? length : 4 * taken;
    if (limit - appended < size) return;
    if (raw) {
      out.append(text.substr(i, length));
    } else {
      for (std::size_t k = 0; k < taken; ++k) {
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

}  // namespace checker::detail
