#pragma once

// Running other programs, for the tools that play a judge (the interaction
// runner): pipes and named pipes between them, limits, their ends.

#include <cstdint>
#include <string>
#include <vector>

namespace checker::platform {

/// How to start a child process.
struct ChildCommand {
  std::vector<std::string> arguments;    ///< the program, then its arguments
  int standard_input = -1;               ///< a descriptor for its standard input; -1: this process's
  int standard_output = -1;              ///< a descriptor for its standard output; -1: this process's
  std::string input_path;                ///< a file or named pipe opened as its standard input (when no descriptor)
  std::string output_path;               ///< a file or named pipe opened as its standard output (when no descriptor)
  std::string error_path;                ///< a file made for its standard error; empty: this process's
  std::vector<std::string> environment;  ///< NAME=VALUE entries added to this process's environment
  double cpu_seconds = 0;                ///< its processor time limit, 0 for none
  std::string working_directory;         ///< where it runs; empty: this process's
  std::vector<int> inherited;            ///< descriptors it keeps, under their numbers
};

/// How a child process ended.
struct ChildEnd {
  bool signalled = false;  ///< killed by a signal
  int code = 0;            ///< the exit code, or the signal's number when signalled
  double cpu_seconds = 0;  ///< processor time it used, user and system
  long peak_kib = 0;       ///< the most memory it held at once, in KiB
};

/// Starts `command` in a process group of its own: its process id, or -1 with
/// the system's error number in `error` when it cannot be started (a
/// program that cannot be run ends with code 127 instead).
int start_child(const ChildCommand& command, int& error);

/// A child that ended.
struct EndedChild {
  int process = 0;
  ChildEnd end;
};

/// Waits up to `milliseconds` (negative: for ever) for children to end,
/// waking as the first one does: every child ended by then, in `ended`
/// (empty when none ended in time); false when there is no child left.
/// Needs prepare_to_run_children().
bool wait_for_children(int milliseconds, std::vector<EndedChild>& ended);

/// Kills the child `process` and its process group; nothing fails.
void kill_child(int process);

/// Makes a pipe, both ends closed on exec: false with the error number in
/// `error` when it cannot.
bool make_pipe(int (&ends)[2], int& error);

/// Makes a named pipe at `path`: false with the error number in `error`.
bool make_named_pipe(const std::string& path, int& error);

/// Makes a fresh directory for a run's files: its path, empty on failure
/// (with the error number in `error`).
std::string make_work_directory(int& error);

/// Makes the directory `path`: false with the error number in `error`.
bool make_directory(const std::string& path, int& error);

/// `path` from the root: as it is when it starts there, else after this
/// process's working directory (as it is when that cannot be taken).
std::string absolute_path(const std::string& path);

/// Removes the file `path`, or the empty directory; errors are ignored.
void remove_path(const std::string& path);

/// Seconds on a clock that only goes forward; nothing fails.
double monotonic_seconds();

/// Closes `descriptor`; errors are ignored.
void close_descriptor(int descriptor);

/// The whole file `path`; false when it cannot be read.
bool read_whole_file(const std::string& path, std::string& contents);

/// Makes the file `path` hold `contents`; false when it cannot.
bool write_whole_file(const std::string& path, const std::string& contents);

/// Reads what `descriptor` has, waiting: the count, 0 at the end, -1 on an error.
std::int64_t read_from(int descriptor, char* buffer, std::size_t capacity);

/// Waits up to `milliseconds` for `descriptor` to have bytes or its end:
/// false when it has none in time or the wait fails.
bool readable_within(int descriptor, int milliseconds);

/// Makes the signal of a write to a pipe without a reader an error of the
/// write in this process, and holds back the signal of a child's end for
/// wait_for_children; nothing fails. Children start with both as usual.
void prepare_to_run_children();

/// Writes all of `bytes` to `descriptor`: false when a write fails.
bool write_to(int descriptor, const std::string& bytes);

}  // namespace checker::platform
