#pragma once
// The keyboard side of a pane: whether it holds the focus and what it does
// with a key. Every pane is one; a pane answers HasFocus with its host's
// first-responder state instead of the flag kept here.

class CPFocusHandler {
public:
    CPFocusHandler() = default;
    virtual ~CPFocusHandler() = default;

    virtual void BecomeFocus();
    virtual void LooseFocus();
    virtual bool HasFocus();
    // Key codes: arrows 28 left, 29 right, 30 up, 31 down; Home 1, End 4,
    // Page Up 11, Page Down 12, Backspace 8, forward Delete 127, Return 13,
    // Enter 3, Escape 27, Tab 9, back-tab 25; any other key its Mac Roman
    // byte. Modifiers: Command 0x100, Shift 0x200, Option 0x800, Control
    // 0x1000. False: not handled, the host handles the key.
    virtual bool HandleKeyDown(unsigned char key, short modifiers);

private:
    bool mFocused = false;
};
