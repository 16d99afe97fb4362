#!/usr/bin/env bash
# Builds the fuzz targets (spoolcmd's grammars, the IPP answer decoder) with
# clang (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer) in
# build-fuzz/ and runs each for a bounded time on a copy of its seed corpus.
#
#   fuzz/run-fuzzers.sh [SECONDS_EACH] [TARGET...]
#
# SECONDS_EACH defaults to 60; TARGETs default to all five (attr_expression,
# attr_file, requested_attrs, filter_expression, ipp_message).  Findings (crash-*, leak-*,
# timeout-*) land in build-fuzz/fuzz/findings/TARGET/; new inputs worth
# keeping in build-fuzz/fuzz/corpus/TARGET/.  Exits non-zero when any target
# found something.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-fuzz"
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(attr_expression attr_file requested_attrs filter_expression ipp_message)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DTAVELIN_BUILD_FUZZERS=ON \
  -DTAVELIN_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVELIN_BUILD_BENCHMARKS=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j6 --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for target in "${targets[@]}"; do
  corpus="$build/fuzz/corpus/$target"
  findings="$build/fuzz/findings/$target"
  mkdir -p "$corpus" "$findings"
  cp -n "$here/corpus/$target"/* "$corpus"/ 2>/dev/null || true
  echo "== $target: $seconds s"
  if ! "$build/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=8192 -print_final_stats=1 -artifact_prefix="$findings/" 2>"$build/fuzz/$target.log"; then
    failed=1
    echo "   FOUND something: see $findings and $build/fuzz/$target.log"
  fi
  grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$build/fuzz/$target.log" | tail -2 | sed 's/^/   /'
done
exit $failed
