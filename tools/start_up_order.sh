#!/usr/bin/env bash
# Writes the functions a checker runs on a tiny test, in the order it first
# runs them, one symbol a line: the ordering file that lets the linker put
# the start-up path's code together (cmake/start_up_order.txt).
#
#   tools/start_up_order.sh CHECKER >cmake/start_up_order.txt
#
# CHECKER is an unstripped checker program built from this tree (for
# instance build/checkers/first_line/first_line); it runs under valgrind's
# lackey on an accepted tiny test under LC_ALL=C and C.UTF-8, then under
# the ICPC protocol.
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
# The same test under the ICPC protocol, in an empty feedback directory as
# judges give each run: its functions follow the native run's.
mkdir "$work/feedback"
(cd "$work" && LC_ALL=C valgrind --tool=lackey --trace-mem=yes --log-file="$work/trace.icpc" \
  "$checker" --protocol=icpc input.txt answer.txt feedback/ <output.txt 2>/dev/null) || true
# Functions by where they start; data (read-only data, data, zeroed data)
# by where they start and their size.
nm -n --defined-only "$checker" | awk '$2 ~ /^[tTwW]$/ { print $1, $3 }' >"$work/functions"
nm -n -S --defined-only "$checker" | awk 'NF == 4 && $3 ~ /^[rRdDbB]$/ { print $1, $2, $4 }' >"$work/data"
entry=$(awk '$2 == "_start" { print $1; exit }' "$work/functions")
echo "# The functions a tiny test runs, in the order it first runs them, then"
echo "# the data it reads or writes; made by tools/start_up_order.sh from $(basename "$checker")."
cat "$work/trace.C" "$work/trace.C.UTF-8" "$work/trace.icpc" | awk -v entry="$entry" '
  function hex(text,   value, i) {
    value = 0
    for (i = 1; i <= length(text); ++i) value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
    return value
  }
  # The index of the last of the `count` sorted `starts` at or below `offset`; 0 when none is.
  function below(starts, count, offset,   low, high, middle) {
    if (count == 0 || offset < starts[1]) return 0
    low = 1; high = count
    while (low < high) { middle = int((low + high + 1) / 2); if (starts[middle] <= offset) low = middle; else high = middle - 1 }
    return low
  }
  FILENAME == ARGV[1] { function_at[++functions] = hex($1); function_name[functions] = $2; next }
  FILENAME == ARGV[2] { data_at[++data] = hex($1); data_size[data] = hex($2); data_name[data] = $3; next }
  {
    split($2, field, ",")
    at = hex(field[1])
    if ($1 == "I") {
      if (base == "") base = at - hex(entry)
      i = below(function_at, functions, at - base)
      if (i > 0 && at - base < function_at[i] + 65536 && !(function_name[i] in seen)) {
        seen[function_name[i]] = 1
        print function_name[i]
      }
    } else if (base != "" && ($1 == "L" || $1 == "S" || $1 == "M")) {
      i = below(data_at, data, at - base)
      if (i > 0 && at - base < data_at[i] + data_size[i] && !(data_name[i] in touched)) {
        touched[data_name[i]] = 1
        touched_order[++touches] = data_name[i]
      }
    }
  }
  END { for (i = 1; i <= touches; ++i) if (!(touched_order[i] in seen)) print touched_order[i] }
' "$work/functions" "$work/data" - >"$work/order"
cat "$work/order"
# A native run sets up the system's vDSO, which valgrind has none of, and
# locks the C++ runtime's emergency pool: the functions that do it follow.
for symbol in _dl_new_object _dl_add_to_namespace_list _dl_setup_hash _dl_lookup_symbol_x do_lookup_x \
  check_match _dl_name_match_p __pthread_mutex_lock __pthread_mutex_unlock; do
  grep -qx "$symbol" "$work/order" || awk -v symbol="$symbol" '$2 == symbol { print $2; exit }' "$work/functions"
done
# The C library picks each string function's variant by the CPU, and
# valgrind shows a CPU of its own: the AVX2 and EVEX variants of every
# family the trace called (memset and strcmp besides, which a native run
# calls where the trace did not) follow, for the CPUs judges run on.
families=$( (sed -n 's/^__\(mem[a-z]*\|str[a-z]*\|stp[a-z]*\|wcs[a-z]*\|wmem[a-z]*\|rawmem[a-z]*\)_\(avx\|avx2\|evex\|sse2\|sse42\|ssse3\).*/\1/p' "$work/order"
  echo memset; echo strcmp) | sort -u)
for family in $families; do
  awk -v family="$family" '$2 ~ "^__" family "_(avx2|evex)" && $2 !~ /_rtm/ { print $2 }' "$work/functions"
done | grep -vxF -f "$work/order" || true
