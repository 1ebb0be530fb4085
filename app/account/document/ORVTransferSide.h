#pragma once
// One account's end of its transfers (ORVTransfers.h,
// ORVScheduledTransfers.h), built over what they need: the account's store,
// where they read; its storing path, through which the mirrors are stored
// (so the file class's lock rule, the sums and the messages apply); the
// accounts' context; the record dialogs; and the few answers only the
// account gives (ORVTransferAnswers), among them the other end's side. The
// account holds one and answers its transfers through it.

#include "app/account/document/ORVReferenceLists.h"
#include "app/account/document/ORVScheduledTransfers.h"
#include "app/account/document/ORVTextExport.h"
#include "app/account/document/ORVTransfers.h"

class ORVCompteStoring;
class ORVTransferSide;

// What the account answers in its own name, which its file class or its
// owner may answer otherwise.
class ORVTransferAnswers {
public:
    virtual ~ORVTransferAnswers() = default;

    // The side of the account open on `file`, when one is and is not being
    // closed; with `open`, a closed one is opened (one that cannot be
    // opened stays closed, the reason reported by the program).
    virtual ORVTransferSide* OpenPeer(const CPFileSpec& file, bool open) = 0;
    // Lets the user choose a target, or make one.
    virtual bool ChooseTarget(short* targetId, Point* where, bool ask) = 0;
    // Events for the mirror in a closed account; true when the event
    // reached it.
    virtual bool PostCreateEvent(CPFileSpec& file, unsigned int position, Operation& op, bool opposite) = 0;
    virtual bool PostUpdateEvent(CPFileSpec& file, unsigned int position, Operation& op, bool opposite) = 0;
    virtual bool PostConvertEvent(CPFileSpec& file, Operation& op, bool opposite) = 0;
    virtual bool PostDeleteEvent(CPFileSpec& file, Operation& op) = 0;
    virtual bool PostKillEvent(CPFileSpec& file, Operation& op) = 0;
    // The next occurrence of a scheduled operation, and the VAT of an
    // amount at one of the account's rates (as ORVCompte.h describes them).
    virtual bool AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status,
                                 bool interactive) = 0;
    virtual double CalculateTVA(double amount, short tvaId, bool amountExcludesVat) = 0;
};

class ORVTransferSide final : public ORVTransferAccount {
public:
    // None is owned.
    ORVTransferSide(ORVCompteStore& store, ORVCompteStoring& storing, ORVCompteContext& context,
                    ORVCompteInterface& dialogs, ORVTransferAnswers& answers);
    ORVTransferSide(const ORVTransferSide&) = delete;
    ORVTransferSide& operator=(const ORVTransferSide&) = delete;

    ORVTransfers& Transfers() { return mTransfers; }
    ORVScheduledTransfers& ScheduledTransfers() { return mScheduledTransfers; }

    // ORVTransferPeer
    ORVCompteStore& Store() override { return mStore; }
    void AddOperation(Operation& op, unsigned int* position, bool keepNumber) override;
    void ModifyOperation(unsigned int position, Operation& changed) override;
    void DeleteOperation(unsigned int position) override;
    void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition) override;
    bool FindTargetOperation(unsigned int key, unsigned int* position, Operation* mirror) override;
    bool CreateTargetOperation(ORVTransferPeer& source, Operation& op, Operation* mirror, bool opposite) override;
    bool UpdateTargetOperation(ORVTransferPeer& source, Operation& op, Operation* mirror, bool opposite) override;
    bool CreateTargetSousOperation(ORVTransferPeer& source, SousOperation& line, SousOperation* mirror,
                                   bool opposite) override;
    void CreateTargetOpAutomatique(ORVTransferPeer& source, OperationAuto& from, OperationAuto* mirror) override;
    void UpdateTargetOpAutomatique(ORVTransferPeer& source, OperationAuto& before, OperationAuto& after,
                                   OperationAuto* mirror) override;
    bool AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status, bool interactive) override;
    double CalculateTVA(double amount, short tvaId, bool amountExcludesVat) override;
    short CopyReferenceTo(ORVReferenceFamily list, short id, ORVTransferPeer& target, bool create) override;

    // ORVTransferAccount
    ORVTransferPeer* OpenPeer(const CPFileSpec& file, bool open) override;
    bool LocateTarget(CompteTarget& target, unsigned char* name, CPFileSpec* file, bool ask) override;
    bool ResolveAlias(short id, bool ask, unsigned char* prompt, unsigned int* types, short typeCount, CPFileSpec* from,
                      CPFileSpec* out) override;
    bool MakeAlias(CPFileSpec* from, CPFileSpec& target, short* id) override;
    bool ChooseTarget(short* targetId, Point* where, bool ask) override;
    bool PostCreateEvent(CPFileSpec& file, unsigned int position, Operation& op, bool opposite) override;
    bool PostUpdateEvent(CPFileSpec& file, unsigned int position, Operation& op, bool opposite) override;
    bool PostConvertEvent(CPFileSpec& file, Operation& op, bool opposite) override;
    bool PostDeleteEvent(CPFileSpec& file, Operation& op) override;
    bool PostKillEvent(CPFileSpec& file, Operation& op) override;
    bool WriteOperation(Operation& op, const CPImExStructure& columns, CPFormattedStream& stream) override;
    void WriteSousOperation(SousOperation& line, const CPImExStructure& columns, CPFormattedStream& stream) override;
    void ConvertVirementToOperation(Operation& from, Operation* to, unsigned int fromCurrency) override;

private:
    ORVCompteStore& mStore;
    ORVCompteStoring& mStoring;
    ORVTransferAnswers& mAnswers;
    ORVReferenceLists mReferenceLists;
    ORVTextExport mTextExport;
    ORVTransfers mTransfers;
    ORVScheduledTransfers mScheduledTransfers;
};
