#!/usr/bin/env bash
# quizpack under Wine: every fixture and example prints back as its source,
# and taken apart with dump --media builds again into the same quiz (its dump
# is the same folder, byte for byte); check passes on a well-made quiz and
# fails on one without its quiz text, and a bad source is refused with its
# file and line and leaves no output.
# Usage: quizpack_round_trip.sh QUIZPACK.exe PLAYER.exe QUIZZES-FOLDER SOURCE-ROOT WORK-FOLDER
set -uo pipefail
quizpack=$1 player=$2 quizzes=$3 root=$4 work=$5
run() { "$root/scripts/wine-run.sh" "$quizpack" "$@"; }
mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for source in "$root"/tests/fixtures/*.quiz "$root"/examples/*/*.quiz; do
  name=$(basename "$source" .quiz)
  kind=fixtures
  case "$source" in "$root"/examples/*) kind=examples ;; esac
  run dump "$quizzes/$kind/$name.exe" >"$work/$name.dump" 2>/dev/null
  cmp -s "$work/$name.dump" "$source" || fail "dump of $kind/$name.exe differs from its source"
done

for program in "$quizzes"/examples/*.exe "$quizzes"/fixtures/*.exe; do
  name=$(basename "$program" .exe)
  kind=$(basename "$(dirname "$program")")
  apart=$work/apart/$kind/$name
  rm -rf "$apart"
  mkdir -p "$apart/again"
  if ! run dump "$program" --media "$apart/first" >"$apart/dump.txt" 2>&1; then
    fail "dump --media of $kind/$name.exe: $(cat "$apart/dump.txt")"
    continue
  fi
  run build "$apart/first/$name.quiz" -o "$apart/again/$name.exe" --player "$player" >/dev/null 2>&1 ||
    fail "the dumped $kind/$name.quiz does not build"
  run dump "$apart/again/$name.exe" --media "$apart/second" >/dev/null 2>&1
  diff -r "$apart/first" "$apart/second" >/dev/null || fail "$kind/$name.exe taken apart and built again differs"
done

# dump --media into a folder holding the teacher's own file under a name the
# dump would write: refused, the file named and kept; --replace replaces it.
own=$work/own
rm -rf "$own" && mkdir -p "$own"
run dump "$quizzes/fixtures/pictures.exe" --media "$own" >/dev/null 2>&1
first_media=$(ls "$own" | grep -v '\.quiz$' | head -n 1)
rm -rf "$own" && mkdir -p "$own"
printf 'her own picture' >"$own/$first_media"
run dump "$quizzes/fixtures/pictures.exe" --media "$own" >"$own.txt" 2>&1 && fail "dump --media replaced $first_media unasked"
grep -q "  $first_media" "$own.txt" || fail "dump --media did not name $first_media: $(cat "$own.txt")"
[ "$(cat "$own/$first_media")" = "her own picture" ] || fail "a refused dump --media changed $first_media"
[ "$(ls "$own")" = "$first_media" ] || fail "a refused dump --media wrote files: $(ls "$own")"
run dump "$quizzes/fixtures/pictures.exe" --media "$own" --replace >"$own.txt" 2>&1 || fail "dump --media --replace: $(cat "$own.txt")"
[ "$(cat "$own/$first_media")" != "her own picture" ] || fail "dump --media --replace kept $first_media"

# The worked example of the README: a spreadsheet's CSV imported, built and
# played, and a class's answers files graded.
table=$root/examples/tableur
run import "$table/pays.csv" -o "$work/pays.quiz" --title "Les pays d'Europe" >"$work/import.txt" 2>&1 ||
  fail "import of pays.csv: $(cat "$work/import.txt")"
grep -q "pays.csv:1: warning: unknown column 'notes'" "$work/import.txt" || fail "import did not report the column 'notes'"
run build "$work/pays.quiz" -o "$work/pays.exe" --player "$player" >/dev/null 2>&1 || fail "the imported source does not build"
(cd "$table/classe" && run grade "$work/pays.exe" "pays - *.txt" --csv "$work/notes.csv") \
  >"$work/grade.txt" 2>&1 || fail "grade of the class failed: $(cat "$work/grade.txt")"
cmp -s "$work/grade.txt" "$root/tests/e2e/expected/grade-pays.txt" || fail "grade's report differs: $(diff "$work/grade.txt" "$root/tests/e2e/expected/grade-pays.txt")"
cmp -s "$work/notes.csv" "$root/tests/e2e/expected/notes-pays.csv" || fail "grade's table differs"

# Names of any characters: quizzes named in Greek and in Polish are dumped and
# graded, the pupil's answers file, named in Greek, found by its pattern; a quiz
# taken apart into a folder named in Greek builds again from there.
names=$work/names
rm -rf "$names" && mkdir -p "$names"
for quiz in 'Révision-Ελλάδα' 'Pytania-łódź'; do
  cp "$quizzes/fixtures/text.exe" "$names/$quiz.exe"
  run dump "$names/$quiz.exe" >"$names/$quiz.dump" 2>&1 || fail "dump of $quiz.exe: $(cat "$names/$quiz.dump")"
  cmp -s "$names/$quiz.dump" "$root/tests/fixtures/text.quiz" || fail "dump of $quiz.exe differs from its source"
  printf 'PARIS\r\nATH\310NES\r\nROM?\r\n\r\n\r\n' >"$names/$quiz - Ελένη.txt"
  (cd "$names" && run grade "$quiz.exe" "$quiz - *.txt") >"$names/$quiz.grade" 2>&1 ||
    fail "grade of $quiz.exe: $(cat "$names/$quiz.grade")"
  head -n 1 "$names/$quiz.grade" | grep -q "^$quiz - Ελένη.txt (Ελένη): 2 / 5" ||
    fail "grade of $quiz.exe: $(cat "$names/$quiz.grade")"
done
greek=$names/Εικόνες
run dump "$quizzes/fixtures/pictures.exe" --media "$greek" >"$names/media.txt" 2>&1 ||
  fail "dump --media into a Greek folder: $(cat "$names/media.txt")"
run build "$greek/pictures.quiz" -o "$names/pictures.exe" --player "$player" >"$names/media.txt" 2>&1 ||
  fail "build from a Greek folder: $(cat "$names/media.txt")"
run dump "$names/pictures.exe" --media "$greek-again" >/dev/null 2>&1
diff -r "$greek" "$greek-again" >/dev/null || fail "the quiz built from a Greek folder differs"

run check "$quizzes/examples/capitales.exe" >"$work/check-ok.txt" 2>&1 || fail "check refused capitales.exe"
run check "$player" >"$work/check-bare.txt" 2>&1 && fail "check passed a player without a quiz"
grep -q . "$work/check-bare.txt" || fail "check said nothing about a player without a quiz"

printf 'title: Essai\nlayout: text\nanswers: 1\nhints: none\n\nquestion: Un | deux\nanswer: UN\n' >"$work/bad.quiz"
rm -f "$work/bad.exe"
run build "$work/bad.quiz" -o "$work/bad.exe" --player "$player" >"$work/bad.txt" 2>&1 && fail "a '|' in a field was accepted"
grep -q 'bad.quiz:6' "$work/bad.txt" || fail "the error does not name bad.quiz line 6: $(cat "$work/bad.txt")"
[ -e "$work/bad.exe" ] && fail "a refused source left an output file"

[ $failures -eq 0 ] && echo "quizpack round trip: all passed" && exit 0
exit 1
