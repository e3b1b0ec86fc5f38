#!/usr/bin/env bash
# The JVM host flooded by 8 of the host's threads, beside a quiet run: frame
# rate, longest step, memory in play and after a shutdown, bytes of log.
#   benchmarks/jvm/flood.sh [BUILD] [FRAMES] [SECONDS_AFTER] [LEVELS]
# LEVELS unlocks that many levels first, so the taps reach the later ones.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
frames="${2:-3000}"
after="${3:-5}"
levels="${4:-0}"
cp="$build/benchmarks/jvm/velorine-flood-bench.jar:$build/hosts/jvm/velorine-host.jar"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
for mode in quiet reads flood; do
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy java -Djava.library.path="$build/hosts/jvm" -cp "$cp" \
    org.velorine.FloodBench "$build/assets" "$mode" "$frames" "$after" "$levels" 2>"$log"
  echo "$mode: $(wc -c <"$log") bytes of log"
done
