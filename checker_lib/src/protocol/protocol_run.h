#pragma once

// What a run under a judge's protocol knows beyond the three judged files:
// which protocol, which language the library's texts take, the ICPC feedback
// directory and flags, ejudge's maximum score. Start-up fills it (it is a
// part of the run's RunContext), the report reads it.

#include <optional>
#include <span>
#include <string_view>

#include "checker/protocol.h"

namespace checker::detail {

/// The language of the texts the library itself writes under a protocol
/// other than the native one (the native one keeps its code page 866 texts).
enum class Language : unsigned char { english, russian };

/// The language CHECKER_LANGUAGE names: "ru" gives Russian, anything else
/// (unset included) English. Cannot fail.
Language language_named(std::string_view value);

struct ProtocolRun {
  Protocol protocol = Protocol::native;
  Language language = Language::english;
  /// ICPC: the feedback directory, open; -1 before it is opened or when it cannot be.
  int feedback_directory = -1;
  /// ICPC: the words after the feedback directory; an input validator's: every word.
  std::span<const char* const> flags;
  /// ejudge: EJUDGE_MAX_SCORE, nullopt when unset or empty.
  std::optional<std::string_view> ejudge_max_score;
};

/// The command line once the protocol is chosen: argument 0 and the words
/// after any leading `--protocol=`.
struct ChosenProtocol {
  Protocol protocol = Protocol::native;
  int argument_count = 0;
  char** arguments = nullptr;
};

/// The protocol a build fixes, or native when it leaves the choice to the
/// leading `--protocol=`; each library target defines it.
struct BuiltProtocol {
  bool fixed = false;
  Protocol protocol = Protocol::native;
};
extern const BuiltProtocol built_protocol;

/// Takes the protocol from `built`, or else from a leading `--protocol=NAME`,
/// which it consumes (argument 0 moves up one place in `arguments`). An
/// unknown NAME ends the run with `fail` in the native protocol, naming it.
ChosenProtocol choose_protocol(int argument_count, char** arguments, BuiltProtocol built);

}  // namespace checker::detail
