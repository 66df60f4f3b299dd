#!/usr/bin/env bash
# Checks the committed sounds as a listener would, from the files the game loads:
# loudness (EBU R128) and true peak per file, clipped samples, the jump at each music loop's
# seam against the track's ordinary sample-to-sample steps, and a spectrogram per file.
# Usage: tools/sounds/check.sh [SPECTROGRAM_DIR]   (needs ffmpeg, sox and python3)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
audio=$(cd "$here/../../Content/Audio" && pwd)
out=${1:-}
[ -n "$out" ] && mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-22s %8s %8s %9s %8s %s\n' file seconds LUFS truePeak clipped seam
for f in "$audio"/SFX/*.ogg "$audio"/Music/*.ogg; do
  rel=${f#"$audio"/}
  stats=$(ffmpeg -hide_banner -nostats -i "$f" -af ebur128=peak=true -f null - 2>&1)
  lufs=$(grep -E '^ +I:' <<<"$stats" | tail -1 | awk '{print $2}')
  [ "$lufs" = "-70.0" ] && lufs=short  # under 0.4 s: no gating block to measure
  peak=$(grep -E '^ +Peak:' <<<"$stats" | tail -1 | awk '{print $2}')
  ffmpeg -hide_banner -loglevel error -i "$f" -f s16le -acodec pcm_s16le "$work/raw" -y
  channels=$(ffprobe -v error -show_entries stream=channels -of csv=p=0 "$f")
  read -r seconds clipped seam < <(python3 - "$work/raw" "$channels" "$rel" <<'PY'
import array, sys
raw = array.array('h'); raw.frombytes(open(sys.argv[1], 'rb').read())
ch = int(sys.argv[2]); n = len(raw) // ch
clipped = sum(1 for s in raw if abs(s) >= 32767)
seam = '-'
if sys.argv[3].startswith('Music/') and n > 2:
    steps = sorted(abs(raw[i * ch] - raw[(i - 1) * ch]) for i in range(1, n))
    typical = steps[int(len(steps) * 0.99)]
    jump = max(abs(raw[c] - raw[(n - 1) * ch + c]) for c in range(ch))
    seam = f"{jump}/{typical}" + (" ok" if jump <= typical else " CLICK")
print(f"{n / 44100:.2f}", clipped, seam)
PY
)
  printf '%-22s %8s %8s %9s %8s %s\n' "$rel" "$seconds" "$lufs" "$peak" "$clipped" "$seam"
  if [ -n "$out" ]; then
    name=${rel//\//_}
    sox "$f" -n remix - spectrogram -x 800 -y 300 -z 90 -t "$rel" -o "$out/${name%.ogg}.png"
  fi
done
