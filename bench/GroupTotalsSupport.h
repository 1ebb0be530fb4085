#pragma once
// A group file and its member account files in a folder, opened as the
// user opens them: the group, its members' files resolved, every account
// opened (by the totals image kept at its last closing, or by the full
// check), then the totals engine over the open accounts with the totals by
// category. Shared by the benchmarks and the peer comparison, so that one
// path is measured.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/account/document/ORVCompteTotaux.h"
#include "app/files/ORV3CompteOpening.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/totals/ORVTotaux.h"
#include "bench/FileBenchSupport.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/app/group/document/MemoryGroup.h"

// The totals engine of a group over its open member accounts; the
// reference sets are the first account's.
class GroupTotaux : public ORVTotaux {
public:
    explicit GroupTotaux(std::vector<ORV3Compte*> comptes) : mComptes(std::move(comptes)) {}

    CPResourceSet* GetCategories() override { return &mComptes.front()->GetCategories(); }
    CPResourceSet* GetAffectations() override { return &mComptes.front()->GetAffectations(); }
    CPResourceSet* GetModes() override { return &mComptes.front()->GetModes(); }
    CPResourceSet* GetPostes() override { return nullptr; }
    CPResourceSet* GetFilters() override { return nullptr; }
    ORVFiltreMasksInterface* GetFiltreMasks() override { return nullptr; }
    CPResourceSet* GetFiltersSets() override { return nullptr; }
    CPResourceSet* GetTitres() override { return &mComptes.front()->GetTitres(); }
    CPResourceSet* GetTiers() override { return &mComptes.front()->GetTiers(); }
    CPResourceSet* GetAffaires() override { return &mComptes.front()->GetAffaires(); }
    CPResourceSet* GetTauxTVA() override { return &mComptes.front()->GetTVAs(); }
    void UpdateReportValues() override
    {
        MontantSet sum;
        for (ORV3Compte* compte : mComptes) {
            MontantSet report;
            compte->GetReportValues(&report);
            sum.prevu += report.prevu;
            sum.engage += report.engage;
            sum.pointe += report.pointe;
        }
        SetReportValues(sum);
    }
    // The accounts share the first one's securities.
    using ORVTotaux::AddToTitreTotaux;
    void AddToTitreTotaux(ORVTotauxCompteInterface& compte, short titre, CPDate date, OpStatus status, bool achat,
                          double quantity, double amount, bool silent) override
    {
        ORVTotaux::AddToTitreTotaux(compte, titre, titre, date, status, achat, quantity, amount, silent);
    }
    void PreloadModules(const ORVTotauxModules& modules) override
    {
        BeforePreloadModules(modules);
        // The totals by category of each member, made on its worker, added
        // in the members' order; any other module walks the accounts here.
        const bool merged = !mMembers.empty() && modules.categories;
        if (merged) {
            for (const Member& member : mMembers)
                AddCategoriesTotauxOf(*member.totaux);
            mMembers.clear();  // a later preload walks the accounts as they are then
        }
        ORVTotauxModules rest = modules;
        rest.categories = rest.categories && !merged;
        if (rest.categories || rest.filtres || rest.tresor || rest.titres || rest.postes || rest.tiers ||
            rest.affaires || rest.dashboard)
            for (ORV3Compte* compte : mComptes)
                LoadCompte(compte->AsTotauxCompte(), rest, true, false);
        AfterPreloadModules(modules);
    }

    // One member's totals by category, over that account alone, keyed as
    // these (the reference sets are the members').
    struct Member {
        std::unique_ptr<GroupTotaux> walked;  // made here when the account's own would not serve
        const ORVTotaux* totaux = nullptr;
    };
    // Once the account is open, on its worker: the account's own totals by
    // category, read where they are, when its opening made them from the
    // pass that read and checked its operations; walked apart otherwise.
    static Member MemberCategories(ORV3Compte& compte)
    {
        const ORVTotaux& own = *compte.GetTotaux();
        if (compte.TotalsWalkedOnOpening() && own.IsModuleLoaded(kTotauxCategories))
            return {nullptr, &own};
        auto member = std::make_unique<GroupTotaux>(std::vector<ORV3Compte*>{&compte});
        member->LoadBilan();
        member->PreloadModule(kTotauxCategories);
        const ORVTotaux* totaux = member.get();
        return {std::move(member), totaux};
    }
    // The members' totals the next category preload adds up, once; the
    // accounts stay open until then.
    void SetMembers(std::vector<Member> members) { mMembers = std::move(members); }

private:
    std::vector<ORV3Compte*> mComptes;
    std::vector<Member> mMembers;
};

// What one opening holds: the group, its accounts and the engine.
struct OpenGroup {
    std::unique_ptr<ORV3UserPreferences> group;
    std::vector<std::unique_ptr<ORV3Compte>> comptes;
    std::unique_ptr<GroupTotaux> totaux;

    OpenGroup() = default;
    OpenGroup(OpenGroup&&) = default;
    OpenGroup& operator=(OpenGroup&&) = default;
    // The normal path closes explicitly, so a failing close is thrown to
    // its caller; here only what an earlier failure left open is released,
    // and that first failure is the one reported.
    ~OpenGroup()
    {
        try {
            Close();
        } catch (...) {
        }
    }

    void Close()
    {
        totaux.reset();
        // Closed and released on the workers, as they were opened.
        ORVCloseComptesTogether(comptes);
        comptes.clear();
        if (group)
            group->CloseFile();
        group.reset();
    }
};

// Opens the group of `files` and its `expected` members (any number for a
// negative one), then totals them by category. With `noImage` every
// account is checked in full and closing writes no image.
inline OpenGroup OpenAndTotal(GroupFiles& files, int expected, bool noImage = false)
{
    OpenGroup open;
    CPFileSpec spec = files.group;
    // A group whose opening was refused (another opening holds it) is not
    // closed: its closing would write into the files the other one holds.
    auto group = std::make_unique<ORV3UserPreferences>(files.globals, *files.container, files.supervisor, spec,
                                                       ORVUserPreferences::ProgramContext());
    group->IUserPreferences(false, false, false, false, true);
    open.group = std::move(group);
    CPFileSpecArray members;
    const auto count = open.group->GetComptes(members, false);
    if ((expected >= 0 && count != expected) || count <= 0)
        throw std::runtime_error("member accounts not resolved");
    // Every member built, opened, checked and totalled on a worker of its
    // own.
    const std::size_t memberCount = members.size();
    open.comptes.resize(memberCount);
    std::vector<GroupTotaux::Member> totals(memberCount);
    ORVOpenComptesTogether(
        memberCount,
        [&](std::size_t n) -> ORV3Compte& {
            open.comptes[n] = std::make_unique<OpenedCompte>(*files.container, members[n], noImage);
            return *open.comptes[n];
        },
        true, true, [&](std::size_t n) { totals[n] = GroupTotaux::MemberCategories(*open.comptes[n]); });
    std::vector<ORV3Compte*> comptes;
    for (auto& compte : open.comptes)
        comptes.push_back(compte.get());
    open.totaux = std::make_unique<GroupTotaux>(std::move(comptes));
    open.totaux->SetMembers(std::move(totals));
    open.totaux->LoadBilan();
    open.totaux->PreloadModule(kTotauxCategories);
    return open;
}
