"""Holds the GIF control's writer against Pillow: every fixture frame, encoded by
the control (vq_gifencode), must read back in Pillow with the same size,
indices, colour table and transparent index, and no delay.

    check_writer.py VQ_GIFENCODE FIXTURES_DIR OUT_DIR
"""
import glob
import os
import subprocess
import sys

from PIL import Image


def check(gif, expected):
    with open(expected) as f:
        lines = f.read().splitlines()
    width, height = (int(v) for v in lines[0].split()[1:])
    flag, index = (int(v) for v in lines[1].split()[1:])
    colours = int(lines[2].split()[1])
    table = [tuple(int(v) for v in lines[3 + j].split()) for j in range(colours)]
    indices = [int(v) for v in lines[3 + colours].split()]
    problems = []
    im = Image.open(gif)
    if im.n_frames != 1:
        problems.append("%d frames" % im.n_frames)
    if im.size != (width, height):
        problems.append("size %r, not %r" % (im.size, (width, height)))
    if im.info.get("duration", 0) != 0:
        problems.append("duration %r" % im.info.get("duration"))
    transparency = im.info.get("transparency")
    if (transparency if flag else None) != (index if flag else None):
        problems.append("transparency %r, not %r" % (transparency, index if flag else None))
    palette = im.getpalette() or []
    got = [tuple(palette[3 * j:3 * j + 3]) for j in range(colours)]
    if got != table:
        problems.append("colour table differs")
    if im.mode != "P" or list(im.getdata()) != indices:
        problems.append("indices differ (mode %s)" % im.mode)
    return problems


def main():
    tool, fixtures, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    failures, frames = [], 0
    for fixture in sorted(glob.glob(os.path.join(fixtures, "*.gif"))):
        name = os.path.splitext(os.path.basename(fixture))[0]
        for mirror in (0, 3):
            prefix = os.path.join(out, "%s-m%d" % (name, mirror))
            subprocess.run([tool, fixture, prefix, str(mirror)], check=True)
            for gif in sorted(glob.glob(prefix + "-*.gif")):
                frames += 1
                for problem in check(gif, gif[:-4] + ".txt"):
                    failures.append("%s: %s" % (os.path.basename(gif), problem))
    for f in failures:
        print(f)
    print("%d frames encoded, %d problems" % (frames, len(failures)))
    return 1 if failures or frames == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
