#pragma once

// The texts of multi-pass judging's failures, in one place; English, so
// ASCII and valid code page 866 alike. The line above a text says what
// fills its {} places, in order. The pass state file's own words (pass,
// integer, text) are its format and stay with the code that reads it.

#include <string_view>

namespace checker::detail::pass_texts {

/// {} the file's name, {} the system's reason.
constexpr std::string_view FEEDBACK_FILE_UNREADABLE = "the feedback file {} cannot be read: {}";
/// {} the file's name.
constexpr std::string_view NOT_A_PASS_STATE = "the feedback file {} is not a pass state this library wrote";
/// {} the name asked for.
constexpr std::string_view NO_SUCH_INTEGER = "the pass state holds no integer \"{}\"";

}  // namespace checker::detail::pass_texts
