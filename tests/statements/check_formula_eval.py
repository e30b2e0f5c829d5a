#!/usr/bin/env python3
"""Runs `formula_fuzz --eval-each` over every case of the golden file (one process) and compares its output.

The golden file holds cases separated by blank lines; a case is a line `eval "FORMULA"` (the scenario files'
quoting: \\" \\\\ \\r \\n \\t) followed by the exact lines the program must print. Lines starting with # are comments.

Usage: check_formula_eval.py <formula_fuzz> <golden file>
"""

import subprocess
import sys


def unquote(text):
    assert text.startswith('"') and text.endswith('"'), text
    out, i, body = [], 0, text[1:-1]
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            i += 1
            out.append({"r": "\r", "n": "\n", "t": "\t"}.get(body[i], body[i]))
        else:
            out.append(c)
        i += 1
    return "".join(out)


def cases(path):
    block = []
    with open(path, encoding="utf-8") as f:
        for line in f.read().split("\n") + [""]:
            if line.startswith("#"):
                continue
            if line.strip() == "":
                if block:
                    yield block
                block = []
            else:
                block.append(line)


def main():
    program, golden = sys.argv[1], sys.argv[2]
    failures = 0
    count = 0
    blocks = list(cases(golden))
    for block in blocks:
        assert block[0].startswith("eval "), block[0]
    formulas = [unquote(block[0][5:]) for block in blocks]
    out = subprocess.run([program, "--eval-each", *formulas], capture_output=True, check=True).stdout.decode("utf-8")
    outputs = out.split("--\n")
    assert outputs[-1] == "" and len(outputs) == len(blocks) + 1, f"{len(outputs) - 1} outputs for {len(blocks)} formulas"
    for block, got in zip(blocks, outputs):
        expected = "\n".join(block[1:]) + "\n"
        count += 1
        if got != expected:
            failures += 1
            print(f"{block[0]}\n--- expected\n{expected}--- got\n{got}")
    print(f"{count} formulas, {failures} differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
