#pragma once

// A named pipe fed in chunks of known sizes, for readers that must cope
// with short reads.

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

namespace checker::testing {

// A named pipe whose writer, a child process, hands over one chunk for each
// read at the other end: it writes the next chunk only once the pipe is
// empty. So every read of the reader returns a short block of a known size.
class ChunkedPipe {
 public:
  ChunkedPipe(const std::string& path, const std::vector<std::string>& chunks) {
    if (mkfifo(path.c_str(), 0600) != 0) return;
    // A read end that the writer keeps lets the write end open at once and
    // never breaks the pipe; it is never read. The writer exists before the
    // reader under test opens the pipe, which therefore never looks like a
    // pipe without a writer.
    int holder = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int writer = holder < 0 ? -1 : open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (writer >= 0) child_ = fork();
    if (child_ == 0) feed(writer, chunks);
    if (holder >= 0) close(holder);
    if (writer >= 0) close(writer);
  }
  ~ChunkedPipe() {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }
  ChunkedPipe(const ChunkedPipe&) = delete;
  ChunkedPipe& operator=(const ChunkedPipe&) = delete;

  bool ready() const { return child_ > 0; }

 private:
  [[noreturn]] static void feed(int writer, const std::vector<std::string>& chunks) {
    timespec pause{0, 20000};
    for (const std::string& chunk : chunks) {
      std::size_t done = 0;
      while (done < chunk.size()) {
        ssize_t count = write(writer, chunk.data() + done, chunk.size() - done);
        if (count <= 0) _exit(1);
        done += static_cast<std::size_t>(count);
      }
      int pending = 1;
      for (int waits = 0; waits < 500000 && ioctl(writer, FIONREAD, &pending) == 0 && pending > 0;
           ++waits)
        nanosleep(&pause, nullptr);
      if (pending > 0) _exit(2);
    }
    _exit(0);
  }

  pid_t child_ = -1;
};

// Cuts `bytes` into chunks of 1 to 300 bytes, often a single byte; the
// random stream number `stream` gives the same cuts on every run.
inline std::vector<std::string> chunks_of(const std::string& bytes, unsigned stream) {
  std::mt19937 random(stream);
  std::vector<std::string> chunks;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t length = random() % 4 == 0 ? 1 : random() % 300 + 1;
    chunks.push_back(bytes.substr(at, length));
    at += length;
  }
  return chunks;
}

}  // namespace checker::testing
