#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Serves a folder, the web build's site, on 127.0.0.1, and prints its address:
#
#   serve-site.py FOLDER [PORT]      PORT 0 (the default) takes a free one
#
# Only on the loopback interface: the site is for this machine's browser. Any web server that
# sends .wasm as application/wasm serves the site as well.
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".svg": "image/svg+xml",
    }

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    handler = functools.partial(SiteHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
