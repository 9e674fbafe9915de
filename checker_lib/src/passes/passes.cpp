// Multi-pass judging under ICPC: the pass state kept in the feedback
// directory, the next pass's input, and the request that ends the run.

#include "checker/passes.h"

#include <charconv>
#include <initializer_list>
#include <string>

#include "checker/protocol.h"
#include "passes/pass_run.h"
#include "platform.h"
#include "protocol/call_steps.h"
#include "reader/check_file_access.h"
#include "reader/finding.h"
#include "run/run_context.h"
#include "texts/pass_texts.h"

namespace checker {

namespace detail {

namespace {

// What this run knows of its pass: filled by start_pass, read by the report.
struct PassRun {
  int number = 1;
  PassState state;
  std::string earlier_judge_message;
  std::string directory_path;  // the feedback directory, as the command line names it
  bool next_asked = false;
};

PassRun& this_pass() {
  static PassRun pass;
  return pass;
}

// `pattern` with its {} places filled by `parts`, in order. The texts here
// are built by hand rather than through format(), so that every checker,
// which carries this file for the ICPC protocol's sake, stays free of the
// formatting library's locale support and starts as quickly as it can.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> parts) {
  std::string text;
  auto part = parts.begin();
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] == '{' && at + 1 < pattern.size() && pattern[at + 1] == '}' && part != parts.end()) {
      text += *part++;
      ++at;
    } else {
      text += pattern[at];
    }
  }
  return text;
}

constexpr std::size_t MAX_NAME_LENGTH = 64;

bool is_name(std::string_view name) {
  if (name.empty() || name.size() > MAX_NAME_LENGTH) return false;
  for (char byte : name) {
    bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    if (!letter && !(byte >= '0' && byte <= '9') && byte != '_' && byte != '-') return false;
  }
  return true;
}

// The path of `name` in the directory `directory_path`.
std::string path_in(const std::string& directory_path, const char* name) {
  bool separated = !directory_path.empty() && platform::is_directory_separator(directory_path.back());
  return directory_path + (separated ? "" : "/") + name;
}

// The whole file `name` of the feedback directory: true with its bytes in
// `contents`, false when there is none; any other failure ends the run.
bool read_feedback_file(const std::string& directory_path, const char* name, std::string& contents) {
  std::string path = path_in(directory_path, name);
  platform::OpenedFile file = platform::open_for_reading(path.c_str());
  if (file.descriptor == -1) {
    if (file.failure == platform::OpenFailure::missing) return false;
    fail_with_comment(
        fill(detail::pass_texts::FEEDBACK_FILE_UNREADABLE, {name, platform::error_text(file.system_error)}));
  }
  contents.clear();
  unsigned char buffer[4096];
  for (;;) {
    std::int64_t count = platform::read_some(file.descriptor, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      platform::close_file(file.descriptor);
      fail_with_comment(
          fill(detail::pass_texts::FEEDBACK_FILE_UNREADABLE, {name, platform::error_text(static_cast<int>(-count))}));
    }
    contents.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(count));
  }
  platform::close_file(file.descriptor);
  return true;
}

// Reads the integer at the start of `text` up to `end_byte`, which is consumed.
bool take_integer(std::string_view& text, char end_byte, std::int64_t& value) {
  std::size_t end = text.find(end_byte);
  if (end == std::string_view::npos || end == 0) return false;
  auto [stop, error] = std::from_chars(text.data(), text.data() + end, value);
  if (error != std::errc{} || stop != text.data() + end) return false;
  text.remove_prefix(end + 1);
  return true;
}

bool take_word(std::string_view& text, std::string_view word) {
  if (text.substr(0, word.size()) != word) return false;
  text.remove_prefix(word.size());
  return true;
}

bool take_name(std::string_view& text, std::string& name) {
  std::size_t end = text.find(' ');
  if (end == std::string_view::npos || !is_name(text.substr(0, end))) return false;
  name = text.substr(0, end);
  text.remove_prefix(end + 1);
  return true;
}

// The state file's bytes: `pass N`, then `integer NAME VALUE` or
// `text NAME LENGTH` and the text's bytes, each ended by LF.
std::string state_file_bytes(int next_number, const PassState& state) {
  std::string bytes = "pass " + std::to_string(next_number) + "\n";
  for (const PassState::Value& value : state.values()) {
    if (value.is_text) bytes += "text " + value.name + " " + std::to_string(value.text.size()) + "\n" + value.text + "\n";
    else bytes += "integer " + value.name + " " + std::to_string(value.integer) + "\n";
  }
  return bytes;
}

bool parse_state_file(std::string_view text, int& number, PassState& state) {
  std::int64_t pass = 0;
  if (!take_word(text, "pass ") || !take_integer(text, '\n', pass) || pass < 2 || pass > 1000000) return false;
  number = static_cast<int>(pass);
  while (!text.empty()) {
    std::string name;
    std::int64_t value = 0;
    if (take_word(text, "integer ")) {
      if (!take_name(text, name) || !take_integer(text, '\n', value)) return false;
      state.save(name, value);
    } else if (take_word(text, "text ")) {
      if (!take_name(text, name) || !take_integer(text, '\n', value) || value < 0) return false;
      std::size_t length = static_cast<std::size_t>(value);
      if (text.size() <= length || text[length] != '\n') return false;
      state.save_text(name, text.substr(0, length));
      text.remove_prefix(length + 1);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

bool start_pass(ReportPlace& place, const char* directory_path) {
  PassRun& pass = this_pass();
  pass.directory_path = directory_path;
  std::string bytes;
  if (!place.feedback_entries.may_hold(PASS_STATE_FILE_NAME) ||
      !read_feedback_file(pass.directory_path, PASS_STATE_FILE_NAME, bytes))
    return false;
  if (!parse_state_file(bytes, pass.number, pass.state))
    fail_with_comment(fill(detail::pass_texts::NOT_A_PASS_STATE, {PASS_STATE_FILE_NAME}));
  read_feedback_file(pass.directory_path, "judgemessage.txt", pass.earlier_judge_message);
  // The state belongs to this run from here on: a run that asks for no further pass leaves
  // none behind, so the next judging in this directory starts at pass 1.
  int error = 0;
  if (!platform::remove_file_in_directory(place.feedback_directory, PASS_STATE_FILE_NAME, error))
    fail_with(LibraryText::feedback_remove_error, PASS_STATE_FILE_NAME, error);
  return true;
}

void remove_next_pass_input(ReportPlace& place) {
  int error = 0;
  if (place.feedback_entries.may_hold(NEXT_PASS_FILE_NAME) &&
      platform::entry_in_directory(place.feedback_directory, NEXT_PASS_FILE_NAME, {}) !=
          platform::DirectoryEntry::absent &&
      !platform::remove_file_in_directory(place.feedback_directory, NEXT_PASS_FILE_NAME, error))
    fail_with(LibraryText::feedback_remove_error, NEXT_PASS_FILE_NAME, error);
}

void add_pass_files(Outcome outcome, JudgeOutput& output) {
  PassRun& pass = this_pass();
  if (!pass.earlier_judge_message.empty())
    for (FeedbackFile& file : output.feedback_files)
      if (std::string_view(file.name) == "judgemessage.txt") file.contents.insert(0, pass.earlier_judge_message);
  if (pass.next_asked && outcome == Outcome::accepted)
    output.feedback_files.push_back({PASS_STATE_FILE_NAME, state_file_bytes(pass.number + 1, pass.state)});
}

}  // namespace detail

void PassState::save(std::string_view name, std::int64_t value) {
  Value& kept = place(name);
  kept.is_text = false;
  kept.integer = value;
  kept.text.clear();
}

void PassState::save_text(std::string_view name, std::string_view text) {
  Value& kept = place(name);
  kept.is_text = true;
  kept.integer = 0;
  kept.text = text;
}

bool PassState::has(std::string_view name) const { return find(name) != nullptr; }

std::int64_t PassState::load(std::string_view name) const {
  const Value* kept = find(name);
  if (kept == nullptr || kept->is_text) detail::fail_with_comment(detail::fill(detail::pass_texts::NO_SUCH_INTEGER, {name}));
  return kept->integer;
}

std::string_view PassState::load_text(std::string_view name) const {
  const Value* kept = find(name);
  if (kept == nullptr || !kept->is_text)
    detail::fail_with_comment(detail::fill("the pass state holds no text \"{}\"", {name}));
  return kept->text;
}

const PassState::Value* PassState::find(std::string_view name) const {
  for (const Value& value : values_)
    if (value.name == name) return &value;
  return nullptr;
}

PassState::Value& PassState::place(std::string_view name) {
  if (!detail::is_name(name))
    detail::fail_with_comment(detail::fill("\"{}\" is no name for a pass state value (1 to 64 letters, digits, _ and -)",
                                           {name.substr(0, detail::MAX_NAME_LENGTH + 1)}));
  for (Value& value : values_)
    if (value.name == name) return value;
  values_.push_back({std::string(name), false, 0, {}});
  return values_.back();
}

int pass_number() { return detail::this_pass().number; }

PassState& pass_state() { return detail::this_pass().state; }

void ask_for_next_pass(const PassInput& next, std::string_view comment, PassInputCheck check) {
  using namespace detail;
  if (active_protocol() != Protocol::icpc)
    fail_with_comment(fill("another pass was asked for under the {} protocol: multi-pass judging is ICPC's only",
                           {protocol_name(active_protocol())}));
  RunContext& run = this_run();
  Finding finding;
  finding.code = ResultCode::ok;
  finding.comment = comment;
  // What would turn the acceptance into another verdict comes first, so
  // that no nextpass.in stands beside a rejection: an interactor settles
  // its programs, and output left after what was read is rejected.
  if (run.end_interaction != nullptr) std::exchange(run.end_interaction, nullptr)(finding);
  if (finding.code != ResultCode::ok || !run.set_up.tail_file->seek_end()) end_run(finding);
  PassRun& pass = this_pass();
  int error = 0;
  if (!platform::replace_file_in_directory(run.set_up.place.feedback_directory, NEXT_PASS_FILE_NAME, next.bytes(),
                                           error))
    fail_with(LibraryText::feedback_write_error, NEXT_PASS_FILE_NAME, error);
  if (check != nullptr) {
    static CheckFile written;
    static std::string path;
    path = path_in(pass.directory_path, NEXT_PASS_FILE_NAME);
    written.open(path, FileRole::input);
    written.set_layout(Layout::strict);
    check(written);
    written.close();
  }
  pass.next_asked = true;
  end_run(finding);
}

}  // namespace checker
