#!/usr/bin/env bash
# Under a virtual X server the window opens, renders the gallery and quits after --frames with exit code 0.
# Exit 77 (skipped) when xvfb-run is not installed.
set -u
app=$1
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME=$tmp/config XDG_STATE_HOME=$tmp/state XDG_DATA_HOME=$tmp/data
xvfb-run -a -s "-screen 0 1280x800x24" "$app" --scene Gallery --frames 30 --window 960x540 --screenshot "$tmp/shot.png"
code=$?
if [ "$code" -ne 0 ]; then echo "coil-arena exited with $code"; exit 1; fi
[ -s "$tmp/shot.png" ] || { echo "no screenshot was written"; exit 1; }
grep -q "width = 960" "$tmp/state/coil-arena/window.toml" || { echo "the window was not remembered"; exit 1; }
echo "window opened, rendered 30 frames, quit with 0"
