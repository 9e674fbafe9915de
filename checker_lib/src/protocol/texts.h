#pragma once

// The library's own texts in the protocols that write UTF-8: English, or the
// Russian texts of the native protocol converted to UTF-8.

#include <string>
#include <string_view>

#include "protocol_run.h"

namespace checker::detail {

/// The verdicts a protocol names.
enum class Outcome : unsigned char { accepted, wrong_answer, wrong_format, partial, fail, invalid_input };

/// The name of `outcome` in `language`, UTF-8.
std::string_view outcome_text(Outcome outcome, Language language);

/// Appends to `out` the UTF-8 text of `comment`: when it begins with one of
/// the library's own code page 866 texts, that text in `language`, then the
/// rest of `comment` as it is (a file name, a checker's own words). Nothing
/// fails.
void append_in_language(std::string_view comment, Language language, std::string& out);

/// Appends `text` to `out` as valid UTF-8 with no control character: the
/// C0 and C1 controls and DEL, bytes that are not part of a well-formed
/// UTF-8 sequence and, when
/// `no_latin1_range`, the bytes of the code points U+0080 to U+00BF are
/// written as `\xHH`. At most `limit` bytes are appended, never a character
/// or an escape in part. Nothing fails.
void append_sanitised(std::string_view text, std::string& out, bool no_latin1_range,
                      std::size_t limit = static_cast<std::size_t>(-1));

}  // namespace checker::detail
