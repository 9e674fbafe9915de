#pragma once

// The block scan behind yes_no where the files hold the same replies: how
// far the answer and the output hold the same bytes (or the same but for
// the case of the replies' letters), all of them YES and NO replies (any
// case) and blanks, found at memory speed. The scalar path is the
// reference; the vector paths give the same result on every input.

#include <cstddef>
#include <cstdint>

#include "checker/scan_path.h"

namespace checker::stock {

/// Bytes a reply scan decides about at once: a stretch it takes is made of
/// whole groups, the same on every path.
inline constexpr std::size_t REPLY_GROUP = 128;

/// Whether the output must hold a reply's letters in the answer's case.
enum class LetterCase : std::uint8_t {
  same,    ///< the two hold the same bytes
  either,  ///< the same, but where the answer has a reply's letter the output may have its other case
};

/// The part of the bytes that equal_replies takes.
struct EqualReplies {
  /// Bytes taken from the start: up to and with the last blank of the
  /// groups taken, 0 when none was.
  std::size_t length = 0;
  /// The replies that lie wholly within those bytes.
  std::uint64_t replies = 0;

  friend bool operator==(const EqualReplies&, const EqualReplies&) = default;
};

/// Of the first `count` bytes of `answer` and `output`, the longest run of
/// whole REPLY_GROUP-byte groups from the start in which the two hold the
/// same bytes (as `letters` says) and the answer's bytes are blanks (space,
/// tab, LF, CR) and YES and NO in any case, each letter where a reply has
/// it: the bytes
/// before the start are taken as a blank, and a reply may be cut by the
/// run's end. Of that run it takes the bytes up to its last blank, so that
/// what it leaves starts where a token may. Runs on `path`; a path this CPU
/// cannot run takes the scalar one, a byte at a time, the reference the
/// others must agree with. Cannot fail; takes nothing when `count` is below
/// one group.
EqualReplies equal_replies_on(ScanPath path, const unsigned char* answer,
                              const unsigned char* output, std::size_t count, LetterCase letters);

/// equal_replies_on the active scan path when that is a vector one. On the
/// scalar path it takes nothing: a byte at a time the scan is slower than
/// a caller's token-by-token comparison, which then does all the work.
/// Cannot fail.
EqualReplies equal_replies(const unsigned char* answer, const unsigned char* output,
                           std::size_t count, LetterCase letters);

/// A vector path's reply scan: the whole groups it takes, before the cut at
/// the last blank (`length` a multiple of REPLY_GROUP, `replies` the
/// replies that start within it). Cannot fail.
using ReplyKernel = EqualReplies (*)(const unsigned char* answer, const unsigned char* output,
                                     std::size_t count, LetterCase letters);

/// The reply scan of `path`, a path this CPU runs (see available_scan_paths);
/// nullptr for the scalar path and where this build has no vector scan.
/// Cannot fail.
ReplyKernel reply_kernel(ScanPath path);

}  // namespace checker::stock
