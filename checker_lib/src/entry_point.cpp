// The process entry point of every checker: the library starts the run, the
// checker's check() decides the verdict, finish ends it.

#include "byte_scan.h"
#include "checker/finish.h"
#include "checker/start_up.h"
#include "console.h"
#include "messages.h"
#include "platform.h"
#include "protocol/protocol_run.h"
#include "protocol/start.h"

int main(int argument_count, char** arguments) {
  // Seen before prepare_process gives a closed descriptor 0 /dev/null: under
  // ICPC standard input is the output, and a closed one is the judge's fault.
  checker::platform::StandardInput standard_input = checker::platform::standard_input_state();
  checker::platform::prepare_process();
  // Lets a run be pinned to one scan path, to compare them or to test each.
  checker::detail::force_scan_path_named(checker::platform::environment_variable("CHECKER_SCAN_PATH"));
  checker::detail::console.decide();
  checker::detail::ChosenProtocol chosen =
      checker::detail::choose_protocol(argument_count, arguments, checker::detail::built_protocol);
  if (chosen.protocol == checker::Protocol::native)
    checker::start_up(chosen.argument_count, chosen.arguments);
  else
    checker::detail::start_protocol_run(chosen, standard_input);
  try {
    checker::check();
  } catch (...) {
    checker::finish(checker::ResultCode::fail, checker::messages::UNCAUGHT_EXCEPTION);
  }
  // A verdict of acceptance must never come from a body that forgot to give one.
  checker::finish(checker::ResultCode::fail, checker::messages::NO_VERDICT);
}
