// The reader over real files, on every scan path the CPU offers. Problems
// end the process through finish, so those cases run as death tests and
// compare the exact console bytes (code page 866, no colour in-process).

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "scan/byte_scan.h"
#include "reader/check_file_access.h"
#include "checker/check_file.h"
#include "chunked_pipe.h"
#include "ending_check.h"
#include "process.h"
#include "scan_paths.h"
#include "verdict_texts.h"

namespace {

using namespace std::string_literals;
using checker::BLANKS;
using checker::CharSet;
using checker::CheckFile;
using checker::END_MARK;
using checker::FileRole;
using checker::testing::cp866_of;
using checker::testing::ChunkedPipe;
using checker::testing::chunks_of;
using checker::testing::Ending;
using checker::testing::TemporaryDirectory;
using checker::testing::texts::console_line;
using checker::testing::texts::with_name;
namespace texts = checker::testing::texts;

// The reader fetches its file in blocks of this many bytes.
constexpr std::size_t BLOCK = checker::detail::READ_BLOCK_SIZE;

const char* role_name(FileRole role) {
  switch (role) {
    case FileRole::input: return "input";
    case FileRole::output: return "output";
    case FileRole::answer: return "answer";
  }
  // Reached only by a value outside the three enumerators; it also keeps the function from running
  // off its end without a return.
  return "?";
}

// The parentheses matter: with braces, std::string would take the count and the character as a
// list of two characters.
std::string spaces(std::size_t count) { return std::string(count, ' '); }
std::string letters(std::size_t count, char letter = 'a') { return std::string(count, letter); }

// The end of a run by a reader problem: the output file's own code and the
// message as is; for the input and answer files `fail` with the name added.
Ending reader_ending(FileRole role, int output_code, const std::string& message_utf8,
                     const std::string& name) {
  // Only the message is converted; the name is added afterwards as raw bytes, the way it was
  // passed to open.
  std::string message = cp866_of(message_utf8);
  // `output_code` has no effect here: reader_ending(FileRole::input, 2, ...) still expects exit
  // code 5, because a fault in the input or answer file is not the fault of the judged output.
  if (role != FileRole::output) return {5, console_line(texts::FAILURE, message + " (" + name + ")")};
  if (output_code == 2) return {2, console_line(texts::WRONG_FORMAT, message)};
  return {5, console_line(texts::FAILURE, message)};
}

// The fixture runs its tests once per scan path and guards one piece of shared state, the global
// `allow_read_past_end`. It is cleared before and after a test, so the death cases can count on a
// read past the end really ending the process.
class Reader : public checker::testing::OnEveryScanPath {
 protected:
  void SetUp() override {
    // The override replaces the base SetUp, so the base one has to be called by hand.
    OnEveryScanPath::SetUp();
    checker::allow_read_past_end = false;
  }
  // A test that switches the setting on need not switch it off again: this runs even when an
  // ASSERT has left the test early.
  void TearDown() override { checker::allow_read_past_end = false; }
};

// Without this the TEST_P bodies have no parameters to run with. The list is asked of the CPU at
// run time, so the number of runs can differ between machines.
INSTANTIATE_TEST_SUITE_P(EveryScanPath, Reader,
                         ::testing::ValuesIn(checker::available_scan_paths()),
                         checker::testing::scan_path_test_name);

// Every line up to the end; a reader that stops moving cannot loop forever.
std::vector<std::string> all_lines(CheckFile& file, std::size_t most = 100000) {
  // The lines are copied into strings of their own, so the list stays valid while the reader moves
  // on.
  std::vector<std::string> lines;
  while (!file.at_end() && lines.size() < most) lines.emplace_back(file.read_line());
  return lines;
}

// The index of the first difference, for readable failures on long lists.
template <typename T>
void expect_same_list(const std::vector<T>& actual, const std::vector<T>& expected) {
  // Only the part both lists have is compared item by item; a missing or surplus tail is left to
  // the size check at the end.
  std::size_t common = std::min(actual.size(), expected.size());
  for (std::size_t i = 0; i < common; ++i)
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << "first difference at item " << i << ": got \"" << actual[i]
                    << "\", expected \"" << expected[i] << "\"";
      // Stops at the first difference: one lost line shifts all later ones, which would otherwise
      // bring thousands of messages.
      return;
    }
  // Reached only when the common part agrees. Three items read where four were written, the first
  // three equal, shows up here as 3 against 4.
  EXPECT_EQ(actual.size(), expected.size());
}

// `bytes` and `lines` are std::string rather than C strings because some cases hold a NUL in the
// middle.
struct LinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// Fixes what counts as one line end: CR LF together, a lone LF or a lone CR. So "abc\n\rdef" has
// two ends and an empty line between them, and "\r\n\n\r" is three empty lines. A line end at the
// very end of the file begins no further line.
TEST_P(Reader, ReadsLinesWithEveryLineEnd) {
  // Literals such as "\x1a" "def" are split because a hex escape takes in all hex digits that
  // follow, and d, e and f are such digits. The s suffix keeps the bytes after an embedded NUL.
  const LinesCase cases[] = {
      {"empty file", "", {}},
      {"no line end", "abc", {"abc"}},
      {"CR LF", "abc\r\n", {"abc"}},
      {"LF", "abc\ndef\n", {"abc", "def"}},
      {"lone CR", "abc\rdef", {"abc", "def"}},
      {"CR LF twice", "abc\r\ndef\r\n", {"abc", "def"}},
      {"LF CR begins an empty line", "abc\n\rdef", {"abc", "", "def"}},
      {"CR CR", "abc\r\rdef", {"abc", "", "def"}},
      {"empty lines", "\r\n\n\r", {"", "", ""}},
      {"blanks kept", "  lead\ttrail  \r\nx", {"  lead\ttrail  ", "x"}},
      {"Ctrl-Z ends the file", "abc\x1a" "def\n", {"abc"}},
      {"Ctrl-Z after CR", "abc\r\x1a\nxyz", {"abc"}},
      {"Ctrl-Z first", "\x1a" "abc", {}},
      {"raw bytes", "a\0b\xff\x80\x7f\f\v\n"s, {"a\0b\xff\x80\x7f\f\v"s}},
      {"255 characters", letters(255) + "\r\nb", {letters(255), "b"}},
      {"255 characters at the end", letters(255), {letters(255)}},
      {"255 characters then Ctrl-Z", letters(255) + "\x1a" + letters(300), {letters(255)}},
      {"255 characters after a line", "x\n" + letters(255, 'z') + "\n", {"x", letters(255, 'z')}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckFile file;
    file.open(file_of(c.bytes), FileRole::answer);
    EXPECT_EQ(all_lines(file), c.lines);
    EXPECT_TRUE(file.at_end());
    // Reading a line at the end gives an empty string and does not end the run. An empty result
    // therefore does not tell an empty line from the end; at_end has to be asked first.
    EXPECT_EQ(file.read_line().view(), "") << "a line read at the end";
  }
}

// Look-ahead bytes run from 0 to 255, so -1 cannot be mistaken for one; both 0 and 255 occur as
// expected values below.
constexpr int AT_END = -1;

// The reader is at its end, or its look-ahead is `next`.
void expect_look_ahead(CheckFile& file, int next) {
  if (next == AT_END) {
    EXPECT_TRUE(file.at_end());
  } else {
    // ASSERT, not EXPECT: with the setting off, current_char at the end would end the whole test
    // process. The ASSERT returns from this helper only, not from the test that called it.
    ASSERT_FALSE(file.at_end());
    EXPECT_EQ(file.current_char(), next);
  }
}

// `before` is the set skipped ahead of the token, `after` the set that stops it. The stopping byte
// is not consumed, which is what `next` checks.
struct TokenCase {
  const char* name;
  std::string bytes;
  CharSet before;
  CharSet after;
  std::string token;
  int next;  // the look-ahead left, or AT_END
};

// read_token works in two steps: it drops bytes while they are in `before`, then collects until a
// byte in `after` or the end. For "12ab" with the non-digits as stops it gives "12" and leaves
// 'a'. If the first byte after the skipping is already a stop, the token is empty and nothing more
// is consumed.
TEST_P(Reader, ReadsTokenBetweenSets) {
  const CharSet digits = CharSet{}.insert_range('0', '9');
  // Two rules are easy to break here. Ctrl-Z ends the file even when END_MARK is in the skipped
  // set, so the 'x' behind it never appears. And skipped bytes do not count towards the 255
  // allowed in a token: 300 blanks before 255 letters are fine.
  const TokenCase cases[] = {
      {"blanks around", "  abc def", BLANKS, BLANKS, "abc", ' '},
      {"every blank before", "\t\r\n abc\n", BLANKS, BLANKS, "abc", '\n'},
      {"token to the end", "abc", BLANKS, BLANKS, "abc", AT_END},
      {"only blanks", " \t\r\n ", BLANKS, BLANKS, "", AT_END},
      {"empty file", "", BLANKS, BLANKS, "", AT_END},
      {"nothing skipped with an empty before", "  x", {}, BLANKS, "", ' '},
      {"stop at once", "abc", {}, {'a'}, "", 'a'},
      {"empty after runs to the end", ",,x y", {','}, {}, "x y", AT_END},
      {"digits only", "12ab", {}, digits.complement(), "12", 'a'},
      {"form feed is no blank", " \fx y", BLANKS, BLANKS, "\fx", ' '},
      {"stops at NUL", "ab\0cd"s, {}, {0}, "ab", 0},
      {"stops at byte 255", "ab\xff" "cd", {}, {0xff}, "ab", 0xff},
      {"byte 128 is no stop", "a\x80\x81 b", {}, {0x7f, ' '}, "a\x80\x81", ' '},
      {"Ctrl-Z ends the token", "ab\x1a" "cd", {}, {}, "ab", AT_END},
      {"Ctrl-Z in the skipped set", "  \x1a x", {' ', END_MARK}, {}, "", AT_END},
      {"255 characters", letters(255) + " x", BLANKS, BLANKS, letters(255), ' '},
      {"255 after blanks", spaces(300) + letters(255), BLANKS, BLANKS, letters(255), AT_END},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckFile file;
    file.open(file_of(c.bytes), FileRole::answer);
    // The token is copied before the look-ahead is examined, so the comparison does not depend on
    // the reader's later state.
    EXPECT_EQ(std::string(file.read_token(c.before, c.after)), c.token);
    expect_look_ahead(file, c.next);
  }
}

TEST_P(Reader, ReadsTokensUntilOnlyBlanksAreLeft) {
  CheckFile file;
  file.open(file_of("  12 -7\t\r\n3\n\n  x  \r\n \t"), FileRole::input);
  // seek_end must come before each read_token: after "x" only blanks are left, and without the
  // check a further read would add an empty token. The bound of 10 ends the loop if the reader
  // stops moving.
  std::vector<std::string> tokens;
  while (!file.seek_end() && tokens.size() < 10) tokens.emplace_back(file.read_token(BLANKS, BLANKS));
  EXPECT_EQ(tokens, (std::vector<std::string>{"12", "-7", "3", "x"}));
}

struct StopCase {
  const char* name;
  std::string bytes;
  int next;  // the look-ahead left, or AT_END when only blanks were left
};

// Blanks are space, tab, CR and LF only. Form feed, vertical tab and NUL count as content, so
// seek_end stops on them and answers false.
TEST_P(Reader, SeekEndSkipsOnlyBlanks) {
  const StopCase cases[] = {
      {"empty", "", AT_END},
      {"every blank", "  \t\r\n ", AT_END},
      {"letter after a blank", " x", 'x'},
      {"letter first", "x ", 'x'},
      {"form feed", " \f", '\f'},
      {"vertical tab", "\r\n\v", '\v'},
      {"NUL", " \0"s, 0},
      {"Ctrl-Z hides the rest", " \t\x1a x", AT_END},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckFile file;
    file.open(file_of(c.bytes), FileRole::output);
    // One field gives both expectations: seek_end is true exactly when no look-ahead is left.
    EXPECT_EQ(file.seek_end(), c.next == AT_END);
    expect_look_ahead(file, c.next);
  }
}

struct SkipCase {
  const char* name;
  std::string bytes;
  CharSet set;
  int next;
};

// skip_chars may stop without moving, as with an empty set, and may run into the end without a
// problem.
TEST_P(Reader, SkipCharsStopsAtTheFirstNonMember) {
  const CharSet digits = CharSet{}.insert_range('0', '9');
  // A set that holds END_MARK does not carry the skip over a Ctrl-Z: "aa\x1a" "aab" is at its end
  // after two bytes. The cases with 0x80, 0xfe and 0xff check that membership goes by unsigned
  // byte values.
  const SkipCase cases[] = {
      {"run of one byte", "aaab", {'a'}, 'b'},
      {"nothing to skip", "baaa", {'a'}, 'b'},
      {"run to the end", "aaa", {'a'}, AT_END},
      {"empty set", "abc", {}, 'a'},
      {"range", "0123456789x", digits, 'x'},
      {"every byte but one", "\0\xff\x80z?"s, CharSet{'?'}.complement(), '?'},
      {"high bytes", "\x80\xfe\xff\x7f", {0x80, 0xfe, 0xff}, 0x7f},
      {"Ctrl-Z in the set", "aa\x1a" "aab", {'a', END_MARK}, AT_END},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckFile file;
    file.open(file_of(c.bytes), FileRole::input);
    file.skip_chars(c.set);
    expect_look_ahead(file, c.next);
  }
}

// Reading by characters joins no line ends and changes no byte; CR, LF, NUL and 0xff come through
// as stored, up to the Ctrl-Z.
TEST_P(Reader, DeliversEveryByteRawOneAtATime) {
  const std::string bytes = "a\r\n\n\r\0\xff\x80\t"s;
  CheckFile file;
  file.open(file_of(bytes + "\x1a" + "hidden"), FileRole::answer);
  // size counts the stored bytes, including those behind the Ctrl-Z: 9 visible ones, the mark
  // itself and the 6 of "hidden" make 16.
  EXPECT_EQ(file.size(), static_cast<std::int64_t>(bytes.size() + 7));
  std::string delivered;
  // at_end is in the condition so that a reader ending too soon gives a comparison failure below,
  // not an end of the process in current_char.
  for (std::size_t i = 0; i < bytes.size() && !file.at_end(); ++i) {
    unsigned char look = file.current_char();
    EXPECT_EQ(file.current_char(), look) << "current_char consumed a byte";
    EXPECT_EQ(file.next_char(), look);
    delivered.push_back(static_cast<char>(look));
  }
  EXPECT_EQ(delivered, bytes);
  // The loop stops after the visible bytes, so this is the check that the Ctrl-Z, and not the
  // length of the file, ends the reading.
  EXPECT_TRUE(file.at_end());
}

TEST_P(Reader, SkipLineEndConsumesTheRestOfOneLine) {
  CheckFile file;
  file.open(file_of("rest of line\r\nnext\n\rlast"), FileRole::input);
  // Takes the 'r' first, so that skip_line_end starts in the middle of a line and has to drop "est
  // of line" together with its CR LF.
  file.next_char();
  file.skip_line_end();
  EXPECT_EQ(file.read_line().view(), "next");
  file.skip_line_end();  // the empty line LF CR begins
  EXPECT_EQ(file.read_line().view(), "last");
  EXPECT_TRUE(file.at_end());
  // At the end the call does nothing and does not count as a read past the end.
  file.skip_line_end();
  EXPECT_TRUE(file.at_end());
}

// The judged files' buffers come from one shared area and the rest from
// the allocator: many readers open at once, read in turns across their
// block boundaries, each keep their own bytes; and readers closed and
// opened again (the buffers handed back and taken anew) still do.
TEST_P(Reader, ManyReadersAtOnceKeepTheirOwnBytes) {
  constexpr int READERS = 6;
  // Reader i's file: a line of its letter, blanks past a block boundary, then
  // a token of its letter in capitals.
  auto bytes_of = [](int i) {
    // The line takes 201 bytes and the blanks BLOCK + 37, so the token starts at offset BLOCK +
    // 238. Reaching it makes the reader fetch a second block while the other readers are still
    // open.
    return letters(200, static_cast<char>('a' + i)) + "\n" + spaces(BLOCK + 37) +
           letters(9, static_cast<char>('A' + i));
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first open" : "opened again");
    // Declared inside the round, so all six readers are destroyed at its end and the second round
    // has to obtain its buffers again.
    std::array<CheckFile, READERS> files;
    // All files are opened before the first read; opening and reading one at a time would not show
    // two readers sharing a buffer.
    for (int i = 0; i < READERS; ++i) files[i].open(file_of(bytes_of(i)), FileRole::input);
    for (int i = 0; i < READERS; ++i)
      EXPECT_EQ(files[i].read_line().view(), letters(200, static_cast<char>('a' + i))) << "reader " << i;
    // Counts down from 5 to 0, so the second blocks are fetched in the opposite order to the first
    // reads.
    for (int i = READERS; i-- > 0;)
      EXPECT_EQ(std::string(files[i].read_token(BLANKS, BLANKS)), letters(9, static_cast<char>('A' + i)))
          << "reader " << i;
    for (CheckFile& file : files) EXPECT_TRUE(file.at_end());
  }
}

// A file of a few bytes is read into the reader's own bytes, a larger one
// into a block: one reader opened on files of either kind in turn, another
// open beside it, reads each whole, at the sizes where the kinds meet.
TEST_P(Reader, FilesSmallAndLargeInTurnOnOneReader) {
  constexpr std::size_t OWN = checker::detail::READER_OWN_BYTES;
  // The order matters as much as the sizes: it goes back and forth across OWN, reaches past one
  // block and past two, and opens an empty file just before the last one, so that leftovers of a
  // longer file would show.
  const std::size_t sizes[] = {1, OWN - 1, OWN, OWN + 1, BLOCK + 1, OWN, 2, 3 * BLOCK, 64, 0, OWN};
  auto bytes_of = [](std::size_t size) {
    std::string bytes;
    // The letters are shifted by the size: the first byte is 'b' for size 1 and 'c' for size 2.
    // Leftovers of the previous file can thus be told apart, unless the two sizes differ by a
    // multiple of 26.
    for (std::size_t i = 0; i < size; ++i)
      bytes.push_back(i % 11 == 10 ? '\n' : static_cast<char>('a' + (i + size) % 26));
    return bytes;
  };
  CheckFile beside;
  // Opened before the loop and read only after it, so it shows whether the many reopenings touched
  // another reader's bytes.
  beside.open(file_of("beside\n"), FileRole::answer);
  CheckFile file;
  for (std::size_t size : sizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    std::string bytes = bytes_of(size);
    // The same reader is opened again without a close in between; open has to drop the previous
    // file and its position itself.
    file.open(file_of(bytes), FileRole::input);
    std::string delivered;
    // The bound lets one byte more than `size` through: enough to make a surplus visible in the
    // comparison, and still an end for a reader that never finishes.
    while (!file.at_end() && delivered.size() <= size)
      delivered.push_back(static_cast<char>(file.next_char()));
    EXPECT_EQ(delivered, bytes);
  }
  EXPECT_EQ(beside.read_line().view(), "beside");
  EXPECT_TRUE(beside.at_end());
}

// For these two roles open returns normally and the reader acts like an empty file. All the calls
// made here accept the end; next_char does not, and has its own test for a missing file.
TEST_P(Reader, MissingInputOrAnswerReadsAsEmpty) {
  for (FileRole role : {FileRole::input, FileRole::answer}) {
    SCOPED_TRACE(role_name(role));
    CheckFile file;
    file.open(directory_.file("missing"), role);
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(file.size(), 0);
    EXPECT_TRUE(file.at_end());
    EXPECT_EQ(file.read_line().view(), "");
    EXPECT_EQ(file.read_token(BLANKS, BLANKS).view(), "");
    file.skip_chars(BLANKS);
    file.skip_line_end();
    EXPECT_TRUE(file.seek_end());
  }
}

// For the output file the absence is itself the verdict, so open does not return: the run ends
// with code 2 and the path in the message.
TEST_P(Reader, MissingOutputEndsTheRunAsWrongFormat) {
  std::string name = directory_.file("missing");
  CheckFile file;
  EXPECT_ENDS(file.open(name, FileRole::output),
              (Ending{2, console_line(texts::WRONG_FORMAT, with_name(texts::FILE_MISSING, name))}));
}

using Reading = void (*)(CheckFile&);

// `read` is the call expected to end the process. It is a plain function pointer, which the
// lambdas below convert to because they capture nothing.
struct LongCase {
  const char* name;
  std::string bytes;
  Reading read;
};

TEST_P(Reader, LineOrTokenOf256CharactersEndsTheRun) {
  const Reading line = [](CheckFile& file) { file.read_line(); };
  const Reading token = [](CheckFile& file) { file.read_token(BLANKS, BLANKS); };
  // The first read has to succeed, which shows that the length is counted afresh for a line and
  // not from the start of the file.
  const Reading second_line = [](CheckFile& file) {
    file.read_line();
    file.read_line();
  };
  // 256 is the smallest length that fails, as 255 is accepted in the tables above. The line end is
  // not needed for the failure, and in a line blanks count like other characters.
  const LongCase cases[] = {
      {"line at the end", letters(256), line},
      {"line with its end", letters(256) + "\r\n", line},
      {"line of 300", letters(300) + "\n", line},
      {"second line", "ok\n" + letters(256) + "\n", second_line},
      {"line of blanks", spaces(256) + "\n", line},
      {"token", letters(256) + " x", token},
      {"token after blanks", spaces(10) + letters(256), token},
  };
  for (FileRole role : {FileRole::output, FileRole::input, FileRole::answer}) {
    for (const LongCase& c : cases) {
      SCOPED_TRACE(std::string(role_name(role)) + ", " + c.name);
      std::string name = file_of(c.bytes);
      CheckFile file;
      // The open stays outside EXPECT_ENDS: only the read may end the run, and a problem already
      // at the open would take the test process down.
      file.open(name, role);
      EXPECT_ENDS(c.read(file),
                  reader_ending(role, 2, "Слишком длинная строка во входном файле", name));
    }
  }
}

// `bytes` may hold a Ctrl-Z; "consumed whole" then means up to that mark.
struct PastEndCase {
  const char* name;
  std::string bytes;  // consumed whole before the read past the end
  Reading read;
};

// Unlike a line that is too long, this problem has code 5 for the output file too, since reading
// on without asking at_end is a mistake of the checker and not of the judged program.
TEST_P(Reader, ReadingPastTheEndFails) {
  const Reading current = [](CheckFile& file) { file.current_char(); };
  const Reading next = [](CheckFile& file) { file.next_char(); };
  const PastEndCase cases[] = {
      {"current_char of an empty file", "", current},
      {"next_char of an empty file", "", next},
      {"current_char after the last byte", "ab", current},
      {"next_char after the last byte", "ab", next},
      {"next_char at a Ctrl-Z", "ab\x1a" "cd", next},
  };
  for (FileRole role : {FileRole::output, FileRole::input, FileRole::answer}) {
    for (const PastEndCase& c : cases) {
      SCOPED_TRACE(std::string(role_name(role)) + ", " + c.name);
      std::string name = file_of(c.bytes);
      CheckFile file;
      // Role and name are fixed at the open and come back in the message, in parentheses for input
      // and answer, when the read fails.
      file.open(name, role);
      while (!file.at_end()) file.next_char();
      EXPECT_ENDS(c.read(file), reader_ending(role, 5, "Чтение после конца файла", name));
    }
  }
}

// The name is kept although no file was opened, so the message can still say which file was read
// too far.
TEST_P(Reader, ReadingPastTheEndOfAMissingAnswerFails) {
  std::string name = directory_.file("missing");
  CheckFile file;
  file.open(name, FileRole::answer);
  EXPECT_ENDS(file.next_char(), reader_ending(FileRole::answer, 5, "Чтение после конца файла", name));
}

TEST_P(Reader, ReadingPastTheEndIsAllowedByTheSetting) {
  // Set for this test only; TearDown clears it.
  checker::allow_read_past_end = true;
  CheckFile open_file;
  open_file.open(file_of("a"), FileRole::output);
  EXPECT_EQ(open_file.next_char(), 'a');
  CheckFile stopped_file;  // nothing after the Ctrl-Z may come through
  stopped_file.open(file_of("a\x1a" "bc"), FileRole::input);
  EXPECT_EQ(stopped_file.next_char(), 'a');
  CheckFile missing_file;
  missing_file.open(directory_.file("missing"), FileRole::answer);
  // The three readers reach their end in different ways: the last byte, a Ctrl-Z, and no file at
  // all. They have to behave alike from there on.
  for (CheckFile* file : {&open_file, &stopped_file, &missing_file}) {
    // Repeated because next_char must not advance at the end: if it did, the "b" and "c" behind
    // the Ctrl-Z would come out in later rounds.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(file->current_char(), END_MARK);
      EXPECT_EQ(file->next_char(), END_MARK);
      EXPECT_TRUE(file->at_end());
    }
    EXPECT_EQ(file->read_line().view(), "");
    EXPECT_TRUE(file->seek_end());
  }
}

TEST_P(Reader, LongNameCutsTheClosingParenthesisOff) {
  // The message with " (name)" is cut to 255 bytes, and so is the console
  // line built around it.
  std::string name = directory_.file(letters(240, 'n'));
  // The file does not exist, which is no problem for an input; the run ends only at next_char
  // below.
  CheckFile file;
  file.open(name, FileRole::input);
  // The text up to and including "(" is 26 bytes in code page 866, so 229 bytes of the path fit
  // into the 255. With 240 letters in the last part alone, the ")" is lost wherever the directory
  // lies.
  std::string message = (cp866_of("Чтение после конца файла (") + name).substr(0, 255);
  // The space in front pushes out one more byte of the path, leaving 228, and the line has no CR
  // LF. The word before it is not part of the 255 bytes.
  EXPECT_ENDS(file.next_char(), (Ending{5, cp866_of("ОШИБКА") + (" " + message).substr(0, 255)}));
}

// The problem has to come out of open itself, before anything is asked of the reader. The output
// file gets code 5 here, not the 2 of a missing one, because a failed read says nothing about its
// format.
TEST_P(Reader, DirectoryOpensButCannotBeRead) {
  for (FileRole role : {FileRole::output, FileRole::input, FileRole::answer}) {
    SCOPED_TRACE(role_name(role));
    CheckFile file;
    EXPECT_ENDS(file.open(directory_.path(), role),
                reader_ending(role, 5, "Ошибка чтения файла", directory_.path()));
  }
}

// Files whose interesting bytes sit where one block of the reader ends and
// the next begins.

TEST_P(Reader, SeekEndAcrossBlocks) {
  // Offsets count from 0: spaces(BLOCK) + "x" puts the 'x' at offset BLOCK, the first byte of the
  // second block, and spaces(BLOCK - 1) + "x" puts it on the last byte of the first. A file of
  // exactly BLOCK blanks needs another fetch before the end is known.
  const StopCase cases[] = {
      {"blanks fill one block", spaces(BLOCK), AT_END},
      {"letter first in the second block", spaces(BLOCK) + "x", 'x'},
      {"letter last in the first block", spaces(BLOCK - 1) + "x", 'x'},
      {"letter second in the second block", spaces(BLOCK + 1) + "x", 'x'},
      {"blanks over two blocks", spaces(2 * BLOCK + 5) + "x", 'x'},
      {"every blank across", std::string(BLOCK / 4 + 3, '\t') + "\r\n \r\n" + spaces(BLOCK) + "\f",
       '\f'},
      {"Ctrl-Z first in the second block", spaces(BLOCK) + "\x1a" + "x", AT_END},
      {"Ctrl-Z last in the first block", spaces(BLOCK - 1) + "\x1a" + "x", AT_END},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckFile file;
    file.open(file_of(c.bytes), FileRole::output);
    EXPECT_EQ(file.seek_end(), c.next == AT_END);
    expect_look_ahead(file, c.next);
  }
}

// In "CR LF split" the blanks and "abc" fill offsets 0 to BLOCK - 2, the CR is at BLOCK - 1 and
// the LF at BLOCK. The reader must look into the next block before it can tell CR LF from a lone
// CR; otherwise an extra empty line would appear.
TEST_P(Reader, LinesAcrossBlocks) {
  // Each file begins with blanks that seek_end skips, so the lines start
  // just before the block's end.
  const LinesCase cases[] = {
      {"line ends at the block's end", spaces(BLOCK - 10) + letters(10) + "\r\nnext",
       {letters(10), "next"}},
      {"255 characters from the block's last byte", spaces(BLOCK - 1) + letters(255) + "\nnext",
       {letters(255), "next"}},
      {"255 characters ending at the block's end", spaces(BLOCK - 255) + letters(255) + "\nnext",
       {letters(255), "next"}},
      {"255 characters over the block's end", spaces(BLOCK - 100) + letters(255) + "\r\nnext",
       {letters(255), "next"}},
      {"line first in the second block", spaces(BLOCK) + "abc\n", {"abc"}},
      {"CR LF split", spaces(BLOCK - 4) + "abc\r\ndef", {"abc", "def"}},
      {"LF CR split", spaces(BLOCK - 4) + "abc\n\rdef", {"abc", "", "def"}},
      {"lone CR last in the block", spaces(BLOCK - 4) + "abc\rdef", {"abc", "def"}},
      {"Ctrl-Z first in the second block", spaces(BLOCK - 3) + "abc\x1a" + "def", {"abc"}},
      {"Ctrl-Z last in the first block", spaces(BLOCK - 4) + "abc\x1a" + "def", {"abc"}},
      {"file ends with the block", spaces(BLOCK - 3) + "abc", {"abc"}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckFile file;
    file.open(file_of(c.bytes), FileRole::output);
    // Needed before the lines are read: the blanks would otherwise belong to the first line, make
    // it longer than 255 characters and end the run.
    EXPECT_FALSE(file.seek_end());
    EXPECT_EQ(all_lines(file), c.lines);
  }
}

TEST_P(Reader, TokensAcrossBlocks) {
  CheckFile file;
  // "to" are the last two bytes of the first block and "k" is the first of the second. The long
  // token starts at 2 * BLOCK + 2, in the third block, so skipping and collecting both cross a
  // boundary.
  file.open(file_of(spaces(BLOCK - 2) + "tok\t" + spaces(BLOCK) + letters(255) + "\r\n" + spaces(5)),
            FileRole::input);
  EXPECT_EQ(file.read_token(BLANKS, BLANKS).view(), "tok");
  EXPECT_EQ(std::string(file.read_token(BLANKS, BLANKS)), letters(255));
  EXPECT_TRUE(file.seek_end());
}

struct BytesCase {
  const char* name;
  std::string bytes;
};

TEST_P(Reader, TooLongLineAcrossBlocksEndsTheRun) {
  // With BLOCK - 256 blanks the 256th letter is at offset BLOCK - 1; one blank more moves it to
  // BLOCK. The limit must hold wherever the line is divided, so the part read before the boundary
  // has to be counted in.
  const BytesCase cases[] = {
      {"256th character last in the first block", spaces(BLOCK - 256) + letters(256) + "\n"},
      {"256th character first in the second block", spaces(BLOCK - 255) + letters(256)},
      {"256th character second in the second block", spaces(BLOCK - 254) + letters(256)},
      {"line from the block's last byte", spaces(BLOCK - 1) + letters(400)},
  };
  for (const BytesCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = file_of(c.bytes);
    CheckFile file;
    file.open(name, FileRole::output);
    // Puts the reader on the first letter. It is an ASSERT because the death check after it would
    // mean nothing from another position.
    ASSERT_FALSE(file.seek_end());
    EXPECT_ENDS(file.read_line(),
                reader_ending(FileRole::output, 2, "Слишком длинная строка во входном файле", name));
  }
}

// Bytes made from a fixed stream of random numbers (its number given), and the lines or tokens they read as,
// known by construction.
struct Text {
  std::string bytes;
  std::vector<std::string> items;
};

// Lines of every length up to 255 with every line end, `size` bytes or a few more.
Text lines_of_every_length(std::size_t size, unsigned stream) {
  // The values are taken from the engine by remainder and not through a standard distribution: the
  // standard fixes the output of mt19937 but not that of the distributions, so the text is the
  // same with any library.
  std::mt19937 random(stream);
  const char* const line_ends[] = {"\r\n", "\n", "\r"};
  Text text;
  std::string previous_end = "\n";
  // The last line is written whole, so the text can pass `size` by up to 256 bytes: 255 characters
  // and CR LF added at size - 1.
  while (text.bytes.size() < size) {
    std::size_t length = random() % 256;
    // After a lone CR an empty line ended by LF would join it into CR LF.
    if (length == 0 && previous_end == "\r") length = 1;
    std::string line;
    while (line.size() < length) {
      char byte = static_cast<char>(random() % 256);
      // These three would split the line or end the file, and the list of items would no longer
      // match. A rejected byte is not counted, so the line still reaches `length`.
      if (byte != '\r' && byte != '\n' && byte != '\x1a') line.push_back(byte);
    }
    previous_end = line_ends[random() % 3];
    text.bytes += line + previous_end;
    text.items.push_back(line);
  }
  return text;
}

// Tokens of 1 to 255 bytes between blank runs, mostly short, now and then
// thousands of bytes long; blanks again at the end.
Text tokens_between_blank_runs(std::size_t size, unsigned stream) {
  std::mt19937 random(stream);
  const char blank_bytes[] = {' ', '\t', '\r', '\n'};
  Text text;
  while (text.bytes.size() < size) {
    // About one run in 64 is up to 5000 bytes long, the others 1 to 8. A run is never empty, so
    // two tokens cannot grow together.
    std::size_t run = random() % 64 == 0 ? random() % 5000 + 1 : random() % 8 + 1;
    for (std::size_t i = 0; i < run; ++i) text.bytes.push_back(blank_bytes[random() % 4]);
    std::string token;
    std::size_t length = random() % 255 + 1;
    while (token.size() < length) {
      char byte = static_cast<char>(random() % 256);
      // The cast is needed where char is signed: a byte such as 0x80 would otherwise be negative.
      if (!BLANKS.contains(static_cast<unsigned char>(byte)) && byte != '\x1a')
        token.push_back(byte);
    }
    text.bytes += token;
    text.items.push_back(token);
  }
  // The long tail checks that seek_end reports the end only after skipping all of it, and that no
  // empty token follows.
  text.bytes += spaces(3000);
  return text;
}

std::vector<std::string> all_tokens(CheckFile& file, std::size_t most) {
  std::vector<std::string> tokens;
  while (!file.seek_end() && tokens.size() < most) tokens.emplace_back(file.read_token(BLANKS, BLANKS));
  return tokens;
}

// Several megabytes from a fixed random stream: what is read must be exactly what
// was written, wherever the blocks end.

TEST_P(Reader, ManyLinesOfEveryLength) {
  Text text = lines_of_every_length(3 * BLOCK + 12345, 20240601);
  CheckFile file;
  file.open(file_of(text.bytes), FileRole::answer);
  // The allowance of 10 lets surplus lines be seen as a difference in size, while a reader that
  // invents lines without end is still stopped.
  expect_same_list(all_lines(file, text.items.size() + 10), text.items);
}

TEST_P(Reader, ManyTokensBetweenBlankRuns) {
  Text text = tokens_between_blank_runs(3 * BLOCK, 7);
  CheckFile file;
  file.open(file_of(text.bytes), FileRole::input);
  expect_same_list(all_tokens(file, text.items.size() + 10), text.items);
}

TEST_P(Reader, LinesThroughAPipeInShortReads) {
  Text text = lines_of_every_length(200000, 99);
  std::string path = directory_.file("pipe");
  // Through a pipe the bytes arrive in pieces smaller than the reader asks for. A short read must
  // not be taken for the end of the file, and lines have to be joined across the pieces.
  ChunkedPipe pipe(path, chunks_of(text.bytes, 5));
  ASSERT_TRUE(pipe.ready());
  CheckFile file;
  file.open(path, FileRole::output);
  expect_same_list(all_lines(file, text.items.size() + 10), text.items);
}

TEST_P(Reader, TokensThroughAPipeInShortReads) {
  // The same for tokens: a token or a run of blanks may be cut by the end of a piece at any place.
  Text text = tokens_between_blank_runs(200000, 3);
  std::string path = directory_.file("pipe");
  ChunkedPipe pipe(path, chunks_of(text.bytes, 8));
  ASSERT_TRUE(pipe.ready());
  CheckFile file;
  file.open(path, FileRole::output);
  expect_same_list(all_tokens(file, text.items.size() + 10), text.items);
}

// The bytes visit_consumed hands on, joined; `complete` says what it returned.
std::string consumed_again(CheckFile& file, bool& complete) {
  std::string bytes;
  // A piece is copied at once and in the order it arrives, so the result can be compared with the
  // start of the file however it was divided.
  complete = file.visit_consumed([&](std::span<const unsigned char> piece) { bytes.append(piece.begin(), piece.end()); });
  return bytes;
}

TEST_P(Reader, ConsumedBytesAreHandedOnAgainFromTheBufferAndTheFile) {
  std::string bytes;
  // Multiples of 7919 give text without a short period ("0", "7919", "15838"), so a block handed
  // on twice, left out or out of order changes the result.
  for (std::size_t i = 0; bytes.size() < 3 * BLOCK; ++i) bytes += std::to_string(i * 7919) + (i % 9 ? " " : "\n");
  CheckFile file;
  file.open(file_of(bytes), FileRole::answer);
  bool complete = false;
  // With nothing consumed yet there is nothing to hand on, and that counts as complete.
  EXPECT_EQ(consumed_again(file, complete), "");
  EXPECT_TRUE(complete);
  // Within the first buffer, then past two dropped ones.
  for (std::size_t target : {std::size_t{17}, 2 * BLOCK + 5}) {
    while (file.position().offset < target) {
      auto piece = file.buffered();
      // What is buffered can reach far beyond the target, so only the missing part is taken: 17
      // bytes the first time. The second target goes on from there.
      file.consume(std::min<std::size_t>(piece.size(), target - file.position().offset));
    }
    // The bytes start at the beginning of the file again, not where the previous visit ended.
    EXPECT_EQ(consumed_again(file, complete), bytes.substr(0, target));
    EXPECT_TRUE(complete);
    // Going back to the file for dropped bytes must leave the reading position alone; the next
    // target is reached from it.
    EXPECT_EQ(file.position().offset, target) << "the look-ahead moved";
  }
}

TEST_P(Reader, ConsumedBytesOfAPipeAreNotReadAgain) {
  // Each read takes one chunk of at most 300 bytes: reading on past 600
  // bytes drops the buffers that held the first ones.
  std::string bytes(2000, 'p');
  std::string path = directory_.file("pipe");
  ChunkedPipe pipe(path, chunks_of(bytes, 3));
  ASSERT_TRUE(pipe.ready());
  CheckFile file;
  file.open(path, FileRole::answer);
  std::size_t taken = 0;
  // Whole buffers are consumed, so with pieces of at most 300 bytes the loop ends between 600 and
  // 899.
  while (taken < 600) {
    std::size_t count = file.buffered().size();
    file.consume(count);
    taken += count;
  }
  // Starts as true so that the false below can only come from visit_consumed. The bytes it handed
  // on are not compared, only the answer that they are not all there.
  bool complete = true;
  consumed_again(file, complete);
  EXPECT_FALSE(complete);
}

}  // namespace
