#!/usr/bin/python3
"""The window as a screen reader meets it: through AT-SPI, the accessibility bus.

    screenreader.py QUENVAR --language en|de [--calculate]

Starts QUENVAR on a private Xvfb display with a private D-Bus session (which starts the AT-SPI
bus when asked), with Qt's accessibility on. Walks every showing, focusable node of the window,
with the L,C panel and the About panel open too, and fails on any without a name a listener
can use. With --calculate it then works the textbook power calculation through the tree
alone: texts set through the editable-text interface, buttons pressed through their actions,
the result read back from the row's fields.

Exit status 77 (a skip) only where no X server can run at all; anything else that goes wrong
is a failure. Every wait is for a state, with a generous deadline, so that a loaded machine
is slow but not wrong.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unicodedata

SKIP = 77
START_TIMEOUT = 180  # seconds for Xvfb, the bus and the window to come up on a loaded machine
STATE_TIMEOUT = 90  # seconds for one step's effect to show in the tree
POLL = 0.1

ENGLISH_NAMES = {
    "first field": "Row A relationship",
    "working value a": "Working value a",
    "working value b": "Working value b",
    "conjugate": "Conjugate",
    "run": "RUN",
    "store b": "Working value into row B",
    "load c": "Row C to working value",
    "a real": "Row A real part",
    "a imaginary": "Row A imaginary part",
    "c relationship": "Row C relationship",
    "c real": "Row C real part",
    "c imaginary": "Row C imaginary part",
    "l,c choice": "L,C->Z",
    "l,c value": "L,C value",
    "ab choice": "(a, b)",
    "about": "About...",
    "close about": "Close",
}
GERMAN_NAMES = {
    "first field": "Zeile A, Beziehung",
    "l,c choice": "L,C->Z",
    "l,c value": "L,C-Wert",
    "ab choice": "(a, b)",
    "about": "Über...",
    "close about": "Schließen",
    # A German name that must show, so that an English window cannot pass for a German one.
    "store b": "Arbeitswert in Zeile B",
}


class Failure(Exception):
    pass


class Skip(Exception):
    pass


def wait_for(what, probe, timeout=STATE_TIMEOUT):
    """Polls probe() until it returns something true; fails naming what it waited for."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            result = probe()
            if result:
                return result
        except Exception as error:  # the node may be gone or not there yet
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise Failure(f"waited {timeout} s for {what}{detail}")
        time.sleep(POLL)


class Session:
    """Xvfb, a D-Bus session bus and the program, each ended by its own process id."""

    def __init__(self, program, language):
        self.program = program
        self.language = language
        self.home = tempfile.mkdtemp(prefix="quenvar-a11y-")
        self.log = open(os.path.join(self.home, "session.log"), "w+")
        self.xvfb = None
        self.bus = None
        self.app = None

    def start_display(self):
        xvfb = shutil.which("Xvfb")
        if xvfb is None:
            raise Skip("no X server: Xvfb is not installed (scripts/install-deps.sh installs it)")
        read_end, write_end = os.pipe()
        try:
            self.xvfb = subprocess.Popen(
                [xvfb, "-displayfd", str(write_end), "-screen", "0", "1600x1200x24",
                 "-nolisten", "tcp"],
                pass_fds=(write_end,), stdout=self.log, stderr=self.log,
                start_new_session=True)
        except OSError as error:
            raise Skip(f"no X server can start here: {error}")
        finally:
            os.close(write_end)
        # Xvfb writes its display number once it accepts clients; EOF means it died.
        number = b""
        deadline = time.monotonic() + START_TIMEOUT
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n"):
            try:
                chunk = os.read(read_end, 32)
                if not chunk:
                    break
                number += chunk
            except BlockingIOError:
                if time.monotonic() > deadline:
                    break
                time.sleep(POLL)
        os.close(read_end)
        if not number.endswith(b"\n"):
            raise Skip("no X server can start here: Xvfb gave no display\n" + self.log_text())
        os.environ["DISPLAY"] = ":" + number.decode().strip()

    def start_bus(self):
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address"],
            stdout=subprocess.PIPE, stderr=self.log, start_new_session=True)
        address = self.bus.stdout.readline().decode().strip()
        if not address:
            raise Failure("the D-Bus session bus did not start\n" + self.log_text())
        # The AT-SPI bus launcher and registry are started by this bus on demand, in its
        # process group, and end with it.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def start_program(self):
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ)
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "LANGUAGE": self.language,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            # Settings and recovery sheets of its own, none of the user's.
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_RUNTIME_DIR": runtime,
        })
        self.app = subprocess.Popen([self.program], env=env, stdout=self.log, stderr=self.log)

    def log_text(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def stop(self):
        if self.app is not None and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        for process in (self.bus, self.xvfb):
            if process is not None and process.poll() is None:
                # Its own group: the bus takes the AT-SPI services it started along.
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)


class Tree:
    def __init__(self, session):
        self.session = session
        try:
            import gi
            gi.require_version("Atspi", "2.0")
            from gi.repository import Atspi
            import pyatspi
        except (ImportError, ValueError) as error:
            raise Failure(f"pyatspi is missing ({error}); scripts/install-deps.sh installs "
                          "python3-pyatspi for /usr/bin/python3")
        # Method calls to a busy program may take long; the default gives up after 0.8 s.
        Atspi.set_timeout(60000, 120000)
        self.pyatspi = pyatspi
        self.app = None

    def find_application(self, first_field):
        def probe():
            if self.session.app.poll() is not None:
                raise Failure(f"the program ended with status {self.session.app.returncode}\n"
                              + self.session.log_text())
            desktop = self.pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                if app is not None and app.name == "Quenvar":
                    return app
            return None

        try:
            self.app = wait_for("the program on the accessibility bus", probe, START_TIMEOUT)
        except Failure as failure:
            if self.session.app.poll() is not None:
                raise
            raise Failure(f"{failure}\n{self.session.log_text()}")
        # The main window shown, with its rows.
        wait_for("the main window with its rows", lambda: self.find(first_field),
                 START_TIMEOUT)

    def nodes(self, root=None, path=(), hidden=False):
        """Every node under root that is showing (or every one), with its ancestors."""
        root = self.app if root is None else root
        for index in range(root.childCount):
            child = root.getChildAtIndex(index)
            if child is None:
                continue
            if not hidden and not child.getState().contains(self.pyatspi.STATE_SHOWING):
                continue
            yield child, path
            yield from self.nodes(child, path + (describe(child),), hidden)

    def find(self, name, role=None, hidden=False, focusable=False):
        for node, _ in self.nodes(hidden=hidden):
            if node.name != name or (role is not None and role_name(node) != role):
                continue
            if focusable and not node.getState().contains(self.pyatspi.STATE_FOCUSABLE):
                continue
            return node
        return None

    def need(self, name, role=None, hidden=False, focusable=False):
        return wait_for(f'a control named "{name}"',
                        lambda: self.find(name, role, hidden, focusable))

    def showing(self, name):
        return self.find(name) is not None

    def press(self, name, role=None, hidden=False, focusable=False):
        node = self.need(name, role, hidden, focusable)
        action = node.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        for wanted in ("press", "click", "toggle"):
            if wanted in names:
                action.doAction(names.index(wanted))
                return
        raise Failure(f'"{name}" has no press action, only {names}')

    def set_text(self, name, text):
        node = self.need(name, "text")
        if not node.queryEditableText().setTextContents(text):
            raise Failure(f'"{name}" refused the text "{text}"')
        wait_for(f'"{name}" to read "{text}"', lambda: read_text(node) == text)

    def text_of(self, name):
        return read_text(self.need(name, "text"))


def role_name(node):
    """The role's name; newer AT-SPI calls a push button just "button"."""
    role = node.getRoleName()
    return "push button" if role == "button" else role


def read_text(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def values_of(node):
    """What a control holds: its text, and for a combo box each item it offers."""
    values = set()
    if node.getRoleName() in ("text", "spin button", "combo box"):
        try:
            values.add(read_text(node).strip())
        except NotImplementedError:
            pass
    if node.getRoleName() == "combo box":
        for index in range(node.childCount):
            items = node.getChildAtIndex(index)
            for item in (items.getChildAtIndex(i) for i in range(items.childCount)):
                if item is not None:
                    values.add(item.name.strip())
    values.discard("")
    return values


def describe(node):
    return f"{node.getRoleName()} \"{node.name}\""


ITEM_CONTAINERS = {"table", "list", "tree", "tree table", "combo box", "list box", "menu"}


def check_names(tree, where):
    """Every showing control that takes the focus has a name of words, its own among them."""
    problems = []
    seen = {}
    for node, path in tree.nodes():
        states = node.getState()
        if not states.contains(tree.pyatspi.STATE_FOCUSABLE):
            continue
        name = node.name.strip()
        parent_role = node.parent.getRoleName() if node.parent is not None else ""
        # Cells and list items are read as their content after their container's name.
        item = parent_role in ITEM_CONTAINERS
        place = " > ".join(path[1:] + (describe(node),))
        if not name:
            problems.append(f"no name: {place}")
        elif not item and not any(unicodedata.category(c).startswith("L") for c in name):
            problems.append(f"a name without a word: {place}")
        elif not item and name in values_of(node):
            problems.append(f"read as its value, not as what it is: {place}")
        elif not item:
            if name in seen:
                problems.append(f"the same name twice: {place} and {seen[name]}")
            seen[name] = place
    if problems:
        raise Failure(f"{where}:\n  " + "\n  ".join(problems))
    return len(seen)


def walk_every_view(tree, names):
    counts = [check_names(tree, "the window as it starts")]
    # The L,C panel opens from its choice and closes when another one is chosen.
    tree.press(names["l,c choice"], "radio button")
    wait_for("the L,C panel", lambda: tree.showing(names["l,c value"]))
    counts.append(check_names(tree, "the window with the L,C panel"))
    tree.press(names["ab choice"], "radio button")
    wait_for("the L,C panel to close", lambda: not tree.showing(names["l,c value"]))
    # The About panel, from its menu item (in a closed menu); its Close button ends it.
    tree.press(names["about"], "menu item", hidden=True)
    close = tree.need(names["close about"], "push button", focusable=True)
    counts.append(check_names(tree, "the window with the About panel"))
    tree.press(names["close about"], "push button", focusable=True)
    wait_for("the About panel to close",
             lambda: not close.getState().contains(tree.pyatspi.STATE_SHOWING))
    print(f"named controls: {counts[0]} at start, {counts[1]} with the L,C panel, "
          f"{counts[2]} with the About panel")


def calculate_power(tree, names):
    """120 V across 3 + j4 ohm: S = U * conj(I) = U^2 / conj(Z) = 1728 W + j2304 var."""
    tree.set_text(names["a real"], "120")
    tree.set_text(names["a imaginary"], "0")
    # Z* into row B, through the working value: 3 + j4, conjugated, stored.
    tree.set_text(names["working value a"], "3")
    tree.set_text(names["working value b"], "4")
    tree.press(names["conjugate"])
    conjugate = wait_for("Conjugate to change the sign of b",
                         lambda: (lambda b: b.startswith("-4") and b)(
                             tree.text_of(names["working value b"])))
    tree.press(names["store b"])
    wait_for("row B to take the working value",
             lambda: tree.text_of("Row B imaginary part") == conjugate)
    tree.set_text(names["c relationship"], "A*A/B")
    tree.press(names["run"])
    real = wait_for("RUN to write row C", lambda: tree.text_of(names["c real"]))
    imaginary = tree.text_of(names["c imaginary"])
    if (real, imaginary) != ("1,728.0000", "2,304.0000"):
        raise Failure(f"row C reads ({real}, {imaginary}), not (1,728.0000, 2,304.0000)")
    # And back: the row's value into the working value.
    tree.press(names["load c"])
    wait_for("the working value to take row C",
             lambda: tree.text_of(names["working value a"]) == "1,728.0000"
             and tree.text_of(names["working value b"]) == "2,304.0000")
    print(f"power through the tree: P = {real} W, Q = {imaginary} var")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("--language", choices=("en", "de"), default="en")
    parser.add_argument("--calculate", action="store_true")
    arguments = parser.parse_args()
    names = ENGLISH_NAMES if arguments.language == "en" else GERMAN_NAMES

    session = Session(os.path.abspath(arguments.program), arguments.language)
    try:
        session.start_display()
        session.start_bus()
        tree = Tree(session)
        session.start_program()
        tree.find_application(names["first field"])
        walk_every_view(tree, names)
        # In the language asked for: an English window cannot pass for a German one.
        tree.need(names["store b"], "push button")
        if arguments.calculate:
            calculate_power(tree, names)
    except Skip as skip:
        print(f"SKIPPED: {skip}")
        return SKIP
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        session.stop()
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
