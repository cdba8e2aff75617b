"""Hair styles on the rig, drawn in locks with cel tones. One image per style:

- the back mass (and tails, buns) is masked so it shows only outside the head, the body and
  what clothes cover round the shoulders: it reads as hair behind the figure while being
  drawn in front of it, and nothing of it shows between an arm and the dress;
- the front (the cap over the crown, the fringe, the locks framing the face and falling over
  the shoulders) is drawn over everything.
"""
import math

import body
import cel
import dress
import rig
from svg import circle, el, ellipse, fmt, group, line, mix, outline_of, rng, shade, smooth_path, tapered_limb

FX, FY = rig.FACE
SW = 1.5


def P(x, y):
    return (FX + x, FY + y)


def hair_tones(c):
    hi, base, sh, deep = cel.tones(c)
    # the shine is the hair's own hue, lit warm: never greyed
    return mix(shade(c, 0.42), "#fff0d8", 0.18), base, sh, deep


def gloss_tones(c):
    """(band, core) of the crown's ring of light: the band a light cel tone of the hair's own
    hue, the core brighter still; on dark hair both stay clearly the hair's colour."""
    hi = hair_tones(c)[0]
    return mix(c, hi, 0.62), mix(hi, "#fffaf2", 0.35)


def lock(root, tip, width, bend=0.0, n=10, wave=0.0, waves=2.0, taper=0.9):
    """A lock of hair: a tapered curved shape from its root (wide) to a pointed tip; `bend`
    pushes its middle sideways, `wave` makes it ripple."""
    (x0, y0), (x1, y1) = root, tip
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / ln, dx / ln
    pts, ws = [], []
    for k in range(n + 1):
        t = k / n
        off = bend * 4 * t * (1 - t) + wave * math.sin(t * math.pi * waves) * (0.3 + 0.7 * t)
        pts.append((x0 + dx * t + nx * off, y0 + dy * t + ny * off))
        ws.append(max(0.35, width * (1 - t ** 1.6 * taper)))
    ws[-1] = 0.35
    return smooth_path(tapered_limb(pts, ws), tension=0.8), pts


def streak(centre, start, end, width, side=-1.0, offset=0.35):
    """A thin gloss along part of a lock's centre line (fractions start..end of it), moved
    towards its lit side by `offset` of the lock's half width; pointed at both ends."""
    n = len(centre) - 1
    pts = centre[int(n * start):int(n * end) + 1]
    if len(pts) < 3:
        return ""
    (x0, y0), (x1, y1) = pts[0], pts[-1]
    ln = math.hypot(x1 - x0, y1 - y0) or 1.0
    nx, ny = -(y1 - y0) / ln, (x1 - x0) / ln
    if nx * cel.LIGHT[0] + ny * cel.LIGHT[1] < 0:   # the side towards the light
        nx, ny = -nx, -ny
    moved = [(x + nx * width * offset * 3, y + ny * width * offset * 3) for x, y in pts]
    ws = [width * math.sin(math.pi * (k + 0.5) / len(moved)) for k in range(len(moved))]
    return smooth_path(tapered_limb(moved, ws), tension=0.8)


def draw_lock(doc, d, tone, ol, shine=True, centre=None):
    hi, base, sh, deep = tone
    out = [el("path", d=d, fill=base, stroke=ol, stroke_width=SW, stroke_linejoin="round"),
           cel.crescent(doc, d, sh, 4.5)]
    if shine and centre:
        # Why a long thin streak on the lit side: a short pale blob near the root read as a
        # chip of paper rather than light on a strand.
        g = streak(centre, 0.1, 0.55, 1.5)
        if g:
            out.append(el("path", d=g, fill=mix(base, hi, 0.75), opacity=0.85, clip_path=doc.clip(el("path", d=d))))
    return "".join(out)


# ----- the crown and the fringe ----------------------------------------------------------------
# The fringe is cut in clumps: from the left temple to the right one the edge runs notch, tip,
# notch, ...; each clump curves the way it is combed (sweep < 0 to the viewer's left).

# Why the tips stay above y = -37 over the brows (|x| < 46): the makeup close-up must show the
# brows and lashes whole; only the locks beside the temples may fall lower.
FRINGES = {
    "side": (22.0, [(-57, -24), (-55, 0, -1), (-48, -30), (-40, -38, -1), (-32, -46), (-22, -39, -1), (-14, -52),
                    (-4, -40, -1), (4, -56), (14, -42, -1), (22, -62), (34, -44, 1), (44, -46), (53, -22, 1),
                    (57, -24)]),
    "straight": (2.0, [(-57, -18), (-50, -24, -0.3), (-42, -44), (-33, -37, -0.2), (-25, -46), (-17, -38, -0.1),
                       (-9, -47), (-1, -38, 0), (7, -47), (15, -38, 0.1), (23, -46), (31, -37, 0.2), (41, -44),
                       (50, -24, 0.3), (57, -18)]),
    "curtain": (0.0, [(-57, -14), (-54, 2, -1), (-49, -32), (-44, -38, -1), (-37, -46), (-30, -40, -1), (-21, -56),
                      (-13, -50, -1), (0, -67), (13, -50, 1), (21, -56), (30, -40, 1), (37, -46), (44, -38, 1),
                      (49, -32), (54, 2, 1), (57, -14)]),
    "swept": (0.0, [(-57, -20), (-51, -37, 0.6), (-44, -47), (-34, -54, 0.6), (-23, -59), (-11, -63, 0.5), (0, -66),
                    (11, -63, -0.5), (23, -59), (34, -54, -0.6), (44, -47), (51, -37, -0.6), (57, -20)]),
}


def _q(a, b, bow):
    """Control point of a curve from a to b, its middle pushed `bow` units sideways (x)."""
    return ((a[0] + b[0]) / 2 + bow, (a[1] + b[1]) / 2)


def fringe_shape(p):
    """(path of the crown and fringe, notches, tips with sweep, parting point) in rig space."""
    v = p.get("volume", 14)
    part, edge = FRINGES[p.get("fringe", "side")]
    pts = [(P(e[0], e[1]), e[2] if len(e) > 2 else None) for e in edge]
    d = "M%s %s" % (fmt(pts[0][0][0]), fmt(pts[0][0][1]))
    notches, tips = [pts[0][0]], []
    for i in range(1, len(pts) - 1, 2):
        n0, (t, sweep), n1 = pts[i - 1][0], pts[i], pts[i + 1][0]
        ln0 = math.hypot(t[0] - n0[0], t[1] - n0[1])
        ln1 = math.hypot(n1[0] - t[0], n1[1] - t[1])
        c0 = _q(n0, t, sweep * ln0 * 0.22)
        c1 = _q(t, n1, sweep * ln1 * 0.22)
        d += " Q%s %s %s %s Q%s %s %s %s" % (fmt(c0[0]), fmt(c0[1]), fmt(t[0]), fmt(t[1]), fmt(c1[0]), fmt(c1[1]),
                                             fmt(n1[0]), fmt(n1[1]))
        tips.append((t, sweep, n0, n1))
        notches.append(n1)
    crown = [pts[-1][0], P(58 + v * 0.2, -46), P(44 + v * 0.2, -72 - v * 0.5), P(14, -84 - v), P(-14, -84 - v),
             P(-44 - v * 0.2, -72 - v * 0.5), P(-58 - v * 0.2, -46), pts[0][0]]
    c = smooth_path(crown, closed=False, tension=0.8)
    d += " " + c[c.index("C"):] + "Z"
    return d, notches, tips, P(part, -80 - v * 0.6)


def cap_path(p):
    return fringe_shape(p)[0]


def draw_cap(doc, p, tone, ol):
    hi, base, sh, deep = tone
    v = p.get("volume", 14)
    d, notches, tips, (px, py) = fringe_shape(p)
    inner = []
    # each clump's shadow side: a sliver along its edge away from the light, and the parting
    # lines between clumps running up from the notches
    for t, sweep, n0, n1 in tips:
        far = n1 if (sweep or 0) <= 0 else n0
        mx, my = far[0] + (px - far[0]) * 0.22, far[1] + (py - far[1]) * 0.22
        ix, iy = t[0] + (mx - t[0]) * 0.5 + (t[0] - far[0]) * 0.18, t[1] + (my - t[1]) * 0.5
        inner.append(el("path", d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            fmt(t[0]), fmt(t[1]), fmt((t[0] + far[0]) / 2 + (sweep or 0) * 2), fmt((t[1] + far[1]) / 2),
            fmt(far[0]), fmt(far[1]), fmt(mx), fmt(my), fmt(ix), fmt(iy), fmt(t[0]), fmt(t[1])), fill=sh))
    for n in notches[1:-1]:
        mx, my = n[0] + (px - n[0]) * 0.38, n[1] + (py - n[1]) * 0.38
        inner.append(el("path", d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            fmt(n[0] - 1.0), fmt(n[1] + 1), fmt(n[0] + (mx - n[0]) * 0.4 - 0.8), fmt(n[1] + (my - n[1]) * 0.5),
            fmt(mx), fmt(my), fmt(n[0] + (mx - n[0]) * 0.4 + 0.8), fmt(n[1] + (my - n[1]) * 0.5), fmt(n[0] + 1.0),
            fmt(n[1] + 1)), fill=sh))
    clip = doc.clip(el("path", d=d))
    return "".join([el("path", d=d, fill=base, stroke=ol, stroke_width=SW, stroke_linejoin="round"),
                    group(inner, clip_path=clip), cel.crescent(doc, d, sh, 6.0),
                    group(shine_band(p, base), clip_path=clip)])


def shine_band(p, colour, r=None):
    """The ring of light round the crown: a band on the curve of the head in a light tone of
    the hair, broken in two places, thinning to nothing towards the temples, its upper edge
    smooth and its lower edge in fine points that follow the strands; a brighter core runs
    along its upper half. `colour` is the hair's base colour."""
    v = p.get("volume", 14)
    r = rng("shine" + p.get("name", ""))
    band, core = gloss_tones(colour)
    high = p.get("fringe") == "swept"   # a high hairline: the light sits higher on the crown
    rad = (42 if high else 46) + v * 0.3
    cy = (-46 if high else -38) - v * 0.35
    a0, a1 = 208.0, 332.0

    def at(ang, rr):
        a = math.radians(ang)
        return P(math.cos(a) * rr, cy + math.sin(a) * rr * 0.62)

    def thick(ang, s0, s1, most):
        whole = max(0.0, math.sin(math.pi * (ang - a0) / (a1 - a0))) ** 0.8   # thin at the temples
        part = max(0.0, math.sin(math.pi * (ang - s0) / (s1 - s0))) ** 0.5    # pointed at the breaks
        return most * whole * part

    # two breaks, not quite where the eye expects them
    cuts = sorted([a0 + (a1 - a0) * f + r.uniform(-4, 4) for f in (0.36, 0.68)])
    spans = [(a0, cuts[0] - 2.5), (cuts[0] + 2.5, cuts[1] - 2.5), (cuts[1] + 2.5, a1)]
    out = []
    for s0, s1 in spans:
        n = max(5, int((s1 - s0) / 3.2))
        top = [at(s0 + (s1 - s0) * k / n, rad + 2) for k in range(n + 1)]
        low = []
        for k in range(n, -1, -1):
            ang = s0 + (s1 - s0) * k / n
            t = thick(ang, s0, s1, 9.0)
            # every other point reaches down the strands a little further: fine points
            drop = t + (r.uniform(2.0, 8.0) * (t / 9.0) if k % 2 else r.uniform(-1.0, 1.0))
            low.append(at(ang, rad + 2 - drop))
        d = smooth_path(top, closed=False, tension=0.7) + " L" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in low)
        out.append(el("path", d=d + "Z", fill=band))
        # the core: a thin lens along the band's upper half, clear of its ends
        c0, c1 = s0 + (s1 - s0) * 0.18, s1 - (s1 - s0) * 0.18
        m = 8
        ctop = [at(c0 + (c1 - c0) * k / m, rad + 1.4) for k in range(m + 1)]
        clow = [at(c0 + (c1 - c0) * k / m, rad + 1.4 - thick(c0 + (c1 - c0) * k / m, s0, s1, 9.0) * 0.38 *
                   math.sin(math.pi * k / m)) for k in range(m - 1, 0, -1)]
        out.append(el("path", d=smooth_path(ctop + clow, tension=0.7), fill=core, opacity=0.9))
    return "".join(out)


def locks_shadow(doc, locks):
    """The shade the locks framing the face cast on the cheeks (any skin: it darkens)."""
    return group([el("path", d=d, fill="#6a3a5a", transform="translate(2.5 3)") for d, _ in locks], opacity=0.16,
                 clip_path=doc.clip(el("path", d=rig.head_path())))


def forehead_shadow(doc, p):
    """The fringe's shadow on the skin just under its edge (any skin: it darkens)."""
    return el("path", d=cap_path(p), fill="#6a3a5a", opacity=0.2, transform="translate(1.5 5)",
              clip_path=doc.clip(el("path", d=rig.head_path())))


# ----- the back mass -----------------------------------------------------------------------

def _tips_edge(x_right, x_left, y, n, depth, r):
    """A ragged lower edge of pointed lock tips from right to left."""
    pts = []
    for k in range(n + 1):
        t = k / n
        x = x_right + (x_left - x_right) * t
        bow = 6 * math.sin(math.pi * t)
        if k % 2 == 0:
            pts.append((x, y + bow + depth * r.uniform(0.7, 1.0)))
        else:
            pts.append((x, y + bow - depth * 0.4))
    return pts


def back_outline(p, r):
    style = p["style"]
    v = p.get("volume", 14)
    if style == "bob":
        half = [(0, -80 - v), (40, -75 - v), (62 + v * 0.4, -44), (67 + v * 0.4, 0), (64 + v * 0.3, 40), (58, 62)]
        edge = _tips_edge(56, -56, 66, 10, 6, r)
    elif style in ("long", "wavy", "curly"):
        length = p.get("length", 150)
        w = p.get("width", 72)
        if style == "wavy":
            side = [(64 + 7 * math.sin(t * math.pi * 3.5), t * length) for t in (0.1, 0.3, 0.5, 0.7, 0.9)]
            half = [(0, -80 - v), (42, -74 - v), (62 + v * 0.35, -42)] + [(x + (w - 64) * (y / length), y) for x, y in side]
        elif style == "curly":
            half = [(0, -84 - v), (44, -78 - v), (68 + v * 0.4, -46), (76, 0), (w + 6, length * 0.5), (w + 2, length - 14)]
        else:
            half = [(0, -80 - v), (42, -74 - v), (62 + v * 0.3, -42), (66, 10), (68, 70), (w, length - 16)]
        edge = _tips_edge(w - 2, -(w - 2), length, 12, 10 if style != "curly" else 6, r)
    else:   # gathered styles: the hair lies close round the head
        half = [(0, -80 - v * 0.6), (40, -75 - v * 0.6), (58 + v * 0.2, -46), (60, -10), (56, 16)]
        edge = [(48, 26), (20, 32), (-20, 32), (-48, 26)]
    right = [P(x, y) for x, y in half]
    left = [P(-x, y) for x, y in reversed(half[1:])]
    return smooth_path(right + [P(x, y) for x, y in edge] + left, tension=0.75)


def back_mask(doc):
    """Where hair behind the figure may show: not over the face below the hairline, not over
    the body, between the arms and the torso, or where sleeves sit on the shoulders."""
    x, y, w, h = doc.box
    hide = [el("path", d=d, fill="#000000") for d in body.silhouette()]
    for s in (-1, 1):
        pts = rig.arm(s)["points"]
        low = max(y for _, y in pts)
        hull = list(pts) + [(rig.torso_x(low) * s, low), (52.0 * s, -204.0)]
        hide.append(el("path", d=smooth_path(hull, tension=0.2), fill="#000000"))
        # Why the sleeves' own outlines (every kind's): a disc round the shoulder hid hair
        # where no sleeve was, leaving a notch of background between the hair and the arm.
        for kind in dress.SLEEVE_KINDS:
            hide.append(el("path", d=dress.sleeve_outline(kind, s), fill="#000000"))
    scalp = el("path", d=smooth_path([P(-72, -22), P(-64, -74), P(0, -116), P(64, -74), P(72, -22), P(40, -38),
                                      P(0, -46), P(-40, -38)]), fill="#ffffff")
    return doc.mask(el("rect", x=float(x), y=float(y), width=float(w), height=float(h), fill="#ffffff") +
                    el("path", d=rig.head_path(), fill="#000000") + scalp + "".join(hide))


def draw_back(doc, p, tone, ol, r):
    hi, base, sh, deep = tone
    style = p["style"]
    d = back_outline(p, r)
    out = []
    if style == "curly":
        # Why one outline round the mass and its curls: each ball outlined on its own read as
        # a bunch of bubbles; rolled ringlets show their turn by their light and shadow.
        balls = [(x, y, rad, ring_path(x, y, rad)) for x, y, rad in curls(p)]
        out.append(cel.outlines([b[3] for b in balls] + [d], ol, SW))
        for x, y, rad, bd in balls:
            out.append(el("path", d=bd, fill=sh))
            out.append(cel.crescent(doc, bd, base, rad * 0.45, towards_light=True))
            out.append(ringlet(x, y, rad, mix(base, hi, 0.45)))
        out.append(el("path", d=d, fill=sh))
    else:
        out.append(el("path", d=d, fill=sh, stroke=ol, stroke_width=SW, stroke_linejoin="round"))
    inner = []
    # the back's locks: lighter where they turn to the light, parted by deep strands
    length = p.get("length", 150) if style in ("long", "wavy", "curly") else (66 if style == "bob" else 28)
    w = p.get("width", 72) if style in ("long", "wavy", "curly") else 60
    for k in range(9):
        t = k / 8
        x = -w + 2 * w * t
        root = P(x * 0.55, -70)
        tip = P(x * 1.02, length + 4)
        ld, cen = lock(root, tip, 9.0, bend=(t - 0.5) * 10, wave=6.0 if style == "wavy" else 0.0, waves=3.5)
        if k % 2 == 0:
            inner.append(el("path", d=ld, fill=base, opacity=0.9))
        else:
            inner.append(line(smooth_path(cen, closed=False), deep, 1.0, opacity=0.6))
    # the inner shadow where the hair falls behind the neck
    inner.append(ellipse(FX + 4, FY + 70, 48, 30, deep, opacity=0.55))
    out.append(group(inner, clip_path=doc.clip(el("path", d=d))))
    return "".join(out)


def ring_path(cx, cy, rad):
    return "M%s %s a%s %s 0 1 0 %s 0 a%s %s 0 1 0 %s 0Z" % (fmt(cx - rad), fmt(cy), fmt(rad), fmt(rad), fmt(2 * rad),
                                                            fmt(rad), fmt(rad), fmt(-2 * rad))


def ringlet(cx, cy, rad, colour):
    """The turn of a rolled curl: a lit arc round its upper left that winds inwards."""
    a, b = rad * 0.62, rad * 0.34
    d = "M%s %s A%s %s 0 0 1 %s %s A%s %s 0 0 1 %s %s" % (
        fmt(cx - a * 0.2), fmt(cy + a), fmt(a), fmt(a), fmt(cx + a * 0.55), fmt(cy - a * 0.8), fmt(b), fmt(b),
        fmt(cx + b * 0.9), fmt(cy + b * 0.5))
    return line(d, colour, max(1.2, rad * 0.12), opacity=0.9)


def curls(p):
    """Circle centres and radii along the outline of curly hair: curls of two sizes, each
    between two of the outline's points half tucked in."""
    v = p.get("volume", 14)
    length = p.get("length", 150)
    w = p.get("width", 72)
    half = [(0, -84 - v), (26, -82 - v), (48, -74 - v), (64 + v * 0.3, -56), (74, -26), (78, 8), (w + 6, 42),
            (w + 8, 78), (w + 4, length - 28), (w - 4, length - 2), (w - 26, length + 6), (w - 50, length + 8)]
    pts = []
    for (x0, y0), (x1, y1) in zip(half, half[1:]):
        pts += [(x0, y0, 14 + (len(pts) % 3) * 2.5), ((x0 + x1) / 2 + 3, (y0 + y1) / 2, 11.5)]
    pts.append(half[-1] + (14,))
    out = []
    for s in (-1, 1):
        for k, (x, y, rad) in enumerate(pts):
            if s < 0 and k == 0:
                continue
            out.append((FX + s * x, FY + y, rad))
    return out


# ----- locks in front ------------------------------------------------------------------------

def front_locks(p, r):
    """(path, centre line) of each lock drawn over the figure: the strands framing the face
    and, for long styles, the locks falling over the shoulders."""
    style = p["style"]
    length = p.get("length", 150)
    w = p.get("width", 72)
    locks = []
    wave = {"wavy": 5.0, "curly": 6.5}.get(style, 0.0)
    if style in ("long", "wavy", "curly") and p.get("locks", True):
        for s in (-1, 1):
            # over the shoulder and down the front
            # Why from outside the cheeks: the locks must leave the eyes whole in the close-up
            waves = 6.0 if style == "curly" else 3.0   # ringlets turn more often
            locks.append(lock(P(s * 62, -38), P(s * (w - 6), length * 0.86), 12.0, bend=s * 6, wave=wave * s,
                              waves=waves, n=24 if style == "curly" else 10))
            locks.append(lock(P(s * 58, -30), P(s * (w - 20), length * 0.62), 8.0, bend=s * 3, wave=-wave * s,
                              waves=waves * 0.8, n=20 if style == "curly" else 10))
    if style in ("long", "wavy", "curly", "bob"):
        for s in (-1, 1):   # beside the cheeks
            end = P(s * 50, 58) if style == "bob" else P(s * 55, 40)
            locks.append(lock(P(s * 54, -32), end, 6.0, bend=-s * 3 if style == "bob" else s * 2))
    if style == "bob":
        for s in (-1, 1):
            locks.append(lock(P(s * 54, -30), P(s * 57, 66), 10.0, bend=-s * 5))
    if style in ("ponytail", "bun", "buns", "updo", "braid", "pigtails"):
        for s in (-1, 1):   # a fine strand in front of each ear
            locks.append(lock(P(s * 49, -30), P(s * 50, 14), 4.0, bend=s * 3))
    return locks


def draw_extras(doc, p, tone, ol, r):
    """Buns, tails and braids: (behind, in front)."""
    hi, base, sh, deep = tone
    style = p["style"]
    tie = p.get("tie", "#ff9ec4")
    behind, front = [], []

    def tie_band(x, y, rx, ry):
        return ellipse(x, y, rx, ry, tie, stroke=outline_of(tie), stroke_width=1.2) + \
            ellipse(x - rx * 0.3, y - ry * 0.3, rx * 0.35, ry * 0.3, shade(tie, 0.5))

    def bun(cx, cy, rad):
        d = "M%s %s a%s %s 0 1 0 %s 0 a%s %s 0 1 0 %s 0Z" % (fmt(cx - rad), fmt(cy), fmt(rad), fmt(rad), fmt(2 * rad),
                                                             fmt(rad), fmt(rad), fmt(-2 * rad))
        twist = [line("M%s %s Q%s %s %s %s" % (fmt(cx - rad * 0.9), fmt(cy + rad * 0.1 * k), fmt(cx), fmt(cy - rad * 0.9 + k * 6),
                                               fmt(cx + rad * 0.85), fmt(cy + rad * 0.2 + k * 5)), sh, 1.3)
                 for k in (-1, 1, 3)]
        return "".join([el("path", d=d, fill=base, stroke=ol, stroke_width=SW),
                        group(twist, clip_path=doc.clip(el("path", d=d))), cel.crescent(doc, d, sh, rad * 0.35),
                        el("path", d=lock((cx - rad * 0.55, cy - rad * 0.35), (cx + rad * 0.1, cy - rad * 0.72), 2.6,
                                          taper=1.0)[0], fill=hi)])

    if style == "bun":
        behind.append(bun(*P(0, -106), 28))
    if style == "buns":
        for s in (-1, 1):
            behind.append(bun(*P(s * 38, -92), 22))
    if style == "updo":
        for dx, dy, rad in ((-22, -98, 16), (20, -100, 17), (0, -112, 20)):
            behind.append(bun(*P(dx, dy), rad))
    if style == "ponytail":
        s = p.get("side", 1)
        for k, (dx, wd) in enumerate(((0, 20), (10, 13), (-8, 12))):
            ld, cen = lock(P(s * (62 + dx * 0.3), -66), P(s * (84 + dx), 190 - k * 26), wd, bend=s * 20, wave=4.0 * s)
            behind.append(draw_lock(doc, ld, tone, ol, centre=cen))
        front.append(tie_band(*P(s * 58, -66), 7.0, 9.0))
    if style == "pigtails":
        for s in (-1, 1):
            for k, (dx, wd) in enumerate(((0, 15), (8, 10), (-6, 9))):
                ld, cen = lock(P(s * (60 + dx * 0.2), 4), P(s * (82 + dx), 160 - k * 20), wd, bend=s * 12, wave=3.0 * s)
                front.append(draw_lock(doc, ld, tone, ol, centre=cen))
            front.append(circle(*P(s * 60, 2), 7.0, tie, stroke=outline_of(tie), stroke_width=1.2))
            front.append(circle(*P(s * 58, 0), 2.4, shade(tie, 0.5)))
    if style == "braid":
        s = p.get("side", 1)
        x0, y0 = P(s * 50, 18)
        n = 11
        for k in range(n):
            t = k / (n - 1)
            cx = x0 + s * (2 + 10 * t) + (2.5 if k % 2 else -2.5) * s
            cy = y0 + k * 15
            hl, hw = 13.0 - 3.0 * t, 9.5 - 2.5 * t
            tilt = (28 if k % 2 else -28) * s
            lobe = smooth_path([(cx - hw, cy - hl * 0.2), (cx, cy - hl), (cx + hw, cy - hl * 0.2), (cx + hw * 0.6, cy + hl * 0.6),
                                (cx, cy + hl * 0.75), (cx - hw * 0.6, cy + hl * 0.6)], tension=0.8)
            rot = "rotate(%d %s %s)" % (tilt, fmt(cx), fmt(cy))
            front.append(el("g", el("path", d=lobe, fill=base, stroke=ol, stroke_width=SW) +
                            cel.crescent(doc, lobe, sh, 4.0) +
                            el("path", d=lock((cx - hw * 0.35, cy - hl * 0.55), (cx + hw * 0.2, cy - hl * 0.1), 2.0,
                                              taper=1.0)[0], fill=hi), transform=rot))
        tipx, tipy = x0 + s * 13, y0 + n * 15 - 4
        ld, cen = lock((tipx, tipy - 2), (tipx + s * 3, tipy + 26), 8.0)
        front.append(draw_lock(doc, ld, tone, ol, centre=cen))
        front.append(ellipse(tipx, tipy - 3, 7, 4.5, tie, stroke=outline_of(tie), stroke_width=1.0))
        # the braid starts at the crown and runs over the ear
        ld, cen = lock(P(s * 36, -64), P(s * 52, 26), 16.0, bend=s * 8)
        front.insert(0, draw_lock(doc, ld, tone, ol, centre=cen))
    if style == "updo":
        for s in (-1, 1):   # loose tendrils
            ld, cen = lock(P(s * 50, -30), P(s * 56, 52), 3.4, bend=s * 6, wave=4.0, waves=2.0)
            front.append(draw_lock(doc, ld, tone, ol, shine=False))
    return behind, front


def behind_mask(doc):
    """Where hair behind the figure shows from behind it: where a sleeve of any kind may lie and
    the body itself does not (everywhere else the hair picture over the figure shows it)."""
    # Why a little larger than the sleeves: the two pictures of the hair then overlap at the
    # edge instead of each fading out over the other's edge, which let the background through.
    show = [el("path", d=dress.sleeve_outline(kind, s), fill="#ffffff", stroke="#ffffff", stroke_width=4.0)
            for s in (-1, 1) for kind in dress.SLEEVE_KINDS]
    hide = [el("path", d=d, fill="#000000") for d in body.silhouette()]
    return doc.mask("".join(show + hide))


def draw_hair_behind(doc, p):
    """The part of the hair behind the figure that the hair picture over it leaves out round
    the shoulders, for a layer under the body: a dress without those sleeves shows the hair
    there, behind its shoulders, instead of a notch of background."""
    c = p["colour"]
    tone = hair_tones(c)
    ol = outline_of(c)
    r = rng("hair" + p.get("name", c))   # the same shapes as draw_hair's
    extra_back, _ = draw_extras(doc, p, tone, ol, r)
    doc.add(group([draw_back(doc, p, tone, ol, r)] + extra_back, mask=behind_mask(doc)))


def draw_hair(doc, p):
    c = p["colour"]
    tone = hair_tones(c)
    ol = outline_of(c)
    r = rng("hair" + p.get("name", c))
    extra_back, extra_front = draw_extras(doc, p, tone, ol, r)
    back = [draw_back(doc, p, tone, ol, r)] + extra_back
    doc.add(group(back, mask=back_mask(doc)))
    locks = front_locks(p, r)
    front = [forehead_shadow(doc, p), locks_shadow(doc, locks)]
    for d, cen in locks:
        front.append(draw_lock(doc, d, tone, ol, centre=cen))
        if p["style"] == "curly":
            # the turns of the ringlet, faint: marked hard they read as scribbles on the lock
            front.append(group([ringlet(x, y, 6.5, mix(tone[1], tone[0], 0.35)) for x, y in cen[4:-3:6]],
                               clip_path=doc.clip(el("path", d=d)), opacity=0.6))
    front.append(draw_cap(doc, p, tone, ol))
    front += extra_front
    doc.add(group(front))
