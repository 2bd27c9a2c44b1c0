#!/usr/bin/env python3
"""A small static server for the browser build (HTTP/1.1, the standard library only).

  - sends a file's Brotli or gzip copy (NAME.br, NAME.gz beside it) with its Content-Encoding when
    the browser accepts it, and Vary: Accept-Encoding;
  - files named by their contents (powerspire.<12 hex digits>.<ext>) may be kept for a year
    (immutable); every other file is checked again on each use (no-cache, with an ETag);
  - serves nothing outside its folder: a path that leads out of it (.., links) gets 404;
  - --https makes a self-signed certificate once (openssl) for this machine's names and addresses,
    for a phone on the same network, and serves it at /powerspire-test.crt for installing there.
Usage: web_server.py ROOT [PORT] [--host ADDR] [--https] [--cert-dir DIR] [--access-log FILE]
PORT 0 takes a free port. The first line printed says where it listens.
"""
import argparse
import email.utils
import errno
import http.server
import ipaddress
import os
import pathlib
import re
import socket
import ssl
import subprocess
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
    ".crt": "application/x-x509-ca-cert",
}
NAMED_BY_CONTENT = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
CERT_PATH = "/powerspire-test.crt"


def accepted_encodings(header):
    """Codings the browser takes (q above 0), from an Accept-Encoding header."""
    taken = set()
    for part in (header or "").split(","):
        fields = part.strip().split(";")
        coding = fields[0].strip().lower()
        q = 1.0
        for field in fields[1:]:
            name, _, value = field.strip().partition("=")
            if name == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if coding and q > 0:
            taken.add(coding)
    return taken


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def version_string(self):
        return "powerspire-serve"

    timeout = 60  # an idle connection is closed after a minute

    def setup(self):
        self.broken = False
        if isinstance(self.request, ssl.SSLSocket):
            self.request.settimeout(30)
            try:
                self.request.do_handshake()
            except (ssl.SSLError, OSError):
                self.broken = True  # a browser that refused the certificate
        super().setup()

    def handle(self):
        if self.broken:
            return
        try:
            super().handle()
        except (ssl.SSLError, ConnectionError, TimeoutError):
            pass  # the browser went away

    def log_message(self, format, *args):
        pass

    def log_sent(self, status, sent, coding):
        log = self.server.access_log
        if log:
            with self.server.log_lock:
                log.write(f"{self.command} {self.path} {status} {sent} {coding or 'identity'}\n")
                log.flush()

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def refuse(self, status, text):
        body = (text + "\n").encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)
        self.log_sent(status, len(body), None)

    def resolve(self):
        """The file a request names, or None when it names nothing inside the folder."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in path or not path.startswith("/"):
            return None
        if path == CERT_PATH and self.server.cert_file:
            return self.server.cert_file
        if path.endswith("/"):
            path += "index.html"
        root = self.server.root
        full = pathlib.Path(os.path.realpath(os.path.join(root, path.lstrip("/"))))
        if full != root and root not in full.parents:
            return None
        return full if full.is_file() else None

    def answer(self, body):
        full = self.resolve()
        if full is None:
            self.refuse(404, "Not found")
            return
        sent_file, coding = full, None
        taken = accepted_encodings(self.headers.get("Accept-Encoding"))
        for name, suffix in (("br", ".br"), ("gzip", ".gz")):
            variant = full.with_name(full.name + suffix)
            if name in taken and variant.is_file():
                sent_file, coding = variant, name
                break
        has_variants = any(full.with_name(full.name + s).is_file() for s in (".br", ".gz"))
        stat = sent_file.stat()
        etag = f'"{stat.st_size:x}-{stat.st_mtime_ns:x}-{coding or "identity"}"'
        kind = TYPES.get(full.suffix, "application/octet-stream")
        cache = ("public, max-age=31536000, immutable" if NAMED_BY_CONTENT.search(full.name) else "no-cache")

        fresh = etag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]
        self.send_response(304 if fresh else 200)
        self.send_header("Content-Type", kind)
        if coding:
            self.send_header("Content-Encoding", coding)
        if has_variants:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", cache)
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("X-Content-Type-Options", "nosniff")
        if fresh:
            self.send_header("Content-Length", "0")
            self.end_headers()
            self.log_sent(304, 0, coding)
            return
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        sent = 0
        if body:
            with open(sent_file, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)
                    sent += len(chunk)
        self.log_sent(200, sent, coding)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def local_addresses():
    """This machine's addresses on its networks (best effort, no packet is sent)."""
    found = set()
    for probe in ("10.255.255.255", "192.168.255.255"):
        try:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
                s.connect((probe, 1))
                found.add(s.getsockname()[0])
        except OSError:
            pass
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    return sorted(a for a in found if not ipaddress.ip_address(a).is_loopback)


def certificate(cert_dir, host, addresses):
    """A self-signed certificate for the names the server is reached by (made again when they change)."""
    cert_dir.mkdir(parents=True, exist_ok=True)
    cert, key = cert_dir / "powerspire-test.crt", cert_dir / "powerspire-test.key"
    names = ["DNS:localhost", "IP:127.0.0.1"]
    hostname = socket.gethostname()
    if hostname and hostname != "localhost":
        names.append(f"DNS:{hostname}")
    for a in sorted(set(addresses + ([host] if host not in ("0.0.0.0", "127.0.0.1", "") else []))):
        try:
            names.append(f"IP:{ipaddress.ip_address(a)}")
        except ValueError:
            names.append(f"DNS:{a}")
    wanted = ",".join(names)
    stamp = cert_dir / "names.txt"
    if cert.exists() and key.exists() and stamp.exists() and stamp.read_text() == wanted:
        return cert, key
    old_mask = os.umask(0o077)
    try:
        subprocess.run(
            ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "825", "-sha256",
             "-keyout", str(key), "-out", str(cert), "-subj", "/CN=Powerspire test server",
             "-addext", f"subjectAltName={wanted}", "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,digitalSignature,keyEncipherment,keyCertSign",
             "-addext", "extendedKeyUsage=serverAuth"],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    except FileNotFoundError:
        sys.exit("serve-web: --https needs openssl (Debian package openssl)")
    except subprocess.CalledProcessError as e:
        sys.exit("serve-web: openssl could not make a certificate: " + e.stderr.decode().strip().splitlines()[-1])
    finally:
        os.umask(old_mask)
    stamp.write_text(wanted)
    return cert, key


def main():
    parser = argparse.ArgumentParser(prog="serve-web", description="Serves the browser build.")
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("port", nargs="?", default="8080")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (0.0.0.0: every network)")
    parser.add_argument("--https", action="store_true", help="serve over TLS with a self-signed certificate")
    parser.add_argument("--cert-dir", type=pathlib.Path, help="where the certificate is kept")
    parser.add_argument("--access-log", type=pathlib.Path, help="write one line per answer (method, path, status, bytes)")
    args = parser.parse_args()
    if not args.port.isdigit() or int(args.port) > 65535:
        sys.exit(f"serve-web: the port must be a number from 0 to 65535, not {args.port!r}")
    root = pathlib.Path(os.path.realpath(args.root))
    if not (root / "index.html").is_file():
        sys.exit(f"serve-web: no {root / 'index.html'}: run scripts/build-web.sh first")

    try:
        server = Server((args.host, int(args.port)), Handler)
    except socket.gaierror:
        sys.exit(f"serve-web: {args.host!r} is not an address of this machine")
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            sys.exit(f"serve-web: port {args.port} on {args.host} is already in use; stop that server or give "
                     f"another port (scripts/serve-web.sh {int(args.port) + 1})")
        if e.errno == errno.EACCES:
            sys.exit(f"serve-web: no permission to listen on port {args.port}; take one above 1023")
        if e.errno == errno.EADDRNOTAVAIL:
            sys.exit(f"serve-web: {args.host} is not an address of this machine")
        sys.exit(f"serve-web: cannot listen on {args.host}:{args.port}: {e.strerror}")
    server.root = root
    server.cert_file = None
    server.access_log = open(args.access_log, "a", encoding="utf-8") if args.access_log else None
    server.log_lock = threading.Lock()

    addresses = local_addresses() if args.host in ("0.0.0.0", "") else []
    scheme = "https" if args.https else "http"
    if args.https:
        cert, key = certificate(args.cert_dir or root.parent / "web-cert", args.host, addresses)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
        server.cert_file = cert

    port = server.server_address[1]
    shown = "127.0.0.1" if args.host in ("0.0.0.0", "") else args.host
    print(f"Powerspire: {scheme}://{shown}:{port}/  (Ctrl+C stops)", flush=True)
    for a in addresses:
        print(f"  on this network: {scheme}://{a}:{port}/", flush=True)
    if args.https:
        print(f"  certificate for the phone: {scheme}://{addresses[0] if addresses else shown}:{port}{CERT_PATH}"
              f" (file {server.cert_file})", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
