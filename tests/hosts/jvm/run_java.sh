#!/usr/bin/env bash
# Runs a Java program with the JVM's own JNI checks and fails when they warn:
# a JNI call made with an exception pending, a bad reference, an exception
# escaping a native method. With VELORINE_MAX_LOG_BYTES set, a longer log
# fails too.
#   run_java.sh JAVA LIBDIR CLASSPATH CLASS ARGS...
set -uo pipefail
java="$1" libdir="$2" cp="$3"
shift 3
err="$(mktemp)"
trap 'rm -f "$err"' EXIT
"$java" -Xcheck:jni -Djava.library.path="$libdir" -cp "$cp" "$@" 2>"$err"
rc=$?
cat "$err" >&2
if grep -E 'WARNING in native method|FATAL ERROR in native method|Exception in thread' "$err" >/dev/null; then
  echo "run_java: the JVM reported a JNI fault" >&2
  exit 1
fi
bytes="$(wc -c <"$err")"
if [ -n "${VELORINE_MAX_LOG_BYTES:-}" ] && [ "$bytes" -gt "$VELORINE_MAX_LOG_BYTES" ]; then
  echo "run_java: $bytes bytes of log, more than $VELORINE_MAX_LOG_BYTES" >&2
  exit 1
fi
exit "$rc"
