#pragma once
// Transfers between accounts: the targets of the account's 'DEST' set, the
// transfer keys, the mirror of a transfer operation in its target account
// and the event text that carries a transfer to an account that is closed.
//
// A transfer is an operation whose `virementId` names a target of the
// 'DEST' set; the target account T keeps a mirror of it, linked by the pair
// (`virementKey` here, `virementTargetKey` there). `opposite`: the mirror
// takes the opposite sign; `convert`: the mirror only goes from planned to
// committed; `ask` false acts as if every question were confirmed; `open`
// lets a closed T be opened for the purpose. The abstract account posts no
// event to a closed account (and answers true: nothing failed); its file
// class does.

#include <cstdint>
#include <functional>

#include "app/account/document/ORVTransferPeer.h"
#include "framework/persistence/CPFileUtils.h"

class CPFormattedStream;
class CPImExStructure;
class CPStream;
class ORVCompteContext;
class ORVCompteInterface;
class ORVCompteStore;
struct CompteTarget;
struct Point;

// What the transfers ask of their own account beyond what any account at
// the other end answers: the calls that its file class answers (the events
// posted to a closed account, the alias records) or that may be answered in
// the account's place (the choice of a target, the writing of a row).
class ORVTransferAccount : public ORVTransferPeer {
public:
    // The account open on `file`, when one is and is not being closed; with
    // `open`, a closed one is opened (one that cannot be opened stays
    // closed, the reason reported by the program).
    virtual ORVTransferPeer* OpenPeer(const CPFileSpec& file, bool open) = 0;
    // The account file a target leads to (with `ask`, the user may locate
    // it), and the account's alias records.
    virtual bool LocateTarget(CompteTarget& target, unsigned char* name, CPFileSpec* file, bool ask) = 0;
    virtual bool ResolveAlias(short id, bool ask, unsigned char* prompt, unsigned int* types, short typeCount,
                              CPFileSpec* from, CPFileSpec* out) = 0;
    virtual bool MakeAlias(CPFileSpec* from, CPFileSpec& target, short* id) = 0;
    // Lets the user choose a target, or make one.
    virtual bool ChooseTarget(short* targetId, Point* where, bool ask) = 0;
    // Events for the mirror in a closed T; true when the event reached T.
    virtual bool PostCreateEvent(CPFileSpec& file, unsigned int position, Operation& op, bool opposite) = 0;
    virtual bool PostUpdateEvent(CPFileSpec& file, unsigned int position, Operation& op, bool opposite) = 0;
    virtual bool PostConvertEvent(CPFileSpec& file, Operation& op, bool opposite) = 0;
    virtual bool PostDeleteEvent(CPFileSpec& file, Operation& op) = 0;
    virtual bool PostKillEvent(CPFileSpec& file, Operation& op) = 0;
    // One row of a record stream (ORVTextExport.h).
    virtual bool WriteOperation(Operation& op, const CPImExStructure& columns, CPFormattedStream& stream) = 0;
    virtual void WriteSousOperation(SousOperation& line, const CPImExStructure& columns, CPFormattedStream& stream) = 0;
    // The fields a mirror takes from `from`, amounts converted from
    // currency `fromCurrency` to the account's.
    virtual void ConvertVirementToOperation(Operation& from, Operation* to, unsigned int fromCurrency) = 0;
};

// How a transfer of a source account finds its target account: the target
// record of the source's 'DEST' set, the account file its alias leads to
// and the account open on that file, if any.
struct ORVVirementTarget {
    CPFileSpec file;                  // the target account's file
    unsigned char name[256] = {0};    // the target's name in the source's 'DEST'
    ORVTransferPeer* peer = nullptr;  // the open target account; null when closed
};

class ORVTransfers {
public:
    // None is owned. `dialogs` is the account as the record dialogs and
    // the operation columns see it; `account` is the account itself.
    ORVTransfers(ORVCompteStore& store, ORVCompteContext& context, ORVCompteInterface& dialogs,
                 ORVTransferAccount& account)
        : mStore(store), mContext(context), mDialogs(dialogs), mAccount(account)
    {
    }
    ORVTransfers(const ORVTransfers&) = delete;
    ORVTransfers& operator=(const ORVTransfers&) = delete;

    // Targets -----------------------------------------------------------------

    // False when `targetId` is 0, names no target, or its file cannot be
    // located (with `open`, the user is asked to locate it). Then the open
    // account of that file; with `open`, a closed one is opened. A target
    // leading back to the account itself is no target.
    bool ResolveTarget(short targetId, bool open, ORVVirementTarget* out);
    // Resolves a target to T's file (with `ask`, the user may locate it).
    bool CompteTargetToCompteID(CompteTarget& target, unsigned char* name, CPFileSpec* file, bool ask);
    // The target that payment mode `modeId` implies (asking for one, through
    // the account's choice, when the mode says so or names a target that is
    // gone).
    bool GetVirementTarget(short modeId, short* targetId, Point* where, bool ask);
    // Lets the user choose a target, or make one.
    bool GetVirementTarget(short* targetId, Point* where, bool ask);
    // Adds another account file as a target named `name`.
    bool AddCompteTarget(CPFileSpec& file, unsigned char* name, short* targetId, CompteTarget* target);
    // The target that designates the group's member account `compteId`.
    bool CompteIDToTargetID(short compteId, short* targetId, bool ask);

    // Keys --------------------------------------------------------------------

    // A random non-zero key that no operation of this account carries as
    // `virementKey`, nor one of `target` (when given) as
    // `virementTargetKey`.
    VirementKey GetNewVirementKey(ORVTransferPeer* target);
    // The random source of the keys (the system's by default); returns the
    // one it replaces. An empty function restores the system's.
    static std::function<std::uint32_t()> SetKeySource(std::function<std::uint32_t()> source);

    // Mirrors -----------------------------------------------------------------

    // Keeps the mirror of the stored operation `op` in step. True when `op`
    // received a key and must be stored again at `position`. Any other
    // outcome puts `op`'s key back as it was.
    bool HandleOperationVirement(unsigned int position, Operation* op, bool opposite, bool convert, bool ask,
                                 bool open);
    // Before `op` is deleted: deletes its mirror (never a pointed one) or
    // posts a delete event to a closed T. True when either was done.
    bool HandleOperationVirementDelete(unsigned int position, Operation& op, bool ask, bool open);
    // Deletes the mirror of `op` whatever its status, without opening T.
    void KillOperationVirement(Operation& op, bool ask);
    // Called on T, with S the source account: the mirror of `op`, made or
    // brought up to date (a pointed mirror stays pointed, and pointing the
    // source never points the mirror), and the mirror of one of its split
    // lines; the references are S's mapped into T's lists.
    bool CreateTargetOperation(ORVTransferPeer& source, Operation& op, Operation* mirror, bool opposite);
    bool UpdateTargetOperation(ORVTransferPeer& source, Operation& op, Operation* mirror, bool opposite);
    bool CreateTargetSousOperation(ORVTransferPeer& source, SousOperation& line, SousOperation* mirror, bool opposite);
    // Called on T: the fields a mirror takes from `from`, amounts converted
    // from currency `fromCurrency` to T's through the group's reference
    // currency. A mirror is never pointed by copying, except in a cash
    // account.
    void ConvertVirementToOperation(Operation& from, Operation* to, unsigned int fromCurrency);
    void ConvertVirementToSousOperation(Operation& from, SousOperation* to, unsigned int fromCurrency);
    void ConvertVirementToSousOperation(SousOperation& from, SousOperation* to, unsigned int fromCurrency);
    // Called on T: the first operation, in storage order, whose
    // `virementTargetKey` is `key` (never for 0).
    bool FindTargetOperation(unsigned int key, unsigned int* position, Operation* mirror);

    // The event text ------------------------------------------------------------

    // The event text of `op`: the operation, then its split lines, one
    // tab-separated record each ended by CR, amounts in the group's
    // reference currency. `op` is not changed. Always true.
    bool ConvertVirementToEvent(unsigned int position, Operation& op, bool opposite, CPStream& stream);
    // Reads back the operation of an event text into `op`; false, `op`
    // untouched, when the text has no record.
    bool ConvertEventToVirement(CPStream& stream, Operation* op);

private:
    // The mirror's amounts from currency `from` into `to`, and an amount in
    // the group's reference currency.
    double ConvertAmount(DeviseCode from, DeviseCode to, double amount) const;
    double ToReference(DeviseCode from, double amount) const;

    ORVCompteStore& mStore;
    ORVCompteContext& mContext;
    ORVCompteInterface& mDialogs;
    ORVTransferAccount& mAccount;
};
