"""Face items: eyebrows, eyelashes, blush and lipstick (drawn at 240 px per world unit)."""
import math

import rig
from svg import circle, el, ellipse, fmt, group, heart_path, line, outline_of, rng, shade, shape, smooth_path, sparkle_path

FX, FY = rig.FACE


def draw_brows(doc, p):
    c = p["colour"]
    kind = p["kind"]
    out = []
    for s in (-1, 1):
        cx = FX + s * (rig.EYE_DX + 1)
        cy = FY - 23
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
        g = doc.lin([(0, shade(c, 0.15)), (1, c)], 0 if s > 0 else 1, 0, 1 if s > 0 else 0, 0)
        out.append(shape(d, g, shade(c, -0.2), 0.6))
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
    c = p.get("colour", "#2e1f2e")
    kind = p["kind"]
    out = []
    fx, fy = rig.FACE
    e = rig.EYE_S
    for s in (-1, 1):
        cx, cy = fx + s * rig.EYE_DX, fy + rig.EYE_Y
        lid = rig.upper_lid(s)
        out.append(line(lid, c, 2.8 if kind != "natural" else 2.2))
        if kind == "winged":
            out.append(shape("M%s %s Q%s %s %s %s L%s %s Z" % (fmt(cx + 12 * s * e), fmt(cy - 8 * e), fmt(cx + 20 * s * e),
                                                              fmt(cy - 5 * e), fmt(cx + 28 * s * e), fmt(cy - 11 * e),
                                                              fmt(cx + 18 * s * e), fmt(cy - 1 * e)),
                             c))
        n = {"natural": 5, "long": 7, "winged": 4, "doll": 7}[kind]
        ln = {"natural": 5, "long": 8.5, "winged": 5, "doll": 7}[kind]
        for k in range(n):
            t = 0.35 + 0.65 * k / max(1, n - 1)
            # along the lid curve from inner to outer corner
            x0 = cx + s * e * (-15.5 + 34 * t)
            y0 = cy + e * (3 - 14.5 * math.sin(math.pi * (0.15 + 0.75 * t)) - 1.5 * t)
            ang = math.radians(-90 + s * (25 + 40 * t))
            L = ln * (0.7 + 0.5 * t) * e
            x1, y1 = x0 + math.cos(ang) * L, y0 + math.sin(ang) * L
            out.append(el("path", d="M%s %s Q%s %s %s %s" % (fmt(x0), fmt(y0), fmt(x0 + s * 1.0), fmt(y0 - L * 0.6),
                                                             fmt(x1), fmt(y1)),
                          fill="none", stroke=c, stroke_width=1.4, stroke_linecap="round"))
        if kind == "doll":
            for k in range(4):
                t = 0.35 + 0.55 * k / 3
                x0 = cx + s * e * (-12 + 26 * t)
                y0 = cy + e * (9.5 - 2 * math.sin(math.pi * t))
                out.append(line("M%s %s l%s %s" % (fmt(x0), fmt(y0), fmt(s * 1.2), fmt(3.5)), c, 1.0))
        if p.get("liner"):
            lc = p["liner"]
            out.append(line(rig.upper_lid(s, lift=1.6), lc, 1.6, opacity=0.95))
        if p.get("glitter"):
            r = rng("lash%d" % s)
            for k in range(5):
                out.append(circle(cx + s * r.uniform(-8, 12), cy - 12 - r.uniform(0, 4), r.uniform(0.6, 1.2), "#ffffff",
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
    g = doc.lin([(0, shade(c, -0.08)), (0.5, c), (1, shade(c, 0.12))])
    out = [shape(rig.mouth_path(full=0.8), g, shade(c, -0.32), 0.8),
           line(rig.mouth_line(full=0.8), shade(c, -0.45), 1.0)]
    gloss = p.get("gloss", 0.45)
    out.append(ellipse(FX + 4, FY + 43.5, 4.5, 1.6, "#ffffff", opacity=gloss))
    out.append(ellipse(FX - 4, FY + 34.5, 2.5, 0.9, "#ffffff", opacity=gloss * 0.7))
    if p.get("glitter"):
        r = rng("lipg" + c)
        for k in range(8):
            out.append(circle(FX + 1 + r.uniform(-10, 10), FY + 38 + r.uniform(-2.5, 4), r.uniform(0.4, 0.8), "#ffffff",
                              opacity=0.9))
    doc.add(group(out))
