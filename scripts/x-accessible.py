#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""x-accessible.py PID [ROLE...]: what the program of process PID shows, as its accessibility
tree tells it (AT-SPI on the session bus), one line per element on the screen:
  DEPTH<TAB>ROLE<TAB>NAME<TAB>X Y WIDTH HEIGHT<TAB>STATES
with screen coordinates and states such as enabled, focused, selected, active, and "inview"
for an element whose middle lies inside every element around it (a row scrolled out of its
list is "showing" all the same, but not in view); the elements
inside those of the ROLEs given (a "tree", say) are left out, which is much quicker. The window
checks use it to find where a button or a row is before they click it as a user would. The
program must run with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the same session bus.
(Debian's python3, which has the dbus module.)"""
import sys
import time

import dbus

STATES = {1: "active", 8: "enabled", 12: "focused", 16: "modal", 20: "pressed", 23: "selected", 24: "sensitive",
          25: "showing", 30: "visible", 4: "checked"}


def states_of(element):
    low, high = element.GetState(dbus_interface="org.a11y.atspi.Accessible")
    bits = int(low) | (int(high) << 32)
    return [name for bit, name in sorted(STATES.items()) if bits & (1 << bit)]


def intersection(clip, rect):
    if clip is None:
        return rect
    left, top = max(clip[0], rect[0]), max(clip[1], rect[1])
    right = min(clip[0] + clip[2], rect[0] + rect[2])
    bottom = min(clip[1] + clip[3], rect[1] + rect[3])
    return (left, top, max(0, right - left), max(0, bottom - top))


def walk(bus, name, path, depth, out, skipped, clip):
    # Elements come and go while the program runs: one gone meanwhile is left out.
    if str(path).endswith("/null"):
        return
    try:
        visit(bus, name, path, depth, out, skipped, clip)
    except dbus.DBusException:
        pass


def visit(bus, name, path, depth, out, skipped, clip):
    element = bus.get_object(name, path, introspect=False)
    states = states_of(element)
    # Closed menus and hidden parts are not walked into.
    if depth > 1 and "showing" not in states:
        return
    label = element.Get("org.a11y.atspi.Accessible", "Name", dbus_interface="org.freedesktop.DBus.Properties")
    role = element.GetRoleName(dbus_interface="org.a11y.atspi.Accessible")
    try:
        x, y, w, h = element.GetExtents(dbus.UInt32(0), dbus_interface="org.a11y.atspi.Component")
    except dbus.DBusException:
        x = y = w = h = 0
    text = str(label).replace("\t", " ").replace("\n", " ")
    # Elements without a size of their own (the application) do not clip.
    if w > 0 and h > 0:
        clip = intersection(clip, (int(x), int(y), int(w), int(h)))
        middle_x, middle_y = int(x) + int(w) // 2, int(y) + int(h) // 2
        if clip and clip[0] <= middle_x < clip[0] + clip[2] and clip[1] <= middle_y < clip[1] + clip[3]:
            states.append("inview")
    out.append(f"{depth}\t{role}\t{text}\t{int(x)} {int(y)} {int(w)} {int(h)}\t{','.join(states)}")
    if role in skipped:
        return
    for child_name, child_path in element.GetChildren(dbus_interface="org.a11y.atspi.Accessible"):
        walk(bus, child_name, child_path, depth + 1, out, skipped, clip)


def application(bus, pid):
    registry = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    bus_daemon = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
    for name, path in registry.GetChildren(dbus_interface="org.a11y.atspi.Accessible"):
        try:
            if int(bus_daemon.GetConnectionUnixProcessID(name, dbus_interface="org.freedesktop.DBus")) == pid:
                return name, path
        except dbus.DBusException:
            continue
    return None


def main(pid, skipped):
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
    bus = dbus.bus.BusConnection(address)
    # A program just started joins the registry a moment later.
    for _ in range(300):
        found = application(bus, pid)
        if found:
            break
        time.sleep(0.1)
    else:
        sys.exit(f"process {pid} shows nothing accessible")
    out = []
    walk(bus, found[0], found[1], 0, out, skipped, None)
    print("\n".join(out))


if __name__ == "__main__":
    main(int(sys.argv[1]), set(sys.argv[2:]))
