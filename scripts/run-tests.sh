#!/usr/bin/env bash
# Runs every test tree: native unit tests, fuzz targets, then the Win32 and
# end-to-end tests of both cross builds under Wine.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
status=0
run() { echo "== $1"; shift; "$@" || status=1; }

run "native unit tests" ctest --test-dir build/native --output-on-failure -j"$jobs" --timeout 120
run "fuzz targets" ctest --test-dir build/fuzz --output-on-failure -j"$jobs" --timeout 300
mkdir -p build/screens
if ! ./scripts/check-wine-libraries.sh; then
  echo "Some tests FAILED: the Win32 and end-to-end tests need the library above."
  exit 1
fi
# Each cross build gets a Wine server and a display of its own: a screenshot's
# Wine desktop changes the screen size that later programs of the same server see.
for arch in i686 x86_64; do
  FOBBA_XVFB=1 run "Win32 and end-to-end tests ($arch, under Wine)" \
    ./scripts/with-wine-display.sh ctest --test-dir "build/$arch" --output-on-failure --timeout 300
done
[ $status -eq 0 ] && echo "All test trees passed." || echo "Some tests FAILED."
exit $status
