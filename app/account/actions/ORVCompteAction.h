#pragma once
// The undoable edit of one account. Every change an account action makes to
// operations and split lines goes through the recording operations here:
// each applies the change to the account and keeps a copy of the record as
// it was (or as it was added) in an item. Undo replays the items backwards,
// redo forwards, and each replay rewrites them so that the two can alternate
// any number of times. Items live in memory only.
//
// A record stored again by a replay gets a new position and number; each
// replay carries them to the items that follow it, so a later change of
// that record reaches the record stored again and never the deleted one.
// Deletions keep the records' notes and enclosures, which undo brings back;
// as its handler lets go of the action, those of the records it leaves
// deleted are removed, unless a live record of the action has taken them
// over. Its destruction writes nothing.

#include <memory>
#include <type_traits>
#include <vector>

#include "app/account/document/ORVCompteCallbacks.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPAction.h"
#include "framework/core/CPCollections.h"

class ORVCompte;

// A step of an action that is not an operation record. Its change is
// already applied when it is recorded.
class ORVCompteActionExtra {
public:
    explicit ORVCompteActionExtra(ORVCompte& compte) : mCompte(&compte) {}
    virtual ~ORVCompteActionExtra() = default;
    ORVCompteActionExtra(const ORVCompteActionExtra&) = delete;
    ORVCompteActionExtra& operator=(const ORVCompteActionExtra&) = delete;

    virtual void UndoAction() = 0;
    virtual void RedoAction() = 0;

protected:
    ORVCompte* mCompte;  // not owned
};

// A change of the account's cheque-deposit settings: made applies them,
// keeping the settings they replace.
class ORVCompteRemiseChange : public ORVCompteActionExtra {
public:
    ORVCompteRemiseChange(ORVCompte& compte, const RemiseInfos& settings);
    void UndoAction() override;
    void RedoAction() override;

private:
    RemiseInfos mNew;
    RemiseInfos mPrevious;
};

enum ORVCompteActionItemKind : short {
    kORVActionAddOperation = 1,
    kORVActionModifyOperation = 2,
    kORVActionDeleteOperation = 3,
    kORVActionAddSousOperation = 4,
    kORVActionModifySousOperation = 5,
    kORVActionDeleteSousOperation = 6,
    kORVActionExtra = 1000,
};

// One recorded step. `position` is the operation's (a split line's owner);
// the records are the copies the kind keeps (see the recording operations).
struct ORVCompteActionItem {
    short kind = 0;
    unsigned int position = 0;
    Operation operation;
    // A split line of an operation added or deleted by the same action: a
    // replay attaches it to the operation stored again in that replay.
    bool withOperationInAction = false;
    unsigned int sousOpPosition = 0;
    SousOperation sousOperation;
    ORVCompteActionExtra* extra = nullptr;  // owned by the action
};
static_assert(std::is_trivially_copyable_v<ORVCompteActionItem>);

class ORVCompteAction : public CPAction, public ORVCompteSousOpRecorder {
public:
    ORVCompteAction(short undoList, short undoIndex, short redoList, short redoIndex, ORVCompte& compte);
    // Deletes the extra steps; writes nothing.
    ~ORVCompteAction() override;
    // Removes the notes and enclosures of the records the action leaves
    // deleted; a failure goes on to the handler, which keeps it for the
    // user.
    void LetGo() override;
    ORVCompteAction(const ORVCompteAction&) = delete;
    ORVCompteAction& operator=(const ORVCompteAction&) = delete;

    // Runs RecordAction. When that throws (a refusal of the lock date, a
    // failed write, anything), the changes already recorded are undone
    // before the exception goes on: the account is as it was and nothing is
    // left to undo. A false answer leaves what was recorded applied.
    bool DoAction() final;
    // Both replay inside a bulk-change bracket ('CPTE' 20, then 21) and
    // answer true.
    bool UndoAction() override;
    bool RedoAction() override;

    // The account's lock rules; a refusal with `alert` is shown (list 351,
    // entries 35 to 37, naming the first operation's label).
    virtual bool CanAddOperation(const Operation& op, bool alert);
    virtual bool CanModifyOperation(const Operation& stored, const Operation& changed, bool alert);
    virtual bool CanDeleteOperation(const Operation& op, bool alert);

    // The recording operations. A refusal of the lock rule throws the
    // account's message and records nothing.
    // Stores `op` under a new number (its header is filled in).
    virtual void AddOperation(Operation& op, unsigned int* position);
    // Stores `op` at `position`. With `ask`, a changed amount of an
    // operation made by a scheduled operation offers to carry the amount to
    // the scheduled operation and to the operations it made that are not
    // pointed; an operation that leaves the planned status with an invoice
    // offers to settle the invoice by the amount.
    virtual void ModifyOperation(unsigned int position, Operation& op, bool ask);
    // Deletes the operation; its split lines go first, each recorded, so
    // that undo brings the operation back whole.
    virtual void DeleteOperation(unsigned int position);
    // Cuts the operation at `position` in two: it keeps a deposit of
    // |amount| (signed as the operation), a new operation receives the
    // balance, and the VAT and the split lines are shared out between them
    // in proportion. Without `label`, the two labels end with " (acompte)"
    // and " (solde)"; with one, the instalment `number` of `count` is named
    // after it, "label (number/count)", and the first call (number 2) names
    // the deposit "label (1/count)". A non-zero `date` is the new
    // operation's pointing date. False, with nothing changed, for a fictive
    // or securities operation or an amount rounding to 0.
    virtual bool AddAcompte(unsigned int position, double amount, unsigned int date, unsigned char* label, short number,
                            short count, unsigned int* newPosition);
    void AddSousOperation(unsigned int position, SousOperation& line, unsigned int* linePosition,
                          bool withOperationInAction) override;
    virtual void ModifySousOperation(unsigned int position, SousOperation& line, unsigned int linePosition,
                                     bool withOperationInAction);
    virtual void DeleteSousOperation(unsigned int position, unsigned int linePosition, bool withOperationInAction);
    // Keeps a step already applied.
    virtual void AddExtraAction(std::unique_ptr<ORVCompteActionExtra> extra);
    // Applies new cheque-deposit settings as an undoable step.
    virtual void SetRemiseInfos(RemiseInfos& settings);

    ORVCompte& GetCompte() const { return *mCompte; }
    unsigned int GetNbOfItems() const { return mItems.GetNumItems(); }
    ORVCompteActionItem GetItem(unsigned int index) const;

protected:
    // What the concrete action does, through the recording operations; true
    // when there is something to undo.
    virtual bool RecordAction() { return false; }

private:
    struct Replay;
    void ReplayItems(bool undo);
    void Append(const ORVCompteActionItem& item);
    ORVCompteActionItem NewItem(short kind) const;
    void FollowOpAutomatique(Operation& op);
    void FollowFacture(const Operation& op, const Operation& old);
    void KillResourcesOfDeletedRecords();

    ORVCompte* mCompte;  // not owned
    ORVCompteActionItem mBlankItem;
    CPArray_T<ORVCompteActionItem> mItems{5};
    std::vector<std::unique_ptr<ORVCompteActionExtra>> mExtras;
};
