#pragma once

// The operating system's side of an interaction: the channels between an
// interactor and the programs it talks with (pipes a judge hands over,
// named pipes), waits on them, and the files an interaction writes.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace checker::platform {

/// Makes writes on `descriptor` return at once with what the pipe takes
/// instead of waiting for room. False, with the system's error number in
/// `error`, when the flags cannot be read or set.
bool set_nonblocking(int descriptor, int& error);

/// Reads what `descriptor` has, waiting for at least one byte or its end:
/// the count read (0 at the end); the system's reason negated on an error,
/// -EAGAIN when nothing is there on a descriptor that does not wait.
std::int64_t read_available(int descriptor, unsigned char* buffer, std::size_t capacity);

/// Writes what `descriptor` takes at once of `bytes`: the count written; the
/// system's reason negated on an error (-EAGAIN when the pipe is full,
/// -EPIPE when its reader is gone).
std::int64_t write_available(int descriptor, const void* bytes, std::size_t size);

/// The error numbers write_available and read_available return negated.
inline constexpr int WOULD_WAIT = 11;     ///< EAGAIN on every system this builds for
inline constexpr int READER_GONE = 32;    ///< EPIPE on every system this builds for

/// What wait_for_channel found.
struct ChannelState {
  bool writable = false;  ///< the write end takes bytes, or its reader is gone (the write will tell)
  bool readable = false;  ///< the read end has bytes or its end
  int error = 0;          ///< the system's reason when the wait failed, 0 otherwise
};

/// Waits until `write_descriptor` takes bytes, or `read_descriptor` (-1:
/// none) has bytes or its end; interrupted waits are resumed.
ChannelState wait_for_channel(int write_descriptor, int read_descriptor);

/// Waits until `descriptor` has bytes or its end; false, with the system's
/// error number in `error`, when the wait fails.
bool wait_readable(int descriptor, int& error);

/// Opens the named pipe `path` for reading without waiting for a writer;
/// reads on it then wait as usual. -1, with the error number in `error`,
/// when it cannot be opened.
int open_pipe_for_reading(const char* path, int& error);

/// Opens the named pipe `path` for writing, waiting until a reader opens
/// it. -1, with the error number in `error`, when it cannot be opened.
int open_pipe_for_writing(const char* path, int& error);

/// Ends this process's use of `descriptor`: 0, 1 and 2 are pointed at
/// /dev/null (so no file opened later takes their place), any other is
/// closed. Errors are ignored: the channel is given up either way.
void detach_descriptor(int descriptor);

/// Creates `path`, or empties it, for writing. -1, with the error number in
/// `error`, when it cannot be opened.
int create_file_for_writing(const char* path, int& error);

/// Writes every byte of `bytes` to `descriptor`, waiting for room. False,
/// with the error number in `error`, when a write fails.
bool write_all_bytes(int descriptor, std::string_view bytes, int& error);

}  // namespace checker::platform
