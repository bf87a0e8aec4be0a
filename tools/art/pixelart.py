"""pixelart.py -- a small drawing kit for the game's four-colour pictures.

A Canvas holds pixel values 0-3 (0 the background, 1-3 the palette's
colours). Draw on it with shapes and with sprites written as text, then
save it as an indexed PNG of four entries, which deportment-sqz turns
into the game's picture. The saved PNGs are the sources: an artist opens
and edits them in any paint program; this kit only helps to lay out the
large shapes.

    from pixelart import Canvas
    c = Canvas(176, 80)
    c.rect(0, 60, 176, 20, 1)             # a floor
    c.sprite(10, 10, '''
        .33.
        3113
        .33.
    ''')
    c.text(4, 4, "OFFICE", 3)             # the game's own 8x8 letters
    c.save("data/pictures/place1.png")

Sprite text: one line a pixel row, one character a pixel: '0'-'3' a
value, '.' or ' ' leaves the pixel as it is. Leading indentation common to
all lines is removed.
"""

import os
import struct
import zlib

# Palette 1 in its bright form over black, as the game shows it.
COLOURS = [(0x00, 0x00, 0x00), (0x55, 0xFF, 0xFF), (0xFF, 0x55, 0xFF),
           (0xFF, 0xFF, 0xFF)]

_HERE = os.path.dirname(os.path.abspath(__file__))
_FONT_SOURCE = os.path.join(_HERE, "..", "..", "screen", "font8x8.cpp")
_font = None


def _load_font():
    """The game's 8x8 glyphs 0x00-0x7F, read from its ASCII art."""
    global _font
    if _font is not None:
        return _font
    lines = []
    with open(_FONT_SOURCE) as f:
        for line in f:
            s = line.strip()
            if s.startswith('"') and s.endswith('",') or s.endswith('"'):
                body = s.strip(',').strip('"')
                if len(body) == 71 and set(body) <= set("#. "):
                    lines.append(body)
    glyphs = {}
    for block in range(len(lines) // 8):
        for g in range(8):
            rows = []
            for r in range(8):
                row = lines[block * 8 + r][g * 9:g * 9 + 8]
                rows.append(row)
            glyphs[block * 8 + g] = rows
    _font = glyphs
    return glyphs


class Canvas:
    def __init__(self, width, height, fill=0):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    # ---- pixels ----
    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.pixels[y][x]
        return 0

    def put(self, x, y, v):
        if v is None:
            return
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = v

    # ---- shapes ----
    def rect(self, x, y, w, h, v):
        """A filled rectangle."""
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, v)

    def frame(self, x, y, w, h, v, thickness=1):
        """The outline of a rectangle."""
        t = thickness
        self.rect(x, y, w, t, v)
        self.rect(x, y + h - t, w, t, v)
        self.rect(x, y, t, h, v)
        self.rect(x + w - t, y, t, h, v)

    def line(self, x0, y0, x1, y1, v):
        """A one-pixel line from (x0, y0) to (x1, y1)."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.put(x0, y0, v)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, cx, cy, rx, ry, v, filled=True):
        """An ellipse centred on (cx, cy) with radii rx, ry."""
        for y in range(-ry, ry + 1):
            for x in range(-rx, rx + 1):
                inside = (x * x) * (ry * ry) + (y * y) * (rx * rx) <= \
                    (rx * rx) * (ry * ry) + max(rx, ry)
                if not inside:
                    continue
                if not filled:
                    # Keep the pixels with a neighbour outside.
                    edge = False
                    for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1),
                                   (x, y - 1)):
                        if (nx * nx) * (ry * ry) + (ny * ny) * (rx * rx) > \
                                (rx * rx) * (ry * ry) + max(rx, ry):
                            edge = True
                    if not edge:
                        continue
                self.put(cx + x, cy + y, v)

    def polygon(self, points, v):
        """A filled polygon through the given (x, y) points."""
        ys = [p[1] for p in points]
        n = len(points)
        for y in range(min(ys), max(ys) + 1):
            xs = []
            for i in range(n):
                (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
                if y0 == y1:
                    continue
                if min(y0, y1) <= y < max(y0, y1):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b)) + 1):
                    self.put(x, y, v)

    def fill(self, x, y, v):
        """Flood fill from (x, y) over pixels of the same value."""
        old = self.get(x, y)
        if old == v:
            return
        stack = [(x, y)]
        while stack:
            px, py = stack.pop()
            if not (0 <= px < self.width and 0 <= py < self.height):
                continue
            if self.pixels[py][px] != old:
                continue
            self.pixels[py][px] = v
            stack.extend(((px + 1, py), (px - 1, py), (px, py + 1),
                          (px, py - 1)))

    def replace(self, x, y, w, h, old, new):
        """Changes pixels of one value to another inside a rectangle."""
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                if self.get(xx, yy) == old:
                    self.put(xx, yy, new)

    # ---- sprites and letters ----
    def sprite(self, x, y, art, key=None, flip=False):
        """Draws text art at (x, y); returns its (width, height)."""
        rows = [r for r in art.split("\n")]
        while rows and not rows[0].strip():
            rows.pop(0)
        while rows and not rows[-1].strip():
            rows.pop()
        indent = min((len(r) - len(r.lstrip()) for r in rows if r.strip()),
                     default=0)
        rows = [r[indent:] for r in rows]
        key = key or {}
        width = max((len(r) for r in rows), default=0)
        for j, row in enumerate(rows):
            if flip:
                row = row.ljust(width)[::-1]
            for i, ch in enumerate(row):
                if ch in key:
                    self.put(x + i, y + j, key[ch])
                elif ch in "0123":
                    self.put(x + i, y + j, int(ch))
        return width, len(rows)

    def text(self, x, y, s, v, scale=1, back=None):
        """Writes s in the game's 8x8 font, each pixel scale x scale."""
        glyphs = _load_font()
        for n, ch in enumerate(s):
            rows = glyphs.get(ord(ch))
            if rows is None:
                continue
            for j, row in enumerate(rows):
                for i, p in enumerate(row):
                    colour = v if p == "#" else back
                    if colour is None:
                        continue
                    self.rect(x + (n * 8 + i) * scale, y + j * scale,
                              scale, scale, colour)

    def blit(self, other, x, y, transparent=None):
        """Copies another canvas onto this one at (x, y)."""
        for j in range(other.height):
            for i in range(other.width):
                v = other.pixels[j][i]
                if v != transparent:
                    self.put(x + i, y + j, v)

    def copy(self):
        c = Canvas(self.width, self.height)
        c.pixels = [row[:] for row in self.pixels]
        return c

    # ---- files ----
    def save(self, path, colours=COLOURS):
        """Writes an indexed PNG of four entries, 8 bits a pixel."""
        raw = b"".join(b"\x00" + bytes(row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return (struct.pack(">I", len(data)) + body +
                    struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.width,
                                          self.height, 8, 3, 0, 0, 0))
        png += chunk(b"PLTE", b"".join(bytes(c) for c in colours))
        png += chunk(b"IDAT", zlib.compress(raw, 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)

    @staticmethod
    def load(path):
        """Reads an indexed PNG (bit depth 1, 2, 4 or 8) into a canvas."""
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError(path + ": not a PNG")
        pos, idat = 8, b""
        width = height = depth = kind = None
        while pos < len(data):
            length, = struct.unpack(">I", data[pos:pos + 4])
            name = data[pos + 4:pos + 8]
            body = data[pos + 8:pos + 8 + length]
            if name == b"IHDR":
                width, height, depth, kind = struct.unpack(">IIBB",
                                                           body[:10])
                if body[12] != 0:
                    raise ValueError(path + ": interlaced")
            elif name == b"IDAT":
                idat += body
            pos += 12 + length
        if kind != 3:
            raise ValueError(path + ": not an indexed PNG")
        raw = zlib.decompress(idat)
        stride = (width * depth + 7) // 8
        prev = bytearray(stride)
        c = Canvas(width, height)
        at = 0
        for y in range(height):
            ftype = raw[at]
            line = bytearray(raw[at + 1:at + 1 + stride])
            at += 1 + stride
            bpp = max(1, depth // 8)
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                cc = prev[i - bpp] if i >= bpp else 0
                if ftype == 1:
                    line[i] = (line[i] + a) & 0xFF
                elif ftype == 2:
                    line[i] = (line[i] + b) & 0xFF
                elif ftype == 3:
                    line[i] = (line[i] + (a + b) // 2) & 0xFF
                elif ftype == 4:
                    p = a + b - cc
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - cc)
                    pred = a if pa <= pb and pa <= pc else (
                        b if pb <= pc else cc)
                    line[i] = (line[i] + pred) & 0xFF
            prev = line
            per = 8 // depth if depth < 8 else 1
            for x in range(width):
                if depth == 8:
                    v = line[x]
                else:
                    byte = line[x // per]
                    shift = 8 - depth * (x % per + 1)
                    v = (byte >> shift) & ((1 << depth) - 1)
                c.pixels[y][x] = v
        return c
