#!/bin/sh
# The strict glyph check, with and without the Chinese font:
#   tests/desktop/glyphs.sh build/app/velorine build/assets
# With every font installed a strict run finds nothing missing. With a
# fontconfig that knows only DejaVu (as on a machine without
# fonts-wqy-microhei), every Chinese character of the layout is a missing
# glyph and the strict run fails, though fontconfig still answers the CJK
# family's name with a font.
set -u
exe=${1:?the velorine executable}
assets=${2:?the asset folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() {
  "$exe" --headless --frames 1 --strict --assets "$assets" --data-dir "$work/data" "$@" >"$work/out" 2>&1
}

run --lang en
rc=$?
[ "$rc" -eq 0 ] || fail "with every font, the strict run failed ($rc): $(grep -m3 'glyph' "$work/out")"
grep -q "^glyph:" "$work/out" && fail "with every font, glyphs were reported missing"

cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fc-cache</cachedir>
</fontconfig>
CONF
FONTCONFIG_FILE="$work/fonts.conf" run --lang en
rc=$?
[ "$rc" -eq 1 ] || fail "without the Chinese font, the strict run exited with $rc, not 1"
missing=$(grep -c '^glyph: U+[0-9A-F]* .* in WenQuanYi Micro Hei$' "$work/out")
[ "$missing" -gt 50 ] || fail "without the Chinese font only $missing Chinese glyphs were missing"
grep -q '^glyph: .* in DejaVu Sans$' "$work/out" && fail "Latin glyphs were reported missing"
# Both languages are checked, whichever the run shows.
grep -q '^glyph: .* of level1\.label\.cn in' "$work/out" || fail "level one's Chinese title was not checked"

if [ "$failures" -ne 0 ]; then
  echo "glyphs: $failures failed"
  exit 1
fi
echo "glyphs: all passed ($missing Chinese glyphs missing without the font)"
