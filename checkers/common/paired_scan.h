#pragma once

// The comparison the stock checkers share: the output and the answer read
// side by side, bytes first. While the two files hold the same bytes they
// are compared a block at a time with no token cut; only where they differ
// does the scan look at tokens, blanks and line breaks, and once both sides
// are past the difference it goes back to comparing bytes. Memory stays
// constant whatever a token's length: of the token in hand each side keeps
// only its last `kept` bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "checker/check_file.h"
#include "checker/position.h"

namespace checker::stock {

/// What a byte is to the comparison.
enum class ByteClass : std::uint8_t {
  token,       ///< part of a token
  blank,       ///< separates tokens; runs of blanks compare equal
  line_break,  ///< ends a line; a token of its own that only equals itself
};

/// How two files are compared.
struct ScanRules {
  std::array<ByteClass, 256> classes{};
  /// The reading the rules follow: natively the first Ctrl-Z ends a file and
  /// VT and FF are token bytes; under c_locale VT and FF are blanks and
  /// byte 26 is a token byte.
  Reading reading = Reading::native;
  /// ASCII letters compare equal to their other case.
  bool ignore_case = false;
  /// Every byte must match, blanks included; only one final LF that one
  /// file has and the other lacks is let pass. Output after all of the
  /// answer's bytes and that LF: blanks and LFs alone are a wrong answer,
  /// anything else is finish()'s to judge; output going on in the answer's
  /// last line makes that line differ.
  bool exact = false;
  /// Blanks are compared byte for byte too, tokens as ever (a judge still
  /// decides about tokens that differ); one final LF and the output after
  /// the answer are taken as under `exact`, a token going on making it differ.
  bool blanks_must_match = false;
  /// In line mode, empty lines at the end of either file are let pass.
  bool ignore_trailing_breaks = false;
  /// How many bytes of the token in hand each side keeps for messages and
  /// for the token comparer; a longer token keeps its last `kept` bytes.
  std::size_t kept = 64;
};

/// The count of leading bytes that `a` and `b` share, of the first `count`:
/// memcmp a block at a time, then a word at a time to the first difference.
std::size_t common_prefix(const unsigned char* a, const unsigned char* b, std::size_t count);

/// Blank: space, tab, CR, LF, and VT and FF under the c_locale reading (the
/// reader's blanks); every other byte, NUL included, is part of a token.
/// The reading is the run's (active_reading).
ScanRules token_rules();

/// Line mode: the blanks of token_rules but LF are blanks within a line, LF
/// ends it.
ScanRules line_rules();

/// What stands at a side's look-ahead.
enum class Look : std::uint8_t { token, blank, line_break, end };

/// One side of the comparison: a judged file, how far it has been read, and
/// the token in hand.
class Side {
 public:
  Side(CheckFile& file, const ScanRules& rules);

  CheckFile& file() { return file_; }
  /// Bytes consumed so far.
  std::uint64_t offset() const { return offset_; }
  /// How many bytes of the token in hand were consumed (0 between tokens).
  std::uint64_t token_length() const { return token_length_; }
  /// The last bytes (at most `kept`) of the token in hand that were consumed.
  const std::string& kept() const { return kept_; }
  /// In line mode, true when a token byte was consumed since the last line
  /// break: the line in hand is not empty. Cannot fail.
  bool line_open() const { return line_open_; }
  /// What the look-ahead holds.
  Look look();
  /// The look-ahead byte; meaningful only when stop() is not `end`.
  unsigned char look_ahead();

  /// Consumes `count` bytes that begin at the look-ahead, noting the token
  /// in hand.
  void take(std::size_t count);
  /// The same for `bytes`, which must be the first bytes of buffered() (or
  /// of buffered_with_marks(), before its first Ctrl-Z).
  void take(std::span<const unsigned char> bytes);
  /// Consumes blanks; the token in hand ends.
  void skip_blanks();
  /// Consumes blanks and line breaks; true when the file ends after them.
  bool only_blanks_and_breaks_left();
  /// Appends to `bytes` the rest of the token in hand, consuming it, up to
  /// `limit` bytes appended; true when the token ended within the limit.
  bool take_token_rest(std::string& bytes, std::size_t limit);
  /// The rest of the token in hand, when it ends within the buffered bytes
  /// (before their end); consumes nothing. False when it may go on beyond
  /// them. The view is valid until the next operation on this side.
  bool token_rest_in_view(std::string_view& rest);
  /// Where the token in hand starts when `in_token`, else the look-ahead's
  /// place. Cannot fail.
  Position token_start(bool in_token);

  /// Sets the longest token this side may hold, in bytes (a token being a
  /// run of bytes other than space, tab, CR and LF, in every mode); no
  /// limit until set. Whatever consumes more of one token ends the run with
  /// `fail` as the file's fault, "token over the limit of N bytes at"
  /// where the token starts: for the answer, an endless or over-long token
  /// of the jury's (a device such as /dev/zero) is a failure of the checking,
  /// and no pair of files makes the comparison run without end.
  void limit_tokens(std::uint64_t limit) { token_limit_ = limit; }
  /// Consumes the rest of the token in hand, up to the next separator or
  /// the end, so that the token limit sees its whole length. Fails only as
  /// the limit says.
  void take_rest_of_token();

 private:
  CheckFile& file_;
  const ScanRules& rules_;
  std::uint64_t offset_ = 0;
  std::uint64_t token_length_ = 0;
  bool line_open_ = false;
  // The bytes of the run of non-separators that the bytes consumed end in.
  std::uint64_t run_length_ = 0;
  std::uint64_t token_limit_ = ~std::uint64_t{0};
  std::string kept_;

  [[noreturn]] void token_over_limit();

  void note_line(std::span<const unsigned char> bytes, std::size_t token_start);
};

/// Decides about two tokens whose bytes differ.
class TokenJudge {
 public:
  virtual ~TokenJudge() = default;
  /// Called with both sides stopped at the first byte where their tokens
  /// differ (at least one of them at a token byte). Returns true when the
  /// two tokens are to be taken as equal; it must then have consumed both
  /// whole. Otherwise it ends the run.
  virtual bool equal_enough(Side& output, Side& answer) = 0;
  /// The fast path of the same decision, for two tokens that start within
  /// the buffered bytes: `output` and `answer` run from each token's start
  /// to the end of what is buffered. True when both tokens end within them
  /// (before their end) and are to be taken as equal; how many bytes were
  /// settled is then stored in `output_length` and `answer_length`: the
  /// two tokens, or more, up to the end of a later pair of tokens that the
  /// judge took as equal too (the bytes between taken as blanks that match,
  /// never so under `blanks_must_match`). False sends the pair to
  /// equal_enough; it must not end the run.
  virtual bool equal_in_view(std::string_view output, std::string_view answer, std::size_t& output_length,
                             std::size_t& answer_length) = 0;
};

/// Compares the output with the answer under `rules` until the answer ends;
/// the answer's tokens are limited to the answer reader's length_limit()
/// (Side::limit_tokens), and before a difference is reported the answer's
/// token in hand is read to its end within that limit.
/// Returns when every token (line) of the answer was matched; what is left
/// of the output is then for finish() to judge. A difference the judge does
/// not let pass ends the run with `wrong_answer`, its comment naming the
/// first difference; so does an output that ends too early. `judge` may be
/// null: then every byte difference between tokens is final.
void compare_files(Side& output, Side& answer, const ScanRules& rules, TokenJudge* judge);

/// Where the difference at the two sides' look-aheads lies, for a message:
/// `token N (output line L, column C; answer line L, column C)`, or `line
/// N (...)` in line mode and `byte N (...)` in exact mode, the positions
/// being those of the tokens in hand. Consumes nothing of the two sides.
/// The token index and the answer's place are counted in one pass over the
/// answer's consumed bytes, read again on its open descriptor where they
/// left the buffer (a regular file); where they cannot be read again the
/// place is given without the index. Nothing here changes a verdict.
std::string place_of_difference(Side& output, Side& answer, const ScanRules& rules);

/// `token N (output line L, column C; answer line L, column C)`, for
/// checkers that count tokens as they go. Cannot fail.
std::string place_of_token(std::uint64_t index, const Position& output, const Position& answer);

/// The escaped, quoted excerpt of `bytes` around byte `point`: at most
/// `radius` bytes on each side, cut at UTF-8 character edges, with `...`
/// where bytes were left out there or `cut_front` / `cut_back` says the
/// text goes on beyond `bytes`.
std::string excerpt_around(std::string_view bytes, std::size_t point, bool cut_front,
                           bool cut_back, std::size_t radius = 32);

/// The excerpt of what stands at `side`'s look-ahead for a message: with
/// `in_token` the token in hand, its kept bytes and up to 32 more (consumed);
/// else the token at the look-ahead, or the words for the end of a line or
/// of the output. In exact mode the bytes around the look-ahead.
std::string excerpt_at(Side& side, const ScanRules& rules, bool in_token);

/// Ends the run with `wrong_answer` naming blanks that differ: where each
/// look-ahead stands and the bytes from there on.
[[noreturn]] void report_blank_difference(Side& output, Side& answer, const ScanRules& rules);

/// Ends the run with `wrong_answer` naming the difference at the two
/// sides' look-aheads: place, expected excerpt, found excerpt. The answer's
/// token in hand is read to its end first, so that one over the answer's
/// token limit ends the run as `fail` instead.
[[noreturn]] void report_difference(Side& output, Side& answer, const ScanRules& rules);

}  // namespace checker::stock
