#!/usr/bin/env bash
# Writes the starting corpus of the reader and first_line fuzz targets from
# the first-line cases of the test tables. Each input is a printf format, so
# NUL, CR and Ctrl-Z are written as escapes. The layouts are described at
# the top of each harness.
set -euo pipefail
cd "$(dirname "$0")"

byte() { printf "\\x$(printf %02x "$1")"; }
two_bytes() { byte $(($1 & 255)); byte $(($1 >> 8)); }
length_of() { printf "$1" | wc -c; }
repeat() { local i; for ((i = 0; i < $2; i++)); do printf %s "$1"; done; }

line255=$(repeat a 255)
line256=$(repeat a 256)
line300=$(repeat x 300)

# first_line: NAME LOOK FAULTS OUTPUT ANSWER [OUTPUT_READ_LIMIT ANSWER_READ_LIMIT OUTPUT_ERROR ANSWER_ERROR]
first_line() {
  local dir=corpus/first_line
  mkdir -p "$dir"
  { byte "$2"; byte "$3"; byte "${6:-0}"; byte "${7:-0}"
    two_bytes "$(length_of "$4")"; two_bytes "${8:-0}"; two_bytes "${9:-0}"
    printf "$4"; printf "$5"; } >"$dir/$1"
}

# Looks: 0 plain, 7 colour UTF-8 terminal. Result files: 8 new, 16 existing,
# 24 unwritable, 32 the output, 40 the answer, 48 the input, 56 wrong count.
first_line crlf_pair            0  0 '42\r\n' '42\r\n'
first_line no_line_break        0  0 '42' '42\r\n'
first_line blank_lines_after    0  0 '42\r\n\r\n   \r\n' '42'
first_line trailing_space       0  0 '42 ' '42'
first_line leading_space        0  0 ' 42' '42'
first_line second_line          0  0 '42\n43' '42'
first_line answer_second_line   0  0 '42' '42\n7'
first_line both_empty           0  0 '' ''
first_line answer_missing       0  2 '' ''
first_line output_missing       0  1 '' '42'
first_line output_too_long      0  0 "$line300" 'x'
first_line answer_too_long      0  0 '42' "$line300"
first_line ctrl_z_after         0  0 '42\x1aXYZ' '42'
first_line lf_cr                0  0 'abc\n\rdef' 'abc'
first_line line_255             0  0 "$line255\r\n" "$line255"
first_line line_256             0  0 "$line256" "$line256"
first_line nul_bytes            0  0 '4\x002\r\n' '4\x002'
first_line blank_tail_tab       0  0 '42\t \r\n \n\t' '42'
first_line form_feed_tail       0  0 '42\r\n\x0c' '42'
first_line cr_only              0  0 '42\r43' '42\r'
first_line colour_utf8_terminal 7  0 '42\n' '42'
first_line colour_wrong_answer  7  0 '41' '42'
first_line result_new           8  0 '42' '42'
first_line result_existing      16 0 '43' '42'
first_line result_unwritable    24 0 '42' '42'
first_line result_is_output     32 0 '42' '42'
first_line result_is_answer     40 1 '' '42'
first_line result_is_input      48 4 '42' '42'
first_line wrong_count          63 0 '42' '42'
first_line read_by_bytes        0  0 '42\r\n  \r\n' '42\r\n' 1 1
first_line output_read_error    0  8 '42\r\n   ' '42' 3 0 4 0
first_line answer_read_error    4 16 '42' '42\r\n' 0 2 0 3
first_line size_fails           0 32 '42' '42'

# reader: NAME ROLE FLAGS READ_LIMIT NAME_LENGTH/2 CONTENT OPERATIONS [ERROR_OFFSET]
# Operations: 0 at_end, 1 current_char, 2 next_char, 3 skip_chars SET,
# 4 read_token SET SET, 5 skip_line_end, 6 read_line, 7 seek_end, 8 toggle
# reading past the end, 9 reset_current(true), 10 reopen, 11 close,
# 12 reset_current(false). SET: 0 empty, 1 blanks, 2 line ends, 3 digits,
# 4 one byte B, 5 a range A B, 6 {A, space} less B, 7 all; +8 complement,
# +16 with blanks, +32 without line ends.
reader() {
  local dir=corpus/reader
  mkdir -p "$dir"
  { byte "$2"; byte "$3"; byte "$4"; byte "$5"
    two_bytes "$(length_of "$6")"; two_bytes "${8:-0}"
    printf "$6"; printf "$7"; } >"$dir/$1"
}

reader ctrl_z_ends_line       1 0 0 0  'abc\x1adef' '\x06\x00\x02'
reader crlf_line              2 0 0 0  'abc\r\n' '\x06\x00\x07'
reader lf_cr_lines            0 0 0 0  'abc\n\rdef' '\x06\x06\x06\x00'
reader line_255               1 0 0 0  "$line255\r\n" '\x06\x07'
reader line_256_output        1 0 0 0  "$line256" '\x06'
reader line_256_answer        2 0 7 0  "$line256" '\x06'
reader blanks_to_end          1 0 0 0  '  \t\r\n ' '\x07\x00'
reader blanks_then_x          0 0 0 0  ' x' '\x07\x01\x02\x07'
reader tokens_by_blanks       2 0 3 0  '  12 345\t6\r\n7' '\x04\x01\x01\x04\x01\x01\x04\x01\x01\x04\x01\x01'
reader digits_then_letters    0 0 1 0  '123abc456' '\x03\x03\x04\x00\x03\x04\x0b\x00\x06'
reader read_past_end          2 0 0 0  'a' '\x02\x02'
reader read_past_end_allowed  0 4 0 0  'a' '\x02\x02\x02\x08\x02'
reader missing_answer         2 1 0 0  '' '\x06\x07\x02'
reader missing_output         1 1 0 0  '' '\x06'
reader size_fails             0 2 0 0  'abc' '\x06'
reader read_error             2 8 2 0  'abcdef\r\nxyz' '\x06\x06' 7
reader long_name              2 0 0 130 'x' '\x02\x02'
reader reopen_and_close       1 0 1 0  'ab\ncd' '\x06\x0a\x06\x0b\x02\x06'
reader reset_then_read        0 4 0 0  'abc' '\x09\x02\x06\x0c\x06'
reader nul_and_high_bytes     0 0 0 0  '\x00\xff\x80\r\n\x00' '\x04\x05\x01\x7f\x05\x00\x00\x06\x02\x02'
# A space put into the look-ahead is the next byte read, before the file's
# end and after an end mark put there by hand.
reader reset_current_space_before_end     0 0 0 0  'abc' '\x0c\x06'
reader reset_current_space_after_end_mark 0 4 0 0  '\x02' '\xcc\xc2\x61'

# protocol_report: NAME CHOICE TEXT_KIND BYTES (see protocol_report_fuzzer.cpp)
protocol_report() {
  local dir=corpus/protocol_report
  mkdir -p "$dir"
  { byte "$2"; byte "$3"; printf "$4"; } >"$dir/$1"
}
protocol_report icpc_wrong_answer      8  0 'expected 7, found 8'
protocol_report cms_controls           9  0 'a\x1b[31m\tb\xc2\xb0c\xff\x7f\xd0\xaf'
protocol_report ejudge_partial_score   26 4 'half\xff10'
protocol_report cms_russian_file_text  13 3 'answer.txt'
protocol_report validator_reject       19 0 'line 2, column 3'
protocol_report icpc_negative_points   24 2 ''
protocol_report cms_long_comment       9  0 "$(repeat 'я' 700)"

# reply_scan: NAME DIFFERS PIECES (see reply_scan_fuzzer.cpp): pieces 0 YES,
# 1 NO, 2 yes, 6 space, 7 LF, 8 CR LF, 9 tab, 12 YE; 0xF0 NUL, 0xF1 Ctrl-Z.
reply_scan() {
  local dir=corpus/reply_scan
  mkdir -p "$dir"
  { byte "$2"; printf "$3"; } >"$dir/$1"
}
reply_scan identical        0  "$(repeat '\x00\x06\x01\x07\x02\x09' 40)"
reply_scan crlf             0  "$(repeat '\x00\x06\x01\x08' 60)"
reply_scan differs_mid      64 "$(repeat '\x00\x06\x01\x07' 80)"
reply_scan ye_in_second     0  "$(repeat '\x00\x06\x01\x06' 30)\x0c\x06$(repeat '\x01\x06' 30)"
reply_scan nul_in_second    0  "$(repeat '\x00\x06\x01\x06' 30)\xf0$(repeat '\x01\x06' 30)"
