#pragma once
// The progress window (dialog 906: a message over a bar) that CPDialDialog
// drives through the dialog service. It opens hidden and has no buttons:
// the operation it reports on cannot be stopped from it.

#include "framework/core/CPDialogs.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"

// A progress bar item, running from 0 to 100.
class CPProgressBarDialogItem : public CPDialogControlItem {
public:
    CPProgressBarDialogItem(CPDialog* dialog, short item, short value);
    void SetValue(short value);
    short GetValue() const;
};

class CPProgressDialog : public CPDialog, public CPProgressView {
public:
    static constexpr int kDialogID = 906;
    static constexpr short kMessageItem = 1;
    static constexpr short kBarItem = 2;

    CPProgressDialog(const unsigned char* text, short value);

    // CPProgressView. Once shown, every change is drawn at once: the
    // operation keeps the event loop waiting meanwhile.
    void SetValue(short percent) override;
    void SetMessage(const unsigned char* text) override;
    void Show() override;
    // Through the drawing platform (every cursor but the arrow is the busy
    // one there).
    void SetCursor(int cursor) override;

    bool IsShown() const { return mShown; }
    short GetBarValue() const { return mBar.GetValue(); }

private:
    CPProgressBarDialogItem mBar;
    bool mShown = false;
};
