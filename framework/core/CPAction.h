#pragma once
// Undoable user actions and the handler that performs them with one level of
// undo and redo through command 11, the undo item of the Edit menu.

#include "framework/core/CPCommand.h"

#include <memory>

class CPNullObject;

inline constexpr unsigned long kCPUndoCommand = 11;

// The platform's share of an action: nothing here.
class CPPlatformAction {};

class CPAction : public CPPlatformAction {
public:
    // String-list references of the texts that name the action in the menu
    // once it can be undone, or redone.
    CPAction(short undoList = 0, short undoIndex = 0, short redoList = 0, short redoIndex = 0);
    virtual ~CPAction() = default;

    // Each returns true on success; here they do nothing and return false.
    virtual bool DoAction();
    virtual bool UndoAction();
    virtual bool RedoAction();
    // What the action still writes as its handler lets go of it (a newer
    // action takes its place, the last action is cleared, the module that
    // holds it ends); nothing here. Its destructor writes nothing.
    virtual void LetGo() {}

    unsigned char* GetUndoText(unsigned char* out) const;
    unsigned char* GetRedoText(unsigned char* out) const;

protected:
    short mUndoList;
    short mUndoIndex;
    short mRedoList;
    short mRedoIndex;
};

class CPActionHandler : public CPCommandHandler {
public:
    // The owner is kept for derived handlers; this one does not use it.
    explicit CPActionHandler(CPNullObject* owner);
    ~CPActionHandler() override;

    // Performs a new action and keeps it as the last one; the previous last
    // action is deleted first, whatever happens next. A failed or throwing
    // action is deleted (what it threw is reported) and the result is false.
    virtual bool PostToDoAction(std::unique_ptr<CPAction> action);
    // Keeps an action that has already been performed; returns it.
    virtual CPAction* PostDoneAction(std::unique_ptr<CPAction> action);
    // Lets go of the last action (LetGo), then deletes it; what its letting
    // go throws is kept for the user (CPKeepFailure), and the action goes
    // all the same. The handler's destructor deletes it without letting go.
    virtual void ClearLastAction();
    // An undo or redo that throws is reported and its action deleted, so that
    // what it left half-done cannot be replayed.
    virtual bool UndoLastAction();
    virtual bool RedoLastAction();

    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    CPAction* GetLastAction() const { return mLastAction.get(); }
    bool CanUndo() const { return mCanUndo; }
    bool CanRedo() const { return mCanRedo; }

protected:
    CPNullObject* mOwner;

private:
    // Undo and redo alternate on the last action: a success makes the other
    // one possible, and either way this one is no longer.
    bool ReplayLastAction(bool (CPAction::*step)(), bool& possible, bool& other);

    std::unique_ptr<CPAction> mLastAction;
    bool mCanUndo = false;
    bool mCanRedo = false;
};
