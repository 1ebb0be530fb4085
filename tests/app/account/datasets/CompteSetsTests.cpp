// The account's sets as the account file class builds them: order, names,
// conversions and what survives a reopening of the file.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/account/datasets/ORVCompteSets.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPException.h"
#include "tests/app/account/datasets/CompteSetsTestSupport.h"
#include "tests/app/account/datasets/StoredRecordTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Records the types of the sets as they open and close their tables; can
// refuse to open one type.
class RecordingStorage : public CPMemoryResourceStorage {
public:
    using CPMemoryResourceStorage::CPMemoryResourceStorage;
    // The refusal comes before the logging, so a refused type never shows up in `opened`.
    unsigned long long OpenResourceSet(unsigned int type) override
    {
        if (type == refused)
            throw CPException(-108);
        opened.push_back(type);
        return CPMemoryResourceStorage::OpenResourceSet(type);
    }
    // Logs the reference as if it were a type, which relies on the memory storage using the type
    // code as its reference. The narrowing cast makes the two logs comparable.
    void CloseResourceSet(unsigned long long ref) override
    {
        closed.push_back(static_cast<unsigned int>(ref));
        CPMemoryResourceStorage::CloseResourceSet(ref);
    }

    std::vector<unsigned int> opened, closed;
    // 0 refuses nothing, as no set here has that type.
    unsigned int refused = 0;
};

// Looks the expected text up in the installed string table, so it can only be used between SetUp
// and TearDown.
std::string Entry(short list, short index)
{
    unsigned char text[256];
    return Bytes(CPStrGet(list, index, text));
}

class CompteSets : public ::testing::Test {
protected:
    void SetUp() override { ORVInstallApplicationStringTable(); }
    void TearDown() override { CPSetApplicationStringTable(nullptr); }
};

TEST_F(CompteSets, BuiltInTheFileOrderAndDeletedInReverseWithTheOrderSetLast)
{
    RecordingStorage file;
    // These two callbacks stand in for sets that are built elsewhere. They write to the same log
    // as the storage, which lets the test check at which point of the build each one is called.
    const ORVCompteSets::OtherSets others{[&] { file.opened.push_back('PLEM'); },
                                          [&] { file.opened.push_back('DISP'); }};
    {
        BuiltCompte compte(file, others);
        const std::vector<unsigned int> expected = {'HIER', 'PREF', 'CATE', 'AFFE', 'DEST', 'TVA ', 'MODE',
                                                    'CHQS', 'AUSO', 'AUTO', 'GNRT', 'PDSO', 'PDEF', 'SPDF',
                                                    'TIER', 'TITR', 'LIBM', 'FLTR', 'FLTS', 'SEL ', 'VRMT',
                                                    'SIMU', 'PLEM', 'LCOL', 'DISP', 'TEXT', 'styl'};
        EXPECT_EQ(file.opened, expected);
        // The sheets of filters must refer to the account's own filter set, which is opened just
        // before them ('FLTR', then 'FLTS').
        EXPECT_EQ(compte.sets.mFiltersSets->GetSubResources(), compte.sets.mFilters.get());
    }
    std::vector<unsigned int> reversed;
    // The two callbacks only left a log entry and opened nothing in the storage, so no closing is
    // expected for them.
    for (auto type = file.opened.rbegin(); type != file.opened.rend(); ++type)
        if (*type != 'PLEM' && *type != 'DISP')
            reversed.push_back(*type);
    // The account was destroyed at the end of the block above. The order set 'HIER' is opened
    // first and so has to close last, after the sets whose order it holds.
    EXPECT_EQ(file.closed, reversed);
    EXPECT_EQ(file.GetOpenSetsCount(), 0);
}

TEST_F(CompteSets, AFailedBuildLeavesNothingOpen)
{
    // The first set, one from the middle and the last one: a failure with nothing open yet, with
    // part of the sets open, and with all the others open.
    for (unsigned int refused : {'HIER', 'FLTS', 'styl'}) {
        RecordingStorage file;
        file.refused = refused;
        // An exception in the constructor's body means that ~BuiltCompte never runs. The sets
        // already built have to be closed by the destruction of the `sets` member.
        EXPECT_THROW(BuiltCompte compte(file), CPException);
        EXPECT_EQ(file.GetOpenSetsCount(), 0);
    }
    RecordingStorage file;
    // The reader opens fewer sets, and 'TITR' comes after three of them, so those three must be
    // closed again.
    file.refused = 'TITR';
    EXPECT_THROW(ORVCompteReaderSets readers(file), CPException);
    EXPECT_EQ(file.opened, (std::vector<unsigned int>{'CATE', 'AFFE', 'MODE'}));
    EXPECT_EQ(file.GetOpenSetsCount(), 0);
}

TEST_F(CompteSets, AnEmptyFileOpensEverySetEmptyAndOnlyTheSharedNameSetsRepeatAName)
{
    CPMemoryResourceStorage file;
    BuiltCompte compte(file);
    ORVCompteSets& s = compte.sets;
    // These five go by ID and accept the same name twice. The sets in the second list must rename
    // a newcomer whose name is taken.
    const std::vector<CPResourceSet*> repeating = {s.mOpAutoSousOps.get(), s.mOpPredSousOps.get(),
                                                   s.mVirementEvts.get(), s.mPreferences.get(), s.mIndexes.get()};
    const std::vector<CPResourceSet*> unique = {
        s.mCategories.get(),    s.mAffectations.get(),      s.mTargets.get(),        s.mTVAs.get(),
        s.mModes.get(),         s.mChequiers.get(),         s.mOpAutomatiques.get(), s.mOpAutoGenerates.get(),
        s.mOpPredefinies.get(), s.mSousOpPredefinies.get(), s.mDico.get(),           s.mTitres.get(),
        s.mLibelles.get(),      s.mFilters.get(),           s.mFiltersSets.get(),    s.mSelections.get(),
        s.mSimulations.get(),   s.mListColumns.get(),       s.mNotesText.get(),      s.mNotesStyle.get()};

    // Two records named alike, each of the set's own kind (10000 and up are
    // stored as written in 'PREF').
    auto addTwice = [&](CPResourceSet* set) {
        ORVSelectionMask mask;
        // Sets of fixed-size records get a zeroed record of exactly their size. Those of variable
        // size get four bytes.
        std::vector<unsigned char> bytes(set->GetResourceSize() == kCPVariableSize ? 4 : set->GetResourceSize());
        for (short id : {10000, 10001}) {
            PStr name("Loyer");
            // The filter and selection sets are given a properly constructed mask instead of
            // zeroed bytes.
            if (set == s.mFilters.get() || set == s.mSelections.get())
                set->AddResource(id, name, &mask, sizeof mask, nullptr);
            else
                set->AddResource(id, name, bytes.data(), static_cast<unsigned int>(bytes.size()), nullptr);
        }
    };
    for (CPResourceSet* set : repeating) {
        SCOPED_TRACE(set->GetType());
        EXPECT_EQ(set->GetResourcesCount(), 0);
        EXPECT_FALSE(set->HasUniqueNames());
        addTwice(set);
        EXPECT_EQ(NameOf(*set, 10001), "Loyer");
    }
    for (CPResourceSet* set : unique) {
        SCOPED_TRACE(set->GetType());
        EXPECT_EQ(set->GetResourcesCount(), 0);
        EXPECT_TRUE(set->HasUniqueNames());
        addTwice(set);
        // Both records are in, so a taken name leads to a renaming and not to a refusal. The first
        // record keeps its name.
        EXPECT_EQ(set->GetResourcesCount(), 2);
        EXPECT_EQ(NameOf(*set, 10000), "Loyer");
        EXPECT_NE(NameOf(*set, 10001), "Loyer");
    }
}

TEST_F(CompteSets, EachSetShowsItsOwnNames)
{
    CPMemoryResourceStorage file;
    BuiltCompte compte(file);
    ORVCompteSets& s = compte.sets;
    CPMemoryResourceStorage plainFile;
    // A bare framework set in a file of its own supplies the default name for a new record, which
    // the list columns are expected to fall back on.
    CPResourceSet plain(plainFile, 'PLAI', kCPVariableSize);
    unsigned char framework[256];
    plain.GetNewResourceName(framework);
    struct Names {
        CPResourceSet* set;
        short list, setName, newName;  // newName 0: the framework's
    } table[] = {
        {s.mCategories.get(), 359, 2, 3},      {s.mAffectations.get(), 359, 60, 61},
        {s.mTargets.get(), 359, 46, 47},       {s.mTVAs.get(), 633, 9, 10},
        {s.mModes.get(), 359, 5, 6},           {s.mChequiers.get(), 359, 7, 8},
        {s.mOpAutomatiques.get(), 359, 9, 10}, {s.mOpAutoGenerates.get(), 359, 28, 29},
        {s.mOpPredefinies.get(), 359, 11, 12}, {s.mSousOpPredefinies.get(), 359, 13, 14},
        {s.mDico.get(), 359, 57, 58},          {s.mTitres.get(), 359, 20, 21},
        {s.mLibelles.get(), 359, 24, 25},      {s.mFilters.get(), 359, 38, 39},
        {s.mFiltersSets.get(), 359, 48, 49},   {s.mSelections.get(), 359, 36, 37},
        {s.mSimulations.get(), 359, 53, 54},   {s.mListColumns.get(), 359, 42, 0},
    };
    // Two lookups for each set. The categories must answer with entries 2 and 3 of list 359, while
    // the list columns, with newName 0, take entry 42 and the framework's default.
    for (const Names& n : table) {
        SCOPED_TRACE(n.set->GetType());
        unsigned char name[256];
        EXPECT_EQ(Bytes(n.set->GetResourceSetName(name)), Entry(n.list, n.setName));
        EXPECT_EQ(Bytes(n.set->GetNewResourceName(name)), n.newName ? Entry(n.list, n.newName) : Bytes(framework));
    }
    // The literal is split because a hex escape takes in as many hex digits as follow: joined up,
    // the \x8E would swallow the next 'e'. The comparison also checks that the accented bytes come
    // through the table intact.
    EXPECT_EQ(Entry(359, 28),
              "Op\x8Erations g\x8En\x8Er\x8E"
              "es");
}

TEST_F(CompteSets, RecordsAndOrdersSurviveAReopeningInTheOtherByteOrder)
{
    // A big-endian file, so on a little-endian machine each record has to be swapped on the way in
    // and again on the way out.
    CPMemoryResourceStorage file{CPMacPowerPCEncoding()};
    {
        BuiltCompte compte(file);
        Chequier chequier;
        chequier.first = 4200017;
        chequier.next = 12;
        compte.sets.mChequiers->AddResource(3, PStr("Courant"), chequier, nullptr);
        compte.sets.mChequiers->AddResource(4, PStr("Ancien"), Chequier(), nullptr);
        OperationAuto operation(7);
        operation.periode = 3;
        operation.numberLimit = 24;
        compte.sets.mOpAutomatiques->AddResource(7, PStr("Loyer"), operation, nullptr);
        // The length is passed explicitly because the data starts with a zero byte.
        compte.sets.mOpAutoSousOps->AddResource(7, PStr("Loyer"), "\0\x01", 2, nullptr);
        Categorie categorie;
        categorie.colorID = 5;
        compte.sets.mCategories->AddResource(2, PStr("Salaire"), categorie, nullptr);
        // Moves the second checkbook to the front. IDs 3 and 4 were added in that order, so the
        // reopened set must answer 4 for position 1.
        compte.sets.mChequiers->MoveResourceTo(2, 1);

        Chequier stored;
        CPDataEncoding encoding;
        // The qualified call reads the record without conversion, so `first` shows its bytes as
        // they lie in the file.
        compte.sets.mChequiers->CPResourceSet::GetResource(3, &encoding, &stored, sizeof stored);
        EXPECT_NE(stored.first, chequier.first);  // big-endian in the file
        compte.sets.SaveOrders();                 // as the account's closing does
    }
    // The first account has been destroyed, and its sets closed, before the second is built over
    // the same file. What is read from here on can only come from the storage.
    BuiltCompte reopened(file);
    ORVCompteSets& s = reopened.sets;
    Chequier chequier;
    s.mChequiers->GetResource(3, &chequier);
    EXPECT_EQ(chequier.first, 4200017);
    EXPECT_EQ(chequier.next, 12);
    // Positions are kept apart from the records, so this checks the saved order, where the reads
    // above check the contents.
    EXPECT_EQ(s.mChequiers->GetNthResource(1, true), 4);
    OperationAuto operation;
    s.mOpAutomatiques->GetResource(7, &operation);
    EXPECT_EQ(operation.sousOpsID, 7);
    EXPECT_EQ(operation.periode, 3);
    EXPECT_EQ(operation.numberLimit, 24);
    EXPECT_EQ(s.mOpAutoSousOps->GetResourcesCount(), 1);
    Categorie categorie;
    s.mCategories->GetResource(2, &categorie);
    EXPECT_EQ(categorie.colorID, 5);
}

TEST_F(CompteSets, DefaultRecordsAndNameOrder)
{
    CPMemoryResourceStorage file;
    BuiltCompte compte(file);
    // Built with 9 so that the 1 found below must come from GetDefaultResource.
    OperationAuto operation(9);
    // A new operation's split lines are the list of its own ID.
    compte.sets.mOpAutomatiques->GetDefaultResource(1, &operation);
    EXPECT_EQ(operation.sousOpsID, 1);
    OpPredefinie predefinie(9);
    compte.sets.mOpPredefinies->GetDefaultResource(1, &predefinie);
    EXPECT_EQ(predefinie.sousOpsID, 1);

    ORVCompteChequiersSet& chequiers = *compte.sets.mChequiers;
    chequiers.AddResource(1, PStr("Zinc"), Chequier(), nullptr);
    chequiers.AddResource(2, PStr("Acier"), Chequier(), nullptr);
    chequiers.AddResource(3, PStr("Fer"), Chequier(), nullptr);
    // Sorting changes the positions and not the IDs: Acier, Fer, Zinc keep 2, 3 and 1, which then
    // stand at positions 1, 2 and 3.
    chequiers.SortResources();
    EXPECT_EQ(chequiers.GetNthResource(1, true), 2);
    EXPECT_EQ(chequiers.GetNthResource(2, true), 3);
    EXPECT_EQ(chequiers.GetNthResource(3, true), 1);
    EXPECT_EQ(&chequiers.GetCompte(), &compte);
}

TEST_F(CompteSets, CategoryViewsAdmitOneKindEach)
{
    CPMemoryResourceStorage file;
    BuiltCompte compte(file);
    ORVCompteCategoriesSet& categories = *compte.sets.mCategories;
    short id = 1;
    // IDs 1 to 4 receive the types 1, 2, 3 and 2. Type 2 occurs twice, so its view must count two
    // where the others count one.
    for (TypeOfCategorie type : {1, 2, 3, 2}) {
        Categorie categorie;
        categorie.type = type;
        // The ID is made part of the name because this set requires unique names.
        categories.AddResource(id, PStr("Cat\x8Egorie " + std::to_string(id)), categorie, nullptr);
        ++id;
    }
    // The views are built over the category set itself and hold no records of their own, so they
    // keep its IDs.
    ORVCompteDepensesCategoriesSet depenses(categories);
    ORVCompteRecettesCategoriesSet recettes(categories);
    ORVCompteEpargneCategoriesSet epargne(categories);
    EXPECT_EQ(depenses.GetResourcesCount(), 1);
    EXPECT_EQ(recettes.GetResourcesCount(), 2);
    EXPECT_EQ(epargne.GetResourcesCount(), 1);
    // Category 4 has type 2 and is admitted. Category 3 has type 3, so this view denies it
    // although the full set holds it.
    EXPECT_TRUE(recettes.ResourceExists(4));
    EXPECT_FALSE(recettes.ResourceExists(3));
}

}  // namespace
