#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs the suite against a private name
# space of two CUPS schedulers (alpha and beta) with demo printers and jobs.
# Run as root: the schedulers run privately under this script and stop with it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

bash scripts/install-deps.sh
cmake -S . -B build
cmake --build build -j"$(nproc)"

demo=$(mktemp -d /tmp/tavelin-demo.XXXXXX)
viewer=
cleanup() {
  [ -n "$viewer" ] && kill "$viewer" 2>/dev/null || true
  tests/fixtures/x-display stop "$demo/x" 2>/dev/null || true
  tests/fixtures/cups-sandbox stop "$demo/cups"
  rm -rf "$demo"
}
trap cleanup EXIT
tests/fixtures/cups-sandbox start "$demo/cups" --owner $$ --demo alpha beta >/dev/null
set -a; . "$demo/cups/env"; set +a
export PATH="$top/build/bin:$PATH"

echo "Name space: $TAVELIN_SERVERS"
show() { echo; echo "\$ $*"; "$@" || true; }
show pdls -c printer alpha beta
show pdls -F
echo "A memo for the demo." > "$demo/memo.txt"
show spoolcmd -p alpha:p1 -t memo -x 'job-hold=true' "$demo/memo.txt"
show pdls -c job -s lines -f 'job-name==memo'

# spoolview over the name space: on the user's display when there is one,
# else on a private Xvfb, of which a screenshot is kept.
export NLSPATH="$top/build/share/tavelin/nls/default/%N"
export TAVELIN_PIXMAP_PATH="$top/data/pixmaps" TAVELIN_HELP_PATH="$top/data/help"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo; echo "\$ spoolview &"
  spoolview & viewer=$!
else
  tests/fixtures/x-display start "$demo/x" --owner $$ >/dev/null
  shot="$top/build/screenshots/spoolview-demo.png"
  mkdir -p "$(dirname "$shot")"
  (set -a; . "$demo/x/env"; set +a; exec spoolview) & viewer=$!
  sleep 4
  tests/fixtures/x-display shot "$(sed -n 's/^DISPLAY=//p' "$demo/x/env")" "$shot"
  echo; echo "spoolview on a private X display (no display here): screenshot $shot"
fi

# At a terminal, stay in a shell with the name space set up.
if [ -t 0 ]; then
  echo
  echo "A shell with the demo name space: try pdls, pdq, pdmod, pdrm. 'exit' stops the servers and spoolview."
  bash -i || true
fi
