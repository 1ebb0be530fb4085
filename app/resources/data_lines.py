"""What the build scripts of app/resources share: reading data files of words
separated by spaces, where a double-quoted text is one word with the escapes
backslash-quote, double backslash and backslash-u with four hex digits;
writing such texts; reading the rows of the source tables the data files were
transcribed from; writing a generated file whole or not at all."""

import os
import sys


class DataError(Exception):
    pass


def tokens(line):
    """The words of a line; a double-quoted text is one word, kept quoted."""
    out = []
    i = 0
    while i < len(line):
        if line[i] == ' ':
            i += 1
            continue
        if line[i] == '"':
            j = i + 1
            while j < len(line) and line[j] != '"':
                j += 2 if line[j] == '\\' else 1
            if j >= len(line):
                raise DataError('a text without its closing double quote')
            out.append(line[i:j + 1])
            i = j + 1
        else:
            j = line.find(' ', i)
            j = len(line) if j < 0 else j
            out.append(line[i:j])
            i = j
    return out


def unquote(word):
    if len(word) < 2 or word[0] != '"' or word[-1] != '"':
        raise DataError(f'{word} is not a text in double quotes')
    text = []
    i, end = 1, len(word) - 1
    while i < end:
        ch = word[i]
        if ch != '\\':
            text.append(ch)
            i += 1
            continue
        escape = word[i + 1] if i + 1 < end else ''
        if escape in '"\\' and escape:
            text.append(escape)
            i += 2
        elif escape == 'u' and i + 6 <= end and all(c in '0123456789ABCDEFabcdef' for c in word[i + 2:i + 6]):
            text.append(chr(int(word[i + 2:i + 6], 16)))
            i += 6
        else:
            raise DataError(f'unknown escape "\\{escape}" in {word}')
    return ''.join(text)


class SourceError(Exception):
    pass


def parse_numbers(text):
    wanted = set()
    for part in text.split(','):
        part = part.strip()
        if not part:
            continue
        first, _, last = part.partition('-')
        if not first.isdigit() or (last and not last.isdigit()):
            raise SourceError(f'"{part}" is neither a number nor a range')
        wanted.update(range(int(first), int(last or first) + 1))
    return wanted


def quoted(text):
    out = ['"']
    for ch in text:
        if ch in '"\\':
            out.append('\\' + ch)
        elif ord(ch) < 0x20 or ord(ch) == 0x7F:
            out.append(f'\\u{ord(ch):04X}')
        else:
            out.append(ch)
    out.append('"')
    return ''.join(out)


def cells(row):
    parts = [cell.strip() for cell in row.strip().split('|')]
    if len(parts) < 3 or parts[0] or parts[-1]:
        raise SourceError('not a table row')
    return parts[1:-1]


def integer(text):
    """A number of a source table, whose minus may be the typographic one."""
    return int(text.replace('\u2212', '-'))


def write_generated(path, text):
    """Writes `text` to `path` through a temporary file, so a failure leaves
    no half-written output."""
    temporary = path + '.tmp'
    with open(temporary, 'w', encoding='ascii') as f:
        f.write(text)
    os.replace(temporary, path)


def run_extractor(argv, usage, flag, header, extract):
    """The command line of a transcription tool: SOURCE FLAG LIST [OUTPUT].
    Writes `header` and the blocks `extract(lines, wanted)` finds, in number
    order, to OUTPUT or the standard output; nothing on any failure."""
    name = os.path.splitext(os.path.basename(argv[0]))[0]
    args = argv[1:]
    if len(args) not in (3, 4) or args[1] != flag:
        print(usage, file=sys.stderr)
        return 2
    source, numbers = args[0], args[2]
    output = args[3] if len(args) == 4 else None
    try:
        wanted = parse_numbers(numbers)
        with open(source, encoding='utf-8') as f:
            lines = f.read().splitlines()
        found = extract(lines, wanted)
    except (OSError, UnicodeDecodeError, SourceError) as e:
        print(f'{name}: {e}', file=sys.stderr)
        return 1
    text = [header]
    for number in sorted(found):
        text.append('\n'.join(found[number]) + '\n')
    result = '\n'.join(text)
    if output:
        with open(output, 'w', encoding='utf-8', newline='\n') as f:
            f.write(result)
    else:
        sys.stdout.write(result)
    return 0


def run_generator(argv, usage, what, read, source):
    """The command line of a build-time generator: DATA OUTPUT. Reads the
    data with `read(path)` (records and errors), names every error and writes
    nothing when there is one, else writes `source(records)` whole."""
    name = os.path.splitext(os.path.basename(argv[0]))[0]
    if len(argv) != 3:
        print(usage, file=sys.stderr)
        return 2
    data_path, output_path = argv[1:]
    try:
        records, errors = read(data_path)
    except (OSError, UnicodeDecodeError) as e:
        print(f'{name}: {e}', file=sys.stderr)
        return 1
    if not records and not errors:
        errors.append(f'{data_path}: no {what}')
    if errors:
        for message in errors:
            print(f'{name}: {message}', file=sys.stderr)
        return 1
    write_generated(output_path, source(records))
    return 0
