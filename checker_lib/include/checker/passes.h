#pragma once

// Multi-pass problems (ICPC): after a pass the output validator may ask for
// another, with an input it writes; the submission is run again on that
// input and the validator called again with it as its input file. The
// feedback directory is all that lasts between passes, so the library keeps
// there, in a file of its own (`.checker-pass`), the number of the pass to
// come and the values the validator saves for it. The judge message of each
// pass is appended to judgemessage.txt after the earlier passes' ones.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checker/check_file.h"
#include "checker/format.h"

namespace checker {

/// The input of the next pass, as the validator builds it: text and numbers
/// appended in the order written, as an interactor writes to a program.
class PassInput {
 public:
  /// Appends `text`; cannot fail but for memory.
  void write(std::string_view text) { bytes_.append(text); }
  /// Appends `text` and a line end (LF); cannot fail but for memory.
  void write_line(std::string_view text = {}) {
    write(text);
    bytes_.push_back('\n');
  }
  /// Appends an integer in decimal; cannot fail but for memory.
  void write(std::int64_t value) { format("{}", value); }
  /// Appends an integer in decimal; cannot fail but for memory.
  void write(int value) { format("{}", value); }
  /// Appends an integer in decimal; cannot fail but for memory.
  void write(std::uint64_t value) { format("{}", value); }
  /// Appends a real in the shortest form that reads back as the same
  /// double; cannot fail but for memory.
  void write(double value) { format("{}", value); }
  /// Appends the text `pattern` makes of `arguments` (checker::format's
  /// language); cannot fail but for memory.
  template <typename... Args>
  void format(fmt::format_string<Args...> pattern, Args&&... arguments) {
    bytes_.append(checker::format(pattern, std::forward<Args>(arguments)...));
  }
  /// The bytes written so far; cannot fail.
  std::string_view bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

/// Named values a validator keeps from one pass for the next: integers and
/// texts (any bytes). A name is 1 to 64 bytes of ASCII letters, digits, `_`
/// and `-`.
class PassState {
 public:
  /// Keeps `value` under `name` for the next pass, over any value of that
  /// name. A name that breaks the rule above ends the run with `fail`.
  void save(std::string_view name, std::int64_t value);
  /// Keeps the bytes `text` under `name` for the next pass, over any value
  /// of that name; fails as save does.
  void save_text(std::string_view name, std::string_view text);
  /// True when a value is kept under `name`; cannot fail.
  bool has(std::string_view name) const;
  /// The integer kept under `name`. None kept, or a text kept there, ends
  /// the run with `fail`: the validator's own mistake.
  std::int64_t load(std::string_view name) const;
  /// The text kept under `name`; none kept, or an integer kept there, ends
  /// the run with `fail`.
  std::string_view load_text(std::string_view name) const;

  /// One kept value; `is_text` tells which of the two it holds.
  struct Value {
    std::string name;        ///< the value's name
    bool is_text = false;    ///< a text (`text`), else an integer (`integer`)
    std::int64_t integer = 0;  ///< the integer; 0 for a text
    std::string text;        ///< the text's bytes; empty for an integer
  };
  /// Every kept value, in the order first saved; cannot fail.
  const std::vector<Value>& values() const { return values_; }

 private:
  const Value* find(std::string_view name) const;
  Value& place(std::string_view name);
  std::vector<Value> values_;
};

/// The number of this pass: 1 for the first, one more than the pass that
/// asked for it after. Always 1 outside ICPC. Cannot fail.
int pass_number();

/// The values the pass before this one kept (none on the first pass); what
/// this pass saves into it goes to the next pass when ask_for_next_pass is
/// called, and is dropped otherwise. Cannot fail.
PassState& pass_state();

/// A check of the next pass's input: it reads `input` (the written bytes
/// as an input file, in the strict layout, as an input validator reads its
/// input) and ends the run on any fault, as the typed reads do.
using PassInputCheck = void (*)(CheckFile& input);

/// Asks the judge for another pass on `next` and ends the run, never
/// returning: `next` goes to nextpass.in in the feedback directory (a new
/// file renamed over the name), pass_state() to the library's `.checker-pass`
/// beside it, and `comment` is appended to judgemessage.txt; the exit code is
/// 42. The blank-tail rule of finish comes first: output left after what was
/// read is the contestant's wrong_format, and the judging ends there with 43
/// and no nextpass.in. With `check`, the written input is read through it
/// first; a fault it finds is the jury's, a judge error (the exit of `fail`).
/// Under any protocol but ICPC the run ends with `fail`: multi-pass judging
/// is ICPC's only. A nextpass.in or a state file that cannot be written ends
/// the run with `fail`.
[[noreturn]] void ask_for_next_pass(const PassInput& next, std::string_view comment,
                                    PassInputCheck check = nullptr);

}  // namespace checker
