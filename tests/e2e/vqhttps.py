"""A local HTTPS server for end-to-end tests: Python's http.server wrapped in TLS,
listening on 127.0.0.1 only, answering from a table of routes and logging every
request.

Its certificate is made at run time with openssl (named 127.0.0.1 as CN and as a
DNS name: Wine's name check ignores IP-address entries) and trusted once per
session in the session's base prefix, so every prefix copied from it trusts it;
tests/tools/vq_confia.exe adds it to the local machine's "ROOT" store. The
program is pointed at the server as an administrator would point it at another
update host: the HKLM Config value `ServidorAtualizacao`.

Make the first HttpsServer before the Prefix that is to trust it: a prefix is a
copy of the base prefix as it was when it was made.
"""
import fcntl
import os
import socketserver
import ssl
import subprocess
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, HTTPServer

import vqlaunch

HOST = "127.0.0.1"
PROXY_VARIABLES = ("http_proxy", "https_proxy", "all_proxy", "no_proxy", "ftp_proxy")


def make_certificate(folder, name="cert"):
    """A new self-signed certificate in folder: (pem, key, der) paths."""
    os.makedirs(folder, exist_ok=True)
    pem = os.path.join(folder, name + ".pem")
    key = os.path.join(folder, name + ".key")
    der = os.path.join(folder, name + ".der")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=" + HOST, "-addext", "subjectAltName=DNS:%s,DNS:localhost" % HOST,
                    "-keyout", key, "-out", pem], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["openssl", "x509", "-in", pem, "-outform", "DER", "-out", der], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return pem, key, der


def session_certificate():
    """The session's trusted certificate (pem, key), made and trusted on first use."""
    session = os.environ["VQ_SESSION_DIR"]
    base = os.environ["VQ_BASE_PREFIX"]
    folder = os.path.join(session, "https")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        pem, key, der = (os.path.join(folder, "cert" + e) for e in (".pem", ".key", ".der"))
        marker = os.path.join(folder, "trusted")
        if not os.path.exists(marker):
            make_certificate(folder)
            env = dict(os.environ, WINEPREFIX=base)
            for v in PROXY_VARIABLES:
                env.pop(v, None)
                env.pop(v.upper(), None)
            subprocess.run(["wineserver", "-p"], env=env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                tool = os.path.join(os.environ["VQ_TESTTOOLS"], "vq_confia.exe")
                rc, _, said = vqlaunch.run(tool, ["Z:" + der.replace("/", "\\")], env=env, timeout=120,
                                           scratch=folder)
                if rc != 0:
                    raise AssertionError("the base prefix did not take the certificate (%d): %s" % (rc, said))
            finally:
                # Stop the server so that the registry is written out before copies.
                subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
                subprocess.run(["wineserver", "-w"], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
            open(marker, "w").close()
        return pem, key


class Route:
    """What the server answers at one path.

    status, headers: the reply's status and extra headers.
    body: the bytes; announced with Content-Length unless length is False, and
        announced as `announce` bytes when that is given.
    cut: send only this many bytes of the body, then close.
    drip: seconds over which the body is sent in `pieces` pieces.
    stall_after: send this many bytes of the body (0: only the headers;
        -1: not even those), then hold the connection until the server stops.
    location: a redirect to this address (status 302 unless given).
    """

    def __init__(self, body=b"", status=200, headers=None, length=True, announce=None, cut=None,
                 drip=0.0, pieces=20, stall_after=None, location=None):
        self.body = body if isinstance(body, bytes) else body.encode("cp1252")
        self.status = status
        self.headers = headers or {}
        self.length = length
        self.announce = announce
        self.cut = cut
        self.drip = drip
        self.pieces = pieces
        self.stall_after = stall_after
        self.location = location
        if location is not None and status == 200:
            self.status = 302


class _Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, fmt, *args):
        pass

    def do_GET(self):
        srv = self.server.owner
        srv.record(self.path)
        route = srv.routes.get(self.path) or srv.routes.get(self.path.split("?", 1)[0])
        if route is None:
            route = Route(b"<html>not found</html>", status=404)
        if route.stall_after == -1:
            srv.stopping.wait(120)
            return
        self.send_response(route.status)
        if route.location is not None:
            self.send_header("Location", route.location)
        for k, v in route.headers.items():
            self.send_header(k, v)
        if route.length:
            self.send_header("Content-Length", str(route.announce if route.announce is not None else len(route.body)))
        self.send_header("Connection", "close")
        self.end_headers()
        body = route.body if route.cut is None else route.body[:route.cut]
        try:
            if route.stall_after is not None:
                self.wfile.write(body[:route.stall_after])
                self.wfile.flush()
                srv.stopping.wait(120)
                return
            if route.drip > 0 and body:
                n = max(1, route.pieces)
                step = (len(body) + n - 1) // n
                for i in range(0, len(body), step):
                    self.wfile.write(body[i:i + step])
                    self.wfile.flush()
                    if srv.stopping.wait(route.drip / n):
                        return
            else:
                self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass


class _TlsServer(socketserver.ThreadingMixIn, HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def finish_request(self, request, client_address):
        # The handshake runs on the connection's own thread, so a client that
        # never finishes it holds up no one else.
        try:
            conn = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            self.RequestHandlerClass(conn, client_address, self)
        finally:
            try:
                conn.close()
            except OSError:
                pass


class HttpsServer:
    """Serves `routes` ({path: Route}) on 127.0.0.1 at a free port."""

    def __init__(self, certificate=None):
        self.certificate = certificate or session_certificate()
        self.routes = {}
        self.log = []
        self.lock = threading.Lock()
        self.stopping = threading.Event()
        self.port = 0
        self._listen()

    def _listen(self):
        self.httpd = _TlsServer((HOST, self.port), _Handler)
        self.httpd.owner = self
        self.httpd.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        self.httpd.context.load_cert_chain(*self.certificate)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, kwargs={"poll_interval": 0.05},
                                       daemon=True)
        self.thread.start()

    def down(self):
        """Stops listening: connections to the port are refused until up()."""
        self.httpd.shutdown()
        self.httpd.server_close()

    def up(self):
        """Listens again on the same port."""
        self._listen()

    @property
    def host(self):
        """host:port, as the ServidorAtualizacao setting takes it."""
        return "%s:%d" % (HOST, self.port)

    def url(self, path):
        return "https://%s%s" % (self.host, path)

    def route(self, path, *args, **kwargs):
        self.routes[path] = args[0] if args and isinstance(args[0], Route) else Route(*args, **kwargs)

    def record(self, path):
        with self.lock:
            self.log.append((time.monotonic(), path))

    def requests(self, path=None):
        """Paths asked so far (with their query), or only those equal to path
        (with or without its query)."""
        with self.lock:
            paths = [p for _, p in self.log]
        if path is None:
            return paths
        return [p for p in paths if p == path or p.split("?", 1)[0] == path]

    def close(self):
        self.stopping.set()
        try:
            self.httpd.shutdown()
            self.httpd.server_close()
        except OSError:
            pass


def untrusted_certificate():
    """A certificate that no prefix trusts: (pem, key)."""
    folder = tempfile.mkdtemp(prefix="untrusted-", dir=os.environ.get("VQ_SESSION_DIR"))
    pem, key, _ = make_certificate(folder)
    return pem, key
