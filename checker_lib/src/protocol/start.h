#pragma once

#include "platform.h"
#include "protocol_run.h"

namespace checker::detail {

/// Start-up under a protocol other than the native one: takes the command
/// line as that judge passes it and opens the three judged files (under
/// ICPC the output is standard input, which must be neither closed nor a
/// terminal, and the feedback directory must be a writable directory). Any
/// problem ends the run with `fail`, a missing output file with
/// `wrong_format`. `standard_input_closed` tells whether descriptor 0 was
/// closed at the start; whether it is a terminal is asked only where a
/// protocol reads it.
void start_protocol_run(const ChosenProtocol& chosen, bool standard_input_closed);

}  // namespace checker::detail
