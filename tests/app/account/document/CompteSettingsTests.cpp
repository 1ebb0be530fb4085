// The account's settings and amounts through the account document: the
// messages of its setters, the files beside it, its upward services, what
// its schedule events are collected with, the answers its balances are made
// of and the closing totals of its member accounts (the settings over the
// store alone: AccountSettingsTests.cpp; the balances:
// OpeningBalancesTests.cpp).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/document/ORVCopyCompteOptions.h"
#include "app/records/ORVUserRecords.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The account is made but not opened, so these tests see its setters and answers without ICompte
// having run. Only messages sent after SetUp reach the recorder.
class CompteSettings : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        compte = MakeCompte("Courant.cpt", "Compte courant");
        compte->AddListener(&messages, true);
    }
    std::unique_ptr<MemoryCompte> compte;
    CompteMessages messages;
};

bool SameSet(const MontantSet& a, const MontantSet& b)
{
    return a.prevu == b.prevu && a.engage == b.engage && a.pointe == b.pointe;
}

// Messages of the setters

TEST_F(CompteSettings, EachSetterAnnouncesItsChangeWithItsCode)
{
    struct Case {
        const char* setter;
        void (*change)(MemoryCompte&);
        std::vector<unsigned int> codes;
    };
    // The rows run in order on one account, so each starts from what the row before left. The
    // lambdas capture nothing, which lets them convert to plain function pointers.
    const Case cases[] = {
        {"devise", [](MemoryCompte& c) { c.SetCompteDevise(0); }, {1}},
        {"banque", [](MemoryCompte& c) { c.SetBanqueInfos(ORVCompteBanqueInfos()); }, {2}},
        {"adresse", [](MemoryCompte& c) { c.SetUserAddress(ORVUserAddress()); }, {3}},
        {"defauts", [](MemoryCompte& c) { c.SetDefaultValues(ORVCompteDefaultValues()); }, {4}},
        {"liste", [](MemoryCompte& c) { c.SetPrefs(ORVCompteListPrefs()); }, {5}},
        {"remise", [](MemoryCompte& c) { c.SetRemiseInfos(RemiseInfos()); }, {13}},
        {"type", [](MemoryCompte& c) { c.SetType(3); }, {18}},
        {"titres annonce", [](MemoryCompte& c) { c.SetHasTitres(true, true); }, {19}},
        {"titres muet", [](MemoryCompte& c) { c.SetHasTitres(true, false); }, {}},
        {"echeancier", [](MemoryCompte& c) { c.SetPrefs(ORVCompteEcheancierPrefs()); }, {25}},
        {"tresor", [](MemoryCompte& c) { c.SetPrefs(ORVCompteTresorPrefs()); }, {}},
        {"bilan", [](MemoryCompte& c) { c.SetPrefs(2, ORVCompteBilanPrefs()); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        // The recorder accumulates, so without this a row would be compared with the codes of
        // earlier rows as well.
        messages.codes.clear();
        c.change(*compte);
        EXPECT_EQ(messages.codes, c.codes);
    }
}

TEST_F(CompteSettings, TheTypeMessageCarriesTheNewTypeAndTheBalanceSheetsShareOneRecord)
{
    struct TypeListener : CPListener {
        ORVTypeOfCompte type = 0;
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
        {
            // What data points to depends on the code, so it is cast only once both the message
            // and the code match.
            if (message == kORVCompteMessage && code == kORVCompteTypeChanged)
                type = *static_cast<ORVTypeOfCompte*>(data);
        }
    } listener;
    compte->AddListener(&listener, true);
    compte->SetType(4);
    EXPECT_EQ(listener.type, 4);

    ORVCompteBilanPrefs prefs;
    prefs.showCumul = 0;
    compte->SetPrefs(1, prefs);
    // Written under type 1 only, then read under four types: the type passed to SetPrefs and
    // GetPrefs does not select a separate record.
    for (TypeOfBilan type : {0, 1, 2, 3}) {
        ORVCompteBilanPrefs read;
        EXPECT_EQ(compte->GetPrefs(type, &read)->showCumul, 0);
    }
}

// Files beside the account file

class CompteDataFile : public CompteFixture {
protected:
    // The account is gone when this returns but its file stays in the folder, so a second call in
    // the same test sees the first account as a neighbour.
    std::string DataFileOf(const std::string& compteFile)
    {
        auto compte = MakeCompte(compteFile);
        CPFileSpec data;
        compte->GetInternetDataFileSpec(&data);
        EXPECT_EQ(data.GetPath().parent_path(), root);
        return data.GetPath().filename().string();
    }
};

// The limit is 31 characters and the suffix takes 6. Courant.cpt has 11, so 17 in all fit and the
// name stays whole; a 31-character name keeps only its first 25 letters, 25 + 6 = 31.
TEST_F(CompteDataFile, TheNameIsCutToLeaveRoomForItsSuffix)
{
    EXPECT_EQ(DataFileOf("Courant.cpt"), "Courant.cpt (Tel)");
    const std::string name31 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1.cpt";
    ASSERT_EQ(name31.size(), 31u);
    // Files of the folder that are not accounts, such as an existing data
    // file, do not make the name whole.
    Write(root / "ABCDEFGHIJKLMNOPQRSTUVWXY (Tel)", "lignes");
    const std::string data = DataFileOf(name31);
    EXPECT_EQ(data, "ABCDEFGHIJKLMNOPQRSTUVWXY (Tel)");
    EXPECT_EQ(data.size(), 31u);
}

TEST_F(CompteDataFile, AFileUnderTheFormerNameIsRenamed)
{
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1.cpt";
    // The former form kept 21 letters before a suffix of 10 characters, again 31 in all.
    Write(root / "ABCDEFGHIJKLMNOPQRSTU (Minitel)", "lignes");
    EXPECT_EQ(DataFileOf(name), "ABCDEFGHIJKLMNOPQRSTUVWXY (Tel)");
    EXPECT_FALSE(std::filesystem::exists(root / "ABCDEFGHIJKLMNOPQRSTU (Minitel)"));
    // The content shows that the file itself was moved, not replaced by a new one.
    EXPECT_EQ(Read(root / "ABCDEFGHIJKLMNOPQRSTUVWXY (Tel)"), "lignes");
}

TEST_F(CompteDataFile, TwoAccountsWithTheSameBeginningNeverShareAFile)
{
    // Both names share their first 25 characters, so cutting them would give the same data file.
    // The second account must be on disk before the first asks, since it is the neighbour's
    // presence that makes the name stay whole, here 38 characters instead of 31.
    Write(root / "ABCDEFGHIJKLMNOPQRSTUVWXY_deux.cpt", "account");
    const std::string first = DataFileOf("ABCDEFGHIJKLMNOPQRSTUVWXY_un.cpt");
    const std::string second = DataFileOf("ABCDEFGHIJKLMNOPQRSTUVWXY_deux.cpt");
    EXPECT_NE(first, second);
    EXPECT_EQ(first, "ABCDEFGHIJKLMNOPQRSTUVWXY_un.cpt (Tel)");
}

// Upward services

TEST_F(CompteSettings, DialogsAndWindowsGoThroughTheInstalledServices)
{
    // Without services nothing opens and nothing fails.
    compte->ShowReportValues();
    ORVCopyCompteOptions noServices;
    EXPECT_FALSE(compte->CopyFromCompte(noServices));

    // Takes over as the installed services from here to the end of the test, so the calls above
    // are not among its records.
    RecordingCompteServices services;
    compte->ShowReportValues();
    EXPECT_EQ(services.prefsPanes, std::vector<short>{2});
    compte->OpenDetail(short(12));  // no such selection: no window
    EXPECT_TRUE(services.details.empty());
    compte->OpenReleve(PStr("Relev\x8E 3"));
    EXPECT_EQ(services.releves, std::vector<std::string>{"Relev\x8E 3"});
    ORVSelectionMask mask;
    compte->OpenDetail(mask, PStr("Tout"));
    EXPECT_EQ(services.details, std::vector<std::string>{"Tout"});
    EXPECT_EQ(services.selections, std::vector<bool>{true});
    // A saved selection opens under its own name.
    compte->GetSelections().AddResource(3, PStr("Fixes").bytes, &mask, sizeof mask, nullptr);
    compte->OpenDetail(short(3));
    EXPECT_EQ(services.details, (std::vector<std::string>{"Tout", "Fixes"}));

    ORVCopyCompteOptions options;
    EXPECT_TRUE(compte->CopyFromCompte(options));
    EXPECT_EQ(services.copies, 1);
}

// Schedule events

// An account with the account's own schedule events.
class ScheduledCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    // The in-memory account answers an empty schedule; the qualified call bypasses that override
    // and runs the account's own collection.
    void GetEcheancierEvents(ORVUserEcheancierHeader* header, CPArray_T<ORVUserEcheancierItem>& items) override
    {
        ORVCompte::GetEcheancierEvents(header, items);
    }
};

// The events themselves: ScheduleEventsTests.cpp.
TEST_F(CompteSettings, TheScheduleEventsFollowTheAccountsThresholdsOverItsTotals)
{
    ScheduledCompte account("Courant", compte->file);
    Operation op;
    SetPascal(op.libelle, "Loyer");
    op.montant = -100;
    op.status = kOpPrevue;
    op.date = CPGetDate(2, 6, 2025);
    // This skips the bookkeeping, so the operation does not reach the totals; the curves the
    // thresholds are read from are filled by hand below.
    account.AddMemoryOperation(op);
    for (TresorCumul* curve : {&account.GetTotaux()->GetReelTresorCumul(), &account.GetTotaux()->GetFinalTresorCumul()}) {
        curve->Clear();
        curve->SetReport(0);
        curve->AddMontant(CPGetDate(4, 6, 2025), -50, false);
    }
    account.GetTotaux()->GetEnBanqueTresorCumul().Clear();

    auto types = [&account] {
        CPArray_T<ORVUserEcheancierItem> items;
        ORVUserEcheancierHeader header;
        account.GetEcheancierEvents(&header, items);
        std::vector<int> found;
        for (unsigned int n = 1; n <= items.GetNumItems(); ++n) {
            ORVUserEcheancierItem item;
            items.GetArrayItem(n, &item);
            found.push_back(item.type);
        }
        return found;
    };
    EXPECT_EQ(types(), (std::vector<int>{1, 2}));

    ORVCompteEcheancierPrefs prefs;
    // Read first, so that only the four threshold flags change and the other preferences go back
    // as they were.
    account.GetPrefs(&prefs);
    prefs.hasSeuilOpPositif = prefs.hasSeuilOpNegatif = false;
    prefs.hasSeuilSoldePositif = prefs.hasSeuilSoldeNegatif = false;
    account.SetPrefs(prefs);
    EXPECT_TRUE(types().empty());
}

// Balances

class CompteBalances : public CompteSettings {};

// An account whose file gives its own gains and is asked for its totals.
class GainsCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    void GetPlusValues(MontantSet* values) override { *values = gains; }
    void GetTotauxValues(MontantSet* totals) override
    {
        // Shows that the balances are computed through this virtual call, which a file class can
        // override, rather than from the sums directly.
        ++totalsAsked;
        MemoryCompte::GetTotauxValues(totals);
    }
    MontantSet gains;
    int totalsAsked = 0;
};

TEST_F(CompteBalances, TotalsBalancesAndGainsMessagesUseTheAccountsOwnAnswers)
{
    GainsCompte account("Titres", compte->file);
    account.AddListener(&messages, true);
    account.reports = MontantSet(10, 20, 30);
    account.sums = MontantSet(1, 2, 3);
    account.gains = MontantSet(100, 200, 300);
    MontantSet soldes;
    account.GetSoldesValues(&soldes);
    EXPECT_EQ(account.totalsAsked, 1);
    // Each balance takes in the ones after it: pointe is 30 + 3 + 300 = 333, engage adds 20 + 2 +
    // 200 to reach 555, and prevu adds 10 + 1 + 100 to reach 666.
    EXPECT_TRUE(SameSet(soldes, MontantSet(666, 555, 333)));
    MontantSet gains(5, 6, 7);
    account.SetPlusValues(gains);
    ASSERT_EQ(messages.codes, std::vector<unsigned int>{14});
    // The message carries the gains as they were before the change, as GetPlusValues answers them,
    // not the 5, 6, 7 just passed.
    EXPECT_TRUE(SameSet(messages.previous[0], MontantSet(100, 200, 300)));
    // The account's destructor announces its closing; the recorder is taken off first so that it
    // hears nothing from an account being destroyed.
    account.RemoveListener(&messages);
}

TEST_F(CompteBalances, ClosingTotalsAreReadFromAnOpenMemberAccountOnly)
{
    auto member = MakeCompte("Epargne.cpt", "Epargne");
    member->reports = MontantSet(100, 0, 50);
    member->sums = MontantSet(1, 2, 3);
    CPFileSpec memberFile = member->file;
    ASSERT_NE(group->AddCompte(memberFile, 0), 0);

    MontantSet values;
    EXPECT_FALSE(compte->ReadReportValues(memberFile, &values));

    MemoryCompte* opened = Open(std::move(member));
    MontantSet engine;  // the totals engine starts from the opening balances
    opened->GetTotaux()->GetReportValues(&engine);
    EXPECT_TRUE(SameSet(engine, MontantSet(100, 0, 50)));
    ASSERT_TRUE(compte->ReadReportValues(memberFile, &values));
    // Opening balance plus sum, slot by slot and without running totals: 100 + 1, 0 + 2, 50 + 3.
    EXPECT_TRUE(SameSet(values, MontantSet(101, 2, 53)));

    // A file class that links the opening balances gets them at opening.
    auto linked = MakeCompte("Lie.cpt", "Lie");
    // Set before opening, since the link is followed at that point; afterwards the opening
    // balances are the linked member's closing totals, not its opening ones.
    linked->reportLink = memberFile;
    MemoryCompte* linkedOpened = Open(std::move(linked));
    EXPECT_TRUE(SameSet(linkedOpened->reports, MontantSet(101, 2, 53)));
}

}  // namespace
