// The settings of an account over its store alone: bank texts and the
// chosen contact, the currency, the stored preference records (the bank
// site password among them) and whether it holds cash.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/document/ORVAccountSettings.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCryptUtils.h"
#include "framework/core/CPException.h"
#include "system/Keyring.h"
#include "tests/app/account/document/DisplaySettingsTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/TestCompteContext.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

// The settings alone, over an account's store in memory and a context of
// the test's own whose group is a group in memory; the account around them
// is a broadcaster, the display settings and a member of no group.
class AccountSettings : public TemporaryFolderTest {
protected:
    // The keyring in memory goes in before the settings exist, so no test here reads or writes the
    // user's own. The base class comes first because it provides `root`.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        mPreviousKeyring = InstallKeyring(MakeMemoryKeyring());
        group = std::make_unique<MemoryGroup>(groupStorage);
        context.SetGroup(*group);
        // The store and the member both point at this path, so a file is really there before
        // either is built.
        Write(root / "Courant.cpt", "account");
        store = std::make_unique<MemoryCompteStore>("Compte courant", CPFileSpec(root / "Courant.cpt"));
        store->BuildSets();
        member = std::make_unique<FakeMemberCompte>("Compte courant", CPFileSpec(root / "Courant.cpt"));
        // The settings work on the store, context, broadcaster, display and member given here and
        // own none of them, so all five must outlive the settings.
        settings = std::make_unique<ORVAccountSettings>(*store, context, account, display, *member);
    }
    void TearDown() override
    {
        // Teardown runs against the order of building: the settings go before the member and store
        // they refer to, and the group after the store. The previous keyring is put back last, so
        // the next test finds the one it would have had without this fixture.
        settings.reset();
        member.reset();
        store.reset();
        group.reset();
        InstallKeyring(std::move(mPreviousKeyring));
        TemporaryFolderTest::TearDown();
    }

    // Declared before the group built over it, so it is destroyed after the group. The same rule
    // places `dialogs` before `dialogsScope` below.
    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    TestCompteContext context = TestCompteContext::Alone();
    std::unique_ptr<MemoryCompteStore> store;
    CPBroadcaster account;
    DisplaySettings display;
    std::unique_ptr<FakeMemberCompte> member;
    std::unique_ptr<ORVAccountSettings> settings;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};

private:
    // Held from SetUp to TearDown. Tests that swap keyrings keep the fixture's own in a local
    // `previous`, not here.
    std::unique_ptr<Keyring> mPreviousKeyring;
};

// Bank texts

TEST_F(AccountSettings, TheIBANIsWrittenInGroupsOfFourAndTheRIBWithItsThreeSpaces)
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
    // The first row joins to FR7630004005500001234567890, 27 characters, hence six groups of four
    // and a last one of three. The fourth row ends on a full group and must gain no trailing
    // space. The RIB keeps its three separators even when all four fields are empty, while an IBAN
    // without any text stays empty.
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
        settings->SetBanqueInfos(infos);
        // Room for a length byte and the 255 characters a Pascal string can hold.
        unsigned char text[256];
        EXPECT_EQ(Bytes(settings->GetCompteIBAN(text)), c.iban);
        EXPECT_EQ(Bytes(settings->GetCompteRIB(text)), c.rib);
    }
}

TEST_F(AccountSettings, TheChosenContactIsKeptAndACancelChangesNothing)
{
    ORVCompteBanqueInfos infos;
    SetPascal(infos.contacts[0].Name, "Martin");
    SetPascal(infos.contacts[1].Name, "Durand");
    SetPascal(infos.contacts[2].Name, "Petit");
    settings->SetBanqueInfos(infos);

    // Picks count from 0 while the labels shown count from 1: pick 1 is the row "Contact 2",
    // Durand.
    dialogs.picks = {1};
    EXPECT_TRUE(settings->ChooseCurrentContact());
    EXPECT_EQ(settings->GetCurrentContact(), 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].rows[0], "Contact 1 : Martin");
    EXPECT_EQ(dialogs.shown[0].rows[2], "Contact 3 : Petit");

    // A pick of -1 plays the cancel. The contact must still be 1 afterwards, the choice made
    // before, and not fall back to 0 or become -1.
    dialogs.picks = {-1};
    EXPECT_FALSE(settings->ChooseCurrentContact());
    EXPECT_EQ(settings->GetCurrentContact(), 1);
}

// Currency

TEST_F(AccountSettings, BothEuroCodesMakeAEuroAccountWhoseAmountsPassUnchanged)
{
    const struct {
        DeviseCode code;
        bool euro;
    } cases[] = {{ORVDeviseCode("EUR"), true}, {ORVDeviseCode("XEU"), true}, {ORVDeviseCode("USD"), false}};
    // Amounts are compared only for the two euro codes, where both conversions must return 12.5
    // exactly. For USD the test asks only that the account is not a euro one.
    for (const auto& c : cases) {
        store->devise = c.code;
        EXPECT_EQ(settings->IsCompteEuro(), c.euro);
        if (c.euro) {
            EXPECT_EQ(settings->MontantToEuro(12.5), 12.5);
            EXPECT_EQ(settings->EuroToMontant(12.5), 12.5);
        }
    }
}

// Stored preference records

TEST_F(AccountSettings, TheAccountingExportShowsTheAccountsCurrentNameAsTheBankLabel)
{
    // With no record stored, the read returns false and must leave the caller's structure alone,
    // so defaults set beforehand survive.
    ORVExportComptableInfos untouched;
    SetPascal(untouched.compteBanque.intitule, "Caller");
    EXPECT_FALSE(settings->GetPrefs(&untouched));
    EXPECT_EQ(Bytes(untouched.compteBanque.intitule), "Caller");

    ORVExportComptableInfos infos;
    SetPascal(infos.compteBanque.intitule, "Ancien nom");
    SetPascal(infos.journalAchat, "ACH");
    settings->SetPrefs(infos);
    // Renaming after the record is stored tells the two sources apart: the label read back is the
    // new name, not the stored "Ancien nom", while the purchase journal still comes from the
    // record.
    store->SetName("Livret A");

    ORVExportComptableInfos read;
    ASSERT_TRUE(settings->GetPrefs(&read));
    EXPECT_EQ(Bytes(read.compteBanque.intitule), "Livret A");
    EXPECT_EQ(Bytes(read.journalAchat), "ACH");
}

// Adds to the settings fixture the means to build a record with a scrambled password and to look
// at what was stored without going through the settings.
class ComptePointage : public AccountSettings {
protected:
    // Unscrambles with the version kept in the record itself, so a password must travel with its
    // `crypt` field to be readable.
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
        // Reads the store directly. Going through `GetPrefs` would fill the password in from the
        // keyring and hide what the file holds.
        ORVComptePointagePrefs stored;
        EXPECT_TRUE(store->GetPreferences().ReadResource(ORVComptePointagePrefs::kPrefsID, &stored, sizeof stored));
        return stored;
    }
    // The bytes of record 904 as the storage keeps them.
    std::string StoredBytes()
    {
        // The size is asked first so that the string fits the whole record, and the set opened
        // here is closed again before returning. Working on raw bytes lets a test search
        // everywhere, not just in the password field.
        CPResourceStorage& storage = store->storage;
        const unsigned long long ref = storage.OpenResourceSet('PREF');
        std::string bytes(storage.GetResourceSize(ref, ORVComptePointagePrefs::kPrefsID), '\0');
        CPDataEncoding encoding;
        storage.GetResource(ref, ORVComptePointagePrefs::kPrefsID, &encoding, bytes.data(),
                            static_cast<unsigned int>(bytes.size()));
        storage.CloseResourceSet(ref);
        return bytes;
    }
    // Covers the length byte and the whole field: a length of 0 alone could leave old characters
    // behind it.
    static bool AllZero(const unsigned char* field, std::size_t size)
    {
        return std::all_of(field, field + size, [](unsigned char b) { return b == 0; });
    }
};

// Checks the stored record field by field, then as raw bytes, for the password in clear and
// scrambled. Finding the login first shows that the search is looking at the right bytes, without
// which the two absences would prove nothing.
TEST_F(ComptePointage, TheBankPasswordGoesToTheKeyringAndNeverIntoTheFile)
{
    settings->SetPrefs(WithPassword("S3cret-banque"));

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
    ASSERT_TRUE(settings->GetPrefs(&read));
    EXPECT_EQ(Clear(read), "S3cret-banque");
    EXPECT_EQ(Bytes(read.login), "client42");

    // The password is the keyring's: another keyring has none.
    auto previous = InstallKeyring(MakeMemoryKeyring());
    // The read still succeeds, since the record exists; only the password comes back empty.
    ASSERT_TRUE(settings->GetPrefs(&read));
    EXPECT_EQ(Clear(read), "");
    InstallKeyring(std::move(previous));

    // An empty password removes the keyring's.
    settings->SetPrefs(WithPassword(""));
    ASSERT_TRUE(settings->GetPrefs(&read));
    EXPECT_EQ(Clear(read), "");
}

// The record is written straight to the store to put a scrambled password in the file, which
// `SetPrefs` would not do. The first read returns it and blanks the field, so the second can only
// get it from the keyring.
TEST_F(ComptePointage, AnOlderRecordsPasswordMovesToTheKeyringWhenFirstRead)
{
    ORVComptePointagePrefs older = WithPassword("ancien");
    CPString name("Internet");
    store->GetPreferences().WriteResource(ORVComptePointagePrefs::kPrefsID, name, &older, sizeof older);

    ORVComptePointagePrefs read;
    ASSERT_TRUE(settings->GetPrefs(&read));
    EXPECT_EQ(Clear(read), "ancien");
    const ORVComptePointagePrefs stored = Stored();
    EXPECT_TRUE(AllZero(stored.password, sizeof stored.password));
    ASSERT_TRUE(settings->GetPrefs(&read));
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

// The failure must come before the record is changed: "nouveau" is rejected with an exception and
// "ancien" is still in the file. The later read tries to move the old password, fails too, and
// must keep the only copy there is.
TEST_F(ComptePointage, ARefusedPasswordIsReportedAndTheRecordsAreLeftAsTheyWere)
{
    ORVComptePointagePrefs older = WithPassword("ancien");
    CPString name("Internet");
    store->GetPreferences().WriteResource(ORVComptePointagePrefs::kPrefsID, name, &older, sizeof older);
    auto previous = InstallKeyring(std::make_unique<RefusingKeyring>());

    EXPECT_THROW(settings->SetPrefs(WithPassword("nouveau")), CPException);
    // The older password could not move: it stays in the file and is read.
    ORVComptePointagePrefs read;
    ASSERT_TRUE(settings->GetPrefs(&read));
    EXPECT_EQ(Clear(read), "ancien");
    EXPECT_EQ(Clear(Stored()), "ancien");
    // If an assertion ends the test earlier, TearDown still installs the keyring from before the
    // fixture.
    InstallKeyring(std::move(previous));
}

// Operations

TEST_F(AccountSettings, AnAccountHasCashWhenOneOperationIsNotASecurity)
{
    // `titres` says for each operation whether it is a security. Neither an empty account nor one
    // of securities alone has cash; a single other operation is enough.
    const struct {
        std::vector<bool> titres;
        bool liquidites;
    } cases[] = {{{}, false}, {{true, true}, false}, {{true, false}, true}, {{false}, true}};
    for (const auto& c : cases) {
        // The store is shared by all the cases, so operations of the previous one must go first.
        store->operations.clear();
        for (bool titre : c.titres) {
            Operation op;
            op.isATitre = titre;
            store->AddMemoryOperation(op);
        }
        EXPECT_EQ(settings->HasLiquidites(), c.liquidites);
    }
}

}  // namespace
