#pragma once
// Keys and modifiers as the framework reads them (for the sources of
// platform/qt). Ctrl plays the part of the Command key, Meta that of the
// Control key.

#include <QtCore/QString>
#include <QtCore/Qt>

class QKeyEvent;

// The modifier word: Ctrl 0x100, Shift 0x200, Alt 0x800, Meta 0x1000; other
// modifiers give nothing.
short keyModifier(Qt::KeyboardModifiers modifiers);

// The character code the framework's key handlers take: the arrows 28 to 31
// (left, right, up, down), Home 1, End 4, Page Up 11, Page Down 12,
// Backspace 8, forward Delete 127, Return 13, Enter 3, Escape 27, Tab 9,
// back-tab 25; any other key is its one typed character in Mac Roman, read
// as if no modifier were held (Ctrl+C gives 'c'). 0 when the key types no
// character, more than one, or one that has no Mac Roman form.
unsigned char getChar(int key, Qt::KeyboardModifiers modifiers, const QString& text);
unsigned char getChar(const QKeyEvent& event);
