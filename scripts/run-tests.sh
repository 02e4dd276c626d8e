#!/usr/bin/env bash
# Runs every test tree: native unit tests, fuzz targets, then the Win32 and
# end-to-end tests of both cross builds under Wine on one display.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
status=0
run() { echo "== $1"; shift; "$@" || status=1; }

run "native unit tests" ctest --test-dir build/native --output-on-failure -j"$jobs" --timeout 120
run "fuzz targets" ctest --test-dir build/fuzz --output-on-failure -j"$jobs" --timeout 300
mkdir -p build/screens
cross() {
  for arch in i686 x86_64; do
    echo "== Win32 and end-to-end tests ($arch, under Wine)"
    ctest --test-dir "build/$arch" --output-on-failure --timeout 300 || return 1
  done
}
FOBBA_XVFB=1 run "Wine" ./scripts/with-wine-display.sh bash -c "$(declare -f cross); cross"
[ $status -eq 0 ] && echo "All test trees passed." || echo "Some tests FAILED."
exit $status
