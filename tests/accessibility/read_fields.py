"""What a screen reader gets from the running program over AT-SPI.

Finds the program's window, prints each entry field's role, name and
description, checks the names against the captions, then types an
unreadable step angle through the field's editable-text interface and
waits for the description change that announces the mark. Then presses
the link to the connection comparison, as a screen reader does, and reads
its table's cells and its chart. Every wait is bounded. Exit status 0 when
all holds.
"""
import re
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
COMPARE_LINK = "Сравнить подключения (F2)"
COMPARISON = "Сравнение подключений — Dravolin"
TABLE = "Подключения обмоток"
CHART = "График рабочей скорости от напряжения питания"


def find_application(seconds, title="Dravolin"):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower().startswith("dravolin"):
                for window in app:
                    if window is not None and window.name == title:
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
    return 1 if (failures + read_comparison(window, fields)) else 0


def read_comparison(window, fields):
    """Presses the comparison link and reads the comparison; the failures."""
    # Whole numbers read alike with either decimal separator.
    for node in fields:
        if node.name.startswith(("2.", "3.", "5.")):
            node.queryEditableText().setTextContents({"2": "4", "3": "1", "5": "2"}[node.name[0]])
    link = next((n for n in descendants(window) if n.name == COMPARE_LINK), None)
    if link is None:
        print(f"FAIL: no «{COMPARE_LINK}»")
        return 1
    action = link.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    print(f"{link.getRoleName()}: «{link.name}», actions {names}")
    action.doAction(names.index("press") if "press" in names else 0)
    comparison = find_application(10, COMPARISON)
    if comparison is None:
        print(f"FAIL: pressing the link opened no window «{COMPARISON}»")
        return 1
    nodes = list(descendants(comparison))
    table = next((n for n in nodes if n.name == TABLE), None)
    chart = next((n for n in nodes if n.name == CHART), None)
    if table is None or chart is None:
        print(f"FAIL: no table «{TABLE}» or chart «{CHART}» in the comparison")
        return 1
    cells = table.queryTable()
    print(f"{table.getRoleName()}: «{table.name}», {cells.nRows} row(s) × {cells.nColumns} column(s)")
    # A column per connection, a row per quantity.
    column = [cells.getAccessibleAt(r, 0).name for r in range(cells.nRows)] if cells.nColumns else []
    for name in column:
        print(f"  cell: «{name}»")
    print(f"{chart.getRoleName()}: «{chart.name}», description «{chart.description}»")
    failures = 0
    speed = [name for name in column if name.startswith("Рабочая скорость")]
    if cells.nColumns != 1 or len(column) != 15:
        print("FAIL: the 4-lead motor should give one column of 15 cells")
        failures += 1
    elif len(speed) != 1 or not re.fullmatch(r"Рабочая скорость: \d+[.,]\d\d об/мин", speed[0]):
        print(f"FAIL: working speed cell {speed}")
        failures += 1
    if chart.getRole() != pyatspi.ROLE_CHART:
        print(f"FAIL: the chart's role is {chart.getRoleName()}")
        failures += 1
    if "об/мин" not in chart.description:
        print("FAIL: the chart's description gives no speeds")
        failures += 1
    return failures


if __name__ == "__main__":
    sys.exit(main())
