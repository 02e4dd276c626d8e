#!/usr/bin/env bash
# quizpack under Wine: every fixture and example prints back as its source,
# and taken apart with dump --media builds again into the same quiz (its dump
# is the same folder, byte for byte); check passes on a well-made quiz and
# fails on one without its quiz text, and a bad source is refused with its
# file and line and leaves no output. Quiz files (.fobba) print back, check,
# grade and come apart as quiz programs do, and a damaged one is refused.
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
  run dump "$quizzes/$kind/$name.fobba" >"$work/$name.fobba.dump" 2>/dev/null
  cmp -s "$work/$name.fobba.dump" "$source" || fail "dump of $kind/$name.fobba differs from its source"
done

# Quiz files: check and grade take them as they take a quiz program; taken
# apart, one builds again into the same quiz file; a damaged one is refused
# with the resource named, and a quiz file takes no player.
files=$work/quiz-files
rm -rf "$files" && mkdir -p "$files"
[ "$(run check "$quizzes/examples/drapeaux.fobba" 2>&1)" = "OK" ] || fail "check of drapeaux.fobba"
run check "$quizzes/fixtures/pictures.exe" 2>&1 | sed 's/\.exe:/:/' >"$files/check-exe.txt"
run check "$quizzes/fixtures/pictures.fobba" 2>&1 | sed 's/\.fobba:/:/' >"$files/check-fobba.txt"
cmp -s "$files/check-exe.txt" "$files/check-fobba.txt" || fail "check of pictures.fobba differs from that of pictures.exe"
printf 'PARIS\r\nATH\310NES\r\nROM?\r\n\r\n\r\n' >"$files/text.txt"
run grade "$quizzes/fixtures/text.exe" "$files/text.txt" >"$files/grade-exe.txt" 2>&1
run grade "$quizzes/fixtures/text.fobba" "$files/text.txt" >"$files/grade-fobba.txt" 2>&1 || fail "grade of text.fobba: $(cat "$files/grade-fobba.txt")"
cmp -s "$files/grade-exe.txt" "$files/grade-fobba.txt" || fail "grade of text.fobba differs from that of text.exe"
run dump "$quizzes/fixtures/pictures.fobba" --media "$files/apart" >/dev/null 2>&1 || fail "dump --media of pictures.fobba"
run build "$files/apart/pictures.quiz" -o "$files/pictures.fobba" >/dev/null 2>&1 || fail "the dumped pictures.quiz does not build a quiz file"
run dump "$files/pictures.fobba" --media "$files/again" >/dev/null 2>&1
diff -r "$files/apart" "$files/again" >/dev/null || fail "pictures.fobba taken apart and built again differs"
# The web page and the package of a quiz file, or of a quiz program, are those of its source.
for made in pictures.fobba pictures.exe; do
  run build "$quizzes/fixtures/$made" --html -o "$files/$made.html" >"$files/page.txt" 2>&1 ||
    fail "build --html of $made: $(cat "$files/page.txt")"
  cmp -s "$files/$made.html" "$quizzes/fixtures/pictures.html" || fail "the page of $made differs from its source's"
done
run build "$quizzes/fixtures/pictures.fobba" --scorm -o "$files/pictures.zip" >"$files/package.txt" 2>&1 ||
  fail "build --scorm of pictures.fobba: $(cat "$files/package.txt")"
cmp -s "$files/pictures.zip" "$quizzes/fixtures/pictures.zip" || fail "the package of pictures.fobba differs from its source's"
head -c 300 "$quizzes/fixtures/pictures.fobba" >"$files/cut.fobba"
run check "$files/cut.fobba" >"$files/cut.txt" 2>&1 && fail "check passed a quiz file cut short"
grep -q "cut.fobba: damaged or truncated quiz file: the file is cut short" "$files/cut.txt" || fail "check of a cut quiz file: $(cat "$files/cut.txt")"
run build "$root/tests/fixtures/text.quiz" -o "$files/text.fobba" --player "$player" >"$files/player.txt" 2>&1 &&
  fail "build -o .fobba took a player"
grep -q "holds no player" "$files/player.txt" || fail "build -o .fobba --player: $(cat "$files/player.txt")"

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
