// The protocols' report against arbitrary comments and file names: whatever
// the bytes, every line a judge reads is well-formed UTF-8 with no control
// character and no line break but its own end, CMS's lines hold no code
// point from U+007F to U+00BF and its contestant line keeps to its limit,
// and every feedback file is one line. Any breach aborts the run.
//
// Input: byte 0 chooses the protocol, the language and the outcome; byte 1
// whether the text is the checker's comment or a library text about a
// blamed judged file; the rest, split at the first 0xFF, is the comment or
// the name, then EJUDGE_MAX_SCORE.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "protocol/judge_report.h"
#include "protocol/texts.h"

namespace {

using namespace checker::detail;
using checker::Protocol;

// The length of the well-formed UTF-8 character at text[i]; 0 when none is.
std::size_t character_length(std::string_view text, std::size_t i, char32_t& code_point) {
  auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                     : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  code_point = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code_point = (code_point << 6) | (next & 0x3F);
  }
  constexpr char32_t SMALLEST[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < SMALLEST[length] || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF))
    return 0;
  return length;
}

// Lines of valid UTF-8, each ended by LF, no control character inside.
void check_lines(std::string_view text, bool cms) {
  if (!text.empty() && text.back() != '\n') std::abort();
  for (std::size_t i = 0; i < text.size();) {
    char32_t code_point = 0;
    std::size_t length = character_length(text, i, code_point);
    if (length == 0) std::abort();
    bool line_end = code_point == '\n';
    if (!line_end && (code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F))) std::abort();
    if (cms && code_point >= 0x7F && code_point <= 0xBF) std::abort();
    i += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  constexpr Protocol PROTOCOLS[] = {Protocol::icpc, Protocol::cms, Protocol::ejudge, Protocol::icpc_validator};
  ReportSetting setting;
  setting.protocol = PROTOCOLS[data[0] & 3];
  setting.language = (data[0] & 4) ? Language::russian : Language::english;
  Verdict verdict;
  verdict.outcome = static_cast<Outcome>((data[0] >> 3) % 5);
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  std::size_t split = rest.find('\xff');
  std::string_view text = rest.substr(0, split);
  std::string maximum = split == std::string_view::npos ? "" : std::string(rest.substr(split + 1));
  if (!maximum.empty()) setting.ejudge_max_score = maximum;
  if (data[1] & 1) {
    verdict.text = static_cast<LibraryText>(1 + data[1] / 2 % static_cast<int>(LibraryText::end_mark_in_input));
    verdict.text_argument = text;
    verdict.blamed = BlamedFile{static_cast<checker::FileRole>(data[1] / 64 % 3), text};
  } else {
    verdict.comment = text;
  }
  if (verdict.outcome == Outcome::partial && (data[1] & 2)) verdict.points = static_cast<int>(data[1]) - 100;
  if (verdict.outcome == Outcome::partial && (data[1] & 4)) verdict.score = checker::Score{data[1] % 7, 7};

  JudgeOutput output = render_for_judge(verdict, setting);
  bool cms = setting.protocol == Protocol::cms;
  check_lines(output.standard_output, false);
  check_lines(output.standard_error, cms);
  for (const FeedbackFile& file : output.feedback_files) {
    check_lines(file.contents, false);
    if (file.contents.find('\n') != file.contents.size() - 1) std::abort();
  }
  // CMS's contestant line keeps to its limit; the administrators' line holds the rest.
  if (cms && output.exit_code == 0 && output.standard_error.find('\n') > 1024) std::abort();
  return 0;
}
