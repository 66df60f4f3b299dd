#!/usr/bin/env bash
# Plays the level in a real window under Xvfb: a mouse drag pans, the wheel zooms, P passes.
# Usage: window_test.sh GAME_BINARY CONTENT_DIR
set -euo pipefail
game=$1
content=$2
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing: skipped"
  exit 77
fi
# A sanitizer build checks for leaks at exit; the display stack's own are not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/play.sh" <<INNER
#!/usr/bin/env bash
set -u
"$game" --content "$content" --data-dir "$work/data" --time-url '' --start-scene Level --set currentlySelectedLevelNumber=3 --frames 600 \
  --dump "$work/dump.json" --screenshot "$work/window.png" >"$work/game.log" 2>&1 &
pid=\$!
for _ in \$(seq 1 100); do
  wid=\$(xdotool search --pid "\$pid" 2>/dev/null | head -1 || true)
  [ -n "\$wid" ] && break
  sleep 0.1
done
sleep 0.5
xdotool mousemove --window "\$wid" 270 600 mousedown 1
for i in \$(seq 1 20); do xdotool mousemove --window "\$wid" \$((270 - i * 8)) \$((600 - i * 5)); sleep 0.02; done
xdotool mouseup 1
sleep 0.3
xdotool mousemove --window "\$wid" 270 600
for _ in 1 2 3; do xdotool click 4; sleep 0.15; done
sleep 0.3
xdotool key p
wait \$pid
INNER
chmod +x "$work/play.sh"
xvfb-run -a -s "-screen 0 1200x1400x24" "$work/play.sh"
python3 - "$work/dump.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
cam = d["camera"]
assert cam["x"] > 0.3 and cam["y"] < -0.1, f"the drag did not pan: {cam}"
assert cam["orthographicSize"] < 9.5, f"the wheel did not zoom: {cam}"  # a level opens at 10
assert d["level"]["gameIsEnded"], "the P key did not pass the level"
print("window ok:", cam)
PY
test -s "$work/window.png"
