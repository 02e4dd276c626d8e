#!/usr/bin/env bash
# Runs the editor tests of the ScaledScreen suite at 120 dpi (Windows' 125 %)
# in a Wine desktop of each size given, one after the other. The prefix's
# LogPixels is set for the run and put back after it, whatever happens; the
# test is run alone (RUN_SERIAL), since every program started meanwhile would
# see it. A Wine desktop does not pass on its program's exit code: the
# verdict is read from the tests' XML report.
# Usage: scaled_screens.sh QUIZEDIT_TESTS.exe WORK-FOLDER SIZE...
set -uo pipefail
tests=$1 work=$2
shift 2
source "$(dirname "$0")/../../../scripts/wine-env.sh"
set_dpi() {
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
trap 'set_dpi 96' EXIT
set_dpi 120 || { echo "scaled_screens: LogPixels could not be set" >&2; exit 1; }
mkdir -p "$work"
cd "$work" || exit 1
status=0
for size in "$@"; do
  report="scaled-$size.xml"
  rm -f "$report"
  echo "== at 120 dpi in a ${size} desktop"
  FOBBA_EDITOR_SCREEN=$size timeout 180 wine explorer /desktop="fobba-scaled-$$-$size,$size" "$tests" \
    --gtest_filter='ScaledScreen.*' --gtest_output="xml:$report"
  if ! grep -q '<testsuites tests="[1-9][0-9]*" failures="0" disabled="[0-9]*" errors="0"' "$report" 2>/dev/null ||
    grep -q '<skipped' "$report"; then
    echo "scaled_screens: the tests failed, were skipped or did not run at ${size}" >&2
    status=1
  fi
done
exit $status
