/*
 * Library state lives in globals, so a process that handles many inputs resets them with
 * start_fresh_run before a run, picks a scan path, and closes the files through end_run after it.
 */
#include "fresh_run.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "checker/check_file.h"
#include "checker/finish.h"
#include "checker/start_up.h"
#include "run/run_context.h"
#include "scan/byte_scan.h"
#include "console_capture.h"
#include "memory_files.h"
#include "options/option_parsing.h"

namespace checker::fuzzing {

void start_fresh_run(const ConsoleLook& look) {
  allow_read_past_end = false;
  result_file_name.clear();
  program_name.clear();
  detail::forget_given_options();
  // The new context replaces the console too, so its traits are set after this line.
  detail::this_run() = detail::RunContext{};
  detail::this_run().set_up.place.console.set_traits({look.terminal, look.colour, look.utf8});
  platform::fuzz::clear_captured_console();
  platform::fuzz::clear_memory_files();
}

void choose_scan_path(unsigned choice) {
  std::vector<ScanPath> paths = available_scan_paths();
  // With three paths, a choice of 5 takes index 2.
  force_scan_path(paths[choice % paths.size()]);
  require(active_scan_path() == paths[choice % paths.size()], "scan path not taken");
}

void end_run() {
  input_file.close();
  output_file.close();
  answer_file.close();
  require(platform::fuzz::open_memory_descriptors() == 0, "a descriptor is left open");
}

void require(bool holds, std::string_view what) {
  if (holds) return;
  // A string_view need not end in NUL, so the precision bounds the print.
  std::fprintf(stderr, "MISMATCH: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace checker::fuzzing
