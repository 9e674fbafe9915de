/*
 * Holds the wording as compile-time views of string literals, so the texts need no allocation and
 * stay valid for the whole run. Entries with {} are templates: stock_options.cpp hands two of them
 * to checker::format with the arguments in placeholder order, so a change to the number or order
 * of the {} must be matched in the calls.
 */
#pragma once

// Every text the stock checkers write, in one place. English and ASCII, so
// the same bytes are valid code page 866 for the native report.

#include <string_view>

namespace checker::stock::texts {

inline constexpr std::string_view TOKEN = "token";
inline constexpr std::string_view LINE = "line";
inline constexpr std::string_view OUTPUT = "output";
inline constexpr std::string_view ANSWER = "answer";
inline constexpr std::string_view EXPECTED = "expected";
inline constexpr std::string_view FOUND = "found";
inline constexpr std::string_view END_OF_OUTPUT = "the end of the output";
inline constexpr std::string_view END_OF_LINE = "the end of the line";
inline constexpr std::string_view BYTE = "byte";
inline constexpr std::string_view BLANKS = "blanks";
inline constexpr std::string_view ABSOLUTE_ERROR = "absolute error";
inline constexpr std::string_view RELATIVE_ERROR = "relative error";
inline constexpr std::string_view A_REAL = "a real";

// What the contestant reads of a difference: its kind, never the answer's tokens.
inline constexpr std::string_view A_DIFFERENT_TOKEN = "a different token";
inline constexpr std::string_view A_DIFFERENT_LINE = "a different line";
inline constexpr std::string_view A_DIFFERENT_BYTE = "a different byte";
inline constexpr std::string_view A_DIFFERENT_NUMBER = "a different number";
inline constexpr std::string_view A_DIFFERENT_REPLY = "a different reply";
inline constexpr std::string_view TOO_FEW_TOKENS = "too few tokens";
inline constexpr std::string_view TOO_FEW_LINES = "too few lines";
inline constexpr std::string_view MORE_THAN_THE_LINE = "more on the line than the answer has";
inline constexpr std::string_view DIFFERENT_BLANKS = "different blanks";
// Carries only a count and a noun; ITEMS_MISSING also names one missing item, which would show
// part of the answer.
inline constexpr std::string_view ITEMS_MISSING_KIND = "the output lacks {} {}(s) of the answer";

inline constexpr std::string_view CONFLICTING_OPTIONS = "options {} and {} cannot be given together";
// tolerance_value adds the quotes around the rejected text, so the second {} has none here: -1 for
// abs ends in: not "-1".
inline constexpr std::string_view BAD_TOLERANCE =
    "option {}: the tolerance must be a non-negative real, not {}";
inline constexpr std::string_view YES_OR_NO = "YES or NO";
inline constexpr std::string_view ITEM_NOT_IN_ANSWER =
    "{} {} (output {}): found {}, which the answer does not hold that many times";
inline constexpr std::string_view ITEMS_MISSING = "the output lacks {} {}(s) of the answer, {} among them";
inline constexpr std::string_view ITEM_TOO_LONG = "{} over the limit of {} bytes at {}";
// The plural s belongs to the text, so the argument is a singular noun: "token" reads as "tokens".
inline constexpr std::string_view ANSWER_OUT_OF_MEMORY = "out of memory holding the answer's {}s";
// The number is 2^32 - 1, the largest count an unsigned 32-bit integer holds.
inline constexpr std::string_view ITEM_TOO_FREQUENT = "a {} occurs in the answer more than 4294967295 times";

}  // namespace checker::stock::texts
