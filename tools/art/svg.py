"""Small SVG writing helpers: colours, smooth paths, gradients and a document builder.

Everything here is plain string building so the output is byte-for-byte the same on every run.
"""
import math
import random
import zlib


def fmt(v):
    """Number text with at most two decimals and no trailing zeros (stable across runs)."""
    s = "%.2f" % v
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s == "-0":
        s = "0"
    return s


def hexrgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgbhex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def mix(a, b, t):
    """Colour between a and b (t = 0 gives a)."""
    ra, rb = hexrgb(a), hexrgb(b)
    return rgbhex([x + (y - x) * t for x, y in zip(ra, rb)])


def shade(c, f):
    """f > 0 lightens toward white, f < 0 darkens toward a deep plum (keeps the pastel warm)."""
    if f >= 0:
        return mix(c, "#ffffff", f)
    return mix(c, "#3a2340", -f)


def outline_of(c):
    """The thin darker outline colour used for a fill."""
    return shade(c, -0.38)


def rng(name):
    """A random generator seeded from a name, so each drawing gets its own fixed sequence."""
    return random.Random(zlib.crc32(name.encode("utf-8")))


def smooth_path(points, closed=True, tension=1.0):
    """Path data through the points as Catmull-Rom curves turned into cubic Beziers."""
    pts = list(points)
    n = len(pts)
    if n < 2:
        return ""
    d = ["M%s %s" % (fmt(pts[0][0]), fmt(pts[0][1]))]
    rng_ = range(n) if closed else range(n - 1)
    for i in rng_:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[n - 1]
        k = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        d.append("C%s %s %s %s %s %s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]),
                                        fmt(p2[0]), fmt(p2[1])))
    if closed:
        d.append("Z")
    return "".join(d)


def poly_path(points, closed=True):
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points)
    return d + ("Z" if closed else "")


def mirror_x(points, cx):
    return [(2 * cx - x, y) for x, y in points]


def symmetric_outline(half, cx):
    """Closed outline from the right half (listed top to bottom); the left half is mirrored."""
    right = [(cx + x, y) for x, y in half]
    left = [(cx - x, y) for x, y in reversed(half)]
    return right + left


def tapered_limb(points, widths):
    """Outline points of a limb along a polyline with a half-width per point (rounded ends)."""
    left, right = [], []
    n = len(points)
    for i, (p, w) in enumerate(zip(points, widths)):
        a = points[max(0, i - 1)]
        b = points[min(n - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        left.append((p[0] + nx * w, p[1] + ny * w))
        right.append((p[0] - nx * w, p[1] - ny * w))
    # rounded caps: one point beyond each end
    def cap(p, q, w):
        dx, dy = p[0] - q[0], p[1] - q[1]
        ln = math.hypot(dx, dy) or 1.0
        return (p[0] + dx / ln * w * 0.8, p[1] + dy / ln * w * 0.8)
    end = cap(points[-1], points[-2], widths[-1])
    start = cap(points[0], points[1], widths[0])
    return left + [end] + list(reversed(right)) + [start]


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = fmt(v)
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def el(tag, content=None, **kw):
    a = attrs(**kw)
    if content is None:
        return "<%s %s/>" % (tag, a)
    return "<%s %s>%s</%s>" % (tag, a, content, tag)


class Doc:
    """An SVG document in some coordinate space; defs get unique ids from a counter."""

    def __init__(self, x, y, w, h):
        self.box = (x, y, w, h)
        self.defs = []
        self.body = []
        self._n = 0

    def uid(self, prefix):
        self._n += 1
        return "%s%d" % (prefix, self._n)

    def add(self, s):
        self.body.append(s)

    def lin(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0, user=False):
        """Linear gradient; stops are (offset, colour[, opacity]). Returns url(...)."""
        gid = self.uid("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join(self._stop(st) for st in stops)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), units, s))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self.uid("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
        s = "".join(self._stop(st) for st in stops)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, fmt(cx), fmt(cy), fmt(r), f, units, s))
        return "url(#%s)" % gid

    @staticmethod
    def _stop(st):
        if len(st) == 3:
            return '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(st[0]), st[1], fmt(st[2]))
        return '<stop offset="%s" stop-color="%s"/>' % (fmt(st[0]), st[1])

    def clip(self, content):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, content))
        return "url(#%s)" % cid

    def mask(self, content, box=None):
        mid = self.uid("m")
        x, y, w, h = box or self.box
        self.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="%s" y="%s" width="%s" height="%s">%s</mask>'
                         % (mid, fmt(x), fmt(y), fmt(w), fmt(h), content))
        return "url(#%s)" % mid

    def pattern(self, w, h, content, transform=None):
        pid = self.uid("p")
        tr = ' patternTransform="%s"' % transform if transform else ""
        self.defs.append('<pattern id="%s" patternUnits="userSpaceOnUse" width="%s" height="%s"%s>%s</pattern>'
                         % (pid, fmt(w), fmt(h), tr, content))
        return "url(#%s)" % pid

    def blur(self, sd):
        fid = self.uid("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, fmt(sd)))
        return "url(#%s)" % fid

    def shadow(self, dx, dy, sd, colour="#000000", opacity=0.25):
        fid = self.uid("f")
        self.defs.append(
            '<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s"/>'
            '<feOffset dx="%s" dy="%s" result="o"/>'
            '<feFlood flood-color="%s" flood-opacity="%s"/>'
            '<feComposite in2="o" operator="in"/>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
            % (fid, fmt(sd), fmt(dx), fmt(dy), colour, fmt(opacity)))
        return "url(#%s)" % fid

    def svg(self, box=None, width=None, height=None):
        x, y, w, h = box or self.box
        width = width or w
        height = height or h
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'viewBox="%s %s %s %s" width="%s" height="%s"><defs>%s</defs>%s</svg>'
                % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(width), fmt(height),
                   "".join(self.defs), "".join(self.body)))


def shape(d, fill, stroke=None, sw=None, **kw):
    """A path with a fill and an optional thin outline (round joins)."""
    if stroke:
        return el("path", d=d, fill=fill, stroke=stroke, stroke_width=sw if sw is not None else 2.0,
                  stroke_linejoin="round", stroke_linecap="round", **kw)
    return el("path", d=d, fill=fill, **kw)


def line(d, stroke, sw, **kw):
    return el("path", d=d, fill="none", stroke=stroke, stroke_width=sw, stroke_linecap="round",
              stroke_linejoin="round", **kw)


def circle(cx, cy, r, fill, **kw):
    return el("circle", cx=float(cx), cy=float(cy), r=float(r), fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill, **kw):
    return el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill, **kw)


def group(content, **kw):
    if isinstance(content, (list, tuple)):
        content = "".join(content)
    return el("g", content, **kw)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star_path(cx, cy, r_out, r_in, n=5, rot=-90.0):
    return smooth_path(star_points(cx, cy, r_out, r_in, n, rot), closed=True, tension=0.35)


def sparkle_path(cx, cy, r, thin=0.22):
    """Four-pointed twinkle shape."""
    k = r * thin
    return ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(cx), fmt(cy - r),
        fmt(cx + k), fmt(cy - k), fmt(cx + r), fmt(cy),
        fmt(cx + k), fmt(cy + k), fmt(cx), fmt(cy + r),
        fmt(cx - k), fmt(cy + k), fmt(cx - r), fmt(cy),
        fmt(cx - k), fmt(cy - k), fmt(cx), fmt(cy - r)))


def heart_path(cx, cy, s):
    """Heart of about 2s wide centred near (cx, cy)."""
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        fmt(cx), fmt(cy + s * 0.9),
        fmt(cx - s * 0.2), fmt(cy + s * 0.7), fmt(cx - s), fmt(cy + s * 0.2), fmt(cx - s), fmt(cy - s * 0.3),
        fmt(cx - s), fmt(cy - s * 0.8), fmt(cx - s * 0.3), fmt(cy - s * 1.0), fmt(cx), fmt(cy - s * 0.45),
        fmt(cx + s * 0.3), fmt(cy - s * 1.0), fmt(cx + s), fmt(cy - s * 0.8), fmt(cx + s), fmt(cy - s * 0.3),
        fmt(cx + s), fmt(cy + s * 0.2), fmt(cx + s * 0.2), fmt(cy + s * 0.7), fmt(cx), fmt(cy + s * 0.9)))


def flower(cx, cy, r, petal, centre, petals=5, rot=0.0, outline=None, sw=1.0):
    """A small flower of round petals."""
    parts = []
    for i in range(petals):
        a = math.radians(rot + i * 360.0 / petals)
        px, py = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
        parts.append(circle(px, py, r * 0.5, petal, stroke=outline, stroke_width=sw if outline else None))
    parts.append(circle(cx, cy, r * 0.32, centre, stroke=outline, stroke_width=sw * 0.8 if outline else None))
    return "".join(parts)
