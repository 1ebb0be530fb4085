#pragma once
// The undoable actions of the reconciliation module: adding operations made
// from downloaded lines, deleting lines, ticking operations against lines
// (plain, with fees, with a deposit, with an error) and dating them. Their
// operation changes are recorded by the account action base; their line
// changes by a journal of their own, replayed with them. Three more actions
// show a note or an attached file and leave nothing to undo.
//
// Every action works on copies of the two lists' selections taken when it
// is built, not on the selections of the moment it runs.

#include <cstdint>

#include "app/account/actions/ORVCompteAction.h"
#include "app/account/reconciliation/ORVInternetDataItem.h"
#include "app/displays/ORVStdList.h"
#include "framework/core/CPCollections.h"

class ORVCompteOperationDialog;
class ORVCompteTel;

enum ORVCompteTelActionKind : short {
    kORVTelLineDeleted = 1,
    kORVTelLineAdded = 2,
};

// One line change. `index` is the line's place in the module's allLines,
// which stays valid for as long as the lines are not read again from the
// file (a view switch clears the action before that).
struct ORVCompteTelActionItem {
    short kind = 0;
    std::int32_t index = 0;
};

class ORVCompteTelAction : public ORVCompteAction {
public:
    // Takes the snapshot of the two lists' selections.
    ORVCompteTelAction(short undoList, short undoIndex, short redoList, short redoIndex, ORVCompteTel& module);

    // The line leaves the view (deleted, or marked in the card views) /
    // is marked added; the change joins the journal.
    virtual void DeleteData(const ORVInternetDataItem& line);
    virtual void AddData(const ORVInternetDataItem& line);

    // The journal backwards, then the operations; the selections of the
    // snapshot come back.
    bool UndoAction() override;
    // The journal forwards, then the operations.
    bool RedoAction() override;

    ORVCompteTel& GetModule() const { return *module; }
    unsigned int GetJournalSize() const { return journal.GetNumItems(); }
    unsigned int GetSelectedLinesCount() const { return selectedLines.GetNumItems(); }
    unsigned int GetSelectedOpsCount() const { return selectedOps.GetNumItems(); }

protected:
    // What the action does. When it throws, the journal's line changes and
    // the card total are put back before the recorded operation changes
    // are undone and the exception goes on.
    virtual bool PerformAction() = 0;
    // The snapshot's lines or operations selected again where they now are.
    void RestoreLineSelection();
    void RestoreOperationSelection();
    // The card total of the deferred-debit check moves by `amount`; undo
    // and redo move it back and again.
    void ChangeTickedTotal(double amount);

    ORVCompteTel* module;  // not owned
    CPArray_T<ORVCompteTelActionItem> journal{5};
    CPArray_T<ORVInternetDataItem> selectedLines{5};
    CPArray_T<ORVStdListData> selectedOps{5};

private:
    bool RecordAction() final;
    void UndoJournal();
    void RedoJournal();
    void RestoreSelections();
    double mTickedChange = 0;
};

class ORVInternetAddDataAction : public ORVCompteTelAction {
public:
    // `direct`: the operations are added without the operation dialog.
    ORVInternetAddDataAction(ORVCompteTel& module, bool direct);

protected:
    bool PerformAction() override;

private:
    bool AddLine(const ORVInternetDataItem& line, ORVCompteOperationDialog& dialog);
    bool direct;
};

class ORVInternetDeleteDataAction : public ORVCompteTelAction {
public:
    explicit ORVInternetDeleteDataAction(ORVCompteTel& module);

protected:
    bool PerformAction() override;
};

using ORVInternetValidateType = std::uint8_t;
enum : ORVInternetValidateType {
    kORVValidateDater = 0,
    kORVValidatePointer = 1,
    kORVValidatePointerWithFrais = 2,
    kORVValidatePointerWithAcompte = 3,
    kORVValidatePointerWithErreur = 4,
};

class ORVInternetValidateAction : public ORVCompteTelAction {
public:
    ORVInternetValidateAction(short undoList, short undoIndex, short redoList, short redoIndex, ORVCompteTel& module,
                              ORVInternetValidateType type);
    bool Pointer() const { return validateType != kORVValidateDater; }

protected:
    bool PerformAction() override;

private:
    struct Plan;
    bool PlanDifference(double lineTotal, double opTotal, Plan& plan);
    bool AddDifference(const ORVInternetDataItem& line, double amount, bool withDialog);
    bool Apply(const Plan& plan);
    ORVInternetValidateType validateType;
};

class ORVInternetDaterAction : public ORVInternetValidateAction {
public:
    explicit ORVInternetDaterAction(ORVCompteTel& module);
};
class ORVInternetPointerAction : public ORVInternetValidateAction {
public:
    explicit ORVInternetPointerAction(ORVCompteTel& module);
};
class ORVInternetPointerWithFraisAction : public ORVInternetValidateAction {
public:
    explicit ORVInternetPointerWithFraisAction(ORVCompteTel& module);
};
class ORVInternetPointerWithAcompteAction : public ORVInternetValidateAction {
public:
    explicit ORVInternetPointerWithAcompteAction(ORVCompteTel& module);
};
class ORVInternetPointerWithErreurAction : public ORVInternetValidateAction {
public:
    explicit ORVInternetPointerWithErreurAction(ORVCompteTel& module);
};

// Notes and attached files of the selected operations or split lines.
class ORVInternetShowNoteAction : public ORVCompteTelAction {
public:
    explicit ORVInternetShowNoteAction(ORVCompteTel& module);

protected:
    bool PerformAction() override;
};

class ORVInternetShowEnclosureAction : public ORVCompteTelAction {
public:
    // `open`: the file is opened with its application too.
    explicit ORVInternetShowEnclosureAction(ORVCompteTel& module, bool open = false);

protected:
    bool PerformAction() override;

private:
    bool open;
};

class ORVInternetOpenEnclosureAction : public ORVInternetShowEnclosureAction {
public:
    explicit ORVInternetOpenEnclosureAction(ORVCompteTel& module);
};
