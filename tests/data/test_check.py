#!/usr/bin/env python3
"""The SYSTEM data checker rejects broken files: each case copies the shipped CSV files to a temporary folder,
breaks one thing and expects the checker to name that fault. The unbroken copy must pass.

Usage: test_check.py <data/SYSTEM folder>
"""

import os
import shutil
import sys
import tempfile
import unittest

DATA = None  # the data/SYSTEM folder, from the command line


def load_checker():
    sys.path.insert(0, os.path.join(DATA, "tools"))
    import check
    return check


def replace(name, old, new, count=1):
    """An edit of one file: `count` occurrences of `old` become `new` (a stale case fails loudly)."""
    def edit(folder):
        path = os.path.join(folder, name + ".csv")
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        assert text.count(old) >= count, f"{name}.csv no longer holds {old!r}"
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text.replace(old, new, count))
    return edit


def append(name, line):
    def edit(folder):
        with open(os.path.join(folder, name + ".csv"), "a", encoding="utf-8", newline="") as f:
            f.write(line + "\n")
    return edit


def drop_last_line(name):
    def edit(folder):
        path = os.path.join(folder, name + ".csv")
        with open(path, encoding="utf-8", newline="") as f:
            lines = f.readlines()
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.writelines(lines[:-1])
    return edit


def crlf(name):
    def edit(folder):
        path = os.path.join(folder, name + ".csv")
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text.replace("\n", "\r\n"))
    return edit


# (what is broken, the edit, a piece of the expected fault text)
CASES = [
    ("header renamed", replace("Miastau", "KOD;POCZTA;", "KOD;POCZT;"), "differs from the layout"),
    ("CR LF line ends", crlf("Konta_typ"), "CR characters"),
    ("needless quotes", replace("Kontaqj1", ";KASA GŁÓWNA;", ';"KASA GŁÓWNA";'), "needless quotes"),
    ("string wider than its field", replace("Kontaqj1", ";KASA GŁÓWNA;", ";" + "K" * 81 + ";"),
     "longer than 80"),
    ("name wider than the account lists", replace("Kontaqj1", ";KASA GŁÓWNA;", ";" + "K" * 51 + ";"),
     "longer than the 50"),
    ("integer that does not parse", replace("Kontaqj2", "100-01;KASA GŁÓWNA;0;0;;;02;0", "100-01;KASA GŁÓWNA;0;0;;;02;x"),
     "not a 32-bit integer"),
    ("duplicate key", append("Miastau", "00-001;Warszawa;Warszawa;mazowieckie"), "duplicate key"),
    ("balance in a template", replace("Kontaqj1", "100-01;KASA GŁÓWNA;0;", "100-01;KASA GŁÓWNA;12.50;"), "must be 0"),
    ("dash in the tail of mask 0", append("Kontaqj2", "100-01-A;KASA;0;0;;;02;0"), "does not fit its mask 0"),
    ("unknown mask number", append("Kontaqj2", "100-05;KASA;0;0;;;02;7"), "not in Konta_maski"),
    ("unknown account type", replace("Kontaqj1", "100-01;KASA GŁÓWNA;0;0;;;02;", "100-01;KASA GŁÓWNA;0;0;;;09;"),
     "is not in Konta_typ"),
    ("analytic without a synthetic account", append("Kontaqj1", "555-01;X;0;0;;;04;0"),
     "synthetic account 555 is not in Kontsyntqj"),
    ("analytic without its synthetic row", replace("Kontaqj1", "310-;MATERIAŁY;0;0;;;02;0\n", ""),
     "the account 310- of its synthetic account is missing"),
    ("default account missing", replace("Kontaqj2", "490-;ROZLICZENIE KOSZTÓW;0;0;;;04;0\n", ""),
     "default account 490- is missing"),
    ("same account named apart in the charts", replace("Kontaqj2", ";KASA GŁÓWNA;", ";KASA;"),
     "differs from the same account in Kontaqj1"),
    ("postal code of another shape", replace("Miastau", "00-001;", "0-0001;"), "is not NN-NNN"),
    ("unknown voivodeship", replace("Miastau", ";mazowieckie", ";Mazowieckie"), "is not a voivodeship"),
    ("tax office left out", drop_last_line("KodyUST"), "the official list has 400"),
    ("tax-office code of three digits", replace("KodyUST", "0202;", "202;"), "is not four digits"),
]


class CheckerRejectsFaults(unittest.TestCase):
    def setUp(self):
        self.check = load_checker()
        self.tmp = tempfile.mkdtemp()
        self.folder = os.path.join(self.tmp, "SYSTEM")
        shutil.copytree(DATA, self.folder, ignore=shutil.ignore_patterns("tools", "*.md"))

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_shipped_files_pass(self):
        self.assertEqual(self.check.check_folder(self.folder), [])

    def test_each_fault_is_named(self):
        for what, edit, expected in CASES:
            with self.subTest(what):
                shutil.rmtree(self.folder)
                shutil.copytree(DATA, self.folder, ignore=shutil.ignore_patterns("tools", "*.md"))
                edit(self.folder)
                errors = self.check.check_folder(self.folder)
                self.assertTrue(any(expected in e for e in errors), f"{what}: expected {expected!r} in {errors}")

    def test_unknown_file_is_named(self):
        with open(os.path.join(self.folder, "Kontaqj3.csv"), "w", encoding="utf-8") as f:
            f.write("SYMBOL\n")
        self.assertIn("Kontaqj3.csv: is not a known shipped table", self.check.check_folder(self.folder))


if __name__ == "__main__":
    DATA = os.path.abspath(sys.argv.pop(1))
    unittest.main()
