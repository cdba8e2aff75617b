"""Hair styles on the rig. One image per style: the back part is masked so it shows only
outside the head and body (it reads as hair behind the figure), the fringe and front locks
are drawn over the face."""
import math

import rig
from svg import circle, el, ellipse, fmt, group, line, outline_of, rng, shade, shape, smooth_path

FX, FY = rig.FACE


def P(x, y):
    return (FX + x, FY + y)


def sym(half):
    """Closed outline from a right half (top to bottom), mirrored about the face centre."""
    right = [P(x, y) for x, y in half]
    left = [P(-x, y) for x, y in reversed(half)]
    return right + left


def wavy_side(x0, y0, x1, y1, amp, waves, n=18):
    pts = []
    for k in range(n + 1):
        t = k / n
        x = x0 + (x1 - x0) * t + amp * math.sin(t * math.pi * waves)
        y = y0 + (y1 - y0) * t
        pts.append((x, y))
    return pts


def back_shape(p):
    style = p["style"]
    v = p.get("volume", 14)
    if style == "bob":
        half = [(0, -74 - v), (38, -70 - v), (60 + v * 0.4, -40), (66 + v * 0.4, 0), (64 + v * 0.3, 40), (56, 64), (30, 70)]
        return smooth_path(sym(half), tension=0.9)
    if style in ("long", "wavy", "curly"):
        length = p.get("length", 150)    # below the face centre
        w = p.get("width", 72)
        if style == "long":
            half = [(0, -74 - v), (40, -70 - v), (62 + v * 0.3, -40), (66, 10), (68, 70), (w, length - 10), (w - 6, length),
                    (w - 30, length + 4)]
            return smooth_path(sym(half), tension=0.8)
        if style == "wavy":
            side = wavy_side(64, 0, w, length, 9, 3.5, 16)
            half = [(0, -74 - v), (40, -70 - v), (62 + v * 0.35, -40)] + side[1:] + [(w - 14, length + 8), (w - 34, length + 2)]
            return smooth_path(sym(half), tension=0.8)
        # curly: a full rounded mass; the curls are circles added along its edge (see curls())
        half = [(0, -78 - v), (40, -74 - v), (66 + v * 0.4, -44), (74, 0), (w + 4, length * 0.5), (w, length - 6),
                (w - 18, length + 4), (w - 40, length + 2)]
        return smooth_path(sym(half), tension=0.8)
    if style in ("ponytail", "bun", "buns", "braid", "pigtails", "updo"):
        half = [(0, -74 - v * 0.6), (38, -70 - v * 0.6), (58 + v * 0.2, -44), (60, -10), (57, 18), (50, 26)]
        return smooth_path(sym(half), tension=0.9)
    raise ValueError(style)


def curls(p):
    """Circle centres and radii along the outline of curly hair."""
    v = p.get("volume", 14)
    length = p.get("length", 150)
    w = p.get("width", 72)
    half = [(0, -78 - v), (24, -77 - v), (46, -70 - v), (62 + v * 0.3, -52), (72, -22), (76, 12), (w + 4, 46), (w + 6, 80),
            (w + 2, length - 30), (w - 6, length - 4), (w - 26, length + 4)]
    out = []
    for s in (-1, 1):
        for k, (x, y) in enumerate(half):
            if s < 0 and k == 0:
                continue
            out.append((FX + s * x, FY + y, 15 + (k % 3) * 3))
    return out


def fringe(p):
    kind = p.get("fringe", "side")
    if kind == "side":
        return smooth_path([P(-60, -20), P(-56, -58), P(-30, -80), P(8, -84), P(44, -74), P(60, -46), P(58, -24), P(46, -44),
                            P(22, -56), P(0, -52), P(-24, -44), P(-46, -26)], tension=0.8)
    if kind == "straight":
        pts = [P(-58, -24), P(-56, -60), P(-30, -82), P(0, -86), P(30, -82), P(56, -60), P(58, -24)]
        # scalloped cut line back to the start
        for k in range(8):
            t = k / 7
            x = 52 - 104 * t
            y = -34 + (4 if k % 2 else -2) - 6 * math.sin(math.pi * t)
            pts.append(P(x, y))
        return smooth_path(pts, tension=0.7)
    if kind == "curtain":
        return smooth_path([P(-60, -18), P(-56, -60), P(-30, -82), P(0, -84), P(30, -82), P(56, -60), P(60, -18), P(48, -30),
                            P(30, -50), P(4, -62), P(0, -56), P(-4, -62), P(-30, -50), P(-48, -30)], tension=0.75)
    if kind == "swept":   # hair pulled back with a soft hairline
        return smooth_path([P(-58, -30), P(-54, -62), P(-28, -82), P(0, -86), P(28, -82), P(54, -62), P(58, -30), P(48, -48),
                            P(24, -62), P(0, -64), P(-24, -62), P(-48, -48)], tension=0.8)
    raise ValueError(kind)


def front_locks(p):
    """Strands falling in front of the shoulders, framing the face."""
    style = p["style"]
    if style in ("long", "wavy", "curly") and p.get("locks", True):
        length = p.get("length", 150)
        out = []
        for s in (-1, 1):
            x0 = 58 * s
            pts = [P(x0 - 6 * s, -30), P(x0 + 8 * s, -28), P(x0 + 14 * s, 20), P(x0 + 12 * s, 70),
                   P(x0 + 16 * s, length * 0.8), P(x0 + 4 * s, length * 0.85), P(x0 - 4 * s, 70), P(x0 - 6 * s, 20)]
            if style == "wavy":
                pts = [P(x0 - 6 * s, -30), P(x0 + 8 * s, -28), P(x0 + 16 * s, 20), P(x0 + 6 * s, 60), P(x0 + 18 * s, 100),
                       P(x0 + 10 * s, length * 0.82), P(x0 + 2 * s, 96), P(x0 - 6 * s, 58), P(x0 - 2 * s, 20)]
            out.append(smooth_path(pts, tension=0.8))
        return out
    if style == "bob":
        return [smooth_path([P(s * 52, -30), P(s * 64, -20), P(s * 66, 30), P(s * 60, 62), P(s * 48, 66), P(s * 50, 30),
                             P(s * 48, -10)], tension=0.8) for s in (-1, 1)]
    return []


def extras(doc, p, fill, ol):
    """Buns, tails and braids."""
    style = p["style"]
    out_back = []
    out_front = []
    if style == "bun":
        cx, cy = P(0, -96)
        out_back.append(shape(smooth_path([(cx - 30, cy + 12), (cx - 28, cy - 16), (cx, cy - 30), (cx + 28, cy - 16),
                                           (cx + 30, cy + 12), (cx, cy + 20)]), fill, ol, 1.5))
        out_back.append(line("M%s %s Q%s %s %s %s" % (fmt(cx - 18), fmt(cy - 8), fmt(cx), fmt(cy - 22), fmt(cx + 16),
                                                      fmt(cy - 4)), shade(p["colour"], 0.3), 1.6, opacity=0.7))
    if style == "buns":
        for s in (-1, 1):
            cx, cy = P(s * 40, -86)
            out_back.append(circle(cx, cy, 21, fill, stroke=ol, stroke_width=1.5))
            out_back.append(line("M%s %s A14 14 0 0 1 %s %s" % (fmt(cx - 12), fmt(cy - 4), fmt(cx + 8), fmt(cy - 12)),
                                 shade(p["colour"], 0.3), 1.6, opacity=0.8))
    if style == "ponytail":
        side = p.get("side", 1)
        s = side
        pts = [P(s * 40, -70), P(s * 64, -78), P(s * 86, -50), P(s * 92, 10), P(s * 88, 80), P(s * 96, 150), P(s * 80, 190),
               P(s * 74, 140), P(s * 66, 70), P(s * 62, 0), P(s * 52, -40)]
        out_back.append(shape(smooth_path(pts, tension=0.8), fill, ol, 1.5))
        for k in range(3):
            out_back.append(line("M%s %s Q%s %s %s %s" % (fmt(FX + s * (70 + k * 6)), fmt(FY - 40), fmt(FX + s * (82 + k * 4)),
                                                          fmt(FY + 60), fmt(FX + s * (80 + k * 4)), fmt(FY + 150)),
                                 shade(p["colour"], 0.25), 1.4, opacity=0.6))
        tx, ty = P(s * 56, -70)
        out_front.append(el("ellipse", cx=tx, cy=ty, rx=7.0, ry=9.0, fill=p.get("tie", "#ff9ec4"),
                            stroke=outline_of(p.get("tie", "#ff9ec4")), stroke_width=1.2))
    if style == "pigtails":
        for s in (-1, 1):
            pts = [P(s * 50, -6), P(s * 68, -10), P(s * 82, 30), P(s * 86, 90), P(s * 96, 140), P(s * 84, 168), P(s * 74, 150),
                   P(s * 70, 100), P(s * 60, 40), P(s * 50, 16)]
            out_back.append(shape(smooth_path(pts, tension=0.8), fill, ol, 1.5))
            for k in range(3):
                out_back.append(line("M%s %s Q%s %s %s %s" % (fmt(FX + s * (60 + k * 5)), fmt(FY + 10), fmt(FX + s * (78 + k * 4)),
                                                              fmt(FY + 80), fmt(FX + s * (82 + k * 3)), fmt(FY + 150)),
                                     shade(p["colour"], 0.25), 1.3, opacity=0.6))
            tx, ty = P(s * 60, 2)
            out_front.append(circle(tx, ty, 7, p.get("tie", "#ff9ec4"), stroke=outline_of(p.get("tie", "#ff9ec4")),
                                    stroke_width=1.2))
    if style == "braid":
        s = p.get("side", 1)
        x, y = P(s * 50, 20)
        seg = []
        for k in range(8):
            cx = x + s * (8 + k * 1.5) + (3 if k % 2 else -3)
            cy = y + k * 24
            seg.append(ellipse(cx, cy, 13 - k * 0.5, 14, fill, stroke=ol, stroke_width=1.3,
                               transform="rotate(%d %s %s)" % ((20 if k % 2 else -20) * s, fmt(cx), fmt(cy))))
        tipx, tipy = x + s * 20, y + 8 * 24 + 4
        seg.append(circle(tipx - s * 2, tipy - 14, 6, p.get("tie", "#ff9ec4"), stroke=outline_of(p.get("tie", "#ff9ec4")),
                          stroke_width=1.0))
        seg.append(shape(smooth_path([(tipx - s * 10, tipy - 10), (tipx + s * 6, tipy - 10), (tipx + s * 8, tipy + 14),
                                      (tipx - s * 4, tipy + 18)], tension=0.6), fill, ol, 1.2))
        # where the braid starts: a strand from the crown over the ear
        out_front.append(shape(smooth_path([P(s * 40, -62), P(s * 58, -50), P(s * 66, 0), P(s * 62, 26), P(s * 48, 22),
                                            P(s * 52, -10)], tension=0.8), fill, ol, 1.4))
        out_front.extend(seg)
    if style == "updo":
        cx, cy = P(0, -100)
        for k, (dx, dy, r) in enumerate(((-22, 6, 16), (20, 4, 17), (0, -8, 20))):
            out_back.append(circle(cx + dx, cy + dy, r, fill, stroke=ol, stroke_width=1.4))
        for s in (-1, 1):   # loose tendrils
            out_front.append(line("M%s %s Q%s %s %s %s T%s %s" % (fmt(FX + s * 50), fmt(FY - 30), fmt(FX + s * 60),
                                                                  fmt(FY + 0), fmt(FX + s * 54), fmt(FY + 24),
                                                                  fmt(FX + s * 58), fmt(FY + 50)), ol, 3.6))
            out_front.append(line("M%s %s Q%s %s %s %s T%s %s" % (fmt(FX + s * 50), fmt(FY - 30), fmt(FX + s * 60),
                                                                  fmt(FY + 0), fmt(FX + s * 54), fmt(FY + 24),
                                                                  fmt(FX + s * 58), fmt(FY + 50)), p["colour"], 2.2))
    return out_back, out_front


def draw_hair(doc, p):
    c = p["colour"]
    ol = outline_of(c)
    fill = doc.lin([(0, shade(c, 0.22)), (0.5, c), (1, shade(c, -0.18))], 0, 0, 0.3, 1)
    # mask: hide the back hair over the face (below the hairline) and over the body
    face_hole = el("path", d=rig.head_path(), fill="#000000")
    scalp = el("path", d=smooth_path([P(-70, -24), P(-62, -70), P(0, -110), P(62, -70), P(70, -24), P(40, -36), P(0, -44),
                                      P(-40, -36)]), fill="#ffffff")
    body = "".join(el("path", d=d, fill="#000000") for d in rig.body_silhouette(doc))
    x, y, w, h = doc.box
    mask = doc.mask(el("rect", x=float(x), y=float(y), width=float(w), height=float(h), fill="#ffffff") + face_hole + scalp
                    + body)
    back_d = back_shape(p)
    extra_back, extra_front = extras(doc, p, fill, ol)
    back = []
    if p["style"] == "curly":
        for x, y, r in curls(p):
            back.append(circle(x, y, r, fill, stroke=ol, stroke_width=1.6))
    back.append(shape(back_d, fill, ol, 1.6))
    if p["style"] == "curly":
        for x, y, r in curls(p):   # inner curl marks
            back.append(el("path", d="M%s %s a%s %s 0 1 1 %s %s" % (fmt(x - r * 0.4), fmt(y), fmt(r * 0.4), fmt(r * 0.4),
                                                                     fmt(r * 0.5), fmt(r * 0.3)),
                           fill="none", stroke=shade(c, 0.3), stroke_width=1.4, opacity=0.6))
    # inner shadow where the hair falls behind the neck, kept inside the hair
    back.append(group([ellipse(FX, FY + 62, 60, 34, shade(c, -0.3), opacity=0.35)],
                      clip_path=doc.clip(el("path", d=back_d))))
    back.extend(extra_back)
    doc.add(group(back, mask=mask))
    front = []
    for d in front_locks(p):
        front.append(shape(d, fill, ol, 1.4))
        front.append(shape(d, "none", shade(c, 0.35), 0.0))
    fr = fringe(p)
    front.append(shape(fr, fill, ol, 1.5))
    # strands and a gloss arc
    r = rng("hair" + p.get("name", c))
    gloss = shade(c, 0.45)
    for k in range(5):
        x0 = -40 + k * 18 + r.uniform(-3, 3)
        front.append(line("M%s %s Q%s %s %s %s" % (fmt(FX + x0 * 0.6), fmt(FY - 78), fmt(FX + x0 * 0.9), fmt(FY - 66),
                                                   fmt(FX + x0 * 1.1), fmt(FY - 46)), shade(c, -0.25), 1.0, opacity=0.5))
    front.append(line("M%s %s Q%s %s %s %s" % (fmt(FX - 34), fmt(FY - 70), fmt(FX), fmt(FY - 86), fmt(FX + 32),
                                               fmt(FY - 72)), gloss, 4.0, opacity=0.55))
    front.extend(extra_front)
    doc.add(group(front))
