/*
 * Runs one undoable action at a time and lets a single menu command switch between undoing and
 * redoing it. The handler owns the last action, and two flags say which direction is open. A
 * successful undo opens redo and the reverse, while a failure closes both.
 */
#include "framework/core/CPAction.h"

#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"

namespace {
// The undo and redo texts of the Edit menu.
constexpr short kUndoTextsList = 271;
constexpr short kUndoTextIndex = 1;  // "Annuler"
}  // namespace

CPAction::CPAction(short undoList, short undoIndex, short redoList, short redoIndex)
    : mUndoList(undoList), mUndoIndex(undoIndex), mRedoList(redoList), mRedoIndex(redoIndex)
{
}

// An action that does not override this reports failure, so PostToDoAction() does not keep it.
bool CPAction::DoAction()
{
    return false;
}

bool CPAction::UndoAction()
{
    return false;
}

bool CPAction::RedoAction()
{
    return false;
}

unsigned char* CPAction::GetUndoText(unsigned char* out) const
{
    return CPStrGet(mUndoList, mUndoIndex, out);
}

unsigned char* CPAction::GetRedoText(unsigned char* out) const
{
    return CPStrGet(mRedoList, mRedoIndex, out);
}

CPActionHandler::CPActionHandler(CPNullObject* owner) : mOwner(owner) {}

CPActionHandler::~CPActionHandler() = default;

bool CPActionHandler::PostToDoAction(std::unique_ptr<CPAction> action)
{
    // The previous action goes first, so it can no longer be undone even when the new one is null,
    // fails or throws.
    ClearLastAction();
    if (!action)
        return false;
    try {
        if (!action->DoAction())
            return false;
        PostDoneAction(std::move(action));
        return true;
    } catch (...) {
        CPReportCurrentException();
        return false;
    }
}

CPAction* CPActionHandler::PostDoneAction(std::unique_ptr<CPAction> action)
{
    // The action must already have been carried out, since nothing here runs it. The returned
    // pointer is borrowed and lasts until the action is replaced or cleared.
    mLastAction = std::move(action);
    mCanUndo = true;
    mCanRedo = false;
    return mLastAction.get();
}

void CPActionHandler::ClearLastAction()
{
    // Emptying the handler before LetGo() means that a call back into it finds no action. The
    // object itself is destroyed when this local goes out of scope.
    const std::unique_ptr<CPAction> gone = std::move(mLastAction);
    mCanUndo = false;
    mCanRedo = false;
    if (gone)
        CPKeepingFailures([&gone] { gone->LetGo(); });
}

bool CPActionHandler::UndoLastAction()
{
    return ReplayLastAction(&CPAction::UndoAction, mCanUndo, mCanRedo);
}

bool CPActionHandler::RedoLastAction()
{
    return ReplayLastAction(&CPAction::RedoAction, mCanRedo, mCanUndo);
}

bool CPActionHandler::ReplayLastAction(bool (CPAction::*step)(), bool& possible, bool& other)
{
    bool result = false;
    try {
        // Undo passes its own flag as possible and redo's as other; redo passes them the other way
        // round.
        result = possible && mLastAction && (mLastAction.get()->*step)();
    } catch (...) {
        CPReportCurrentException();
        // An action that threw may be half replayed, so it is dropped rather than offered again.
        ClearLastAction();
        return false;
    }
    other = result;
    possible = false;
    return result;
}

bool CPActionHandler::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (command != kCPUndoCommand)
        return false;
    unsigned char text[256];
    // Loads the default text first, so the command has a name even when there is nothing to undo
    // or redo.
    CPStrGet(kUndoTextsList, kUndoTextIndex, text);
    *enabled = false;
    if (mLastAction && mCanUndo) {
        mLastAction->GetUndoText(text);
        *enabled = true;
    } else if (mLastAction && mCanRedo) {
        mLastAction->GetRedoText(text);
        *enabled = true;
    }
    SetCommandName(kCPUndoCommand, text);
    return true;
}

bool CPActionHandler::DoCommand(unsigned long command)
{
    if (command != kCPUndoCommand)
        return false;
    if (mLastAction) {
        if (mCanUndo)
            UndoLastAction();
        else if (mCanRedo)
            RedoLastAction();
    }
    // The command counts as handled even when no action was there to replay.
    return true;
}
