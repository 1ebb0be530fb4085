#!/usr/bin/env python3
"""Makes the constant C++ tables of the dialog descriptions.

usage: generate_dialogs.py DATA OUTPUT

DATA is data/dialogs.txt (UTF-8; its header says the format). Any fault in
the data (a missing or misplaced dialog key, an unknown item key, a value of
the wrong type or out of range, an entry count that disagrees, a title
without a Mac Roman form or over 255 bytes in it, a number given twice, a
number answering as one without entries of its own) is
reported with its line, and the run fails without writing OUTPUT.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from mac_roman import TO_MAC_ROMAN  # noqa: E402
from data_lines import DataError, run_generator, tokens, unquote  # noqa: E402

# The dialog keys, in the order every dialog line gives them.
DIALOG_KEYS = ['title', 'count', 'left', 'width', 'top', 'height', 'hScale', 'vScale', 'convert', 'items']
# The item keys, in the order an entry line gives them, with their types.
ITEM_KEYS = {
    'index': 'int', 'title': 'text', 'type': 'int', 'left': 'int', 'width': 'int', 'top': 'int',
    'height': 'int', 'tab': 'int', 'hOffset': 'int', 'vOffset': 'int', 'marks': 'bool', 'offset': 'int',
    'box': 'int',
}
# The fields of ORVDialogItemData, in declaration order. "box" is not among
# them: the dialog builder groups a box's items by the order of the entries
# and never reads it.
ITEM_FIELDS = ['index', 'type', 'title', 'left', 'top', 'width', 'height', 'offset', 'marks', 'tab',
               'hOffset', 'vOffset']
FIRST_KIND, LAST_KIND = 1, 21
TAB_BEGIN = 15
MAX_TITLE_BYTES = 255



def mac_roman_length(text):
    for ch in text:
        if ord(ch) >= 0x80 and ord(ch) not in TO_MAC_ROMAN:
            raise DataError(f'the character U+{ord(ch):04X} "{ch}" has no Mac Roman form')
    if len(text) > MAX_TITLE_BYTES:
        raise DataError(f'a title of {len(text)} bytes in Mac Roman, more than {MAX_TITLE_BYTES}')
    return len(text)


def value_of(kind, word, key):
    if kind == 'text':
        text = unquote(word)
        mac_roman_length(text)
        return text
    if kind == 'bool':
        if word not in ('true', 'false'):
            raise DataError(f'{key}: "{word}" is neither true nor false')
        return word == 'true'
    if kind == 'float':
        try:
            number = float(word)
        except ValueError:
            raise DataError(f'{key}: "{word}" is not a number') from None
        if not number > 0:
            raise DataError(f'{key}: {word} is not above 0')
        return word
    try:
        number = int(word)
    except ValueError:
        raise DataError(f'{key}: "{word}" is not a whole number') from None
    if not -32768 <= number <= 32767:
        raise DataError(f'{key}: {number} does not fit 16 bits')
    return number


def pairs(words, where):
    if len(words) % 2:
        raise DataError(f'{where}: a key without its value')
    return [(words[i], words[i + 1]) for i in range(0, len(words), 2)]


def read_dialogs(path):
    with open(path, encoding='utf-8', newline='') as f:
        lines = f.read().replace('\r\n', '\n').replace('\r', '\n').split('\n')
    dialogs = {}
    aliases = {}  # number -> (the number it answers as, where)
    errors = []
    current = None
    for number, line in enumerate(lines, 1):
        where = f'{path}:{number}'
        if not line.strip() or line.startswith('#'):
            continue
        try:
            words = tokens(line)
            if words[0] == 'dialog':
                # Until the line proves sound, its entries go nowhere.
                current = {'entries': []}
                if len(words) < 2 or not words[1].isdigit():
                    raise DataError('a dialog line without its number')
                dialog_id = int(words[1])
                if dialog_id in dialogs or dialog_id in aliases:
                    raise DataError(f'dialog {dialog_id} is given twice')
                if len(words) > 2 and words[2] == 'as':
                    if len(words) != 4 or not words[3].isdigit():
                        raise DataError('an answering line reads "dialog <id> as <id>"')
                    aliases[dialog_id] = (int(words[3]), where)
                    current = None  # it holds no entries of its own
                    continue
                given = pairs(words[2:], 'dialog line')
                if [k for k, _ in given] != DIALOG_KEYS:
                    raise DataError('a dialog line gives the keys ' + ' '.join(DIALOG_KEYS) + ', in that order')
                kinds = {'title': 'text', 'hScale': 'float', 'vScale': 'float', 'convert': 'bool'}
                keys = {k: value_of(kinds.get(k, 'int'), v, k) for k, v in given}
                if keys['items'] < 0 or keys['count'] < 0:
                    raise DataError('a negative count')
                current = {'id': dialog_id, 'keys': keys, 'entries': [], 'where': where}
                dialogs[dialog_id] = current
            elif words[0] == 'item':
                if current is None:
                    raise DataError('an item outside a dialog with entries of its own')
                entry = {}
                order = list(ITEM_KEYS)
                last = -1
                for key, word in pairs(words[1:], 'item line'):
                    if key not in ITEM_KEYS:
                        raise DataError(f'unknown item key "{key}"')
                    if key in entry or order.index(key) < last:
                        raise DataError(f'item key "{key}" given twice or out of order')
                    last = order.index(key)
                    entry[key] = value_of(ITEM_KEYS[key], word, key)
                kind = entry.get('type')
                if kind is None or not FIRST_KIND <= kind <= LAST_KIND:
                    raise DataError(f'an item kind {FIRST_KIND} to {LAST_KIND} is needed')
                if kind != TAB_BEGIN and 'index' not in entry:
                    raise DataError('an item without its number')
                current['entries'].append(entry)
            else:
                raise DataError('neither a dialog line nor an item line')
        except DataError as e:
            errors.append(f'{where}: {e}')
    for dialog in dialogs.values():
        expected, found = dialog['keys']['items'], len(dialog['entries'])
        if expected != found:
            errors.append(f'{dialog["where"]}: dialog {dialog["id"]} gives {expected} entries, the file {found}')
    for dialog_id, (target, where) in aliases.items():
        if target not in dialogs or 'same' in dialogs[target]:
            errors.append(f'{where}: dialog {dialog_id} answers as {target}, which has no entries of its own')
        else:
            dialogs[dialog_id] = {'id': dialog_id, 'same': target}
    return dialogs, errors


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


def cpp_value(value):
    if isinstance(value, bool):
        return 'true' if value else 'false'
    if isinstance(value, str):
        return cpp_text(value)
    return str(value)


def cpp_source(dialogs):
    out = [
        '// Made by app/resources/dialogs/generate_dialogs.py from data/dialogs.txt:',
        '// do not edit, change the data. Titles are UTF-8.',
        '#include "app/resources/dialogs/ORVDialogTables.h"',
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
    for dialog_id in sorted(dialogs):
        dialog = dialogs[dialog_id]
        if 'same' in dialog:
            continue
        items = 'nullptr'
        if dialog['entries']:
            items = f'kItems{dialog_id}'
            out.append(f'constexpr ORVDialogItemData {items}[] = {{')
            for entry in dialog['entries']:
                fields = ', '.join(f'.{k} = {cpp_value(entry[k])}' for k in ITEM_FIELDS if k in entry)
                out.append(f'    {{{fields}}},')
            out.append('};')
            out.append('')
    for dialog_id in sorted(dialogs):
        # A number that answers as another shares its row's values and entries.
        source = dialogs[dialogs[dialog_id].get('same', dialog_id)]
        keys = source['keys']
        items = f'kItems{source["id"]}' if source['entries'] else 'nullptr'
        rows.append(f'    {{{dialog_id}, {cpp_text(keys["title"])}, {keys["count"]}, {keys["left"]}, {keys["top"]}, '
                    f'{keys["width"]}, {keys["height"]}, {keys["hScale"]}f, {keys["vScale"]}f, '
                    f'{cpp_value(keys["convert"])}, {items}, {len(source["entries"])}}},')
    out.append('constexpr ORVDialogData kDialogs[] = {')
    out.extend(rows)
    out.append('};')
    out.append('')
    out.append('constexpr ORVDialogTable kTable{kDialogs, std::size(kDialogs)};')
    out.append('')
    out.append('}  // namespace')
    out.append('')
    out.append('const ORVDialogTable& ORVDialogDescriptionTable() { return kTable; }')
    return '\n'.join(out) + '\n'


def main(argv):
    return run_generator(argv, __doc__, 'dialog', read_dialogs, cpp_source)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
