#!/usr/bin/env bash
# Builds the libraries the browser build links against (SDL2, FreeType,
# SDL2_image, SDL2_ttf, SDL2_mixer, pugixml) with emscripten from Debian's own
# source packages. The emscripten package cannot fetch its ports, so we feed it
# the same sources the desktop libraries come from.
#
# Each library is built once per package version and emscripten version and
# kept outside the clone (VELORINE_WEB_CACHE, by default
# /var/cache/velorine/web-deps); a second build finds them there.
#
# Sourced by scripts/web; `velorine_web_deps` sets velorine_web_prefixes to the
# list of install prefixes, dependencies first.

# A cached build is named by its package version and a digest of its recipe
# below, so changing a recipe rebuilds that library only.
velorine_web_recipe() {
  { declare -f velorine_web_cmake "velorine_web_build_$1"; } | sha1sum | cut -c1-8
}

velorine_web_cache_root() {
  local root="${VELORINE_WEB_CACHE:-/var/cache/velorine/web-deps}"
  if ! mkdir -p "$root" 2>/dev/null || [ ! -w "$root" ]; then
    root="${XDG_CACHE_HOME:-$HOME/.cache}/velorine/web-deps"
    mkdir -p "$root"
  fi
  echo "$root"
}

# The candidate version of a binary package in the machine's own apt; its
# source package has the same version.
velorine_web_version() {
  apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: //p' | head -n1
}

# A private apt folder with deb-src entries for the suites the machine already
# uses, so `apt-get source` works without touching the machine's own sources.
velorine_web_apt_setup() {
  local dir="$1"
  mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/etc/sources.list.d" \
    "$dir/etc/preferences.d"
  : >"$dir/etc/sources.list"
  local etc parts list f
  eval "$(apt-config shell etc Dir::Etc/d parts Dir::Etc::sourceparts/d list Dir::Etc::sourcelist/f)"
  parts="${parts:-${etc}sources.list.d/}"
  list="${list:-${etc}sources.list}"
  [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >"$dir/etc/sources.list"
  for f in "$parts"/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$dir/etc/sources.list.d/$(basename "$f")"
  done
  for f in "$parts"/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$dir/etc/sources.list.d/$(basename "$f")"
  done
  velorine_web_apt_opts=(
    -o "Dir::Etc::sourcelist=$dir/etc/sources.list"
    -o "Dir::Etc::sourceparts=$dir/etc/sources.list.d"
    -o "Dir::Etc::preferencesparts=$dir/etc/preferences.d"
    -o "Dir::State::lists=$dir/lists"
    -o "Dir::Cache=$dir/cache"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
    -o "APT::Sandbox::User=$(id -un)"
  )
  apt-get "${velorine_web_apt_opts[@]}" -o DPkg::Lock::Timeout=900 update -qq
}

# Fetches and unpacks source package $1 at version $2 into folder $3 and
# prints the unpacked tree's path.
velorine_web_fetch() {
  local src="$1" version="$2" into="$3"
  mkdir -p "$into"
  (cd "$into" && apt-get "${velorine_web_apt_opts[@]}" source -qq "$src=$version" >&2)
  find "$into" -mindepth 1 -maxdepth 1 -type d -name "$src-*" | head -n1
}

velorine_web_cmake() {
  local tree="$1" prefix="$2"
  shift 2
  emcmake cmake -S "$tree" -B "$tree/_web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH \
    -DCMAKE_PREFIX_PATH="$(
      IFS=';'
      echo "${velorine_web_prefixes[*]}"
    )" \
    "$@" >"$tree/_web.log" 2>&1 || {
    tail -n 40 "$tree/_web.log" >&2
    return 1
  }
  cmake --build "$tree/_web" -j "${VELORINE_JOBS:-$(nproc 2>/dev/null || echo 2)}" >>"$tree/_web.log" 2>&1 &&
    cmake --install "$tree/_web" >>"$tree/_web.log" 2>&1 || {
    tail -n 40 "$tree/_web.log" >&2
    return 1
  }
}

# Build recipes, one per source package; $1 is the unpacked tree, $2 the
# prefix to install into.
velorine_web_build_libsdl2() {
  velorine_web_cmake "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}
velorine_web_build_freetype() {
  velorine_web_cmake "$1" "$2" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
}
velorine_web_build_pugixml() {
  velorine_web_cmake "$1" "$2" -DPUGIXML_BUILD_TESTS=OFF
}
velorine_web_build_libsdl2-image() {
  # Pictures are PNG; stb_image and miniz (carried in the source) read and
  # write them.
  velorine_web_cmake "$1" "$2" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
velorine_web_build_libsdl2-ttf() {
  velorine_web_cmake "$1" "$2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}
velorine_web_build_libsdl2-mixer() {
  # Effects are WAV, music MP3 through dr_mp3 (carried in the source).
  velorine_web_cmake "$1" "$2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS= -DSDL2MIXER_CMD=OFF
}

velorine_web_build_benchmark() {
  # For the level benchmark in the browser, to hold against the native one.
  # Debian's patches take the version from outside, as there is no git here.
  velorine_web_cmake "$1" "$2" -DGIT_VERSION="${1##*-}" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_ENABLE_LIBPFM=OFF
}

# source package, binary package whose candidate version names it
velorine_web_libraries=(
  "libsdl2 libsdl2-dev"
  "freetype libfreetype-dev"
  "pugixml libpugixml-dev"
  "libsdl2-image libsdl2-image-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
  "benchmark libbenchmark-dev"
)

velorine_web_deps() {
  local cache emver
  cache="$(velorine_web_cache_root)"
  emver="$(emcc --version 2>/dev/null | sed -n '1s/.*) \([0-9][0-9.]*\).*/\1/p')"
  [ -n "$emver" ] || {
    echo "web: emcc not found" >&2
    return 1
  }
  cache="$cache/emscripten-$emver"
  mkdir -p "$cache"
  velorine_web_prefixes=()
  local apt_ready=0 entry src bin version prefix work tree
  # One build at a time per cache; a second waits and then finds the results.
  exec {lock}>"$cache/.lock"
  flock "$lock"
  for entry in "${velorine_web_libraries[@]}"; do
    read -r src bin <<<"$entry"
    version="$(velorine_web_version "$bin")"
    [ -n "$version" ] || {
      echo "web: no version known for $bin" >&2
      flock -u "$lock"
      return 1
    }
    prefix="$cache/${src}_${version}_$(velorine_web_recipe "$src")"
    if [ ! -f "$prefix/.done" ]; then
      echo "web: building $src $version with emscripten $emver (once; kept in $cache)"
      if [ "$apt_ready" -eq 0 ]; then
        velorine_web_apt_setup "$cache/.apt" || {
          flock -u "$lock"
          return 1
        }
        apt_ready=1
      fi
      work="$(mktemp -d "$cache/.work.XXXXXX")"
      rm -rf "$prefix"
      if ! tree="$(velorine_web_fetch "$src" "$version" "$work")" || [ -z "$tree" ] ||
        ! "velorine_web_build_$src" "$tree" "$prefix"; then
        echo "web: building $src failed (log kept in $work)" >&2
        flock -u "$lock"
        return 1
      fi
      touch "$prefix/.done"
      rm -rf "$work"
    fi
    velorine_web_prefixes+=("$prefix")
  done
  flock -u "$lock"
}
