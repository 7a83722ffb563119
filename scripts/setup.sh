#!/usr/bin/env bash
# Installs what building and testing need on Debian 12 (as root, or through sudo).
set -euo pipefail
packages=(
  cmake ninja-build g++ python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 xvfb fp-utils
  # The end-to-end tests' local HTTPS server makes its certificate at run time.
  openssl
  imagemagick x11-apps xdotool
  # Wine draws "MS Sans Serif" with DejaVu Sans: the progress bar's reference
  # image (tests/win32/progressbar_xp_referencia.bmp) holds text in that face.
  fonts-dejavu-core
  # Marlett, the glyphs of Wine's caption buttons (scripts/wine-env.sh copies it into each prefix).
  fonts-wine
  # The GIF control's fixtures are made and checked with Pillow; its fuzz target
  # is built with clang and libFuzzer.
  python3-pil clang libclang-rt-14-dev
)
sudo=""
if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${packages[@]}"
