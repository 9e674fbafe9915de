#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those
# that are missing. Extra package names may be given as arguments; with
# --only first, just those (plus what any build needs) are looked at.
set -euo pipefail

packages=(cmake make g++ groff-base libfmt-dev)
if [ "${1:-}" = --only ]; then
  shift
else
  packages+=(libgtest-dev libbenchmark-dev pkg-config lld)
fi
packages+=("$@")
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
