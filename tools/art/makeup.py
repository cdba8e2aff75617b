"""Face items: eyebrows, eyelashes, blush and lipstick (drawn at the face's density)."""
import math

import face
import rig
from svg import (circle, el, ellipse, fmt, group, heart_path, line, outline_of, rng, shade, shape, smooth_path,
                 sparkle_path, tapered_limb)

FX, FY = rig.FACE


def draw_brows(doc, p):
    c = p["colour"]
    kind = p["kind"]
    out = []
    for s in (-1, 1):
        cx = FX + s * (rig.EYE_DX + 1)
        cy = FY - 27
        # Why friendly: every shape keeps its inner end (by the nose) about level with its tail
        # and rises gently to its highest point past the middle; brows that sink towards the
        # nose make a face look cross.
        if kind == "arched":
            pts = [(cx - 15 * s, cy - 1), (cx - 4 * s, cy - 6.2), (cx + 6 * s, cy - 8), (cx + 14 * s, cy - 5.4),
                   (cx + 18.5 * s, cy - 1.4), (cx + 13 * s, cy - 2.4), (cx + 5 * s, cy - 4.8), (cx - 4 * s, cy - 3.2),
                   (cx - 14.5 * s, cy + 1.8)]
        elif kind == "straight":
            pts = [(cx - 15.5 * s, cy - 1.6), (cx - 3 * s, cy - 5), (cx + 10 * s, cy - 5.6), (cx + 18 * s, cy - 3),
                   (cx + 10 * s, cy - 2.8), (cx - 3 * s, cy - 1.8), (cx - 15 * s, cy + 1.6)]
        elif kind == "thin":
            pts = [(cx - 14 * s, cy - 1.4), (cx - 2 * s, cy - 6.8), (cx + 9 * s, cy - 8.2), (cx + 18 * s, cy - 3.8),
                   (cx + 9 * s, cy - 6.4), (cx - 2 * s, cy - 4.9), (cx - 13.5 * s, cy + 0.4)]
        else:   # soft, rounded
            pts = [(cx - 15 * s, cy - 0.4), (cx - 5 * s, cy - 6), (cx + 6 * s, cy - 7.4), (cx + 16 * s, cy - 3.6),
                   (cx + 12 * s, cy - 2.6), (cx + 4 * s, cy - 4.6), (cx - 5 * s, cy - 3.2), (cx - 14.5 * s, cy + 2.4)]
        d = smooth_path(pts, tension=0.8)
        out.append(shape(d, shade(c, 0.04), shade(c, -0.2), 0.6))
        # the inner end is softer, as brows are
        out.append(el("path", d=d, fill=shade(c, 0.24), clip_path=doc.clip(el("rect", x=min(cx - 16 * s, cx - 10 * s),
                                                                                y=cy - 12, width=6.0, height=20.0))))
        # a few hair strokes for texture
        for k in range(5):
            t = k / 4
            x = cx + s * (-12 + 24 * t)
            out.append(line("M%s %s l%s %s" % (fmt(x), fmt(cy + 1.5 - 3 * math.sin(math.pi * t)), fmt(3 * s), fmt(-3)),
                            shade(c, 0.3), 0.6, opacity=0.5))
        if p.get("glitter"):
            out.append(el("path", d=sparkle_path(cx + 17 * s, cy - 8, 3.5), fill="#ffffff", opacity=0.95))
    doc.add(group(out))


def draw_lashes(doc, p):
    """Lashes along the upper lid (fuller towards the outer corner), some along the lower."""
    c = p.get("colour", "#2e1f2e")
    kind = p["kind"]
    out = []
    e = rig.EYE_S
    spec = {   # count, length, spread along the lid (from t0), thickness of the lid's line
        "natural": (4, 5.2, 0.55, 3.0), "long": (6, 8.0, 0.4, 3.4), "winged": (4, 5.5, 0.6, 3.6), "doll": (7, 7.0, 0.3, 3.4)}
    n, ln, t0, thick = spec[kind]
    for s in (-1, 1):
        lid = rig.eye_points(s)[:6]
        out.append(el("path", d=face.lid_band(s, thick=thick, flick=4.5 if kind != "natural" else 3.2), fill=c))
        if kind == "winged":
            ox, oy = lid[-1]
            out.append(el("path", d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                fmt(ox - s * 7 * e), fmt(oy - 3.5 * e), fmt(ox + s * 5 * e), fmt(oy - 4 * e), fmt(ox + s * 11 * e),
                fmt(oy - 9 * e), fmt(ox + s * 5 * e), fmt(oy - 1 * e), fmt(ox - s * 3 * e), fmt(oy + 0.5 * e)), fill=c))
        # lashes along the lid from t0 to the outer corner, longer and more sideways outwards
        for k in range(n):
            t = t0 + (1 - t0) * (k + 0.5) / n
            i = min(len(lid) - 2, int(t * (len(lid) - 1)))
            f = t * (len(lid) - 1) - i
            x0 = lid[i][0] + (lid[i + 1][0] - lid[i][0]) * f
            y0 = lid[i][1] + (lid[i + 1][1] - lid[i][1]) * f - thick * 0.6 * e * t
            ang = -90 + s * (18 + 62 * t)
            out.append(el("path", d=face.lash(x0, y0, ang, ln * (0.75 + 0.4 * t) * e, s),
                          fill=c))
        if kind == "doll":
            lower = rig.eye_points(s)[6:]
            for k, (x, y) in enumerate(lower[:2]):
                out.append(el("path", d=face.lash(x, y + 0.4, 90 - s * (62 - k * 16), 2.8 * e, s, 0.8), fill=c))
        if p.get("liner"):
            out.append(el("path", d=face.lid_band(s, thick=thick + 1.6, flick=6.0), fill=p["liner"], opacity=0.9))
            out.append(el("path", d=face.lid_band(s, thick=thick, flick=4.5), fill=c))
        if p.get("glitter"):
            r = rng("lash%d" % s)
            cx, cy = rig.eye_centre(s)
            for k in range(5):
                out.append(circle(cx + s * r.uniform(-6, 14), cy - 15 * e - r.uniform(0, 3), r.uniform(0.6, 1.2), "#ffffff",
                                  opacity=0.95))
    doc.add(group(out))


def draw_blush(doc, p):
    c = p["colour"]
    out = []
    for s in (-1, 1):
        cx, cy = FX + s * 34, FY + 24
        g = doc.rad([(0, c, 0.85), (0.55, c, 0.45), (1, c, 0.0)])
        out.append(ellipse(cx, cy, 19, 12, g))
        if p.get("style") == "hearts":
            out.append(el("path", d=heart_path(cx + s * 2, cy - 1, 3.2), fill=shade(c, -0.1), opacity=0.75))
        if p.get("style") == "freckles":
            r = rng("freckle%d" % s)
            for k in range(6):
                out.append(circle(cx + r.uniform(-9, 9), cy + r.uniform(-5, 4), r.uniform(0.7, 1.1), "#b07a5a", opacity=0.55))
        if p.get("style") == "shimmer":
            out.append(el("path", d=sparkle_path(cx - s * 5, cy - 5, 3.4), fill="#ffffff", opacity=0.9))
            out.append(circle(cx + s * 6, cy + 2, 1.0, "#ffffff", opacity=0.9))
        if p.get("style") == "lines":
            for k in range(3):
                out.append(line("M%s %s l%s %s" % (fmt(cx - 6 + k * 5), fmt(cy + 3), fmt(3), fmt(-6)), shade(c, -0.15), 1.0,
                                opacity=0.7))
    if p.get("style") == "sunkissed":
        g = doc.rad([(0, c, 0.6), (1, c, 0.0)])
        out.append(ellipse(FX + 2, FY + 18, 14, 5, g))
    doc.add(group(out))


def draw_lips(doc, p):
    c = p["colour"]
    glitter = None
    if p.get("glitter"):
        r = rng("lipg" + c)
        glitter = [(r.uniform(-10, 10), r.uniform(-2.5, 4.5), r.uniform(0.4, 0.8)) for _ in range(9)]
    doc.add(face.draw_lips(doc, c, gloss=p.get("gloss", 0.45), full=0.7, glitter=glitter))
