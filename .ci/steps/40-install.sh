#!/usr/bin/env bash
# The library as its users meet it: installed to a prefix, then the token
# checker example built out of tree with find_package and with pkg-config;
# the Debian package installed with dpkg and the example built against /usr;
# the fully static first_line. Every built checker is run on a few cases and
# its exit codes are checked.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
tools/setup.sh dpkg-dev file

work=$(mktemp -d)
package_installed=false
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
cleanup() {
  if $package_installed; then "${as_root[@]}" dpkg -r checker >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "40-install: $*" >&2
  exit 1
}

warning_flags="-Wall -Wextra -Wpedantic -Werror"

build_project() {  # build directory, extra CMake arguments...
  local build_dir=$1
  shift
  cmake -S "$source_dir" -B "$build_dir" -DCHECKER_WERROR=ON -DCHECKER_BUILD_TESTS=OFF "$@" >/dev/null
  cmake --build "$build_dir" -j 4 >/dev/null
}

# One case to a directory: input, output, answer and the exit code expected.
make_case() {  # name, output bytes, expected exit code
  mkdir -p "$work/cases/$1"
  printf '3 4\n' >"$work/cases/$1/input.txt"
  printf 'Hello\r\n' >"$work/cases/$1/answer.txt"
  printf "$2" >"$work/cases/$1/output.txt"
  echo "$3" >"$work/cases/$1/expected"
}
make_case accepted 'Hello\r\n' 0
make_case other_case '  hELLO \r\n\r\n' 0
make_case wrong_answer 'Help\n' 1
make_case extra_token 'hello world\n' 2

expect_exit() {  # expected code, command...
  local expected=$1
  shift
  local code=0
  LC_ALL=C "$@" 2>"$work/console" || code=$?
  [ "$code" -eq "$expected" ] ||
    fail "$* exited with $code, expected $expected; console: $(cat -v "$work/console")"
}

run_token_cases() {  # checker
  local checker=$1 case
  for case in "$work"/cases/*; do
    expect_exit "$(cat "$case/expected")" "$checker" "$case/input.txt" "$case/output.txt" "$case/answer.txt"
  done
  # With a result file the verdict lands there and the exit code is 0.
  local case_dir=$work/cases/wrong_answer
  expect_exit 0 "$checker" "$case_dir/input.txt" "$case_dir/output.txt" "$case_dir/answer.txt" "$work/result.txt"
  [ "$(head -n 1 "$work/result.txt")" = $'.Result Number = 1\r' ] ||
    fail "$checker wrote a result file of: $(cat -v "$work/result.txt")"
}

run_first_line_examples() {  # checker
  expect_exit 0 "$1" examples/first_line/accepted/{input,output,answer}.txt
  expect_exit 1 "$1" examples/first_line/wrong_answer/{input,output,answer}.txt
}

# Each judge's example as that judge runs it: exit codes, feedback files, score lines.
run_judge_examples() {  # directory made by examples/judges/Makefile
  local out=$1 package=$1/icpc/sum
  local sample=$package/data/sample/1
  printf '7\n' >"$work/seven"
  mkdir -p "$work/feedback"
  expect_exit 42 sh -c '"$1" "$2.in" "$2.ans" "$3/" <"$2.ans"' - \
    "$package/output_validators/word_checker/run" "$sample" "$work/feedback"
  expect_exit 43 sh -c '"$1" "$2.in" "$2.ans" "$3/" <"$4"' - \
    "$package/output_validators/word_checker/run" "$sample" "$work/feedback" "$work/seven"
  [ "$(cat "$work/feedback/judgemessage.txt")" = "wrong answer: expected 6, found 7" ] ||
    fail "the ICPC example wrote judgemessage.txt: $(cat -v "$work/feedback/judgemessage.txt")"
  for data in "$package"/data/*/*.in; do
    expect_exit 42 sh -c '"$1" <"$2"' - "$package/input_format_validators/input_validator/run" "$data"
  done
  expect_exit 43 sh -c '"$1" <"$2"' - "$package/input_format_validators/input_validator/run" "$work/seven"
  cmake -E tar tf "$out/domjudge/word_compare.zip" | grep -qx run || fail "word_compare.zip holds no run"
  [ "$("$out/cms/checker" "$sample.in" "$sample.ans" "$sample.ans" 2>/dev/null)" = 1 ] ||
    fail "the CMS example did not score the sample 1"
  [ "$("$out/cms/checker" "$sample.in" "$sample.ans" "$work/seven" 2>/dev/null)" = 0 ] ||
    fail "the CMS example did not score a wrong output 0"
  expect_exit 0 "$out/ejudge/check_word" "$sample.in" "$sample.ans" "$sample.ans"
  expect_exit 5 "$out/ejudge/check_word" "$sample.in" "$work/seven" "$sample.ans"
}

build_example_with_cmake() {  # build directory, extra CMake arguments...
  local build_dir=$1
  shift
  (unset CMAKE_PREFIX_PATH &&
    cmake -S examples/token_checker -B "$build_dir" -DCMAKE_CXX_FLAGS="$warning_flags" "$@" >/dev/null)
  cmake --build "$build_dir" >/dev/null
}

build_example_with_pkg_config() {  # build directory
  mkdir -p "$1"
  make -s -C "$1" -f "$source_dir/examples/token_checker/Makefile" CXXFLAGS="-O2 $warning_flags" >/dev/null
}

echo "-- install to a prefix"
build_project "$work/build"
prefix=$work/prefix
cmake --install "$work/build" --prefix "$prefix" >/dev/null
diff <(cd checker_lib/include/checker && ls) <(cd "$prefix/include/checker" && ls) ||
  fail "the installed headers are not exactly the public ones"
for file in bin/first_line share/man/man1/first_line.1; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
library=$(find "$prefix" -name libchecker.a)
[ -n "$library" ] || fail "libchecker.a is not installed"
pkg_config_dir=$(dirname "$(find "$prefix" -name checker.pc)")
run_first_line_examples "$prefix/bin/first_line"

echo "-- example with find_package"
build_example_with_cmake "$work/example-cmake" -DCMAKE_PREFIX_PATH="$prefix"
run_token_cases "$work/example-cmake/token_checker"

echo "-- example with pkg-config"
(export PKG_CONFIG_PATH=$pkg_config_dir && build_example_with_pkg_config "$work/example-pkg-config")
run_token_cases "$work/example-pkg-config/token_checker"

echo "-- one checker per judge (examples/judges)"
judges=$work/judges
mkdir -p "$judges"
(export PKG_CONFIG_PATH=$pkg_config_dir &&
  make -s -C "$judges" -f "$source_dir/examples/judges/Makefile" OUT="$judges" CXXFLAGS="-O2 $warning_flags" >/dev/null)
run_judge_examples "$judges"

echo "-- static first_line"
build_project "$work/build-static" -DCHECKER_STATIC_CHECKER=ON
static_checker=$work/build-static/checkers/first_line/first_line
file -b "$static_checker" | grep -q 'statically linked' ||
  fail "first_line is not statically linked: $(file -b "$static_checker")"
run_first_line_examples "$static_checker"
if locale -a 2>/dev/null | grep -qix 'c\.utf-\?8'; then
  LC_ALL=C.UTF-8 "$static_checker" examples/first_line/wrong_answer/{input,output,answer}.txt \
    2>"$work/console" || true
  grep -q 'WA Неверный ответ' "$work/console" ||
    fail "static first_line wrote no UTF-8 under C.UTF-8: $(cat -v "$work/console")"
fi

echo "-- Debian package"
(cd "$work/build" && cpack -G DEB >/dev/null)
deb=$(find "$work/build" -maxdepth 1 -name 'checker_*.deb')
[ -n "$deb" ] || fail "cpack made no .deb"
# Another run of this step on the machine would install and remove the same package.
exec 9>/tmp/checker-ci-debian-package.lock
flock 9
package_installed=true
"${as_root[@]}" dpkg -i "$deb" >/dev/null
dpkg -L checker | grep -qx /usr/bin/first_line || fail "the package lacks /usr/bin/first_line"
run_first_line_examples /usr/bin/first_line
build_example_with_cmake "$work/example-deb-cmake"
grep -q '^checker_DIR:PATH=/usr/' "$work/example-deb-cmake/CMakeCache.txt" ||
  fail "find_package did not take the package under /usr"
run_token_cases "$work/example-deb-cmake/token_checker"
(unset PKG_CONFIG_PATH && build_example_with_pkg_config "$work/example-deb-pkg-config")
run_token_cases "$work/example-deb-pkg-config/token_checker"
"${as_root[@]}" dpkg -r checker >/dev/null
package_installed=false
[ ! -e /usr/bin/first_line ] || fail "dpkg -r left /usr/bin/first_line behind"

echo "-- install checks passed"
