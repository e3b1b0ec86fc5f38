#!/usr/bin/env bash
# A play script through the Java host and through the desktop command: both
# must pass and send the same status codes at the same frames.
#   same_status.sh JAVA LIBDIR JAR EXE ASSETS SCRIPT
set -uo pipefail
java="$1" libdir="$2" jar="$3" exe="$4" assets="$5" script="$6"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$here/run_java.sh" "$java" "$libdir" "$jar" org.velorine.GameActivity \
  --headless --script "$script" --strict --assets "$assets" --shots "$out" --verbose >"$out/jvm" || {
  echo "the Java host failed"; tail -5 "$out/jvm"; exit 1; }
"$exe" --headless --script "$script" --strict --assets "$assets" --shots "$out" >"$out/desktop" || {
  echo "the desktop command failed"; exit 1; }
grep ' status ' "$out/jvm" >"$out/jvm.status"
grep ' status ' "$out/desktop" >"$out/desktop.status"
if ! diff "$out/desktop.status" "$out/jvm.status"; then
  echo "the status streams differ (< desktop, > JVM)"
  exit 1
fi
grep -q '^result: won' "$out/jvm" || { echo "the Java host's run was not won"; exit 1; }
echo "same $(wc -l <"$out/jvm.status") status codes at the same frames"
