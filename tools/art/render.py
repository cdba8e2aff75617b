"""Turns SVG text into PNG files with rsvg-convert, and reads PNGs back (standard library only).

Cropping works in two passes: a quarter-scale render finds where the drawing has any opaque
pixel, then the final render uses a view box snapped to a grid around that area, so the image
centre maps to an exact world position.
"""
import math
import os
import struct
import subprocess
import zlib

PNG_SIG = b"\x89PNG\r\n\x1a\n"


def rsvg(svg_text, width, height):
    """PNG bytes of the SVG rendered to exactly width x height pixels."""
    proc = subprocess.run(["rsvg-convert", "-w", str(int(width)), "-h", str(int(height)), "-f", "png"],
                          input=svg_text.encode("utf-8"), capture_output=True, check=False)
    if proc.returncode != 0 or not proc.stdout.startswith(PNG_SIG):
        raise RuntimeError("rsvg-convert failed: " + proc.stderr.decode("utf-8", "replace")[:500])
    return proc.stdout


def read_ihdr(data):
    """(width, height, bit depth, colour type) of PNG bytes, or None when not a PNG."""
    if len(data) < 33 or not data.startswith(PNG_SIG) or data[12:16] != b"IHDR":
        return None
    w, h, depth, ctype = struct.unpack(">IIBB", data[16:26])
    return w, h, depth, ctype


def decode_rgba(data):
    """(width, height, list of row bytearrays in RGBA) for 8-bit RGBA or RGB non-interlaced PNGs."""
    w, h, depth, ctype = read_ihdr(data)
    if depth != 8 or ctype not in (2, 6):
        raise ValueError("unsupported PNG format %d/%d" % (depth, ctype))
    pos = 8
    idat = []
    while pos < len(data):
        ln = struct.unpack(">I", data[pos:pos + 4])[0]
        kind = data[pos + 4:pos + 8]
        if kind == b"IDAT":
            idat.append(data[pos + 8:pos + 8 + ln])
        pos += 12 + ln
    raw = zlib.decompress(b"".join(idat))
    bpp = 4 if ctype == 6 else 3
    stride = w * bpp
    rows = []
    prev = bytearray(stride)
    i = 0
    for _ in range(h):
        ft = raw[i]
        cur = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if ft == 1:
            for x in range(bpp, stride):
                cur[x] = (cur[x] + cur[x - bpp]) & 255
        elif ft == 2:
            for x in range(stride):
                cur[x] = (cur[x] + prev[x]) & 255
        elif ft == 3:
            for x in range(stride):
                left = cur[x - bpp] if x >= bpp else 0
                cur[x] = (cur[x] + ((left + prev[x]) >> 1)) & 255
        elif ft == 4:
            for x in range(stride):
                a = cur[x - bpp] if x >= bpp else 0
                b = prev[x]
                c = prev[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                if pa <= pb and pa <= pc:
                    pr = a
                elif pb <= pc:
                    pr = b
                else:
                    pr = c
                cur[x] = (cur[x] + pr) & 255
        rows.append(cur)
        prev = cur
    if bpp == 3:
        rows = [bytearray(b"".join(bytes(r[k:k + 3]) + b"\xff" for k in range(0, stride, 3))) for r in rows]
    return w, h, rows


def encode_rgba(w, h, rows):
    """PNG bytes (8-bit RGBA, filter Sub/Up chosen per row, best compression)."""
    out = bytearray()
    prev = bytearray(w * 4)
    for r in rows:
        sub = bytearray(len(r))
        for x in range(len(r)):
            sub[x] = (r[x] - (r[x - 4] if x >= 4 else 0)) & 255
        up = bytearray((a - b) & 255 for a, b in zip(r, prev))
        cand = [(0, r), (1, sub), (2, up)]
        best = min(cand, key=lambda c: sum(v if v < 128 else 256 - v for v in c[1]))
        out.append(best[0])
        out += best[1]
        prev = r

    def chunk(kind, payload):
        c = kind + payload
        return struct.pack(">I", len(payload)) + c + struct.pack(">I", zlib.crc32(c) & 0xffffffff)
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return PNG_SIG + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b"")


def alpha_bbox(data):
    """(x0, y0, x1, y1) pixel box (x1, y1 exclusive) of pixels with any alpha, or None."""
    w, h, rows = decode_rgba(data)
    x0, y0, x1, y1 = w, h, -1, -1
    for y, r in enumerate(rows):
        alphas = r[3::4]
        if not any(alphas):
            continue
        first = next(i for i, a in enumerate(alphas) if a)
        last = len(alphas) - 1 - next(i for i, a in enumerate(reversed(alphas)) if a)
        y0 = min(y0, y)
        y1 = max(y1, y + 1)
        x0 = min(x0, first)
        x1 = max(x1, last + 1)
    if y1 < 0:
        return None
    return x0, y0, x1, y1


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def render_fixed(doc, path, width, height):
    """Renders the whole document box to a fixed pixel size."""
    data = rsvg(doc.svg(), width, height)
    write(path, data)
    return width, height


def nothing_drawn(doc, probe=0.25):
    """True when the document's box holds no opaque pixel (at a quarter of its scale)."""
    bx, by, bw, bh = doc.box
    pw, ph = int(round(bw * probe)), int(round(bh * probe))
    return alpha_bbox(rsvg(doc.svg(width=pw, height=ph), pw, ph)) is None


def render_cropped(doc, path, scale, grid, pad=2.0, probe=0.25):
    """Renders only the drawn part of the document box.

    scale: output pixels per document unit. grid: the view box edges snap to multiples of this
    many document units (choose it so grid * scale is a whole number). Returns the view box used
    (x, y, w, h) in document units and the image size in pixels.
    """
    bx, by, bw, bh = doc.box
    pw, ph = int(round(bw * probe)), int(round(bh * probe))
    low = rsvg(doc.svg(width=pw, height=ph), pw, ph)
    bb = alpha_bbox(low)
    if bb is None:
        raise RuntimeError("nothing drawn for " + path)
    x0 = bx + bb[0] / probe - pad
    y0 = by + bb[1] / probe - pad
    x1 = bx + bb[2] / probe + pad
    y1 = by + bb[3] / probe + pad
    x0 = math.floor(x0 / grid) * grid
    y0 = math.floor(y0 / grid) * grid
    x1 = math.ceil(x1 / grid) * grid
    y1 = math.ceil(y1 / grid) * grid
    box = (x0, y0, x1 - x0, y1 - y0)
    wpx, hpx = int(round(box[2] * scale)), int(round(box[3] * scale))
    data = rsvg(doc.svg(box=box, width=wpx, height=hpx), wpx, hpx)
    write(path, data)
    return box, (wpx, hpx)
