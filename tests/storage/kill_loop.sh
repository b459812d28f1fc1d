#!/usr/bin/env bash
# Kills the program with SIGKILL at random moments while it changes prices and
# quantities on the Fidelity screen of the demonstration portfolio, starts it
# again (the start finishes or drops the change that was under way) and checks
# after every kill that each file reads whole and that the files agree:
# share.log with the quantities held, history.dat with the prices, optional.stk
# with the last record of share.log. With COMPANION (storage_companion_write),
# a second program records purchases of Cash Reserves on the same files at the
# same time, as plots does beside funds, and is killed at a moment of its own:
# none of its purchases may be undone by funds nor lost from the log.
#
#   kill_loop.sh FUNDS CHECKER WORKDIR [SECONDS] [COMPANION]
set -u
funds=$1
checker=$2
work=$3
budget=${4:-25}
companion=${5:-}

rm -rf "$work"
mkdir -p "$work"
home=$work/home

fail() {
    echo "kill_loop: $*" >&2
    exit 1
}

# A start that only runs the start-up: it finishes what a kill left behind.
printf 'date 1996-12-10 10:00:00\nstate\n' >"$work/start.script"

# $1: the run's number, which keeps every typed quantity above the last one, so
# each change asks whether it is a reinvestment.
write_changes() {
    local run=$1
    {
        echo "date 1996-12-10 10:00:00"
        echo "menu 910"
        echo "menu 20"
        echo "menu 110"
        echo "click 200 175"
        for k in $(seq 1 60); do
            # Magellan's price (shared with Magellan IRA), then the quantity of
            # Intermed. Bond, the fourth row.
            printf 'input %d.%02d\nclick 760 215\n' $((70 + k % 20)) $((run % 100))
            printf 'input %d\nmsgbox no\nclick 570 295\n' $((2000 + run * 100 + k))
        done
    } >"$work/changes.script"
}

fresh_home() {
    rm -rf "$home"
    "$funds" --script "$work/start.script" --home "$home" >/dev/null 2>"$work/start.err" \
        || fail "the first start failed: $(cat "$work/start.err")"
    difference=$("$checker" "$home") || fail "the fresh demonstration portfolio does not add up"
}

fresh_home
start=$SECONDS
runs=0
kills=0
while [ $((SECONDS - start)) -lt "$budget" ] && [ $runs -lt 40 ]; do
    runs=$((runs + 1))
    # A fresh home now and then keeps share.log well below its 580 records.
    if [ $((runs % 8)) -eq 0 ]; then
        fresh_home
    fi
    write_changes $runs
    "$funds" --script "$work/changes.script" --home "$home" >/dev/null 2>&1 &
    pid=$!
    beside=
    if [ -n "$companion" ]; then
        # A few purchases from a moment within the run: share.log stays short.
        (sleep "0.$((RANDOM % 4))$((RANDOM % 10))" && exec "$companion" "$home" 9 2 "Cash Reserves" 10 1.00 3) \
            >/dev/null 2>&1 &
        beside=$!
    fi
    sleep "0.$((RANDOM % 6))$((RANDOM % 10))"
    if kill -9 $pid 2>/dev/null; then
        kills=$((kills + 1))
    fi
    wait $pid 2>/dev/null
    if [ -n "$beside" ]; then
        sleep "0.0$((RANDOM % 10))"
        kill -9 "$beside" 2>/dev/null
        wait "$beside" 2>/dev/null
    fi
    "$funds" --script "$work/start.script" --home "$home" >/dev/null 2>"$work/start.err" \
        || fail "the start after run $runs failed: $(cat "$work/start.err")"
    "$checker" "$home" "$difference" >/dev/null || fail "the files disagree after run $runs"
done

# One run to its end: every change is made and the files still agree.
write_changes $((runs + 1))
beside=
if [ -n "$companion" ]; then
    "$companion" "$home" 9 2 "Cash Reserves" 10 1.00 5 >/dev/null 2>"$work/companion.err" &
    beside=$!
fi
"$funds" --script "$work/changes.script" --home "$home" >/dev/null 2>"$work/last.err" \
    || fail "a run without a kill failed: $(cat "$work/last.err")"
if [ -n "$beside" ]; then
    wait "$beside" || fail "the purchases beside funds failed: $(cat "$work/companion.err")"
fi
"$checker" "$home" "$difference" >/dev/null || fail "the files disagree after a run without a kill"
echo "kill_loop: $runs runs, $kills killed, the files agreed after each"
