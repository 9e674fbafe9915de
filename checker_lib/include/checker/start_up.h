#pragma once

#include "checker/short_string.h"

namespace checker {

/// Checks the command line and opens the three files: input, output, answer.
/// The library's entry point calls it before check(); a checker never does.
/// A count other than 3 or 4 arguments ends the run with `fail` and the
/// usage text; a missing output file ends it with `wrong_format`.
void start_up(int argument_count, const char* const* arguments);

/// The checker's own rule, defined by each checker program. It runs after
/// start_up with the three files open and must end by calling finish; a
/// return ends the run with `fail`.
void check();

/// The usage line: the program's file name and its arguments. Set only when
/// the argument count is wrong.
extern ShortString program_name;

}  // namespace checker
