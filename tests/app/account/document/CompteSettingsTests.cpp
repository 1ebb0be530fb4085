// The account's settings and amounts: bank texts, currency, preference
// records (the bank site password among them), the messages of its
// setters, the files beside it, and its balances.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/document/ORVCopyCompteOptions.h"
#include "framework/core/CPCryptUtils.h"
#include "framework/core/CPException.h"
#include "system/Keyring.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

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

// Bank texts

TEST_F(CompteSettings, TheIBANIsWrittenInGroupsOfFourAndTheRIBWithItsThreeSpaces)
{
    struct Case {
        const char* prefix;
        const char* etablissement;
        const char* guichet;
        const char* numero;
        const char* cle;
        const char* iban;
        const char* rib;
    };
    const Case cases[] = {
        {"FR76", "30004", "00550", "00012345678", "90", "FR76 3000 4005 5000 0123 4567 890",
         "30004 00550 00012345678 90"},
        {"FR76", "", "", "", "", "FR76", "   "},
        {"FR76", "1", "", "", "", "FR76 1", "1   "},
        {"FR76", "1234", "", "", "", "FR76 1234", "1234   "},
        {"", "", "", "", "", "", "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iban);
        ORVCompteBanqueInfos infos;
        SetPascal(infos.prefixIBAN, c.prefix);
        SetPascal(infos.etablissement, c.etablissement);
        SetPascal(infos.guichet, c.guichet);
        SetPascal(infos.numeroCompte, c.numero);
        SetPascal(infos.cleRIB, c.cle);
        compte->SetBanqueInfos(infos);
        unsigned char text[256];
        EXPECT_EQ(Bytes(compte->GetCompteIBAN(text)), c.iban);
        EXPECT_EQ(Bytes(compte->GetCompteRIB(text)), c.rib);
    }
}

TEST_F(CompteSettings, TheChosenContactIsKeptAndACancelChangesNothing)
{
    ORVCompteBanqueInfos infos;
    SetPascal(infos.contacts[0].Name, "Martin");
    SetPascal(infos.contacts[1].Name, "Durand");
    SetPascal(infos.contacts[2].Name, "Petit");
    compte->SetBanqueInfos(infos);

    dialogs.picks = {1};
    EXPECT_TRUE(compte->ChooseCurrentContact());
    EXPECT_EQ(compte->GetCurrentContact(), 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].rows[0], "Contact 1 : Martin");
    EXPECT_EQ(dialogs.shown[0].rows[2], "Contact 3 : Petit");

    dialogs.picks = {-1};
    EXPECT_FALSE(compte->ChooseCurrentContact());
    EXPECT_EQ(compte->GetCurrentContact(), 1);
}

// Currency

TEST_F(CompteSettings, BothEuroCodesMakeAEuroAccountWhoseAmountsPassUnchanged)
{
    const struct {
        DeviseCode code;
        bool euro;
    } cases[] = {{ORVDeviseCode("EUR"), true}, {ORVDeviseCode("XEU"), true}, {ORVDeviseCode("USD"), false}};
    for (const auto& c : cases) {
        compte->devise = c.code;
        EXPECT_EQ(compte->IsCompteEuro(), c.euro);
        if (c.euro) {
            EXPECT_EQ(compte->MontantToEuro(12.5), 12.5);
            EXPECT_EQ(compte->EuroToMontant(12.5), 12.5);
        }
    }
}

// Messages of the setters

TEST_F(CompteSettings, EachSetterAnnouncesItsChangeWithItsCode)
{
    struct Case {
        const char* setter;
        void (*change)(MemoryCompte&);
        std::vector<unsigned int> codes;
    };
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
    for (TypeOfBilan type : {0, 1, 2, 3}) {
        ORVCompteBilanPrefs read;
        EXPECT_EQ(compte->GetPrefs(type, &read)->showCumul, 0);
    }
}

// Stored preference records

TEST_F(CompteSettings, TheAccountingExportShowsTheAccountsCurrentNameAsTheBankLabel)
{
    ORVExportComptableInfos untouched;
    SetPascal(untouched.compteBanque.intitule, "Caller");
    EXPECT_FALSE(compte->GetPrefs(&untouched));
    EXPECT_EQ(Bytes(untouched.compteBanque.intitule), "Caller");

    ORVExportComptableInfos infos;
    SetPascal(infos.compteBanque.intitule, "Ancien nom");
    SetPascal(infos.journalAchat, "ACH");
    compte->SetPrefs(infos);
    compte->SetName("Livret A");

    ORVExportComptableInfos read;
    ASSERT_TRUE(compte->GetPrefs(&read));
    EXPECT_EQ(Bytes(read.compteBanque.intitule), "Livret A");
    EXPECT_EQ(Bytes(read.journalAchat), "ACH");
}

class ComptePointage : public CompteSettings {
protected:
    static std::string Clear(const ORVComptePointagePrefs& prefs)
    {
        unsigned char clear[256];
        return Bytes(CPUncryptString(prefs.password, prefs.crypt, clear));
    }
    static ORVComptePointagePrefs WithPassword(const std::string& password)
    {
        ORVComptePointagePrefs prefs;
        SetPascal(prefs.login, "client42");
        CPCryptString(PStr(password), prefs.crypt, prefs.password);
        return prefs;
    }
    // The record as the file holds it.
    ORVComptePointagePrefs Stored()
    {
        ORVComptePointagePrefs stored;
        EXPECT_TRUE(compte->GetPreferences().ReadResource(ORVComptePointagePrefs::kPrefsID, &stored, sizeof stored));
        return stored;
    }
    // The bytes of record 904 as the storage keeps them.
    std::string StoredBytes()
    {
        CPResourceStorage& storage = compte->storage;
        const unsigned long long ref = storage.OpenResourceSet('PREF');
        std::string bytes(storage.GetResourceSize(ref, ORVComptePointagePrefs::kPrefsID), '\0');
        CPDataEncoding encoding;
        storage.GetResource(ref, ORVComptePointagePrefs::kPrefsID, &encoding, bytes.data(),
                            static_cast<unsigned int>(bytes.size()));
        storage.CloseResourceSet(ref);
        return bytes;
    }
    static bool AllZero(const unsigned char* field, std::size_t size)
    {
        return std::all_of(field, field + size, [](unsigned char b) { return b == 0; });
    }
};

TEST_F(ComptePointage, TheBankPasswordGoesToTheKeyringAndNeverIntoTheFile)
{
    compte->SetPrefs(WithPassword("S3cret-banque"));

    const ORVComptePointagePrefs stored = Stored();
    EXPECT_TRUE(AllZero(stored.password, sizeof stored.password));
    EXPECT_EQ(Bytes(stored.login), "client42");
    const std::string file = StoredBytes();
    EXPECT_NE(file.find("client42"), std::string::npos);
    EXPECT_EQ(file.find("S3cret"), std::string::npos);
    const ORVComptePointagePrefs given = WithPassword("S3cret-banque");
    const std::string scrambled(reinterpret_cast<const char*>(given.password + 1), given.password[0]);
    EXPECT_EQ(file.find(scrambled), std::string::npos);

    ORVComptePointagePrefs read;
    ASSERT_TRUE(compte->GetPrefs(&read));
    EXPECT_EQ(Clear(read), "S3cret-banque");
    EXPECT_EQ(Bytes(read.login), "client42");

    // The password is the keyring's: another keyring has none.
    auto previous = InstallKeyring(MakeMemoryKeyring());
    ASSERT_TRUE(compte->GetPrefs(&read));
    EXPECT_EQ(Clear(read), "");
    InstallKeyring(std::move(previous));

    // An empty password removes the keyring's.
    compte->SetPrefs(WithPassword(""));
    ASSERT_TRUE(compte->GetPrefs(&read));
    EXPECT_EQ(Clear(read), "");
}

TEST_F(ComptePointage, AnOlderRecordsPasswordMovesToTheKeyringWhenFirstRead)
{
    ORVComptePointagePrefs older = WithPassword("ancien");
    CPString name("Internet");
    compte->GetPreferences().WriteResource(ORVComptePointagePrefs::kPrefsID, name, &older, sizeof older);

    ORVComptePointagePrefs read;
    ASSERT_TRUE(compte->GetPrefs(&read));
    EXPECT_EQ(Clear(read), "ancien");
    const ORVComptePointagePrefs stored = Stored();
    EXPECT_TRUE(AllZero(stored.password, sizeof stored.password));
    ASSERT_TRUE(compte->GetPrefs(&read));
    EXPECT_EQ(Clear(read), "ancien");
}

// A keyring that refuses every write.
class RefusingKeyring : public Keyring {
public:
    Result Write(const std::string&, const std::string&, const std::string&) override { return {false, "locked"}; }
    std::optional<std::string> Read(const std::string&, const std::string&, std::string*) override
    {
        return std::nullopt;
    }
    Result Remove(const std::string&, const std::string&) override { return {false, "locked"}; }
};

TEST_F(ComptePointage, ARefusedPasswordIsReportedAndTheRecordsAreLeftAsTheyWere)
{
    ORVComptePointagePrefs older = WithPassword("ancien");
    CPString name("Internet");
    compte->GetPreferences().WriteResource(ORVComptePointagePrefs::kPrefsID, name, &older, sizeof older);
    auto previous = InstallKeyring(std::make_unique<RefusingKeyring>());

    EXPECT_THROW(compte->SetPrefs(WithPassword("nouveau")), CPException);
    // The older password could not move: it stays in the file and is read.
    ORVComptePointagePrefs read;
    ASSERT_TRUE(compte->GetPrefs(&read));
    EXPECT_EQ(Clear(read), "ancien");
    EXPECT_EQ(Clear(Stored()), "ancien");
    InstallKeyring(std::move(previous));
}

// Operations

TEST_F(CompteSettings, AnAccountHasCashWhenOneOperationIsNotASecurity)
{
    const struct {
        std::vector<bool> titres;
        bool liquidites;
    } cases[] = {{{}, false}, {{true, true}, false}, {{true, false}, true}, {{false}, true}};
    for (const auto& c : cases) {
        compte->operations.clear();
        for (bool titre : c.titres) {
            Operation op;
            op.isATitre = titre;
            compte->AddMemoryOperation(op);
        }
        EXPECT_EQ(compte->HasLiquidites(), c.liquidites);
    }
}

// Files beside the account file

class CompteDataFile : public CompteFixture {
protected:
    std::string DataFileOf(const std::string& compteFile)
    {
        auto compte = MakeCompte(compteFile);
        CPFileSpec data;
        compte->GetInternetDataFileSpec(&data);
        EXPECT_EQ(data.GetPath().parent_path(), root);
        return data.GetPath().filename().string();
    }
};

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
    Write(root / "ABCDEFGHIJKLMNOPQRSTU (Minitel)", "lignes");
    EXPECT_EQ(DataFileOf(name), "ABCDEFGHIJKLMNOPQRSTUVWXY (Tel)");
    EXPECT_FALSE(std::filesystem::exists(root / "ABCDEFGHIJKLMNOPQRSTU (Minitel)"));
    EXPECT_EQ(Read(root / "ABCDEFGHIJKLMNOPQRSTUVWXY (Tel)"), "lignes");
}

TEST_F(CompteDataFile, TwoAccountsWithTheSameBeginningNeverShareAFile)
{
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

// Balances

class CompteBalances : public CompteSettings {};

TEST_F(CompteBalances, TotalsAddTheThreeAmountsAndBalancesAccumulateTheStatuses)
{
    compte->reports = MontantSet(10, 20, 30);
    compte->sums = MontantSet(1, 2, 3);
    MontantSet totals;
    compte->GetTotauxValues(&totals);
    EXPECT_TRUE(SameSet(totals, MontantSet(11, 22, 33)));
    MontantSet soldes;
    compte->GetSoldesValues(&soldes);
    EXPECT_TRUE(SameSet(soldes, MontantSet(66, 55, 33)));
}

// An account whose file gives its own gains and is asked for its totals.
class GainsCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    void GetPlusValues(MontantSet* values) override { *values = gains; }
    void GetTotauxValues(MontantSet* totals) override
    {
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
    EXPECT_TRUE(SameSet(soldes, MontantSet(666, 555, 333)));
    MontantSet gains(5, 6, 7);
    account.SetPlusValues(gains);
    ASSERT_EQ(messages.codes, std::vector<unsigned int>{14});
    EXPECT_TRUE(SameSet(messages.previous[0], MontantSet(100, 200, 300)));
    account.RemoveListener(&messages);
}

TEST_F(CompteBalances, NewOpeningBalancesReachTheTotalsAndAreAlwaysAnnounced)
{
    compte->reports = MontantSet(10, 20, 30);
    compte->SetReportValues(MontantSet(10, 20, 30));
    compte->SetReportValues(MontantSet(1, 2, 3));
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{12, 12}));
    ASSERT_EQ(messages.previous.size(), 2u);
    EXPECT_TRUE(SameSet(messages.previous[0], MontantSet(10, 20, 30)));
    EXPECT_TRUE(SameSet(messages.values[0], MontantSet(10, 20, 30)));
    EXPECT_TRUE(SameSet(messages.previous[1], MontantSet(10, 20, 30)));
    EXPECT_TRUE(SameSet(messages.values[1], MontantSet(1, 2, 3)));
    MontantSet engine;
    compte->GetTotaux()->GetReportValues(&engine);
    EXPECT_TRUE(SameSet(engine, MontantSet(1, 2, 3)));
}

TEST_F(CompteBalances, NewGainsAreAnnouncedButNotKept)
{
    MontantSet before;
    compte->GetPlusValues(&before);
    MontantSet gains(5, 6, 7);
    compte->SetPlusValues(gains);
    MontantSet after;
    compte->GetPlusValues(&after);
    EXPECT_TRUE(SameSet(after, before));
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{14});
    EXPECT_TRUE(SameSet(messages.previous[0], before));
    EXPECT_TRUE(SameSet(messages.values[0], gains));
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
    EXPECT_TRUE(SameSet(values, MontantSet(101, 2, 53)));

    // A file class that links the opening balances gets them at opening.
    auto linked = MakeCompte("Lie.cpt", "Lie");
    linked->reportLink = memberFile;
    MemoryCompte* linkedOpened = Open(std::move(linked));
    EXPECT_TRUE(SameSet(linkedOpened->reports, MontantSet(101, 2, 53)));
}

}  // namespace
