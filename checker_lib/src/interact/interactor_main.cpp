// The process entry point of every interactor: the library wires the
// channels as the judge does, the interactor's check() talks with the
// programs and finds the verdict, and the run ends through its report.

#include "checker/start_up.h"
#include "interact/wiring.h"
#include "platform.h"
#include "protocol/protocols.h"
#include "reader/finding.h"
#include "run/run_context.h"

namespace {

[[noreturn]] void end_with_library_text(checker::detail::LibraryText text) {
  checker::detail::Finding finding;
  finding.text = text;
  checker::detail::end_run(finding);
}

}  // namespace

int main(int argument_count, char** arguments) {
  // SIGPIPE is ignored from here on: a program that closes its input is
  // told by the write's error, never by the interactor's death.
  bool standard_input_closed = checker::platform::prepare_process();
  checker::detail::this_run().set_up.place.console.decide_when_written();
  checker::detail::ChosenProtocol chosen =
      checker::detail::choose_protocol(argument_count, arguments, checker::detail::built_protocol);
  checker::detail::start_interaction(chosen, standard_input_closed);
  try {
    checker::check();
  } catch (...) {
    end_with_library_text(checker::detail::LibraryText::uncaught_exception);
  }
  end_with_library_text(checker::detail::LibraryText::no_verdict);
}
