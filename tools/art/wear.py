"""Clothing and accessories drawn on the rig: dresses, shoes, bags, necklaces, bracelets,
headbands. Each draw function takes a Doc in rig space and a parameter dict."""
import math

import rig
import cel
from fabric import draw_bow, pattern_fill
from svg import (circle, el, ellipse, flower, fmt, group, heart_path, line, mix, outline_of, poly_path,
                 rng, rounded_star_path, shade, shape, smooth_path, sparkle_path, star_points)

GOLD = "#e9c46a"
SILVER = "#dfe3ee"


torso_x = rig.torso_x


# ----- shoes ------------------------------------------------------------------------------------
# Shoes wrap the rig's foot (rig.foot_points): an upper that covers the foot below its throat,
# a sole, and for heeled shoes the heel cup and the heel seen behind the foot on its inner side.

def _crossing(p0, p1, y):
    t = (y - p0[1]) / (p1[1] - p0[1])
    return (p0[0] + (p1[0] - p0[0]) * t, y)


def _shoe_outline(side, grow, point=0.0):
    """The foot's outline grown by `grow`, its toe drawn out `point` units into a pointed toe."""
    pts = rig.foot_points(side, grow)
    if point:
        tip = max(range(len(pts)), key=lambda i: pts[i][1])
        x, y = pts[tip]
        pts[tip] = (x + 0.25 * point * side, y + point)
        for k in (tip - 1, (tip + 1) % len(pts)):
            px, py = pts[k]
            pts[k] = (px + (x - px) * 0.18, py + point * 0.35)
    return pts


def shoe_upper(side, top, grow, dip, point=0.0):
    """Path of the part of a shoe that covers the foot from `top` (below the ankle) down, its
    opening (the throat) dipping `dip` units towards the toes in the middle."""
    pts = _shoe_outline(side, grow, point)
    y_top = rig.ankle(side)[1] + top
    n = len(pts)
    kept = []
    for i in range(n):
        p0, p1 = pts[i], pts[(i + 1) % n]
        if p0[1] >= y_top:
            kept.append(p0)
        if (p0[1] - y_top) * (p1[1] - y_top) < 0:
            kept.append(_crossing(p0, p1, y_top))
    # start at the first crossing, so the outline runs round the toes to the second one
    first = next(i for i, q in enumerate(kept) if abs(q[1] - y_top) < 1e-6)
    kept = kept[first:] + kept[:first]
    a, b = kept[0], next(q for q in kept[1:] if abs(q[1] - y_top) < 1e-6)
    mid = ((a[0] + b[0]) / 2, y_top + dip * 2)
    body = kept[:kept.index(b) + 1]
    d = "M%s %s " % (fmt(body[0][0]), fmt(body[0][1]))
    d += smooth_path(body, closed=False, tension=0.85)[len("M%s %s" % (fmt(body[0][0]), fmt(body[0][1]))):]
    d += " Q%s %s %s %s Z" % (fmt(mid[0]), fmt(mid[1]), fmt(a[0]), fmt(a[1]))
    return d


def _sole_line(side, grow, ol):
    """The shoe's sole: a firmer line round the toes."""
    pts = [q for q in rig.foot_points(side, grow) if q[1] > rig.ankle(side)[1] + 26]
    pts.sort(key=lambda q: q[0] * side, reverse=True)
    return line("M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts), ol, 2.2, opacity=0.9)


def _heel(side, c, ol, block=False):
    """The heel under the lifted heel of the foot, seen behind the shoe on the foot's inner side:
    a slim stiletto, or a block for boots."""
    ax, ay = rig.ankle(side)
    hx = ax + rig.HEEL[0] * side
    top_w, bottom_w = (5.0, 4.4) if block else (3.6, 1.2)
    heel = smooth_path([(hx - top_w * side, ay + 22), (hx + top_w * 0.6 * side, ay + 22),
                        (hx + bottom_w * 0.5 * side, 299), (hx - bottom_w * 0.5 * side, 299)], tension=0.25)
    return (shape(heel, shade(c, -0.3), ol, 1.1) +
            line("M%s 300 L%s 300" % (fmt(hx - bottom_w * 0.7 * side), fmt(hx + bottom_w * 0.7 * side)), ol, 2.2))




def _boot(side, top, grow):
    """A boot in one piece: the shaft round the leg from `top` down to the ankle, then the foot."""
    ay = rig.ankle(side)[1]
    rows = [top + (ay - 2 - top) * k / 4 for k in range(5)]
    def edge(y, k):
        cx, w = rig.leg_at(side, y)
        return (cx + k * side * (w + 3), y)
    outer = [edge(y, 1) for y in rows]
    inner = [edge(y, -1) for y in reversed(rows)]
    # the foot's outline runs from its outer side round the toes to its inner side
    foot = [q for q in rig.foot_points(side, grow) if q[1] > ay + 4]
    return smooth_path(outer + foot + inner, tension=0.6)


def draw_shoes(doc, p):
    kind = p["kind"]
    c = p["colour"]
    acc = p.get("accent", shade(c, 0.5))
    ol = outline_of(c)
    all_feet = []
    for s in (-1, 1):
        out = []
        ax, ay = rig.ankle(s)
        shine = ellipse(ax + 3 * s, ay + 27, 2.4, 4.6, "#ffffff", opacity=0.5)
        if kind in ("heels", "pumps"):
            out.append(_heel(s, c, ol))
            top = 12 if kind == "pumps" else 20
            out.append(cel.toned_shape(doc, shoe_upper(s, top, 1.8, 5 if kind == "pumps" else 3, point=2.5), c, ol, 1.4))
            out.append(_sole_line(s, 1.8, ol))
            out.append(shine)
            if kind == "heels":
                # an ankle strap and a strap over the instep
                for yy, w in ((ay - 2, 8.6), (ay + 10, 9.4)):
                    arc = "M%s %s Q%s %s %s %s" % (fmt(ax - w), fmt(yy + 1), fmt(ax), fmt(yy + 4.5), fmt(ax + w), fmt(yy + 1))
                    out.append(line(arc, ol, 3.6))
                    out.append(line(arc, c, 2.2))
            if p.get("gem"):
                out.append(el("path", d=sparkle_path(ax + 1.5 * s, ay + top + 7, 4.6), fill=acc, stroke=outline_of(acc),
                              stroke_width=0.6))
            if p.get("bow"):
                out.append(draw_bow(ax + 1 * s, ay + top + 5, 4.4, acc))
        elif kind == "sneakers":
            light = sum(int(c[i:i + 2], 16) for i in (1, 3, 5)) > 600
            sole_c = "#d9cfe6" if light else "#ffffff"
            lace = acc if light else "#ffffff"
            out.append(cel.toned_shape(doc, shoe_upper(s, -3, 3.4, 1.5), c, ol, 1.5))
            out.append(shape(shoe_upper(s, 27, 3.8, 0), sole_c, shade(sole_c, -0.35), 1.3))
            out.append(shape(smooth_path([(ax + 1 * s, ay + 22), (ax + 9.5 * s, ay + 21), (ax + 12 * s, ay + 27),
                                          (ax + 5 * s, ay + 30), (ax - 1 * s, ay + 28)], tension=0.6),
                             shade(c, 0.3), ol, 1.0))
            out.append(line("M%s %s Q%s %s %s %s" % (fmt(ax - 6 * s), fmt(ay + 20), fmt(ax + 3 * s), fmt(ay + 14),
                                                     fmt(ax + 12 * s), fmt(ay + 16)), acc, 2.4))
            for k in range(3):
                yy = ay + 2 + k * 5.5
                out.append(line("M%s %s L%s %s M%s %s L%s %s" % (fmt(ax - 4.5), fmt(yy), fmt(ax + 4.5), fmt(yy + 3),
                                                                 fmt(ax + 4.5), fmt(yy), fmt(ax - 4.5), fmt(yy + 3)),
                                lace, 1.5))
        elif kind == "sandals":
            sole = smooth_path(rig.foot_points(s, 2.6), tension=0.85)
            out.append(el("path", d=sole, fill=shade(c, -0.18), stroke=ol, stroke_width=1.2,
                          transform="translate(0 2)"))
            out.append(shape(rig.foot_path(s), rig.skin(), outline_of(rig.skin()), 1.2))
            out.append(line("M%s %s q%s %s %s %s" % (fmt(ax + 1 * s), fmt(ay + 33), fmt(1 * s), fmt(2), fmt(4 * s), fmt(1)),
                            shade(rig.skin(), -0.25), 0.8))
            for yy, w in ((ay + 14, 9.6), (ay + 25, 10.2)):
                arc = "M%s %s Q%s %s %s %s" % (fmt(ax - w + 1.5 * s), fmt(yy + 1), fmt(ax + 1.5 * s), fmt(yy - 3),
                                               fmt(ax + w + 1.5 * s), fmt(yy + 1))
                out.append(line(arc, ol, 4.8))
                out.append(line(arc, c, 3.2))
            arc = "M%s %s Q%s %s %s %s" % (fmt(ax - 7.5), fmt(ay - 1), fmt(ax), fmt(ay + 3), fmt(ax + 7.5), fmt(ay - 1))
            out.append(line(arc, ol, 3.4))
            out.append(line(arc, c, 2.0))
            if p.get("flower"):
                out.append(flower(ax + 1.5 * s, ay + 18, 7, acc, "#ffe38a"))
            if p.get("shell"):
                out.append(circle(ax + 1.5 * s, ay + 13, 3.4, acc, stroke=outline_of(acc), stroke_width=0.8))
        elif kind in ("boots", "ankleboots"):
            top = 150 if kind == "boots" else 222
            out.append(_heel(s, c, ol, block=True))
            out.append(cel.toned_shape(doc, _boot(s, top, 2.6), c, ol, 1.5))
            out.append(_sole_line(s, 2.6, ol))
            cx, w = rig.leg_at(s, top)
            out.append(shape(poly_path([(cx - (w + 4) * s, top - 2), (cx + (w + 4) * s, top - 2), (cx + (w + 3.5) * s, top + 8),
                                        (cx - (w + 3.5) * s, top + 8)]), acc, outline_of(acc), 1.2))
            out.append(ellipse(ax + 3 * s, (top + ay) / 2, 2.6, (ay - top) * 0.22, "#ffffff", opacity=0.3))
            out.append(shine)
        elif kind == "flats":
            out.append(cel.toned_shape(doc, shoe_upper(s, 19, 1.8, 3), c, ol, 1.4))
            out.append(_sole_line(s, 1.8, ol))
            out.append(draw_bow(ax + 1.5 * s, ay + 23, 5.2, acc))
            out.append(shine)
        elif kind == "jutti":
            upper = shoe_upper(s, 15, 2.0, 4)
            out.append(cel.toned_shape(doc, upper, c, ol, 1.4))
            tip = smooth_path([(ax + 2 * s, ay + 34), (ax + 9 * s, ay + 36), (ax + 12 * s, ay + 42), (ax + 7 * s, ay + 41),
                               (ax + 1 * s, ay + 39)], tension=0.6)
            out.append(cel.toned_shape(doc, tip, c, ol, 1.2))
            for k in range(5):
                a = math.radians(180 + k * 36)
                out.append(circle(ax + 2 * s + math.cos(a) * 6, ay + 26 + math.sin(a) * -3.5, 1.4, acc))
            out.append(circle(ax + 2 * s, ay + 27, 2.2, acc, stroke=outline_of(acc), stroke_width=0.6))
            out.append(line("M%s %s Q%s %s %s %s" % (fmt(ax - 8.5), fmt(ay + 17), fmt(ax + 1.5 * s), fmt(ay + 23),
                                                     fmt(ax + 9.5), fmt(ay + 16)), GOLD, 1.8))
        elif kind == "wedges":
            hx = ax + rig.HEEL[0] * s
            wedge = poly_path([(hx - 4 * s, ay + 16), (hx + 6 * s, ay + 22), (ax + 9 * s, ay + 36), (ax + 6 * s, 300),
                               (hx - 4 * s, 300)])
            cork = doc.pattern(6, 6, el("rect", x=0.0, y=0.0, width=6.0, height=2.0, fill=shade(acc, -0.1)))
            out.append(shape(wedge, acc, outline_of(acc), 1.2))
            out.append(el("path", d=wedge, fill=cork, opacity=0.6))
            out.append(cel.toned_shape(doc, shoe_upper(s, 17, 1.8, 2), c, ol, 1.4))
            arc = "M%s %s Q%s %s %s %s" % (fmt(ax - 8), fmt(ay + 4), fmt(ax), fmt(ay + 8), fmt(ax + 8), fmt(ay + 4))
            out.append(line(arc, ol, 3.6))
            out.append(line(arc, c, 2.2))
            out.append(shine)
        else:
            raise ValueError(kind)
        # shoes read better a little larger than the bare foot they cover
        px, py = ax, ay + 18
        all_feet.append(group(out, transform="translate(%s %s) scale(1.1) translate(%s %s)" % (
            fmt(px), fmt(py), fmt(-px), fmt(-py))))
    doc.add(group(all_feet))


# ----- bags ---------------------------------------------------------------------------------------

BAG_SCALE = 1.3         # bags are drawn a little larger than life so they read at full-figure size
# How far below the grip point (rig.grip_point) each kind of bag is drawn with its handle's top (or, for a clutch, the
# part the hand holds): the bag is raised by that much so the hand holds it there.
HANDLE_TOP = {"tote": 1.5, "clutch": 4.0, "round": 21.6, "potli": 0.0, "heart": 0.0, "chain": -4.0, "bucket": 6.0,
              "backpack": 6.0, "shell": 18.0, "star": 0.0}


def draw_bag(doc, p):
    kind = p["kind"]
    c = p["colour"]
    acc = p.get("accent", shade(c, 0.5))
    ol = outline_of(c)
    hx, hy = rig.grip_point()
    out = []
    if kind == "tote":
        out.append(line("M%s %s C%s %s %s %s %s %s" % (fmt(hx - 16), fmt(hy + 30), fmt(hx - 14), fmt(hy - 8),
                                                       fmt(hx + 14), fmt(hy - 8), fmt(hx + 16), fmt(hy + 30)), ol, 4.2))
        out.append(line("M%s %s C%s %s %s %s %s %s" % (fmt(hx - 16), fmt(hy + 30), fmt(hx - 14), fmt(hy - 8),
                                                       fmt(hx + 14), fmt(hy - 8), fmt(hx + 16), fmt(hy + 30)), acc, 2.6))
        body = poly_path([(hx - 28, hy + 24), (hx + 28, hy + 24), (hx + 34, hy + 82), (hx - 34, hy + 82)])
        out.append(cel.toned_shape(doc, body, c, ol, 1.5))
        pat = pattern_fill(doc, p.get("pattern"), c, acc, "bag")
        if pat:
            out.append(el("path", d=body, fill=pat, opacity=0.7, clip_path=doc.clip(el("path", d=body))))
        out.append(line("M%s %s L%s %s" % (fmt(hx - 29), fmt(hy + 34), fmt(hx + 29), fmt(hy + 34)), ol, 1.0, opacity=0.6))
    elif kind == "clutch":
        body = smooth_path([(hx - 26, hy - 6), (hx + 26, hy - 6), (hx + 28, hy + 22), (hx - 28, hy + 22)], tension=0.2)
        out.append(cel.toned_shape(doc, body, c, ol, 1.5))
        out.append(shape("M%s %s L%s %s L%s %s Z" % (fmt(hx - 26), fmt(hy - 5), fmt(hx + 26), fmt(hy - 5), fmt(hx),
                                                     fmt(hy + 12)), shade(c, 0.12), ol, 1.2))
        out.append(circle(hx, hy + 10, 3.5, acc, stroke=outline_of(acc), stroke_width=0.8))
        if p.get("sequins"):
            pat = pattern_fill(doc, "sequins", c, acc, "clutch" + c)
            out.append(el("path", d=body, fill=pat, opacity=0.8, clip_path=doc.clip(el("path", d=body))))
    elif kind == "round":
        out.append(line("M%s %s A24 24 0 0 1 %s %s" % (fmt(hx - 22), fmt(hy + 36), fmt(hx + 22), fmt(hy + 36)), ol, 4.2))
        out.append(line("M%s %s A24 24 0 0 1 %s %s" % (fmt(hx - 22), fmt(hy + 36), fmt(hx + 22), fmt(hy + 36)), acc, 2.6))
        cx, cy = hx + 2, hy + 60
        out.append(cel.toned_shape(doc, "M%s %s a30 30 0 1 0 60 0 a30 30 0 1 0 -60 0Z" % (fmt(cx - 30), fmt(cy)), c, ol,
                                   1.5, depth=7.0))
        weave = doc.pattern(8, 8, el("path", d="M0 4 Q2 2 4 4 T8 4", fill="none", stroke=shade(c, -0.2), stroke_width=1.0))
        out.append(circle(cx, cy, 29, weave, opacity=0.8))
        out.append(circle(cx, cy, 22, "none", stroke=shade(c, -0.15), stroke_width=1.0))
        if p.get("flower"):
            out.append(flower(cx + 12, cy - 12, 12, p.get("flower"), "#ffe38a"))
    elif kind == "potli":
        cx, cy = hx + 2, hy + 46
        out.append(line("M%s %s L%s %s" % (fmt(hx), fmt(hy), fmt(cx - 8), fmt(cy - 22)), GOLD, 1.8))
        out.append(line("M%s %s L%s %s" % (fmt(hx), fmt(hy), fmt(cx + 8), fmt(cy - 22)), GOLD, 1.8))
        body = smooth_path([(cx - 10, cy - 22), (cx + 10, cy - 22), (cx + 14, cy - 14), (cx + 26, cy + 2), (cx + 22, cy + 24),
                            (cx, cy + 30), (cx - 22, cy + 24), (cx - 26, cy + 2), (cx - 14, cy - 14)])
        out.append(cel.toned_shape(doc, body, c, ol, 1.5))
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(cx - 16), fmt(cy - 12), fmt(cx), fmt(cy - 8), fmt(cx + 16), fmt(cy - 12)),
                        GOLD, 2.4))
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(cx - 24), fmt(cy + 12), fmt(cx), fmt(cy + 20), fmt(cx + 24), fmt(cy + 12)),
                        GOLD, 3.0))
        for k in range(-2, 3):
            out.append(circle(cx + k * 8, cy + 16 + abs(k) * -1.5, 1.8, acc))
        for k in (-1, 1):
            out.append(line("M%s %s L%s %s" % (fmt(cx + 12 * k), fmt(cy - 12), fmt(cx + 16 * k), fmt(cy + 6)), acc, 1.5))
            out.append(circle(cx + 16 * k, cy + 8, 2.6, acc))
    elif kind == "heart":
        out.append(line("M%s %s L%s %s" % (fmt(hx - 3), fmt(hy), fmt(hx - 3), fmt(hy + 20)), GOLD, 1.8))
        out.append(cel.toned_shape(doc, heart_path(hx - 2, hy + 44, 26), c, ol, 1.5, depth=7.0))
        out.append(ellipse(hx - 14, hy + 34, 6, 4, "#ffffff", opacity=0.45))
        out.append(circle(hx - 2, hy + 40, 3, acc, stroke=outline_of(acc), stroke_width=0.8))
    elif kind == "chain":
        for k in range(9):
            t = k / 8
            x = hx - 20 + 40 * t
            y = hy + 30 - math.sin(math.pi * t) * 34
            out.append(circle(x, y, 2.4, "none", stroke=GOLD, stroke_width=1.4))
        body = smooth_path([(hx - 28, hy + 28), (hx + 28, hy + 28), (hx + 30, hy + 70), (hx - 30, hy + 70)], tension=0.15)
        out.append(cel.toned_shape(doc, body, c, ol, 1.5))
        quilt = doc.pattern(12, 12, el("path", d="M0 0 L12 12 M12 0 L0 12", stroke=shade(c, -0.2), stroke_width=0.9,
                                       fill="none"))
        out.append(el("path", d=body, fill=quilt, clip_path=doc.clip(el("path", d=body))))
        out.append(shape("M%s %s L%s %s L%s %s Q%s %s %s %s Z" % (fmt(hx - 28), fmt(hy + 29), fmt(hx + 28), fmt(hy + 29),
                                                                 fmt(hx + 26), fmt(hy + 46), fmt(hx), fmt(hy + 52),
                                                                 fmt(hx - 26), fmt(hy + 46)), shade(c, 0.1), ol, 1.2))
        out.append(circle(hx, hy + 48, 3.4, GOLD, stroke=outline_of(GOLD), stroke_width=0.8))
    elif kind == "bucket":
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(hx - 18), fmt(hy + 26), fmt(hx), fmt(hy - 14), fmt(hx + 18),
                                                 fmt(hy + 26)), ol, 4.5))
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(hx - 18), fmt(hy + 26), fmt(hx), fmt(hy - 14), fmt(hx + 18),
                                                 fmt(hy + 26)), c, 3.0))
        body = smooth_path([(hx - 24, hy + 24), (hx + 24, hy + 24), (hx + 28, hy + 60), (hx + 20, hy + 78), (hx - 20, hy + 78),
                            (hx - 28, hy + 60)], tension=0.5)
        out.append(cel.toned_shape(doc, body, c, ol, 1.5))
        out.append(ellipse(hx, hy + 25, 24, 5, shade(c, -0.25), stroke=ol, stroke_width=1.2))
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(hx - 26), fmt(hy + 40), fmt(hx), fmt(hy + 46), fmt(hx + 26),
                                                 fmt(hy + 40)), acc, 2.4))
        out.append(draw_bow(hx + 12, hy + 42, 6, acc))
    elif kind == "backpack":
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(hx - 10), fmt(hy + 22), fmt(hx), fmt(hy - 10), fmt(hx + 10),
                                                 fmt(hy + 22)), ol, 4.5))
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(hx - 10), fmt(hy + 22), fmt(hx), fmt(hy - 10), fmt(hx + 10),
                                                 fmt(hy + 22)), c, 3.0))
        body = smooth_path([(hx - 24, hy + 30), (hx, hy + 18), (hx + 24, hy + 30), (hx + 27, hy + 84), (hx - 27, hy + 84)],
                           tension=0.45)
        out.append(cel.toned_shape(doc, body, c, ol, 1.5))
        out.append(shape(smooth_path([(hx - 17, hy + 56), (hx + 17, hy + 56), (hx + 18, hy + 78), (hx - 18, hy + 78)],
                                     tension=0.2), acc, outline_of(acc), 1.2))
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(hx - 22), fmt(hy + 34), fmt(hx), fmt(hy + 24), fmt(hx + 22),
                                                 fmt(hy + 34)), shade(c, -0.2), 1.2))
        if p.get("charm"):
            out.append(el("path", d=heart_path(hx + 22, hy + 50, 6), fill=p["charm"], stroke=outline_of(p["charm"]),
                          stroke_width=0.8))
    elif kind == "shell":
        cx, cy = hx + 2, hy + 46
        out.append(line("M%s %s A18 18 0 0 1 %s %s" % (fmt(cx - 18), fmt(cy - 10), fmt(cx + 18), fmt(cy - 10)), GOLD, 2.0))
        pts = []
        for k in range(11):
            a = math.radians(200 + k * 14)
            rr = 34 if k % 2 == 0 else 31
            pts.append((cx + math.cos(a) * rr, cy + 22 + math.sin(a) * rr))
        pts += [(cx + 8, cy + 26), (cx - 8, cy + 26)]
        body = smooth_path(pts, tension=0.5)
        out.append(cel.toned_shape(doc, body, c, ol, 1.5))
        for k in range(-3, 4):
            out.append(line("M%s %s L%s %s" % (fmt(cx), fmt(cy + 24), fmt(cx + k * 9), fmt(cy - 6 + abs(k) * 2)),
                            shade(c, -0.18), 1.1))
        out.append(circle(cx, cy + 24, 3, acc))
    elif kind == "star":
        out.append(line("M%s %s L%s %s" % (fmt(hx), fmt(hy), fmt(hx), fmt(hy + 18)), SILVER, 1.8))
        out.append(cel.toned_shape(doc, rounded_star_path(hx, hy + 46, 30, 15), c, ol, 1.5, depth=6.0))
        pat = pattern_fill(doc, "sequins", c, acc, "starbag")
        sp = rounded_star_path(hx, hy + 46, 29, 14)
        out.append(el("path", d=sp, fill=pat, opacity=0.7))
    else:
        raise ValueError(kind)
    lift = HANDLE_TOP.get(kind, 0.0) * BAG_SCALE
    doc.add(group(out, transform="translate(%s %s) scale(%s) translate(%s %s)" % (
        fmt(hx), fmt(hy - lift), fmt(BAG_SCALE), fmt(-hx), fmt(-hy))))



# ----- necklaces ----------------------------------------------------------------------------------

NECK_L = (-27.0, -264.0)
NECK_R = (17.0, -264.0)


def chain_curve(depth, spread=0.0):
    """Points of a necklace hanging from both neck sides; depth = lowest point below the neck."""
    lx, ly = NECK_L[0] - spread, NECK_L[1]
    rx, ry = NECK_R[0] + spread, NECK_R[1]
    pts = []
    for k in range(25):
        t = k / 24
        x = lx + (rx - lx) * t
        y = ly + (ry - ly) * t + depth * math.sin(math.pi * t) ** 0.85
        pts.append((x, y))
    return pts


def draw_necklace(doc, p):
    kind = p["kind"]
    c = p.get("colour", GOLD)
    acc = p.get("accent", "#ff9ec4")
    ol = outline_of(c)
    out = []
    if kind in ("pendant", "heart", "locket", "star", "shell", "drop"):
        pts = chain_curve(p.get("depth", 36), 2)
        d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts)
        out.append(line(d, ol, 2.6))
        out.append(line(d, c, 1.5))
        bx, by = pts[12]
        by += 6
        if kind == "heart" or kind == "locket":
            out.append(el("path", d=heart_path(bx, by + 2, 7 if kind == "heart" else 9), fill=acc if kind == "heart" else c,
                          stroke=outline_of(acc if kind == "heart" else c), stroke_width=1.0))
            if kind == "locket":
                out.append(el("path", d=heart_path(bx, by + 2, 5), fill="none", stroke=shade(c, 0.5), stroke_width=0.8))
        elif kind == "star":
            out.append(el("path", d=rounded_star_path(bx, by + 2, 9, 4), fill=acc, stroke=outline_of(acc), stroke_width=1.0))
        elif kind == "shell":
            sp = []
            for k in range(9):
                a = math.radians(200 + k * 17.5)
                sp.append((bx + math.cos(a) * 9, by + 8 + math.sin(a) * 9))
            sp.append((bx, by + 10))
            out.append(shape(smooth_path(sp, tension=0.5), acc, outline_of(acc), 1.0))
            for k in (-1, 0, 1):
                out.append(line("M%s %s L%s %s" % (fmt(bx), fmt(by + 9), fmt(bx + k * 5), fmt(by + 1)), outline_of(acc), 0.7))
        elif kind == "drop":
            out.append(shape("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
                fmt(bx), fmt(by - 4), fmt(bx + 8), fmt(by + 6), fmt(bx + 7), fmt(by + 16), fmt(bx), fmt(by + 16),
                fmt(bx - 7), fmt(by + 16), fmt(bx - 8), fmt(by + 6), fmt(bx), fmt(by - 4)), acc, outline_of(acc), 1.0))
            out.append(circle(bx - 2, by + 8, 2, "#ffffff", opacity=0.7))
        else:
            out.append(circle(bx, by + 2, 5.5, acc, stroke=outline_of(acc), stroke_width=1.0))
            out.append(circle(bx - 1.6, by + 0.5, 1.6, "#ffffff", opacity=0.8))
    elif kind == "pearls":
        for depth, r in ((p.get("depth", 30), 3.2),) + (((p["depth"] + 14, 3.0),) if p.get("double") else ()):
            pts = chain_curve(depth, 3)
            for x, y in pts[::2]:
                out.append(circle(x, y, r, doc.rad([(0, "#ffffff"), (1, c)], 0.35, 0.35, 0.7), stroke=outline_of(c),
                                  stroke_width=0.6))
    elif kind == "beads":
        r = rng("beads" + c + acc)
        cols = p.get("colours", [c, acc, "#ffffff"])
        pts = chain_curve(p.get("depth", 30), 3)
        for i, (x, y) in enumerate(pts[::2]):
            col = cols[i % len(cols)]
            out.append(circle(x, y, 3.4, col, stroke=outline_of(col), stroke_width=0.7))
    elif kind == "choker":
        y = -282
        out.append(shape("M-29 %s Q-12 %s 5 %s L5 %s Q-12 %s -29 %s Z" % (fmt(y - 4), fmt(y), fmt(y - 4), fmt(y + 4), fmt(y + 8),
                                                                         fmt(y + 4)), c, ol, 1.0))
        out.append(circle(-12, y + 9, 3.6, acc, stroke=outline_of(acc), stroke_width=0.8))
    elif kind == "layered":
        for k, depth in enumerate((22, 36, 52)):
            pts = chain_curve(depth, 2 + k * 3)
            d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts)
            out.append(line(d, ol, 2.4))
            out.append(line(d, c, 1.4))
            x, y = pts[12]
            out.append(circle(x, y + 3, 2.8 + k, acc if k != 1 else shade(acc, 0.3), stroke=outline_of(acc), stroke_width=0.7))
    elif kind == "kundan":   # a wide jewelled collar
        outer = chain_curve(58, 10)
        inner = chain_curve(30, 0)
        d = smooth_path(outer + list(reversed(inner)), tension=0.4)
        out.append(cel.toned_shape(doc, d, c, ol, 1.2, depth=5.0))
        mid = chain_curve(44, 5)
        for i, (x, y) in enumerate(mid[1:-1:2]):
            out.append(circle(x, y, 3.6, acc if i % 2 == 0 else p.get("accent2", "#7fd1b9"), stroke=ol, stroke_width=0.6))
        for x, y in outer[2:-2:2]:
            out.append(circle(x, y + 3, 2.2, "#ffffff", stroke=ol, stroke_width=0.5))
        bx, by = outer[12]
        out.append(shape("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            fmt(bx), fmt(by - 2), fmt(bx + 8), fmt(by + 6), fmt(bx + 7), fmt(by + 16), fmt(bx), fmt(by + 16),
            fmt(bx - 7), fmt(by + 16), fmt(bx - 8), fmt(by + 6), fmt(bx), fmt(by - 2)), acc, ol, 1.0))
    elif kind == "diamonds":
        pts = chain_curve(p.get("depth", 32), 3)
        for i, (x, y) in enumerate(pts[1:-1]):
            r = 2.6 + 2.2 * math.sin(math.pi * (i + 1) / 24)
            out.append(el("path", d="M%s %s L%s %s L%s %s L%s %s Z" % (fmt(x), fmt(y - r), fmt(x + r * 0.8), fmt(y),
                                                                       fmt(x), fmt(y + r * 1.2), fmt(x - r * 0.8), fmt(y)),
                          fill=c, stroke=outline_of(c), stroke_width=0.6))
        x, y = pts[12]
        out.append(el("path", d=sparkle_path(x, y + 12, 9), fill="#ffffff", stroke=outline_of(c), stroke_width=0.6))
    else:
        raise ValueError(kind)
    doc.add(group(out))


# ----- bracelets ----------------------------------------------------------------------------------

def wrist_frame(side, along=0.0):
    """(centre, along-arm direction, across-arm direction) at a wrist, moved `along` toward the elbow."""
    wx, wy = rig.wrist(side)
    dx, dy = rig.forearm_dir(side)
    return (wx - dx * along, wy - dy * along), (dx, dy), (-dy, dx)


def band(cen, ad, nd, half_w, half_t, fill, ol, sw=1.0):
    (cx, cy), (dx, dy), (nx, ny) = cen, ad, nd
    half_w *= 1.12
    half_t *= 1.25
    pts = [(cx + nx * half_w - dx * half_t, cy + ny * half_w - dy * half_t),
           (cx + nx * half_w + dx * half_t, cy + ny * half_w + dy * half_t),
           (cx - nx * half_w + dx * half_t, cy - ny * half_w + dy * half_t),
           (cx - nx * half_w - dx * half_t, cy - ny * half_w - dy * half_t)]
    # rounded: bow the band along the arm so it reads as a ring
    (ax, ay), (bx, by), (ex, ey), (fx, fy) = pts
    bow = half_t * 1.4
    d = ("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        fmt(ax), fmt(ay), fmt(cx - dx * half_t + dx * bow), fmt(cy - dy * half_t + dy * bow), fmt(fx), fmt(fy),
        fmt(ex), fmt(ey), fmt(cx + dx * half_t + dx * bow), fmt(cy + dy * half_t + dy * bow), fmt(bx), fmt(by)))
    return shape(d, fill, ol, sw)


def draw_bracelet(doc, p, sides=(-1, 1)):
    kind = p["kind"]
    c = p.get("colour", GOLD)
    acc = p.get("accent", "#ff9ec4")
    ol = outline_of(c)
    out = []
    for s in sides:
        if kind == "bangles":
            cols = p.get("colours", [c, acc, c])
            for k, col in enumerate(cols):
                cen, ad, nd = wrist_frame(s, 2 + k * 5)
                out.append(band(cen, ad, nd, 9.5 + k * 0.6, 1.7, col, outline_of(col), 0.7))
        elif kind == "beads":
            cen, ad, nd = wrist_frame(s, 4)
            cols = p.get("colours", [c, acc, "#ffffff"])
            for k in range(-3, 4):
                x = cen[0] + nd[0] * k * 3.0 + ad[0] * (abs(k) * 0.6)
                y = cen[1] + nd[1] * k * 3.0 + ad[1] * (abs(k) * 0.6)
                col = cols[(k + 3) % len(cols)]
                out.append(circle(x, y, 2.4, col, stroke=outline_of(col), stroke_width=0.6))
        elif kind == "watch":
            cen, ad, nd = wrist_frame(s, 4)
            out.append(band(cen, ad, nd, 9.5, 3.0, c, ol, 0.8))
            if s == 1 or p.get("both"):
                out.append(circle(cen[0], cen[1], 5.2, acc, stroke=outline_of(acc), stroke_width=1.0))
                out.append(circle(cen[0], cen[1], 3.6, "#ffffff"))
                out.append(line("M%s %s L%s %s L%s %s" % (fmt(cen[0]), fmt(cen[1] - 2.4), fmt(cen[0]), fmt(cen[1]),
                                                          fmt(cen[0] + 1.8), fmt(cen[1] + 0.6)), "#5b4560", 0.6))
        elif kind == "cuff":
            cen, ad, nd = wrist_frame(s, 5)
            out.append(band(cen, ad, nd, 10, 5.0, doc.lin([(0, shade(c, 0.4)), (1, c)]), ol, 0.9))
            out.append(el("path", d=sparkle_path(cen[0], cen[1], 4.4), fill=acc, stroke=outline_of(acc), stroke_width=0.5))
        elif kind == "charm":
            cen, ad, nd = wrist_frame(s, 4)
            out.append(band(cen, ad, nd, 9.5, 1.2, c, ol, 0.6))
            cx, cy = cen[0] + ad[0] * 4, cen[1] + ad[1] * 4
            out.append(el("path", d=heart_path(cx, cy + 2, 3.2), fill=acc, stroke=outline_of(acc), stroke_width=0.5))
            out.append(circle(cen[0] + nd[0] * 5 + ad[0] * 3, cen[1] + nd[1] * 5 + ad[1] * 3, 1.8, p.get("accent2", "#9fd8c8")))
        elif kind == "braided":
            cols = p.get("colours", [c, acc, "#ffffff"])
            for k, col in enumerate(cols):
                cen, ad, nd = wrist_frame(s, 2 + k * 2.6)
                out.append(band(cen, ad, nd, 9.5, 1.3, col, outline_of(col), 0.5))
        elif kind == "tennis":
            cen, ad, nd = wrist_frame(s, 4)
            out.append(band(cen, ad, nd, 9.5, 1.6, c, ol, 0.6))
            for k in range(-3, 4):
                x = cen[0] + nd[0] * k * 2.8 + ad[0] * abs(k) * 0.5
                y = cen[1] + nd[1] * k * 2.8 + ad[1] * abs(k) * 0.5
                out.append(circle(x, y, 1.5, "#ffffff", stroke=ol, stroke_width=0.4))
        else:
            raise ValueError(kind)
    doc.add(group(out))


# ----- headbands ----------------------------------------------------------------------------------

CROWN = (-17.0, -392.0)   # centre of the arc that headbands follow
CROWN_R = 66.0


def crown_point(angle_deg, r=CROWN_R):
    a = math.radians(angle_deg)
    return (CROWN[0] + math.cos(a) * r, CROWN[1] + math.sin(a) * r * 0.78)


def crown_arc(a0, a1, r=CROWN_R, n=24):
    return [crown_point(a0 + (a1 - a0) * k / n, r) for k in range(n + 1)]


def draw_headband(doc, p):
    kind = p["kind"]
    c = p.get("colour") or p.get("colours", ["#ff9ec4"])[0]
    acc = p.get("accent", shade(c, 0.5))
    ol = outline_of(c)
    out = []
    if kind in ("band", "bow", "knot"):
        outer = crown_arc(195, 345, CROWN_R + 4)
        inner = list(reversed(crown_arc(195, 345, CROWN_R - 5)))
        d = smooth_path(outer + inner, tension=0.4)
        out.append(cel.toned_shape(doc, d, c, ol, 1.4, depth=4.0))
        pat = pattern_fill(doc, p.get("pattern"), c, acc, "hb" + c)
        if pat:
            out.append(el("path", d=d, fill=pat, opacity=0.8))
        hl = crown_arc(215, 300, CROWN_R + 1)
        out.append(line("M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in hl), "#ffffff", 1.6, opacity=0.55))
        if kind == "bow":
            x, y = crown_point(300, CROWN_R)
            out.append(draw_bow(x, y, 15, p.get("bow_colour", c)))
        if kind == "knot":
            x, y = crown_point(270, CROWN_R + 2)
            out.append(shape(smooth_path([(x - 12, y + 2), (x - 4, y - 16), (x + 4, y - 16), (x + 12, y + 2), (x, y + 6)]),
                             c, ol, 1.2))
            out.append(circle(x, y, 5.5, shade(c, -0.05), stroke=ol, stroke_width=1.0))
    elif kind == "tiara":
        base = crown_arc(220, 320, CROWN_R - 1)
        d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in base)
        out.append(line(d, ol, 5.0))
        out.append(line(d, c, 3.2))
        for k in range(7):
            t = k / 6
            x, y = crown_point(222 + 96 * t, CROWN_R - 1)
            h = 10 + 12 * math.sin(math.pi * t)
            out.append(shape("M%s %s L%s %s L%s %s Z" % (fmt(x - 5), fmt(y + 1), fmt(x), fmt(y - h), fmt(x + 5), fmt(y + 1)),
                             c, ol, 1.0))
            out.append(circle(x, y - h * 0.45, 2.2 if k != 3 else 3.4, acc, stroke=outline_of(acc), stroke_width=0.5))
        x, y = crown_point(270, CROWN_R - 1)
        out.append(el("path", d=sparkle_path(x, y - 28, 6), fill="#ffffff"))
    elif kind == "flowers":
        cols = p.get("colours", [c, acc, "#ffffff"])
        leaves = crown_arc(190, 350, CROWN_R)
        d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in leaves)
        out.append(line(d, "#7cc49a", 3.0))
        for k in range(9):
            x, y = crown_point(195 + k * 18.75, CROWN_R)
            col = cols[k % len(cols)]
            out.append(el("path", d="M%s %s q6 -7 12 0 q-6 7 -12 0z" % (fmt(x - 2), fmt(y + 2)), fill="#8fd3a8",
                          transform="rotate(%d %s %s)" % (k * 25, fmt(x), fmt(y))))
            out.append(flower(x, y, 10 if k % 2 == 0 else 8, col, "#ffe08a", rot=k * 17, outline=outline_of(col), sw=0.7))
    elif kind == "tikka":   # forehead jewel on a chain along the parting
        top = (FACE_X, -428.0)
        end = (FACE_X, -400.0)
        out.append(line("M%s %s L%s %s" % (fmt(top[0]), fmt(top[1]), fmt(end[0]), fmt(end[1])), ol, 2.2))
        out.append(line("M%s %s L%s %s" % (fmt(top[0]), fmt(top[1]), fmt(end[0]), fmt(end[1])), c, 1.2))
        ex, ey = end
        out.append(circle(ex, ey + 6, 6.5, c, stroke=ol, stroke_width=1.0))
        out.append(circle(ex, ey + 6, 3.8, acc, stroke=outline_of(acc), stroke_width=0.6))
        out.append(shape("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            fmt(ex), fmt(ey + 12), fmt(ex + 5), fmt(ey + 16), fmt(ex + 4), fmt(ey + 22), fmt(ex), fmt(ey + 23),
            fmt(ex - 4), fmt(ey + 22), fmt(ex - 5), fmt(ey + 16), fmt(ex), fmt(ey + 12)), c, ol, 0.8))
        for k in (-1, 1):
            pts = crown_arc(270, 270 + k * 60, CROWN_R - 2, 10)
            out.append(line("M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts), c, 1.4))
            for x, y in pts[2::3]:
                out.append(circle(x, y, 1.8, acc))
    elif kind == "sunhat":
        cx, cy = crown_point(270, CROWN_R - 6)
        cy += 18   # the brim sits at the top of the forehead
        brim = ellipse(cx, cy + 8, 108, 22, doc.lin([(0, shade(c, 0.3)), (1, shade(c, -0.1))]), stroke=ol, stroke_width=1.4)
        crown = shape(smooth_path([(cx - 56, cy + 6), (cx - 52, cy - 30), (cx - 20, cy - 48), (cx + 20, cy - 48),
                                   (cx + 52, cy - 30), (cx + 56, cy + 6)], closed=False) + "Z",
                      doc.lin([(0, shade(c, 0.35)), (1, c)]), ol, 1.4)
        weave = doc.pattern(8, 8, el("path", d="M0 4 Q2 2 4 4 T8 4", fill="none", stroke=shade(c, -0.2), stroke_width=0.9))
        # the brim's back half is hidden behind the head: draw only the front part below the crown line
        out.append(group([brim, ellipse(cx, cy + 8, 107, 21, weave, opacity=0.6)],
                         clip_path=doc.clip(el("rect", x=cx - 120, y=cy - 20, width=240.0, height=60.0))))
        out.append(crown)
        out.append(shape(smooth_path([(cx - 56, cy + 6), (cx - 52, cy - 30), (cx - 20, cy - 48), (cx + 20, cy - 48),
                                      (cx + 52, cy - 30), (cx + 56, cy + 6)], closed=False) + "Z", weave, None, None,
                         opacity=0.6))
        out.append(shape("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            fmt(cx - 55), fmt(cy - 6), fmt(cx), fmt(cy - 14), fmt(cx + 55), fmt(cy - 6),
            fmt(cx + 56), fmt(cy + 6), fmt(cx), fmt(cy - 2), fmt(cx - 56), fmt(cy + 6)), acc, outline_of(acc), 1.0))
        out.append(flower(cx + 40, cy - 4, 14, p.get("flower", "#ff9bb0"), "#ffe08a", outline=outline_of(p.get("flower", "#ff9bb0")), sw=0.7))
    elif kind == "beret":
        cx, cy = crown_point(250, CROWN_R - 4)
        cy += 22   # pulled down over the crown of the head
        d = smooth_path([(cx - 58, cy + 8), (cx - 62, cy - 16), (cx - 30, cy - 40), (cx + 20, cy - 44), (cx + 62, cy - 24),
                         (cx + 66, cy + 2), (cx + 40, cy + 14), (cx, cy + 16), (cx - 40, cy + 14)])
        out.append(cel.toned_shape(doc, d, c, ol, 1.4, depth=9.0, light=2.5))
        out.append(line("M%s %s L%s %s" % (fmt(cx + 4), fmt(cy - 44), fmt(cx + 8), fmt(cy - 52)), ol, 3.0))
        if p.get("pin"):
            out.append(el("path", d=heart_path(cx + 40, cy - 8, 6), fill=p["pin"], stroke=outline_of(p["pin"]), stroke_width=0.8))
    elif kind == "clips":
        for k, ang in enumerate(p.get("angles", (220, 238, 320))):
            x, y = crown_point(ang, CROWN_R - 8)
            col = p.get("colours", [c, acc])[k % len(p.get("colours", [c, acc]))]
            if p.get("shape") == "star":
                out.append(el("path", d=rounded_star_path(x, y, 9, 4.2), fill=col, stroke=outline_of(col), stroke_width=1.0))
            elif p.get("shape") == "heart":
                out.append(el("path", d=heart_path(x, y, 7.5), fill=col, stroke=outline_of(col), stroke_width=1.0))
            elif p.get("shape") == "pearl":
                out.append(circle(x, y, 4.5, doc.rad([(0, "#ffffff"), (1, col)], 0.35, 0.35, 0.7), stroke=outline_of(col),
                                  stroke_width=0.6))
            else:
                out.append(el("rect", x=x - 10, y=y - 3.5, width=20.0, height=7.0, rx=3.5, fill=col, stroke=outline_of(col),
                              stroke_width=1.0, transform="rotate(%d %s %s)" % (ang - 270 + 90 - 90, fmt(x), fmt(y))))
    elif kind == "sunglasses":
        cx, cy = crown_point(270, CROWN_R - 10)
        for s in (-1, 1):
            out.append(shape(smooth_path([(cx + s * 6, cy - 8), (cx + s * 34, cy - 10), (cx + s * 36, cy + 4),
                                          (cx + s * 24, cy + 12), (cx + s * 8, cy + 6)], tension=0.6),
                             doc.lin([(0, shade(c, 0.2)), (1, shade(c, -0.3))]), ol, 1.6))
            out.append(ellipse(cx + s * 18, cy - 2, 5, 3, "#ffffff", opacity=0.5))
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(cx - 6), fmt(cy - 6), fmt(cx), fmt(cy - 10), fmt(cx + 6), fmt(cy - 6)),
                        ol, 2.2))
    else:
        raise ValueError(kind)
    doc.add(group(out))


FACE_X = -17.0
