#pragma once
// Scheduled transfers between accounts: a scheduled operation that names a
// transfer target has a mirror scheduled operation in the target account
// T's 'AUTO' set, running the other way, so that each account generates its
// own side of the transfer. Nothing is offered for a T that stays closed.
// `ask` false acts as if every question were confirmed; `open` lets a
// closed T be opened for the purpose.

class ORVTransferPeer;
class ORVTransfers;
struct OperationAuto;

class ORVScheduledTransfers {
public:
    // None is owned: the account's transfers find the target account, and
    // `account` is the account itself as T sees it.
    ORVScheduledTransfers(ORVTransfers& transfers, ORVTransferPeer& account) : mTransfers(transfers), mAccount(account)
    {
    }
    ORVScheduledTransfers(const ORVScheduledTransfers&) = delete;
    ORVScheduledTransfers& operator=(const ORVScheduledTransfers&) = delete;

    // Keeps the mirror of scheduled operation `after` (named `name`) in
    // step. `before` is null for a new or duplicated scheduled operation;
    // `after` may receive `virementDestID`. A mirror the user removed in T
    // is made again, as for a new transfer. When the amount or its sense
    // changed, the user is asked (whatever `ask` says) whether T's
    // unpointed operations generated from the mirror from the next date on
    // take the new amount. True when the mirror was made or changed.
    bool HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto* before,
                                            OperationAuto* after, bool ask, bool open);
    // Whether the mirror `mirrorId` of a scheduled transfer was removed.
    bool RemoveOperationAutomatiqueVirement(const unsigned char* name, short targetId, short mirrorId, bool ask,
                                            bool open);
    // Called on T, with S the source account: the mirror of `from`, made,
    // or brought up to date from `before` to `after`. The mirror's
    // references and label follow S's only while they still hold what S's
    // old values mapped to, so that a value the user chose in T stays; the
    // amount text is the same text, not converted between currencies.
    void CreateTargetOpAutomatique(ORVTransferPeer& source, OperationAuto& from, OperationAuto* mirror);
    void UpdateTargetOpAutomatique(ORVTransferPeer& source, OperationAuto& before, OperationAuto& after,
                                   OperationAuto* mirror);

private:
    ORVTransfers& mTransfers;
    ORVTransferPeer& mAccount;
};
