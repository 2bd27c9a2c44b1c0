#!/usr/bin/env python3
"""The page's server (scripts/web_server.py) on a small site: compressed copies by what the browser
takes, caching by name, revalidation, nothing outside the folder, and one line for a bad start.
Usage: web_server_test.py SERVER_SCRIPT"""
import http.client
import os
import pathlib
import re
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVER = sys.argv.pop(1) if len(sys.argv) > 1 else None
WASM = "powerspire.0123456789ab.wasm"


class WebServer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        base = pathlib.Path(cls.dir.name)
        (base / "secret.txt").write_text("not for the web")
        site = base / "site"
        site.mkdir()
        (site / "index.html").write_text("<!doctype html><title>Powerspire</title>")
        (site / WASM).write_bytes(b"plain")
        (site / (WASM + ".br")).write_bytes(b"brotli")
        (site / (WASM + ".gz")).write_bytes(b"gzip")
        (site / "out").symlink_to(base / "secret.txt")
        cls.site = site
        cls.server = subprocess.Popen([sys.executable, SERVER, str(site), "0"], stdout=subprocess.PIPE, text=True)
        first = cls.server.stdout.readline()
        match = re.search(r"http://127\.0\.0\.1:(\d+)/", first)
        if not match:
            cls.server.kill()
            raise RuntimeError(f"the server said {first!r}")
        cls.port = int(match.group(1))

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(10)
        cls.server.stdout.close()
        cls.dir.cleanup()

    def get(self, path, **headers):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request("GET", path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_compressed_copy_by_what_the_browser_takes(self):
        for accepted, coding, body in [
            ("br, gzip", "br", b"brotli"),
            ("gzip, deflate", "gzip", b"gzip"),
            ("br;q=0, gzip", "gzip", b"gzip"),
            ("identity", None, b"plain"),
            ("", None, b"plain"),
        ]:
            with self.subTest(accepted=accepted):
                response, got = self.get("/" + WASM, **{"Accept-Encoding": accepted})
                self.assertEqual(response.status, 200)
                self.assertEqual(got, body)
                self.assertEqual(response.getheader("Content-Encoding"), coding)
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(response.getheader("Content-Type"), "application/wasm")

    def test_named_by_content_kept_a_year_the_rest_checked_again(self):
        response, _ = self.get("/" + WASM)
        self.assertIn("immutable", response.getheader("Cache-Control"))
        response, body = self.get("/")
        self.assertEqual(response.status, 200)
        self.assertIn(b"Powerspire", body)
        self.assertEqual(response.getheader("Cache-Control"), "no-cache")
        again, body = self.get("/", **{"If-None-Match": response.getheader("ETag")})
        self.assertEqual((again.status, body), (304, b""))

    def test_nothing_outside_the_folder(self):
        for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/out", "/index.html%00",
                     "/missing.js", "//etc/passwd"]:
            with self.subTest(path=path):
                response, body = self.get(path)
                self.assertEqual(response.status, 404)
                self.assertNotIn(b"not for the web", body)

    def test_a_bad_start_is_one_line(self):
        with socket.socket() as busy:
            busy.bind(("127.0.0.1", 0))
            busy.listen()
            taken = str(busy.getsockname()[1])
            for arguments, said in [([taken], "already in use"), (["http"], "must be a number"),
                                    (["0", "--host", "no.such.host.invalid"], "not an address")]:
                with self.subTest(arguments=arguments):
                    run = subprocess.run([sys.executable, SERVER, str(self.site), *arguments],
                                         capture_output=True, text=True, timeout=30)
                    self.assertNotEqual(run.returncode, 0)
                    lines = (run.stdout + run.stderr).strip().splitlines()
                    self.assertEqual(len(lines), 1, lines)
                    self.assertIn(said, lines[0])


if __name__ == "__main__":
    unittest.main()
