// The console as a person at a terminal sees it: the probe checker runs with
// a real pseudo-terminal as its standard error, and every byte that reaches
// the terminal is compared, colour codes and bell included.

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"
#include "terminal.h"

namespace {

using checker::testing::cp866_of;
using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::run_program;
using checker::testing::Terminal;
using checker::testing::TemporaryDirectory;

const std::string PROBE = PROBE_CHECKER;

// One run of the probe: the environment added to it, the text of its input and output files, and
// the bytes and exit code that must come back.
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
  // The exit code repeats the number after "finish" except in "extra output": there the probe asks
  // for 0, but the unread "more" turns the result into 2. NO_COLOR and a dumb terminal drop the
  // escape sequences but keep the bell.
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
    // A new terminal for each case keeps bytes left unread by one case out of the next comparison.
    Terminal terminal;
    ASSERT_TRUE(terminal.ready()) << "no pseudo-terminal";
    RunOptions options;
    // The instructions go in as code page 866 under every locale, so only the console's encoding
    // varies between cases.
    options.arguments = {directory.write("input.txt", cp866_of(c.instructions)),
                         directory.write("output.txt", c.output),
                         directory.write("answer.txt", "")};
    options.extra_environment = c.environment;
    // Standard error is not captured, because the hook below points descriptor 2 at the terminal.
    options.capture_stderr = false;
    int slave = terminal.slave();
    options.in_child = [slave] { dup2(slave, STDERR_FILENO); };
    RunResult run = run_program(PROBE, options);
    // Convert before taking the size: "ОШИБКА" is 12 bytes in UTF-8 but 6 in code page 866.
    // Escapes and the bell are ASCII, so they stay the same.
    std::string expected = c.cp866_expected ? cp866_of(c.expected) : c.expected;
    EXPECT_EQ(terminal.drain(expected.size()), expected);
    EXPECT_EQ(run.exit_code, c.exit_code);
  }
}

}  // namespace
