#!/usr/bin/env python3
"""scripts/serve-site.py on a small site of its own: with the first port held
by another program it says so in one line and serves on the next free one;
it says where to open the site in one line and nothing per request, not even
for a missing file or a browser that hangs up mid-answer; the program comes
as application/wasm; Ctrl+C ends it quietly; a folder with no site is one
clear line.
  serve_site_test.py SCRIPTS_DIR"""
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

SERVER = os.path.join(os.path.abspath(sys.argv[1]), "serve-site.py")


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def make_site(folder):
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write("<!doctype html><title>Vellamore Study Guide</title>\n")
    with open(os.path.join(folder, "vlmr.wasm"), "wb") as f:
        f.write(b"\0asm\1\0\0\0")
    # Large enough that a client hanging up early interrupts the answer.
    with open(os.path.join(folder, "large.bin"), "wb") as f:
        f.write(os.urandom(8 << 20))


def read_lines(stream, count, timeout_s):
    """The server's first count lines of output, within timeout_s."""
    lines, deadline = [], time.monotonic() + timeout_s
    os.set_blocking(stream.fileno(), False)
    buffer = b""
    while len(lines) < count and time.monotonic() < deadline:
        chunk = stream.read()
        if chunk:
            buffer += chunk
            *complete, buffer = buffer.split(b"\n")
            lines += [line.decode() for line in complete]
        else:
            time.sleep(0.02)
    return lines


def fetch(url):
    try:
        with urllib.request.urlopen(url, timeout=10) as answer:
            return answer.status, answer.headers.get("Content-Type"), answer.read()
    except urllib.error.HTTPError as error:
        return error.code, None, b""


def hang_up_mid_answer(port):
    with socket.create_connection(("127.0.0.1", port)) as connection:
        connection.sendall(b"GET /large.bin HTTP/1.0\r\n\r\n")
        connection.recv(1024)
        connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\1\0\0\0\0\0\0\0")
    time.sleep(0.5)  # the server's write fails meanwhile


def main():
    with tempfile.TemporaryDirectory() as work:
        make_site(work)
        # Another program holds a port: the first one the server tries.
        holder = socket.socket()
        holder.bind(("127.0.0.1", 0))
        holder.listen()
        taken = holder.getsockname()[1]
        # Started with Ctrl+C ignored, as a shell script's background job is.
        server = subprocess.Popen([sys.executable, SERVER, work, str(taken)],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_IGN))
        try:
            lines = read_lines(server.stdout, 2, 10)
            if len(lines) != 2:
                fail(f"expected two lines, got {lines}, stderr: {server.stderr.read1()}")
            # Ports after the held one may be taken too, by anything else on the machine.
            notice = re.fullmatch(rf"(?:Port {taken} is taken by another program|"
                                  rf"Ports {taken}(?:, \d+)+ are taken by other programs): using (\d+)\.",
                                  lines[0])
            where = re.fullmatch(r"The study guide is at http://127\.0\.0\.1:(\d+)/ \(Ctrl\+C stops the server\)",
                                 lines[1])
            if not notice or not where or notice[1] != where[1] or int(where[1]) == taken:
                fail(f"not the taken port's notice and the address of another: {lines}")
            port = int(where[1])
            print(f"ok: port {taken} taken: one line, then the site at port {port}")

            base = f"http://127.0.0.1:{port}/"
            status, kind, body = fetch(base)
            if status != 200 or b"Vellamore Study Guide" not in body:
                fail(f"the page was not served: {status} {body[:80]}")
            status, kind, body = fetch(base + "vlmr.wasm")
            if status != 200 or kind != "application/wasm" or body != b"\0asm\1\0\0\0":
                fail(f"the program was not served as application/wasm: {status} {kind}")
            if fetch(base + "missing.js")[0] != 404:
                fail("a missing file was not 404")
            hang_up_mid_answer(port)
            if fetch(base)[0] != 200:
                fail("the server stopped serving after a client hung up")
            more = read_lines(server.stdout, 1, 1) + read_lines(server.stderr, 1, 0.1)
            if more:
                fail(f"the server printed for requests: {more}")
            print("ok: the page, the program (application/wasm) and a 404 served, a hang-up survived, no line printed")

            server.send_signal(signal.SIGINT)
            try:
                status = server.wait(5)
            except subprocess.TimeoutExpired:
                fail("Ctrl+C did not end the server")
            errors = server.stderr.read()
            rest = server.stdout.read() or b""
            if status != 0 or errors or rest:
                fail(f"Ctrl+C: status {status}, stderr {errors!r}, stdout {rest!r}")
            print("ok: Ctrl+C ends it with status 0 and nothing printed")
        finally:
            if server.poll() is None:
                server.kill()
            holder.close()

        empty = os.path.join(work, "empty")
        os.mkdir(empty)
        result = subprocess.run([sys.executable, SERVER, empty], capture_output=True, text=True, timeout=10)
        if result.returncode != 1 or result.stderr.count("\n") != 1 or "no site in" not in result.stderr:
            fail(f"a folder with no site: status {result.returncode}, {result.stderr!r}")
        print(f"ok: a folder with no site: {result.stderr.strip()}")
    print("serve-site: all passed")


main()
