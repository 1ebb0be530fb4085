// A new account taking lists and settings over from another: the source
// found open or opened for the copy and closed after it, lists merged by
// id, references to lists that are not copied cleared, saved selections
// kept by name, the whole split-line lists, and the balance as the new
// account's carried-forward values.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCopyCompteOptions.h"
#include "app/account/interchange/ORVCompteCopyFrom.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

std::string NameIn(CPResourceSet& set, short id)
{
    unsigned char name[256] = {0};
    set.GetResourceName(id, name);
    return Bytes(name);
}

// An account that says when it goes, and can refuse its securities flag.
class WatchedCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    ~WatchedCompte() override
    {
        if (deleted)
            *deleted = true;
    }
    void SetHasTitres(bool has, bool announce) override
    {
        if (refuseTitres)
            throw CPException(0);
        hasTitres = has;
        MemoryCompte::SetHasTitres(has, announce);
    }
    bool* deleted = nullptr;
    bool refuseTitres = false;
};

// A container that opens the accounts prepared for their files, and says
// how.
class CopyContainer : public MemberContainer {
public:
    using MemberContainer::MemberContainer;
    bool OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool show, bool flag) override
    {
        opens.push_back(show || flag);
        auto found = accounts.find(spec.GetUtf8Path());
        if (found == accounts.end())
            return false;
        *compte = &found->second.release()->AsDocument();
        accounts.erase(found);
        return true;
    }
    std::map<std::string, std::unique_ptr<WatchedCompte>> accounts;
    std::vector<bool> opens;  // whether each open asked for a window
};

class CompteCopyFrom : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        // The fixture's container gives way; it would take the group along.
        gUserPrefs = nullptr;
        container.reset();
        gUserPrefs = &group->AsUserDocument();
        copyContainer = std::make_unique<CopyContainer>(group.get());
        target = std::make_unique<WatchedCompte>("Nouveau", CPFileSpec(root / "Nouveau.cpt"));
        sourceFile = CPFileSpec(root / "Courant.cpt");
        Write(root / "Courant.cpt", "account");
        source = std::make_unique<WatchedCompte>("Courant", sourceFile);
        options.compteFileSpec = sourceFile;
    }
    void TearDown() override
    {
        target.reset();
        source.reset();
        gUserPrefs = nullptr;
        copyContainer.reset();
        CompteFixture::TearDown();
    }

    void Copy() { ASSERT_TRUE(ORVCopyFromCompte(*target, *source, options)); }

    std::unique_ptr<CopyContainer> copyContainer;
    std::unique_ptr<WatchedCompte> target;
    std::unique_ptr<WatchedCompte> source;
    CPFileSpec sourceFile;
    ORVCopyCompteOptions options;
};

TEST_F(CompteCopyFrom, AnAccountOpenOnTheFileIsUsedAndStaysOpen)
{
    AddListRecord(source->GetCategories(), 4, "Loyer", Categorie());
    bool deleted = false;
    source->deleted = &deleted;
    // The container owns an open account and deletes it as it goes.
    WatchedCompte* open = source.release();
    open->ICompte(false, true, false, false);
    ORVCompteDocumentInterface* found = nullptr;
    ASSERT_TRUE(copyContainer->GetCompte(sourceFile, &found));

    EXPECT_TRUE(ORVCopyFromCompte(*target, options));
    EXPECT_TRUE(target->GetCategories().ResourceExists(4));
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(copyContainer->opens.empty());
    EXPECT_TRUE(copyContainer->GetCompte(sourceFile, &found));
    open->deleted = nullptr;
}

TEST_F(CompteCopyFrom, AClosedAccountIsOpenedWithoutWindowAndClosedHoweverTheCopyEnds)
{
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        auto closed = std::make_unique<WatchedCompte>("Courant", sourceFile);
        AddListRecord(closed->GetCategories(), 4, "Loyer", Categorie());
        bool deleted = false;
        closed->deleted = &deleted;
        copyContainer->accounts[sourceFile.GetUtf8Path()] = std::move(closed);
        auto made = std::make_unique<WatchedCompte>("Nouveau");
        made->refuseTitres = fails;
        if (fails)
            EXPECT_THROW(ORVCopyFromCompte(*made, options), CPException);
        else
            EXPECT_TRUE(ORVCopyFromCompte(*made, options));
        EXPECT_TRUE(deleted);
        EXPECT_EQ(made->GetCategories().ResourceExists(4), !fails);
    }
    EXPECT_EQ(copyContainer->opens, (std::vector<bool>{false, false}));
    // A file that does not open copies nothing.
    EXPECT_FALSE(ORVCopyFromCompte(*target, options));
}

TEST_F(CompteCopyFrom, ARecordWhoseIdIsTakenIsSkippedAndTheTargetsOwnStays)
{
    Categorie loyer;
    SetPascal(loyer.noCompte, "613");
    AddListRecord(source->GetCategories(), 1, "Loyer", loyer);
    AddListRecord(source->GetCategories(), 2, "Courses", Categorie());
    AddListRecord(target->GetCategories(), 1, "Salaire", Categorie());
    Copy();
    EXPECT_EQ(NameIn(target->GetCategories(), 1), "Salaire");
    EXPECT_EQ(Bytes(ReadListRecord<Categorie>(target->GetCategories(), 1).noCompte), "");
    EXPECT_EQ(NameIn(target->GetCategories(), 2), "Courses");
    EXPECT_EQ(target->GetCategories().GetResourcesCount(), 2);
}

TEST_F(CompteCopyFrom, ReferencesToListsNotCopiedAreCleared)
{
    AddListRecord(source->GetCategories(), 3, "Loyer", Categorie());
    AddListRecord(source->GetAffectations(), 4, "Maison", Affectation());
    AddListRecord(source->GetChequiers(), 5, "Carnet", Chequier());
    Mode mode;
    mode.chequierID = 5;
    AddListRecord(source->GetModes(), 6, "Cheque", mode);
    OperationAuto loyer;
    loyer.categorie = 3;
    loyer.affectation = 4;
    loyer.mode = 6;
    AddListRecord(source->GetOpAutomatiques(), 7, "Loyer mensuel", loyer);
    OpPredefinie courses;
    courses.categorie = 3;
    courses.mode = 6;
    AddListRecord(source->GetOpPredefinies(), 8, "Courses", courses);
    SousOpPredefinie ligne;
    ligne.categorie = 3;
    ligne.affectation = 4;
    AddListRecord(source->GetSousOpPredefinies(), 9, "Ligne", ligne);
    LibelleTelematique rule;
    rule.categorie = 3;
    rule.mode = 6;
    AddListRecord(source->GetLibelles(), 10, "PRLV LOYER", rule);

    options.copyChequiers = false;
    options.copyCategories = false;
    Copy();
    EXPECT_FALSE(target->GetCategories().ResourceExists(3));
    EXPECT_FALSE(target->GetChequiers().ResourceExists(5));
    EXPECT_EQ(ReadListRecord<Mode>(target->GetModes(), 6).chequierID, 0);
    const auto copied = ReadListRecord<OperationAuto>(target->GetOpAutomatiques(), 7);
    EXPECT_EQ(copied.categorie, 0);
    EXPECT_EQ(copied.affectation, 4);
    EXPECT_EQ(copied.mode, 6);
    EXPECT_EQ(ReadListRecord<OpPredefinie>(target->GetOpPredefinies(), 8).categorie, 0);
    EXPECT_EQ(ReadListRecord<OpPredefinie>(target->GetOpPredefinies(), 8).mode, 6);
    EXPECT_EQ(ReadListRecord<SousOpPredefinie>(target->GetSousOpPredefinies(), 9).categorie, 0);
    EXPECT_EQ(ReadListRecord<SousOpPredefinie>(target->GetSousOpPredefinies(), 9).affectation, 4);
    EXPECT_EQ(ReadListRecord<LibelleTelematique>(target->GetLibelles(), 10).categorie, 0);
    EXPECT_EQ(ReadListRecord<LibelleTelematique>(target->GetLibelles(), 10).mode, 6);
}

TEST_F(CompteCopyFrom, TheSplitLineListsComeWholeOnlyWithThePredefinedSplitLines)
{
    OperationAuto loyer(7);
    AddListRecord(source->GetOpAutomatiques(), 7, "Loyer", loyer);
    CPArray_T<short> lines;
    lines.AddItem(short(9));
    source->GetOpAutoSousOps().SaveArray(7, PStr("Loyer").bytes, lines);
    source->GetOpPredSousOps().SaveArray(8, PStr("Courses").bytes, lines);

    options.copySousOpPredefinies = false;
    Copy();
    EXPECT_TRUE(target->GetOpAutomatiques().ResourceExists(7));
    EXPECT_FALSE(target->GetOpAutoSousOps().ResourceExists(7));
    EXPECT_FALSE(target->GetOpPredSousOps().ResourceExists(8));

    options.copySousOpPredefinies = true;
    Copy();
    EXPECT_TRUE(target->GetOpAutoSousOps().ResourceExists(7));
    EXPECT_TRUE(target->GetOpPredSousOps().ResourceExists(8));
}

TEST_F(CompteCopyFrom, ASelectionCopiedWithoutModesNoLongerRestrictsThemAndKeepsItsOtherCriteriaByName)
{
    AddListRecord(source->GetCategories(), 3, "Loyer", Categorie());
    AddListRecord(source->GetModes(), 6, "Cheque", Mode());
    AddListRecord(source->GetTiers(), 2, "Agence", UserTiers());
    ORVSelectionMask mask;
    SetPascal(mask.libelle, "quittance");
    mask.categories.SetIds({3});
    mask.modes.SetIds({6});
    mask.tiers.SetIds({2});
    source->GetSelections().AddResource(5, PStr("Loyers").bytes, &mask, sizeof mask, nullptr);
    source->GetFilters().AddResource(6, PStr("Filtre").bytes, &mask, sizeof mask, nullptr);

    options.copyModes = false;
    Copy();
    for (CPResourceSet* set : {&target->GetSelections(), &target->GetFilters()}) {
        ASSERT_EQ(set->GetResourcesCount(), 1);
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
    source->reports = MontantSet(20, 10, 5);
    source->sums = MontantSet(30, 30, 25);
    Copy();
    MontantSet report;
    target->GetReportValues(&report);
    EXPECT_TRUE(report.IsNull());

    options.soldeEnReport = true;
    Copy();
    target->GetReportValues(&report);
    EXPECT_DOUBLE_EQ(report.prevu, 50);
    EXPECT_DOUBLE_EQ(report.engage, 40);
    EXPECT_DOUBLE_EQ(report.pointe, 30);
    // An account named as its own source keeps its balance.
    EXPECT_FALSE(ORVCopyFromCompte(*source, *source, options));
    source->GetReportValues(&report);
    EXPECT_DOUBLE_EQ(report.prevu, 20);
}

TEST_F(CompteCopyFrom, TheBankSettingsAndSecuritiesFlagFollowTheSource)
{
    source->hasTitres = true;
    ORVCompteBanqueInfos banque;
    SetPascal(banque.banque, "Banque du Nord");
    source->SetBanqueInfos(banque);
    options.copyPrefsBanque = false;
    Copy();
    EXPECT_TRUE(target->hasTitres);
    ORVCompteBanqueInfos copied;
    target->GetBanqueInfos(&copied);
    EXPECT_EQ(Bytes(copied.banque), "");

    options.copyPrefsBanque = true;
    Copy();
    target->GetBanqueInfos(&copied);
    EXPECT_EQ(Bytes(copied.banque), "Banque du Nord");
}

}  // namespace
