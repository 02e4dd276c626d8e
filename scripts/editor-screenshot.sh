#!/usr/bin/env bash
# Takes a screenshot of the quiz editor with a quiz open, in a Wine desktop
# window (which draws the frame and caption) on the current X display, then
# closes the editor.
# Usage: editor-screenshot.sh QUIZEDIT.exe QUIZ-SOURCE OUTPUT.png [WIDTHxHEIGHT [DPI]]
# A DPI of 120 is Windows' 125 %: the prefix's LogPixels is set for the shot
# and put back after it, whatever happens.
set -euo pipefail
editor=$1 quiz=$2 output=$3 size=${4:-1024x768} dpi=${5:-96}
source "$(dirname "$0")/wine-env.sh"
mkdir -p "$(dirname "$output")"
desktop="fobba-edit-shot-$$"
width=${size%x*} height=${size#*x}
set_dpi() {
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 || true
}
if [ "$dpi" != 96 ]; then
  trap 'set_dpi 96' EXIT
  set_dpi "$dpi"
fi
timeout 60 wine explorer /desktop="$desktop,${width}x${height}" "$editor" "$quiz" >/dev/null 2>&1 &
runner=$!
# No window tool can tell when the pictures are drawn: the editor has shown
# its window and first picture well within this time on this machine.
sleep 4
import -window root -crop "${width}x${height}+0+0" +repage "$output"
kill "$runner" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
echo "screenshot: $output"
