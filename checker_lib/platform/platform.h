#pragma once

// The seam between the library and the operating system. Everything that
// calls the OS sits behind these functions; the rest of the library is
// OS-independent.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace checker::platform {

/// Makes the process safe to run as a checker: descriptors 0, 1 and 2 are
/// opened onto /dev/null when closed, so no file can take the console's
/// place, and SIGPIPE and SIGXFSZ are ignored, so a failed write becomes an
/// error status instead of a death. True when descriptor 0 was closed (it
/// reads /dev/null now). Failures here are ignored: nothing better can be
/// done before the console exists.
bool prepare_process();

/// The value of the environment variable `name`; empty when it is unset.
std::string_view environment_variable(const char* name);

/// Ends the process with the low 8 bits of `code`, after flushing what the
/// C library still holds for standard output and standard error.
[[noreturn]] void end_process(int code);

/// True when standard error is a terminal; false when it is not or cannot be told.
bool standard_error_is_terminal();

/// Writes every byte of `bytes` to standard error, the console. False when
/// a write fails; the caller has nowhere left to report that, so a report
/// goes on regardless.
bool write_console(std::string_view bytes);

/// Writes every byte of `bytes` to standard output (the one the process
/// started with, after keep_standard_output_for_score); false when a write fails.
bool write_standard_output(std::string_view bytes);

/// Keeps the standard output the process started with for
/// write_standard_output alone: descriptor 1 then leads to standard error,
/// so whatever else the process writes there (printf, std::cout) goes to
/// standard error. False, with the system's error number in `error`, when
/// no descriptor is left for the copy; standard output is then as it was.
bool keep_standard_output_for_score(int& error);

/// Waits `milliseconds`; an interrupted wait is resumed.
void sleep_milliseconds(unsigned milliseconds);

/// True when the CPU runs AVX2, POPCNT and BMI1 instructions and the system
/// saves the AVX registers, as the C library found at the process's start;
/// false on any other CPU. Nothing fails.
bool cpu_runs_avx2();

/// True for the bytes that separate directories in argument 0.
bool is_directory_separator(char byte);

/// Device and inode of an open file, to tell when two names name one file.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

/// Why a judged file could not be opened, as far as whose fault it is goes.
enum class OpenFailure : std::uint8_t {
  none,         ///< it opened
  missing,      ///< no file has the name (or a part of the path is no directory)
  denied,       ///< the file is there, but the modes forbid reading it
  unopenable,   ///< the name leads to nothing that opens: a loop of links, a socket, a name too long, ...
  environment,  ///< the checker's own surroundings: no descriptor or memory free, an I/O error
};

/// An opened file, or why it did not open.
struct OpenedFile {
  int descriptor = -1;                        ///< -1 when it did not open
  OpenFailure failure = OpenFailure::none;    ///< none exactly when it opened
  int system_error = 0;                       ///< the system's reason (errno), 0 when it opened
  std::int64_t size = -1;                     ///< its size; -1 when it did not open or cannot be measured
  bool reads_at_offsets = false;              ///< as reads_at_offsets() tells of the descriptor
  /// A regular file of more than 0 bytes: its reading ends at `size`, so the
  /// read that would find the end need not be made (a file growing while it
  /// is read is not followed). False for an empty one, since some file
  /// systems give 0 whatever a file holds, and for pipes and devices.
  bool size_is_end = false;
};

/// Opens `path` read-only without waiting for a writer of a named pipe, and
/// measures what it opened (one status call gives the size and the kind);
/// the result says why when it cannot be opened.
OpenedFile open_for_reading(const char* path);

/// Reads up to `capacity` bytes; the count read, 0 at the end, and on an
/// error the system's reason negated (a value below 0).
std::int64_t read_some(int descriptor, unsigned char* buffer, std::size_t capacity);

/// Reads up to `capacity` bytes from `offset` on, without moving the file's
/// own position; the count read, 0 at the end, and on an error (a file that
/// cannot be read at an offset, a pipe or a terminal, among them) the
/// system's reason negated.
std::int64_t read_at(int descriptor, unsigned char* buffer, std::size_t capacity,
                     std::uint64_t offset);

/// True when `descriptor` reads at any offset (a regular file or a block
/// device), so that read_at can read bytes again.
bool reads_at_offsets(int descriptor);

/// `size` bytes of zero-filled memory starting on a page boundary, mapped
/// from the system for the rest of the process (never given back), so that
/// only the pages written to take memory; nullptr when none is left.
unsigned char* map_fresh_memory(std::size_t size);

/// Closes `descriptor`; errors are ignored, since the file was only read.
void close_file(int descriptor);

/// Leaves `descriptor`, a file only read, to be closed as the process ends,
/// which closes every descriptor anyway: no call is made now. A build that
/// runs many checks in one process closes it at once. Nothing fails.
void close_as_process_ends(int descriptor);

/// The identity of the open file; false when it cannot be taken.
bool identity_of(int descriptor, FileIdentity& identity);

/// The identity of the file `path` names, following symbolic links; false
/// when there is none or it cannot be taken.
bool identity_of_path(const char* path, FileIdentity& identity);


/// The size of `path`, opened read-only on its own; false when it cannot be opened.
bool size_of_file(const char* path, std::int64_t& size);

/// The size of the file open on `descriptor`; false when it cannot be taken.
bool size_of_open_file(int descriptor, std::int64_t& size);

/// How writing the result file ended.
struct ResultFileWrite {
  bool written = false;  ///< the whole verdict is in the file
  int system_error = 0;  ///< the system's reason when not written; 0 when it names a judged file
};

/// Puts `bytes` into the file `path` so that the name never holds part of
/// them: they go to a new file in the same directory, with the owner, group
/// and permission bits of the file the name holds (if any), which is renamed
/// over the name. Where the directory cannot take a new file, the name cannot
/// be replaced (a mount point, another user's file in a sticky directory) or
/// the new file cannot take the owner and group but the file is writable,
/// or the file has other names (hard links), or
/// the name is a symbolic link or no regular file, the bytes
/// are written in place: the file is emptied, everything after the first
/// `head_size` bytes is written at its offset, the head last, and the file
/// is emptied again when any step fails. Refused, with the file left as it
/// is, when `path` names one of the `judged` files (by what it names now,
/// through hard and symbolic links) or an existing file this process may
/// not write. No file is left behind on failure, a new one or a part of one.
ResultFileWrite write_result_file(const char* path, std::string_view bytes, std::size_t head_size,
                                  std::span<const FileIdentity> judged);

// The judges' protocols: standard input as a judged file, standard output
// as a report, and a feedback directory.

/// What standard input is at the start of the run.
enum class StandardInput : std::uint8_t { usable, closed, terminal };

/// What descriptor 0 is, given whether prepare_process found it closed: a
/// descriptor found open is asked whether it is a terminal, one that cannot
/// be asked counts as no terminal.
StandardInput standard_input_state(bool was_closed);

/// The descriptor of standard input.
inline constexpr int STANDARD_INPUT = 0;

/// What the reader needs to know of standard input before its first read.
struct MeasuredInput {
  std::int64_t size = 0;                ///< its size, as its status gives it
  bool is_pipe = false;                 ///< a pipe (or FIFO), which widen_pipe may grow
  /// It stands at offset 0 of a file that reads_at_offsets can read again;
  /// false otherwise, and when that cannot be told.
  bool reads_again_from_start = false;
  /// A regular file of more than 0 bytes standing at its start: its reading
  /// ends at `size`, as OpenedFile::size_is_end says of a named file.
  bool size_is_end = false;
};

/// Measures the open `descriptor` with one status call, asking its offset
/// only of a file that reads at offsets; false when its status cannot be
/// taken.
bool measure_input(int descriptor, MeasuredInput& measured);

/// Lets a pipe on `descriptor` hold as much as one read of the reader takes,
/// so that fewer, fuller reads and writes cross it; does nothing for any
/// other file, and a pipe that cannot grow stays as it is.
void widen_pipe(int descriptor, std::size_t capacity);

/// Opens the directory `path` for the files written into it; -1, with the
/// system's error number in `error`, when it is missing, not a directory,
/// or cannot be opened.
int open_directory(const char* path, int& error);

/// Appends to `names` the name of every entry of the `directory` just
/// opened and not yet listed ("." and ".." left out), in one pass. False, with the
/// system's error number in `error`, when the directory cannot be read to
/// its end; the names read before the failure are kept.
bool list_directory(int directory, std::vector<std::string>& names, int& error);

/// Removes, of the entries `names` that a listing of the open `directory`
/// found, the temporaries whose writers have ended (the ones a run that was
/// killed left behind). A file that cannot be opened stays. Nothing fails.
void remove_abandoned_temporaries(int directory, std::span<const std::string> names);

/// True when the process may create files in the open directory.
bool directory_is_writable(int directory, int& error);

/// Puts a file `name` holding exactly `contents` into the open `directory`,
/// in one step: the bytes go to a new temporary file there, which then
/// takes the name's place. Whatever `name` was (a symbolic link included)
/// is replaced, never followed or written through. False, with the system's
/// error number in `error`, when any step fails; the name is then untouched.
bool replace_file_in_directory(int directory, const char* name, std::string_view contents,
                               int& error);

/// What an entry of a directory is to a run that clears it.
enum class DirectoryEntry : std::uint8_t {
  absent,  ///< no entry has the name
  judged,  ///< one of the judged files, as the entry itself (a hard link) or through a symbolic link
  other,   ///< anything else, and an entry that cannot be looked at
};

/// What the entry `name` of the open `directory` is, given the `judged`
/// files; cannot fail (an entry that cannot be looked at is `other`).
DirectoryEntry entry_in_directory(int directory, const char* name, std::span<const FileIdentity> judged);

/// Removes the entry `name` of the open `directory` when it is a file or a
/// symbolic link (never followed); a directory of that name stays. True
/// when no file of that name is left; false, with the system's error number
/// in `error`, when one stays.
bool remove_file_in_directory(int directory, const char* name, int& error);

/// The system's text for an error number; cannot fail.
const char* error_text(int error);

}  // namespace checker::platform
