#pragma once

// The answer check: a setter runs the checker with the jury's answer given
// as the output too (`checker input answer answer`, or under ICPC the
// answer on standard input), and the checker reads it as the jury's file
// it is: a fault there is the jury's (`fail`, naming the file), never the
// contestant's, and nothing but acceptance says the answer is sound.

#include "checker/check_file.h"

namespace checker::detail {

/// The role the output reader takes for the output named `output_path`
/// (nullptr: standard input) when the answer is `answer_path`: `answer`
/// when both name the same file, else `output`. Nothing fails: a file whose
/// identity cannot be taken is an output.
FileRole output_role(const char* output_path, const char* answer_path);

}  // namespace checker::detail
