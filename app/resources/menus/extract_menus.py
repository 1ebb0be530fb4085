#!/usr/bin/env python3
"""Turns the source tables of the menu descriptions into data/menus.txt.

usage: extract_menus.py SOURCE --menus LIST [OUTPUT]

SOURCE is the Markdown text that holds the source tables. Each menu there
starts with a line 'Menu <id>, title "<title>".' (or 'Menu <id>, empty
title.', or 'Menu <id>, title the single character 0xNN.'), may say 'The
record's "id" is N' and 'The record's "count" is N' where those keys differ
from the id and the number of items, says 'It has no items' when it has
none, and is otherwise followed by a table whose header row begins "| # |":
"| # | Kind | Title | Command | Shortcut |" for menus of commands, "| # |
Title |" or "| # | Kind | Title |" for lists. A kind is line, sep, sub or
blank (a list entry); a sub-menu's command cell reads "menu <id>"; a
shortcut cell is a key, optionally followed by the modifier in parentheses
("N (2304)"), 256 being the default.

LIST names the menus to take, as numbers and ranges: "13-23,128,2100".
The result (UTF-8, written to OUTPUT or to the standard output) is the part
of the data file that generate_menus.py reads for those menus. Every row is
checked (numbering without gaps, the cells each kind needs); on any fault the
run names it and fails without writing. This was run to make the data file;
keep it to check the file against the source tables, never to edit by hand.
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from data_lines import SourceError, cells, integer, quoted, run_extractor  # noqa: E402

HEADER = '''\
# The menu descriptions, UTF-8, looked up by menu number.
#
# menu <number> title "<text>" id I count C items N
#     a menu with its keys in this order; "id" and "count" are the values the
#     description gives for those keys (the number and the item count, but
#     for a few menus), "items" the number of item lines that follow, first
#     to last, one line each, numbered from 1 in that order:
# line "<title>" command K shortcut "<key>" modifier M
#     an item that sends command K, with its key ("" for none) and modifier
#     bits (0x100 Command, 0x200 Shift, 0x800 Option, 0x1000 Control);
# sep
#     a separator;
# sub "<title>" menu S
#     an item opening the described menu S;
# entry "<title>"
#     an entry of a list, without a kind.
#
# Texts are in double quotes; inside them every character stands for itself
# except the escapes \\" \\\\ and \\uXXXX (a character by its code, for the
# control characters that a title may hold).
'''

MENU_LINE = re.compile(r'Menu (\d+), (?:title "((?:[^"\\]|\\.)*)"\.|empty title\.|'
                       r'title the single character 0x([0-9A-Fa-f]{2})\.)')
RECORD_ID = re.compile(r'The record\'s "id" is (\d+)')
RECORD_COUNT = re.compile(r'The record\'s "count" is (\d+)|its "count" (\d+)')
SHORTCUT = re.compile(r'(\S)(?: \((\d+)\))?')
DEFAULT_MODIFIER = 256


def title_of(cell):
    if cell == '-':
        return '-'
    if len(cell) < 2 or cell[0] != '"' or cell[-1] != '"':
        raise SourceError(f'title {cell} is not between double quotes')
    return cell[1:-1]


def read_item(columns, row, position):
    """The data line of one table row."""
    values = dict(zip(columns, cells(row)))
    if len(values) != len(columns):
        raise SourceError('a row with too few cells')
    if values['#'] != str(position):
        raise SourceError(f'numbered {values["#"]} at position {position}')
    kind = values.get('Kind', '')
    title = values.get('Title', '')
    if kind == 'sep':
        if title or values.get('Command') or values.get('Shortcut'):
            raise SourceError('a separator with a title, command or key')
        return 'sep'
    if kind == '':
        if values.get('Command') or values.get('Shortcut'):
            raise SourceError('a list entry with a command or key')
        return 'entry ' + quoted(title_of(title))
    if kind == 'sub':
        match = re.fullmatch(r'menu (\d+)', values.get('Command', ''))
        if not match or values.get('Shortcut'):
            raise SourceError('a sub-menu item reads "menu <id>" with no key')
        return f'sub {quoted(title_of(title))} menu {match.group(1)}'
    if kind == 'line':
        if 'Command' not in values:
            raise SourceError('a command item in a table without commands')
        command = integer(values['Command'])
        key, modifier = '', DEFAULT_MODIFIER
        if values['Shortcut']:
            match = SHORTCUT.fullmatch(values['Shortcut'])
            if not match:
                raise SourceError(f'shortcut "{values["Shortcut"]}" does not read')
            key = match.group(1)
            modifier = int(match.group(2) or DEFAULT_MODIFIER)
        return f'line {quoted(title_of(title))} command {command} shortcut {quoted(key)} modifier {modifier}'
    raise SourceError(f'kind "{kind}" is none of line, sep, sub or blank')


def extract(lines, wanted):
    found = {}
    starts = [i for i, line in enumerate(lines) if MENU_LINE.match(line)]
    for n, start in enumerate(starts):
        match = MENU_LINE.match(lines[start])
        menu_id = int(match.group(1))
        if menu_id not in wanted:
            continue
        where = f'menu {menu_id}'
        if menu_id in found:
            raise SourceError(f'{where}: given twice')
        if match.group(3):
            title = chr(int(match.group(3), 16))
        else:
            title = match.group(2) or ''
        # The menu runs to the next menu or the next heading.
        end = starts[n + 1] if n + 1 < len(starts) else len(lines)
        for i in range(start + 1, end):
            if lines[i].startswith('#') or lines[i].startswith('**'):
                end = i
                break
        block = lines[start:end]
        text = ' '.join(block)
        record_id = int(RECORD_ID.search(text).group(1)) if RECORD_ID.search(text) else menu_id
        counted = RECORD_COUNT.search(text)
        header = next((i for i, line in enumerate(block) if line.startswith('| # |')), None)
        items = []
        if header is None:
            if 'It has no items' not in text:
                raise SourceError(f'{where}: no table of items')
        else:
            columns = cells(block[header])
            i = header + 2  # the header and its rule
            while i < len(block) and block[i].startswith('|'):
                try:
                    items.append(read_item(columns, block[i], len(items) + 1))
                except SourceError as e:
                    raise SourceError(f'{where}, row {len(items) + 1}: {e}') from None
                i += 1
        count = int(next(g for g in counted.groups() if g)) if counted else len(items)
        head = f'menu {menu_id} title {quoted(title)} id {record_id} count {count} items {len(items)}'
        found[menu_id] = [head] + items
    missing = sorted(wanted - set(found))
    if missing:
        raise SourceError('not in the source: ' + ', '.join(map(str, missing)))
    return found


def main(argv):
    return run_extractor(argv, __doc__, '--menus', HEADER, extract)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
