// The key codes and the modifier word the framework reads, and the system
// feedback that reports the modifiers held.

#include "platform/qt/bridge/QtKeys.h"
#include "platform/qt/dialogs/QtSystemFeedback.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Each modifier has a bit of its own and the bits add up: Ctrl 0x100 and Shift 0x200 give 0x300,
// and with Alt 0x800 and Meta 0x1000 the word is 0x1B00. Keypad and group switch add nothing.
TEST(QtKeys, ModifiersMakeTheClassicModifierWord)
{
    const struct {
        Qt::KeyboardModifiers modifiers;
        short word;
    } cases[] = {
        {Qt::NoModifier, 0},
        {Qt::ControlModifier | Qt::ShiftModifier, 0x300},
        {Qt::AltModifier, 0x800},
        {Qt::MetaModifier, 0x1000},
        {Qt::KeypadModifier | Qt::GroupSwitchModifier, 0},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier, 0x1B00},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyModifier(c.modifiers), c.word) << c.modifiers;
}

// Three inputs decide the code: the key, the modifiers and the text. Arrows give the same kind of
// code with or without the keypad modifier, while Return (13) and the keypad's Enter (3) stay
// apart. Text becomes its Mac Roman byte, so é gives 0x8E.
TEST(QtKeys, KeysGiveTheCodesTheFrameworkReads)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;  // UTF-8
        int code;
    } cases[] = {
        {Qt::Key_Left, Qt::KeypadModifier, "", 28},
        {Qt::Key_Right, Qt::NoModifier, "", 29},
        {Qt::Key_Up, Qt::NoModifier, "", 30},
        {Qt::Key_Down, Qt::KeypadModifier, "", 31},
        {Qt::Key_Home, Qt::NoModifier, "", 1},
        {Qt::Key_End, Qt::NoModifier, "", 4},
        {Qt::Key_PageUp, Qt::NoModifier, "", 11},
        {Qt::Key_PageDown, Qt::NoModifier, "", 12},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", 127},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 3},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 9},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", 25},
        {Qt::Key_A, Qt::NoModifier, "a", 'a'},
        {Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
        {Qt::Key_Eacute, Qt::NoModifier, "é", 0x8E},
        {Qt::Key_unknown, Qt::NoModifier, "€", 0xDB},
        // With Ctrl the key's own character, not the control character.
        {Qt::Key_C, Qt::ControlModifier, "\x03", 'c'},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "\x03", 'C'},
        {Qt::Key_S, Qt::ControlModifier, "", 's'},
        // Two characters, none, or one without a Mac Roman form: no code.
        {Qt::Key_unknown, Qt::NoModifier, "ab", 0},
        {Qt::Key_Shift, Qt::ShiftModifier, "", 0},
        {Qt::Key_unknown, Qt::NoModifier, "中", 0},
    };
    // The text must be read as UTF-8: é is two bytes there but one character in the QString. Read
    // byte by byte it would count as two characters, which gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(getChar(c.key, c.modifiers, QString::fromUtf8(c.text)), c.code) << c.text << " key " << c.key;
}

TEST(QtSystemFeedback, ReportsTheModifiersHeldDown)
{
    EnsureQtApplication();
    QWidget window;
    window.show();
    // The handle exists only once the native window has been created, which show() does.
    QWindow* handle = window.windowHandle();
    ASSERT_NE(handle, nullptr);
    const auto feedback = MakeQtSystemFeedback();

    // The event carries both modifiers, although the key pressed is Ctrl alone, so the feedback
    // must report 0x100 + 0x200. The release carries none, which must bring the word back to 0.
    QTest::keyPress(handle, Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(feedback->KeyModifiers(), 0x300);
    QTest::keyRelease(handle, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(feedback->KeyModifiers(), 0);
}

}  // namespace
