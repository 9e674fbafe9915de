#pragma once

// The typed readers' own texts, in English (ASCII, so code page 866 as well),
// all made here: what a read expected, what it found.

#include <cstdint>
#include <string>
#include <string_view>

#include "checker/char_set.h"
#include "checker/check_file.h"
#include "checker/position.h"

namespace checker::detail::texts {

// The words for what a read wants or finds, the interaction's reads of a
// program's output among them.
constexpr std::string_view A_WORD = "a word";
constexpr std::string_view A_LINE = "a line";
constexpr std::string_view A_BYTE = "a byte";
constexpr std::string_view A_SPACE = "a space";
constexpr std::string_view A_TAB = "a tab";
constexpr std::string_view A_LINE_END = "a line end";
constexpr std::string_view END_OF_FILE = "the end of the file";
constexpr std::string_view END_OF_OUTPUT = "the end of the output";
constexpr std::string_view LONE_CR = "a CR without an LF after it";
/// The strict layout's rule against a CR, and the CR as found_at shows it.
constexpr std::string_view A_CARRIAGE_RETURN = "a carriage return";
constexpr std::string_view CARRIAGE_RETURN_FOUND = "\"\\x0D\"";

// The words of required_file_missing and required_file_not_given: REQUIRED,
// INPUT_WORD or ANSWER_WORD, then FILE_MISSING or FILE_NOT_GIVEN.
constexpr std::string_view REQUIRED = "the required ";
constexpr std::string_view INPUT_WORD = "input";
constexpr std::string_view ANSWER_WORD = "answer";
constexpr std::string_view FILE_MISSING = " file is missing";
constexpr std::string_view FILE_NOT_GIVEN = " file is not given: the call names only the input and the output";

// What a read wanted: a bound that bounds nothing (the type's own limit) is
// left out, unless `out_of_range`: a value past the type's limits is told
// the limits.

/// "an integer", "an integer from 1 to 5", "an integer of at least 1", ...
std::string integer_wanted(std::int64_t min, std::int64_t max, bool out_of_range = false);

/// The same for an unsigned read: "a non-negative integer ...".
std::string unsigned_wanted(std::uint64_t min, std::uint64_t max, bool out_of_range = false);

/// The same for a big integer, bounds as given (empty: none).
std::string big_integer_wanted(std::string_view min, std::string_view max);

/// "a real from 0 to 1", with "with 3 digits after the point" when fixed.
std::string real_wanted(double min, double max, int fraction_digits, bool out_of_range = false);

/// "a word of 1 to 10 bytes from [a-z]", the set left out when it allows
/// every byte, a length bound left out when it bounds nothing.
std::string word_wanted(std::string_view noun, std::size_t min_length, std::size_t max_length,
                        const CharSet& allowed);

/// The set as ranges between brackets, bytes outside printable ASCII escaped.
std::string set_description(const CharSet& set);

/// What stands at a point: "the end of the file", "a line end", "a space",
/// "a tab", or the quoted excerpt of `text` (the value or bytes found there).
std::string found_at(bool at_end, unsigned char look_ahead, std::string_view text);

/// "POSITION: expected WANTED, found FOUND".
std::string expected_found(const Position& where, std::string_view wanted, std::string_view found);

/// The strict grammar's rule that the value shown as `found` (a quoted
/// excerpt, as found_at gives it) breaks, in words: "a plus sign", "a
/// leading zero", "\"-0\"", "an exponent", "a point without a digit
/// before it" or "... after it"; empty when it names none of them.
std::string_view strict_rule(std::string_view found);

/// "POSITION: RULE: expected WANTED, found FOUND": a value or separator that
/// breaks a named rule of the strict layout.
std::string rule_broken(const Position& where, std::string_view rule, std::string_view wanted,
                        std::string_view found);

/// "POSITION: a value longer than LIMIT bytes (the reader's limit)".
std::string too_long(const Position& where, std::size_t limit);

/// "bound of a big integer is not an integer: "TEXT"", the checker's own fault.
std::string bad_bound(std::string_view bound);

/// "the required answer file is missing" (or input); the report names the
/// file. Made without the formatter (see required_files.cpp).
std::string required_file_missing(FileRole role);

/// "the required answer file is not given: the call names only the input
/// and the output" (or input), for a call that leaves the file out. Made
/// without the formatter.
std::string required_file_not_given(FileRole role);

}  // namespace checker::detail::texts
