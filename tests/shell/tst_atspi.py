#!/usr/bin/python3
# The real program as a screen reader meets it over AT-SPI: started on
# the example files in a folder of its own, its start button pressed
# through AT-SPI, then the main window's fields, grids, menu and focus
# read as Orca would read them. Run inside atspi_session.sh; the argument
# is the program, the second the examples folder.

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "SABRIMO(QUORVANE簡易版)"
# The line/race table of the main window is named as the item that edits it.
INHERIT = "同質遺伝子系統といもち病菌レースの設定"
failures = []
events = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def wait_for(find, timeout=20.0):
    """Runs the event loop until find() gives something, or None at the end."""
    end = time.monotonic() + timeout
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        found = find()
        if found:
            return found
        time.sleep(0.05)
    return None


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]


def descendants(node, role=None):
    """Every object below node. Of a grid's children only the last, which
    holds the in-place editor, is walked, not its many cells."""
    found = []
    below = children(node)
    if node.getRoleName() == "table":
        below = [node.getChildAtIndex(node.childCount - 1)] if node.childCount else []
    for child in below:
        if child is None:
            continue
        if role is None or child.getRoleName() == role:
            found.append(child)
        found.extend(descendants(child, role))
    return found


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION:
            return app
    return None


def window(app, caption):
    for child in children(app):
        if child.name == caption and child.getState().contains(pyatspi.STATE_SHOWING):
            return child
    return None


def action(node, name):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    actions.doAction(names.index(name))


def record(event):
    try:
        events.append((event.type, event.source.getRoleName(), event.source.name))
    except Exception:
        pass


def focus_lands_on(role, name):
    return lambda: any(e[0] == "focus:" and e[1] == role and e[2] == name for e in events)


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def main():
    program, examples = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp()
    # The program keeps its files beside itself: a copy of it works on
    # the examples without touching the build.
    shutil.copy(program, folder)
    for name in ("Inherit.txt", "sabrimo.ini"):
        shutil.copy(os.path.join(examples, name), folder)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([os.path.join(folder, os.path.basename(program))], env=env)
    try:
        pyatspi.Registry.registerEventListener(record, "focus:", "object:property-change:accessible-name")
        app = wait_for(application)
        check(app is not None, "the program is on the AT-SPI bus")
        if app is None:
            return
        button = wait_for(lambda: next((b for b in descendants(app, "push button") if b.name == "開始"), None))
        check(button is not None, "the start window's button reads 開始")
        if button is None:
            return
        action(button, "Press")
        main_window = wait_for(lambda: window(app, "SABRIMO(葉いもち簡易計算)"))
        check(main_window is not None, "pressing it opens the main window")
        if main_window is None:
            return

        fields = [t.name for t in descendants(main_window, "text")]
        for caption in ("計算タイトル：", "１世代あたりの病斑数の増加倍数", "自己感染比率 (混植のときのみ)", "世代数", "閾値",
                        "系統1 混植比率(%)", "初期伝染源病斑数(個) レース1"):
            check(caption in fields, "a field is named " + caption)
        check("" not in fields, "no field without a name: %r" % fields)

        tables = {t.name: t for t in descendants(main_window, "table")}
        check(sorted(tables) == sorted([INHERIT, "初期伝染源病斑数(個)", "混植比率(%)"]), "three tables: %r" % sorted(tables))
        expected = [
            # table, rows, columns, row, column, cell, row header, column header
            (INHERIT, 31, 40, 0, 0, "Ｓ", "系統1", "レース1"),
            (INHERIT, 31, 40, 1, 0, "－", "系統2", "レース1"),
            ("混植比率(%)", 31, 1, 1, 0, "50", "系統2", "混植比率(%)"),
            ("初期伝染源病斑数(個)", 1, 40, 0, 0, "1", "初期伝染源病斑数(個)", "レース1"),
        ]
        for name, rows, columns, row, column, shown, row_header, column_header in expected:
            grid = tables.get(name)
            if grid is None:
                continue
            table = grid.queryTable()
            check((table.nRows, table.nColumns) == (rows, columns),
                  "table %r is %d x %d: %d x %d" % (name, rows, columns, table.nRows, table.nColumns))
            cell = table.getAccessibleAt(row, column)
            check(cell is not None and cell.name == shown, "cell (%d, %d) of %r reads %s" % (row, column, name, shown))
            header = table.getRowHeader(row)
            check(header is not None and header.name == row_header, "its row header reads " + row_header)
            header = table.getColumnHeader(column)
            check(header is not None and header.name == column_header, "its column header reads " + column_header)

        menus = [m for m in descendants(main_window, "menu item") if m.name == "ファイル(F)"]
        items = [i.name for i in descendants(menus[0])] if menus else []
        check(items and "保存して終了(S)" not in items, "the file menu shows no hidden item: %r" % items)

        # The focus as the reader follows it: into the table, onto its
        # current cell; into the ratios, onto the editor named by its line.
        events.clear()
        action(tables[INHERIT], "SetFocus")
        check(wait_for(focus_lands_on("table cell", "Ｓ")), "focus on the table lands on its current cell Ｓ")
        events.clear()
        action(tables["混植比率(%)"], "SetFocus")
        check(wait_for(focus_lands_on("text", "系統1 混植比率(%)")), "focus on the ratios lands on 系統1's ratio")
        # Qt tells of the grid itself last; the editor is told after it.
        wait_for(lambda: False, timeout=0.5)
        focused = [e for e in events if e[0] == "focus:"]
        check(focused and focused[-1][1:] == ("text", "系統1 混植比率(%)"), "and stays there: %r" % focused)
        events.clear()
        key(0xff54)  # Down
        check(wait_for(focus_lands_on("text", "系統2 混植比率(%)")), "Down moves the editor to 系統2's ratio")
        events.clear()
        key(0x37)  # 7
        ratios = tables["混植比率(%)"].queryTable()
        check(wait_for(lambda: ratios.getAccessibleAt(1, 0).name == "7"), "the typed ratio reads 7")
        check(any(e[0] == "object:property-change:accessible-name" and e[1:] == ("table cell", "7") for e in events),
              "its change is told")
    finally:
        process.kill()
        process.wait()
        shutil.rmtree(folder, ignore_errors=True)


main()
if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
