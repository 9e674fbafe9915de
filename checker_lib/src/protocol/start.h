#pragma once

#include "platform.h"
#include "protocol_run.h"

namespace checker::detail {

/// Start-up under a protocol other than the native one: takes the command
/// line as that judge passes it and opens the three judged files (under
/// ICPC the output is standard input, which must be neither closed nor a
/// terminal, and the feedback directory must be a writable directory). Any
/// problem ends the run with `fail`, a missing output file with
/// `wrong_format`. `standard_input` is what descriptor 0 was at the start.
void start_protocol_run(const ChosenProtocol& chosen, platform::StandardInput standard_input);

}  // namespace checker::detail
