#!/usr/bin/env bash
# Runs the commands that README.md shows (its indented command lines), so that none can go stale.
#   readme_commands.sh COIL_ARENA_BINARY SOURCE_DIR BUILD_DIR
# Each run of indented lines is one shell, as a reader would type it (a `d=$(mktemp -d)` carries over to the
# next line), in a scratch folder with its own XDG folders. What the lines get from this runner:
# - `coil-arena` is the program just built; runs never open a window (--headless is added where missing);
# - `--frames N` above 120 runs 120 frames: the command and its options are what is checked here, a long
#   run's figures belong to bench/ and the scripts;
# - placeholders: FILE is a save file in the scratch folder, `[...]` optional parts and a trailing `...` are
#   left out, `# ...` comments are dropped; the usage synopsis is checked against --help instead;
# - `bash scripts/NAME ...` is checked to exist and to parse (bash -n), not run: they install, build the whole
#   project or run for minutes; `sudo ...` lines are not run;
# - a command that rewrites files of the source tree (COIL_UPDATE_REFERENCES=1) is run as a listing of the
#   tests it would run, which must not be empty.
# The settings-file example (the ```toml block) must load without one error line.
set -uo pipefail

bin=$(realpath "$1")
src=$(realpath "$2")
build=$(realpath "$3")
readme="$src/README.md"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
frames_cap=120

fail() {
  echo "README.md:$1: $2" >&2
  failures=$((failures + 1))
}

# One README line as this runner runs it (printed), or nothing when it is checked some other way.
rewrite() {
  local number=$1 line=$2
  line="${line%%#*}"                                    # comments
  line=$(sed -E 's/ \[[^]]*\]//g; s/ \.\.\.$//; s/[[:space:]]+$//' <<<"$line")
  [ -z "$line" ] && return
  case "$line" in
    "bash scripts/"*)
      local script
      script=$(awk '{print $2}' <<<"$line")
      if [ ! -f "$src/$script" ]; then
        fail "$number" "$script does not exist"
      elif ! bash -n "$src/$script"; then
        fail "$number" "$script does not parse"
      fi
      return ;;
    "sudo "*) return ;;
    "COIL_UPDATE_REFERENCES=1 "*)
      line="${line#COIL_UPDATE_REFERENCES=1 }"
      line="${line/build\//$build/} --gtest_list_tests"
      echo "out=\$($line) && grep -q '^  ' <<<\"\$out\""
      return ;;
  esac
  if [[ "$line" == *"coil-arena"* ]]; then
    line=$(sed -E "s/--frames ([0-9]+)/--frames __F\1__/g" <<<"$line")
    while [[ "$line" =~ __F([0-9]+)__ ]]; do
      local n=${BASH_REMATCH[1]}
      [ "$n" -gt "$frames_cap" ] && n=$frames_cap
      line="${line/__F${BASH_REMATCH[1]}__/$n}"
    done
    if [[ "$line" != *"savefile"* && "$line" != *"--headless"* && "$line" =~ coil-arena( |$) ]]; then
      line=$(sed -E 's/coil-arena( |$)/coil-arena --headless --frames 60\1/' <<<"$line")
    fi
    line="${line//FILE/\$scratch_file}"
  fi
  echo "$line"
}

# Blocks run side by side, a few at a time; each reports its failure in a file of its own.
jobs_at_once=3
run_block() {
  local first=$1 script=$2
  [ -z "$script" ] && return
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n; done
  run_block_now "$first" "$script" &
}

run_block_now() {
  local first=$1 script=$2
  local dir="$scratch/block$first"
  mkdir -p "$dir/config" "$dir/state" "$dir/data"
  (
    cd "$dir" || exit 1
    export XDG_CONFIG_HOME="$dir/config" XDG_STATE_HOME="$dir/state" XDG_DATA_HOME="$dir/data"
    bash -e -o pipefail -c "coil-arena() { \"$bin\" \"\$@\"; }
scratch_file=$dir/gameData.fun
\"$bin\" savefile write \$scratch_file >/dev/null
$script" >"$dir/out.txt" 2>"$dir/err.txt"
  ) || {
    {
      echo "README.md:$first: exit code $? from:"
      sed 's/^/    /' <<<"$script"
      tail -5 "$dir/err.txt" | sed 's/^/    | /'
    } >"$dir/failed.txt"
  }
}

# The usage synopsis names options that --help must know.
check_synopsis() {
  local number=$1 text=$2 help
  help=$("$bin" --help)
  for option in $(grep -oE -- '--[a-z-]+' <<<"$text" | sort -u); do
    grep -q -- "$option" <<<"$help" || fail "$number" "the synopsis names $option, which --help does not list"
  done
}

block="" first=0 in_toml=0 toml="" synopsis="" synopsis_line=0 number=0 commands=0
while IFS= read -r raw || [ -n "$raw" ]; do
  number=$((number + 1))
  if [[ "$raw" == '```toml'* ]]; then in_toml=1; toml=""; continue; fi
  if [ $in_toml -eq 1 ]; then
    if [[ "$raw" == '```'* ]]; then in_toml=0; continue; fi
    toml+="$raw"$'\n'
    continue
  fi
  if [[ "$raw" == "    "* ]]; then
    line="${raw#    }"
    if [[ "$line" =~ ^coil-arena\ \[ ]] || { [ $synopsis_line -gt 0 ] && [[ "$line" =~ ^[[:space:]]+\[ ]]; }; then
      [ $synopsis_line -eq 0 ] && synopsis_line=$number
      synopsis+="$line"$'\n'
      continue
    fi
    [ -z "$block" ] && first=$number
    command=$(rewrite "$number" "$line")
    if [ -n "$command" ]; then
      block+="$command"$'\n'
      commands=$((commands + 1))
    fi
  else
    run_block "$first" "$block"
    block=""
  fi
done <"$readme"
run_block "$first" "$block"
wait
for failed in "$scratch"/block*/failed.txt; do
  [ -f "$failed" ] || continue
  cat "$failed" >&2
  failures=$((failures + 1))
done
[ -n "$synopsis" ] && check_synopsis "$synopsis_line" "$synopsis"

if [ -n "$toml" ]; then
  dir="$scratch/toml"
  mkdir -p "$dir/config/coil-arena"
  printf '%s' "$toml" >"$dir/config/coil-arena/settings.toml"
  if ! XDG_CONFIG_HOME="$dir/config" XDG_STATE_HOME="$dir/state" XDG_DATA_HOME="$dir/data" \
       "$bin" --headless --scene Gallery --frames 2 2>"$dir/err.txt" >/dev/null; then
    fail 0 "the settings-file example does not load"
  elif grep -q "settings.toml:" "$dir/err.txt"; then
    fail 0 "the settings-file example has a bad value: $(grep 'settings.toml:' "$dir/err.txt" | head -1)"
  fi
fi

echo "README.md: $commands commands run or checked"
[ "$commands" -gt 0 ] || fail 0 "no command found"
exit $((failures > 0))
