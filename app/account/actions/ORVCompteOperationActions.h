#pragma once
// The undoable edits of one account's operations and split lines: through
// the record editing dialogs, or in bulk. Each records every change through
// ORVCompteAction, so that one undo takes the whole edit back; each answers
// true only when something was recorded.

#include "app/account/actions/ORVCompteAction.h"
#include "app/account/actions/ORVDetailItem.h"
#include "framework/core/CPCollections.h"

// New operations, one after the other in the blank operation dialog, with
// their split lines, until the dialog is cancelled.
class ORVCompteAddOperationsAction : public ORVCompteAction {
public:
    ORVCompteAddOperationsAction(ORVCompte& compte, bool securities);

protected:
    bool RecordAction() override;

private:
    bool mSecurities;  // the new operations are securities operations
};

// New split lines of one operation, until the dialog is cancelled.
class ORVCompteAddSsOperationAction : public ORVCompteAction {
public:
    ORVCompteAddSsOperationAction(ORVCompte& compte, unsigned int position);

protected:
    bool RecordAction() override;

private:
    unsigned int mPosition;
};

// The operation dialog over a stored operation, reopened after split lines
// were added from it. A change the lock date refuses is shown and the
// dialog reopens on what the user typed.
class ORVCompteEditOperationAction : public ORVCompteAction {
public:
    // `move` (may be null) receives -1 or +1 when the user confirmed with
    // the previous or next button.
    ORVCompteEditOperationAction(ORVCompte& compte, unsigned int position, short* move);

protected:
    bool RecordAction() override;

private:
    unsigned int mPosition;
    short* mMove;  // not owned
};

class ORVCompteEditSsOperationAction : public ORVCompteAction {
public:
    ORVCompteEditSsOperationAction(ORVCompte& compte, unsigned int position, unsigned int linePosition);

protected:
    bool RecordAction() override;

private:
    unsigned int mPosition;
    unsigned int mLinePosition;
};

// Deletes one operation after confirmation: its split lines first, then
// its transfer counterpart, then the operation.
class ORVCompteDeleteOperationAction : public ORVCompteAction {
public:
    ORVCompteDeleteOperationAction(ORVCompte& compte, unsigned int position);

protected:
    bool RecordAction() override;

private:
    unsigned int mPosition;
};

class ORVCompteDeleteSousOperationAction : public ORVCompteAction {
public:
    ORVCompteDeleteSousOperationAction(ORVCompte& compte, unsigned int position, unsigned int linePosition);

protected:
    bool RecordAction() override;

private:
    unsigned int mPosition;
    unsigned int mLinePosition;
};

// Deletes the records behind the selected lines of a detail window: the
// split lines selected on their own first, then the whole operations (an
// operation the lock date protects is left, with its lines). A record
// selected twice (its line and its VAT line) is deleted once.
class ORVCompteDeleteDetailItemsAction : public ORVCompteAction {
public:
    // The lines are copied; they all name records of `compte`.
    ORVCompteDeleteDetailItemsAction(ORVCompte& compte, const CPArray_T<DetailItem>& lines);

protected:
    bool RecordAction() override;

private:
    CPArray_T<DetailItem> mLines;
};

// Moves the pointing dates of the planned operations due today or earlier
// to tomorrow, and those of the operations not pointed that fall on or
// before the last pointing date past it (or to their mode's deferred date).
class ORVCompteAdjustDatesPointageAction : public ORVCompteAction {
public:
    explicit ORVCompteAdjustDatesPointageAction(ORVCompte& compte);

protected:
    bool RecordAction() override;
};

// Moves the dates of the planned operations due today or earlier to
// tomorrow.
class ORVCompteAdjustOpPrevuesAction : public ORVCompteAction {
public:
    explicit ORVCompteAdjustOpPrevuesAction(ORVCompte& compte);

protected:
    bool RecordAction() override;
};
