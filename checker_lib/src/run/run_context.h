#pragma once

// What one run knows, in one object: the entry point chooses the protocol,
// the protocol's call fills the rest from the command line, and the run's
// end hands the report what it needs.

#include "protocol/protocols.h"

namespace checker::detail {

/// What one run of the checker knows.
struct RunContext {
  /// The protocol this run speaks.
  const ProtocolRow* protocol = &protocol_row(Protocol::native);
  /// What the protocol's call set up: the report's place, the tail file.
  RunSetUp set_up;
  /// An interactor's last step before the report: it settles the channels
  /// to the programs and may turn the finding into another. nullptr in a
  /// checker.
  void (*end_interaction)(Finding& finding) = nullptr;
};

/// The one run of this process. Nothing fails.
RunContext& this_run();

/// Starts the run under `row`: takes the surroundings the reports read and
/// has the protocol's call read `line` and open the judged files (see
/// ProtocolRow::call).
void start_run(const ProtocolRow& row, const CommandLine& line, bool standard_input_closed);

}  // namespace checker::detail
