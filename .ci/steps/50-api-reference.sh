#!/usr/bin/env bash
# The API reference made by Doxygen from the public headers' /// comments;
# a warning of any kind (an undocumented declaration, a broken reference)
# fails the step. The pages stay in the build directory.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup.sh doxygen
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target api_reference
[ -f "$build_dir/api/html/namespacechecker.html" ] || {
  echo "50-api-reference: no page for namespace checker in $build_dir/api/html" >&2
  exit 1
}
