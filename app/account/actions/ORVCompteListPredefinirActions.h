#pragma once
// The register actions that make a record from the register's lines or add
// a record of their own: a predefined operation or split line, or a
// scheduled operation, made from the first selected line; a cancelled
// cheque, which uses up the next number of a chequebook; and the origin
// amounts of the selected lines in a currency the user chooses.

#include "app/account/actions/ORVCompteListAction.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPSubResourceSet.h"

class CPResourceSet;

// A template made from the first selected line: a predefined operation from
// an operation line, a predefined split line from a split line. Its record
// is stored under the name the user types and opened once in its editor;
// undo removes it, redo adds it again (with what the editor changed) under
// a new id.
class ORVCompteListPredefinirAction : public ORVCompteAction {
public:
    explicit ORVCompteListPredefinirAction(ORVCompteRegister& list);

    bool UndoAction() override;
    bool RedoAction() override;

    // The type of the line the template was made from (1 operation, 2 split
    // line; anything else: nothing was made) and the id it was stored under
    // last.
    unsigned char GetKind() const { return mKind; }
    CPResID GetRecordID() const { return mRecordID; }

protected:
    bool RecordAction() override;

private:
    bool MakeOpPredefinie(unsigned int opPosition);
    bool MakeSousOpPredefinie(unsigned int linePosition);
    // The set of the kind made; null for any other kind.
    CPResourceSet* KindSet() const;

    ORVCompteRegister* mRegister;  // not owned
    CPString mName;
    unsigned char mKind = 0;
    OpPredefinie mOpPredefinie{0};
    // The predefined split lines the editor gave the operation, kept while
    // the record is undone: they are stored under the record's id.
    CPArray_T<short> mSousOps{5};
    SousOpPredefinie mSousOpPredefinie;
    CPResID mRecordID = 0;
};

// A monthly scheduled operation made from the first selected line, an
// operation: its first occurrence a month after the operation, each created
// two weeks ahead.
class ORVCompteListAutomatiserAction : public ORVCompteAction {
public:
    explicit ORVCompteListAutomatiserAction(ORVCompteRegister& list);

    bool UndoAction() override;
    bool RedoAction() override;

    CPResID GetRecordID() const { return mRecordID; }

protected:
    bool RecordAction() override;

private:
    ORVCompteRegister* mRegister;  // not owned
    CPString mName;
    OperationAuto mOperationAuto{0};
    CPResID mRecordID = 0;
};

// The payment modes of an account that draw on a chequebook: those that
// have one or ask for one.
class ORVModeWithChequierSet : public CPSubResourceSet_T<Mode> {
public:
    explicit ORVModeWithChequierSet(CPResourceSet_T<Mode>& modes);

    using CPSubResourceSet_T<Mode>::IsConcerned;
    bool IsConcerned(const unsigned char* name, const Mode& mode) override;
};

// Books a spoiled cheque: a fictive operation of amount 0, reconciled on its
// own date, labelled "Chèque annulé", carrying the chequebook's next number,
// which is marked as used. Nothing of the selection is read. A refusal of
// the lock date ends it before the number is used.
class ORVCompteListChequeAnnuleAction : public ORVCompteAction {
public:
    explicit ORVCompteListChequeAnnuleAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

// Fills in, for the selected operations and split lines, the amount in a
// currency the user chooses from which the booked amount was converted: the
// roundest one that converts back to it exactly. A line without such an
// amount, or whose operation the lock date keeps (its alert shown), stays
// as it was.
class ORVCompteListFindOriginalMontantAction : public ORVCompteListAction {
public:
    explicit ORVCompteListFindOriginalMontantAction(ORVCompteRegister& list);

    // The origin amount of `amount` (of the account's currency) in the
    // currency `currencyCode`; false when there is none.
    bool FindMontantOriginal(double& amount, DeviseCode currencyCode, double* result);

protected:
    bool RecordAction() override;
};
