"""Writes GIF files block by block, for the fixtures and the end-to-end tests.

The image data hold every index as a literal code; the table still grows with
each code, so a clear code comes before the code width would change. This
emitter is neither the control's writer nor its decoder.
"""
import struct


def table_bits(count):
    bits = 1
    while (1 << bits) < count:
        bits += 1
    return bits


def colour_table(colours):
    bits = table_bits(len(colours))
    padded = list(colours) + [(0, 0, 0)] * ((1 << bits) - len(colours))
    return bits, b"".join(bytes(c) for c in padded)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def lzw_literals(indices, min_code_size):
    """Image data that holds every index as a literal code. The table still grows
    with each code, so a clear code comes before the width would change."""
    clear = 1 << min_code_size
    width = min_code_size + 1
    codes = [clear]
    since_clear = 0
    for index in indices:
        if since_clear == clear - 2:
            codes.append(clear)
            since_clear = 0
        codes.append(index)
        since_clear += 1
    codes.append(clear + 1)
    acc, count, data = 0, 0, bytearray()
    for code in codes:
        acc |= code << count
        count += width
        while count >= 8:
            data.append(acc & 0xFF)
            acc >>= 8
            count -= 8
    if count:
        data.append(acc & 0xFF)
    return bytes([min_code_size]) + sub_blocks(bytes(data))


def interlaced(indices, width, height):
    rows = [indices[r * width:(r + 1) * width] for r in range(height)]
    order = list(range(0, height, 8)) + list(range(4, height, 8)) + list(range(2, height, 4)) + list(range(1, height, 2))
    return [i for r in order for i in rows[r]]


class Writer:
    def __init__(self, width, height, global_colours=None):
        self.out = bytearray(b"GIF89a" + struct.pack("<HH", width, height))
        if global_colours:
            bits, table = colour_table(global_colours)
            self.out += bytes([0x80 | (bits - 1), 0, 0]) + table
        else:
            self.out += bytes([0, 0, 0])

    def loop(self, count):
        self.out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", count) + b"\x00"

    def control(self, disposal, delay, transparent=None):
        flags = (disposal << 2) | (1 if transparent is not None else 0)
        self.out += bytes([0x21, 0xF9, 4, flags]) + struct.pack("<H", delay) + bytes([transparent or 0, 0])

    def comment(self, text):
        self.out += b"\x21\xFE" + sub_blocks(text.encode("ascii"))

    def image(self, left, top, width, height, indices, local_colours=None, interlace=False, min_code_size=None):
        flags = 0x40 if interlace else 0
        table = b""
        if local_colours:
            bits, table = colour_table(local_colours)
            flags |= 0x80 | (bits - 1)
        self.out += b"\x2C" + struct.pack("<HHHH", left, top, width, height) + bytes([flags]) + table
        if min_code_size is None:
            min_code_size = max(2, table_bits(max(indices) + 1))
        data = interlaced(indices, width, height) if interlace else indices
        self.out += lzw_literals(data, min_code_size)

    def bytes(self):
        return bytes(self.out) + b"\x3B"
