// The output validator of "codec", a two-pass problem. Pass 1: the input is
// `encode` and a number n; the submission prints a word of 1 to 13
// lowercase letters, which becomes the input of pass 2, `decode` and that
// word, while n is kept in the pass state. Pass 2: the submission, run
// afresh, prints the number back; it is right when it is n.

#include <cstdint>
#include <string>

#include <checker/checker.h>
#include <checker/passes.h>

#include "../../codec_input.h"

using namespace checker;

void checker::check() {
  std::string mode = input_file.read_word();
  if (pass_number() == 1) {
    if (mode != "encode") finish(ResultCode::fail, "the input of pass 1 is not an encode one");
    std::int64_t number = input_file.read_integer(1, CODEC_LARGEST);
    std::string word = output_file.read_word(1, CODEC_LONGEST_WORD, CODEC_LETTERS);
    pass_state().save("number", number);
    PassInput next;
    next.write_line("decode");
    next.write_line(word);
    ask_for_next_pass(next, format("pass 1: {} encoded as {}", number, word), read_codec_input);
  }
  if (mode != "decode") finish(ResultCode::fail, "the input of a later pass is not a decode one");
  std::string word = input_file.read_word();
  std::int64_t expected = pass_state().load("number");
  std::int64_t found = output_file.read_integer();
  if (found != expected)
    finish(ResultCode::wrong_answer, format("pass 2: {} decoded as {}, not {}", word, found, expected));
  finish(ResultCode::ok, format("pass 2: {} decoded as {}", word, found));
}
