"""The bare figure on the rig: legs, torso and neck, arms and hands with fingers, in cel tones.

The body is one silhouette: every part's outline is drawn first and every fill over it, so no
line shows where the neck meets the shoulders or a leg the hips. Only where a part lies in
front of another (a hand on the hip, a forearm over the waist) is its edge drawn again.
"""
import math

import cel
import rig
from svg import circle, el, ellipse, fmt, group, line, mix, outline_of, shade, smooth_path, tapered_limb

SW = 1.7   # outline width of the figure


def _finger(p, a0, b0, length, angle, width, curl=0.0):
    """A finger from its knuckle (a0, b0) in the hand frame, `angle` degrees off the hand's
    length towards the thumb, bending by `curl` degrees per joint. Returns (closed path,
    the two side lines as open paths)."""
    pts = [(a0, b0)]
    a, b = a0, b0
    ang = math.radians(angle)
    for k in range(3):
        seg = length / 3.0
        a += math.cos(ang) * seg
        b += math.sin(ang) * seg
        pts.append((a, b))
        ang += math.radians(curl)
    centre = [p(x, y) for x, y in pts]
    ws = [width, width * 0.96, width * 0.86, width * 0.72]
    outline = tapered_limb(centre, ws)
    n = len(centre)
    left, right = outline[:n], outline[n + 1:n + 1 + n]
    tip = centre[-1]
    return smooth_path(outline, tension=0.7), (left, right), tip


def _open_line(points):
    return smooth_path(points, closed=False, tension=0.7)


def hand_parts(side):
    """(palm path, fingers [(path, sides, tip)], thumb or None, knuckle lines) of one hand."""
    kind = rig.hand_kind(side)
    p = rig.hand_frame(side)
    fingers, thumb = [], None
    if kind == "grip":
        palm = [(-1, -5.6), (5, -6.8), (11, -7.2), (15.5, -6.0), (16.5, 0.0), (15.5, 6.4), (10, 7.4), (4, 7.0),
                (-1, 5.6)]
        # fingers closed round the handle: four rounded knuckles side by side
        for b, ln in ((-4.9, 8.4), (-1.6, 9.2), (1.7, 9.0), (4.9, 8.0)):
            fingers.append(_finger(p, 12.0, b, ln, 0.0, 1.85, curl=-6.0 if b < 0 else 6.0))
        thumb = _finger(p, 3.0, 6.0, 13.0, 34.0, 2.3, curl=-26.0)
    else:
        palm = [(-1, -5.6), (6, -6.6), (12.5, -6.4), (14.5, -3.8), (14.5, 4.6), (12, 6.4), (5, 6.8), (-1, 5.6)]
        if kind == "hip":
            spec = ((-4.5, 8.8, -7, 10), (-1.5, 10.6, -2, 9), (1.5, 10.2, 2, 8), (4.5, 8.6, 6, 7))
            thumb = None   # behind the hip
        elif kind == "wave":
            spec = ((-4.4, 10.0, -14, 3), (-1.5, 11.6, -5, 2), (1.4, 11.2, 4, 2), (4.2, 9.0, 13, 2))
            thumb = _finger(p, 2.0, 5.6, 11.0, 58.0, 2.3, curl=-14.0)
        else:   # open, hanging relaxed
            spec = ((-4.4, 8.6, -5, 14), (-1.5, 10.4, -1, 13), (1.4, 10.0, 2, 12), (4.2, 8.8, 5, 11))
            thumb = _finger(p, 3.0, 5.8, 11.5, 24.0, 2.3, curl=8.0)
        for b, ln, ang, curl in spec:
            fingers.append(_finger(p, 13.0, b, ln, ang, 1.6, curl=curl))
    palm_d = smooth_path([p(a, b) for a, b in palm], tension=0.85)
    return palm_d, fingers, thumb


def hand_paths(side):
    palm, fingers, thumb = hand_parts(side)
    return [palm] + [f[0] for f in fingers] + ([thumb[0]] if thumb else [])


def draw_hand(doc, side, tone, ol, wrist_edge=True):
    """One hand in cel tones with lines between the fingers; `wrist_edge` False leaves the
    wrist end open (a hand drawn again over clothes joins its forearm under them)."""
    hi, base, sh, deep = tone
    palm, fingers, thumb = hand_parts(side)
    parts = [palm] + [f[0] for f in fingers] + ([thumb[0]] if thumb else [])
    out = []
    edge = cel.outlines(parts, ol, SW * 0.8)
    if not wrist_edge:
        p = rig.hand_frame(side)
        keep = smooth_path([p(1.5, -14), p(40, -14), p(40, 14), p(1.5, 14)], tension=0.0)
        edge = group(edge, clip_path=doc.clip(el("path", d=keep)))
    out += [edge, cel.fills(parts, base)]
    for d in parts:
        out.append(cel.crescent(doc, d, sh, 2.6))
    # the lines between fingers (their sides), the thumb's edge over the palm
    for _, (left, right), _ in fingers:
        out.append(line(_open_line(left[1:]), ol, 0.75, opacity=0.85))
        out.append(line(_open_line(right[1:]), ol, 0.75, opacity=0.85))
    if thumb:
        out.append(shape_outline(thumb[0], ol, 0.8))
    # nails on fingers seen from the back of the hand
    if rig.hand_kind(side) in ("hip", "open", "wave"):
        for _, _, tip in fingers:
            out.append(circle(tip[0], tip[1], 1.05, shade(base, 0.5), opacity=0.9))
    return group(out)


def shape_outline(d, colour, sw):
    return el("path", d=d, fill="none", stroke=colour, stroke_width=sw, stroke_linejoin="round")


def draw_body(doc, skin=None, underwear="#fbe9f2"):
    """The bare figure with a soft bodysuit; no head (the face layer draws that)."""
    skin = skin or rig.skin()
    tone = cel.skin_tones(skin)
    hi, base, sh, deep = tone
    ol = outline_of(skin)
    back = [rig.torso_path(), rig.neck_path()]
    legs = []
    for s in (-1, 1):
        legs += [smooth_path(rig.leg_outline(s)), rig.foot_path(s)]
    arms = [smooth_path(rig.arm_outline(s), tension=0.8) for s in (-1, 1)]
    hands = [d for s in (-1, 1) for d in hand_paths(s)]
    out = [cel.union(legs + back + arms + hands, base, ol, SW)]
    # tones, back to front
    for s in (-1, 1):
        lg = smooth_path(rig.leg_outline(s))
        out.append(cel.crescent(doc, lg, sh, 8.0))
        out.append(cel.crescent(doc, lg, hi, 2.6, towards_light=True))
        out.append(cel.crescent(doc, rig.foot_path(s), sh, 3.0))
        # the knee and the shin's light
        kx, ky = rig.leg(s)["points"][2]
        out.append(line("M%s %s q%s %s %s %s" % (fmt(kx - 5), fmt(ky + 2), fmt(5), fmt(4), fmt(10), fmt(0)), sh, 1.1))
    torso = rig.torso_path()
    # the torso's tones stop at the arms (they lie over its shoulders)
    off_arms = doc.clip(el("path", d=cel.BIG + "".join(arms), clip_rule="evenodd"))
    out.append(group([cel.crescent(doc, torso, sh, 9.0), cel.crescent(doc, torso, hi, 3.0, towards_light=True)],
                     clip_path=off_arms))
    # the neck over the torso's tones (so the top of the torso leaves no line across it), and
    # the head's shadow on the neck, in the shape of the jaw
    out.append(el("path", d=rig.neck_path(), fill=base))
    out.append(el("path", d=rig.head_path(), fill=sh, transform="translate(3 13)",
                  clip_path=doc.clip(el("path", d=rig.neck_path()))))
    out.append(cel.crescent(doc, rig.neck_path(), sh, 5.0))
    # collarbones and the hollow of the throat
    out.append(line("M-36 -247 Q-22 -241 -10 -244", sh, 1.4))
    out.append(line("M2 -244 Q14 -241 28 -247", sh, 1.4))
    # the bodysuit: a bandeau and shorts
    uhi, ub, ush, _ = cel.tones(underwear)
    uol = outline_of(underwear)
    top = smooth_path([(-52, -206), (0, -201), (52, -206), (49, -178), (0, -170), (-49, -178)], tension=0.5)
    shorts = smooth_path([(-53, -66), (0, -61), (53, -66), (56, -38), (41, -22), (10, -12), (-10, -12), (-41, -22),
                          (-56, -38)], tension=0.6)
    for d in (top, shorts):
        out.append(el("path", d=d, fill=ub, stroke=uol, stroke_width=1.4, stroke_linejoin="round"))
        out.append(cel.crescent(doc, d, ush, 7.0))
    out.append(line("M-34 -198 Q0 -192 34 -198", uhi, 2.2))
    out.append(line("M-2 -178 Q0 -186 2 -194", ush, 1.0))   # between the cups
    out.append(line("M-30 -30 Q-12 -24 0 -14 Q12 -24 30 -30", ush, 1.0))
    out.append(line("M-1 -100 q1 3 0 5", sh, 1.2))           # navel
    # arms and hands in front of the torso; on the shoulders the torso's own tones go on (no
    # arc where an arm's rounded end lies under the shoulder)
    above_armpits = doc.clip(el("rect", x=-300.0, y=-600.0, width=600.0, height=396.0))
    off_shoulders = doc.mask(el("rect", x=-300.0, y=-600.0, width=600.0, height=1000.0, fill="#ffffff") +
                             el("path", d=torso, fill="#000000", clip_path=above_armpits))
    for s in (-1, 1):
        a = smooth_path(rig.arm_outline(s), tension=0.8)
        out.append(group([cel.crescent(doc, a, sh, 6.0), cel.crescent(doc, a, hi, 2.2, towards_light=True)],
                         mask=off_shoulders))
        ex, ey = rig.arm(s)["points"][2]
        out.append(line("M%s %s q%s %s %s %s" % (fmt(ex - 4 * s), fmt(ey - 1), fmt(3 * s), fmt(3), fmt(7 * s), fmt(1)),
                        sh, 1.0))
    # where a forearm or hand lies over the torso, its edge shows
    low = doc.clip(el("path", d=torso))
    lower_body = doc.clip(el("rect", x=-200.0, y=-192.0, width=400.0, height=200.0))
    over = []
    for s in (-1, 1):
        over.append(shape_outline(smooth_path(rig.arm_outline(s), tension=0.8), ol, SW))
        for d in hand_paths(s):
            over.append(shape_outline(d, ol, SW))
    out.append(group([group(over, clip_path=low)], clip_path=lower_body))
    for s in (-1, 1):
        out.append(draw_hand(doc, s, tone, ol, wrist_edge=False))
    doc.add(group(out))


def draw_front_hands(doc, skin=None):
    """The hands that lie over clothes and bags, drawn again above them: the fingers closed
    round a bag's handle and a hand resting on the hip (the same as the body's own)."""
    skin = skin or rig.skin()
    tone = cel.skin_tones(skin)
    ol = outline_of(skin)
    out = []
    for s in (-1, 1):
        kind = rig.hand_kind(s)
        if kind == "grip":
            out.append(_grip_fingers(doc, s, tone, ol))
        elif kind == "hip":
            out.append(draw_hand(doc, s, tone, ol, wrist_edge=False))
    doc.add(group(out))


def _grip_fingers(doc, side, tone, ol):
    """The closed fingers and the thumb of a hand holding a handle (what lies in front of it)."""
    hi, base, sh, deep = tone
    _, fingers, thumb = hand_parts(side)
    parts = [f[0] for f in fingers] + [thumb[0]]
    out = [cel.union(parts, base, ol, SW * 0.8)]
    for d in parts:
        out.append(cel.crescent(doc, d, sh, 2.4))
    for _, (left, right), _ in fingers:
        out.append(line(_open_line(left[1:]), ol, 0.75, opacity=0.85))
        out.append(line(_open_line(right[1:]), ol, 0.75, opacity=0.85))
    out.append(shape_outline(thumb[0], ol, 0.8))
    return group(out)


def silhouette():
    """Every path of the bare body (for masks): torso, neck, arms, hands, legs, feet."""
    parts = [rig.torso_path(), rig.neck_path()]
    for s in (-1, 1):
        parts.append(smooth_path(rig.arm_outline(s), tension=0.8))
        parts += hand_paths(s)
        parts.append(smooth_path(rig.leg_outline(s)))
        parts.append(rig.foot_path(s))
    return parts
