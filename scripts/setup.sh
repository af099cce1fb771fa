#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -euo pipefail

packages=(
  cmake g++ ninja-build ccache lld
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  libbullet-dev librecast-dev
  libstb-dev libtinygltf-dev
  fonts-dejavu-core fonts-droid-fallback
  libsdl2-dev libepoxy-dev libimgui-dev libopenal-dev
  libdbus-1-dev  # the desktop's notification service
  libgl1-mesa-dri libegl1 libegl-mesa0
  libssl-dev libcurl4-openssl-dev libcpp-httplib-dev
  libmcrypt-dev  # only the tests link it: the reference for our Rijndael-256
  clang libclang-rt-14-dev  # the fuzz targets (scripts/fuzz.sh): libFuzzer and the sanitizers
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
