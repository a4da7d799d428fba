#!/usr/bin/env python3
"""Draws the game's icon, packaging/quillmoor.png (256 x 256, RGBA): a house at night on a
rounded dark tile, one window lit, two red eyes in the open doorway.

Run from the repository root: python3 scripts/make-icon.py

Only the standard library: shapes are filled per pixel with a few samples for soft edges, and
the PNG is written with zlib.
"""
import math
import os
import struct
import zlib

SIZE = 256
SAMPLES = 4  # per axis, for anti-aliased edges
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "quillmoor.png")

SKY_TOP = (22, 18, 34)
SKY_LOW = (58, 34, 46)
MOON = (239, 230, 214)
HOUSE = (12, 10, 14)
WINDOW = (230, 176, 76)
EYES = (220, 40, 40)


def rounded_tile(x, y, r=44):
    """Inside the icon's rounded square."""
    cx = min(max(x, r), SIZE - r)
    cy = min(max(y, r), SIZE - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_poly(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def in_rect(x, y, x0, y0, x1, y1):
    return x0 <= x <= x1 and y0 <= y <= y1


ROOF = [(40, 128), (128, 52), (216, 128)]
BODY = (58, 124, 198, 222)
CHIMNEY = (160, 64, 180, 110)
LIT_WINDOW = (78, 142, 112, 176)
DARK_WINDOW = (146, 142, 180, 176)
DOOR = (110, 178, 146, 222)


def colour_at(x, y):
    """The icon's colour at one point (RGBA), back to front."""
    if not rounded_tile(x, y):
        return (0, 0, 0, 0)
    t = y / SIZE
    c = tuple(int(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_LOW))
    if (x - 196) ** 2 + (y - 50) ** 2 <= 20 ** 2:
        c = MOON
    # The window's light spills a little onto the sky around the house.
    glow = max(0.0, 1.0 - math.hypot(x - 95, y - 159) / 90.0)
    c = tuple(min(255, int(v + w * glow * 0.35)) for v, w in zip(c, WINDOW))
    if in_poly(x, y, ROOF) or in_rect(x, y, *BODY) or in_rect(x, y, *CHIMNEY):
        c = HOUSE
        if in_rect(x, y, *LIT_WINDOW):
            c = WINDOW
            if abs(x - 95) < 2 or abs(y - 159) < 2:  # the window's cross bars
                c = HOUSE
        elif in_rect(x, y, *DARK_WINDOW):
            c = (30, 26, 40)
        elif in_rect(x, y, *DOOR):
            c = (4, 3, 5)
            if (x - 120) ** 2 + (y - 196) ** 2 <= 16 or (x - 136) ** 2 + (y - 196) ** 2 <= 16:
                c = EYES
    return c + (255,)


def render():
    rows = []
    step = 1.0 / SAMPLES
    for py in range(SIZE):
        row = bytearray([0])  # PNG filter: none
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = colour_at(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row += bytes(int(acc[k] / acc[3]) for k in range(3)) + bytes([int(alpha)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def main():
    write_png(OUT, render())
    print(os.path.normpath(OUT))


if __name__ == "__main__":
    main()
