#!/usr/bin/env bash
# Two PCs and two pupils on one class share: the project's Wine prefix (PC 1,
# the current user) and a second prefix run as another Unix user (PC 2, whose
# Windows user is that Unix name), each with the share as drive N:, a network
# drive by its drive table. PC 1 answers and keeps its quiz open while PC 2
# starts the same quiz.exe, then both close: each pupil's file holds their own
# answers only. Then PC 2 plays a copy on a share it cannot write.
# Needs root (to make the second user); skipped otherwise (exit code 77).
# Usage: class_share.sh E2E_TESTS.exe QUIZ.exe SOURCE-ROOT
set -uo pipefail
tests=$1 quiz=$2 root=$3
source "$root/scripts/wine-env.sh"
pupil=fobba-eleve2
share=$root/build/class-share
skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "making the second pupil's Unix user needs root"
command -v runuser >/dev/null || skip "runuser is missing"
id "$pupil" >/dev/null 2>&1 || useradd -m "$pupil" || skip "useradd $pupil failed"
home=$(getent passwd "$pupil" | cut -d: -f6)

# PC 2's prefix, made once (about 20 s), owned by the pupil.
prefix2=$root/build/wineprefix-$pupil
as_pupil() {
  runuser -u "$pupil" -- env HOME="$home" WINEPREFIX="$prefix2" WINEDEBUG=-all WINEARCH=win64 \
    WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY="$DISPLAY" "$@"
}
if [ ! -f "$prefix2/.fobba-ready" ]; then
  mkdir -p "$prefix2" && chown "$pupil" "$prefix2"
  as_pupil timeout 300 wineboot -i >/dev/null 2>&1
  as_pupil timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  as_pupil timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  as_pupil timeout 60 wine reg add 'HKLM\Software\Wine\Drives' /v n: /t REG_SZ /d network /f /reg:64 >/dev/null 2>&1
  as_pupil ln -sfn "$share" "$prefix2/dosdevices/n:"
  as_pupil timeout 60 wineserver -w
  as_pupil touch "$prefix2/.fobba-ready"
fi
as_pupil wineserver -p >/dev/null 2>&1

# The share: the quiz, and a copy in a folder the pupil cannot write.
rm -rf "$share/classe" "$share/classe-lecture"
mkdir -p "$share/classe" "$share/classe-lecture"
chmod 1777 "$share/classe"
cp "$quiz" "$share/classe/capitales.exe"
cp "$quiz" "$share/classe-lecture/capitales.exe"
chmod 555 "$share/classe-lecture"
# The tests and the fixtures are read from the build tree by the pupil too.
work=$(mktemp -d) && chmod 755 "$work"

status=0
FOBBA_CLASS_ROLE=first timeout 200 wine "$tests" --gtest_filter=ClassShare.* --gtest_brief=1 >"$work/first.txt" 2>&1 &
first=$!
as_pupil env FOBBA_CLASS_ROLE=second timeout 200 wine "$tests" --gtest_filter=ClassShare.* --gtest_brief=1 \
  >"$work/second.txt" 2>&1 || status=1
wait $first || status=1
as_pupil env FOBBA_CLASS_ROLE=read-only timeout 200 wine "$tests" --gtest_filter=ClassShare.* --gtest_brief=1 \
  >"$work/read-only.txt" 2>&1 || status=1
for part in first second read-only; do
  echo "== PC $part"
  cat "$work/$part.txt"
done

expect() {
  local file=$1 want=$2
  if [ "$(od -An -c "$file" 2>/dev/null)" != "$(printf "$want" | od -An -c)" ]; then
    echo "FAIL: $file holds $(od -An -c "$file" 2>/dev/null | tr -s ' ') instead of: $want"
    status=1
  fi
}
expect "$share/classe/capitales - $(id -un).txt" 'Paris\r\nRome\r\n\r\n\r\n\r\n'
expect "$share/classe/capitales - $pupil.txt" 'Madrid\r\n\r\n\r\n\r\n\r\n'
[ -e "$share/classe/capitales.txt" ] && { echo "FAIL: a shared capitales.txt was written"; status=1; }
ls -A "$share/classe" | grep -q '\.lock$' && { echo "FAIL: a lock file was left: $(ls -A "$share/classe")"; status=1; }
ls -A "$share/classe-lecture" | grep -qv '^capitales.exe$' && { echo "FAIL: the read-only share changed"; status=1; }

as_pupil wineserver -k >/dev/null 2>&1
chmod 755 "$share/classe-lecture"
rm -rf "$work"
[ $status -eq 0 ] && echo "class share: all passed"
exit $status
