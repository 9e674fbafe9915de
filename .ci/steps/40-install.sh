#!/usr/bin/env bash
# The library as its users meet it: installed to a prefix, then the token
# checker example built out of tree with find_package (checker_add_checker,
# its cases run as CTest tests through checker_add_cases), the input
# validator example with its inputs (checker_add_validator_inputs), and with
# pkg-config; a dynamic build of first_line; the two Debian packages checked
# by lintian, installed with dpkg on a system without them, the README's
# quick start followed on them (tools/newcomer.sh) and the example built
# against /usr, every place the version shows agreeing; then removed. Every built checker is run
# on a few cases and its exit codes are checked.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
tools/setup.sh dpkg-dev file lintian

work=$(mktemp -d)
packages=(libchecker-dev contest-checkers)
packages_installed=false
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
cleanup() {
  if $packages_installed; then "${as_root[@]}" dpkg -r "${packages[@]}" >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "40-install: $*" >&2
  exit 1
}

warning_flags="-Wall -Wextra -Wpedantic -Werror"
version=$(sed -n 's/^project(checker VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no project version in CMakeLists.txt"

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

expect_linking() {  # file, "static-pie linked" or "dynamically linked"
  file -b "$1" | grep -q "$2" || fail "$1 is not $2: $(file -b "$1")"
}

# The example as a setter builds it: no build type, so checker_add_checker
# must make it optimised; static by default; its cases run by ctest.
build_example_with_cmake() {  # build directory, extra CMake arguments...
  local build_dir=$1
  shift
  (unset CMAKE_PREFIX_PATH &&
    cmake -S examples/token_checker -B "$build_dir" -DCMAKE_CXX_FLAGS="$warning_flags" \
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >/dev/null)
  cmake --build "$build_dir" >/dev/null
  grep -q -- '-O2' "$build_dir/compile_commands.json" || fail "$build_dir: the checker is built unoptimised"
  expect_linking "$build_dir/token_checker" "static-pie linked"
  ctest --test-dir "$build_dir" --output-on-failure >"$work/ctest.log" 2>&1 ||
    fail "the example's cases failed under ctest: $(cat "$work/ctest.log")"
  grep -q '100% tests passed, 0 tests failed out of 5' "$work/ctest.log" ||
    fail "the example's five cases did not all run: $(cat "$work/ctest.log")"
  run_token_cases "$build_dir/token_checker"
}

# The input validator example: its inputs run by ctest through
# checker_add_validator_inputs, which the installed package provides.
build_validator_example() {  # build directory, extra CMake arguments...
  local build_dir=$1
  shift
  (unset CMAKE_PREFIX_PATH &&
    cmake -S examples/icpc_input_validator -B "$build_dir" -DCMAKE_CXX_FLAGS="$warning_flags" "$@" >/dev/null)
  cmake --build "$build_dir" >/dev/null
  ctest --test-dir "$build_dir" --output-on-failure >"$work/ctest.log" 2>&1 ||
    fail "the validator example's inputs failed under ctest: $(cat "$work/ctest.log")"
  grep -q '100% tests passed, 0 tests failed out of 6' "$work/ctest.log" ||
    fail "the validator example's six inputs did not all run: $(cat "$work/ctest.log")"
}

# A checker of a few lines: DYNAMIC links it dynamically, it reports the
# library's version as its comment, and an unknown protocol stops CMake.
check_setter_options() {  # build directory, extra CMake arguments...
  local project=$work/version_checker build_dir=$1
  shift
  mkdir -p "$project"
  cat >"$project/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(version_checker LANGUAGES CXX)
find_package(checker 1.0 REQUIRED)
checker_add_checker(version_checker SOURCES version_checker.cpp DYNAMIC ${EXTRA})
EOF
  cat >"$project/version_checker.cpp" <<'EOF'
#include <checker/checker.h>

void checker::check() { finish(ResultCode::ok, version()); }
EOF
  (unset CMAKE_PREFIX_PATH && cmake -S "$project" -B "$build_dir" "$@" >/dev/null)
  cmake --build "$build_dir" >/dev/null
  expect_linking "$build_dir/version_checker" "dynamically linked"
  : >"$work/empty"
  expect_exit 0 "$build_dir/version_checker" "$work/empty" "$work/empty" "$work/empty"
  [ "$(cat "$work/console")" = "ok $version "$'\r' ] ||
    fail "checker::version() gave: $(cat -v "$work/console")"
  if (unset CMAKE_PREFIX_PATH && cmake -S "$project" -B "$build_dir-bad" -DEXTRA="PROTOCOL;nonsense" "$@" \
    >"$work/cmake.log" 2>&1); then
    fail "checker_add_checker took PROTOCOL nonsense"
  fi
  grep -q 'PROTOCOL nonsense is none of' "$work/cmake.log" || fail "no message for PROTOCOL nonsense: $(cat "$work/cmake.log")"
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
    expect_exit 42 sh -c '"$1" <"$2"' - "$package/input_validators/input_validator/run" "$data"
  done
  expect_exit 43 sh -c '"$1" <"$2"' - "$package/input_validators/input_validator/run" "$work/seven"
  cmake -E tar tf "$out/domjudge/word_compare.zip" | grep -qx run || fail "word_compare.zip holds no run"
  [ "$("$out/cms/checker" "$sample.in" "$sample.ans" "$sample.ans" 2>/dev/null)" = 1 ] ||
    fail "the CMS example did not score the sample 1"
  [ "$("$out/cms/checker" "$sample.in" "$sample.ans" "$work/seven" 2>/dev/null)" = 0 ] ||
    fail "the CMS example did not score a wrong output 0"
  expect_exit 0 "$out/ejudge/check_word" "$sample.in" "$sample.ans" "$sample.ans"
  expect_exit 5 "$out/ejudge/check_word" "$sample.in" "$work/seven" "$sample.ans"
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
multiarch=$(gcc -print-multiarch)
for file in bin/first_line share/man/man1/first_line.1.gz share/man/man3/libchecker.3.gz \
  "lib/$multiarch/libchecker.a" "lib/$multiarch/pkgconfig/checker.pc" libexec/checker/checker_case_runner; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
expect_linking "$prefix/bin/first_line" "static-pie linked"
run_first_line_examples "$prefix/bin/first_line"
# The stock checkers: installed, static, and judging a case each way.
printf 'YES NO\n' >"$work/stock_answer.txt"
printf '1.5\n' >"$work/stock_real.txt"
printf '1.5000001\n' >"$work/stock_near.txt"
for stock in tokens reals lines yes_no unordered; do
  [ -f "$prefix/share/man/man1/$stock.1.gz" ] || fail "the manual page of $stock is not installed"
  expect_linking "$prefix/bin/$stock" "static-pie linked"
  expect_exit 0 "$prefix/bin/$stock" "$work/stock_answer.txt" "$work/stock_answer.txt" "$work/stock_answer.txt"
done
expect_exit 0 "$prefix/bin/reals" "$work/stock_real.txt" "$work/stock_near.txt" "$work/stock_real.txt"
expect_exit 1 "$prefix/bin/tokens" "$work/stock_real.txt" "$work/stock_near.txt" "$work/stock_real.txt"
if locale -a 2>/dev/null | grep -qix 'c\.utf-\?8'; then
  LC_ALL=C.UTF-8 "$prefix/bin/first_line" examples/first_line/wrong_answer/{input,output,answer}.txt \
    2>"$work/console" || true
  grep -q 'WA Неверный ответ' "$work/console" ||
    fail "static first_line wrote no UTF-8 under C.UTF-8: $(cat -v "$work/console")"
fi

for file in bin/contest-package-validator bin/contest-tokens-icpc share/man/man1/contest-tokens-icpc.1.gz \
  share/doc/contest-checkers/judges.md share/doc/libchecker-dev/typed_readers.md \
  "lib/$multiarch/cmake/checker/contest-package-validator"; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
expect_linking "$prefix/bin/contest-tokens-icpc" "static-pie linked"

# The stock checkers' sources it carries are built against it by the test
# installed/stock_checker_sources (packaging/tests).

echo "-- example with find_package, checker_add_checker and checker_add_cases"
build_example_with_cmake "$work/example-cmake" -DCMAKE_PREFIX_PATH="$prefix"
build_validator_example "$work/validator-cmake" -DCMAKE_PREFIX_PATH="$prefix"
check_setter_options "$work/version-cmake" -DCMAKE_PREFIX_PATH="$prefix"

echo "-- checker_package_validator: a validator built into a problem package"
project=$work/packaged
mkdir -p "$project/sum"
printf 'problem_format_version: 2025-09\nname: Sum\n' >"$project/sum/problem.yaml"
cp examples/token_checker/token_checker.cpp "$project/"
cat >"$project/CMakeLists.txt" <<'EOF_CMAKE'
cmake_minimum_required(VERSION 3.25)
project(packaged LANGUAGES CXX)
find_package(checker 1.0 REQUIRED)
checker_add_checker(token_checker SOURCES token_checker.cpp PROTOCOL icpc)
checker_package_validator(token_checker PACKAGE sum)
EOF_CMAKE
(unset CMAKE_PREFIX_PATH && cmake -S "$project" -B "$project/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null)
cmake --build "$project/build" >/dev/null
[ -x "$project/sum/output_validator/run" ] && [ -x "$project/sum/output_validator/build" ] ||
  fail "checker_package_validator left no output_validator/{build,run} in the 2025-09 package"
(cd "$project/sum/output_validator" && ./build) || fail "the laid-out build script failed"
printf 'Hello\n' >"$work/hello"
mkdir -p "$work/packaged-feedback"
expect_exit 42 sh -c '"$1" "$2" "$2" "$3/" <"$2"' - "$project/sum/output_validator/run" "$work/hello" \
  "$work/packaged-feedback"

echo "-- an interactor with find_package, checker_add_checker(INTERACTOR) and checker_add_cases"
project=$work/interactive
mkdir -p "$project/cases"
cp examples/interactive/guess/guess.cpp examples/interactive/guess/programs/contestant.cpp "$project/"
for case in correct sample_transcript wrong_answer closes_input; do
  cp -r "examples/interactive/guess/cases/$case" "$project/cases/"
done
cat >"$project/CMakeLists.txt" <<'EOF_CMAKE'
cmake_minimum_required(VERSION 3.25)
project(interactive LANGUAGES CXX)
find_package(checker 1.0 REQUIRED)
enable_testing()
checker_add_checker(guess INTERACTOR PROTOCOL icpc SOURCES guess.cpp)
add_executable(contestant contestant.cpp)
checker_add_cases(guess CHECKER guess PROGRAM contestant DIRECTORY cases)
EOF_CMAKE
(unset CMAKE_PREFIX_PATH && cmake -S "$project" -B "$project/build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="$warning_flags" >/dev/null)
cmake --build "$project/build" >/dev/null
ctest --test-dir "$project/build" --output-on-failure >"$work/ctest.log" 2>&1 ||
  fail "the interactor's cases failed under ctest: $(cat "$work/ctest.log")"
grep -q '100% tests passed, 0 tests failed out of 4' "$work/ctest.log" ||
  fail "the interactor's four cases did not all run under icpc: $(cat "$work/ctest.log")"

echo "-- example with pkg-config"
(export PKG_CONFIG_PATH=$prefix/lib/$multiarch/pkgconfig && build_example_with_pkg_config "$work/example-pkg-config")
run_token_cases "$work/example-pkg-config/token_checker"

echo "-- one checker per judge (examples/judges)"
judges=$work/judges
mkdir -p "$judges"
(export PKG_CONFIG_PATH=$prefix/lib/$multiarch/pkgconfig &&
  make -s -C "$judges" -f "$source_dir/examples/judges/Makefile" OUT="$judges" CXXFLAGS="-O2 $warning_flags" >/dev/null)
run_judge_examples "$judges"

echo "-- dynamic first_line"
build_project "$work/build-dynamic" -DCHECKER_STATIC_CHECKERS=OFF
expect_linking "$work/build-dynamic/checkers/first_line/first_line" "dynamically linked"
run_first_line_examples "$work/build-dynamic/checkers/first_line/first_line"

echo "-- Debian packages"
(cd "$work/build" && cpack -G DEB >/dev/null)
debs=()
for package in "${packages[@]}"; do
  deb=$work/build/${package}_${version}_$(dpkg --print-architecture).deb
  [ -f "$deb" ] || fail "cpack made no $deb"
  debs+=("$deb")
done
lintian_status=0
lintian --fail-on error,warning "${debs[@]}" >"$work/lintian.log" 2>&1 || lintian_status=$?
if [ "$lintian_status" -ne 0 ] || grep -q '^[EW]:' "$work/lintian.log"; then
  fail "lintian finds fault with the packages: $(cat "$work/lintian.log")"
fi
# Another run of this step on the machine would install and remove the same packages.
exec 9>/tmp/checker-ci-debian-package.lock
flock 9
# A clean install: nothing of an earlier one left in place.
for package in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    "${as_root[@]}" dpkg -r "$package" >/dev/null
  fi
done
for file in /usr/include/checker "/usr/lib/$multiarch/cmake/checker" /usr/bin/contest-package-validator; do
  [ ! -e "$file" ] || fail "$file is there before the packages are installed"
done
packages_installed=true
"${as_root[@]}" dpkg -i "${debs[@]}" >/dev/null
for package in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${Version}' "$package")" = "$version" ] || fail "$package is not version $version"
done
# Listed to files first: grep -q stops reading early, which would end dpkg by SIGPIPE.
dpkg -L contest-checkers >"$work/contest-checkers.list"
dpkg -L libchecker-dev >"$work/libchecker-dev.list"
grep -qx /usr/bin/first_line "$work/contest-checkers.list" || fail "contest-checkers lacks /usr/bin/first_line"
grep -qx "/usr/lib/$multiarch/libchecker.a" "$work/libchecker-dev.list" || fail "libchecker-dev lacks the library"
[ "$(pkg-config --modversion checker)" = "$version" ] || fail "checker.pc is not version $version"
zcat /usr/share/man/man1/first_line.1.gz | grep -q "\"checker $version\"" || fail "first_line(1) is not version $version"
run_first_line_examples /usr/bin/first_line
for stock in first_line tokens reals lines yes_no unordered; do
  for protocol in icpc cms ejudge; do
    grep -qx "/usr/bin/contest-$stock-$protocol" "$work/contest-checkers.list" ||
      fail "contest-checkers lacks /usr/bin/contest-$stock-$protocol"
  done
done
# The README's quick start as a newcomer follows it, on the packages.
tools/newcomer.sh /usr
build_example_with_cmake "$work/example-deb-cmake"
grep -q '^checker_DIR:PATH=/usr/' "$work/example-deb-cmake/CMakeCache.txt" ||
  fail "find_package did not take the package under /usr"
check_setter_options "$work/version-deb"
(unset PKG_CONFIG_PATH && build_example_with_pkg_config "$work/example-deb-pkg-config")
run_token_cases "$work/example-deb-pkg-config/token_checker"
"${as_root[@]}" dpkg -r "${packages[@]}" >/dev/null
packages_installed=false
for file in /usr/bin/first_line "/usr/lib/$multiarch/libchecker.a" /usr/include/checker; do
  [ ! -e "$file" ] || fail "dpkg -r left $file behind"
done

echo "-- install checks passed"
