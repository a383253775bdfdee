"""Checks an .xlsx package as a spreadsheet program would need it: every
entry passes its check sum, every XML part parses, and in every worksheet the
rows and the cells of each row come in ascending order without repeats.
Prints what fails and exits 1.  Usage: python3 comprobar.py FILE.xlsx"""
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"


def col(ref):
    n = 0
    for ch in re.match(r"[A-Z]+", ref).group(0):
        n = n * 26 + ord(ch) - 64
    return n


errors = []
with zipfile.ZipFile(sys.argv[1]) as z:
    bad = z.testzip()
    if bad:
        errors.append("bad check sum: " + bad)
    for name in z.namelist():
        if not (name.endswith(".xml") or name.endswith(".rels")):
            continue
        try:
            root = ET.fromstring(z.read(name))
        except ET.ParseError as e:
            errors.append(f"{name}: {e}")
            continue
        if root.tag != MAIN + "worksheet":
            continue
        last_row = 0
        for row in root.iter(MAIN + "row"):
            r = int(row.get("r", last_row + 1))
            if r <= last_row:
                errors.append(f"{name}: row {r} out of order")
            last_row = r
            last_col = 0
            for c in row.findall(MAIN + "c"):
                ref = c.get("r")
                k = col(ref) if ref else last_col + 1
                if k <= last_col:
                    errors.append(f"{name}: cell {ref} out of order")
                if ref and int(re.search(r"\d+", ref).group(0)) != r:
                    errors.append(f"{name}: cell {ref} in row {r}")
                last_col = k
if errors:
    print("\n".join(errors))
    sys.exit(1)
