// The process entry point of every checker: the library starts the run, the
// checker's check() decides the verdict, finish ends it.

#include "scan/byte_scan.h"
#include "checker/finish.h"
#include "checker/start_up.h"
#include "console.h"
#include "messages.h"
#include "platform.h"

int main(int argument_count, char** arguments) {
  checker::platform::prepare_process();
  // Lets a run be pinned to one scan path, to compare them or to test each.
  checker::detail::force_scan_path_named(checker::platform::environment_variable("CHECKER_SCAN_PATH"));
  checker::detail::console.decide();
  checker::start_up(argument_count, arguments);
  try {
    checker::check();
  } catch (...) {
    checker::finish(checker::ResultCode::fail, checker::messages::UNCAUGHT_EXCEPTION);
  }
  // A verdict of acceptance must never come from a body that forgot to give one.
  checker::finish(checker::ResultCode::fail, checker::messages::NO_VERDICT);
}
