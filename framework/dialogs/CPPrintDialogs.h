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

class CPPageSetupDialog : public CPPrintDialog {
public:
    CPPageSetupDialog(CPPrintFormat& format, short dialogId, CPDialogFilterProc filter);
    void InitCustomDialog() override;
};

class CPPrintJobDialog : public CPPrintDialog {
public:
    CPPrintJobDialog(CPPrintFormat& format, short dialogId, CPDialogFilterProc filter);
    void InitCustomDialog() override;
    // True, without showing anything.
    bool Display() override;
};
