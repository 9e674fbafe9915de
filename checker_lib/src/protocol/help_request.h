#pragma once

// `--help` and `--version` of a checker that declares options: the only
// word on its command line, answered on standard output before any judged
// file is looked at.

#include <string>
#include <string_view>

#include "checker/protocol.h"
#include "protocol/protocols.h"

namespace checker::detail {

/// The help text of the checker `program` (its file name) built for
/// `built`: its command line under each protocol it speaks, then its
/// declared options in the native spelling and in the ICPC one. Nothing fails.
std::string help_text(std::string_view program, BuiltProtocol built);

/// The version line: `program (checker VERSION)`. Nothing fails.
std::string version_text(std::string_view program);

/// When the checker declares options, does not declare `help` or `version`
/// itself, and `chosen`'s only word is `--help` or `--version`, writes the
/// help or the version line to standard output and ends the process with
/// exit 0 (1 when standard output cannot be written); otherwise returns.
void answer_help_request(const CommandLine& chosen, BuiltProtocol built);

}  // namespace checker::detail
