"""What the checks on X share: a private Xvfb display, a home of the check's own and the processes
started for a check."""

import os
import socket
import struct
import subprocess
import tempfile
import time


class Failure(Exception):
    """A check that did not hold; its text says what was seen."""


def private_home(folder):
    """The environment with a home and a runtime folder of their own in folder. openbox keeps its
    settings and log in the home, Qt its runtime files and the file dialog's history; two checks
    at once, of one build or of two, share none of them."""
    home = os.path.join(folder, "home")
    runtime = os.path.join(folder, "runtime")
    os.makedirs(home, exist_ok=True)
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = {name: value for name, value in os.environ.items()
           if name not in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME")}
    env.update(HOME=home, XDG_RUNTIME_DIR=runtime)
    return env


def setup_status(number):
    """The first byte of the server's answer to an X connection setup without authorisation on
    display number (1 success, 0 refused), over the abstract socket or the file, as Xlib tries
    them; None where neither lets a client connect."""
    request = struct.pack("<cxHHHHxx", b"l", 11, 0, 0, 0)
    for address in (f"\0/tmp/.X11-unix/X{number}", f"/tmp/.X11-unix/X{number}"):
        try:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
                connection.settimeout(5)
                connection.connect(address)
                connection.sendall(request)
                answer = connection.recv(1)
        except OSError:
            continue
        if answer:
            return answer[0]
    return None


def start_xvfb(screen, timeout=10.0):
    """Starts Xvfb with one screen of screen ("WIDTHxHEIGHTxDEPTH") on a display number that no
    other display uses, and returns the process and the DISPLAY value, ":N", once the server lets
    a client in: a server that ends or refuses is reported as such, not as a window manager or a
    program that found no display."""
    # -noreset: by default the server starts afresh whenever its last client leaves, and a client
    # that connects then, such as the window manager after a first look at the screen, may be
    # dropped while another Xvfb, starting at the same time, tries display numbers: two test
    # commands at once failed so, with "openbox: Failed to open the display".
    log = tempfile.TemporaryFile()
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                             "-nolisten", "tcp", "-noreset"], pass_fds=[write_end],
                            stdout=log, stderr=subprocess.STDOUT)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()

    def fail(what):
        if xvfb.poll() is None:
            xvfb.kill()
        xvfb.wait()
        log.seek(0)
        raise Failure(f"Xvfb {what}: {log.read().decode(errors='replace')}")

    if not display:
        fail("did not start")
    deadline = time.monotonic() + timeout
    while (status := setup_status(display)) != 1:
        if xvfb.poll() is not None:
            fail(f"on :{display} ended with status {xvfb.returncode}")
        if status == 0:
            fail(f"on :{display} refuses clients")
        if time.monotonic() > deadline:
            fail(f"on :{display} let no client in within {timeout} s")
        time.sleep(0.1)
    return xvfb, f":{display}"


def stop_processes(processes):
    """Ends the processes, the last started first, so the display goes last."""
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
