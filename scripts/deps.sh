#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Sourced by scripts/play, scripts/test and the test stages; quiet and quick
# when all are present.
# What building and playing need: scripts/play installs only these.
velorine_play_packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpugixml-dev libpng-dev libfontconfig-dev
  librsvg2-bin lame
  fonts-dejavu-core fonts-wqy-microhei
)
# What only the tests and benchmarks need: scripts/test adds these.
velorine_test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev libinih-dev
  xvfb xauth xdotool
  openjdk-17-jdk-headless
  locales-all
)
velorine_packages=("${velorine_play_packages[@]}" "${velorine_test_packages[@]}")

# Installs whichever of the named Debian packages are missing. Several of our
# scripts may run at once, so wait for the package lock instead of failing.
velorine_install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 update -qq || true
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
}

# Everything: building, playing and testing.
velorine_install_deps() {
  velorine_install_packages "${velorine_packages[@]}"
}

velorine_install_play_deps() {
  velorine_install_packages "${velorine_play_packages[@]}"
}

# One configuration for scripts/play and scripts/test, so that whichever runs
# second finds every object of the game already built with the same flags.
velorine_configure() {
  cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELORINE_WERROR=ON >/dev/null
}
