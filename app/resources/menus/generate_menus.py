#!/usr/bin/env python3
"""Makes the constant C++ tables of the menu descriptions.

usage: generate_menus.py DATA OUTPUT

DATA is data/menus.txt (UTF-8; its header says the format). Any fault in the
data (a missing or misplaced menu key, an unknown item line, a value of the
wrong type or out of range, an item count that disagrees, a title without a
Mac Roman form or over 255 bytes in it, a shortcut that is not one key, a
number given twice) is reported with its line, and the run fails without
writing OUTPUT.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from mac_roman import to_mac_roman  # noqa: E402
from data_lines import DataError, run_generator, tokens, unquote  # noqa: E402

MENU_KEYS = ['title', 'id', 'count', 'items']
# The words of each item line after its kind: (key or None for the title, type).
ITEM_SHAPES = {
    'line': [(None, 'text'), ('command', 'int32'), ('shortcut', 'key'), ('modifier', 'uint16')],
    'sep': [],
    'sub': [(None, 'text'), ('menu', 'int16')],
    'entry': [(None, 'text')],
}
KINDS = {'line': 'Line', 'sep': 'Separator', 'sub': 'SubMenu', 'entry': 'Entry'}
KEYS = set('ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-/=')
MAX_TITLE_BYTES = 255
RANGES = {'int16': (-32768, 32767), 'uint16': (0, 65535), 'int32': (-2**31, 2**31 - 1)}


def value_of(kind, word, key):
    if kind == 'text':
        text = unquote(word)
        length = len(to_mac_roman(text, DataError))
        if length > MAX_TITLE_BYTES:
            raise DataError(f'a title of {length} bytes in Mac Roman, more than {MAX_TITLE_BYTES}')
        return text
    if kind == 'key':
        key_text = unquote(word)
        if key_text and (len(key_text) != 1 or key_text not in KEYS):
            raise DataError(f'shortcut {word} is neither empty nor one capital, digit, "+", "-", "/" or "="')
        return key_text
    try:
        number = int(word)
    except ValueError:
        raise DataError(f'{key}: "{word}" is not a whole number') from None
    low, high = RANGES.get(kind, (0, 32767))
    if not low <= number <= high:
        raise DataError(f'{key}: {number} is out of the range {low} to {high}')
    return number


def read_menus(path):
    with open(path, encoding='utf-8', newline='') as f:
        lines = f.read().replace('\r\n', '\n').replace('\r', '\n').split('\n')
    menus = {}
    errors = []
    current = None
    for number, line in enumerate(lines, 1):
        where = f'{path}:{number}'
        if not line.strip() or line.startswith('#'):
            continue
        try:
            words = tokens(line)
            if words[0] == 'menu':
                # Until the line proves sound, its items go nowhere.
                current = {'items': []}
                if len(words) < 2 or not words[1].isdigit():
                    raise DataError('a menu line without its number')
                menu_id = int(words[1])
                if not 1 <= menu_id <= 32767:
                    raise DataError(f'menu number {menu_id} is out of the range 1 to 32767')
                given = words[2:]
                if len(given) != 2 * len(MENU_KEYS) or given[0::2] != MENU_KEYS:
                    raise DataError('a menu line gives the keys ' + ' '.join(MENU_KEYS) + ', in that order')
                keys = {k: value_of('text' if k == 'title' else 'int16', v, k) for k, v in zip(given[0::2], given[1::2])}
                if keys['items'] < 0 or keys['count'] < 0:
                    raise DataError('a negative count')
                if menu_id in menus:
                    raise DataError(f'menu {menu_id} is given twice')
                current = {'id': menu_id, 'keys': keys, 'items': [], 'where': where}
                menus[menu_id] = current
            elif words[0] in ITEM_SHAPES:
                if current is None:
                    raise DataError('an item before any menu line')
                shape = ITEM_SHAPES[words[0]]
                rest = words[1:]
                expected = sum(1 if key is None else 2 for key, _ in shape)
                if len(rest) != expected:
                    raise DataError(f'a "{words[0]}" line holds ' +
                                    ' '.join('"title"' if k is None else f'{k} <value>' for k, _ in shape))
                item = {'kind': words[0]}
                for key, kind in shape:
                    if key is None:
                        item['title'] = value_of(kind, rest.pop(0), 'title')
                    else:
                        if rest.pop(0) != key:
                            raise DataError(f'a "{words[0]}" line gives "{key}" here')
                        item[key] = value_of(kind, rest.pop(0), key)
                current['items'].append(item)
            else:
                raise DataError('neither a menu line nor an item line (line, sep, sub, entry)')
        except DataError as e:
            errors.append(f'{where}: {e}')
    for menu in menus.values():
        expected, found = menu['keys']['items'], len(menu['items'])
        if expected != found:
            errors.append(f'{menu["where"]}: menu {menu["id"]} gives {expected} items, the file {found}')
    return menus, errors


def cpp_text(text):
    out = ['"']
    for byte in text.encode('utf-8'):
        if byte in (0x22, 0x5C):
            out.append('\\' + chr(byte))
        elif 0x20 <= byte < 0x7F:
            out.append(chr(byte))
        else:
            out.append(f'\\{byte:03o}')  # octal: never runs into a following digit
    out.append('"sv')
    return ''.join(out)


def cpp_item(item):
    fields = [f'.kind = ORVMenuItemKind::{KINDS[item["kind"]]}']
    if 'title' in item:
        fields.append(f'.title = {cpp_text(item["title"])}')
    for key in ('command', 'shortcut', 'modifier', 'menu'):
        if key in item:
            value = item[key]
            fields.append(f'.{key} = {cpp_text(value) if isinstance(value, str) else value}')
    return '    {' + ', '.join(fields) + '},'


def cpp_source(menus):
    out = [
        '// Made by app/resources/menus/generate_menus.py from data/menus.txt:',
        '// do not edit, change the data. Titles are UTF-8.',
        '#include "app/resources/menus/ORVMenuTables.h"',
        '',
        '#include <iterator>',
        '#include <string_view>',
        '',
        'using namespace std::string_view_literals;',
        '',
        'namespace {',
        '',
    ]
    rows = []
    for menu_id in sorted(menus):
        menu = menus[menu_id]
        keys = menu['keys']
        items = 'nullptr'
        if menu['items']:
            items = f'kItems{menu_id}'
            out.append(f'constexpr ORVMenuItemData {items}[] = {{')
            out.extend(cpp_item(item) for item in menu['items'])
            out.append('};')
            out.append('')
        rows.append(f'    {{{menu_id}, {cpp_text(keys["title"])}, {keys["id"]}, {keys["count"]}, {items}, '
                    f'{len(menu["items"])}}},')
    out.append('constexpr ORVMenuData kMenus[] = {')
    out.extend(rows)
    out.append('};')
    out.append('')
    out.append('constexpr ORVMenuTable kTable{kMenus, std::size(kMenus)};')
    out.append('')
    out.append('}  // namespace')
    out.append('')
    out.append('const ORVMenuTable& ORVMenuDescriptionTable() { return kTable; }')
    return '\n'.join(out) + '\n'


def main(argv):
    return run_generator(argv, __doc__, 'menu', read_menus, cpp_source)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
