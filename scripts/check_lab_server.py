#!/usr/bin/env python3
"""Checks rlc-lab as a package installs it: started with --no-open, its page answers on
127.0.0.1 with the folder's bytes and types, a path out of the folder is refused, it listens on
127.0.0.1 alone, and Ctrl+C (SIGINT) ends it by that signal.

    check_lab_server.py PROGRAM FOLDER    # FOLDER: the web folder PROGRAM should serve
"""
import errno
import re
import signal
import socket
import subprocess
import sys
from pathlib import Path


def fail(message):
    print(f"check_lab_server.py: {message}", file=sys.stderr)
    sys.exit(1)


def exchange(address, port, request):
    """Sends request as bytes on a fresh connection, returns all that comes back."""
    with socket.create_connection((address, port), timeout=20) as connection:
        connection.sendall(request)
        answer = b""
        while chunk := connection.recv(65536):
            answer += chunk
    return answer


def get(port, target):
    head, _, body = exchange("127.0.0.1", port,
                             f"GET {target} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n\r\n".encode())\
        .partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    fields = dict(line.split(": ", 1) for line in lines[1:])
    return lines[0], fields, body


def refused(family, address, port):
    with socket.socket(family, socket.SOCK_STREAM) as probe:
        probe.settimeout(5)
        return probe.connect_ex((address, port)) == errno.ECONNREFUSED


def other_addresses():
    """127.0.0.2, which lo answers for, ::1, and the address this machine reaches others from."""
    addresses = [(socket.AF_INET, "127.0.0.2"), (socket.AF_INET6, "::1")]
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(("192.0.2.1", 9))  # picks a route, sends nothing
            addresses.append((socket.AF_INET, probe.getsockname()[0]))
        except OSError:
            pass
    return addresses


def listening(pid, port):
    """The local addresses of pid's listening TCP sockets on port, as the kernel lists them."""
    found = []
    for table in ("tcp", "tcp6"):
        for line in Path(f"/proc/{pid}/net/{table}").read_text().splitlines()[1:]:
            local, state = line.split()[1], line.split()[3]
            if state == "0A" and local.endswith(f":{port:04X}"):
                found.append(local)
    return found


def main():
    program, folder = sys.argv[1], Path(sys.argv[2])
    lab = subprocess.Popen([program, "--no-open"], stdout=subprocess.PIPE, text=True)
    try:
        first = lab.stdout.readline()
        match = re.fullmatch(r"The lab is at http://127\.0\.0\.1:(\d+)/lab\.html\n", first)
        if not match:
            fail(f"{program} printed {first!r}")
        port = int(match.group(1))
        for name, kind in (("lab.html", "text/html; charset=utf-8"),
                           ("rlc-page.wasm", "application/wasm")):
            status, fields, body = get(port, f"/{name}")
            if status != "HTTP/1.1 200 OK" or fields.get("Content-Type") != kind:
                fail(f"/{name}: {status}, {fields}")
            if body != (folder / name).read_bytes():
                fail(f"/{name} is not the bytes of {folder / name}")
        for target in ("/../../../../etc/passwd", "/%2e%2e/%2e%2e/%2e%2e/etc/passwd"):
            status, _, _ = get(port, target)
            if status != "HTTP/1.1 404 Not Found":
                fail(f"{target}: {status}")
        bound = listening(lab.pid, port)
        if bound != [f"0100007F:{port:04X}"]:
            fail(f"listens on {bound}, not on 127.0.0.1 alone")
        for family, address in other_addresses():
            if not refused(family, address, port):
                fail(f"a connection to {address} port {port} was not refused")
        lab.send_signal(signal.SIGINT)
        if lab.wait(timeout=20) != -signal.SIGINT:
            fail(f"SIGINT ended it with {lab.returncode}")
    finally:
        if lab.poll() is None:
            lab.kill()
            lab.wait()
    print(f"check_lab_server.py: {program} serves {folder} on 127.0.0.1:{port} alone")


if __name__ == "__main__":
    main()
