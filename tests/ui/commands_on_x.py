#!/usr/bin/env python3
"""Uses the real program on a private Xvfb display the way a user does, with xdotool for the mouse
and keyboard and screenshots of the root window, and checks what the screen shows:

- RUN with the start values swaps the circuit picture for the legend and draws the same plot as
  rlc-plot does for the same inputs, red, green and blue traces where the start values put them;
- "Copy plot" from the plot's context menu puts the plot on the clipboard as a PNG, pixel for pixel
  what the screen shows; "Save values as CSV…" with a path typed into its dialog writes rlc-plot's
  CSV of the same inputs; the mouse over the plot raises a tip, which goes when the mouse leaves;
- "1.5" typed into the R field (a typed point; the program runs under the C locale) is used as 1.5;
- letters in the period field raise a box titled "rlc-circuit"; Return closes it, the window gets
  the focus back, and the plot and the label are as they were;
- an up-down arrow held down while a field is bad raises one box, not one per repeat;
- a step of the scroll bar and a click on the up-down redraw the plot at the new span and scale;
  with the scroll bar focused, Right and Down lengthen the span and Left and Up shorten it;
- QUIT ends the program with status 0.

Usage: commands_on_x.py PROGRAM RLC_PLOT WORK_DIR
Exits 77 (skipped) when Xvfb, xdotool, xclip, x11-utils or ImageMagick is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from private_display import Failure, private_home, start_xvfb, stop_processes

SCREEN = (1280, 1024)
PANEL = (8, 8)  # in the window
PAINT_BOX = (176, 16)  # in the panel
PLOT_SIZE = (600, 500)
PICTURE = (8, 104)  # the circuit picture and the legend, in the panel
LABEL = (8, 472, 140, 24)  # the result label's area, in the panel
RUN = (16 + 60, 16 + 20)
QUIT = (16 + 60, 56 + 20)
GROUP = (8, 232)  # the parameter fields' group, in the panel
EDT_R = (80 + 28, 16 + 14)  # in the group
EDT_PERIOD = (72 + 32, 192 + 14)
SCROLL_RIGHT_ARROW = (176 + 601 - 6, 520 + 8)
UP_ARROW = (152 + 12, 416 + 20)

RED, GREEN, BLUE = (255, 0, 0), (0, 255, 0), (0, 0, 255)
# Qt's default: two presses of one button closer together than this are a double click, and the
# second right-click of a double click opens no menu.
DOUBLE_CLICK_INTERVAL = 0.4


def eventually(check, what, timeout=15.0):
    """Polls check until it returns a true value, which it returns; fails after the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.1)


def run(*command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, **kwargs).stdout


class Image:
    """An RGB picture read from ImageMagick's binary PPM output."""

    def __init__(self, ppm):
        fields = []
        pos = 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("unexpected picture format")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = ppm[pos + 1:]

    @staticmethod
    def read(path):
        return Image(run("convert", path, "-depth", "8", "ppm:-"))

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])

    def crop(self, left, top, width, height):
        return [self.pixels[3 * ((top + row) * self.width + left):
                            3 * ((top + row) * self.width + left + width)]
                for row in range(height)]


def plot_area(rows, inner):
    """The part of the plot that is compared. The up-down overlaps the plot's first column on the
    screen. Inner leaves out the outline too, black on the first run and the axis blue later."""
    if inner:
        return [row[3:-3] for row in rows[1:-1]]
    return [row[3:] for row in rows]


class Session:
    def __init__(self, program, rlc_plot, work):
        self.program = program
        self.rlc_plot = rlc_plot
        self.work = work
        self.processes = []
        self.env = private_home(work)
        self.window = None
        self.origin = None
        self.last_right_click = -DOUBLE_CLICK_INTERVAL

    def start_display(self):
        xvfb, self.env["DISPLAY"] = start_xvfb(f"{SCREEN[0]}x{SCREEN[1]}x24")
        self.processes.append(xvfb)
        if shutil.which("openbox"):
            with open(os.path.join(self.work, "openbox.log"), "w") as log:
                openbox = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=log,
                                           stderr=subprocess.STDOUT)
            self.processes.append(openbox)

            def managing():
                if openbox.poll() is not None:
                    raise Failure(f"openbox ended with status {openbox.returncode}")
                return b"window id" in self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")

            eventually(managing, "openbox")

    def x(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True).stdout

    def start_program(self):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
        self.log = open(os.path.join(self.work, "program.log"), "w")
        self.program_process = subprocess.Popen([self.program], env=env, stdout=self.log,
                                                 stderr=subprocess.STDOUT)
        self.processes.append(self.program_process)
        self.window = eventually(lambda: self.find_windows("^RLC CIRCUIT$")[:1],
                                 "the main window")[0]

        def placed():
            # The window fits its frame once the window manager framed it, then stays put.
            self.origin = self.client_origin()
            time.sleep(0.2)
            return self.origin == self.client_origin() and self.circuit_shown()

        eventually(placed, "the window with the circuit picture to settle")

    def find_windows(self, name):
        return self.x("xdotool", "search", "--onlyvisible", "--name", name).split()

    def client_origin(self):
        info = self.x("xwininfo", "-id", self.window).decode()
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])

    def screen(self):
        path = os.path.join(self.work, "screen.ppm")
        subprocess.run(["import", "-window", "root", "-depth", "8", path], env=self.env,
                       check=True, capture_output=True)
        with open(path, "rb") as screenshot:
            return Image(screenshot.read())

    def in_panel(self, x, y):
        return self.origin[0] + PANEL[0] + x, self.origin[1] + PANEL[1] + y

    def in_group(self, x, y):
        return self.in_panel(GROUP[0] + x, GROUP[1] + y)

    def plot_pixel(self, image, x, y):
        return image.pixel(*self.in_panel(PAINT_BOX[0] + x, PAINT_BOX[1] + y))

    def plot(self, image, inner=False):
        left, top = self.in_panel(*PAINT_BOX)
        return plot_area(image.crop(left, top, *PLOT_SIZE), inner)

    def label(self, image):
        left, top = self.in_panel(LABEL[0], LABEL[1])
        return image.crop(left, top, LABEL[2], LABEL[3])

    def circuit_shown(self):
        image = self.screen()
        picture = lambda x, y: image.pixel(*self.in_panel(PICTURE[0] + x, PICTURE[1] + y))
        return picture(60, 26) == (0, 0, 0) and picture(100, 60) == (255, 255, 255)

    def legend_shown(self, image):
        picture = lambda x, y: image.pixel(*self.in_panel(PICTURE[0] + x, PICTURE[1] + y))
        return picture(50, 26) == RED and picture(50, 59) == (0, 255, 128)

    def click(self, at):
        self.x("xdotool", "mousemove", "--sync", str(at[0]), str(at[1]), "click", "1")

    def replace_text(self, field, text):
        self.click(field)
        self.x("xdotool", "key", "ctrl+a")
        self.x("xdotool", "type", "--delay", "20", text)

    def expected_plot(self, name, *options, inner):
        path = os.path.join(self.work, name)
        run(self.rlc_plot, *options, "--png", path)
        return plot_area(Image.read(path).crop(0, 0, *PLOT_SIZE), inner)

    def wait_for_plot(self, expected, what, inner=True):
        def drawn():
            image = self.screen()
            return image if self.plot(image, inner) == expected else None

        return eventually(drawn, what)

    def close_box(self, box):
        def gone():
            if box not in self.find_windows("^rlc-circuit$"):
                return True
            self.x("xdotool", "key", "Return")
            time.sleep(0.3)
            return False

        eventually(gone, "the error box to close on Return")

    def context_menu_item(self, at, downs, plot):
        """Right-clicks the plot and chooses an item of its menu with the keyboard."""
        time.sleep(max(0.0, self.last_right_click + 1.5 * DOUBLE_CLICK_INTERVAL - time.monotonic()))
        self.x("xdotool", "mousemove", "--sync", str(at[0]), str(at[1]), "click", "3")
        self.last_right_click = time.monotonic()
        eventually(lambda: self.plot(self.screen()) != plot, "the plot's menu")
        for _ in range(downs):
            self.x("xdotool", "key", "Down")
        self.x("xdotool", "key", "Return")

    def mouse_off_the_window(self):
        self.x("xdotool", "mousemove", "--sync", "2", "2")

    def stop(self):
        stop_processes(self.processes)


def read_plot_back(session, plot):
    over_plot = session.in_panel(PAINT_BOX[0] + 300, PAINT_BOX[1] + 100)

    session.context_menu_item(over_plot, 1, plot)  # Copy plot
    session.mouse_off_the_window()
    eventually(lambda: session.plot(session.screen()) == plot, "the menu to close")
    clip = os.path.join(session.work, "clipboard.png")

    def copied():
        with open(clip, "wb") as out:
            subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"],
                           env=session.env, stdout=out, stderr=subprocess.DEVNULL)
        return os.path.getsize(clip) > 0

    eventually(copied, "a PNG on the clipboard")
    if plot_area(Image.read(clip).crop(0, 0, *PLOT_SIZE), inner=False) != plot:
        raise Failure("the clipboard's plot differs from the screen's")

    session.context_menu_item(over_plot, 3, plot)  # Save values as CSV…
    eventually(lambda: session.find_windows("^Save values as CSV$"), "the file dialog")
    saved = os.path.join(session.work, "values.csv")
    session.x("xdotool", "key", "ctrl+a")
    session.x("xdotool", "type", "--delay", "20", saved)
    session.x("xdotool", "key", "Return")
    eventually(lambda: os.path.exists(saved), "the CSV file")
    expected = os.path.join(session.work, "expected.csv")
    run(session.rlc_plot, "--csv", expected)
    with open(saved, "rb") as window_csv, open(expected, "rb") as rlc_plot_csv:
        if window_csv.read() != rlc_plot_csv.read():
            raise Failure("the saved values differ from rlc-plot's CSV")

    # The tip covers part of the plot on the screen while the mouse is over it.
    session.mouse_off_the_window()
    eventually(lambda: session.plot(session.screen()) == plot, "the dialog to close")
    session.x("xdotool", "mousemove", "--sync", *map(str, over_plot))
    session.x("xdotool", "mousemove_relative", "--sync", "1", "0")
    eventually(lambda: session.plot(session.screen()) != plot, "the tip")
    session.mouse_off_the_window()
    eventually(lambda: session.plot(session.screen()) == plot, "the tip to go")


def check(session):
    session.start_display()
    session.start_program()

    # RUN with the start values.
    session.click(session.in_panel(*RUN))
    start_plot = session.expected_plot("start.png", inner=False)
    image = session.wait_for_plot(start_plot, "the start plot", inner=False)
    if not session.legend_shown(image):
        raise Failure("the legend did not replace the circuit picture")
    traces = {(0, 200): GREEN, (1, 251): RED, (2, 252): RED, (1, 252): BLUE, (3, 254): BLUE}
    for (x, y), colour in traces.items():
        if session.plot_pixel(image, x, y) != colour:
            raise Failure(f"plot pixel {x},{y} is {session.plot_pixel(image, x, y)}, not {colour}")

    read_plot_back(session, session.plot(image))

    # A typed point under the C locale.
    session.replace_text(session.in_group(*EDT_R), "1.5")
    session.click(session.in_panel(*RUN))
    image = session.wait_for_plot(session.expected_plot("r15.png", "--R", "1.5", inner=True),
                                  "the plot with R 1.5")
    plot_before, label_before = session.plot(image), session.label(image)

    # Letters in the period field.
    session.replace_text(session.in_group(*EDT_PERIOD), "abc")
    session.click(session.in_panel(*RUN))
    box = eventually(lambda: session.find_windows("^rlc-circuit$"), "the error box")
    if len(box) != 1:
        raise Failure(f"{len(box)} error boxes")
    session.close_box(box[0])
    eventually(lambda: session.x("xdotool", "getwindowfocus").split() == [session.window],
               "the focus to return to the window")
    image = session.screen()
    if session.plot(image) != plot_before or session.label(image) != label_before:
        raise Failure("the plot or the label changed after the error")

    # An up-down arrow held down while the period is bad: one step, one box.
    session.x("xdotool", "mousemove", "--sync", *map(str, session.in_panel(*UP_ARROW)), "mousedown", "1")
    time.sleep(1.5)  # long enough for the arrow to repeat several times
    session.x("xdotool", "mouseup", "1")
    boxes = eventually(lambda: session.find_windows("^rlc-circuit$"), "the error box")
    time.sleep(0.5)
    boxes = session.find_windows("^rlc-circuit$")
    if len(boxes) != 1:
        raise Failure(f"a held arrow raised {len(boxes)} error boxes")
    session.close_box(boxes[0])

    # The window is usable: the scroll bar and the up-down redraw.
    session.replace_text(session.in_group(*EDT_PERIOD), "5")
    session.click(session.in_panel(*SCROLL_RIGHT_ARROW))
    session.wait_for_plot(session.expected_plot("span11.png", "--R", "1.5", "--span", "11",
                                                "--scale", "11", inner=True),
                          "the plot at span 11")

    # The scroll bar has the focus from the click; its arrow keys step along the time axis.
    for key, span in (("Right", 12), ("Down", 13), ("Left", 12), ("Up", 11)):
        session.x("xdotool", "key", key)
        session.wait_for_plot(session.expected_plot(f"span{span}.png", "--R", "1.5", "--span",
                                                    str(span), "--scale", "11", inner=True),
                              f"the plot at span {span} after {key}")
    session.click(session.in_panel(*UP_ARROW))
    session.wait_for_plot(session.expected_plot("scale12.png", "--R", "1.5", "--span", "11",
                                                "--scale", "12", inner=True),
                          "the plot at scale 12")

    session.click(session.in_panel(*QUIT))
    try:
        status = session.program_process.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise Failure("QUIT did not end the program")
    if status != 0:
        raise Failure(f"the program ended with status {status}")


def main():
    program, rlc_plot, work = sys.argv[1:4]
    for tool in ("Xvfb", "xdotool", "xclip", "import", "convert", "xwininfo", "xprop"):
        if shutil.which(tool) is None:
            print(f"SKIP: needs {tool}")
            return 77
    os.makedirs(work, exist_ok=True)
    session = Session(program, rlc_plot, tempfile.mkdtemp(dir=work))
    try:
        check(session)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        for name in ("openbox.log", "program.log"):
            path = os.path.join(session.work, name)
            if os.path.exists(path):
                with open(path) as log:
                    sys.stderr.write(f"{name}:\n{log.read()}")
        print(f"screenshots in {session.work}", file=sys.stderr)
        return 1
    finally:
        session.stop()
    shutil.rmtree(session.work)
    print("commands checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
