#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the benchmarks need (unzip is the
# import benchmark's reference), when missing.
# Runs as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev rapidjson-dev libcurl4-openssl-dev libssl-dev zlib1g-dev libarchive-dev libjpeg-dev
  libassimp-dev lib3ds-dev libdxflib-dev
  libgeos-dev libcgal-dev libosmesa6-dev libpng-dev
  openssl clang libclang-rt-14-dev
  unzip
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: run as root or install sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=sudo
fi
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
