#!/usr/bin/env bash
# Kills the statements program with SIGKILL at random moments while it records
# a long QIF statement into the demonstration portfolio. After each kill the
# next start must find the portfolio and statements.dat either as before the
# import or as a whole import leaves them, with nothing of the update left
# behind; importing again then leaves them as the whole import does.
#
#   kill_import.sh FUNDS STATEMENTS WORKDIR [SECONDS]
set -u
funds=$1
statements=$2
work=$3
budget=${4:-20}

rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "kill_import: $*" >&2
    exit 1
}

printf 'date 1996-12-10 10:00:00\nstate\n' >"$work/start.script"
"$funds" --script "$work/start.script" --home "$work/seed" >/dev/null 2>"$work/start.err" \
    || fail "the first start failed: $(cat "$work/start.err")"

# 600 purchases and sales of the demonstration portfolio's stocks, which match
# their accounts by name, over 1996.
python3 - "$work/statement.qif" <<'PY' || fail "the statement could not be generated"
import random, sys
rng = random.Random(11)
stocks = ["Atlas Railways", "Northwind Foods", "Helio Power", "Granite Bank Corp."]
lines = ["!Type:Invst"]
for i in range(600):
    day = 1 + i * 330 // 600
    month, mday = 1 + (day - 1) // 28, 1 + (day - 1) % 28
    action = "Sell" if i % 4 == 3 else "Buy"
    shares = 1 + rng.randrange(20)
    lines += ["D%d/%d/96" % (month, mday), "N" + action, "Y" + stocks[(i // 4) % 4],
              "I%.2f" % (20 + rng.randrange(3000) / 100), "Q%d" % shares, "^"]
open(sys.argv[1], "w").write("\r\n".join(lines) + "\r\n")
PY

files="demo/share.log demo/stock.stk demo/history.dat demo/optional.stk statements.dat"
same() {  # same DIR1 DIR2: the files the import writes are equal (or missing in both)
    for f in $files; do
        if [ -e "$1/$f" ] || [ -e "$2/$f" ]; then
            cmp -s "$1/$f" "$2/$f" || return 1
        fi
    done
    return 0
}

cp -r "$work/seed" "$work/whole"
"$statements" --home "$work/whole" --portfolio 9 --import "$work/statement.qif" --yes >/dev/null 2>"$work/whole.err" \
    || fail "an import without a kill failed: $(cat "$work/whole.err")"
same "$work/seed" "$work/whole" && fail "the import without a kill changed nothing"

start=$SECONDS
runs=0
before=0
after=0
while [ $((SECONDS - start)) -lt "$budget" ] && [ $runs -lt 40 ]; do
    runs=$((runs + 1))
    rm -rf "$work/home"
    cp -r "$work/seed" "$work/home"
    "$statements" --home "$work/home" --portfolio 9 --import "$work/statement.qif" --yes >/dev/null 2>&1 &
    pid=$!
    # The import takes about half a second: most kills fall inside it.
    sleep "0.$((RANDOM % 6))$((RANDOM % 10))"
    kill -9 $pid 2>/dev/null
    wait $pid 2>/dev/null
    # The next start (the preview, which writes nothing of its own) finishes
    # or drops what the killed run left.
    "$statements" --home "$work/home" --portfolio 9 --import "$work/statement.qif" >/dev/null 2>"$work/preview.err" \
        || fail "the preview after run $runs failed: $(cat "$work/preview.err")"
    [ -e "$work/home/funds.jnl" ] && fail "run $runs: the journal is still there after the start"
    leftovers=$(find "$work/home" -name '*.jnw' -o -name '*.tmp' | wc -l)
    [ "$leftovers" -eq 0 ] || fail "run $runs: a prepared text is left behind"
    if same "$work/home" "$work/seed"; then
        before=$((before + 1))
    elif same "$work/home" "$work/whole"; then
        after=$((after + 1))
    else
        fail "run $runs: the files are neither as before nor as after a whole import"
    fi
    "$statements" --home "$work/home" --portfolio 9 --import "$work/statement.qif" --yes >/dev/null 2>"$work/again.err" \
        || fail "importing again after run $runs failed: $(cat "$work/again.err")"
    same "$work/home" "$work/whole" || fail "run $runs: importing again did not leave the files as a whole import"
done
echo "kill_import: $runs runs ($before as before, $after as after), never half of the import"
