"""The one place where the end-to-end tests start a Wine process.

Under load Wine sometimes never gets a process going (the `wine` command waits
for ever), or ends it before it runs with exit code 1. Such a start is no answer
of the program under test, so it is ended and started again; anything that did
run is an answer, and is never tried again, so a fault of the program is never
hidden. What tells the two apart:

- a test tool says ferramenta::kComecou ("vq-tool: started") on stderr, a line
  of its own, before anything else (tests/tools/ferramenta.h), and never ends
  with exit code 1;
- any other Windows program (the product) is started with Wine's loader
  trace on, and has run once the loader says it loaded the program's own image
  (a prefix's first process prints the loader lines of Wine's own programs,
  wineboot and services, before its own).

The product also runs with Wine's shell32 `exec` trace on, which writes a few
lines for each ShellExecute call and nothing otherwise: WineProcess.shell_requests
reads from them what the program asked the shell to open.

A start without that word within START_LIMIT seconds, or one that ended with
exit code 1 without it, never happened: it is ended with everything it began
(its process group), noted on stderr and started again, at most TRIES times in
all. A word that comes as the start is being ended still counts: that start ran.
Every start is counted in the file that VQ_WINE_STARTS names, when it is set:
one line "start EXE" or "retry EXE WHY".
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

TOOL_STARTED = "vq-tool: started"
TRIES = 3
# How long a start may take to give its word. An idle machine needs a fraction
# of a second, a loaded one some seconds; a start that never happens never gives
# it, so waiting long costs only when that rare thing happens.
START_LIMIT = 30.0
WINE_NEVER_RAN = 1


class NeverStarted(AssertionError):
    """Wine did not get the program going, however often it was asked."""


def _count(line):
    path = os.environ.get("VQ_WINE_STARTS")
    if path:
        with open(path, "a") as f:
            f.write(line + "\n")


def said_of(text):
    """What a Windows program said on stderr, without Wine's noise (fixme,
    loader and shell lines) and without the tools' first word."""
    keep = [l for l in text.splitlines()
            if "fixme:" not in l and "trace:loaddll:" not in l and "trace:exec:" not in l
            and l.strip() != TOOL_STARTED]
    return "\n".join(keep[-20:])


class WineProcess:
    """A Windows program that has been seen to run. `popen` is its `wine`
    process; what it says on stderr goes to a file (never a pipe: Wine's services,
    started by the first program of a prefix, would hold a pipe open for ever)."""

    def __init__(self, popen, exe, stderr_path):
        self.popen = popen
        self.exe = exe
        self.stderr_path = stderr_path
        # Why the harness ended it before it was handed over, if it did.
        self.cut_short = None

    def stderr_text(self):
        try:
            with open(self.stderr_path, "rb") as f:
                return from_cp1252(f.read())
        except FileNotFoundError:
            return ""

    def loaded(self, image):
        """Whether a program this one started (it runs with the loader trace on,
        which what it starts inherits, as it does its stderr) got going: Wine's
        loader named that program's image (a lower-case file name)."""
        return _loaded(self.stderr_text(), image)

    def shell_requests(self):
        """The files this program asked the shell to open (ShellExecute), in
        order, from Wine's shell32 trace (it runs with the `exec` trace on, as
        what it starts does). Each is written by the calling thread inside the
        call, before anything is started for it: it shows the request whether
        or not Wine then gets a winebrowser or other handler going."""
        return shell_requests_of(self.stderr_text())

    def said(self):
        return said_of(self.stderr_text())

    def kill(self):
        if self.popen.poll() is None:
            self.popen.kill()
        try:
            self.popen.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass

    def discard(self):
        """Forgets what it said (once it has ended)."""
        try:
            os.unlink(self.stderr_path)
        except FileNotFoundError:
            pass

    # What tests use of a Popen.
    def poll(self):
        return self.popen.poll()

    def wait(self, timeout=None):
        return self.popen.wait(timeout=timeout)

    @property
    def returncode(self):
        return self.popen.returncode

    @property
    def stdin(self):
        return self.popen.stdin

    @property
    def stdout(self):
        return self.popen.stdout

    @property
    def pid(self):
        return self.popen.pid


def _ran(text, tool, image):
    if tool:
        return any(l.strip() == TOOL_STARTED for l in text.splitlines())
    return _loaded(text, image)


def _loaded(text, image):
    """Whether Wine's loader says it loaded this image (a lower-case file name):
    trace:loaddll:build_module Loaded L"C:\\Program Files\\...\\Name.exe" at ..."""
    return any("trace:loaddll:" in l and ('\\' + image + '"') in l.lower() for l in text.splitlines())


# Wine's shell32 writes each request as it takes it, then more lines of how it
# carries it out:
# 0124:trace:exec:SHELL_execute mask=0x00000500 hwnd=0000000000010062 verb=L"open" file=L"http://a/b.html" parm=L"" dir=(null) show=0x00000001 class=not used
# A wide string is written L"...", with \\ \" \n \r \t and a backslash and four
# hexadecimal digits for any other character outside printable ASCII; one too
# long for its buffer ends "..." after the quote; a null one is (null).
_TRACED = r'L"(?:[^"\\]|\\.)*"(?:\.\.\.)?|\S+'
_SHELL_REQUEST = re.compile(r':trace:exec:SHELL_execute mask=\S+ hwnd=\S+ verb=(?:%s) file=(%s) parm='
                            % (_TRACED, _TRACED))
_WIDE = re.compile(r'L"((?:[^"\\]|\\[\\"nrt]|\\[0-9a-f]{4})*)"')
_ESCAPE = re.compile(r'\\(?:([\\"nrt])|([0-9a-f]{4}))')


def shell_requests_of(text):
    """The file of each ShellExecute request that Wine's `exec` trace shows in
    a program's stderr, in order. A file that cannot be read back whole (null,
    cut short, an escape Wine does not write) raises ValueError, never reads as
    another name."""
    files = []
    for line in text.splitlines():
        m = _SHELL_REQUEST.search(line)
        if not m:
            continue
        whole = _WIDE.fullmatch(m.group(1))
        if not whole:
            raise ValueError("a shell request whose file cannot be read whole: %s" % line)
        files.append(_ESCAPE.sub(lambda e: {"n": "\n", "r": "\r", "t": "\t"}.get(e.group(1), e.group(1))
                                 if e.group(1) else chr(int(e.group(2), 16)), whole.group(1)))
    return files


def start(exe, args=(), env=None, tool=False, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
          scratch=None, limit=START_LIMIT, tries=TRIES, wine="wine"):
    """Starts `wine EXE ARGS...` and returns the WineProcess once it is seen to
    run (see the top of this file). `stdout` is DEVNULL, PIPE or a file; stdin
    likewise. Raises NeverStarted when no start of `tries` got going, or at once
    when Wine refused it for another reason (a program it cannot find)."""
    env = dict(os.environ if env is None else env)
    if not tool:
        env["WINEDEBUG"] = "-all,+loaddll,trace+exec"
    image = _image(exe)
    notes = []
    for attempt in range(1, tries + 1):
        _count("start %s" % image)
        fd, err_path = tempfile.mkstemp(prefix="wine-", suffix=".err", dir=scratch)
        with os.fdopen(fd, "wb") as err:
            popen = subprocess.Popen([wine, exe] + [str(a) for a in args], env=env, stdin=stdin,
                                     stdout=stdout, stderr=err, start_new_session=True)
        proc = WineProcess(popen, exe, err_path)
        end = time.monotonic() + limit
        while True:
            # Read what it said before looking whether it ended: a word said just
            # before the end is still seen.
            ended = popen.poll() is not None
            text = proc.stderr_text()
            if _ran(text, tool, image):
                return proc
            if ended:
                if popen.returncode != WINE_NEVER_RAN:
                    proc.discard()
                    raise NeverStarted("%s could not be started: exit code %d\n%s"
                                       % (image, popen.returncode, said_of(text)))
                why = "ended with exit code 1 before it ran"
                break
            if time.monotonic() >= end:
                why = "no word from it within %d s" % limit
                _kill_group(popen)
                # It may have given its word after the look above and before the
                # kill: then it ran, and starting it again would run it twice.
                text = proc.stderr_text()
                if _ran(text, tool, image):
                    proc.cut_short = "%s gave its first word only as it was ended after %d s" % (image, limit)
                    sys.stderr.write("note: %s; it ran, so it is not started again\n" % proc.cut_short)
                    return proc
                break
            time.sleep(0.02)
        notes.append("try %d: %s%s" % (attempt, why, ("\n" + said_of(text)) if said_of(text) else ""))
        _count("retry %s %s" % (image, why))
        sys.stderr.write("note: Wine's start of %s never happened (%s)%s\n"
                         % (image, why, "; starting it again" if attempt < tries else ""))
        proc.discard()
    raise NeverStarted("Wine never got %s going:\n%s" % (image, "\n".join(notes)))


def _image(exe):
    """The file name Windows gives a program's image: "wineboot" is wineboot.exe."""
    image = re.split(r"[\\/]", exe)[-1].lower()
    return image if image.endswith(".exe") else image + ".exe"


def _kill_group(popen):
    """Ends a start that never got going, and whatever Wine began for it."""
    try:
        os.killpg(popen.pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass
    try:
        popen.wait(timeout=10)
    except subprocess.TimeoutExpired:
        pass


def run(exe, args=(), env=None, tool=True, timeout=60.0, scratch=None, wine="wine", **kw):
    """Runs a Windows program to its end: returns (exit code, stdout as cp1252
    text, what it said on stderr). A program that runs but does not end within
    `timeout`, or that gave its first word only as its start was being ended, is
    reported with exit code -1: it ran, so it is not started again (a test that
    polls looks again)."""
    fd, out_path = tempfile.mkstemp(prefix="wine-", suffix=".out", dir=scratch)
    try:
        with os.fdopen(fd, "w+b") as out:
            proc = start(exe, args, env=env, tool=tool, stdout=out, scratch=scratch, wine=wine, **kw)
            if proc.cut_short:
                said = "%s\n%s" % (proc.cut_short, proc.said())
                proc.discard()
                return -1, "", said.strip()
            try:
                rc = proc.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                _kill_group(proc.popen)
                said = "%s did not end within %d s\n%s" % (_image(exe), timeout, proc.said())
                proc.discard()
                return -1, "", said.strip()
            out.seek(0)
            text = from_cp1252(out.read())
            said = proc.said()
            proc.discard()
            return rc, text, said
    finally:
        os.unlink(out_path)


def _escape(text):
    return (text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r").replace("\0", "\\0"))


def _unescape(field):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n", "r": "\r", "0": "\0"}.get(m.group(1), m.group(1)),
                  field)


class Agent:
    """The test tools' agent in one prefix (tests/tools/vq_agente.cpp): one
    started process answers every question and action of vq_ui, vq_probe,
    vq_senha and the registry commands, a line each, instead of a Wine start for
    each. It is started on the first question, through `start`, and again after
    it has ended (a test that ends every program of its prefix ends it too)."""

    def __init__(self, exe, env=None, scratch=None, wine="wine", limit=START_LIMIT):
        self.exe = exe
        self.limit = limit
        self.env = env
        self.scratch = scratch
        self.wine = wine
        self.proc = None
        self.answers = None

    def ask(self, tool, args, timeout):
        """(exit code, stdout, stderr) of one command, as the one-shot tool would
        give them. An agent that ends, stays silent for `timeout` seconds or
        answers with something else than one whole answer line is ended and the
        command reported with exit code -1; it ran, so the command is not asked
        again (a test that polls looks again)."""
        import queue
        if self.proc is None or self.proc.poll() is not None:
            self._start()
        line = "\t".join(_escape(str(a)) for a in [tool] + list(args)) + "\n"
        try:
            self.proc.stdin.write(cp1252(line))
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            return self._lost(self.proc.cut_short or "the agent had ended")
        end = time.monotonic() + timeout
        while True:
            try:
                whole, answer = self.answers.get(timeout=0.5)
            except queue.Empty:
                if self.proc.poll() is not None:
                    return self._lost("the agent ended without answering")
                if time.monotonic() >= end:
                    return self._lost("no answer from the agent within %d s" % timeout)
                continue
            if answer is None:
                return self._lost("the agent ended without answering")
            if not whole:
                return self._lost("the agent ended inside its answer: %r" % answer[:200])
            m = re.fullmatch(r"vq= (-?[0-9]+)\t([^\t]*)\t([^\t]*)", answer)
            if not m:
                # Whatever follows belongs to this answer, not to the next
                # question's: the agent is out of step and is not asked again.
                return self._lost("the agent's answer is malformed: %r" % answer[:200])
            return int(m.group(1)), _unescape(m.group(2)), _unescape(m.group(3))

    def _start(self):
        import queue
        import threading
        self.close()
        self.proc = start(self.exe, env=self.env, tool=True, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          scratch=self.scratch, wine=self.wine, limit=self.limit)
        answers = queue.Queue()

        def read(stream):
            # (whole, line): a last line without its end, cut off where the agent
            # ended, is no answer.
            with stream:
                for raw in iter(stream.readline, b""):
                    whole = raw.endswith(b"\n")
                    answers.put((whole, from_cp1252(raw.rstrip(b"\r\n") if whole else raw)))
            answers.put((True, None))
        threading.Thread(target=read, args=(self.proc.stdout,), daemon=True).start()
        self.answers = answers

    def _lost(self, why):
        said = self.proc.said() if self.proc else ""
        self.close()
        sys.stderr.write("note: %s\n" % why)
        return -1, "", ("%s\n%s" % (why, said)).strip()

    def close(self):
        if self.proc is None:
            return
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            _kill_group(self.proc.popen)
        self.proc.discard()
        self.proc = None


# Windows' code page 1252: the character each byte stands for. The five bytes the
# code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
# characters of their own number, as Windows' own conversion reads them, so every
# byte reads as a character that writes back as that byte.
_CHAR_OF = "".join(bytes([b]).decode("cp1252", "ignore") or chr(b) for b in range(256))
_BYTE_OF = {ch: b for b, ch in enumerate(_CHAR_OF)}
_LATIN1_TO_CP1252 = {b: ch for b, ch in enumerate(_CHAR_OF) if ch != chr(b)}


def cp1252(text):
    """The cp1252 bytes of a text; a character the code page has no byte for is
    an error, never a byte that reads back as another character."""
    out = bytearray()
    for i, ch in enumerate(text):
        b = _BYTE_OF.get(ch)
        if b is None:
            raise UnicodeEncodeError("cp1252", text, i, i + 1, "no byte of code page 1252 stands for it")
        out.append(b)
    return bytes(out)


def from_cp1252(data):
    """The text of cp1252 bytes; the inverse of cp1252()."""
    return bytes(data).decode("latin-1").translate(_LATIN1_TO_CP1252)
