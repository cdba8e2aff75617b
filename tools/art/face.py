"""The head on the rig: face and ears, the eyes' whites and lids, the irises (the eye-colour
items), the natural lips, and the closed lids she blinks with. Lit from the upper left."""
import math

import cel
import rig
from svg import circle, el, ellipse, fmt, group, line, mix, outline_of, shade, smooth_path, tapered_limb

FX, FY = rig.FACE
LID_INK = "#3a2432"   # the upper lid's line


def _ear(side):
    s = side
    ex = FX + s * 49
    return smooth_path([(ex - 5 * s, FY - 12), (ex + 4 * s, FY - 15), (ex + 8.5 * s, FY - 3), (ex + 6 * s, FY + 10),
                        (ex - 1 * s, FY + 16), (ex - 5 * s, FY + 12)], tension=0.8)


def face_skin(doc, skin):
    """The head's skin in its tones (also what the closed lids are cut from)."""
    hi, base, sh, deep = cel.skin_tones(skin)
    head = rig.head_path()
    return "".join([el("path", d=head, fill=base), cel.crescent(doc, head, sh, 7.5),
                    cel.crescent(doc, head, hi, 3.0, towards_light=True)])


def draw_face(doc, skin=None):
    """Head with ears and nose; eyes, brows and mouth are separate layers."""
    skin = skin or rig.skin()
    hi, base, sh, deep = cel.skin_tones(skin)
    ol = outline_of(skin)
    out = []
    for s in (-1, 1):
        ear = _ear(s)
        out.append(el("path", d=ear, fill=base if s < 0 else sh, stroke=ol, stroke_width=1.5, stroke_linejoin="round"))
        ex = FX + s * 50
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(ex + 1 * s), fmt(FY - 7), fmt(ex + 5 * s), fmt(FY + 1),
                                                  fmt(ex + 1.5 * s), fmt(FY + 9)), deep, 1.1))
    head = rig.head_path()
    out.append(el("path", d=head, fill="none", stroke=ol, stroke_width=3.2, stroke_linejoin="round"))
    out.append(face_skin(doc, skin))
    # a natural flush on the cheeks
    for s in (-1, 1):
        g = doc.rad([(0, mix(skin, "#ff8a9a", 0.5), 0.42), (1, mix(skin, "#ff8a9a", 0.5), 0.0)])
        out.append(ellipse(FX + s * 33, FY + 23, 15, 8.5, g))
    # nose: the shadow under its tip and on its far side, a little light on the tip
    out.append(el("path", d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(FX + 1), fmt(FY + 24.5), fmt(FX + 5.5), fmt(FY + 24.5), fmt(FX + 7), fmt(FY + 20),
        fmt(FX + 5), fmt(FY + 23), fmt(FX + 1), fmt(FY + 24.5)), fill=sh))
    out.append(line("M%s %s Q%s %s %s %s" % (fmt(FX + 4), fmt(FY + 9), fmt(FX + 6.5), fmt(FY + 16), fmt(FX + 6),
                                              fmt(FY + 20.5)), sh, 1.3))
    out.append(line("M%s %s Q%s %s %s %s" % (fmt(FX - 3), fmt(FY + 24), fmt(FX + 1), fmt(FY + 26.2), fmt(FX + 5),
                                              fmt(FY + 24.2)), deep, 1.1))
    out.append(ellipse(FX + 0.5, FY + 20.5, 2.2, 1.4, hi))
    doc.add(group(out))


# ----- eyes ---------------------------------------------------------------------------------

def lid_band(side, thick=2.6, flick=3.0):
    """The upper lid's dark line as a shape: thin at the inner corner, heavier towards the
    outer corner, ending in a small flick."""
    pts = rig.eye_points(side)[:6]
    s = 1 if side > 0 else -1
    e = rig.EYE_S
    n = len(pts)
    top = []
    for i, (x, y) in enumerate(pts):
        t = i / (n - 1)
        top.append((x + s * 0.4 * t, y - (0.5 + thick * t ** 0.8) * e))
    ox, oy = pts[-1]
    tip = (ox + s * flick * e, oy - 2.2 * e)
    return smooth_path(list(pts) + [tip] + list(reversed(top)), tension=0.55)


def lash(x0, y0, ang, ln, s, width=1.25):
    """One lash: a thin curved tapered stroke from its root on the lid outwards."""
    a = math.radians(ang)
    x1, y1 = x0 + math.cos(a) * ln, y0 + math.sin(a) * ln
    mx, my = x0 + math.cos(a) * ln * 0.5 - s * ln * 0.12, y0 + math.sin(a) * ln * 0.5 - ln * 0.1
    pts = [(x0, y0), (mx, my), (x1, y1)]
    return smooth_path(tapered_limb(pts, [width, width * 0.6, 0.15]), tension=0.8)


def draw_eyes_base(doc, skin=None):
    skin = skin or rig.skin()
    hi, base, sh, deep = cel.skin_tones(skin)
    out = []
    e = rig.EYE_S
    for s in (-1, 1):
        cx, cy = rig.eye_centre(s)
        eye = rig.eye_shape(s)
        # the white, in the lid's shadow at its top
        out.append(group([el("path", d=eye, fill="#d8cce8"),
                          el("path", d=eye, fill="#fdfbff", transform="translate(0 %s)" % fmt(5.5 * e))],
                         clip_path=doc.clip(el("path", d=eye))))
        # the crease of the lid and the skin's shadow above the eye
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(cx - 10 * s * e), fmt(cy - 15.5 * e), fmt(cx + 4 * s * e),
                                                  fmt(cy - 19.5 * e), fmt(cx + 16 * s * e), fmt(cy - 11 * e)), sh, 1.3))
        # the lower lid: a soft line under the outer part, a pink inner corner
        lower = rig.eye_points(s)[6:]
        out.append(line(smooth_path([lower[0], lower[1], lower[2]], closed=False), mix(LID_INK, skin, 0.45), 1.1))
        ix, iy = rig.eye_points(s)[0]
        out.append(ellipse(ix + s * 1.5, iy + 0.5, 2.0, 1.5, "#f0a8b0"))
        out.append(el("path", d=lid_band(s), fill=LID_INK))
        # a few short lashes at the outer corner, so the bare eye reads as an eye
        lid = rig.eye_points(s)[:6]
        for k, t in enumerate((0.72, 0.86, 0.97)):
            i = min(4, int(t * 5))
            f = t * 5 - i
            x0 = lid[i][0] + (lid[i + 1][0] - lid[i][0]) * f
            y0 = lid[i][1] + (lid[i + 1][1] - lid[i][1]) * f - 2.0 * e
            out.append(el("path", d=lash(x0, y0, -90 + s * (50 + 30 * t), 4.2 * e, s, 1.0), fill=LID_INK))
    doc.add(group(out))


def draw_iris(doc, colour, style=0):
    """Coloured iris with pupil and highlights, clipped to the eye whites."""
    out = []
    e = rig.EYE_S
    hi, base, sh, deep = cel.tones(colour)
    for s in (-1, 1):
        cx, cy = rig.iris_centre(s)
        r = 11.6 * e
        clip = doc.clip(el("path", d=rig.eye_shape(s)))
        iris = doc.clip(el("circle", cx=cx, cy=cy, r=r))
        inner = [circle(cx, cy, r, base)]
        # the light the iris gathers low down, the lid's shadow over its top
        inner.append(circle(cx + 1.0, cy + 6.5 * e, 7.8 * e, shade(colour, 0.32)))
        inner.append(circle(cx + 1.0, cy + 7.5 * e, 4.6 * e, shade(colour, 0.55)))
        inner.append(ellipse(cx, cy - 9.5 * e, r * 1.25, 7.0 * e, deep))
        if style % 3 == 1:   # a ring
            inner.append(circle(cx, cy, 7.8 * e, "none", stroke=shade(colour, 0.45), stroke_width=1.0, opacity=0.9))
        if style % 3 == 2:   # flecks
            for k in range(12):
                a = math.radians(k * 30 + 10)
                inner.append(line("M%s %s L%s %s" % (fmt(cx + math.cos(a) * 6.2 * e), fmt(cy + math.sin(a) * 6.2 * e),
                                                     fmt(cx + math.cos(a) * 9.8 * e), fmt(cy + math.sin(a) * 9.8 * e)),
                                  shade(colour, 0.45), 0.8, opacity=0.85))
        parts = [group(inner, clip_path=iris),
                 circle(cx, cy, r, "none", stroke=mix(colour, "#2a1a2e", 0.6), stroke_width=1.3),
                 ellipse(cx, cy + 0.5, 4.6 * e, 5.4 * e, "#2a1a2e"),
                 # highlights: the same light for both eyes
                 ellipse(cx - 4.4 * e, cy - 4.6 * e, 3.4 * e, 3.9 * e, "#ffffff"),
                 circle(cx + 4.6 * e, cy + 4.2 * e, 1.5 * e, "#ffffff", opacity=0.9),
                 circle(cx - 1.0 * e, cy - 6.8 * e, 1.0 * e, "#ffffff", opacity=0.85)]
        out.append(group(parts, clip_path=clip))
    doc.add(group(out))


# ----- blink ----------------------------------------------------------------------------------

def lid_patch(side):
    """What the closed upper lid covers: the eye's opening and the lashes' roots above it."""
    cx, cy = rig.eye_centre(side)
    s = (1 if side > 0 else -1) * rig.EYE_S
    e = rig.EYE_S
    pts = [(-18.5, 2.5), (-14.5, -14.5), (-2.0, -21.5), (11.0, -20.5), (21.5, -11.0), (23.5, 1.5), (17.0, 9.0),
           (5.0, 12.2), (-6.0, 12.0), (-14.5, 8.5)]
    return smooth_path([(cx + x * s, cy + y * e) for x, y in pts], tension=0.9)


def draw_lids(doc, skin=None):
    """Both eyes shut: the skin of the lids over the eyes and lashes, a closed lash line."""
    skin = skin or rig.skin()
    hi, base, sh, deep = cel.skin_tones(skin)
    e = rig.EYE_S
    out = []
    for s in (-1, 1):
        cx, cy = rig.eye_centre(s)
        patch = lid_patch(s)
        # Why a feathered edge: the lids lie on the face's own skin, and a hard cut would show
        # as a faint ring wherever the two pictures' edge pixels round differently
        feather = doc.mask(el("path", d=patch, fill="#ffffff", filter=doc.blur(1.2)))
        out.append(group(face_skin(doc, skin), mask=feather))
        # the lid's fold and the lashes closed along a downward curve
        out.append(line("M%s %s Q%s %s %s %s" % (fmt(cx - 12 * s * e), fmt(cy - 6 * e), fmt(cx + 3 * s * e),
                                                  fmt(cy - 9 * e), fmt(cx + 16 * s * e), fmt(cy - 3 * e)), sh, 1.2))
        d = "M%s %s Q%s %s %s %s" % (fmt(cx - 15 * s * e), fmt(cy + 1 * e), fmt(cx + 1 * s * e), fmt(cy + 9.5 * e),
                                     fmt(cx + 17.5 * s * e), fmt(cy + 0.5 * e))
        out.append(line(d, LID_INK, 2.6))
        for k, (t, ln) in enumerate(((0.62, 3.5), (0.78, 4.5), (0.92, 5.2))):
            x = cx + s * e * (-15 + 32.5 * t)
            y = cy + e * (1 + 8.5 * math.sin(math.pi * t) * 0.9)
            out.append(line("M%s %s l%s %s" % (fmt(x), fmt(y), fmt(s * ln * 0.55 * e), fmt(ln * 0.8 * e)), LID_INK, 1.2))
    doc.add(group(out))


# ----- mouth ----------------------------------------------------------------------------------
# A light smile: the corners sit a little higher than the middle of the lips' line.

def _lip_geometry(full):
    cx, cy = rig.mouth_centre()
    w = 11.5 + full
    corner = cy - 1.6
    return cx, cy, w, corner


def upper_lip_path(full=0.0):
    cx, cy, w, c = _lip_geometry(full)
    up = 4.8 + full * 0.5
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s "
            "Q%s %s %s %s Q%s %s %s %s Z" % (
                fmt(cx - w), fmt(c),
                fmt(cx - w * 0.7), fmt(cy - up * 0.55), fmt(cx - w * 0.45), fmt(cy - up), fmt(cx - w * 0.26), fmt(cy - up),
                fmt(cx - w * 0.12), fmt(cy - up), fmt(cx - w * 0.06), fmt(cy - up * 0.72), fmt(cx), fmt(cy - up * 0.72),
                fmt(cx + w * 0.06), fmt(cy - up * 0.72), fmt(cx + w * 0.12), fmt(cy - up), fmt(cx + w * 0.26), fmt(cy - up),
                fmt(cx + w * 0.45), fmt(cy - up), fmt(cx + w * 0.7), fmt(cy - up * 0.55), fmt(cx + w), fmt(c),
                fmt(cx + w * 0.5), fmt(cy - 0.6), fmt(cx), fmt(cy + 0.6),
                fmt(cx - w * 0.5), fmt(cy - 0.6), fmt(cx - w), fmt(c)))


def lower_lip_path(full=0.0):
    cx, cy, w, c = _lip_geometry(full)
    dn = 6.2 + full * 0.6
    return ("M%s %s Q%s %s %s %s Q%s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        fmt(cx - w), fmt(c),
        fmt(cx - w * 0.5), fmt(cy - 0.6), fmt(cx), fmt(cy + 0.6),
        fmt(cx + w * 0.5), fmt(cy - 0.6), fmt(cx + w), fmt(c),
        fmt(cx + w * 0.8), fmt(cy + dn * 0.7), fmt(cx + w * 0.35), fmt(cy + dn), fmt(cx), fmt(cy + dn),
        fmt(cx - w * 0.35), fmt(cy + dn), fmt(cx - w * 0.8), fmt(cy + dn * 0.7), fmt(cx - w), fmt(c)))


def mouth_path(full=0.0):
    """The whole mouth (both lips), for what paints over it."""
    return upper_lip_path(full) + lower_lip_path(full)


def mouth_line(full=0.0):
    cx, cy, w, c = _lip_geometry(full)
    return "M%s %s Q%s %s %s %s Q%s %s %s %s" % (fmt(cx - w + 0.5), fmt(c + 0.2), fmt(cx - w * 0.5), fmt(cy - 0.4),
                                                 fmt(cx), fmt(cy + 0.7), fmt(cx + w * 0.5), fmt(cy - 0.4),
                                                 fmt(cx + w - 0.5), fmt(c + 0.2))


def draw_lips(doc, colour, gloss=0.5, full=0.0, glitter=None):
    """Both lips in one colour's tones: the upper lip in shadow, the lower one catching light."""
    hi, base, sh, deep = cel.tones(colour)
    up, lo = upper_lip_path(full), lower_lip_path(full)
    ol = mix(colour, "#3a2340", 0.35)
    cx, cy = rig.mouth_centre()
    # Why the upper lip is mostly the colour itself: a lipstick's picture must read as its
    # shade (its tool is drawn in it), so the shadow only lines the top lip's lower edge
    out = [el("path", d=up + lo, fill="none", stroke=ol, stroke_width=0.9, stroke_linejoin="round"),
           el("path", d=lo, fill=base), el("path", d=up, fill=base),
           el("path", d=up, fill=sh, clip_path=cel.outside(doc, up, 0, -1.6)),
           cel.crescent(doc, lo, sh, 1.2),
           line(mouth_line(full), deep, 1.1)]
    if gloss:
        out.append(el("path", d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            fmt(cx - 5), fmt(cy + 3.2), fmt(cx), fmt(cy + 1.8), fmt(cx + 5), fmt(cy + 3.0),
            fmt(cx), fmt(cy + 4.4), fmt(cx - 5), fmt(cy + 3.2)), fill="#ffffff", opacity=min(1.0, gloss + 0.2)))
        out.append(ellipse(cx - 4.5, cy - 3.0, 1.8, 0.7, "#ffffff", opacity=gloss * 0.7))
    if glitter:
        for x, y, r in glitter:
            out.append(circle(cx + x, cy + y, r, "#ffffff", opacity=0.9))
    return group(out)


def draw_mouth(doc, skin=None):
    skin = skin or rig.skin()
    doc.add(draw_lips(doc, mix(skin, "#e0808e", 0.5), gloss=0.25))
