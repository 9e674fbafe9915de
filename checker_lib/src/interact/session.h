#pragma once

// What one interaction holds: the programs' channels, the transcript and
// the output kept for a judge's checker. The wiring fills it at start-up,
// the programs' reads and writes use it, and the end of the run settles it
// before the report is written.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checker/interaction.h"
#include "verdict/verdict.h"

namespace checker::detail {

/// Why a send stopped short; an empty message when everything went.
struct SendFault {
  ResultCode code = ResultCode::ok;
  std::string message;
  bool failed() const { return !message.empty(); }
};

/// The library's own view of a Program's insides.
struct ProgramAccess {
  /// A program on the two descriptors; `await_writer` for a named pipe
  /// opened before its writer may have opened it. A descriptor that cannot
  /// be made to write without waiting ends the run with `fail`.
  static std::unique_ptr<Program> make(std::size_t index, std::size_t count, int read_descriptor,
                                       int write_descriptor, bool await_writer);
  /// Sends what is buffered for `program`, waiting (and taking in what it
  /// writes) as Program::flush does, without ending the run: false, with the
  /// verdict's code and message, when the program is at fault or the send fails.
  static bool send_all(Program& program, ResultCode& code, std::string& message);
  /// Sends what is buffered for `program` as far as the pipe takes it at once,
  /// without waiting and without ending the run; drops the rest.
  static void send_what_fits(Program& program);
  /// Closes the channel to the program only, so that it sees the end of its input.
  static void close_input(Program& program);
  /// Reads the rest of the program's output, waiting for its end, without
  /// ending the run: true when it held nothing but blanks (a read error
  /// counts as the end). Where the first other byte stood goes to `where`.
  static bool rest_is_blank(Program& program, Position& where);
  /// Closes the channel from the program.
  static void close_output(Program& program);
};

/// The transcript of an interaction in the `.interaction` form: `<` lines
/// from the interactor, `>` lines from the program (for program i of
/// several, `i<` and `i>`), each written as it is complete.
class Transcript {
 public:
  /// Starts a transcript into the file `path`, telling `programs` programs
  /// apart; an empty path keeps none. A file that cannot be created ends
  /// the run with `fail`.
  void open(const char* path, std::size_t programs);
  /// True when one is kept.
  bool kept() const { return descriptor_ != -1; }
  /// Records bytes that went to (`to_program`) or came from program `index`.
  void record(std::size_t index, bool to_program, std::string_view bytes);
  /// Writes the unfinished lines and closes the file; errors are ignored
  /// (the transcript is a log, never the verdict).
  void close();

 private:
  void write_line(std::size_t index, bool to_program, std::string_view line);
  int descriptor_ = -1;
  std::size_t programs_ = 1;
  std::vector<std::string> open_lines_;  // two per program: to, from
};

/// The one interaction of this process.
struct Session {
  std::vector<std::unique_ptr<Program>> programs;
  Transcript transcript;
  /// The output file a judge's checker reads (ejudge, native); nullptr when none.
  const char* checker_output_path = nullptr;
  std::string checker_output;
  /// The message of the finding that ends the run, kept to the process's end.
  std::string message;
  /// True once the run is ending: no read or write may end it again.
  bool ending = false;
  /// CMS's controller: programs are solution processes started on demand.
  bool starts_solutions = false;
};

/// The interaction of this run. Nothing fails.
Session& session();

/// CMS's controller: asks for the next solution process (START_SOLUTION on
/// standard output), reads back its two descriptors and adds it to the
/// programs. Standard input's end, or a line that is not two numbers, ends
/// the run with `fail`.
Program& start_solution();

/// Sends what every program's writer holds; see Program::flush.
void flush_all_programs();

/// Ends the interaction before the report of `finding` is written. An
/// accepted run first sends what is buffered, closes the channel to each
/// program so that it sees the end of its input, and waits for it to end
/// its output, which must hold nothing more (else the finding becomes the
/// program's wrong format). A rejection or failure sends only what the pipe
/// takes at once and leaves the channels to the end of the process, right
/// after the report, so that the interactor ends before the program can
/// react. Then the checker's output file is written (a failure there makes
/// the finding a `fail`) and the transcript closed. Runs once; never ends
/// the run itself.
void end_interaction(Finding& finding);

}  // namespace checker::detail
