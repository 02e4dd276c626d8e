#!/usr/bin/env bash
# Takes a screenshot of the quiz editor with a quiz open, in a Wine desktop
# window (which draws the frame and caption) on the current X display, then
# closes the editor.
# Usage: editor-screenshot.sh QUIZEDIT.exe QUIZ-SOURCE OUTPUT.png
set -euo pipefail
editor=$1 quiz=$2 output=$3
source "$(dirname "$0")/wine-env.sh"
mkdir -p "$(dirname "$output")"
desktop="fobba-edit-shot-$$"
width=1024 height=768
timeout 60 wine explorer /desktop="$desktop,${width}x${height}" "$editor" "$quiz" >/dev/null 2>&1 &
runner=$!
# No window tool can tell when the pictures are drawn: the editor has shown
# its window and first picture well within this time on this machine.
sleep 4
import -window root -crop "${width}x${height}+0+0" +repage "$output"
kill "$runner" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
echo "screenshot: $output"
