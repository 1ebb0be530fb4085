#pragma once
// The register actions that change only what the register shows, never the
// account: hiding operation lines, unfolding and folding the split lines of
// operations, collapsing and expanding groups. Captured lines are found
// again by identity (an operation by its id, a title by its group number),
// so undo and redo still reach them after other lines moved; a captured
// line no longer shown is skipped. Redo runs the action again.

#include <vector>

#include "app/account/actions/ORVCompteListAction.h"

// The display actions share their redo: the action again.
class ORVCompteListDisplayAction : public ORVCompteListAction {
public:
    using ORVCompteListAction::ORVCompteListAction;
    bool RedoAction() override { return DoAction(); }
};

// Hides the operations of the selected lines, or of the lines not selected
// (the rest); undo shows them again and selects the captured lines. False
// when no operation line was captured.
class ORVCompteListMasquerSelectionAction : public ORVCompteListDisplayAction {
public:
    explicit ORVCompteListMasquerSelectionAction(ORVCompteRegister& list);
    bool UndoAction() override;

protected:
    ORVCompteListMasquerSelectionAction(short undoIndex, short redoIndex, ORVCompteRegister& list, bool inverted);
    bool RecordAction() override;
};

class ORVCompteListMasquerOthersAction : public ORVCompteListMasquerSelectionAction {
public:
    explicit ORVCompteListMasquerOthersAction(ORVCompteRegister& list);
};

// Unfolds the selected operations and expands the selected groups.
class ORVCompteListDeployerAction : public ORVCompteListDisplayAction {
public:
    explicit ORVCompteListDeployerAction(ORVCompteRegister& list);
    bool UndoAction() override;

protected:
    bool RecordAction() override;
};

// Folds the selected operations and collapses the selected groups. Undo
// answers true even when none of the lines is shown any more.
class ORVCompteListContracterAction : public ORVCompteListDisplayAction {
public:
    explicit ORVCompteListContracterAction(ORVCompteRegister& list);
    bool UndoAction() override;

protected:
    bool RecordAction() override;
};

// Unfolds, or folds, every operation of the register.
class ORVCompteListDeployerAllAction : public ORVCompteListDisplayAction {
public:
    explicit ORVCompteListDeployerAllAction(ORVCompteRegister& list);
    bool UndoAction() override;

protected:
    ORVCompteListDeployerAllAction(short undoIndex, short redoIndex, ORVCompteRegister& list, bool unfold);
    bool RecordAction() override;

private:
    bool mUnfold;
};

class ORVCompteListContracterAllAction : public ORVCompteListDeployerAllAction {
public:
    explicit ORVCompteListContracterAllAction(ORVCompteRegister& list);
};

// Collapses the selected groups and leaves exactly their titles selected.
class ORVCompteListCollapseGroupAction : public ORVCompteListDisplayAction {
public:
    explicit ORVCompteListCollapseGroupAction(ORVCompteRegister& list);
    bool UndoAction() override;

protected:
    bool RecordAction() override;
};

// Expands the selected groups; undo collapses them again and selects their
// titles.
class ORVCompteListExpandGroupAction : public ORVCompteListDisplayAction {
public:
    explicit ORVCompteListExpandGroupAction(ORVCompteRegister& list);
    bool UndoAction() override;

protected:
    bool RecordAction() override;
};

// Collapses, or expands, every group title of the register. Undo reverses
// exactly the titles that changed; false when none changed.
class ORVCompteListCollapseAllGroupsAction : public ORVCompteListDisplayAction {
public:
    explicit ORVCompteListCollapseAllGroupsAction(ORVCompteRegister& list);
    bool UndoAction() override;

protected:
    ORVCompteListCollapseAllGroupsAction(short undoIndex, short redoIndex, ORVCompteRegister& list, bool collapse);
    bool RecordAction() override;

private:
    // Collapses (or expands) the titles of the groups named, or every title
    // when `groups` is null; the numbers of the groups changed go to
    // `changed`.
    void Fold(bool collapse, const std::vector<unsigned int>* groups, std::vector<unsigned int>* changed);

    bool mCollapse;
    std::vector<unsigned int> mChanged;  // group numbers, as the last run left them
};

class ORVCompteListExpandAllGroupsAction : public ORVCompteListCollapseAllGroupsAction {
public:
    explicit ORVCompteListExpandAllGroupsAction(ORVCompteRegister& list);
};
