#pragma once

// A checker's comment is written once, in UTF-8 or in code page 866, and
// reaches every judge in its own encoding. The rule: a comment that is
// well-formed UTF-8 is UTF-8; any other is code page 866 (whose Russian
// letters are never well-formed UTF-8 in practice: an upper-case letter or
// one of а to п is a UTF-8 continuation byte, so a text starting with one
// or holding one alone cannot be). ASCII reads the same either way.

#include <cstddef>
#include <string>
#include <string_view>

#include "checker/short_string.h"

namespace checker::detail {

/// The length of the UTF-8 sequence starting at text[i] when it is well
/// formed (shortest form, no surrogate, at most U+10FFFF), with its code
/// point in `code_point`; 0 otherwise. `i` must be below text.size().
std::size_t utf8_sequence_length(std::string_view text, std::size_t i, char32_t& code_point);

/// True when `text` is well-formed UTF-8 holding at least one byte above
/// 0x7F: a comment the rule reads as UTF-8 and not as plain ASCII.
bool is_utf8_beyond_ascii(std::string_view text);

/// Appends `comment` to `out` in UTF-8: as it is when it is well-formed
/// UTF-8, else read as code page 866 and converted, byte for byte. Control
/// bytes stay raw, for the protocol's sanitising. Nothing fails.
void append_comment_as_utf8(std::string_view comment, std::string& out);

/// Appends `comment` to `out` in code page 866, control bytes escaped as
/// `\xHH`, stopping before a character whose form would take more than
/// `limit` bytes appended. A UTF-8 comment is converted: a character that code page 866
/// lacks is written as the `\xHH` escapes of its UTF-8 bytes (`é` as
/// `\xC3\xA9`), so nothing is lost. Any other comment is taken as code page
/// 866 bytes as they are. Nothing fails.
void append_comment_as_cp866(std::string_view comment, ShortString& out, std::size_t limit);

}  // namespace checker::detail
