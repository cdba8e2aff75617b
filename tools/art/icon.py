#!/usr/bin/env python3
"""The game's own icon: a party dress on a candy tile, with a golden crown for the winner of the
duel and two sparkles. Drawn once in a 512 x 512 box, so every size is the same picture.

    python3 tools/art/icon.py            # writes packaging/icons/ (hicolor sizes and the SVG)
    python3 tools/art/icon.py --out DIR  # writes DIR/hicolor/... instead (to check the output is stable)

The window icon (content/art/ui/app_icon.png) is this drawing at 128 px; tools/art/build.py
writes it with the rest of the screen art. Needs Python 3 and rsvg-convert; the same sources
write the same bytes on every run.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the tool folders free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import render  # noqa: E402
from svg import Doc, circle, el, ellipse, fmt, group, heart_path, line, shade, shape, sparkle_path  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NAME = "org.styleduel.dressup"
SIZES = [48, 64, 128, 256, 512]
BOX = 512

PINK = "#ff9ec4"
PLUM = "#7a4a7e"
GOLD = "#ffcf4d"


def tile(d):
    """Rounded square with a pink-to-lilac face, a soft light behind the dress and a gloss."""
    face = d.lin([(0, "#ffc2dd"), (0.55, "#f59ad0"), (1, "#a98af0")], 0, 0, 1, 1)
    glow = d.rad([(0, "#ffffff", 0.55), (1, "#ffffff", 0)], 0.5, 0.55, 0.5)
    return "".join([
        el("rect", x=20.0, y=28.0, width=472.0, height=472.0, rx=112.0, ry=112.0, fill=shade(PLUM, -0.2),
           opacity=0.3),
        el("rect", x=20.0, y=16.0, width=472.0, height=472.0, rx=112.0, ry=112.0, fill=face),
        circle(256, 280, 190, glow),
        el("rect", x=44.0, y=36.0, width=424.0, height=180.0, rx=90.0, ry=90.0, fill="#ffffff", opacity=0.18),
    ])


def dress(d):
    """The dress: straps, a fitted top, a belt with a heart and a flared skirt with a hem frill."""
    body = ("M206 96 L226 164 L286 164 L306 96 L336 114 L304 220 "
            "C340 270 384 340 404 420 C340 446 172 446 108 420 C128 340 172 270 208 220 L176 114 Z")
    skirt_light = "M216 232 C196 290 168 350 150 408 C178 418 206 422 232 424 C226 360 226 296 236 232 Z"
    fill = d.lin([(0, "#ffffff"), (0.45, "#ffe6f2"), (1, "#ffc3de")])
    frill = " ".join("M%s 424 q16 22 32 0" % fmt(x) for x in range(116, 396, 32))
    return "".join([
        el("path", d=body, fill=PLUM, opacity=0.3, transform="translate(8 12)"),
        shape(body, fill, PLUM, 14.0),
        el("path", d=skirt_light, fill="#ffffff", opacity=0.6),
        line(frill, PINK, 10.0),
        el("rect", x=198.0, y=206.0, width=116.0, height=28.0, rx=14.0, ry=14.0, fill=PINK, stroke=PLUM,
           stroke_width=8.0),
        el("path", d=heart_path(256, 222, 20), fill="#ffffff", stroke=PLUM, stroke_width=5.0, stroke_linejoin="round"),
    ])


def crown(d):
    """A small tilted crown above the right strap: the look that wins."""
    points = "M0 0 L12 -44 L36 -14 L56 -54 L76 -14 L100 -44 L112 0 Z"
    face = d.lin([(0, "#fff2b3"), (1, GOLD)])
    return group([
        shape(points, face, shade(GOLD, -0.55), 8.0),
        circle(56, -58, 9, "#ffffff", stroke=shade(GOLD, -0.55), stroke_width=5.0),
        ellipse(56, -16, 10, 8, PINK),
    ], transform="translate(330 120) rotate(18)")


def draw():
    d = Doc(0, 0, BOX, BOX)
    d.add(tile(d))
    d.add(dress(d))
    d.add(crown(d))
    d.add(el("path", d=sparkle_path(104, 150, 44), fill="#ffffff"))
    d.add(el("path", d=sparkle_path(420, 330, 30), fill="#ffffff", opacity=0.9))
    return d


def app_icon():
    """The window icon for content/art/ui/ (the same drawing at 128 px)."""
    return draw(), 128, 128


def write_theme(out):
    """hicolor/NxN/apps/NAME.png for every size, and hicolor/scalable/apps/NAME.svg."""
    d = draw()
    for size in SIZES:
        render.render_fixed(d, os.path.join(out, "hicolor", "%dx%d" % (size, size), "apps", NAME + ".png"), size, size)
    svg_path = os.path.join(out, "hicolor", "scalable", "apps", NAME + ".svg")
    render.write(svg_path, (d.svg() + "\n").encode("utf-8"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(REPO, "packaging", "icons"))
    write_theme(ap.parse_args().out)


if __name__ == "__main__":
    main()
