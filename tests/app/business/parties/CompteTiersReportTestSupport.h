#pragma once
// The world of the account statements' tests and benchmark: a group in
// memory with its container, and member accounts as the group sees them
// whose operations walk as an account's do.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "app/records/ORVUserTiers.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/totals/TotauxTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

// A member account as the group sees it, whose operations walk as an
// account's do.
class ReportMember : public FakeMemberCompte, public FakeTotauxCompte {
public:
    ReportMember(std::string name, CPFileSpec spec)
        : FakeMemberCompte(name, std::move(spec)), FakeTotauxCompte(std::move(name))
    {
    }
    // Announces its closing while whole, as the account document does.
    ~ReportMember() override
    {
        beingClosed = true;
        // What the listeners throw is kept, as the account document keeps it.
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
};

// A group over a memory storage whose member files live in `folder`.
class ReportGroup {
public:
    explicit ReportGroup(std::filesystem::path folder) : mFolder(std::move(folder))
    {
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(storage);
        group->groupFile = CPFileSpec(mFolder / "Groupe.grp");
        WriteFile(mFolder / "Groupe.grp");
        container = std::make_unique<MemberContainer>(group.get());
    }
    ~ReportGroup()
    {
        container.reset();
        group.reset();
        gContainer = nullptr;
    }

    void AddGroupTiers(short id, const char* name)
    {
        UserTiers tiers;
        group->GetTiers().AddResource(id, PStr(name), &tiers, sizeof tiers, nullptr);
    }
    // A member added to the group, opened through the container unless told.
    ReportMember& AddMember(const std::string& name, bool open = true)
    {
        const std::filesystem::path path = mFolder / name;
        WriteFile(path);
        CPFileSpec file(path);
        group->AddCompte(file, 0);
        auto made = std::make_unique<ReportMember>(name, file);
        ReportMember& compte = *made;
        container->prepared[file.GetUtf8Path()] = std::move(made);
        if (open)
            Open(name);
        return compte;
    }
    // Opens the member's account as the container does.
    void Open(const std::string& name)
    {
        CPFileSpec file(mFolder / name);
        short position = 0;
        group->GetCompteIndex(file, &position);
        group->OpenCompte(position, true, false);
    }

    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;

private:
    static void WriteFile(const std::filesystem::path& path)
    {
        std::ofstream out(path, std::ios::binary);
        out << "file";
    }
    std::filesystem::path mFolder;
};
