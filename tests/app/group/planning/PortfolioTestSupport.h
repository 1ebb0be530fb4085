#pragma once
// A group in memory with its totals engine and member accounts that are
// account documents in memory, for the group's portfolio and balances:
// members are added by file name, hold securities and operations, and open
// through the container as the program opens them. Dialogs and hosts are
// recorded.

#include <memory>
#include <string>

#include "app/group/analyses/ORVUserTotauxEngine.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPDate.h"
#include "system/Keyring.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/app/group/planning/PlanningTestSupport.h"

class PortfolioFixture : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        mPreviousKeyring = InstallKeyring(MakeMemoryKeyring());
        group = std::make_unique<EngineMemoryGroup>(groupStorage);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        Write(root / "Groupe.grp", "group");
        gUserPrefs = &group->AsUserDocument();
        AddDevise(1, "EUR", 1);
        MakeContainer();
        // The group follows the accounts opening and closing.
        gContainer->AddListener(group.get(), true);
        engine = std::make_unique<ORVUserTotauxEngine>(*group);
        engine->IUserTotaux();
        group->engine = engine.get();
    }
    void TearDown() override
    {
        gUserPrefs = nullptr;
        group->engine = nullptr;
        container.reset();
        engine.reset();
        group.reset();
        gContainer = nullptr;
        InstallKeyring(std::move(mPreviousKeyring));
        TemporaryFolderTest::TearDown();
    }
    // The container the accounts open in (gContainer from then on).
    virtual void MakeContainer() { container = std::make_unique<MemberContainer>(group.get()); }

    void AddDevise(short id, const char* code, double taux)
    {
        Devise devise;
        devise.taux = taux;
        group->GetDevises().AddResource(id, PStr(code), devise, nullptr);
    }
    DeviseCode Code(const char* name) const { return group->DeviseNameToCode(PStr(name)); }

    // A member over `fileName`, not open, taking part in the module `kind`.
    template <class Compte = MemoryCompte>
    std::unique_ptr<Compte> Member(const std::string& fileName, ModuleGlobal kind)
    {
        Write(root / fileName, "account");
        auto made = std::make_unique<Compte>(fileName, CPFileSpec(root / fileName));
        CPFileSpec file(root / fileName);
        const short id = group->AddCompte(file, 0);
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(id, &position));
        group->CheckModule(position, kind, true);
        return made;
    }
    // Opens the account: the container owns it from then on.
    template <class Compte>
    static Compte* Open(std::unique_ptr<Compte> compte)
    {
        compte->ICompte(false, true, false, false);
        return compte.release();
    }
    short PositionOf(MemoryCompte& member)
    {
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(member.AsGroupMember(), &position));
        return position;
    }

    // A security of the account, its initial holding and its quote given.
    static short AddTitre(MemoryCompte& compte, const char* name, double quantity, double pamp, double quote,
                          const char* isin = "")
    {
        Titre titre;
        titre.initialQuantity = quantity;
        titre.initialPAMP = pamp;
        titre.initialSolde = quantity * pamp;
        titre.coursVente = quote;
        titre.coursAchat = quote;
        SetPascal(titre.codeISIN, isin);
        const short id = compte.GetTitres().GetUniqueID();
        compte.GetTitres().AddResource(id, PStr(name), &titre, sizeof titre, nullptr);
        return id;
    }
    // A purchase (amount above 0) or a sale of the security.
    static void AddMovement(MemoryCompte& compte, short titre, double quantity, double amount, CPDate date,
                            OpStatus status = kOpEngagee)
    {
        Operation op;
        op.date = date;
        op.status = status;
        op.isATitre = true;
        op.titre = titre;
        op.quantity = quantity;
        op.montant = amount;
        compte.AddMemoryOperation(op);
    }
    static CPDate Day(unsigned short day, unsigned short month, unsigned short year = 2024)
    {
        return CPGetDate(day, month, year);
    }

    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<EngineMemoryGroup> group;
    std::unique_ptr<MemberContainer> container;  // deleted before the group
    std::unique_ptr<ORVUserTotauxEngine> engine;
    // The period tables' clock, recorded dialogs and hosts.
    PlanningEnvironment planning;
    CPRecordingDialogs& dialogs = planning.dialogs;

private:
    std::unique_ptr<Keyring> mPreviousKeyring;
};
