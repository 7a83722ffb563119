"""The animated GIF control in a real window: vq_gifhost.exe holds one control,
loads an image by file, bytes or address and logs the control's events. What the
control shows is read back from the X screen, as a user would see it (a grab of
the control's rectangle through Xlib, fast enough to watch an animation)."""
import ctypes
import ctypes.util
import http.server
import os
import sys
import tempfile
import threading
import time
import unittest

from vqwine import Prefix, wait_until

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gif"))
from gifwriter import Writer  # noqa: E402

RED, BLUE, GREEN = (255, 0, 0), (0, 0, 255), (0, 255, 0)


def two_colour_animation():
    """20 x 20, red for one second, then blue for one second."""
    w = Writer(20, 20, [RED, BLUE])
    for index in (0, 1):
        w.control(1, 100)
        w.image(0, 0, 20, 20, [index] * 400)
    return w.bytes()


def transparent_pattern():
    """Two rows of four cells of 3 x 3 pixels: red, two see-through, green; then
    three see-through, blue. Cells of several pixels keep a stretched picture's
    middles clear of the blending at the cell edges."""
    cells = [[0, 3, 3, 1], [3, 3, 3, 2]]
    pixels = [cells[r][k] for r in range(2) for _ in range(3) for k in range(4) for _ in range(3)]
    w = Writer(12, 6, [RED, GREEN, BLUE, (255, 255, 255)])
    w.control(0, 0, transparent=3)
    w.image(0, 0, 12, 6, pixels)
    return w.bytes()


def green_still():
    """A logical screen of 30 x 20, all green."""
    w = Writer(30, 20, [GREEN, RED])
    w.image(0, 0, 30, 20, [0] * 600)
    return w.bytes()


class Server:
    """A web server on 127.0.0.1 that serves fixed bodies by path (404 for others)."""

    def __init__(self, files):
        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                body = files.get(self.path)
                self.send_response(200 if body is not None else 404)
                self.send_header("Content-Type", "image/gif" if self.path.endswith(".gif") else "text/plain")
                body = body if body is not None else b"not here"
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self, path):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Screen:
    """Rectangles of the X screen, read with XGetImage."""

    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(os.environ["DISPLAY"].encode())
        if not self.display:
            raise AssertionError("cannot open the display")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def grab(self, left, top, width, height):
        """Rows of (r, g, b)."""
        image = self.x11.XGetImage(self.display, self.root, left, top, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            raise AssertionError("XGetImage failed")
        try:
            rows = []
            for y in range(height):
                row = []
                for x in range(width):
                    p = self.x11.XGetPixel(image, x, y)
                    row.append(((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF))
                rows.append(row)
            return rows
        finally:
            self.x11.XDestroyImage(image)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class Host:
    """A running vq_gifhost.exe and its log."""

    def __init__(self, prefix, *args):
        fd, self.log = tempfile.mkstemp(suffix=".log", dir=os.environ.get("VQ_SESSION_DIR"))
        os.close(fd)
        self.proc = prefix.start(prefix.tool("vq_gifhost"), "--log", Prefix.z_path(self.log), *args)
        ready = wait_until(lambda: self.lines("READY"), 30)
        if not ready:
            raise AssertionError("the host window did not open: %r" % self.lines())
        left, top, right, bottom, face = ready[0][2:7]
        self.rect = (int(left), int(top), int(right), int(bottom))
        self.face = tuple(int(face[i:i + 2], 16) for i in (0, 2, 4))

    def lines(self, event=None):
        try:
            with open(self.log, "rb") as f:
                rows = [l.split() for l in f.read().decode("cp1252").splitlines() if l.strip()]
        except FileNotFoundError:
            return []
        return [r for r in rows if event is None or (len(r) > 1 and r[1] == event)]

    def pixels(self, screen):
        """The control's pixels on screen now, as rows of (r, g, b)."""
        left, top, right, bottom = self.rect
        return screen.grab(left, top, right - left, bottom - top)

    def centre(self, screen):
        left, top, right, bottom = self.rect
        return screen.grab((left + right) // 2, (top + bottom) // 2, 1, 1)[0][0]


def near(a, b, tolerance=24):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class GifControl(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix("gif")
        self.addCleanup(self.prefix.close)
        self.files = tempfile.mkdtemp(dir=os.environ.get("VQ_SESSION_DIR"))
        self.screen = Screen()
        self.addCleanup(self.screen.close)

    def file(self, name, data):
        path = os.path.join(self.files, name)
        with open(path, "wb") as f:
            f.write(data)
        return Prefix.z_path(path)

    def test_animation_shows_each_colour_for_its_delay_and_stops_on_frame_one(self):
        host = Host(self.prefix, "--file", self.file("anim.gif", two_colour_animation()),
                    "--stretch", "0", "--size", "20", "20", "--loops", "1", "--seconds", "20")
        self.assertEqual(host.lines("LOAD")[0][2:4], ["1", "2"])
        samples = []
        start = time.monotonic()
        while time.monotonic() - start < 3.4:
            colour = host.centre(self.screen)
            samples.append((time.monotonic() - start, colour))
            time.sleep(0.02)
        colours = []
        for t, c in samples:
            name = "red" if near(c, RED) else "blue" if near(c, BLUE) else "other %r" % (c,)
            if not colours or colours[-1][0] != name:
                colours.append([name, t, t])
            colours[-1][2] = t
        names = [c[0] for c in colours]
        self.assertEqual(names, ["red", "blue", "red"], colours)
        blue_shown = colours[2][1] - colours[1][1]
        self.assertGreater(blue_shown, 0.7, colours)
        self.assertLess(blue_shown, 1.4, colours)
        self.assertLess(colours[1][1], 1.4, colours)
        wait_until(lambda: host.lines("LOOPSENDED"), 5)
        self.assertEqual(len(host.lines("LOOPSENDED")), 1)
        time.sleep(0.5)
        self.assertTrue(near(host.centre(self.screen), RED), "frame 1 stays on screen at the end")

    def test_transparent_image_mirrored_and_stretched_shows_the_button_face(self):
        # 120 x 60: each 3 x 3 cell becomes 30 x 30. Mirrored both ways, the rows
        # swap and each is reversed: blue and three see-through cells, then green,
        # two see-through cells and red.
        host = Host(self.prefix, "--bytes", self.file("pattern.gif", transparent_pattern()),
                    "--mirrored", "3", "--stretch", "2", "--size", "120", "60", "--seconds", "20")
        self.assertEqual(host.lines("LOAD")[0][2:4], ["1", "1"])
        face = host.face
        self.assertNotIn(face, (RED, GREEN, BLUE))
        expected = [[BLUE, face, face, face], [GREEN, face, face, RED]]

        def grab():
            rows = host.pixels(self.screen)
            return [[rows[15 + 30 * r][15 + 30 * k] for k in range(4)] for r in range(2)], rows

        def as_expected():
            cells, rows = grab()
            same = all(near(cells[r][k], expected[r][k]) for r in range(2) for k in range(4))
            return (cells, rows) if same else None

        seen, rows = wait_until(as_expected, 10) or grab()
        for r in range(2):
            for k in range(4):
                self.assertTrue(near(seen[r][k], expected[r][k]), "cell %d,%d: %r, expected %r" % (
                    r, k, seen[r][k], expected[r][k]))
        # Stretched to fill the control: its corners belong to the corner cells.
        corners = [rows[1][1], rows[1][118], rows[58][1], rows[58][118]]
        for got, want in zip(corners, [BLUE, face, GREEN, RED]):
            self.assertTrue(near(got, want), (corners, want))


    def test_served_gif_loads_and_bad_replies_fail(self):
        server = Server({"/still.gif": green_still(), "/short.gif": b"GIF89a" + b"\x1e\x00\x14\x00\x00\x00\x00\x00",
                         "/page.txt": b"<html>not a picture, long enough to pass the size check</html>"})
        self.addCleanup(server.close)
        host = Host(self.prefix, "--url", server.url("/still.gif"), "--stretch", "0", "--size", "60", "40",
                    "--seconds", "20")
        self.assertTrue(wait_until(lambda: host.lines("SHOWN"), 20), host.lines())
        self.assertEqual(host.lines("REMOTELOADCOMPLETE")[0][2:], ["30", "20"])
        self.assertEqual(host.lines("SHOWN")[0][2:], ["1", "30", "20"])
        self.assertFalse(host.lines("REMOTELOADFAILURE"))
        # Stretch 0 shows the image unscaled at the control's top left.
        left, top = host.rect[0], host.rect[1]
        self.assertTrue(wait_until(lambda: near(self.screen.grab(left + 15, top + 10, 1, 1)[0][0], GREEN), 10))

        for path in ("/short.gif", "/page.txt", "/missing.gif"):
            failing = Host(self.prefix, "--url", server.url(path), "--seconds", "20")
            self.assertTrue(wait_until(lambda: failing.lines("REMOTELOADFAILURE"), 20), (path, failing.lines()))
            time.sleep(0.3)
            self.assertEqual(len(failing.lines("REMOTELOADFAILURE")), 1, path)
            self.assertFalse(failing.lines("REMOTELOADCOMPLETE"), path)


if __name__ == "__main__":
    unittest.main()
