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
trap 'tests/fixtures/cups-sandbox stop "$demo/cups"; rm -rf "$demo"' EXIT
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

# At a terminal, stay in a shell with the name space set up.
if [ -t 0 ]; then
  echo
  echo "A shell with the demo name space: try pdls, pdq, pdmod, pdrm. 'exit' stops the servers."
  bash -i || true
fi
