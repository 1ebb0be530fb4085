#pragma once
// Hooks for page setup and print job dialogs with items of the application's
// own, built from a dialog description like any dialog. On this system the
// print system's panels show the standard choices, so these classes only
// carry the format, the description's id and the numbering of the custom
// items: a subclass numbers its own items from 1 and converts them with
// CustomToDialogItem.

#include "framework/dialogs/CPDialog.h"

class CPPrintFormat;

class CPPrintDialog : public CPDialog {
public:
    // The dialog of that description, with no title, placed as dialogs are.
    // The format is not owned.
    CPPrintDialog(CPPrintFormat& format, short dialogId, CPDialogFilterProc filter);
    ~CPPrintDialog() override = default;

    // Calls InitCustomDialog.
    void InstallCustomDialog();
    // Nothing here.
    virtual void InitCustomDialog();
    // Shows nothing; false for the print and page setup dialogs.
    virtual bool Display();
    // The dialog's default handling of the hit.
    virtual void HandleItemAction(short item);
    // Answers its argument.
    virtual bool HandleCloseAction(bool accepted);

    // Custom item n is dialog item n + first custom item - 1, and back.
    short CustomToDialogItem(short n) const;
    short DialogToCustomItem(short item) const;

    CPPrintFormat& GetFormat() const { return *mFormat; }
    short GetDialogId() const { return mDialogId; }
    // 0 until a platform whose custom items follow its own sets it.
    short GetFirstCustomItem() const { return mFirstCustomItem; }
    void SetFirstCustomItem(short item) { mFirstCustomItem = item; }

private:
    CPPrintFormat* mFormat;
    short mDialogId;
    short mFirstCustomItem = 0;
};

// The page setup's own options. The print system's panel keeps the paper;
// a description with items (OK 1, cancel 2, the custom items from 3) shows
// as a modal dialog of its own.
class CPPageSetupDialog : public CPPrintDialog {
public:
    // With a description of at least three items, custom item 1 is item 3.
    CPPageSetupDialog(CPPrintFormat& format, short dialogId, CPDialogFilterProc filter);
    void InitCustomDialog() override;
    // Without items of its own, shows nothing and answers false. Otherwise
    // shows the dialog and runs its loop: the other items go through
    // HandleItemAction; the answer is HandleCloseAction's, true for OK.
    bool Display() override;
};

// The page setup dialog of an application class `Dialog`, built from a
// print format and the record its options edit (not owned).
template <class Dialog, class Record>
class CPPageSetupDialog_T : public Dialog {
public:
    CPPageSetupDialog_T(CPPrintFormat& format, Record* record) : Dialog(format, record) {}
    ~CPPageSetupDialog_T() override = default;
    void HandleItemAction(short item) override { Dialog::HandleItemAction(item); }
};

class CPPrintJobDialog : public CPPrintDialog {
public:
    CPPrintJobDialog(CPPrintFormat& format, short dialogId, CPDialogFilterProc filter);
    void InitCustomDialog() override;
    // True, without showing anything.
    bool Display() override;
};
