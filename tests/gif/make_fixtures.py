"""Writes the GIF fixtures and what Pillow reads from them.

    make_fixtures.py OUT_DIR

For each fixture NAME it writes NAME.gif, NAME.txt (size, loop count, frame
count, each frame's duration as Pillow reads them) and NAME.rgba (every frame as
Pillow composes it, RGBA, one after another). The unit tests load NAME.gif and
compare their canvas after each frame with NAME.rgba.

Most fixtures are written byte by byte with the simple LZW emitter of gifwriter.py (literal
codes only, a clear code before the code width would grow); a few are saved by
Pillow itself. They stay clear of the places where our rules differ from
Pillow's on purpose (the unit tests pin those by hand): the logical screen is the
frames' extent, the first frame covers the image or is transparent, a frame that
clears its area (disposal 2) has a transparent index, no frame carries disposal
3 first or 4..7, and once a frame has a non-zero disposal no later frame has 0.
"""
import os
import random
import sys

from PIL import Image

from gifwriter import Writer


def palette(rng, count):
    return [(rng.randrange(256), rng.randrange(256), rng.randrange(256)) for _ in range(count)]


def pixels(rng, count, colours, avoid=None):
    return [rng.choice([c for c in range(colours) if c != avoid]) for _ in range(count)]


def fixtures():
    rng = random.Random(20240601)
    made = {}

    # One frame, a global table of 2 colours, no extension at all.
    w = Writer(8, 6, palette(rng, 2))
    w.image(0, 0, 8, 6, pixels(rng, 48, 2))
    made["plain_global2"] = w.bytes()

    # Interlaced, a local table of 4 colours and no global table; a height that
    # leaves every pass uneven.
    w = Writer(9, 13)
    w.image(0, 0, 9, 13, pixels(rng, 9 * 13, 4), local_colours=palette(rng, 4), interlace=True)
    made["interlaced_local4"] = w.bytes()

    # 256 colours, three full frames, a zero delay, loop block 0.
    w = Writer(16, 16, palette(rng, 256))
    w.loop(0)
    for delay in (10, 0, 25):
        w.control(1, delay)
        w.image(0, 0, 16, 16, pixels(rng, 256, 256))
    made["global256_loop0"] = w.bytes()

    # Global table of 4, then local tables of 256 and 2, then the global one again;
    # a smaller later frame at an offset; loop block 3; a comment between.
    w = Writer(12, 10, palette(rng, 4))
    w.loop(3)
    w.control(1, 5)
    w.image(0, 0, 12, 10, pixels(rng, 120, 4))
    w.comment("mixed tables")
    w.control(1, 7)
    w.image(3, 2, 6, 5, pixels(rng, 30, 256), local_colours=palette(rng, 256))
    w.control(1, 9)
    w.image(1, 4, 10, 3, pixels(rng, 30, 2), local_colours=palette(rng, 2))
    w.control(1, 11)
    w.image(7, 0, 5, 10, pixels(rng, 50, 4))
    made["mixed_tables_loop3"] = w.bytes()

    # Transparency: a transparent first frame, and a later smaller transparent
    # frame over it; loop block 65535.
    w = Writer(10, 8, palette(rng, 4))
    w.loop(65535)
    w.control(0, 10, transparent=2)
    w.image(0, 0, 10, 8, pixels(rng, 80, 4))
    w.control(1, 10, transparent=0)
    w.image(2, 3, 6, 4, pixels(rng, 24, 4))
    w.control(1, 10, transparent=3)
    w.image(0, 0, 10, 8, pixels(rng, 80, 4))
    made["transparency_loop65535"] = w.bytes()

    # Disposals 0, 1, 2, 3 in sequence, twice round, over a transparent first frame.
    w = Writer(12, 12, palette(rng, 8))
    w.control(0, 4, transparent=7)
    w.image(0, 0, 12, 12, pixels(rng, 144, 8))
    frames = [(1, (1, 1, 6, 6)), (2, (4, 4, 7, 5)), (3, (2, 6, 8, 5)), (1, (6, 0, 5, 9)),
              (2, (0, 0, 12, 4)), (3, (3, 3, 6, 6)), (1, (5, 5, 4, 4))]
    for disposal, (x, y, fw, fh) in frames:
        w.control(disposal, 4, transparent=rng.randrange(8))
        w.image(x, y, fw, fh, pixels(rng, fw * fh, 8))
    made["disposals"] = w.bytes()

    # Many frames, each a small change, with zero delays.
    w = Writer(6, 5, palette(rng, 2))
    w.loop(1)
    for k in range(300):
        w.control(1, 0)
        if k == 0:
            w.image(0, 0, 6, 5, pixels(rng, 30, 2))
        else:
            w.image(k % 5, k % 4, 2, 2, pixels(rng, 4, 2))
    made["many_frames"] = w.bytes()

    # Saved by Pillow: an animation with its own delta frames, and a transparent
    # single frame (Pillow interlaces images of 16 rows or more).
    frames = []
    base = Image.new("P", (24, 20))
    base.putpalette([v for c in palette(rng, 16) for v in c])
    for k in range(5):
        im = base.copy()
        im.putdata(pixels(rng, 24 * 20, 16) if k == 0 else list(frames[-1].getdata()))
        if k:
            for _ in range(30):
                im.putpixel((rng.randrange(24), rng.randrange(20)), rng.randrange(16))
        frames.append(im)
    made["pillow_animation"] = save_with_pillow(frames, duration=[30, 40, 0, 50, 60], loop=2)

    single = Image.new("P", (20, 17))
    single.putpalette([v for c in palette(rng, 4) for v in c])
    single.putdata(pixels(rng, 20 * 17, 4))
    made["pillow_transparent"] = save_with_pillow([single], transparency=1)
    return made


def save_with_pillow(frames, **options):
    import io
    buffer = io.BytesIO()
    frames[0].save(buffer, "GIF", save_all=len(frames) > 1, append_images=frames[1:], **options)
    return buffer.getvalue()


def expectations(path):
    im = Image.open(path)
    loop = im.info.get("loop", -1)
    rgba, durations = bytearray(), []
    for k in range(im.n_frames):
        im.seek(k)
        durations.append(im.info.get("duration", 0))
        rgba += im.convert("RGBA").tobytes()
    text = "size %d %d\nloop %d\nframes %d\ndurations %s\n" % (
        im.size[0], im.size[1], loop, im.n_frames, " ".join(str(d) for d in durations))
    return text, bytes(rgba)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, data in fixtures().items():
        gif = os.path.join(out, name + ".gif")
        with open(gif, "wb") as f:
            f.write(data)
        text, rgba = expectations(gif)
        with open(os.path.join(out, name + ".txt"), "w") as f:
            f.write(text)
        with open(os.path.join(out, name + ".rgba"), "wb") as f:
            f.write(rgba)


if __name__ == "__main__":
    main()
