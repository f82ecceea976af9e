#!/usr/bin/env python3
"""Serves the web version's site from a folder on this machine only
(127.0.0.1), quietly: one line says where to open it and no request is
logged. A port another program holds is said in one line and the next free
one used; Ctrl+C stops the server.

  serve-site.py FOLDER [PORT]      PORT: the first port tried (default 8080)
"""
import errno
import functools
import http.server
import os
import signal
import sys

HOST = "127.0.0.1"
PORTS_TRIED = 100


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }

    def log_message(self, format, *args):
        pass

    def end_headers(self):
        # Checked again on every visit, so a site just rebuilt is what loads.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser may drop a connection mid-answer (a reload, a cancelled
        # fetch): nothing went wrong here.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def open_server(folder, first_port):
    """The server on the first free port from first_port, and the ports taken."""
    handler = functools.partial(QuietHandler, directory=folder)
    taken = []
    for port in range(first_port, min(first_port + PORTS_TRIED, 65536)):
        try:
            return QuietServer((HOST, port), handler), taken
        except OSError as error:
            if error.errno != errno.EADDRINUSE:
                raise
            taken.append(port)
    return None, taken


def taken_notice(taken, port):
    ports = ", ".join(str(p) for p in taken)
    if len(taken) == 1:
        return f"Port {ports} is taken by another program: using {port}."
    return f"Ports {ports} are taken by other programs: using {port}."


def main():
    port_text = sys.argv[2] if len(sys.argv) == 3 else "8080"
    if len(sys.argv) not in (2, 3) or not port_text.isdigit() or not 1 <= int(port_text) <= 65535:
        sys.exit("usage: serve-site.py FOLDER [PORT]")
    folder = sys.argv[1]
    first_port = int(port_text)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"serve-site.py: no site in {folder} (build it with: cmake --build build/web)")
    try:
        server, taken = open_server(folder, first_port)
    except OSError as error:
        sys.exit(f"serve-site.py: cannot serve on port {first_port}: {error.strerror}")
    if server is None:
        sys.exit(f"serve-site.py: ports {first_port} to {taken[-1]} are all taken")
    port = server.server_address[1]
    if taken:
        print(taken_notice(taken, port), flush=True)
    print(f"The study guide is at http://{HOST}:{port}/ (Ctrl+C stops the server)", flush=True)
    # Ctrl+C ends it, even where it was started with interrupts ignored.
    signal.signal(signal.SIGINT, signal.default_int_handler)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
