#!/usr/bin/env bash
# make msi: the installer IT deploys, build/i686/fobba.msi, made by wixl from
# installer/fobba.wxs with the 32-bit programs of build/i686 (the shipped
# build; it runs on 32- and 64-bit Windows alike).
#
# Signing: when FOBBA_SIGN_PFX (a PKCS#12 file) and FOBBA_SIGN_PASSWORD are
# set, fobba.exe, quizedit.exe, quizpack.exe and then the MSI are signed with
# osslsigncode, SHA-256, and timestamped by FOBBA_SIGN_TIMESTAMP when it names
# a timestamp server (RFC 3161). Without them the MSI is built unsigned, and
# one line says so. The programs of build/i686 stay as they are: the signed
# copies are those in the MSI, kept in OUTPUT's folder under fobba-msi-files/.
#
# Usage: make-msi.sh [BUILD-FOLDER [OUTPUT.msi]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/i686}")
output=$(realpath -m "${2:-$build/fobba.msi}")
files=$(dirname "$output")/fobba-msi-files

# FOBBA_MSI_VERSION packs the programs under another version number: its test
# installs one version over another to see the older one replaced.
version=${FOBBA_MSI_VERSION:-$(sed -n 's/^#define FOBBA_VERSION_TEXT "\(.*\)"$/\1/p' "$root/src/resources/version.h")}
[ -n "$version" ] || { echo "make msi: no version in src/resources/version.h" >&2; exit 1; }
# The upgrade code never changes (installer/fobba.wxs); each version's product
# code is made from it and the version, so that the same version always has the
# same one and a new version a new one.
upgrade_code=b216a42a-5846-4d15-a774-486389b9b605
product_code=$(python3 -c 'import sys, uuid; print(uuid.uuid5(uuid.UUID(sys.argv[1]), "Fobba " + sys.argv[2]))' \
  "$upgrade_code" "$version")

programs=(fobba.exe quizedit.exe quizpack.exe)
rm -rf "$files"
mkdir -p "$files"
for file in "${programs[@]}" fobba-web.html icons/fobba.ico; do
  [ -f "$build/$file" ] || { echo "make msi: $build/$file is missing (make i686 builds it)" >&2; exit 1; }
  cp "$build/$file" "$files/"
done

signing=no
if [ -n "${FOBBA_SIGN_PFX:-}" ] && [ -n "${FOBBA_SIGN_PASSWORD+set}" ]; then
  [ -f "$FOBBA_SIGN_PFX" ] || { echo "make msi: FOBBA_SIGN_PFX: $FOBBA_SIGN_PFX is not a file" >&2; exit 1; }
  signing=yes
fi

# Signs one file in place. The password reaches osslsigncode through a pipe,
# never on a command line that other users of the machine could read.
sign() {
  local file=$1 timestamp=()
  [ -n "${FOBBA_SIGN_TIMESTAMP:-}" ] && timestamp=(-ts "$FOBBA_SIGN_TIMESTAMP")
  if ! osslsigncode sign -pkcs12 "$FOBBA_SIGN_PFX" -readpass <(printf '%s' "$FOBBA_SIGN_PASSWORD") -h sha256 \
    -n "Fobba" "${timestamp[@]}" -in "$file" -out "$file.signed" >"$file.log" 2>&1; then
    echo "make msi: cannot sign $(basename "$file"):" >&2
    cat "$file.log" >&2
    rm -f "$file.signed" "$file.log"
    exit 1
  fi
  mv "$file.signed" "$file"
  rm -f "$file.log"
}

if [ "$signing" = yes ]; then
  for program in "${programs[@]}"; do sign "$files/$program"; done
fi

# wixl names the files relative to the folder it runs in.
temporary="$output.tmp"
rm -f "$temporary"
(cd "$files" && wixl -a x86 -D Version="$version" -D ProductCode="$product_code" -o "$temporary" \
  "$root/installer/fobba.wxs")
[ "$signing" = yes ] && sign "$temporary"
mv "$temporary" "$output"
if [ "$signing" = yes ]; then
  echo "make msi: $output (version $version, signed)"
else
  echo "make msi: $output (version $version) is unsigned: set FOBBA_SIGN_PFX and FOBBA_SIGN_PASSWORD to sign it"
fi
