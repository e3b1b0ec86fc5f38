#!/bin/sh
# Level five's face with its shapes, as seen in colour, in greys and
# through simulations of the two red-green colour blindnesses.
# Needs a build (VELORINE_BUILD_DIR, default build/) and ImageMagick's
# convert, which only these pictures use: apt-get install imagemagick.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VELORINE_BUILD_DIR:-$root/build}
out=$root/docs/accessibility
convert=/usr/bin/convert
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
cd "$root/tests/play"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/app/velorine" --headless --strict \
    --script level5_win_symbols.play --assets "$build/assets" --shots "$shots" >/dev/null
# The lit buttons (to remember) above the asked eyes and the blank buttons.
"$convert" "$shots/level5_buttons_lit.png" "$shots/level5_face_asks.png" -append "$out/level5_face.png"
# The four eyes the face can show, larger, in the order of the buttons above.
frames=$build/asset-work/frames/level5/level5res
"$convert" "$frames/eye_yellow.png" "$frames/eye_red.png" "$frames/eye_green.png" "$frames/eye_blue.png" \
    -background "#3a9a8a" -alpha remove -splice 20x0 +append -scale 300% "$shots/eyes.png"
"$convert" "$out/level5_face.png" "$shots/eyes.png" -background "#3a9a8a" -gravity center -append \
    "$out/level5_face.png"
"$convert" "$out/level5_face.png" -colorspace Gray "$out/level5_face_grey.png"
# Machado, Oliveira and Fernandes (2009), full strength, on sRGB values.
"$convert" "$out/level5_face.png" -color-matrix \
    "0.367322 0.860646 -0.227968  0.280085 0.672501 0.047413  -0.011820 0.042940 0.968881" \
    "$out/level5_face_deuteranopia.png"
"$convert" "$out/level5_face.png" -color-matrix \
    "0.152286 1.052583 -0.204868  0.114503 0.786281 0.099216  -0.003882 -0.048116 1.051998" \
    "$out/level5_face_protanopia.png"
