"""What a screen reader hears of the launcher's windows, read over AT-SPI as Orca reads it.

Usage: screenreader.py BROWSER_FILE WINDOW_TITLE KEYS CLOSE_BUTTON [WINDOW_TITLE KEYS CLOSE_BUTTON ...]
First the main window: lists every control a user works that has no name, then presses Tab
until a link has the focus and Enter there, and waits for the browser to write BROWSER_FILE.
Then for each window: presses KEYS (xdotool) in the launcher's main window once it has the
keyboard, waits for the window titled WINDOW_TITLE, lists every control a user works that has no name, and closes the window by
pressing the button named CLOSE_BUTTON through AT-SPI. Exits 1 when a control has no name or the
keyboard cannot open the link.

A name counts as Orca speaks it: the labels that name the control (labelled-by), else its own
name, but not a combo box's own name, which Qt makes its current item. (A name that is only
the title of the frame around the control is caught by the widget tests, where it can be told
from a name of the control's own.)
"""

import os
import subprocess
import sys
import time

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
LABELLED_BY = 2
# AT-SPI role names of the controls a user works.
WORKED = {"push button", "toggle button", "check box", "radio button", "combo box", "text",
          "password text", "spin button", "slider", "scroll bar", "list", "table", "tree",
          "tree table", "link", "page tab"}
STATE_ACTIVE, STATE_EDITABLE, STATE_FOCUSED, STATE_SHOWING = 1, 7, 12, 24
MAIN_TITLE = "Kelpa 2600"
# How long any state is waited for: generous, as CI runs on a loaded 2-core machine; a state
# that never comes still fails.
STATE_DEADLINE = 60


def wait_until(condition, deadline=STATE_DEADLINE):
    """Asks condition() until it gives something true, for deadline seconds at most; returns
    its last answer."""
    end = time.monotonic() + deadline
    while True:
        answer = condition()
        if answer or time.monotonic() >= end:
            return answer
        time.sleep(0.1)


def connect():
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
        dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(address)


class Node:
    def __init__(self, bus, reference):
        self.bus = bus
        self.name_owner, self.path = str(reference[0]), str(reference[1])
        self.proxy = bus.get_object(self.name_owner, self.path, introspect=False)

    def call(self, method, *arguments, interface=ACCESSIBLE, **options):
        return getattr(self.proxy, method)(*arguments, dbus_interface=interface, **options)

    @property
    def name(self):
        return str(self.proxy.Get(ACCESSIBLE, "Name", dbus_interface=dbus.PROPERTIES_IFACE))

    @property
    def role(self):
        return str(self.call("GetRoleName"))

    def children(self):
        return [Node(self.bus, child) for child in self.call("GetChildren")]

    def parent(self):
        reference = self.proxy.Get(ACCESSIBLE, "Parent", dbus_interface=dbus.PROPERTIES_IFACE)
        return Node(self.bus, reference)

    def has_state(self, state):
        words = self.call("GetState")
        return bool(words[state // 32] & (1 << (state % 32)))

    def labels(self):
        names = []
        for kind, targets in self.call("GetRelationSet"):
            if kind == LABELLED_BY:
                for target in targets:
                    label = Node(self.bus, target)
                    if label.role == "label":
                        names.append(label.name.strip())
        return [n for n in names if n]

    def walk(self):
        yield self
        for child in self.children():
            yield from child.walk()


def spoken_name(node):
    labels = node.labels()
    if labels:
        return " ".join(labels)
    if node.role == "combo box":
        return ""
    return node.name.strip()


def showing_windows(application):
    """The application's windows on show, with their titles."""
    found = []
    for window in application.children():
        try:
            if window.has_state(STATE_SHOWING):
                found.append((window.name, window))
        except dbus.exceptions.DBusException:
            pass  # closed while we asked
    return found


def find_window(application, title, prefix=False):
    def shown():
        return next((w for name, w in showing_windows(application)
                     if (name.startswith(title) if prefix else name == title)), None)
    return wait_until(shown)


def open_game_window(application, frame, window, keys, title):
    """Presses KEYS for a game's window whose title starts with TITLE. A game whose ROM has not
    been read yet gets a message instead: that is closed and the keys pressed again, until the
    window shows or the deadline passes."""
    end = time.monotonic() + STATE_DEADLINE
    while True:
        press_keys(application, frame, window, keys)
        shown = wait_until(lambda: next(((name, w) for name, w in showing_windows(application)
                                         if w.role not in ("frame", "tool tip")), None))
        if not shown:
            return None
        name, other = shown
        if name.startswith(title):
            return other
        button = next((n for n in other.walk() if n.role == "push button"), None)
        if not button or time.monotonic() >= end:
            print(f"'{name}' showed instead of '{title}'", file=sys.stderr)
            return None
        button.call("DoAction", 0, interface="org.a11y.atspi.Action", ignore_reply=True)
        wait_until(lambda: all(w.role in ("frame", "tool tip") for _, w in showing_windows(application)))


def unnamed_controls(window):
    found = []
    for node in window.walk():
        role = node.role
        if role not in WORKED or not node.has_state(STATE_SHOWING):
            continue
        # Plain text on show is no control; a list's own scroll bars, and a combo box's list,
        # are parts of the control named for them.
        if role == "text" and not node.has_state(STATE_EDITABLE):
            continue
        if role == "scroll bar" and node.parent().role in ("list", "table", "tree", "tree table"):
            continue
        if role == "list" and node.parent().role == "combo box":
            continue
        if not spoken_name(node):
            found.append(f"{role} '{node.name}' in {node.parent().role} '{node.parent().name}'")
    return found


def x_window(title):
    """The X window of the visible window whose title starts with title."""
    found = subprocess.run(["timeout", str(STATE_DEADLINE), "xdotool", "search", "--sync",
                            "--onlyvisible", "--name", "^" + title],
                           check=True, capture_output=True, text=True).stdout.split()
    return found[0]


def holds_keyboard(application, frame, window):
    """True once the main window alone is on show, Qt counts it active and X gives it the
    keyboard. Without a window manager no one hands the keyboard back when a dialog closes, so
    until then it asks X for it, as a click would."""
    try:
        # A tool tip the resting pointer raises takes no keys.
        alone = all(name == frame.name or other.role == "tool tip"
                    for name, other in showing_windows(application))
        active = frame.has_state(STATE_ACTIVE)
    except dbus.exceptions.DBusException:
        return False
    focused = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True,
                             text=True).stdout.strip()
    if focused != window:
        subprocess.run(["xdotool", "windowfocus", window], capture_output=True)
        return False
    return alone and active


def press_keys(application, frame, window, keys):
    """Presses KEYS, as a keyboard does, once the main window has the keyboard: a key pressed
    before would be lost."""
    if not wait_until(lambda: holds_keyboard(application, frame, window)):
        raise SystemExit(f"the main window never took the keyboard for {keys}")
    subprocess.run(["xdotool", "key", "--delay", "100"] + keys.split(), check=True)


def focused(window):
    # A list keeps its current row "focused" after the keyboard has left it.
    return {(node.path, node.role) for node in window.walk() if node.has_state(STATE_FOCUSED)}


def link_opens_by_keyboard(application, frame, window, browser_file):
    """Tab until a link has the focus (a dozen presses at most), then Enter; True once the
    browser has written its file."""
    for _ in range(12):
        before = focused(frame)
        press_keys(application, frame, window, "Tab")
        now = wait_until(lambda: (lambda f: f if f != before else None)(focused(frame)))
        if not now:
            print("Tab moved the focus nowhere in the main window", file=sys.stderr)
            return False
        if "link" in {role for _, role in now}:
            press_keys(application, frame, window, "Return")
            return wait_until(lambda: os.path.exists(browser_file))
    print("Tab never reached a link in the main window", file=sys.stderr)
    return False


def main(arguments):
    bus = connect()
    root = Node(bus, ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"))

    def launcher():
        found = next((a for a in root.children() if a.name == "kelpa2600"), None)
        return found if found and found.children() else None
    application = wait_until(launcher)
    if not application:
        print("the launcher never showed in the accessibility tree", file=sys.stderr)
        return 1
    browser_file, arguments = arguments[0], arguments[1:]
    failed = False
    main_window = find_window(application, MAIN_TITLE, prefix=True)
    if not main_window:
        print("no main window", file=sys.stderr)
        return 1
    for control in unnamed_controls(main_window):
        print(f"main window: {control} has no name", file=sys.stderr)
        failed = True
    main_x = x_window(MAIN_TITLE)
    if not link_opens_by_keyboard(application, main_window, main_x, browser_file):
        print("main window: Enter on the site link opened no browser", file=sys.stderr)
        failed = True
    for title, keys, close in zip(arguments[0::3], arguments[1::3], arguments[2::3]):
        # A title ending in "*" is the start of the title (a game's name follows).
        prefix = title.endswith("*")
        title = title.rstrip("*")
        if prefix:
            window = open_game_window(application, main_window, main_x, keys, title)
        else:
            press_keys(application, main_window, main_x, keys)
            window = find_window(application, title)
        if not window:
            print(f"no window '{title}' after {keys}", file=sys.stderr)
            return 1
        for control in unnamed_controls(window):
            print(f"{title}: {control} has no name", file=sys.stderr)
            failed = True
        button = next((n for n in window.walk() if n.role == "push button" and n.name == close), None)
        if not button:
            print(f"{title}: no button '{close}'", file=sys.stderr)
            return 1
        # The reply would wait for the window to close.
        button.call("DoAction", 0, interface="org.a11y.atspi.Action", ignore_reply=True)
        if not wait_until(lambda: not any(name == title or (prefix and name.startswith(title))
                                          for name, _ in showing_windows(application))):
            print(f"{title}: '{close}' did not close it", file=sys.stderr)
            return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
