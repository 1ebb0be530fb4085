#pragma once
// The undoable changes of the group's business documents. An action makes
// its changes through AddFacture, ModifyFacture and DeleteFacture, each of
// which records what Undo and Redo need: the document's key in the group's
// store and a full copy of the document. The invoice window derives its
// actions from ORVUserAction and overrides DoAction.
//
// A modification is recorded with the document as it was before; replaying
// it exchanges the stored document and the recorded copy, so one step
// serves both directions. A document added again (an undone deletion, a
// redone addition) takes the key the store gives it, which the item keeps
// for the next replay, and so do the items replayed after it in the same
// pass that name the same document (a change recorded after the addition).
// Every replay runs in one batch of group changes
// ('USER' 3, then 4, also when the replay fails).

#include <cstdint>
#include <vector>

#include "app/records/ORVFactureObject.h"
#include "framework/core/CPAction.h"

class ORVUserPreferences;

enum ORVUserActionKind : short {
    kORVUserActionNone = 0,
    kORVUserActionAdded = 1,
    kORVUserActionModified = 2,
    kORVUserActionDeleted = 3,
};

// One recorded change; it owns its copy of the document, lines included.
struct ORVUserActionItem {
    ORVUserActionItem() = default;
    // The document with the group's defaults.
    explicit ORVUserActionItem(ORVUserPreferences& group);

    short kind = kORVUserActionNone;
    std::uint32_t number = 0;  // the document's key in the store; 0: none
    Facture facture;
};

using UserDataType = std::uint32_t;
inline constexpr UserDataType kORVUserDataFacture = 1;

// One entry of the documents an action works on.
struct ORVUserActionData {
    UserDataType kind = kORVUserDataFacture;
    std::uint32_t value = 0;  // the invoice's key
};

class ORVUserAction : public CPAction {
public:
    ORVUserAction(ORVUserPreferences& group, short undoList, short undoIndex, short redoList, short redoIndex);
    ~ORVUserAction() override;

    // Both replay every item and answer true; a failure of the store stops
    // the replay there and reaches the caller, the batch closed.
    bool UndoAction() override;
    bool RedoAction() override;

    // Adds the document; recorded (with the document as handed in) only
    // when the store gives a key, which goes to `number`.
    virtual void AddFacture(Facture& facture, std::uint32_t* number);
    // Replaces the document of `number`, recorded with the one it replaces.
    virtual void ModifyFacture(std::uint32_t number, Facture& facture);
    // Deletes the document of `number`, recorded with it.
    virtual void DeleteFacture(std::uint32_t number);

    // The recorded items, first recorded first.
    const std::vector<ORVUserActionItem>& GetItems() const { return mItems; }

protected:
    ORVUserPreferences& GetGroup() const { return *mGroup; }

private:
    // The store's document of `number` and the item's copy change places.
    void Exchange(ORVUserActionItem& item);
    // Adds the item's copy again; `pending`, the items still to replay in
    // this pass, follow the document to the key the store gives it.
    void AddAgain(ORVUserActionItem& item, std::vector<ORVUserActionItem*>& pending);

    ORVUserPreferences* mGroup;  // not owned
    std::vector<ORVUserActionItem> mItems;
};

// An action with a list of the documents it works on.
class ORVUserDataAction : public ORVUserAction {
public:
    using ORVUserAction::ORVUserAction;

    void AddData(const ORVUserActionData& entry);
    short GetDataNbr() const;
    // Entry `n` (1-based); the framework's index error 7 outside the list.
    UserDataType GetNthData(short n, ORVUserActionData* entry) const;

private:
    std::vector<ORVUserActionData> mData;
};

// The base of further actions on the group; nothing derives from it yet.
class ORVUserActionExtra {
public:
    explicit ORVUserActionExtra(ORVUserPreferences& group) : mGroup(&group) {}
    virtual ~ORVUserActionExtra() = default;

    virtual bool DoExtra() = 0;
    virtual bool UndoExtra() = 0;

protected:
    ORVUserPreferences* mGroup;  // not owned
};
