"""Screen art: logo, backgrounds, buttons, frames, icons, badges and small effects.

Each function returns (Doc, width, height); sizes are design-screen pixels (540x960 screen)."""
import math

from svg import (Doc, circle, el, ellipse, flower, fmt, group, heart_path, line, mix, outline_of, poly_path, rng,
                 rounded_star_path, shade, shape, smooth_path, sparkle_path, star_points)

PINK = "#ff9ec4"
LILAC = "#c7a6ff"
MINT = "#8fe0c4"
PEACH = "#ffc09a"
SKY = "#9fd0ff"
LEMON = "#ffe08a"
CORAL = "#ff8f9a"
CREAM = "#fff7f2"
PLUM = "#7a4a7e"
TEXT = "#6b3f73"
FONT = "DejaVu Sans"


def text(x, y, s, size, fill, stroke=None, sw=0.0, weight="bold", anchor="middle", **kw):
    esc = s.replace("&", "&amp;").replace("<", "&lt;")
    a = dict(x=float(x), y=float(y), font_family=FONT, font_size=float(size), font_weight=weight, text_anchor=anchor,
             fill=fill)
    if stroke:
        a.update(stroke=stroke, stroke_width=float(sw), stroke_linejoin="round", paint_order="stroke")
    a.update(kw)
    return el("text", esc, **a)


def rrect(x, y, w, h, r, fill, **kw):
    return el("rect", x=float(x), y=float(y), width=float(w), height=float(h), rx=float(r), ry=float(r), fill=fill, **kw)


def glossy_disc(doc, cx, cy, r, colour):
    """A round candy button base: rim, gradient face, top gloss."""
    rim = shade(colour, -0.3)
    face = doc.lin([(0, shade(colour, 0.35)), (0.6, colour), (1, shade(colour, -0.12))])
    return "".join([
        circle(cx, cy + 3, r, shade(colour, -0.45), opacity=0.35),
        circle(cx, cy, r, rim),
        circle(cx, cy, r - 4, face),
        ellipse(cx, cy - r * 0.42, r * 0.62, r * 0.32, "#ffffff", opacity=0.38),
    ])


# ----- glyphs (drawn in a 100 x 100 box, white) -------------------------------------------------

def glyph(kind, fill="#ffffff"):
    g = []
    if kind == "settings":
        pts = []
        for i in range(16):
            r = 38 if i % 2 == 0 else 29
            a = math.radians(i * 22.5)
            pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
        g.append(el("path", d=smooth_path(pts, tension=0.25) + " M50 37 A13 13 0 1 0 50.01 37Z", fill=fill,
                    fill_rule="evenodd"))
    elif kind == "store":   # a shopping cart
        g.append(line("M12 22 L24 22 L34 64 L76 64", fill, 8.0))
        g.append(el("path", d="M28 32 L84 32 L76 56 L34 56 Z", fill=fill, stroke=fill, stroke_width=5.0,
                    stroke_linejoin="round"))
        g.append(circle(38, 78, 7.5, fill))
        g.append(circle(70, 78, 7.5, fill))
    elif kind == "back" or kind == "prev":
        g.append(line("M60 24 L34 50 L60 76", fill, 13.0))
    elif kind == "next":
        g.append(line("M40 24 L66 50 L40 76", fill, 13.0))
    elif kind == "close":
        g.append(line("M30 30 L70 70 M70 30 L30 70", fill, 13.0))
    elif kind == "camera":
        g.append(rrect(16, 32, 68, 48, 10, fill))
        g.append(rrect(36, 24, 28, 14, 5, fill))
        g.append(circle(50, 56, 15, shade(PEACH, -0.2)))
        g.append(circle(50, 56, 9, fill))
        g.append(circle(72, 42, 3.5, shade(PEACH, -0.2)))
    elif kind == "gallery":
        g.append(rrect(18, 24, 64, 52, 8, fill))
        g.append(el("path", d="M24 70 L42 48 L54 62 L62 54 L76 70 Z", fill=shade(LILAC, -0.15)))
        g.append(circle(64, 38, 6, shade(LEMON, -0.1)))
    elif kind == "menu":   # home
        g.append(el("path", d="M50 20 L84 50 L74 50 L74 80 L58 80 L58 62 L42 62 L42 80 L26 80 L26 50 L16 50 Z",
                    fill=fill, stroke=fill, stroke_width=4.0, stroke_linejoin="round"))
    elif kind in ("sound_on", "sound_off"):
        g.append(el("path", d="M18 40 L34 40 L54 22 L54 78 L34 60 L18 60 Z", fill=fill, stroke=fill, stroke_width=4.0,
                    stroke_linejoin="round"))
        if kind == "sound_on":
            g.append(line("M64 38 Q72 50 64 62", fill, 6.0))
            g.append(line("M72 28 Q86 50 72 72", fill, 6.0))
        else:
            g.append(line("M64 38 L84 62 M84 38 L64 62", fill, 7.0))
    elif kind in ("music_on", "music_off"):
        g.append(el("path", d="M40 24 L76 16 L76 62", fill="none", stroke=fill, stroke_width=7.0, stroke_linejoin="round"))
        g.append(line("M40 24 L40 70", fill, 7.0))
        g.append(ellipse(32, 72, 12, 9, fill, transform="rotate(-20 32 72)"))
        g.append(ellipse(68, 64, 12, 9, fill, transform="rotate(-20 68 64)"))
        if kind == "music_off":
            g.append(line("M18 18 L84 84", shade(CORAL, -0.25), 11.0))
            g.append(line("M18 18 L84 84", fill, 6.0))
    elif kind == "rate":
        g.append(el("path", d=rounded_star_path(50, 53, 38, 17), fill=fill))
    elif kind == "privacy":
        g.append(el("path", d="M50 16 L80 28 L78 52 Q74 74 50 86 Q26 74 22 52 L20 28 Z", fill=fill))
        g.append(line("M36 50 L47 61 L66 40", shade(SKY, -0.2), 8.0))
    elif kind == "more":
        for x, y in ((22, 22), (54, 22), (22, 54), (54, 54)):
            g.append(rrect(x, y, 24, 24, 7, fill))
    elif kind == "share":
        for x, y in ((30, 50), (70, 28), (70, 72)):
            g.append(circle(x, y, 11, fill))
        g.append(line("M30 50 L70 28 M30 50 L70 72", fill, 6.0))
    elif kind == "delete":
        g.append(rrect(28, 34, 44, 48, 6, fill))
        g.append(rrect(22, 24, 56, 8, 4, fill))
        g.append(rrect(42, 16, 16, 10, 3, fill))
        for x in (40, 50, 60):
            g.append(line("M%d 44 L%d 72" % (x, x), shade(CORAL, -0.2), 4.0))
    elif kind == "save":
        g.append(line("M50 18 L50 60", fill, 10.0))
        g.append(line("M32 44 L50 62 L68 44", fill, 10.0))
        g.append(line("M22 70 L22 80 L78 80 L78 70", fill, 8.0))
    elif kind == "done":
        g.append(line("M24 52 L43 71 L78 32", fill, 13.0))
    elif kind == "makeup":
        g.append(rrect(38, 52, 24, 32, 4, fill))
        g.append(el("path", d="M41 52 L41 30 Q50 14 59 24 L59 52 Z", fill=shade(PINK, -0.15), stroke=fill, stroke_width=3.0))
    elif kind == "dressup":
        g.append(el("path", d="M38 16 L44 30 L56 30 L62 16 L68 20 L62 40 L80 82 L20 82 L38 40 L32 20 Z", fill=fill,
                    stroke=fill, stroke_width=3.0, stroke_linejoin="round"))
    elif kind == "coins":
        g.append(circle(50, 50, 30, fill))
        g.append(el("path", d=rounded_star_path(50, 51, 16, 7), fill=shade(LEMON, -0.2)))
    elif kind == "rematch":
        g.append(el("path", d="M74 44 A26 26 0 1 0 70 66", fill="none", stroke=fill, stroke_width=9.0, stroke_linecap="round"))
        g.append(el("path", d="M64 30 L80 46 L60 52 Z", fill=fill, stroke=fill, stroke_width=3.0, stroke_linejoin="round"))
    elif kind == "play":
        g.append(el("path", d="M36 22 L78 50 L36 78 Z", fill=fill, stroke=fill, stroke_width=8.0, stroke_linejoin="round"))
    else:
        raise ValueError(kind)
    return "".join(g)


ICON_BUTTONS = {
    "settings": LILAC, "store": MINT, "back": PINK, "close": CORAL, "camera": PEACH, "gallery": LILAC,
    "menu": PINK, "sound_on": MINT, "sound_off": "#c9c3d6", "music_on": SKY, "music_off": "#c9c3d6",
    "rate": LEMON, "privacy": SKY, "more": PINK, "share": MINT, "delete": CORAL, "save": SKY, "next": LILAC,
    "prev": LILAC, "done": MINT, "makeup": PINK, "dressup": LILAC, "coins": LEMON, "rematch": PEACH,
}


def icon_button(kind, size=112):
    d = Doc(0, 0, size, size)
    col = ICON_BUTTONS[kind]
    c = size / 2
    d.add(glossy_disc(d, c, c - 2, c - 6, col))
    s = (size - 12) / 100 * 0.62
    g = glyph(kind)
    shadow_col = shade(col, -0.45)
    tr = "translate(%s %s) scale(%s)" % (fmt(c - 50 * s), fmt(c - 2 - 50 * s), fmt(s))
    d.add(group(g.replace('fill="#ffffff"', 'fill="%s"' % shadow_col).replace('stroke="#ffffff"', 'stroke="%s"' % shadow_col),
                transform="translate(0 2.5) " + tr, opacity=0.35))
    d.add(group(g, transform=tr))
    return d, size, size


def play_button():
    w, h = 300, 116
    d = Doc(0, 0, w, h)
    col = PINK
    d.add(rrect(6, 10, w - 12, h - 14, (h - 14) / 2, shade(col, -0.45), opacity=0.3))
    d.add(rrect(6, 4, w - 12, h - 14, (h - 14) / 2, shade(col, -0.3)))
    face = d.lin([(0, shade(col, 0.4)), (0.55, col), (1, shade(col, -0.1))])
    d.add(rrect(11, 9, w - 22, h - 24, (h - 24) / 2, face))
    d.add(rrect(30, 14, w - 60, 28, 14, "#ffffff", opacity=0.35))
    d.add(group(glyph("play"), transform="translate(36 24) scale(0.6)"))
    d.add(text(w / 2 + 22, h / 2 + 11, "PLAY", 40, "#ffffff", stroke=shade(col, -0.35), sw=6.0))
    return d, w, h


def generic_button(col, w=240, h=84):
    d = Doc(0, 0, w, h)
    r = (h - 10) / 2
    d.add(rrect(4, 8, w - 8, h - 10, r, shade(col, -0.45), opacity=0.3))
    d.add(rrect(4, 3, w - 8, h - 10, r, shade(col, -0.3)))
    face = d.lin([(0, shade(col, 0.38)), (0.55, col), (1, shade(col, -0.1))])
    d.add(rrect(8, 7, w - 16, h - 18, r - 4, face))
    d.add(rrect(26, 11, w - 52, 18, 9, "#ffffff", opacity=0.35))
    return d, w, h


def panel(w=128, h=128, corner=32, fill=CREAM, rim=PINK, dashed=True):
    d = Doc(0, 0, w, h)
    r = corner - 4
    d.add(rrect(2, 6, w - 4, h - 8, r, shade(rim, -0.4), opacity=0.25))
    d.add(rrect(2, 2, w - 4, h - 8, r, shade(rim, -0.2)))
    d.add(rrect(6, 6, w - 12, h - 16, r - 4, rim))
    d.add(rrect(11, 11, w - 22, h - 26, r - 9, d.lin([(0, "#ffffff"), (1, fill)])))
    if dashed:
        d.add(rrect(16, 16, w - 32, h - 36, max(2, r - 14), "none", stroke=shade(rim, 0.45), stroke_width=2.0,
                    stroke_dasharray="6 6"))
    return d, w, h


SELECTED_RING = "#ffb627"


def selected_frame(w=96, h=96, corner=28):
    """The ring around a chosen tab, item or tool: gold with a white edge, hollow (9-slice)."""
    d = Doc(0, 0, w, h)
    r = corner - 4
    d.add(rrect(1, 1, w - 2, h - 2, r + 1, "none", stroke="#ffffff", stroke_width=2.0, opacity=0.9))
    d.add(rrect(5, 5, w - 10, h - 10, r - 2, "none", stroke=SELECTED_RING, stroke_width=6.0))
    d.add(rrect(9, 9, w - 18, h - 18, r - 6, "none", stroke="#fff3c4", stroke_width=1.5, opacity=0.9))
    return d, w, h


def swatch_chip(size=64):
    """The round chip a makeup tool shows its item's picture on."""
    d = Doc(0, 0, size, size)
    c = size / 2
    d.add(circle(c, c + 1.5, c - 2, shade(PINK, -0.4), opacity=0.25))
    d.add(circle(c, c, c - 2.5, "#ffffff", stroke=shade(PINK, -0.1), stroke_width=2.5))
    return d, size, size


def badge():
    """Pill frame for the profile badge and the coin label (9-slice, corner 28)."""
    w, h = 120, 60
    d = Doc(0, 0, w, h)
    d.add(rrect(2, 5, w - 4, h - 6, 26, shade(PINK, -0.4), opacity=0.25))
    d.add(rrect(2, 2, w - 4, h - 6, 26, shade(PINK, -0.2)))
    d.add(rrect(5, 5, w - 10, h - 12, 23, d.lin([(0, "#ffffff"), (1, CREAM)])))
    d.add(rrect(16, 8, w - 32, 8, 4, "#ffffff", opacity=0.9))
    return d, w, h


def popup_frame():
    return panel(192, 192, 64, CREAM, LILAC)


def field(w=240, h=72, corner=30):
    d = Doc(0, 0, w, h)
    d.add(rrect(2, 2, w - 4, h - 4, corner - 2, shade(LILAC, -0.1)))
    d.add(rrect(6, 6, w - 12, h - 12, corner - 6, d.lin([(0, "#f4eefb"), (0.3, "#ffffff"), (1, "#ffffff")])))
    return d, w, h


def toast(w=200, h=64, corner=32):
    d = Doc(0, 0, w, h)
    d.add(rrect(2, 4, w - 4, h - 6, corner - 2, "#5a3b66", opacity=0.25))
    d.add(rrect(2, 2, w - 4, h - 6, corner - 2, d.lin([(0, "#8d6aa8"), (1, "#6f4f8c")]), opacity=0.92))
    d.add(rrect(10, 6, w - 20, 14, 7, "#ffffff", opacity=0.18))
    return d, w, h


def scrollbar_handle(w=20, h=80):
    d = Doc(0, 0, w, h)
    d.add(rrect(1, 1, w - 2, h - 2, (w - 2) / 2, shade(PINK, -0.2)))
    d.add(rrect(4, 4, w - 8, h - 8, (w - 8) / 2, d.lin([(0, shade(PINK, 0.4)), (1, PINK)], 0, 0, 1, 0)))
    return d, w, h


def coin(size=80):
    d = Doc(0, 0, 80, 80)
    d.add(circle(40, 43, 35, "#c9962e", opacity=0.35))
    d.add(circle(40, 40, 35, "#d9a53a"))
    d.add(circle(40, 40, 31, d.lin([(0, "#fff1b0"), (0.5, "#ffd45e"), (1, "#f0b23e")])))
    d.add(circle(40, 40, 24, "none", stroke="#e6a83a", stroke_width=2.5))
    d.add(el("path", d=rounded_star_path(40, 41, 15, 7), fill="#fff6cf", stroke="#e0a030", stroke_width=1.5))
    d.add(ellipse(30, 24, 12, 6, "#ffffff", opacity=0.5, transform="rotate(-25 30 24)"))
    return d, size, size


def lock(size=80):
    d = Doc(0, 0, 80, 80)
    d.add(line("M26 38 L26 28 A14 14 0 0 1 54 28 L54 38", "#8c7aa8", 8.0))
    d.add(line("M26 38 L26 28 A14 14 0 0 1 54 28 L54 38", "#c4b6dc", 4.0))
    d.add(rrect(14, 34, 52, 40, 10, "#8c6aa8"))
    d.add(rrect(17, 37, 46, 34, 8, d.lin([(0, "#d8b8ff"), (1, "#a888d8")])))
    d.add(circle(40, 50, 5.5, "#6a4a86"))
    d.add(rrect(37.5, 52, 5, 11, 2.5, "#6a4a86"))
    d.add(rrect(22, 40, 36, 6, 3, "#ffffff", opacity=0.35))
    return d, size, size


def ad_icon(size=80):
    d = Doc(0, 0, 80, 80)
    d.add(rrect(6, 14, 68, 52, 14, shade(CORAL, -0.3)))
    d.add(rrect(9, 17, 62, 46, 11, d.lin([(0, shade(CORAL, 0.35)), (1, CORAL)])))
    d.add(el("path", d="M30 28 L54 40 L30 52 Z", fill="#ffffff", stroke="#ffffff", stroke_width=4.0, stroke_linejoin="round"))
    d.add(rrect(48, 4, 30, 20, 8, LEMON, stroke=shade(LEMON, -0.35), stroke_width=2.0))
    d.add(text(63, 19, "AD", 13, shade(LEMON, -0.6)))
    return d, size, size


def star_icon(filled, size=80):
    d = Doc(0, 0, 80, 80)
    p = rounded_star_path(40, 43, 36, 16)
    if filled:
        d.add(el("path", d=p, fill="#e9a630"))
        d.add(el("path", d=rounded_star_path(40, 43, 31, 13.5), fill=d.lin([(0, "#fff2a8"), (0.5, "#ffd452"), (1, "#f5b23a")])))
        d.add(ellipse(32, 30, 8, 4, "#ffffff", opacity=0.6, transform="rotate(-30 32 30)"))
    else:
        d.add(el("path", d=p, fill="#d9d0e6"))
        d.add(el("path", d=rounded_star_path(40, 43, 31, 13.5), fill="#f3eef9"))
    return d, size, size


def check_icon(size=80):
    d = Doc(0, 0, 80, 80)
    d.add(circle(40, 40, 36, shade(MINT, -0.3)))
    d.add(circle(40, 40, 32, d.lin([(0, shade(MINT, 0.35)), (1, MINT)])))
    d.add(line("M22 41 L35 54 L59 28", "#ffffff", 9.0))
    return d, size, size


def spinner(size=96):
    d = Doc(0, 0, 96, 96)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        x, y = 48 + math.cos(a) * 34, 48 + math.sin(a) * 34
        col = mix(LILAC, PINK, i / 11)
        d.add(circle(x, y, 4 + i * 0.45, col, opacity=0.25 + 0.75 * i / 11))
    return d, size, size


def pointer_hand():
    """A white glove pointing up-left; the fingertip is the tip point."""
    d = Doc(0, 0, 128, 128)
    hand = smooth_path([(30, 14), (40, 12), (46, 22), (50, 50), (60, 44), (72, 48), (82, 50), (92, 56), (102, 62), (108, 76),
                        (104, 98), (90, 116), (64, 120), (44, 108), (30, 88), (22, 70), (26, 58), (36, 62), (38, 44),
                        (30, 20)], tension=0.7)
    d.add(group([el("path", d=hand, fill="#6b3f73", opacity=0.3)], transform="translate(3 4)"))
    d.add(shape(hand, d.lin([(0, "#ffffff"), (1, "#f1e6f6")]), "#6b3f73", 3.5))
    d.add(line("M60 46 L62 70 M78 52 L78 74 M94 60 L92 78", "#b79ac4", 2.5))
    d.add(rrect(50, 104, 50, 14, 7, PINK, stroke="#6b3f73", stroke_width=3.0, transform="rotate(-20 75 111)"))
    return d, 128, 128


POINTER_TIP = (34 - 64, 14 - 64)   # from the image centre, y down

# The hand turned to point left, right or up, so that at a control its body rests where no other
# control is (beside the left bar, beside the right list, below the top bar): rotation about
# the fingertip, mirroring, and where the fingertip lands in the 128 x 128 picture.
POINTER_TURNS = {"Left": (-77.7, False, (8, 70)), "Right": (-77.7, True, (120, 70)), "Up": (12.3, False, (60, 6))}


def pointer_hand_turned(direction):
    angle, mirror, tip = POINTER_TURNS[direction]
    base, w, h = pointer_hand()
    d = Doc(0, 0, w, h)
    d.defs = base.defs
    d._n = base._n
    d.add(group(base.body, transform="translate(%s %s) %srotate(%s) translate(-34 -14)"
                % (fmt(tip[0]), fmt(tip[1]), "scale(-1 1) " if mirror else "", fmt(angle))))
    return d, w, h


def pointer_turned_tip(direction):
    tip = POINTER_TURNS[direction][2]
    return (tip[0] - 64, tip[1] - 64)


def speech_bubble():
    w, h = 300, 170
    d = Doc(0, 0, w, h)
    body = ("M40 8 L260 8 Q292 8 292 40 L292 100 Q292 132 260 132 L96 132 L62 162 L68 132 L40 132 Q8 132 8 100 "
            "L8 40 Q8 8 40 8 Z")
    d.add(el("path", d=body, fill=shade(LILAC, -0.35), opacity=0.3, transform="translate(0 4)"))
    d.add(shape(body, d.lin([(0, "#ffffff"), (1, "#fbf3ff")]), shade(LILAC, -0.2), 4.0))
    d.add(rrect(30, 16, 120, 10, 5, "#ffffff", opacity=0.8))
    return d, w, h


def vs_badge():
    d = Doc(0, 0, 200, 200)
    burst = smooth_path(star_points(100, 100, 94, 74, 14, -90), tension=0.4)
    d.add(el("path", d=burst, fill=shade(CORAL, -0.3)))
    d.add(el("path", d=smooth_path(star_points(100, 100, 88, 69, 14, -90), tension=0.4),
             fill=d.rad([(0, LEMON), (0.6, PEACH), (1, CORAL)])))
    d.add(circle(100, 100, 58, d.lin([(0, shade(LILAC, 0.3)), (1, shade(LILAC, -0.15))]), stroke="#ffffff", stroke_width=5.0))
    d.add(text(100, 124, "VS", 64, "#ffffff", stroke=PLUM, sw=10.0, font_style="italic"))
    d.add(el("path", d=sparkle_path(150, 52, 14), fill="#ffffff"))
    d.add(el("path", d=sparkle_path(48, 150, 10), fill="#ffffff"))
    return d, 200, 200


def tab_icon(cat, size=96):
    """Category button art: a soft tile with a coloured drawing of the category."""
    d = Doc(0, 0, 96, 96)
    tile = {"dresses": PINK, "hair": PEACH, "shoes": LILAC, "bags": MINT, "necklaces": LEMON, "bracelets": SKY,
            "headbands": PINK, "eyeballs": SKY, "blushes": PEACH, "eyebrows": LILAC, "eyelashes": MINT,
            "lipsticks": CORAL}[cat]
    d.add(rrect(4, 6, 88, 88, 24, shade(tile, -0.35), opacity=0.35))
    d.add(rrect(4, 3, 88, 88, 24, shade(tile, -0.22)))
    d.add(rrect(8, 7, 80, 80, 20, d.lin([(0, "#ffffff"), (1, shade(tile, 0.55))])))
    o = PLUM
    g = []
    if cat == "dresses":
        g.append(shape("M38 18 L43 30 L53 30 L58 18 L63 21 L58 40 L76 78 L20 78 L38 40 L33 21 Z", PINK, o, 2.5))
        g.append(line("M38 40 L58 40", "#ffffff", 3.0))
    elif cat == "hair":
        g.append(shape(smooth_path([(48, 14), (70, 22), (78, 48), (76, 80), (62, 72), (60, 46), (36, 46), (34, 72), (20, 80),
                                    (18, 48), (26, 22)]), "#c2704f", o, 2.5))
        g.append(shape(smooth_path([(48, 34), (60, 40), (62, 56), (48, 68), (34, 56), (36, 40)]), "#f7d3c0", o, 2.0))
    elif cat == "shoes":
        g.append(shape("M18 60 Q30 58 44 46 Q52 38 60 44 L74 58 Q80 64 78 72 L22 72 Q16 68 18 60 Z", LILAC, o, 2.5))
        g.append(shape("M64 50 L76 50 L74 80 L70 80 Z", shade(LILAC, -0.2), o, 2.0))
    elif cat == "bags":
        g.append(line("M36 40 Q48 14 60 40", o, 5.0))
        g.append(shape("M24 40 L72 40 L78 78 L18 78 Z", MINT, o, 2.5))
        g.append(circle(48, 52, 4, LEMON, stroke=o, stroke_width=1.5))
    elif cat == "necklaces":
        g.append(el("path", d="M22 22 Q48 70 74 22", fill="none", stroke="#e9b84a", stroke_width=4.0))
        for k in range(7):
            t = k / 6
            x = 22 + 52 * t
            y = 22 + 48 * 4 * t * (1 - t) * 0.5 * 2 * 0.5 * 2
            g.append(circle(x, 22 + (70 - 22) * 4 * t * (1 - t) * 0.5, 3.5, "#ffffff", stroke=o, stroke_width=1.2))
        g.append(el("path", d=heart_path(48, 62, 9), fill=PINK, stroke=o, stroke_width=2.0))
    elif cat == "bracelets":
        g.append(ellipse(48, 52, 28, 16, "none", stroke=o, stroke_width=10.0))
        g.append(ellipse(48, 52, 28, 16, "none", stroke=SKY, stroke_width=6.5))
        for k in range(8):
            a = math.radians(k * 45)
            g.append(circle(48 + math.cos(a) * 28, 52 + math.sin(a) * 16, 3.5, "#ffffff", stroke=o, stroke_width=1.2))
    elif cat == "headbands":
        g.append(el("path", d="M16 64 L22 30 L36 50 L48 22 L60 50 L74 30 L80 64 Z", fill=LEMON, stroke=o, stroke_width=2.5,
                    stroke_linejoin="round"))
        for x, y in ((22, 30), (48, 22), (74, 30)):
            g.append(circle(x, y, 4.5, PINK, stroke=o, stroke_width=1.5))
        g.append(rrect(16, 60, 64, 10, 4, shade(LEMON, -0.1), stroke=o, stroke_width=2.0))
    elif cat == "eyeballs":
        g.append(shape("M14 48 Q48 16 82 48 Q48 80 14 48 Z", "#ffffff", o, 2.5))
        g.append(circle(48, 48, 15, SKY, stroke=o, stroke_width=2.0))
        g.append(circle(48, 48, 6.5, "#2a1a2e"))
        g.append(circle(43, 43, 3.5, "#ffffff"))
    elif cat == "blushes":
        g.append(circle(48, 50, 30, shade(PEACH, -0.1), stroke=o, stroke_width=2.5))
        g.append(circle(48, 50, 22, d.rad([(0, "#ff9aa8"), (1, "#ffb6b0")])))
        g.append(line("M40 40 Q48 36 56 40", "#ffffff", 3.0, opacity=0.7))
    elif cat == "eyebrows":
        g.append(shape("M14 44 Q40 16 82 34 Q44 28 16 50 Z", "#6b4a38", o, 2.0))
        g.append(shape("M26 66 Q48 50 72 66 Q48 78 26 66 Z", "#ffffff", o, 2.0))
        g.append(circle(49, 65, 6, "#6b4a38"))
    elif cat == "eyelashes":
        g.append(line("M18 50 Q48 72 78 50", o, 4.0))
        for k in range(7):
            t = k / 6
            x = 18 + 60 * t
            y = 50 + 22 * 4 * t * (1 - t) * 0.5 * 2 * 0.5
            ang = math.radians(100 - 20 + 40 * t)
            g.append(line("M%s %s l%s %s" % (fmt(x), fmt(y), fmt(math.cos(ang) * -0 + (t - 0.5) * 16), fmt(16)), o, 3.0))
    elif cat == "lipsticks":
        g.append(rrect(34, 52, 28, 30, 4, "#e9b84a", stroke=o, stroke_width=2.5))
        g.append(shape("M37 52 L37 30 Q48 10 59 22 L59 52 Z", CORAL, o, 2.5))
        g.append(rrect(31, 46, 34, 9, 3, shade("#e9b84a", 0.3), stroke=o, stroke_width=2.0))
    d.add(group(g))
    return d, size, size


def logo():
    w, h = 480, 230
    d = Doc(0, 0, w, h)
    # ribbon under the title
    rib = "M70 150 L410 150 L430 178 L410 206 L70 206 L50 178 Z"
    d.add(el("path", d=rib, fill=shade(LILAC, -0.3), transform="translate(0 4)", opacity=0.4))
    d.add(shape(rib, d.lin([(0, shade(LILAC, 0.3)), (1, LILAC)]), shade(LILAC, -0.35), 4.0))
    d.add(text(240, 188, "DRESS UP  \u2022  BATTLE", 24, "#ffffff", stroke=shade(LILAC, -0.4), sw=4.0))
    grad = d.lin([(0, "#fff0f6"), (0.45, "#ffb3d4"), (1, "#ff7fb4")])
    word, x, y, size = "Style Duel", 240, 118, 76
    d.add(text(x, y + 6, word, size, shade(PINK, -0.55), stroke=shade(PINK, -0.55), sw=18.0, opacity=0.35,
               letter_spacing=-1.0))
    d.add(text(x, y, word, size, grad, stroke=PLUM, sw=14.0, letter_spacing=-1.0))
    d.add(text(x, y, word, size, grad, stroke="#ffffff", sw=5.0, letter_spacing=-1.0))
    d.add(text(x, y, word, size, grad, letter_spacing=-1.0))
    d.add(el("path", d=heart_path(240, 34, 15), fill=PINK, stroke=PLUM, stroke_width=3.0))
    for x, y, r in ((40, 50, 16), (444, 40, 13), (420, 118, 9), (60, 126, 8)):
        d.add(el("path", d=sparkle_path(x, y, r), fill="#ffffff", stroke=shade(PINK, -0.2), stroke_width=1.5))
    return d, w, h


LIGHT_SPOTS = [(24 + k * 36, 10) for k in range(13)] + [(24 + k * 36, 222) for k in range(13)] + \
              [(8, 40 + k * 38) for k in range(5)] + [(472, 40 + k * 38) for k in range(5)]


def logo_lights(phase):
    w, h = 480, 230
    d = Doc(0, 0, w, h)
    glow = d.rad([(0, "#ffffff", 1.0), (0.35, "#fff3a8", 0.9), (1, "#ffd0e8", 0.0)])
    for i, (x, y) in enumerate(LIGHT_SPOTS):
        if i % 2 == phase:
            d.add(circle(x, y, 10, glow))
            d.add(circle(x, y, 3.2, "#ffffff"))
    return d, w, h


def bokeh(d, r, w, h, cols, n, rmin, rmax, op=(0.12, 0.35)):
    for _ in range(n):
        x, y = r.uniform(0, w), r.uniform(0, h)
        rad = r.uniform(rmin, rmax)
        d.add(circle(x, y, rad, r.choice(cols), opacity=r.uniform(*op)))


def menu_background():
    w, h = 540, 960
    d = Doc(0, 0, w, h)
    d.add(el("rect", x=0.0, y=0.0, width=float(w), height=float(h),
             fill=d.lin([(0, "#ffe3f0"), (0.5, "#f3e2ff"), (1, "#dff5ee")])))
    # soft diagonal stripes
    stripes = d.pattern(60, 60, el("rect", x=0.0, y=0.0, width=60.0, height=24.0, fill="#ffffff", opacity=0.18),
                        transform="rotate(-30)")
    d.add(el("rect", x=0.0, y=0.0, width=float(w), height=float(h), fill=stripes))
    r = rng("menu")
    bokeh(d, r, w, h, ["#ffffff", PINK, LILAC, MINT], 40, 8, 46)
    for _ in range(14):
        x, y = r.uniform(20, w - 20), r.uniform(20, h - 20)
        d.add(el("path", d=heart_path(x, y, r.uniform(6, 14)), fill="#ffffff", opacity=r.uniform(0.35, 0.7)))
    for _ in range(18):
        x, y = r.uniform(10, w - 10), r.uniform(10, h - 10)
        d.add(el("path", d=sparkle_path(x, y, r.uniform(4, 10)), fill="#ffffff", opacity=r.uniform(0.5, 0.9)))
    # runway glow at the bottom
    d.add(ellipse(270, 930, 320, 90, d.rad([(0, "#ffffff", 0.8), (1, "#ffffff", 0.0)])))
    return d, w, h


def splash_background():
    w, h = 540, 960
    d = Doc(0, 0, w, h)
    d.add(el("rect", x=0.0, y=0.0, width=float(w), height=float(h),
             fill=d.rad([(0, "#fff3f8"), (0.55, "#ffc7e0"), (1, "#c9a6f0")], 0.5, 0.42, 0.8)))
    r = rng("splash")
    for k in range(16):   # light rays
        a0 = math.radians(k * 22.5)
        a1 = math.radians(k * 22.5 + 9)
        cx, cy = 270, 400
        d.add(el("path", d="M%s %s L%s %s L%s %s Z" % (fmt(cx), fmt(cy), fmt(cx + math.cos(a0) * 900), fmt(cy + math.sin(a0) * 900),
                                                       fmt(cx + math.cos(a1) * 900), fmt(cy + math.sin(a1) * 900)),
                 fill="#ffffff", opacity=0.12))
    bokeh(d, r, w, h, ["#ffffff", LILAC, PINK], 30, 6, 36)
    for _ in range(24):
        x, y = r.uniform(10, w - 10), r.uniform(10, h - 10)
        d.add(el("path", d=sparkle_path(x, y, r.uniform(4, 12)), fill="#ffffff", opacity=r.uniform(0.5, 1.0)))
    return d, w, h


# ----- effects ------------------------------------------------------------------------------------

def fx_sparkle():
    d = Doc(0, 0, 64, 64)
    d.add(circle(32, 32, 30, d.rad([(0, "#ffffff", 0.9), (0.4, "#fff2b0", 0.45), (1, "#ffd0f0", 0.0)])))
    d.add(el("path", d=sparkle_path(32, 32, 30, 0.16), fill="#ffffff"))
    d.add(el("path", d=sparkle_path(32, 32, 14, 0.2), fill="#ffffff", transform="rotate(45 32 32)"))
    return d, 64, 64


def fx_star():
    d = Doc(0, 0, 64, 64)
    d.add(el("path", d=rounded_star_path(32, 34, 29, 13), fill="#f0b040"))
    d.add(el("path", d=rounded_star_path(32, 34, 25, 11), fill=d.lin([(0, "#fff6b8"), (1, "#ffc94a")])))
    d.add(ellipse(26, 24, 6, 3, "#ffffff", opacity=0.7, transform="rotate(-30 26 24)"))
    return d, 64, 64


CONFETTI = [("#ff9ec4", "rect"), ("#c7a6ff", "rect"), ("#8fe0c4", "circle"), ("#ffe08a", "heart"), ("#9fd0ff", "rect"),
            ("#ffc09a", "circle")]


def fx_confetti(i):
    col, kind = CONFETTI[i]
    d = Doc(0, 0, 24, 24)
    if kind == "rect":
        d.add(rrect(3, 7, 18, 10, 2.5, col, stroke=shade(col, -0.25), stroke_width=1.2, transform="rotate(%d 12 12)" % (i * 25)))
    elif kind == "circle":
        d.add(circle(12, 12, 8, col, stroke=shade(col, -0.25), stroke_width=1.2))
    else:
        d.add(el("path", d=heart_path(12, 12, 8), fill=col, stroke=shade(col, -0.25), stroke_width=1.2))
    return d, 24, 24


def fx_glitter():
    d = Doc(0, 0, 32, 32)
    d.add(circle(16, 16, 15, d.rad([(0, "#ffffff", 1.0), (0.3, "#ffe9f6", 0.7), (1, "#ffc0e0", 0.0)])))
    d.add(el("path", d=sparkle_path(16, 16, 14, 0.12), fill="#ffffff"))
    return d, 32, 32


def brush_dab():
    d = Doc(0, 0, 64, 64)
    d.add(circle(32, 32, 32, d.rad([(0, "#ffffff", 1.0), (0.55, "#ffffff", 0.95), (1, "#ffffff", 0.0)])))
    return d, 64, 64


# ----- result art -------------------------------------------------------------------------------

def crown():
    d = Doc(0, 0, 160, 120)
    body = "M14 96 L20 34 L52 66 L80 20 L108 66 L140 34 L146 96 Z"
    d.add(el("path", d=body, fill="#c98a2a", transform="translate(0 4)", opacity=0.35))
    d.add(shape(body, d.lin([(0, "#fff2a8"), (0.5, "#ffd45e"), (1, "#f0a83a")]), "#b87a20", 4.0))
    d.add(rrect(12, 88, 136, 20, 8, d.lin([(0, "#ffe08a"), (1, "#f0b040")]), stroke="#b87a20", stroke_width=4.0))
    for x, y, col in ((20, 34, PINK), (80, 20, LILAC), (140, 34, PINK)):
        d.add(circle(x, y, 8, col, stroke="#b87a20", stroke_width=3.0))
    for x, col in ((46, MINT), (80, PINK), (114, SKY)):
        d.add(circle(x, 98, 5.5, col, stroke="#b87a20", stroke_width=2.0))
    d.add(el("path", d=sparkle_path(120, 14, 10), fill="#ffffff"))
    return d, 160, 120


BERRY = "#b8336f"   # deep enough that white text on it reads at better than 4.5 : 1


def ribbon_banner():
    w, h = 420, 120
    d = Doc(0, 0, w, h)
    for s in (-1, 1):
        x = 210 + s * 170
        tail = "M%s 40 L%s 40 L%s 70 L%s 100 L%s 100 Z" % (fmt(x), fmt(x + s * 38), fmt(x + s * 26), fmt(x + s * 38), fmt(x))
        d.add(shape(tail, shade(BERRY, -0.2), shade(BERRY, -0.45), 3.0))
    band = "M40 24 Q210 4 380 24 L380 84 Q210 64 40 84 Z"
    d.add(shape(band, d.lin([(0, shade(BERRY, 0.08)), (1, shade(BERRY, -0.06))]), shade(BERRY, -0.45), 4.0))
    d.add(el("path", d="M70 22 Q210 8 350 22", fill="none", stroke="#ffffff", stroke_width=3.0, opacity=0.45,
             stroke_linecap="round"))
    d.add(el("path", d="M52 76 Q210 58 368 76", fill="none", stroke=PINK, stroke_width=2.5, opacity=0.7,
             stroke_dasharray="8 6"))
    return d, w, h


def medal(win):
    d = Doc(0, 0, 120, 150)
    col = "#ffd45e" if win else "#dfe3ee"
    rim = "#c98a2a" if win else "#9aa3bd"
    for s, rc in ((-1, PINK), (1, LILAC)):
        d.add(shape("M%s 10 L%s 10 L%s 74 L%s 64 L%s 74 Z" % (fmt(60 + s * 8), fmt(60 + s * 34), fmt(60 + s * 34),
                                                             fmt(60 + s * 21), fmt(60 + s * 8)), rc, shade(rc, -0.4), 2.5))
    d.add(circle(60, 96, 44, rim))
    d.add(circle(60, 96, 38, d.lin([(0, shade(col, 0.5)), (1, col)])))
    if win:
        d.add(el("path", d=rounded_star_path(60, 98, 24, 11), fill="#fff6cf", stroke=rim, stroke_width=2.5))
    else:
        d.add(el("path", d=heart_path(60, 98, 18), fill="#ffffff", stroke=rim, stroke_width=2.5))
    d.add(ellipse(46, 76, 12, 6, "#ffffff", opacity=0.5, transform="rotate(-30 46 76)"))
    return d, 120, 150


def podium():
    """Round stand the opponent (and the winner) stands on; world space, 100 px per unit."""
    w, h = 340, 120
    d = Doc(0, 0, w, h)
    d.add(ellipse(170, 100, 160, 18, "#7a4a7e", opacity=0.2))
    d.add(el("path", d="M14 40 L14 82 Q170 118 326 82 L326 40 Z", fill=d.lin([(0, "#f3d2f0"), (1, "#d8a8e8")], 0, 0, 1, 0),
             stroke="#a870b8", stroke_width=3.0))
    d.add(el("path", d="M14 62 Q170 98 326 62", fill="none", stroke="#ffe08a", stroke_width=5.0))
    for k in range(9):
        t = k / 8
        x = 24 + 292 * t
        y = 62 + 36 * 4 * t * (1 - t) * 0.5 * 1.0 + 2
        d.add(circle(x, 62 + 36 * math.sin(math.pi * t) * 0.5 + 1, 3.5, "#ffffff"))
    d.add(ellipse(170, 40, 156, 26, d.lin([(0, "#ffffff"), (1, "#f4dcf6")]), stroke="#a870b8", stroke_width=3.0))
    d.add(ellipse(170, 40, 128, 18, "none", stroke="#ffb3d4", stroke_width=3.0, stroke_dasharray="10 8"))
    return d, w, h
