/*
 * Tests reading and writing a selection's criteria as text through numbered properties, first over
 * plain masks, then over filters grouped under sheets. The fixture keeps the masks in a map and
 * installs it as the global mask access, so a property write passes through the structure, reaches
 * the map and is counted there. Names in a text are resolved against the account's record sets,
 * whose IDs SetUp fixes. The second fixture adds a tree of sheets, where writing the sheet
 * property moves a filter and leaves its mask alone.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/properties/ORVMaskAccess.h"
#include "app/properties/ORVSelectionDataStructure.h"
#include "app/records/ORVUserRecords.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPTreeOrderedResourceSet.h"
#include "tests/app/properties/ResourceStructureTestSupport.h"

namespace {

// Masks kept by ID beside the set that names them; every write is counted.
class MemoryMaskAccess : public ORVMaskAccess {
public:
    // The set is ignored and the ID alone selects the mask, so masks of different sets share one
    // ID space here. An ID without a mask throws a bare short and leaves the output untouched.
    void ReadMask(CPResourceSet&, short id, ORVMaskRecord* mask) override
    {
        auto found = masks.find(id);
        if (found == masks.end())
            throw short(1);
        *mask = found->second;
    }
    void WriteMask(CPResourceSet&, short id, const ORVMaskRecord& mask) override
    {
        masks[id] = mask;
        ++writes;
    }

    std::map<short, ORVMaskRecord> masks;
    int writes = 0;
};

class SelectionStructureTest : public PropertiesTest {
protected:
    void SetUp() override
    {
        PropertiesTest::SetUp();
        // The access is global: the one in place is kept here and put back in TearDown, or later
        // code would call into a destroyed fixture.
        previous = ORVSetMaskAccess(&access);
        PropertiesCompte::Add(compte.categories, 1, "Loyer");
        PropertiesCompte::Add(compte.categories, 2, "Imp\x99ts");
        PropertiesCompte::Add(compte.categories, 3, "Divers");
        PropertiesCompte::Add(compte.affectations, 4, "Maison");
        PropertiesCompte::Add(compte.tiers, 5, "Agence");
        AddMask(masks, 10, "Charges");
    }
    void TearDown() override
    {
        ORVSetMaskAccess(previous);
        PropertiesTest::TearDown();
    }

    // Both steps are needed, since ReadMask throws for a named record that has no mask. The map is
    // filled directly, so this does not count as a write.
    void AddMask(CPResourceSet_T<CPNullStruct>& set, short id, const std::string& name)
    {
        PropertiesCompte::Add(set, id, name);
        access.masks[id] = ORVMaskRecord{};
    }
    // Gives the stored mask itself, so a test can edit it without raising the write count. An
    // unknown ID throws std::out_of_range.
    ORVMaskRecord& Mask(short id) { return access.masks.at(id); }
    ORVMaskSets Sets()
    {
        return {&compte.categories, &compte.affectations, &compte.modes, &compte.tvas, &compte.tiers, &compte.affaires};
    }

    CPMemoryResourceStorage storage;
    MemoryMaskAccess access;
    ORVMaskAccess* previous = nullptr;
    CPResourceSet_T<CPNullStruct> masks{storage, 'SELM'};
    ORVSelectionDataStructure structure{&masks, Sets()};
};

TEST_F(SelectionStructureTest, ListsReadAndWriteNames)
{
    Mask(10).List(ORVMaskList::kCategories) = {1, 2};
    EXPECT_EQ(Read(structure, 10, 19), "Loyer,Imp\x99ts");
    Write(structure, 10, 19, "Imp\x99ts,Divers,Loyer");
    // The list follows the order of the text, not that of the IDs.
    EXPECT_EQ(Mask(10).List(ORVMaskList::kCategories), (std::vector<short>{2, 3, 1}));
    Write(structure, 10, 19, "Loyer,Imp\x99ts");
    EXPECT_EQ(Mask(10).List(ORVMaskList::kCategories), (std::vector<short>{1, 2}));

    // A text naming nothing keeps the list; lists and months stay apart.
    Mask(10).fields.mois[4] = false;
    for (const char* text : {"", "Inconnue,Autre"}) {
        Write(structure, 10, 19, text);
        EXPECT_EQ(Mask(10).List(ORVMaskList::kCategories), (std::vector<short>{1, 2})) << text;
    }
    EXPECT_FALSE(Mask(10).fields.mois[4]);

    Write(structure, 10, 20, "Maison");
    EXPECT_EQ(Mask(10).List(ORVMaskList::kAffectations), std::vector<short>{4});
    EXPECT_EQ(Read(structure, 10, 20), "Maison");
    Write(structure, 10, 38, "Agence");
    EXPECT_EQ(Mask(10).List(ORVMaskList::kTiers), std::vector<short>{5});
    EXPECT_EQ(Mask(10).List(ORVMaskList::kCategories), (std::vector<short>{1, 2}));
    EXPECT_EQ(Read(structure, 10, 15), "");  // no list
}

TEST_F(SelectionStructureTest, MonthsAreTwelveFlags)
{
    EXPECT_EQ(Read(structure, 10, 21), "OOOOOOOOOOOO");
    Mask(10).List(ORVMaskList::kCategories) = {3};
    struct Case {
        std::string written;
        std::string read;
    };
    // "O" and "1" turn a month on; "x" and lowercase "o" turn it off, as does a text that ends too
    // early. So "1N1xo" gives O, N, O, N, N and then seven N. The cases share one mask, so each
    // write must also overwrite what the previous one left.
    for (const Case& c : std::vector<Case>{{"OOO", "OOONNNNNNNNN"},
                                           {"NNNNNNNNNNNN", "NNNNNNNNNNNN"},
                                           {"1N1xo", "ONONNNNNNNNN"},
                                           {"OOOOOOOOOOOO", "OOOOOOOOOOOO"}}) {
        SCOPED_TRACE(c.written);
        Write(structure, 10, 21, c.written);
        EXPECT_EQ(Read(structure, 10, 21), c.read);
    }
    EXPECT_EQ(Mask(10).List(ORVMaskList::kCategories), std::vector<short>{3});
}

TEST_F(SelectionStructureTest, BoundsTravelWholeUpToTheirFields)
{
    // Cheque and piece numbers fill their fields: what the mask holds reads
    // and writes back whole.
    Write(structure, 10, 17, "1234567");
    // The field is described with 8 bytes, a length byte and seven characters, so seven digits
    // just fit.
    EXPECT_EQ(Bytes(Mask(10).fields.noCheque1), "1234567");
    EXPECT_EQ(Read(structure, 10, 17), "1234567");
    Write(structure, 10, 31, "ABCDEFGHIJKL");
    EXPECT_EQ(Read(structure, 10, 31), "ABCDEFGHIJKL");
    Write(structure, 10, 18, "12345678");  // one too many
    EXPECT_EQ(Read(structure, 10, 18), "1234567");
    const std::string formula(32, 'J');
    Write(structure, 10, 10, formula);
    EXPECT_EQ(Read(structure, 10, 10), formula);

    // A statement number keeps five characters, and the upper bound is
    // another field.
    SetPascal(Mask(10).fields.releve2, "99");
    // The last character is cut. The described layout puts the upper bound at offset 510, right
    // after the 6 bytes at 504, so a write running over would damage the "99" set above.
    Write(structure, 10, 26, "123456");
    EXPECT_EQ(Bytes(Mask(10).fields.releve1), "12345");
    EXPECT_EQ(Bytes(Mask(10).fields.releve2), "99");
}

TEST_F(SelectionStructureTest, ValuesAndTheTable)
{
    Write(structure, 10, 7, "-12,5");
    EXPECT_DOUBLE_EQ(Mask(10).fields.montant1, -12.5);
    EXPECT_EQ(BareCodeOf([&] { Write(structure, 10, 8, "douze"); }), 9);
    Write(structure, 10, 13, "Non");
    EXPECT_FALSE(Mask(10).fields.engage);
    Write(structure, 10, 28, "3");
    EXPECT_EQ(Mask(10).fields.selectionMode, 3);
    Write(structure, 10, 1, "Fixes");
    EXPECT_EQ(Read(structure, 10, 1), "Fixes");

    // Each row gives number, identifier, type, offset and size; property 1, the name, has no row.
    // The size of a list is that of its text, 256, though the offsets lie 8 apart, as with 378 and
    // 386. Offsets do not follow the numbering: 33 to 37 lie between 21 and 22.
    ExpectInfos(structure, 39,
                {{2, 'libM', kCPShortProperty, 0, 2},        {3, 'libO', kCPEnumProperty, 2, 1},
                 {4, 'libl', kCPPStringProperty, 3, 256},    {5, 'mntM', kCPShortProperty, 260, 2},
                 {6, 'mntT', kCPShortProperty, 262, 2},      {7, 'mnt<', kCPNumProperty, 264, 8},
                 {8, 'mnt>', kCPNumProperty, 272, 8},        {9, 'datM', kCPShortProperty, 280, 2},
                 {10, 'dat<', kCPPStringProperty, 282, 33},  {11, 'dat>', kCPPStringProperty, 315, 33},
                 {12, 'prev', kCPBoolProperty, 348, 1},      {13, 'enga', kCPBoolProperty, 349, 1},
                 {14, 'poin', kCPBoolProperty, 350, 1},      {15, 'mode', kCPPStringProperty, 352, 256},
                 {16, 'chqM', kCPShortProperty, 360, 2},     {17, 'chq<', kCPPStringProperty, 362, 8},
                 {18, 'chq>', kCPPStringProperty, 370, 8},   {19, 'cate', kCPPStringProperty, 378, 256},
                 {20, 'affe', kCPPStringProperty, 386, 256}, {21, 'mois', kCPPStringProperty, 394, 12},
                 {22, 'daPM', kCPShortProperty, 434, 2},     {23, 'daP<', kCPPStringProperty, 436, 33},
                 {24, 'daP>', kCPPStringProperty, 469, 33},  {25, 'relM', kCPShortProperty, 502, 2},
                 {26, 'rel<', kCPPStringProperty, 504, 6},   {27, 'rel>', kCPPStringProperty, 510, 6},
                 {28, 'selM', kCPShortProperty, 516, 2},     {29, 'ssop', kCPBoolProperty, 518, 1},
                 {30, 'pieM', kCPShortProperty, 520, 2},     {31, 'pie<', kCPPStringProperty, 522, 13},
                 {32, 'pie>', kCPPStringProperty, 535, 13},  {33, 'tva ', kCPPStringProperty, 406, 256},
                 {34, 'tvaM', kCPShortProperty, 414, 2},     {35, 'tvaT', kCPShortProperty, 416, 2},
                 {36, 'tva<', kCPNumProperty, 418, 8},       {37, 'tva>', kCPNumProperty, 426, 8},
                 {38, 'tier', kCPPStringProperty, 548, 256}, {39, 'affa', kCPPStringProperty, 556, 256}});
    Mask(10).List(ORVMaskList::kCategories) = {1, 2};
    ExpectEveryPropertyRoundTrips(structure, 10);
}

TEST_F(SelectionStructureTest, WithoutAccessNothingIsWrittenSilently)
{
    ORVSetMaskAccess(nullptr);
    // Without an access a read answers empty text, but a write has to report a code, or the caller
    // would take the change as stored.
    EXPECT_EQ(Read(structure, 10, 19), "");
    EXPECT_NE(BareCodeOf([&] { Write(structure, 10, 19, "Loyer"); }), -1);
    ORVSetMaskAccess(&access);
    EXPECT_EQ(access.writes, 0);
}

// ---------------------------------------------------------------------------
// Filters under filter sets

constexpr short kTreeID = 1015;

// Two sheets hold three filters: 20 and 21 under sheet 1, 22 under sheet 2. Filter IDs must stay
// clear of mask 10, because the mask map is keyed by ID alone.
class FilterStructureTest : public SelectionStructureTest {
protected:
    void SetUp() override
    {
        SelectionStructureTest::SetUp();
        PropertiesCompte::Add(sheetRecords, 1, "Maison");
        PropertiesCompte::Add(sheetRecords, 2, "Voiture");
        for (auto [id, name] : std::vector<std::pair<short, const char*>>{{20, "f1"}, {21, "f2"}, {22, "f3"}})
            AddMask(filters, id, name);
        CPHierResourceItemArray array;
        // Level 0 is a sheet and level 1 a filter of the sheet before it, so the order of the
        // pairs decides which sheet owns which filter.
        for (auto [level, id] : std::vector<std::pair<short, short>>{{0, 1}, {1, 20}, {1, 21}, {0, 2}, {1, 22}}) {
            CPHierResourceItem item;
            item.level = level;
            item.id = id;
            array.AddItem(item);
        }
        PStr name("tree");
        indexSet.SaveArray(kTreeID, name.bytes, array);
        // Shares type 'FLTS' and the storage with sheetRecords, so the names added there are the
        // names of the sheets. The tree comes from the array saved under kTreeID.
        sheets = std::make_unique<CPHierarchicResourceSet>(storage, 'FLTS', indexSet, kTreeID, sizeof(CPNullStruct));
        sheets->SetSubResources(&filters);
        filterStructure = std::make_unique<ORVFilterDataStructure>(&filters, sheets.get(), Sets());
    }
    // Flattens the tree to IDs from top to bottom. Positions start at 1, and the count takes in a
    // last place without a record, which is why the expected lists end in 0.
    std::vector<short> Order()
    {
        std::vector<short> ids;
        for (short n = 1; n <= sheets->GetResourcesCount(true); ++n) {
            bool isSub = false;
            ids.push_back(sheets->GetNthResource(n, true, &isSub));
        }
        return ids;
    }

    CPResourceSet indexSet{storage, 'INDX', kCPVariableSize};
    CPResourceSet_T<CPNullStruct> sheetRecords{storage, 'FLTS'};
    CPResourceSet_T<CPNullStruct> filters{storage, 'FILT'};
    std::unique_ptr<CPHierarchicResourceSet> sheets;
    std::unique_ptr<ORVFilterDataStructure> filterStructure;
};

TEST_F(FilterStructureTest, AFilterReadsItsSheetAndMovesToTheTopOfAnother)
{
    EXPECT_EQ(Read(*filterStructure, 21, 40), "Maison");
    EXPECT_EQ(Read(*filterStructure, 22, 40), "Voiture");

    Write(*filterStructure, 22, 40, "Maison");  // from below
    EXPECT_EQ(Order(), (std::vector<short>{1, 22, 20, 21, 2, 0}));
    // The filter stands above its new sheet, so taking it out shifts that sheet: in 1, 22, 20, 21,
    // 2 the sheet goes from fifth to fourth place, and the filter has to land fifth, not sixth.
    Write(*filterStructure, 21, 40, "Voiture");  // from above: still the first
    EXPECT_EQ(Order(), (std::vector<short>{1, 22, 20, 2, 21, 0}));
    EXPECT_EQ(Read(*filterStructure, 21, 40), "Voiture");

    // An unknown sheet name and an empty one both leave the filter where it is.
    Write(*filterStructure, 20, 40, "Nulle part");
    Write(*filterStructure, 20, 40, "");
    EXPECT_EQ(Order(), (std::vector<short>{1, 22, 20, 2, 21, 0}));
    EXPECT_EQ(access.writes, 0);  // moves store no mask
}

TEST_F(FilterStructureTest, TheFilterDescriptionAddsTheSheet)
{
    // The 39 properties of a selection keep their numbers and the sheet follows them. Its offset 0
    // is also that of property 2, so an offset alone does not identify a property.
    ASSERT_EQ(filterStructure->GetNbOfProperties(), 40);
    unsigned int identifier = 0, type = 0, size = 0;
    int offset = 0;
    filterStructure->GetPropertyInfos(40, &identifier, &type, &offset, &size);
    EXPECT_EQ(identifier, 'fset');
    EXPECT_EQ(type, kCPPStringProperty);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(size, 256u);
    filterStructure->GetPropertyInfos(17, &identifier, &type, &offset, &size);
    EXPECT_EQ(identifier, 'chq<');
    EXPECT_EQ(size, 8u);
    // Names counts from 0 and properties from 1, so index 39 is property 40.
    EXPECT_EQ(Names(*filterStructure)[39], "Feuille de filtres");
    EXPECT_EQ(Names(*filterStructure)[18], "Cat\x8Egories");

    Write(*filterStructure, 20, 1, "Eau");  // a rename alone
    EXPECT_EQ(Read(*filterStructure, 20, 1), "Eau");
    EXPECT_EQ(access.writes, 0);
    Write(*filterStructure, 20, 19, "Loyer");
    EXPECT_EQ(Mask(20).List(ORVMaskList::kCategories), std::vector<short>{1});
    ExpectEveryPropertyRoundTrips(*filterStructure, 21);
}

}  // namespace
