#!/usr/bin/env python3
"""The layering of src/: which folder may include which.

Every quoted include names its file from src/ ("core/model/RiskModel.h"), and a folder includes only
folders below it. Between the layers: core < print < gui < app. Inside core the model is the base and the
other folders stand beside each other, except that the artwork draws the chart's colours in the fixed
fonts. Inside gui: widgets < desktop < dialogs < printing < mainwindow. Two folders never include each
other.

Usage: layers.py SRC_DIR. Prints one line per fault, naming the file and line, and exits 1 on any.
"""

import re
import sys
from pathlib import Path

LAYERS = ("core", "print", "gui", "app")

# Inside core, the folders each folder may include besides itself (and what those include in turn).
CORE = {
    "model": (),
    "case": ("model",),
    "text": ("model",),
    "advice": ("model",),
    "chart": ("model",),
    "report": ("model", "text"),
    "art": ("model", "chart", "text"),
}

# The program opens print as a module; above print only the module's own entry, built into it, includes it.
MODULE_ENTRY = "gui/printing/PrintModuleEntry.cpp"

# Inside gui, each folder may include those before it.
GUI = ("widgets", "desktop", "dialogs", "printing", "mainwindow")

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".in"}
INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')


def folder_of(relative):
    """The folder a path from src/ belongs to: "core/model", "gui/widgets", "print" or "app"."""
    parts = relative.split("/")
    if parts[0] in ("core", "gui") and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    if parts[0] in ("print", "app") and len(parts) > 1:
        return parts[0]
    return None


def known(folder):
    layer, _, sub = folder.partition("/")
    if layer == "core":
        return sub in CORE
    if layer == "gui":
        return sub in GUI
    return layer in LAYERS and not sub


def closure(graph):
    reach = {}
    for start in graph:
        seen, todo = set(), list(graph[start])
        while todo:
            node = todo.pop()
            if node not in seen:
                seen.add(node)
                todo.extend(graph[node])
        reach[start] = seen
    return reach


CORE_REACH = closure(CORE)


def allowed(source, target):
    """Whether a file in folder `source` may include one in folder `target`."""
    if source == target:
        return True
    s_layer, _, s_sub = source.partition("/")
    t_layer, _, t_sub = target.partition("/")
    if s_layer != t_layer:
        return LAYERS.index(t_layer) < LAYERS.index(s_layer)
    if s_layer == "core":
        return t_sub in CORE_REACH[s_sub]
    if s_layer == "gui":
        return GUI.index(t_sub) < GUI.index(s_sub)
    return False


def exists(src, relative):
    # The version header is generated from a template kept beside the sources.
    return (src / relative).is_file() or (src / (relative + ".in")).is_file()


def check(src):
    """Every fault under `src`, as "path:line: message" with paths from src's parent."""
    src = Path(src)
    faults = []
    edges = {}  # (from folder, to folder) -> first place
    for path in sorted(p for p in src.rglob("*") if p.is_file() and p.suffix in SOURCE_SUFFIXES):
        relative = path.relative_to(src).as_posix()
        where_file = f"{src.name}/{relative}"
        source = folder_of(relative)
        if source is None or not known(source):
            faults.append(f"{where_file}:1: is in no folder of the layering")
            continue
        for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(text)
            if not match:
                continue
            quote, name = match.groups()
            where = f"{where_file}:{number}"
            if quote == "<":
                if name.split("/")[0] in LAYERS and exists(src, name):
                    faults.append(f"{where}: the program's own header <{name}> goes in quotes")
                continue
            # Qt's meta-object code for the file's own header, which it includes to keep it out of the
            # build's one file of them all.
            if name == f"moc_{path.stem}.cpp" and path.suffix == ".cpp":
                continue
            target = folder_of(name)
            if target is None or not known(target) or not exists(src, name):
                faults.append(f'{where}: "{name}" is not a file named from src/ (as "core/model/RiskModel.h")')
                continue
            if not allowed(source, target):
                faults.append(f'{where}: {source} may not include {target} ("{name}")')
            elif target == "print" and source != "print" and relative != MODULE_ENTRY:
                faults.append(f'{where}: only {MODULE_ENTRY} reaches print; the rest goes through the module ("{name}")')
            if source != target:
                edges.setdefault((source, target), where)
    for (a, b), where in sorted(edges.items()):
        if a < b and (b, a) in edges:
            faults.append(f"{where}: {a} and {b} include each other (also {edges[(b, a)]})")
    return faults


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} SRC_DIR", file=sys.stderr)
        return 2
    src = Path(argv[1])
    if not src.is_dir():
        print(f"{argv[0]}: {src} is not a folder", file=sys.stderr)
        return 2
    faults = check(src)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
