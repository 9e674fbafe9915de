// Verdicts, the result file, start-up and the exit code, through real runs
// of the probe checker as a judge starts it. Standard error is a pipe and
// the locale is C, so the console bytes are plain code page 866.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"
#include "verdict_texts.h"

namespace {

using checker::testing::cp866_of;
using checker::testing::read_file;
using checker::testing::RunOptions;
using checker::testing::RunResult;
using checker::testing::run_program;
using checker::testing::TemporaryDirectory;

// PROBE_CHECKER has to expand to the path of the probe program as a string; each test here starts
// that program as a separate process.
const std::string PROBE = PROBE_CHECKER;

// Stands in a result file before the run, longer than any verdict, to show
// that a verdict truncates it and that a failure leaves it alone.
const std::string EARLIER_RESULT(1000, 'e');

// Fills in nothing but the arguments, so argument zero and the environment keep the defaults of
// RunOptions. The list is taken by value and moved in, which lets callers pass a braced list.
RunOptions with_arguments(std::vector<std::string> arguments) {
  RunOptions options;
  options.arguments = std::move(arguments);
  return options;
}

// Both texts are held as the header spells them and go through cp866_of only where an expected
// console line is built.
const std::string USAGE_TEXT = checker::testing::texts::USAGE;
const std::string USAGE_ARGUMENTS = checker::testing::texts::USAGE_ARGUMENTS;

// The three judged files of one run, and where its result file goes.
struct Judged {
  // Has to stay the first member: members are initialised in declaration order, and the paths
  // below are made by calls on this directory.
  TemporaryDirectory directory;
  std::string input;
  std::string output;
  std::string answer;
  std::string result;

  // The instructions are converted to code page 866, while the output bytes are written as given,
  // so a case can hold NUL or 0xFF. The result path is only named here; no file exists there until
  // a test or the probe writes one.
  Judged(const std::string& instructions, const std::string& output_bytes)
      : input(directory.write("input.txt", cp866_of(instructions))),
        output(directory.write("output.txt", output_bytes)),
        answer(directory.write("answer.txt", "")),
        result(directory.file("result.txt")) {}

  // Three arguments name no result file, so the verdict goes to standard error and into the exit
  // code. The fourth argument of run_with sends it to a file instead.
  RunResult run() const { return run_program(PROBE, with_arguments({input, output, answer})); }
  RunResult run_with(const std::string& result_path) const {
    return run_program(PROBE, with_arguments({input, output, answer, result_path}));
  }
};

// One probe run described by its input and output files, with what is expected both without and
// with a result file. The texts are UTF-8 here and are converted when compared.
struct VerdictCase {
  const char* instructions;
  const char* output;
  const char* console;      // shown when no result file is named
  // As the parent process sees it, which is the low eight bits: code -1 arrives as 255 and -128 as
  // 128.
  int exit_code;            // without a result file
  const char* result_file;  // written when one is named; null for a failure
};

TEST(Finish, EveryCodeOnTheConsoleAndInTheResultFile) {
  // The number after PC is the code minus 6: 7 gives PC1, 127 gives PC121, -1 gives PC-7, and 6
  // itself gives a bare PC. Codes 3 and 4 are refused as failures, whatever their comment. Unread
  // output matters only to code 0: blanks and line ends may be left, but "extra" turns ok into PE
  // and replaces the comment, while "finish 1" with the same output keeps its own.
  const VerdictCase cases[] = {
      {"finish 0", "", "ok  \r\n", 0,
       ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n"},
      {"finish 0 all right", " \r\n\t\n", "ok all right \r\n", 0,
       ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = all right\r\n"},
      {"finish 0 dropped", "extra", "PE Неверный формат вывода Лишняя информация в выходном файле \r\n", 2,
       ".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
       ".Check Comments = Лишняя информация в выходном файле\r\n"},
      {"read-output 0 read", "line\r\n \t\r\n", "ok read \r\n", 0,
       ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = read\r\n"},
      {"read-output 0 read", "line", "ok read \r\n", 0,
       ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = read\r\n"},
      {"read-output 0 read", "line\r\n\r\nmore", "PE Неверный формат вывода Лишняя информация в выходном файле \r\n", 2,
       ".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
       ".Check Comments = Лишняя информация в выходном файле\r\n"},
      {"finish 1 Ответ 42, ожидалось 43", "extra", "WA Неверный ответ Ответ 42, ожидалось 43 \r\n", 1,
       ".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
       ".Check Comments = Ответ 42, ожидалось 43\r\n"},
      {"finish 2 no number", "", "PE Неверный формат вывода no number \r\n", 2,
       ".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
       ".Check Comments = no number\r\n"},
      {"finish 3 dropped", "", "ОШИБКА Неверный код результата проверки \r\n", 5, nullptr},
      {"finish 4 dropped", "", "ОШИБКА Неверный код результата проверки \r\n", 5, nullptr},
      {"finish 5 broken test", "", "ОШИБКА broken test \r\n", 5, nullptr},
      {"finish 5", "", "ОШИБКА  \r\n", 5, nullptr},
      {"finish 6 half", "", "PC Частично верный ответ half \r\n", 6,
       ".Result Number = 6\r\n.Result Description = PC Частично верный ответ\r\n"
       ".Check Comments = half\r\n"},
      {"finish 7 one", "", "PC1 Частично верный ответ one \r\n", 7,
       ".Result Number = 7\r\n.Result Description = PC1 Частично верный ответ\r\n"
       ".Check Comments = one\r\n"},
      {"finish -1 minus", "", "PC-7 Частично верный ответ minus \r\n", 255,
       ".Result Number = -1\r\n.Result Description = PC-7 Частично верный ответ\r\n"
       ".Check Comments = minus\r\n"},
      {"finish 127 top", "", "PC121 Частично верный ответ top \r\n", 127,
       ".Result Number = 127\r\n.Result Description = PC121 Частично верный ответ\r\n"
       ".Check Comments = top\r\n"},
      {"finish -128 bottom", "", "PC-134 Частично верный ответ bottom \r\n", 128,
       ".Result Number = -128\r\n.Result Description = PC-134 Частично верный ответ\r\n"
       ".Check Comments = bottom\r\n"},
      {"return", "", "ОШИБКА Программа проверки завершилась без вердикта \r\n", 5, nullptr},
      {"throw", "", "ОШИБКА Программа проверки завершилась с необработанным исключением \r\n", 5, nullptr},
  };
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(std::string(c.instructions) + " / output \"" + c.output + "\"");
    Judged judged(c.instructions, c.output);

    // Without a result file the whole verdict is on standard error; standard output has to stay
    // empty.
    RunResult console = judged.run();
    EXPECT_EQ(console.stderr_bytes, cp866_of(c.console));
    EXPECT_EQ(console.exit_code, c.exit_code);
    EXPECT_EQ(console.stdout_bytes, "");

    // Written anew for each case, since the verdict of a successful run replaces it.
    checker::testing::write_file(judged.result, EARLIER_RESULT);
    RunResult filed = judged.run_with(judged.result);
    // A null result_file marks a failure: naming a result file changes nothing then, and the
    // console line and exit code 5 are those of the first run.
    if (c.result_file == nullptr) {
      EXPECT_EQ(filed.stderr_bytes, cp866_of(c.console)) << "a failure shows on the console";
      EXPECT_EQ(filed.exit_code, 5);
      EXPECT_EQ(read_file(judged.result), EARLIER_RESULT) << "a failure writes no result file";
    } else {
      EXPECT_EQ(filed.stderr_bytes, "");
      // Once the verdict is in the file, the exit code only says that the check itself worked, so
      // a wrong answer also ends with 0.
      EXPECT_EQ(filed.exit_code, 0);
      EXPECT_EQ(read_file(judged.result), cp866_of(c.result_file));
    }
  }
}

// The texts are std::string rather than C strings because the comments contain NUL bytes, which
// would end a C string early.
struct EscapeCase {
  const char* name;
  std::string output;   // the comment the probe gives: every byte of the output
  std::string shown;    // the comment as the result file shows it
  std::string on_console;  // as the console line shows it, after one space; empty: `shown`
};

TEST(Finish, ControlBytesOfACommentAreShownEscaped) {
  // An escape takes four bytes. In the result file 251 + 4 = 255 just fits, while 253 + 4 = 257
  // does not, so only the 253 letters remain. On the console the leading space makes the same 251
  // letters 1 + 251 + 4 = 256, one too many, and 250 letters reach exactly 255. The literal before
  // "end" is split because the hex escape would otherwise take in the letter e, and the text with
  // a NUL gives its length, 7, explicitly.
  const EscapeCase cases[] = {
      {"a forged fourth line", "x\r\n.Result Number = 0\r\n", "x\\x0D\\x0A.Result Number = 0\\x0D\\x0A", ""},
      {"terminal escapes", "\x1b[2J\x1b]0;title\x07" "end", "\\x1B[2J\\x1B]0;title\\x07end", ""},
      {"NUL, tab, DEL, byte 31", std::string("a\0b\tc\x7f\x1f", 7), "a\\x00b\\x09c\\x7F\\x1F", ""},
      {"printable bytes stay", cp866_of("\\x41 ответ ") + "\xff", cp866_of("\\x41 ответ ") + "\xff", ""},
      // The cut at 255 bytes comes after escaping and never splits an escape.
      {"an escape that does not fit", std::string(253, 'a') + "\x01", std::string(253, 'a'), ""},
      // The console line's 255 bytes start with a space: the escape that fits
      // the result file does not fit there, and is left out whole.
      {"an escape that just fits", std::string(251, 'a') + "\x01", std::string(251, 'a') + "\\x01",
       std::string(251, 'a')},
      {"an escape that fits both", std::string(250, 'a') + "\x01", std::string(250, 'a') + "\\x01", ""},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Judged judged("output-comment 1", c.output);
    const std::string& shown = c.shown;

    RunResult console = judged.run();
    // An empty on_console means that the console shows the same text as the file. The space, the
    // comment and the line end are cut together at 255 bytes; with 250 letters and an escape
    // nothing of the line end is left.
    std::string line = " " + (c.on_console.empty() ? shown : c.on_console) + " \r\n";
    // The verdict's words stand before the cut line and do not count towards its 255 bytes. They
    // are converted apart from the rest, because the expected comment already consists of raw
    // bytes.
    EXPECT_EQ(console.stderr_bytes, cp866_of("WA Неверный ответ") + line.substr(0, 255));
    EXPECT_EQ(console.exit_code, 1);

    RunResult filed = judged.run_with(judged.result);
    EXPECT_EQ(filed.exit_code, 0);
    EXPECT_EQ(read_file(judged.result),
              cp866_of(".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
                       ".Check Comments = ") + shown + "\r\n")
        << "the result file is always exactly three lines";
  }
}

// Text left in the checker's output buffer when the process ends would be missing from the
// captured bytes, so the comparison shows that giving a verdict does not lose it.
TEST(Finish, StandardOutputOfTheCheckerIsFlushed) {
  Judged judged("stdout 1 printed by the checker", "");
  RunResult run = judged.run();
  EXPECT_EQ(run.stdout_bytes, "printed by the checker");
  EXPECT_EQ(run.exit_code, 1);
}

// The variables are written as NAME=value; the flag says whether the console line is expected in
// UTF-8 or in code page 866.
struct EncodingCase {
  std::vector<std::string> environment;
  bool utf8;
};

TEST(Console, EncodingComesFromTheEnvironment) {
  // The rows fix the precedence: LC_ALL over LC_CTYPE over LANG, with an empty LC_ALL counting as
  // unset. CHECKER_CONSOLE_ENCODING overrides them all, but a value it does not know, such as
  // latin1, leaves the choice to the locale. The spelling of UTF-8 may vary in case and hyphen,
  // and a modifier after @ is ignored.
  const EncodingCase cases[] = {
      {{}, false},
      {{"LANG=ru_RU.UTF-8"}, true},
      {{"LANG=ru_RU.utf8@cyrillic"}, true},
      {{"LANG=ru_RU.KOI8-R"}, false},
      {{"LANG=C.UTF-8", "LC_CTYPE=C"}, false},
      {{"LANG=C", "LC_CTYPE=C.UTF-8"}, true},
      {{"LC_CTYPE=C.UTF-8", "LC_ALL=C"}, false},
      {{"LC_ALL=", "LC_CTYPE=en_US.UTF-8"}, true},
      {{"LC_ALL=C", "CHECKER_CONSOLE_ENCODING=utf-8"}, true},
      {{"LC_ALL=C", "CHECKER_CONSOLE_ENCODING=UTF8"}, true},
      {{"LC_ALL=C.UTF-8", "CHECKER_CONSOLE_ENCODING=cp866"}, false},
      {{"LC_ALL=C.UTF-8", "CHECKER_CONSOLE_ENCODING=latin1"}, true},
  };
  for (const EncodingCase& c : cases) {
    std::string shown;
    for (const std::string& variable : c.environment) shown += variable + " ";
    SCOPED_TRACE(shown);
    Judged judged("finish 1 ответ", "");
    RunOptions options = with_arguments({judged.input, judged.output, judged.answer});
    // Judged::run offers no way to set variables, so the options are put together here.
    options.environment = c.environment;
    RunResult run = run_program(PROBE, options);
    std::string line = "WA Неверный ответ ответ \r\n";
    // The source text is UTF-8 already and serves as it stands for that case. The probe's
    // instructions are in code page 866 in either case, so the last word also shows that the
    // comment is converted, not just the fixed words.
    EXPECT_EQ(run.stderr_bytes, c.utf8 ? line : cp866_of(line));
  }
}

// Judged does not create the result file, so the probe finds no file at that path.
TEST(Finish, ResultFileIsCreatedWhenMissing) {
  Judged judged("finish 1 new", "");
  RunResult run = judged.run_with(judged.result);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(read_file(judged.result),
            cp866_of(".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
                     ".Check Comments = new\r\n"));
}

struct LongCommentCase {
  // Length of the comment given to the probe, in bytes; the letters are plain ASCII.
  std::size_t length;
  std::size_t kept;  // of the comment on the console
  const char* tail;  // what is left of " " CR LF after it
};

// The line is a space, the comment, a space, CR and LF. With 251 letters it is 1 + 251 + 3 = 255
// bytes and stays whole; 252 lose the LF, 254 lose the whole line end, and 255 lose their own last
// letter as well.
TEST(Finish, ConsoleLineIsCutAt255Bytes) {
  // "WA Неверный ответ" comes first and is not part of the cut line.
  const LongCommentCase cases[] = {
      {250, 250, " \r\n"}, {251, 251, " \r\n"}, {252, 252, " \r"},
      {253, 253, " "},     {254, 254, ""},      {255, 254, ""},
  };
  for (const LongCommentCase& c : cases) {
    SCOPED_TRACE(c.length);
    std::string comment;
    // The letters run through the alphabet, so a piece taken from the wrong place would differ, as
    // it would not with one repeated letter.
    for (std::size_t i = 0; i < c.length; ++i) comment.push_back(static_cast<char>('a' + i % 26));
    Judged judged("finish 1 " + comment, "");
    RunResult console = judged.run();
    EXPECT_EQ(console.stderr_bytes,
              cp866_of("WA Неверный ответ") + " " + comment.substr(0, c.kept) + c.tail);
    EXPECT_EQ(console.exit_code, 1);
    RunResult filed = judged.run_with(judged.result);
    EXPECT_EQ(filed.exit_code, 0);
    EXPECT_EQ(read_file(judged.result),
              cp866_of(".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
                       ".Check Comments = ") +
                  comment + "\r\n")
        << "the result file keeps the whole comment";
  }
}

TEST(Finish, ResultFileThatCannotBeWrittenFails) {
  Judged judged("finish 1 lost", "line\r\n");
  // Reading through the optional is fine here because Judged has just written this file. The bytes
  // are kept to compare after all the runs.
  const std::string output_before = *read_file(judged.output);
  // The targets fail at different points: the first lies in a directory that does not exist,
  // /dev/full can be opened but refuses the data with a "no space" error, and the last two are
  // files of the same run.
  const std::string targets[] = {
      judged.directory.file("missing/result.txt"),
      "/dev/full",
      judged.output,  // a judged file is never overwritten
      judged.answer,
  };
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    RunResult run = judged.run_with(target);
    // The target is appended outside cp866_of, since the path is expected byte for byte as it was
    // passed.
    EXPECT_EQ(run.stderr_bytes,
              cp866_of("ОШИБКА Невозможно создать файл с результатом проверки ") + target + " \r\n");
    EXPECT_EQ(run.exit_code, 5);
  }
  // Checked after the loop, so no target of any round may have changed the judged files.
  EXPECT_EQ(read_file(judged.output), output_before);
  EXPECT_EQ(read_file(judged.answer), "");
  EXPECT_FALSE(read_file(judged.directory.file("missing/result.txt")).has_value());
}

// The instructions ask for ok, yet the verdict is PE with code 2: a missing output file decides
// the result before the probe's own verdict counts.
TEST(StartUp, MissingOutputIsTheProgramsFault) {
  Judged judged("finish 0", "");
  const std::string missing = judged.directory.file("no-output.txt");
  RunResult console = run_program(PROBE, with_arguments({judged.input, missing, judged.answer}));
  EXPECT_EQ(console.stderr_bytes,
            cp866_of("PE Неверный формат вывода Отсутствует файл ") + missing + " \r\n");
  EXPECT_EQ(console.exit_code, 2);

  // Unlike a failure with code 5, this is an ordinary verdict, so it goes into the result file and
  // the exit code becomes 0.
  RunResult filed =
      run_program(PROBE, with_arguments({judged.input, missing, judged.answer, judged.result}));
  EXPECT_EQ(filed.stderr_bytes, "");
  EXPECT_EQ(filed.exit_code, 0);
  EXPECT_EQ(read_file(judged.result),
            cp866_of(".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
                     ".Check Comments = Отсутствует файл ") +
                missing + "\r\n");
}

// Judged would create all three files, so the paths are made by hand. The comment "no
// instructions" is the probe's own answer to an empty input, which shows that its body ran and
// start-up did not fail.
TEST(StartUp, MissingInputAndAnswerReadAsEmpty) {
  TemporaryDirectory directory;
  std::string output = directory.write("output.txt", "");
  RunResult run = run_program(
      PROBE, with_arguments({directory.file("no-input"), output, directory.file("no-answer")}));
  EXPECT_EQ(run.stderr_bytes, cp866_of("WA Неверный ответ no instructions \r\n"));
  EXPECT_EQ(run.exit_code, 1);
}

// The console bytes of the usage message for a program called `name`.
std::string usage_console(const std::string& name) {
  // The message spans two lines: the usage text, then the program name directly followed by its
  // arguments. The name is what remains after the directories are removed.
  return cp866_of("ОШИБКА " + USAGE_TEXT + "\r\n" + name + USAGE_ARGUMENTS + " \r\n");
}

// The name of a file argument that must never be created.
std::string spare_name(std::size_t position) {
  std::string name = "spare";
  name += std::to_string(position);
  return name;
}

// One start with a wrong number of arguments; argument zero is not included in the count.
struct UsageCase {
  std::optional<std::string> argument_zero;  // none: argc is 0
  std::size_t arguments;
  const char* shown_name;
};

TEST(StartUp, WrongArgumentCountShowsTheUsage) {
  // Three and four arguments are the accepted counts, so the rows use 0, 1, 2, 5 and 6. The shown
  // name begins after the last slash or backslash, whichever comes later; an extension stays, and
  // "dir/" leaves an empty name.
  const UsageCase cases[] = {
      {"judge\\bin\\check", 0, "check"},
      {"/usr/bin/x/check", 0, "check"},
      {"judge/bin\\check", 0, "check"},
      {"check.exe", 0, "check.exe"},
      {"dir/", 0, ""},
      {"judge\\bin\\check", 1, "check"},
      {"judge\\bin\\check", 2, "check"},
      {"judge\\bin\\check", 5, "check"},
      {"judge\\bin\\check", 6, "check"},
      {std::nullopt, 0, ""},
  };
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.argument_zero.value_or("(no argument 0)") + " with " +
                 std::to_string(c.arguments) + " arguments");
    TemporaryDirectory directory;
    // If the body ran in spite of the wrong count, the run would show WA and exit with 1 instead
    // of the usage and 5.
    std::string input = directory.write("input.txt", "finish 1 body ran");
    std::string output = directory.write("output.txt", "");
    RunOptions options;
    // The first two arguments are real files, and the rest are only names in the directory. The
    // fourth, spare3, stands where a result file would be named.
    for (std::size_t i = 0; i < c.arguments; ++i)
      options.arguments.push_back(i == 0 ? input : i == 1 ? output : directory.file(spare_name(i)));
    if (c.argument_zero) options.argument_zero = *c.argument_zero;
    else options.no_argument_zero = true;
    RunResult run = run_program(PROBE, options);
    EXPECT_EQ(run.stderr_bytes, usage_console(c.shown_name));
    EXPECT_EQ(run.exit_code, 5);
    // Starts at 2 because the input and output do exist; with five arguments this looks for
    // spare2, spare3 and spare4.
    for (std::size_t i = 2; i < c.arguments; ++i)
      EXPECT_FALSE(read_file(directory.file(spare_name(i))).has_value())
          << "argument " << i + 1 << " became a file";
  }
}

// Uses a name of 200 letters to push the usage past the length limits; "/bin/" is dropped before
// anything is measured.
TEST(StartUp, LongProgramNameCutsTheUsageLine) {
  const std::string name(200, 'n');
  RunOptions options;
  options.argument_zero = "/bin/" + name;
  RunResult run = run_program(PROBE, options);
  // The usage line is cut to 255 bytes, then the message built from it, then
  // the console line built from that.
  std::string usage_line = (name + USAGE_ARGUMENTS).substr(0, 255);
  // Converted before it is cut, because the limit counts console bytes: a Cyrillic letter is one
  // byte in code page 866 and two in UTF-8. The usage line is added unconverted, which relies on
  // its characters being the same in both.
  std::string message = (cp866_of(USAGE_TEXT) + "\r\n" + usage_line).substr(0, 255);
  // The space before the message counts towards the last 255 bytes, but the word in front of it
  // does not. A message already 255 bytes long therefore loses its last byte and the whole line
  // end.
  EXPECT_EQ(run.stderr_bytes, cp866_of("ОШИБКА") + (" " + message + " \r\n").substr(0, 255));
  EXPECT_EQ(run.exit_code, 5);
}

}  // namespace
