#pragma once
// Scope guards for code that builds dialogs. CPStackDialog ends a dialog
// made with new when the scope ends, also when an exception leaves it.
// CPStackDialogPos places a dialog at a remembered position when the scope
// begins and stores the dialog's position back when it ends, so that the
// dialog reopens where the user left it; declared after the dialog it
// watches, it reads the position before the dialog ends.

#include "framework/core/CPGeometry.h"

#include <memory>

class CPDialog;

class CPStackDialog {
public:
    // Takes ownership; a missing dialog raises CPException 2 at once.
    explicit CPStackDialog(CPDialog* dialog);
    virtual ~CPStackDialog();
    CPStackDialog(const CPStackDialog&) = delete;
    CPStackDialog& operator=(const CPStackDialog&) = delete;

    CPDialog* GetDialog() const { return mGuardedDialog.get(); }

private:
    std::unique_ptr<CPDialog> mGuardedDialog;
};

class CPStackDialogPos {
public:
    // Neither is owned; `position` (-1, -1) centres the dialog.
    CPStackDialogPos(CPDialog* dialog, Point* position);
    virtual ~CPStackDialogPos();
    CPStackDialogPos(const CPStackDialogPos&) = delete;
    CPStackDialogPos& operator=(const CPStackDialogPos&) = delete;

private:
    CPDialog* mGuardedDialog;
    Point* mSavedPosition;
};
