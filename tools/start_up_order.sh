#!/usr/bin/env bash
# Writes the functions a checker runs on a tiny test, in the order it first
# runs them, one symbol a line: the ordering file that lets the linker put
# the start-up path's code together (cmake/start_up_order.txt).
#
#   tools/start_up_order.sh CHECKER >cmake/start_up_order.txt
#
# CHECKER is an unstripped checker program built from this tree (for
# instance build/checkers/first_line/first_line); it runs under valgrind's
# lackey on an accepted tiny test under LC_ALL=C and C.UTF-8.
set -euo pipefail
checker=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/start-up-order.XXXXXX")
trap 'rm -rf "$work"' EXIT
printf '1\r\n' >"$work/input.txt"
printf '42\r\n' >"$work/answer.txt"
printf '42\r\n' >"$work/output.txt"
for locale in C C.UTF-8; do
  (cd "$work" && LC_ALL=$locale valgrind --tool=lackey --trace-mem=yes --log-file="$work/trace.$locale" \
    "$checker" input.txt output.txt answer.txt 2>/dev/null) || true
done
nm -n --defined-only "$checker" | awk '$2 ~ /^[tTwW]$/ { print $1, $3 }' >"$work/symbols"
entry=$(awk '$2 == "_start" { print $1; exit }' "$work/symbols")
echo "# The functions a tiny test runs, in the order it first runs them;"
echo "# made by tools/start_up_order.sh from $(basename "$checker")."
cat "$work/trace.C" "$work/trace.C.UTF-8" | awk -v entry="$entry" '
  function hex(text,   value, i) {
    value = 0
    for (i = 1; i <= length(text); ++i) value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
    return value
  }
  FNR == NR { address[NR] = hex($1); name[NR] = $2; count = NR; next }
  $1 == "I" {
    split($2, field, ",")
    at = hex(field[1])
    if (base == "") base = at - hex(entry)
    offset = at - base
    low = 1; high = count
    if (offset < address[1] || offset > address[count] + 65536) next
    while (low < high) { middle = int((low + high + 1) / 2); if (address[middle] <= offset) low = middle; else high = middle - 1 }
    if (!(name[low] in seen)) { seen[name[low]] = 1; print name[low] }
  }' "$work/symbols" - >"$work/order"
cat "$work/order"
# The C library picks each string function's variant by the CPU, and
# valgrind shows a CPU of its own: the AVX2 and EVEX variants of every
# family the trace called (memset and strcmp besides, which a native run
# calls where the trace did not) follow, for the CPUs judges run on.
families=$( (sed -n 's/^__\(mem[a-z]*\|str[a-z]*\|stp[a-z]*\|wcs[a-z]*\|wmem[a-z]*\|rawmem[a-z]*\)_\(avx\|avx2\|evex\|sse2\|sse42\|ssse3\).*/\1/p' "$work/order"
  echo memset; echo strcmp) | sort -u)
for family in $families; do
  awk -v family="$family" '$2 ~ "^__" family "_(avx2|evex)" && $2 !~ /_rtm/ { print $2 }' "$work/symbols"
done | grep -vxF -f "$work/order" || true
