#!/usr/bin/env bash
# Lays out the fixture quizzes and the examples, each in a folder of its own with
# a copy of its source and the media files it names, made here:
#   OUT/fixtures/NAME/NAME.quiz   from tests/fixtures/NAME.quiz
#   OUT/examples/NAME/NAME.quiz   from examples/NAME/NAME.quiz
# Pictures come from ImageMagick, sounds from sox or espeak-ng encoded by lame,
# videos are uncompressed AVI files with a silent sound track, written by the
# build's media maker (scripts/make_media.cpp), given as MAKE-MEDIA.
# quizpack then builds each folder's source as it would an author's.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: make-quiz-media.sh OUT-DIR MAKE-MEDIA}
make_media=${2:?usage: make-quiz-media.sh OUT-DIR MAKE-MEDIA}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- pictures -----------------------------------------------------------------

# picture FILE WIDTHxHEIGHT COLOUR1 COLOUR2 [DRAW...]: a gradient with shapes on it.
# BMP files are written in the classic version 3 form that every picture loader reads.
picture() {
  local file=$1 size=$2 from=$3 to=$4
  shift 4
  local format=""
  [[ $file == *.bmp ]] && format="BMP3:"
  convert -size "$size" "gradient:$from-$to" "$@" -strip -quality 85 "$format$file"
}

# flag FILE ORIENTATION COLOUR COLOUR COLOUR [tick]: a three-band flag, 150x100
# inside a thin grey border, with a green tick in a white disc for the answer picture.
flag() {
  local file=$1 orientation=$2 a=$3 b=$4 c=$5 tick=${6:-}
  local bands
  if [[ $orientation == vertical ]]; then
    bands=(-fill "$a" -draw "rectangle 0,0 49,99" -fill "$b" -draw "rectangle 50,0 99,99"
           -fill "$c" -draw "rectangle 100,0 149,99")
  else
    bands=(-fill "$a" -draw "rectangle 0,0 149,32" -fill "$b" -draw "rectangle 0,33 149,66"
           -fill "$c" -draw "rectangle 0,67 149,99")
  fi
  local mark=()
  if [[ -n $tick ]]; then
    mark=(-fill white -stroke '#1A7F1A' -strokewidth 3 -draw "circle 120,74 120,96"
          -fill none -stroke '#1A7F1A' -strokewidth 6 -draw "polyline 108,75 117,85 133,63")
  fi
  convert -size 150x100 xc:white "${bands[@]}" "${mark[@]}" -bordercolor '#808080' -border 1 -strip "$file"
}

# shape FILE KIND COLOUR: a 200x200 picture of one plain shape.
shape() {
  local file=$1 kind=$2 colour=$3 draw
  case $kind in
    square) draw="rectangle 40,40 160,160" ;;
    disc) draw="circle 100,100 100,35" ;;
    triangle) draw="polygon 100,30 170,165 30,165" ;;
    star) draw="polygon 100,20 120,75 180,75 132,110 150,170 100,135 50,170 68,110 20,75 80,75" ;;
    diamond) draw="polygon 100,20 165,100 100,180 35,100" ;;
    rectangle) draw="rectangle 25,60 175,140" ;;
  esac
  local format=""
  [[ $file == *.bmp ]] && format="BMP3:"
  convert -size 200x200 xc:'#F4F0E6' -fill "$colour" -stroke '#333333' -strokewidth 3 -draw "$draw" -strip \
    -quality 85 "$format$file"
}

# with_orientation FILE ORIENTATION: puts an EXIF segment holding only that
# orientation (1 to 8) right after the JPEG's start marker, as a phone does.
with_orientation() {
  local file=$1 orientation=$2
  {
    head -c 2 "$file"
    printf '\xff\xe1\x00\x22Exif\x00\x00MM\x00\x2a\x00\x00\x00\x08\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01\x00'
    printf "\\x$(printf '%02x' "$orientation")"
    printf '\x00\x00\x00\x00\x00\x00'
    tail -c +3 "$file"
  } >"$work/oriented.jpg"
  mv "$work/oriented.jpg" "$file"
}

# --- sounds -------------------------------------------------------------------

encode_mp3() { lame --quiet -m m -b 32 "$1" "$2"; }

# tone FILE HERTZ: half a second of a sine tone.
tone() {
  sox -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth 0.5 sine "$2" fade 0.02 0.5 0.05
  encode_mp3 "$work/tone.wav" "$1"
}

# speech FILE WORDS: French speech.
speech() {
  espeak-ng -v fr -s 120 -w "$work/speech.wav" "$2"
  encode_mp3 "$work/speech.wav" "$1"
}

# --- videos -------------------------------------------------------------------

# ball_video FILE COLOUR [WIDTH HEIGHT FRAMES]: an uncompressed AVI of a ball of
# that colour rolling across, with a silent sound track (scripts/make_media.cpp).
ball_video() { "$make_media" ball-video "$@"; }

# --- the quizzes --------------------------------------------------------------

# place KIND NAME SOURCE: a fresh folder OUT/KIND/NAME holding the source.
place() {
  dir="$out/$1/$2"
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$3" "$dir/$2.quiz"
}

fixtures() {
  local f="$root/tests/fixtures"
  for name in text text-two-answers empty ampersand markup typed-exact typed-alike; do place fixtures "$name" "$f/$name.quiz"; done

  place fixtures pictures "$f/pictures.quiz"
  picture "$dir/q01.bmp" 45x100 '#FFD080' '#C06000' -fill '#3050A0' -draw "rectangle 8,15 36,85"
  picture "$dir/q01-answer.gif" 45x100 '#A0FFA0' '#208020'
  picture "$dir/q02.gif" 520x260 '#80C0FF' '#003080' -fill '#FFFFFF' -draw "rectangle 40,110 480,150"
  picture "$dir/q02-answer.jpg" 520x260 '#A0FFA0' '#208020'
  picture "$dir/q04.jpg" 100x50 '#FFFFFF' '#909090' -fill '#C02020' -draw "circle 50,25 50,8"
  # A square answer picture in place of a landscape one: shown whole, in its own shape.
  picture "$dir/q04-answer.bmp" 50x50 '#A0FFA0' '#208020'
  picture "$dir/q05.jpg" 640x480 '#202020' '#6060C0' -fill '#E0E0E0' -draw "rectangle 60,60 580,400"
  picture "$dir/q05-answer.jpg" 640x480 '#A0FFA0' '#208020'

  # Pictures that build must convert, reduce or turn: a phone photo held
  # upright (stored on its side: red left, blue right; upright: red on top),
  # a PNG whose left half is transparent, a small GIF kept as it is, a
  # progressive JPEG, and a BMP with a version 5 header.
  place fixtures photos "$f/photos.quiz"
  convert -size 400x400 xc:'#FF0000' -size 400x400 xc:'#0000FF' +append -strip -quality 92 "$dir/q01.jpg"
  with_orientation "$dir/q01.jpg" 6
  convert -size 300x300 xc:none -size 300x300 xc:'#00C000' +append -strip "PNG32:$dir/q02.png"
  convert -size 100x50 xc:'#FFFFFF' -strip "$dir/q03.gif"
  convert -size 520x260 xc:'#F0E000' -interlace JPEG -strip -quality 90 "$dir/q04.jpg"
  convert -size 300x300 xc:'#00A0A0' -strip "BMP:$dir/q05.bmp"

  place fixtures sound "$f/sound.quiz"
  tone "$dir/q01.mp3" 440
  tone "$dir/q02.mp3" 262
  tone "$dir/q03.mp3" 330

  place fixtures video "$f/video.quiz"
  ball_video "$dir/q01.avi" '#E02020' 64 48 8
  ball_video "$dir/q02.avi" '#2040E0' 64 48 8
  ball_video "$dir/q03.avi" '#20B020' 64 48 8

  place fixtures pictures-two-answers "$f/pictures-two-answers.quiz"
  shape "$dir/q01.gif" square '#D02020'
  shape "$dir/q02.jpg" disc '#2050D0'
  shape "$dir/q03.bmp" triangle '#20A040'
  shape "$dir/q04.gif" star '#F0C000'
}

examples() {
  local e="$root/examples"
  place examples capitales "$e/capitales/capitales.quiz"

  place examples drapeaux "$e/drapeaux/drapeaux.quiz"
  local country orientation colours
  while read -r country orientation colours; do
    # shellcheck disable=SC2086  # the three colours are meant to split
    flag "$dir/$country.gif" "$orientation" $colours
    # shellcheck disable=SC2086
    flag "$dir/$country-bravo.gif" "$orientation" $colours tick
  done <<'FLAGS'
france vertical #0055A4 #FFFFFF #EF4135
italie vertical #009246 #FFFFFF #CE2B37
belgique vertical #000000 #FDDA24 #EF3340
allemagne horizontal #000000 #DD0000 #FFCE00
irlande vertical #169B62 #FFFFFF #FF883E
pays-bas horizontal #AE1C28 #FFFFFF #21468B
FLAGS

  place examples dictee "$e/dictee/dictee.quiz"
  speech "$dir/maison.mp3" "maison"
  speech "$dir/jardin.mp3" "jardin"
  speech "$dir/ecole.mp3" "école"
  speech "$dir/oiseau.mp3" "oiseau"
  speech "$dir/hiver.mp3" "hiver"
  speech "$dir/bibliotheque.mp3" "bibliothèque"

  place examples balles "$e/balles/balles.quiz"
  ball_video "$dir/rouge.avi" '#E02020'
  ball_video "$dir/bleu.avi" '#2040E0'
  ball_video "$dir/jaune.avi" '#F0D020'

  place examples formes "$e/formes/formes.quiz"
  shape "$dir/carre-rouge.gif" square '#D02020'
  shape "$dir/rond-bleu.gif" disc '#2050D0'
  shape "$dir/triangle-vert.gif" triangle '#20A040'
  shape "$dir/etoile-jaune.gif" star '#F0C000'
  shape "$dir/losange-orange.gif" diamond '#F07810'
  shape "$dir/rectangle-violet.gif" rectangle '#8030B0'
}

fixtures
examples
