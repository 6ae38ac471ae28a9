#!/usr/bin/python3
"""The engine's workbook files checked by an independent reader (Debian's python3-openpyxl).

    check_workbooks.py --sheetctl SHEETCTL --tests PLATFORM_TESTS --work DIR

1. Round trips: the files of make_fixtures.py (written by openpyxl or part by part) are loaded
   and saved by `sheetctl roundtrip`; openpyxl must find in the saved file what it finds in the
   original: values, formulas, merges, sizes, formats, names, breaks, links, pictures, view,
   page setup, tab order and kinds. Where the original leaves something unsaid (no cached
   value, no page setup) the saved file may say it. A macro project comes back byte for byte.
2. The workbooks the engine's own tests write: the tests named XlsxChecked* run with
   OSTRIM_XLSX_CHECK_DIR set; each writes FILE.xlsx and FILE.json, the facts openpyxl must find
   (a subset of workbook_summary's output).
Exits 0 when everything agrees, 1 with the differences otherwise.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_fixtures  # noqa: E402
from workbook_summary import summary  # noqa: E402

# What each fixture's round trip may legitimately not keep, by path in the summary.
IGNORED = {
    # The originals have no page margins; openpyxl then reports its own defaults.
    "macros.xlsm": [("sheets", "*", "page", "margins")],
    "handmade.xlsx": [],
}
# openpyxl cannot read the strict namespaces; the engine's tests read that file.
NOT_COMPARED = {"strict.xlsx"}


def unquote_sheets(text):
    return re.sub(r"'((?:[^']|'')*)'!", lambda m: m.group(1).replace("''", "'") + "!", text)


def bracket_lone_keywords(formula):
    """A table's part named alone in single brackets ("Детали[#All]") in the double brackets
    that mean the same ("Детали[[#All]]"), the form the engine writes."""
    return re.sub(r"(?<=[\w.])\[(#[A-Za-z ]+)\]", r"[[\1]]", formula)


def normalise(s):
    """Spellings that differ but mean the same, made one."""
    for name, value in s.get("names", {}).items():
        if isinstance(value.get("value"), str):
            value["value"] = unquote_sheets(value["value"])
    for sheet in s.get("sheets", {}).values():
        page = sheet.get("page", {})
        for key in ("printArea", "titleRows", "titleColumns"):
            value = page.get(key)
            if isinstance(value, list):
                value = ",".join(value)
            if isinstance(value, str):
                # The areas of the sheet's own print settings, without the sheet and the "$".
                page[key] = re.sub(r"[^,!]*!", "", unquote_sheets(value)).replace("$", "")
        for cell in sheet.get("cells", {}).values():
            if cell.get("type") == "f" and isinstance(cell.get("value"), str):
                cell["value"] = bracket_lone_keywords(cell["value"])
            link = cell.get("link")
            if link and link["target"].startswith("#") and not link["location"]:
                link["location"], link["target"] = link["target"][1:], ""
            fill = cell.get("fill", {})
            if fill.get("pattern") == "solid":
                fill.pop("bg", None)  # a solid fill never shows its background
    return s


def ignored(path, rules):
    for rule in rules:
        if len(rule) <= len(path) and all(r == "*" or r == p for r, p in zip(rule, path)):
            return True
    return False


def same_number(a, b):
    return abs(a - b) <= 1e-6 * max(1.0, abs(a), abs(b))


def compare(expected, actual, path, diffs, rules=(), loose=False):
    """Every fact of `expected` must hold in `actual`. With `loose`, None in `expected`
    means the original left the fact unsaid."""
    if ignored(path, rules):
        return
    if loose and expected is None:
        return
    if isinstance(expected, dict):
        if not isinstance(actual, dict):
            diffs.append("%s: %r != %r" % ("/".join(map(str, path)), expected, actual))
            return
        for key, value in expected.items():
            compare(value, actual.get(key), path + (key,), diffs, rules, loose)
        return
    if isinstance(expected, list) and isinstance(actual, list) and len(expected) == len(actual):
        for i, (e, a) in enumerate(zip(expected, actual)):
            compare(e, a, path + (i,), diffs, rules, loose)
        return
    if isinstance(expected, bool) or isinstance(actual, bool):
        ok = expected is actual
    elif isinstance(expected, (int, float)) and isinstance(actual, (int, float)):
        ok = same_number(float(expected), float(actual))
    else:
        ok = expected == actual
    if not ok:
        diffs.append("%s: expected %r, found %r" % ("/".join(map(str, path)), expected, actual))


def vba_bytes(path):
    with zipfile.ZipFile(path) as z:
        for name in z.namelist():
            if name.lower().endswith("vbaproject.bin"):
                return z.read(name)
    return None


def check_round_trips(sheetctl, work, report):
    fixtures = os.path.join(work, "fixtures")
    out = os.path.join(work, "roundtrip")
    os.makedirs(out, exist_ok=True)
    make_fixtures.main(["make_fixtures.py", fixtures])
    for name in sorted(make_fixtures.FIXTURES):
        source = os.path.join(fixtures, name)
        target = os.path.join(out, name)
        run = subprocess.run([sheetctl, "roundtrip", source, target], capture_output=True, text=True)
        if run.returncode != 0:
            report.append("%s: sheetctl roundtrip failed: %s" % (name, run.stderr.strip()))
            continue
        if name in NOT_COMPARED:
            continue
        diffs = []
        original, saved = normalise(summary(source)), normalise(summary(target))
        compare(original, saved, (), diffs, IGNORED.get(name, []), True)
        # No value may appear or vanish either way.
        for sheet, facts in original["sheets"].items():
            values = lambda f: {k: c["value"] for k, c in f.get("cells", {}).items() if c["value"] is not None}
            if values(facts) != values(saved["sheets"].get(sheet, {})):
                diffs.append("the values of sheet %s differ" % sheet)
        if name.endswith(".xlsm") and vba_bytes(source) != vba_bytes(target):
            diffs.append("the macro project changed")
        report.extend("%s: %s" % (name, d) for d in diffs)
        print("round trip %-16s %s" % (name, "ok" if not diffs else "%d differences" % len(diffs)))


def check_own_files(tests, work, report):
    out = os.path.join(work, "ours")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    env = dict(os.environ, OSTRIM_XLSX_CHECK_DIR=out, QT_QPA_PLATFORM="offscreen")
    run = subprocess.run([tests, "--gtest_filter=XlsxChecked*"], env=env, capture_output=True, text=True)
    if run.returncode != 0:
        report.append("the writing tests failed:\n" + run.stdout[-3000:])
        return
    written = sorted(f for f in os.listdir(out) if f.endswith(".json"))
    if not written:
        report.append("the writing tests wrote no workbook to check")
    for facts_name in written:
        with open(os.path.join(out, facts_name), encoding="utf-8") as f:
            facts = json.load(f)
        book = os.path.join(out, facts["file"])
        diffs = []
        compare(facts["expect"], normalise(summary(book)), (), diffs)
        report.extend("%s: %s" % (facts["file"], d) for d in diffs)
        print("written    %-40s %s" % (facts["file"], "ok" if not diffs else "%d differences" % len(diffs)))


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--sheetctl", required=True)
    parser.add_argument("--tests", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args(argv[1:])
    os.makedirs(args.work, exist_ok=True)
    report = []
    check_round_trips(args.sheetctl, args.work, report)
    check_own_files(args.tests, args.work, report)
    if report:
        print("\n".join(report))
        return 1
    print("openpyxl finds what the engine wrote")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
