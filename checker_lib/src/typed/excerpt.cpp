#include "checker/excerpt.h"

#include "checker/escape.h"

namespace checker {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many continuation bytes a well-formed UTF-8 character starting with
// `lead` has; 0 for an ASCII byte and for a byte that cannot lead one.
std::size_t continuations_of(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

// The start of the character that holds byte `at`: `at` itself unless it is
// a continuation byte of a character whose lead stands at most three bytes
// before and which reaches past `at`.
std::size_t character_start(std::string_view text, std::size_t at) {
  for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
    auto byte = static_cast<unsigned char>(text[at - back]);
    if (is_continuation(byte)) continue;
    std::size_t length = continuations_of(byte);
    if (length < back) return at;
    for (std::size_t i = 1; i <= back; ++i)
      if (at - back + i >= text.size() || !is_continuation(static_cast<unsigned char>(text[at - back + i])))
        return at;
    return at - back;
  }
  return at;
}

}  // namespace

std::string excerpt(std::string_view text, std::size_t point, std::size_t radius) {
  if (point > text.size()) point = text.size();
  std::size_t begin = point > radius ? point - radius : 0;
  std::size_t end = text.size() - point > radius ? point + radius : text.size();
  // A cut inside a character moves to its start: the start loses the
  // character, the end keeps none of it.
  if (begin > 0) {
    std::size_t start = character_start(text, begin);
    if (start != begin) begin = start + 1 + continuations_of(static_cast<unsigned char>(text[start]));
  }
  if (end < text.size()) end = character_start(text, end);
  if (begin > end) begin = end;
  std::string out = "\"";
  if (begin > 0) out += "...";
  append_escaped(text.substr(begin, end - begin), out);
  if (end < text.size()) out += "...";
  out.push_back('"');
  return out;
}

}  // namespace checker
