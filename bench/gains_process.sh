#!/usr/bin/env bash
# First-in/first-out as a whole process: the demonstration portfolio with a
# generated share.log of 100 000 records over its four stocks and a
# history.dat of 1 000 000 lines, run through the script runner. Two shapes of
# log: "small sales" (dates at random within each year, a fifth of the
# records sales of half a purchase's size, so few lots close) and "every
# record closes" (dates in order over 30 years, every fifth record sells half
# of what its stock held the day before, so nearly every record is matched and
# the run writes about as many sale lines as the log has records). Beside each,
# the same process doing no more than reading and parsing those files (the
# category averages of one stock read the whole log): the matching run should
# take at most twice as long. For reference, ledger's register of one account
# over the small-sales transactions written as a ledger journal.
#
#   bench/gains_process.sh [BUILD_DIR]     (default build-bench)
#   RUNS=N  runs of each script, the best counts (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
funds="$build/bin/funds"
records=${RECORDS:-100000}
history_lines=${HISTORY_LINES:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A seeded home with its demonstration portfolio.
printf 'date 1996-12-10 10:00:00\nmenu 910\n' > "$work/seed.script"
"$funds" --home "$work/seed" --script "$work/seed.script" >/dev/null

# The "every record closes" home: the same history, its own log.
cp -r "$work/seed" "$work/closing"

python3 - "$work/seed/demo" "$records" "$history_lines" "$work/journal.ledger" "$work/closing/demo" <<'PY'
import random, sys
demo, count, lines, journal, closing = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
stocks = ["Atlas Railways", "Northwind Foods", "Helio Power", "Granite Bank Corp."]
def scrambled(q):  # the stored form of a quantity in share.log
    return "%16.8f" % (q / 0.25 - 987.125)
rng = random.Random(42)
log = ["     0  0.000000     0"]
ledger = []
for i in range(count):
    name = stocks[rng.randrange(4)]
    year = 66 + i * 30 // count
    month, day = rng.randrange(1, 13), rng.randrange(1, 29)
    shares = 1 + rng.randrange(1000) / 10
    price = 10 + rng.randrange(5000) / 100
    if i % 5 == 4:
        shares = -shares / 2
    log += ["94", name, "%02d-%02d-%02d" % (month, day, year % 100),
            "%s%8.2f%4d%s" % (scrambled(shares), price, 1, scrambled(shares))]
    symbol = "".join(word[0] for word in name.split()).upper()
    ledger.append("19%02d/%02d/%02d %s\n    Assets:Stocks:%s  %.2f %s @ $%.2f\n    Assets:Cash\n"
                  % (year, month, day, "Sell" if shares < 0 else "Buy", name, shares, "S" + symbol, price))
with open(demo + "/share.log", "w", newline="") as f:
    f.write("\r\n".join(log) + "\r\n")
history = ["price history"]
for i in range(lines // 3):
    name = stocks[rng.randrange(4)]
    year = 66 + i * 30 // (lines // 3)
    history += ["  94%10.2f" % (10 + rng.randrange(5000) / 100), name,
                "%02d-%02d-%02d" % (rng.randrange(1, 13), rng.randrange(1, 29), year % 100)]
with open(demo + "/history.dat", "w", newline="") as f:
    f.write("\r\n".join(history) + "\r\n")
# Ledger wants its dates in order.
ledger.sort()
with open(journal, "w") as f:
    f.write("\n".join(ledger))
with open(closing + "/history.dat", "w", newline="") as f:
    f.write("\r\n".join(history) + "\r\n")
# Every record closes: 28-day months over 30 years, the records spread over
# the days in order; a sale every fifth record of half (to the cent, below)
# what its stock held at the end of the day before.
days = 30 * 12 * 28
held = {name: 0.0 for name in stocks}
held_before = dict(held)
today = -1
log = ["     0  0.000000     0"]
for i in range(count):
    day = i * days // count
    if day != today:
        held_before, today = dict(held), day
    name = stocks[rng.randrange(4)]
    price = 10 + rng.randrange(5000) / 100
    shares = 1 + rng.randrange(1000) / 10
    if i % 5 == 4 and held_before[name] >= 0.02:
        shares = -int(held_before[name] * 50) / 100
    held[name] += shares
    log += ["94", name, "%02d-%02d-%02d" % (day % 336 // 28 + 1, day % 28 + 1, (66 + day // 336) % 100),
            "%s%8.2f%4d%s" % (scrambled(shares), price, 1, scrambled(shares))]
with open(closing + "/share.log", "w", newline="") as f:
    f.write("\r\n".join(log) + "\r\n")
PY

opening='date 1996-12-10 10:00:00
menu 910
menu 20'
# The averages of Atlas Railways: the stock set is row 4, the stock row 1.
printf '%s\ndialog 190 ok\nmenu 1673\nclick 150 280\nclick 150 160\n' "$opening" > "$work/parse.script"
printf '%s\ndialog 180 ok 101=01-01-96\nline\nmenu 1671\n' "$opening" > "$work/fifo.script"

# Each figure is the best of RUNS runs on a fresh copy of the home: one run on
# a shared machine can be held up by anything else it is doing. The reading
# and the matching take turns, so that a change in the machine's load while
# the runs go on falls on both alike.
runs=${RUNS:-5}
once() {  # the time of SCRIPT on a fresh copy of HOME
    local start end
    rm -rf "$work/run" && cp -r "$2" "$work/run"
    start=$(date +%s.%N)
    "$funds" --home "$work/run" --script "$1" >/dev/null
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}
best() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
both() {  # the best times of parse and fifo on HOME, in turns
    local parse="" fifo=""
    for _ in $(seq "$runs"); do
        parse=$(best "$parse" "$(once "$work/parse.script" "$1")")
        fifo=$(best "$fifo" "$(once "$work/fifo.script" "$1")")
    done
    echo "$parse $fifo"
}
read -r parse fifo < <(both "$work/seed")
matched=$(wc -l < "$work/run/demo/sales.log")
read -r closing_parse closing_fifo < <(both "$work/closing")
closing_matched=$(wc -l < "$work/run/demo/sales.log")
closing_bytes=$(wc -c < "$work/run/demo/sales.log")

if [ "${LEDGER:-1}" = 1 ] && ! command -v ledger >/dev/null 2>&1; then
    (sudo -n apt-get install -y ledger >/dev/null 2>&1 || apt-get install -y ledger >/dev/null 2>&1) || true
fi
ledger_time="(ledger not installed)"
if [ "${LEDGER:-1}" != 1 ]; then
    ledger_time="(skipped: LEDGER=0)"
elif command -v ledger >/dev/null 2>&1; then
    # ledger keeps the whole journal in memory; on a small machine it can run
    # for many minutes, so it gets a limit and the figure says so.
    start=$(date +%s.%N)
    if timeout "${LEDGER_LIMIT:-300}" ledger -f "$work/journal.ledger" register "Atlas Railways" >/dev/null; then
        end=$(date +%s.%N)
        ledger_time=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
    else
        ledger_time="(over ${LEDGER_LIMIT:-300} s, stopped)"
    fi
fi

printf '%-44s %10s   (best of %s runs)\n' "$records records, $history_lines history lines" "seconds" "$runs"
echo "small sales:"
printf '%-44s %10s\n' "reading and parsing (averages of one stock)" "$parse"
printf '%-44s %10s   (%s sale lines)\n' "first-in/first-out over the whole log" "$fifo" "$matched"
awk -v a="$fifo" -v b="$parse" 'BEGIN { printf "%-44s %10.2f   (limit 2.00)\n", "ratio", a / b }'
echo "every record closes:"
printf '%-44s %10s\n' "reading and parsing (averages of one stock)" "$closing_parse"
printf '%-44s %10s   (%s sale lines, %s bytes)\n' "first-in/first-out over the whole log" "$closing_fifo" \
    "$closing_matched" "$closing_bytes"
awk -v a="$closing_fifo" -v b="$closing_parse" 'BEGIN { printf "%-44s %10.2f   (limit 2.00)\n", "ratio", a / b }'
printf '%-44s %10s\n' "ledger register of one account" "$ledger_time"
