"""Makeup tools, item button icons (eye colours, bracelets) and the round avatar portraits."""
import math

import figure
import rig
import themes
from svg import Doc, circle, el, ellipse, fmt, group, heart_path, line, outline_of, shade, shape, smooth_path, sparkle_path

# ----- makeup tools: 120 x 160, painting tip near the top ---------------------------------------

TOOL_W, TOOL_H = 120, 160


def _tool_doc():
    return Doc(0, 0, TOOL_W, TOOL_H)


def blush_brush():
    d = _tool_doc()
    ol = "#7a4a7e"
    d.add(shape("M54 84 L66 84 L70 150 Q60 158 50 150 Z", d.lin([(0, "#f7c8e0"), (1, "#e89ac0")], 0, 0, 1, 0), ol, 2.5))
    d.add(el("rect", x=50.0, y=70.0, width=20.0, height=18.0, rx=3.0, fill=d.lin([(0, "#fff0b0"), (1, "#e0b050")], 0, 0, 1, 0),
             stroke=ol, stroke_width=2.5))
    bristles = smooth_path([(50, 72), (44, 50), (42, 28), (50, 12), (60, 8), (70, 12), (78, 28), (76, 50), (70, 72)])
    d.add(shape(bristles, d.lin([(0, "#ffc6d6"), (0.55, "#f6d8c0"), (1, "#c89a7a")]), ol, 2.5))
    d.add(ellipse(60, 22, 12, 8, "#ff9ab0", opacity=0.7))
    d.add(line("M52 40 Q54 56 56 68 M66 36 Q66 56 64 68", "#ffffff", 1.5, opacity=0.6))
    return d, (0, 10 - 80)


def eyebrow_pencil():
    d = _tool_doc()
    ol = "#5a3a4a"
    body = "M50 40 L70 40 L70 150 Q60 156 50 150 Z"
    d.add(shape(body, d.lin([(0, "#c9a6ff"), (0.5, "#e6d8ff"), (1, "#a888d8")], 0, 0, 1, 0), ol, 2.5))
    d.add(shape("M50 40 L60 12 L70 40 Z", "#f2d4b0", ol, 2.5))
    d.add(shape("M56 22 L60 10 L64 22 Z", "#5a3a2e", ol, 1.5))
    d.add(el("rect", x=49.0, y=128.0, width=22.0, height=8.0, fill="#e0b050", stroke=ol, stroke_width=2.0))
    d.add(line("M55 50 L55 124", "#ffffff", 2.0, opacity=0.6))
    return d, (0, 11 - 80)


def mascara():
    d = _tool_doc()
    ol = "#5a3a4a"
    d.add(shape("M50 76 L70 76 L70 150 Q60 156 50 150 Z", d.lin([(0, "#ff9ec4"), (0.5, "#ffd0e4"), (1, "#e07aa8")], 0, 0, 1, 0),
                ol, 2.5))
    d.add(el("rect", x=48.0, y=70.0, width=24.0, height=10.0, rx=3.0, fill="#dfe3ee", stroke=ol, stroke_width=2.0))
    d.add(line("M60 70 L60 40", ol, 4.0))
    d.add(line("M60 70 L60 40", "#bfc4d4", 2.0))
    d.add(shape(smooth_path([(55, 42), (54, 26), (56, 12), (60, 8), (64, 12), (66, 26), (65, 42)]), "#2e1f2e", ol, 1.5))
    for y in range(14, 42, 4):
        d.add(line("M52 %d L68 %d" % (y, y), "#2e1f2e", 1.6))
    d.add(el("path", d=sparkle_path(82, 130, 7), fill="#ffffff"))
    return d, (0, 12 - 80)


def lipstick_tool():
    d = _tool_doc()
    ol = "#5a3a4a"
    d.add(shape("M46 86 L74 86 L74 150 Q60 156 46 150 Z", d.lin([(0, "#fff0b0"), (0.5, "#ffe08a"), (1, "#d8a840")], 0, 0, 1, 0),
                ol, 2.5))
    d.add(el("rect", x=44.0, y=78.0, width=32.0, height=12.0, rx=3.0, fill=d.lin([(0, "#fff6d0"), (1, "#e0b050")], 0, 0, 1, 0),
             stroke=ol, stroke_width=2.0))
    d.add(shape("M50 78 L50 34 Q58 10 70 20 L70 78 Z", d.lin([(0, "#ff8fa8"), (0.5, "#ffb0c0"), (1, "#e05a7a")], 0, 0, 1, 0),
                ol, 2.5))
    d.add(line("M55 36 L55 74", "#ffffff", 2.0, opacity=0.6))
    d.add(el("path", d=heart_path(60, 120, 8), fill="#ffffff", opacity=0.8))
    return d, (0, 17 - 80)


TOOLS = {"lipsticks": lipstick_tool, "blushes": blush_brush, "eyelashes": mascara, "eyebrows": eyebrow_pencil}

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
