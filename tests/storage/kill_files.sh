#!/usr/bin/env bash
# Kills the program with SIGKILL at random moments of the operations that
# write several files or folders at once, in turn: an archive of the data home
# (command 164), the configuration save (command 166, which also writes the
# chosen groups' files of portfolio 1) and the opening of a set whose holdings
# file is gone (the stocks screen: backup, account and holdings files). After
# every kill:
#   - an archive under its dated name holds the home whole (a partial copy
#     stays under its temporary name, and the next archive removes it);
#   - after a start, every group funds.cfg selects has its files, and the
#     stock set is either as it was or opened whole with its accounts kept in
#     the backup.
#
#   kill_files.sh FUNDS CHECKER WORKDIR [SECONDS]
set -u
funds=$1
checker=$2
work=$3
budget=${4:-20}

rm -rf "$work"
mkdir -p "$work/archives"
home=$work/home
archives=$work/archives

fail() {
    echo "kill_files: $*" >&2
    exit 1
}

run_funds() {
    "$funds" --script "$1" --home "$home" >/dev/null 2>"$work/run.err"
}

printf 'date 1996-12-10 10:00:00\nstate\n' >"$work/start.script"
printf 'date 1996-12-10 10:00:00\nmenu 910\ndialog 430 ok 110=%s\nmenu 164\n' "$archives" >"$work/archive.script"
# The configuration as it stands, then with a user fund named: its files
# (File1.act, File1.stk) come with the save.
printf 'date 1996-12-10 10:00:00\nmenu 910\ndialog 700 ok\nkey ENTER\nmenu 166\n' >"$work/groups.script"
printf 'date 1996-12-10 10:00:00\nmenu 910\ndialog 700 ok 716="Credit union"\nline\nkey ENTER\nmenu 166\n' \
    >"$work/configure.script"
printf 'date 1996-12-10 10:00:00\nmenu 910\nmenu 122\n' >"$work/stocks.script"

run_funds "$work/start.script" || fail "the first start failed: $(cat "$work/run.err")"
run_funds "$work/groups.script" || fail "the first configuration failed: $(cat "$work/run.err")"
"$checker" groups "$home" || fail "the groups of a fresh home are not all there"
cp "$home/funds.cfg" "$work/funds.cfg"
cp "$home/demo/stock.act" "$work/stock.act"

# Every archive under a dated name is the home as it is: the copy is made of
# the files no operation since has changed.
check_archives() {
    for archive in "$archives"/tallowmere-1996-*; do
        [ -e "$archive" ] || continue
        diff -r -x funds.lck -x update.lck -x funds.jnl -x '*.tmp' "$home" "$archive" >"$work/diff.out" 2>&1 \
            || fail "$(basename "$archive") is not the whole home after run $1: $(head -5 "$work/diff.out")"
        rm -rf "$archive"
    done
}

start=$SECONDS
runs=0
kills=0
while [ $((SECONDS - start)) -lt "$budget" ] && [ $runs -lt 60 ]; do
    runs=$((runs + 1))
    case $((runs % 3)) in
    0) script=archive.script ;;
    1)
        script=configure.script
        cp "$work/funds.cfg" "$home/funds.cfg"
        rm -f "$home/File1.act" "$home/File1.stk"
        ;;
    2)
        script=stocks.script
        cp "$work/stock.act" "$home/stock.act"
        rm -f "$home/stock.stk" "$home/stock.act.bak"
        ;;
    esac
    "$funds" --script "$work/$script" --home "$home" >/dev/null 2>&1 &
    pid=$!
    sleep "0.$((RANDOM % 3))$((RANDOM % 10))"
    if kill -9 $pid 2>/dev/null; then
        kills=$((kills + 1))
    fi
    wait $pid 2>/dev/null
    check_archives $runs
    run_funds "$work/start.script" || fail "the start after run $runs failed: $(cat "$work/run.err")"
    "$checker" groups "$home" || fail "a selected group's files are missing after run $runs"
    "$checker" set "$home" 94 || fail "the stock set is half opened after run $runs"
done

# An archive to its end: whole, and nothing a killed one left stays beside it.
run_funds "$work/archive.script" || fail "an archive without a kill failed: $(cat "$work/run.err")"
ls "$archives"/tallowmere-1996-* >/dev/null 2>&1 || fail "the archive without a kill made no dated folder"
check_archives last
if ls -d "$archives"/tallowmere-incomplete-* >/dev/null 2>&1; then
    fail "a killed archive's temporary folder is still there: $(ls "$archives")"
fi
echo "kill_files: $runs runs, $kills killed, no partial archive, no missing group file, no half-opened set"
