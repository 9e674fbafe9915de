/*
 * Starts a program in a child process, feeds its standard input, collects its output and reports
 * how it ended, with small file and temporary-directory helpers beside it. run_program prepares
 * the arguments and environment, forks and execs, while the parent moves bytes through the pipes
 * in drain and only then waits for the child. A failed pipe, fork, poll or waitpid aborts the
 * whole test process through die.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "checker/encoding.h"

extern char** environ;

namespace checker::testing {

namespace {

[[noreturn]] void die(const char* what) {
  std::perror(what);
  std::abort();
}

// Drops the variables that could change the program's language or colours, then adds LC_ALL=C. An
// entry to be dropped is emptied first and skipped afterwards.
std::vector<std::string> default_environment() {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string variable = *entry;
    for (const char* dropped : {"LC_ALL=", "NO_COLOR=", "TERM=", "LANG=", "LC_CTYPE="})
      if (variable.rfind(dropped, 0) == 0) variable.clear();
    if (!variable.empty()) variables.push_back(variable);
  }
  variables.push_back("LC_ALL=C");
  return variables;
}

// execve needs a null pointer at the end of the array. The pointers refer into `strings`, which
// must outlive them and stay unchanged.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Serves all the pipes from one poll loop and returns once each is closed. The descriptors are
// by-value copies, with -1 marking a closed one, so closed pipes drop out of the next poll.
void drain(int stdout_fd, int stderr_fd, int stdin_fd, const std::string& input,
           RunResult& result) {
  std::size_t written = 0;
  struct pollfd fds[3];
  for (;;) {
    int count = 0;
    if (stdout_fd >= 0) fds[count++] = {stdout_fd, POLLIN, 0};
    if (stderr_fd >= 0) fds[count++] = {stderr_fd, POLLIN, 0};
    if (stdin_fd >= 0) fds[count++] = {stdin_fd, POLLOUT, 0};
    if (count == 0) return;
    if (poll(fds, count, -1) < 0) {
      if (errno == EINTR) continue;
      die("poll");
    }
    for (int i = 0; i < count; ++i) {
      // Tests for any event, not just POLLIN or POLLOUT, because a hang-up or error must also
      // reach the read or write that closes the descriptor.
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == stdin_fd) {
        ssize_t n = write(stdin_fd, input.data() + written, input.size() - written);
        if (n > 0) written += static_cast<std::size_t>(n);
        if (n < 0 || written == input.size()) {
          close(stdin_fd);
          stdin_fd = -1;
        }
        continue;
      }
      char buffer[65536];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      // Zero bytes means that no process holds the write end any more. An interrupted read is
      // simply tried again after the next poll.
      if (n > 0) {
        (fds[i].fd == stdout_fd ? result.stdout_bytes : result.stderr_bytes).append(buffer, n);
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        (fds[i].fd == stdout_fd ? stdout_fd : stderr_fd) = -1;
      }
    }
  }
}

}  // namespace

RunResult run_program(const std::string& program, const RunOptions& options) {
  std::vector<std::string> arguments;
  if (!options.no_argument_zero) arguments.push_back(options.argument_zero.value_or(program));
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> environment = options.environment.value_or(default_environment());
  for (const std::string& variable : options.extra_environment) {
    // getenv finds the first entry of a name, so an earlier one must go.
    std::string prefix = variable.substr(0, variable.find('=')) + "=";
    std::erase_if(environment,
                  [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
    environment.push_back(variable);
  }
  std::vector<char*> argv = pointers_to(arguments);
  std::vector<char*> envp = pointers_to(environment);

  // With O_CLOEXEC the original pipe ends vanish at exec and only the dup2 copies remain.
  // Otherwise the program would hold the write end of its own input and never see its end.
  int out_pipe[2], err_pipe[2], in_pipe[2] = {-1, -1};
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) die("pipe");
  bool feed = !options.stdin_bytes.empty();
  if (feed && pipe2(in_pipe, O_CLOEXEC) != 0) die("pipe");

  // A program may end before it has read all of its standard input: the
  // write then fails with EPIPE, which drain() takes as the end of the
  // input, instead of a SIGPIPE that would end this test process. The
  // child gets the default back, as a judge would start it.
  static const bool sigpipe_ignored = [] { return signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
  if (!sigpipe_ignored) die("signal");
  pid_t child = fork();
  if (child < 0) die("fork");
  if (child == 0) {
    signal(SIGPIPE, SIG_DFL);
    int in = feed ? in_pipe[0] : open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(out_pipe[1], 1);
    if (options.capture_stderr) dup2(err_pipe[1], 2);
    // The hook runs after the standard streams are in place, so it can replace them, and before
    // exec, so its changes carry over to the program.
    if (options.in_child) options.in_child();
    execve(program.c_str(), argv.data(), envp.data());
    // A failed exec shows up as exit code 127. _exit skips the exit handlers and stdio buffers
    // copied from the parent.
    _exit(127);
  }
  // The parent must give up its write ends, or drain would never read an end of file.
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (feed) close(in_pipe[0]);
  RunResult result;
  // Draining comes before waiting: a program blocked on a full pipe would never exit.
  drain(out_pipe[0], err_pipe[0], feed ? in_pipe[1] : -1, options.stdin_bytes, result);
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) die("waitpid");
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

// An empty TMPDIR counts as unset. mkdtemp replaces the X's in place, so `pattern` then holds the
// real path.
TemporaryDirectory::TemporaryDirectory() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                        "/checker-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) die("mkdtemp");
  path_ = pattern;
}

// A test may have taken away rights on the directory, and removal needs them back. Errors are
// dropped because a destructor must not throw.
TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryDirectory::write(const std::string& name, const std::string& bytes) const {
  std::string path = file(name);
  write_file(path, bytes);
  return path;
}

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream content;
  content << stream.rdbuf();
  return content.str();
}

// A failed open leaves the stream in a failed state, so the check after the write covers it too.
void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!stream) die(path.c_str());
}

std::string cp866_of(const std::string& utf8) {
  std::string result;
  append_utf8_as_cp866(utf8, result, [] { return '?'; });
  return result;
}

}  // namespace checker::testing
