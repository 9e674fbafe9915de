/*
 * Tests whether a file mode can deny a child process access, using two probe files and a fork. The
 * parent creates the files and sets their modes; the child gives up root if it has it, tries the
 * program and then both files, and reports through its exit code alone. The parent turns that code
 * into a sentence.
 */
#include "unprivileged_user.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "process.h"

namespace checker::testing {

namespace {

// Exit codes of the probe child, each naming what it could not do.
constexpr int PROBE_SHOWN = 0;
constexpr int PROBE_NO_PROGRAM = 1;
constexpr int PROBE_NO_DIRECTORY = 2;
constexpr int PROBE_MODE_IGNORED = 3;
constexpr int PROBE_NO_USER = 126;

}  // namespace

void become_unprivileged_in_child() {
  if (geteuid() != 0) return;
  // The order matters: once setuid has given up root, the process may no longer change its groups.
  if (setgroups(0, nullptr) != 0 || setgid(UNPRIVILEGED_ID) != 0 || setuid(UNPRIVILEGED_ID) != 0)
    _exit(PROBE_NO_USER);
}

std::string why_file_modes_cannot_be_shown(const std::string& program,
                                           const std::string& directory) {
  std::string readable = directory + "/.mode-probe-readable";
  std::string closed = directory + "/.mode-probe-closed";
  write_file(readable, "");
  write_file(closed, "");
  if (chmod(readable.c_str(), 0444) != 0 || chmod(closed.c_str(), 0) != 0)
    return std::string("cannot set a probe file's mode: ") + std::strerror(errno);

  pid_t child = fork();
  if (child < 0) return std::string("cannot fork: ") + std::strerror(errno);
  if (child == 0) {
    become_unprivileged_in_child();
    // access checks the real user, which setuid called as root changes along with the effective
    // one.
    if (access(program.c_str(), X_OK) != 0) _exit(PROBE_NO_PROGRAM);
    int descriptor = open(readable.c_str(), O_RDONLY);
    if (descriptor == -1) _exit(PROBE_NO_DIRECTORY);
    close(descriptor);
    // The readable file beside it has just opened, so a refusal here comes from the mode, not the
    // directory.
    if (open(closed.c_str(), O_RDONLY) != -1) _exit(PROBE_MODE_IGNORED);
    _exit(PROBE_SHOWN);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  unlink(readable.c_str());
  unlink(closed.c_str());
  // A child killed by a signal gets -1, which matches no probe code and reaches the default case.
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  switch (code) {
    case PROBE_SHOWN:
      return "";
    case PROBE_NO_PROGRAM:
      return "the unprivileged user cannot run " + program;
    case PROBE_NO_DIRECTORY:
      return "the unprivileged user cannot reach " + directory;
    case PROBE_MODE_IGNORED:
      return "this user reads a file of mode 0 (it has a capability that overrides modes), "
             "and cannot drop it without being root";
    case PROBE_NO_USER:
      return "cannot become user " + std::to_string(UNPRIVILEGED_ID);
    default:
      return "the mode probe ended oddly (status " + std::to_string(status) + ")";
  }
}

}  // namespace checker::testing
