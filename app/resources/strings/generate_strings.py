#!/usr/bin/env python3
"""Makes the constant C++ tables of the application's string lists.

usage: generate_strings.py LISTS SETTINGS OUTPUT
       generate_strings.py --mac-roman-table

LISTS is data/lists.txt (the directory of the lists and their entries, UTF-8),
SETTINGS is data/settings.txt (the texts of the entries left to settings).
The texts are converted to Mac Roman. Any fault in the data (a list that
disagrees with its directory line, a character without a Mac Roman form, an
entry over 255 bytes, wrong totals) is reported with the list it concerns,
and the run fails without writing OUTPUT.
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import mac_roman  # noqa: E402

# The directory of the lists 350 to 665 is closed: exactly these totals.
EXPECTED_LISTS = 168
EXPECTED_ENTRIES = 3617
FIRST_LIST, LAST_LIST = 350, 665
# The program's own lists ("own" lines) lie apart from them.
FIRST_OWN_LIST, LAST_OWN_LIST = 700, 799
MAX_ENTRY_BYTES = 255

ESCAPES = {'"': '"', '\\': '\\', 'n': '\n', 't': '\t'}

DIRECTORY_LINE = re.compile(r'(list|own) (\d+) (\d+) (\d+) (-|\d+(?:,\d+)*)')
ENTRY_LINE = re.compile(r'(\d+) (\d+) (.*)')


class DataError(Exception):
    pass


def unquote(field):
    """The text of a double-quoted field with its escapes resolved."""
    if len(field) < 2 or field[0] != '"' or field[-1] != '"':
        raise DataError('the text is not between double quotes')
    text = []
    i, end = 1, len(field) - 1
    while i < end:
        ch = field[i]
        if ch == '"':
            raise DataError('a double quote inside the text is not escaped')
        if ch != '\\':
            text.append(ch)
            i += 1
            continue
        escape = field[i + 1] if i + 1 < end else ''
        if escape in ESCAPES:
            text.append(ESCAPES[escape])
            i += 2
        elif field.startswith('u00A0', i + 1) and i + 6 <= end:
            text.append('\u00a0')
            i += 6
        else:
            raise DataError(f'unknown escape "\\{escape}"')
    return ''.join(text)


def to_mac_roman(text):
    return mac_roman.to_mac_roman(text, DataError)


def read_lines(path):
    """The lines of a UTF-8 text file, whatever its line ends (CR, LF, CR LF)."""
    with open(path, encoding='utf-8', newline='') as f:
        return f.read().replace('\r\n', '\n').replace('\r', '\n').split('\n')


class Data:
    def __init__(self):
        self.directory = {}   # id -> (entries, last index, holes)
        self.listed = {}      # id -> "file:line" of its directory line
        self.own = set()      # ids of the program's own lists
        self.entries = {}     # id -> {index: text or None for a setting}
        self.prefixes = {}    # (id, index) -> fixed start of a setting
        self.where = {}       # (id, index) -> "file:line"
        self.errors = []

    def error(self, where, message):
        self.errors.append(f'{where}: {message}')


def read_lists(path, data):
    lines = read_lines(path)
    for number, line in enumerate(lines, 1):
        where = f'{path}:{number}'
        if not line or line.startswith('#'):
            continue
        directory = DIRECTORY_LINE.fullmatch(line)
        if directory:
            list_id = int(directory.group(2))
            holes = [] if directory.group(5) == '-' else [int(h) for h in directory.group(5).split(',')]
            if list_id in data.directory:
                data.error(where, f'list {list_id}: a second directory line')
            data.directory[list_id] = (int(directory.group(3)), int(directory.group(4)), holes)
            if directory.group(1) == 'own':
                data.own.add(list_id)
            data.listed[list_id] = where
            continue
        entry = ENTRY_LINE.fullmatch(line)
        if not entry:
            data.error(where, 'neither a directory line nor an entry')
            continue
        list_id, index, rest = int(entry.group(1)), int(entry.group(2)), entry.group(3)
        try:
            if rest == 'setting':
                text = None
            elif rest.startswith('setting "'):
                text = None
                data.prefixes[(list_id, index)] = unquote(rest[len('setting '):])
            else:
                text = unquote(rest)
        except DataError as e:
            data.error(where, f'list {list_id}, index {index}: {e}')
            continue
        held = data.entries.setdefault(list_id, {})
        if index in held:
            data.error(where, f'list {list_id}, index {index}: given twice')
        held[index] = text
        data.where[(list_id, index)] = where


def read_settings(path, data):
    given = set()
    lines = read_lines(path)
    for number, line in enumerate(lines, 1):
        where = f'{path}:{number}'
        if not line or line.startswith('#'):
            continue
        entry = ENTRY_LINE.fullmatch(line)
        if not entry:
            data.error(where, 'not a setting line')
            continue
        key = (int(entry.group(1)), int(entry.group(2)))
        label = f'list {key[0]}, index {key[1]}'
        if key in given:
            data.error(where, f'{label}: set twice')
            continue
        given.add(key)
        if data.entries.get(key[0], {}).get(key[1], '') is not None:
            data.error(where, f'{label}: not an entry left to a setting')
            continue
        try:
            text = unquote(entry.group(3))
        except DataError as e:
            data.error(where, f'{label}: {e}')
            continue
        prefix = data.prefixes.get(key, '')
        if not text.startswith(prefix):
            data.error(where, f'{label}: the setting must begin with "{prefix}"')
        data.entries[key[0]][key[1]] = text
        data.where[key] = where
    for list_id, held in data.entries.items():
        for index, text in held.items():
            if text is None:
                data.error(path, f'list {list_id}, index {index}: no setting given')


def check_lists(data):
    """Encodes every entry; returns {id: [bytes or None for a hole]}."""
    tables = {}
    for list_id in sorted(set(data.directory) | set(data.entries)):
        held = data.entries.get(list_id, {})
        if list_id not in data.directory:
            data.error(data.where[(list_id, min(held))], f'list {list_id}: no directory line')
            continue
        count, last, holes = data.directory[list_id]
        label = f'list {list_id}'
        listed = data.listed[list_id]
        first, last_id = (FIRST_OWN_LIST, LAST_OWN_LIST) if list_id in data.own else (FIRST_LIST, LAST_LIST)
        if not first <= list_id <= last_id:
            data.error(listed, f'{label}: outside {first} to {last_id}')
        if len(held) != count:
            data.error(listed, f'{label}: the directory gives {count} entries, the file {len(held)}')
        highest = max(held, default=0)
        if highest != last:
            data.error(listed, f'{label}: the directory gives {last} as the last index, the file {highest}')
        for hole in holes:
            if not 1 <= hole <= last or hole in held:
                data.error(listed, f'{label}: index {hole} is not a hole')
        table = [None] * highest
        for index, text in sorted(held.items()):
            where = data.where[(list_id, index)]
            if index < 1:
                data.error(where, f'{label}: index {index} is below 1')
                continue
            if text is None:
                continue  # already reported as a missing setting
            try:
                encoded = to_mac_roman(text)
            except DataError as e:
                data.error(where, f'{label}, index {index}: {e}')
                continue
            if len(encoded) > MAX_ENTRY_BYTES:
                data.error(where, f'{label}, index {index}: {len(encoded)} bytes, more than {MAX_ENTRY_BYTES}')
            table[index - 1] = encoded
        tables[list_id] = table
    listed = [list_id for list_id in data.directory if list_id not in data.own]
    entries = sum(len(data.entries.get(list_id, {})) for list_id in listed)
    if len(listed) != EXPECTED_LISTS or entries != EXPECTED_ENTRIES:
        data.error('totals', f'{len(listed)} lists and {entries} entries, '
                   f'expected {EXPECTED_LISTS} lists and {EXPECTED_ENTRIES} entries')
    return tables


def cpp_literal(encoded):
    out = ['"']
    for byte in encoded:
        if byte in (0x22, 0x5C):
            out.append('\\' + chr(byte))
        elif 0x20 <= byte < 0x7F:
            out.append(chr(byte))
        else:
            out.append(f'\\{byte:03o}')  # octal: never runs into a following digit letter
    out.append('"sv')
    return ''.join(out)


def cpp_source(tables):
    out = [
        '// Made by app/resources/strings/generate_strings.py from data/lists.txt and',
        '// data/settings.txt: do not edit, change the data. Texts are Mac Roman bytes;',
        '// a hole is a null view, an empty entry an empty one.',
        '#include "app/resources/strings/ORVStrings.h"',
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
    for list_id, table in sorted(tables.items()):
        if not table:
            rows.append(f'    {{{list_id}, nullptr, 0}},')
            continue
        out.append(f'constexpr std::string_view kList{list_id}[] = {{')
        for encoded in table:
            out.append('    std::string_view(),' if encoded is None else f'    {cpp_literal(encoded)},')
        out.append('};')
        out.append('')
        rows.append(f'    {{{list_id}, kList{list_id}, {len(table)}}},')
    out.append('constexpr CPStringList kLists[] = {')
    out.extend(rows)
    out.append('};')
    out.append(f'static_assert(std::size(kLists) == {len(tables)});')
    out.append('')
    out.append('constexpr CPStringTable kTable{kLists, std::size(kLists)};')
    out.append('')
    out.append('}  // namespace')
    out.append('')
    out.append('const CPStringTable& ORVApplicationStringTable() { return kTable; }')
    return '\n'.join(out) + '\n'


def main(argv):
    if argv[1:] == ['--mac-roman-table']:
        for i, code in enumerate(mac_roman.MAC_ROMAN_HIGH):
            print(f'{0x80 + i:02X} {code:04X}')
        return 0
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    lists_path, settings_path, output_path = argv[1:]
    data = Data()
    try:
        read_lists(lists_path, data)
        read_settings(settings_path, data)
    except (OSError, UnicodeDecodeError) as e:
        print(f'generate_strings: {e}', file=sys.stderr)
        return 1
    tables = check_lists(data)
    if data.errors:
        for message in data.errors:
            print(f'generate_strings: {message}', file=sys.stderr)
        return 1
    temporary = output_path + '.tmp'
    with open(temporary, 'w', encoding='ascii') as f:
        f.write(cpp_source(tables))
    os.replace(temporary, output_path)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
