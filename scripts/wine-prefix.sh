#!/usr/bin/env bash
# Creates the private Wine prefix once per machine (about 10 s) and sets it up
# for unattended runs: no crash dialog, and the fonts of fonts-wine.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
# The number counts the versions of this set-up: raising it when the steps
# below change makes every machine prepare its prefix again.
[ -f "$WINEPREFIX/.fobba-ready-6" ] && exit 0
mkdir -p "$WINEPREFIX"
echo "wine: preparing the prefix $WINEPREFIX"
[ -f "$WINEPREFIX/system.reg" ] || timeout 300 wineboot -i >/dev/null 2>&1
timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
# Caption buttons and dialog texts need Marlett and Tahoma from fonts-wine.
cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
# N: stands for a class's shared folder: a network drive, as the drive table
# says, on a folder of the build tree that other test users can write too.
share="$FOBBA_CLASS_SHARE"
mkdir -p "$share" && chmod 1777 "$share"
ln -sfn "$share" "$WINEPREFIX/dosdevices/n:"
timeout 60 wine reg add 'HKLM\Software\Wine\Drives' /v n: /t REG_SZ /d network /f /reg:64 >/dev/null 2>&1
# Each prefix is a PC of its own: Wine links the user's Documents, Desktop...
# to the Unix home, which every prefix of this Unix user shares, so answers a
# quiz keeps in Documents would meet those of another prefix's test run.
for folder in Desktop Documents Downloads Music Pictures Videos; do
  link="$WINEPREFIX/drive_c/users/$(id -un)/$folder"
  if [ -L "$link" ]; then rm "$link" && mkdir -p "$link"; fi
done
timeout 60 wineserver -w
touch "$WINEPREFIX/.fobba-ready-6"
