// A new account taking lists and settings over from another, between two
// accounts' stores in memory: lists merged by id, references to lists that
// are not copied cleared, saved selections kept by name, the whole
// split-line lists, and the balance as the new account's carried-forward
// values.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCopyCompteOptions.h"
#include "app/account/document/ORVOpeningBalances.h"
#include "app/account/interchange/ORVCompteCopyFrom.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPCollaborators.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/app/account/document/BareTotauxTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/TestCompteContext.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The buffer starts zeroed and has room for a length byte and 255 characters, so a name that is
// not written reads back as empty rather than as stray bytes.
std::string NameIn(CPResourceSet& set, short id)
{
    unsigned char name[256] = {0};
    set.GetResourceName(id, name);
    return Bytes(name);
}

// An account's side over its store in memory: its amounts are the
// program's opening mBalances over the store and a bare totals engine, its
// bank settings and address the records an account keeps in memory.
class StoreSide final : public MemoryCompteStore, public ORVCopyFromSide {
public:
    // The sets are built here because the tests add records to both sides before the first copy,
    // with no set-up step in between.
    explicit StoreSide(std::string name) : MemoryCompteStore(std::move(name)) { BuildSets(); }

    // Both bases are one object: what the copy writes through the store is what a test then reads
    // directly from `target`.
    ORVCompteStore& Store() override { return *this; }
    void SetHasTitres(bool has, bool) override { hasTitres = has; }
    void GetBanqueInfos(ORVCompteBanqueInfos* out) override { *out = banque; }
    void SetBanqueInfos(const ORVCompteBanqueInfos& infos) override { banque = infos; }
    void GetUserAddress(ORVUserAddress* out) override { *out = address; }
    void SetUserAddress(const ORVUserAddress& given) override { address = given; }
    // Answers that there are no such settings, and the setter below drops what it is given, so
    // these tests say nothing about how this record is copied.
    bool GetPrefs(ORVComptePointagePrefs*) override { return false; }
    void SetPrefs(const ORVComptePointagePrefs&) override {}
    ORVCompteInternetPrefs* GetPrefs(ORVCompteInternetPrefs* prefs) override
    {
        *prefs = internet;
        return prefs;
    }
    void SetPrefs(const ORVCompteInternetPrefs& prefs) override { internet = prefs; }
    // The totals include the carried-forward values: reports of 20 and sums of 30 give 50.
    void GetTotauxValues(MontantSet* totals) override { mBalances.GetTotauxValues(totals); }
    // As an account file stores its opening mBalances before the account
    // hands them on.
    void SetReportValues(const MontantSet& values) override
    {
        // The old values are taken before the field is overwritten; read afterwards, previous and
        // new would be equal and the balances would see no change.
        const MontantSet previous = reports;
        reports = values;
        mBalances.ApplyReportValues(previous, values);
    }

    // Value-initialised, so a side that was given no bank settings reads as blank.
    ORVCompteBanqueInfos banque{};
    ORVUserAddress address{};
    ORVCompteInternetPrefs internet{};

private:
    // Gives every answer itself, so the balances depend on no global group or container. It and
    // the two members after it must stay declared before mBalances: members are built in
    // declaration order and destroyed in reverse, and mBalances is handed all three.
    TestCompteContext mContext = TestCompteContext::Alone();
    BareTotaux mTotaux;
    CPBroadcaster mAccount;
    // The answers lead back into mBalances itself, where an account would come between. They hold
    // `this`, so a StoreSide has to stay where it was built, and none of them can be called before
    // mBalances is fully constructed.
    ORVOpeningBalances mBalances{
        *this, mContext, mTotaux, mAccount,
        ORVOpeningBalances::Answers{
            [this](const MontantSet& previous, const MontantSet& values) {
                // Applies the change without storing it; the store's own field is written in
                // SetReportValues.
                mBalances.ApplyReportValues(previous, values);
            },
            [this](MontantSet* values) { mBalances.GetPlusValues(values); },
            [this](MontantSet* totals) { mBalances.GetTotauxValues(totals); }}};
};

// Each test gets two new sides and options at their defaults, so a test sets just the options it
// is about.
class CompteCopyFrom : public ::testing::Test {
protected:
    // A failed assertion here leaves this helper alone: the test is marked as failed but goes on
    // to its next line. Calling it twice copies again onto the same target, which keeps what the
    // first copy brought.
    void Copy() { ASSERT_TRUE(ORVCopyFromCompte(target, source, options)); }

    StoreSide target{"Nouveau"};
    StoreSide source{"Courant"};
    ORVCopyCompteOptions options;
};

TEST_F(CompteCopyFrom, ARecordWhoseIdIsTakenIsSkippedAndTheTargetsOwnStays)
{
    // The account number is set on the source's record alone, so a copy that kept the target's
    // name but took over the record's contents would show.
    Categorie loyer;
    SetPascal(loyer.noCompte, "613");
    AddListRecord(source.GetCategories(), 1, "Loyer", loyer);
    AddListRecord(source.GetCategories(), 2, "Courses", Categorie());
    AddListRecord(target.GetCategories(), 1, "Salaire", Categorie());
    Copy();
    EXPECT_EQ(NameIn(target.GetCategories(), 1), "Salaire");
    EXPECT_EQ(Bytes(ReadListRecord<Categorie>(target.GetCategories(), 1).noCompte), "");
    EXPECT_EQ(NameIn(target.GetCategories(), 2), "Courses");
    // Two, not three: the skipped "Loyer" was not added under another id either.
    EXPECT_EQ(target.GetCategories().GetResourcesCount(), 2);
}

TEST_F(CompteCopyFrom, ReferencesToListsNotCopiedAreCleared)
{
    AddListRecord(source.GetCategories(), 3, "Loyer", Categorie());
    AddListRecord(source.GetAffectations(), 4, "Maison", Affectation());
    AddListRecord(source.GetChequiers(), 5, "Carnet", Chequier());
    // The references form a chain: operations name mode 6, which names chequebook 5. Each record
    // has its own id, from 3 to 10, so a reference put in the wrong field would show.
    Mode mode;
    mode.chequierID = 5;
    AddListRecord(source.GetModes(), 6, "Cheque", mode);
    OperationAuto loyer;
    loyer.categorie = 3;
    loyer.affectation = 4;
    loyer.mode = 6;
    AddListRecord(source.GetOpAutomatiques(), 7, "Loyer mensuel", loyer);
    OpPredefinie courses;
    courses.categorie = 3;
    courses.mode = 6;
    AddListRecord(source.GetOpPredefinies(), 8, "Courses", courses);
    SousOpPredefinie ligne;
    ligne.categorie = 3;
    ligne.affectation = 4;
    AddListRecord(source.GetSousOpPredefinies(), 9, "Ligne", ligne);
    LibelleTelematique rule;
    rule.categorie = 3;
    rule.mode = 6;
    AddListRecord(source.GetLibelles(), 10, "PRLV LOYER", rule);

    options.copyChequiers = false;
    options.copyCategories = false;
    Copy();
    EXPECT_FALSE(target.GetCategories().ResourceExists(3));
    EXPECT_FALSE(target.GetChequiers().ResourceExists(5));
    // Clearing goes one step: the mode loses its chequebook but is still copied, so the records
    // that name mode 6 keep it.
    EXPECT_EQ(ReadListRecord<Mode>(target.GetModes(), 6).chequierID, 0);
    const auto copied = ReadListRecord<OperationAuto>(target.GetOpAutomatiques(), 7);
    EXPECT_EQ(copied.categorie, 0);
    EXPECT_EQ(copied.affectation, 4);
    EXPECT_EQ(copied.mode, 6);
    EXPECT_EQ(ReadListRecord<OpPredefinie>(target.GetOpPredefinies(), 8).categorie, 0);
    EXPECT_EQ(ReadListRecord<OpPredefinie>(target.GetOpPredefinies(), 8).mode, 6);
    EXPECT_EQ(ReadListRecord<SousOpPredefinie>(target.GetSousOpPredefinies(), 9).categorie, 0);
    EXPECT_EQ(ReadListRecord<SousOpPredefinie>(target.GetSousOpPredefinies(), 9).affectation, 4);
    EXPECT_EQ(ReadListRecord<LibelleTelematique>(target.GetLibelles(), 10).categorie, 0);
    EXPECT_EQ(ReadListRecord<LibelleTelematique>(target.GetLibelles(), 10).mode, 6);
}

TEST_F(CompteCopyFrom, TheSplitLineListsComeWholeOnlyWithThePredefinedSplitLines)
{
    OperationAuto loyer(7);
    AddListRecord(source.GetOpAutomatiques(), 7, "Loyer", loyer);
    CPArray_T<short> lines;
    lines.AddItem(short(9));
    source.GetOpAutoSousOps().SaveArray(7, PStr("Loyer").bytes, lines);
    // No predefined operation 8 is added to the source, yet its lines are expected below: these
    // lists are copied as a whole, not operation by operation.
    source.GetOpPredSousOps().SaveArray(8, PStr("Courses").bytes, lines);

    options.copySousOpPredefinies = false;
    Copy();
    EXPECT_TRUE(target.GetOpAutomatiques().ResourceExists(7));
    EXPECT_FALSE(target.GetOpAutoSousOps().ResourceExists(7));
    EXPECT_FALSE(target.GetOpPredSousOps().ResourceExists(8));

    // Scheduled operation 7 is in the target since the first copy; its lines still arrive with the
    // second.
    options.copySousOpPredefinies = true;
    Copy();
    EXPECT_TRUE(target.GetOpAutoSousOps().ResourceExists(7));
    EXPECT_TRUE(target.GetOpPredSousOps().ResourceExists(8));
}

TEST_F(CompteCopyFrom, ASelectionCopiedWithoutModesNoLongerRestrictsThemAndKeepsItsOtherCriteriaByName)
{
    AddListRecord(source.GetCategories(), 3, "Loyer", Categorie());
    AddListRecord(source.GetModes(), 6, "Cheque", Mode());
    AddListRecord(source.GetTiers(), 2, "Agence", UserTiers());
    // One criterion for each outcome: the category is copied and keeps its id, the mode is left
    // out by option, and the third party is not copied under the default options.
    ORVSelectionMask mask;
    SetPascal(mask.libelle, "quittance");
    mask.categories.SetIds({3});
    mask.modes.SetIds({6});
    mask.tiers.SetIds({2});
    source.GetSelections().AddResource(5, PStr("Loyers").bytes, &mask, sizeof mask, nullptr);
    source.GetFilters().AddResource(6, PStr("Filtre").bytes, &mask, sizeof mask, nullptr);

    options.copyModes = false;
    Copy();
    for (CPResourceSet* set : {&target.GetSelections(), &target.GetFilters()}) {
        ASSERT_EQ(set->GetResourcesCount(), 1);
        // The id is asked of the set, as the test does not require the copy to keep 5 or 6.
        const short id = set->GetNthResource(1, true);
        ORVSelectionMask copied;
        set->GetResource(id, &copied, sizeof copied);
        EXPECT_EQ(Bytes(copied.libelle), "quittance");
        EXPECT_EQ(copied.categories.GetIds(), std::vector<short>{3});
        EXPECT_TRUE(copied.modes.IsEmpty());
        // The third parties are not copied: the selection still names its
        // own, for when the account gets it.
        EXPECT_EQ(copied.tiers.unresolvedNames, std::vector<std::string>{"Agence"});
    }
}

TEST_F(CompteCopyFrom, TheBalanceBecomesTheCarriedForwardValuesOnlyWhenAsked)
{
    // In the order prevu, engage, pointe. The balance is reports plus sums: 20 + 30 = 50, 10 + 30
    // = 40 and 5 + 25 = 30.
    source.reports = MontantSet(20, 10, 5);
    source.sums = MontantSet(30, 30, 25);
    Copy();
    MontantSet report;
    target.GetReportValues(&report);
    EXPECT_TRUE(report.IsNull());

    options.soldeEnReport = true;
    Copy();
    target.GetReportValues(&report);
    EXPECT_DOUBLE_EQ(report.prevu, 50);
    EXPECT_DOUBLE_EQ(report.engage, 40);
    EXPECT_DOUBLE_EQ(report.pointe, 30);
    // An account named as its own source keeps its balance.
    EXPECT_FALSE(ORVCopyFromCompte(source, source, options));
    // soldeEnReport is still set, so a copy that went ahead would have turned this 20 into 50.
    source.GetReportValues(&report);
    EXPECT_DOUBLE_EQ(report.prevu, 20);
}

TEST_F(CompteCopyFrom, TheBankSettingsAndSecuritiesFlagFollowTheSource)
{
    source.hasTitres = true;
    ORVCompteBanqueInfos banque;
    SetPascal(banque.banque, "Banque du Nord");
    source.SetBanqueInfos(banque);
    options.copyPrefsBanque = false;
    Copy();
    // Checked after the copy that leaves the bank settings out, which shows the flag does not
    // depend on that option.
    EXPECT_TRUE(target.hasTitres);
    ORVCompteBanqueInfos copied;
    target.GetBanqueInfos(&copied);
    EXPECT_EQ(Bytes(copied.banque), "");

    options.copyPrefsBanque = true;
    Copy();
    target.GetBanqueInfos(&copied);
    EXPECT_EQ(Bytes(copied.banque), "Banque du Nord");
}

}  // namespace
