#include "reply_scan.h"

#include <array>

namespace checker::stock {

namespace {

// What a byte is to a reply scan: one of the five letters, in either case,
// a blank, or anything else.
enum ReplyClass : unsigned char { other, y, e, s, n, o, blank, CLASSES };

constexpr std::array<unsigned char, 256> reply_classes() {
  std::array<unsigned char, 256> classes{};
  for (unsigned char byte : {' ', '\t', '\n', '\r'}) classes[byte] = blank;
  const char* letters = "yesno";
  for (unsigned char k = 0; k < 5; ++k) {
    classes[static_cast<unsigned char>(letters[k])] = static_cast<unsigned char>(y + k);
    classes[static_cast<unsigned char>(letters[k] - 'a' + 'A')] = static_cast<unsigned char>(y + k);
  }
  return classes;
}

constexpr std::array<unsigned char, 256> CLASS_OF = reply_classes();

// Whether a byte of class `next` may follow one of class `last` in replies
// and blanks: a reply starts after a blank, goes on letter by letter, and a
// blank follows its last letter. A byte of no class follows nothing.
constexpr bool may_follow(unsigned char last, unsigned char next) {
  switch (last) {
    case y: return next == e;
    case e: return next == s;
    case n: return next == o;
    case s:
    case o: return next == blank;
    case blank: return next == y || next == n || next == blank;
    default: return false;
  }
}

constexpr std::array<std::array<bool, CLASSES>, CLASSES> follow_table() {
  std::array<std::array<bool, CLASSES>, CLASSES> table{};
  for (unsigned char last = 0; last < CLASSES; ++last)
    for (unsigned char next = 0; next < CLASSES; ++next) table[last][next] = may_follow(last, next);
  return table;
}

constexpr auto FOLLOWS = follow_table();

// The scalar path: a byte at a time through the classes, a group at a time
// for the decision.
// Whether the output's byte stands for the answer's, as `letters` says.
bool same_byte(unsigned char expected, unsigned char found, LetterCase letters) {
  if (expected == found) return true;
  unsigned char kind = CLASS_OF[expected];
  return letters == LetterCase::either && kind != other && kind != blank && (expected ^ found) == 0x20;
}

EqualReplies scalar_groups(const unsigned char* answer, const unsigned char* output,
                           std::size_t count, LetterCase letters) {
  EqualReplies taken;
  unsigned char last = blank;
  for (std::size_t at = 0; count - at >= REPLY_GROUP; at += REPLY_GROUP) {
    unsigned char state = last;
    std::uint64_t starts = 0;
    bool good = true;
    for (std::size_t i = at; i < at + REPLY_GROUP; ++i) {
      unsigned char next = CLASS_OF[answer[i]];
      good &= FOLLOWS[state][next] && same_byte(answer[i], output[i], letters);
      starts += next == y || next == n;
      state = next;
    }
    if (!good) break;
    last = state;
    taken.length = at + REPLY_GROUP;
    taken.replies += starts;
  }
  return taken;
}

// Cuts the groups taken back to their last blank: the reply that runs up to
// their end, whole or not, is left for the caller, and so is its start.
EqualReplies cut_at_last_blank(const unsigned char* answer, EqualReplies groups) {
  while (groups.length > 0 && CLASS_OF[answer[groups.length - 1]] != blank) {
    unsigned char letter = CLASS_OF[answer[groups.length - 1]];
    groups.replies -= letter == y || letter == n;
    --groups.length;
  }
  return groups;
}

// Whether this CPU runs `path`, so that its kernel may run.
bool runs(ScanPath path) {
  for (ScanPath available : available_scan_paths())
    if (available == path) return true;
  return false;
}

}  // namespace

EqualReplies equal_replies_on(ScanPath path, const unsigned char* answer,
                              const unsigned char* output, std::size_t count, LetterCase letters) {
  ReplyKernel kernel = runs(path) ? reply_kernel(path) : nullptr;
  EqualReplies groups = kernel != nullptr ? kernel(answer, output, count, letters)
                                          : scalar_groups(answer, output, count, letters);
  return cut_at_last_blank(answer, groups);
}

EqualReplies equal_replies(const unsigned char* answer, const unsigned char* output,
                           std::size_t count, LetterCase letters) {
  ScanPath path = active_scan_path();
  if (path == ScanPath::scalar) return {};
  return equal_replies_on(path, answer, output, count, letters);
}

}  // namespace checker::stock
