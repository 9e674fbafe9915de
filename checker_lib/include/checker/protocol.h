#pragma once

#include <cstdint>
#include <string_view>

namespace checker {

/// The way a judge calls the checker and reads its verdict.
enum class Protocol : std::uint8_t {
  native,  ///< `checker <input> <output> <answer> [<result file>]`, exit codes 0/1/2/5/6+
  icpc,    ///< `checker <input> <answer> <feedback dir> [flags] < output`, exit 42/43
  cms,     ///< `checker <input> <answer> <output>`, score on stdout, message on stderr
  ejudge,  ///< `checker <input> <output> [<answer>]`, exit 0/5/4/6, score on stdout
  /// `validator [flags] < input`: an ICPC input validator, exit 42/43; the
  /// input is input_file, read from standard input. Only a build chooses it
  /// (the `checker_icpc_validator` library), never `--protocol=`.
  icpc_validator,
};

/// The protocol this run speaks: the build's fixed one, else the leading
/// `--protocol=` argument, else native. Valid from the start of the run;
/// cannot fail.
Protocol active_protocol();

/// What the stock checkers take where the command line leaves a choice
/// open; each protocol has its own (CheckerOptions::defaults).
struct ProtocolDefaults {
  /// Tokens compare ignoring the case of ASCII letters unless the checker is
  /// told otherwise (ICPC's default output validator does so).
  bool tokens_ignore_case = false;
};

/// The protocol's name as `--protocol=` takes it ("native", "icpc", "cms",
/// "ejudge"), or "icpc-validator"; cannot fail.
std::string_view protocol_name(Protocol protocol);

}  // namespace checker
