// The channel to one tested program: its messages read lazily, one byte
// asked of the system only when a read needs it, and the interactor's
// messages written without ever waiting on a full pipe for good.

#include <algorithm>
#include <functional>

#include "channels.h"
#include "checker/excerpt.h"
#include "checker/finish.h"
#include "interact/session.h"
#include "platform.h"
#include "reader/finding.h"
#include "texts/interaction_texts.h"
#include "texts/reading_texts.h"

namespace checker {

namespace {

// What a read asks of the system at most at once.
constexpr std::size_t READ_CHUNK = std::size_t{1} << 16;

constexpr CharSet LINE_STOPS = CharSet(LINE_ENDS);

// Strict layout demands the strict number grammar; any other layout gets the lenient one. Each
// number reader goes through here, so layout and grammar cannot disagree.
NumberGrammar grammar_of(Layout layout) {
  return layout == Layout::strict ? NumberGrammar::strict : NumberGrammar::lenient;
}

// How many bytes of a text decide a read whose longest is `max_length`.
constexpr std::size_t one_over(std::size_t max_length) {
  // One byte past the maximum already proves a text too long: with a maximum of 5, gathering stops
  // at 6. The largest size_t is returned unchanged, because adding 1 would wrap to 0 and nothing
  // would be read.
  return max_length == std::numeric_limits<std::size_t>::max() ? max_length : max_length + 1;
}

// How much of a value a message shows.
constexpr std::size_t SHOWN_BYTES = 2 * EXCERPT_RADIUS;

// One byte beyond SHOWN_BYTES is kept, so a longer text can still be told from one of exactly that
// length.
std::string shown(std::string_view text) { return std::string(text.substr(0, SHOWN_BYTES + 1)); }

// Ends the run with a verdict. The message is moved into the session first and the finding takes
// it from there, so it does not hang on this function's parameter. A null `blamed` leaves the
// finding without a blamed file, as for failures of the checking itself.
[[noreturn]] void end_with(ResultCode code, std::string message, const Program* blamed) {
  detail::Session& session = detail::session();
  session.message = std::move(message);
  detail::Finding finding;
  finding.code = code;
  finding.comment = session.message;
  if (blamed != nullptr) finding.blamed = detail::BlamedFile{FileRole::output, blamed->name()};
  detail::end_run(finding);
}

}  // namespace

// --- Reading -----------------------------------------------------------

bool Program::fill(bool waits) {
  // True means at least one unread byte is in the buffer; false means the output has ended or was
  // closed. A failed read ends the run instead of returning, unless the run is already ending.
  if (ended_ || read_descriptor_ == -1) return false;
  // Only an ordinary read flushes first. fill(false) is also called from inside send, where
  // flushing would start a second send over the same pending bytes.
  if (waits) {
    // What the program wrote while the interactor's messages waited for
    // room was taken in meanwhile: it is what this read waits for.
    detail::flush_all_programs();
    if (position_ < buffer_.size()) return true;
    if (ended_ || read_descriptor_ == -1) return false;
  }
  if (await_writer_) {
    // A named pipe read before its writer opened it would read as ended:
    // the first wait is for a byte, or for a writer that came and went.
    int error = 0;
    if (!platform::wait_readable(read_descriptor_, error) && !detail::session().ending)
      end_with(ResultCode::fail,
               checker::format(detail::interaction_texts::CANNOT_WAIT, name_, platform::error_text(error)), nullptr);
    await_writer_ = false;
  }
  // Both branches drop consumed bytes from the front and add their number to buffer_offset_, so
  // buffer_offset_ plus position_ stays the same and reported positions do not shift.
  if (position_ == buffer_.size()) {
    buffer_offset_ += buffer_.size();
    buffer_.clear();
    // Consumed bytes are erased only when they are at least READ_CHUNK and at least half of the
    // buffer. With 150000 bytes and position 80000, 70000 are moved to free 80000, so moving never
    // costs more than it frees.
    position_ = 0;
  } else if (position_ >= READ_CHUNK && position_ * 2 >= buffer_.size()) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(position_));
    buffer_offset_ += position_;
    position_ = 0;
  }
  std::size_t old = buffer_.size();
  // The buffer grows by a full chunk for the read and is then cut back to what arrived. A negative
  // count is an error number, clamped to 0 here so that the unread bytes before `old` stay intact.
  buffer_.resize(old + READ_CHUNK);
  std::int64_t count = platform::read_available(read_descriptor_, buffer_.data() + old, READ_CHUNK);
  buffer_.resize(old + static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
  // An error met while the run is ending counts as the end of the output; otherwise end_with would
  // be entered again from within the ending.
  if (count < 0 && detail::session().ending) count = 0;  // the end of the run reads no verdict from it
  if (count < 0)
    end_with(
        ResultCode::fail,
        checker::format(detail::interaction_texts::CANNOT_READ, name_, platform::error_text(static_cast<int>(-count))),
        nullptr);
  if (count == 0) {
    ended_ = true;
    return false;
  }
  // The `false` marks bytes coming from the program; send records its own with `true`. Bytes enter
  // the transcript when they arrive, not when a read consumes them.
  detail::session().transcript.record(index_, false,
                                      {reinterpret_cast<const char*>(buffer_.data() + old), static_cast<std::size_t>(count)});
  return true;
}

// Every read goes through here before peek or consume_one, which index the buffer unchecked. It
// may wait for the program, so call it only when one more byte is really needed.
bool Program::have_byte() {
  for (;;) {
    if (position_ == buffer_.size() && !fill(true)) return false;
    if (!skip_line_feed_) return true;
    // The flag is cleared before the byte is looked at, so at most one LF is dropped: after the CR
    // of "\r\n\n" the second LF is still read. The loop then runs again, as the dropped LF may
    // have been the last byte buffered.
    skip_line_feed_ = false;
    if (buffer_[position_] != '\n') return true;
    consume_one();
  }
}

unsigned char Program::peek() { return buffer_[position_]; }

// Requires an unread byte. Only an LF starts a new line, and line_start_ becomes the offset just
// after it.
void Program::consume_one() {
  if (buffer_[position_++] == '\n') {
    ++line_;
    line_start_ = offset();
  }
}

Position Program::position() {
  // Columns count bytes from 1: at offset 12, on a line starting at offset 10, the column is 3.
  std::uint64_t at = offset();
  return Position{line_, at - line_start_ + 1, at};
}

Position Program::value_position() { return value_position_; }

bool Program::at_end() { return !have_byte(); }

unsigned char Program::current_char() {
  // The position is set before the fault because the message takes its place from value_position_,
  // which would otherwise still belong to the previous value.
  if (!have_byte()) {
    value_position_ = position();
    structure_fault(detail::texts::A_BYTE);
  }
  return peek();
}

unsigned char Program::next_char() {
  unsigned char byte = current_char();
  consume_one();
  return byte;
}

void Program::skip_blanks() {
  while (have_byte() && blanks_.contains(peek())) consume_one();
}

// Fixes the place that later messages name. Blanks are skipped first, so the place is that of the
// value and not of the gap before it; in strict layout a leading blank stays and makes the value
// empty.
void Program::start_value() {
  if (layout_ == Layout::lenient) skip_blanks();
  value_position_ = position();
}

// Collects bytes up to a stop byte, which stays unread, up to `enough` bytes, or to the end of the
// output. The size is tested before have_byte: once the read is decided, asking for another byte
// could wait on a program that is itself waiting for an answer.
std::string Program::gather(const CharSet& stops, std::size_t enough) {
  std::string text;
  while (text.size() < enough && have_byte() && !stops.contains(peek())) {
    if (text.size() >= length_limit_) fault(ResultCode::wrong_format, detail::texts::too_long(value_position_, length_limit_));
    text.push_back(static_cast<char>(peek()));
    consume_one();
  }
  return text;
}

// A well-formed value outside its limits is a wrong answer; anything that does not have the wanted
// form is a wrong format.
void Program::value_fault(bool out_of_range, std::string_view wanted, std::string_view found) {
  fault(out_of_range ? ResultCode::wrong_answer : ResultCode::wrong_format,
        detail::texts::expected_found(value_position_, wanted, found));
}

void Program::structure_fault(std::string_view wanted) {
  bool ended = !have_byte();
  unsigned char look_ahead = ended ? 0 : peek();
  value_fault(false, wanted, detail::texts::found_at(ended, look_ahead, {}));
}

// The program's name is put before the message only when there are several, where the reader could
// not tell which one is meant.
void Program::fault(ResultCode code, std::string_view message) {
  std::string text(message);
  if (program_count() > 1) text = name_ + std::string(detail::interaction_texts::NAME_JOINT) + text;
  end_with(code, std::move(text), this);
}

void Program::finish(ResultCode code, std::string_view message) { fault(code, message); }

std::int64_t Program::read_integer(std::int64_t min, std::int64_t max) {
  start_value();
  std::string text = gather(blanks_);
  Parsed<std::int64_t> parsed = parse_integer(text, min, max, grammar_of(layout_));
  // gather stopped at a blank or at the end, so the byte peeked here is the one that cut the value
  // short. Both faults end the run, so the return below is reached only when neither was found.
  if (parsed.status == ParseStatus::malformed)
    value_fault(false, detail::texts::integer_wanted(min, max), detail::texts::found_at(!have_byte(), have_byte() ? peek() : 0, shown(text)));
  if (parsed.status == ParseStatus::out_of_range)
    value_fault(true, detail::texts::integer_wanted(min, max, true), excerpt(shown(text)));
  return parsed.value;
}

std::uint64_t Program::read_unsigned(std::uint64_t min, std::uint64_t max) {
  start_value();
  std::string text = gather(blanks_);
  Parsed<std::uint64_t> parsed = parse_unsigned(text, min, max, grammar_of(layout_));
  if (parsed.status == ParseStatus::malformed)
    value_fault(false, detail::texts::unsigned_wanted(min, max), detail::texts::found_at(!have_byte(), have_byte() ? peek() : 0, shown(text)));
  if (parsed.status == ParseStatus::out_of_range)
    value_fault(true, detail::texts::unsigned_wanted(min, max, true), excerpt(shown(text)));
  return parsed.value;
}

std::string Program::read_big_integer(std::string_view min, std::string_view max) {
  // The bounds come from the interactor, so a bad one is a failure that blames no program, and it
  // is found before any byte is read. An empty bound is not checked here.
  for (std::string_view bound : {min, max})
    if (!bound.empty() && check_big_integer(bound) != ParseStatus::ok)
      end_with(ResultCode::fail, detail::texts::bad_bound(bound), nullptr);
  start_value();
  std::string text = gather(blanks_);
  std::string wanted = detail::texts::big_integer_wanted(min, max);
  ParseStatus status = check_big_integer(text, min, max, grammar_of(layout_));
  if (status == ParseStatus::malformed)
    value_fault(false, wanted, detail::texts::found_at(!have_byte(), have_byte() ? peek() : 0, shown(text)));
  if (status == ParseStatus::out_of_range) value_fault(true, wanted, excerpt(shown(text)));
  // The digits are returned as the program wrote them; no conversion takes place that could
  // overflow.
  return text;
}

double Program::read_real(double min, double max, int fraction_digits) {
  start_value();
  std::string text = gather(blanks_);
  Parsed<double> parsed = parse_real(text, min, max, grammar_of(layout_), fraction_digits);
  if (parsed.status == ParseStatus::malformed)
    value_fault(false, detail::texts::real_wanted(min, max, fraction_digits),
                detail::texts::found_at(!have_byte(), have_byte() ? peek() : 0, shown(text)));
  if (parsed.status == ParseStatus::out_of_range)
    value_fault(true, detail::texts::real_wanted(min, max, fraction_digits, true), excerpt(shown(text)));
  return parsed.value;
}

std::string Program::read_word(std::size_t min_length, std::size_t max_length, const CharSet& allowed) {
  start_value();
  // With max_length 3, "abcdef" is given up after "abcd". A word of exactly 3 bytes still needs
  // the byte after it, or the end, to show that it stops there.
  std::string word = gather(blanks_, one_over(max_length));
  std::string wanted = detail::texts::word_wanted(detail::texts::A_WORD, min_length, max_length, allowed);
  if (word.empty()) value_fault(false, wanted, detail::texts::found_at(!have_byte(), have_byte() ? peek() : 0, {}));
  // Disallowed bytes are looked for before the length is judged, so "ab!d" with a maximum of 3 is
  // a wrong format where '!' is not allowed, not a wrong answer.
  for (std::size_t i = 0; i < word.size(); ++i)
    if (!allowed.contains(static_cast<unsigned char>(word[i]))) value_fault(false, wanted, excerpt(word, i));
  if (word.size() < min_length || word.size() > max_length) value_fault(true, wanted, excerpt(word));
  return word;
}

std::string Program::read_whole_line(std::size_t min_length, std::size_t max_length, const CharSet& allowed) {
  // Unlike start_value, this skips no blanks: leading ones belong to the line, and an empty line
  // is a value like any other.
  value_position_ = position();
  std::string line = gather(LINE_STOPS, one_over(max_length));
  std::string wanted = detail::texts::word_wanted(detail::texts::A_LINE, min_length, max_length, allowed);
  for (std::size_t i = 0; i < line.size(); ++i)
    if (!allowed.contains(static_cast<unsigned char>(line[i]))) value_fault(false, wanted, excerpt(line, i));
  if (line.size() < min_length || line.size() > max_length)
    value_fault(true, wanted, line.empty() ? detail::texts::found_at(!have_byte(), have_byte() ? peek() : 0, {}) : excerpt(line));
  // The length has passed, so gather stopped at a line end or at the end of the output. In strict
  // layout the line end is left for expect_line_end.
  if (layout_ == Layout::lenient && have_byte()) {
    // The line end is taken without waiting for what follows it: an LF
    // after a CR is dropped when the next read comes to it.
    unsigned char end = peek();
    consume_one();
    skip_line_feed_ = end == '\r';
  }
  return line;
}

void Program::expect_space() {
  // Lenient layout accepts any run of spaces and tabs, even none; strict layout takes exactly one
  // space.
  if (layout_ == Layout::lenient) {
    while (have_byte() && (peek() == ' ' || peek() == '\t')) consume_one();
    return;
  }
  value_position_ = position();
  if (!have_byte() || peek() != ' ') structure_fault(detail::texts::A_SPACE);
  consume_one();
}

void Program::expect_line_end() {
  value_position_ = position();
  if (layout_ == Layout::lenient) {
    while (have_byte() && (peek() == ' ' || peek() == '\t')) consume_one();
    // In lenient layout the end of the output serves as a line end; in strict layout it is a
    // fault.
    if (!have_byte()) return;
    value_position_ = position();
    unsigned char end = peek();
    if (end != '\r' && end != '\n') structure_fault(detail::texts::A_LINE_END);
    consume_one();
    skip_line_feed_ = end == '\r';
    return;
  }
  // Strict layout accepts LF or CR LF. After a CR the next byte must be waited for, since it alone
  // decides whether the line end is whole.
  if (have_byte() && peek() == '\r') {
    consume_one();
    if (!have_byte() || peek() != '\n') value_fault(false, detail::texts::A_LINE_END, detail::texts::LONE_CR);
  }
  if (!have_byte() || peek() != '\n') structure_fault(detail::texts::A_LINE_END);
  consume_one();
}

void Program::expect_end() {
  // Passing this takes the actual end of the output, so it waits until the program closes it or
  // sends a further byte.
  if (layout_ == Layout::lenient) skip_blanks();
  value_position_ = position();
  if (have_byte()) structure_fault(detail::texts::END_OF_OUTPUT);
}

// --- Writing -----------------------------------------------------------

namespace detail {

// Sends `program`'s buffered bytes; while the pipe is full, takes in what
// the program writes meanwhile, up to TAKE_IN_LIMIT bytes. `waits` false:
// stops at the first full pipe.
namespace {
// `pending` and `sent` belong to the program and are changed in place: if 65536 of 100000 bytes
// are taken, the next write starts at byte 65536. A result without a code set means no fault.
SendFault send(Program& program, std::string& pending, std::size_t& sent, int write_descriptor,
                      int read_descriptor, bool waits, const std::function<bool()>& take_in,
                      const std::function<std::size_t()>& taken) {
  SendFault result;
  while (sent < pending.size()) {
    std::int64_t written = platform::write_available(write_descriptor, pending.data() + sent, pending.size() - sent);
    if (written > 0) {
      session().transcript.record(program.index(), true, {pending.data() + sent, static_cast<std::size_t>(written)});
      sent += static_cast<std::size_t>(written);
      continue;
    }
    if (written == -platform::READER_GONE) {
      result.code = ResultCode::wrong_answer;
      result.message = checker::format(detail::interaction_texts::INPUT_CLOSED, program.name());
      return result;
    }
    // A write that takes nothing counts as a failure too rather than being tried again, so the
    // loop cannot spin on it. It has no error number of its own, hence the fixed one in the
    // message.
    if (written != -platform::WOULD_WAIT) {
      result.code = ResultCode::fail;
      result.message = checker::format(detail::interaction_texts::CANNOT_WRITE, program.name(),
                                       platform::error_text(static_cast<int>(written == 0 ? 5 : -written)));
      return result;
    }
    if (!waits) return result;
    // Reached when the caller passed -1 and also after take_in reported the end below. Either way
    // the rest is cleared after the loop and no fault is returned.
    if (read_descriptor == -1) {
      // The program's output has ended: it answers nothing more, so what
      // it has not taken of the messages is dropped rather than waited
      // for. A judge may hold the pipe's other end open after the program
      // ended (problemtools does), so no broken pipe would ever come.
      break;
    }
    platform::ChannelState state = platform::wait_for_channel(write_descriptor, read_descriptor);
    if (state.error != 0) {
      result.code = ResultCode::fail;
      result.message =
          checker::format(detail::interaction_texts::CANNOT_WAIT, program.name(), platform::error_text(state.error));
      return result;
    }
    // Writing comes first: output is taken in only while the pipe has no room. Without this, a
    // program blocked on its own full output would never get to read, and both sides would wait
    // for each other.
    if (state.readable && !state.writable) {
      if (!take_in()) read_descriptor = -1;  // its output ended: only the write is waited for
      // taken() counts the bytes still unread in the buffer, not all the program ever wrote, so
      // what earlier reads consumed does not count towards the limit.
      if (taken() > TAKE_IN_LIMIT) {
        result.code = ResultCode::wrong_answer;
        result.message =
            checker::format(detail::interaction_texts::WROTE_WITHOUT_READING, program.name(), TAKE_IN_LIMIT);
        return result;
      }
    }
  }
  // The two are reset together, since `sent` is an index into `pending`.
  pending.clear();
  sent = 0;
  return result;
}
}  // namespace

}  // namespace detail

bool detail::ProgramAccess::send_all(Program& program, ResultCode& code, std::string& message) {
  // With the input closed, waiting messages are dropped and the call succeeds.
  if (program.write_descriptor_ == -1) {
    program.pending_.clear();
    program.sent_ = 0;
    return true;
  }
  // Taking in uses fill(false), which does not flush and so does not come back here. `code` and
  // `message` are set only when false is returned.
  SendFault found = send(
      program, program.pending_, program.sent_, program.write_descriptor_,
      program.ended_ ? -1 : program.read_descriptor_, true, [&program] { return program.fill(false); },
      [&program] { return program.buffer_.size() - program.position_; });
  if (!found.failed()) return true;
  code = found.code;
  message = std::move(found.message);
  return false;
}

// A failure of the channel blames nobody; any other fault, such as closed input or output piling
// up unread, blames this program.
void Program::flush() {
  ResultCode code = ResultCode::ok;
  std::string message;
  if (!detail::ProgramAccess::send_all(*this, code, message))
    end_with(code, std::move(message), code == ResultCode::fail ? nullptr : this);
}

// Messages not yet sent are dropped, not flushed. Bytes already buffered can still be read
// afterwards, as have_byte looks at the buffer before it asks fill.
void Program::close() {
  pending_.clear();
  sent_ = 0;
  detail::ProgramAccess::close_input(*this);
  detail::ProgramAccess::close_output(*this);
}

// --- The library's view ------------------------------------------------

std::unique_ptr<Program> detail::ProgramAccess::make(std::size_t index, std::size_t count, int read_descriptor,
                                                     int write_descriptor, bool await_writer) {
  std::unique_ptr<Program> program(new Program());
  program->index_ = index;
  program->name_ = count > 1 ? checker::format(detail::interaction_texts::PROGRAM_NUMBER, index)
                             : std::string(detail::interaction_texts::THE_PROGRAM);
  program->read_descriptor_ = read_descriptor;
  program->write_descriptor_ = write_descriptor;
  program->await_writer_ = await_writer;
  // The set of blanks is fixed when the program is made; a later change of the reading mode does
  // not reach it.
  program->blanks_ = active_reading() == Reading::c_locale ? C_LOCALE_BLANKS : BLANKS;
  int error = 0;
  // send relies on this: a full pipe must come back as WOULD_WAIT, or the write would block and
  // the program's output could not be taken in meanwhile.
  if (!platform::set_nonblocking(write_descriptor, error))
    end_with(
        ResultCode::fail,
        checker::format(detail::interaction_texts::CANNOT_SET_UP_CHANNEL, program->name_, platform::error_text(error)),
        nullptr);
  return program;
}

// Makes one attempt without waiting, then drops the rest. A fault is ignored, and the two
// callbacks are never called because send returns at the first full pipe.
void detail::ProgramAccess::send_what_fits(Program& program) {
  if (program.write_descriptor_ != -1)
    send(program, program.pending_, program.sent_, program.write_descriptor_, -1, false,
         [] { return false; }, [] { return std::size_t{0}; });
  program.pending_.clear();
  program.sent_ = 0;
}

void detail::ProgramAccess::close_input(Program& program) {
  platform::detach_descriptor(program.write_descriptor_);
  program.write_descriptor_ = -1;
}

// ended_ is set along with the descriptor, so that reads find the end at once and send_all no
// longer expects output.
void detail::ProgramAccess::close_output(Program& program) {
  platform::detach_descriptor(program.read_descriptor_);
  program.read_descriptor_ = -1;
  program.ended_ = true;
}

// Looks at the buffer directly instead of through have_byte, so no messages are flushed on the
// way. `where` is set only when false is returned; output with nothing left counts as blank.
bool detail::ProgramAccess::rest_is_blank(Program& program, Position& where) {
  for (;;) {
    while (program.position_ < program.buffer_.size()) {
      if (!program.blanks_.contains(program.buffer_[program.position_])) {
        where = program.position();
        return false;
      }
      program.consume_one();
    }
    if (program.ended_ || program.read_descriptor_ == -1) return true;
    if (!program.fill(false)) return true;
  }
}

std::size_t program_count() { return detail::session().programs.size(); }

Program& program(std::size_t index) {
  detail::Session& session = detail::session();
  // Solutions start in order, one at a time: with two running, index 2 starts the third, while
  // index 3 is a failure.
  if (session.starts_solutions && index == session.programs.size()) return detail::start_solution();
  if (index >= session.programs.size())
    end_with(ResultCode::fail,
             checker::format(detail::interaction_texts::NO_SUCH_PROGRAM, index, session.programs.size()), nullptr);
  return *session.programs[index];
}

void write_checker_output(std::string_view text) { detail::session().checker_output.append(text); }

}  // namespace checker
