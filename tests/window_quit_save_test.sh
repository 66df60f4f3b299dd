#!/usr/bin/env bash
# A window closed by the desktop (SDL's quit event; SIGTERM raises the same) writes both save
# files before the game ends, settings first.
# Usage: window_quit_save_test.sh GAME_BINARY CONTENT_DIR
set -euo pipefail
game=$1
content=$2
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing: skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/play.sh" <<INNER
#!/usr/bin/env bash
set -u
"$game" --content "$content" --data-dir "$work/data" --time-url '' --start-scene Level \
  --set currentlySelectedLevelNumber=5 --log "$work/log.jsonl" >"$work/game.log" 2>&1 &
pid=\$!
for _ in \$(seq 1 100); do
  wid=\$(xdotool search --pid "\$pid" 2>/dev/null | head -1 || true)
  [ -n "\$wid" ] && break
  sleep 0.1
done
sleep 0.5
kill -TERM "\$pid"
wait \$pid
echo "exit \$?" >"$work/exit.txt"
INNER
chmod +x "$work/play.sh"
xvfb-run -a -s "-screen 0 1200x1400x24" "$work/play.sh"
grep -qx 'exit 0' "$work/exit.txt" || { echo "the game did not end cleanly: $(cat "$work/exit.txt")"; cat "$work/game.log"; exit 1; }
grep -q '"currentlySelectedLevelNumber": 5' "$work/data/gameProgressionData.json"
test -s "$work/data/settingsData.json"
# The settings file was renamed into place first.
[ "$work/data/settingsData.json" -ot "$work/data/gameProgressionData.json" ] ||
  [ "$(stat -c %Y "$work/data/settingsData.json")" = "$(stat -c %Y "$work/data/gameProgressionData.json")" ]
echo "window close saved both files"
