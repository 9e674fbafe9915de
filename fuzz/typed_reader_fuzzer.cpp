// Fuzzes the typed reads of one judged file against the reference model of
// typed_reference.h: values, positions, and how each fault ends the run.
//
// Input: role, flags (1 strict layout, 2 the file cannot be read at offsets,
// bits 4-5 the scan path), most bytes one read delivers (0: no bound),
// length limit (0: the default), file length (2 bytes), the file's bytes,
// then the operations, each a byte and its arguments (the byte modulo 9).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "checker/check_file.h"
#include "console_capture.h"
#include "fresh_run.h"
#include "input_bytes.h"
#include "memory_files.h"
#include "typed_reference.h"

namespace checker::fuzzing {
namespace {

CheckFile& file_of(FileRole role) {
  switch (role) {
    case FileRole::input: return input_file;
    case FileRole::output: return output_file;
    case FileRole::answer: return answer_file;
  }
  // Reached only by a value that is none of the three enumerators.
  return input_file;
}

constexpr std::int64_t INTEGER_BOUNDS[] = {std::numeric_limits<std::int64_t>::min(), -1000, -1, 0, 1, 7,
                                           100000, std::numeric_limits<std::int64_t>::max()};
constexpr double REAL_BOUNDS[] = {-std::numeric_limits<double>::max(), -1e9, -1, 0, 0.5, 1, 1e9,
                                  std::numeric_limits<double>::max()};

// Keeps one library file and one reference model in step. Each operation is applied to the
// reference first, because its outcome tells step whether the library must go on or end the run,
// and with which code. After a fault the pair is done: run returns false and the caller's loop
// stops.
class TypedPair {
 public:
  TypedPair(FileRole role, TypedReference reference) : role_(role), library_(file_of(role)), reference_(std::move(reference)) {}

  // Runs a read on both; true when the run goes on.
  template <typename OnLibrary>
  bool step(TypedOutcome expected, OnLibrary on_library) {
    // Empty when the read came back normally; otherwise the code the run ended with.
    std::optional<int> exit_code = exit_code_of(on_library);
    if (expected == TypedOutcome::ok) {
      require(!exit_code, "the library ended the run where the reference goes on");
      // Compared after each successful step, so a read that gives the right value but consumes too
      // much or too little is caught at once.
      compare_position(library_.position(), reference_.position(), "position");
      return true;
    }
    require(exit_code.has_value(), "the library went on where the reference ends the run");
    // A fault in the input or answer file gives 5 whatever its kind. For the output, a value out
    // of range gives 1, while a malformed or too long one gives 2.
    int wanted = role_ != FileRole::output ? 5 : expected == TypedOutcome::out_of_range ? 1 : 2;
    require(*exit_code == wanted, "exit code");
    // The message must point at the start of the faulty value, not at the place where reading
    // stopped.
    TypedPosition where = reference_.value_position();
    std::string prefix = "line " + std::to_string(where.line) + ", column " + std::to_string(where.column) + ": ";
    std::string_view console = platform::fuzz::captured_console();
    require(console.find(prefix) != std::string_view::npos, "the message's position");
    if (expected == TypedOutcome::too_long)
      require(console.find("a value longer than") != std::string_view::npos, "the too-long message");
    return false;
  }

  void compare_position(const Position& got, const TypedPosition& wanted, std::string_view what) {
    require(got.line == wanted.line && got.column == wanted.column, what);
  }

  // Takes the operation's arguments from the same input that supplies the operations, so how many
  // bytes are consumed here decides where the next operation begins.
  bool run(std::uint8_t operation, InputBytes& input) {
    switch (operation % 9) {
      case 0: {
        // The two bounds are picked independently, so min may exceed max; the reference then finds
        // each well-formed integer out of range, and the library must agree.
        std::int64_t min = INTEGER_BOUNDS[input.byte() % 8], max = INTEGER_BOUNDS[input.byte() % 8];
        std::int64_t got = 0, wanted = 0;
        TypedOutcome expected = reference_.read_integer(min, max, wanted);
        bool going_on = step(expected, [&] { got = library_.read_integer(min, max); });
        if (going_on) require(got == wanted, "integer value");
        return going_on && value_position_matches();
      }
      case 1: {
        double min = REAL_BOUNDS[input.byte() % 8], max = REAL_BOUNDS[input.byte() % 8];
        // Gives -1 to 3: -1 asks for no particular number of fraction digits, 0 forbids the point,
        // and 1 to 3 demand exactly that many.
        int digits = static_cast<int>(input.byte() % 5) - 1;
        double got = 0, wanted = 0;
        TypedOutcome expected = reference_.read_real(min, max, digits, wanted);
        bool going_on = step(expected, [&] { got = library_.read_real(min, max, digits); });
        // Compares bits instead of using ==, which would take 0.0 and -0.0 as equal; a lenient
        // read of "-0" must keep its sign.
        if (going_on)
          require(std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(wanted), "real value");
        return going_on && value_position_matches();
      }
      case 2: {
        // min is 0 to 3 and max lies 0 to 7 above it, so unlike the numeric bounds these are never
        // reversed.
        std::size_t min = input.byte() % 4, max = min + input.byte() % 8;
        bool digits_only = input.byte() % 2;
        // The library gets a set of bytes and the reference a flag; both must come from
        // digits_only, or the two would apply different rules.
        CharSet allowed = digits_only ? CharSet{}.insert_range('0', '9') : ANY_BYTE;
        std::string got, wanted;
        TypedOutcome expected = reference_.read_word(min, max, digits_only, wanted);
        bool going_on = step(expected, [&] { got = library_.read_word(min, max, allowed); });
        if (going_on) require(got == wanted, "word");
        return going_on && value_position_matches();
      }
      case 3:
        return step(reference_.expect_space(), [&] { library_.expect_space(); });
      case 4:
        return step(reference_.expect_line_end(), [&] { library_.expect_line_end(); });
      case 5:
        return step(reference_.expect_end(), [&] { library_.expect_end(); });
      case 6:
        // Asks for the position without reading first, which checks that asking works between any
        // two operations and leaves later results unchanged.
        compare_position(library_.position(), reference_.position(), "position asked alone");
        return true;
      case 7:
        return read_integers(input);
      default:
        return value_position_matches();
    }
  }

  // A bulk read of up to 255 integers against as many single reads of the
  // reference: the same values up to the first fault, that fault ending the
  // run as the single read there would.
  bool read_integers(InputBytes& input) {
    // One pair of bounds serves the whole bulk read, as it does each single read of the reference.
    std::int64_t min = INTEGER_BOUNDS[input.byte() % 8], max = INTEGER_BOUNDS[input.byte() % 8];
    std::int64_t got[255];
    std::int64_t wanted[255];
    // One byte gives at most 255, which is the length of both arrays.
    std::size_t count = input.byte();
    std::size_t read = 0;
    // Stays ok when count is 0: the loop reads nothing and the library must succeed on an empty
    // span.
    TypedOutcome expected = TypedOutcome::ok;
    while (read < count && (expected = reference_.read_integer(min, max, wanted[read])) == TypedOutcome::ok) ++read;
    // One library call stands against all the reference's reads, so the position and any fault are
    // compared once, after the last of them.
    bool going_on = step(expected, [&] { library_.read_integers(std::span(got, count), min, max); });
    // Checked even when the run has ended: for "1 2 x" and a count of 3, read is 2 and the fault
    // is malformed, yet got must already hold 1 and 2.
    for (std::size_t i = 0; i < read; ++i) require(got[i] == wanted[i], "integer value of a bulk read");
    return going_on && value_position_matches();
  }

  // Returns true so that it can end a && chain; a mismatch is reported through require, not
  // through the result.
  bool value_position_matches() {
    compare_position(library_.value_position(), reference_.value_position(), "value position");
    return true;
  }

 private:
  FileRole role_;
  // Refers to the object file_of chose, so the layout and limit set on that object outside this
  // class apply to the reads here.
  CheckFile& library_;
  TypedReference reference_;
};

}  // namespace
}  // namespace checker::fuzzing

// Decodes the settings, opens the file in the library, builds a reference with the same settings
// and runs operations until the input is used up or a fault ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace checker::fuzzing;
  namespace memory = checker::platform::fuzz;
  InputBytes input(data, size);
  auto role = static_cast<checker::FileRole>(input.byte() % 3);
  std::uint8_t flags = input.byte();
  std::size_t read_limit = input.byte();
  std::size_t limit = input.byte();
  std::string bytes = input.bytes(input.two_bytes());

  start_fresh_run({});
  choose_scan_path(flags >> 4);
  memory::MemoryFile file{bytes, read_limit};
  // Set before the file is registered, since put_memory_file is handed the finished description.
  file.reads_at_offsets = (flags & 2) == 0;
  memory::put_memory_file("judged", file);
  checker::CheckFile& library = file_of(role);
  library.open("judged", role);
  library.set_layout((flags & 1) ? checker::Layout::strict : checker::Layout::lenient);
  if (limit != 0) library.set_length_limit(limit);

  // The reference knows nothing of Ctrl-Z, so its bytes are cut there: "12", Ctrl-Z, "3" becomes
  // "12". Without the mark, find gives npos and substr keeps the whole file.
  std::size_t mark = bytes.find('\x1A');
  TypedPair pair(role, TypedReference(bytes.substr(0, mark), (flags & 1) != 0,
                                      limit != 0 ? limit : checker::DEFAULT_LENGTH_LIMIT));
  // The operation byte is taken first, then run draws its arguments from what remains.
  while (input.any_left() && pair.run(input.byte(), input)) {
  }
  // The CheckFile outlives this call, so the layout and limit chosen by this input are put back to
  // their defaults.
  library.set_layout(checker::Layout::lenient);
  library.set_length_limit(checker::DEFAULT_LENGTH_LIMIT);
  end_run();
  return 0;
}
