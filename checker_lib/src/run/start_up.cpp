/*
 * Stores the chosen protocol in the shared run context, applies its defaults, then passes the
 * command line to that protocol's own call.
 */
#include "checker/start_up.h"

#include "checker/protocol.h"
#include "options/option_parsing.h"
#include "platform.h"
#include "run/run_context.h"

namespace checker {

ShortString program_name;

void detail::start_run(const ProtocolRow& row, const CommandLine& line, bool standard_input_closed) {
  RunContext& run = this_run();
  // Only the address is kept, so the row must outlive later active_protocol calls.
  run.protocol = &row;
  // For the native protocol, CHECKER_LANGUAGE is not read here.
  if (row.protocol != Protocol::native)
    run.set_up.place.language = language_named(platform::environment_variable("CHECKER_LANGUAGE"));
  take_protocol_defaults(row.defaults);
  row.call(line, standard_input_closed, run.set_up);
}

void start_up(int argument_count, const char* const* arguments) {
  detail::start_run(detail::protocol_row(Protocol::native), {argument_count, arguments}, false);
}

Protocol active_protocol() { return detail::this_run().protocol->protocol; }

}  // namespace checker
