#pragma once
// An account at one end of a transfer, as the transfers of the account at
// the other end see it (ORVTransfers.h, ORVScheduledTransfers.h). A
// transfer of a source account S has its mirror in a target account T: S
// asks T to find, make, store and remove the mirror, and T asks S where
// S's references lead in T's lists. Every account answers through its
// transfer side (ORVTransferSide.h), which stores through the account's
// storing path, so what its file class does when it stores (the lock rule,
// the sums, the messages) happens as for any other change.

#include "app/records/ORVRecordLayout.h"

class ORVCompteStore;
enum class ORVReferenceFamily : unsigned char;
struct Operation;
struct OperationAuto;
struct SousOperation;

class ORVTransferPeer {
public:
    virtual ~ORVTransferPeer() = default;

    // The account's store: its name, currency and type, its operations and
    // its scheduled operations ('AUTO') are read there, and the mirror
    // scheduled operations written there.
    virtual ORVCompteStore& Store() = 0;

    // Storing through the account: the file class stores, refusing what
    // the lock rule refuses, and the account keeps its sums and tells its
    // listeners.
    virtual void AddOperation(Operation& op, unsigned int* position, bool keepNumber) = 0;
    virtual void ModifyOperation(unsigned int position, Operation& changed) = 0;
    virtual void DeleteOperation(unsigned int position) = 0;
    virtual void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition) = 0;

    // Asked of T ------------------------------------------------------------

    // The first operation, in storage order, whose `virementTargetKey` is
    // `key` (never for 0).
    virtual bool FindTargetOperation(unsigned int key, unsigned int* position, Operation* mirror) = 0;
    // The mirror of S's `op`, made or brought up to date (a pointed mirror
    // stays pointed), and the mirror of one of its split lines.
    virtual bool CreateTargetOperation(ORVTransferPeer& source, Operation& op, Operation* mirror, bool opposite) = 0;
    virtual bool UpdateTargetOperation(ORVTransferPeer& source, Operation& op, Operation* mirror, bool opposite) = 0;
    virtual bool CreateTargetSousOperation(ORVTransferPeer& source, SousOperation& line, SousOperation* mirror,
                                           bool opposite) = 0;
    // The mirror of S's scheduled operation `from`, made or brought up to
    // date from `before` to `after`.
    virtual void CreateTargetOpAutomatique(ORVTransferPeer& source, OperationAuto& from, OperationAuto* mirror) = 0;
    virtual void UpdateTargetOpAutomatique(ORVTransferPeer& source, OperationAuto& before, OperationAuto& after,
                                           OperationAuto* mirror) = 0;
    // The next occurrence of a scheduled operation, and the VAT of an
    // amount at one of the account's rates (as ORVCompte.h describes them).
    virtual bool AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status,
                                 bool interactive) = 0;
    virtual double CalculateTVA(double amount, short tvaId, bool amountExcludesVat) = 0;

    // Asked of S ------------------------------------------------------------

    // The entry of `target`'s list that this account's entry `id` of that
    // list maps to by name (categories, assignments, modes, VAT rates, third
    // parties, deals); with `create`, made there when missing. 0 for none.
    virtual short CopyReferenceTo(ORVReferenceFamily list, short id, ORVTransferPeer& target, bool create) = 0;
};
