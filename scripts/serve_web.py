#!/usr/bin/env python3
"""Serves the web page's folder on this machine alone.

    serve_web.py [--port N] [FOLDER]

FOLDER defaults to build/web. Port 8000 unless taken, then a free one; --port 0 asks for a free
one. Prints one line ending in the page's address, then serves until killed.
"""

import argparse
import functools
import http.server
import sys
from pathlib import Path

HOST = "127.0.0.1"
DEFAULT_PORT = 8000
ROOT = Path(__file__).resolve().parent.parent


# As an ordinary static server: Last-Modified and no Cache-Control. The page's service worker
# checks every file it takes, so the page needs nothing more of a server.
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".csv": "text/csv",
    }

    # A caller that never reads the server's output must not fill a pipe and stall it.
    def log_message(self, format, *args):
        pass


def bind(folder, port):
    handler = functools.partial(Handler, directory=str(folder))
    try:
        return http.server.ThreadingHTTPServer((HOST, port), handler)
    except OSError:
        if port != DEFAULT_PORT:
            raise
        return http.server.ThreadingHTTPServer((HOST, 0), handler)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=DEFAULT_PORT)
    parser.add_argument("folder", nargs="?", type=Path, default=ROOT / "build/web")
    args = parser.parse_args()
    if not (args.folder / "index.html").is_file():
        sys.exit(f"serve_web.py: no index.html in {args.folder}; run scripts/start_web.sh")
    server = bind(args.folder, args.port)
    print(f"Serving {args.folder} at http://{HOST}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
