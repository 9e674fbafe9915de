#pragma once

// The table of protocols: each row is one way a judge calls a checker and
// reads its verdict. A protocol is one file (protocol/NAME.cpp) holding its
// call and its rendering, and one row in protocol/protocols.cpp.

#include <optional>
#include <span>
#include <string_view>

#include "checker/check_file.h"
#include "checker/protocol.h"
#include "options/option_parsing.h"
#include "protocol/judge_report.h"
#include "report/report.h"

namespace checker::detail {

/// A command line as a protocol's call reads it: argument 0, then the
/// judge's words.
struct CommandLine {
  int argument_count = 0;
  const char* const* arguments = nullptr;
};

/// What a protocol's call sets up for the rest of the run.
struct RunSetUp {
  /// Where the report writes and what it leaves alone.
  ReportPlace place;
  /// The file whose rest must be blank for `ok` to stand: the output, or
  /// the input of an input validator.
  CheckFile* tail_file = &output_file;
};

/// One protocol.
struct ProtocolRow {
  Protocol protocol;
  /// Its name as `--protocol=` takes it and protocol_name() gives it.
  std::string_view name;
  /// Whether `--protocol=` may choose it; a validator is a program of its
  /// own, not a checker run another way.
  bool chosen_at_run_time;
  /// Reads the command line as this judge passes it (argument 0 first),
  /// checks the surroundings it needs and opens the three judged files,
  /// filling `set_up`. `standard_input_closed` tells whether descriptor 0
  /// was closed at the start. A fault ends the run with `fail`, a missing
  /// output file with `wrong_format`.
  void (*call)(const CommandLine& line, bool standard_input_closed, RunSetUp& set_up);
  /// The report that writes this judge's verdict.
  Report& (*report)();
  /// How a judge's rendering reads a verdict; nullptr for the native
  /// protocol, whose report renders it itself.
  JudgeRendering render;
  /// The command line's words after the program, as the help shows them.
  std::string_view synopsis;
  /// How the call reads the checker's declared options; nullopt when the
  /// judge passes none.
  std::optional<OptionSpelling> options;
  /// The exit code of a failed check.
  int failure_exit;
  /// An accepted input that ended at a Ctrl-Z byte is rejected (an input
  /// validator's rule; verdict/verdict.h).
  bool end_mark_rejected;
  /// What a stock checker takes when the command line leaves it open.
  ProtocolDefaults defaults;
};

/// The rows, in the table's order. Nothing fails.
std::span<const ProtocolRow> protocol_rows();

/// The row of `protocol`; the native one for a value the table lacks.
/// Nothing fails.
const ProtocolRow& protocol_row(Protocol protocol);

/// The protocol a build fixes, or native when it leaves the choice to the
/// leading `--protocol=`; each library target defines it.
struct BuiltProtocol {
  bool fixed = false;
  Protocol protocol = Protocol::native;
};
extern const BuiltProtocol built_protocol;

/// The protocol chosen and the command line it reads.
struct ChosenProtocol {
  const ProtocolRow* row = nullptr;
  CommandLine line;
};

/// Takes the protocol from `built`, or else from a leading `--protocol=NAME`,
/// which it consumes (argument 0 moves up one place in `arguments`). An
/// unknown NAME ends the run with `fail` in the native protocol, naming it.
ChosenProtocol choose_protocol(int argument_count, char** arguments, BuiltProtocol built);

// Each protocol's call and rendering, defined in its own file.
void call_native(const CommandLine& line, bool standard_input_closed, RunSetUp& set_up);
void call_icpc(const CommandLine& line, bool standard_input_closed, RunSetUp& set_up);
JudgeOutput render_icpc(const Verdict& verdict, const ReportSetting& setting);
void call_icpc_validator(const CommandLine& line, bool standard_input_closed, RunSetUp& set_up);
JudgeOutput render_icpc_validator(const Verdict& verdict, const ReportSetting& setting);
void call_cms(const CommandLine& line, bool standard_input_closed, RunSetUp& set_up);
JudgeOutput render_cms(const Verdict& verdict, const ReportSetting& setting);
void call_ejudge(const CommandLine& line, bool standard_input_closed, RunSetUp& set_up);
JudgeOutput render_ejudge(const Verdict& verdict, const ReportSetting& setting);

}  // namespace checker::detail
