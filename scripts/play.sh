#!/usr/bin/env bash
# Opens the player with the sample quiz. With a display, on that display under
# Wine; without one, under a private Xvfb: a screenshot goes to
# build/screens/play.png and the player is closed again.
# FOBBA_PLAY=quizedit (make edit) opens the quiz editor on the picture sample
# instead (FOBBA_EDIT_QUIZ: another quiz source or quiz .exe).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
if [ "${FOBBA_PLAY:-}" = quizedit ]; then
  editor=$root/build/i686/quizedit.exe
  quiz=${FOBBA_EDIT_QUIZ:-$root/build/i686/quizzes/examples/drapeaux/drapeaux.quiz}
  source scripts/wine-env.sh
  scripts/wine-prefix.sh
  if [ -n "${DISPLAY:-}" ]; then
    echo "play: opening the quiz editor on $quiz under Wine"
    wine_window_manager yes
    exec wine "$editor" "$quiz"
  fi
  echo "play: no display here, running the quiz editor under Xvfb"
  scripts/with-wine-display.sh scripts/editor-screenshot.sh "$editor" "$quiz" "$root/build/screens/edit.png"
  echo "play: the picture of the editor is build/screens/edit.png"
  exit 0
fi
quiz=${FOBBA_PLAY_QUIZ:-$root/build/i686/quizzes/examples/capitales.exe}
[ -f "$quiz" ] || quiz=$root/build/i686/fobba.exe
work=$root/build/play
mkdir -p "$work"
cp "$quiz" "$work/"
exe=$work/$(basename "$quiz")
source scripts/wine-env.sh
scripts/wine-prefix.sh

if [ -n "${DISPLAY:-}" ]; then
  echo "play: opening $exe under Wine"
  wine_window_manager yes
  cd "$work" && exec wine "$exe"
fi

echo "play: no display here, running the player under Xvfb"
scripts/with-wine-display.sh scripts/screenshot.sh "$exe" "$root/build/i686/window_tool.exe" \
  "$root/build/screens/play.png" "$work"
echo "play: the picture of the player is build/screens/play.png"
