// Fuzzes the reader of one judged file: the input gives the file's bytes,
// its faults and a program of reader operations, and every answer of the
// library's reader is held against the reference reader's.
//
// Input: role, flags (1 missing, 2 size fails, 4 reading past the end
// allowed, 8 read error, bits 4-5 the scan path among those the CPU runs), most bytes one read delivers (0: no bound), name
// length / 2 (0: a short name), file length (2 bytes), read error offset
// (2 bytes, modulo length + 1), the file's bytes, then the operations.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <initializer_list>
#include <string>
#include <utility>

#include "checker/check_file.h"
#include "console_capture.h"
#include "expected_texts.h"
#include "fresh_run.h"
#include "input_bytes.h"
#include "memory_files.h"
#include "reference_reader.h"

namespace checker::fuzzing {
namespace {

// One set of bytes in the library's form and in the reference's. A change to one side must be made
// to the other, or a later mismatch would say nothing about the reader.
struct SetPair {
  CharSet library;
  ByteSet reference;
};

ByteSet byte_set(std::initializer_list<unsigned char> bytes) {
  ByteSet set;
  for (unsigned char byte : bytes) set.set(byte);
  return set;
}

// The low three bits of the shape pick a base set, then bits 3 to 5 change it in fixed order:
// complement, add the blanks, take out the line ends. Shape 56 starts empty, becomes all 256
// values, gains nothing from the blanks and ends as everything but 10 and 13. Cases 4 to 6 take
// one or two more bytes from the input.
SetPair decode_set(InputBytes& input) {
  std::uint8_t shape = input.byte();
  SetPair set;
  switch (shape & 7) {
    case 0:
      break;
    case 1:
      set = {BLANKS, byte_set({9, 10, 13, 32})};
      break;
    case 2:
      set = {LINE_ENDS, byte_set({10, 13})};
      break;
    case 3:
      set.library.insert_range('0', '9');
      for (int digit = '0'; digit <= '9'; ++digit) set.reference.set(static_cast<std::size_t>(digit));
      break;
    case 4: {
      std::uint8_t member = input.byte();
      set.library.insert(member);
      set.reference.set(member);
      break;
    }
    case 5: {
      std::uint8_t first = input.byte();
      std::uint8_t last = input.byte();
      set.library.insert_range(first, last);
      // The int counter lets a range up to 255 end, where an unsigned char would wrap to 0. With
      // first above last nothing is added, so insert_range is held to the same.
      for (int value = first; value <= last; ++value) set.reference.set(static_cast<std::size_t>(value));
      break;
    }
    case 6: {
      std::uint8_t kept = input.byte();
      std::uint8_t removed = input.byte();
      set.library = CharSet{kept, 32};
      // The removed byte may be either member or neither: kept 65 and removed 32 leave {65}, kept
      // and removed both 65 leave {32}.
      set.library.erase(removed);
      set.reference = byte_set({kept, 32});
      set.reference.reset(removed);
      break;
    }
    case 7:
      set.library = CharSet{}.complement();
      set.reference.set();
      break;
  }
  if (shape & 8) {
    set.library = set.library.complement();
    set.reference.flip();
  }
  if (shape & 16) {
    set.library = set.library | BLANKS;
    set.reference |= byte_set({9, 10, 13, 32});
  }
  if (shape & 32) {
    set.library = set.library & LINE_ENDS.complement();
    set.reference &= ~byte_set({10, 13});
  }
  return set;
}

// Lengths are even and reach 510, so some names exceed the 255 bytes a string of the system keeps.
// A half length of 14 gives a to z, then ab.
std::string file_name(std::uint8_t half_length) {
  if (half_length == 0) return "file.txt";
  std::string name;
  for (std::size_t i = 0; i < std::size_t{half_length} * 2; ++i)
    name.push_back(static_cast<char>('a' + i % 26));
  return name;
}

CheckFile& library_file(ReferenceReader::Role role) {
  switch (role) {
    case ReferenceReader::input: return input_file;
    case ReferenceReader::output: return output_file;
    case ReferenceReader::answer: return answer_file;
  }
  return input_file;
}

// One reader and its reference side by side, each step done on both.
class ReaderPair {
 public:
  ReaderPair(ReferenceReader::Role role, std::string path, ReferenceFile file)
      : role_(role), path_(std::move(path)), file_(std::move(file)), library_(library_file(role)) {}

  // Runs `on_library` and `on_reference` and compares how they end; true
  // when the run goes on.
  template <typename OnLibrary, typename OnReference>
  bool step(OnLibrary on_library, OnReference on_reference) {
    // The reference goes first and reports a verdict by throwing, which is kept here; the
    // library's end arrives as an exit code from exit_code_of. Either both end or both go on, and
    // the state is compared only when they go on.
    std::optional<ReferenceVerdict> expected;
    try {
      on_reference();
    } catch (const ReferenceVerdict& verdict) {
      expected = verdict;
    }
    std::optional<int> exit_code = exit_code_of(on_library);
    if (!expected) {
      require(!exit_code, "the library ended the run where the reference goes on");
      compare_state();
      return true;
    }
    require(exit_code.has_value(), "the library went on where the reference ends the run");
    require(*exit_code == expected->code, "exit code");
    bool failure = expected->code == 5;
    // Code 5 is expected as a failure with the bell, any other code as wrong format. The default
    // look matches the plain console that start_fresh_run({}) sets up.
    std::string console =
        console_bytes({}, 12, failure ? text::FAILURE : text::WRONG_FORMAT, failure, expected->comment);
    require(platform::fuzz::captured_console() == console, "console text");
    // A failure ends the run at once, leaving the files as they are.
    require(library_.is_open() == (failure && reference_.is_open()), "file open after the verdict");
    return false;
  }

  bool open() {
    // The cast needs both role enumerations to number their members alike.
    return step([&] { library_.open(path_, static_cast<FileRole>(role_)); },
                [&] { reference_.open(path_, role_, file_); });
  }

  void compare_state() {
    require(library_.at_end() == reference_.at_end(), "at_end");
    require(library_.is_open() == reference_.is_open(), "is_open");
    // The look-ahead is asked for only before the end. This runs outside exit_code_of, so a
    // ProcessEnded thrown here would escape step.
    if (!library_.at_end()) require(library_.current_char() == reference_.current_char(), "look-ahead");
  }

  void compare_identity() {
    require(library_.name().view() == reference_.name(), "name");
    require(library_.role() == static_cast<FileRole>(role_), "role");
    require(library_.size() == static_cast<std::int64_t>(reference_.size()), "size");
  }

  // Takes the operation modulo 13, so byte 255 gives 8 and toggles the flag; false means the run
  // has ended. Results are compared only behind the && because a run that ended gives no answer to
  // compare, and the comma turns the void require into true.
  bool run(std::uint8_t operation, InputBytes& input) {
    switch (operation % 13) {
      case 0:
        return step([] {}, [] {});  // compare_state looks at at_end
      case 1: {
        unsigned char got = 0, wanted = 0;
        return step([&] { got = library_.current_char(); }, [&] { wanted = reference_.current_char(); }) &&
               (require(got == wanted, "current_char"), true);
      }
      case 2: {
        unsigned char got = 0, wanted = 0;
        return step([&] { got = library_.next_char(); }, [&] { wanted = reference_.next_char(); }) &&
               (require(got == wanted, "next_char"), true);
      }
      case 3: {
        SetPair set = decode_set(input);
        return step([&] { library_.skip_chars(set.library); },
                    [&] { reference_.skip_chars(set.reference); });
      }
      case 4: {
        // Separate statements fix which set takes its bytes first; the order of evaluation of call
        // arguments is unspecified.
        SetPair before = decode_set(input);
        SetPair after = decode_set(input);
        ShortString got;
        std::string wanted;
        return step([&] { got = library_.read_token(before.library, after.library); },
                    [&] { wanted = reference_.read_token(before.reference, after.reference); }) &&
               (require(got.view() == wanted, "read_token"), true);
      }
      case 5:
        return step([&] { library_.skip_line_end(); }, [&] { reference_.skip_line_end(); });
      case 6: {
        ShortString got;
        std::string wanted;
        return step([&] { got = library_.read_line(); }, [&] { wanted = reference_.read_line(); }) &&
               (require(got.view() == wanted, "read_line"), true);
      }
      case 7: {
        bool got = false, wanted = false;
        return step([&] { got = library_.seek_end(); }, [&] { wanted = reference_.seek_end(); }) &&
               (require(got == wanted, "seek_end"), true);
      }
      case 8:
        allow_read_past_end = !allow_read_past_end;
        return step([] {}, [] {});
      case 9:
        return step([&] { library_.reset_current(true); }, [&] { reference_.reset_current(true); });
      case 10:
        return open() && (compare_identity(), true);
      case 11:
        return step([&] { library_.close(); }, [&] { reference_.close(); });
      default:
        return step([&] { library_.reset_current(false); }, [&] { reference_.reset_current(false); });
    }
  }

 private:
  ReferenceReader::Role role_;
  std::string path_;
  ReferenceFile file_;
  CheckFile& library_;
  // Initialised from the global flag, which must therefore be set before the pair is built.
  ReferenceReader reference_{allow_read_past_end};
};

}  // namespace
}  // namespace checker::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace checker::fuzzing;
  namespace memory = checker::platform::fuzz;
  InputBytes input(data, size);
  auto role = static_cast<ReferenceReader::Role>(input.byte() % 3);
  std::uint8_t flags = input.byte();
  std::size_t read_limit = input.byte();
  std::string path = file_name(input.byte());
  std::size_t length = input.two_bytes();
  std::size_t error_offset = input.two_bytes();
  ReferenceFile file;
  file.exists = (flags & 1) == 0;
  file.size_fails = (flags & 2) != 0;
  file.bytes = input.bytes(length);
  // The modulus uses the bytes really taken, which can be fewer than length. With three bytes, 10
  // becomes 10 % 4 = 2; the largest offset, 3, lies just past the last byte.
  if (flags & 8) file.error_offset = error_offset % (file.bytes.size() + 1);

  // Has to precede the lines below: it clears the in-memory files and sets allow_read_past_end to
  // false.
  start_fresh_run({});
  choose_scan_path(flags >> 4);
  checker::allow_read_past_end = (flags & 4) != 0;
  if (file.exists)
    memory::put_memory_file(path, {file.bytes, read_limit, file.error_offset, file.size_fails, false});

  ReaderPair pair(role, path, file);
  if (pair.open()) {
    pair.compare_identity();
    // Ends with the input or at the first verdict. Operands missing from the input read as 0, so
    // the last operation still runs whole.
    while (input.any_left() && pair.run(input.byte(), input)) {
    }
  }
  // Needed after a verdict too, as a failure can leave the file open.
  end_run();
  return 0;
}
