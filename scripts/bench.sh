#!/usr/bin/env bash
# Builds an optimised tree in build-release/ and runs every benchmark, each
# against private CUPS schedulers or Xvfb that it starts and stops itself.
# Run as root (the schedulers need it).
#   scripts/bench.sh
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

bash scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTAVELIN_SANITIZE=
cmake --build build-release -j"$(nproc)" --target \
  printsvc_job_list_bench spoolcmd_report_bench gui_list_load_bench gui_work_area_bench gui_table_view_bench \
  printinfo_domain_load_bench pdls_remote_list_bench pdls_servers_list_bench spoolcmd \
  printinfo_domain_remote_load_bench

echo "== The library's job list against raw Get-Jobs (4,000 jobs; last line: ratio)"
bench/run-benchmarks.sh build-release
echo "== Reporting 4,000 jobs against fetching them"
build-release/bench/spoolcmd_report_bench
echo "== Loading a job list as the list windows do, 500 to 4,000 jobs"
build-release/bench/gui_list_load_bench
echo "== WorkArea layout and redraw, 250 to 4,000 icons"
build-release/bench/gui_work_area_bench
echo "== Table views: an answer of 10 jobs into 0 to 1,980 rows, sorting and view switches of 250 to 2,000 rows"
build-release/bench/gui_table_view_bench
echo "== spoolview's jobs list: 4,000 jobs of three servers shown, against the library's load (last line: ratio)"
build-release/bench/printinfo_domain_load_bench
echo "== pdls over a 20 ms round trip: 250 jobs against lpstat -o, 4,000 against raw Get-Jobs (last lines: ratios)"
build-release/bench/pdls_remote_list_bench
echo "== pdls over 8 servers of 250 jobs, 20 ms round trips, against the slowest single server (last line: ratio)"
build-release/bench/pdls_servers_list_bench
echo "== spoolview's jobs list over 8 servers of 250 jobs, 20 ms round trips, against the slowest single server (last line: ratio)"
build-release/bench/printinfo_domain_remote_load_bench
