#!/usr/bin/env bash
# Prints through a CUPS server of its own whose default printer is a cups-pdf
# queue, then checks with pdftotext that the PDFs hold what was printed. The
# server listens on a socket in a temporary folder, is stopped at the end, and
# the folder and the PDFs made here are removed. Exit 77 means "cannot run
# here" (ctest shows it as skipped).
set -u
check_program=$1
queue=TallowmerePDF

skip() { echo "cups_pdf_test: skipped: $*"; exit 77; }
fail() { echo "cups_pdf_test: FAILED: $*"; [ -n "${work:-}" ] && tail -20 "$work/log/error_log" 2>/dev/null; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "cups-pdf needs a CUPS server running as root"
for tool in cupsd lpadmin lpstat pdftotext pdftocairo; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing (scripts/setup installs it)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "the cups-pdf backend is missing (printer-driver-cups-pdf)"
ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -1)
[ -n "$ppd" ] || skip "the cups-pdf PPD is missing"

work=$(mktemp -d /tmp/tallowmere-cups.XXXXXX)
chmod 755 "$work"
cupsd_pid=
stamp=$work/stamp
made_pdfs=
cleanup() {
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
  fi
  for pdf in $made_pdfs; do rm -f "$pdf"; done
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/conf/ppd" "$work/spool/tmp" "$work/cache" "$work/state" "$work/log" "$work/run" "$work/user"
cat > "$work/conf/cupsd.conf" <<CONF
LogLevel warn
Listen $work/run/cups.sock
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
cat > "$work/conf/cups-files.conf" <<CONF
ServerRoot $work/conf
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
FileDevice No
SystemGroup root
CONF

cupsd -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER=$work/run/cups.sock
unset LPDEST PRINTER
for _ in $(seq 1 100); do
  lpstat -r >/dev/null 2>&1 && break
  kill -0 "$cupsd_pid" 2>/dev/null || fail "cupsd did not start: $(cat "$work/log/cupsd.out")"
  sleep 0.2
done
lpstat -r >/dev/null 2>&1 || fail "cupsd did not answer within 20 seconds"

# A server without a default printer: turning the printer on says so.
HOME=$work/user timeout 60 "$check_program" --no-printer "$work/home-no-printer" \
  || fail "a server without a printer was not reported as such"

# pdftocairo turns the PDF jobs into PostScript whose fonts keep their glyph
# names, so that the text of cups-pdf's PDFs can be read back.
# A cupsd that already answers lpstat may still be loading its backends and
# refuse a new queue for a moment, above all on a busy machine: try for a while.
added=
for _ in $(seq 1 50); do
  if lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" \
       -o pdftops-renderer-default=pdftocairo -o printer-error-policy=abort-job 2>"$work/log/lpadmin.err"; then
    added=1
    break
  fi
  sleep 0.2
done
[ -n "$added" ] || fail "lpadmin could not add the cups-pdf queue: $(cat "$work/log/lpadmin.err")"
lpadmin -d "$queue" || fail "lpadmin could not make the queue the default"

# cups-pdf writes to the "Out" folder of its configuration, normally ~/PDF of
# the user who printed.
user=$(id -un)
user_home=$(getent passwd "$user" | cut -d: -f6)
out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -1)
out=${out:-'${HOME}/PDF'}
out=${out//\$\{HOME\}/$user_home}
out=${out//\$\{USER\}/$user}

touch "$stamp"
sleep 1
marker="tallowmere-check-$$-$RANDOM"
HOME=$work/user timeout 120 "$check_program" "$work/home" "$marker" || fail "printing through funds failed"

for _ in $(seq 1 300); do
  [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && break
  sleep 0.3
done
[ -z "$(lpstat -o "$queue" 2>/dev/null)" ] || fail "the jobs did not finish within 90 seconds"
completed=$(lpstat -W completed -o "$queue" 2>/dev/null | wc -l)
[ "$completed" -eq 3 ] || fail "expected 3 jobs (two manual pages and the report), CUPS completed $completed"

text=
pdfs=0
for _ in $(seq 1 50); do
  made_pdfs=$(find "$out" -maxdepth 1 -name '*.pdf' -newer "$stamp" 2>/dev/null)
  pdfs=$(printf '%s\n' $made_pdfs | grep -c . || true)
  [ "$pdfs" -ge 3 ] && break
  sleep 0.2
done
[ "$pdfs" -ge 3 ] || fail "expected 3 PDFs in $out, found $pdfs"
for pdf in $made_pdfs; do
  text+=$(pdftotext -layout "$pdf" - 2>/dev/null)
  text+=$'\n'
done
for wanted in "Manual page one $marker" "Manual page two $marker" "Report of $marker" "Date: Dec" "1996" \
  "Fund        Shares     Price"; do
  grep -qF -- "$wanted" <<<"$text" || fail "no \"$wanted\" in the PDFs; their text was:
$text"
done
echo "cups_pdf_test: $pdfs PDFs from $queue hold the manual and the report"
