#!/usr/bin/env bash
# Runs the editor tests of the RefusingFolder suite with a folder that takes
# no file: made immutable (chattr +i, which root too must obey) for the run
# and made ordinary again after it, whatever happens, so that the build tree
# can always be removed. Without the right to do so (not root) the tests say
# they are skipped.
# Usage: refusing_folder.sh QUIZEDIT_TESTS.exe WORK-FOLDER
set -uo pipefail
tests=$1 work=$2
folder="$work/dossier-ferme"
mkdir -p "$work"
[ -d "$folder" ] && chattr -i "$folder" 2>/dev/null
rm -rf "$folder"
mkdir -p "$folder"
trap 'chattr -i "$folder" 2>/dev/null' EXIT
chattr +i "$folder" 2>/dev/null || echo "refusing_folder: chattr +i was refused; the tests will skip"
cd "$work" || exit 1
source "$(dirname "$0")/../../../scripts/wine-env.sh"
FOBBA_REFUSING_FOLDER=dossier-ferme timeout 180 wine "$tests" --gtest_filter='RefusingFolder.*'
