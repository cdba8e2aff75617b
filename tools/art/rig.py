"""The character rig: one drawing space shared by the body, the face and every item.

Rig space: 100 units per world unit, x to the right, y DOWN (SVG), origin at the character root.
World position of a rig point (x, y) is (x / 100, -y / 100). Feet end at y = 300 (world -3.0),
the face centre is at (-17, -355) (world (-0.17, 3.55)) and hair tops out near y = -460.
"""
import math

from svg import (Doc, circle, ellipse, el, fmt, group, line, outline_of, shade, shape,
                 smooth_path, tapered_limb)

PPU_BODY = 100
PPU_FACE = 240
# Document box that every rig drawing uses (x, y, w, h): wide enough for hair, bags and gowns.
BOX = (-240, -520, 480, 840)

FACE = (-17.0, -355.0)            # face centre
SKIN = "#f7d3c0"                  # the player's skin tone

# Body landmarks (right side of the figure as seen = +x). The pose is relaxed and a little
# asymmetric: the figure's left arm (viewer's left, side -1) rests its hand on the hip, the
# right arm (side +1) hangs easily and holds the bag. Torso and legs mirror at x = 0.
SHOULDER = (62.0, -238.0)
NECK_BASE = (-4.0, -258.0)
NECK_TOP = (-14.0, -305.0)
# Per arm: points from the shoulder joint to the wrist (shoulder, upper arm, elbow, forearm,
# wrist) and the limb's half widths there; the hand's pose at the wrist.
ARMS = {
    1: dict(points=[(57.0, -222.0), (70.0, -180.0), (82.0, -134.0), (91.0, -96.0), (98.0, -60.0)],
            widths=[13.5, 11.5, 8.6, 8.4, 6.2], hand="grip"),
    -1: dict(points=[(-57.0, -222.0), (-80.0, -188.0), (-100.0, -150.0), (-86.0, -134.0), (-70.0, -120.0)],
             widths=[13.5, 11.5, 8.8, 8.2, 6.2], hand="hip"),
}
LEG = [(28.0, -34.0), (26.0, 40.0), (21.0, 145.0), (22.0, 196.0), (17.0, 262.0)]
LEG_W = [25.0, 19.5, 12.0, 13.6, 6.4]
ANKLE = (17.0, 262.0)
TOE = (24.0, 300.0)

# Torso outline, right half, top to bottom (x measured from 0)
TORSO_HALF = [(18.0, -262.0), (38.0, -253.0), (55.0, -244.0), (63.0, -231.0), (58.0, -216.0),
              (51.0, -204.0), (50.0, -188.0), (43.0, -165.0), (36.0, -132.0), (44.0, -96.0), (55.0, -62.0),
              (54.0, -34.0), (38.0, -14.0), (8.0, -8.0)]

# Eyes, relative to the face centre
EYE_DX = 25.0
EYE_Y = 4.0
EYE_S = 1.14      # eye size factor (shape, iris and lashes scale together)


def world(p):
    return (p[0] / 100.0, -p[1] / 100.0)


def _side(side):
    return 1 if side > 0 else -1


def arm_points(side):
    """Shoulder joint, elbow and wrist of one arm (what sleeves follow)."""
    pts = ARMS[_side(side)]["points"]
    return [pts[0], pts[2], pts[4]]


def arm_outline(side):
    a = ARMS[_side(side)]
    return tapered_limb(a["points"], a["widths"])


def wrist(side):
    return ARMS[_side(side)]["points"][-1]


def forearm_dir(side):
    (ex, ey), (wx, wy) = ARMS[_side(side)]["points"][-2:]
    ln = math.hypot(wx - ex, wy - ey)
    return ((wx - ex) / ln, (wy - ey) / ln)


def _hand_frame(side):
    """A point maker in the hand's own frame: `a` along the forearm from the wrist, `b` across
    it towards the thumb's side (the front of the figure's body)."""
    wx, wy = wrist(side)
    dx, dy = forearm_dir(side)
    nx, ny = -dy, dx
    s = _side(side)
    def p(a, b):
        return (wx + dx * a + nx * b * s, wy + dy * a + ny * b * s)
    return p


def hand_path(side):
    """The hand at the end of the arm: relaxed and curled round the bag's handle (grip), or
    resting flat on the hip with the fingers towards the waist (hip)."""
    p = _hand_frame(side)
    if ARMS[_side(side)]["hand"] == "grip":
        pts = [p(-2, -6.8), p(6, -8.6), p(14, -9.4), p(21, -8.4), p(26, -4.6), p(27.5, 0.5), p(25, 5.6),
               p(18, 8.6), p(10, 9.4), p(5, 11.2), p(0.5, 10.4), p(-1, 6.6)]
    else:
        pts = [p(-2, -6.6), p(7, -8.2), p(17, -8.4), p(25, -6.6), p(30, -3.4), p(31.5, 0.4), p(29, 3.4),
               p(22, 5.6), p(14, 7.4), p(8, 10.6), p(3, 10.4), p(-1, 6.6)]
    return smooth_path(pts, tension=0.85)


def hand_details(side, skin):
    """Knuckle and finger lines that make the hand read as a hand."""
    p = _hand_frame(side)
    c = shade(skin, -0.3)
    out = []
    if ARMS[_side(side)]["hand"] == "grip":
        for b in (-4.5, 0.0, 4.5):
            a0, a1 = 17.0, 25.5
            out.append(line("M%s %s L%s %s" % (fmt(p(a0, b)[0]), fmt(p(a0, b)[1]), fmt(p(a1, b * 0.9)[0]),
                                               fmt(p(a1, b * 0.9)[1])), c, 0.9, opacity=0.75))
    else:
        for b in (-3.0, 1.0):
            a0, a1 = 19.0, 29.0
            out.append(line("M%s %s L%s %s" % (fmt(p(a0, b)[0]), fmt(p(a0, b)[1]), fmt(p(a1, b * 0.8)[0]),
                                               fmt(p(a1, b * 0.8)[1])), c, 0.9, opacity=0.75))
    # the thumb's crease
    out.append(line("M%s %s Q%s %s %s %s" % (fmt(p(4, 6.6)[0]), fmt(p(4, 6.6)[1]), fmt(p(9, 5.4)[0]), fmt(p(9, 5.4)[1]),
                                              fmt(p(13, 7.4)[0]), fmt(p(13, 7.4)[1])), c, 0.9, opacity=0.7))
    return "".join(out)


def grip_point():
    """Where the right hand's fingers close round a bag's handle."""
    return _hand_frame(1)(20.0, 0.0)


def grip_fingers(skin):
    """The fingers of the right hand drawn over a bag's handle, so the hand holds it."""
    p = _hand_frame(1)
    pts = [p(14, -9.2), p(21, -8.4), p(26, -4.6), p(27.5, 0.5), p(25, 5.6), p(18, 8.6), p(14, 8.8), p(15.5, 0)]
    ol = outline_of(skin)
    out = [shape(smooth_path(pts, tension=0.8), skin, ol, 1.3)]
    for b in (-4.5, 0.0, 4.5):
        q0, q1 = p(18.5, b), p(25.5, b * 0.9)
        out.append(line("M%s %s L%s %s" % (fmt(q0[0]), fmt(q0[1]), fmt(q1[0]), fmt(q1[1])), shade(skin, -0.3), 0.9,
                        opacity=0.75))
    return group(out)


def leg_outline(side):
    pts = [(side * x, y) for x, y in LEG]
    return tapered_limb(pts, LEG_W)


# The bare foot (right side, relative to the ankle, y down): seen from the front, arched (the
# heel lifted a little) and turned a little outwards; the toes reach the ground at y = 300.
FOOT = [(-6.4, -4), (6.2, -4), (8.4, 8), (9.8, 20), (10.4, 30), (8.6, 35.5), (4.6, 38), (0.4, 37.2), (-2.6, 32),
        (-5.6, 21), (-7.8, 10)]
HEEL = (-6.0, 24.0)   # where the lifted heel is, behind the foot on its inner side


def foot_points(side, grow=0.0):
    """The foot's outline points, pushed `grow` units outwards (shoes wrap the foot)."""
    ax, ay = ANKLE[0] * side, ANKLE[1]
    cx, cy = 1.5, 18.0
    out = []
    for x, y in FOOT:
        dx, dy = x - cx, y - cy
        ln = math.hypot(dx, dy) or 1.0
        out.append((ax + (x + dx / ln * grow) * side, ay + y + dy / ln * grow))
    return out


def foot_path(side):
    return smooth_path(foot_points(side), tension=0.85)


def torso_path():
    from svg import symmetric_outline
    return smooth_path(symmetric_outline(TORSO_HALF, 0.0), tension=0.9)


def neck_path():
    bx, by = NECK_BASE
    tx, ty = NECK_TOP
    pts = [(tx - 12, ty), (tx + 12, ty), (bx + 12.5, by - 8), (bx + 19, by + 6), (bx - 19, by + 6), (bx - 12.5, by - 8)]
    return smooth_path(pts, tension=0.6)


def body_silhouette(d):
    """Every path of the bare body silhouette (for masks): torso, neck, arms, hands, legs."""
    parts = [torso_path(), neck_path()]
    for s in (-1, 1):
        parts.append(smooth_path(arm_outline(s), tension=0.8))
        parts.append(hand_path(s))
        parts.append(smooth_path(leg_outline(s)))
        parts.append(foot_path(s))
    return parts


def draw_body(doc, skin=SKIN, underwear="#fbe9f2"):
    """Bare figure with a soft neutral bodysuit; no head (the face layer draws that)."""
    ol = outline_of(skin)
    dark = shade(skin, -0.12)
    limb = doc.lin([(0, shade(skin, 0.10)), (1, dark)], 0, 0, 1, 0)
    legf = doc.lin([(0, shade(skin, 0.06)), (0.5, skin), (1, dark)], 0, 0, 1, 0)
    torsof = doc.lin([(0, shade(skin, 0.12)), (0.55, skin), (1, dark)], 0, 0, 1, 0.3)
    out = []
    for s in (-1, 1):
        out.append(shape(smooth_path(leg_outline(s)), legf, ol, 1.8))
        out.append(shape(foot_path(s), skin, ol, 1.6))
        # knee hint
        kx = s * 20.0
        out.append(line("M%s 150 Q%s 156 %s 150" % (fmt(kx - 5), fmt(kx), fmt(kx + 5)), shade(skin, -0.25), 1.0,
                        opacity=0.6))
    for s in (-1, 1):
        out.append(shape(smooth_path(arm_outline(s), tension=0.8), limb, ol, 1.8))
        out.append(shape(hand_path(s), skin, ol, 1.6))
        out.append(hand_details(s, skin))
        # the elbow's soft crease
        ex, ey = ARMS[s]["points"][2]
        out.append(line("M%s %s q%s %s %s %s" % (fmt(ex - 4 * s), fmt(ey - 2), fmt(3 * s), fmt(3), fmt(7 * s), fmt(1)),
                        shade(skin, -0.22), 0.9, opacity=0.5))
    out.append(shape(torso_path(), torsof, ol, 1.8))
    # collarbones and a soft neck shadow
    out.append(shape(neck_path(), doc.lin([(0, shade(skin, -0.18)), (0.45, skin), (1, skin)]), ol, 1.6))
    out.append(line("M-30 -246 Q-18 -240 -9 -243", shade(skin, -0.22), 1.2, opacity=0.55))
    out.append(line("M2 -243 Q12 -240 24 -246", shade(skin, -0.22), 1.2, opacity=0.55))
    # bodysuit: bandeau top and shorts with a lace edge
    uw = doc.lin([(0, shade(underwear, 0.4)), (1, underwear)])
    uwo = outline_of(underwear)
    top = smooth_path([(-51, -204), (0, -200), (51, -204), (48, -176), (0, -168), (-48, -176)], tension=0.5)
    out.append(shape(top, uw, uwo, 1.4))
    shorts = smooth_path([(-53, -64), (0, -60), (53, -64), (56, -36), (40, -20), (10, -10), (-10, -10),
                          (-40, -20), (-56, -36)], tension=0.6)
    out.append(shape(shorts, uw, uwo, 1.4))
    for x in range(-44, 48, 8):
        out.append(circle(x, -178 + abs(x) * 0.09, 1.6, shade(underwear, -0.1)))
    out.append(el("path", d="M-35 -196 Q0 -190 35 -196", fill="none", stroke="#ffffff", stroke_width=2.5,
                  opacity=0.6, stroke_linecap="round"))
    doc.add(group(out))


# ----- face -----------------------------------------------------------------------------------

def head_points():
    fx, fy = FACE
    half = [(0, -74), (32, -70), (50, -53), (56, -26), (57, 4), (53, 28), (43, 48), (26, 61), (0, 67)]
    right = [(fx + x, fy + y) for x, y in half]
    left = [(fx - x, fy + y) for x, y in reversed(half[1:-1])]
    return right + left


def head_path():
    return smooth_path(head_points(), tension=0.95)


def draw_face(doc, skin=SKIN):
    """Head with ears and nose; eyes, brows and mouth are separate layers."""
    fx, fy = FACE
    ol = outline_of(skin)
    out = []
    for s in (-1, 1):
        ex = fx + s * 54
        out.append(shape(smooth_path([(ex - 6 * s, fy - 12), (ex + 6 * s, fy - 14), (ex + 9 * s, fy + 2),
                                      (ex + 3 * s, fy + 16), (ex - 5 * s, fy + 14)]), skin, ol, 1.4))
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(ex + 1 * s), fmt(fy - 8), fmt(ex + 5 * s), fmt(fy),
                                                  fmt(ex + 1 * s), fmt(fy + 9)), shade(skin, -0.2), 1.0))
    face = doc.rad([(0, shade(skin, 0.14)), (0.7, skin), (1, shade(skin, -0.08))], 0.45, 0.42, 0.62)
    out.append(shape(head_path(), face, ol, 1.5))
    # nose: a soft shadow stroke and a tiny tip highlight
    out.append(line("M%s %s Q%s %s %s %s" % (fmt(fx + 4), fmt(fy + 8), fmt(fx + 7), fmt(fy + 19),
                                              fmt(fx + 2), fmt(fy + 23)), shade(skin, -0.28), 1.3))
    out.append(ellipse(fx + 1, fy + 20, 3.2, 2.0, "#ffffff", opacity=0.35))
    out.append(line("M%s %s Q%s %s %s %s" % (fmt(fx - 4), fmt(fy + 24), fmt(fx), fmt(fy + 26), fmt(fx + 4),
                                              fmt(fy + 24)), shade(skin, -0.22), 1.0, opacity=0.8))
    doc.add(group(out))


def eye_shape(side):
    """Almond eye outline, side -1 = viewer's left."""
    fx, fy = FACE
    cx, cy = fx + side * EYE_DX, fy + EYE_Y
    s = side * EYE_S
    e = EYE_S
    # inner corner near the nose, outer corner a little higher
    pts = [(cx - 15 * s, cy + 3 * e), (cx - 8 * s, cy - 9 * e), (cx + 3 * s, cy - 12.5 * e), (cx + 13 * s, cy - 8 * e),
           (cx + 18 * s, cy - 1 * e), (cx + 12 * s, cy + 8 * e), (cx + 1 * s, cy + 11.5 * e), (cx - 9 * s, cy + 9 * e)]
    return smooth_path(pts, tension=0.95)


def upper_lid(side, lift=0.0):
    fx, fy = FACE
    cx, cy = fx + side * EYE_DX, fy + EYE_Y
    s = side * EYE_S
    e = EYE_S
    return "M%s %s C%s %s %s %s %s %s" % (fmt(cx - 15.5 * s), fmt(cy + 3 * e), fmt(cx - 9 * s), fmt(cy - (13 + lift) * e),
                                         fmt(cx + 9 * s), fmt(cy - (16 + lift) * e), fmt(cx + 18.5 * s),
                                         fmt(cy - (1.5 + lift * 0.5) * e))


def draw_eyes_base(doc, skin=SKIN):
    out = []
    for s in (-1, 1):
        white = doc.lin([(0, "#e6e1ee"), (0.35, "#ffffff"), (1, "#fbf8fc")])
        out.append(shape(eye_shape(s), white, shade(skin, -0.3), 0.9))
        # lid crease
        fx, fy = FACE
        cx, cy = fx + s * EYE_DX, fy + EYE_Y
        e = EYE_S
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(cx - 10 * s * e), fmt(cy - 15 * e), fmt(cx + 3 * s * e), fmt(cy - 21 * e),
                                                  fmt(cx + 15 * s * e), fmt(cy - 12 * e)), shade(skin, -0.22), 1.0, opacity=0.7))
        out.append(line(upper_lid(s), "#5b3a48", 1.6))
    doc.add(group(out))


def iris_centre(side):
    fx, fy = FACE
    return (fx + side * EYE_DX + side * 1.0, fy + EYE_Y + 0.5)


def draw_iris(doc, colour, style=0):
    """Coloured iris with pupil and highlights, clipped to the eye whites."""
    out = []
    for s in (-1, 1):
        cx, cy = iris_centre(s)
        clip = doc.clip(el("path", d=eye_shape(s)))
        g = doc.rad([(0, shade(colour, 0.45)), (0.55, colour), (1, shade(colour, -0.35))], 0.5, 0.62, 0.6)
        e = EYE_S
        parts = [circle(cx, cy, 10.5 * e, g, stroke=shade(colour, -0.5), stroke_width=1.0)]
        if style % 3 == 1:   # ring detail
            parts.append(circle(cx, cy, 7.5 * e, "none", stroke=shade(colour, 0.35), stroke_width=0.8, opacity=0.8))
        if style % 3 == 2:   # radial flecks
            for k in range(10):
                a = math.radians(k * 36 + 8)
                parts.append(line("M%s %s L%s %s" % (fmt(cx + math.cos(a) * 5.5 * e), fmt(cy + math.sin(a) * 5.5 * e),
                                                     fmt(cx + math.cos(a) * 9 * e), fmt(cy + math.sin(a) * 9 * e)),
                                  shade(colour, 0.4), 0.7, opacity=0.8))
        parts.append(circle(cx, cy, 4.8 * e, "#2a1a2e"))
        parts.append(ellipse(cx + 0.0, cy - 10.5 * e, 14 * e, 5.0 * e, "#3a2340", opacity=0.22))   # lid shadow
        parts.append(circle(cx - 3.8 * s * e - 0.5, cy - 4.0 * e, 3.2 * e, "#ffffff", opacity=0.95))
        parts.append(circle(cx + 3.6 * s * e, cy + 4.0 * e, 1.5 * e, "#ffffff", opacity=0.8))
        out.append(group(parts, clip_path=clip))
    doc.add(group(out))


# The mouth smiles lightly: its corners sit higher than the middle of the lips' line.
SMILE = 3.0


def mouth_path(full=0.0):
    fx, fy = FACE
    cx, cy = fx + 1.0, fy + 38.0
    w = 12.5 + full
    up = 4.8 + full * 0.4
    dn = 5.6 + full * 0.6
    c = cy - SMILE   # the corners
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        fmt(cx - w), fmt(c),
        fmt(cx - w * 0.55), fmt(cy - up), fmt(cx - w * 0.3), fmt(cy - up - 1.2), fmt(cx), fmt(cy - up * 0.45),
        fmt(cx + w * 0.3), fmt(cy - up - 1.2), fmt(cx + w * 0.55), fmt(cy - up), fmt(cx + w), fmt(c),
        fmt(cx + w * 0.5), fmt(cy + dn * 1.35), fmt(cx - w * 0.5), fmt(cy + dn * 1.35), fmt(cx - w), fmt(c)))


def mouth_line(full=0.0):
    fx, fy = FACE
    cx, cy = fx + 1.0, fy + 38.0
    w = 12.5 + full
    return "M%s %s Q%s %s %s %s" % (fmt(cx - w + 1), fmt(cy - SMILE + 0.2), fmt(cx), fmt(cy + 3.2), fmt(cx + w - 1),
                                    fmt(cy - SMILE + 0.2))


def draw_mouth(doc, skin=SKIN):
    base = mix_lip(skin)
    g = doc.lin([(0, shade(base, -0.05)), (1, shade(base, 0.1))])
    doc.add(group([shape(mouth_path(), g, shade(base, -0.3), 0.8),
                   line(mouth_line(), shade(base, -0.45), 1.0),
                   ellipse(FACE[0] + 3.0, FACE[1] + 43.0, 4.0, 1.4, "#ffffff", opacity=0.35)]))


def mix_lip(skin):
    from svg import mix
    return mix(skin, "#e48a9a", 0.55)


def new_doc():
    return Doc(*BOX)
