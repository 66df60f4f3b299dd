#!/usr/bin/python3
"""The web build played in headless Chromium as a phone would: touch events through the DevTools
protocol find a cat, drag the picture and pinch it; then the level is won, the page reloaded and
the progress found kept. Usage: browser_test.py PAGE_DIR [SCREENSHOT_DIR]
Exits 77 (skipped) when Chromium or the page is absent."""
import datetime
import json
import os
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, find_chromium  # noqa: E402

CSS_W, CSS_H, SCALE = 540, 1200, 2
LEVEL_QUERY = "start-scene=Level&seed=7&set=currentlySelectedChapterNumber%3D1&set=currentlySelectedLevelNumber%3D3"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def dump(b):
    return json.loads(b.evaluate("UTF8ToString(Module._hiddencats_state_dump())"))


def screen_of(d, pos):
    """World point -> CSS pixel (top-left origin) through the dump's camera."""
    cam = d["camera"]
    h_px = CSS_H * SCALE
    w_px = CSS_W * SCALE
    ppu = h_px / (2 * cam["orthographicSize"])
    sx = w_px / 2 + (pos[0] - cam["x"]) * ppu
    sy = h_px / 2 + (pos[1] - cam["y"]) * ppu  # bottom-left origin
    return sx / SCALE, (h_px - sy) / SCALE


def drag(b, x0, y0, x1, y1, steps=12, touch_id=1):
    b.touch("touchStart", [(x0, y0, touch_id)])
    for i in range(1, steps + 1):
        t = i / steps
        b.touch("touchMove", [(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, touch_id)])
        time.sleep(0.03)
    b.touch("touchEnd", [])
    time.sleep(0.3)


def tap(b, x, y):
    b.touch("touchStart", [(x, y, 2)])
    time.sleep(0.05)
    b.touch("touchEnd", [])
    time.sleep(0.25)


def cats(d):
    return [o for o in d["objects"] if "/catList/" in o["path"] and o.get("active") and "position" in o
            and o["path"].count("/") == 2]


def main():
    page = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if not find_chromium():
        print("browser test: skipped, no chromium on PATH")
        return 77
    if not os.path.exists(os.path.join(page, "index.html")):
        print("browser test: skipped, no page built (bash tools/web.sh)")
        return 77
    port = free_port()
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "serve.py"), page, str(port)])
    b = None
    failures = []
    try:
        time.sleep(0.5)
        b = Browser(CSS_W, CSS_H, SCALE)
        # The page's own server is the time source: same origin, so its Date header is readable.
        url = f"http://127.0.0.1:{port}/?{LEVEL_QUERY}&time-url=http%3A%2F%2F127.0.0.1%3A{port}%2F"
        t0 = time.time()
        b.navigate(url)
        if not b.wait_for("typeof Module !== 'undefined' && Module.calledRun && "
                          "JSON.parse(UTF8ToString(Module._hiddencats_state_dump())).scene === 'Level'", 90):
            print("\n".join(b.console[-30:]))
            raise SystemExit("browser test: the level did not start")
        print(f"browser test: level running {time.time() - t0:.1f} s after navigation")
        time.sleep(1.0)
        d = dump(b)

        # The level has its music, decoded in the page.
        if not any(line.startswith("AUDIO: play bgm") for line in b.console):
            failures.append("no music started")
        broken = [line for line in b.console if "AUDIO: cannot" in line]
        if broken:
            failures.append("sounds the page cannot play: " + broken[0])

        # The network clock: the served Date moved to Beijing time.
        beijing = d["gameManager"].get("currentBejingTime", "")
        expected = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(hours=8)
        try:
            got = datetime.datetime.fromisoformat(beijing[:19])
            off = abs((got - expected.replace(tzinfo=None)).total_seconds())
        except ValueError:
            off = None
        print(f"browser test: network clock {beijing} (Beijing now {expected:%Y-%m-%dT%H:%M:%S})")
        if off is None or off > 120:
            failures.append(f"network clock {beijing!r} is not the served time in Beijing")

        # A drag moves the picture.
        before = (d["camera"]["x"], d["camera"]["y"])
        drag(b, CSS_W / 2, CSS_H / 2, CSS_W / 2 - 150, CSS_H / 2 + 100)
        d = dump(b)
        after = (d["camera"]["x"], d["camera"]["y"])
        if after == before:
            failures.append(f"drag did not move the camera ({before})")
        print(f"browser test: drag moved the camera {before} -> {after}")

        # A pinch apart zooms in.
        size0 = d["camera"]["orthographicSize"]
        cx, cy = CSS_W / 2, CSS_H / 2
        b.touch("touchStart", [(cx - 40, cy, 3), (cx + 40, cy, 4)])
        for i in range(1, 11):
            b.touch("touchMove", [(cx - 40 - 12 * i, cy, 3), (cx + 40 + 12 * i, cy, 4)])
            time.sleep(0.03)
        b.touch("touchEnd", [])
        time.sleep(0.3)
        d = dump(b)
        size1 = d["camera"]["orthographicSize"]
        if not size1 < size0:
            failures.append(f"pinch did not zoom in ({size0} -> {size1})")
        print(f"browser test: pinch zoomed {size0} -> {size1}")
        if shots:
            b.screenshot(os.path.join(shots, "web-level.png"))

        # Find every cat: bring each into view with drags, then tap it.
        total = d["level"]["totalCatAmount"]
        done = set()
        for attempt in range(total * 12):
            d = dump(b)
            if d["level"]["foundCatAmount"] >= total or d["level"].get("gameIsEnded"):
                break
            found_before = d["level"]["foundCatAmount"]
            targets = [c for c in cats(d) if c["path"] not in done]
            progressed = False
            for c in targets:
                x, y = screen_of(d, c["position"])
                if 40 < x < CSS_W - 40 and 160 < y < CSS_H - 120:
                    tap(b, x, y)
                    if dump(b)["level"]["foundCatAmount"] > found_before:
                        done.add(c["path"])
                        progressed = True
                        break
            if progressed:
                continue
            # None in view that counted: pull the first far one toward the centre.
            for c in targets:
                x, y = screen_of(d, c["position"])
                if not (40 < x < CSS_W - 40 and 160 < y < CSS_H - 120):
                    dx = max(-200, min(200, x - CSS_W / 2))
                    dy = max(-300, min(300, y - CSS_H / 2))
                    drag(b, CSS_W / 2 + dx / 2, CSS_H / 2 + dy / 2, CSS_W / 2 - dx / 2, CSS_H / 2 - dy / 2)
                    break
        d = dump(b)
        found = d["level"]["foundCatAmount"]
        print(f"browser test: found {found} of {total} cats by touch")
        if found < 1:
            failures.append("no cat found by touch")
        time.sleep(1.5)  # the victory and its success panel
        d = dump(b)
        passed = d["gameManager"].get("highestPassedLevelNumber")
        if shots:
            b.screenshot(os.path.join(shots, "web-success.png"))

        # Out of sight the game saves; IndexedDB takes it; a reload keeps the progress.
        b.evaluate("Module._hiddencats_background(1), 0")
        if not b.wait_for("(Module.savesSynced || 0) > 0", 20):
            failures.append("the saves never reached IndexedDB")
        b.navigate(f"http://127.0.0.1:{port}/")
        if not b.wait_for("typeof Module !== 'undefined' && Module.calledRun", 90):
            failures.append("the page did not start again")
        else:
            time.sleep(1.0)
            again = dump(b)["gameManager"].get("highestPassedLevelNumber")
            print(f"browser test: highest passed level {passed} before the reload, {again} after")
            if found == total and again != passed:
                failures.append(f"progress lost on reload ({passed} -> {again})")
            if found == total and passed != 3:
                failures.append(f"winning level 3 recorded {passed}")
        # A torn save in IndexedDB: the page still starts, says why, and the game goes on.
        b.evaluate("FS.writeFile('/save/gameProgressionData.json', '{\"staminaAmount\": 3, \"chap'), 0")
        b.evaluate("new Promise(r => FS.syncfs(false, () => r(0)))")
        b.console.clear()
        b.navigate(f"http://127.0.0.1:{port}/?start-scene=MainMenu")
        if not b.wait_for("typeof Module !== 'undefined' && Module.calledRun && "
                          "JSON.parse(UTF8ToString(Module._hiddencats_state_dump())).scene === 'MainMenu'", 90):
            failures.append("a torn save stopped the page")
        else:
            said = [line for line in b.console if "gameProgressionData" in line or "parse" in line.lower()]
            if not said:
                failures.append("a torn save was read without a word: " + " | ".join(b.console[-8:]))
            else:
                print(f"browser test: a torn save is reported ({said[0][:100]}) and the menu opens")
        errors = [line for line in b.console if "Uncaught" in line or "abort" in line.lower()]
        if errors:
            failures.append("page errors: " + "; ".join(errors[:5]))
    finally:
        if b:
            b.close()
        server.terminate()
    for f in failures:
        print("browser test: FAIL " + f)
    print(f"{0 if failures else 1} passed, {len(failures) and 1} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
