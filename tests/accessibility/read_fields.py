"""What a screen reader gets from the running program over AT-SPI.

Finds the program's window, prints each entry field's role, name and
description, checks the names against the captions, then types an
unreadable step angle through the field's editable-text interface and
waits for the description change that announces the mark. Every wait is
bounded. Exit status 0 when all holds.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

EXPECTED = [
    "1. Напряжение питания драйвера",
    "2. Индуктивность обмотки",
    "3. Сопротивление обмотки",
    "4. Рабочий ток обмотки RMS",
    "5. Угловой шаг мотора (в режиме полного шага)",
    "7. Линейное перемещение за 1 оборот мотора",
]
OPTION_GROUP = "6. Подключение обмоток"


def find_application(seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower().startswith("dravolin"):
                for window in app:
                    if window is not None and window.name == "Dravolin":
                        return window
        time.sleep(0.2)
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def main():
    window = find_application(30)
    if window is None:
        print("FAIL: no window named Dravolin on the accessibility bus")
        return 1
    nodes = list(descendants(window))
    fields = [n for n in nodes if n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
              and n.name in EXPECTED]
    failures = 0
    for node in fields:
        print(f"{node.getRoleName()}: name «{node.name}», description «{node.description}», "
              f"text «{node.queryText().getText(0, -1)}»")
    names = sorted(n.name for n in fields)
    if names != sorted(EXPECTED):
        print(f"FAIL: field names {names}")
        failures += 1
    anonymous = [n for n in nodes if n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
                 and n.getState().contains(pyatspi.STATE_EDITABLE) and not n.name]
    if anonymous:
        print(f"FAIL: {len(anonymous)} editable text objects without a name")
        failures += 1
    groups = [n for n in nodes if n.name == OPTION_GROUP]
    print(f"option group: {[g.getRoleName() for g in groups]} «{OPTION_GROUP}»")
    if not groups:
        print("FAIL: no object named after the option group's title")
        failures += 1

    # The mark is announced: the step angle's description changes.
    step = next((n for n in fields if n.name.startswith("5.")), None)
    if step is None:
        return 1
    announced = []

    def on_change(event):
        if event.source == step:
            announced.append(event.source.description)
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-description")
    GLib.timeout_add(1500, lambda: step.queryEditableText().setTextContents("abc") and False)
    GLib.timeout_add_seconds(10, lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()
    if announced:
        print(f"announced for «{step.name}»: «{announced[-1]}»")
    else:
        print("FAIL: no description change announced for the marked step angle")
        failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
