#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when
# any is missing: with apt-get as root, otherwise it prints the command to run.
# With --tests it adds what only the tests need.
set -euo pipefail

packages=(
  qt6-base-dev           # Qt 6 Core, Gui, Widgets and Test, with moc and the platform plugins
  cmake
  g++
  ninja-build
  fonts-noto-cjk         # CJK fonts with real bold faces, so Chinese text renders and measures right;
                         # the operator's guide is set in them
  qt6-translations-l10n  # Qt's own texts (message box buttons, edit box menus) in Chinese
)
if [[ ${1:-} == --tests ]]; then
  packages+=(poppler-utils)  # pdftotext and pdffonts read the built operator's guide back
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ $status != "install ok installed" ]]; then
    missing+=("$package")
  fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $EUID -ne 0 ]]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
