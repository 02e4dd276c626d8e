#!/usr/bin/env bash
# Runs the benchmarks: the native Google Benchmark programs of build/bench (one
# per bench/*_bench.cpp), then the question-panel benchmark under Wine
# (bench/wine/panel_bench.cpp) for each cross tree named in FOBBA_BENCH_ARCHES
# (default: i686). Its program and quizzes are the target `bench` of that
# tree, built here; the quizzes are made with the tree's quizpack.exe.
# FOBBA_PANEL_RUNS="START-UP-RUNS F1-RUNS" sets its repetitions (default 7 each).
# Then the start-up benchmark (bench/wine/startup_bench.cpp): twelve phone
# photos stored as they are (build --keep-pictures) and as build makes them,
# beside a text quiz of twelve questions; then a 96-question text quiz with
# its answers file beside a window of 96 bare rows; FOBBA_STARTUP_RUNS sets
# their runs. Last, Essayer in the quiz editor on the twelve photos
# (bench/wine/essayer_bench.cpp): a trial of the quiz changed, unchanged and
# after a letter typed; FOBBA_ESSAYER_RUNS sets its rounds (default 5).
# Expects the trees to be configured and built (make bench does both).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
status=0

echo "== native benchmarks (build/bench)"
for source in bench/*_bench.cpp; do
  name=$(basename "$source" .cpp)
  echo "-- $name"
  "build/bench/$name" || status=1
done

for arch in ${FOBBA_BENCH_ARCHES:-i686}; do
  echo "== question panel under Wine ($arch)"
  if ! log=$(cmake --build "build/$arch" --target bench -- --no-print-directory -s 2>&1); then
    echo "$log"
    status=1
    continue
  fi
  work=$(mktemp -d)
  quizzes=$root/build/$arch/bench-quizzes
  # Each benchmark runs in an empty folder of its own, so that no results file
  # of an earlier run is restored; each start-up round takes a few seconds
  # under Wine: allow far more than the usual bound.
  export FOBBA_XVFB=1 FOBBA_WINE_TIMEOUT=${FOBBA_WINE_TIMEOUT:-900}
  (cd "$work" && "$root/scripts/with-wine-display.sh" "$root/scripts/wine-run.sh" \
    "$root/build/$arch/panel_bench.exe" "$quizzes/pictures-96.exe" "$quizzes/fill-96.exe" ${FOBBA_PANEL_RUNS:-}) ||
    status=1
  echo "== start-up of twelve phone photos, stored as they are and made to measure ($arch, under Wine)"
  (cd "$work" && "$root/scripts/with-wine-display.sh" "$root/scripts/wine-run.sh" \
    "$root/build/$arch/startup_bench.exe" "${FOBBA_STARTUP_RUNS:-7}" "$quizzes/text-12.exe" \
    "$quizzes/photos-12-kept.exe" "$quizzes/photos-12.exe") || status=1
  echo "== start-up of a 96-question text quiz with its answers beside 96 bare rows ($arch, under Wine)"
  (cd "$work" && "$root/scripts/with-wine-display.sh" "$root/scripts/wine-run.sh" \
    "$root/build/$arch/startup_bench.exe" rows "${FOBBA_STARTUP_RUNS:-15}" "$quizzes/text-96.exe") || status=1
  # The editor takes the quiz by its Windows name: Wine's drive Z: is the root.
  essayer_quiz=$quizzes/photos-12/photos-12.quiz
  echo "== Essayer in the quiz editor on the twelve phone photos ($arch, under Wine)"
  (cd "$work" && "$root/scripts/with-wine-display.sh" "$root/scripts/wine-run.sh" \
    "$root/build/$arch/essayer_bench.exe" "${FOBBA_ESSAYER_RUNS:-5}" \
    "Z:${essayer_quiz//\//\\}") || status=1
  rm -rf "$work"
done
[ $status -eq 0 ] || echo "Some benchmarks FAILED."
exit $status
