#!/usr/bin/env bash
# Under a virtual X server the game's window carries the desktop entry's name as its class (so a desktop shows it
# as that application, with its icon) and an icon of its own for task bars. Exit 77 (skipped) without xvfb-run or
# the X tools.
#   xvfb_window_identity.sh GAME DESKTOP_ID
set -u
if [ "${1:-}" != "--inside" ]; then
  for tool in xvfb-run xwininfo xprop; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
  done
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --inside "$@"
fi
game=$2 desktop_id=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME=$tmp/config XDG_STATE_HOME=$tmp/state XDG_DATA_HOME=$tmp/data
unset SDL_VIDEO_X11_WMCLASS SDL_VIDEO_WAYLAND_WMCLASS
"$game" --scene Gallery --frames 100000 --window 640x360 --mute >"$tmp/out.log" 2>&1 &
pid=$!
window=
# The window opens once the art is made: seconds in a sanitizer build on a busy machine, so wait up to a minute.
for _ in $(seq 600); do
  window=$(xwininfo -root -tree 2>/dev/null | awk '/"coil-arena"/ {print $1; exit}')
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
class=$( [ -n "$window" ] && xprop -id "$window" WM_CLASS)
icon=$( [ -n "$window" ] && xprop -id "$window" _NET_WM_ICON | head -n 2)
# SDL turns the signal into a quit request, so the game leaves as it would from its window's close button.
kill -TERM "$pid" 2>/dev/null
wait "$pid"
code=$?
failed=0
[ -n "$window" ] || { echo "no window appeared:"; cat "$tmp/out.log"; exit 1; }
[ "$class" = "WM_CLASS(STRING) = \"$desktop_id\", \"$desktop_id\"" ] || { echo "the window's class: $class"; failed=1; }
grep -q "Icon (128 x 128)" <<<"$icon" || { echo "the window's icon: $icon"; failed=1; }
[ "$code" -eq 0 ] || { echo "the game left with $code after SIGTERM"; cat "$tmp/out.log"; failed=1; }
[ "$failed" -eq 0 ] && echo "the window is $desktop_id with a 128x128 icon"
exit "$failed"
