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
is a failure. Every step has a deadline of its own, generous so that a machine busy with other
work is slow but not wrong, and fails naming what it waited for. A second thread watches the
deadlines: a step stuck in one call to the bus past its deadline ends the program, which ends
the call. The whole run has a budget below CTest's timeout, so that the script always ends the
processes it started.
"""

import argparse
import contextlib
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unicodedata

SKIP = 77
RUN_BUDGET = 900  # seconds for the whole run; CTest's TIMEOUT for it is 1200
START_TIMEOUT = 180  # seconds for Xvfb, the bus and the window to come up on a loaded machine
STATE_TIMEOUT = 90  # seconds for one step's effect to show in the tree
WALK_TIMEOUT = 300  # seconds for one walk of every showing control
CALL_TIMEOUT = 60  # seconds for one call to the program through the bus
PROGRAM_STARTS = 3  # a program that could not reach the accessibility bus is started again
GRACE = 10  # seconds a step may overrun its deadline inside one call before the program ends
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
    "power tab": "Power",
    "power voltage": "Voltage",
    "harmonics tab": "Harmonics",
}
GERMAN_NAMES = {
    "first field": "Zeile A, Beziehung",
    "l,c choice": "L,C->Z",
    "l,c value": "L,C-Wert",
    "ab choice": "(a, b)",
    "about": "Über...",
    "close about": "Schließen",
    "power tab": "Leistung",
    "power voltage": "Spannung",
    "harmonics tab": "Oberschwingungen",
    # A German name that must show, so that an English window cannot pass for a German one.
    "store b": "Arbeitswert in Zeile B",
}


class Failure(Exception):
    pass


class Skip(Exception):
    pass


class ProgramOffTheBus(Failure):
    pass


class Deadlines:
    """The deadline of the step under way, and of the whole run.

    The tree walks look at it between calls; a second thread watches it too, because a call to
    a program that does not answer returns only after the bus's own timeout: past its
    deadline by GRACE, it ends the program (end_program), and the call returns at once.
    """

    def __init__(self):
        self.run_deadline = time.monotonic() + RUN_BUDGET
        self.lock = threading.Lock()
        self.what = None
        self.timeout = None
        self.deadline = None
        self.overrun = None  # the step that overran, once the program was ended for it
        self.end_program = None
        self.on_step = None  # told whenever the deadline changes
        self.finished = threading.Event()
        self.watcher = threading.Thread(target=self.watch, daemon=True)
        self.watcher.start()

    @contextlib.contextmanager
    def step(self, what, timeout):
        """Runs the body as one step: at most `timeout` seconds, or what is left of the run."""
        with self.lock:
            outer = (self.what, self.timeout, self.deadline)
            self.what, self.timeout = what, timeout
            self.deadline = min(time.monotonic() + timeout, self.run_deadline)
            if outer[2] is not None:
                self.deadline = min(self.deadline, outer[2])
        self.changed()
        try:
            yield
        except Failure:
            raise
        except Exception as error:
            # A call ended by the watcher, or a node gone past its deadline: the deadline is
            # what failed, not the call.
            if self.overrun is not None or self.passed():
                raise self.failure() from error
            raise
        finally:
            with self.lock:
                self.what, self.timeout, self.deadline = outer
            self.changed()

    def changed(self):
        if self.on_step is not None:
            self.on_step()

    def passed(self):
        return self.deadline is not None and time.monotonic() > self.deadline

    def failure(self):
        what, timeout = self.overrun or (self.what, self.timeout)
        if time.monotonic() > self.run_deadline:
            return Failure(f"the run's budget of {RUN_BUDGET} s is spent, waiting for {what}")
        ended = " (the program was ended, stuck in a call)" if self.overrun else ""
        return Failure(f"waited {timeout} s for {what}{ended}")

    def check(self):
        """Between two calls: fails once the step's deadline has passed."""
        if self.overrun is not None or self.passed():
            raise self.failure()

    def call_timeout_ms(self):
        """How long one call may take now: CALL_TIMEOUT, or what is left of the step."""
        left = CALL_TIMEOUT if self.deadline is None else self.deadline - time.monotonic()
        return int(max(1.0, min(CALL_TIMEOUT, left)) * 1000)

    def watch(self):
        while not self.finished.wait(1.0):
            with self.lock:
                stuck = self.deadline is not None and time.monotonic() > self.deadline + GRACE
                if not stuck or self.overrun is not None or self.end_program is None:
                    continue
                self.overrun = (self.what, self.timeout)
                end_program = self.end_program
            end_program()

    def stop(self):
        self.finished.set()
        self.watcher.join()


DEADLINES = None  # the run's Deadlines, made in main


def wait_for(what, probe, timeout=STATE_TIMEOUT):
    """Polls probe() until it returns something true; fails naming what it waited for."""
    with DEADLINES.step(what, timeout):
        last_error = None
        while True:
            try:
                result = probe()
                if result:
                    return result
            except Failure:
                raise
            except Exception as error:  # the node may be gone or not there yet
                last_error = error
            if DEADLINES.overrun is not None or DEADLINES.passed():
                detail = f" (last error: {last_error})" if last_error else ""
                raise Failure(f"{DEADLINES.failure()}{detail}")
            time.sleep(POLL)


def read_line(fd, what, timeout):
    """One line from a pipe, or None when it ends first; fails after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    line = b""
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0:
            raise Failure(f"waited {timeout} s for {what}")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            chunk = os.read(fd, 256)
            if not chunk:
                return None
            line += chunk
    return line.decode().strip()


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
        try:
            number = read_line(read_end, "Xvfb to accept clients", START_TIMEOUT)
        except Failure:
            number = None
        finally:
            os.close(read_end)
        if not number:
            raise Skip("no X server can start here: Xvfb gave no display\n" + self.log_text())
        os.environ["DISPLAY"] = ":" + number

    def start_bus(self):
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address"],
            stdout=subprocess.PIPE, stderr=self.log, start_new_session=True)
        address = read_line(self.bus.stdout.fileno(), "the D-Bus session bus", START_TIMEOUT)
        if not address:
            raise Failure("the D-Bus session bus did not start\n" + self.log_text())
        # The AT-SPI bus launcher and registry are started by this bus on demand, in its
        # process group, and end with it.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def start_program(self):
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, 0o700, exist_ok=True)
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
        self.program_log_start = len(self.log_text())  # what this start of the program said
        self.app = subprocess.Popen([self.program], env=env, stdout=self.log, stderr=self.log)
        DEADLINES.end_program = self.end_program

    def restart_program(self):
        self.end_program()
        self.app.wait(timeout=30)
        self.start_program()

    def end_program(self):
        """From the deadline watcher: a call the program does not answer returns at once."""
        try:
            self.app.kill()
        except OSError:
            pass

    def program_gave_up_the_bus(self):
        """Qt's line when it could not reach the accessibility bus: it does not try again."""
        for line in self.log_text()[self.program_log_start:].splitlines():
            if "Accessibility encountered a DBus error" in line:
                return line
        return None

    def log_text(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def stop(self):
        DEADLINES.end_program = None
        if self.app is not None and self.app.poll() is None:
            self.app.kill()
            self.app.wait(timeout=30)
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
        self.Atspi = Atspi
        self.pyatspi = pyatspi
        self.app = None
        DEADLINES.on_step = self.limit_calls
        self.limit_calls()

    def limit_calls(self):
        """Calls to a busy program may take long (the default gives up after 0.8 s), but none
        longer than the step under way has left."""
        timeout = DEADLINES.call_timeout_ms()
        self.Atspi.set_timeout(timeout, timeout)

    def start_services(self):
        """The accessibility bus and its registry, up before the program starts.

        Qt asks the bus launcher for the accessibility bus once, as the program starts, and a
        launcher that does not answer within D-Bus's 25 s leaves the program off the bus for
        good. Started here, by a call with a deadline of its own, the launcher is idle and
        answers at once when the program asks.
        """
        from gi.repository import Gio, GLib

        def launcher():
            bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
            reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                  None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                                  DEADLINES.call_timeout_ms(), None)
            return reply.unpack()[0]

        wait_for("the accessibility bus launcher", launcher, START_TIMEOUT)

        def registry():
            return self.pyatspi.Registry.getDesktop(0).childCount >= 0

        wait_for("the accessibility registry", registry, START_TIMEOUT)

    def find_application(self, first_field):
        def probe():
            DEADLINES.check()
            if self.session.app.poll() is not None:
                raise Failure(f"the program ended with status {self.session.app.returncode}\n"
                              + self.session.log_text())
            gave_up = self.session.program_gave_up_the_bus()
            if gave_up:
                raise ProgramOffTheBus(f"the program could not reach the accessibility bus: "
                                       f"{gave_up}")
            desktop = self.pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                if app is not None and app.name == "Quenvar":
                    return app
            return None

        # A program that could not reach the bus never will; a new one may, once the machine
        # lets the launcher answer.
        for start in range(PROGRAM_STARTS):
            try:
                self.app = wait_for("the program on the accessibility bus", probe, START_TIMEOUT)
                break
            except ProgramOffTheBus as failure:
                if start + 1 == PROGRAM_STARTS:
                    raise Failure(f"{failure}\n{self.session.log_text()}")
                print(f"started again: {failure}")
                self.session.restart_program()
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
            DEADLINES.check()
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
        with DEADLINES.step(f'pressing "{name}"', STATE_TIMEOUT):
            action = node.queryAction()
            names = [action.getName(i).lower() for i in range(action.nActions)]
            for wanted in ("press", "click", "toggle"):
                if wanted in names:
                    action.doAction(names.index(wanted))
                    return
        raise Failure(f'"{name}" has no press action, only {names}')

    def set_text(self, name, text):
        node = self.need(name, "text")
        with DEADLINES.step(f'setting the text of "{name}"', STATE_TIMEOUT):
            if not node.queryEditableText().setTextContents(text):
                raise Failure(f'"{name}" refused the text "{text}"')
        wait_for(f'"{name}" to read "{text}"', lambda: read_text(node) == text)

    def text_of(self, name):
        node = self.need(name, "text")
        with DEADLINES.step(f'the text of "{name}"', STATE_TIMEOUT):
            return read_text(node)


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


# A tab list's tabs are its items too: Qt names a tab list by the tab it shows, and a listener
# hears the list, then that tab as one of so many.
ITEM_CONTAINERS = {"table", "list", "tree", "tree table", "combo box", "list box", "menu",
                   "page tab list"}


def check_names(tree, where):
    """Every showing control that takes the focus has a name of words, its own among them."""
    with DEADLINES.step(f"a walk of every control of {where}", WALK_TIMEOUT):
        return check_nodes(tree, where)


def check_nodes(tree, where):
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
    # The Power panel, a tab behind Harmonics: its tab brings it to the front.
    tree.press(names["power tab"], "page tab")
    wait_for("the Power panel", lambda: tree.find(names["power voltage"], "combo box") is not None)
    counts.append(check_names(tree, "the window with the Power panel"))
    tree.press(names["harmonics tab"], "page tab")
    print(f"named controls: {counts[0]} at start, {counts[1]} with the L,C panel, "
          f"{counts[2]} with the About panel, {counts[3]} with the Power panel")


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

    global DEADLINES
    DEADLINES = Deadlines()
    session = Session(os.path.abspath(arguments.program), arguments.language)
    try:
        session.start_display()
        session.start_bus()
        tree = Tree(session)
        tree.start_services()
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
        DEADLINES.stop()
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
