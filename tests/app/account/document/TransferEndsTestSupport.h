#pragma once
// Two accounts' transfers built with no account: each end is the program's
// transfer side over an account's store in memory, its storing path in
// memory and a context of the test's own, in a group in memory with
// recorded dialogs. A source S whose target "Epargne" leads to the file of
// a target T; the ends find each other by their files while open. Keys
// come from a scripted source while the fixture lives.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVTransferSide.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/records/ORVUserRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/MemoryCompteStoring.h"
#include "tests/app/account/document/TestCompteContext.h"
#include "tests/app/account/document/TransferKeysSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

// An account's store of a settable kind whose currency, unless `devise` is
// set, is the group's reference one, as an account's is.
class TransferStore : public MemoryCompteStore {
public:
    TransferStore(std::string name, CPFileSpec spec, const ORVCompteContext& context)
        : MemoryCompteStore(std::move(name), std::move(spec)), mContext(context)
    {
    }
    ORVTypeOfCompte GetType() const override { return type; }
    DeviseCode GetCompteDevise() const override
    {
        if (devise)
            return *devise;
        const ORVUserDocumentInterface* group = mContext.GroupDocument();
        return group ? group->GetDeviseRef() : 0;
    }

    ORVTypeOfCompte type = 1;

private:
    const ORVCompteContext& mContext;
};

class TransferEnds;

// One end: the store, its storing path and the transfer side over them.
// What the account would answer: the open end on a file, the choice of a
// target through the side's own, no event posted (the abstract account's
// answer: nothing failed), and the amount of a scheduled operation's next
// occurrence as its amount text read as a number, signed by its sense
// ("échec" fails as a formula error would). The schedules carry no VAT
// rate, so their VAT is 0.
class TransferEnd final : public ORVTransferAnswers {
public:
    TransferEnd(TransferEnds& ends, const std::string& name, const CPFileSpec& file, ORVCompteContext& context)
        : store(name, file, context), mEnds(ends), mSide(store, storing, context, store.Records(), *this)
    {
        store.BuildSets();
    }

    ORVTransfers& Transfers() { return mSide.Transfers(); }
    ORVScheduledTransfers& Scheduled() { return mSide.ScheduledTransfers(); }
    ORVTransferSide& Side() { return mSide; }

    ORVTransferSide* OpenPeer(const CPFileSpec& file, bool open) override;
    bool ChooseTarget(short* targetId, Point* where, bool ask) override
    {
        return mSide.Transfers().GetVirementTarget(targetId, where, ask);
    }
    bool PostCreateEvent(CPFileSpec&, unsigned int, Operation&, bool) override { return true; }
    bool PostUpdateEvent(CPFileSpec&, unsigned int, Operation&, bool) override { return true; }
    bool PostConvertEvent(CPFileSpec&, Operation&, bool) override { return true; }
    bool PostDeleteEvent(CPFileSpec&, Operation&) override { return true; }
    bool PostKillEvent(CPFileSpec&, Operation&) override { return true; }
    bool AutoToOperation(OperationAuto& schedule, short, Operation* op, OpStatus status, bool) override
    {
        return EvaluateTransferSchedule(schedule, op, status);
    }
    double CalculateTVA(double, short, bool) override { return 0; }

    TransferStore store;
    MemoryCompteStoring storing{store};
    bool open = true;

private:
    TransferEnds& mEnds;
    ORVTransferSide mSide;
};

// The group, the context and the two ends.
class TransferEnds : public TemporaryFolderTest, protected ScriptedTransferKeys {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        mPreviousKeys = ORVTransfers::SetKeySource([this] { return NextKey(); });
        group = std::make_unique<MemoryGroup>(groupStorage);
        context.SetGroup(*group);
        source = MakeEnd("Courant.cpt", "Courant");
        target = MakeEnd("Epargne.cpt", "Epargne");
        targetId = AddTarget(*source, "Epargne", "Epargne.cpt");
    }
    void TearDown() override
    {
        ORVTransfers::SetKeySource(std::move(mPreviousKeys));
        ends.clear();
        group.reset();
        TemporaryFolderTest::TearDown();
    }

public:
    // The open end on `file`.
    TransferEnd* Find(const CPFileSpec& file)
    {
        for (const auto& end : ends)
            if (end->open && end->store.IsTheSameCompte(file))
                return end.get();
        return nullptr;
    }

protected:
    // An end over a file of that name (made on disk, so the target's alias
    // resolves to it).
    TransferEnd* MakeEnd(const std::string& fileName, const std::string& name)
    {
        Write(root / fileName, "account");
        ends.push_back(std::make_unique<TransferEnd>(*this, name, CPFileSpec(root / fileName), context));
        return ends.back().get();
    }
    short AddTarget(TransferEnd& end, const std::string& name, const std::string& fileName)
    {
        CPFileSpec file(root / fileName);
        CompteTarget record;
        short id = 0;
        PStr text(name);
        EXPECT_TRUE(end.Transfers().AddCompteTarget(file, text, &id, &record));
        return id;
    }
    // Closes T as its window would.
    void CloseTarget() { target->open = false; }
    // A transfer to "Epargne", stored in S.
    Operation StoreTransfer(const std::string& label, double montant, OpStatus status = kOpEngagee,
                            std::vector<SousOperation> lines = {})
    {
        Operation op;
        SetPascal(op.libelle, label);
        op.montant = montant;
        op.status = status;
        op.virementId = targetId;
        const unsigned int number = source->store.AddMemoryOperation(op, std::move(lines));
        source->store.GetOperation(number, &op);
        op.sousOpsNbr = static_cast<short>(source->store.sousOperations[number].size());
        return op;
    }
    // T's operations that mirror a transfer.
    std::vector<Operation> Mirrors() const
    {
        std::vector<Operation> mirrors;
        for (const auto& [position, op] : target->store.operations)
            if (op.virementTargetKey != 0)
                mirrors.push_back(op);
        return mirrors;
    }
    // The currencies of the group (AddTransferCurrencies).
    void AddCurrencies() { AddTransferCurrencies(*group); }
    std::vector<std::string> Questions() const { return dialogs.Messages(); }

    TestCompteContext context = TestCompteContext::Alone();
    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    std::vector<std::unique_ptr<TransferEnd>> ends;
    TransferEnd* source = nullptr;  // owned by `ends`
    TransferEnd* target = nullptr;
    short targetId = 0;

private:
    std::function<std::uint32_t()> mPreviousKeys;
};

inline ORVTransferSide* TransferEnd::OpenPeer(const CPFileSpec& file, bool)
{
    TransferEnd* end = mEnds.Find(file);
    return end ? &end->mSide : nullptr;
}
