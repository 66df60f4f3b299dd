#!/usr/bin/env python3
"""Corrupted copies of the game's content, each played by the random player.

    tools/corrupt-content.py --monkey build-asan/monkey [--copies 150] [--frames 20000]
                             [--seed N] [--jobs 4] [--only TEXT] [--list] [--keep DIR]

Each copy is the content folder with one thing broken: a file truncated, emptied, removed or
replaced by a folder, a JSON field of the wrong type, a non-finite or huge number, a picture
whose header claims 30000x30000 pixels, a JSON array where an object is expected, nesting
100000 deep... (--list prints them all). The random player then plays the copy, half of the
time in the level the damage is in, with `--broken-content`: every copy must give error lines
and never crash, hang, take seconds over a frame or record a win on a level that cannot be
played (the player's own checks hold as in an ordinary run). A finding prints the command that
replays it. The exit status is 1 when anything was found.

A copy shares the unchanged files with the content folder by hard links (a broken file is
unlinked before it is written, so the original is never touched) and is removed after its run
unless --keep is given. Only Python's standard library is used.
"""
import argparse
import json
import math
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ---- broken files ---------------------------------------------------------------------------


def png_claiming(width, height):
    """A well-formed PNG start (correct checksums) whose header claims the given size."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(b"\0" * 64)) + chunk(b"IEND", b"")


def jpeg_claiming(width, height):
    sof = struct.pack(">BHHB", 8, height, width, 3) + b"\x01\x11\x00\x02\x11\x00\x03\x11\x00"
    return b"\xff\xd8" + b"\xff\xc0" + struct.pack(">H", len(sof) + 2) + sof + b"\xff\xd9"


def bmp_claiming(width, height):
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, 0, 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + 16, 0, 0, 14 + len(info)) + info + b"\0" * 16


def garbage(rng, n=4096):
    return bytes(rng.getrandbits(8) for _ in range(n))


def flipped(data, rng):
    """The same bytes with a few hundred flipped past the first 64 (headers stay readable)."""
    b = bytearray(data)
    for _ in range(min(300, max(1, len(b) // 50))):
        i = rng.randrange(min(64, len(b) - 1), len(b))
        b[i] ^= 1 << rng.randrange(8)
    return bytes(b)


DEEP = 100000
DEEP_ARRAY = "[" * DEEP + "]" * DEEP
DEEP_OBJECT = '{"a":' * DEEP + "1" + "}" * DEEP

# Values of the wrong type or out of any sane range, by what they break. Python writes 1e400 as
# "Infinity", which is no JSON: these are written as text into the document instead.
WRONG_TYPES = ['"170"', "true", "null", "[]", "{}", '[1, 2, 3]', '"Chapters/Chapter1"', DEEP_ARRAY]
NUMBERS = ["1e300", "-1e300", "1e400", "-1e400", "1e39", "3e9", "-1", "-5", "0", "1e-300", "9223372036854775807",
           "-9223372036854775808", "18446744073709551616", "2147483648", "0.5"]


def with_field(doc, path, value_text):
    """The document as text with the value at `path` (keys and list indices) written as given."""
    marker = "\u0001MARK\u0001"
    d = json.loads(json.dumps(doc))
    cur = d
    for k in path[:-1]:
        cur = cur[k]
    cur[path[-1]] = marker
    return json.dumps(d, ensure_ascii=False, indent=1).replace(json.dumps(marker), value_text)


def without_field(doc, path):
    d = json.loads(json.dumps(doc))
    cur = d
    for k in path[:-1]:
        cur = cur[k]
    del cur[path[-1]]
    return json.dumps(d, ensure_ascii=False, indent=1)


# ---- the catalogue ---------------------------------------------------------------------------


class Corruption:
    """One broken copy: a name, the changes (relative path -> new bytes, None to remove, "DIR"
    for a folder in its place), the damaged level (chapter, level; 0 for the challenge) if any,
    and whether that level must then be refused."""

    def __init__(self, name, changes, focus=None, must_refuse=False, quiet=False):
        self.name, self.changes, self.focus, self.must_refuse = name, changes, focus, must_refuse
        # A value the game may take as it is (an optional field left out, a number in range) or a
        # file the run may never use: no error line is then no finding.
        self.quiet = quiet


def finite_within(v, limit):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v) and abs(v) <= limit


def plausible_cat_value(path, text):
    """Whether a cat's field may hold this value (so the game need not complain)."""
    try:
        v = json.loads(text)
    except (ValueError, RecursionError):
        return False
    last = path[-1]
    if isinstance(last, int):  # one number of a position, rotation or scale
        return finite_within(v, 1000)
    if last in ("position", "rotation", "scale"):
        return isinstance(v, list) and 2 <= len(v) <= 3 and all(finite_within(x, 1000) for x in v)
    if last == "pivot":
        return isinstance(v, list) and len(v) == 2 and all(finite_within(x, 100) for x in v)
    if last == "pixelsPerUnit":
        return finite_within(v, 1e5) and v >= 1e-3
    return False


def plausible_number(field, text):
    v = json.loads(text)
    if field == "countDown":
        return finite_within(v, 100000) and (v >= 0 or v == -1)
    return isinstance(v, int) and -2**31 <= v < 2**31 and "e" not in text


def level_files(content):
    """(chapter, level, definition path) of every level, tutorial and challenge levels too."""
    out = []
    root = os.path.join(content, "Chapters")
    for chapter in sorted(os.listdir(root)):
        m = re.fullmatch(r"Chapter(\d+)", chapter)
        if not m:
            continue
        for level in sorted(os.listdir(os.path.join(root, chapter))):
            lm = re.fullmatch(r"Level(\d+)-(\d+)", level)
            if lm:
                c, l = int(lm.group(1)), int(lm.group(2))
                out.append((c, l, f"Chapters/{chapter}/{level}/LevelInfo{c}-{l}.json"))
    return out


def catalogue(content, rng):
    levels = level_files(content)
    out = []

    def read(rel):
        with open(os.path.join(content, rel), "rb") as f:
            return f.read()

    def pick_level():
        return rng.choice(levels)

    # The definition itself: unreadable, the wrong shape, a field of the wrong type or range.
    for how in ["missing", "empty", "truncated", "garbage", "array", "deep array", "deep object", "folder",
                "object in a list", "bom and nul"]:
        for _ in range(3):
            c, l, rel = pick_level()
            text = read(rel)
            change = {
                "missing": None,
                "empty": b"",
                "truncated": text[: rng.randrange(1, len(text) - 2)],
                "garbage": garbage(rng, 2048),
                "array": b"[" + text + b"]",
                "deep array": DEEP_ARRAY.encode(),
                "deep object": DEEP_OBJECT.encode(),
                "folder": "DIR",
                "object in a list": b"[" + text + b", " + text + b"]",
                "bom and nul": b"\xef\xbb\xbf" + text[:40] + b"\0" + text[40:],
            }[how]
            out.append(Corruption(f"{rel}: {how}", {rel: change}, (c, l), True))
    top_fields = ["countDown", "requiredCatInfos", "chapterNumber", "levelNumber", "catCollectionID",
                  "miniLevelNumber", "levelBackgroundImage", "levelSuccessImage", "catCollectionName"]
    # Fields whose loss or wrong type leaves nothing to play: the level must be refused.
    vital = {"countDown", "requiredCatInfos", "chapterNumber", "levelNumber", "catCollectionID", "miniLevelNumber",
             "catCollectionName"}
    for field in top_fields:
        for value in rng.sample(WRONG_TYPES, 3) + ["missing"]:
            c, l, rel = pick_level()
            doc = json.loads(read(rel))
            if field not in doc:
                continue
            text = without_field(doc, [field]) if value == "missing" else with_field(doc, [field], value)
            refuse = field in vital and not (value == "missing" and field not in ("countDown", "requiredCatInfos"))
            fine = field == "catCollectionName" and value.startswith('"')  # text is its type
            optional = value == "missing" and field not in ("countDown", "requiredCatInfos")
            optional = optional or field == "levelSuccessImage"  # read when the success panel first shows
            out.append(Corruption(f"{rel}: {field} = {value[:20]}", {rel: text.encode()}, (c, l), refuse and not fine,
                                  quiet=fine or optional))
    for field in ["countDown", "catCollectionID", "levelNumber", "chapterNumber", "miniLevelNumber"]:
        for value in rng.sample(NUMBERS, 5):
            c, l, rel = pick_level()
            doc = json.loads(read(rel))
            text = with_field(doc, [field], value)
            out.append(Corruption(f"{rel}: {field} = {value}", {rel: text.encode()}, (c, l),
                                  quiet=plausible_number(field, value)))
    # One cat of the list: its numbers, its pictures' references, its shape.
    cat_paths = [["position"], ["position", 0], ["rotation", 2], ["scale"], ["scale", 0], ["scale", 1],
                 ["uncaughtSprite", "pivot"], ["caughtSprite", "pivot"], ["caughtSprite", "pixelsPerUnit"],
                 ["uncaughtSprite", "pixelsPerUnit"], ["caughtSprite", "rect"], ["caughtSprite", "border"],
                 ["caughtSprite", "texture"], ["uncaughtSprite", "texture"], ["caughtSprite"], ["uncaughtSprite"]]
    for path in cat_paths:
        for value in rng.sample(NUMBERS + WRONG_TYPES + ["[1e300, 1e300]", "[1e400, 0, 0]", "[0, 0, 0]",
                                                        "[1e-30, 1e-30, 1]", '"../../../etc/passwd"'], 4):
            c, l, rel = pick_level()
            doc = json.loads(read(rel))
            cats = doc.get("requiredCatInfos") or []
            if not cats:
                continue
            i = rng.randrange(len(cats))
            cat = cats[i]
            # A reference written as a plain path gets its numbers as an object with that path.
            if path[0] in ("uncaughtSprite", "caughtSprite") and len(path) > 1 and isinstance(cat.get(path[0]), str):
                cat[path[0]] = {"texture": cat[path[0]]}
            if len(path) > 1 and path[0] in cat and isinstance(cat[path[0]], list) and isinstance(path[1], int):
                pass
            elif len(path) > 1 and not isinstance(cat.get(path[0]), dict):
                continue
            text = with_field(doc, ["requiredCatInfos", i] + path, value)
            out.append(Corruption(f"{rel}: cat {i} {'.'.join(map(str, path))} = {value[:20]}", {rel: text.encode()},
                                  (c, l), quiet=plausible_cat_value(path, value)))
    for how in ["every cat a list", "every cat null", "no cats", "every cat without caughtSprite", "one cat a number"]:
        c, l, rel = pick_level()
        doc = json.loads(read(rel))
        cats = doc.get("requiredCatInfos") or []
        if how == "every cat a list":
            doc["requiredCatInfos"] = [[1, 2, 3] for _ in cats]
        elif how == "every cat null":
            doc["requiredCatInfos"] = [None for _ in cats]
        elif how == "no cats":
            doc["requiredCatInfos"] = []
        elif how == "every cat without caughtSprite":
            for cat in cats:
                cat.pop("caughtSprite", None)
        elif cats:
            cats[0] = 7
        refuse = how != "one cat a number"
        out.append(Corruption(f"{rel}: {how}", {rel: json.dumps(doc).encode()}, (c, l), refuse))
    # The level's pictures.
    for _ in range(40):
        c, l, rel = pick_level()
        folder = os.path.dirname(rel)
        pictures = sorted(f for f in os.listdir(os.path.join(content, folder)) if re.search(r"\.(png|jpg)$", f))
        if not pictures:
            continue
        pic = f"{folder}/{rng.choice(pictures)}"
        how = rng.choice(["missing", "empty", "truncated", "garbage", "bit flips", "huge png", "huge jpeg",
                          "huge bmp", "folder", "zero size png"])
        data = read(pic)
        change = {
            "missing": None,
            "empty": b"",
            "truncated": data[: rng.randrange(1, max(2, len(data) // 2))],
            "garbage": garbage(rng),
            "bit flips": flipped(data, rng),
            "huge png": png_claiming(30000, 30000),
            "huge jpeg": jpeg_claiming(65500, 65500),
            "huge bmp": bmp_claiming(30000, -30000),
            "folder": "DIR",
            "zero size png": png_claiming(0, 0),
        }[how]
        # A JPEG decoder shows what it could read of a damaged file and says nothing.
        lenient = pic.endswith(".jpg") and how in ("truncated", "bit flips")
        out.append(Corruption(f"{pic}: {how}", {pic: change}, (c, l), quiet=lenient))
    # What every scene shares: the chapter list, the album, the interface art, the sounds.
    shared_json = ["Chapters/chapters.json", "Album/album.json", "Album/locked.json"]
    for rel in shared_json:
        text = read(rel)
        for how in ["missing", "empty", "truncated", "array where an object is", "object where an array is",
                    "deep array", "numbers", "wrong types"]:
            doc = json.loads(text)
            if how == ("array where an object is" if isinstance(doc, list) else "object where an array is"):
                continue  # the other shape is what the file has
            if how == "missing":
                change = None
            elif how == "empty":
                change = b""
            elif how == "truncated":
                change = text[: rng.randrange(1, len(text) - 2)]
            elif how == "array where an object is":
                change = json.dumps([doc]).encode()
            elif how == "object where an array is":
                change = json.dumps({"list": doc}).encode()
            elif how == "deep array":
                change = DEEP_ARRAY.encode()
            else:
                # Every number (or every text) inside replaced, keeping the shape.
                def spoil(v):
                    if isinstance(v, bool) or v is None:
                        return v
                    if isinstance(v, (int, float)):
                        return "\u0001N\u0001" if how == "numbers" else "x"
                    if isinstance(v, str):
                        return 12 if how == "wrong types" else v
                    if isinstance(v, list):
                        return [spoil(x) for x in v]
                    return {k: spoil(x) for k, x in v.items()}
                s = json.dumps(spoil(doc), ensure_ascii=False)
                change = s.replace(json.dumps("\u0001N\u0001"), "1e400").encode()
                if json.loads(change.decode().replace("1e400", "0")) == doc and "1e400" not in change.decode():
                    continue  # nothing of that kind in the file
            out.append(Corruption(f"{rel}: {how}", {rel: change}))
    ui = sorted(f"UI/{f}" for f in os.listdir(os.path.join(content, "UI")) if re.search(r"\.(png|jpg)$", f))
    for pic in rng.sample(ui, min(12, len(ui))):
        how = rng.choice(["missing", "truncated", "huge png", "garbage", "empty"])
        data = read(pic)
        change = {"missing": None, "truncated": data[: max(1, len(data) // 3)], "huge png": png_claiming(30000, 30000),
                  "garbage": garbage(rng), "empty": b""}[how]
        out.append(Corruption(f"{pic}: {how}", {pic: change}, quiet=True))  # maybe shown in no scene this run
    audio = []
    for base, _, files in os.walk(os.path.join(content, "Audio")):
        audio += [os.path.relpath(os.path.join(base, f), content) for f in files if f.endswith(".ogg")]
    for rel in rng.sample(sorted(audio), min(6, len(audio))):
        how = rng.choice(["missing", "truncated", "garbage", "empty"])
        data = read(rel)
        change = {"missing": None, "truncated": data[: max(1, len(data) // 3)], "garbage": garbage(rng), "empty": b""}[how]
        out.append(Corruption(f"{rel}: {how}", {rel: change}, quiet=True))  # maybe played in no scene this run
    # Deployment settings beside the content: the wrong shape.
    for how, text in [("an array", "[1, 2]"), ("wrong types", '{"store": 5, "ads": {"appId": 1e400}}'),
                      ("deep", DEEP_ARRAY), ("truncated", '{"store": {"clientId": "a')]:
        out.append(Corruption(f"deployment.json: {how}", {"deployment.json": text.encode()}))
    # Several at once, in one level and across the shared files.
    single = list(out)
    for _ in range(8):
        picks = rng.sample(single, 4)
        changes = {}
        for p in picks:
            changes.update(p.changes)
        focus = next((p.focus for p in picks if p.focus), None)
        # Damage in a level other than the one entered first may go unvisited in a run.
        out.append(Corruption("together: " + " + ".join(p.name for p in picks), changes, focus,
                              quiet=all(p.quiet or (p.focus and p.focus != focus) for p in picks)))
    return out


# ---- copies and runs -------------------------------------------------------------------------


def make_copy(content, dest, changes):
    """A copy of `content` at `dest` sharing the files by hard links, with `changes` applied."""
    for base, dirs, files in os.walk(content):
        rel = os.path.relpath(base, content)
        os.makedirs(os.path.join(dest, rel), exist_ok=True)
        for f in files:
            src, dst = os.path.join(base, f), os.path.join(dest, rel, f)
            try:
                os.link(src, dst)
            except OSError:
                shutil.copy2(src, dst)
    for rel, data in changes.items():
        path = os.path.join(dest, rel)
        if os.path.isdir(path):
            shutil.rmtree(path)
        elif os.path.lexists(path):
            os.unlink(path)  # never write through a link into the original
        if data is None:
            continue
        if isinstance(data, str) and data == "DIR":
            os.makedirs(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def run_one(args, index, corruption, workdir):
    copy = os.path.join(workdir, f"copy{index}")
    make_copy(args.content, copy, corruption.changes)
    seed = args.seed * 1000 + corruption.index
    cmd = [args.monkey, "--seed", str(seed), "--frames", str(args.frames), "--content", copy, "--broken-content"]
    if corruption.focus:
        cmd += ["--focus", f"{corruption.focus[0]}-{corruption.focus[1]}"]
        if corruption.must_refuse:
            cmd.append("--must-refuse")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    if os.path.exists(os.path.join(REPO, "tools", "lsan.supp")):
        env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(REPO, "tools", "lsan.supp"))
    # Well beyond what the frames take even under the sanitizers: past it the game has hung.
    limit = args.timeout or max(120, args.frames / 100)
    findings = []
    try:
        p = subprocess.run(cmd, env=env, capture_output=True, text=True, errors="replace", timeout=limit)
        out, code = p.stdout + p.stderr, p.returncode
    except subprocess.TimeoutExpired as e:
        out = (e.stdout or b"").decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
        code = None
        findings.append(f"no end within {limit:.0f} s: a hang")
    m = re.search(r"(\d+) frames in [\d.]+ s", out)
    frames = int(m.group(1)) if m else 0
    m = re.search(r"(\d+) levels refused, (\d+) error lines", out)
    refused, errors = (int(m.group(1)), int(m.group(2))) if m else (0, 0)
    if code is not None and code < 0:
        findings.append(f"killed by signal {-code}: a crash")
    elif code not in (None, 0, 1):
        findings.append(f"exit status {code}" + (" (a sanitizer report)" if "Sanitizer" in out else ""))
    findings += [line.strip() for line in out.splitlines() if re.match(r"\s+frame \d+, ", line)]
    silent = code in (0, 1) and errors == 0
    if silent and not corruption.quiet:
        findings.append("no error line for broken content")
    if findings:
        findings.append("replay: " + " ".join(cmd).replace(copy, "COPY") +
                        f"   (COPY: tools/corrupt-content.py --seed {args.seed} --only '{corruption.name[:60]}' --keep DIR)")
        if code not in (0, 1):
            findings.append("output tail:\n" + "\n".join(out.splitlines()[-25:]))
    if not args.keep:
        shutil.rmtree(copy, ignore_errors=True)
    return corruption, frames, refused, errors, findings


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--monkey", default=os.path.join(REPO, "build", "monkey"), help="the random player's binary")
    ap.add_argument("--content", default=os.path.join(REPO, "Content"))
    ap.add_argument("--seed", type=int, default=1, help="chooses the corruptions and the players' seeds")
    ap.add_argument("--copies", type=int, default=0, help="at most this many copies (0: every one in the catalogue)")
    ap.add_argument("--frames", type=int, default=20000, help="frames of play in each copy")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--timeout", type=float, default=0, help="seconds a copy may take (default from --frames)")
    ap.add_argument("--only", default="", help="only the corruptions whose name contains this text")
    ap.add_argument("--list", action="store_true", help="print the corruptions and stop")
    ap.add_argument("--keep", default="", help="make the copies in this folder and keep them")
    args = ap.parse_args()
    args.content = os.path.abspath(args.content)

    items = catalogue(args.content, random.Random(args.seed))
    for i, c in enumerate(items):
        c.index = i  # the player's seed follows from it, so --only replays the same run
    if args.only:
        items = [c for c in items if args.only in c.name]
    if args.copies:
        items = items[: args.copies]
    if args.list:
        for i, c in enumerate(items):
            print(f"{c.index:4d} {c.name[:150]}" + (f"  [level {c.focus[0]}-{c.focus[1]}" +
                                               (", must be refused]" if c.must_refuse else "]") if c.focus else ""))
        return 0
    if not os.access(args.monkey, os.X_OK):
        print(f"corrupt-content: no random player at {args.monkey} (build the monkey target)", file=sys.stderr)
        return 2
    print(f"corrupt-content: seed {args.seed}, {len(items)} copies, {args.frames} frames each, {args.jobs} at once",
          flush=True)
    workdir = os.path.abspath(args.keep) if args.keep else tempfile.mkdtemp(prefix="hiddencats-corrupt-")
    os.makedirs(workdir, exist_ok=True)
    total_frames = total_errors = total_refused = 0
    bad = []
    try:
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(run_one, args, i, c, workdir) for i, c in enumerate(items)]
            for n, fut in enumerate(futures):
                corruption, frames, refused, errors, findings = fut.result()
                total_frames += frames
                total_errors += errors
                total_refused += refused
                status = "FINDING" if findings else "ok"
                print(f"[{n + 1}/{len(items)}] {status:7s} {corruption.name[:110]}: {frames} frames, "
                      f"{errors} error lines, {refused} refused", flush=True)
                for f in findings:
                    print("    " + f.replace("\n", "\n    "), flush=True)
                if findings:
                    bad.append(corruption.name)
    finally:
        if not args.keep:
            shutil.rmtree(workdir, ignore_errors=True)
    print(f"corrupt-content: {len(items)} copies, {total_frames} frames, {total_errors} error lines, "
          f"{total_refused} levels refused, {len(bad)} copies with findings")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
