#pragma once

// Runs a built program as a judge would and captures exactly what it did.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace checker::testing {

/// How one run of a program ended and what it wrote.
struct RunResult {
  int exit_code = -1;         ///< the exit status, -1 when killed by a signal
  int signal = 0;             ///< the signal that killed it, 0 when it exited
  std::string stderr_bytes;   ///< everything written to standard error
  std::string stdout_bytes;   ///< everything written to standard output
};

/// What a run gets.
struct RunOptions {
  /// Arguments after argument 0.
  std::vector<std::string> arguments;
  /// Argument 0; the program's path when unset. An empty vector of
  /// arguments together with `no_argument_zero` gives argc == 0.
  std::optional<std::string> argument_zero;
  bool no_argument_zero = false;
  /// The whole environment; when unset, this process's environment with
  /// LC_ALL=C, and NO_COLOR and TERM removed, so stderr bytes are plain
  /// code page 866.
  std::optional<std::vector<std::string>> environment;
  /// Variables set on top of the environment, as NAME=VALUE.
  std::vector<std::string> extra_environment;
  /// Standard input's bytes; /dev/null when empty.
  std::string stdin_bytes;
  /// Runs in the child after fork and before exec: close descriptors, set
  /// limits, change user. It must only make async-signal-safe calls.
  std::function<void()> in_child;
  /// When false, stderr is not captured but left as the hook sets it.
  bool capture_stderr = true;
};

/// Runs `program` with `options` and waits for it; aborts the test run when
/// the program cannot be started.
RunResult run_program(const std::string& program, const RunOptions& options = {});

/// A fresh directory under $TMPDIR (or /tmp), removed with all it holds
/// when destroyed.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  /// The directory's path.
  const std::string& path() const { return path_; }

  /// The path of `name` inside the directory.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  /// Writes `bytes` to `name` inside the directory and returns its path.
  std::string write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

/// The whole content of `path`; nullopt when it cannot be read.
std::optional<std::string> read_file(const std::string& path);

/// Writes `bytes` to `path`, replacing it; aborts the test run on failure.
void write_file(const std::string& path, const std::string& bytes);

/// The same bytes as `utf8`, in code page 866; for writing expected texts readably.
std::string cp866_of(const std::string& utf8);

}  // namespace checker::testing
