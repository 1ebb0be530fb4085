#pragma once
// The group totals engine's world in memory: a group with the engine over
// it, member accounts that are both the group's fake members
// and fake totals accounts (one set of lists, operations in memory, 'CPTE'
// messages as an account sends them), and the container that opens them.
// Member files live in a temporary folder so that the group resolves them.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/group/analyses/ORVUserTotauxEngine.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/totals/TotauxTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

// One member account: its lists, operations and securities are those of
// its totals side.
class GroupMemberCompte : public FakeMemberCompte, public FakeTotauxCompte {
public:
    GroupMemberCompte(std::string name, CPFileSpec spec)
        : FakeMemberCompte(name, std::move(spec)), FakeTotauxCompte(std::move(name))
    {
    }
    // Announces its closing while whole, as the account document does,
    // what the listeners throw kept.
    ~GroupMemberCompte() override
    {
        beingClosed = true;
        CPKeepingFailures([this] {
            if (FakeMemberCompte::group)
                FakeMemberCompte::group->CompteBeingClosed(*this);
        });
        FakeMemberCompte::group = nullptr;
    }

    void GetName(unsigned char* name) const override { FakeTotauxCompte::GetName(name); }
    void GetDefaultValues(ORVCompteDefaultValues* values) const override { FakeTotauxCompte::GetDefaultValues(values); }
    CPResourceSet& GetCategories() const override { return FakeTotauxCompte::GetCategories(); }
    CPResourceSet& GetModes() const override { return FakeTotauxCompte::GetModes(); }
    CPResourceSet& GetTVAs() const override { return FakeTotauxCompte::GetTVAs(); }
    CPResourceSet& GetTargets() const override { return FakeTotauxCompte::GetTargets(); }
    CPResourceSet& GetTiers() const override { return FakeTotauxCompte::GetTiers(); }
    CPResourceSet& GetAffaires() const override { return FakeTotauxCompte::GetAffaires(); }
    CPResourceSet& GetAffectations() const override { return FakeTotauxCompte::GetAffectations(); }
    CPResourceSet& GetTitres() const override { return FakeTotauxCompte::GetTitres(); }
    void GetReportValues(MontantSet* out) override { *out = reportValues; }
    // The account's own totals as an opening that walked it leaves them;
    // null as after an opening that read its totals image.
    const ORVTotaux* OwnWalkedTotaux() override { return ownTotaux; }
    const ORVTotaux* ownTotaux = nullptr;

    // Stores the operation and its split lines, then sends what the account
    // sends: the operation added, then each split line added.
    void AddAndSend(const Operation& op, std::vector<SousOperation> lines = {})
    {
        Operation stored = Add(op, std::move(lines));
        const std::size_t index = Count() - 1;
        ORVCompteModuleOperation change{stored.header.dataID, &stored, nullptr};
        broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteOperationAdded, &change);
        for (SousOperation line : LinesAt(index)) {
            ORVCompteModuleSousOperation lineChange{stored.header.dataID, &stored, 0, &line, nullptr};
            broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteSousOpAdded, &lineChange);
        }
    }
    // The group's renames reach the operations the totals walk, as the
    // account's do: a name another entry bears merges the entry into it,
    // each operation and split line rewritten announced ('CPTE' 7, 10),
    // then the entry removed.
    void RenameCategorie(short id, const unsigned char* name) override
    {
        RenameAndSend(GetCategories(), id, name, &Operation::categorie, &SousOperation::categorie);
    }
    void RenameAffectation(short id, const unsigned char* name) override
    {
        RenameAndSend(GetAffectations(), id, name, &Operation::affectation, &SousOperation::affectation);
    }

    // Sends the removal of the operation at `index`: its split lines first.
    void RemoveAndSend(std::size_t index)
    {
        Operation stored = OperationAt(index);
        for (SousOperation line : LinesAt(index)) {
            ORVCompteModuleSousOperation lineChange{stored.header.dataID, &stored, 0, &line, nullptr};
            broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteSousOpDeleted, &lineChange);
        }
        Remove(index);
        ORVCompteModuleOperation change{stored.header.dataID, &stored, nullptr};
        broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteOperationDeleted, &change);
    }

private:
    using OpField = CPResID Operation::*;
    using SousField = CPResID SousOperation::*;
    void RenameAndSend(CPResourceSet& set, short id, const unsigned char* name, OpField opField, SousField sousField)
    {
        unsigned char given[256];
        CPStrCopy(name, given);
        const short existing = CPFindSameName(set, given);
        if (existing == 0 || existing == id) {
            set.SetResourceName(id, given);
            return;
        }
        for (std::size_t index = 0; index < Count(); ++index) {
            if (IsRemoved(index))
                continue;
            Operation old = OperationAt(index);
            if (old.*opField == id) {
                Operation changed = old;
                changed.*opField = existing;
                Replace(index, changed);
                ORVCompteModuleOperation change{old.header.dataID, &old, &changed};
                broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &change);
            }
            Operation owner = OperationAt(index);
            const std::vector<SousOperation> lines = LinesAt(index);
            for (std::size_t n = 0; n < lines.size(); ++n) {
                if (lines[n].*sousField != id)
                    continue;
                SousOperation oldLine = lines[n];
                SousOperation newLine = oldLine;
                newLine.*sousField = existing;
                ReplaceLine(index, n, newLine);
                ORVCompteModuleSousOperation lineChange{owner.header.dataID, &owner, 0, &oldLine, &newLine};
                broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteSousOpModified, &lineChange);
            }
        }
        set.RemoveResource(id);
    }
};

// A group that hands out the engine made over it, as the program's group
// services have the group make it.
class EngineMemoryGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    ORVUserTotaux* GetTotaux() const override { return engine ? engine : MemoryGroup::GetTotaux(); }
    ORVUserTotaux* engine = nullptr;
};

// A group with its engine set up, members added by name and opened on
// demand. The group's reference currency is "EUR" (ID 1).
class EngineGroup {
public:
    explicit EngineGroup(const std::filesystem::path& folder) : mFolder(folder)
    {
        ORVInstallApplicationStringTable();
        auto made = std::make_unique<EngineMemoryGroup>(storage);
        handsOut = made.get();
        group = std::move(made);
        group->groupFile = CPFileSpec(folder / "Groupe.grp");
        WriteFile(folder / "Groupe.grp", "group");
        AddDevise(1, "EUR", 1);
        container = std::make_unique<MemberContainer>(group.get());
        engine = std::make_unique<ORVUserTotauxEngine>(*group);
        engine->IUserTotaux();
        handsOut->engine = engine.get();
    }
    ~EngineGroup()
    {
        handsOut->engine = nullptr;
        container.reset();
        engine.reset();
        group.reset();
        gContainer = nullptr;
    }

    ORVUserTotauxEngine& Engine() { return *engine; }

    void AddDevise(short id, const char* code, double taux)
    {
        Devise devise;
        devise.taux = taux;
        group->GetDevises().AddResource(id, PStr(code), devise, nullptr);
    }
    DeviseCode Code(const char* name) const { return group->DeviseNameToCode(PStr(name)); }

    // Adds a member (its account prepared, not open) and answers its
    // account.
    GroupMemberCompte& AddMember(const std::string& name)
    {
        const std::filesystem::path path = mFolder / name;
        WriteFile(path, "account");
        CPFileSpec file(path);
        group->AddCompte(file, 0);
        auto made = std::make_unique<GroupMemberCompte>(name, file);
        GroupMemberCompte& compte = *made;
        container->prepared[file.GetUtf8Path()] = std::move(made);
        return compte;
    }
    short Position(const std::string& name)
    {
        CPFileSpec file(mFolder / name);
        short position = 0;
        group->GetCompteIndex(file, &position);
        return position;
    }
    // Opens the member's account as the container does.
    void Open(const std::string& name) { group->OpenCompte(Position(name), true, false); }
    void Close(GroupMemberCompte& compte) { MemberContainer::Close(&compte); }
    // Sets a take-part flag of the member's entry, as the group does.
    void Check(const std::string& name, ModuleGlobal kind, bool on) { group->CheckModule(Position(name), kind, on); }

    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    // The group's engine, made over it as its services make it.
    std::unique_ptr<ORVUserTotauxEngine> engine;

private:
    EngineMemoryGroup* handsOut = nullptr;
    static void WriteFile(const std::filesystem::path& file, const std::string& bytes)
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }

    std::filesystem::path mFolder;
};

inline SousOperation MakeLine(const Operation& op, double montant, short categorie)
{
    SousOperation line(op);
    line.montant = montant;
    line.categorie = categorie;
    line.mois = op.mois;
    return line;
}
