#!/usr/bin/env bash
# The whole tree once more with clang, warnings as errors, and every test
# run against what it built: the code must build clean and behave the same
# under both compilers the project supports.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup.sh clang

build_dir=${CLANG_BUILD_DIR:-build-clang}
BUILD_DIR=$build_dir tools/build.sh -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCHECKER_WERROR=ON
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
