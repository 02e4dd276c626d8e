#!/usr/bin/env bash
# Runs one Windows program under Wine in the project's prefix, bounded in time.
# The caller provides the display (Xvfb) and, ideally, a persistent wineserver.
source "$(dirname "$0")/wine-env.sh"
exec timeout "${FOBBA_WINE_TIMEOUT:-120}" wine "$@"
