#pragma once

// The texts of the options' errors, in one place; English, so ASCII and
// valid code page 866 alike. The option's name stands between them.

#include <string_view>

namespace checker::detail::option_texts {

constexpr std::string_view UNKNOWN = "unknown option ";
constexpr std::string_view NO_VALUE_TAKEN = " takes no value";
constexpr std::string_view VALUE_NEEDED = " needs a value";
constexpr std::string_view GIVEN_TWICE = " is given twice";
constexpr std::string_view NOT_DECLARED = "the checker asks for an option it did not declare: ";
constexpr std::string_view TWO_SETS = "the checker declares its options twice";
constexpr std::string_view TOO_MANY = "the checker declares more options than the library keeps";
constexpr std::string_view BAD_NAME = "the checker declares an empty or repeated option name";
constexpr std::string_view OPTION = "option ";
constexpr std::string_view AFTER_FILES = " comes after the file names; options come before them";

}  // namespace checker::detail::option_texts
