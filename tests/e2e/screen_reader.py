#!/usr/bin/python3
"""The built program in Xvfb, read through the desktop's accessibility bus (AT-SPI) as a screen reader
reads it, after scoring factors with the keyboard only. Started with Qt's option -reverse, which the
program must ignore. Usage: screen_reader.py PATH-TO-VELANTRO"""
import os
import subprocess
import sys
import time

from desktop import start, start_buses, start_display, stop_all

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

TIMEOUT = 60  # seconds for anything to appear; generous for a busy machine


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = probe()
        if value:
            return value
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def walk(node, visit, depth=0):
    if node is None or depth > 40:
        return
    visit(node)
    for i in range(node.get_child_count()):
        walk(node.get_child_at_index(i), visit, depth + 1)


def find_all(root, test):
    found = []
    walk(root, lambda n: found.append(n) if test(n) else None)
    return found


def role(node):
    return node.get_role_name()


def focused(root):
    hits = find_all(root, lambda n: n.get_state_set().contains(Atspi.StateType.FOCUSED))
    return hits[-1] if hits else None


def main():
    program = sys.argv[1]
    env = dict(os.environ)
    for key in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
        env.pop(key, None)

    start_display(env, fail)
    start_buses(env, fail)
    os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})

    app_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    velantro = start([program, "-reverse"], app_env)

    Atspi.init()
    desktop = Atspi.get_desktop(0)

    def the_app():
        if velantro.poll() is not None:
            fail("the program ended early with %d" % velantro.returncode)
        for i in range(desktop.get_child_count()):
            a = desktop.get_child_at_index(i)
            if a is not None and a.get_name() == "velantro":
                a.set_cache_mask(Atspi.Cache.NONE)
                return a
        return None

    app = wait_for("the program on the accessibility bus", the_app)
    frame = wait_for("the main window", lambda: next(
        (w for w in find_all(app, lambda n: role(n) == "frame")
         if "Evaluación del riesgo de caries" in (w.get_name() or "")), None))

    def pie():
        return next(iter(find_all(frame, lambda n: role(n) == "chart")), None)

    chart = wait_for("the chart", pie)
    # A reader takes a frame for a window: the panels inside must not be one.
    inner = [n for n in find_all(frame, lambda n: role(n) == "frame") if n != frame]
    if inner:
        fail("%d frames inside the window" % len(inner))
    placeholder = ("AQUÍ aparecerá un Velantro cuando se introduzcan un mínimo de siete valores en las "
                   "casillas de la derecha")
    if chart.get_description() != placeholder or chart.get_child_count() != 0:
        fail("hidden chart reads %r with %d children" % (chart.get_description(), chart.get_child_count()))

    # The settings are read by their captions.
    for caption in ("País/Area", "Grupo"):
        combos = [c for c in find_all(frame, lambda n: role(n) == "combo box")
                  if any(r.get_relation_type() == Atspi.RelationType.LABELLED_BY and
                         r.get_target(0).get_name() == caption for r in c.get_relation_set())]
        if len(combos) != 1:
            fail("no combo box labelled by %r" % caption)

    # Keyboard only: Tab to the first factor's edit, then Up twice and Tab twice per row.
    wid = wait_for("the main window on the display", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "Evaluaci"], env=env, capture_output=True,
        text=True).stdout.split())[-1]

    def key(*keys):
        subprocess.call(["xdotool", "windowfocus", "--sync", wid], env=env)
        subprocess.call(["xdotool", "key", "--delay", "80"] + list(keys), env=env)

    def on_first_edit():
        f = focused(frame)
        if f is not None and f.get_name() == "Experiencia de caries" and role(f) == "spin button":
            return f
        key("Tab")
        return None

    wait_for("the focus on the first factor's edit", on_first_edit)
    for row in range(1, 10):
        key("Up", "Up", "Tab", "Tab")

    expected = ["Posibilidad actual de evitar nuevas lesiones 79 %", "Circunstancias 3 %",
                "Susceptibilidad 8 %", "Bacterias 5 %", "Dieta 5 %"]

    def sectors():
        c = pie()
        names = [c.get_child_at_index(i).get_name() for i in range(c.get_child_count())] if c else []
        return names if names == expected else None

    wait_for("the sectors %s" % expected, sectors)
    print("read: " + " | ".join(expected))

    # Not mirrored: the factor panel stays right of the chart.
    # The box and its spin button read as spin boxes holding the score.
    boxes = find_all(frame, lambda n: role(n) == "spin button" and n.get_name() == "Experiencia de caries")
    if len(boxes) != 2 or any(b.get_current_value() != 1 or b.get_maximum_value() != 3 for b in boxes):
        fail("the first factor reads as %r" % [(role(b), b.get_current_value()) for b in boxes])
    edit = boxes[0]
    window_box = frame.get_extents(Atspi.CoordType.SCREEN)
    edit_box = edit.get_extents(Atspi.CoordType.SCREEN)
    chart_box = pie().get_extents(Atspi.CoordType.SCREEN)
    if not (edit_box.x > chart_box.x + chart_box.width and edit_box.x > window_box.x + window_box.width / 2):
        fail("mirrored layout: edit at x=%d, chart at x=%d..%d" %
             (edit_box.x, chart_box.x, chart_box.x + chart_box.width))


if __name__ == "__main__":
    try:
        main()
    finally:
        stop_all()
