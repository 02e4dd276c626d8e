#!/usr/bin/env bash
# Takes a screenshot of a player in a Wine desktop window (which draws the frame
# and caption) on the current X display, then closes the player.
# Usage: screenshot.sh PLAYER.exe window_tool.exe OUTPUT.png [WORK-FOLDER]
# FOBBA_SHOT_ANSWERS: saved answers to start from (printf escapes, e.g. 'PARIS\r\n');
# FOBBA_SHOT_SCROLL: how many line-down steps to scroll the questions first;
# FOBBA_SHOT_SIZE: "W H", a size for the main window, so that more of it shows;
# FOBBA_SHOT_ACTION: what window_tool does last, e.g. "press 6001" or "tab 4002 1",
# or several such steps separated by "," ("tab 4001 2,show 3");
# FOBBA_SHOT_UNSAVABLE=1: the answers file cannot be written (a folder takes its
# name), and the picture shows the question asked when the window is closed;
# FOBBA_SHOT_NOT_SAVED=1: the folder cannot take a new answers file (a folder
# takes the name of the file written beside it), so the header says so in red;
# FOBBA_SHOT_QUIZ_FILE: a quiz file (.fobba) that the player is given to open.
set -euo pipefail
player=$1 tool=$2 output=$3 work=${4:-$(dirname "$player")}
mkdir -p "$work"
if [ -n "${FOBBA_SHOT_ANSWERS:-}" ]; then
  name=$(basename "$player")
  printf '%b' "$FOBBA_SHOT_ANSWERS" >"$work/${name%???}txt"
fi
if [ -n "${FOBBA_SHOT_UNSAVABLE:-}" ]; then
  name=$(basename "$player")
  rm -rf "$work/${name%???}txt"
  mkdir -p "$work/${name%???}txt"
fi
if [ -n "${FOBBA_SHOT_NOT_SAVED:-}" ]; then
  name=$(basename "$player")
  mkdir -p "$work/${name%???}txt.new"
fi
source "$(dirname "$0")/wine-env.sh"
mkdir -p "$(dirname "$output")"
desktop="fobba-shot-$$"
cd "$work"
given=()
if [ -n "${FOBBA_SHOT_QUIZ_FILE:-}" ]; then
  # A copy in the work folder, where its answers go.
  cp "$FOBBA_SHOT_QUIZ_FILE" "$work/"
  given=("$(basename "$FOBBA_SHOT_QUIZ_FILE")")
fi
timeout 60 wine explorer /desktop="$desktop,800x600" "$player" "${given[@]}" >/dev/null 2>&1 &
runner=$!
# The tool runs on the same Wine desktop, so it sees the player's windows; it
# starts once the desktop exists, or it would make a second one of that name.
sleep 2
if ! timeout 30 wine explorer /desktop="$desktop,800x600" "$tool" wait 20 >/dev/null 2>&1; then
  echo "screenshot: the player's window did not appear" >&2
  kill "$runner" 2>/dev/null || true
  exit 1
fi
if [ -n "${FOBBA_SHOT_SIZE:-}" ]; then
  # shellcheck disable=SC2086
  timeout 20 wine explorer /desktop="$desktop,800x600" "$tool" size $FOBBA_SHOT_SIZE >/dev/null 2>&1 || true
fi
if [ -n "${FOBBA_SHOT_SCROLL:-}" ]; then
  timeout 20 wine explorer /desktop="$desktop,800x600" "$tool" scroll "$FOBBA_SHOT_SCROLL" >/dev/null 2>&1 || true
fi
if [ -n "${FOBBA_SHOT_ACTION:-}" ]; then
  IFS="," read -r -a steps <<<"$FOBBA_SHOT_ACTION"
  for step in "${steps[@]}"; do
    # shellcheck disable=SC2086
    timeout 20 wine explorer /desktop="$desktop,800x600" "$tool" $step >/dev/null 2>&1 || true
    sleep 0.5
  done
fi
if [ -n "${FOBBA_SHOT_UNSAVABLE:-}" ]; then
  timeout 20 wine explorer /desktop="$desktop,800x600" "$tool" close >/dev/null 2>&1 || true
fi
sleep 1.5
import -window root -crop 800x600+0+0 +repage "$output"
if [ -n "${FOBBA_SHOT_UNSAVABLE:-}" ]; then
  # The question waits for an answer that the picture does not give.
  kill "$runner" 2>/dev/null || true
  rm -rf "$work/${name%???}txt"
else
  [ -n "${FOBBA_SHOT_NOT_SAVED:-}" ] && rm -rf "$work/${name%???}txt.new"
  timeout 20 wine explorer /desktop="$desktop,800x600" "$tool" close >/dev/null 2>&1 || true
fi
wait "$runner" || true
echo "screenshot: $output"
