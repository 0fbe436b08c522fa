#!/usr/bin/env bash
# Plays the game headless and writes the screenshot set used to review the art on real screens.
#
#   tools/screenshots.sh [RIDDLE_PROGRAM] [OUTPUT_DIR]
#
# RIDDLE_PROGRAM defaults to build/riddle, OUTPUT_DIR to screenshots/. The assets come from the
# repository's assets/ folder unless ASSETS is set in the environment. RIDDLE_FLAGS adds flags
# to every run (e.g. "--renderer gles2"). With KEEP_SCENES=1 each shot's scene is dumped just
# before it, and every run's script and events are kept beside the shots (NAME.script,
# NAME.events).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
riddle="${1:-$repo/build/riddle}"
out="${2:-$repo/screenshots}"
assets="${ASSETS:-$repo/assets}"

if [[ ! -x "$riddle" ]]; then
    echo "screenshots.sh: no runnable riddle program at $riddle (build it first or pass its path)" >&2
    exit 1
fi
if [[ ! -d "$assets" ]]; then
    echo "screenshots.sh: asset folder $assets does not exist" >&2
    exit 1
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Timings of the game: splash 2.5 s then a 1.8 s fade to the menu; other scene changes fade for 1 s.
menu_ready=4.8
fade=1.5

# Level facts needed to play: answer, the letters the wheels open with, each wheel's slot and the
# row start as a fraction of the 800 px width (from the level catalogue).
declare -A answer start slots rowstart
answer[1]=SUNSHINE;    start[1]=ABCDEFGH;   slots[1]="0 1 2 3 4 5 6 7";     rowstart[1]=0.4
answer[2]=MAILBOX;     start[2]=ABCDEFG;    slots[2]="0 1 2 3 4 5 6";       rowstart[2]=0.45
answer[3]=CLOUDS;      start[3]=ABCDEF;     slots[3]="0 1 2 3 4 5";         rowstart[3]=0.5
answer[64]=PILLOW;     start[64]=ABCDEF;    slots[64]="0 1 2 3 4 5";        rowstart[64]=0.5

# Prints the taps that turn every wheel of level $1 from its opening letter to the answer.
solve() {
    local n="$1" i=0 slot from to steps x
    for slot in ${slots[$n]}; do
        from=$(printf '%d' "'${start[$n]:i:1}")
        to=$(printf '%d' "'${answer[$n]:i:1}")
        steps=$(( (to - from + 26) % 26 ))
        x=$(awk -v r="${rowstart[$n]}" -v s="$slot" 'BEGIN { printf "%g", 800 * r + 50 * s }')
        for ((k = 0; k < steps; k++)); do
            echo "tap $x 96"
            echo "frames 1"
        done
        i=$((i + 1))
    done
}

# Level n's cell on its page of the level select: 16 cells a page, 4 across.
cell() {
    local index=$(( ($1 - 1) % 16 ))
    echo "$(( 200 + 150 * (index % 4) )) $(( 360 - 100 * (index / 4) ))"
}

# Swipes the level select forward to the page holding level $1.
to_page() {
    local pages=$(( ($1 - 1) / 16 )) p
    for ((p = 0; p < pages; p++)); do
        # Along the strip above the cells, so no cell button takes the touch.
        echo "swipe 700 450 300 450"
        echo "wait $fade"
    done
}

# Runs one script; $1 names the run, $2 is "fresh" or "unlocked", the script comes on standard input.
run() {
    local name="$1" progress="$2" data="$work/$1"
    mkdir -p "$data"
    if [[ "$progress" == unlocked ]]; then
        echo '{"BestLevel": 65}' > "$data/store.json"
    fi
    if [[ -n "${KEEP_SCENES:-}" ]]; then
        sed 's/^screenshot /dump\nscreenshot /' > "$work/$name.script"
    else
        cat > "$work/$name.script"
    fi
    echo "quit" >> "$work/$name.script"
    # shellcheck disable=SC2086 # RIDDLE_FLAGS is a list of flags
    if ! "$riddle" --headless --data-dir "$data" --assets "$assets" ${RIDDLE_FLAGS:-} --script "$work/$name.script" \
            > "$work/$name.log" 2> "$work/$name.err"; then
        echo "screenshots.sh: run '$name' failed; its output:" >&2
        cat "$work/$name.err" "$work/$name.log" >&2
        exit 1
    fi
    if [[ -n "${KEEP_SCENES:-}" ]]; then
        cp "$work/$name.script" "$out/$name.script"
        cp "$work/$name.log" "$out/$name.events"
    fi
}

# To the level select, from a fresh start.
to_levels() {
    echo "wait $menu_ready"
    echo "tap 360 192"
    echo "wait $fade"
}

# Opens level $1 from the level select, shoots it, solves it when its answer is known and shoots again.
level() {
    local n="$1" tag="$2"
    to_page "$n"
    echo "tap $(cell "$n")"
    echo "wait $fade"
    echo "screenshot $out/$tag.png"
    if [[ -n "${answer[$n]:-}" ]]; then
        solve "$n"
        echo "wait 0.4"
        echo "screenshot $out/$tag-opening.png"
        echo "wait 1.6"
        echo "screenshot $out/$tag-solved.png"
    fi
}

run splash fresh <<EOF
wait 0.6
screenshot $out/01-splash-mid-flight.png
wait 1.7
screenshot $out/02-splash-settled.png
wait 2.5
screenshot $out/03-main-menu.png
tap 360 192
wait $fade
screenshot $out/04-level-select-first-start.png
$(level 1 05-level01-wooden-door)
EOF

run unlocked unlocked <<EOF
$(to_levels)
screenshot $out/06-level-select-all-unlocked.png
$(level 2 07-level02-stone-door)
EOF

run metal unlocked <<EOF
$(to_levels)
$(level 3 08-level03-metal-door)
EOF

run level43 unlocked <<EOF
$(to_levels)
$(level 43 09-level43-split-row)
EOF

run level49 unlocked <<EOF
$(to_levels)
$(level 49 10-level49-ten-wheels)
EOF

run coming unlocked <<EOF
$(to_levels)
$(level 64 11-level64)
tap 160 240
wait $fade
screenshot $out/12-coming-soon.png
EOF

# Typing at the keyboard: three letters typed, the highlight on the fourth wheel.
run keyboard fresh <<EOF
$(to_levels)
tap $(cell 1)
wait $fade
key s
key u
key n
wait 0.2
screenshot $out/13-level01-keyboard-highlight.png
EOF

echo "screenshots.sh: wrote $(ls "$out"/*.png | wc -l) screenshots to $out"
