#!/usr/bin/env bash
# Runs a command with an X display for Wine and a persistent wineserver, both
# stopped again at the end. Uses the current display when there is one and
# FOBBA_XVFB is not set; otherwise starts a private Xvfb.
# Usage: with-wine-display.sh COMMAND [ARGS...]
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
"$(dirname "$0")/wine-prefix.sh" || exit 1

xvfb=""
if [ -z "${DISPLAY:-}" ] || [ -n "${FOBBA_XVFB:-}" ]; then
  for n in $(seq 91 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    break
  done
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break
    sleep 0.1
  done
fi

wineserver -p >/dev/null 2>&1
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
