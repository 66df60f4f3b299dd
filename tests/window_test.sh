#!/usr/bin/env bash
# Plays a level in a real window under Xvfb on a 1366x768 screen, as a desktop player would,
# recording the run; then replays the recording headless. Checks: the window fits the screen
# in a phone's shape with a title tools can read; a wrong tap costs 5 s with its cross and
# "-5秒"; a tap on the top bar's timer costs nothing; a drag moves the picture as the reference
# phone's gain does; a wheel notch keeps the picture's point under the pointer; Esc pauses and
# resumes; another window taking the focus pauses; the replay reaches the same state dump.
# Usage: window_test.sh GAME_BINARY CONTENT_DIR
set -euo pipefail
game=$1
content=$2
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null || ! command -v xwininfo >/dev/null; then
  echo "xvfb-run, xdotool or xwininfo missing: skipped"
  exit 77
fi
# A sanitizer build checks for leaks at exit; the display stack's own are not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
common=(--content "$content" --start-scene Level --set currentlySelectedLevelNumber=3 --time-url "" --store remembered)
cat >"$work/play.sh" <<INNER
#!/usr/bin/env bash
set -u
"$game" ${common[*]@Q} --data-dir "$work/data" --frames 720 --record "$work/run.txt" \
  --dump "$work/window.json" >"$work/game.log" 2>&1 &
pid=\$!
for _ in \$(seq 1 100); do
  wid=\$(xdotool search --pid "\$pid" 2>/dev/null | head -1 || true)
  [ -n "\$wid" ] && break
  sleep 0.1
done
sleep 0.5
xdotool getwindowgeometry --shell "\$wid" >"$work/geometry"
LANG=C.UTF-8 xdotool search --name '躲猫猫' >"$work/by-title" || true
xdotool windowfocus --sync "\$wid"
sleep 0.3
# A wrong tap on the wallpaper, then a tap on the top bar's timer.
xdotool mousemove --window "\$wid" 250 140 click 1
sleep 0.6
xdotool mousemove --window "\$wid" 165 76 click 1
sleep 0.6
# A slow drag 100 px to the left, held still before the release (no fling).
xdotool mousemove --window "\$wid" 220 420 mousedown 1
for i in \$(seq 1 20); do xdotool mousemove --window "\$wid" \$((220 - i * 5)) 420; sleep 0.02; done
sleep 0.5
xdotool mouseup 1
sleep 0.4
# One wheel notch (zoom in) off the centre.
xdotool mousemove --window "\$wid" 110 300 click 4
sleep 0.6
xdotool key Escape
sleep 0.4
xdotool key Escape
sleep 0.4
# Another window takes the focus.
xdotool windowfocus "\$(xwininfo -root | awk '/Window id/{print \$4}')"
sleep 0.5
xdotool getwindowfocus >/dev/null 2>&1 || true
echo done >"$work/actions-done"
wait \$pid
INNER
chmod +x "$work/play.sh"
xvfb-run -a -s "-screen 0 1366x768x24" "$work/play.sh"
test -f "$work/actions-done" || { echo "the window run ended before the actions"; cat "$work/game.log"; exit 1; }

python3 - "$work" "$game" "$content" <<'PY'
import json, shlex, subprocess, sys
work, game, content = sys.argv[1:4]

geo = dict(l.split("=", 1) for l in open(f"{work}/geometry").read().split())
w, h = int(geo["WIDTH"]), int(geo["HEIGHT"])
assert h <= 768 * 0.9 + 1 and abs(w / h - 9 / 20) < 0.01, f"the window does not fit a 1366x768 screen: {w}x{h}"
assert open(f"{work}/by-title").read().strip(), "no window found by its title"

lines = open(f"{work}/run.txt").read().splitlines()
assert lines[0].startswith("# replay: hiddencats "), lines[0]
replay = shlex.split(lines[0][len("# replay: hiddencats "):])
replay = replay[: replay.index("--script")]
events = [l.split() for l in lines[1:] if l and not l.startswith("#")]
downs = [e for e in events if e[1] == "down" and e[2] == "0"]
ups = [e for e in events if e[1] == "up" and e[2] == "0"]
assert len(downs) == 3 and len(ups) == 3, f"expected three presses: {downs} {ups}"
wheel = [e for e in events if e[1] == "wheel"]
escapes = [e for e in events if e[1] == "key" and e[2] == "Escape"]
assert len(wheel) == 1 and len(escapes) == 2, (wheel, escapes)
assert any(e[1] == "background" for e in events), "losing the focus was not a trip to the background"
F = lambda e: int(e[0])

# Replays with dumps at chosen frames.
marks = {
    "wrong": F(ups[0]) + 1, "bar": F(ups[1]) + 2,
    "dragStart": F(downs[2]), "dragEnd": F(ups[2]), "afterDrag": min(F(ups[2]) + 15, F(wheel[0]) - 1),
    "beforeWheel": F(wheel[0]) - 1, "afterWheel": F(wheel[0]) + 40,
    "paused": F(escapes[0]) + 1, "resumed": F(escapes[1]) + 1,
}
script = f"{work}/replay.txt"
with open(script, "w") as out:
    out.write("\n".join(lines[1:]) + "\n")
    for name, frame in marks.items():
        out.write(f"{frame} dump {work}/{name}.json\n")
subprocess.run([game, *replay, "--content", content, "--data-dir", f"{work}/replay-data", "--script", script,
                "--dump", f"{work}/replay.json"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
d = {n: json.load(open(f"{work}/{n}.json")) for n in marks}
window, replayed = json.load(open(f"{work}/window.json")), json.load(open(f"{work}/replay.json"))
assert window == replayed, "the headless replay did not reach the window run's state"

def active(dump, path):
    return any(o["path"] == path and o["active"] for o in dump["objects"])

wrong = d["wrong"]["level"]
assert wrong["lastWrongClickTime"] > 0, "the tap on the wallpaper was no wrong tap"
assert "-5秒" in d["wrong"]["floatingTexts"], d["wrong"]["floatingTexts"]
assert any(o["name"] == "WrongClick" and o["active"] for o in d["wrong"]["objects"]), "no cross"
bar = d["bar"]["level"]
assert bar["lastWrongClickTime"] == wrong["lastWrongClickTime"], "the tap on the timer was a wrong tap"
spent = wrong["countDownTimer"] - bar["countDownTimer"]
assert abs(spent - (d["bar"]["time"] - d["wrong"]["time"])) < 0.01, f"the tap on the timer cost time: {spent}"

s, e = d["dragStart"], d["dragEnd"]
screen_h = int(replay[replay.index("--screen") + 1].split("x")[1])
half = s["camera"]["orthographicSize"]
# The picture follows the finger's frame-to-frame movement from the frame the finger is more
# than the threshold (20 px at 480 dpi) from where its press frame left it; the press frame and
# the release frame move nothing.
dpi = float(replay[replay.index("--dpi") + 1])
pos = {}
for m in events:
    if m[2:3] == ["0"] and m[1] in ("down", "move", "up") and F(downs[2]) <= F(m) <= F(ups[2]):
        pos[F(m)] = float(m[3])
frames = sorted(pos)
x0 = pos[F(downs[2])]
crossing = next(f for f in frames if f < F(ups[2]) and abs(pos[f] - x0) > 20 * dpi / 480)
base = pos[max(f for f in frames if f < crossing)]
end = pos[max(f for f in frames if f < F(ups[2]))]
pointer = end - base
moved = e["camera"]["x"] - s["camera"]["x"]
ratio = -moved / (pointer * 2 * half / screen_h)  # picture pixels per pointer pixel
assert abs(ratio - 1.2) < 0.04, f"a {pointer:.0f} px drag moved the picture {ratio:.3f}x, not as on the phone (1.2x)"
assert abs(d["afterDrag"]["camera"]["x"] - e["camera"]["x"]) < 1e-3, "a slow, held drag flung on"

b, a = d["beforeWheel"]["camera"], d["afterWheel"]["camera"]
sw = int(replay[replay.index("--screen") + 1].split("x")[0])
px, py = float(wheel[0][2]), float(wheel[0][3])
def world(c):
    k = 2 * c["orthographicSize"] / screen_h
    return c["x"] + (px - sw / 2) * k, c["y"] + (py - screen_h / 2) * k
(bx, by), (ax, ay) = world(b), world(a)
assert abs(a["orthographicSize"] - b["orthographicSize"] / 1.15) < 1e-3, (b, a)
tol = 2 * a["orthographicSize"] / screen_h  # one screen pixel
assert abs(ax - bx) < tol and abs(ay - by) < tol, f"the point under the pointer slid: {(bx, by)} -> {(ax, ay)}"

assert d["paused"]["timeScale"] == 0 and active(d["paused"], "Canvas/pausePanel"), "Esc did not pause"
assert d["resumed"]["timeScale"] == 1 and not active(d["resumed"], "Canvas/pausePanel"), "Esc did not resume"
assert window["timeScale"] == 0 and active(window, "Canvas/pausePanel"), "losing the focus did not pause"
print(f"window ok: {w}x{h}, drag {ratio:.3f}x, wheel kept the point, replay identical")
PY
