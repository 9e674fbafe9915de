#pragma once

#include "protocol/protocols.h"

namespace checker::detail {

/// Start-up of an interactor under the chosen protocol: takes the command
/// line as that judge passes it, opens the input and answer files, and
/// connects the programs (standard input and output, or CMS's named pipes).
/// A command line of the wrong shape, a closed standard input where the
/// program's output should be, or a named pipe that does not open ends the
/// run with `fail`, the reason said. `standard_input_closed` tells whether
/// descriptor 0 was closed at the start.
void start_interaction(const ChosenProtocol& chosen, bool standard_input_closed);

}  // namespace checker::detail
