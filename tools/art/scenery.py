"""Theme scenery: the stage backdrop behind the character and the theme card pictures.

Each theme painter draws into a w x h box with the floor line at `horizon`."""
import math

from svg import Doc, circle, el, ellipse, flower, fmt, group, heart_path, line, rng, shade, shape, smooth_path, sparkle_path


def rect(x, y, w, h, fill, **kw):
    return el("rect", x=float(x), y=float(y), width=float(w), height=float(h), fill=fill, **kw)


def runway(d, w, h, horizon, col, edge):
    """A glossy floor with a runway strip in perspective."""
    d.add(rect(0, horizon, w, h - horizon, d.lin([(0, shade(col, 0.2)), (1, shade(col, -0.1))])))
    cx = w / 2
    top_w, bot_w = w * 0.18, w * 0.62
    d.add(el("path", d="M%s %s L%s %s L%s %s L%s %s Z" % (fmt(cx - top_w), fmt(horizon), fmt(cx + top_w), fmt(horizon),
                                                          fmt(cx + bot_w), fmt(h), fmt(cx - bot_w), fmt(h)),
             fill=d.lin([(0, shade(edge, 0.5)), (1, shade(edge, 0.15))]), stroke=shade(edge, -0.2), stroke_width=2.0))
    for k in range(1, 6):
        t = (k / 6) ** 1.6
        y = horizon + (h - horizon) * t
        half = top_w + (bot_w - top_w) * t
        d.add(line("M%s %s L%s %s" % (fmt(cx - half), fmt(y), fmt(cx + half), fmt(y)), "#ffffff", 1.5, opacity=0.35))
    for s in (-1, 1):
        for k in range(7):
            t = (k + 0.5) / 7
            y = horizon + (h - horizon) * t
            half = top_w + (bot_w - top_w) * t
            d.add(circle(cx + s * half, y, 2 + 4 * t, "#fff6c0", opacity=0.9))
    d.add(ellipse(cx, horizon + (h - horizon) * 0.55, w * 0.3, (h - horizon) * 0.16,
                  d.rad([(0, "#ffffff", 0.5), (1, "#ffffff", 0.0)])))


def city(d, w, h, horizon):
    d.add(rect(0, 0, w, h, d.lin([(0, "#c9b6f0"), (0.55, "#ffc7dc"), (1, "#ffe6d6")])))
    r = rng("city%d" % w)
    d.add(circle(w * 0.78, horizon * 0.28, w * 0.08, "#fff3e0", opacity=0.9))
    for layer, (col, hmin, hmax, op) in enumerate((("#b9a3e0", 0.35, 0.7, 0.7), ("#a58fd6", 0.2, 0.5, 0.9))):
        x = -10.0
        while x < w:
            bw = r.uniform(w * 0.08, w * 0.16)
            bh = horizon * r.uniform(hmin, hmax)
            top = horizon - bh
            c = shade(col, r.uniform(-0.05, 0.1))
            d.add(el("path", d="M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (
                fmt(x), fmt(horizon), fmt(x), fmt(top + 8), fmt(x), fmt(top), fmt(x + 8), fmt(top),
                fmt(x + bw), fmt(horizon)), fill=c, opacity=op))
            d.add(rect(x + 8, top, bw - 8, bh, c, opacity=op))
            for wy in range(int(top + 14), int(horizon - 10), 22):
                for wx in range(int(x + 12), int(x + bw - 8), 16):
                    if r.random() < 0.55:
                        d.add(rect(wx, wy, 8, 11, "#fff1b8", opacity=0.8 if layer else 0.5, rx=2.0))
            x += bw + r.uniform(2, 10)
    runway(d, w, h, horizon, "#e8d6f4", "#ffffff")
    for _ in range(14):
        d.add(el("path", d=sparkle_path(r.uniform(0, w), r.uniform(0, horizon * 0.5), r.uniform(3, 7)), fill="#ffffff",
                 opacity=0.8))


def indian(d, w, h, horizon):
    d.add(rect(0, 0, w, h, d.lin([(0, "#ffd9a8"), (0.6, "#ffc2c8"), (1, "#ffe9d0")])))
    cx = w / 2
    # palace
    pw = w * 0.9
    top = horizon - horizon * 0.55
    d.add(rect(cx - pw / 2, top, pw, horizon - top, "#fbe6d4", stroke="#e0a88a", stroke_width=2.0))
    n = 5
    aw = pw / n
    for k in range(n):
        x = cx - pw / 2 + aw * k + aw * 0.15
        ww = aw * 0.7
        ay = top + (horizon - top) * 0.25
        d.add(el("path", d="M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" % (
            fmt(x), fmt(horizon), fmt(x), fmt(ay + ww * 0.5), fmt(x), fmt(ay), fmt(x + ww / 2), fmt(ay - ww * 0.4),
            fmt(x + ww), fmt(ay), fmt(x + ww), fmt(ay + ww * 0.5), fmt(x + ww), fmt(horizon)),
            fill="#f2b8a0", stroke="#d8907a", stroke_width=2.0))
    for dx, rr in ((0, 0.2), (-0.3, 0.11), (0.3, 0.11)):
        x = cx + dx * pw
        rad = w * rr * 0.6 * min(1.0, horizon / (w * 1.2))
        d.add(el("path", d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (fmt(x - rad), fmt(top), fmt(x - rad), fmt(top - rad * 1.3),
                                                                 fmt(x), fmt(top - rad * 1.8), fmt(x + rad), fmt(top - rad * 1.3),
                                                                 fmt(x + rad), fmt(top)),
                 fill=d.lin([(0, "#ffe08a"), (1, "#f2b45a")]), stroke="#d8907a", stroke_width=2.0))
        d.add(line("M%s %s L%s %s" % (fmt(x), fmt(top - rad * 1.8), fmt(x), fmt(top - rad * 2.2)), "#e0a040", 3.0))
    # marigold garlands
    for g in range(3):
        y0 = 12 + g * 6
        pts = []
        for k in range(40):
            t = k / 39
            x = t * w
            y = y0 + math.sin(t * math.pi * 4) ** 2 * horizon * 0.1
            d.add(circle(x, y, 5, ["#ffb347", "#ff8f6b", "#ffd36b"][(k + g) % 3]))
    runway(d, w, h, horizon, "#f6c8b8", "#ffe6b8")
    # rangoli on the floor
    rx, ry = cx, horizon + (h - horizon) * 0.78
    for k in range(8):
        a = math.radians(k * 45)
        d.add(ellipse(rx + math.cos(a) * 22, ry + math.sin(a) * 8, 12, 5, ["#ff8fb1", "#8fd6c4"][k % 2], opacity=0.7,
                      transform="rotate(%d %s %s)" % (k * 45, fmt(rx + math.cos(a) * 22), fmt(ry + math.sin(a) * 8))))
    d.add(circle(rx, ry, 8, "#ffd36b", opacity=0.8))


def beach(d, w, h, horizon):
    sea_y = horizon * 0.62
    d.add(rect(0, 0, w, h, d.lin([(0, "#a8dcff"), (0.6, "#d8f0ff"), (1, "#fff4e0")])))
    d.add(circle(w * 0.72, sea_y * 0.45, w * 0.1, "#fff3b0"))
    d.add(circle(w * 0.72, sea_y * 0.45, w * 0.15, "#fff3b0", opacity=0.3))
    r = rng("beach%d" % w)
    for k in range(3):   # clouds
        x, y = r.uniform(0.1, 0.6) * w, r.uniform(0.1, 0.35) * sea_y
        for dx, dy, rr in ((0, 0, 1.0), (0.9, 0.2, 0.8), (-0.9, 0.25, 0.7)):
            d.add(circle(x + dx * w * 0.05, y + dy * w * 0.05, rr * w * 0.05, "#ffffff", opacity=0.9))
    d.add(rect(0, sea_y, w, horizon - sea_y, d.lin([(0, "#7fd4e8"), (1, "#b8f0ee")])))
    for k in range(6):
        y = sea_y + (horizon - sea_y) * (k + 0.5) / 6
        d.add(el("path", d="M0 %s " % fmt(y) + " ".join("Q%s %s %s %s" % (fmt(x + 15), fmt(y - 5), fmt(x + 30), fmt(y))
                                                         for x in range(0, int(w) + 30, 30)),
                 fill="none", stroke="#ffffff", stroke_width=2.0, opacity=0.6))
    d.add(rect(0, horizon, w, h - horizon, d.lin([(0, "#ffe9c4"), (1, "#f8d8a8")])))
    d.add(el("path", d="M0 %s Q%s %s %s %s L%s %s L0 %s Z" % (fmt(horizon), fmt(w / 2), fmt(horizon - 14), fmt(w), fmt(horizon),
                                                            fmt(w), fmt(horizon + 10), fmt(horizon + 10)), fill="#ffffff", opacity=0.7))
    # palm tree
    px, py = w * 0.1, horizon
    d.add(el("path", d="M%s %s Q%s %s %s %s" % (fmt(px), fmt(py), fmt(px + w * 0.06), fmt(py - horizon * 0.35), fmt(px + w * 0.02),
                                               fmt(py - horizon * 0.62)), fill="none", stroke="#c9976a", stroke_width=w * 0.03,
             stroke_linecap="round"))
    tx, ty = px + w * 0.02, py - horizon * 0.62
    for k in range(6):
        a = math.radians(-170 + k * 40)
        ex, ey = tx + math.cos(a) * w * 0.16, ty + math.sin(a) * w * 0.08 + w * 0.04
        d.add(el("path", d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (fmt(tx), fmt(ty), fmt((tx + ex) / 2), fmt(min(ty, ey) - w * 0.05),
                                                                 fmt(ex), fmt(ey), fmt((tx + ex) / 2), fmt(min(ty, ey) + w * 0.01),
                                                                 fmt(tx), fmt(ty)), fill="#7fcf9a", stroke="#5aae7a", stroke_width=1.5))
    for k in range(5):
        x, y = r.uniform(0.1, 0.9) * w, horizon + r.uniform(0.2, 0.9) * (h - horizon)
        d.add(el("path", d=heart_path(x, y, w * 0.012), fill=r.choice(["#ffb3a1", "#ffd5c8", "#ffffff"]), opacity=0.9))
    d.add(ellipse(w / 2, horizon + (h - horizon) * 0.55, w * 0.3, (h - horizon) * 0.15, d.rad([(0, "#ffffff", 0.55),
                                                                                                (1, "#ffffff", 0.0)])))


def party(d, w, h, horizon):
    d.add(rect(0, 0, w, h, d.lin([(0, "#5a4a9a"), (0.6, "#a36ac8"), (1, "#f08cc8")])))
    r = rng("party%d" % w)
    for k in range(5):   # spotlight beams
        x = w * (0.1 + 0.2 * k)
        d.add(el("path", d="M%s 0 L%s %s L%s %s Z" % (fmt(x), fmt(x - w * 0.18), fmt(horizon), fmt(x + w * 0.18), fmt(horizon)),
                 fill=["#ffd6f0", "#e0d0ff", "#fff3b0"][k % 3], opacity=0.16))
    bx, by, br = w / 2, horizon * 0.18, w * 0.08
    d.add(line("M%s 0 L%s %s" % (fmt(bx), fmt(bx), fmt(by - br)), "#d8d0f0", 2.0))
    d.add(circle(bx, by, br, d.rad([(0, "#ffffff"), (1, "#b8b0d8")], 0.35, 0.35, 0.8)))
    tiles = d.pattern(br * 0.32, br * 0.32, rect(0, 0, br * 0.3, br * 0.3, "#ffffff", opacity=0.35))
    d.add(circle(bx, by, br, tiles))
    # string lights
    for row in range(2):
        y0 = horizon * (0.08 + row * 0.1)
        for k in range(22):
            t = k / 21
            x = t * w
            y = y0 + math.sin(t * math.pi) * horizon * 0.08
            col = ["#fff3b0", "#ffb3d9", "#b3e6ff", "#d0b3ff"][k % 4]
            d.add(circle(x, y, 7, col, opacity=0.35))
            d.add(circle(x, y, 3, col))
    for _ in range(40):
        x, y = r.uniform(0, w), r.uniform(0, horizon)
        d.add(circle(x, y, r.uniform(1, 3), "#ffffff", opacity=r.uniform(0.3, 0.9)))
    for _ in range(10):
        d.add(el("path", d=sparkle_path(r.uniform(0, w), r.uniform(0, horizon), r.uniform(4, 9)), fill="#ffffff", opacity=0.9))
    # stage curtains at the sides
    for s in (0, 1):
        x0 = 0 if s == 0 else w
        sign = 1 if s == 0 else -1
        d.add(el("path", d="M%s 0 L%s 0 Q%s %s %s %s L%s %s Z" % (fmt(x0), fmt(x0 + sign * w * 0.16), fmt(x0 + sign * w * 0.1),
                                                               fmt(horizon * 0.5), fmt(x0 + sign * w * 0.06), fmt(horizon),
                                                               fmt(x0), fmt(horizon)),
                 fill=d.lin([(0, "#e0457b"), (1, "#b8306a")], 0, 0, 1, 0), opacity=0.9))
    runway(d, w, h, horizon, "#c89ae0", "#ffd6f0")


def casual(d, w, h, horizon):
    d.add(rect(0, 0, w, h, d.lin([(0, "#bfe6ff"), (0.7, "#e6f6ff"), (1, "#f4fff4")])))
    r = rng("casual%d" % w)
    for k in range(4):
        x, y = r.uniform(0.05, 0.95) * w, r.uniform(0.08, 0.3) * horizon
        for dx, dy, rr in ((0, 0, 1.0), (0.9, 0.2, 0.8), (-0.9, 0.25, 0.7)):
            d.add(circle(x + dx * w * 0.04, y + dy * w * 0.04, rr * w * 0.045, "#ffffff", opacity=0.95))
    d.add(el("path", d="M0 %s Q%s %s %s %s L%s %s L0 %s Z" % (fmt(horizon * 0.72), fmt(w * 0.3), fmt(horizon * 0.55), fmt(w * 0.6),
                                                            fmt(horizon * 0.7), fmt(w), fmt(horizon), fmt(horizon)), fill="#bfe8c4"))
    d.add(el("path", d="M0 %s Q%s %s %s %s L%s %s L0 %s Z" % (fmt(horizon * 0.85), fmt(w * 0.7), fmt(horizon * 0.6), fmt(w),
                                                            fmt(horizon * 0.8), fmt(w), fmt(horizon), fmt(horizon)), fill="#a8dcb0"))
    for k in range(5):   # trees
        x = w * (0.06 + 0.22 * k) + r.uniform(-10, 10)
        y = horizon * r.uniform(0.78, 0.9)
        s = w * r.uniform(0.06, 0.09)
        d.add(rect(x - s * 0.12, y - s * 0.4, s * 0.24, s * 1.0, "#c9976a", rx=3.0))
        d.add(circle(x, y - s * 0.9, s * 0.8, "#8fd6a0"))
        d.add(circle(x - s * 0.4, y - s * 0.6, s * 0.55, "#7fcf92"))
        d.add(circle(x + s * 0.3, y - s * 1.2, s * 0.4, "#a8e6b4", opacity=0.8))
    # cafe awning at the right
    ax = w * 0.62
    aw = w * 0.4
    ay = horizon * 0.52
    d.add(rect(ax, ay, aw, horizon - ay, "#fff0e0", stroke="#e0b8a0", stroke_width=2.0))
    for k in range(6):
        col = "#ff9ec4" if k % 2 == 0 else "#ffffff"
        d.add(el("path", d="M%s %s L%s %s L%s %s Q%s %s %s %s Z" % (
            fmt(ax + aw * k / 6), fmt(ay - 14), fmt(ax + aw * (k + 1) / 6), fmt(ay - 14), fmt(ax + aw * (k + 1) / 6), fmt(ay + 8),
            fmt(ax + aw * (k + 0.5) / 6), fmt(ay + 18), fmt(ax + aw * k / 6), fmt(ay + 8)), fill=col, stroke="#e08aa8",
            stroke_width=1.2))
    d.add(rect(ax + aw * 0.15, ay + 30, aw * 0.3, (horizon - ay) * 0.45, "#bfe6ff", stroke="#e0b8a0", stroke_width=2.0))
    for k in range(8):
        x = r.uniform(0, w)
        d.add(flower(x, horizon - r.uniform(2, 10), w * 0.012, r.choice(["#ff9ec4", "#ffe08a", "#ffffff", "#c7a6ff"]), "#ffd36b"))
    runway(d, w, h, horizon, "#dff0d8", "#fff7ea")


PAINTERS = {"City": city, "Indian": indian, "Beach": beach, "Party": party, "Casual": casual}

# Stage backdrop: drawn in a 576 x 1008 box at 96 per world unit = 6 x 10.5 units, centred on
# the world origin; the stage picture has SCALE pixels per unit of the box (192 per world unit,
# as the dress-up framing shows it in a 1080x1920 window).
STAGE_W, STAGE_H, STAGE_PPU = 576, 1008, 96
SCALE = 2
# Where the character's feet (world y = -3) fall on the stage image, in pixels from the top.
STAGE_FEET_Y = int(round((STAGE_H / 2 / STAGE_PPU + 3.0) * STAGE_PPU))
# The part of the stage the makeup close-up shows (the camera at x -0.17, 2.75 units above a
# stage that the match stands 0.25 units low, 2.25 x 4 units) and what the camera sees over the
# last of its glide there (from 2.1 times as far), in the box's units: drawn at 480 per world
# unit, as that framing shows it in a 1080x1920 window.
CLOSE_UP_BOX = (152, 16, 240, 416)
CLOSE_UP_PPU = 480


def stage(theme):
    d = Doc(0, 0, STAGE_W, STAGE_H)
    PAINTERS[theme](d, STAGE_W, STAGE_H, STAGE_FEET_Y - 90)
    return d, STAGE_W, STAGE_H


def close_up_placement():
    """Where the close-up picture goes: its centre relative to the stage's, ppu and size."""
    x, y, w, h = CLOSE_UP_BOX
    k = CLOSE_UP_PPU / STAGE_PPU
    return {"pos": [round((x + w / 2 - STAGE_W / 2) / STAGE_PPU, 4), round((STAGE_H / 2 - y - h / 2) / STAGE_PPU, 4)],
            "ppu": CLOSE_UP_PPU, "size": [int(w * k), int(h * k)]}


def card(theme):
    w, h = 360, 220
    inner = Doc(0, 0, w, h)
    PAINTERS[theme](inner, w, h, h * 0.8)
    d = Doc(0, 0, w, h)
    d.defs = inner.defs
    d._n = inner._n
    clip = d.clip(el("rect", x=8.0, y=8.0, width=float(w - 16), height=float(h - 16), rx=26.0))
    d.add(el("rect", x=2.0, y=4.0, width=float(w - 4), height=float(h - 4), rx=30.0, fill="#7a4a7e", opacity=0.25))
    d.add(el("rect", x=2.0, y=2.0, width=float(w - 4), height=float(h - 6), rx=30.0, fill="#ffffff"))
    d.add(group(inner.body, clip_path=clip))
    d.add(el("rect", x=8.0, y=8.0, width=float(w - 16), height=float(h - 16), rx=26.0, fill="none", stroke="#f4c6dc",
             stroke_width=3.0))
    d.add(el("path", d="M30 20 Q180 6 330 20", fill="none", stroke="#ffffff", stroke_width=6.0, opacity=0.35,
             stroke_linecap="round"))
    return d, w, h
