#!/usr/bin/env bash
# Builds the program, prepares the demo contest in ./demo (once: a later run
# keeps its scores and edits), installs the program and its operator's guide
# into it and starts it there.
set -euo pipefail
cd "$(dirname "$0")"

./tools/install_packages.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)"

if [[ ! -f "demo/data/比赛信息.ini" ]]; then
  build/release/make_demo_contest demo
fi
# The program folder and the base folder are one: the rules page reads the program folder.
cp --remove-destination build/release/contest_scoring demo/contest_scoring
# The help message sends the operator to the guide in the program's folder.
cp --remove-destination build/release/说明文档.pdf demo/说明文档.pdf

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): the program is built and" >&2
  echo "installed in $(pwd)/demo, but it needs a graphical session to start." >&2
  exit 1
fi
# Wayland does not let a window place itself at 0,0; XWayland does.
if [[ -n "${WAYLAND_DISPLAY:-}" && -n "${DISPLAY:-}" ]]; then
  export QT_QPA_PLATFORM=xcb
fi
cd demo
exec ./contest_scoring
