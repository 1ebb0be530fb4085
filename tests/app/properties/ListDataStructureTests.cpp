/*
 * Checks the structures that present lists of named records, such as currencies, colours,
 * categories and securities, as numbered text properties. A test adds a record to a typed resource
 * set in memory, builds a structure over that set and writes text through it. It then compares the
 * text read back with the fields of the stored record, so both directions of the conversion are
 * covered. Budget items and families take another path: the structure asks the current category
 * group, which the fixture installs for each test and replaces with the previous one afterwards.
 * Expected tables also pin each property's code, type, offset and size.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/properties/ORVCategorieGroup.h"
#include "app/properties/ORVListDataStructures.h"
#include "app/properties/ORVTitreDataStructure.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDate.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/properties/ResourceStructureTestSupport.h"

namespace {

// A group that keeps a budget item and a family for each of its categories
// by name, as the group document does.
class FakeGroup : public ORVCategorieGroup {
public:
    // Both sets live in the storage the test passes in, kept apart from the test's own sets by
    // their type codes.
    explicit FakeGroup(CPResourceStorage& storage) : postes(storage, 'POST'), families(storage, 'FCAT') {}

    bool GetCategoriePoste(const unsigned char* categorie, short* poste) override
    {
        return Get(posteOf, categorie, poste);
    }
    bool GetCategorieFamily(const unsigned char* categorie, short* family) override
    {
        return Get(familyOf, categorie, family);
    }
    bool SetCategoriePoste(const unsigned char* categorie, const unsigned char* poste, bool create) override
    {
        return Set(posteOf, postes, categorie, poste, create);
    }
    bool SetCategorieFamily(const unsigned char* categorie, const unsigned char* family, bool create) override
    {
        return Set(familyOf, families, categorie, family, create);
    }
    CPResourceSet* GetPostes() override { return &postes; }
    CPResourceSet* GetCatFamilies() override { return &families; }

    CPResourceSet_T<Poste> postes;
    CPResourceSet_T<CPNullStruct> families;
    // A missing name means the group does not know the category, while an id of 0 means it is
    // known but has no budget item yet. Set refuses the first and fills in the second.
    std::map<std::string, short> posteOf;  // the group's categories
    std::map<std::string, short> familyOf;
    std::vector<bool> creates;

private:
    // Returns false both for an unknown category and for an id of 0, and leaves *id untouched in
    // either case.
    static bool Get(const std::map<std::string, short>& of, const unsigned char* categorie, short* id)
    {
        auto found = of.find(Bytes(categorie));
        if (found == of.end() || found->second == 0)
            return false;
        *id = found->second;
        return true;
    }
    // Finds the category first, so an unknown one is refused before anything is added to the set.
    // An empty name stores 0, which clears the link. A name already in the set reuses its id, and
    // a new one is added only if `create` is true; otherwise the link is cleared and the call
    // still returns true.
    bool Set(std::map<std::string, short>& of, CPResourceSet& set, const unsigned char* categorie,
             const unsigned char* name, bool create)
    {
        // Noted before the lookup, so refused calls are counted too.
        creates.push_back(create);
        auto found = of.find(Bytes(categorie));
        if (found == of.end())
            return false;
        short id = 0;
        if (name[0] != 0) {
            PStr copy(Bytes(name));
            if (set.ResourceExists(copy.bytes)) {
                id = set.GetResourceID(copy.bytes);
            } else if (create) {
                id = set.GetUniqueID();
                set.AddResource(id, copy.bytes, nullptr, 0, nullptr);
            }
        }
        found->second = id;
        return true;
    }
};

class ListStructuresTest : public PropertiesTest {
protected:
    void SetUp() override
    {
        PropertiesTest::SetUp();
        // The current group is global state. The earlier one is kept so that TearDown can restore
        // it before this fixture's group is destroyed.
        previousGroup = ORVSetCategorieGroup(&group);
    }
    void TearDown() override
    {
        ORVSetCategorieGroup(previousGroup);
        PropertiesTest::TearDown();
    }

    template <class T>
    static void Add(CPResourceSet_T<T>& set, short id, const std::string& name, const T& record)
    {
        PStr text(name);
        set.AddResource(id, text.bytes, record, nullptr);
    }

    // Must stay ahead of `group`: members are built in declaration order, and the group's sets are
    // constructed on this storage.
    CPMemoryResourceStorage storage;
    FakeGroup group{storage};
    ORVCategorieGroup* previousGroup = nullptr;
};

TEST_F(ListStructuresTest, CurrencyRatesKeepFiveDecimalsAndTextsTheirCapacity)
{
    CPResourceSet_T<Devise> devises(storage, 'DEVI');
    Devise franc;
    franc.taux = 6.55957;
    franc.base = 1;
    Add(devises, 5, "FRF", franc);
    ORVDeviseDataStructure structure(&devises);

    // Rates are written with a decimal comma and padded to five places, so a base of 1 reads
    // "1,00000".
    EXPECT_EQ(Read(structure, 5, 2), "6,55957");
    EXPECT_EQ(Read(structure, 5, 3), "1,00000");
    Write(structure, 5, 2, "0,15245");
    EXPECT_DOUBLE_EQ(Stored(devises, 5).taux, 0.15245);
    // Text that is not a number raises code 9, and the base stored earlier survives.
    EXPECT_EQ(BareCodeOf([&] { Write(structure, 5, 3, "beaucoup"); }), 9);
    EXPECT_DOUBLE_EQ(Stored(devises, 5).base, 1);

    Write(structure, 5, 5, "FRANC");  // five characters: the symbol keeps four
    EXPECT_EQ(Read(structure, 5, 5), "FRAN");
    EXPECT_EQ(Bytes(Stored(devises, 5).symbol), "FRAN");
    const std::string longName(40, 'x');
    // The currency name keeps 31 characters, so the last nine of these forty are dropped without
    // an error.
    Write(structure, 5, 4, longName);
    EXPECT_EQ(Read(structure, 5, 4), std::string(31, 'x'));
    EXPECT_EQ(Names(structure), (std::vector<std::string>{"Nom", "Taux", "Base", "Monnaie", "Symbol"}));
    ExpectEveryPropertyRoundTrips(structure, 5);
}

// The components are stored unsigned but read and written as signed numbers. Writing 40000 stores
// 40000 and reads back as 40000 - 65536 = -25536, and -1 is stored as 65535.
TEST_F(ListStructuresTest, ColourComponentsAreSignedSixteenBitNumbers)
{
    CPResourceSet_T<RGBColor> colors(storage, 'COLR');
    Add(colors, 3, "Ciel", RGBColor{65535, 0, 0});
    ORVColorDataStructure structure(&colors);

    struct Case {
        short index;
        std::string written;
        unsigned short stored;
        std::string read;
    };
    for (const Case& c :
         std::vector<Case>{{3, "-1", 65535, "-1"}, {4, "40000", 40000, "-25536"}, {2, "12", 12, "12"}}) {
        SCOPED_TRACE(c.written);
        Write(structure, 3, c.index, c.written);
        const RGBColor color = Stored(colors, 3);
        // Property 1 is the name, so red, green and blue are 2, 3 and 4.
        const unsigned short component = c.index == 2 ? color.red : c.index == 3 ? color.green : color.blue;
        EXPECT_EQ(component, c.stored);
        EXPECT_EQ(Read(structure, 3, c.index), c.read);
    }
    // Each row gives index, code, type, offset and size. The offsets 0, 2 and 4 are those of three
    // consecutive 16-bit fields.
    ExpectInfos(structure, 4,
                {{2, 'red ', kCPShortProperty, 0, 2},
                 {3, 'gren', kCPShortProperty, 2, 2},
                 {4, 'blue', kCPShortProperty, 4, 2}});
    ExpectEveryPropertyRoundTrips(structure, 3);
}

TEST_F(ListStructuresTest, MemberAccountsShowTheirModuleFlagsOnly)
{
    CPResourceSet_T<UserCompte> comptes(storage, 'CPTE');
    UserCompte compte;
    compte.echeancier = 0;
    compte.pro = 1;
    Add(comptes, 7, "Courant", compte);
    ORVUserCompteDataStructure structure(&comptes);

    // Properties 2 to 4 read as empty and accept a write without raising an error. They have no
    // row in the table below, which starts at 5.
    for (short index : {2, 3, 4}) {
        EXPECT_EQ(Read(structure, 7, index), "");
        Write(structure, 7, index, "Oui");
    }
    EXPECT_EQ(Read(structure, 7, 11), "Non");
    Write(structure, 7, 11, "Oui");
    Write(structure, 7, 6, "Non");
    const UserCompte stored = Stored(comptes, 7);
    EXPECT_EQ(Val(stored.echeancier), 1);
    EXPECT_EQ(Val(stored.tresor), 0);
    // Never written here, so this is the value a new UserCompte starts with; it shows that the
    // neighbouring writes left it alone.
    EXPECT_EQ(Val(stored.solde), 1);
    // Property 11 lies at offset 354, far from the other flags at 7 to 13, so the offsets cannot
    // be worked out from the property order.
    ExpectInfos(structure, 12,
                {{5, 'gSol', kCPBoolProperty, 7, 1},
                 {6, 'gTre', kCPBoolProperty, 11, 1},
                 {7, 'gBil', kCPBoolProperty, 8, 1},
                 {8, 'gFil', kCPBoolProperty, 9, 1},
                 {9, 'gPor', kCPBoolProperty, 12, 1},
                 {10, 'gBud', kCPBoolProperty, 10, 1},
                 {11, 'gEch', kCPBoolProperty, 354, 1},
                 {12, 'gPro', kCPBoolProperty, 13, 1}});
    ExpectEveryPropertyRoundTrips(structure, 7);
}

TEST_F(ListStructuresTest, ACategoryBudgetItemAndFamilyAreTheGroups)
{
    CPResourceSet_T<Categorie> categories(storage, 'CATE');
    Categorie loyer;
    loyer.objectif = 800;
    Add(categories, 20, "Loyer", loyer);
    Add(categories, 21, "Divers", Categorie{});
    // "Loyer" is known to the group with nothing assigned, and "Divers" is left out on purpose to
    // give the case of an unknown category.
    group.posteOf = {{"Loyer", 0}};
    group.familyOf = {{"Loyer", 0}};
    ORVCategorieDataStructure structure(&categories);

    EXPECT_EQ(Read(structure, 20, 3), "");
    Write(structure, 20, 3, "Logement");  // made by the group, named by it
    Write(structure, 20, 8, "Maison");
    // The name comes back by way of the id: the write made the group add "Logement" to its set and
    // link the category to it, and the read looks that id up again.
    EXPECT_EQ(Read(structure, 20, 3), "Logement");
    EXPECT_EQ(Read(structure, 20, 8), "Maison");
    // One entry per write: the structure asks the group to create a missing name both for the
    // budget item and for the family.
    EXPECT_EQ(group.creates, (std::vector<bool>{true, true}));
    EXPECT_DOUBLE_EQ(Stored(categories, 20).objectif, 800);

    // A category the group does not hold has neither, and writing changes
    // nothing of the record.
    Write(structure, 21, 3, "Logement");
    // "Logement" exists in the group's set by now, but without a category to link it to the
    // property stays empty.
    EXPECT_EQ(Read(structure, 21, 3), "");

    // Without a group there is nothing to read.
    ORVSetCategorieGroup(nullptr);
    EXPECT_EQ(Read(structure, 20, 3), "");
    // Put back before the round trips at the end, which include the two properties that depend on
    // the group.
    ORVSetCategorieGroup(&group);

    // Properties 9 and 10 have names of their own, so an exchange file
    // restores each into its own field.
    unsigned int nine = 0, ten = 0;
    EXPECT_TRUE(structure.FindPropertyIndex(PStr("Ne pas exporter"), &nine));
    EXPECT_TRUE(structure.FindPropertyIndex(PStr("Ne pas exporter le tiers"), &ten));
    EXPECT_EQ(nine, 9u);
    EXPECT_EQ(ten, 10u);
    Write(structure, 20, 9, "Oui");
    EXPECT_EQ(Val(Stored(categories, 20).dontExportAchatVente), 1);
    EXPECT_EQ(Val(Stored(categories, 20).dontExportTiers), 0);

    // 'post' and 'fami' show offset 0 and the full 256 bytes of a Pascal string, because their
    // text comes from the group and has no field in the record.
    ExpectInfos(structure, 10,
                {{2, 'dep ', kCPEnumProperty, 0, 1},
                 {3, 'post', kCPPStringProperty, 0, 256},
                 {4, 'objt', kCPNumProperty, 10, 8},
                 {5, 'colr', kCPShortProperty, 18, 2},
                 {6, 'icon', kCPShortProperty, 38, 2},
                 {7, 'ncpt', kCPPStringProperty, 20, 15},
                 {8, 'fami', kCPPStringProperty, 0, 256},
                 {9, 'noex', kCPBoolProperty, 36, 1},
                 {10, 'noti', kCPBoolProperty, 35, 1}});
    ExpectEveryPropertyRoundTrips(structure, 20);
}

TEST_F(ListStructuresTest, ARenameReachesTheSetAndTheRecordIsKept)
{
    CPResourceSet_T<Affectation> affectations(storage, 'AFFE');
    Affectation maison;
    maison.objectif = 12.5;
    maison.colorID = 4;
    Add(affectations, 2, "Maison", maison);
    ORVAffectationDataStructure structure(&affectations);

    // Property 1 is the resource's name, not a field. Writing it renames the entry under the same
    // id, and the record's bytes stay.
    Write(structure, 2, 1, "Logement");
    EXPECT_EQ(Read(structure, 2, 1), "Logement");
    EXPECT_DOUBLE_EQ(Stored(affectations, 2).objectif, 12.5);
    // Amounts are shown with two decimals, unlike the five of currency rates.
    EXPECT_EQ(Read(structure, 2, 2), "12,50");
    EXPECT_EQ(Read(structure, 2, 3), "4");
    ExpectEveryPropertyRoundTrips(structure, 2);

    CPResourceSet_T<Poste> postes(storage, 'POSX');
    // This set uses the type 'POSX' because the fixture's group already keeps its budget items
    // under 'POST' in the same storage.
    Poste poste;
    poste.colorID = 9;
    Add(postes, 4, "Auto", poste);
    ORVPosteDataStructure posteStructure(&postes);
    EXPECT_EQ(Read(posteStructure, 4, 2), "9");
    ExpectEveryPropertyRoundTrips(posteStructure, 4);
}

TEST_F(ListStructuresTest, NameOnlyListsDescribeTheNameAlone)
{
    CPResourceSet_T<CPNullStruct> words(storage, 'DICO');
    Add(words, 1, "loyer", CPNullStruct{});
    ORVDicoDataStructure dico(&words);
    ORVDestinationDataStructure destinations(&words);
    ORVFilterSetDataStructure filterSets(&words);
    for (const CPDataStructure* structure : std::vector<const CPDataStructure*>{&dico, &destinations, &filterSets}) {
        EXPECT_EQ(Names(*structure), std::vector<std::string>{"Nom"});
        // The count of 1 is the name itself, which has no row of its own in these tables, hence
        // the empty list.
        ExpectInfos(*structure, 1, {});
        ExpectEveryPropertyRoundTrips(*structure, 1);
    }
    // Written through one structure and read through another over the same set: the structures
    // keep no copy of the names.
    Write(dico, 1, 1, "bail");
    EXPECT_EQ(Read(destinations, 1, 1), "bail");
}

// ---------------------------------------------------------------------------
// Securities

class TitreStructureTest : public ListStructuresTest {
protected:
    // The second split starts from the count the first one ends with, 1 to 2 and then 2 to 3.
    void SetUp() override
    {
        ListStructuresTest::SetUp();
        Titre titre;
        titre.nbOfSplits = 2;
        titre.splits[0] = {CPGetDate(3, 5, 2021), 1, 2};
        titre.splits[1] = {CPGetDate(15, 1, 2023), 2, 3};
        Add(titres, 9, "Acme", titre);
    }

    // Uses the library's own date conversion, so the expected texts hold whatever date format is
    // in force.
    static std::string DateText(unsigned short day, unsigned short month, unsigned short year)
    {
        PStr text;
        return Bytes(CPDateToStr(CPGetDate(day, month, year), text.bytes));
    }

    // Declared before `structure`, which keeps working on this set. The record is added later, in
    // SetUp, and the structure still finds it.
    CPResourceSet_T<Titre> titres{storage, 'TITR'};
    ORVTitreDataStructure structure{&titres};
};

TEST_F(TitreStructureTest, SplitsReadAsBracedItemsAndRoundTrip)
{
    const std::string text = "{" + DateText(3, 5, 2021) + ",1,2}{" + DateText(15, 1, 2023) + ",2,3}";
    EXPECT_EQ(Read(structure, 9, 10), text);

    // Empty text is a valid list of no splits: it sets the count to 0 and is not refused.
    Write(structure, 9, 10, "");
    EXPECT_EQ(Val(Stored(titres, 9).nbOfSplits), 0);
    EXPECT_EQ(Read(structure, 9, 10), "");

    Write(structure, 9, 10, text);
    const Titre stored = Stored(titres, 9);
    EXPECT_EQ(Val(stored.nbOfSplits), 2);
    EXPECT_EQ(Read(structure, 9, 10), text);
    ExpectEveryPropertyRoundTrips(structure, 9);
}

TEST_F(TitreStructureTest, SplitItemsAreReadOneByOne)
{
    const std::string d1 = DateText(1, 2, 2020), d2 = DateText(1, 3, 2020);
    struct Case {
        std::string written;
        std::string read;
    };
    const std::vector<Case> cases = {
        // An item without a date, or without a comma, is skipped.
        {"{pas de date,1,2}{" + d1 + ",1,4}{" + d2 + "}", "{" + d1 + ",1,4}"},
        // One count alone is the "to" count; "from" is the previous item's.
        {"{" + d1 + ",3,4}{" + d2 + ",5}", "{" + d1 + ",3,4}{" + d2 + ",3,5}"},
        {"{" + d1 + ",7}", "{" + d1 + ",0,7}"},
        // Items shorter than three characters are skipped.
        {"{}x}{" + d1 + ",1,2}", "{" + d1 + ",1,2}"},
    };
    // The cases share one record, and each write replaces the whole list. The third case reads
    // "from" as 0 although the write before it ended with 3, so the previous item's count carries
    // over only within one text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Write(structure, 9, 10, c.written);
        EXPECT_EQ(Read(structure, 9, 10), c.read);
    }
}

TEST_F(TitreStructureTest, TenSplitsKeepTheFirstEight)
{
    std::string text;
    for (int n = 1; n <= 10; ++n)
        text += "{" + DateText(static_cast<unsigned short>(n), 6, 2022) + ",1," + std::to_string(n) + "}";
    // A Pascal string holds at most 255 bytes. A longer text would be cut before the structure saw
    // all ten items, and the test would no longer check the limit of eight.
    ASSERT_LE(text.size(), 255u);
    Write(structure, 9, 10, text);
    const Titre stored = Stored(titres, 9);
    EXPECT_EQ(Val(stored.nbOfSplits), 8);
    EXPECT_EQ(Val(stored.splits[7].to), 8);
    const std::string read = Read(structure, 9, 10);
    // What is read back must be the exact beginning of what was written: the first eight items are
    // kept in order and the last two dropped.
    EXPECT_EQ(read, text.substr(0, read.size()));
    EXPECT_EQ(std::count(read.begin(), read.end(), '{'), 8);

    // A stored count beyond the eight places reads eight, nothing past them.
    Titre damaged = Stored(titres, 9);
    damaged.nbOfSplits = 300;
    // The record is stored directly, since writing through the property never gives a count above
    // eight.
    titres.SetResource(9, damaged);
    EXPECT_EQ(Read(structure, 9, 10), read);
}

TEST_F(TitreStructureTest, WithoutSplitsTheDescriptionStopsAtNine)
{
    // The second argument leaves out the splits, which are property 10 in the full description;
    // properties 1 to 9 keep their numbers.
    ORVTitreDataStructure withoutSplits(&titres, true);
    ExpectInfos(withoutSplits, 9,
                {{2, 'isin', kCPPStringProperty, 56, 13},
                 {3, 'sico', kCPPStringProperty, 0, 11},
                 {4, 'iqty', kCPNumProperty, 12, 8},
                 {5, 'isol', kCPNumProperty, 20, 8},
                 {6, 'ipmp', kCPNumProperty, 28, 8},
                 {7, 'acha', kCPNumProperty, 36, 8},
                 {8, 'vent', kCPNumProperty, 44, 8},
                 {9, 'updt', kCPDateProperty, 52, 4}});
    unsigned int index = 0;
    // The same code is looked up in both structures, so a misspelt code could not pass as a
    // property left out.
    EXPECT_FALSE(withoutSplits.FindProperty('spli', &index));
    EXPECT_TRUE(structure.FindProperty('spli', &index));
    EXPECT_EQ(index, 10u);
    ExpectEveryPropertyRoundTrips(withoutSplits, 9);
}

}  // namespace
