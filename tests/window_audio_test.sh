#!/usr/bin/env bash
# Plays a level in a real window under Xvfb with SDL's disk audio driver, which writes what
# the sound device plays to a file: the level has its music from the first frame, and each
# of three finds (made with the magnifier, then a tap on the cat) adds a meow on top of it.
# A second run without the finds gives the music alone; the difference is the effects.
# Usage: window_audio_test.sh GAME_BINARY CONTENT_DIR
set -euo pipefail
game=$1
content=$2
if ! command -v xvfb-run >/dev/null || ! command -v python3 >/dev/null; then
  echo "xvfb-run or python3 missing: skipped"
  exit 77
fi
# A sanitizer build checks for leaks at exit; the display stack's own are not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/finds.txt" <<'SCRIPT'
30 tap-object UseMagnifier
150 tap-object Level/catList/Cat#0
180 tap-object UseMagnifier
300 tap-object Level/catList/Cat#1
330 tap-object UseMagnifier
450 tap-object Level/catList/Cat#2
SCRIPT
: >"$work/none.txt"
for run in finds none; do
  mkdir -p "$work/$run-data"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$run.raw" xvfb-run -a -s "-screen 0 1200x1400x24" \
    "$game" --content "$content" --data-dir "$work/$run-data" --time-url '' --seed 5 --start-scene Level \
    --set currentlySelectedLevelNumber=3 --set magnifierAmount=5 --frames 560 --script "$work/$run.txt" \
    --log "$work/$run.jsonl" --dump "$work/$run.json" >"$work/$run.out" 2>&1 || { cat "$work/$run.out"; exit 1; }
done
python3 - "$work" <<'PY'
import array, json, math, re, sys
work = sys.argv[1]
lines = [json.loads(l)["text"] for l in open(f"{work}/finds.jsonl")]
assert "AUDIO: sound device open (disk)" in lines, "no sound device: " + str([l for l in lines if "AUDIO" in l])
tracks = [int(m.group(1)) for l in lines if (m := re.fullmatch(r"AUDIO: play bgm (\d)", l))]
meows = [int(m.group(1)) for l in lines if (m := re.fullmatch(r"AUDIO: play sfx (\d+) pitch [\d.]+", l)) and int(m.group(1)) <= 8]
dump = json.load(open(f"{work}/finds.json"))
assert dump["level"]["foundCatAmount"] == 3, dump["level"]
assert len(tracks) == 1 and 2 <= tracks[0] <= 5, tracks
assert len(meows) == 3, meows

def samples(name):
    a = array.array("h"); a.frombytes(open(f"{work}/{name}.raw", "rb").read())
    left = a[0::2]
    start = next((i for i, s in enumerate(left) if abs(s) > 30), None)
    assert start is not None, f"{name}: the device played only silence"
    return left[start:]
finds, music = samples("finds"), samples("none")
n = min(len(finds), len(music))
assert n > 44100 * 6, f"only {n / 44100:.1f} s were played"
win = 2205  # 50 ms
def db(values):
    return 10 * math.log10(max(sum(v * v for v in values) / len(values), 1e-9) / 32768 ** 2)
# The music plays throughout.
levels = [db(music[i:i + win]) for i in range(0, n - win, win)]
quiet = [l for l in levels if l < -45]
assert len(quiet) <= len(levels) // 20, f"the music is missing in {len(quiet)} of {len(levels)} windows"
# What the finds added on top of the same music: three meows, each longer than a click.
residual = [db([finds[j] - music[j] for j in range(i, i + win)]) for i in range(0, n - win, win)]
bursts, length = [], 0
for r in residual + [-99]:
    if r > -32:
        length += 1
    elif length:
        bursts.append(length)
        length = 0
long_bursts = [b for b in bursts if b >= 4]
assert len(long_bursts) == 3, f"meow bursts of 50 ms windows: {bursts}"
print(f"audio ok: track {tracks[0]}, meows {meows}, bursts {bursts}, music {min(levels):.0f}..{max(levels):.0f} dB")
PY
