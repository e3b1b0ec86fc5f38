#!/bin/sh
# Renders every menu picture and frame into a folder for a look.
out=${1:?usage: preview.sh OUTDIR}
here=$(dirname "$0")/../../..
mkdir -p "$out"
for f in "$here"/assets/art/pictures/ui/*.svg "$here"/assets/art/sheets/ui/uires/*.svg; do
  rsvg-convert "$f" -o "$out/$(basename "$f" .svg).png" || echo "failed: $f"
done
