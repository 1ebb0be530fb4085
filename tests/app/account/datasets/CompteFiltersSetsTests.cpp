/*
 * Checks how an account's filters, selections and filter sheets are stored, read back, named,
 * edited and ordered. A mask goes in through a set as category IDs and lies in the storage as a
 * record of variable length that holds category names. Reading turns the names back into the IDs
 * of the account that reads. Two helpers go beneath that conversion to fetch or plant raw records,
 * which lets the tests move a record between accounts or damage it. The order of a set is saved by
 * an explicit call, so the tests make that call before reopening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/account/datasets/ORVCompteFiltersSets.h"
#include "app/application/ORVResourceSets.h"
#include "framework/core/CPException.h"
#include "framework/core/CPSelection.h"
#include "tests/app/account/datasets/CompteSetsTestSupport.h"
#include "tests/app/account/datasets/StoredRecordTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// A stored record as it lies in the storage, with its encoding.
struct Stored {
    std::vector<unsigned char> bytes;
    CPDataEncoding encoding;
};

// Returns the record as stored, without turning it into a mask. The encoding comes back with the
// bytes because they can't be interpreted without it, and AddStored needs both to plant the record
// elsewhere.
Stored StoredRecord(CPResourceSet& set, short id)
{
    ORVStackResourceSize anyLength(&set);
    Stored stored;
    // Naming the base class in the call bypasses the set's override, which would report the fixed
    // size of a mask instead of the stored length.
    stored.bytes.resize(set.CPResourceSet::GetResourceSize(id));
    set.CPResourceSet::GetResource(id, &stored.encoding, stored.bytes.data(),
                                   static_cast<unsigned int>(stored.bytes.size()));
    return stored;
}

void AddStored(CPResourceSet& set, short id, const char* name, const Stored& stored)
{
    ORVStackResourceSize anyLength(&set);
    PStr text(name);
    // Goes through the base class so that the bytes are not checked or converted on the way in.
    // This is how a damaged record can get into a filters set.
    set.CPResourceSet::AddResource(id, stored.encoding, text, stored.bytes.data(),
                                   static_cast<unsigned int>(stored.bytes.size()), nullptr);
}

class CompteFilters : public ::testing::Test {
protected:
    // A member, so it is in place before a test body builds its first set and remains until the
    // body has ended.
    SetNamesTable names;
};

TEST_F(CompteFilters, AFileWithoutRecordsOpensEverySetEmpty)
{
    SetsCompte compte;
    ORVCompteFiltersSet filters(compte, compte.file);
    ORVCompteFiltersSetsSet sheets(compte, compte.file, filters);
    ORVCompteSelectionsSet selections(compte, compte.file);
    EXPECT_EQ(filters.GetResourcesCount(), 0);
    EXPECT_EQ(sheets.GetResourcesCount(), 0);
    EXPECT_EQ(selections.GetResourcesCount(), 0);
    // The sheets refer to the very set passed in, not to a copy. That set must outlive them, which
    // declaring it first ensures.
    EXPECT_EQ(sheets.GetSubResources(), &filters);
    EXPECT_TRUE(filters.HasUniqueNames());
    EXPECT_TRUE(sheets.HasUniqueNames());
    EXPECT_TRUE(selections.HasUniqueNames());
    unsigned char text[256];
    EXPECT_EQ(Bytes(filters.GetResourceSetName(text)), "Filtre");
    EXPECT_EQ(Bytes(filters.GetNewResourceName(text)), "Nouveau filtre");
    // The escape gives one Mac Roman byte, an e with an acute accent. It ends before the l, which
    // is not a hexadecimal digit.
    EXPECT_EQ(Bytes(selections.GetResourceSetName(text)), "S\x8Election");
    EXPECT_EQ(Bytes(selections.GetNewResourceName(text)), "Nouvelle s\x8Election");
    EXPECT_EQ(Bytes(sheets.GetNewResourceName(text)), "Nouvelle feuille de filtres");
}

TEST_F(CompteFilters, MasksAreStoredAsSelectionsOfTheirOwnLength)
{
    SetsCompte compte;
    FakeCompte::AddNamed(compte.GetCategories(), 1, "Loyer");
    FakeCompte::AddNamed(compte.GetCategories(), 2, "EDF");
    FakeCompte::AddNamed(compte.GetCategories(), 3, "Courses");
    ORVCompteFiltersSet filters(compte, compte.file);

    ORVSelectionMask two;
    two.categories.SetIds({1, 2});
    filters.AddResource(5, PStr("Fixes"), two, nullptr);
    ORVSelectionMask one;
    one.categories.SetIds({3});
    filters.AddResource(6, PStr("Courses"), one, nullptr);

    const Stored stored = StoredRecord(filters, 5);
    // The category names themselves are in the record. Courses belongs to the other filter and
    // must not appear.
    EXPECT_TRUE(Holds(stored.bytes, "Loyer"));
    EXPECT_TRUE(Holds(stored.bytes, "EDF"));
    EXPECT_FALSE(Holds(stored.bytes, "Courses"));
    const unsigned int size5 = filters.CPResourceSet::GetResourceSize(5);
    const unsigned int size6 = filters.CPResourceSet::GetResourceSize(6);
    EXPECT_NE(size5, kORVSelectionMaskRecordSize);
    // Two names against one: the length follows the criteria, while the set's own size calls below
    // keep giving the fixed size of a mask.
    EXPECT_NE(size5, size6);
    EXPECT_EQ(filters.GetResourceSize(5), kORVSelectionMaskRecordSize);
    EXPECT_EQ(filters.GetResourceSize(), kORVSelectionMaskRecordSize);  // restored after each access

    ORVSelectionMask read;
    filters.GetResource(5, &read);
    EXPECT_EQ(read.categories.GetIds(), (std::vector<short>{1, 2}));
    EXPECT_TRUE(filters.ReadResource(6, &read));
    EXPECT_EQ(read.categories.GetIds(), std::vector<short>{3});
    short found = 0;
    // Finding by name also gives back the ID. The mask held category 3 from the previous read, so
    // getting 1 and 2 shows that its contents are replaced, not added to.
    EXPECT_TRUE(filters.ReadResource(PStr("Fixes"), &found, &read));
    EXPECT_EQ(found, 5);
    EXPECT_EQ(read.categories.GetIds(), (std::vector<short>{1, 2}));
    filters.WriteResource(7, PStr("Ecrit"), one);  // added, then replaced
    filters.WriteResource(7, PStr("Ecrit"), two);
    filters.GetResource(7, &read);
    EXPECT_EQ(read.categories.GetIds(), (std::vector<short>{1, 2}));

    // A selection naming forty categories is stored and read back whole.
    ORVCompteSelectionsSet selections(compte, compte.file);
    std::vector<short> forty;
    // IDs 10 to 49 make forty categories, enough for the record to outgrow the fixed size of a
    // mask.
    for (short id = 10; id < 50; ++id) {
        FakeCompte::AddNamed(compte.GetCategories(), id, "Cat\xE9gorie num\xE9ro " + std::to_string(id));
        forty.push_back(id);
    }
    ORVSelectionMask many;
    many.categories.SetIds(forty);
    selections.AddResource(1, PStr("Toutes"), many, nullptr);
    EXPECT_GT(selections.CPResourceSet::GetResourceSize(1), kORVSelectionMaskRecordSize);
    ORVSelectionMask manyRead;
    selections.GetResource(1, &manyRead);
    EXPECT_EQ(manyRead.categories.GetIds(), forty);

    // Replacing a record keeps its name and stores the new criteria.
    selections.SetResource(1, one);
    // The same mask object held forty IDs just before. Finding 3 alone shows that nothing of the
    // longer record or of the earlier read is left.
    selections.GetResource(1, &manyRead);
    EXPECT_EQ(manyRead.categories.GetIds(), std::vector<short>{3});
}

// EDF is category 2 for the writer and 9 for the reader. The stored name links them, so the filter
// written with 2 must read back as 9; keeping the number would point to a category the reader
// lacks.
TEST_F(CompteFilters, CriteriaCrossEncodingsAndFollowTheNamesOfTheReadingAccount)
{
    SetsCompte writer(kBig);
    FakeCompte::AddNamed(writer.GetCategories(), 1, "Loyer");
    FakeCompte::AddNamed(writer.GetCategories(), 2, "EDF");
    ORVCompteFiltersSet written(writer, writer.file);
    ORVSelectionMask mask;
    mask.categories.SetIds({2});
    mask.montantMode = 4;
    mask.montant1 = -150.25;
    mask.montant2 = -10;
    SetPascal(mask.libelle, "loyer");
    written.AddResource(3, PStr("Charges"), mask, nullptr);
    const Stored stored = StoredRecord(written, 3);
    // Confirms that the stored bytes are not in this machine's order. Without this the test could
    // pass with no conversion taking place.
    EXPECT_TRUE(CPNeedEncoding(stored.encoding));

    SetsCompte reader(kLittle);
    FakeCompte::AddNamed(reader.GetCategories(), 9, "EDF");
    ORVCompteFiltersSet filters(reader, reader.file);
    AddStored(filters, 3, "Charges", stored);
    ORVSelectionMask read;
    filters.GetResource(3, &read);
    EXPECT_EQ(read.categories.GetIds(), std::vector<short>{9});
    EXPECT_EQ(read.montantMode, 4);
    // A quarter is exact in binary, so the amount can be compared for equality without a
    // tolerance.
    EXPECT_EQ(read.montant1, -150.25);
    EXPECT_EQ(read.montant2, -10);
    EXPECT_EQ(Bytes(read.libelle), "loyer");
}

// The record names Loyer and EDF. Once category 2 is renamed, EDF matches nothing, so the read
// gives ID 1 and keeps EDF as an unresolved name. Saving that mask must write both names back, so
// that opening and saving a filter does not lose a criterion.
TEST_F(CompteFilters, ARenamedCategoryStaysUnresolvedAndSavesTheSameBytes)
{
    SetsCompte compte;
    FakeCompte::AddNamed(compte.GetCategories(), 1, "Loyer");
    FakeCompte::AddNamed(compte.GetCategories(), 2, "EDF");
    ORVCompteFiltersSet filters(compte, compte.file);
    ORVSelectionMask mask;
    mask.categories.SetIds({1, 2});
    filters.AddResource(4, PStr("Fixes"), mask, nullptr);
    const Stored before = StoredRecord(filters, 4);

    compte.GetCategories().SetResourceName(2, PStr("Electricit\x8E"));
    ORVSelectionMask read;
    filters.GetResource(4, &read);
    EXPECT_EQ(read.categories.GetIds(), std::vector<short>{1});
    EXPECT_EQ(read.categories.unresolvedNames, std::vector<std::string>{"EDF"});
    filters.SetResource(4, read);
    EXPECT_EQ(StoredRecord(filters, 4).bytes, before.bytes);
}

TEST_F(CompteFilters, ADamagedRecordIsRefusedAndTheMaskKept)
{
    SetsCompte compte;
    FakeCompte::AddNamed(compte.GetCategories(), 1, "Loyer");
    ORVCompteFiltersSet filters(compte, compte.file);
    ORVSelectionMask valid;
    valid.categories.SetIds({1});
    filters.AddResource(1, PStr("Bon"), valid, nullptr);
    Stored cut = StoredRecord(filters, 1);
    cut.bytes.resize(cut.bytes.size() / 2);
    AddStored(filters, 2, "Coup\x8E", cut);
    // It takes the encoding of a good record, so the content is the only thing wrong with it.
    Stored garbage{std::vector<unsigned char>(40, 0xEE), cut.encoding};
    AddStored(filters, 3, "Illisible", garbage);

    for (short id : {2, 3}) {
        SCOPED_TRACE(id);
        ORVSelectionMask mask;
        // Marker values: finding 6 and category 7 after the failure shows that the mask is not
        // filled in part before the record is refused.
        mask.montantMode = 6;
        mask.categories.SetIds({7});
        try {
            filters.GetResource(id, &mask);
            ADD_FAILURE() << "a damaged record was read";
        } catch (const CPException& error) {
            EXPECT_EQ(error.GetError(), kORVBadStoredSelection);
        }
        EXPECT_EQ(mask.montantMode, 6);
        EXPECT_EQ(mask.categories.GetIds(), std::vector<short>{7});
        // The same damage is reported in two ways: GetResource throws, ReadResource returns false.
        // Callers have to handle the one they use.
        EXPECT_FALSE(filters.ReadResource(id, &mask));
        // The size in use must return to the fixed one even when a read is left by an exception,
        // otherwise the next access would work with the wrong length.
        EXPECT_EQ(filters.GetResourceSize(), kORVSelectionMaskRecordSize);
    }
    // A block of bytes never passes for a mask.
    unsigned char bytes[564] = {};
    // Record 1 is the valid one, so the refusal is due to the raw buffer and not to the stored
    // data.
    EXPECT_ANY_THROW(filters.GetResource(1, bytes, sizeof bytes));
    EXPECT_ANY_THROW(filters.SetResource(1, bytes, sizeof bytes));
}

TEST_F(CompteFilters, TheDefaultRecordIsADefaultMask)
{
    SetsCompte compte;
    ORVCompteFiltersSet filters(compte, compte.file);
    ORVSelectionMask mask;
    // Filled with other values first, so that the default has to overwrite the mode and empty the
    // categories, not merely leave a fresh mask alone.
    mask.montantMode = 6;
    mask.categories.SetIds({1, 2});
    filters.GetDefaultResource(0, &mask);
    EXPECT_EQ(mask.montantMode, 1);
    EXPECT_TRUE(mask.categories.IsEmpty());
}

TEST_F(CompteFilters, EditorsGetTheAccountAndTheirFlags)
{
    SetsCompte compte;
    ORVCompteFiltersSet filters(compte, compte.file);
    ORVCompteSelectionsSet selections(compte, compte.file);
    ORVRecordingRecordDialogs dialogs;
    ORVRecordingRecordDialogs::Scope scope(dialogs);
    // Answers are used in the order of the calls: the filter's dialog is accepted and the
    // selection's is cancelled.
    dialogs.selectionAnswers = {true, false};
    ORVSelectionMask mask;
    PStr name("Nom");
    EXPECT_TRUE(filters.EditResource(name, &mask));
    EXPECT_FALSE(selections.EditResource(name, &mask));
    ASSERT_EQ(dialogs.selectionDialogs.size(), 2u);
    const bool filterFlags[4] = {false, false, true, false};
    // Differs from the filter's flags in the first one alone.
    const bool selectionFlags[4] = {true, false, true, false};
    EXPECT_TRUE(std::equal(filterFlags, filterFlags + 4, dialogs.selectionDialogs[0].flags));
    EXPECT_TRUE(std::equal(selectionFlags, selectionFlags + 4, dialogs.selectionDialogs[1].flags));
    for (const auto& shown : dialogs.selectionDialogs) {
        EXPECT_EQ(shown.compte, &compte);
        // The dialog gets the caller's own mask, not a copy, so its changes go straight into it.
        EXPECT_EQ(shown.mask, &mask);
        EXPECT_EQ(shown.group, nullptr);
    }
    EXPECT_EQ(&filters.GetCompte(), &compte);
    EXPECT_EQ(&selections.GetCompte(), &compte);
}

TEST_F(CompteFilters, SelectionsSortByNameAndKeepTheirOrderInTheIndexSet)
{
    SetsCompte compte;
    {
        ORVCompteSelectionsSet selections(compte, compte.file);
        ORVSelectionMask mask;
        selections.AddResource(1, PStr("Zoo"), mask, nullptr);
        selections.AddResource(2, PStr("Alpha"), mask, nullptr);
        selections.AddResource(3, PStr("Milieu"), mask, nullptr);
        selections.SortResources();
        // Alpha, Milieu, Zoo: the IDs 2, 3, 1 in sorted order. The IDs stay with their records and
        // the positions alone change.
        EXPECT_EQ(selections.GetNthResource(1, true), 2);
        EXPECT_EQ(selections.GetNthResource(2, true), 3);
        EXPECT_EQ(selections.GetNthResource(3, true), 1);
        selections.SaveOrder();  // as the account's closing does
    }
    EXPECT_TRUE(compte.hier.ResourceExists(kCompteOpSelectionsOrderID));
    ORVCompteSelectionsSet reopened(compte, compte.file);
    // Nothing is sorted after reopening, and the order of the IDs would have put 1 first. The
    // first set is gone by now, so the order has to come from the account's storage.
    EXPECT_EQ(reopened.GetNthResource(1, true), 2);
    EXPECT_EQ(reopened.GetNthResource(3, true), 1);
}

TEST_F(CompteFilters, TheBaseSheetIsNamedAndStays)
{
    SetsCompte compte;
    ORVCompteFiltersSet filters(compte, compte.file);
    unsigned char text[256];
    {
        ORVCompteFiltersSetsSet sheets(compte, compte.file, filters);
        // Sheet 0 has a name although no record was added for it, and adding sheet 4 below must
        // not change that.
        EXPECT_EQ(Bytes(sheets.GetResourceName(0, text)), "Feuille de base");
        EXPECT_EQ(Bytes(sheets.GetUndefinedName(text)), "Feuille de base");
        sheets.AddResource(4, PStr("Charges"), "", 1, nullptr);
        EXPECT_EQ(Bytes(sheets.GetResourceName(0, text)), "Feuille de base");
        EXPECT_EQ(Bytes(sheets.GetResourceName(4, text)), "Charges");
        EXPECT_FALSE(sheets.CanRemoveResource(0));
        EXPECT_TRUE(sheets.CanRemoveResource(4));
        EXPECT_EQ(&sheets.GetCompte(), &compte);

        CPRecordingDialogs recorder;
        CPRecordingDialogs::Scope scope(recorder);
        // Both lists are filled before the call: the first accepts the dialog, the second supplies
        // the text typed into it.
        recorder.answers = {true};
        recorder.typed = {"Impots"};
        PStr name("Nouvelle feuille de filtres");
        EXPECT_TRUE(sheets.EditResource(name, nullptr, 0));
        // Stops here if no dialog was shown, because the lines below index the first one.
        ASSERT_EQ(recorder.shown.size(), 1u);
        EXPECT_EQ(recorder.shown[0].kind, CPRecordingDialogs::Kind::Ask);
        EXPECT_EQ(recorder.shown[0].message, "Feuilles de filtres");
        EXPECT_EQ(recorder.shown[0].answer, "Nouvelle feuille de filtres");
        // The name serves both ways: its old text was offered as the initial answer, and the typed
        // text replaces it once the dialog is accepted.
        EXPECT_EQ(name.Text(), "Impots");
        sheets.SaveOrder();  // as the account's closing does
    }
    EXPECT_TRUE(compte.hier.ResourceExists(kCompteFiltersSetsOrderID));
}

}  // namespace
