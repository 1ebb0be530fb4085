#pragma once
// The label fields of the operation and split-line editors: once three
// characters are typed they propose the labels already used in the
// account, and showing a proposal fills the rest of the editor from the
// latest operation (or split line) bearing it; going back to the typed
// text restores what the editor showed when completion started.

#include <cstdint>
#include <vector>

#include "app/records/ORVOperation.h"
#include "framework/core/CPDate.h"
#include "framework/dialogs/CPDialogTextItems.h"

class ORVCompte;
class ORVOperationDialog;

// One proposal: the label (cut to 99 characters), the date of the latest
// operation bearing it, how many further operations bear it, and that
// operation's position in the account.
struct ORVOpLibItem {
    unsigned char libelle[100] = {};
    CPDate date = 0;
    std::int64_t count = 0;
    std::uint32_t index = 0;
};

// A split line's proposal: the same, the date and index being those of the
// line's operation, and the line's own position.
struct ORVSousOpLibItem : ORVOpLibItem {
    std::uint32_t sousIndex = 0;
};

// What the split-line label asks of its editor.
class ORVSousOperationFiller {
public:
    virtual ~ORVSousOperationFiller() = default;
    // Fills the editor from a split line of `op`; `completion` keeps the
    // month and the label's selection.
    virtual void SetSousOperation(Operation& op, SousOperation& line, bool completion) = 0;
};

// The operation label (the dialog passes an empty text, true and 99).
class ORVOpLibelleTextItem : public CPDialogAutoTextItem {
public:
    ORVOpLibelleTextItem(ORVOperationDialog* dialog, short item, const unsigned char* text, bool selectAll,
                         short maxLength, ORVCompte* compte);

    bool SetFilter(const unsigned char* prefix) override;
    short GetNbOfItems() override;
    unsigned char* GetNthItem(short n, unsigned char* out) override;
    void Clear() override;
    void DisplayNthItem(short n) override;
    // Completion on or off; on forgets the typed prefix and empties the
    // field unless `statementMode`. The record becomes the snapshot.
    void SetModeAuto(bool on, Operation& snapshot, bool statementMode);
    using CPDialogAutoTextItem::SetModeAuto;

    const std::vector<ORVOpLibItem>& GetProposals() const { return mItems; }

private:
    ORVOperationDialog* mOwner;
    ORVCompte* mCompte;
    std::vector<ORVOpLibItem> mItems;
    Operation mSnapshot;
};

// The split-line label: proposals from the split lines of the account.
class ORVSsOpLibelleTextItem : public CPDialogAutoTextItem {
public:
    ORVSsOpLibelleTextItem(CPDialog* dialog, ORVSousOperationFiller* owner, short item, const unsigned char* text,
                           bool selectAll, short maxLength, ORVCompte* compte);

    bool SetFilter(const unsigned char* prefix) override;
    short GetNbOfItems() override;
    unsigned char* GetNthItem(short n, unsigned char* out) override;
    void Clear() override;
    void DisplayNthItem(short n) override;
    // Never empties the field.
    void SetModeAuto(bool on, Operation& op, SousOperation& line);
    using CPDialogAutoTextItem::SetModeAuto;

    const std::vector<ORVSousOpLibItem>& GetProposals() const { return mItems; }

private:
    ORVSousOperationFiller* mOwner;
    ORVCompte* mCompte;
    std::vector<ORVSousOpLibItem> mItems;
    Operation mSnapshotOp;
    SousOperation mSnapshotLine;
};
