#!/usr/bin/env python3
"""Draws the eight background tiles of the entry and view windows.

Each tile is drawn at the inner size of its picture holder on the sale
window and saved as src/themes/tiles/tileN.png. The patterns are plain
arithmetic on soft colours, so text over them stays readable.
Run from the repository root: python3 scripts/make-tiles.py
"""
import math
import os
import struct
import zlib

SIZES = {1: (27, 21), 2: (69, 63), 3: (384, 345), 4: (333, 240),
         5: (51, 75), 6: (336, 318), 7: (306, 291), 8: (318, 318)}


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def checks(x, y, w, h):  # small two-tone checks
    return (236, 228, 206) if ((x // 9) + (y // 7)) % 2 else (222, 210, 184)


def stripes(x, y, w, h):  # soft diagonal stripes
    return mix((214, 230, 244), (190, 212, 236), (math.sin((x + y) * 2 * math.pi / 23) + 1) / 2)


def waves(x, y, w, h):  # wavy bands, seamless over the tile
    v = math.sin(2 * math.pi * (x / w * 3 + 0.6 * math.sin(2 * math.pi * y / h * 2)))
    return mix((226, 238, 214), (200, 224, 190), (v + 1) / 2)


def dots(x, y, w, h):  # rows of dots
    cx, cy = (x % 37) - 18, (y % 30) - 15
    return (206, 198, 226) if cx * cx + cy * cy < 40 else (236, 232, 244)


def bricks(x, y, w, h):  # bricks with mortar lines
    row = y // 15
    off = 12 if row % 2 else 0
    mortar = y % 15 == 0 or (x + off) % 25 == 0
    return (238, 232, 220) if mortar else (226, 198, 174)


def rings(x, y, w, h):  # rings around the tile's centre
    d = math.hypot(x - w / 2, y - h / 2)
    return mix((244, 236, 214), (224, 212, 180), (math.cos(d / 7) + 1) / 2)


def plaid(x, y, w, h):  # crossing bands
    a = (math.sin(2 * math.pi * x / w * 6) + 1) / 2
    b = (math.sin(2 * math.pi * y / h * 6) + 1) / 2
    return mix((236, 226, 232), (208, 188, 204), (a + b) / 2)


def diamonds(x, y, w, h):  # a lattice of diamonds
    u = abs((x % 40) - 20) + abs((y % 40) - 20)
    return (214, 232, 232) if u < 14 else (238, 246, 246) if u < 17 else (226, 240, 240)


PATTERNS = {1: checks, 2: stripes, 3: waves, 4: dots, 5: bricks, 6: rings, 7: plaid, 8: diamonds}


def png(path, w, h, pixel):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.extend(pixel(x, y, w, h))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def main():
    out = os.path.join("src", "themes", "tiles")
    os.makedirs(out, exist_ok=True)
    for no, (w, h) in SIZES.items():
        png(os.path.join(out, "tile%d.png" % no), w, h, PATTERNS[no])


if __name__ == "__main__":
    main()
