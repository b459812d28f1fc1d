#!/usr/bin/env bash
# Kills the program with SIGKILL at random moments while first-in/first-out
# matching rewrites a long share.log (its new text is prepared beside the file,
# not copied into the journal) and appends the sales to sales.log. After each
# restart the two files must be either both as before or both as a run without
# a kill leaves them, and nothing of the update may be left behind.
#
#   kill_gains.sh FUNDS WORKDIR [SECONDS]
set -u
funds=$1
work=$2
budget=${3:-20}

rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "kill_gains: $*" >&2
    exit 1
}

printf 'date 1996-12-10 10:00:00\nstate\n' >"$work/start.script"
printf 'date 1996-12-10 10:00:00\nmenu 910\nmenu 20\ndialog 180 ok 101=01-01-96\nline\nmenu 1671\n' >"$work/fifo.script"

"$funds" --script "$work/start.script" --home "$work/seed" >/dev/null 2>"$work/start.err" \
    || fail "the first start failed: $(cat "$work/start.err")"
# 20 000 records over the four stocks of the demonstration portfolio, a fifth
# of them sales: about 1.5 MB of log, well above what goes into the journal.
python3 - "$work/seed/demo/share.log" <<'PY' || fail "the log could not be generated"
import random, sys
rng = random.Random(7)
stocks = ["Atlas Railways", "Northwind Foods", "Helio Power", "Granite Bank Corp."]
lines = ["     0  0.000000     0"]
for i in range(20000):
    shares = 1 + rng.randrange(1000) / 10
    if i % 5 == 4:
        shares = -shares / 2
    stored = "%16.8f" % (shares / 0.25 - 987.125)
    lines += ["94", stocks[rng.randrange(4)],
              "%02d-%02d-%02d" % (rng.randrange(1, 13), rng.randrange(1, 29), 66 + i * 30 // 20000),
              "%s%8.2f%4d%s" % (stored, 10 + rng.randrange(5000) / 100, 1, stored)]
open(sys.argv[1], "w", newline="").write("\r\n".join(lines) + "\r\n")
PY

# What a run without a kill leaves.
cp -r "$work/seed" "$work/whole"
"$funds" --script "$work/fifo.script" --home "$work/whole" >/dev/null 2>"$work/whole.err" \
    || fail "a run without a kill failed: $(cat "$work/whole.err")"
[ -s "$work/whole/demo/sales.log" ] || fail "the run without a kill matched no sales"
cmp -s "$work/seed/demo/share.log" "$work/whole/demo/share.log" && fail "the run without a kill left share.log as it was"

start=$SECONDS
runs=0
before=0
after=0
while [ $((SECONDS - start)) -lt "$budget" ] && [ $runs -lt 40 ]; do
    runs=$((runs + 1))
    rm -rf "$work/home"
    cp -r "$work/seed" "$work/home"
    "$funds" --script "$work/fifo.script" --home "$work/home" >/dev/null 2>&1 &
    pid=$!
    sleep "0.$((RANDOM % 4))$((RANDOM % 10))"
    kill -9 $pid 2>/dev/null
    wait $pid 2>/dev/null
    "$funds" --script "$work/start.script" --home "$work/home" >/dev/null 2>"$work/start.err" \
        || fail "the start after run $runs failed: $(cat "$work/start.err")"
    [ -e "$work/home/funds.jnl" ] && fail "run $runs: the journal is still there after the start"
    leftovers=$(find "$work/home" -name '*.jnw' | wc -l)
    [ "$leftovers" -eq 0 ] || fail "run $runs: a prepared text is left behind"
    if cmp -s "$work/home/demo/share.log" "$work/seed/demo/share.log"; then
        [ ! -s "$work/home/demo/sales.log" ] || fail "run $runs: sales.log has sales but share.log is as before"
        before=$((before + 1))
    elif cmp -s "$work/home/demo/share.log" "$work/whole/demo/share.log"; then
        cmp -s "$work/home/demo/sales.log" "$work/whole/demo/sales.log" \
            || fail "run $runs: share.log is rewritten but sales.log is not as after a whole run"
        after=$((after + 1))
    else
        fail "run $runs: share.log is neither as before nor as after a whole run"
    fi
done
echo "kill_gains: $runs runs ($before as before, $after as after), never half of the update"
