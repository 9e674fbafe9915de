#pragma once

// The texts of a checker's `--help` and `--version` and the command lines
// the usage messages show, in one place; English, so ASCII and valid code
// page 866 alike. Where a text stands between other words, the comment
// beside it says what comes before and after.

#include <string_view>

namespace checker::detail::help_texts {

/// Each protocol's command line after the program's name (and, when the
/// protocol is chosen at run time, its --protocol= word).
constexpr std::string_view NATIVE_SYNOPSIS = " [options] <input> <output> <answer> [<result file>]";
constexpr std::string_view ICPC_SYNOPSIS = " <input> <answer> <feedback dir> [flags] < <output>";
constexpr std::string_view CMS_SYNOPSIS = " <input> <answer> <output>";
constexpr std::string_view EJUDGE_SYNOPSIS = " <input> <output> [<answer>]";
constexpr std::string_view ICPC_VALIDATOR_SYNOPSIS = " [flags] < <input>";

/// The word before a protocol's name on a command line chosen at run time.
constexpr std::string_view PROTOCOL_WORD = " --protocol=";

/// The first usage line's head; the lines under it are indented to match.
constexpr std::string_view USAGE = "Usage: ";
constexpr std::string_view USAGE_INDENT = "       ";

/// The headings of the declared options, each option on its own line below.
constexpr std::string_view NATIVE_OPTIONS = "Options, before the file names:\n";
constexpr std::string_view ICPC_FLAGS = "ICPC flags, after the feedback directory:\n";
constexpr std::string_view FLAGS_ALONE = "Flags:\n";
constexpr std::string_view NO_OPTIONS = "The judge passes no options: every one keeps its default.\n";

/// An option's line: indent, its name, VALUE_WORD when it takes a value.
constexpr std::string_view OPTION_INDENT = "  ";
constexpr std::string_view VALUE_WORD = " VALUE";

/// The last line: MAN_PAGE, the program's name, a line end.
constexpr std::string_view MAN_PAGE = "Each option, the verdicts and the exit codes: man ";

/// The version line: the program's name, VERSION_OPEN, the version, VERSION_CLOSE.
constexpr std::string_view VERSION_OPEN = " (checker ";
constexpr std::string_view VERSION_CLOSE = ")\n";

}  // namespace checker::detail::help_texts
