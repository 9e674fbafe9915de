// A validator that asks for passes as its input says, for the multi-pass
// tests: each input line is `PASS WHAT [ARGUMENT]`, and the line of this
// pass's number is done.
//   ask BYTES      asks for another pass on BYTES (`\n` for LF), its input
//                  checked to be one number from 1 to 100 on a line
//   keep           saves an integer, a text of any bytes and a second integer
//                  under one name twice, then asks for a pass on "1\n"
//   show           finishes with the values kept, as pass_state() holds them
//   load NAME      finishes with the integer kept under NAME
//   finish CODE    finishes with CODE
//   name BYTES     saves a value under the name BYTES

#include <cstdint>
#include <string>

#include <checker/checker.h>
#include <checker/passes.h>

using namespace checker;

namespace {

void read_small_number(CheckFile& input) {
  input.read_integer(1, 100);
  input.expect_line_end();
  input.expect_end();
}

// The bytes of `text` in hexadecimal, two digits each.
std::string hexadecimal(std::string_view text) {
  std::string digits;
  for (unsigned char byte : text) digits += format("{:02x}", byte);
  return digits;
}

std::string unescaped(std::string_view text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n') {
      bytes.push_back('\n');
      ++at;
    } else {
      bytes.push_back(text[at]);
    }
  }
  return bytes;
}

}  // namespace

void checker::check() {
  for (;;) {
    std::int64_t pass = input_file.read_integer();
    std::string what = input_file.read_word();
    std::string argument = unescaped(input_file.read_whole_line());
    if (!argument.empty() && argument.front() == ' ') argument.erase(0, 1);
    if (pass != pass_number()) continue;
    PassInput next;
    if (what == "ask") {
      next.write(argument);
      ask_for_next_pass(next, "asks", read_small_number);
    } else if (what == "keep") {
      pass_state().save("n", 7);
      pass_state().save_text("t", std::string("a b\nc\0\xff", 7));
      pass_state().save("m", -1);
      pass_state().save("m", std::int64_t{9223372036854775807});
      next.write(1);
      next.write_line();
      ask_for_next_pass(next, "kept");
    } else if (what == "show") {
      std::string shown;
      for (const PassState::Value& value : pass_state().values())
        shown += value.name + "=" + (value.is_text ? "x" + hexadecimal(value.text) : std::to_string(value.integer)) + ";";
      finish(ResultCode::ok, shown);
    } else if (what == "load") {
      finish(ResultCode::ok, std::to_string(pass_state().load(argument)));
    } else if (what == "finish") {
      finish(static_cast<ResultCode>(std::stoi(argument)), "pass " + std::to_string(pass));
    } else if (what == "name") {
      pass_state().save(argument, 1);
      finish(ResultCode::ok, "saved");
    }
  }
}
