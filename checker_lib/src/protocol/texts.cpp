/*
 * Turns a verdict into UTF-8 text for a judge. Outcome names come from one table, indexed by the
 * outcome's numeric value, with English returned directly and Russian through a converted copy.
 * Messages are composed raw, so their text still has to pass through the escaping step at the end,
 * which works on whole UTF-8 sequences and keeps to a byte limit.
 */
#include "texts.h"

#include <iterator>

#include "checker/encoding.h"
#include "platform.h"
#include "texts/comment_encoding.h"
#include "texts/library_text.h"
#include "texts/verdict_names.h"

namespace checker::detail {

namespace {


// The index is not checked, so it must lie within VERDICT_NAMES. The view returned points into
// static storage, not a temporary.
std::string_view outcome_text_at(std::size_t index, Language language) {
  if (language == Language::english) return VERDICT_NAMES[index].english.view();
  // The UTF-8 forms of the Russian texts, made once.
  static const struct RussianTexts {
    std::string texts[std::size(VERDICT_NAMES)];
    RussianTexts() {
      for (std::size_t i = 0; i < std::size(VERDICT_NAMES); ++i)
        append_cp866_as_utf8(VERDICT_NAMES[i].russian.view(), texts[i]);
    }
  } russian;
  return russian.texts[index];
}

}  // namespace

std::string_view outcome_text(Outcome outcome, Language language) {
  return outcome_text_at(static_cast<std::size_t>(outcome), language);
}

std::string_view invalid_input_text(Language language) { return outcome_text_at(INVALID_INPUT_NAME, language); }

void append_message(const Verdict& verdict, Language language, std::string& out) {
  if (verdict.text == LibraryText::none) {
    append_comment_as_utf8(verdict.comment, out);
  } else if (language == Language::english) {
    out += english_form(verdict.text);
    out += verdict.text_argument;
  } else {
    std::string_view native = cp866_form(verdict.text);
    // The usage text breaks its line before the usage line; these lines are one.
    if (native.ends_with(message_joints::USAGE_LINE_BREAK))
      native.remove_suffix(message_joints::USAGE_LINE_BREAK.size());
    // Only the library's own text is converted from CP866; the argument below is appended byte for
    // byte.
    append_cp866_as_utf8(native, out);
    if (verdict.text == LibraryText::usage) out += message_joints::USAGE_JOINT;
    out += verdict.text_argument;
  }
  if (verdict.blamed && verdict.blamed->role != FileRole::output && !names_its_file(verdict.text)) {
    out += message_joints::FILE_OPEN;
    out += verdict.blamed->name;
    out += message_joints::FILE_CLOSE;
  }
  // A missing file needs no reason; every other one is worth the judge's reading.
  if (verdict.system_error != 0 && verdict.text != LibraryText::file_missing) {
    out += message_joints::REASON;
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
    // A malformed byte has length 0 and is taken alone, so the loop still moves on.
    std::size_t taken = length > 0 ? length : 1;
    // An escape spends four characters per byte: U+0085, stored as C2 85, becomes `\xC2\x85`,
    // eight in all.
    std::size_t size = raw ? length : 4 * taken;
    // Since `appended` never exceeds `limit`, the subtraction cannot wrap. The first piece that
    // does not fit ends the text, even if a later one would.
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
