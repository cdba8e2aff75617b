"""Cel shading: flat tones (light, base, shadow) with hard edges, the light coming from the
upper left of the picture.

A shape's shadow is the part of it that a copy moved towards the light does not cover (a
crescent on its lower right); its light is the part that a copy moved away from the light does
not cover (a thin crescent on its upper left). Both are clip paths, so any outline works.
"""
from svg import el, fmt, group, mix, shade

LIGHT = (-0.78, -0.62)   # towards the light (x right, y down)
BIG = "M-4000 -4000 H4000 V4000 H-4000 Z"
SHADOW_INK = "#5a3a6a"   # what shadows lean towards (a cool plum keeps pastels clean)


def tones(c):
    """(light, base, shadow, deep shadow) of a colour."""
    return shade(c, 0.42), c, mix(c, SHADOW_INK, 0.24), mix(c, SHADOW_INK, 0.42)


def skin_tones(c):
    """Skin leans warm in its shadows."""
    return shade(c, 0.38), c, mix(c, "#c0606a", 0.22), mix(c, "#9a4a5a", 0.34)


def outside(doc, d, dx, dy):
    """Clip to everything except the path moved by (dx, dy)."""
    return doc.clip(el("path", d=BIG + d, clip_rule="evenodd", transform="translate(%s %s)" % (fmt(dx), fmt(dy))))


def inside(doc, d):
    return doc.clip(el("path", d=d))


def crescent(doc, d, colour, depth, towards_light=False, opacity=None):
    """The rim of the path on its shadow side (or, towards_light, on its lit side), `depth` deep."""
    k = depth if not towards_light else -depth
    clip = outside(doc, d, LIGHT[0] * k, LIGHT[1] * k)
    return el("path", d=d, fill=colour, clip_path=clip, opacity=opacity)


def shaded(doc, d, colour, shadow_depth=6.0, light_depth=2.5, tone=None, light=True, extra=""):
    """A path filled in cel tones: base, a shadow crescent and a light rim; `extra` is drawn
    inside the shape (folds, patterns) before the tones settle on top."""
    hi, base, sh, _ = tone or tones(colour)
    parts = [el("path", d=d, fill=base)]
    if extra:
        parts.append(group(extra, clip_path=inside(doc, d)))
    if shadow_depth:
        parts.append(crescent(doc, d, sh, shadow_depth))
    if light and light_depth:
        parts.append(crescent(doc, d, hi, light_depth, towards_light=True))
    return "".join(parts)


def outlines(paths, outline, sw):
    """The outline strokes of a silhouette (half of each shows outside its fills)."""
    return "".join(el("path", d=d, fill="none", stroke=outline, stroke_width=sw * 2, stroke_linejoin="round")
                   for d in paths)


def fills(paths, fill):
    return "".join(el("path", d=d, fill=fill) for d in paths)


def union(paths, fill, outline, sw):
    """Paths drawn as one silhouette: every outline first, then every fill, so the outline is
    only round the whole and no line shows where the parts meet."""
    return outlines(paths, outline, sw) + fills(paths, fill)


def multiply(content, opacity=None):
    """A group that darkens what is under it by its colours (shadows over patterns)."""
    return el("g", content if isinstance(content, str) else "".join(content), style="mix-blend-mode:multiply",
              opacity=opacity)


def toned_shape(doc, d, colour, outline, sw, depth=4.0, light=1.6):
    """A path with its outline, filled in the colour's cel tones."""
    hi, base, sh, _ = tones(colour)
    out = [el("path", d=d, fill=base, stroke=outline, stroke_width=sw, stroke_linejoin="round"), crescent(doc, d, sh, depth)]
    if light:
        out.append(crescent(doc, d, hi, light, towards_light=True))
    return "".join(out)
