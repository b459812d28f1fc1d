#!/usr/bin/env bash
# funds --help prints the usage and funds --version the version, both with
# status 0 and without opening a window (there is no display here to open it on).
set -euo pipefail
funds=$1
version_header=$2
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=none-such

usage=$(timeout 20 "$funds" --help) || { echo "--help ended with status $?"; exit 1; }
for option in "--home DIR" "--script FILE" "my%demo" "--help" "--version"; do
  grep -qF -- "$option" <<<"$usage" || { echo "the usage does not name $option:"; echo "$usage"; exit 1; }
done

version=$(timeout 20 "$funds" --version) || { echo "--version ended with status $?"; exit 1; }
expected=$(sed -n 's/.*kVersionText = "\(.*\)";/\1/p' "$version_header")
[ -n "$expected" ] || { echo "no version text in $version_header"; exit 1; }
[ "$version" = "$expected" ] || { echo "--version printed '$version', expected '$expected'"; exit 1; }

# An unknown use of an option is not taken for a start.
if timeout 20 "$funds" --home >/dev/null 2>&1; then
  echo "--home without a folder was accepted"
  exit 1
fi
