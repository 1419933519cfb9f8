#!/usr/bin/env bash
# Installs the Debian packages the project needs; silent when they are all present.
set -euo pipefail

packages=(
  g++ cmake make pkg-config libgtest-dev
  libpoppler-private-dev poppler-utils time
  ghostscript libgs-dev
  libreoffice-writer-nogui
  fontconfig libfontconfig-dev libfreetype-dev
  fonts-liberation fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea fonts-dejavu
  fonts-sil-abyssinica
  qt6-base-dev qt6-base-dev-tools xvfb xauth x11-apps imagemagick
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
