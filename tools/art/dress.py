"""Dresses on the rig, in cel tones: the cloth's own colour, its folds falling from the waist,
a shadow side to the right and a light edge to the left (the light comes from the upper left).

A dress follows the torso down to the waist and flares from there; sleeves follow the arms of
the pose. Shadows darken whatever is printed on the cloth (they multiply), so patterns fold
with it.
"""
import math

import cel
import rig
from fabric import draw_bow, pattern_fill
from svg import (circle, el, fmt, group, heart_path, line, mix, outline_of, poly_path, rng, rounded_star_path, shade,
                 shape, smooth_path, sparkle_path, tapered_limb)

GOLD = "#e9c46a"
FOLD_SHADOW = mix("#ffffff", cel.SHADOW_INK, 0.26)   # multiplied over the cloth
DEEP_SHADOW = mix("#ffffff", cel.SHADOW_INK, 0.42)
torso_x = rig.torso_x


def neckline(kind):
    """Right half of the top edge of a bodice, from the centre line out to the armpit."""
    if kind == "sweetheart":
        return [(0, -194), (12, -206), (28, -209), (46, -204), (54, -200)]
    if kind == "vneck":
        return [(0, -212), (10, -232), (19, -256), (34, -252), (56, -244), (63, -230), (60, -214)]
    if kind == "round":
        return [(0, -243), (12, -247), (20, -256), (38, -252), (56, -244), (63, -230), (60, -214)]
    if kind == "square":
        return [(0, -214), (20, -214), (22, -248), (38, -251), (56, -244), (63, -230), (60, -214)]
    if kind == "halter":
        return [(0, -214), (8, -232), (14, -262), (22, -258), (40, -222), (54, -202)]
    if kind == "offshoulder":
        return [(0, -216), (30, -220), (60, -226), (76, -224)]
    return [(0, -204), (26, -207), (46, -206), (54, -202)]   # strapless


def skirt_half(kind, hem, flare):
    """Right-half points of the skirt edge from the waist down to the hem corner."""
    w_hip = torso_x(-62, 4)
    if kind == "mermaid":
        return [(torso_x(-96, 3), -96), (w_hip + 2, -60), (49, 20), (40, 120), (47, hem - 40), (62 + flare, hem)]
    if kind == "pencil":
        return [(torso_x(-96, 3), -96), (w_hip + 2, -60), (58, -10), (55, hem * 0.5), (52 + flare * 0.3, hem)]
    if kind == "ballgown":
        return [(torso_x(-110, 3), -110), (70, -70), (100 + flare * 0.4, (hem - 70) * 0.45), (130 + flare, hem - 20),
                (134 + flare, hem)]
    if kind == "tutu":
        return [(torso_x(-110, 3), -110), (80 + flare, -40), (104 + flare, hem - 8), (106 + flare, hem)]
    if kind == "straight":
        return [(torso_x(-96, 3), -96), (w_hip + 3, -60), (62 + flare * 0.5, hem)]
    return [(torso_x(-110, 3), -110), (w_hip + 6, -62), (60 + flare * 0.5, (hem - 62) * 0.45), (70 + flare, hem)]


FLARED = ("aline", "ballgown", "tutu", "mermaid")


def dress_outline(p):
    """(outline points, hem y, hem half width): the right half from the neckline down, the hem
    from right to left (rippling where a flared skirt folds), the left half back up."""
    top = neckline(p.get("top", "strapless"))
    hem = p.get("hem_y", 100)
    kind = p.get("skirt", "aline")
    skirt = skirt_half(kind, hem, p.get("flare", 10))
    right = list(top)
    last_y = top[-1][1]
    for y in (-188, -165, -132):
        if y > last_y + 4:
            right.append((torso_x(y, 3), y))
    right += [pt for pt in skirt if pt[1] > right[-1][1] + 2]
    half_w = right[-1][0]
    hem_y = right[-1][1]
    left = [(-x, y) for x, y in reversed(right[1:])]
    n = max(10, int(half_w / 6))
    ripple = 3.2 if kind in FLARED else 0.0
    hem_pts = []
    for i in range(1, n):
        t = i / n
        x = half_w - 2 * half_w * t
        hem_pts.append((x, hem_y + 7 * math.sin(math.pi * t) ** 0.8 + ripple * math.sin(t * math.pi * 10)))
    return right + hem_pts + left, hem_y, half_w


def folds(p, hem_y, half_w):
    """Shadow folds (paths) falling from the waist to the hem, and the light folds between."""
    kind = p.get("skirt", "aline")
    top_w = torso_x(-100, 3)
    if kind in ("pencil", "straight"):
        y0, ks = -30, (-0.55, 0.05, 0.6)
    elif kind == "mermaid":
        y0, ks = max(40.0, hem_y - 150), (-0.6, -0.1, 0.4, 0.8)
    else:
        y0, ks = -104, (-0.78, -0.42, -0.05, 0.32, 0.68)
    dark, light = [], []
    span = hem_y - y0
    for i, k in enumerate(ks):
        x0 = k * top_w * (0.9 if y0 < -60 else 1.0)
        x1 = k * half_w * 0.94
        w1 = half_w * (0.085 if kind in FLARED else 0.05)
        bend = (x1 - x0) * 0.25
        d = "M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            fmt(x0 - 0.8), fmt(y0), fmt(x0 + (x1 - x0) * 0.5 - w1 * 0.5 + bend * 0.3), fmt(y0 + span * 0.55),
            fmt(x1 - w1), fmt(hem_y + 12), fmt(x1 + w1), fmt(hem_y + 12),
            fmt(x0 + (x1 - x0) * 0.5 + w1 * 0.3 + bend * 0.3), fmt(y0 + span * 0.55), fmt(x0 + 0.8), fmt(y0))
        (dark if i % 2 == 0 or k > 0.5 else light).append(d)
    return dark, light


SLEEVE_KINDS = ("long", "short", "cap", "puff")


def long_sleeve_points(s):
    full = rig.arm(s)["points"]
    return [full[0], full[1], full[2], full[3], (full[4][0] - (full[4][0] - full[3][0]) * 0.15,
                                                  full[4][1] - (full[4][1] - full[3][1]) * 0.15)]


def sleeve_outline(kind, s):
    """The outline of a sleeve of `kind` on the arm on side s (rig space); hair behind the
    figure is hidden where any kind of sleeve may lie."""
    full = rig.arm(s)["points"]
    if kind == "long":
        return smooth_path(tapered_limb(long_sleeve_points(s), [16.0, 14.0, 11.5, 10.6, 9.6]), tension=0.8)
    if kind in ("short", "cap"):
        reach = 0.48 if kind == "short" else 0.2
        (sx, sy), (ex, ey) = full[0], full[2]
        mx, my = sx + (ex - sx) * reach, sy + (ey - sy) * reach
        return smooth_path(tapered_limb([(sx - 2 * s, sy - 8), (sx + (mx - sx) * 0.5, sy + (my - sy) * 0.5), (mx, my)],
                                        [15.5, 15.0, 14.0 if kind == "short" else 12.5]), tension=0.7)
    if kind == "puff":
        sx, sy = full[0]
        return smooth_path([(sx - 14 * s, sy - 15), (sx + 6 * s, sy - 21), (sx + 21 * s, sy - 5), (sx + 18 * s, sy + 16),
                            (sx + 4 * s, sy + 27), (sx - 10 * s, sy + 15)])
    return None


def sewn_in(doc, d, body_d, ol):
    """A sleeve's outline where it stands free of the bodice, and only a fine seam where it is
    sewn into the armhole, so the sleeve reads as part of the dress, not a patch laid on it."""
    free = doc.clip(el("path", d=cel.BIG + body_d, clip_rule="evenodd"))
    return (el("path", d=d, fill="none", stroke=ol, stroke_width=1.6, stroke_linejoin="round", clip_path=free) +
            el("path", d=d, fill="none", stroke=ol, stroke_width=1.0, opacity=0.45, clip_path=cel.inside(doc, body_d)))


def sleeve_folds(doc, d, s, sh, hi, top, bottom):
    """Two soft folds running from the shoulder to the hem, and the turned hem's shade."""
    (tx, ty), (bx, by) = top, bottom
    out = []
    for k, (dx, w) in enumerate(((-5.0, 2.2), (5.0, 1.6))):
        pts = [(tx + dx * s * 0.4, ty + 6), ((tx + bx) / 2 + dx * s, (ty + by) / 2), (bx + dx * s * 1.1, by - 2)]
        out.append(el("path", d=smooth_path(tapered_limb(pts, [0.4, w, w * 0.8]), tension=0.8), fill=sh,
                      opacity=0.55 if k == 0 else 0.4))
    out.append(el("path", d=smooth_path(tapered_limb([(tx - 6 * s, ty + 4), ((tx + bx) / 2 - 8 * s, (ty + by) / 2)],
                                                     [0.5, 1.4]), tension=0.8), fill=hi, opacity=0.7))
    return group(out, clip_path=cel.inside(doc, d))


def arm_shade_below(doc, d, s, reach, colour):
    """The sleeve's shade on the arm just below its hem (over the body's arm, under nothing)."""
    full = rig.arm(s)["points"]
    (sx, sy), (ex, ey) = full[0], full[2]
    mx, my = sx + (ex - sx) * reach, sy + (ey - sy) * reach
    band = smooth_path(tapered_limb([(mx, my), (sx + (ex - sx) * (reach + 0.1), sy + (ey - sy) * (reach + 0.1))],
                                    [13.5, 12.5]), tension=0.6)
    clip = doc.clip(el("path", d=smooth_path(rig.arm_outline(s), tension=0.8)))
    return el("g", el("path", d=band, fill=colour, opacity=0.28, clip_path=cel.outside(doc, d, 0, 0)), clip_path=clip)


def draw_sleeves(doc, p, base, ol, body_d=None):
    kind = p.get("sleeves")
    out = []
    if not kind:
        return ""
    hi, b, sh, deep = cel.tones(base)
    for s in (-1, 1):
        full = rig.arm(s)["points"]
        if kind == "long":
            pts = long_sleeve_points(s)
            d = sleeve_outline(kind, s)
            cuff_a, cuff_b = pts[-1], pts[-2]
            out.append(shape(d, b, ol, 1.6))
            out.append(cel.crescent(doc, d, sh, 7.0))
            out.append(cel.crescent(doc, d, hi, 2.2, towards_light=True))
            ex, ey = full[2]
            out.append(line("M%s %s q%s %s %s %s" % (fmt(ex - 6 * s), fmt(ey - 2), fmt(4 * s), fmt(4), fmt(10 * s),
                                                     fmt(1)), ol, 1.0, opacity=0.7))
            dx, dy = cuff_a[0] - cuff_b[0], cuff_a[1] - cuff_b[1]
            ln = math.hypot(dx, dy) or 1
            nx, ny = -dy / ln, dx / ln
            cx, cy = cuff_a[0] - dx / ln * 5, cuff_a[1] - dy / ln * 5
            out.append(line("M%s %s L%s %s" % (fmt(cx + nx * 10), fmt(cy + ny * 10), fmt(cx - nx * 10),
                                               fmt(cy - ny * 10)), ol, 1.1, opacity=0.8))
        elif kind in ("short", "cap"):
            d = sleeve_outline(kind, s)
            reach = 0.48 if kind == "short" else 0.2
            (sx, sy), (ex, ey) = full[0], full[2]
            hem = (sx + (ex - sx) * reach, sy + (ey - sy) * reach)
            out.append(arm_shade_below(doc, d, s, reach, cel.SHADOW_INK))
            out.append(el("path", d=d, fill=b))
            out.append(cel.crescent(doc, d, sh, 6.0))
            out.append(cel.crescent(doc, d, hi, 2.0, towards_light=True))
            if kind == "short":
                out.append(sleeve_folds(doc, d, s, sh, hi, (sx, sy - 6), hem))
            out.append(sewn_in(doc, d, body_d, ol) if body_d else shape(d, "none", ol, 1.6))
        elif kind == "puff":
            sx, sy = full[0]
            d = sleeve_outline(kind, s)
            out.append(shape(d, b, ol, 1.6))
            out.append(cel.crescent(doc, d, sh, 8.0))
            out.append(cel.crescent(doc, d, hi, 2.6, towards_light=True))
            for k in (-1, 1):
                out.append(line("M%s %s Q%s %s %s %s" % (fmt(sx + 2 * k * s), fmt(sy - 14), fmt(sx + 10 * s + 3 * k),
                                                         fmt(sy + 4), fmt(sx + 5 * s + 2 * k), fmt(sy + 21)), ol, 0.9,
                                opacity=0.55))
            out.append(line("M%s %s Q%s %s %s %s" % (fmt(sx - 8 * s), fmt(sy + 16), fmt(sx + 4 * s), fmt(sy + 24),
                                                     fmt(sx + 16 * s), fmt(sy + 15)), ol, 1.2))
        elif kind == "ruffle":
            sx, sy = full[0]
            for k in range(3):
                d = smooth_path([(sx - 10 * s, sy - 12 + k * 7), (sx + 14 * s, sy - 10 + k * 7),
                                 (sx + 22 * s, sy + 2 + k * 7), (sx + 4 * s, sy + 8 + k * 7)], tension=0.6)
                out.append(shape(d, shade(base, 0.08 * k), ol, 1.3))
                out.append(cel.crescent(doc, d, sh, 3.0))
    return "".join(out)


def draw_hem_trim(doc, pts_hem, style, colour, accent):
    """Decorative trim along the hem line points (left to right)."""
    out = []
    hi, b, sh, deep = cel.tones(colour)
    if style == "scallop":
        for (x0, y0), (x1, y1) in zip(pts_hem, pts_hem[1:]):
            r = abs(x1 - x0) / 2
            d = "M%s %s A%s %s 0 0 0 %s %s Z" % (fmt(x0), fmt(y0), fmt(r), fmt(r * 0.8), fmt(x1), fmt(y1))
            out.append(shape(d, shade(colour, 0.25), outline_of(colour), 1.2))
    elif style == "ruffle":
        for (x0, y0), (x1, y1) in zip(pts_hem, pts_hem[1:]):
            d = "M%s %s Q%s %s %s %s" % (fmt(x0), fmt(y0 - 10), fmt((x0 + x1) / 2), fmt(y0 + 10), fmt(x1), fmt(y1 - 10))
            out.append(el("path", d=d, fill="none", stroke=sh, stroke_width=1.3))
    elif style == "lace":
        for (x0, y0), (x1, y1) in zip(pts_hem, pts_hem[1:]):
            cx = (x0 + x1) / 2
            out.append(circle(cx, (y0 + y1) / 2 + 3, abs(x1 - x0) * 0.38, "#ffffff", opacity=0.95,
                              stroke=shade(accent, -0.15), stroke_width=0.8))
            out.append(circle(cx, (y0 + y1) / 2 + 3, abs(x1 - x0) * 0.14, "none", stroke=shade(accent, -0.15),
                              stroke_width=0.6))
    elif style == "band":
        d = "M" + " L".join("%s %s" % (fmt(x), fmt(y - 4)) for x, y in pts_hem)
        out.append(line(d, accent, 9.0))
        out.append(line(d, shade(accent, 0.45), 2.0, opacity=0.9))
        d2 = "M" + " L".join("%s %s" % (fmt(x), fmt(y - 13)) for x, y in pts_hem)
        out.append(line(d2, accent, 2.2, opacity=0.9))
    return "".join(out)


def draw_dress(doc, p):
    base = p["colour"]
    accent = p.get("accent", shade(base, 0.5))
    ol = outline_of(base)
    hi, b, sh, deep = cel.tones(base)
    pts, hem_y, half_w = dress_outline(p)
    d = smooth_path(pts, tension=0.55)
    clip = doc.clip(el("path", d=d))
    out = []
    if p.get("under"):   # an underskirt peeking out below (tulle, petticoat)
        u = p["under"]
        up = [((x * 1.07, y + 12) if y > hem_y - 30 else (x * 0.98, y)) for x, y in pts if y > -100]
        ud = smooth_path(up, tension=0.55)
        out.append(shape(ud, shade(u, 0.2), outline_of(u), 1.2))
        out.append(cel.crescent(doc, ud, mix(u, cel.SHADOW_INK, 0.2), 9.0))
    sleeves = draw_sleeves(doc, p, base, ol, smooth_path(dress_outline(p)[0], tension=0.55))
    if p.get("sleeves") == "long":   # long sleeves lie behind the bodice at the shoulder
        out.append(sleeves)
        sleeves = ""
    out.append(el("path", d=d, fill=b))
    inner = []
    pat = pattern_fill(doc, p.get("pattern"), base, p.get("pattern_colour", accent), p.get("name", "d"))
    if pat:
        inner.append(el("path", d=d, fill=pat, opacity=p.get("pattern_opacity", 0.8)))
    if p.get("bodice_colour"):
        bc = p["bodice_colour"]
        bodice = el("rect", x=-90.0, y=-280.0, width=180.0, height=150.0, fill=bc)
        inner.append(bodice)
        if p.get("bodice_pattern"):
            bp = pattern_fill(doc, p["bodice_pattern"], bc, p.get("pattern_colour", accent), p.get("name", "d") + "b")
            inner.append(el("rect", x=-90.0, y=-280.0, width=180.0, height=150.0, fill=bp, opacity=0.8))
        inner.append(line("M-90 -131 Q0 -124 90 -131", outline_of(bc), 1.4))
    if p.get("skirt_band"):   # gold border or contrasting hem band inside the skirt
        sb = p["skirt_band"]
        inner.append(el("path", d="M-200 %s L200 %s L200 %s L-200 %s Z" % (fmt(hem_y - 26), fmt(hem_y - 26),
                                                                            fmt(hem_y + 20), fmt(hem_y + 20)), fill=sb))
        inner.append(line("M-200 %s L200 %s" % (fmt(hem_y - 26), fmt(hem_y - 26)), shade(sb, -0.25), 1.5))
        for x in range(-int(half_w), int(half_w), 10):
            inner.append(circle(x + 5, hem_y - 13, 2.3, shade(sb, 0.5)))
    if p.get("tiers"):
        for k in range(1, p["tiers"]):
            yy = -62 + (hem_y + 62) * k / p["tiers"]
            inner.append(line("M-200 %s Q0 %s 200 %s" % (fmt(yy), fmt(yy + 8), fmt(yy)), ol, 1.2, opacity=0.6))
            for x in range(-150, 150, 12):
                inner.append(el("path", d="M%s %s q6 8 12 0" % (fmt(x), fmt(yy + 2)), fill="none", stroke=sh,
                                stroke_width=1.0, opacity=0.7))
    # the cel tones over the cloth and what is printed on it
    dark, light = folds(p, hem_y, half_w)
    tones = [el("path", d=f, fill=FOLD_SHADOW) for f in dark]
    tones.append(el("path", d=d, fill=FOLD_SHADOW, clip_path=cel.outside(doc, d, cel.LIGHT[0] * 11, cel.LIGHT[1] * 11)))
    # under the bust and at the waist the cloth turns away from the light
    for s in (-1, 1):
        tones.append(el("path", d="M%s -179 Q%s -171 %s -177 Q%s -174 %s -179Z" % (
            fmt(s * 44), fmt(s * 26), fmt(s * 6), fmt(s * 26), fmt(s * 44)), fill=FOLD_SHADOW, opacity=0.7))
    inner.append(cel.multiply(tones))
    for f in light:
        inner.append(el("path", d=f, fill="#ffffff", opacity=0.22))
    # the lit edge of the bodice and skirt on the left
    inner.append(el("path", d=d, fill="#ffffff", opacity=0.22,
                    clip_path=cel.outside(doc, d, -cel.LIGHT[0] * 3.5, -cel.LIGHT[1] * 3.5)))
    out.append(group(inner, clip_path=clip))
    out.append(shape(d, "none", ol, 1.8))
    # the waist seam of a skirt gathered at the waist
    if p.get("skirt", "aline") in ("aline", "ballgown", "tutu") and not p.get("belt") and not p.get("sash"):
        w = torso_x(-110, 3)
        out.append(group([line("M%s -110 Q0 -104 %s -110" % (fmt(-w), fmt(w)), ol, 1.1, opacity=0.8)] +
                         [line("M%s -106 l0 7" % fmt(x), sh, 1.0) for x in range(-int(w) + 6, int(w) - 4, 8)],
                         clip_path=clip))
    hem_line = [pt for pt in pts if pt[1] >= hem_y - 8 and abs(pt[0]) <= half_w + 0.1]
    hem_line.sort(key=lambda q: q[0])
    if p.get("hem") in ("scallop", "lace", "band", "ruffle"):
        out.append(draw_hem_trim(doc, hem_line, p["hem"], base, accent))
    if p.get("straps"):
        for s in (-1, 1):
            strap = "M%s %s Q%s %s %s %s" % (fmt(24 * s), fmt(-205), fmt(30 * s), fmt(-232), fmt(36 * s), fmt(-252))
            out.append(line(strap, ol, 5.2))
            out.append(line(strap, p.get("strap_colour", base), 3.4))
            out.append(line(strap, sh, 1.2))
    if p.get("oneshoulder"):
        od = smooth_path([(10, -204), (40, -250), (58, -246), (56, -214), (44, -204)], tension=0.5)
        out.append(shape(od, b, ol, 1.6))
        out.append(cel.crescent(doc, od, sh, 5.0))
    out.append(sleeves)
    out.append(details(doc, p, base, ol, hem_y, half_w))
    doc.add(group(out))


def details(doc, p, base, ol, hem_y, half_w):
    """Belts, buttons, collars, pockets, scarves and prints over the dress."""
    out = []
    hi, b, sh, deep = cel.tones(base)
    belt = p.get("belt")
    if belt:
        w = torso_x(-132, 4)
        bd = "M%s -140 Q0 -136 %s -140 L%s -124 Q0 -120 %s -124 Z" % (fmt(-w), fmt(w), fmt(w + 1), fmt(-w - 1))
        out.append(shape(bd, belt, outline_of(belt), 1.2))
        out.append(cel.crescent(doc, bd, cel.tones(belt)[2], 5.0))
        if p.get("bow"):
            out.append(draw_bow(18, -132, 13, belt))
        elif p.get("buckle", True):
            out.append(el("rect", x=-7.0, y=-139.0, width=14.0, height=14.0, rx=3.0, fill="none",
                          stroke=GOLD, stroke_width=2.5))
    if p.get("buttons"):
        for k in range(p["buttons"]):
            y = -225 + k * 26
            if y < hem_y - 20:
                bc = p.get("button_colour", shade(base, 0.6))
                out.append(circle(0, y, 2.9, bc, stroke=ol, stroke_width=0.8))
                out.append(circle(-0.8, y - 0.8, 0.9, "#ffffff", opacity=0.8))
    if p.get("collar"):
        cc = p["collar"]
        for s in (-1, 1):
            cd = smooth_path([(0, -243), (s * 22, -258), (s * 30, -246), (s * 14, -232)], tension=0.4)
            out.append(shape(cd, cc if s < 0 else cel.tones(cc)[2], outline_of(cc), 1.2))
    if p.get("lapels"):
        lc = p["lapels"]
        for s in (-1, 1):
            out.append(shape(poly_path([(s * 3, -212), (s * 19, -256), (s * 34, -244), (s * 22, -236), (s * 30, -222),
                                        (s * 4, -160)]), lc if s < 0 else cel.tones(lc)[2], outline_of(lc), 1.3))
    if p.get("pockets"):
        pc = p.get("pocket_colour", shade(base, -0.08))
        for s in (-1, 1):
            out.append(shape("M%s -40 L%s -40 L%s -14 Q%s -8 %s -14 Z" % (fmt(s * 22), fmt(s * 44), fmt(s * 44),
                                                                        fmt(s * 33), fmt(s * 22)), pc, ol, 1.2))
            out.append(line("M%s -36 L%s -36" % (fmt(s * 23), fmt(s * 43)), sh, 1.0))
    if p.get("bib"):   # overall dress bib with straps
        bcol = p["bib"]
        bd = "M-30 -205 L30 -205 L33 -132 L-33 -132 Z"
        out.append(shape(bd, bcol, outline_of(bcol), 1.4))
        out.append(cel.crescent(doc, bd, cel.tones(bcol)[2], 6.0))
        for s in (-1, 1):
            out.append(line("M%s -203 L%s -250" % (fmt(s * 26), fmt(s * 40)), outline_of(bcol), 7.0))
            out.append(line("M%s -203 L%s -250" % (fmt(s * 26), fmt(s * 40)), bcol, 5.0))
            out.append(circle(s * 26, -200, 3.2, GOLD, stroke=outline_of(GOLD), stroke_width=0.8))
        out.append(shape("M-14 -190 L14 -190 L14 -168 Q0 -162 -14 -168 Z", shade(bcol, -0.06), outline_of(bcol), 1.1))
    if p.get("dupatta"):   # a sheer scarf over one shoulder and across the body
        dc = p["dupatta"]
        dp = smooth_path([(-58, -246), (-34, -254), (40, -120), (70, -40), (60, -20), (20, -100), (-50, -220)], tension=0.5)
        out.append(shape(dp, dc, outline_of(dc), 1.3, opacity=0.8))
        out.append(group([el("path", d=dp, fill=mix(dc, cel.SHADOW_INK, 0.2),
                              clip_path=cel.outside(doc, dp, cel.LIGHT[0] * 5, cel.LIGHT[1] * 5))], opacity=0.8))
        out.append(line("M-54 -236 Q10 -170 64 -30", GOLD, 2.5, opacity=0.9))
    if p.get("sash"):
        sc = p["sash"]
        sd = "M-42 -150 Q0 -142 42 -150 L40 -120 Q0 -114 -40 -120 Z"
        out.append(shape(sd, sc, outline_of(sc), 1.2))
        out.append(cel.crescent(doc, sd, cel.tones(sc)[2], 6.0))
        out.append(draw_bow(-30, -135, 14, sc))
    if p.get("sparkles"):
        r = rng("sp" + p.get("name", ""))
        for k in range(p["sparkles"]):
            x = r.uniform(-half_w * 0.8, half_w * 0.8)
            y = r.uniform(-200, hem_y - 10)
            if abs(x) < torso_x(y, 0) + (0 if y < -60 else half_w):
                out.append(el("path", d=sparkle_path(x, y, r.uniform(3, 6)), fill="#ffffff", opacity=0.9))
    if p.get("hood"):
        hc = p["hood"]
        hd = smooth_path([(-46, -250), (-20, -262), (20, -262), (46, -250), (30, -236), (-30, -236)])
        out.append(shape(hd, hc, outline_of(hc), 1.3))
        out.append(cel.crescent(doc, hd, cel.tones(hc)[2], 5.0))
        for s in (-1, 1):
            out.append(line("M%s -238 L%s -200" % (fmt(s * 8), fmt(s * 10)), "#ffffff", 1.6))
    if p.get("print"):   # a graphic on the chest (t-shirt dress)
        kind = p["print"]
        pc = p.get("print_colour", "#ff8fb1")
        if kind == "heart":
            out.append(el("path", d=heart_path(0, -190, 13), fill=pc, stroke=outline_of(pc), stroke_width=1.2))
        elif kind == "star":
            out.append(el("path", d=rounded_star_path(0, -188, 15, 7), fill=pc, stroke=outline_of(pc), stroke_width=1.2))
        elif kind == "smile":
            out.append(circle(0, -188, 13, pc, stroke=outline_of(pc), stroke_width=1.2))
            out.append(circle(-4.5, -191, 1.8, "#4a3040") + circle(4.5, -191, 1.8, "#4a3040"))
            out.append(line("M-6 -184 Q0 -178 6 -184", "#4a3040", 1.5))
    return "".join(out)
