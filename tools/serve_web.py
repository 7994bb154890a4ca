#!/usr/bin/env python3
"""Serves the browser build on this machine: the page's folder at /, the runner's scenarios
at /scenarios/ and the page's own scripts (tests/web/scripts) at /scripts/, for ?script=,
with the headers a page with threads needs (cross-origin isolation) and gzip for the
browsers that ask for it.

    tools/serve_web.py build/web/page [--port 8080] [--host 127.0.0.1]
    then http://localhost:8080/?script=/scenarios/runner/basics.lss (say)
"""

import argparse
import gzip
import http.server
import os
import sys
import threading
from pathlib import Path

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".lss": "text/plain; charset=utf-8",
}
COMPRESSED = {".html", ".js", ".wasm", ".data", ".lss"}


class Site:
    def __init__(self, page, scripts):
        self.roots = {**scripts, "/": page}
        self.packed = {}  # path -> (mtime, gzip bytes)
        self.lock = threading.Lock()

    def warm(self):
        """Packs the page's own files before the first visitor asks: a browser that asks
        for the wasm then waits for its bytes only, not for the packing of 10 MB."""
        page = self.roots["/"]
        for path in sorted(page.iterdir()):
            if path.suffix in COMPRESSED and path.is_file():
                self.gzipped(path)

    def find(self, url_path):
        for prefix, root in self.roots.items():
            if url_path.startswith(prefix):
                rest = url_path[len(prefix):] or "longshot.html"
                target = (root / rest).resolve()
                # Nothing outside the served folders, whatever the path says.
                if root.resolve() in target.parents and target.is_file():
                    return target
                return None
        return None

    def gzipped(self, path):
        mtime = path.stat().st_mtime
        with self.lock:
            kept = self.packed.get(path)
            if kept and kept[0] == mtime:
                return kept[1]
        data = gzip.compress(path.read_bytes(), compresslevel=6)
        with self.lock:
            self.packed[path] = (mtime, data)
        return data


def handler_for(site):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.answer(send_body=True)

        def do_HEAD(self):
            self.answer(send_body=False)

        def answer(self, send_body):
            path = site.find(self.path.split("?", 1)[0])
            if path is None:
                self.send_error(404)
                return
            body = path.read_bytes()
            packed = False
            if path.suffix in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", ""):
                body, packed = site.gzipped(path), True
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(path.suffix, "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            if packed:
                self.send_header("Content-Encoding", "gzip")
            # SharedArrayBuffer (the game's threads) is there only for an isolated page.
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            if send_body:
                self.wfile.write(body)

        def log_message(self, fmt, *args):
            if os.environ.get("LONGSHOT_SERVE_LOG"):
                sys.stderr.write("serve: " + fmt % args + "\n")

    return Handler


TESTS = Path(__file__).resolve().parent.parent / "tests"
SCRIPTS = {"/scenarios/": TESTS / "scenarios", "/scripts/": TESTS / "web" / "scripts"}


def serve(page, host, port, scripts=None):
    site = Site(page, scripts or SCRIPTS)
    site.warm()
    server = http.server.ThreadingHTTPServer((host, port), handler_for(site))
    server.daemon_threads = True
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page", type=Path)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    if not (args.page / "longshot.html").is_file():
        sys.exit(f"serve_web: no longshot.html in {args.page} (build the web preset first)")
    server = serve(args.page, args.host, args.port)
    print(f"Longshot is served on http://localhost:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
