#!/usr/bin/python3
"""Reads Ombrel's windows as a screen reader sees them, through the AT-SPI registry.

    atspi_probe.py check           every control named, option buttons as radio buttons
    atspi_probe.py centre NAME     the screen centre of the control of that name: "x y"
    atspi_probe.py focused         the focused controls of the active window: "role|name", one a line
    atspi_probe.py text NAME       the text of the text control of that name
Exits 1 when the program or the control is not (yet) there.
"""
import sys

import pyatspi

# Roles that a screen reader announces by their name.
NAMED_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
}
OPTION_BUTTONS = ("Shutdown", "Reboot", "Open Application")
# Named from the caption beside them or from what they show.
EXPECTED_NAMES = {
    "Assistant": {pyatspi.ROLE_COMBO_BOX},
    "Timer At :": {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY},
    "Application Path :": {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY},
    "Talk It": {pyatspi.ROLE_TEXT},
    "Video CD files": {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE},
    "No CD drive": {pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON},
    "No disc": {pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON},
    "Data or audio disc": {pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON},
    "Video CD": {pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON},
}


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "ombrel":
            return app
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for index in range(node.childCount):
        yield from walk(node.getChildAtIndex(index), depth + 1)


def window(app, title):
    for index in range(app.childCount):
        child = app.getChildAtIndex(index)
        if child is not None and child.name == title:
            return child
    return None


def check(app):
    frame = window(app, "Ombrel v1.0")
    if frame is None:
        print("no options window in the tree")
        return 1
    problems = []
    seen = {}
    for node in walk(frame):
        role = node.getRole()
        name = node.name or ""
        seen.setdefault(name, set()).add(role)
        if role in NAMED_ROLES and not name.strip():
            problems.append(f"unnamed {node.getRoleName()} (in {node.parent.getRoleName()} {node.parent.name!r})")
    for caption in OPTION_BUTTONS:
        roles = seen.get(caption, set())
        if roles != {pyatspi.ROLE_RADIO_BUTTON}:
            problems.append(f"{caption!r} is {[pyatspi.Atspi.Role(r).value_nick for r in roles]}, not a radio button")
    for name, roles in EXPECTED_NAMES.items():
        if not seen.get(name, set()) & roles:
            problems.append(f"no {name!r} among the controls")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


def find(app, name):
    for index in range(app.childCount):
        for node in walk(app.getChildAtIndex(index)):
            if node.name == name and node.getState().contains(pyatspi.STATE_SHOWING):
                return node
    return None


def main():
    app = application()
    if app is None:
        return 1
    command = sys.argv[1]
    if command == "check":
        return check(app)
    if command == "focused":
        # The active window's controls that say they have the keyboard focus. (Qt also calls the
        # selected tab focused, so there may be more than one.)
        found = False
        for index in range(app.childCount):
            top = app.getChildAtIndex(index)
            if top is None or not top.getState().contains(pyatspi.STATE_ACTIVE):
                continue
            for node in walk(top):
                states = node.getState()
                if node is not top and states.contains(pyatspi.STATE_FOCUSED) and states.contains(pyatspi.STATE_FOCUSABLE):
                    print(f"{node.getRoleName()}|{node.name}")
                    found = True
        return 0 if found else 1
    node = find(app, sys.argv[2])
    if node is None:
        return 1
    if command == "centre":
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x + box.width // 2, box.y + box.height // 2)
    elif command == "text":
        text = node.queryText()
        sys.stdout.write(text.getText(0, text.characterCount))
    return 0


if __name__ == "__main__":
    sys.exit(main())
