#!/usr/bin/env bash
# Installs the Debian packages Qorvand needs to build, run, test and package it. As root it
# installs them with apt-get, otherwise through sudo when that works without a
# password prompt; failing both it lists what is missing.
set -eu

packages=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libopenal-dev libsndfile1-dev libvorbis-dev libogg-dev zlib1g-dev
    fonts-dejavu-core espeak-ng
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb x11-apps xdotool
    time imagemagick
    clang libclang-rt-14-dev llvm
    dpkg-dev lintian appstream desktop-file-utils man-db file
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    apt_get=(apt-get)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    apt_get=(sudo apt-get)
else
    echo "Qorvand needs these Debian packages, which are not installed:" >&2
    echo "  ${missing[*]}" >&2
    echo "Install them as root with: apt-get install ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -qq
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
