// Running other programs on POSIX systems.

#include "child_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "system_call.h"

// Starts programs with redirected streams, limits and a working directory, then collects how they
// ended and what they used, alongside small file, pipe and clock helpers. A start forks, and the
// child rewires itself before exec; the parent learns only the process number, so a failed setup
// shows up later as exit code 127. Waiting relies on SIGCHLD being blocked, so
// prepare_to_run_children has to run before the first start. A child leads its own process group,
// which kill_child aims at.
extern char** environ;

namespace checker::platform {

namespace {

// In the child, before exec: only async-signal-safe calls.
[[noreturn]] void run_child(const ChildCommand& command, char* const* arguments, char* const* environment) {
  // Made here and again by the parent in start_child, so the group exists whichever of the two
  // runs first.
  setpgid(0, 0);
  // Ignored signals and the signal mask survive exec, so what prepare_to_run_children set is
  // undone for the new program.
  signal(SIGPIPE, SIG_DFL);
  sigset_t child_end;
  sigemptyset(&child_end);
  sigaddset(&child_end, SIGCHLD);
  sigprocmask(SIG_UNBLOCK, &child_end, nullptr);
  if (command.standard_input != -1) {
    if (dup2(command.standard_input, 0) == -1) _exit(127);
  } else if (!command.input_path.empty()) {
    int opened = open(command.input_path.c_str(), O_RDONLY);
    if (opened == -1 || dup2(opened, 0) == -1) _exit(127);
    // If descriptor 0 was free, open may have returned 0 itself, and closing it would lose the
    // input.
    if (opened != 0) close(opened);
  }
  if (command.standard_output != -1) {
    if (dup2(command.standard_output, 1) == -1) _exit(127);
  } else if (!command.output_path.empty()) {
    int opened = open(command.output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (opened == -1 || dup2(opened, 1) == -1) _exit(127);
    if (opened != 1) close(opened);
  }
  if (!command.error_path.empty()) {
    int opened = open(command.error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (opened == -1 || dup2(opened, 2) == -1) _exit(127);
    if (opened != 2) close(opened);
  }
  for (int descriptor : command.inherited)
    if (fcntl(descriptor, F_SETFD, 0) == -1) _exit(127);
  // Follows the redirections, so their relative paths resolve against the old directory, but a
  // relative program path against the new one.
  if (!command.working_directory.empty() && chdir(command.working_directory.c_str()) == -1) _exit(127);
  if (command.cpu_seconds > 0) {
    // A program under a limit leaves no core: its end is its exit alone,
    // as under a judge.
    rlimit no_core{};
    setrlimit(RLIMIT_CORE, &no_core);
    rlimit limit{};
    // RLIMIT_CPU takes whole seconds: 1.5 gives a soft limit of 2, which raises SIGXCPU, and a
    // hard limit of 3, which kills.
    limit.rlim_cur = static_cast<rlim_t>(std::ceil(command.cpu_seconds));
    limit.rlim_max = limit.rlim_cur + 1;
    setrlimit(RLIMIT_CPU, &limit);
  }
  execve(arguments[0], arguments, environment);
  if (std::strchr(arguments[0], '/') == nullptr) execvpe(arguments[0], arguments, environment);
  _exit(127);
}

}  // namespace

// Both pointer arrays are built before fork, since the child must not allocate. They borrow the
// strings of command and environ.
int start_child(const ChildCommand& command, int& error) {
  std::vector<char*> arguments;
  for (const std::string& argument : command.arguments) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  std::vector<char*> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.push_back(*entry);
  for (const std::string& entry : command.environment) environment.push_back(const_cast<char*>(entry.c_str()));
  environment.push_back(nullptr);
  if (command.arguments.empty()) {
    error = EINVAL;
    return -1;
  }
  pid_t process = fork();
  if (process == -1) {
    error = errno;
    return -1;
  }
  if (process == 0) run_child(command, arguments.data(), environment.data());
  setpgid(process, process);
  error = 0;
  return process;
}

// Reaps any child of this process. True with an empty list means the time ran out; false means
// wait4 failed with nothing collected, as when no children remain. Zero milliseconds checks once,
// and a negative value waits without a deadline.
bool wait_for_children(int milliseconds, std::vector<EndedChild>& ended) {
  ended.clear();
  double deadline = monotonic_seconds() + milliseconds / 1000.0;
  sigset_t child_end;
  sigemptyset(&child_end);
  sigaddset(&child_end, SIGCHLD);
  for (;;) {
    // Pending SIGCHLDs merge into one, so a single wake may stand for several ends: reap until
    // none is left.
    for (;;) {
      int status = 0;
      rusage usage{};
      pid_t process = retry_on_interrupt([&] { return wait4(-1, &status, WNOHANG, &usage); });
      if (process == -1) return !ended.empty();
      if (process == 0) break;
      EndedChild child;
      child.process = process;
      child.end.signalled = WIFSIGNALED(status);
      child.end.code = child.end.signalled ? WTERMSIG(status) : WEXITSTATUS(status);
      // User and system time are added: 1.9 s and 0.3 s give 1 + 1200000 / 1e6 = 2.2.
      child.end.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      child.end.peak_kib = usage.ru_maxrss;
      ended.push_back(child);
    }
    if (!ended.empty()) return true;
    double left = deadline - monotonic_seconds();
    if (milliseconds >= 0 && left <= 0) return true;
    // Woken by the first child's end; a pending signal from a child already
    // reaped only costs another pass.
    timespec wait{};
    if (milliseconds >= 0) {
      wait.tv_sec = static_cast<time_t>(left);
      wait.tv_nsec = static_cast<long>((left - static_cast<double>(wait.tv_sec)) * 1e9);
    } else {
      wait.tv_sec = 3600;
    }
    // The result is not needed: a signal, a timeout or an interruption all lead to another pass.
    sigtimedwait(&child_end, nullptr, &wait);
  }
}

// A negative number signals the whole group, so the child's own children in it die too; the second
// call covers a group not yet made. The child must still be reaped by wait_for_children.
void kill_child(int process) {
  if (process <= 0) return;
  kill(-process, SIGKILL);
  kill(process, SIGKILL);
}

bool make_pipe(int (&ends)[2], int& error) {
  // Without O_CLOEXEC, unrelated children would inherit the write end, and its reader would never
  // see the end of input.
  if (pipe2(ends, O_CLOEXEC) == -1) {
    error = errno;
    return false;
  }
  return true;
}

bool make_named_pipe(const std::string& path, int& error) {
  if (mkfifo(path.c_str(), 0600) == -1) {
    error = errno;
    return false;
  }
  return true;
}

std::string make_work_directory(int& error) {
  const char* base = getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/interaction.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    error = errno;
    return {};
  }
  return pattern;
}

bool make_directory(const std::string& path, int& error) {
  if (mkdir(path.c_str(), 0700) == -1) {
    error = errno;
    return false;
  }
  return true;
}

std::string absolute_path(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char directory[4096];
  if (getcwd(directory, sizeof directory) == nullptr) return path;
  return std::string(directory) + "/" + path;
}

void remove_path(const std::string& path) {
  // unlink refuses a directory, so rmdir gets its turn, and that removes only an empty one.
  if (unlink(path.c_str()) == -1) rmdir(path.c_str());
}

double monotonic_seconds() {
  timespec current{};
  clock_gettime(CLOCK_MONOTONIC, &current);
  return static_cast<double>(current.tv_sec) + static_cast<double>(current.tv_nsec) / 1e9;
}

void close_descriptor(int descriptor) {
  if (descriptor >= 0) close(descriptor);
}

// When opening fails, contents is left as it was; when a read fails, it holds the part read so
// far.
bool read_whole_file(const std::string& path, std::string& contents) {
  int descriptor = retry_on_interrupt([&] { return open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  if (descriptor == -1) return false;
  contents.clear();
  char buffer[65536];
  for (;;) {
    ssize_t count = retry_on_interrupt([&] { return read(descriptor, buffer, sizeof buffer); });
    if (count <= 0) {
      close(descriptor);
      return count == 0;
    }
    contents.append(buffer, static_cast<std::size_t>(count));
  }
}

bool write_whole_file(const std::string& path, const std::string& contents) {
  int descriptor = retry_on_interrupt([&] { return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); });
  if (descriptor == -1) return false;
  bool written = write_all(descriptor, contents);
  // close comes first so that it runs even after a failed write; its own failure also counts as a
  // failed write.
  return close(descriptor) == 0 && written;
}

std::int64_t read_from(int descriptor, char* buffer, std::size_t capacity) {
  return retry_on_interrupt([&] { return read(descriptor, buffer, capacity); });
}

bool readable_within(int descriptor, int milliseconds) {
  pollfd watched{descriptor, POLLIN, 0};
  int ready = retry_on_interrupt([&] { return poll(&watched, 1, milliseconds); });
  // A hang-up also counts as ready, so true can precede a read that returns 0.
  return ready > 0;
}

void prepare_to_run_children() {
  signal(SIGPIPE, SIG_IGN);
  sigset_t child_end;
  sigemptyset(&child_end);
  sigaddset(&child_end, SIGCHLD);
  sigprocmask(SIG_BLOCK, &child_end, nullptr);
}

bool write_to(int descriptor, const std::string& bytes) { return write_all(descriptor, bytes); }

}  // namespace checker::platform
