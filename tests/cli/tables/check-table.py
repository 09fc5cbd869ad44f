#!/usr/bin/env python3
"""Reads a table that stvor-cli wrote (standard input) with Python's csv
module and checks it against the leading-line formulas in Python's own
floating point: every record as wide as the header, "result" and "status"
last, as many records as the input had, and each result the formula's value
to one decimal (or a fault where the formula divides by zero).

    check-table.py COMMAND MARK DELIMITER COLUMNS RECORDS
COLUMNS: the operands' columns in the output, from 0, separated by ",".
"""
import csv
import io
import sys

command, mark, delimiter, columns, records = sys.argv[1:6]
columns = [int(c) for c in columns.split(",")]
text = sys.stdin.buffer.read().decode("utf-8")  # fails unless UTF-8
text = text.removeprefix("\ufeff")
rows = list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter, strict=True))
header, body = rows[0], rows[1:]
assert header[-2:] == ["result", "status"], header
for row in rows:
    assert len(row) == len(header), (len(row), len(header), row)
assert len(body) == int(records), (len(body), records)


def spacing(d, a, p):
    return d * d / (p * (3.44 / a) - d)


def angle(rear, eye, x, front, d):
    return ((rear - eye) / (d + x) - (front - eye) / x - 0.063 * d) * 3.44


formula = {"spacing": spacing, "angle": angle}[command]
for row in body:
    operands = [float(row[c].replace(mark, ".")) for c in columns]
    try:
        value = formula(*operands)
    except ZeroDivisionError:
        assert row[-2] == "" and "division by zero" in row[-1], row
        continue
    shown = f"{value:.1f}".replace(".", mark)
    assert row[-1] == "ok" and row[-2] == shown, (row, shown)
print(f"{len(body)} records checked")
