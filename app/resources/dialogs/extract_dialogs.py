#!/usr/bin/env python3
"""Turns the source tables of the dialog descriptions into data/dialogs.txt.

usage: extract_dialogs.py SOURCE --dialogs LIST [OUTPUT]

SOURCE is the Markdown text that holds the source tables. Each dialog there is
one line "Dialog <id>, title "<title>": left L, top T, width W, height H;
hScale X, vScale Y; convert true|false; count C; E entries in "items"."
followed by a table whose header row begins "| Item | Kind | Title |" and
whose rows give, per entry in array order, the item number (blank for a tab
begin), the kind ("<number> <label>"), the title in double quotes (blank where
empty or where the kind has no title), the rectangle (blank where the entry
has none) and the other keys ("tab 5; hOffset 0; vOffset -62", "marks true",
"offset 90", "box 7", "title: bytes 97 05 (...)").

LIST names the dialogs to take, as numbers and ranges: "900-910,1201,1202".
The result (UTF-8, written to OUTPUT or to the standard output) is the part of
the data file that generate_dialogs.py reads for those dialogs. Everything
read is checked against the dialog line (entries and kinds); on any
disagreement the run names it and fails without writing. This was run to make
the data file; keep it to check the file against the source tables, never to
edit by hand. Layout corrections are made in the data file afterwards, each
with its one-line reason; the numbers answered with another dialog's
description and the layouts of our own follow the extracted dialogs there.
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from mac_roman import from_mac_roman  # noqa: E402
from data_lines import SourceError, cells, integer, quoted, run_extractor  # noqa: E402

HEADER = '''\
# The dialog descriptions, UTF-8, looked up by number.
#
# dialog <id> title "<text>" count C left L width W top T height H
#        hScale X vScale Y convert true|false items N
#     a dialog with its ten keys, in this order; "items" is the number of
#     entries that follow, in array order, one line each:
# item <key> <value> ...
#     an entry with exactly the keys it holds, among index, title, type,
#     left, width, top, height, tab, hOffset, vOffset, marks, offset and box.
# dialog <id> as <other>
#     a number answered with the description of <other>, a dialog that
#     gives its own keys and entries.
#
# Texts are in double quotes; inside them every character stands for itself
# except the escapes \\" \\\\ and \\uXXXX (a character by its code, for the
# control characters that a title may hold). Integers are decimal, scales
# decimal fractions, flags true or false. A line that departs from the
# source layout is preceded by a comment line giving the reason.
'''

DIALOG_LINE = re.compile(
    r'Dialog (\d+), title "((?:[^"\\]|\\.)*)": left (-?\d+), top (-?\d+), width (-?\d+), height (-?\d+); '
    r'hScale ([0-9.]+), vScale ([0-9.]+); convert (true|false); count (\d+); (\d+) entr(?:y|ies) in "items"')
TABLE_HEADER = re.compile(r'\| Item \| Kind \| Title \| Left \| Top \| Width \| Height \| Other keys \|')
KIND = re.compile(r'(\d+) [a-z -]+')
TITLE_BYTES = re.compile(r'title: bytes? ((?:[0-9A-F]{2} ?)+)\(.*\)')

# Kinds whose entries hold no "title" key.
NO_TITLE_KINDS = {14, 16, 17, 18, 19}



def read_entry(row):
    """The (key, value text) pairs of one table row, in the data file's order."""
    item, kind, title, left, top, width, height, other = cells(row)[:8]
    match = KIND.fullmatch(kind)
    if not match:
        raise SourceError(f'kind "{kind}" does not read')
    kind_number = int(match.group(1))
    keys = {}
    if item:
        keys['index'] = str(integer(item))
    if kind_number not in NO_TITLE_KINDS:
        if title:
            if len(title) < 2 or title[0] != '"' or title[-1] != '"':
                raise SourceError(f'title {title} is not between double quotes')
            keys['title'] = quoted(title[1:-1])
        else:
            keys['title'] = '""'
    keys['type'] = str(kind_number)
    rectangle = [left, width, top, height]
    if any(rectangle):
        if not all(rectangle):
            raise SourceError('a rectangle with a blank side')
        for name, value in zip(('left', 'width', 'top', 'height'), rectangle):
            keys[name] = str(integer(value))
    for part in filter(None, (p.strip() for p in other.split(';'))):
        by_bytes = TITLE_BYTES.fullmatch(part)
        if by_bytes:
            keys['title'] = quoted(from_mac_roman(bytes.fromhex(by_bytes.group(1))))
            continue
        name, _, value = part.partition(' ')
        if name in ('tab', 'hOffset', 'vOffset', 'offset', 'box'):
            keys[name] = str(integer(value))
        elif name == 'marks' and value in ('true', 'false'):
            keys[name] = value
        else:
            raise SourceError(f'other key "{part}" does not read')
    order = ['index', 'title', 'type', 'left', 'width', 'top', 'height',
             'tab', 'hOffset', 'vOffset', 'marks', 'offset', 'box']
    return [(name, keys[name]) for name in order if name in keys]


def extract(lines, wanted):
    found = {}
    i = 0
    while i < len(lines):
        match = DIALOG_LINE.match(lines[i])
        i += 1
        if not match or int(match.group(1)) not in wanted:
            continue
        dialog_id = int(match.group(1))
        where = f'dialog {dialog_id}'
        if dialog_id in found:
            raise SourceError(f'{where}: given twice')
        (title, left, top, width, height, h_scale, v_scale, convert, count, expected) = match.groups()[1:]
        while i < len(lines) and not TABLE_HEADER.match(lines[i]):
            if DIALOG_LINE.match(lines[i]):
                raise SourceError(f'{where}: no table of entries')
            i += 1
        i += 2  # the header and its rule
        entries = []
        while i < len(lines) and lines[i].startswith('|'):
            try:
                entries.append(read_entry(lines[i]))
            except SourceError as e:
                raise SourceError(f'{where}, row {len(entries) + 1}: {e}') from None
            i += 1
        if len(entries) != int(expected):
            raise SourceError(f'{where}: the dialog line gives {expected} entries, the table {len(entries)}')
        head = (f'dialog {dialog_id} title {quoted(title)} count {count} left {left} width {width} '
                f'top {top} height {height} hScale {h_scale} vScale {v_scale} convert {convert} '
                f'items {len(entries)}')
        body = ['item ' + ' '.join(f'{k} {v}' for k, v in entry) for entry in entries]
        found[dialog_id] = [head] + body
    missing = sorted(wanted - set(found))
    if missing:
        raise SourceError('not in the source: ' + ', '.join(map(str, missing)))
    return found


def main(argv):
    return run_extractor(argv, __doc__, '--dialogs', HEADER, extract)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
