#!/usr/bin/env bash
# The library shows the host class's natives under JNI's naming rule and the
# load hooks, and nothing of the game.
#   exports.sh LIBRARY
set -uo pipefail
syms="$(nm -D --defined-only "$1" | awk '{print $3}' | sort)"
for want in Java_org_velorine_GameActivity_exitGame Java_org_velorine_GameActivity_delayMessage JNI_OnLoad; do
  grep -qx "$want" <<<"$syms" || { echo "not exported: $want"; exit 1; }
done
others="$(grep -Ev '^(Java_org_velorine_GameActivity_[A-Za-z]+|JNI_OnLoad|JNI_OnUnload)$' <<<"$syms")"
[ -z "$others" ] || { echo "exported besides the natives:"; echo "$others" | head; exit 1; }
echo "exported: $(wc -l <<<"$syms") symbols, all the host class's natives and load hooks"
