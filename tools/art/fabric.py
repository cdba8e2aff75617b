"""Fabric and trims shared by garments and accessories: pattern paints and bows."""
from svg import circle, el, flower, fmt, heart_path, outline_of, rng, rounded_star_path, shade, shape, sparkle_path

import cel

def pattern_fill(doc, kind, base, accent, seed):
    """A pattern paint (url) drawn over a garment, or None."""
    a = accent
    if kind == "dots":
        return doc.pattern(16, 16, circle(4, 4, 2.6, a) + circle(12, 12, 2.6, a))
    if kind == "smalldots":
        return doc.pattern(9, 9, circle(2.5, 2.5, 1.3, a) + circle(7, 7, 1.3, a))
    if kind == "stripes":
        return doc.pattern(14, 14, el("rect", x=0.0, y=0.0, width=14.0, height=5.0, fill=a))
    if kind == "vstripes":
        return doc.pattern(12, 12, el("rect", x=0.0, y=0.0, width=4.0, height=12.0, fill=a))
    if kind == "diagonal":
        return doc.pattern(12, 12, el("rect", x=0.0, y=0.0, width=12.0, height=4.0, fill=a), transform="rotate(35)")
    if kind == "plaid":
        c = (el("rect", x=0.0, y=0.0, width=20.0, height=6.0, fill=a, opacity=0.55) +
             el("rect", x=0.0, y=0.0, width=6.0, height=20.0, fill=a, opacity=0.55) +
             el("rect", x=12.0, y=0.0, width=1.5, height=20.0, fill=shade(a, -0.3), opacity=0.6) +
             el("rect", x=0.0, y=12.0, width=20.0, height=1.5, fill=shade(a, -0.3), opacity=0.6))
        return doc.pattern(20, 20, c)
    if kind == "gingham":
        c = (el("rect", x=0.0, y=0.0, width=12.0, height=6.0, fill=a, opacity=0.5) +
             el("rect", x=0.0, y=0.0, width=6.0, height=12.0, fill=a, opacity=0.5))
        return doc.pattern(12, 12, c)
    if kind == "flowers":
        c = (flower(8, 8, 6.5, a, "#fff4b8") + flower(24, 22, 5.5, shade(a, 0.3), "#fff4b8", rot=30) +
             el("path", d="M20 6 q3 -3 6 0 q-3 3 -6 0z", fill="#9fd8b5"))
        return doc.pattern(32, 32, c)
    if kind == "hibiscus":
        c = (flower(10, 10, 10, a, "#ffe08a", petals=5) + flower(30, 30, 7, shade(a, 0.35), "#ffe08a", rot=20) +
             el("path", d="M26 8 q6 -6 12 0 q-6 6 -12 0z", fill="#8fd3a8") +
             el("path", d="M4 30 q5 -5 10 0 q-5 5 -10 0z", fill="#8fd3a8"))
        return doc.pattern(40, 40, c)
    if kind == "hearts":
        c = el("path", d=heart_path(6, 6, 3.2), fill=a) + el("path", d=heart_path(18, 18, 3.2), fill=a)
        return doc.pattern(24, 24, c)
    if kind == "stars":
        c = (el("path", d=rounded_star_path(6, 6, 4, 1.8), fill=a) +
             el("path", d=rounded_star_path(18, 17, 3, 1.4), fill=a))
        return doc.pattern(24, 24, c)
    if kind == "sequins":
        r = rng("seq" + seed)
        c = []
        for i in range(26):
            x, y = r.uniform(0, 30), r.uniform(0, 30)
            rad = r.uniform(0.9, 2.1)
            c.append(circle(x, y, rad, r.choice([a, "#ffffff", shade(a, 0.5)]), opacity=r.uniform(0.5, 1.0)))
        c.append(el("path", d=sparkle_path(22, 8, 3.5), fill="#ffffff"))
        return doc.pattern(30, 30, "".join(c))
    if kind == "paisley":
        drop = "M0 0 C6 -6 14 -2 12 6 C10 12 2 12 -2 16 C0 10 -4 6 0 0Z"
        c = (el("path", d=drop, fill="none", stroke=a, stroke_width=1.4, transform="translate(6 4)") +
             circle(11, 9, 1.6, a) + circle(24, 24, 1.8, a) + circle(4, 26, 1.2, a))
        return doc.pattern(30, 30, c)
    if kind == "waves":
        c = el("path", d="M0 8 Q5 3 10 8 T20 8", fill="none", stroke=a, stroke_width=2.0)
        return doc.pattern(20, 12, c)
    if kind == "denim":
        c = (el("path", d="M0 0 L8 8", stroke=shade(base, -0.12), stroke_width=0.8, fill="none") +
             el("path", d="M4 0 L8 4", stroke=shade(base, 0.2), stroke_width=0.6, fill="none"))
        return doc.pattern(8, 8, c)
    if kind == "leaves":
        leaf = "M0 0 Q6 -6 12 0 Q6 6 0 0Z"
        c = (el("path", d=leaf, fill=a, transform="translate(3 8) rotate(-25)") +
             el("path", d=leaf, fill=shade(a, 0.25), transform="translate(18 24) rotate(30)"))
        return doc.pattern(30, 30, c)
    return None



def draw_bow(x, y, s, colour):
    """A bow tied at (x, y), `s` wide each side, in cel tones."""
    hi, base, sh, deep = cel.tones(colour)
    ol = outline_of(colour)
    loops = []
    for k in (-1, 1):
        d = "M%s %s C%s %s %s %s %s %s Z" % (fmt(x), fmt(y), fmt(x + k * s * 1.45), fmt(y - s * 1.05),
                                             fmt(x + k * s * 1.45), fmt(y + s * 1.0), fmt(x), fmt(y))
        fold = "M%s %s Q%s %s %s %s" % (fmt(x + k * s * 0.25), fmt(y), fmt(x + k * s * 0.8), fmt(y - s * 0.2),
                                        fmt(x + k * s * 1.1), fmt(y + s * 0.45))
        loops.append(shape(d, base if k < 0 else sh, ol, 1.2) +
                     el("path", d=fold, fill="none", stroke=deep, stroke_width=0.9))
    tails = shape("M%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
        fmt(x - 2), fmt(y), fmt(x - s * 0.75), fmt(y + s * 1.45), fmt(x - s * 0.45), fmt(y + s * 1.25),
        fmt(x - s * 0.2), fmt(y + s * 1.5), fmt(x + 2), fmt(y)), sh, ol, 1.0)
    tails += shape("M%s %s L%s %s L%s %s L%s %s Z" % (
        fmt(x + 2), fmt(y), fmt(x + s * 0.3), fmt(y + s * 1.45), fmt(x + s * 0.8), fmt(y + s * 1.3), fmt(x - 1),
        fmt(y)), deep, ol, 1.0)
    knot = circle(x, y, s * 0.3, base, stroke=ol, stroke_width=1.0) + \
        circle(x - s * 0.08, y - s * 0.08, s * 0.12, hi)
    return tails + "".join(loops) + knot
