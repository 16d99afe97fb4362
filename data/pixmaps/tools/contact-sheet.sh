#!/bin/sh
# Makes one PNG showing every pixmap at its own size and at 4x, each labelled
# by its file name, on a Motif-like grey so that the transparent parts show.
# Pictures are grouped by width (tool bar and badges, 32, 48, larger) so that
# each group's cells fit its pictures.
#
#   data/pixmaps/tools/contact-sheet.sh [output.png]
#
# Default output: build/pixmaps-contact-sheet.png in the repository (git ignores it).
# Needs ImageMagick (convert, montage, identify).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
pixmaps=$(dirname "$here")
repo=$(dirname "$(dirname "$pixmaps")")
output=${1:-$repo/build/pixmaps-contact-sheet.png}
background='#B8BEC8'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for picture in "$pixmaps"/*.pm; do
  name=$(basename "$picture")
  width=$(identify -format '%w' "$picture")
  if [ "$width" -le 24 ]; then group=1; elif [ "$width" -le 32 ]; then group=2
  elif [ "$width" -le 48 ]; then group=3; else group=4; fi
  mkdir -p "$work/group$group"
  # the picture at its size, then at 4x with hard pixel edges, bottoms aligned
  convert "$picture" \( +clone -filter point -resize 400% \) \
    -background "$background" -gravity south +append +repage \
    -bordercolor "$background" -border 4 -flatten "$work/group$group/$name.png"
  # narrow tiles get room for their label
  if [ "$width" -lt 22 ]; then
    convert "$work/group$group/$name.png" -background '#E8EAEE' -gravity center \
      -extent "110x$(identify -format '%h' "$work/group$group/$name.png")" \
      "$work/group$group/$name.png"
  fi
done

sheets=
for group in 1 2 3 4; do
  [ -d "$work/group$group" ] || continue
  count=$(ls "$work/group$group" | wc -l)
  columns=$(( count < 12 ? count : 12 ))
  montage -background '#E8EAEE' -fill '#202020' -pointsize 11 \
    -label '%t' "$work/group$group"/*.png -tile ${columns}x -geometry '+6+6' "$work/sheet$group.png"
  sheets="$sheets $work/sheet$group.png"
done

mkdir -p "$(dirname "$output")"
# shellcheck disable=SC2086
convert $sheets +repage -background "#E8EAEE" -gravity west -append +repage "$output"
echo "$output"
