"""A small raster canvas that draws shapes and writes XPM pictures.

Shapes are rendered at 4x4 samples per pixel: a pixel is opaque when at least
half of its samples are covered (so the mask stays crisp), and its colour is
the mean of the covered samples, which smooths the inner edges between fill
and outline. Coordinates are in pixels, with pixel (i, j) covering
[i, i+1) x [j, j+1); integer coordinates therefore give crisp edges.
"""

import math

SAMPLES = 4  # samples per pixel along each axis


def hex_rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


# ---- signed distance functions (negative inside) ----

def sdf_rect(x0, y0, x1, y1, radius=0.0):
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def sdf(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return sdf, (x0, y0, x1, y1)


def sdf_circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def _segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def sdf_polygon(points):
    edges = list(zip(points, points[1:] + points[:1]))

    def sdf(x, y):
        distance = min(_segment_distance(x, y, a[0], a[1], b[0], b[1]) for a, b in edges)
        inside = False
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -distance if inside else distance
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return sdf, (min(xs), min(ys), max(xs), max(ys))


def sdf_stroke(points, width):
    """A polyline of the given width with round ends."""
    segments = list(zip(points, points[1:]))
    half = width / 2

    def sdf(x, y):
        return min(_segment_distance(x, y, a[0], a[1], b[0], b[1]) for a, b in segments) - half
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return sdf, (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half)


def arc_points(cx, cy, r, start_degrees, end_degrees, steps=48):
    """Points of a circular arc; angles run clockwise from 3 o'clock (y down)."""
    return [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
            for a in (start_degrees + (end_degrees - start_degrees) * i / steps
                      for i in range(steps + 1))]


CLEAR = "clear"  # a "colour" that erases samples


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.samples = [[None] * (width * SAMPLES) for _ in range(height * SAMPLES)]

    # -- drawing --

    def shape(self, shape, fill=None, outline=None, line_width=1.0):
        """Fill a shape; with an outline, its inner band of line_width pixels."""
        sdf, (x0, y0, x1, y1) = shape
        fill_rgb = self._colour(fill)
        outline_rgb = self._colour(outline)
        sx0 = max(0, int(math.floor(x0 * SAMPLES)) - 1)
        sy0 = max(0, int(math.floor(y0 * SAMPLES)) - 1)
        sx1 = min(self.width * SAMPLES, int(math.ceil(x1 * SAMPLES)) + 1)
        sy1 = min(self.height * SAMPLES, int(math.ceil(y1 * SAMPLES)) + 1)
        for sy in range(sy0, sy1):
            y = (sy + 0.5) / SAMPLES
            row = self.samples[sy]
            for sx in range(sx0, sx1):
                d = sdf((sx + 0.5) / SAMPLES, y)
                if d > 0:
                    continue
                if outline is not None and d > -line_width:
                    row[sx] = outline_rgb
                elif fill is not None:
                    row[sx] = fill_rgb

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, line_width=1.0, radius=0.0):
        self.shape(sdf_rect(x0, y0, x1, y1, radius), fill, outline, line_width)

    def circle(self, cx, cy, r, fill=None, outline=None, line_width=1.0):
        self.shape(sdf_circle(cx, cy, r), fill, outline, line_width)

    def polygon(self, points, fill=None, outline=None, line_width=1.0):
        self.shape(sdf_polygon(points), fill, outline, line_width)

    def stroke(self, points, colour, width=1.0):
        self.shape(sdf_stroke(points, width), fill=colour)

    def pixel(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            rgb = self._colour(colour)
            for sy in range(y * SAMPLES, (y + 1) * SAMPLES):
                self.samples[sy][x * SAMPLES:(x + 1) * SAMPLES] = [rgb] * SAMPLES

    def bitmap(self, x, y, rows, colour, scale=1):
        """Crisp pixel art: rows of text, "X" marks a pixel of colour."""
        for j, row in enumerate(rows):
            for i, mark in enumerate(row):
                if mark == "X":
                    for dy in range(scale):
                        for dx in range(scale):
                            self.pixel(x + i * scale + dx, y + j * scale + dy, colour)

    @staticmethod
    def _colour(colour):
        if colour is None or colour == CLEAR:
            return None
        return hex_rgb(colour)

    # -- results --

    def pixels(self):
        """The picture: rows of (r, g, b) tuples or None for transparent."""
        half = SAMPLES * SAMPLES / 2
        picture = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                covered = [self.samples[y * SAMPLES + j][x * SAMPLES + i]
                           for j in range(SAMPLES) for i in range(SAMPLES)]
                covered = [c for c in covered if c is not None]
                if len(covered) < half:
                    row.append(None)
                    continue
                # Colours are kept to 16 levels per channel: fewer colours to allocate.
                row.append(tuple(min(255, int(round(sum(c[k] for c in covered) / len(covered) / 17)) * 17)
                                 for k in range(3)))
            picture.append(row)
        return picture


# ---- variants of a finished picture ----

def shifted(picture, dx, dy):
    height, width = len(picture), len(picture[0])
    return [[picture[y - dy][x - dx] if 0 <= y - dy < height and 0 <= x - dx < width else None
             for x in range(width)] for y in range(height)]


def greyed(picture):
    """The insensitive look: every colour turned into a light grey."""
    def grey(c):
        if c is None:
            return None
        level = 0.30 * c[0] + 0.59 * c[1] + 0.11 * c[2]
        value = int(round((150 + level * 95 / 255) / 17)) * 17
        return (value, value, value)
    return [[grey(c) for c in row] for row in picture]


# ---- XPM output ----

_CODE_CHARS = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+@$%&=-;:>,<()[]{}!~^"


def to_xpm(picture, name):
    """XPM text of a picture; transparent pixels use the colour None."""
    colours = sorted({c for row in picture for c in row if c is not None})
    codes_needed = len(colours) + 1
    per_pixel = 1 if codes_needed <= len(_CODE_CHARS) + 1 else 2
    if per_pixel == 1:
        codes = list(_CODE_CHARS)
    else:
        codes = [a + b for a in _CODE_CHARS for b in _CODE_CHARS]
    transparent = " " * per_pixel
    table = {c: codes[i] for i, c in enumerate(colours)}
    height, width = len(picture), len(picture[0])
    identifier = "".join(ch if ch.isalnum() else "_" for ch in name)
    lines = ["/* XPM */", "static char * %s[] = {" % identifier,
             '"%d %d %d %d",' % (width, height, len(colours) + 1, per_pixel),
             '"%s\tc None",' % transparent]
    lines += ['"%s\tc #%02X%02X%02X",' % (table[c], *c) for c in colours]
    rows = ['"%s"' % "".join(transparent if c is None else table[c] for c in row) for row in picture]
    lines += [r + "," for r in rows[:-1]] + [rows[-1] + "};"]
    return "\n".join(lines) + "\n"
