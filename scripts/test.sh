#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test of the suite.
# Run as root: the tests start private CUPS schedulers and make test accounts.
#   scripts/test.sh [ctest arguments...]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

bash scripts/install-deps.sh

# The test build runs with AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build -DTAVELIN_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

cd build
ctest --output-on-failure -j"$(nproc)" "$@"
