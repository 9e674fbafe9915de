#pragma once

// The judges' protocols a case can be run under. Each one runs the checker
// as that judge does, maps the case's verdict to what that judge reads
// (exit code, files, streams) and lists every difference it sees.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "case.h"

namespace checker::cases {

/// The checker program a case runs on.
struct CheckerProgram {
  std::string path;                ///< absolute
  bool protocol_built_in = false;  ///< built for the one protocol: run without a leading `--protocol=`
};

/// One protocol: its name on the runner's command line and how a case runs
/// under it.
struct Protocol {
  std::string_view name;
  /// Runs `checker` on `test`; returns the differences found, each a line
  /// of text, none when the case passes.
  std::vector<std::string> (*run)(const Case& test, const CheckerProgram& checker);
};

/// Every protocol the runner knows; the first is the default.
std::span<const Protocol> protocols();

/// The native protocol: `checker [args] input output answer [result file]`,
/// run once with the verdict on the console and once with a result file.
std::vector<std::string> run_native(const Case& test, const CheckerProgram& checker);

/// What one native run of `checker` on `test`, with the verdict on the
/// console, shows: the verdict, the points figure of a partial one, and the
/// comment, or the comment's start when the console line was cut at its 255
/// bytes or the comment has more than one line (its first line, then).
/// nullopt with the reason in `error` when the run shows no native
/// verdict: a signal, an exit code that is not its verdict's, or a console
/// line of another shape.
std::optional<Expectation> expectation_of_native_run(const Case& test, const std::string& checker,
                                                     std::string& error);

/// ICPC: `checker [--protocol=icpc] input answer feedback/ [flags] < output`,
/// the options as flags without their `--`; exit 42 or 43, judgemessage.txt,
/// score.txt, judgeerror.txt. A case without an output cannot run so.
std::vector<std::string> run_icpc(const Case& test, const CheckerProgram& checker);

/// CMS: `checker [--protocol=cms] input answer output`; the score on standard
/// output, the comment on standard error. A case with options cannot run so.
std::vector<std::string> run_cms(const Case& test, const CheckerProgram& checker);

/// ejudge: `checker [--protocol=ejudge] input output answer`; exit 0, 5, 4 or
/// 6, a partial verdict's score on standard output. A case with options
/// cannot run so.
std::vector<std::string> run_ejudge(const Case& test, const CheckerProgram& checker);

/// `bytes` with each control byte as `\xHH`, in double quotes, for messages.
std::string shown(std::string_view bytes);

}  // namespace checker::cases
