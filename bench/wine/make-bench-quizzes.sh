#!/usr/bin/env bash
# Writes the sources of the quizzes the Wine benchmarks play, each in a
# folder of its own with the pictures it names:
#   OUT/pictures-96/pictures-96.quiz  96 questions, one answer, 640x480 JPEG pictures
#   OUT/fill-96/fill-96.quiz          96 questions, two answers (192 fields), small pictures
#   OUT/photos-12/photos-12.quiz      12 questions, phone-size photos: 4032x3024 JPEG of about 2.4 MB
#   OUT/text-12/text-12.quiz          12 questions of text, to compare start-up with
#   OUT/text-96/text-96.quiz          96 questions of text, started with an answers file beside
#                                     a window of 96 bare rows
# The large pictures are photo-like (a plasma fractal, its hue turned and a disc
# moved for each question) so that decoding them costs what a real photo costs.
set -euo pipefail

out=${1:?usage: make-bench-quizzes.sh OUT-DIR}
questions=96

header() {
  local title=$1 answers=$2
  printf 'title: %s\nauthor: Fobba\nheadline: Benchmark\nlayout: pictures\nanswers: %s\n' "$title" "$answers"
  [[ $answers == 2 ]] && printf 'column1: Forme\ncolumn2: Couleur\n'
  printf 'hints: none\nbackground: 90 95 150\n'
}

# photo N: picture N of the large quiz, made from $dir/base.jpg.
photo() {
  local n=$1 x y
  x=$((60 + (n * 53) % 520))
  y=$((60 + (n * 37) % 360))
  convert "$dir/base.jpg" -modulate 100,100,$((n * 2)) -fill '#FFFFFF' -stroke '#202020' -strokewidth 4 \
    -draw "circle $x,$y $x,$((y + 50))" -strip -quality 85 "$dir/$(printf 'q%02d.jpg' "$n")"
}
export -f photo

pictures_quiz() {
  local dir=$out/pictures-96
  mkdir -p "$dir"
  convert -seed 7 -size 640x480 plasma:fractal -strip -quality 85 "$dir/base.jpg"
  export dir
  seq $questions | xargs -P "$(nproc)" -n 1 bash -c 'photo "$0"'
  rm "$dir/base.jpg"
  {
    header "Photos" 1
    for n in $(seq $questions); do
      printf '\nquestion: Photo %d\nanswer: PHOTO%d\ncode: P%d\nmedia: %s\n' "$n" "$n" "$n" "$(printf 'q%02d.jpg' "$n")"
    done
  } >"$dir/pictures-96.quiz"
}

fill_quiz() {
  local dir=$out/fill-96
  mkdir -p "$dir"
  convert -size 80x60 "gradient:#3050A0-#F0C040" -strip -quality 85 "$dir/shape.jpg"
  {
    header "Formes" 2
    for n in $(seq $questions); do
      printf '\nquestion: Forme %d\nanswer: FORME%d\nanswer2: COULEUR%d\ncode: F%d\nmedia: shape.jpg\n' \
        "$n" "$n" "$n" "$n"
    done
  } >"$dir/fill-96.quiz"
}

# phone_photo N: photo N of the phone-size quiz, made from $dir/base.jpg, at
# the quality and grain of a phone camera's JPEG.
phone_photo() {
  local n=$1 x y
  x=$((400 + (n * 530) % 3200))
  y=$((300 + (n * 370) % 2400))
  convert "$dir/base.jpg" -modulate 100,100,$((n * 8)) -fill '#FFFFFF' -stroke '#202020' -strokewidth 16 \
    -draw "circle $x,$y $x,$((y + 300))" -attenuate 0.13 +noise Gaussian -strip -quality 88 \
    "$dir/$(printf 'photo%02d.jpg' "$n")"
}
export -f phone_photo

photos_quiz() {
  local dir=$out/photos-12 count=12
  mkdir -p "$dir"
  convert -seed 11 -size 1008x756 plasma:fractal -resize 4032x3024 -strip -quality 95 "$dir/base.jpg"
  export dir
  seq $count | xargs -P "$(nproc)" -n 1 bash -c 'phone_photo "$0"'
  rm "$dir/base.jpg"
  {
    header "Photos de vacances" 1
    for n in $(seq $count); do
      printf '\nquestion: Photo %d\nanswer: PHOTO%d\ncode: P%d\nmedia: %s\n' "$n" "$n" "$n" "$(printf 'photo%02d.jpg' "$n")"
    done
  } >"$dir/photos-12.quiz"
}

# text_quiz COUNT: OUT/text-COUNT/text-COUNT.quiz, COUNT questions of text.
text_quiz() {
  local count=$1
  local dir=$out/text-$count
  mkdir -p "$dir"
  {
    printf 'title: Textes\nauthor: Fobba\nheadline: Benchmark\nlayout: text\nanswers: 1\nhints: none\n'
    for n in $(seq "$count"); do
      printf '\nquestion: Question %d\nanswer: REPONSE%d\ncode: T%d\n' "$n" "$n" "$n"
    done
  } >"$dir/text-$count.quiz"
}

pictures_quiz
fill_quiz
photos_quiz
text_quiz 12
text_quiz 96
