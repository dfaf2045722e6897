#!/usr/bin/env bash
# Installs the Debian packages the program needs to build, run and test,
# only those that are missing; further packages may be named as arguments.
set -euo pipefail
# One group a line: add a package to the group it serves.
packages=(
  # the build
  cmake ninja-build g++ pkg-config libssl-dev libsqlite3-dev
  # Qt 6 and QCoro (the Charts CMake files need Qt's OpenGL ones and the GL headers)
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev qt6-5compat-dev libqt6opengl6-dev libgl-dev
  libqt6sql6-sqlite qt6-qpa-plugins qcoro-qt6-dev
  # music and the beat: Qt Multimedia plays MP3 and WAV through GStreamer, out to PulseAudio or ALSA
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio gstreamer1.0-alsa
  # Chinese text, and a Kai face
  fonts-noto-cjk fonts-arphic-ukai
  # tests that start the real program on a virtual screen, one under a window manager
  xvfb xauth xdotool x11-utils openbox
  # what the caller names besides (tests/fuzz/run.sh: the clang it builds the fuzz targets with)
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Packages are missing and this user cannot install them; run as root: apt-get update && apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
