#pragma once

// The reply scan's rule written token by token: the model that the scan's
// tests and its fuzz target hold every path to. Test code only.

#include <algorithm>
#include <cstddef>
#include <string>

#include "reply_scan.h"

namespace checker::testing::reply_model {

using checker::stock::EqualReplies;
using checker::stock::LetterCase;
using checker::stock::REPLY_GROUP;

inline bool is_blank(char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }

inline char lower(char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte; }

// `token` is a reply, or with `cut`, the start of one.
inline bool is_reply(const std::string& token, bool cut) {
  std::string word;
  for (char byte : token) word += lower(byte);
  if (cut) return std::string("yes").starts_with(word) || std::string("no").starts_with(word);
  return word == "yes" || word == "no";
}

// Whether the first `size` bytes hold only replies and blanks, the last
// token perhaps cut at `size`.
inline bool holds_replies(const std::string& bytes, std::size_t size) {
  std::size_t i = 0;
  while (i < size) {
    if (is_blank(bytes[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < size && !is_blank(bytes[end])) ++end;
    if (!is_reply(bytes.substr(i, end - i), end == size)) return false;
    i = end;
  }
  return true;
}

// The output's bytes stand for the answer's from `from` on, for `size` bytes.
inline bool shared(const std::string& answer, const std::string& output, std::size_t from, std::size_t size,
            LetterCase letters) {
  for (std::size_t i = from; i < from + size; ++i) {
    bool letter = std::string("yesnoYESNO").find(answer[i]) != std::string::npos;
    bool other_case = letters == LetterCase::either && letter && lower(answer[i]) == lower(output[i]);
    if (answer[i] != output[i] && !other_case) return false;
  }
  return true;
}

// The rule, token by token: the longest run of whole groups that the two
// share and that holds replies, cut after its last blank.
inline EqualReplies model(const std::string& answer, const std::string& output, LetterCase letters = LetterCase::same) {
  std::size_t count = std::min(answer.size(), output.size());
  std::size_t groups = 0;
  while (count - groups >= REPLY_GROUP && shared(answer, output, groups, REPLY_GROUP, letters) &&
         holds_replies(answer, groups + REPLY_GROUP))
    groups += REPLY_GROUP;
  EqualReplies taken;
  taken.length = groups;
  while (taken.length > 0 && !is_blank(answer[taken.length - 1])) --taken.length;
  for (std::size_t i = 0; i < taken.length; ++i)
    taken.replies += !is_blank(answer[i]) && (i == 0 || is_blank(answer[i - 1]));
  return taken;
}

}  // namespace checker::testing::reply_model
