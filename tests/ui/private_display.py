"""What the checks on X share: a private Xvfb display and the processes started for a check."""

import os
import subprocess


class Failure(Exception):
    """A check that did not hold; its text says what was seen."""


def start_xvfb(screen):
    """Starts Xvfb with one screen of screen ("WIDTHxHEIGHTxDEPTH") on a display number that no
    other display uses, and returns the process and the DISPLAY value, ":N"."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                             "-nolisten", "tcp"], pass_fds=[write_end],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()
    if not display:
        xvfb.kill()
        xvfb.wait()
        raise Failure("Xvfb did not start")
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
