// Hostile input and failing surroundings, one row each: the built checker
// must end every run in the verdict its row states, never by a signal, and
// leave every judged file as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_tree_snapshot.h"
#include "process.h"
#include "unprivileged_user.h"
#include "verdict_texts.h"

namespace checker::testing {
namespace {

using namespace texts;

const std::string INPUT = "7\r\n";
const std::string ANSWER = "42\r\n";
constexpr std::uintmax_t FIVE_GIB = std::uintmax_t{5} << 30;

/// One way a run may end: its exit code and, where the test reads standard
/// error, every byte of it. A row whose standard error goes where no one can
/// read it (closed, a pipe without a reader, a full device) states the exit
/// code alone.
struct Outcome {
  int exit_code;
  std::optional<std::string> stderr_bytes;  ///< unset: only the exit code is checked
};

/// The files, surroundings and expected end of one run, made by a row.
class Scene {
 public:
  Scene() {
    // Traversable, so that a child running as another user reaches the files.
    std::filesystem::permissions(directory.path(), std::filesystem::perms(0755));
  }
  ~Scene() {
    for (int descriptor : descriptors) close(descriptor);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  TemporaryDirectory directory;
  std::string program = FIRST_LINE_BINARY;  ///< the checker the row runs
  RunOptions options;
  std::string result_path;              ///< the fourth argument; empty when none
  std::vector<Outcome> outcomes;        ///< the run must end in one of these
  std::optional<std::string> result_bytes;  ///< the result file's bytes; unset: the run leaves it untouched (or absent)
  std::optional<unsigned> result_mode;      ///< the result file's permission bits after the run; unset: any
  std::optional<unsigned> result_owner;     ///< the result file's user and group id after the run; unset: any
  std::string result_link;                  ///< another name of the result file, showing the same bytes; empty when none
  bool unprivileged = false;            ///< run as a user whom file modes bind
  std::string cannot_show;              ///< set when this machine cannot show the row
  std::vector<int> descriptors;         ///< closed when the scene ends
  std::vector<std::string> removed;     ///< files the run must remove

  std::string file(const std::string& name, const std::string& bytes) const {
    return directory.write(name, bytes);
  }
  std::string path(const std::string& name) const { return directory.file(name); }
  std::string folder(const std::string& name, unsigned mode = 0755) const {
    std::string made = path(name);
    std::filesystem::create_directory(made);
    std::filesystem::permissions(made, static_cast<std::filesystem::perms>(mode));
    return made;
  }

  void judge(const std::string& input, const std::string& output, const std::string& answer,
             const std::string& result = "") {
    options.arguments = {input, output, answer};
    if (!result.empty()) options.arguments.push_back(result);
    result_path = result;
  }
  /// The usual input and answer, with `output_bytes` as the output file.
  void judge_output(const std::string& output_bytes, const std::string& result = "") {
    judge(file("input.txt", INPUT), file("output.txt", output_bytes), file("answer.txt", ANSWER),
          result);
  }
  /// Runs the child hook `step` before the row's earlier ones.
  void in_child(std::function<void()> step) {
    std::function<void()> earlier = options.in_child;
    options.in_child = [step, earlier] {
      step();
      if (earlier) earlier();
    };
  }

  void expect_console(int exit_code, const char* description, const std::string& comment) {
    outcomes = {{exit_code, console_line(description, comment)}};
  }
  void expect_failure(const std::string& comment) { expect_console(5, FAILURE, comment); }
  void expect_result(int code, const char* description, const std::string& comment) {
    outcomes = {{0, ""}};
    result_bytes = result_file_text(code, description, comment);
  }
  /// The exit code alone: standard error goes where no one can read it.
  void expect_exit(int exit_code) { outcomes = {{exit_code, std::nullopt}}; }
  /// Standard error goes where no one can read it: the outcomes stated so
  /// far keep their exit codes (and the result file its bytes) alone.
  void stderr_unread() {
    for (Outcome& outcome : outcomes) outcome.stderr_bytes.reset();
  }
};

/// A path longer than 255 bytes whose first 255 bytes name another file, the decoy.
struct LongName {
  std::string full;
  std::string decoy;
};

LongName long_name(Scene& scene, char letter) {
  std::string folder = scene.folder(std::string("long-") + letter);
  if (folder.size() > 230) {
    scene.cannot_show = "the temporary directory's path is too long for a decoy";
    return {folder + "/x", folder + "/x"};
  }
  std::string full = folder + "/" + std::string(255 - folder.size() - 1 + 20, letter);
  return {full, full.substr(0, 255)};
}

/// Every byte from 0x80 to 0xFF, then escape sequences that clear and
/// recolour a terminal and set its title.
std::string high_bytes_and_escapes() {
  std::string line;
  for (int byte = 0x80; byte <= 0xFF; ++byte) line.push_back(static_cast<char>(byte));
  return line + "\x1b[2J\x1b[31m\x1b]0;title\x07\x1b[0m\x1b";
}

void make_sparse(const std::string& path) {
  write_file(path, "");
  std::filesystem::resize_file(path, FIVE_GIB);
}

std::string make_fifo(Scene& scene, const std::string& name) {
  std::string path = scene.path(name);
  if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
  return path;
}

/// A Unix socket bound at `name`: something is there, but open() refuses it.
std::string make_socket(Scene& scene, const std::string& name) {
  std::string path = scene.path(name);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path)
    throw std::runtime_error("the temporary directory's path is too long for a socket");
  path.copy(address.sun_path, path.size());
  int socket_descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_descriptor == -1) throw std::runtime_error("socket failed");
  scene.descriptors.push_back(socket_descriptor);
  if (bind(socket_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("bind failed");
  return path;
}

void set_mode(const std::string& path, unsigned mode) {
  std::filesystem::permissions(path, static_cast<std::filesystem::perms>(mode));
}

/// The result file named by `how` ("name", "hard link" or "symlink") for the
/// judged file `judged`.
std::string result_naming(Scene& scene, const std::string& judged, const std::string& how) {
  if (how == "name") return judged;
  std::string other = scene.path("result.txt");
  if (how == "hard link")
    std::filesystem::create_hard_link(judged, other);
  else
    std::filesystem::create_symlink(judged, other);
  return other;
}

/// A row whose result file names the judged file number `role` (0 input,
/// 1 output, 2 answer) as `how` says: the write is refused, nothing is touched.
void result_names_judged_file(Scene& scene, int role, const std::string& how) {
  std::string files[3] = {scene.file("input.txt", INPUT), scene.file("output.txt", ANSWER),
                          scene.file("answer.txt", ANSWER)};
  std::string result = result_naming(scene, files[role], how);
  scene.judge(files[0], files[1], files[2], result);
  scene.expect_failure(with_name(RESULT_FILE_ERROR, result));
}

/// A row whose result file is the judged file number `role`, which the
/// checker can write but not read. An output it may not read is missing
/// (the result file is then refused); an input or answer it may not read
/// fails the run before any verdict.
void result_names_unreadable_judged_file(Scene& scene, int role) {
  result_names_judged_file(scene, role, "name");
  set_mode(scene.options.arguments[role], 0222);
  scene.unprivileged = true;
  if (role != 1) scene.expect_failure(with_name(FILE_OPEN_ERROR, scene.options.arguments[role]));
}

/// Standard error on a pipe whose reading end is already closed.
void stderr_on_widowed_pipe(Scene& scene) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  close(ends[0]);
  scene.descriptors.push_back(ends[1]);
  int writer = ends[1];
  scene.options.capture_stderr = false;
  scene.in_child([writer] {
    if (dup2(writer, 2) != 2) _exit(125);
  });
}

void stderr_on_dev_full(Scene& scene) {
  scene.options.capture_stderr = false;
  scene.in_child([] {
    int full = open("/dev/full", O_WRONLY);
    if (full == -1 || dup2(full, 2) != 2) _exit(125);
    close(full);
  });
}

void close_in_child(Scene& scene, std::vector<int> descriptors) {
  scene.in_child([descriptors] {
    for (int descriptor : descriptors) close(descriptor);
  });
}

void limit_file_size(Scene& scene, rlim_t bytes) {
  scene.in_child([bytes] {
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
  });
}

/// An earlier result file that anyone may write, in a directory where the
/// unprivileged user can make no new file.
std::string result_in_read_only_directory(Scene& scene) {
  std::string folder = scene.folder("results");
  std::string result = scene.file("results/result.txt", "earlier verdict\r\n");
  set_mode(result, 0666);
  set_mode(folder, 0555);
  return result;
}

/// A result file bound onto the result name in the child's own mount
/// namespace, as a sandbox hands a file in: the name is a mount point, which
/// no rename can replace. Returns the bound file, where the verdict must land.
std::string result_bound_onto_name(Scene& scene) {
  std::string bound = scene.file("handed-in.txt", "earlier verdict\r\n");
  std::string name = scene.file("result.txt", "");
  scene.in_child([bound, name] {
    static const char REASON[] = "cannot bind a file onto the result name in a mount namespace\n";
    bool own_namespace = unshare(CLONE_NEWNS) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
    if (!own_namespace || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(bound.c_str(), name.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      if (write(2, REASON, sizeof REASON - 1) < 0) _exit(124);
      _exit(124);
    }
  });
  return bound;
}

std::string usage_comment() {
  return cut_to_255(cp866_of(USAGE) + "\r\n" + cp866_of(USAGE_ARGUMENTS));
}

/// `count` NUL bytes as a stock checker's excerpt shows them.
std::string escaped_nuls(int count) {
  std::string shown;
  for (int i = 0; i < count; ++i) shown += "\\x00";
  return shown;
}

/// A stock checker's row: `program` on the given output and answer files.
void stock_judge(Scene& scene, const char* program, const std::string& output,
                 const std::string& answer) {
  scene.program = program;
  scene.judge(scene.file("input.txt", INPUT), output, answer);
}

/// A token of `length` bytes, `last` at its end, longer than the reader's buffer.
std::string long_token(std::size_t length, char last) {
  return std::string(length - 1, 'q') + last + "\n";
}

const std::string FIRST_TOKEN = "token 1 (output line 1, column 1; answer line 1, column 1): ";

struct FaultRow {
  const char* name;
  void (*arrange)(Scene&);
};

void PrintTo(const FaultRow& row, std::ostream* out) { *out << row.name; }

const FaultRow ROWS[] = {
    // The output file's bytes.
    {"EmptyOutput",
     [](Scene& s) {
       s.judge_output("");
       s.expect_console(1, WRONG_ANSWER, "");
     }},
    {"EmptyOutputAndAnswer",
     [](Scene& s) {
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", ""), s.file("answer.txt", ""));
       s.expect_console(0, ACCEPTED, "");
     }},
    {"NulInsideFirstLineEqual",
     [](Scene& s) {
       std::string line("4\0 2\r\n", 6);
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", line), s.file("answer.txt", line));
       s.expect_console(0, ACCEPTED, "");
     }},
    {"NulInsideFirstLineDiffersAfterIt",
     [](Scene& s) {
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", std::string("4\0" "3\r\n", 5)),
               s.file("answer.txt", std::string("4\0" "2\r\n", 5)));
       s.expect_console(1, WRONG_ANSWER, "");
     }},
    {"NulAfterFirstLine",
     [](Scene& s) {
       s.judge_output(std::string("42\r\n\0\0\0", 7));
       s.expect_console(2, WRONG_FORMAT, cp866_of(EXTRA_OUTPUT));
     }},
    {"HighBytesAndEscapesEqual",
     [](Scene& s) {
       std::string line = high_bytes_and_escapes() + "\r\n";
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", line), s.file("answer.txt", line),
               s.path("result.txt"));
       s.expect_result(0, ACCEPTED, "");
     }},
    {"HighBytesAndEscapesDifferInLastByte",
     [](Scene& s) {
       std::string line = high_bytes_and_escapes();
       std::string other = line;
       other.back() = '\x9b';
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", other), s.file("answer.txt", line));
       s.expect_console(1, WRONG_ANSWER, "");
     }},
    {"OutputIsDevZero",
     [](Scene& s) {
       s.judge(s.file("input.txt", INPUT), "/dev/zero", s.file("answer.txt", ANSWER));
       s.expect_console(2, WRONG_FORMAT, cp866_of(LINE_TOO_LONG));
     }},
    {"AnswerIsDevZero",
     [](Scene& s) {
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", ANSWER), "/dev/zero");
       s.expect_failure(about_file(LINE_TOO_LONG, "/dev/zero"));
     }},
    {"InputIsDevZero",
     [](Scene& s) {
       s.judge("/dev/zero", s.file("output.txt", ANSWER), s.file("answer.txt", ANSWER));
       s.expect_console(0, ACCEPTED, "");
     }},
    {"OutputIsDevUrandom",
     [](Scene& s) {
       // A line end or Ctrl-Z among the first 256 random bytes ends a short
       // line that differs from the answer; without one the line is too long.
       s.judge(s.file("input.txt", INPUT), "/dev/urandom", s.file("answer.txt", ANSWER));
       s.outcomes = {{1, console_line(WRONG_ANSWER, "")},
                     {2, console_line(WRONG_FORMAT, cp866_of(LINE_TOO_LONG))}};
     }},
    {"OutputIsSparse5GiB",
     [](Scene& s) {
       std::string output = s.path("output.txt");
       make_sparse(output);
       s.judge(s.file("input.txt", INPUT), output, s.file("answer.txt", ANSWER),
               s.path("result.txt"));
       s.expect_result(2, WRONG_FORMAT, cp866_of(LINE_TOO_LONG));
     }},
    {"AnswerIsSparse5GiB",
     [](Scene& s) {
       std::string answer = s.path("answer.txt");
       make_sparse(answer);
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", ANSWER), answer);
       s.expect_failure(about_file(LINE_TOO_LONG, answer));
     }},
    {"InputIsSparse5GiB",
     [](Scene& s) {
       std::string input = s.path("input.txt");
       make_sparse(input);
       s.judge(input, s.file("output.txt", ANSWER), s.file("answer.txt", ANSWER));
       s.expect_console(0, ACCEPTED, "");
     }},
    {"OutputFirstLineThenSparse5GiB",
     [](Scene& s) {
       // A NUL is no blank: the extra output shows at the first byte after the line.
       std::string output = s.file("output.txt", ANSWER);
       std::filesystem::resize_file(output, FIVE_GIB);
       s.judge(s.file("input.txt", INPUT), output, s.file("answer.txt", ANSWER));
       s.expect_console(2, WRONG_FORMAT, cp866_of(EXTRA_OUTPUT));
     }},

    // A named pipe no one has open on the other side: it reads as empty, and
    // a result file there cannot be written; waiting would never end.
    {"OutputIsPipeWithoutWriter",
     [](Scene& s) {
       s.judge(s.file("input.txt", INPUT), make_fifo(s, "output"), s.file("answer.txt", ANSWER));
       s.expect_console(1, WRONG_ANSWER, "");
     }},
    {"AnswerIsPipeWithoutWriter",
     [](Scene& s) {
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", ""), make_fifo(s, "answer"));
       s.expect_console(0, ACCEPTED, "");
     }},
    {"InputIsPipeWithoutWriter",
     [](Scene& s) {
       s.judge(make_fifo(s, "input"), s.file("output.txt", ANSWER), s.file("answer.txt", ANSWER));
       s.expect_console(0, ACCEPTED, "");
     }},
    {"ResultIsPipeWithoutReader",
     [](Scene& s) {
       std::string result = make_fifo(s, "result");
       s.judge_output(ANSWER, result);
       s.expect_failure(with_name(RESULT_FILE_ERROR, result));
     }},

    // A directory in place of a file: it opens, but cannot be read or written.
    {"InputIsDirectory",
     [](Scene& s) {
       std::string input = s.folder("input");
       s.judge(input, s.file("output.txt", ANSWER), s.file("answer.txt", ANSWER));
       s.expect_failure(about_file(READ_ERROR, input));
     }},
    {"OutputIsDirectory",
     [](Scene& s) {
       s.judge(s.file("input.txt", INPUT), s.folder("output"),
               s.file("answer.txt", ANSWER), s.path("result.txt"));
       s.expect_failure(cp866_of(READ_ERROR));
     }},
    {"AnswerIsDirectory",
     [](Scene& s) {
       std::string answer = s.folder("answer");
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", ANSWER), answer);
       s.expect_failure(about_file(READ_ERROR, answer));
     }},
    {"ResultIsDirectory",
     [](Scene& s) {
       std::string result = s.folder("result");
       s.judge_output(ANSWER, result);
       s.expect_failure(with_name(RESULT_FILE_ERROR, result));
     }},

    // File modes, as a user whom they bind.
    {"ReadOnlyJudgedFiles",
     [](Scene& s) {
       s.judge_output(ANSWER);
       for (const std::string& file : s.options.arguments)
         set_mode(file, 0444);
       s.unprivileged = true;
       s.expect_console(0, ACCEPTED, "");
     }},
    {"ReadOnlyJudgedFilesWithResult",
     [](Scene& s) {
       std::string results = s.folder("results", 0777);
       s.judge_output("43\r\n", results + "/result.txt");
       for (int i = 0; i < 3; ++i)
         set_mode(s.options.arguments[i], 0444);
       s.unprivileged = true;
       s.expect_result(1, WRONG_ANSWER, "");
     }},
    {"UnreadableOutput",
     [](Scene& s) {
       s.judge_output(ANSWER);
       set_mode(s.options.arguments[1], 0200);
       s.unprivileged = true;
       s.expect_console(2, WRONG_FORMAT, with_name(FILE_MISSING, s.options.arguments[1]));
     }},
    {"UnreadableAnswer",
     [](Scene& s) {
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", ""), s.file("answer.txt", ANSWER));
       set_mode(s.options.arguments[2], 0200);
       s.unprivileged = true;
       // Only a missing answer reads as empty: this one would accept an empty output.
       s.expect_failure(with_name(FILE_OPEN_ERROR, s.options.arguments[2]));
     }},
    {"UnreadableInput",
     [](Scene& s) {
       s.judge_output(ANSWER);
       set_mode(s.options.arguments[0], 0000);
       s.unprivileged = true;
       s.expect_failure(with_name(FILE_OPEN_ERROR, s.options.arguments[0]));
     }},
    {"ReadOnlyEarlierResult",
     [](Scene& s) {
       std::string result = s.file("result.txt", "earlier verdict\r\n");
       set_mode(result, 0444);
       s.judge_output(ANSWER, result);
       s.unprivileged = true;
       s.expect_failure(with_name(RESULT_FILE_ERROR, result));
     }},

    // Names.
    {"LongOutputNameOverDecoy",
     [](Scene& s) {
       LongName name = long_name(s, 'o');
       write_file(name.full, ANSWER);
       write_file(name.decoy, "43\r\n");
       s.judge(s.file("input.txt", INPUT), name.full, s.file("answer.txt", ANSWER));
       s.expect_console(0, ACCEPTED, "");
     }},
    {"LongMissingOutputNameOverDecoy",
     [](Scene& s) {
       LongName name = long_name(s, 'o');
       write_file(name.decoy, ANSWER);
       s.judge(s.file("input.txt", INPUT), name.full, s.file("answer.txt", ANSWER));
       s.expect_console(2, WRONG_FORMAT, with_name(FILE_MISSING, name.full));
     }},
    {"LongAnswerNameOverDecoy",
     [](Scene& s) {
       LongName name = long_name(s, 'a');
       write_file(name.full, ANSWER);
       write_file(name.decoy, "43\r\n");
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", ANSWER), name.full);
       s.expect_console(0, ACCEPTED, "");
     }},
    {"LongResultNameOverDecoy",
     [](Scene& s) {
       LongName name = long_name(s, 'r');
       write_file(name.decoy, "decoy\r\n");
       s.judge_output("43\r\n", name.full);
       s.expect_result(1, WRONG_ANSWER, "");
     }},
    {"LongAnswerNameCutInFailure",
     [](Scene& s) {
       // The name fills the message, so its closing parenthesis is cut off.
       LongName name = long_name(s, 'a');
       write_file(name.full, std::string(300, 'x'));
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", ANSWER), name.full);
       s.expect_failure(about_file(LINE_TOO_LONG, name.full));
     }},
    {"LongResultNameInMissingDirectory",
     [](Scene& s) {
       std::string result = s.path("missing/") + std::string(250, 'r');
       s.judge_output(ANSWER, result);
       s.expect_failure(with_name(RESULT_FILE_ERROR, result));
     }},
    {"EmptyOutputName",
     [](Scene& s) {
       s.judge(s.file("input.txt", INPUT), "", s.file("answer.txt", ANSWER));
       s.expect_console(2, WRONG_FORMAT, cp866_of(FILE_MISSING));
     }},
    {"EmptyResultName",
     [](Scene& s) {
       // An empty fourth argument names no result file: the console gets the verdict.
       s.judge_output("43\r\n");
       s.options.arguments.push_back("");
       s.expect_console(1, WRONG_ANSWER, "");
     }},
    {"NonUtf8OutputName",
     [](Scene& s) {
       s.judge(s.file("input.txt", INPUT), s.file("out-\xff\xfe\x80\xc3.txt", ANSWER),
               s.file("answer.txt", ANSWER));
       s.expect_console(0, ACCEPTED, "");
     }},
    {"NonUtf8MissingOutputName",
     [](Scene& s) {
       std::string output = s.path("out-\xff\xfe\x80\xc3.txt");
       s.judge(s.file("input.txt", INPUT), output, s.file("answer.txt", ANSWER));
       s.expect_console(2, WRONG_FORMAT, with_name(FILE_MISSING, output));
     }},
    {"NonUtf8ResultName",
     [](Scene& s) {
       s.judge_output("42\r\nmore\r\n", s.path("result-\xff\xfe\x80\xc3.txt"));
       s.expect_result(2, WRONG_FORMAT, cp866_of(EXTRA_OUTPUT));
     }},

    // The result file.
    {"ResultInMissingDirectory",
     [](Scene& s) {
       std::string result = s.path("missing/result.txt");
       s.judge_output(ANSWER, result);
       s.expect_failure(with_name(RESULT_FILE_ERROR, result));
     }},
    {"ResultOnDevFull",
     [](Scene& s) {
       s.judge_output(ANSWER, "/dev/full");
       s.expect_failure(with_name(RESULT_FILE_ERROR, "/dev/full"));
     }},
    {"ResultOverFileSizeLimit",
     [](Scene& s) {
       std::string result = s.path("result.txt");
       s.judge_output(ANSWER, result);
       s.in_child([] {
         const rlimit nothing{0, 0};
         if (setrlimit(RLIMIT_FSIZE, &nothing) != 0) _exit(125);
       });
       // The verdict goes to a new file that is renamed over the name only
       // when whole: no byte fits, so the new file is removed and no name is left.
       s.expect_failure(with_name(RESULT_FILE_ERROR, result));
     }},
    {"EarlierResultKeptWhenRunFails",
     [](Scene& s) {
       std::string result = s.file("result.txt", "earlier verdict\r\n");
       std::string answer = s.file("answer.txt", std::string(300, 'x') + "\r\n");
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", ANSWER), answer, result);
       s.expect_failure(about_file(LINE_TOO_LONG, answer));
     }},

    // A result file cut short must not read as a verdict, and one that
    // cannot be written leaves the earlier one as it was.
    {"EarlierResultKeptOverFileSizeLimit",
     [](Scene& s) {
       std::string result = s.file("result.txt", "earlier verdict\r\n");
       s.judge_output(ANSWER, result);
       limit_file_size(s, 0);
       s.expect_failure(with_name(RESULT_FILE_ERROR, result));
     }},
    {"EarlierResultKeepsItsMode",
     [](Scene& s) {
       // A judge that made the result file with the mode it needs must find
       // that mode again, whatever umask the checker runs under.
       std::string result = s.file("result.txt", "earlier verdict\r\n");
       set_mode(result, 0604);
       s.judge_output("43\r\n", result);
       s.in_child([] { umask(077); });
       s.expect_result(1, WRONG_ANSWER, "");
       s.result_mode = 0604;
     }},
    {"EarlierResultOfTheJudgesUserKeepsOwnerAndMode",
     [](Scene& s) {
       // The judge made the file as its own user, mode 600, and reads the
       // verdict as that user; the checker runs as root, who may give the
       // new file that owner.
       std::string result = s.file("result.txt", "earlier verdict\r\n");
       set_mode(result, 0600);
       if (chown(result.c_str(), UNPRIVILEGED_ID, UNPRIVILEGED_ID) != 0)
         s.cannot_show = "cannot give the result file to another user";
       s.judge_output("43\r\n", result);
       s.expect_result(1, WRONG_ANSWER, "");
       s.result_mode = 0600;
       s.result_owner = UNPRIVILEGED_ID;
     }},
    {"EarlierResultOfAnotherUserWrittenInPlace",
     [](Scene& s) {
       // The checker's user may write the judge's file, in a directory it
       // may write, but may not give a new file the judge's owner: the file
       // itself takes the verdict.
       std::string folder = s.folder("results", 0777);
       std::string result = s.file("results/result.txt", "earlier verdict\r\n");
       set_mode(result, 0666);
       s.judge_output("43\r\n", result);
       s.unprivileged = true;
       s.expect_result(1, WRONG_ANSWER, "");
       s.result_mode = 0666;
       s.result_owner = geteuid();
     }},
    {"TemporariesOfEndedRunsRemoved",
     [](Scene& s) {
       // A run killed between making its temporary file and the rename left
       // one behind; a run still writing holds the lock of its own. Only
       // the first goes, and no file of another name.
       s.removed = {s.file(".checker-partial-4194303-0", ".Result Number = 0\r\n")};
       std::string live = s.file(".checker-partial-4194303-1", ".Result Number = 0\r\n");
       int held = open(live.c_str(), O_RDONLY | O_CLOEXEC);
       if (held == -1 || flock(held, LOCK_EX) != 0) s.cannot_show = "cannot lock a file";
       s.descriptors.push_back(held);
       s.file(".checker-partial-1-x", "");
       s.file(".checker-partial-7", "");
       s.folder(".checker-partial-2-2");
       s.judge_output("43\r\n", s.path("result.txt"));
       s.expect_result(1, WRONG_ANSWER, "");
     }},
    {"ResultWithHardLinkWrittenThroughBoth",
     [](Scene& s) {
       // A judge may hand the result file in by a hard link and read it by
       // its own name: the verdict must reach the file, not a new one.
       std::string result = s.file("result.txt", "earlier verdict\r\n");
       std::string judges_name = s.path("judges-name.txt");
       std::filesystem::create_hard_link(result, judges_name);
       s.judge_output("43\r\n", result);
       s.expect_result(1, WRONG_ANSWER, "");
       s.result_link = judges_name;
     }},
    {"NewResultTakesTheUmask",
     [](Scene& s) {
       s.judge_output("43\r\n", s.path("result.txt"));
       s.in_child([] { umask(027); });
       s.expect_result(1, WRONG_ANSWER, "");
       s.result_mode = 0640;
     }},
    {"ResultInReadOnlyDirectoryWrittenInPlace",
     [](Scene& s) {
       std::string result = result_in_read_only_directory(s);
       s.judge_output("43\r\n", result);
       s.unprivileged = true;
       s.expect_result(1, WRONG_ANSWER, "");
     }},
    {"ResultNameIsMountPointWrittenInPlace",
     [](Scene& s) {
       std::string bound = result_bound_onto_name(s);
       s.judge_output("43\r\n", s.path("result.txt"));
       s.expect_result(1, WRONG_ANSWER, "");
       s.result_path = bound;
     }},
    {"ResultInReadOnlyDirectoryCutShortLeavesNoVerdict",
     [](Scene& s) {
       // The first line, ".Result Number = 0" CR LF, fits under the limit;
       // the rest does not.
       std::string result = result_in_read_only_directory(s);
       s.judge_output(ANSWER, result);
       s.unprivileged = true;
       limit_file_size(s, 24);
       s.expect_failure(with_name(RESULT_FILE_ERROR, result));
       s.result_bytes = "";
     }},

    // Control bytes in a name never reach the console or the result file raw.
    {"ControlBytesInMissingOutputName",
     [](Scene& s) {
       std::string output = s.path("out\x1b[2J\r\n\x7f.txt");
       s.judge(s.file("input.txt", INPUT), output, s.file("answer.txt", ANSWER));
       s.expect_console(2, WRONG_FORMAT, with_name(FILE_MISSING, escaped(output)));
     }},
    {"ControlBytesInMissingOutputNameWithResult",
     [](Scene& s) {
       std::string output = s.path("out\r\n.Result Number = 0\r\n");
       s.judge(s.file("input.txt", INPUT), output, s.file("answer.txt", ANSWER),
               s.path("result.txt"));
       s.expect_result(2, WRONG_FORMAT, with_name(FILE_MISSING, escaped(output)));
     }},

    // A judged file that is there but cannot be opened. A program that
    // writes its own output file can leave any of these at its name: that
    // is its fault, never the checking's.
    {"OutputIsSymlinkLoop",
     [](Scene& s) {
       std::string output = s.path("output.txt");
       std::filesystem::create_symlink("output.txt", output);
       s.judge(s.file("input.txt", INPUT), output, s.file("answer.txt", ANSWER));
       s.expect_console(2, WRONG_FORMAT, with_name(FILE_MISSING, output));
     }},
    {"OutputIsSocket",
     [](Scene& s) {
       std::string output = make_socket(s, "output.txt");
       s.judge(s.file("input.txt", INPUT), output, s.file("answer.txt", ANSWER));
       s.expect_console(2, WRONG_FORMAT, with_name(FILE_MISSING, output));
     }},
    {"OutputIsLinkToOverlongName",
     [](Scene& s) {
       std::string output = s.path("output.txt");
       std::filesystem::create_symlink(std::string(300, 'o'), output);
       s.judge(s.file("input.txt", INPUT), output, s.file("answer.txt", ANSWER),
               s.path("result.txt"));
       s.expect_result(2, WRONG_FORMAT, with_name(FILE_MISSING, output));
     }},
    {"OutputWithNoDescriptorLeft",
     [](Scene& s) {
       // Descriptors 0 to 2 and the input take all four (none other is
       // inherited): the checker's own lack, never the program's wrong format.
       s.judge_output(ANSWER);
       s.in_child([] {
         for (int descriptor = 3; descriptor < 1024; ++descriptor) close(descriptor);
         const rlimit limit{4, 4};
         if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(125);
       });
       s.expect_failure(with_name(FILE_OPEN_ERROR, s.options.arguments[1]));
     }},
    {"AnswerIsSocket",
     [](Scene& s) {
       std::string answer = make_socket(s, "answer.txt");
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", ""), answer);
       s.expect_failure(with_name(FILE_OPEN_ERROR, answer));
     }},
    {"AnswerIsSymlinkLoop",
     [](Scene& s) {
       std::string answer = s.path("answer.txt");
       std::filesystem::create_symlink("answer.txt", answer);
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", ""), answer);
       s.expect_failure(with_name(FILE_OPEN_ERROR, answer));
     }},

    // The result file names a judged file.
    {"ResultIsInputByName", [](Scene& s) { result_names_judged_file(s, 0, "name"); }},
    {"ResultIsInputByHardLink", [](Scene& s) { result_names_judged_file(s, 0, "hard link"); }},
    {"ResultIsInputBySymlink", [](Scene& s) { result_names_judged_file(s, 0, "symlink"); }},
    {"ResultIsOutputByName", [](Scene& s) { result_names_judged_file(s, 1, "name"); }},
    {"ResultIsOutputByHardLink", [](Scene& s) { result_names_judged_file(s, 1, "hard link"); }},
    {"ResultIsOutputBySymlink", [](Scene& s) { result_names_judged_file(s, 1, "symlink"); }},
    {"ResultIsAnswerByName", [](Scene& s) { result_names_judged_file(s, 2, "name"); }},
    {"ResultIsAnswerByHardLink", [](Scene& s) { result_names_judged_file(s, 2, "hard link"); }},
    {"ResultIsAnswerBySymlink", [](Scene& s) { result_names_judged_file(s, 2, "symlink"); }},
    // A judged file that cannot be read but can be written is still a
    // judged file: the verdict must not land in it.
    {"ResultIsUnreadableInput", [](Scene& s) { result_names_unreadable_judged_file(s, 0); }},
    {"ResultIsUnreadableOutput", [](Scene& s) { result_names_unreadable_judged_file(s, 1); }},
    {"ResultIsUnreadableAnswer", [](Scene& s) { result_names_unreadable_judged_file(s, 2); }},

    // The process: standard descriptors.
    {"StdinClosed",
     [](Scene& s) {
       s.judge_output("43\r\n");
       close_in_child(s, {0});
       s.expect_console(1, WRONG_ANSWER, "");
     }},
    {"StdoutClosed",
     [](Scene& s) {
       s.judge_output("43\r\n");
       close_in_child(s, {1});
       s.expect_console(1, WRONG_ANSWER, "");
     }},
    {"StderrClosedWithResult",
     [](Scene& s) {
       s.judge_output("43\r\n", s.path("result.txt"));
       close_in_child(s, {2});
       s.expect_result(1, WRONG_ANSWER, "");
       s.stderr_unread();
     }},
    {"StderrClosedConsoleVerdict",
     [](Scene& s) {
       s.judge_output("43\r\n");
       close_in_child(s, {2});
       s.expect_exit(1);
     }},
    {"StderrClosedResultFails",
     [](Scene& s) {
       s.judge_output(ANSWER, s.path("missing/result.txt"));
       close_in_child(s, {2});
       s.expect_exit(5);
     }},
    {"AllStandardDescriptorsClosedWithResult",
     [](Scene& s) {
       s.judge_output("42\r\n\r\n  \t\r\n", s.path("result.txt"));
       close_in_child(s, {0, 1, 2});
       s.expect_result(0, ACCEPTED, "");
       s.stderr_unread();
     }},
    {"StderrPipeWithoutReaderAccepted",
     [](Scene& s) {
       s.judge_output(ANSWER);
       stderr_on_widowed_pipe(s);
       s.expect_exit(0);
     }},
    {"StderrPipeWithoutReaderWrongAnswer",
     [](Scene& s) {
       s.judge_output("43\r\n");
       stderr_on_widowed_pipe(s);
       s.expect_exit(1);
     }},
    {"StderrPipeWithoutReaderFailure",
     [](Scene& s) {
       s.judge(s.file("input.txt", INPUT), s.file("output.txt", ANSWER),
               s.folder("answer"));
       stderr_on_widowed_pipe(s);
       s.expect_exit(5);
     }},
    {"StderrOnDevFullWrongFormat",
     [](Scene& s) {
       s.judge_output("42\r\n43\r\n");
       stderr_on_dev_full(s);
       s.expect_exit(2);
     }},
    {"StderrOnDevFullWrongAnswer",
     [](Scene& s) {
       s.judge_output("43\r\n");
       stderr_on_dev_full(s);
       s.expect_exit(1);
     }},
    {"StderrOnDevFullFailure",
     [](Scene& s) {
       s.judge_output(ANSWER, s.path("missing/result.txt"));
       stderr_on_dev_full(s);
       s.expect_exit(5);
     }},

    // The process: arguments and environment.
    {"NoArgumentZero",
     [](Scene& s) {
       s.options.no_argument_zero = true;
       s.expect_failure(usage_comment());
     }},
    {"EmptyArgumentZero",
     [](Scene& s) {
       s.options.argument_zero = "";
       s.expect_failure(usage_comment());
     }},
    {"EmptyArgumentZeroWithFiles",
     [](Scene& s) {
       s.judge_output(ANSWER);
       s.options.argument_zero = "";
       s.expect_console(0, ACCEPTED, "");
     }},
    {"EmptyEnvironment",
     [](Scene& s) {
       s.judge_output("42\r\n43\r\n");
       s.options.environment = std::vector<std::string>{};
       s.expect_console(2, WRONG_FORMAT, cp866_of(EXTRA_OUTPUT));
     }},
    {"EmptyEnvironmentFailure",
     [](Scene& s) {
       std::string result = s.path("missing/result.txt");
       s.judge_output(ANSWER, result);
       s.options.environment = std::vector<std::string>{};
       s.expect_failure(with_name(RESULT_FILE_ERROR, result));
     }},

    // The stock checkers: endless and huge outputs end early, a token longer
    // than the buffer is compared and shown in constant memory, a directory
    // or an unreadable answer is the jury's fault.
    {"TokensOutputIsDevZero",
     [](Scene& s) {
       stock_judge(s, TOKENS_BINARY, "/dev/zero", s.file("answer.txt", "42\n"));
       s.expect_console(1, WRONG_ANSWER, FIRST_TOKEN + "expected \"42\", found \"" + escaped_nuls(32) + "...\"");
     }},
    {"RealsOutputIsDevZero",
     [](Scene& s) {
       stock_judge(s, REALS_BINARY, "/dev/zero", s.file("answer.txt", "42\n"));
       s.expect_console(2, WRONG_FORMAT, FIRST_TOKEN + "expected a real, found \"" + escaped_nuls(32) + "...\"");
     }},
    {"LinesOutputIsDevZero",
     [](Scene& s) {
       stock_judge(s, LINES_BINARY, "/dev/zero", s.file("answer.txt", "42\n"));
       s.expect_console(1, WRONG_ANSWER, "line 1 (output column 1; answer column 1): expected \"42\", found \"" + escaped_nuls(32) + "...\"");
     }},
    {"YesNoOutputIsDevZero",
     [](Scene& s) {
       stock_judge(s, YES_NO_BINARY, "/dev/zero", s.file("answer.txt", "YES\n"));
       s.expect_console(2, WRONG_FORMAT, FIRST_TOKEN + "expected YES or NO, found \"" + escaped_nuls(32) + "...\"");
     }},
    {"UnorderedOutputIsDevZero",
     [](Scene& s) {
       stock_judge(s, UNORDERED_BINARY, "/dev/zero", s.file("answer.txt", "42\n"));
       s.expect_console(1, WRONG_ANSWER, "token 1 (output line 1, column 1): found \"" + escaped_nuls(3) + "...\", which the answer does not hold that many times");
     }},
    {"TokensHugeSparseFilesDifferPast4GiB",
     [](Scene& s) {
       // "1 ", holes of NUL bytes to just past 4 GiB, cut into tokens of
       // 32 MiB by a space at the end of each (an answer's token stays
       // within its limit), then " 2" or " 3": the last token stands past
       // 4 GiB in both files, and is the 131st.
       std::string output = s.file("output.txt", "1 "), answer = s.file("answer.txt", "1 ");
       constexpr std::uintmax_t STRIDE = std::uintmax_t{32} << 20;
       for (auto [path, last] : {std::pair{output, "2"}, std::pair{answer, "3"}}) {
         std::filesystem::resize_file(path, (std::uintmax_t{4} << 30) + 4096);
         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
         for (std::uintmax_t k = 1; k <= 128; ++k) {
           file.seekp(static_cast<std::streamoff>(1 + k * STRIDE));
           file.put(' ');
         }
         file.seekp(0, std::ios::end);
         file << " " << last;
       }
       stock_judge(s, TOKENS_BINARY, output, answer);
       s.expect_console(1, WRONG_ANSWER, "token 131 (output line 1, column 4294971394; answer line 1, column 4294971394): expected \"3\", found \"2\"");
     }},
    {"TokensAnswerTokenOverItsLimitInAHugeSparseFile",
     [](Scene& s) {
       // A hole of 4 GiB in the answer is one token of NUL bytes, over the
       // answer's limit of 64 MiB: the jury's fault, found before the
       // difference in the output's token is reported.
       std::string answer = s.file("answer.txt", "1 ");
       std::filesystem::resize_file(answer, std::uintmax_t{4} << 30);
       stock_judge(s, TOKENS_BINARY, s.file("output.txt", "1 2\n"), answer);
       s.expect_failure(about_file("token over the limit of 67108864 bytes at line 1, column 3", answer));
     }},
    {"TokensLongTokenDiffersInItsLastByte",
     [](Scene& s) {
       stock_judge(s, TOKENS_BINARY, s.file("output.txt", long_token(300000, 'x')),
                   s.file("answer.txt", long_token(300000, 'y')));
       std::string before(32, 'q');
       s.expect_console(1, WRONG_ANSWER, FIRST_TOKEN + "expected \"..." + before + "y\", found \"..." + before + "x\"");
     }},
    {"UnorderedLongTokenDiffersInItsLastByte",
     [](Scene& s) {
       stock_judge(s, UNORDERED_BINARY, s.file("output.txt", long_token(300000, 'x')),
                   s.file("answer.txt", long_token(300000, 'y')));
       s.expect_console(1, WRONG_ANSWER, "token 1 (output line 1, column 1): found \"" + std::string(32, 'q') + "...\", which the answer does not hold that many times");
     }},
    {"RealsLongTokenIsNoReal",
     [](Scene& s) {
       stock_judge(s, REALS_BINARY, s.file("output.txt", "1." + std::string(300000, '5')),
                   s.file("answer.txt", "1.5\n"));
       s.expect_console(2, WRONG_FORMAT, FIRST_TOKEN + "expected a real, found \"1." + std::string(30, '5') + "...\"");
     }},
    {"RealsLongRealWithinToleranceIsNoReal",
     [](Scene& s) {
       // 4097 bytes, within the tolerance of 1.5 as a number, but over the
       // 4096 bytes a real may take in either file.
       stock_judge(s, REALS_BINARY, s.file("output.txt", "1.5" + std::string(4094, '0') + "\n"),
                   s.file("answer.txt", "1.5\n"));
       s.expect_console(2, WRONG_FORMAT, FIRST_TOKEN + "expected a real, found \"1.5" + std::string(29, '0') + "...\"");
     }},
    {"YesNoAnswerNoReplyWithOutputMissing",
     [](Scene& s) {
       // A jury's fault found at start-up outweighs the missing output.
       std::string answer = s.file("answer.txt", "YES\nMAYBE\n");
       stock_judge(s, YES_NO_BINARY, s.path("missing-output.txt"), answer);
       s.expect_failure(about_file("token 2 (answer line 2, column 1): expected YES or NO, found \"MAYBE\"", answer));
     }},
    {"LinesExactOneMoreFinalLfThenExtraOutput",
     [](Scene& s) {
       // Past the answer and one more LF, non-blank output is wrong format.
       stock_judge(s, LINES_BINARY, s.file("output.txt", "a\n\nb\n"), s.file("answer.txt", "a\n"));
       s.options.arguments.insert(s.options.arguments.begin(), "--exact");
       s.expect_console(2, WRONG_FORMAT, cp866_of(EXTRA_OUTPUT));
     }},
    {"StockOutputIsDirectory",
     [](Scene& s) {
       stock_judge(s, LINES_BINARY, s.folder("output"), s.file("answer.txt", "42\n"));
       s.expect_failure(cp866_of(READ_ERROR));
     }},
    {"StockAnswerIsDirectory",
     [](Scene& s) {
       std::string answer = s.folder("answer");
       stock_judge(s, YES_NO_BINARY, s.file("output.txt", "YES\n"), answer);
       s.expect_failure(about_file(READ_ERROR, answer));
     }},
    {"StockUnreadableAnswerFails",
     [](Scene& s) {
       std::string answer = s.file("answer.txt", "42\n");
       stock_judge(s, TOKENS_BINARY, s.file("output.txt", "42\n"), answer);
       set_mode(answer, 0200);
       s.unprivileged = true;
       s.expect_failure(with_name(FILE_OPEN_ERROR, answer));
     }},
};

std::string show(const std::string& bytes) {
  std::string shown;
  for (unsigned char byte : bytes) {
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      shown.push_back(static_cast<char>(byte));
    } else {
      static const char HEX[] = "0123456789abcdef";
      shown += "\\x";
      shown.push_back(HEX[byte >> 4]);
      shown.push_back(HEX[byte & 15]);
    }
  }
  return shown;
}

/// The path of `path` inside `root`, or empty when it lies elsewhere.
std::string relative_inside(const std::string& root, const std::string& path) {
  std::string prefix = root + "/";
  return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : "";
}

/// A copy of the checker that any user can run: in a directory of its own
/// under the temporary directory, both of mode 0755. Made once per process.
const std::string& reachable_copy_of_binary(const std::string& program) {
  static TemporaryDirectory place;
  static std::map<std::string, std::string> copies;
  auto [entry, made] = copies.try_emplace(program);
  if (made) {
    std::filesystem::permissions(place.path(), std::filesystem::perms(0755));
    std::string path = place.file(std::filesystem::path(program).filename().string());
    std::filesystem::copy_file(program, path);
    std::filesystem::permissions(path, std::filesystem::perms(0755));
    entry->second = path;
  }
  return entry->second;
}

class FaultMatrix : public ::testing::TestWithParam<FaultRow> {};

TEST_P(FaultMatrix, EndsInTheVerdictOfItsRow) {
  Scene scene;
  GetParam().arrange(scene);
  // A row this machine cannot show fails: it proved nothing.
  if (!scene.cannot_show.empty()) GTEST_FAIL() << scene.cannot_show;
  std::string binary = scene.program;
  if (scene.unprivileged) {
    // The build tree may lie where the unprivileged user cannot go (a home
    // only root may enter): it runs a copy in a directory of its own.
    binary = reachable_copy_of_binary(scene.program);
    std::string reason = why_file_modes_cannot_be_shown(binary, scene.directory.path());
    ASSERT_EQ(reason, "") << "file modes cannot be shown here, so this row cannot be judged";
    scene.in_child(become_unprivileged_in_child);
  }
  // The checker itself must turn these signals away, whatever it inherits.
  scene.in_child([] {
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
  });
  ASSERT_FALSE(scene.outcomes.empty()) << "the row states no outcome";
  for (const Outcome& outcome : scene.outcomes)
    ASSERT_TRUE(scene.options.capture_stderr || !outcome.stderr_bytes)
        << "the row states standard error's bytes, which the test does not read";

  age_tree(scene.directory.path());
  TreeSnapshot before = snapshot_tree(scene.directory.path());
  RunResult run = run_program(binary, scene.options);
  TreeSnapshot after = snapshot_tree(scene.directory.path());

  EXPECT_EQ(run.signal, 0) << "killed by signal " << run.signal;
  if (scene.outcomes.size() == 1) {
    EXPECT_EQ(run.exit_code, scene.outcomes[0].exit_code);
    if (scene.outcomes[0].stderr_bytes) {
      EXPECT_EQ(show(run.stderr_bytes), show(*scene.outcomes[0].stderr_bytes));
    }
  } else {
    bool matched = false;
    for (const Outcome& outcome : scene.outcomes)
      matched = matched || (run.exit_code == outcome.exit_code &&
                            (!outcome.stderr_bytes || run.stderr_bytes == *outcome.stderr_bytes));
    EXPECT_TRUE(matched) << "exit code " << run.exit_code << ", stderr " << show(run.stderr_bytes)
                         << " is none of the outcomes allowed";
  }
  EXPECT_EQ(run.stdout_bytes, "");

  std::set<std::string> written;
  if (scene.result_bytes) {
    ASSERT_FALSE(scene.result_path.empty()) << "the row expects a result file but names none";
    std::optional<std::string> result = read_file(scene.result_path);
    ASSERT_TRUE(result.has_value()) << "no result file at " << show(scene.result_path);
    EXPECT_EQ(show(*result), show(*scene.result_bytes));
    struct stat status;
    if (scene.result_mode) {
      ASSERT_EQ(stat(scene.result_path.c_str(), &status), 0);
      EXPECT_EQ(status.st_mode & 07777, *scene.result_mode) << "the result file's mode";
    }
    if (scene.result_owner) {
      ASSERT_EQ(stat(scene.result_path.c_str(), &status), 0);
      EXPECT_EQ(status.st_uid, *scene.result_owner) << "the result file's owner";
      EXPECT_EQ(status.st_gid, *scene.result_owner) << "the result file's group";
    }
    written.insert(relative_inside(scene.directory.path(), scene.result_path));
    if (!scene.result_link.empty()) {
      std::optional<std::string> linked = read_file(scene.result_link);
      ASSERT_TRUE(linked.has_value()) << "no file at " << show(scene.result_link);
      EXPECT_EQ(show(*linked), show(*scene.result_bytes)) << "at the result file's other name";
      written.insert(relative_inside(scene.directory.path(), scene.result_link));
    }
  }
  for (const std::string& path : scene.removed) {
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path))) << show(path) << " is left";
    written.insert(relative_inside(scene.directory.path(), path));
  }
  std::vector<std::string> changes = tree_differences(before, after, written);
  for (const std::string& change : changes) ADD_FAILURE() << show(change);
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultMatrix, ::testing::ValuesIn(ROWS),
                         [](const ::testing::TestParamInfo<FaultRow>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace checker::testing
