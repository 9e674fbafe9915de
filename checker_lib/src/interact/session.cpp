// The interaction of this run: the transcript, and how the run's end
// settles the channels before the report is written.

#include "interact/session.h"

#include "channels.h"
#include "checker/format.h"
#include "checker/numbers.h"
#include "platform.h"
#include "reader/finding.h"
#include "texts/interaction_texts.h"

namespace checker::detail {

// The session is built on the first call and stays at one address until the process ends, so
// references and views into it may be kept.
Session& session() {
  static Session interaction;
  return interaction;
}

// The new program's index is the number of programs already held, so each call asks for one more
// process and appends it. The call blocks until the controller's answer line has arrived.
Program& start_solution() {
  Session& interaction = session();
  std::size_t index = interaction.programs.size();
  // The text goes into the session first, which outlives this call, and the finding's comment is
  // taken from there. The code after each use relies on end_run not returning.
  auto fail = [&](std::string message) {
    interaction.message = std::move(message);
    Finding finding;
    finding.comment = interaction.message;
    end_run(finding);
  };
  int error = 0;
  if (!platform::write_all_bytes(1, "START_SOLUTION\n", error))
    fail(format(interaction_texts::CANNOT_ASK_FOR_SOLUTION, index, platform::error_text(error)));
  // The answer, "<to the solution> <from the solution>", is read a byte at
  // a time: nothing after its line end is the controller's to take.
  std::string line;
  for (;;) {
    unsigned char byte = 0;
    // A negative count carries the error number negated, hence the sign change before error_text;
    // zero is the end of standard input.
    std::int64_t count = platform::read_available(0, &byte, 1);
    if (count < 0)
      fail(format(interaction_texts::CANNOT_READ_DESCRIPTORS, index, platform::error_text(static_cast<int>(-count))));
    if (count == 0) fail(format(interaction_texts::NO_SOLUTION_GIVEN, index));
    if (byte == '\n') break;
    // The length is tested before the byte is added, so a line may hold 65 bytes and a 66th before
    // the line end fails the run.
    if (line.size() > 64) fail(std::string(interaction_texts::DESCRIPTORS_LINE_TOO_LONG));
    line.push_back(static_cast<char>(byte));
  }
  // For "7 8" the space is at 1, giving 7 to the solution and 8 from it. Without a space the first
  // parse takes the whole line and the second gets an empty text. The upper bound of 1 << 20 keeps
  // both values within int for the casts below.
  std::size_t space = line.find(' ');
  Parsed<std::int64_t> to_solution = parse_integer(line.substr(0, space), 0, 1 << 20);
  Parsed<std::int64_t> from_solution =
      parse_integer(space == std::string::npos ? std::string_view() : std::string_view(line).substr(space + 1), 0, 1 << 20);
  if (to_solution.status != ParseStatus::ok || from_solution.status != ParseStatus::ok)
    fail(format(interaction_texts::DESCRIPTORS_NOT_NUMBERS, index, line));
  // The order swaps here: the answer names the descriptor to the solution first, while make takes
  // the one to read from first. The count is given as 2 even for the first solution.
  interaction.programs.push_back(ProgramAccess::make(index, 2, static_cast<int>(from_solution.value),
                                                     static_cast<int>(to_solution.value), false));
  // The vector holds pointers, so this reference stays valid when later solutions make it grow.
  return *interaction.programs.back();
}

void flush_all_programs() {
  for (auto& program : session().programs) program->flush();
}

void Transcript::open(const char* path, std::size_t programs) {
  programs_ = programs;
  open_lines_.assign(2 * programs, std::string());
  if (path == nullptr || *path == '\0') return;
  int error = 0;
  descriptor_ = platform::create_file_for_writing(path, error);
  if (descriptor_ == -1) {
    Session& interaction = session();
    interaction.message = format(interaction_texts::CANNOT_CREATE_TRANSCRIPT, path, platform::error_text(error));
    Finding finding;
    finding.comment = interaction.message;
    end_run(finding);
  }
}

// With several programs a line to program 1 reads "1<text"; with a single one the index is left
// out. A write error is dropped, since the transcript must not change the verdict.
void Transcript::write_line(std::size_t index, bool to_program, std::string_view line) {
  std::string text = programs_ > 1 ? format("{}", index) : std::string();
  text += to_program ? '<' : '>';
  text += line;
  text += '\n';
  int error = 0;
  platform::write_all_bytes(descriptor_, text, error);
}

// Bytes arrive in arbitrary pieces, so each direction keeps its unfinished line between calls.
// With "x" held, "ab\ncd" writes the line "xab" and leaves "cd" held.
void Transcript::record(std::size_t index, bool to_program, std::string_view bytes) {
  if (descriptor_ == -1) return;
  // An index beyond the number of programs told to open gets its two slots here.
  if (open_lines_.size() < 2 * (index + 1)) open_lines_.resize(2 * (index + 1));
  std::string& open_line = open_lines_[2 * index + (to_program ? 0 : 1)];
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      open_line.append(bytes);
      return;
    }
    open_line.append(bytes.substr(0, end));
    write_line(index, to_program, open_line);
    open_line.clear();
    bytes.remove_prefix(end + 1);
  }
}

// Slot i belongs to program i / 2, even slots being lines to it: slot 3 is what program 1 wrote.
// Resetting the descriptor makes a later record or second close do nothing.
void Transcript::close() {
  if (descriptor_ == -1) return;
  for (std::size_t i = 0; i < open_lines_.size(); ++i)
    if (!open_lines_[i].empty()) write_line(i / 2, i % 2 == 0, open_lines_[i]);
  platform::close_file(descriptor_);
  descriptor_ = -1;
}

namespace {

// A finding with a score counts as accepted whatever its code; without one, only codes 1 to 5 are
// rejections or failures.
bool accepts(const Finding& finding) {
  if (finding.score) return true;
  int code = static_cast<int>(finding.code);
  return code == 0 || code >= 6 || code < 0;
}

// Replaces the whole finding, so nothing of the accepted result, such as its score, survives. A
// fail names no blamed file, because it is not laid on the program.
void blame(Finding& finding, ResultCode code, std::string message, const Program& program) {
  Session& interaction = session();
  interaction.message = std::move(message);
  finding = Finding{};
  finding.code = code;
  finding.comment = interaction.message;
  if (code != ResultCode::fail) finding.blamed = BlamedFile{FileRole::output, program.name()};
}

}  // namespace

void end_interaction(Finding& finding) {
  Session& interaction = session();
  if (interaction.ending) return;
  // Set before any channel is touched, so that a further call made while the run is ending returns
  // at once.
  interaction.ending = true;
  if (accepts(finding)) {
    // Everything said goes out, then each program must end its output
    // with nothing more in it.
    for (auto& program : interaction.programs) {
      ResultCode code = ResultCode::ok;
      std::string message;
      if (!ProgramAccess::send_all(*program, code, message)) {
        blame(finding, code, std::move(message), *program);
        break;
      }
    }
    // Every input is closed before any output is awaited: a program still waiting for input would
    // not end its output, and rest_is_blank waits for that end.
    for (auto& program : interaction.programs) ProgramAccess::close_input(*program);
    // Asked again because a failed send may have turned the finding into a rejection, and then
    // there is no point in waiting for the programs.
    if (accepts(finding))
      for (auto& program : interaction.programs) {
        Position where;
        if (!ProgramAccess::rest_is_blank(*program, where)) {
          blame(
              finding, ResultCode::wrong_format,
              format(interaction_texts::WROTE_AFTER_END,
                     program_count() > 1 ? program->name() + std::string(interaction_texts::NAME_JOINT) : std::string(),
                     where),
              *program);
          break;
        }
      }
    for (auto& program : interaction.programs) ProgramAccess::close_output(*program);
  } else {
    // A rejection or a failure: what fits goes out, and the channels stay
    // open until the process ends, right after its report. A program that
    // writes on is then not killed by its broken pipe, nor does one that
    // stops at the end of its input end, before the interactor has.
    for (auto& program : interaction.programs) ProgramAccess::send_what_fits(*program);
  }
  // Written for rejections too. Failing to create or write the file replaces any earlier finding,
  // even one that blamed a program.
  if (interaction.checker_output_path != nullptr) {
    int error = 0;
    int descriptor = platform::create_file_for_writing(interaction.checker_output_path, error);
    bool written = descriptor != -1 && platform::write_all_bytes(descriptor, interaction.checker_output, error);
    if (descriptor != -1) platform::close_file(descriptor);
    if (!written) {
      interaction.message = format(interaction_texts::CANNOT_WRITE_OUTPUT_FILE, interaction.checker_output_path,
                                   platform::error_text(error));
      finding = Finding{};
      finding.comment = interaction.message;
    }
  }
  interaction.transcript.close();
}

}  // namespace checker::detail
