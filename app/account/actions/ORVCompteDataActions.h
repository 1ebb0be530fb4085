#pragma once
// Actions that carry a selection of account data: references to operations
// and split lines, of one account (ORVCompteDataAction) or of any open
// account (ORVComptesDataAction), and the copy of the referenced operations
// to the clipboard as text (ORVComptesCopyAction).

#include <type_traits>

#include "app/account/actions/ORVCompteAction.h"
#include "framework/core/CPAction.h"
#include "framework/core/CPCollections.h"

class ORVCompte;
class CPImExStructure;

enum CompteDataType : short {
    kCompteDataOperation = 1,
    kCompteDataSousOperation = 2,
};

// A reference to data of the action's account: the operation's position,
// and the split line's position for a split line (0 otherwise).
struct ORVCompteActionData {
    ORVCompteActionData() = default;
    ORVCompteActionData(CompteDataType type, unsigned int value, unsigned int value2)
        : type(type), value(value), value2(value2)
    {
    }

    CompteDataType type = kCompteDataOperation;
    unsigned int value = 0;
    unsigned int value2 = 0;
};
static_assert(std::is_trivially_copyable_v<ORVCompteActionData>);

// The same with the account it belongs to (not owned).
struct ORVComptesActionData {
    ORVComptesActionData() = default;
    ORVComptesActionData(ORVCompte& compte, CompteDataType type, unsigned int value, unsigned int value2)
        : compte(&compte), type(type), value(value), value2(value2)
    {
    }

    ORVCompte* compte = nullptr;
    CompteDataType type = kCompteDataOperation;
    unsigned int value = 0;
    unsigned int value2 = 0;
};
static_assert(std::is_trivially_copyable_v<ORVComptesActionData>);

// An account action that also carries references to data of its account.
// By itself it records nothing: DoAction answers false.
//
// Counts and indexes are 32-bit: a selection of a whole account (up to
// 65,535 operations and their split lines) outgrows a 16-bit count.
class ORVCompteDataAction : public ORVCompteAction {
public:
    ORVCompteDataAction(short undoList, short undoIndex, short redoList, short redoIndex, ORVCompte& compte);

    virtual void AddData(const ORVCompteActionData& data);
    virtual unsigned int GetDataNbr() const;
    // Copies reference n (1-based) and answers its type; an index out of
    // range throws CPException 7.
    virtual CompteDataType GetNthData(unsigned int n, ORVCompteActionData* out) const;

private:
    CPArray_T<ORVCompteActionData> mData{5};
};

// An action, tied to no account, that carries references to data of any
// open account. Do, undo and redo answer false.
class ORVComptesDataAction : public CPAction {
public:
    ORVComptesDataAction(short undoList, short undoIndex, short redoList, short redoIndex);

    virtual void AddData(const ORVComptesActionData& data);
    virtual unsigned int GetDataNbr() const;
    virtual CompteDataType GetNthData(unsigned int n, ORVComptesActionData* out) const;

private:
    CPArray_T<ORVComptesActionData> mData{5};
};

// Puts the referenced operations on the clipboard as tab-separated Unicode
// text, one line each, the columns being those of `options`. When the
// columns include the split-line count, each operation is followed by its
// split lines. References to split lines are passed over, and so is a
// reference whose operation is no longer stored. A copy changes nothing:
// DoAction answers false, so the action handler keeps nothing to undo.
class ORVComptesCopyAction : public ORVComptesDataAction {
public:
    // `options` (not owned) must outlive the action.
    explicit ORVComptesCopyAction(CPImExStructure* options);

    bool DoAction() override;

private:
    CPImExStructure* mOptions;
};
