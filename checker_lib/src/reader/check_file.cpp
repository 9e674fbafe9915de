#include "checker/check_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "checker/protocol.h"
#include "platform.h"
#include "reader/check_file_access.h"
#include "reader/finding.h"
#include "scan/byte_scan.h"

namespace checker {

CheckFile input_file;
CheckFile output_file;
CheckFile answer_file;
bool allow_read_past_end = false;

namespace {

using detail::LibraryText;

// Ends the run on a fault the library found in `file`: the tested program's
// fault with `code` for the output file, `fail` for the others.
[[noreturn]] void end_on_fault(const CheckFile& file, ResultCode code, LibraryText text,
                               std::string_view argument = {}, int system_error = 0) {
  detail::Finding finding;
  finding.code = file.role() == FileRole::output ? code : ResultCode::fail;
  finding.text = text;
  finding.text_argument = argument;
  finding.blamed = detail::blamed(file);
  finding.system_error = system_error;
  detail::end_run(finding);
}

// Ends the run with `fail`: the file `path` could not be opened or measured.
[[noreturn]] void end_on_open_error(std::string_view path, int system_error = 0) {
  detail::Finding finding;
  finding.text = LibraryText::file_open_error;
  finding.text_argument = path;
  finding.system_error = system_error;
  detail::end_run(finding);
}

// Nothing the reader allocates may throw: its first allocation can come when
// the process is too short of memory even to raise an exception, and the C++
// allocator raises one inside even its non-throwing form. So it takes memory
// from the C allocator, which returns null instead.

// The read buffer starts on a page boundary: the kernel copies file data into
// a destination that is not cache-line aligned several times slower (about
// five times for 128 KiB reads from the page cache on an AMD EPYC), and
// malloc's blocks of this size start 16 bytes into a page.
constexpr std::size_t PAGE = 4096;
static_assert(detail::READ_BLOCK_SIZE % PAGE == 0, "aligned_alloc takes whole pages");

// The three judged files' buffers share one area mapped for them at the
// first open: one system call instead of one per file (an aligned block of
// this size is a mapping of its own), no page spent on a block's header,
// and only the pages the reads fill are ever touched. A reader beyond those
// three takes its buffer from the C allocator.
constexpr std::size_t POOLED_BUFFERS = 3;
unsigned char* pooled_area = nullptr;
bool pooled_buffer_taken[POOLED_BUFFERS];

unsigned char* take_pooled_buffer() {
  if (pooled_area == nullptr) pooled_area = platform::map_fresh_memory(POOLED_BUFFERS * detail::READ_BLOCK_SIZE);
  if (pooled_area == nullptr) return nullptr;
  for (std::size_t i = 0; i < POOLED_BUFFERS; ++i)
    if (!pooled_buffer_taken[i]) {
      pooled_buffer_taken[i] = true;
      return pooled_area + i * detail::READ_BLOCK_SIZE;
    }
  return nullptr;
}

// False when `block` is not one of the pool's.
bool give_back_pooled_buffer(const void* block) {
  for (std::size_t i = 0; i < POOLED_BUFFERS; ++i)
    if (pooled_area != nullptr && block == pooled_area + i * detail::READ_BLOCK_SIZE) {
      pooled_buffer_taken[i] = false;
      return true;
    }
  return false;
}

std::unique_ptr<unsigned char[], detail::ReleaseMemory> allocate_read_buffer() {
  unsigned char* block = take_pooled_buffer();
  if (block == nullptr) block = static_cast<unsigned char*>(std::aligned_alloc(PAGE, detail::READ_BLOCK_SIZE));
  return std::unique_ptr<unsigned char[], detail::ReleaseMemory>(block);
}

// A NUL-terminated copy of `path` for the system calls; nullptr when memory
// is short.
std::unique_ptr<char[], detail::ReleaseMemory> terminated_copy(std::string_view path) {
  std::unique_ptr<char[], detail::ReleaseMemory> copy(static_cast<char*>(std::malloc(path.size() + 1)));
  if (copy) {
    std::memcpy(copy.get(), path.data(), path.size());
    copy[path.size()] = '\0';
  }
  return copy;
}

// The size of the file `terminated` names; `path` is the same name for the
// message when it cannot be taken.
std::int64_t size_of(const char* terminated, std::string_view path) {
  std::int64_t size = 0;
  if (terminated == nullptr || !platform::size_of_file(terminated, size)) end_on_open_error(path);
  return size;
}

// A pipe on standard input moves 64 KiB per crossing by default: a 1 GiB
// output then took four times as long through a pipe as from a named file,
// as long as `cat | cat`. Grown to 1 MiB, the writer and the reader each
// cross it in fewer, larger steps (bench/run, the ICPC rows).
constexpr std::size_t PIPE_CAPACITY = std::size_t{1} << 20;

}  // namespace

void detail::ReleaseMemory::operator()(void* block) const noexcept {
  if (owned && !give_back_pooled_buffer(block)) std::free(block);
}

bool detail::CheckFileAccess::open_identity(const CheckFile& file,
                                            platform::FileIdentity& identity) {
  return file.is_open_ && platform::identity_of(file.descriptor_, identity);
}

bool detail::CheckFileAccess::ended_at_end_mark_byte(const CheckFile& file) {
  return file.is_open_ && file.ended_ && file.position_ < file.limit_ &&
         file.buffer_[file.position_] == END_MARK;
}

void detail::CheckFileAccess::close_as_process_ends(CheckFile& file) {
  if (file.is_open_ && file.owns_descriptor_) platform::close_as_process_ends(file.descriptor_);
  file.owns_descriptor_ = false;  // so that close() makes no call of its own
  file.close();
}

Reading active_reading() {
  switch (active_protocol()) {
    case Protocol::icpc:
    case Protocol::cms:
    case Protocol::ejudge: return Reading::c_locale;
    case Protocol::native:
    case Protocol::icpc_validator: return Reading::native;
  }
  return Reading::native;
}

void detail::CheckFileAccess::open_lasting(CheckFile& file, const char* path, FileRole role) {
  file.open_by(path, path, role);
}

CheckFile::~CheckFile() { close(); }

void CheckFile::set_reading(Reading reading) {
  end_mark_ends_ = reading == Reading::native;
  blanks_ = end_mark_ends_ ? BLANKS : C_LOCALE_BLANKS;
  value_ends_ = end_mark_ends_ ? CharSet(BLANKS).insert(END_MARK) : C_LOCALE_BLANKS;
  blank_stops_ = stops_of(blanks_);
  value_end_bits_ = end_mark_ends_ ? detail::BLANK_BITS | (std::uint64_t{1} << END_MARK)
                                   : detail::BLANK_BITS | (std::uint64_t{1} << 11) | (std::uint64_t{1} << 12);
  // A byte 26 in the look-ahead that was no end becomes the end.
  if (end_mark_ends_ && current_ == END_MARK && !mark_is_end_) ended_ = true;
  mark_is_end_ = true;
  clean_end_ = 0;
}

// Keeps `name` as the whole name: `lasting` itself when given, else a
// NUL-terminated copy (whole_name_ stays nullptr when memory is short).
void CheckFile::keep_whole_name(std::string_view name, const char* lasting) {
  owned_name_.reset();
  whole_name_ = lasting;
  whole_name_size_ = name.size();
  if (lasting != nullptr) return;
  owned_name_ = terminated_copy(name);
  whole_name_ = owned_name_.get();
}

std::string_view CheckFile::whole_name() const {
  return whole_name_ != nullptr ? std::string_view(whole_name_, whole_name_size_) : name_.view();
}

void CheckFile::open(std::string_view path, FileRole role) { open_by(path, nullptr, role); }

void CheckFile::open_by(std::string_view path, const char* lasting, FileRole role) {
  close();
  name_ = ShortString(path);
  role_ = role;
  keep_whole_name(path, lasting);
  if (whole_name_ == nullptr) end_on_open_error(path);
  const char* terminated = whole_name_;
  reset_reading_state();
  platform::OpenedFile opened = platform::open_for_reading(terminated);
  descriptor_ = opened.descriptor;
  if (descriptor_ == -1) {
    is_open_ = false;
    size_ = 0;
    // Only a file that is not there reads as empty; one that is there but
    // cannot be read must not pass for an empty answer. An output that does
    // not open is the tested program's, which may have left anything at its
    // name (a loop of links, a socket); only the checker's own lack of
    // descriptors, memory or working disk is the set-up's.
    bool missing = opened.failure == platform::OpenFailure::missing;
    bool environment = opened.failure == platform::OpenFailure::environment;
    if (role_ == FileRole::output && !environment)
      end_on_fault(*this, ResultCode::wrong_format, LibraryText::file_missing, path, opened.system_error);
    if (!missing) end_on_fault(*this, ResultCode::fail, LibraryText::file_open_error, path, opened.system_error);
    reset_current(true);
    return;
  }
  is_open_ = true;
  // The size of the file just opened, taken with its kind when it was opened:
  // not a second open of its name, nor a second status call.
  if (opened.size < 0) end_on_open_error(path);
  size_ = opened.size;
  size_is_end_ = opened.size_is_end;
  // A file of a few bytes, as most tests' are, needs no block of its own.
  bool fits = opened.reads_at_offsets && opened.size > 0 &&
              opened.size <= static_cast<std::int64_t>(detail::READER_OWN_BYTES);
  start_reading(opened.reads_at_offsets, fits);
}

void CheckFile::open_standard_input(std::string_view name, FileRole role) {
  close();
  name_ = ShortString(name);
  role_ = role;
  // name_ holds a name of up to 255 bytes; a longer one is kept whole when
  // memory allows.
  owned_name_.reset();
  whole_name_ = nullptr;
  if (name.size() > ShortString::MAX_LENGTH) keep_whole_name(name, nullptr);
  reset_reading_state();
  descriptor_ = platform::STANDARD_INPUT;
  owns_descriptor_ = false;
  is_open_ = true;
  platform::MeasuredInput measured;
  if (!platform::measure_input(descriptor_, measured)) end_on_open_error(name_);
  size_ = measured.size;
  if (measured.is_pipe) platform::widen_pipe(descriptor_, PIPE_CAPACITY);
  // Standard input may start anywhere in a file; only one that starts at
  // its beginning can be read again by the offsets the reader counts from,
  // and ends at its size as a named file does. Any other, and a pipe, is
  // counted as it goes.
  size_is_end_ = measured.size_is_end;
  bool fits = measured.size_is_end && measured.size <= static_cast<std::int64_t>(detail::READER_OWN_BYTES);
  start_reading(measured.reads_again_from_start, fits);
}

void CheckFile::start_reading(bool reads_again, bool fits_own_bytes) {
  reads_again_ = reads_again;
  reset_current(false);
  if (fits_own_bytes)
    buffer_ = std::unique_ptr<unsigned char[], detail::ReleaseMemory>(own_bytes_, detail::ReleaseMemory{false});
  else if (!buffer_ || buffer_.get() == own_bytes_)
    buffer_ = allocate_read_buffer();
  if (!buffer_) end_on_open_error(name_);
  load();
}

std::size_t CheckFile::buffer_capacity() const {
  return buffer_.get() == own_bytes_ ? detail::READER_OWN_BYTES : detail::READ_BLOCK_SIZE;
}

void CheckFile::reset_reading_state() {
  set_reading(active_reading());
  ended_ = false;
  size_is_end_ = false;
  position_ = 0;
  limit_ = 0;
  clean_end_ = 0;
  buffer_offset_ = 0;
  lines_known_ = true;
  counted_ = 0;
  lines_ = 0;
  line_start_ = 0;
  pending_value_ = NO_PENDING_VALUE;
  value_offset_ = 0;
  value_counted_ = true;
  value_position_ = Position{};
}

void CheckFile::close() {
  if (is_open_ && owns_descriptor_) platform::close_file(descriptor_);
  is_open_ = false;
  owns_descriptor_ = true;
  descriptor_ = -1;
  fast_window_ = 0;
}

std::int64_t file_size_of(std::string_view path) { return size_of(terminated_copy(path).get(), path); }

void CheckFile::reset_current(bool at_end) {
  current_ = at_end ? END_MARK : ' ';
  mark_is_end_ = true;
  // The look-ahead differs from the buffer's byte: no fast path until the
  // next buffer.
  fast_window_ = 0;
}

std::size_t CheckFile::buffer_fast_window() const {
  bool allowed = layout_ == Layout::lenient && length_limit_ >= FAST_ROOM && limit_ >= FAST_BACK + FAST_ROOM;
  return allowed ? limit_ - FAST_BACK - FAST_ROOM + 1 : 0;
}

void CheckFile::update_fast_window() {
  bool look_ahead_buffered = is_open_ && position_ < limit_ && current_ == buffer_[position_];
  fast_window_ = look_ahead_buffered ? buffer_fast_window() : 0;
}

bool CheckFile::refill() {
  settle_value();
  // The bytes about to be dropped: counted now unless they can be read again.
  if (!reads_again_) count_to(buffer_offset_ + limit_);
  buffer_offset_ += limit_;
  clean_end_ = 0;
  // A regular file ends at the size its open measured: the read that could
  // only find the end is not made.
  bool at_size = size_is_end_ && buffer_offset_ >= static_cast<std::uint64_t>(size_);
  std::int64_t count = at_size ? 0 : platform::read_some(descriptor_, buffer_.get(), buffer_capacity());
  if (count < 0) end_on_fault(*this, ResultCode::fail, LibraryText::read_error, {}, static_cast<int>(-count));
  position_ = 0;
  limit_ = static_cast<std::size_t>(count);
  // load() makes the byte at 0 the look-ahead next.
  fast_window_ = buffer_fast_window();
  return count > 0;
}

// Makes the byte at position_ the look-ahead, reading the next block when
// the buffer is used up. Under the native reading a Ctrl-Z byte is END_MARK
// itself, so it ends the file where it stands and nothing after it is ever
// looked at.
void CheckFile::load() {
  if (position_ == limit_ && !refill()) {
    ended_ = true;
    current_ = END_MARK;
    mark_is_end_ = true;
    return;
  }
  current_ = buffer_[position_];
  if (current_ == END_MARK) note_end_mark();
}

void CheckFile::advance() {
  if (ended_) {
    current_ = END_MARK;
    mark_is_end_ = true;
    return;
  }
  ++position_;
  load();
}

unsigned char CheckFile::current_char() {
  if (at_end() && !allow_read_past_end) end_on_fault(*this, ResultCode::fail, LibraryText::read_past_end);
  return current_;
}

unsigned char CheckFile::next_char() {
  unsigned char consumed = current_char();
  if (is_open_) advance();
  return consumed;
}

// The bytes that stop a scan through the bytes of `set`: every other byte,
// and natively a Ctrl-Z, as the end it is.
CharSet CheckFile::stops_of(const CharSet& set) const {
  CharSet stops = set.complement();
  if (end_mark_ends_) stops.insert(END_MARK);
  return stops;
}

void CheckFile::skip_chars(const CharSet& set) {
  if (at_end() || !set.contains(current_)) return;
  skip_through(set, stops_of(set));
}

// skip_chars once the look-ahead is known to be in `set`; `stop_set` is
// stops_of(set).
void CheckFile::skip_through(const CharSet& set, const CharSet& stop_set) {
  if (!is_open_) return;  // a reader that cannot move stays where it is
  if (ended_) {
    next_char();
    return;
  }
  // No other plan is prepared while this one is in use.
  const detail::ScanPlan& stops = detail::prepared_plan(stop_set);
  for (;;) {
    // The look-ahead at position_ is in the set: scan past it.
    const unsigned char* end = buffer_.get() + limit_;
    const unsigned char* stop = detail::find_stop(buffer_.get() + position_ + 1, end, stops);
    position_ = static_cast<std::size_t>(stop - buffer_.get());
    load();
    if (stop != end || at_end() || !set.contains(current_)) return;
  }
}

ShortString CheckFile::read_token(const CharSet& before, const CharSet& after) {
  skip_chars(before);
  ShortString token;
  CharSet stop_set = after;
  if (end_mark_ends_) stop_set.insert(END_MARK);
  const detail::ScanPlan& stops = detail::prepared_plan(stop_set);
  while (!at_end() && !after.contains(current_)) {
    if (!is_open_ || ended_ || current_ != buffer_[position_]) {
      // reset_current put a look-ahead that no buffer byte stands for, or
      // there is nothing left to scan: it is the token's next byte, taken
      // alone, and the buffer's byte beneath it is dropped.
      if (token.size() == ShortString::MAX_LENGTH)
        end_on_fault(*this, ResultCode::wrong_format, LibraryText::line_too_long);
      token.push_back(static_cast<char>(next_char()));
      continue;
    }
    // The token runs from position_ to the first stop byte. Looking at one
    // byte more than a token may hold is enough to tell it is too long.
    const unsigned char* begin = buffer_.get() + position_;
    std::size_t room = ShortString::MAX_LENGTH + 1 - token.size();
    std::size_t available = limit_ - position_;
    const unsigned char* window_end = begin + (available < room ? available : room);
    const unsigned char* stop = detail::find_stop(begin, window_end, stops);
    std::size_t run = static_cast<std::size_t>(stop - begin);
    if (run >= room) end_on_fault(*this, ResultCode::wrong_format, LibraryText::line_too_long);
    token.append({reinterpret_cast<const char*>(begin), run});
    position_ += run;
    load();
  }
  return token;
}

void CheckFile::skip_line_end() {
  static constexpr CharSet NOT_LINE_ENDS = LINE_ENDS.complement();
  skip_chars(NOT_LINE_ENDS);
  if (!at_end() && current_ == '\r') next_char();
  if (!at_end() && current_ == '\n') next_char();
}

ShortString CheckFile::read_line() {
  ShortString line = read_token(CharSet{}, LINE_ENDS);
  skip_line_end();
  return line;
}

bool CheckFile::seek_end() {
  if (!at_end() && blanks_.contains(current_)) skip_through(blanks_, blank_stops_);
  return at_end();
}

std::uint64_t CheckFile::look_ahead_offset() const {
  return is_open_ ? buffer_offset_ + position_ : 0;
}

Position CheckFile::counted_position(std::uint64_t offset) const {
  if (!lines_known_) return Position{0, 0, offset};
  return Position{lines_ + 1, offset - line_start_ + 1, offset};
}

// Counts lines from counted_ up to `target`, which is at or after it and at
// or before the look-ahead; the value last read gets its position on the way.
void CheckFile::count_to(std::uint64_t target) {
  settle_value();
  if (!value_counted_ && value_offset_ >= counted_ && value_offset_ <= target) {
    count_range(value_offset_);
    value_position_ = counted_position(value_offset_);
    value_counted_ = true;
  }
  count_range(target);
}

void CheckFile::count_range(std::uint64_t target) {
  if (target <= counted_) return;
  if (!lines_known_) {
    counted_ = target;
    return;
  }
  // Bytes already dropped from the buffer are read again, a block at a time.
  while (counted_ < target && counted_ < buffer_offset_) {
    unsigned char block[1 << 16];
    std::uint64_t wanted = std::min<std::uint64_t>(std::min(target, buffer_offset_) - counted_, sizeof block);
    std::int64_t count = platform::read_at(descriptor_, block, static_cast<std::size_t>(wanted), counted_);
    if (count <= 0) {
      lines_known_ = false;
      counted_ = target;
      return;
    }
    const unsigned char* after_last = nullptr;
    lines_ += detail::count_line_feeds(block, block + count, after_last);
    if (after_last != nullptr) line_start_ = counted_ + static_cast<std::uint64_t>(after_last - block);
    counted_ += static_cast<std::uint64_t>(count);
  }
  if (counted_ >= target) return;
  const unsigned char* begin = buffer_.get() + (counted_ - buffer_offset_);
  const unsigned char* end = buffer_.get() + (target - buffer_offset_);
  const unsigned char* after_last = nullptr;
  lines_ += detail::count_line_feeds(begin, end, after_last);
  if (after_last != nullptr) line_start_ = buffer_offset_ + static_cast<std::uint64_t>(after_last - buffer_.get());
  counted_ = target;
}

void CheckFile::mark_value() {
  pending_value_ = NO_PENDING_VALUE;
  value_offset_ = look_ahead_offset();
  value_counted_ = false;
}

void CheckFile::settle_value() {
  if (pending_value_ == NO_PENDING_VALUE) return;
  value_offset_ = buffer_offset_ + pending_value_;
  value_counted_ = false;
  pending_value_ = NO_PENDING_VALUE;
}

bool CheckFile::visit_consumed_pieces(ConsumedSink sink, void* context) {
  std::uint64_t end = look_ahead_offset();
  std::uint64_t dropped_end = std::min(end, buffer_offset_);
  for (std::uint64_t offset = 0; offset < dropped_end;) {
    unsigned char block[1 << 16];
    std::uint64_t wanted = std::min<std::uint64_t>(dropped_end - offset, sizeof block);
    std::int64_t count = reads_again_ ? platform::read_at(descriptor_, block, static_cast<std::size_t>(wanted), offset) : -1;
    if (count <= 0) return false;
    sink(context, {block, static_cast<std::size_t>(count)});
    offset += static_cast<std::uint64_t>(count);
  }
  if (end > dropped_end)
    sink(context, {buffer_.get(), static_cast<std::size_t>(end - dropped_end)});
  return true;
}

Position CheckFile::position() {
  std::uint64_t here = look_ahead_offset();
  count_to(here);
  return counted_position(here);
}

Position CheckFile::value_position() {
  settle_value();
  if (!value_counted_) count_to(value_offset_);
  return value_position_;
}

std::span<const unsigned char> CheckFile::buffered() {
  if (at_end()) return {};
  if (!is_open_ || ended_ || current_ != buffer_[position_]) return {&current_, 1};
  if (clean_end_ <= position_ && !end_mark_ends_) clean_end_ = limit_;
  if (clean_end_ <= position_) {
    const void* mark = std::memchr(buffer_.get() + position_, END_MARK, limit_ - position_);
    clean_end_ = mark == nullptr ? limit_ : static_cast<std::size_t>(static_cast<const unsigned char*>(mark) - buffer_.get());
  }
  return {buffer_.get() + position_, clean_end_ - position_};
}

std::span<const unsigned char> CheckFile::buffered_with_marks() {
  if (at_end()) return {};
  if (!is_open_ || ended_ || current_ != buffer_[position_]) return {&current_, 1};
  return {buffer_.get() + position_, limit_ - position_};
}

void CheckFile::consume(std::size_t count) {
  if (count == 0 || at_end()) return;
  if (!is_open_) {
    reset_current(true);
    return;
  }
  if (ended_ || current_ != buffer_[position_]) {
    advance();
    return;
  }
  std::size_t available = (clean_end_ > position_ ? clean_end_ : limit_) - position_;
  position_ += count < available ? count : available;
  load();
}

void CheckFile::finish(ResultCode code, std::string_view message) const {
  detail::Finding finding;
  finding.code = role_ == FileRole::output ? code : ResultCode::fail;
  finding.comment = message;
  finding.blamed = detail::blamed(*this);
  detail::end_run(finding);
}

}  // namespace checker
