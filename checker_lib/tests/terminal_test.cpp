// The console as a person at a terminal sees it: the probe checker runs with
// a real pseudo-terminal as its standard error, and every byte that reaches
// the terminal is compared, colour codes and bell included.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"

namespace {

using checker::testing::cp866_of;
using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::run_program;
using checker::testing::TemporaryDirectory;

const std::string PROBE = PROBE_CHECKER;

// A pseudo-terminal pair. The slave end stays open here too, so what the
// checker wrote can still be read after it has ended.
class Terminal {
 public:
  Terminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const char* name = ptsname(master_);
    if (name == nullptr) return;
    slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings;
    if (slave_ < 0 || tcgetattr(slave_, &settings) != 0) return;
    // Raw, so that LF is not turned into CR LF on the way.
    cfmakeraw(&settings);
    ready_ = tcsetattr(slave_, TCSANOW, &settings) == 0;
  }
  ~Terminal() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool ready() const { return ready_; }
  int slave() const { return slave_; }

  // What was written: at least `expected` bytes unless the terminal stays
  // quiet for seconds, and then whatever follows without a pause.
  std::string drain(std::size_t expected) const {
    std::string bytes;
    pollfd ready_to_read{master_, POLLIN, 0};
    while (poll(&ready_to_read, 1, bytes.size() < expected ? 5000 : 50) > 0) {
      char buffer[4096];
      ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  bool ready_ = false;
};

struct TerminalCase {
  const char* name;
  std::vector<std::string> environment;
  const char* instructions;
  const char* output;
  std::string expected;  // UTF-8 escapes and text; see cp866_expected
  bool cp866_expected;   // the expected text is code page 866 on this console
  int exit_code;
};

const std::vector<std::string> UTF8_XTERM = {"LC_ALL=C.UTF-8", "TERM=xterm"};

TEST(Terminal, ColourTextAndBell) {
  const TerminalCase cases[] = {
      {"fail", UTF8_XTERM, "finish 5 плохой тест", "",
       "\x1b[91mОШИБКА\a\x1b[37m плохой тест \x1b[39m\r\n", false, 5},
      {"ok", UTF8_XTERM, "finish 0 верно", "",
       "\x1b[92mok\x1b[37m верно \x1b[39m\r\n", false, 0},
      {"extra output", UTF8_XTERM, "finish 0", "more",
       "\x1b[96mPE Неверный формат вывода\x1b[37m Лишняя информация в выходном файле \x1b[39m\r\n",
       false, 2},
      {"wrong answer", UTF8_XTERM, "finish 1 no", "",
       "\x1b[91mWA Неверный ответ\x1b[37m no \x1b[39m\r\n", false, 1},
      {"partial", UTF8_XTERM, "finish 8 two", "",
       "\x1b[93mPC2 Частично верный ответ\x1b[37m two \x1b[39m\r\n", false, 8},
      {"NO_COLOR", {"LC_ALL=C.UTF-8", "TERM=xterm", "NO_COLOR=1"}, "finish 5 плохой тест", "",
       "ОШИБКА\a плохой тест \r\n", false, 5},
      {"NO_COLOR, ok", {"LC_ALL=C.UTF-8", "TERM=xterm", "NO_COLOR=1"}, "finish 0", "",
       "ok  \r\n", false, 0},
      {"dumb terminal", {"LC_ALL=C.UTF-8", "TERM=dumb"}, "finish 5 плохой тест", "",
       "ОШИБКА\a плохой тест \r\n", false, 5},
      {"C locale", {"LC_ALL=C", "TERM=xterm"}, "finish 5 плохой тест", "",
       "\x1b[91mОШИБКА\a\x1b[37m плохой тест \x1b[39m\r\n", true, 5},
  };
  for (const TerminalCase& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    Terminal terminal;
    ASSERT_TRUE(terminal.ready()) << "no pseudo-terminal";
    RunOptions options;
    options.arguments = {directory.write("input.txt", cp866_of(c.instructions)),
                         directory.write("output.txt", c.output),
                         directory.write("answer.txt", "")};
    options.extra_environment = c.environment;
    options.capture_stderr = false;
    int slave = terminal.slave();
    options.in_child = [slave] { dup2(slave, STDERR_FILENO); };
    RunResult run = run_program(PROBE, options);
    std::string expected = c.cp866_expected ? cp866_of(c.expected) : c.expected;
    EXPECT_EQ(terminal.drain(expected.size()), expected);
    EXPECT_EQ(run.exit_code, c.exit_code);
  }
}

}  // namespace
