#pragma once

// The texts of the protocols that write UTF-8: the library's own texts in
// English, or the native Russian texts converted to UTF-8, and every line
// made safe for the judge that reads it.

#include <cstddef>
#include <string>
#include <string_view>

#include "texts/language.h"
#include "verdict/verdict.h"

namespace checker::detail {

/// The name of `outcome` in `language`, UTF-8.
std::string_view outcome_text(Outcome outcome, Language language);

/// "invalid input" in `language`: what an input validator's rejection is called.
std::string_view invalid_input_text(Language language);

/// Appends to `out` the message of `verdict`, not yet sanitised: the
/// checker's comment as given, or the library's text in `language` and its
/// argument; then " (name)" for a finding about the input or answer file,
/// and ": " with the system's reason where there is one (but for a missing
/// file). Nothing fails.
void append_message(const Verdict& verdict, Language language, std::string& out);

/// Appends `text` to `out` as valid UTF-8 with no control character: the
/// C0 and C1 controls and DEL, bytes that are not part of a well-formed
/// UTF-8 sequence and, when `no_latin1_range`, the bytes of the code points
/// U+0080 to U+00BF are written as `\xHH`. At most `limit` bytes are
/// appended, never a character or an escape in part. Nothing fails.
void append_sanitised(std::string_view text, std::string& out, bool no_latin1_range,
                      std::size_t limit = static_cast<std::size_t>(-1));

}  // namespace checker::detail
