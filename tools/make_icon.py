#!/usr/bin/env python3
"""Draws the program's icons (a white shield on the product blue, and a grey
"paused" variant) and writes them as .ico files into the given folder."""
import os
import struct
import sys

BLUE = (0x1F, 0x5F, 0xA8)
GREY = (0x80, 0x88, 0x90)
WHITE = (0xFF, 0xFF, 0xFF)


def shield(size, x, y):
    """True inside a shield outline on a size x size grid."""
    cx = (size - 1) / 2.0
    top, bottom = size * 0.12, size * 0.92
    if y < top or y > bottom:
        return False
    half = size * 0.38
    t = (y - top) / (bottom - top)
    width = half if t < 0.55 else half * (1 - (t - 0.55) / 0.45) ** 0.8
    return abs(x - cx) <= width


def check(size, x, y):
    """True on the tick mark drawn inside the shield."""
    def near(ax, ay, bx, by, w):
        vx, vy = bx - ax, by - ay
        px, py = x - ax, y - ay
        L = vx * vx + vy * vy
        t = max(0.0, min(1.0, (px * vx + py * vy) / L))
        dx, dy = px - t * vx, py - t * vy
        return dx * dx + dy * dy <= w * w
    s = size
    w = max(1.0, s * 0.06)
    return near(s * 0.32, s * 0.50, s * 0.45, s * 0.64, w) or near(s * 0.45, s * 0.64, s * 0.70, s * 0.36, w)


def image(size, body):
    rows = []
    for y in range(size - 1, -1, -1):  # bottom-up rows
        row = bytearray()
        for x in range(size):
            if shield(size, x, y):
                r, g, b = WHITE if check(size, x, y) else body
                row += bytes((b, g, r, 255))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    xor = b"".join(rows)
    mask_row = ((size + 31) // 32) * 4
    and_mask = bytes(mask_row * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    return header + xor + and_mask


def write_ico(path, body):
    sizes = [16, 32, 48]
    images = [image(s, body) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_ico(os.path.join(folder, "app.ico"), BLUE)
    write_ico(os.path.join(folder, "paused.ico"), GREY)
