// Fuzzes the reply scan behind yes_no: every vector path this CPU runs
// must take what the scalar path takes, and the scalar path what a model
// of the rule, written token by token, takes.
//
// Both ways of comparing letters, byte for byte and in either case.
//
// Input: one byte that says where the output differs (0: nowhere, else the
// byte at that place, counted from the end of the first group, has its
// case bit flipped), then pieces: a byte below 0xF0 picks one of a few
// YES/NO-like pieces, any other byte stands for a byte that is no part of a
// reply (NUL, Ctrl-Z, a vertical tab, a letter with bit 7 set, ...).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "input_bytes.h"
#include "checker/scan_path.h"
#include "reply_scan.h"
#include "reply_model.h"

namespace {

using checker::stock::EqualReplies;
using checker::stock::LetterCase;
using checker::stock::REPLY_GROUP;

using namespace checker::testing::reply_model;

EqualReplies scan(checker::ScanPath path, const std::string& answer, const std::string& output,
                  LetterCase letters) {
  return checker::stock::equal_replies_on(path, reinterpret_cast<const unsigned char*>(answer.data()),
                                           reinterpret_cast<const unsigned char*>(output.data()), answer.size(),
                                           letters);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const PIECES[] = {"YES", "NO", "yes", "no", "Yes", "nO", " ", "\n", "\r\n", "\t", "YES ",
                                       "NO\n", "YE", "N", "S", "O", "E", "Y", "  ", "\r"};
  static const char ODD[] = {'\0', '\x1a', '\x0b', '\x0c', '\xd9', '\xce', '\x19', 'a', 'Z', '\x7f'};
  checker::fuzzing::InputBytes input(data, size);
  std::size_t differs_at = input.byte();
  std::string answer;
  while (input.any_left()) {
    std::uint8_t pick = input.byte();
    if (pick < 0xF0)
      answer += PIECES[pick % std::size(PIECES)];
    else
      answer += ODD[(pick - 0xF0) % sizeof ODD];
  }
  std::string output = answer;
  if (differs_at != 0 && REPLY_GROUP + differs_at - 1 < output.size()) output[REPLY_GROUP + differs_at - 1] ^= 0x20;
  for (LetterCase letters : {LetterCase::same, LetterCase::either}) {
    EqualReplies expected = model(answer, output, letters);
    for (checker::ScanPath path : checker::available_scan_paths())
      if (scan(path, answer, output, letters) != expected) std::abort();
  }
  return 0;
}
