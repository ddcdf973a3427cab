"""Uses the real program on a private Xvfb display as a screen reader does: through its AT-SPI
accessibility tree alone, with no mouse and no keyboard. Checks:

- every field is named by its label and described, and the scroll bar, the up-down and its two
  arrows, both pictures, the plot and the result label are named;
- the plot's description before any run and after each command; the label's text after RUN;
- RUN and the time span announce the new peak current as a text change of the label;
- the up-down's arrows press through their accessible actions, and the scale changes;
- a fault's error box appears as an alert or a dialog and closes through its OK button;
- QUIT, pressed through its action, ends the program with status 0.

Usage: with_private_bus.sh /usr/bin/python3 accessibility_on_x.py PROGRAM
The private session bus starts the accessibility bus on demand. Exits 77 (skipped) when Xvfb,
at-spi2-core or python3-pyatspi is missing; with_private_bus.sh does so without dbus-run-session.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from private_display import Failure, start_xvfb, stop_processes

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    print(f"SKIP: needs python3-pyatspi: {error}")
    sys.exit(77)

SCREEN = "1280x1024x24"

FIELDS = [  # label and field name, description
    ("T [s]", "Generator period in seconds"),
    ("R [ohm]", "Resistance in ohms"),
    ("L [H]", "Inductance in henries"),
    ("C [F]", "Capacitance in farads"),
    ("U [V]", "Generator amplitude in volts"),
]
NAMED = [  # role, name, description
    ("scroll bar", "Time span", "Length of the plotted time in seconds, 1 to 201"),
    ("image", "Circuit diagram: generator, capacitor C, coil L and resistor R in series", ""),
    ("image", "Legend: I in amperes red, Uc in volts green, U in volts blue", ""),
    ("label", "Peak current", ""),
]
PLOT = "Plot of I, Uc and U over time"


def eventually(check, what, timeout=15.0):
    """Runs the accessibility events while it polls check, until check returns a true value,
    which it returns; fails after the timeout."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while True:
        while context.iteration(False):
            pass
        result = check()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


def expect(actual, expected, what):
    if actual != expected:
        raise Failure(f"{what} is {actual!r}, expected {expected!r}")


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, role, name):
    found = [node for node in descendants(root)
             if node.getRoleName() == role and node.name == name]
    if len(found) != 1:
        raise Failure(f"{len(found)} objects of role {role!r} named {name!r}")
    return found[0]


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"{node.name!r} has no Press action, only {names}")
    action.doAction(names.index("Press"))


class Session:
    def __init__(self, program):
        self.program = program
        self.processes = []
        self.texts = []  # text inserted into the result label, in order
        self.log = tempfile.TemporaryFile()

    def start(self):
        xvfb, display = start_xvfb(SCREEN)
        self.processes.append(xvfb)
        # Listening before the program starts, so the program sends these events from the first.
        pyatspi.Registry.registerEventListener(self.on_text_inserted, "object:text-changed:insert")
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.program_process = subprocess.Popen([self.program], env=env, stdout=self.log,
                                                stderr=subprocess.STDOUT)
        self.processes.append(self.program_process)
        self.application = eventually(self.find_application, "the program in the tree", 30)
        return eventually(lambda: self.find_window("RLC CIRCUIT"), "the main window")

    def on_text_inserted(self, event):
        if event.source is not None and event.source.name == "Peak current":
            self.texts.append(event.any_data)

    def find_application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is not None and application.get_process_id() == self.program_process.pid:
                return application
        return None

    def find_window(self, name):
        return next((window for window in self.application
                     if window is not None and window.name == name), None)

    def stop(self):
        stop_processes(self.processes)

    def program_output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")


def check_names(window):
    labels = {node.name: node for node in descendants(window) if node.getRoleName() == "label"}
    for name, description in FIELDS:
        field = find(window, "text", name)
        expect(field.description, description, f"the description of field {name!r}")
        relations = [relation for relation in field.getRelationSet()
                     if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        if len(relations) != 1 or relations[0].getTarget(0) != labels.get(name):
            raise Failure(f"field {name!r} is not labelled by its label")
    for role, name, description in NAMED:
        expect(find(window, role, name).description, description, f"the description of {name!r}")
    scale = find(window, "filler", "Scale")
    arrows = [(arrow.getRoleName(), arrow.name) for arrow in scale]
    expect(arrows, [("push button", "Scale up"), ("push button", "Scale down")],
           "the up-down's arrows")


def check(session):
    window = session.start()
    check_names(window)
    plot = find(window, "filler", PLOT)
    label = find(window, "label", "Peak current")
    expect(plot.description, "Nothing plotted yet", "the plot's description before any run")
    expect(text_of(label), "", "the label's text before any run")

    def plot_described(description):
        eventually(lambda: plot.description == description, f"the plot described as {description!r}")

    def announced(texts):
        eventually(lambda: session.texts == texts, f"the label to announce {texts}")

    press(find(window, "push button", "RUN"))
    plot_described("Time span 10 s, scale 10, I = 0.00 A")
    announced(["I = 0.00 A"])
    expect(text_of(label), "I = 0.00 A", "the label's text after RUN")
    expect(label.name, "Peak current", "the label's name after RUN")

    find(window, "scroll bar", "Time span").queryValue().currentValue = 30
    plot_described("Time span 30 s, scale 10, I = 1.82 A")
    announced(["I = 0.00 A", "I = 1.82 A"])

    scale = find(window, "filler", "Scale")
    press(find(scale, "push button", "Scale up"))
    plot_described("Time span 30 s, scale 11, I = 1.82 A")
    press(find(scale, "push button", "Scale down"))
    press(find(scale, "push button", "Scale down"))
    plot_described("Time span 30 s, scale 9, I = 1.82 A")

    # A run that diverges until a pixel leaves the 64-bit range: the error box.
    for name in ("L [H]", "C [F]"):
        find(window, "text", name).queryEditableText().setTextContents("1e-4")
    press(find(window, "push button", "RUN"))
    box = eventually(lambda: session.find_window("rlc-circuit"), "the error box")
    if box.getRoleName() not in ("dialog", "alert"):
        raise Failure(f"the error box has the role {box.getRoleName()!r}")
    texts = [node.name for node in descendants(box) if node.getRoleName() == "label"]
    if "Invalid floating point operation." not in texts:
        raise Failure(f"the error box says {texts}")
    press(find(box, "push button", "OK"))
    eventually(lambda: session.find_window("rlc-circuit") is None, "the error box to close")
    expect(session.texts, ["I = 0.00 A", "I = 1.82 A"], "the label's announcements after a fault")

    press(find(window, "push button", "QUIT"))
    try:
        status = session.program_process.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise Failure("QUIT did not end the program")
    expect(status, 0, "the program's exit status")


def accessibility_bus_activatable():
    """Whether the session bus can start the accessibility bus: at-spi2-core's service file."""
    data_dirs = os.environ.get("XDG_DATA_DIRS") or "/usr/local/share:/usr/share"
    return any(os.path.exists(os.path.join(folder, "dbus-1/services/org.a11y.Bus.service"))
               for folder in data_dirs.split(":"))


def main():
    if shutil.which("Xvfb") is None:
        print("SKIP: needs Xvfb")
        return 77
    if not accessibility_bus_activatable():
        print("SKIP: needs at-spi2-core")
        return 77
    session = Session(sys.argv[1])
    try:
        check(session)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        session.stop()
        sys.stderr.write(session.program_output())
        return 1
    finally:
        session.stop()
    print("accessibility tree checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
