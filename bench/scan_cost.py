"""What a scan costs under Wine, side by side with the floor program.

For each desktop size N it opens N idle windows, runs the program (settings of a
new installation) and then tests/tools/vq_piso.exe (which only walks the windows
reading each one's class and title every 10 ms), and prints for each the CPU
milliseconds per scan of its own process and of the prefix's wineserver, the
scans per second, and the ratio program/floor. It then opens blocked pages one
at a time among the N windows and prints the median time from a page's creation
to the close message reaching it, and beside it the median time the page's own
program took to create and show its window (no message reaches the page before
then; under Wine and Xvfb that alone is some 25 ms). Last, as a browser tab that
navigates, pages that open under a harmless title and take the blocked one once
shown: the median time from the new title to the close message.

Run through scripts/scan-cost.sh, which builds and starts the Wine session.
Options: N... (default 30 300 1000), --seconds S (each measure, default 10),
--pages K (blocked pages per size, default 15), --stage DIR (another build of
the program, to compare).
"""
import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from vqwine import Prefix, TestWindows, wait_until  # noqa: E402

CLK_TCK = os.sysconf("SC_CLK_TCK")


def processes_of(prefix, needle):
    """Unix pids of this prefix's processes whose command line holds needle."""
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                cmdline = f.read().replace(b"\0", b" ").decode("latin-1")
            with open("/proc/%s/environ" % entry, "rb") as f:
                environ = f.read().split(b"\0")
        except OSError:
            continue
        if needle.lower() in cmdline.lower() and ("WINEPREFIX=" + prefix.path).encode() in environ:
            pids.append(int(entry))
    return pids


def cpu_ms(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000.0 / CLK_TCK


def scans(prefix, window_class):
    rc, out = prefix.probe("scans", window_class)
    return int(out.strip()) if rc == 0 and out.strip().isdigit() else None


def measure(prefix, exe_needle, window_class, seconds):
    """(CPU ms per scan of the process, of the wineserver, scans per second)."""
    pids = wait_until(lambda: processes_of(prefix, exe_needle), 60)
    server = processes_of(prefix, "wineserver")
    if not pids or not server:
        raise RuntimeError("process not found: " + exe_needle)
    pid, srv = pids[0], server[0]
    # Past the start-up and the first scans, which examine every window.
    if wait_until(lambda: (scans(prefix, window_class) or 0) > 20, 60) is None:
        raise RuntimeError(window_class + " does not count its scans")
    time.sleep(2)
    n0, c0, s0, t0 = scans(prefix, window_class), cpu_ms(pid), cpu_ms(srv), time.monotonic()
    time.sleep(seconds)
    n1, c1, s1, t1 = scans(prefix, window_class), cpu_ms(pid), cpu_ms(srv), time.monotonic()
    n = max(1, n1 - n0)
    return (c1 - c0) / n, (s1 - s0) / n, n / (t1 - t0)


def close_latencies(prefix, pages, retitle=False):
    """For each page, in ms: (creation to close, creation to shown); with
    retitle, the page opens under a harmless title and navigates to the blocked
    one once shown, and the pair is (title set to close, 0)."""
    out = []
    for i in range(pages):
        title = "fotos da morena %d - google chrome" % i
        wins = TestWindows(prefix, ["Chrome_WidgetWin_1|" + title + ("|retitle" if retitle else "")])
        if not wait_until(lambda: wins.received("WM_CLOSE", title), 20):
            raise RuntimeError(title + " was not closed")
        closed = wins.received("WM_CLOSE", title)[0][0]
        if retitle:
            out.append((closed - wins.received("TITLED", title)[0][0], 0))
        else:
            created = wins.received("CREATED", title)[0][0]
            out.append((closed - created, wins.received("SHOWN", title)[0][0] - created))
        wins.proc.wait(timeout=10)
    return out


def one_size(n, args):
    prefix = Prefix("cost")
    try:
        exe = prefix.install()
        prefix.store_password()
        # In groups: one program's command line holds only so many windows.
        idle = [TestWindows(prefix, ["Notepad|nota ociosa %d" % i for i in range(k, min(n, k + 200))],
                            seconds=3600) for k in range(0, n, 200)]
        program = prefix.start(exe)
        prog = measure(prefix, "VarnelQuimbar.exe", "VarnelQuimbarMW", args.seconds)
        latencies = close_latencies(prefix, args.pages)
        navigated = close_latencies(prefix, args.pages, retitle=True)
        program.kill()
        program.wait()
        wait_until(lambda: not processes_of(prefix, "VarnelQuimbar.exe"), 10)
        floor = prefix.start(prefix.tool("vq_piso"), "--seconds", str(args.seconds + 60))
        piso = measure(prefix, "vq_piso.exe", "VqPiso", args.seconds)
        floor.kill()
        for group in idle:
            group.proc.kill()
        return prog, piso, latencies, navigated
    finally:
        prefix.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("sizes", nargs="*", type=int, default=[30, 300, 1000])
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--pages", type=int, default=15)
    parser.add_argument("--stage", help="folder of the program's build to measure")
    args = parser.parse_args()
    if args.stage:
        import vqwine
        vqwine.STAGE = args.stage
    print("%6s | %-34s | %-34s | %5s | %s | %s" % ("N", "program: ms/scan (+server), scans/s",
                                                "floor: ms/walk (+server), walks/s", "ratio",
                                                "blocked page closed after (median, max; its own creation)",
                                                "tab navigated to it closed after (median, max)"))
    for n in args.sizes:
        (pc, ps, pr), (fc, fs, fr), lat, nav = one_size(n, args)
        navigated = [c for c, _ in nav]
        closed = [c for c, _ in lat]
        shown = [s for _, s in lat]
        print("%6d | %7.2f (+%6.2f) %8.1f/s        | %7.2f (+%6.2f) %8.1f/s        | %5.2f | %.0f ms, %d ms; %.0f ms | %.0f ms, %d ms"
              % (n, pc, ps, pr, fc, fs, fr, pc / fc if fc else float("nan"), statistics.median(closed), max(closed),
                 statistics.median(shown), statistics.median(navigated), max(navigated)))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
