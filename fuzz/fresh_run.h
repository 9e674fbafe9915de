#pragma once

// What a fuzz harness does around each run of library code: the globals a
// fresh process would have, the run's end caught, every mismatch fatal.

#include <optional>
#include <string_view>
#include <utility>

#include "expected_texts.h"
#include "process_ended.h"

namespace checker::fuzzing {

/// Gives the library's globals, the console and the in-memory files the
/// state of a fresh process, with the console showing as `look` says.
/// Nothing fails.
void start_fresh_run(const ConsoleLook& look);

/// Makes the reader's scans run on the path of index `choice`, modulo the
/// number of paths this CPU runs. Aborts when the path is not taken.
void choose_scan_path(unsigned choice);

/// Closes the three files and aborts when a descriptor is still open then.
void end_run();

/// Runs `step`; the exit code when it ended the run, nullopt when it
/// returned. Any other exception passes through.
template <typename Step>
std::optional<int> exit_code_of(Step&& step) {
  try {
    std::forward<Step>(step)();
  } catch (const platform::fuzz::ProcessEnded& ended) {
    return ended.exit_code;
  }
  return std::nullopt;
}

/// Aborts, after telling `what` on standard error, unless `holds`: the
/// library and the reference disagree.
void require(bool holds, std::string_view what);

}  // namespace checker::fuzzing
