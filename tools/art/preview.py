#!/usr/bin/env python3
"""Sheets for looking at the art as the game places it: every item of a theme worn on the
player's figure, the opponents, and the face close up (with the closed lids).

    python3 tools/art/preview.py                      # all sheets into build/art_preview/
    python3 tools/art/preview.py --content DIR --out DIR --theme City --scale 0.5

Each figure is composed from the PNGs and placements in art/catalog.json (pos, ppu, size,
sortOrder), the way the match scene stacks them, so a misplaced or ill-fitting item shows here.
Needs rsvg-convert; standard library only.
"""
import argparse
import base64
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the tool folders free of caches

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BODY_CATEGORIES = ["dresses", "hair", "shoes", "bags", "necklaces", "bracelets", "headbands"]
FACE_CATEGORIES = ["eyeballs", "blushes", "eyebrows", "eyelashes", "lipsticks"]
# What the figure wears while one item of another category is looked at (first of each).
DEFAULT_LOOK = {"dresses": 0, "hair": 0, "shoes": 0, "eyeballs": 0, "eyebrows": 0, "eyelashes": 0, "lipsticks": 0}


class Sheet:
    """Figures side by side, each a list of (image, pos, ppu, size) stacked back to front."""

    def __init__(self, content, ppu_out, view):
        self.content = content
        self.k = ppu_out / 100.0     # output pixels per rig unit
        self.view = view             # (x, y, w, h) in rig units (y down), per figure
        self.cells = []
        self.cache = {}

    def data(self, rel):
        if rel not in self.cache:
            with open(os.path.join(self.content, rel), "rb") as f:
                self.cache[rel] = base64.b64encode(f.read()).decode("ascii")
        return self.cache[rel]

    def add(self, layers, caption):
        self.cells.append((layers, caption))

    def write(self, path, columns=8, background="#efe6f4"):
        vx, vy, vw, vh = self.view
        cw, ch = vw * self.k, vh * self.k
        cap = 22
        rows = (len(self.cells) + columns - 1) // columns
        cols = min(columns, len(self.cells))
        parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" '
                 'height="%d"><rect width="100%%" height="100%%" fill="%s"/>'
                 % (cols * cw, rows * (ch + cap), background)]
        for n, (layers, caption) in enumerate(self.cells):
            ox, oy = (n % columns) * cw, (n // columns) * (ch + cap)
            parts.append('<svg x="%.1f" y="%.1f" width="%.1f" height="%.1f" viewBox="%s %s %s %s">'
                         % (ox, oy, cw, ch, vx, vy, vw, vh))
            for e in layers:
                w, h = e["size"][0] * 100.0 / e["ppu"], e["size"][1] * 100.0 / e["ppu"]
                cx, cy = e["pos"][0] * 100.0, -e["pos"][1] * 100.0
                opacity = ' opacity="%s"' % e["alpha"] if "alpha" in e else ""
                parts.append('<image x="%.2f" y="%.2f" width="%.2f" height="%.2f" preserveAspectRatio="none"%s '
                             'xlink:href="data:image/png;base64,%s"/>'
                             % (cx - w / 2, cy - h / 2, w, h, opacity, self.data(e["image"])))
            parts.append("</svg>")
            parts.append('<text x="%.1f" y="%.1f" font-family="DejaVu Sans" font-size="14" fill="#3b2a40" '
                         'text-anchor="middle">%s</text>' % (ox + cw / 2, oy + ch + 16, caption))
        parts.append("</svg>")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["rsvg-convert", "-o", path], input="".join(parts).encode("utf-8"), check=True)


def figure_layers(catalog, theme, look, blink=False):
    """The player's figure wearing `look` (category -> index), back to front."""
    order = catalog["sortOrder"]
    rig = catalog["rig"]
    layers = [(e["order"], n, e) for n, e in enumerate(rig["layers"].values())]
    if blink and "blink" in rig:
        layers.append((rig["blink"]["order"], len(layers), rig["blink"]))
    items = catalog["themes"][theme]["items"]
    for cat, i in look.items():
        if i is None:
            continue
        e = dict(items[cat][i])
        if cat == "eyeballs":
            e.pop("color", None)
        behind = e.pop("behind", None)
        layers.append((order[cat], 100 + len(layers), e))
        if behind:   # what shows of the item from behind the figure (hair round the shoulders)
            layers.append((order.get(cat + "Behind", 0), 100 + len(layers), behind))
    return [e for _, _, e in sorted(layers, key=lambda t: (t[0], t[1]))]


def build_sheets(content, out, themes, scale):
    with open(os.path.join(content, "art", "catalog.json"), encoding="utf-8") as f:
        catalog = json.load(f)
    written = []
    for theme in themes:
        t = catalog["themes"][theme]
        body = Sheet(content, 100 * scale * 2, (-170, -480, 340, 800))
        for cat in BODY_CATEGORIES:
            for i in range(len(t["items"][cat])):
                look = dict(DEFAULT_LOOK, **{cat: i})
                if cat != "dresses":
                    look["dresses"] = None if cat in ("necklaces",) else 0
                body.add(figure_layers(catalog, theme, look), "%s %d" % (cat, i))
        path = os.path.join(out, "%s_items.png" % theme.lower())
        body.write(path)
        written.append(path)
        faces = Sheet(content, 100 * scale * 4.8, (-100, -450, 166, 190))
        for cat in FACE_CATEGORIES:
            for i in range(len(t["items"][cat])):
                faces.add(figure_layers(catalog, theme, dict(DEFAULT_LOOK, hair=0, **{cat: i})), "%s %d" % (cat, i))
        faces.add(figure_layers(catalog, theme, dict(DEFAULT_LOOK, hair=0), blink=True), "blink")
        path = os.path.join(out, "%s_face.png" % theme.lower())
        faces.write(path, columns=6)
        written.append(path)
        rivals = Sheet(content, 100 * scale * 2, (-170, -480, 340, 800))
        rivals.add(figure_layers(catalog, theme, dict(DEFAULT_LOOK, hair=0, bags=0, necklaces=0, headbands=None)), "you")
        for i, e in enumerate(t["opponents"]):
            rivals.add([e], "rival %d" % i)
        path = os.path.join(out, "%s_rivals.png" % theme.lower())
        rivals.write(path)
        written.append(path)
    return written


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--content", default=os.path.join(REPO, "content"))
    ap.add_argument("--out", default=os.path.join(REPO, "build", "art_preview"))
    ap.add_argument("--theme", nargs="*", default=["City", "Indian", "Beach", "Party", "Casual"])
    ap.add_argument("--scale", type=float, default=0.5, help="output pixels per image pixel of a 200 ppu picture")
    args = ap.parse_args()
    for path in build_sheets(args.content, args.out, args.theme, args.scale):
        print(path)


if __name__ == "__main__":
    main()
