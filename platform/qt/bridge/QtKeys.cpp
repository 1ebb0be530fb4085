/*
 * Turns a Qt key press into the one byte and the modifier word that the framework's handlers read.
 * getChar looks the key up in a table of named keys first; a key not found there goes by its typed
 * text, through CharacterIgnoringModifiers and then into Mac Roman. Nothing is kept between calls.
 */
#include "platform/qt/bridge/QtKeys.h"

#include "system/MacRoman.h"

#include <QKeyEvent>

namespace {

struct NamedKey {
    int key;
    unsigned char code;
};

constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Left, 28},   {Qt::Key_Right, 29},  {Qt::Key_Up, 30},       {Qt::Key_Down, 31},     {Qt::Key_Home, 1},
    {Qt::Key_End, 4},     {Qt::Key_PageUp, 11}, {Qt::Key_PageDown, 12}, {Qt::Key_Backspace, 8}, {Qt::Key_Delete, 127},
    {Qt::Key_Return, 13}, {Qt::Key_Enter, 3},   {Qt::Key_Escape, 27},   {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 25},
};

// With Ctrl held the platform types a control character ("\x03" for
// Ctrl+C); the framework wants the character of the key itself.
char32_t CharacterIgnoringModifiers(int key, Qt::KeyboardModifiers modifiers, char32_t typed)
{
    const bool control = typed < 0x20 || typed == 0x7F;
    if (!control || key < Qt::Key_Space || key > Qt::Key_AsciiTilde)
        return typed;
    // In this range Qt's key codes are the ASCII characters, letters as capitals. Ctrl+C comes as
    // key 0x43 with text 0x03 and leaves as 'c'; with Shift held too it stays 'C'.
    char32_t character = static_cast<char32_t>(key);
    if (character >= U'A' && character <= U'Z' && !(modifiers & Qt::ShiftModifier))
        character += U'a' - U'A';
    return character;
}

}  // namespace

short keyModifier(Qt::KeyboardModifiers modifiers)
{
    short word = 0;
    if (modifiers & Qt::ControlModifier)
        word |= 0x0100;
    if (modifiers & Qt::ShiftModifier)
        word |= 0x0200;
    if (modifiers & Qt::AltModifier)
        word |= 0x0800;
    if (modifiers & Qt::MetaModifier)
        word |= 0x1000;
    return word;
}

unsigned char getChar(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key)
            return named.code;
    // Counted in code points, so a surrogate pair is one character. Empty text with Ctrl held goes
    // on as 0, which counts as a control character, so that the key's own code answers.
    const QList<uint> characters = text.toUcs4();
    char32_t character = 0;
    if (characters.size() == 1)
        character = CharacterIgnoringModifiers(key, modifiers, characters.front());
    else if (characters.isEmpty() && (modifiers & Qt::ControlModifier))
        character = CharacterIgnoringModifiers(key, modifiers, 0);
    if (character == 0)
        return 0;
    const int byte = UnicodeToMacRoman(character);
    return byte < 0 ? 0 : static_cast<unsigned char>(byte);
}

unsigned char getChar(const QKeyEvent& event)
{
    return getChar(event.key(), event.modifiers(), event.text());
}
