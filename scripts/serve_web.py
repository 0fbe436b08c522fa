#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1, with the MIME type browsers want for .wasm."""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def end_headers(self):
        # A rebuilt game must not be mixed with a cached half of the old one.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--port", type=int, default=8000, help="port on 127.0.0.1 (0 picks a free one)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("root", help="the folder to serve (build-web/web)")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.root)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        sys.exit(f"serve_web: cannot listen on 127.0.0.1:{args.port}: {e.strerror}")
    server.verbose = not args.quiet
    # The first line names the address, so a caller that asked for port 0 learns the port.
    print(f"serving {args.root} on http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
