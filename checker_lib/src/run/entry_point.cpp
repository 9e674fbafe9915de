// The process entry point of every checker: the library starts the run under
// its protocol, the checker's check() finds the verdict, and the run ends
// through its protocol's report.

#include "checker/start_up.h"
#include "platform.h"
#include "protocol/help_request.h"
#include "protocol/protocols.h"
#include "reader/finding.h"
#include "run/run_context.h"
#include "scan/byte_scan.h"

namespace {

[[noreturn]] void end_with_library_text(checker::detail::LibraryText text) {
  checker::detail::Finding finding;
  finding.text = text;
  checker::detail::end_run(finding);
}

}  // namespace

int main(int argument_count, char** arguments) {
  // Under ICPC standard input is the output, and a closed one is the
  // judge's fault: prepare_process says whether it was closed before it
  // gave it /dev/null.
  bool standard_input_closed = checker::platform::prepare_process();
  // Lets a run be pinned to one scan path, to compare them or to test each.
  checker::force_scan_path_named(checker::platform::environment_variable("CHECKER_SCAN_PATH"));
  checker::detail::this_run().set_up.place.console.decide_when_written();
  checker::detail::ChosenProtocol chosen =
      checker::detail::choose_protocol(argument_count, arguments, checker::detail::built_protocol);
  // A checker with options answers `--help` and `--version` alone on its command line.
  checker::detail::answer_help_request(chosen.line, checker::detail::built_protocol);
  checker::detail::start_run(*chosen.row, chosen.line, standard_input_closed);
  try {
    checker::check();
  } catch (...) {
    end_with_library_text(checker::detail::LibraryText::uncaught_exception);
  }
  // A verdict of acceptance must never come from a body that forgot to give one.
  end_with_library_text(checker::detail::LibraryText::no_verdict);
}
