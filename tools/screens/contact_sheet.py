#!/usr/bin/env python3
"""Renders every screen of the game headless into one PNG per screen, plus one overview sheet.

    python3 tools/screens/contact_sheet.py                    # build/dressup -> build/screens/
    python3 tools/screens/contact_sheet.py --out DIR --binary PATH
    python3 tools/screens/contact_sheet.py --only menu match  # tours whose file name holds a word
    python3 tools/screens/contact_sheet.py --size 1080x1920   # the screens as a 1080x1920 window shows them

The tour is the scenario scripts in tools/screens/tour/ (one fresh data folder each, seed 1).
A line `screen NAME` in a tour marks a screen: it becomes a `shot` and a `dump` of that moment,
so DIR holds NAME.png and NAME.json (the dump, with its "layout" section) for every screen, and
overview.png shows them all with their names. The layout test plays the same tour.

Needs the built game and rsvg-convert (for the overview). Standard library only.
"""
import argparse
import html
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
TOUR = os.path.join(HERE, "tour")
THUMB_W, THUMB_H = 180, 320      # a third of the 540x960 screen
COLUMNS = 8
CAPTION_H = 26
GAP = 14


def tour_files(only):
    names = sorted(f for f in os.listdir(TOUR) if f.endswith(".txt"))
    if only:
        names = [n for n in names if any(word in n for word in only)]
    return [os.path.join(TOUR, n) for n in names]


def expand(script, out_dir):
    """The tour script with each `screen NAME` turned into a shot and a dump; the screen names."""
    lines, screens = [], []
    for line in script.splitlines():
        words = line.split()
        if len(words) == 2 and words[0] == "screen":
            name = words[1]
            screens.append(name)
            lines.append("shot %s" % os.path.join(out_dir, name + ".png"))
            lines.append("dump %s" % os.path.join(out_dir, name + ".json"))
        else:
            lines.append(line)
    return "\n".join(lines) + "\n", screens


def play(binary, path, out_dir, size):
    with open(path, encoding="utf-8") as f:
        script, screens = expand(f.read(), out_dir)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", DRESSUP_LOG_QUIET="1")
    with tempfile.TemporaryDirectory(prefix="dressup-tour-") as data:
        proc = subprocess.run([binary, "--headless", "--seed", "1", "--data-dir", data, "--shot-size", size,
                               "--script", "-"],
                              input=script.encode("utf-8"), capture_output=True, env=env, check=False)
    if proc.returncode != 0:
        sys.stderr.write("%s failed (exit %d):\n%s\n" % (os.path.basename(path), proc.returncode,
                                                        (proc.stdout + proc.stderr).decode("utf-8", "replace")[-2000:]))
        return None
    return screens


def overview(out_dir, screens, target):
    """One sheet of all screens, COLUMNS a row, each with its name under it."""
    rows = (len(screens) + COLUMNS - 1) // COLUMNS
    cell_w, cell_h = THUMB_W + GAP, THUMB_H + CAPTION_H + GAP
    width, height = COLUMNS * cell_w + GAP, rows * cell_h + GAP
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d" viewBox="0 0 %d %d">' % (width, height, width, height),
             '<rect width="100%" height="100%" fill="#3b2a40"/>']
    for i, name in enumerate(screens):
        x = GAP + (i % COLUMNS) * cell_w
        y = GAP + (i // COLUMNS) * cell_h
        parts.append('<image x="%d" y="%d" width="%d" height="%d" xlink:href="%s"/>'
                     % (x, y, THUMB_W, THUMB_H, html.escape(name + ".png")))
        parts.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="14" fill="#ffffff" '
                     'text-anchor="middle">%s</text>' % (x + THUMB_W // 2, y + THUMB_H + 18, html.escape(name)))
    parts.append("</svg>")
    svg_path = os.path.join(out_dir, "overview.svg")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))
    # Why: rsvg-convert reads the pictures relative to the SVG's folder, so it runs there.
    subprocess.run(["rsvg-convert", "-o", target, "overview.svg"], cwd=out_dir, check=True)
    os.remove(svg_path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(REPO, "build", "dressup"))
    ap.add_argument("--out", default=os.path.join(REPO, "build", "screens"))
    ap.add_argument("--only", nargs="*", default=[], help="play only the tours whose file name holds one of these")
    ap.add_argument("--size", default="540x960", help="pixel size of the screens (WIDTHxHEIGHT)")
    args = ap.parse_args()
    out_dir = os.path.abspath(args.out)
    os.makedirs(out_dir, exist_ok=True)
    screens, failed = [], False
    for path in tour_files(args.only):
        got = play(os.path.abspath(args.binary), path, out_dir, args.size)
        if got is None:
            failed = True
        else:
            screens += got
    if screens:
        target = os.path.join(out_dir, "overview.png")
        overview(out_dir, screens, target)
        print("%d screens in %s; overview at %s" % (len(screens), out_dir, target))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
