"""Makeup tools, item button icons (eye colours, bracelets) and the round avatar portraits."""
import math

import figure
import rig
import themes
from svg import Doc, circle, el, ellipse, fmt, group, heart_path, line, outline_of, shade, shape, smooth_path, sparkle_path

# ----- makeup tools: 120 x 160, painting tip near the top ---------------------------------------
# Each tool is drawn in the shade of the item it applies: the lipstick's bullet, the blush on the
# brush's bristles, the pencil's body and lead, the mascara's tube. TOOL_SHADE says where a tool
# shows that shade flat (pixels from the image centre, y down), so a picture of the list can be
# checked against the items.

TOOL_W, TOOL_H = 120, 160
TOOL_SHADE = {"lipsticks": (0, 55 - 80), "blushes": (0, 24 - 80), "eyebrows": (2, 96 - 80), "eyelashes": (2, 118 - 80)}
# Mascara tubes: the liner's colour when the lashes come with one, else a colour per lash kind.
MASCARA_TUBES = {"natural": "#d9a48c", "long": "#a98ae0", "winged": "#4a3a5a", "doll": "#ff8fbf"}


def _tool_doc():
    return Doc(0, 0, TOOL_W, TOOL_H)


def _across(d, c, light=0.3, dark=-0.25):
    """A left-to-right gradient that is exactly `c` over the middle of the shape."""
    return d.lin([(0, shade(c, light)), (0.4, c), (0.75, c), (1, shade(c, dark))], 0, 0, 1, 0)


def _sparkles(d, points, size=6.0):
    for x, y in points:
        d.add(el("path", d=sparkle_path(x, y, size), fill="#ffffff", opacity=0.95))


def blush_brush(p=None):
    c = (p or {}).get("colour", "#ff9ab0")
    d = _tool_doc()
    ol = "#7a4a7e"
    d.add(shape("M54 84 L66 84 L70 150 Q60 158 50 150 Z", d.lin([(0, "#f7c8e0"), (1, "#e89ac0")], 0, 0, 1, 0), ol, 2.5))
    d.add(el("rect", x=50.0, y=70.0, width=20.0, height=18.0, rx=3.0, fill=d.lin([(0, "#fff0b0"), (1, "#e0b050")], 0, 0, 1, 0),
             stroke=ol, stroke_width=2.5))
    bristles = smooth_path([(50, 72), (44, 50), (42, 28), (50, 12), (60, 8), (70, 12), (78, 28), (76, 50), (70, 72)])
    # Why: the bristles are dipped in the blush down to about their middle.
    d.add(shape(bristles, d.lin([(0, c), (0.5, c), (0.68, "#f6d8c0"), (1, "#c89a7a")]), ol, 2.5))
    d.add(line("M50 46 Q53 58 56 68 M69 44 Q67 58 65 68", "#ffffff", 1.5, opacity=0.6))
    if (p or {}).get("style") in ("shimmer", "hearts"):
        _sparkles(d, [(49, 34), (71, 22)], 4.5)
    return d, (0, 10 - 80)


def eyebrow_pencil(p=None):
    # Why: a brow is drawn lighter than its base colour towards its inner end; the pencil shows
    # the shade as it looks on the face.
    c = shade((p or {}).get("colour", "#5a3a2e"), 0.05)
    d = _tool_doc()
    ol = shade(c, -0.45)
    d.add(shape("M50 40 L70 40 L70 150 Q60 156 50 150 Z", _across(d, c, 0.35), ol, 2.5))
    d.add(shape("M50 40 L60 12 L70 40 Z", "#f2d4b0", ol, 2.5))
    d.add(shape("M55 25 L60 10 L65 25 Z", c, ol, 1.5))
    d.add(el("rect", x=49.0, y=132.0, width=22.0, height=8.0, fill="#e0b050", stroke=ol, stroke_width=2.0))
    d.add(line("M54 48 L54 126", "#ffffff", 2.0, opacity=0.45))
    if (p or {}).get("glitter"):
        _sparkles(d, [(80, 60), (40, 110)], 5.0)
    return d, (0, 11 - 80)


def mascara(p=None):
    p = p or {}
    c = p.get("colour", "#2e1f2e")
    tube = p.get("liner") or MASCARA_TUBES.get(p.get("kind"), "#ff9ec4")
    d = _tool_doc()
    ol = shade(tube, -0.5)
    d.add(shape("M50 76 L70 76 L70 150 Q60 156 50 150 Z", _across(d, tube, 0.4), ol, 2.5))
    d.add(el("rect", x=48.0, y=70.0, width=24.0, height=10.0, rx=3.0, fill="#dfe3ee", stroke=ol, stroke_width=2.0))
    d.add(line("M60 70 L60 40", ol, 4.0))
    d.add(line("M60 70 L60 40", "#bfc4d4", 2.0))
    d.add(shape(smooth_path([(55, 42), (54, 26), (56, 12), (60, 8), (64, 12), (66, 26), (65, 42)]), c, shade(c, -0.3), 1.5))
    for y in range(14, 42, 4):
        d.add(line("M52 %d L68 %d" % (y, y), c, 1.6))
    d.add(line("M54 86 L54 140", "#ffffff", 2.0, opacity=0.45))
    if p.get("glitter"):
        _sparkles(d, [(82, 30), (38, 120)], 6.0)
    return d, (0, 12 - 80)


def lipstick_tool(p=None):
    p = p or {}
    c = p.get("colour", "#ff8fa8")
    d = _tool_doc()
    ol = "#5a3a4a"
    d.add(shape("M46 86 L74 86 L74 150 Q60 156 46 150 Z", d.lin([(0, "#fff0b0"), (0.5, "#ffe08a"), (1, "#d8a840")], 0, 0, 1, 0),
                ol, 2.5))
    d.add(el("rect", x=44.0, y=78.0, width=32.0, height=12.0, rx=3.0, fill=d.lin([(0, "#fff6d0"), (1, "#e0b050")], 0, 0, 1, 0),
             stroke=ol, stroke_width=2.0))
    d.add(shape("M50 78 L50 34 Q58 10 70 20 L70 78 Z", _across(d, c, 0.3), shade(c, -0.45), 2.5))
    d.add(line("M54 38 L54 74", "#ffffff", 2.0, opacity=0.3 + 0.5 * p.get("gloss", 0.45)))
    # The case carries a band of the shade too, so the colour reads even while the bullet is hidden.
    d.add(el("rect", x=47.0, y=112.0, width=26.0, height=10.0, fill=c, stroke=shade(c, -0.45), stroke_width=1.5))
    if p.get("glitter"):
        _sparkles(d, [(60, 44), (66, 66)], 4.0)
    return d, (0, 17 - 80)


TOOLS = {"lipsticks": lipstick_tool, "blushes": blush_brush, "eyelashes": mascara, "eyebrows": eyebrow_pencil}
# The item parameters each tool's shade comes from, per theme.
TOOL_PARAMS = {"lipsticks": themes.LIPS, "blushes": themes.BLUSHES, "eyelashes": themes.LASHES,
               "eyebrows": themes.BROWS}

# ----- item button icons ------------------------------------------------------------------------


def eyeball_icon(style):
    """White/grey iris for tinting with the eye colour (dark pupil stays dark)."""
    d = Doc(0, 0, 128, 128)
    d.add(circle(64, 66, 54, "#6a5a70", opacity=0.25))
    d.add(circle(64, 64, 54, "#8c8494"))
    d.add(circle(64, 64, 50, d.rad([(0, "#ffffff"), (0.6, "#f0f0f0"), (1, "#b8b8b8")], 0.5, 0.6, 0.6)))
    if style % 3 == 1:
        d.add(circle(64, 64, 34, "none", stroke="#ffffff", stroke_width=4.0, opacity=0.9))
    if style % 3 == 2:
        for k in range(12):
            a = math.radians(k * 30 + 10)
            d.add(line("M%s %s L%s %s" % (fmt(64 + math.cos(a) * 26), fmt(64 + math.sin(a) * 26), fmt(64 + math.cos(a) * 44),
                                          fmt(64 + math.sin(a) * 44)), "#d0d0d0", 3.0))
    d.add(circle(64, 64, 21, "#2a1f2e"))
    d.add(circle(48, 48, 12, "#ffffff"))
    d.add(circle(80, 80, 6, "#ffffff", opacity=0.85))
    return d


def bracelet_icon(p):
    """Coloured picture of a bracelet seen at an angle, used untinted."""
    d = Doc(0, 0, 128, 128)
    kind = p["kind"]
    c = p.get("colour", "#e9c46a")
    acc = p.get("accent", "#ff9ec4")
    cols = p.get("colours", [c, acc])
    d.add(ellipse(64, 104, 40, 8, "#7a4a7e", opacity=0.18))
    def ring(cy, rx, ry, col, width):
        return (ellipse(64, cy, rx, ry, "none", stroke=outline_of(col), stroke_width=width + 3) +
                ellipse(64, cy, rx, ry, "none", stroke=col, stroke_width=width) +
                el("path", d="M%s %s A%s %s 0 0 0 %s %s" % (fmt(64 - rx * 0.8), fmt(cy + ry * 0.6), fmt(rx), fmt(ry),
                                                             fmt(64 + rx * 0.8), fmt(cy + ry * 0.6)),
                   fill="none", stroke="#ffffff", stroke_width=width * 0.3, opacity=0.6, stroke_linecap="round"))
    if kind == "bangles":
        for k, col in enumerate(cols[:4]):
            d.add(ring(50 + k * 10, 40, 22, col, 6))
    elif kind in ("beads", "tennis"):
        n = 14
        for k in range(n):
            a = math.radians(k * 360 / n)
            x, y = 64 + math.cos(a) * 40, 64 + math.sin(a) * 24
            col = cols[k % len(cols)] if kind == "beads" else "#ffffff"
            r = 8 if kind == "beads" else 6
            d.add(circle(x, y, r, col, stroke=outline_of(col if kind == "beads" else c), stroke_width=1.8))
            if kind == "tennis":
                d.add(el("path", d=sparkle_path(x, y, 4), fill=c))
    elif kind == "watch":
        d.add(ring(64, 40, 24, c, 10))
        d.add(circle(64, 86, 18, acc, stroke=outline_of(acc), stroke_width=2.5))
        d.add(circle(64, 86, 13, "#ffffff"))
        d.add(line("M64 78 L64 86 L70 89", "#5b4560", 2.0))
    elif kind == "cuff":
        d.add(ring(64, 40, 24, c, 16))
        d.add(el("path", d=sparkle_path(64, 88, 13), fill=acc, stroke=outline_of(acc), stroke_width=1.5))
    elif kind == "charm":
        d.add(ring(60, 40, 24, c, 4))
        d.add(el("path", d=heart_path(64, 96, 11), fill=acc, stroke=outline_of(acc), stroke_width=2.0))
        d.add(circle(36, 84, 6, p.get("accent2", "#9fd8c8"), stroke=outline_of(p.get("accent2", "#9fd8c8")), stroke_width=1.5))
    elif kind == "braided":
        for k, col in enumerate(cols):
            d.add(ring(56 + k * 6, 40, 22, col, 5))
    return d


# ----- avatars ------------------------------------------------------------------------------------

AVATARS = [
    dict(theme="City", skin="#f7d3c0", hair=0, eyes=0, lips=0, brows=0, lashes=1, blush=0, bg="#ffd6e8"),
    dict(theme="Beach", skin="#c98f6a", hair=2, eyes=2, lips=0, brows=1, lashes=0, blush=1, bg="#d6f0ff"),
    dict(theme="Party", skin="#f3c9b0", hair=0, eyes=0, lips=3, brows=3, lashes=2, blush=0, bg="#e8dcff"),
    dict(theme="Indian", skin="#8d5a43", hair=1, eyes=0, lips=0, brows=0, lashes=0, blush=0, bg="#fff0c8"),
    dict(theme="Casual", skin="#e8b896", hair=1, eyes=1, lips=1, brows=0, lashes=0, blush=0, bg="#d8f5e6"),
    dict(theme="City", skin="#7a4a36", hair=1, eyes=2, lips=2, brows=1, lashes=2, blush=2, bg="#ffe0d0"),
    dict(theme="Party", skin="#f7dcc8", hair=4, eyes=2, lips=0, brows=1, lashes=1, blush=1, bg="#dcefff"),
    dict(theme="Beach", skin="#a86f4f", hair=3, eyes=1, lips=1, brows=2, lashes=3, blush=2, bg="#ffe8f2"),
]


def avatar(i):
    a = AVATARS[i]
    look = {k: v for k, v in a.items() if k not in ("theme", "bg")}
    fig = rig.new_doc()
    figure.draw_figure(fig, a["theme"], look)
    # square view around the head
    fx, fy = rig.FACE
    box = (fx - 95, fy - 110, 190, 190)
    d = Doc(*box)
    d.defs = fig.defs
    d._n = fig._n
    cx, cy, r = box[0] + 95, box[1] + 95, 92
    clip = d.clip(el("circle", cx=cx, cy=cy, r=float(r - 4)))
    d.add(circle(cx, cy, r, shade(a["bg"], -0.3)))
    d.add(circle(cx, cy, r - 4, d.rad([(0, "#ffffff"), (1, a["bg"])], 0.5, 0.35, 0.7)))
    d.add(group(fig.body, clip_path=clip))
    d.add(circle(cx, cy, r - 3, "none", stroke="#ffffff", stroke_width=5.0))
    d.add(circle(cx, cy, r - 0.5, "none", stroke=shade(a["bg"], -0.35), stroke_width=2.0))
    return d
