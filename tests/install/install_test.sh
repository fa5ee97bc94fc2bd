#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop finds there: the desktop entry and the AppStream
# metadata pass their validators, every icon size is a PNG of that size, and the installed game runs from the
# prefix with the files it installed (its fonts found even when fontconfig finds none), as the built game does
# from its build folder.
#   install_test.sh CMAKE BUILD_DIR BUILT_GAME
set -euo pipefail
cmake=$1 build=$2 built_game=$3
app_id=org.coilarena.CoilArena
sizes=(16 22 24 32 48 64 128 256 512)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; exit 1; }

# The validators say nothing about a sound file; any line they print is a fault to mend.
desktop=$prefix/share/applications/$app_id.desktop
if [ ! -f "$desktop" ]; then
  fail "no desktop entry at $desktop"
elif ! out=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$out" ]; then
  fail "desktop-file-validate: $out"
fi
grep -qx 'Categories=Game;ArcadeGame;' "$desktop" || fail "the desktop entry's categories are not Game;ArcadeGame;"
# The window's class (see Window::Options::desktopId) is what ties a running game to this entry and its icon.
grep -qx "StartupWMClass=$app_id" "$desktop" || fail "the desktop entry does not name the window class $app_id"
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
if [ ! -f "$metainfo" ]; then
  fail "no AppStream metadata at $metainfo"
elif ! out=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1); then
  fail "appstreamcli validate: $out"
fi

# A PNG starts with its 8-byte signature, then the IHDR chunk: width and height as big-endian 32-bit numbers.
png_size() {
  local bytes
  bytes=$(od -An -tu1 -N24 "$1" | tr -s ' \n' ' ')
  read -r -a b <<<"$bytes"
  [ "${#b[@]}" -eq 24 ] || return 1
  [ "${b[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || return 1
  echo "$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))x$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))"
}
for size in "${sizes[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/coil-arena.png
  if [ ! -f "$icon" ]; then
    fail "no ${size}x${size} icon"
  elif [ "$(png_size "$icon" || echo "not a PNG")" != "${size}x${size}" ]; then
    fail "$icon is $(png_size "$icon" || echo "not a PNG"), not ${size}x${size}"
  fi
done

game=$prefix/bin/coil-arena
version=$("$game" --version) || fail "the installed coil-arena --version failed"
[[ "$version" =~ ^coil-arena\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed \"$version\""

# The manual page: roff without a warning, naming the version, and listing every option and command that the
# installed game's --help lists.
page=$prefix/share/man/man6/coil-arena.6.gz
if [ ! -f "$page" ]; then
  fail "no manual page at $page"
else
  gzip -dc "$page" >"$tmp/coil-arena.6" || fail "the manual page is not gzip-compressed"
  if ! out=$(groff -man -ww -z "$tmp/coil-arena.6" 2>&1) || [ -n "$out" ]; then
    fail "groff finds fault with the manual page: $out"
  fi
  shown=$(groff -man -Tascii -P-cbou "$tmp/coil-arena.6" 2>/dev/null)
  help=$("$game" --help)
  grep -q -- "${version}" <<<"$shown" || fail "the manual page does not name $version"
  for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -q -- "$option" <<<"$shown" || fail "the manual page does not list $option, which --help lists"
  done
  while read -r command; do
    grep -qF -- "$command" <<<"$shown" || fail "the manual page does not list \"$command\", which --help lists"
  done < <(sed -n 's/^ *\(Usage: \)\{0,1\}\(coil-arena [a-z].*\)$/\2/p' <<<"$help")
fi

# A headless gallery screenshot from each copy, with fontconfig given nothing to find: the letters can only come
# from the game's own fonts, which each copy finds relative to its own executable.
shoot() {
  local name=$1 exe=$2 home=$tmp/$1
  mkdir -p "$home"
  echo '<?xml version="1.0"?><fontconfig></fontconfig>' >"$home/no-fonts.conf"
  if ! XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state XDG_DATA_HOME=$home/data \
      FONTCONFIG_FILE=$home/no-fonts.conf "$exe" --headless --scene Gallery --frames 3 --window 640x360 \
      --screenshot "$home/gallery.png" >"$home/out.log" 2>&1; then
    fail "the $name game's gallery screenshot failed:"; cat "$home/out.log"; return
  fi
  [ "$(png_size "$home/gallery.png" || true)" = "640x360" ] || fail "the $name game wrote no 640x360 screenshot"
  if grep -q "no system font" "$home/out.log"; then fail "the $name game did not find its own fonts"; fi
}
shoot installed "$game"
shoot built "$built_game"

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "installed into a fresh prefix: desktop entry and metadata valid, ${#sizes[@]} icon sizes, $version runs from there"
