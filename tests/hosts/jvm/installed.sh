#!/usr/bin/env bash
# The JVM component installed into a scratch prefix: the library and the jar
# where they belong, and the installed jar plays a script with the installed
# library.
#   installed.sh JAVA BUILD LIBDIR DATADIR ASSETS
set -uo pipefail
java="$1" build="$2" libdir="$3" datadir="$4" assets="$5"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
cmake --install "$build" --component jvm --prefix "$out/prefix" >"$out/install.log" || {
  echo "the install failed"; cat "$out/install.log"; exit 1; }
lib="$out/prefix/$libdir/libvelorine.so"
jar="$out/prefix/$datadir/java/velorine-host.jar"
[ -f "$lib" ] || { echo "no $libdir/libvelorine.so"; (cd "$out/prefix" && find .); exit 1; }
[ -f "$jar" ] || { echo "no $datadir/java/velorine-host.jar"; (cd "$out/prefix" && find .); exit 1; }
[ "$(cd "$out/prefix" && find . -type f | wc -l)" -eq 2 ] || { echo "more than the two files:"; (cd "$out/prefix" && find . -type f); exit 1; }
printf 'until scene GameStart\nwait 10\nexpect scene GameStart\n' >"$out/start.play"
"$here/run_java.sh" "$java" "$out/prefix/$libdir" "$jar" org.velorine.GameActivity \
  --headless --script "$out/start.play" --strict --assets "$assets" >"$out/run.log" 2>&1 || {
  echo "the installed jar did not play"; tail -5 "$out/run.log"; exit 1; }
# The help and the version are all such a run does: it ends with 0.
for flag in --help --version; do
  "$here/run_java.sh" "$java" "$out/prefix/$libdir" "$jar" org.velorine.GameActivity $flag >"$out/$flag.log" 2>&1 || {
    echo "$flag did not end with 0"; tail -5 "$out/$flag.log"; exit 1; }
done
echo "installed: $libdir/libvelorine.so and $datadir/java/velorine-host.jar, and they play"
