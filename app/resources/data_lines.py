"""The line reading the build scripts of app/resources share: data files of
words separated by spaces, where a double-quoted text is one word with the
escapes backslash-quote, double backslash and backslash-u with four hex digits."""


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
