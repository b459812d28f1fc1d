#!/usr/bin/env bash
# The demonstration that ./scripts/run shows on a machine without a display,
# run the same way: scripts/demo.script through the headless runner, from a
# snapshots folder, on a home that does not exist yet. It must end with status
# 0 and leave every PNG snapshot the script asks for.
set -euo pipefail
funds=$1
script=$2
work=$3
rm -rf "$work"
mkdir -p "$work/snapshots"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM TALLOWMERE_HOME TEMP TMP

status=0
( cd "$work/snapshots" && "$funds" --script "$script" --home "$work/home/tallowmere" ) >"$work/output.txt" 2>"$work/errors.txt" || status=$?
if [ "$status" -ne 0 ]; then
  echo "the demonstration ended with status $status"
  cat "$work/errors.txt"
  exit 1
fi

wanted=$(sed -n 's/^snapshot \([^ ]*\.png\).*/\1/p' "$script")
[ -n "$wanted" ] || { echo "the demonstration asks for no snapshot"; exit 1; }
for name in $wanted; do
  file="$work/snapshots/$name"
  [ -s "$file" ] || { echo "snapshot $name was not written"; exit 1; }
  kind=$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')
  [ "$kind" = "89504e470d0a1a0a" ] || { echo "snapshot $name is not a PNG"; exit 1; }
  colours=$(convert "$file" -format '%k' info:)
  [ "$colours" -gt 3 ] || { echo "snapshot $name is blank ($colours colours)"; exit 1; }
  echo "$name: $colours colours"
done
# The tour prints the screens it shows.
grep -q "^screen state=" "$work/output.txt" || { echo "the demonstration printed no screen"; exit 1; }
