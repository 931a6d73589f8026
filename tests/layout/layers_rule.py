#!/usr/bin/env python3
"""The layering check on small trees, each with one fault or none, so a rule that lets a fault through
or blames a sound tree fails here."""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import layers  # noqa: E402

# A sound tree: every folder includes what it may.
SOUND = {
    "core/model/Factors.h": "",
    "core/model/RiskModel.h": '#include "core/model/Factors.h"\n#include <array>\n',
    "core/text/Texts.h": "",
    "core/text/Version.h.in": "",
    "core/case/PatientCase.h": '#include "core/model/Factors.h"\n',
    "core/chart/Colours.h": '#include "core/model/RiskModel.h"\n',
    "core/art/Artwork.cpp": '#include "core/chart/Colours.h"\n#include "core/text/Texts.h"\n'
    '#include "core/model/Factors.h"\n#include "core/text/Version.h"\n',
    "core/advice/Advice.h": '#include "core/model/Factors.h"\n',
    "core/report/Pages.h": '#include "core/model/Factors.h"\n',
    "print/Report.cpp": '#include "core/report/Pages.h"\n#include "core/case/PatientCase.h"\n',
    "gui/widgets/Pie.h": '#include "core/chart/Colours.h"\n#include <QWidget>\n',
    "gui/desktop/Box.h": '#include "gui/widgets/Pie.h"\n',
    "gui/desktop/Box.cpp": '#include "gui/desktop/Box.h"\n#include "moc_Box.cpp"\n',
    "gui/dialogs/Notes.h": '#include "gui/desktop/Box.h"\n',
    "gui/printing/Print.h": '#include "gui/dialogs/Notes.h"\n',
    "gui/printing/PrintModuleEntry.cpp": '#include "gui/printing/Print.h"\n#include "print/Report.cpp"\n',
    "gui/mainwindow/Window.cpp": '#  include "gui/printing/Print.h"\n#include "gui/widgets/Pie.h"\n',
    "app/main.cpp": '#include "gui/mainwindow/Window.cpp"\n',
}

# (what is wrong, file changed or added, its text, what each fault line must say, in order)
CASES = [
    ("nothing", None, None, []),
    ("print reaches up into gui", "print/Report.cpp", '#include "gui/widgets/Pie.h"\n',
     ['src/print/Report.cpp:1: print may not include gui/widgets ("gui/widgets/Pie.h")']),
    ("core reaches up into print", "core/report/Pages.h", '\n#include "print/Report.cpp"\n',
     ["src/core/report/Pages.h:2: core/report may not include print",
      "src/core/report/Pages.h:2: core/report and print include each other (also src/print/Report.cpp:1)"]),
    ("gui reaches up into app", "gui/mainwindow/Window.cpp", '#include "app/main.cpp"\n',
     ["gui/mainwindow may not include app", "app and gui/mainwindow include each other"]),
    ("the model uses a folder above it", "core/model/Factors.h", '#include "core/text/Texts.h"\n',
     ["core/model may not include core/text"]),
    ("two core siblings", "core/advice/Advice.h", '#include "core/report/Pages.h"\n',
     ["core/advice may not include core/report"]),
    ("the chart uses the advice beside it", "core/chart/Colours.h", '#include "core/advice/Advice.h"\n',
     ["core/chart may not include core/advice"]),
    ("widgets reach the dialogs", "gui/widgets/Pie.h", '#include "gui/dialogs/Notes.h"\n',
     ["gui/widgets may not include gui/dialogs"]),
    ("the desktop seams reach the print command", "gui/desktop/Box.h", '#include "gui/printing/Print.h"\n',
     ["gui/desktop may not include gui/printing"]),
    ("a dialog reaches print past the module", "gui/dialogs/Notes.h",
     '#include "gui/desktop/Box.h"\n#include "print/Report.cpp"\n',
     ["src/gui/dialogs/Notes.h:2: only gui/printing/PrintModuleEntry.cpp reaches print"]),
    ("the program reaches print past the module", "app/main.cpp", '#include "print/Report.cpp"\n',
     ["src/app/main.cpp:1: only gui/printing/PrintModuleEntry.cpp reaches print"]),
    ("a bare file name", "gui/desktop/Box.h", '#include "Pie.h"\n',
     ['src/gui/desktop/Box.h:1: "Pie.h" is not a file named from src/']),
    ("a path relative to the file", "gui/desktop/Box.h", '#include "../widgets/Pie.h"\n',
     ['"../widgets/Pie.h" is not a file named from src/']),
    ("another file's meta-object code", "gui/desktop/Box.cpp", '#include "moc_Pie.cpp"\n',
     ['src/gui/desktop/Box.cpp:1: "moc_Pie.cpp" is not a file named from src/']),
    ("a file that is not there", "print/Report.cpp", '#include "core/report/Gone.h"\n',
     ['"core/report/Gone.h" is not a file named from src/']),
    ("an own header in angle brackets", "print/Report.cpp", "#include <core/report/Pages.h>\n",
     ["src/print/Report.cpp:1: the program's own header <core/report/Pages.h> goes in quotes"]),
    ("a folder the rule does not know", "core/extra/Thing.h", "", ["src/core/extra/Thing.h:1: is in no folder"]),
    ("a source outside every layer", "Loose.cpp", "", ["src/Loose.cpp:1: is in no folder"]),
]


def build(root, changed, text):
    src = Path(root) / "src"
    files = dict(SOUND)
    if changed is not None:
        files[changed] = text
    for name, body in files.items():
        path = src / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(body, encoding="utf-8")
    return src


class LayersTest(unittest.TestCase):
    def test_each_fault_is_named_and_a_sound_tree_passes(self):
        for what, changed, text, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                faults = layers.check(build(root, changed, text))
                self.assertEqual(len(faults), len(expected), faults)
                for fault, fragment in zip(faults, expected):
                    self.assertIn(fragment, fault)

    def test_two_folders_that_include_each_other_are_named_as_such(self):
        with tempfile.TemporaryDirectory() as root:
            src = build(root, "core/text/Texts.h", '#include "core/art/Artwork.cpp"\n')
            faults = layers.check(src)
            self.assertIn('src/core/text/Texts.h:1: core/text may not include core/art ("core/art/Artwork.cpp")',
                          faults)
            self.assertIn(
                "src/core/art/Artwork.cpp:2: core/art and core/text include each other (also src/core/text/Texts.h:1)",
                faults)

    def test_the_command_fails_on_a_fault_and_passes_a_sound_tree(self):
        for changed, text, code in [(None, None, 0), ("app/main.cpp", '#include "main.h"\n', 1)]:
            with self.subTest(changed), tempfile.TemporaryDirectory() as root:
                with contextlib.redirect_stdout(io.StringIO()) as out:
                    self.assertEqual(layers.main(["layers.py", str(build(root, changed, text))]), code)
                self.assertEqual(out.getvalue().count("\n"), code)

    def test_the_rule_is_an_order(self):
        # No folder may reach itself through others, or two folders could include each other.
        for folder, reach in layers.CORE_REACH.items():
            self.assertNotIn(folder, reach, folder)
        for folder, below in layers.CORE.items():
            for other in below:
                self.assertIn(other, layers.CORE, f"{folder} names {other}")


if __name__ == "__main__":
    unittest.main()
