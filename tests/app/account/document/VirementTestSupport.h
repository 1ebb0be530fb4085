#pragma once
// Two accounts in memory for the transfer tests that need whole accounts
// (a register, the sets of an account): a source account S whose
// target "Epargne" leads to the file of a target account T, both open in
// the fixture's container, with the account's own scheduled-transfer
// handling (which the plain memory account leaves out) and a settable
// account type. Keys come from a scripted source while the fixture lives.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/records/ORVUserRecords.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/account/document/TransferKeysSupport.h"
#include "tests/framework/core/StringTestSupport.h"

class VirementCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;

    ORVTypeOfCompte GetType() const override { return type; }
    using ORVCompte::HandleOperationAutomatiqueVirement;
    void HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto& before,
                                            OperationAuto* after, bool ask, bool open) override
    {
        ORVCompte::HandleOperationAutomatiqueVirement(name, before, after, ask, open);
    }
    void DeleteOperationAutomatiqueVirement(const unsigned char* name, short targetId, short mirrorId, bool ask,
                                            bool open) override
    {
        ORVCompte::DeleteOperationAutomatiqueVirement(name, targetId, mirrorId, ask, open);
    }
    // The amount of a scheduled operation's next occurrence: its amount text
    // read as a number, signed by its sense; "échec" fails as a formula
    // error would.
    bool AutoToOperation(OperationAuto& schedule, short, Operation* op, OpStatus status, bool) override
    {
        ++evaluated;
        return EvaluateTransferSchedule(schedule, op, status);
    }

    ORVTypeOfCompte type = 1;
    int evaluated = 0;
};

class VirementFixture : public CompteFixture, protected ScriptedTransferKeys {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        mPreviousKeys = ORVCompte::sSetVirementKeySource([this] { return NextKey(); });
        source = OpenCompte("Courant.cpt", "Courant");
        target = OpenCompte("Epargne.cpt", "Epargne");
        targetId = AddTarget(*source, "Epargne", "Epargne.cpt");
    }
    void TearDown() override
    {
        ORVCompte::sSetVirementKeySource(std::move(mPreviousKeys));
        CompteFixture::TearDown();
    }

    // An account over a file of that name, open in the container (which
    // deletes it as it goes).
    VirementCompte* OpenCompte(const std::string& fileName, const std::string& name)
    {
        Write(root / fileName, "account");
        auto compte = std::make_unique<VirementCompte>(name, CPFileSpec(root / fileName));
        compte->ICompte(false, true, false, false);
        return compte.release();
    }
    short AddTarget(ORVCompte& compte, const std::string& name, const std::string& fileName)
    {
        CPFileSpec file(root / fileName);
        CompteTarget record;
        short id = 0;
        PStr text(name);
        EXPECT_TRUE(compte.AddCompteTarget(file, text, &id, &record));
        return id;
    }
    // Closes T as its window would.
    void CloseTarget()
    {
        delete target;
        target = nullptr;
    }
    // A transfer to "Epargne", stored in S.
    Operation StoreTransfer(const std::string& label, double montant, OpStatus status = kOpEngagee,
                            std::vector<SousOperation> lines = {})
    {
        Operation op;
        SetPascal(op.libelle, label);
        op.montant = montant;
        op.status = status;
        op.virementId = targetId;
        const unsigned int number = source->AddMemoryOperation(op, std::move(lines));
        source->GetOperation(number, &op);
        op.sousOpsNbr = static_cast<short>(source->sousOperations[number].size());
        return op;
    }
    // T's operations that mirror a transfer.
    std::vector<Operation> Mirrors() const
    {
        std::vector<Operation> mirrors;
        for (const auto& [position, op] : target->operations)
            if (op.virementTargetKey != 0)
                mirrors.push_back(op);
        return mirrors;
    }
    // The currencies of the group (AddTransferCurrencies).
    void AddCurrencies() { AddTransferCurrencies(*group); }
    std::vector<std::string> Questions() const { return dialogs.Messages(); }

    VirementCompte* source = nullptr;  // owned by the container
    VirementCompte* target = nullptr;
    short targetId = 0;

private:
    std::function<std::uint32_t()> mPreviousKeys;
};
