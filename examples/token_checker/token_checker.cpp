// Accepts the output when its first token equals the answer's first token,
// ignoring ASCII case, and nothing but blanks follows it.

#include <algorithm>

#include <checker/checker.h>

using namespace checker;

static char ascii_lower(char byte) { return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte; }

void checker::check() {
  ShortString answer = answer_file.read_token(answer_file.blanks(), answer_file.blanks());
  ShortString output = output_file.read_token(output_file.blanks(), output_file.blanks());
  if (std::ranges::equal(answer.view(), output.view(), {}, ascii_lower, ascii_lower))
    finish(ResultCode::ok, "");  // finish turns this into wrong_format if more tokens follow
  finish(ResultCode::wrong_answer, ShortString("ожидалось ") + answer);  // UTF-8: each judge gets its encoding
}
