#!/usr/bin/env python3
"""Turns the source tables of the application's string lists into data/lists.txt.

usage: extract_strings.py SOURCE [OUTPUT]

SOURCE is the Markdown text that holds the source tables: the directory of the
lists (a table whose header row begins "| List | Entries | Last index |
Holes |"), then for each list a bold line "**List <id>** (<n> entries): ..."
followed by its entries, written as an index, a blank and either the text in
double quotes, "(no entry)" for a hole, or a description in parentheses of a
value left to settings (with any fixed start of it in double quotes before the
words "followed by"). Entries are separated by middle dots; a line break
between entries means nothing.

The result (UTF-8, written to OUTPUT or to the standard output) is the data
file that generate_strings.py reads. Everything read is checked against the
directory and the count of each list's bold line; on any disagreement the run
names it and fails without writing. This was run once to make the data file;
keep it to check the file against the source tables, never to edit by hand.
"""
import re
import sys

HEADER = '''\
# The application's string lists 350 to 665, UTF-8, one line each.
#
# list <id> <entries> <last index> <holes>
#     a list: how many entries it has, its highest index, and the indexes
#     inside that range that have no entry ("-" for none).
# <id> <index> "<text>"
#     an entry; inside the quotes every character stands for itself except
#     the escapes \\" \\\\ \\n \\t and \\u00A0 (no-break space).
# <id> <index> setting ["<fixed start>"]
#     an entry whose text is a setting, given in the settings file; when a
#     fixed start is written, the setting must begin with it.
'''

DIRECTORY_HEADER = re.compile(r'\| List \| Entries \| Last index \| Holes \|')
DIRECTORY_ROW = re.compile(r'\| (\d+) \| (\d+) \| (\d+) \| (-|\d+(?:, ?\d+)*) \|.*\|')
LIST_LINE = re.compile(r'\*\*List (\d+)\*\* \((no entries|1 entry|(\d+) entries)\)')
ENTRY_START = re.compile(r'(\d+) ')
SEPARATOR = '\u00b7'
DECODE = {'"': '"', '\\': '\\', 'n': '\n', 't': '\t'}
ENCODE = {'"': '\\"', '\\': '\\\\', '\n': '\\n', '\t': '\\t', '\u00a0': '\\u00A0'}


class SourceError(Exception):
    pass


def read_quoted(text, i, where):
    """Decodes the double-quoted text starting at text[i]; returns (text, end)."""
    assert text[i] == '"'
    out = []
    i += 1
    while i < len(text):
        ch = text[i]
        if ch == '"':
            return ''.join(out), i + 1
        if ch == '\n':
            break
        if ch == '\\':
            escape = text[i + 1:i + 2]
            if escape in DECODE:
                out.append(DECODE[escape])
                i += 2
                continue
            if text.startswith('u00A0', i + 1):
                out.append('\u00a0')
                i += 6
                continue
            raise SourceError(f'{where}: unknown escape "\\{escape}"')
        if ord(ch) < 0x20:
            raise SourceError(f'{where}: a control character U+{ord(ch):04X} inside the text')
        out.append(ch)
        i += 1
    raise SourceError(f'{where}: the text has no closing double quote on its line')


def read_description(text, i, where):
    """Skips a description that ends in a parenthesis; returns its end."""
    end = i
    depth = 0
    seen_parenthesis = False
    while end < len(text) and text[end] != '\n' and not (depth == 0 and text[end] == SEPARATOR):
        if text[end] == '(':
            depth += 1
            seen_parenthesis = True
        elif text[end] == ')':
            depth -= 1
            if depth < 0:
                raise SourceError(f'{where}: unbalanced parenthesis')
        end += 1
    if depth != 0 or not seen_parenthesis or text[i:end].rstrip()[-1:] != ')':
        raise SourceError(f'{where}: expected a text in double quotes, "(no entry)" or a description in parentheses')
    return end


def parse_entries(list_id, text):
    """The entries of one list: {index: ('text', s) | ('setting', start) | ('hole', None)}."""
    entries = {}
    i = 0
    while True:
        while i < len(text) and (text[i].isspace() or text[i] == SEPARATOR):
            i += 1
        if i == len(text):
            return entries
        start = ENTRY_START.match(text, i)
        if not start:
            raise SourceError(f'list {list_id}: expected an index at "{text[i:i + 30]}"')
        index = int(start.group(1))
        where = f'list {list_id}, index {index}'
        if index in entries:
            raise SourceError(f'{where}: given twice')
        i = start.end()
        if text.startswith('(no entry)', i):
            entries[index] = ('hole', None)
            i += len('(no entry)')
        elif text[i] == '"':
            value, i = read_quoted(text, i, where)
            if text.startswith(' followed by ', i):
                i = read_description(text, i, where)
                entries[index] = ('setting', value)
            else:
                entries[index] = ('text', value)
        elif text[i] == '(':
            i = read_description(text, i, where)
            entries[index] = ('setting', '')
        else:
            raise SourceError(f'{where}: expected a text in double quotes, "(no entry)" or a description in parentheses')
        rest = text[i:].lstrip(' ')
        if rest and rest[0] not in (SEPARATOR, '\n'):
            raise SourceError(f'{where}: unexpected "{rest[:30]}" after the entry')


def read_source(path):
    with open(path, encoding='utf-8') as f:
        lines = f.read().replace('\r\n', '\n').replace('\r', '\n').split('\n')
    directory = {}
    lists = {}        # id -> (count of the bold line, entry text)
    in_directory = False
    current = None
    for line in lines:
        if DIRECTORY_HEADER.match(line):
            if directory:
                raise SourceError('the source holds two directories of lists')
            in_directory = True
            continue
        if in_directory:
            row = DIRECTORY_ROW.fullmatch(line)
            if row:
                list_id = int(row.group(1))
                holes = [] if row.group(4) == '-' else [int(h) for h in re.split(r', ?', row.group(4))]
                if list_id in directory:
                    raise SourceError(f'list {list_id}: two directory rows')
                directory[list_id] = (int(row.group(2)), int(row.group(3)), holes)
                continue
            if line.startswith('|---') or line.startswith('| ---'):
                continue
            in_directory = False
        heading = LIST_LINE.match(line)
        if heading:
            list_id = int(heading.group(1))
            if list_id in lists:
                raise SourceError(f'list {list_id}: given twice')
            count = 0 if heading.group(2) == 'no entries' else 1 if heading.group(3) is None else int(heading.group(3))
            current = list_id
            lists[list_id] = (count, [])
            continue
        if current is None:
            continue
        if line[:1].isdigit():
            lists[current][1].append(line)
        elif line.startswith('#') or line.startswith('**'):
            current = None
        elif line.strip():
            raise SourceError(f'list {current}: a line that is not an entry: "{line[:40]}"')
    if not directory:
        raise SourceError('no directory of lists found')
    return directory, {list_id: (count, '\n'.join(text)) for list_id, (count, text) in lists.items()}


def check(directory, list_id, count, entries):
    errors = []
    if list_id not in directory:
        return [f'list {list_id}: not in the directory']
    listed, last, holes = directory[list_id]
    given = sorted(index for index, (kind, _) in entries.items() if kind != 'hole')
    marked = sorted(index for index, (kind, _) in entries.items() if kind == 'hole')
    if len(given) != listed:
        errors.append(f'list {list_id}: the directory gives {listed} entries, the list {len(given)}')
    if len(given) != count:
        errors.append(f'list {list_id}: its heading gives {count} entries, the list {len(given)}')
    if max(given, default=0) != last:
        errors.append(f'list {list_id}: the directory gives {last} as the last index, the list {max(given, default=0)}')
    if marked != sorted(holes):
        errors.append(f'list {list_id}: the directory gives the holes {holes or "-"}, the list {marked or "-"}')
    if any(index < 1 for index in entries):
        errors.append(f'list {list_id}: an index below 1')
    return errors


def encode(text):
    return '"' + ''.join(ENCODE.get(ch, ch) for ch in text) + '"'


def data_file(directory, parsed):
    out = [HEADER, '\n']
    for list_id, (listed, last, holes) in sorted(directory.items()):
        out.append(f'list {list_id} {listed} {last} {",".join(map(str, holes)) or "-"}\n')
    out.append('\n')
    blocks = []
    for list_id in sorted(parsed):
        block = []
        for index, (kind, value) in sorted(parsed[list_id].items()):
            if kind == 'text':
                block.append(f'{list_id} {index} {encode(value)}\n')
            elif kind == 'setting':
                block.append(f'{list_id} {index} setting' + (f' {encode(value)}' if value else '') + '\n')
        blocks.append(''.join(block))
    out.append('\n'.join(blocks))
    return ''.join(out)


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        directory, lists = read_source(argv[1])
        errors = [f'list {list_id}: in the directory but not given'
                  for list_id in sorted(set(directory) - set(lists))]
        parsed = {}
        for list_id, (count, text) in sorted(lists.items()):
            try:
                parsed[list_id] = parse_entries(list_id, text)
            except SourceError as e:
                errors.append(str(e))
                continue
            errors.extend(check(directory, list_id, count, parsed[list_id]))
    except (OSError, UnicodeDecodeError, SourceError) as e:
        errors = [str(e)]
    if errors:
        for message in errors:
            print(f'extract_strings: {message}', file=sys.stderr)
        return 1
    result = data_file(directory, parsed)
    if len(argv) == 3:
        with open(argv[2], 'w', encoding='utf-8', newline='\n') as f:
            f.write(result)
    else:
        sys.stdout.write(result)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
