#!/usr/bin/env bash
# Runs the print service's job-list benchmark on a private CUPS scheduler:
# starts the sandbox, runs the benchmark, stops the sandbox.
#   bench/run-benchmarks.sh [BUILD_DIR]      (default: build)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
bench=$build/bench/printsvc_job_list_bench
[ -x "$bench" ] || { echo "run-benchmarks: $bench is not built (cmake --build $build --target printsvc_job_list_bench)" >&2; exit 2; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/tavelin-bench.XXXXXX")
cleanup() { "$root/tests/fixtures/cups-sandbox" stop "$dir" >/dev/null 2>&1 || true; rm -rf "$dir"; }
trap cleanup EXIT
"$root/tests/fixtures/cups-sandbox" start "$dir" --owner $$ bench >/dev/null
set -a
. "$dir/env"
set +a
"$bench"
