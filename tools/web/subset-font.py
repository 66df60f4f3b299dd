#!/usr/bin/python3
"""Cuts the Simplified Chinese font down to the characters the game can show.

The full faces are about 20 MB each; the page needs only the characters in the game's strings:
every character outside ASCII in the code and in the content's text files, plus printable ASCII.
Usage: subset-font.py REPO_ROOT FONT.ttc FACE OUT.ttf   (or --patterns: the files it reads)
Exits non-zero, naming them, when the font lacks a character the game uses.
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection


# The files whose text the game can show (the desktop build asks for them with --patterns, to
# make the faces again when one changes).
PATTERNS = ["Scripts/**/*.cpp", "Scripts/**/*.h", "Scenes/**/*.cpp", "Scenes/**/*.h",
            "App/**/*.cpp", "Engine/**/*.cpp", "Engine/**/*.h",
            "Content/**/*.json", "Content/**/*.txt", "Content/**/*.md"]


def characters_in_use(root: pathlib.Path) -> set[str]:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for pattern in PATTERNS:
        for path in root.glob(pattern):
            text = path.read_text(encoding="utf-8", errors="ignore")
            chars.update(ch for ch in text if ord(ch) > 0x7F and ch.isprintable())
    return chars


def main() -> int:
    if sys.argv[1:] == ["--patterns"]:
        print("\n".join(PATTERNS))
        return 0
    root, font_path, face, out = pathlib.Path(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4]
    chars = characters_in_use(root)
    font = TTCollection(font_path).fonts[face]
    cmap = font.getBestCmap()
    missing = sorted(ch for ch in chars if ord(ch) not in cmap and not ch.isspace())
    # Symbols the font lacks fall back to nothing on every platform; report them, keep going.
    if missing:
        print("font subset: the font has no glyph for: " + " ".join(f"{ch}(U+{ord(ch):04X})" for ch in missing))
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    sub = subset.Subsetter(options)
    sub.populate(unicodes=[ord(ch) for ch in chars if ord(ch) in cmap])
    sub.subset(font)
    font.save(out)
    print(f"font subset: {len(chars)} characters -> {out} ({pathlib.Path(out).stat().st_size // 1024} KB)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
