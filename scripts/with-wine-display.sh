#!/usr/bin/env bash
# Runs a command with an X display for Wine and a persistent wineserver, both
# stopped again at the end. Uses the current display when there is one and
# FOBBA_XVFB is not set; otherwise starts a private Xvfb.
# Usage: with-wine-display.sh COMMAND [ARGS...]
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
"$(dirname "$0")/wine-prefix.sh" || exit 1

# Sound and video really play in the tests: Wine's audio goes to an ALSA device
# that discards it, added to the system's ALSA configuration (a machine without
# a sound card has no default device, and Wine then renders no sound at all).
alsa_null="$FOBBA_ROOT/build/alsa-null.conf"
[ -f "$alsa_null" ] || printf 'pcm.!default { type null }\n' >"$alsa_null"
export ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:$alsa_null"

xvfb=""
if [ -z "${DISPLAY:-}" ] || [ -n "${FOBBA_XVFB:-}" ]; then
  # Xvfb picks a free display itself and writes its number to the given file.
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$numberFile" ] && break
    sleep 0.05
  done
  number=$(head -n1 "$numberFile")
  rm -f "$numberFile"
  if [ -z "$number" ]; then
    echo "with-wine-display: Xvfb gave no display within 5 seconds (is the xvfb package installed?)" >&2
    kill "$xvfb" 2>/dev/null
    exit 1
  fi
  export DISPLAY=":$number"
fi

wineserver -p >/dev/null 2>&1
[ -n "$xvfb" ] && wine_window_manager no
# Wine's own service processes start with the first program and outlive it;
# start them here, away from the output pipes of the test runner, which would
# otherwise wait for them to close.
timeout 60 wine cmd /c exit >/dev/null 2>&1 </dev/null
"$@"
status=$?
wineserver -k >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
exit $status
