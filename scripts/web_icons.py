#!/usr/bin/env python3
"""Draws the browser build's icons: a tower with its red roof and flag on a green hill under the
lobby's blue sky. Writes into OUT_DIR:
  icon-192.png, icon-512.png   rounded squares ("any" in the web app manifest)
  icon-maskable-512.png        full bleed, the tower inside the middle 70 % (safe under any mask)
  apple-touch-icon.png         180 px, full bleed (iOS rounds it itself)
  favicon-32.png               the browser tab
Usage: web_icons.py OUT_DIR   (the standard library only)
"""
import math
import pathlib
import struct
import sys
import zlib

SKY_TOP, SKY_BOTTOM = (0x4A, 0x7F, 0xDB), (0x27, 0x4B, 0xA3)
HILL, HILL_LIGHT = (0x5E, 0xA8, 0x44), (0x79, 0xC2, 0x58)
BRICK, BRICK_DARK, WINDOW = (0xD8, 0x74, 0x45), (0x8A, 0x3E, 0x22), (0x4A, 0x2C, 0x24)
ROOF, ROOF_DARK = (0xE0, 0x4B, 0x3B), (0x9C, 0x2B, 0x22)
FLAG, POLE, STONE = (0xFF, 0xCF, 0x4A), (0x3B, 0x2A, 0x22), (0x6B, 0x73, 0x85)


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return sdf, (x0, y0, x1, y1)


def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def polygon(*points):
    """A convex polygon, corners in clockwise order on screen (y down)."""
    edges = []
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        length = math.hypot(bx - ax, by - ay)
        edges.append((ax, ay, (by - ay) / length, -(bx - ax) / length))

    def sdf(x, y):
        return max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges)

    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return sdf, (min(xs), min(ys), max(xs), max(ys))


def scene():
    """The picture's shapes, bottom first, in a unit square (y down)."""
    return [
        (circle(0.5, 1.62, 0.90), HILL),
        (circle(0.5, 1.66, 0.90), HILL_LIGHT),
        (rounded_rect(0.26, 0.80, 0.74, 0.86, 0.02), STONE),
        (rounded_rect(0.31, 0.36, 0.69, 0.82, 0.02), BRICK_DARK),
        (rounded_rect(0.33, 0.38, 0.67, 0.80, 0.015), BRICK),
        (rounded_rect(0.37, 0.43, 0.63, 0.57, 0.03), WINDOW),
        (rounded_rect(0.37, 0.63, 0.63, 0.77, 0.03), WINDOW),
        (rounded_rect(0.31, 0.585, 0.69, 0.615, 0.01), BRICK_DARK),
        (polygon((0.25, 0.40), (0.50, 0.16), (0.75, 0.40)), ROOF_DARK),
        (polygon((0.28, 0.38), (0.50, 0.19), (0.72, 0.38)), ROOF),
        (rounded_rect(0.49, 0.06, 0.51, 0.20, 0.005), POLE),
        (polygon((0.51, 0.065), (0.63, 0.10), (0.51, 0.135)), FLAG),
    ]


def draw(size, content_scale, rounded):
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def paint(sdf, box, colour, scale):
        # In pixels of this icon: the shape scaled about the centre.
        x0, y0, x1, y1 = box
        to_px = lambda v: (0.5 + (v - 0.5) * scale) * size
        for py in range(max(int(to_px(y0)) - 1, 0), min(int(to_px(y1)) + 2, size)):
            for px in range(max(int(to_px(x0)) - 1, 0), min(int(to_px(x1)) + 2, size)):
                ux = 0.5 + ((px + 0.5) / size - 0.5) / scale
                uy = 0.5 + ((py + 0.5) / size - 0.5) / scale
                coverage = min(max(0.5 - sdf(ux, uy) * size * scale, 0.0), 1.0)
                if coverage <= 0:
                    continue
                p = pixels[py * size + px]
                a = coverage
                out_a = a + p[3] * (1 - a)
                for k in range(3):
                    p[k] = (colour[k] * a + p[k] * p[3] * (1 - a)) / out_a
                p[3] = out_a

    # The sky: a rounded square, or the whole square for masks that cut their own shape.
    shape = rounded_rect(0, 0, 1, 1, 0.2) if rounded else rounded_rect(-1, -1, 2, 2, 0)
    for py in range(size):
        t = (py + 0.5) / size
        colour = tuple(SKY_TOP[k] + (SKY_BOTTOM[k] - SKY_TOP[k]) * t for k in range(3))
        for px in range(size):
            coverage = min(max(0.5 - shape[0]((px + 0.5) / size, t) * size, 0.0), 1.0)
            pixels[py * size + px] = [*colour, coverage]
    for (sdf, box), colour in scene():
        clipped = (lambda f: (lambda x, y: max(f(x, y), shape[0](x, y))))(sdf)
        paint(clipped, box, colour, content_scale)
    return pixels


def png(size, pixels):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for r, g, b, a in pixels[y * size:(y + 1) * size]:
            rows += bytes((round(r), round(g), round(b), round(a * 255)))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: web_icons.py OUT_DIR")
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    icons = {
        "icon-512.png": (512, 0.92, True),
        "icon-192.png": (192, 0.92, True),
        "icon-maskable-512.png": (512, 0.72, False),
        "apple-touch-icon.png": (180, 0.84, False),
        "favicon-32.png": (32, 1.0, True),
    }
    for name, (size, scale, rounded) in icons.items():
        (out / name).write_bytes(png(size, draw(size, scale, rounded)))


if __name__ == "__main__":
    main()
