#pragma once

// What the ICPC protocol's call and report need of the multi-pass state:
// the call reads the state file an earlier pass left, the report appends
// this pass's judge message to the earlier ones and keeps the state for the
// next pass when one was asked for.

#include <string>
#include <vector>

#include "protocol/judge_report.h"
#include "report/report.h"

namespace checker::detail {

/// The library's own file in the feedback directory: the number of the
/// pass to come and the values kept for it.
inline constexpr const char* PASS_STATE_FILE_NAME = ".checker-pass";

/// The input of the next pass, as the judge takes it.
inline constexpr const char* NEXT_PASS_FILE_NAME = "nextpass.in";

/// Reads the state file of the feedback directory `directory_path` (open in
/// `place`), when there is one: this run is then a later pass, its number
/// and values are those kept, and judgemessage.txt's bytes are kept to be
/// appended to. True for a later pass. A state file that cannot be read or
/// is not one the library wrote ends the run with `fail`.
bool start_pass(ReportPlace& place, const char* directory_path);

/// Removes nextpass.in from the feedback directory open in `place`: the
/// input an earlier pass asked for is the judge's to take, and left in
/// place it would read as this pass asking for another. Called once the
/// judged files are open, so that a judge that hands it over as this pass's
/// input by that very name still has it read. A file that stays ends the
/// run with `fail`.
void remove_next_pass_input(ReportPlace& place);

/// Adds to `output`, the ICPC rendering of a verdict of `outcome`, what
/// multi-pass judging writes: the earlier passes' judge messages before
/// this one's, and, when this run asked for another pass and is accepted,
/// the state file. May throw std::bad_alloc.
void add_pass_files(Outcome outcome, JudgeOutput& output);

}  // namespace checker::detail
