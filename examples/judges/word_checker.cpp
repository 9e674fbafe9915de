// Accepts the output when its first token is exactly the answer's first
// token and nothing but blanks follows it. Its comment is plain ASCII, so
// every judge shows it as written: English is what the other protocols
// write, and the library's own texts follow CHECKER_LANGUAGE.

#include <string>

#include <checker/checker.h>

using namespace checker;

void checker::check() {
  ShortString answer = answer_file.read_token(answer_file.blanks(), answer_file.blanks());
  ShortString output = output_file.read_token(output_file.blanks(), output_file.blanks());
  if (answer == output) finish(ResultCode::ok, "");  // finish turns this into wrong_format if more follows
  std::string comment = "expected ";
  comment.append(answer.view()).append(", found ").append(output.view());
  finish(ResultCode::wrong_answer, comment);
}
