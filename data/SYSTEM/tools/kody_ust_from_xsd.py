#!/usr/bin/env python3
"""Writes KodyUST.csv, the shipped list of tax offices, from the official dictionary of tax-office codes.

The source is the finance ministry's schema of tax-office codes (KodyUrzedowSkarbowych_v4-0E.xsd, simple type
TKodUS): every xsd:enumeration gives one office, its value the four-digit code (Kodus) and its
xsd:documentation the office's name (Nazwaurzskarb). Rows keep the schema's order (ascending codes).

Usage: kody_ust_from_xsd.py <KodyUrzedowSkarbowych.xsd> <output KodyUST.csv>
Standard library only.
"""

import sys
import xml.etree.ElementTree as ET

XSD = "{http://www.w3.org/2001/XMLSchema}"


def offices(xsd_path):
    """Returns [(code, name)] of the schema's enumeration, in its order."""
    rows = []
    for enum in ET.parse(xsd_path).getroot().iter(XSD + "enumeration"):
        doc = enum.find(f"{XSD}annotation/{XSD}documentation")
        code = enum.get("value", "")
        name = " ".join((doc.text or "").split()) if doc is not None else ""
        if not name:
            raise SystemExit(f"{xsd_path}: tax office {code!r} has no name")
        rows.append((code, name))
    if not rows:
        raise SystemExit(f"{xsd_path}: no tax offices found")
    return rows


def cell(value):
    """A value as the shipped CSV files write it: quoted only when it holds ';' or '"'."""
    if ";" in value or '"' in value:
        return '"' + value.replace('"', '""') + '"'
    return value


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    rows = offices(argv[1])
    with open(argv[2], "w", encoding="utf-8", newline="") as out:
        out.write("Kodus;Nazwaurzskarb\n")
        for code, name in rows:
            out.write(f"{cell(code)};{cell(name)}\n")
    print(f"{argv[2]}: {len(rows)} tax offices")


if __name__ == "__main__":
    main(sys.argv)
