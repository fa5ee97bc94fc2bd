#!/usr/bin/env bash
# Fullscreen on an X display without a window manager: nobody answers the request, so the window must cover the
# display by itself, and whatever it ends up as, the game draws at the window's real size. F11 is pressed five
# times in a match; after each press the window's size as the X server has it must equal the size the game says
# it draws at (its "drawing at WxH" line), going 1920x1080 and 1280x720 by turns. The last state, fullscreen, is
# screenshot by the game: the picture is the display's size, so the HUD was laid out for it.
# Exit 77 (skipped) when xvfb-run or xdotool is not installed.
set -u
app=$1
if [ "${2:-}" != "--inside" ]; then
  for tool in xvfb-run xdotool xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
  done
  exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$app" --inside
fi

tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME=$tmp/config XDG_STATE_HOME=$tmp/state XDG_DATA_HOME=$tmp/data
"$app" --scene GameScene --autopilot --mute --seed 7 --window 1280x720 --screenshot "$tmp/shot.png" >"$tmp/log" 2>&1 &
pid=$!

fail() { echo "$1"; echo "--- the game's log:"; grep -E "drawing at|fullscreen|window is" "$tmp/log"; exit 1; }
drawnLines() { grep -c "drawing at" "$tmp/log"; }
# Waits (up to 10 s) for the game to report a new drawn size; prints it as WxH.
waitForDrawnSize() {
  local before=$1
  for _ in $(seq 100); do
    [ "$(drawnLines)" -gt "$before" ] && { grep -o "drawing at [0-9]*x[0-9]*" "$tmp/log" | tail -1 | cut -d' ' -f3; return 0; }
    kill -0 "$pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  fail "the game reported no new drawn size within 10 s"
}
realSize() {
  local info
  info=$(xwininfo -id "$wid")
  echo "$(echo "$info" | awk '/Width:/ {print $2}')x$(echo "$info" | awk '/Height:/ {print $2}')"
}

drawn=$(waitForDrawnSize 0)
wid=$(xdotool search --sync --name coil-arena | head -1)
[ -n "$wid" ] || fail "no window named coil-arena"
[ "$drawn" = 1280x720 ] && [ "$(realSize)" = 1280x720 ] || fail "the window opened at $(realSize), drawing at $drawn"
xdotool mousemove 640 360

expected=(1920x1080 1280x720 1920x1080 1280x720 1920x1080)
for press in 0 1 2 3 4; do
  before=$(drawnLines)
  xdotool key F11
  drawn=$(waitForDrawnSize "$before")
  sleep 0.7  # past the window's second look at its size
  real=$(realSize)
  latest=$(grep -o "drawing at [0-9]*x[0-9]*" "$tmp/log" | tail -1 | cut -d' ' -f3)
  echo "F11 #$((press + 1)): window $real, drawing at $latest"
  [ "$real" = "${expected[$press]}" ] || fail "after F11 #$((press + 1)) the window is $real, not ${expected[$press]}"
  [ "$latest" = "$real" ] || fail "after F11 #$((press + 1)) the window is $real but the game draws at $latest"
done

kill -TERM "$pid"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || { tail -n 40 "$tmp/log"; fail "coil-arena exited with $code"; }
# The PNG's own header holds its width and height (bytes 16 to 23, big-endian).
size=$(od -An -tu1 -j16 -N8 "$tmp/shot.png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
[ "$size" = 1920x1080 ] || fail "the last frame was drawn at $size in a 1920x1080 window"
echo "five F11 presses without a window manager: the drawn size followed the window every time"
