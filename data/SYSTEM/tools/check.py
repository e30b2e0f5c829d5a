#!/usr/bin/env python3
"""Checks the shipped SYSTEM tables kept as CSV text in data/SYSTEM.

Each CSV file holds the rows of one shipped table (README.md beside the files gives the format). This script
reads every file with the same strict rules the build's converter applies and checks:
  - the text: UTF-8 without BOM, LF line ends, ';' separators, quotes only around values holding ';' or '"';
  - the header: exactly the table's field names in the table's field order (LAYOUTS below);
  - the values: string widths counted in characters, integers and numbers that parse, no stray blanks,
    unique primary keys (first field, compared without regard to letter case);
  - the content: account types and masks, both chart templates against the masks and the synthetic
    accounts, the postal codes and the tax-office list.

Usage: check.py <folder with the CSV files>      exit status 0 when everything holds, 1 otherwise.
Standard library only; nothing outside the given folder is read.
"""

import os
import re
import sys

# Table layouts: (field, type, width). Types: "s" string of at most width characters, "i" 32-bit integer,
# "f" number (float). The first field is the primary key.
LAYOUTS = {
    "Konta_typ": [("GRP", "s", 2), ("NazwaGRP", "s", 50)],
    "Konta_maski": [("NrMaski", "i", 0), ("Maska", "s", 20)],
    "Kontaqj1": None,  # layout of the year's chart of accounts, set below
    "Kontaqj2": None,
    "Kontsyntqj": [("SSYMBOL", "s", 3), ("SNAZWA", "s", 50), ("GRP", "s", 2)],
    "Miastau": [("KOD", "s", 6), ("POCZTA", "s", 30), ("POWIAT", "s", 30), ("WOJEW", "s", 30)],
    # cdsKodyUST.xml: the width of the name is ours; every name fits the company's tax-office fields (50).
    "KodyUST": [("Kodus", "s", 4), ("Nazwaurzskarb", "s", 50)],
    # The by-function profit-and-loss template: groups and positions.
    "RZiS_K_Gr": [("GSYMB", "s", 1), ("GNAZWA", "s", 70), ("GOPIS", "s", 40), ("GKWOTA", "f", 0),
                  ("GKWOTABO", "f", 0), ("GOBLICZ", "s", 15)],
    "RZiS_K_Podgr": [("PSYMBP", "s", 3), ("PSYMBG", "s", 1), ("PSYMBPBO", "s", 3), ("PNAZWA", "s", 80),
                     ("PFORMULA", "s", 240), ("PKWOTA", "f", 0), ("PKWOTABO", "f", 0), ("Przymskie", "s", 5)],
    # The sales and purchase transaction types of the years before 2015 and 2017.
    "Typ_sprzedaz": [("TYPSPRZ", "s", 5), ("OPIS", "s", 150)],
    "Typ_Zakupy": [("TYPZAK", "s", 1), ("OPIS", "s", 150)],
}

# The sales codes the document window knows (domestic, net only, net and VAT, VAT only) and the purchase codes
# (register codes 1 to 4, correction codes 5 to 8): the shipped type tables hold exactly these.
SALES_TYPE_CODES = {"000", "WDT", "EXP", "DPK", "DPKa", "ZVP", "SOOT", "SOOU", "WTT", "WNT", "IMP", "IMPa", "IMT",
                    "DTUn", "SPIN", "ZWRK", "WNST", "WNPS"}
PURCHASE_TYPE_CODES = {str(d) for d in range(1, 9)}


def statement_layouts(group_width, name_width, position_width, position_name_width, previous_first):
    """The groups and positions layouts of a profit-and-loss template."""
    groups = [("GSYMB", "s", group_width), ("GNAZWA", "s", name_width), ("GOPIS", "s", 40), ("GKWOTA", "f", 0),
              ("GKWOTABO", "f", 0), ("GOBLICZ", "s", 15)]
    amounts = [("PKWOTA", "f", 0), ("PKWOTABO", "f", 0)]
    if previous_first:
        amounts.reverse()
    positions = [("PSYMBP", "s", position_width), ("PSYMBG", "s", group_width), ("PSYMBPBO", "s", position_width),
                 ("PNAZWA", "s", position_name_width), ("PFORMULA", "s", 240)] + amounts + [("Przymskie", "s", 5)]
    return groups, positions


# The profit-and-loss templates: (groups table, positions table, layout arguments (None: given above), the group
# symbols the statement calculates, the groups the set holds besides).
STATEMENT_SETS = [
    ("RZiS_K_Gr", "RZiS_K_Podgr", None, list("ABCDEFGHIJKLMNOPR"), []),
    ("RZiS_P_gr", "RZiS_P_Podgr", (1, 65, 3, 80, True), list("ABCDEFGHIJKLMN"), []),
    ("RachWyn_Gr", "RachWyn_Podgr", (1, 70, 3, 80, False), list("ABCDEFGHIJK"), ["L"]),
    ("RZiS_MDG_gr", "RZiS_MDG_Podgr", (4, 200, 4, 200, True),
     ["AI", "AII", "A", "BI1", "BI2", "BI", "BII", "B", "C", "D", "E", "F"], []),
    ("RZiS_OND_gr", "RZiS_OND_Podgr", (4, 200, 4, 200, True),
     ["AI", "A", "BI1", "BI2", "BI", "B", "C", "D", "E", "EI", "EII"], []),
    # The annex profit-and-loss statements.
    ("Z1_Inne_RZiS_K_gr", "Z1_Inne_RZiS_K_podgr", (1, 65, 3, 80, True), list("ABCDEFGHIJKLMNO"), []),
    ("Z1_Inne_RZiS_P_gr", "Z1_Inne_RZiS_P_podgr", (1, 65, 3, 80, True), list("ABCDEFGHIJKL"), []),
    ("Z4_Mikro_RZiS_gr", "Z4_Mikro_RZiS_podgr", (1, 65, 3, 80, True), list("ABCDEFG"), []),
    ("Z5_Male_RZiS_K_gr", "Z5_Male_RZiS_K_podgr", (1, 65, 3, 80, True), list("ABCDEFGHIJKL"), []),
    ("Z5_Male_RZiS_P_gr", "Z5_Male_RZiS_P_podgr", (1, 65, 3, 80, True), list("ABCDEFGHIJ"), []),
    ("Z6_OP_RZiS_gr", "Z6_OP_RZiS_podgr", (1, 65, 3, 80, True), list("ABCDEFGHIJKLMNO"), []),
]
for _groups, _positions, _args, _symbols, _extra in STATEMENT_SETS:
    if _args is not None:
        LAYOUTS[_groups], LAYOUTS[_positions] = statement_layouts(*_args)

# The formula templates of the annex balance sheets (annex 5's with an ID key before SYMB).
ANNEX_TEMPLATES = ["Z1_Inne_Bil_Form", "Z4_Mikro_Bil_Form", "Z5_Male_Bil_Form", "Z6_OP_Bil_Form"]
LAYOUTS["Z1_Inne_Bil_Form"] = [("SYMB", "s", 20), ("WIERSZ", "i", 0), ("OPIS", "s", 200), ("FORMULA", "s", 255)]
LAYOUTS["Z4_Mikro_Bil_Form"] = [("SYMB", "s", 10), ("WIERSZ", "i", 0), ("OPIS", "s", 120), ("FORMULA", "s", 255)]
LAYOUTS["Z5_Male_Bil_Form"] = [("ID", "i", 0)] + LAYOUTS["Z4_Mikro_Bil_Form"]
LAYOUTS["Z6_OP_Bil_Form"] = LAYOUTS["Z4_Mikro_Bil_Form"]

CHART_LAYOUT = [("SYMBOL", "s", 20), ("NAZWA", "s", 80), ("STANWN", "f", 0), ("STANMA", "f", 0),
                ("OSTDATA", "s", 10), ("OSTDOW", "s", 15), ("GRP", "s", 2), ("Nrmaski", "i", 0)]
LAYOUTS["Kontaqj1"] = CHART_LAYOUT
LAYOUTS["Kontaqj2"] = CHART_LAYOUT

CHARTS = ("Kontaqj1", "Kontaqj2")

# The mask texts by number, as the data module shows them for the class masks of a year.
MASK_TEXTS = {0: "999-XXXXXXXXXXXXXXXX", 1: "999-99-XXXXXXXXXXXXX", 2: "999-99-99-XXXXXXXXXX"}

# The mask number of every account class in a new year (its class-mask table starts with mask 0 throughout),
# so a shipped account must fit this mask as well as its own.
CLASS_MASKS = {str(d): 0 for d in range(10)}

# Account types the program itself assigns: new analytic accounts get "00", new synthetic accounts "01".
BUILT_IN_TYPES = ("00", "01")

# Account prefixes of the year parameters a new year starts with: fixed assets, cash, bank, customers,
# suppliers, input VAT, output VAT, purchase settlement, cost settlement. Both charts must hold them.
DEFAULT_PREFIXES = ("010", "100", "130", "200", "201", "223", "224", "300", "490")

# The posting window's account lists carry 50 characters of an account's name: a shipped name fits them.
LIST_NAME_WIDTH = 50

# The analytics summary adds class-4 accounts below "470" as costs by type and "490" apart.
COST_BY_TYPE_LIMIT = "470"
COST_SETTLEMENT = "490"

VOIVODESHIPS = {
    "dolnośląskie", "kujawsko-pomorskie", "lubelskie", "lubuskie", "łódzkie", "małopolskie", "mazowieckie",
    "opolskie", "podkarpackie", "podlaskie", "pomorskie", "śląskie", "świętokrzyskie", "warmińsko-mazurskie",
    "wielkopolskie", "zachodniopomorskie",
}

# Number of tax offices in the official code list (KodyUrzedowSkarbowych_v4-0E.xsd) that KodyUST.csv is
# generated from; re-generating from a newer list means updating this figure.
TAX_OFFICE_COUNT = 400

DIGITS = set("0123456789")
SYMBOL_CHARS = DIGITS | set("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
INT32 = (-2**31, 2**31 - 1)
INT_RE = re.compile(r"-?[0-9]+")
FLOAT_RE = re.compile(r"-?[0-9]+(\.[0-9]+)?")


class Table:
    """One CSV file read strictly: its field names and its rows as {field: value}, with their line numbers."""

    def __init__(self, name, fields, rows):
        self.name = name
        self.fields = fields
        self.rows = rows  # [(line number, {field: text})]


class Checker:
    def __init__(self, folder):
        self.folder = folder
        self.errors = []
        self.tables = {}

    def error(self, table, line, text):
        where = f"{table}.csv" + (f":{line}" if line else "")
        self.errors.append(f"{where}: {text}")

    # --- reading ---------------------------------------------------------------------------------------

    def split_line(self, table, lineno, line):
        """Splits one line into values; quoted values are allowed only where they are needed."""
        values, i, n = [], 0, len(line)
        while True:
            if i < n and line[i] == '"':
                j, buf = i + 1, []
                while True:
                    if j >= n:
                        self.error(table, lineno, "unterminated quoted value")
                        return None
                    if line[j] == '"':
                        if j + 1 < n and line[j + 1] == '"':
                            buf.append('"')
                            j += 2
                            continue
                        break
                    buf.append(line[j])
                    j += 1
                value = "".join(buf)
                if ";" not in value and '"' not in value:
                    self.error(table, lineno, f"needless quotes around {value!r}")
                j += 1
                if j < n and line[j] != ";":
                    self.error(table, lineno, "text after a closing quote")
                    return None
                values.append(value)
                i = j
            else:
                j = line.find(";", i)
                j = n if j < 0 else j
                value = line[i:j]
                if '"' in value:
                    self.error(table, lineno, f"a quote inside an unquoted value {value!r}")
                values.append(value)
                i = j
            if i >= n:
                return values
            i += 1  # past the ';'

    def read(self, name):
        path = os.path.join(self.folder, name + ".csv")
        try:
            with open(path, "rb") as f:
                raw = f.read()
        except OSError as e:
            self.error(name, 0, f"cannot be read: {e.strerror}")
            return None
        if raw.startswith(b"\xef\xbb\xbf"):
            self.error(name, 0, "starts with a byte-order mark")
            raw = raw[3:]
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError as e:
            self.error(name, 0, f"is not UTF-8 (byte {e.start})")
            return None
        if "\r" in text:
            self.error(name, 0, "has CR characters; line ends must be LF")
            text = text.replace("\r", "")
        if not text.endswith("\n"):
            self.error(name, 0, "does not end with a line end")
        lines = text.split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        if not lines:
            self.error(name, 0, "is empty")
            return None
        header = self.split_line(name, 1, lines[0])
        expected = [f for f, _, _ in LAYOUTS[name]]
        if header != expected:
            self.error(name, 1, f"header {';'.join(header or [])} differs from the layout {';'.join(expected)}")
            return None
        rows = []
        for lineno, line in enumerate(lines[1:], start=2):
            if line == "":
                self.error(name, lineno, "empty line")
                continue
            values = self.split_line(name, lineno, line)
            if values is None:
                continue
            if len(values) != len(header):
                self.error(name, lineno, f"{len(values)} values for {len(header)} fields")
                continue
            rows.append((lineno, dict(zip(header, values))))
        return Table(name, header, rows)

    # --- values and keys -------------------------------------------------------------------------------

    def check_values(self, table):
        layout = LAYOUTS[table.name]
        key = layout[0][0]
        seen = {}
        for lineno, row in table.rows:
            for field, kind, width in layout:
                v = row[field]
                if v != v.strip() or any(ord(c) < 32 for c in v):
                    self.error(table.name, lineno, f"{field}: blanks around or control characters in {v!r}")
                if v == "":
                    if field == key:
                        self.error(table.name, lineno, f"{field}: the key is empty")
                    continue
                if kind == "s" and len(v) > width:
                    self.error(table.name, lineno, f"{field}: {len(v)} characters, longer than {width}")
                elif kind == "i" and (not INT_RE.fullmatch(v) or not INT32[0] <= int(v) <= INT32[1]):
                    self.error(table.name, lineno, f"{field}: {v!r} is not a 32-bit integer")
                elif kind == "f" and not FLOAT_RE.fullmatch(v):
                    self.error(table.name, lineno, f"{field}: {v!r} is not a number")
            k = row[key].upper()
            if k in seen:
                self.error(table.name, lineno, f"{key}: duplicate key {row[key]!r} (first on line {seen[k]})")
            else:
                seen[k] = lineno

    # --- content ---------------------------------------------------------------------------------------

    def check_types_and_masks(self):
        types = self.tables.get("Konta_typ")
        if types:
            codes = {r["GRP"] for _, r in types.rows}
            for lineno, r in types.rows:
                if not re.fullmatch(r"[0-9]{2}", r["GRP"]) or not r["NazwaGRP"]:
                    self.error("Konta_typ", lineno, f"type {r['GRP']!r} needs two digits and a name")
            for code in BUILT_IN_TYPES:
                if code not in codes:
                    self.error("Konta_typ", 0, f"type {code} that the program assigns to new accounts is missing")
        masks = self.tables.get("Konta_maski")
        if masks:
            found = {}
            for lineno, r in masks.rows:
                if INT_RE.fullmatch(r["NrMaski"]):
                    found[int(r["NrMaski"])] = r["Maska"]
            for number, text in MASK_TEXTS.items():
                if found.get(number) != text:
                    self.error("Konta_maski", 0, f"mask {number} must read {text!r}, found {found.get(number)!r}")
            for number in found:
                if number not in MASK_TEXTS:
                    self.error("Konta_maski", 0, f"mask {number} has no text the program can show")

    @staticmethod
    def fits_mask(symbol, mask):
        """True when the symbol has the shape of the mask: '9' a digit, '-' itself, and the 'X' tail after the
        last '-' at most as long as the mask's tail, made of digits and letters A-Z (it may be empty)."""
        fixed_len = mask.rfind("-") + 1
        fixed, tail = mask[:fixed_len], mask[fixed_len:]
        if len(symbol) < fixed_len:
            return False
        for s, m in zip(symbol, fixed):
            if (m == "9" and s not in DIGITS) or (m == "-" and s != "-") or (m == "X" and s not in SYMBOL_CHARS):
                return False
        rest = symbol[fixed_len:]
        return len(rest) <= len(tail) and all(c in SYMBOL_CHARS for c in rest)

    def check_charts(self):
        types = {r["GRP"] for _, r in self.tables["Konta_typ"].rows} if "Konta_typ" in self.tables else set()
        masks = {}
        if "Konta_maski" in self.tables:
            for _, r in self.tables["Konta_maski"].rows:
                if INT_RE.fullmatch(r["NrMaski"]):
                    masks[int(r["NrMaski"])] = r["Maska"]
        synth = {}
        if "Kontsyntqj" in self.tables:
            for lineno, r in self.tables["Kontsyntqj"].rows:
                s = r["SSYMBOL"]
                if len(s) != 3 or not set(s) <= DIGITS:
                    self.error("Kontsyntqj", lineno, f"synthetic symbol {s!r} must be three digits")
                if not r["SNAZWA"]:
                    self.error("Kontsyntqj", lineno, f"synthetic account {s} has no name")
                if r["GRP"] not in types:
                    self.error("Kontsyntqj", lineno, f"synthetic account {s}: type {r['GRP']!r} is not in Konta_typ")
                synth[s] = r
        used = set()
        names = {}  # symbol -> (chart, NAZWA, GRP) of its first appearance
        for chart in CHARTS:
            table = self.tables.get(chart)
            if table is None:
                continue
            symbols = {r["SYMBOL"] for _, r in table.rows}
            for lineno, r in table.rows:
                sym = r["SYMBOL"]
                err = lambda text: self.error(chart, lineno, f"{sym}: {text}")
                if not r["NAZWA"]:
                    err("account without a name")
                elif len(r["NAZWA"]) > LIST_NAME_WIDTH:
                    err(f"name longer than the {LIST_NAME_WIDTH} characters the account lists show")
                for field in ("STANWN", "STANMA"):
                    if r[field] == "" or not FLOAT_RE.fullmatch(r[field]) or float(r[field]) != 0.0:
                        err(f"{field} must be 0 in a template (balance {r[field]!r})")
                for field in ("OSTDATA", "OSTDOW"):
                    if r[field]:
                        err(f"{field} must be empty in a template")
                if r["GRP"] not in types:
                    err(f"type {r['GRP']!r} is not in Konta_typ")
                number = int(r["Nrmaski"]) if INT_RE.fullmatch(r["Nrmaski"]) else None
                if number not in masks:
                    err(f"mask number {r['Nrmaski']!r} is not in Konta_maski")
                elif not self.fits_mask(sym, masks[number]):
                    err(f"does not fit its mask {number} {masks[number]!r}")
                class_mask = MASK_TEXTS[CLASS_MASKS[sym[0]]] if sym[:1] in CLASS_MASKS else None
                if class_mask is None or not self.fits_mask(sym, class_mask):
                    err(f"does not fit the mask of its account class {class_mask!r}")
                if len(sym) < 4 or sym[3] != "-":
                    continue  # the shape errors above already say why
                syn = synth.get(sym[:3])
                used.add(sym[:3])
                if syn is None:
                    err(f"synthetic account {sym[:3]} is not in Kontsyntqj")
                else:
                    if r["GRP"] != syn["GRP"]:
                        err(f"type {r['GRP']} differs from its synthetic account's type {syn['GRP']}")
                    if sym == sym[:4] and r["NAZWA"] != syn["SNAZWA"]:
                        err(f"name differs from the synthetic account's name {syn['SNAZWA']!r}")
                if sym[:4] not in symbols:
                    err(f"the account {sym[:4]} of its synthetic account is missing from the chart")
                if sym[0] == "4" and not (sym[:3] < COST_BY_TYPE_LIMIT or sym[:3] == COST_SETTLEMENT):
                    err(f"class-4 accounts must lie below {COST_BY_TYPE_LIMIT} or be {COST_SETTLEMENT}")
                first = names.setdefault(sym, (chart, r["NAZWA"], r["GRP"]))
                if first[0] != chart and (first[1], first[2]) != (r["NAZWA"], r["GRP"]):
                    err(f"name or type differs from the same account in {first[0]}")
            for prefix in DEFAULT_PREFIXES:
                if prefix + "-" not in symbols:
                    self.error(chart, 0, f"the default account {prefix}- is missing")
        for s in synth:
            if s not in used and all(c in self.tables for c in CHARTS):
                self.error("Kontsyntqj", 0, f"synthetic account {s} is used by neither chart")

    def check_postal_codes(self):
        table = self.tables.get("Miastau")
        if not table:
            return
        for lineno, r in table.rows:
            if not re.fullmatch(r"[0-9]{2}-[0-9]{3}", r["KOD"]):
                self.error("Miastau", lineno, f"postal code {r['KOD']!r} is not NN-NNN")
            for field in ("POCZTA", "POWIAT"):
                if not r[field]:
                    self.error("Miastau", lineno, f"{r['KOD']}: {field} is empty")
            if r["WOJEW"] not in VOIVODESHIPS:
                self.error("Miastau", lineno, f"{r['KOD']}: {r['WOJEW']!r} is not a voivodeship")

    def check_tax_offices(self):
        table = self.tables.get("KodyUST")
        if not table:
            return
        for lineno, r in table.rows:
            if not re.fullmatch(r"[0-9]{4}", r["Kodus"]):
                self.error("KodyUST", lineno, f"tax-office code {r['Kodus']!r} is not four digits")
            if "URZĄD SKARBOWY" not in r["Nazwaurzskarb"]:
                self.error("KodyUST", lineno, f"{r['Kodus']}: {r['Nazwaurzskarb']!r} is not a tax-office name")
        if len(table.rows) != TAX_OFFICE_COUNT:
            self.error("KodyUST", 0, f"{len(table.rows)} tax offices, the official list has {TAX_OFFICE_COUNT}")

    # --- statement templates ------------------------------------------------------------------------------

    def check_statement_sets(self):
        for groups_name, positions_name, _, calculated, extra in STATEMENT_SETS:
            groups = self.tables.get(groups_name)
            positions = self.tables.get(positions_name)
            if groups is None or positions is None:
                continue
            symbols = [r["GSYMB"] for _, r in groups.rows]
            if sorted(symbols) != sorted(calculated + extra):
                self.error(groups_name, 0, f"groups {symbols} are not those of the statement")
            for lineno, r in positions.rows:
                if r["PSYMBG"] not in symbols:
                    self.error(positions_name, lineno, f"{r['PSYMBP']}: no group {r['PSYMBG']!r}")
                for term in re.findall(r"\[([^\]]*)\]", r["PFORMULA"]):
                    if not re.fullmatch(r"[+-]?(SAL|SWN|SMA|OWN|OMA) ?([0-9]{3}(-[0-9A-Z]+)?|[0-9]{1,2})", term):
                        self.error(positions_name, lineno, f"{r['PSYMBP']}: bad term [{term}]")

    # --- annex formula templates ------------------------------------------------------------------------

    def check_annex_templates(self):
        for name in ANNEX_TEMPLATES:
            table = self.tables.get(name)
            if table is None:
                continue
            rows = set()
            for lineno, r in table.rows:
                if r["WIERSZ"] in rows:
                    self.error(name, lineno, f"row {r['WIERSZ']} twice")
                rows.add(r["WIERSZ"])
                if not re.fullmatch(r"(\[[^\[\]]*\])+", r["FORMULA"]):
                    self.error(name, lineno, f"{r['SYMB']}: text outside the terms")
                for term in re.findall(r"\[([^\]]*)\]", r["FORMULA"]):
                    if not re.fullmatch(r"[+-]?(SAL|SWN|SMA|OWN|OMA)[0-9]{1,3}(-[0-9A-Z]+)?", term):
                        self.error(name, lineno, f"{r['SYMB']}: bad term [{term}]")

    # --- transaction types ------------------------------------------------------------------------------

    def check_transaction_types(self):
        for name, field, codes in (("Typ_sprzedaz", "TYPSPRZ", SALES_TYPE_CODES),
                                   ("Typ_Zakupy", "TYPZAK", PURCHASE_TYPE_CODES)):
            table = self.tables.get(name)
            if table is None:
                continue
            present = {r[field] for _, r in table.rows}
            for code in sorted(codes - present):
                self.error(name, 0, f"code {code} missing")
            for code in sorted(present - codes):
                self.error(name, 0, f"unknown code {code}")
            for lineno, r in table.rows:
                if not r["OPIS"]:
                    self.error(name, lineno, f"{r[field]}: no description")

    # --- all -------------------------------------------------------------------------------------------

    def run(self):
        present = {f[:-4] for f in os.listdir(self.folder) if f.endswith(".csv")}
        for extra in sorted(present - set(LAYOUTS)):
            self.error(extra, 0, "is not a known shipped table")
        for name in LAYOUTS:
            table = self.read(name)
            if table is not None:
                self.check_values(table)
                self.tables[name] = table
        self.check_types_and_masks()
        self.check_charts()
        self.check_postal_codes()
        self.check_tax_offices()
        self.check_statement_sets()
        self.check_annex_templates()
        self.check_transaction_types()
        return self.errors


def check_folder(folder):
    """Returns the list of faults found in the CSV files of the folder (empty when all is well)."""
    return Checker(folder).run()


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print(__doc__, file=sys.stderr)
        return 2
    checker = Checker(argv[1])
    errors = checker.run()
    for e in errors:
        print(e)
    counts = ", ".join(f"{n} {len(t.rows)}" for n, t in checker.tables.items())
    print(f"{'FAILED' if errors else 'OK'}: {len(errors)} faults; rows: {counts}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
