#!/usr/bin/env bash
# An install under another prefix, or staged under DESTDIR, puts spoolcmd's
# command links beside the program, and the commands run from there.
#   install_prefix_test.sh BUILD_DIR COMMAND...
set -euo pipefail
build=$1; shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavelin-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
expected_version=$("$build/bin/spoolcmd" -V)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# check_install CASE DESTDIR PREFIX: installs, then checks the bin folder.
check_install() {
  local case=$1 destdir=$2 prefix=$3 bin name version
  shift 3
  bin="$destdir$prefix/bin"
  if ! DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" >"$scratch/$case.log" 2>&1; then
    fail "$case: the install failed:"; cat "$scratch/$case.log" >&2; return
  fi
  [ -x "$bin/spoolcmd" ] || { fail "$case: no $bin/spoolcmd"; return; }
  for name in "$@"; do
    if [ ! -L "$bin/$name" ]; then
      fail "$case: $bin/$name is not a link"
    elif [ "$(readlink -f "$bin/$name")" != "$(readlink -f "$bin/spoolcmd")" ]; then
      fail "$case: $bin/$name leads to $(readlink -f "$bin/$name"), not to the installed spoolcmd"
    fi
  done
  version=$("$bin/pdls" -V 2>&1) || fail "$case: $bin/pdls -V failed: $version"
  [ "$version" = "$expected_version" ] || fail "$case: $bin/pdls -V says '$version', not '$expected_version'"
}

check_install prefix "" "$scratch/prefix" "$@"
check_install destdir "$scratch/stage" /opt/tavelin "$@"
[ "$failures" -eq 0 ] || exit 1
echo "installed under a prefix and under DESTDIR: $# command links beside spoolcmd"
