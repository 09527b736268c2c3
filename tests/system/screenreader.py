"""What a screen reader hears of the launcher's windows, read over AT-SPI as Orca reads it.

Usage: screenreader.py WINDOW_TITLE KEYS CLOSE_BUTTON [WINDOW_TITLE KEYS CLOSE_BUTTON ...]
For each window: presses KEYS (xdotool) in the launcher's main window, waits for the window titled
WINDOW_TITLE, lists every control a user works that has no name, and closes the window by
pressing the button named CLOSE_BUTTON through AT-SPI. Exits 1 when a control has no name.

A name counts as Orca speaks it: the labels that name the control (labelled-by), else its own
name, but not a combo box's own name, which Qt makes its current item. (A name that is only
the title of the frame around the control is caught by the widget tests, where it can be told
from a name of the control's own.)
"""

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
STATE_EDITABLE, STATE_SHOWING = 7, 24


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


def find_window(application, title, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for window in application.children():
            try:
                if window.name == title and window.has_state(STATE_SHOWING):
                    return window
            except dbus.exceptions.DBusException:
                pass  # closed while we asked
        time.sleep(0.1)
    return None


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
            found.append(f"{role} '{node.name}'")
    return found


def main(arguments):
    bus = connect()
    root = Node(bus, ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"))
    application = None
    for _ in range(200):
        application = next((a for a in root.children() if a.name == "kelpa2600"), None)
        if application and application.children():
            break
        time.sleep(0.1)
    if not application:
        print("the launcher never showed in the accessibility tree", file=sys.stderr)
        return 1
    failed = False
    for title, keys, close in zip(arguments[0::3], arguments[1::3], arguments[2::3]):
        # The main window has the keyboard again once the window before is closed.
        subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kelpa 2600",
                        "windowfocus", "--sync", "key", "--delay", "100"] + keys.split(), check=True)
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
        end = time.monotonic() + 20
        while find_window(application, title, 0.1) and time.monotonic() < end:
            time.sleep(0.1)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
