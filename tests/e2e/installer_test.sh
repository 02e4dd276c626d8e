#!/usr/bin/env bash
# The installer as IT uses it, under Wine: make-msi.sh signs everything with a
# throwaway certificate made here with openssl, and osslsigncode verify
# accepts each signature against it; without a certificate the MSI is built
# unsigned and says so in one line. msiexec /i /qn installs into Program
# Files with the .fobba file type (HKCR\.fobba names the ProgID, whose
# "Ouvrir" runs the installed player) and the editor's shortcut; the
# installed player plays quiz files and quiz programs, and a shell open of a
# .fobba shows the quiz (e2e_tests Installed.*); a newer version installed
# over it replaces it; msiexec /x removes the files, the folder, the file
# type and the shortcut.
# Usage: installer_test.sh SOURCE-ROOT BUILD-FOLDER E2E-TESTS.exe WORK-FOLDER
set -uo pipefail
root=$1 build=$2 tests=$3 work=$4
source "$root/scripts/wine-env.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
wine_() { timeout 120 wine "$@"; }
rm -rf "$work" && mkdir -p "$work"

# A throwaway code-signing certificate: its own authority, valid for a day.
certificate=$work/certificate
mkdir -p "$certificate"
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=Fobba test signing" \
  -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
  -keyout "$certificate/key.pem" -out "$certificate/cert.pem" >/dev/null 2>&1 || fail "openssl made no certificate"
openssl pkcs12 -export -inkey "$certificate/key.pem" -in "$certificate/cert.pem" -passout pass:'mot de passe' \
  -out "$certificate/signing.pfx" >/dev/null 2>&1 || fail "openssl made no PKCS#12 file"

unsigned=$work/unsigned
mkdir -p "$unsigned"
env -u FOBBA_SIGN_PFX -u FOBBA_SIGN_PASSWORD "$root/scripts/make-msi.sh" "$build" "$unsigned/fobba.msi" \
  >"$unsigned/log.txt" 2>&1 || fail "make-msi.sh unsigned: $(cat "$unsigned/log.txt")"
[ "$(wc -l <"$unsigned/log.txt")" -eq 1 ] && grep -q "unsigned" "$unsigned/log.txt" ||
  fail "an unsigned build does not say so in one line: $(cat "$unsigned/log.txt")"

signed=$work/signed
mkdir -p "$signed"
FOBBA_SIGN_PFX="$certificate/signing.pfx" FOBBA_SIGN_PASSWORD='mot de passe' \
  "$root/scripts/make-msi.sh" "$build" "$signed/fobba.msi" >"$signed/log.txt" 2>&1 ||
  fail "make-msi.sh signed: $(cat "$signed/log.txt")"
for file in fobba-msi-files/fobba.exe fobba-msi-files/quizedit.exe fobba-msi-files/quizpack.exe fobba.msi; do
  osslsigncode verify -CAfile "$certificate/cert.pem" -in "$signed/$file" >"$signed/verify.txt" 2>&1 ||
    fail "$file: the signature is not accepted: $(tail -n 3 "$signed/verify.txt")"
  grep -qi "sha256" "$signed/verify.txt" || fail "$file is not signed with SHA-256"
done
osslsigncode verify -CAfile "$certificate/cert.pem" -in "$unsigned/fobba.msi" >/dev/null 2>&1 &&
  fail "the unsigned MSI carries a signature"

# Install, as IT does; a run that failed earlier may have left it installed.
msi=$(winepath -w "$signed/fobba.msi")
wine_ msiexec /x "$msi" /qn >/dev/null 2>&1
wine_ msiexec /i "$msi" /qn || fail "msiexec /i failed ($?)"
program_files=$(wine_ cmd /c 'echo %ProgramFiles(x86)%' 2>/dev/null | tr -d '\r')
[ "$program_files" = '%ProgramFiles(x86)%' ] && program_files=$(wine_ cmd /c 'echo %ProgramFiles%' | tr -d '\r')
installed="$program_files\\Fobba"
folder=$(winepath -u "$installed")
for file in fobba.exe quizedit.exe quizpack.exe fobba-web.html; do
  [ -f "$folder/$file" ] || fail "$file is not installed in $installed"
done
# wine reg is the 32-bit reg.exe, which sees the classes as a 32-bit installer wrote them.
wine_ reg query 'HKCR\.fobba' /ve 2>/dev/null | grep -q "Fobba.QuizFile" || fail "HKCR\\.fobba does not name Fobba.QuizFile"
wine_ reg query 'HKCR\Fobba.QuizFile\shell\open\command' /ve 2>/dev/null | tr -d '\r' |
  grep -qF "\"$installed\\fobba.exe\" \"%1\"" || fail "the file type does not open with the installed player"
wine_ reg query 'HKCR\Fobba.QuizFile\shell\open' /ve 2>/dev/null | grep -q "Ouvrir" || fail "the verb does not read Ouvrir"
# Wine puts a per-machine shortcut in the user's Start menu, Windows in the common one.
shortcut=$(find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu" "$WINEPREFIX/drive_c/users" \
  -path '*Start Menu*' -name '*diteur de quiz Fobba.lnk' 2>/dev/null | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu shortcut for the editor"

FOBBA_INSTALLED_PLAYER="$installed\\fobba.exe" timeout 120 wine "$tests" --gtest_filter='Installed.*' \
  >"$work/installed.txt" 2>&1
grep -q "\[  PASSED  \] 3 tests" "$work/installed.txt" || fail "the installed player: $(grep -E 'Failure|FAILED|Expected|Which|SKIPPED' "$work/installed.txt" | head -20)"

# A newer version over it replaces it: one Fobba installed, the newer one.
installed_versions() {
  wine_ reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
    grep -A1 -E 'DisplayName +REG_SZ +Fobba$' | sed -n 's/.*DisplayVersion *REG_SZ *//p' | tr '\n' ' '
}
[ "$(installed_versions)" = "$(sed -n 's/^#define FOBBA_VERSION_TEXT "\(.*\)"$/\1/p' "$root/src/resources/version.h") " ] ||
  fail "the installed versions: $(installed_versions)"
newer=$work/newer
mkdir -p "$newer"
FOBBA_MSI_VERSION=99.0.0 "$root/scripts/make-msi.sh" "$build" "$newer/fobba.msi" >/dev/null 2>&1 || fail "make-msi.sh 99.0.0"
wine_ msiexec /i "$(winepath -w "$newer/fobba.msi")" /qn || fail "msiexec /i of the newer version failed ($?)"
[ "$(installed_versions)" = "99.0.0 " ] || fail "after an upgrade, the installed versions: $(installed_versions)"
[ -f "$folder/fobba.exe" ] || fail "the upgrade removed fobba.exe"
msi=$(winepath -w "$newer/fobba.msi")

wine_ msiexec /x "$msi" /qn || fail "msiexec /x failed ($?)"
[ -z "$(installed_versions)" ] || fail "uninstalling left installed versions: $(installed_versions)"
[ -e "$folder" ] && fail "uninstalling left $installed: $(ls -A "$folder")"
wine_ reg query 'HKCR\.fobba' >/dev/null 2>&1 && fail "uninstalling left HKCR\\.fobba"
wine_ reg query 'HKCR\Fobba.QuizFile' >/dev/null 2>&1 && fail "uninstalling left HKCR\\Fobba.QuizFile"
[ -n "$shortcut" ] && [ -e "$shortcut" ] && fail "uninstalling left the shortcut"

[ "$failures" -eq 0 ] && echo "installer: all passed"
exit $((failures > 0))
