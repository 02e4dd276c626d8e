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
# The two run side by side, so the x86_64 one has a prefix and a class share of
# its own (the i686 one keeps the prefix that the build runs quizpack in).
wine_tests() {
  local arch=$1
  if [ "$arch" = x86_64 ]; then
    export WINEPREFIX="$PWD/build/wineprefix-x86_64" FOBBA_CLASS_SHARE="$PWD/build/class-share-x86_64"
  fi
  FOBBA_XVFB=1 ./scripts/with-wine-display.sh ctest --test-dir "build/$arch" --output-on-failure --timeout 300
}
pids=()
for arch in i686 x86_64; do
  wine_tests "$arch" >"build/wine-tests-$arch.log" 2>&1 &
  pids+=($!)
done
for i in 0 1; do
  arch=$([ $i -eq 0 ] && echo i686 || echo x86_64)
  wait "${pids[$i]}"
  result=$?
  echo "== Win32 and end-to-end tests ($arch, under Wine)"
  cat "build/wine-tests-$arch.log"
  [ $result -eq 0 ] || status=1
done
[ $status -eq 0 ] && echo "All test trees passed." || echo "Some tests FAILED."
exit $status
