// The reply scans for x86-64: SSE2, which every x86-64 CPU has, and AVX2,
// compiled for that instruction set function by function and run only
// where the CPU reports it: the library's choice of scan path decides that
// for every scan.
//
// For letters in either case both work the same way on a block of bytes
// (each has a cheaper scan of its own for an output that must hold the
// answer's very bytes, below). Each byte gets two bit sets:
// `is`, the one bit of its class (Y, E, S, N, O, blank), and `may_follow`,
// the bits of the classes that may come next (E after Y, blanks after S,
// Y, N and blanks after a blank, ...). A byte is in place when its `is`
// meets the `may_follow` of the byte before, shifted in across blocks; a
// byte of no class has neither set, so it is never in place and nothing is
// in place after it. A group is taken when every byte of it is in place and
// it equals the output's group. Bit 7 of `may_follow` marks Y and N, the
// bytes that start a reply, so that one mask counts them.

#include <immintrin.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "reply_scan.h"

namespace checker::stock {

namespace {

// The two bit sets of each class.
constexpr unsigned char IS_Y = 0x01, IS_E = 0x02, IS_S = 0x04, IS_N = 0x08, IS_O = 0x10,
                        IS_BLANK = 0x20;
constexpr unsigned char STARTS_REPLY = 0x80;
constexpr unsigned char AFTER_Y = IS_E | STARTS_REPLY, AFTER_E = IS_S, AFTER_S = IS_BLANK,
                        AFTER_N = IS_O | STARTS_REPLY, AFTER_O = IS_BLANK,
                        AFTER_BLANK = IS_Y | IS_N | IS_BLANK;

constexpr std::size_t GROUP = REPLY_GROUP;

// ---------------------------------------------------------------------------
// SSE2: the classes by byte compares, 16 bytes a step.

struct Sse2Sets {
  __m128i is;
  __m128i may_follow;
  __m128i letters;  // all ones on a reply's letters
};

Sse2Sets sets_sse2(__m128i block) {
  auto equal = [](__m128i a, char value) { return _mm_cmpeq_epi8(a, _mm_set1_epi8(value)); };
  auto bits = [](__m128i lanes, unsigned char value) {
    return _mm_and_si128(lanes, _mm_set1_epi8(static_cast<char>(value)));
  };
  // `| 0x20` maps exactly the two cases of a letter onto the lower one.
  __m128i folded = _mm_or_si128(block, _mm_set1_epi8(0x20));
  __m128i y = equal(folded, 'y'), e = equal(folded, 'e'), s = equal(folded, 's'),
          n = equal(folded, 'n'), o = equal(folded, 'o');
  __m128i blank = _mm_or_si128(_mm_or_si128(equal(block, ' '), equal(block, '\t')),
                               _mm_or_si128(equal(block, '\n'), equal(block, '\r')));
  __m128i is = _mm_or_si128(
      _mm_or_si128(_mm_or_si128(bits(y, IS_Y), bits(e, IS_E)), _mm_or_si128(bits(s, IS_S), bits(n, IS_N))),
      _mm_or_si128(bits(o, IS_O), bits(blank, IS_BLANK)));
  __m128i letters = _mm_or_si128(_mm_or_si128(_mm_or_si128(y, e), _mm_or_si128(s, n)), o);
  __m128i may_follow = _mm_or_si128(
      _mm_or_si128(_mm_or_si128(bits(y, AFTER_Y), bits(e, AFTER_E)),
                   _mm_or_si128(bits(_mm_or_si128(s, o), AFTER_S), bits(n, AFTER_N))),
      bits(blank, AFTER_BLANK));
  return {is, may_follow, letters};
}

// The bits in which the output's bytes differ from the answer's where they
// must not: any, or with either case allowed, the case bit of a letter.
template <LetterCase LETTERS>
__m128i differing_sse2(__m128i expected, __m128i found, __m128i letters) {
  __m128i differing = _mm_xor_si128(expected, found);
  if constexpr (LETTERS == LetterCase::either)
    differing = _mm_andnot_si128(_mm_and_si128(letters, _mm_set1_epi8(0x20)), differing);
  return differing;
}

template <LetterCase LETTERS>
EqualReplies reply_groups_sse2(const unsigned char* answer, const unsigned char* output,
                               std::size_t count) {
  constexpr std::size_t BLOCK = 16;
  EqualReplies taken;
  __m128i follows_last = _mm_set1_epi8(static_cast<char>(AFTER_BLANK));
  for (std::size_t at = 0; count - at >= GROUP; at += GROUP) {
    __m128i least = _mm_set1_epi8(-1), differing = _mm_setzero_si128();
    __m128i follows = follows_last;
    std::uint64_t starts = 0;
    for (std::size_t k = at; k < at + GROUP; k += BLOCK) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(answer + k));
      __m128i found = _mm_loadu_si128(reinterpret_cast<const __m128i*>(output + k));
      Sse2Sets sets = sets_sse2(block);
      __m128i before = _mm_or_si128(_mm_slli_si128(sets.may_follow, 1), _mm_srli_si128(follows, 15));
      least = _mm_min_epu8(least, _mm_and_si128(sets.is, before));
      differing = _mm_or_si128(differing, differing_sse2<LETTERS>(block, found, sets.letters));
      starts += static_cast<unsigned>(std::popcount(static_cast<unsigned>(_mm_movemask_epi8(sets.may_follow))));
      follows = sets.may_follow;
    }
    __m128i bad = _mm_or_si128(differing, _mm_cmpeq_epi8(least, _mm_setzero_si128()));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(bad, _mm_setzero_si128())) != 0xFFFF) break;
    follows_last = follows;
    taken.length = at + GROUP;
    taken.replies += starts;
  }
  return taken;
}

// SSE2 for an output that must hold the answer's very bytes, the common case
// of a right output. Once the two groups are equal (an XOR), only the
// answer's bytes need checking, and each against the byte before it, loaded
// one place back. The byte before is taken to be of a class, as it is
// wherever that matters: it is the start's blank or a byte of the groups
// taken, or of this group, which is taken only when that byte is in place
// too. Of a byte of a class, the blanks are the ones below 0x40.
//
// Each byte is compared with what the byte before asks for: the letter that
// must follow it (E after Y, S after E, O after N), a blank after a blank or
// a reply's end. Every blank stands as one value there, any other byte as
// itself; so one compare finds a letter of a reply in place, and a blank
// after a blank or a reply's end. The rest in place are Y and N after a
// blank. The replies are counted by their first letters, in byte counters
// summed once a call.
//
// The scan has two kinds of replies: those of most files, in upper case
// with spaces and LF between, and all replies, in either case with all four
// blanks. In the first, an LF stands as a space (the bits they differ in
// flipped) and the byte before asks for a space where no letter must follow.
// In the second, `| 0x20` maps the two cases of a letter onto the lower
// one, exactly, and gives every byte its bit 5, so that a blank can stand
// as 0 and no other byte does. The first kind takes only groups the second
// takes (a lower-case letter, a tab or a CR is of no class there, never in
// place), in a fifth fewer instructions. A scan starts with the first kind
// and goes on with the second from the first group the first does not
// take, so that every group is decided exactly.

__m128i load_sse2(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

enum class Replies : std::uint8_t { upper_case_spaces_and_line_feeds, all };

// The decision about a group, block by block, in byte counters a lane: a
// byte in place is either as the byte before asks (`followed` counts those)
// or a reply's first letter after a blank (`starts`), never both, so a
// group is in place when each lane counts one byte a block. `differing`
// gathers the bits in which the output's bytes differ.
struct SameBlocksSse2 {
  __m128i followed, starts, differing;
};

template <Replies REPLIES>
[[gnu::always_inline]] inline void same_block_sse2(SameBlocksSse2& blocks, const unsigned char* answer,
                                                   __m128i before, const unsigned char* output) {
  constexpr bool ALL = REPLIES == Replies::all;
  auto equal = [](__m128i a, char value) { return _mm_cmpeq_epi8(a, _mm_set1_epi8(value)); };
  const __m128i block = load_sse2(answer);
  blocks.differing = _mm_or_si128(blocks.differing, _mm_xor_si128(block, load_sse2(output)));
  // A letter of a reply as the bytes before ask for it: in upper case, or
  // in both cases folded.
  auto letter_of = [](char upper) { return ALL ? static_cast<char>(upper | 0x20) : upper; };
  const __m128i letter = ALL ? _mm_or_si128(block, _mm_set1_epi8(0x20)) : block;
  const __m128i letter_before = ALL ? _mm_or_si128(before, _mm_set1_epi8(0x20)) : before;
  // What the byte before asks for, and the byte as it stands for it. The
  // letters' masks carry the letter with the blank's value flipped in, so
  // that one XOR gives the blank's value where none is asked for.
  const char as_blank = ALL ? 0 : ' ';
  const __m128i asked = _mm_xor_si128(
      _mm_or_si128(
          _mm_or_si128(_mm_and_si128(equal(letter_before, letter_of('Y')), _mm_set1_epi8(letter_of('E') ^ as_blank)),
                       _mm_and_si128(equal(letter_before, letter_of('E')), _mm_set1_epi8(letter_of('S') ^ as_blank))),
          _mm_and_si128(equal(letter_before, letter_of('N')), _mm_set1_epi8(letter_of('O') ^ as_blank))),
      _mm_set1_epi8(as_blank));
  __m128i standing;
  if constexpr (ALL) {
    // '\t' | 4 is '\r', and no other byte but '\r' itself is.
    const __m128i blank = _mm_or_si128(_mm_or_si128(equal(block, ' '), equal(block, '\n')),
                                       equal(_mm_or_si128(block, _mm_set1_epi8(4)), '\r'));
    standing = _mm_andnot_si128(blank, letter);
  } else {
    standing = _mm_xor_si128(block, _mm_and_si128(equal(block, '\n'), _mm_set1_epi8('\n' ^ ' ')));
  }
  const __m128i y_or_n = _mm_or_si128(equal(letter, letter_of('Y')), equal(letter, letter_of('N')));
  const __m128i after_other = _mm_cmpgt_epi8(before, _mm_set1_epi8(0x3F));
  blocks.followed = _mm_add_epi8(blocks.followed, _mm_cmpeq_epi8(standing, asked));
  blocks.starts = _mm_add_epi8(blocks.starts, _mm_andnot_si128(after_other, y_or_n));
}

// The group at `answer` and `output`: whether it is taken, and if so the
// replies that start in it, added to `replies` (two counts, one a half).
// FIRST: the group at the start, where the byte before is the blank
// `before_start` holds in its first lane.
template <Replies REPLIES, bool FIRST>
bool same_group_sse2(const unsigned char* answer, const unsigned char* output, __m128i before_start,
                     __m128i& replies) {
  constexpr std::size_t BLOCK = 16;
  const __m128i zero = _mm_setzero_si128();
  SameBlocksSse2 blocks{zero, zero, zero};
#pragma GCC unroll 2
  for (std::size_t k = 0; k < GROUP; k += BLOCK)
    same_block_sse2<REPLIES>(blocks, answer + k, FIRST && k == 0 ? before_start : load_sse2(answer + k - 1),
                             output + k);
  // The counters count down, a lane's mask (all ones) added for each byte.
  const __m128i good = _mm_and_si128(_mm_cmpeq_epi8(_mm_add_epi8(blocks.followed, blocks.starts),
                                                    _mm_set1_epi8(-static_cast<char>(GROUP / BLOCK))),
                                     _mm_cmpeq_epi8(blocks.differing, zero));
  if (_mm_movemask_epi8(good) != 0xFFFF) return false;
  replies = _mm_add_epi64(replies, _mm_sad_epu8(_mm_sub_epi8(zero, blocks.starts), zero));
  return true;
}

// The groups taken from `at` on (a multiple of GROUP) as REPLIES: where
// they end.
template <Replies REPLIES>
std::size_t same_run_sse2(const unsigned char* answer, const unsigned char* output, std::size_t count,
                          std::size_t at, __m128i before_start, __m128i& replies) {
  if (at == 0) {
    if (count < GROUP || !same_group_sse2<REPLIES, true>(answer, output, before_start, replies)) return 0;
    at = GROUP;
  }
  for (; count - at >= GROUP; at += GROUP)
    if (!same_group_sse2<REPLIES, false>(answer + at, output + at, before_start, replies)) break;
  return at;
}

EqualReplies same_groups_sse2(const unsigned char* answer, const unsigned char* output, std::size_t count) {
  EqualReplies taken;
  if (count < GROUP) return taken;
  // The first block's bytes one place back: a blank before the start.
  const __m128i before_start = _mm_or_si128(_mm_slli_si128(load_sse2(answer), 1), _mm_cvtsi32_si128(' '));
  __m128i replies = _mm_setzero_si128();
  taken.length = same_run_sse2<Replies::upper_case_spaces_and_line_feeds>(answer, output, count, 0, before_start, replies);
  taken.length = same_run_sse2<Replies::all>(answer, output, count, taken.length, before_start, replies);
  taken.replies = static_cast<std::uint64_t>(_mm_cvtsi128_si64(replies)) +
                  static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(replies, replies)));
  return taken;
}

// ---------------------------------------------------------------------------
// AVX2: the classes by table look-ups, 32 bytes a step. A byte's class code
// is CODE_LOW[its low four bits] & CODE_HIGH[its bits 3 to 6]: each class is
// exactly the bytes both tables give its bits for (a look-up yields 0 for a
// byte with bit 7 set). The code's low four bits then pick the two bit sets
// from two more tables.

constexpr unsigned char CODE_Y = 0x01, CODE_E = 0x02, CODE_S = 0x05, CODE_N = 0x04, CODE_O = 0x06,
                        CODE_BLANK = 0x08;

constexpr unsigned char code_of(unsigned char byte) {
  switch (byte) {
    case ' ': case '\t': case '\n': case '\r': return CODE_BLANK;
    case 'Y': case 'y': return CODE_Y;
    case 'E': case 'e': return CODE_E;
    case 'S': case 's': return CODE_S;
    case 'N': case 'n': return CODE_N;
    case 'O': case 'o': return CODE_O;
    default: return 0;
  }
}

constexpr unsigned low_index(unsigned byte) { return byte & 15u; }
constexpr unsigned high_index(unsigned byte) { return (byte >> 3) & 15u; }

struct CodeTables {
  std::array<unsigned char, 16> low{}, high{};
};

// The two look-up tables whose entries, ANDed, give every byte below 0x80
// its `class_of`: each byte's bits set in the entries of its low and high
// index.
template <typename ClassOf>
constexpr CodeTables nibble_tables(ClassOf class_of) {
  CodeTables tables;
  for (unsigned byte = 0; byte < 128; ++byte) {
    tables.low[low_index(byte)] |= class_of(static_cast<unsigned char>(byte));
    tables.high[high_index(byte)] |= class_of(static_cast<unsigned char>(byte));
  }
  return tables;
}

// Whether `tables` give every byte exactly its `class_of` (a byte from 0x80
// up looks up nothing, as the shuffle gives it).
template <typename ClassOf>
constexpr bool tables_are_exact(const CodeTables& tables, ClassOf class_of) {
  for (unsigned byte = 0; byte < 256; ++byte) {
    unsigned char looked_up =
        byte >= 128 ? 0 : static_cast<unsigned char>(tables.low[low_index(byte)] & tables.high[high_index(byte)]);
    if (looked_up != class_of(static_cast<unsigned char>(byte))) return false;
  }
  return true;
}

constexpr CodeTables CODES = nibble_tables(code_of);
static_assert(tables_are_exact(CODES, code_of), "the two look-ups must give every byte its class code exactly");

constexpr std::array<unsigned char, 16> sets_by_code(bool following) {
  std::array<unsigned char, 16> sets{};
  sets[CODE_Y] = following ? AFTER_Y : IS_Y;
  sets[CODE_E] = following ? AFTER_E : IS_E;
  sets[CODE_S] = following ? AFTER_S : IS_S;
  sets[CODE_N] = following ? AFTER_N : IS_N;
  sets[CODE_O] = following ? AFTER_O : IS_O;
  sets[CODE_BLANK] = following ? AFTER_BLANK : IS_BLANK;
  return sets;
}

constexpr std::array<unsigned char, 16> IS_BY_CODE = sets_by_code(false);
constexpr std::array<unsigned char, 16> FOLLOW_BY_CODE = sets_by_code(true);

// The case bit on a reply's letters, for an output that may have them in
// either case.
constexpr std::array<unsigned char, 16> case_bits_by_code() {
  std::array<unsigned char, 16> bits{};
  for (unsigned char code : {CODE_Y, CODE_E, CODE_S, CODE_N, CODE_O}) bits[code] = 0x20;
  return bits;
}

constexpr std::array<unsigned char, 16> CASE_BIT_BY_CODE = case_bits_by_code();

struct Avx2Tables {
  __m256i code_low, code_high, is, may_follow, case_bit, low_bits;

  __attribute__((target("avx2"))) static __m256i table(const std::array<unsigned char, 16>& bytes) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data())));
  }

  __attribute__((target("avx2"))) Avx2Tables()
      : code_low(table(CODES.low)),
        code_high(table(CODES.high)),
        is(table(IS_BY_CODE)),
        may_follow(table(FOLLOW_BY_CODE)),
        case_bit(table(CASE_BIT_BY_CODE)),
        low_bits(_mm256_set1_epi8(15)) {}

  __attribute__((target("avx2"))) __m256i code(__m256i block) const {
    __m256i high = _mm256_and_si256(_mm256_srli_epi16(block, 3), low_bits);
    return _mm256_and_si256(_mm256_shuffle_epi8(code_low, block), _mm256_shuffle_epi8(code_high, high));
  }
};

// `sets` moved up a byte, the last byte of `previous` in front.
__attribute__((target("avx2"))) __m256i after_previous(__m256i sets, __m256i previous) {
  return _mm256_alignr_epi8(sets, _mm256_permute2x128_si256(previous, sets, 0x21), 15);
}

__attribute__((target("avx2"))) __m256i load(const unsigned char* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// As differing_sse2, for 32 bytes whose class codes are `codes`.
template <LetterCase LETTERS>
__attribute__((target("avx2"))) __m256i differing_avx2(const Avx2Tables& tables, __m256i expected,
                                                       const unsigned char* found, __m256i codes) {
  __m256i differing = _mm256_xor_si256(expected, load(found));
  if constexpr (LETTERS == LetterCase::either)
    differing = _mm256_andnot_si256(_mm256_shuffle_epi8(tables.case_bit, codes), differing);
  return differing;
}

__attribute__((target("avx2"))) std::uint64_t starts_avx2(__m256i first, __m256i second) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(first)) |
         std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(second))} << 32;
}

// Four blocks a group, written out: the compiler keeps every table and set
// in registers.
template <LetterCase LETTERS>
__attribute__((target("avx2,popcnt"))) EqualReplies reply_groups_avx2(const unsigned char* answer,
                                                               const unsigned char* output,
                                                               std::size_t count) {
  static_assert(GROUP == 4 * 32);
  const Avx2Tables tables;
  EqualReplies taken;
  __m256i follows_last = _mm256_set1_epi8(static_cast<char>(AFTER_BLANK));
  for (std::size_t at = 0; count - at >= GROUP; at += GROUP) {
    const unsigned char* bytes = answer + at;
    __m256i x0 = load(bytes), x1 = load(bytes + 32), x2 = load(bytes + 64), x3 = load(bytes + 96);
    __m256i c0 = tables.code(x0), c1 = tables.code(x1), c2 = tables.code(x2), c3 = tables.code(x3);
    __m256i f0 = _mm256_shuffle_epi8(tables.may_follow, c0), f1 = _mm256_shuffle_epi8(tables.may_follow, c1),
            f2 = _mm256_shuffle_epi8(tables.may_follow, c2), f3 = _mm256_shuffle_epi8(tables.may_follow, c3);
    __m256i t0 = _mm256_and_si256(_mm256_shuffle_epi8(tables.is, c0), after_previous(f0, follows_last));
    __m256i t1 = _mm256_and_si256(_mm256_shuffle_epi8(tables.is, c1), after_previous(f1, f0));
    __m256i t2 = _mm256_and_si256(_mm256_shuffle_epi8(tables.is, c2), after_previous(f2, f1));
    __m256i t3 = _mm256_and_si256(_mm256_shuffle_epi8(tables.is, c3), after_previous(f3, f2));
    __m256i least = _mm256_min_epu8(_mm256_min_epu8(t0, t1), _mm256_min_epu8(t2, t3));
    const unsigned char* found = output + at;
    __m256i differing = _mm256_or_si256(
        _mm256_or_si256(differing_avx2<LETTERS>(tables, x0, found, c0),
                        differing_avx2<LETTERS>(tables, x1, found + 32, c1)),
        _mm256_or_si256(differing_avx2<LETTERS>(tables, x2, found + 64, c2),
                        differing_avx2<LETTERS>(tables, x3, found + 96, c3)));
    __m256i bad = _mm256_or_si256(differing, _mm256_cmpeq_epi8(least, _mm256_setzero_si256()));
    if (!_mm256_testz_si256(bad, bad)) break;
    taken.replies += static_cast<unsigned>(std::popcount(starts_avx2(f0, f1)) + std::popcount(starts_avx2(f2, f3)));
    taken.length = at + GROUP;
    follows_last = f3;
  }
  return taken;
}

// ---------------------------------------------------------------------------
// AVX2 for an output that must hold the answer's very bytes, the common case
// of a right output. Once the two groups are equal (an XOR), only the
// answer's bytes need classifying, and that in fewer steps than above:
//
// - a byte's class bit comes straight from two look-ups, SAME_LOW[its low
//   four bits] & SAME_HIGH[its bits 3 to 6], one bit per class, so no
//   third table turns a code into it;
// - what may follow the byte before is looked up from that byte itself,
//   loaded one byte back, instead of shifted in across lanes. That look-up
//   is right only for bytes of a class (one look-up by the low four bits,
//   a tab first raised to LF, which shares its low four bits with Y), and
//   that is enough: a byte of no class has no class bit, so it is out of
//   place where it stands, whatever its own look-up says about the next;
// - bit 7 marks the last letter of a reply (S, O), counted by one mask.
//   The replies that start within the groups taken are the replies that
//   end there, and one more when the last byte is within a reply.

constexpr unsigned char SAME_Y = 0x01, SAME_N = 0x02, SAME_E = 0x04, SAME_BLANK = 0x08, SAME_S = 0x10,
                        SAME_O = 0x20, SAME_ENDS_REPLY = 0x80;

constexpr unsigned char same_class_of(unsigned char byte) {
  switch (byte) {
    case ' ': case '\t': case '\n': case '\r': return SAME_BLANK;
    case 'Y': case 'y': return SAME_Y;
    case 'E': case 'e': return SAME_E;
    case 'S': case 's': return SAME_S | SAME_ENDS_REPLY;
    case 'N': case 'n': return SAME_N;
    case 'O': case 'o': return SAME_O | SAME_ENDS_REPLY;
    default: return 0;
  }
}

constexpr CodeTables SAME_CLASSES = nibble_tables(same_class_of);
static_assert(tables_are_exact(SAME_CLASSES, same_class_of),
              "the two look-ups must give every byte its class bits exactly");

// A tab is raised to LF before the look-up of what may follow: the two are
// blanks alike, and LF's low four bits are no letter's.
constexpr unsigned char RAISED_TAB = '\n';

constexpr unsigned char same_follow_of(unsigned char byte) {
  switch (same_class_of(byte) & ~SAME_ENDS_REPLY) {
    case SAME_Y: return SAME_E;
    case SAME_E: return SAME_S;
    case SAME_N: return SAME_O;
    case SAME_S:
    case SAME_O: return SAME_BLANK;
    case SAME_BLANK: return SAME_Y | SAME_N | SAME_BLANK;
    default: return 0;
  }
}

constexpr std::array<unsigned char, 16> same_follow_table() {
  std::array<unsigned char, 16> follows{};
  for (unsigned byte = RAISED_TAB; byte < 128; ++byte) follows[low_index(byte)] |= same_follow_of(static_cast<unsigned char>(byte));
  return follows;
}

constexpr std::array<unsigned char, 16> SAME_FOLLOWS = same_follow_table();

constexpr bool same_follows_are_right() {
  for (unsigned byte = 0; byte < 128; ++byte) {
    if (same_class_of(static_cast<unsigned char>(byte)) == 0) continue;
    unsigned raised = byte < RAISED_TAB ? RAISED_TAB : byte;
    if (SAME_FOLLOWS[low_index(raised)] != same_follow_of(static_cast<unsigned char>(byte))) return false;
  }
  return true;
}
static_assert(same_follows_are_right(), "every byte of a class must look up what may follow it");

struct SameTables {
  __m256i low, high, follows, low_bits, raised_tab;

  __attribute__((target("avx2"))) SameTables()
      : low(Avx2Tables::table(SAME_CLASSES.low)),
        high(Avx2Tables::table(SAME_CLASSES.high)),
        follows(Avx2Tables::table(SAME_FOLLOWS)),
        low_bits(_mm256_set1_epi8(15)),
        raised_tab(_mm256_set1_epi8(static_cast<char>(RAISED_TAB))) {}

  __attribute__((target("avx2"))) __m256i classes(__m256i block) const {
    __m256i high_bits = _mm256_and_si256(_mm256_srli_epi16(block, 3), low_bits);
    return _mm256_and_si256(_mm256_shuffle_epi8(low, block), _mm256_shuffle_epi8(high, high_bits));
  }

  // What may follow each byte of `before`, which holds bytes of a class.
  __attribute__((target("avx2"))) __m256i following(__m256i before) const {
    return _mm256_shuffle_epi8(follows, _mm256_max_epu8(before, raised_tab));
  }
};

// The decision about one 32-byte block: its bytes in place (`least`
// takes their lowest), the bits in which the output differs, the ends of
// replies. `before` holds the bytes one place back.
struct SameBlocks {
  __m256i least, differing;
  std::uint64_t ends = 0;
};

__attribute__((target("avx2,popcnt"))) void same_block(const SameTables& tables, SameBlocks& blocks,
                                                       __m256i block, __m256i before, const unsigned char* found) {
  __m256i classes = tables.classes(block);
  blocks.least = _mm256_min_epu8(blocks.least, _mm256_and_si256(classes, tables.following(before)));
  blocks.differing = _mm256_or_si256(blocks.differing, _mm256_xor_si256(block, load(found)));
  blocks.ends += static_cast<unsigned>(std::popcount(static_cast<std::uint32_t>(_mm256_movemask_epi8(classes))));
}

__attribute__((target("avx2,popcnt"))) EqualReplies same_groups_avx2(const unsigned char* answer,
                                                                    const unsigned char* output, std::size_t count) {
  static_assert(GROUP == 4 * 32);
  const SameTables tables;
  EqualReplies taken;
  if (count < GROUP) return taken;
  // The first block's bytes one place back: a blank before the start.
  __m256i first = load(answer);
  __m256i first_before =
      _mm256_alignr_epi8(first, _mm256_permute2x128_si256(_mm256_set1_epi8(' '), first, 0x21), 15);
  for (std::size_t at = 0; count - at >= GROUP; at += GROUP) {
    const unsigned char* bytes = answer + at;
    const unsigned char* found = output + at;
    SameBlocks blocks{_mm256_set1_epi8(-1), _mm256_setzero_si256()};
    same_block(tables, blocks, load(bytes), at == 0 ? first_before : load(bytes - 1), found);
    same_block(tables, blocks, load(bytes + 32), load(bytes + 31), found + 32);
    same_block(tables, blocks, load(bytes + 64), load(bytes + 63), found + 64);
    same_block(tables, blocks, load(bytes + 96), load(bytes + 95), found + 96);
    __m256i bad = _mm256_or_si256(blocks.differing, _mm256_cmpeq_epi8(blocks.least, _mm256_setzero_si256()));
    if (!_mm256_testz_si256(bad, bad)) break;
    taken.replies += blocks.ends;
    taken.length = at + GROUP;
  }
  // A reply the groups' end cuts started within them, and has no end there.
  if (taken.length > 0 && (same_class_of(answer[taken.length - 1]) & (SAME_Y | SAME_E | SAME_N)) != 0)
    ++taken.replies;
  return taken;
}

EqualReplies reply_scan_sse2(const unsigned char* answer, const unsigned char* output, std::size_t count,
                             LetterCase letters) {
  if (letters == LetterCase::either) return reply_groups_sse2<LetterCase::either>(answer, output, count);
  return same_groups_sse2(answer, output, count);
}

EqualReplies reply_scan_avx2(const unsigned char* answer, const unsigned char* output, std::size_t count,
                             LetterCase letters) {
  if (letters == LetterCase::either) return reply_groups_avx2<LetterCase::either>(answer, output, count);
  return same_groups_avx2(answer, output, count);
}

}  // namespace

ReplyKernel reply_kernel(ScanPath path) {
  switch (path) {
    case ScanPath::sse2:
      return reply_scan_sse2;
    case ScanPath::avx2:
      return reply_scan_avx2;
    case ScanPath::scalar:
      break;
  }
  return nullptr;
}

}  // namespace checker::stock
