# Shared by scripts/monkey, scripts/deadends and scripts/test-random: the
# game to run, from --build DIR (any build folder, a sanitizer build too)
# or the default build, made first.
velorine_random_setup() {
  root="$(cd "$(dirname "${BASH_SOURCE[1]}")/.." && pwd)"
  build=""
  rest=()
  while [ $# -gt 0 ]; do
    case "$1" in
      --build) build="$(cd "$2" && pwd)"; shift 2 ;;
      *) rest+=("$1"); shift ;;
    esac
  done
  if [ -z "$build" ]; then
    . "$root/scripts/deps.sh"
    velorine_install_deps
    build="${VELORINE_BUILD_DIR:-$root/build}"
    velorine_configure "$build"
    cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target velorine velorine-random velorine_assets
  fi
  random_tool="$build/app/velorine-random"
  # For a sanitizer build: system libraries' own leaks suppressed by name, and
  # undefined behaviour stops the play, so that it is caught with its script.
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  [ -x "$random_tool" ] || { echo "no random players in $build (app/velorine-random)" >&2; exit 2; }
}
