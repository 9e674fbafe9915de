// Fuzzes the whole first-line check: start-up with the three files, the
// checker's rule, the verdict on the console or in the result file. The
// expected end of every run is worked out from the bytes directly.
//
// Input: console and result file (bits 0-2 colour, UTF-8, terminal; bits
// 3-5 the result file: none, new, existing, unwritable, the output, the
// answer, the input, or a wrong argument count; bits 6-7 the scan path
// among those the CPU runs), file faults (1 output
// missing, 2 answer missing, 4 input missing, 8 output read error, 16
// answer read error, 32 output size fails, 64 answer size fails), most
// bytes one read delivers for the output and for the answer, output length
// (2 bytes), read error offsets of the output and the answer (2 bytes each,
// modulo length + 1), the output's bytes, then the answer's.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "checker/check_file.h"
#include "checker/start_up.h"
#include "console_capture.h"
#include "expected_texts.h"
#include "fresh_run.h"
#include "input_bytes.h"
#include "memory_files.h"

namespace checker::fuzzing {
namespace {

constexpr unsigned char CTRL_Z = 26;
const std::string INPUT = "input.txt";
const std::string OUTPUT = "output.txt";
const std::string ANSWER = "answer.txt";
const std::string RESULT = "result.txt";
const std::string UNWRITABLE = "no/such/directory/result.txt";
const std::string OLD_RESULT = "left from an earlier run\r\n";

struct JudgedFile {
  bool exists = true;
  std::string bytes;
  std::size_t read_limit = 0;
  std::size_t error_offset = std::string::npos;
  bool size_fails = false;
};

enum class ResultChoice { none, fresh, existing, unwritable, output, answer, input, wrong_count };

struct Case {
  ConsoleLook look;
  ResultChoice result = ResultChoice::none;
  unsigned scan_path = 0;
  JudgedFile input, output, answer;
};

// The verdict the run reaches and the palette colour of its description.
struct Verdict {
  int code;
  std::string comment;  // code page 866
  bool extra_output = false;
};

// Thrown where the reference ends the run before the checker's verdict.
struct EndsEarly {
  Verdict verdict;
};

bool is_blank(unsigned char byte) { return byte == 9 || byte == 10 || byte == 13 || byte == 32; }

// How far the file goes: up to its first Ctrl-Z, or all of it.
std::size_t end_of(const std::string& bytes) {
  std::size_t ctrl_z = bytes.find(static_cast<char>(CTRL_Z));
  return ctrl_z == std::string::npos ? bytes.size() : ctrl_z;
}

// A problem in the file `name`: the output's own code, `fail` with the name
// for the answer.
[[noreturn]] void problem_in(const std::string& name, int output_code, std::string_view message) {
  if (name == OUTPUT) throw EndsEarly{{output_code, cp866(message)}};
  throw EndsEarly{{5, first_255(cp866(message) + " (" + name + ")")}};
}

// The reader loads the bytes at `first` to `last` into its look-ahead one
// after another; the read of the byte at the error offset fails.
void load(const JudgedFile& file, const std::string& name, std::size_t first, std::size_t last) {
  if (file.error_offset >= first && file.error_offset <= last) problem_in(name, 5, text::READ_ERROR);
}

// Opening the file: a missing output is the program's fault, a missing
// answer reads as empty; the size is taken, then the first byte loaded.
bool open(const JudgedFile& file, const std::string& name) {
  if (!file.exists) {
    if (name == OUTPUT) throw EndsEarly{{2, cp866(text::FILE_MISSING) + name}};
    return false;
  }
  if (file.size_fails) throw EndsEarly{{5, cp866(text::FILE_OPEN_ERROR) + name}};
  load(file, name, 0, 0);
  return true;
}

// The first line of an open file, up to CR, LF, Ctrl-Z or the end, and the
// offset where reading stops after its line end.
std::string first_line(const JudgedFile& file, const std::string& name, std::size_t& stop) {
  const std::string& bytes = file.bytes;
  std::size_t end = end_of(bytes);
  std::size_t line_end = bytes.find_first_of("\r\n");
  if (line_end == std::string::npos || line_end > end) line_end = end;
  if (line_end > 255) {
    // The 256th byte stands in the look-ahead when the length is found too long.
    load(file, name, 1, 255);
    problem_in(name, 2, text::LINE_TOO_LONG);
  }
  load(file, name, 1, line_end);
  stop = line_end;
  if (stop < end && bytes[stop] == '\r') {
    ++stop;
    load(file, name, stop, stop);
  }
  if (stop < end && bytes[stop] == '\n') {
    ++stop;
    load(file, name, stop, stop);
  }
  return bytes.substr(0, line_end);
}

Verdict expected_verdict(const Case& test) {
  try {
    if (test.result == ResultChoice::wrong_count)
      throw EndsEarly{{5, cp866("Тестирующая программа должна вызываться со следующими параметрами:") +
                              "\r\nfirst_line <input file> <output file> <answer file> [<result file>]"}};
    open(test.input, INPUT);
    open(test.output, OUTPUT);
    bool answer_open = open(test.answer, ANSWER);
    std::size_t answer_stop = 0, output_stop = 0;
    std::string answer_line = answer_open ? first_line(test.answer, ANSWER, answer_stop) : "";
    std::string output_line = first_line(test.output, OUTPUT, output_stop);
    if (answer_line != output_line) return {1, ""};
    // Accepted only when nothing but blanks follows.
    const std::string& bytes = test.output.bytes;
    std::size_t end = end_of(bytes);
    std::size_t blanks_end = output_stop;
    while (blanks_end < end && is_blank(static_cast<unsigned char>(bytes[blanks_end]))) ++blanks_end;
    if (blanks_end > output_stop) load(test.output, OUTPUT, output_stop + 1, blanks_end);
    if (blanks_end < end) return {2, cp866(text::EXTRA_OUTPUT), true};
    return {0, ""};
  } catch (const EndsEarly& early) {
    return early.verdict;
  }
}

std::string result_path(ResultChoice choice) {
  switch (choice) {
    case ResultChoice::fresh:
    case ResultChoice::existing: return RESULT;
    case ResultChoice::unwritable: return UNWRITABLE;
    case ResultChoice::output: return OUTPUT;
    case ResultChoice::answer: return ANSWER;
    case ResultChoice::input: return INPUT;
    default: return "";
  }
}

std::string_view description_of(const Verdict& verdict) {
  switch (verdict.code) {
    case 0: return text::ACCEPTED;
    case 1: return text::WRONG_ANSWER;
    default: return text::WRONG_FORMAT;
  }
}

int colour_of(const Verdict& verdict) {
  if (verdict.code == 0) return 10;
  return verdict.extra_output ? 11 : 12;
}

// The whole expected end of a run: exit code, console, and the bytes of
// every file afterwards (nullopt: no such file).
struct Expected {
  int exit_code = 0;
  std::string console;
  std::vector<std::pair<std::string, std::optional<std::string>>> files;
};

Expected expected_end(const Case& test, const std::vector<std::pair<std::string, std::optional<std::string>>>& files_before) {
  Verdict verdict = expected_verdict(test);
  Expected expected;
  expected.files = files_before;
  std::string path = result_path(test.result);
  if (verdict.code != 5 && !path.empty()) {
    // No result file is written over a judged file, whether it was opened or not.
    bool judged = (path == INPUT && test.input.exists) || (path == OUTPUT && test.output.exists) ||
                  (path == ANSWER && test.answer.exists);
    if (path == UNWRITABLE || judged) {
      verdict = {5, first_255(cp866(text::RESULT_FILE_ERROR) + path)};
    } else {
      std::string contents = ".Result Number = " + std::to_string(verdict.code) + "\r\n" +
                             ".Result Description = " + cp866(description_of(verdict)) + "\r\n" +
                             ".Check Comments = " + verdict.comment + "\r\n";
      for (auto& [name, bytes] : expected.files)
        if (name == path) bytes = contents;
      return expected;
    }
  }
  expected.exit_code = verdict.code;
  if (verdict.code == 5)
    expected.console = console_bytes(test.look, 12, text::FAILURE, true, verdict.comment);
  else
    expected.console = console_bytes(test.look, colour_of(verdict), description_of(verdict), false, verdict.comment);
  return expected;
}

JudgedFile judged_file(bool missing, bool size_fails, std::size_t read_limit, std::string bytes,
                       bool read_error, std::size_t error_offset) {
  JudgedFile file{!missing, std::move(bytes), read_limit, std::string::npos, size_fails};
  if (read_error) file.error_offset = error_offset % (file.bytes.size() + 1);
  return file;
}

Case decode(InputBytes& input) {
  Case test;
  std::uint8_t look = input.byte();
  test.look = {(look & 1) != 0, (look & 2) != 0, (look & 4) != 0};
  test.result = static_cast<ResultChoice>((look >> 3) & 7);
  test.scan_path = look >> 6;
  std::uint8_t faults = input.byte();
  std::size_t output_limit = input.byte();
  std::size_t answer_limit = input.byte();
  std::size_t output_length = input.two_bytes();
  std::size_t output_error = input.two_bytes();
  std::size_t answer_error = input.two_bytes();
  std::string output = input.bytes(output_length);
  std::string answer = input.bytes(std::string::npos);
  test.input = {(faults & 4) == 0, ""};
  test.output = judged_file(faults & 1, faults & 32, output_limit, output, faults & 8, output_error);
  test.answer = judged_file(faults & 2, faults & 64, answer_limit, answer, faults & 16, answer_error);
  return test;
}

void put(const std::string& path, const JudgedFile& file) {
  if (file.exists)
    platform::fuzz::put_memory_file(path, {file.bytes, file.read_limit, file.error_offset, file.size_fails, false});
}

std::optional<std::string> contents_of(const std::string& path) {
  const platform::fuzz::MemoryFile* file = platform::fuzz::find_memory_file(path);
  if (file == nullptr) return std::nullopt;
  return file->contents;
}

}  // namespace
}  // namespace checker::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace checker::fuzzing;
  InputBytes input(data, size);
  Case test = decode(input);

  start_fresh_run(test.look);
  choose_scan_path(test.scan_path);
  put(INPUT, test.input);
  put(OUTPUT, test.output);
  put(ANSWER, test.answer);
  if (test.result == ResultChoice::existing) checker::platform::fuzz::put_memory_file(RESULT, {OLD_RESULT});
  if (test.result == ResultChoice::unwritable)
    checker::platform::fuzz::put_memory_file(UNWRITABLE, {OLD_RESULT, 0, std::string::npos, false, true});
  std::vector<std::pair<std::string, std::optional<std::string>>> files;
  for (const std::string& name : {INPUT, OUTPUT, ANSWER, RESULT, UNWRITABLE}) files.emplace_back(name, contents_of(name));
  Expected expected = expected_end(test, files);

  std::string result = result_path(test.result);
  std::vector<const char*> arguments{"/judge/bin\\first_line", INPUT.c_str(), OUTPUT.c_str(), ANSWER.c_str()};
  if (!result.empty()) arguments.push_back(result.c_str());
  if (test.result == ResultChoice::wrong_count) arguments.pop_back();
  std::optional<int> exit_code = exit_code_of([&] {
    checker::start_up(static_cast<int>(arguments.size()), arguments.data());
    checker::check();
  });

  require(exit_code.has_value(), "the check returned without a verdict");
  require(*exit_code == expected.exit_code, "exit code");
  require(checker::platform::fuzz::captured_console() == expected.console, "console text");
  for (const auto& [name, bytes] : expected.files) require(contents_of(name) == bytes, "file contents after the run");
  if (*exit_code != 5) {
    require(!checker::input_file.is_open() && !checker::output_file.is_open() && !checker::answer_file.is_open(),
            "a file left open after the verdict");
  }
  end_run();
  return 0;
}
