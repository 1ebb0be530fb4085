// The group's sets as the group document builds, hands out and deletes them.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDialogs.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/account/datasets/StoredRecordTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "system/SystemFeedback.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVUserPreferencesOf.h"

namespace {

// Turns the parameter of the two-order tests into an encoding: true gives the big-endian PowerPC
// one, false the default, whose stored counts are little-endian in the tests below.
CPDataEncoding ByteOrder(bool bigEndian)
{
    return bigEndian ? CPDataEncoding(CPMacPowerPCEncoding()) : CPDataEncoding();
}

// Reads an entry of the string table, so that expected names follow the table and not literals.
// The buffer holds the longest Pascal string: a length byte and 255 characters.
std::string ListEntry(short list, short index)
{
    unsigned char text[256];
    return Bytes(CPStrGet(list, index, text));
}

// Installs the string table only. Each test makes its own storage and then its group, in that
// order, so that the storage is still there when the group is destroyed and closes its sets.
class GroupSets : public testing::Test {
protected:
    void SetUp() override { ORVInstallApplicationStringTable(); }
};

TEST_F(GroupSets, AFileWithoutOrderRecordsKeepsStorageOrderAndGetsThemAtClosing)
{
    CPMemoryResourceStorage storage;
    {
        // Categories written before any order was kept.
        CPResourceSet_T<Categorie> raw(storage, 'CATE');
        // The IDs are out of numeric order on purpose: 5, 2, 9 can be told from a sorted 2, 5, 9.
        // The set is closed at the end of its block, before the group opens the same storage.
        raw.AddResource(5, PStr("Loyer"), Categorie(), nullptr);
        raw.AddResource(2, PStr("Alimentation"), Categorie(), nullptr);
        raw.AddResource(9, PStr("Salaire"), Categorie(), nullptr);
    }
    {
        MemoryGroup group(storage);
        EXPECT_EQ(Order(group.GetCategories()), (std::vector<short>{5, 2, 9}));
        // Moves the first category to the third place: 5, 2, 9 becomes 2, 9, 5. The group is
        // destroyed at the end of this block, which is when the order records are written.
        group.GetCategories().MoveResourceTo(1, 3);
    }

    // An order record expected in 'HIER': its ID, and the entry that gives its name. The business
    // table below reuses the type, but its entries are of list 633.
    struct Expected {
        short id;
        short nameEntry;  // of list 359
    } expected[] = {{1000, 26}, {1001, 2},  {1002, 5},  {1003, 22}, {1005, 15},
                    {1012, 36}, {1013, 57}, {1015, 48}, {1023, 60}, {kUserFacSelectionsOrderID, 36}};
    CPResourceSet indexes(storage, 'HIER', kCPVariableSize);
    std::vector<short> ids;
    for (const Expected& e : expected)
        ids.push_back(e.id);
    // The business lists, which the memory group keeps beside them: the
    // families' tree and the orders of the VAT rates, third parties, VAT
    // returns, deals, articles and fixed assets, each named as its list;
    // the saved invoice selections' order above, of list 359.
    const Expected business[] = {{kUserTVAsOrderID, 9},           {kUserTiersOrderID, 1},
                                 {kUserDeclarationsTVAOrderID, 11}, {kUserAffairesOrderID, 13},
                                 {kUserArticlesOrderID, 15},        {kUserImmobilisationsOrderID, 18},
                                 {kUserCatFamiliesOrderID, 19}};
    for (const Expected& e : business)
        ids.push_back(e.id);
    // Both lists are sorted because the sequence of the records is not under test. Equality then
    // proves that the 10 IDs of the first table and the 7 of the second are stored, with no others
    // and no duplicates.
    std::sort(ids.begin(), ids.end());
    std::vector<short> stored = Order(indexes);
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, ids);
    for (const Expected& e : expected)
        EXPECT_EQ(NameOf(indexes, e.id), ListEntry(359, e.nameEntry)) << e.id;
    for (const Expected& e : business)
        EXPECT_EQ(NameOf(indexes, e.id), ListEntry(633, e.nameEntry)) << e.id;

    // A second group over the same storage shows that the move was saved and not just held in
    // memory.
    MemoryGroup reopened(storage);
    EXPECT_EQ(Order(reopened.GetCategories()), (std::vector<short>{2, 9, 5}));
}

TEST_F(GroupSets, ClosingDeletesEachListenerBeforeItsSetAndTheOrderSetLast)
{
    ClosingOrderStorage storage;
    MemoryGroup group(storage);
    group.Close();
    // A set that follows another has to go first, while the set it listens to still exists: 'CEVT'
    // before 'CPTE', 'PBDX' before 'PBDG'. 'HIER' comes last because the other sets' orders are
    // kept in it.
    std::vector<unsigned int> expected = {'CEVT', 'CPTE', 'DEVI', 'MODE', 'CATE', 'AFFE', 'PBDX', 'PBDG',
                                          'FLTR', 'FLTS', 'TIER', 'PREF', 'SEL ', 'UCOL', 'LCOL', 'HIER'};
    EXPECT_EQ(storage.Closed(), expected);
    EXPECT_EQ(storage.GetOpenSetsCount(), 0);
}

TEST_F(GroupSets, EachSetShowsItsOwnNames)
{
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    // One row for each set: the list, the entry of the set's own name, and the entry proposed for
    // a new record.
    struct Names {
        CPResourceSet* set;
        short list, setName, newName;  // newName 0: the framework's
    } table[] = {
        {&group.GetComptes(), 359, 26, 27},      {&group.GetDevises(), 359, 15, 17},
        {&group.GetModes(), 359, 5, 6},          {&group.GetCategories(), 359, 2, 3},
        {&group.GetAffectations(), 359, 60, 61}, {&group.GetPostes(), 359, 22, 23},
        {&group.GetFilters(), 359, 38, 39},      {&group.GetFiltersSets(), 359, 48, 49},
        {&group.GetDico(), 359, 57, 58},         {&group.GetOpSelections(), 359, 36, 37},
        {&group.GetUserColumns(), 359, 40, 0},   {&group.GetListColumns(), 359, 41, 0},
        {&group.GetColors(), 359, 18, 0},        {&group.GetFacSelections(), 359, 36, 37},
        {&group.GetFacturesColumns(), 359, 40, 0},
    };
    CPMemoryResourceStorage plainStorage;
    // A bare framework set gives the default name of a new record, to compare with the sets whose
    // newName is 0.
    CPResourceSet plain(plainStorage, 'PLAI', kCPVariableSize);
    unsigned char framework[256];
    plain.GetNewResourceName(framework);
    for (const Names& n : table) {
        unsigned char name[256];
        EXPECT_EQ(Bytes(n.set->GetResourceSetName(name)), ListEntry(n.list, n.setName)) << n.setName;
        std::string expected = n.newName ? ListEntry(n.list, n.newName) : Bytes(framework);
        EXPECT_EQ(Bytes(n.set->GetNewResourceName(name)), expected) << n.setName;
    }
    unsigned char name[256];
    EXPECT_EQ(Bytes(group.GetFiltersSets().GetUndefinedName(name)), ListEntry(359, 50));
    // A check against a literal: the comparisons above set table entries against names from the
    // same table, and could also hold if every entry were empty.
    EXPECT_EQ(ListEntry(359, 26), "Comptes");
}

TEST_F(GroupSets, NamesAreMadeUniqueExceptInTheOrderAndPreferenceSets)
{
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    ORVUserCategoriesSet& categories = group.GetCategories();
    categories.AddResource(1, PStr("Loyer"), Categorie(), nullptr);
    // The second "Loyer" is stored as "Loyer 1": the set changes the name and does not refuse the
    // record. Code that needs the stored name has to read it back.
    categories.AddResource(2, PStr("Loyer"), Categorie(), nullptr);
    EXPECT_EQ(NameOf(categories, 2), "Loyer 1");
    CPArray_T<BudgetItem> none;
    group.GetPostes().AddResource(1, PStr("Maison"), Poste(), none, nullptr);
    group.GetPostes().AddResource(2, PStr("Maison"), Poste(), none, nullptr);
    EXPECT_EQ(NameOf(group.GetPostes(), 2), "Maison 1");

    // These two sets keep duplicate names, so their records have to be found by ID. The casts give
    // both pointers the one type that the braced list needs.
    for (CPResourceSet* set : {static_cast<CPResourceSet*>(&group.GetResourcesIndexes()),
                               static_cast<CPResourceSet*>(&group.GetPreferences())}) {
        unsigned char bytes[4] = {1, 2, 3, 4};
        set->AddResource(1, PStr("Bloc"), bytes, 4, nullptr);
        set->AddResource(2, PStr("Bloc"), bytes, 4, nullptr);
        EXPECT_EQ(NameOf(*set, 2), "Bloc");
    }
}

// Header-plus-items records of the group.

ORVUserEcheancierItem Event(int k)
{
    // Each value depends on k, so swapped or repeated events would show: Event(2) has dataID 102,
    // date 3,000,000,002 and montant -1301. The dates lie above 2,147,483,647, the largest signed
    // 32-bit value, so reading them as signed would change them.
    ORVUserEcheancierItem item;
    item.type = kEcheancierOperation;
    item.compteID = 3;
    item.dataID = 100 + k;
    item.date = 3'000'000'000u + k;
    SetPascal(item.libelle, "Loyer");
    item.montant = -650.5 * k;
    item.position = static_cast<short>(k);
    return item;
}

// The parameter is the byte order of the storage, passed to ByteOrder: false for the default, true
// for big-endian.
class ScheduleCache : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { ORVInstallApplicationStringTable(); }
};

TEST_P(ScheduleCache, ARecordOfTwoEventsIsStoredWholeAndReadBack)
{
    CPMemoryResourceStorage storage{ByteOrder(GetParam())};
    MemoryGroup group(storage);
    ORVUserComptesEventsSet& events = group.GetComptesEvents();
    group.GetComptes().AddResource(3, PStr("Courant"), UserCompte(), nullptr);
    ORVUserEcheancierHeader header;
    header.date = 3'100'000'000u;
    CPArray_T<ORVUserEcheancierItem> items;
    items.AddItem(Event(1));
    items.AddItem(Event(2));
    events.AddResource(3, PStr("Courant"), header, items, nullptr);

    // The 174 bytes are 40 of header, a 2-byte count and two events of 66 bytes each: 40 + 2 +
    // 132. A change in the size of the header or of an event changes the stored format and fails
    // here.
    ASSERT_EQ(events.GetResourceSize(3), 174u);
    unsigned char stored[174];
    // Read from the storage and not through the set, so the bytes are still in stored order. The
    // count of 2 at offset 40 is then 00 02 in big-endian and 02 00 otherwise.
    storage.GetResource(events.GetSessionRef(), 3, nullptr, stored, sizeof stored);
    EXPECT_EQ(stored[40], GetParam() ? 0x00 : 0x02);
    EXPECT_EQ(stored[41], GetParam() ? 0x02 : 0x00);

    ORVUserEcheancierHeader readHeader;
    CPArray_T<ORVUserEcheancierItem> readItems;
    events.GetResource(3, &readHeader, readItems);
    EXPECT_EQ(std::memcmp(&readHeader, &header, sizeof header), 0);
    ASSERT_EQ(readItems.GetNumItems(), 2u);
    // Items are numbered from 1 and lie one after the other, so a single comparison from the first
    // covers both.
    EXPECT_EQ(std::memcmp(readItems.ItemAddress(1), items.ItemAddress(1), 2 * sizeof(ORVUserEcheancierItem)), 0);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, ScheduleCache, testing::Values(false, true));

// Makes consecutive months from January 2020, with amounts rising by 1. Months(30, 100) ends at k
// = 29: month 29 % 12 + 1 = 6, year 2020 + 29 / 12 = 2022, amount 129.
CPArray_T<BudgetItem> Months(int count, double first)
{
    CPArray_T<BudgetItem> items;
    for (int k = 0; k < count; ++k) {
        BudgetItem item(static_cast<unsigned short>(k % 12 + 1), static_cast<unsigned short>(2020 + k / 12));
        item.montant = first + k;
        items.AddItem(item);
    }
    return items;
}

TEST_F(GroupSets, BudgetItemsKeepTheirValuesWhenTheHeaderAloneChanges)
{
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    MemoryGroup group(storage);
    ORVUserPostesSet& postes = group.GetPostes();
    CPArray_T<BudgetItem> thirty = Months(30, 100);
    postes.AddResource(4, PStr("Maison"), Poste(), thirty, nullptr);
    Poste coloured;
    coloured.colorID = 7;
    // Only a header is passed here, so the set must keep the 30 stored items behind the new one.
    // Losing them would wipe a budget whenever its colour changes.
    postes.SetResource(4, coloured);

    Poste header;
    CPArray_T<BudgetItem> read;
    postes.GetResource(4, &header, read);
    EXPECT_EQ(header.colorID, 7);
    ASSERT_EQ(read.GetNumItems(), 30u);
    EXPECT_EQ(std::memcmp(read.ItemAddress(1), thirty.ItemAddress(1), 30 * sizeof(BudgetItem)), 0);

    // Reading with items appends; loading replaces.
    postes.AddResource(5, PStr("Loisirs"), Poste(), Months(5, 1), nullptr);
    // The list starts with 3 items of its own, so the two calls give different counts: GetResource
    // adds the 5 stored ones and makes 8, LoadArray leaves just the 5. A caller that reuses a list
    // with GetResource has to empty it first.
    CPArray_T<BudgetItem> list = Months(3, 50);
    postes.GetResource(5, &header, list);
    EXPECT_EQ(list.GetNumItems(), 8u);
    list = Months(3, 50);
    EXPECT_TRUE(postes.LoadArray(5, list));
    EXPECT_EQ(list.GetNumItems(), 5u);
}

// Takes a record from a big-endian storage through a stream into a group whose storage has the
// default encoding. Header and items must come out equal in memory although the stored byte orders
// differ.
TEST_F(GroupSets, ExtraBudgetValuesStreamWholeRecords)
{
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    CPMemoryResourceStorage otherStorage;
    MemoryGroup group(storage);
    MemoryGroup other(otherStorage);
    PosteExtra header;
    // Four different bytes, so a swap that is missed or done twice would show.
    header.reserved2 = 0x01020304;
    CPArray_T<PosteExtraItem> items;
    for (unsigned short month = 1; month <= 3; ++month) {
        PosteExtraItem item(month, 2024);
        item.note = static_cast<CPResID>(10 + month);
        items.AddItem(item);
    }
    group.GetPostesExtra().AddResource(6, PStr("Maison"), header, items, nullptr);

    CPHandleStream stream(true, true);
    const CPMacPowerPCEncoding encoding;
    CPResourceSetPutTo(group.GetPostesExtra(), stream, encoding);
    // Writing leaves the marker after the last byte; without going back to the start there would
    // be nothing to read. Both directions must also be given the same encoding.
    stream.SetMarker(0, kCPFromStart);
    CPResourceSetGetFrom(other.GetPostesExtra(), stream, encoding);

    PosteExtra readHeader;
    CPArray_T<PosteExtraItem> readItems;
    ASSERT_TRUE(other.GetPostesExtra().ReadResource(6, &readHeader, readItems));
    EXPECT_EQ(std::memcmp(&readHeader, &header, sizeof header), 0);
    ASSERT_EQ(readItems.GetNumItems(), 3u);
    EXPECT_EQ(std::memcmp(readItems.ItemAddress(1), items.ItemAddress(1), 3 * sizeof(PosteExtraItem)), 0);
}

TEST_F(GroupSets, DamagedExtraValuesAreRefused)
{
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    ORVUserPostesExtraSet& extra = group.GetPostesExtra();
    // Both records start with a zeroed header. This one has 3 bytes after it: a count of 0 and one
    // stray byte that belongs to no item.
    std::vector<unsigned char> remainder3(sizeof(PosteExtra) + 3);
    std::vector<unsigned char> overrun(sizeof(PosteExtra) + 2 + sizeof(PosteExtraItem));
    // The count claims 0xFFFF items while the record holds one. Both bytes are equal, so the claim
    // is the same in either byte order.
    overrun[sizeof(PosteExtra)] = 0xFF;
    overrun[sizeof(PosteExtra) + 1] = 0xFF;
    short id = 1;
    for (const auto* bytes : {&remainder3, &overrun}) {
        // Put into the storage directly, since the set's own methods take a header and items and
        // would write a matching count.
        storage.AddResource(extra.GetSessionRef(), id, CPDataEncoding(), PStr("Maison"), bytes->data(),
                            static_cast<unsigned int>(bytes->size()), nullptr);
        PosteExtra header;
        CPArray_T<PosteExtraItem> items;
        // Starts at a value that is not the expected code, so a read that throws nothing fails the
        // check below.
        short code = -1;
        try {
            extra.GetResource(id, &header, items);
        } catch (short thrown) {
            code = thrown;
        }
        EXPECT_EQ(code, 8) << id;
        // The refusal must come before any item is added: the caller's list stays empty, not
        // partly filled.
        EXPECT_EQ(items.GetNumItems(), 0u);
        ++id;
    }
}

// Typed records of the group: short stored records and short buffers.

class ShortRecords : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { ORVInstallApplicationStringTable(); }
};

// A stored record may be shorter than today's structure. The read must fill only the bytes that
// exist and leave the rest of the caller's buffer alone, so defaults set beforehand survive.
TEST_P(ShortRecords, AMemberRecordStoredTenBytesShortKeepsTheCallersTail)
{
    const CPDataEncoding encoding = ByteOrder(GetParam());
    CPMemoryResourceStorage storage{encoding};
    MemoryGroup group(storage);
    UserCompte stored;
    stored.alias = 0x1234;
    stored.historique = 3'000'000'000u;
    UserCompte encoded = stored;
    // The storage takes the bytes as they are, so the test has to put them in the storage's order
    // itself before adding them.
    encoded.Encode(encoding);
    storage.AddResource(group.GetComptes().GetSessionRef(), 3, encoding, PStr("Courant"), &encoded,
                        sizeof(UserCompte) - 10, nullptr);

    UserCompte read;
    // Marks the last 10 bytes, the ones missing from the stored record, with a pattern that the
    // read must not touch.
    std::memset(reinterpret_cast<unsigned char*>(&read) + sizeof(UserCompte) - 10, 0xAB, 10);
    group.GetComptes().GetResource(3, &read);
    // EXPECT_EQ binds its arguments by reference; the unary plus hands it a copied value instead
    // of the field itself.
    EXPECT_EQ(+read.alias, 0x1234);
    EXPECT_EQ(+read.historique, 3'000'000'000u);
    const unsigned char* tail = reinterpret_cast<const unsigned char*>(&read) + sizeof(UserCompte) - 10;
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(tail[k], 0xAB) << k;
}

TEST_P(ShortRecords, UntypedAccessToACurrencyWithTenBytesStaysWithinThem)
{
    const CPDataEncoding encoding = ByteOrder(GetParam());
    CPMemoryResourceStorage storage{encoding};
    MemoryGroup group(storage);
    // Seen as the base class, to call the versions that take a raw buffer and its size in place of
    // a Devise.
    CPResourceSet& devises = group.GetDevises();
    Devise euro;
    euro.taux = 6.55957;
    group.GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);

    // A read into 10 bytes writes those 10 (heap buffer: the sanitizer
    // sees any overrun).
    auto ten = std::make_unique<unsigned char[]>(10);
    // The 10 bytes cover the 8 of the rate and 2 more. They must match euro as it is in memory, so
    // even a partial read is converted from the storage's order.
    devises.GetResource(1, ten.get(), 10);
    EXPECT_EQ(std::memcmp(ten.get(), &euro, 10), 0);

    // A conversion given 10 bytes changes only those.
    unsigned char whole[sizeof(Devise)];
    std::memcpy(whole, &euro, sizeof whole);
    unsigned char before[sizeof(Devise)];
    std::memcpy(before, whole, sizeof whole);
    const CPMacPowerPCEncoding bigEndian;
    // The size given is 10, less than a whole Devise: the 8-byte rate lies inside and is swapped,
    // and everything from byte 10 on must stay as it was.
    devises.EncodeResource(1, whole, 10, bigEndian);
    EXPECT_EQ(std::memcmp(whole + 10, before + 10, sizeof(Devise) - 10), 0);
    Devise reference = euro;
    reference.Encode(bigEndian);
    EXPECT_EQ(std::memcmp(whole, &reference, 8), 0) << "the rate is converted";
    std::memcpy(ten.get(), &euro, 10);
    // The way back, under the sanitizer: nothing beyond the 10 bytes.
    devises.DecodeResource(1, ten.get(), 10, bigEndian);
    // Swapping bytes is its own inverse. The buffer held euro in memory order, so decoding it
    // gives the same 8 bytes as encoding did for reference.
    EXPECT_EQ(std::memcmp(ten.get(), &reference, 8), 0);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, ShortRecords, testing::Values(false, true));

// Sets that follow other sets.

TEST_F(GroupSets, TheScheduleCacheAndTheExtraValuesFollowTheSetsTheyListenTo)
{
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    for (short id : {1, 2, 3})
        group.GetComptes().AddResource(id, PStr("Compte " + std::to_string(id)), UserCompte(), nullptr);
    CPArray_T<ORVUserEcheancierItem> none;
    for (short id : {1, 2, 3})
        group.GetComptesEvents().AddResource(id, PStr("Compte " + std::to_string(id)), ORVUserEcheancierHeader(), none,
                                             nullptr);
    // A change that removes no member leaves the cache as it is.
    group.GetComptes().SetResource(1, UserCompte());
    EXPECT_EQ(group.GetComptesEvents().GetResourcesCount(), 3);
    // Only the member is removed by hand. The cached record with the same ID must go with it, or
    // it would describe a member that no longer exists.
    group.GetComptes().RemoveResource(2);
    EXPECT_EQ(Order(group.GetComptesEvents()), (std::vector<short>{1, 3}));

    CPArray_T<BudgetItem> noMonths;
    CPArray_T<PosteExtraItem> noCells;
    for (short id : {4, 5}) {
        group.GetPostes().AddResource(id, PStr("Poste " + std::to_string(id)), Poste(), noMonths, nullptr);
        group.GetPostesExtra().AddResource(id, PStr("Poste " + std::to_string(id)), PosteExtra(), noCells, nullptr);
    }
    // The extra values share their IDs with the budget items, and the name follows as well:
    // renaming or removing one in the first set is enough to change the second.
    group.GetPostes().SetResourceName(4, PStr("Maison"));
    EXPECT_EQ(NameOf(group.GetPostesExtra(), 4), "Maison");
    group.GetPostes().RemoveResource(5);
    EXPECT_EQ(Order(group.GetPostesExtra()), (std::vector<short>{4}));
}

// Sets whose editor asks only for a name.

class Answers : public CPDialogService {
public:
    // What the user is supposed to type, whether he confirms, and how many times a name was asked
    // for.
    std::string answer;
    bool confirm = true;
    int asked = 0;
    bool RunAlert(const unsigned char*, const unsigned char*, const unsigned char*) override { return confirm; }
    // Puts the answer in the caller's buffer even when confirm is false, so the caller has to go
    // by the returned value and not by the text.
    bool RunAsk(const unsigned char*, unsigned char* text, const unsigned char*, const unsigned char*) override
    {
        ++asked;
        SetPascal(text, 256, answer);
        return confirm;
    }
    std::unique_ptr<CPProgressView> OpenProgress(const unsigned char*, short, short) override { return nullptr; }
};

TEST_F(GroupSets, NamesAreAskedForWordsModesLayoutsAndColours)
{
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    Answers answers;
    // Puts the test's dialogs in place and keeps the previous ones. They must be put back at the
    // end, because answers is a local and dies with the test.
    CPDialogService* previous = CPSetDialogService(&answers);

    short id = 0;
    answers.answer = "Boulangerie";
    PStr word("Nouveau mot");
    ASSERT_TRUE(group.GetDico().AddNewResource(&id, word, nullptr));
    EXPECT_EQ(NameOf(group.GetDico(), id), "Boulangerie");
    // A cancelled question must add nothing: the call returns false and the set still has no
    // record.
    answers.confirm = false;
    EXPECT_FALSE(group.GetModes().AddNewResource(&id, PStr("Nouveau mode"), nullptr));
    EXPECT_EQ(group.GetModes().GetResourcesCount(), 0);
    answers.confirm = true;
    answers.answer = "Carte";
    ASSERT_TRUE(group.GetModes().AddNewResource(&id, PStr("Nouveau mode"), nullptr));
    EXPECT_EQ(NameOf(group.GetModes(), id), "Carte");
    answers.answer = "Compacte";
    ASSERT_TRUE(group.GetUserColumns().AddNewResource(&id, PStr("x"), nullptr));
    EXPECT_EQ(NameOf(group.GetUserColumns(), id), "Compacte");
    // The invoice lists' layouts too, their bytes left as the list writes them.
    ASSERT_TRUE(group.GetFacturesColumns().AddNewResource(&id, PStr("x"), nullptr));
    EXPECT_EQ(NameOf(group.GetFacturesColumns(), id), "Compacte");

    // A colour is renamed only while the Option key is held.
    answers.answer = "Ciel";
    // Reset so that the check below counts the questions about colours only.
    answers.asked = 0;
    // The call returns the feedback that was installed. It is kept here and handed back at the
    // end, so the held keys do not leak into other tests.
    auto before = InstallSystemFeedback(std::make_unique<HeldKeys>(0));
    EXPECT_FALSE(group.GetColors().ModifyResource(5, PStr("x"), nullptr));
    EXPECT_EQ(answers.asked, 0);
    InstallSystemFeedback(std::make_unique<HeldKeys>(kModifierOption));
    EXPECT_TRUE(group.GetColors().ModifyResource(5, PStr("x"), nullptr));
    EXPECT_EQ(NameOf(group.GetColors(), 5), "Ciel");
    InstallSystemFeedback(std::move(before));
    CPSetDialogService(previous);
}

// The colours and the securities, in memory.

TEST_F(GroupSets, TheColoursAreTheThirtyTwoEntriesOfTheHeader)
{
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    ORVUserColorsSet& colors = group.GetColors();
    CPResourceSet& set = colors;
    EXPECT_EQ(set.GetResourcesCount(), 32);
    // IDs run from 0 to 31, so 0 is a real colour here and not a sign of absence. The table has a
    // fixed size: nothing can be added or moved.
    EXPECT_TRUE(set.ResourceExists(short(0)));
    EXPECT_TRUE(set.ResourceExists(short(31)));
    EXPECT_FALSE(set.ResourceExists(short(32)));
    EXPECT_FALSE(set.ResourceExists(short(-1)));
    EXPECT_FALSE(set.CanAddResource());
    EXPECT_FALSE(set.CanMoveResource());
    EXPECT_EQ(NameOf(set, 1),
              "D\x8E"
              "pense");
    RGBColor red;
    colors.GetResource(1, &red);
    EXPECT_EQ(red, (RGBColor{39321, 0, 0}));
    // The lookup ignores both case and accent: "DEPENSE" finds the name whose second letter is
    // \x8E, an e acute in Mac Roman.
    EXPECT_EQ(set.GetResourceID(PStr("DEPENSE")), 1);
    // A name that no colour bears gives 0, the same value as the first colour's ID.
    EXPECT_EQ(set.GetResourceID(PStr("Nulle part")), 0);
    // Positions count from 1 and IDs from 0, so the fourth colour has ID 3, and the next line goes
    // the other way.
    EXPECT_EQ(set.GetNthResource(short(4), true), 3);
    EXPECT_EQ(set.GetResourceIndex(short(3)), 4);

    // The name has 25 characters and is cut after 20, without an error.
    PStr longName("Vingt-cinq caracteres ici");
    set.SetResourceName(3, longName);
    EXPECT_EQ(NameOf(set, 3), "Vingt-cinq caractere");
    RGBColor blue{0, 0, 65535};
    colors.SetResource(3, blue);
    // The set keeps no copy of its own: a colour set through it appears in the group's table, at
    // the index equal to its ID.
    EXPECT_EQ(group.ColorTable().items[3].color, blue);

    // Stored big-endian, each component is swapped.
    RGBColor swapped = blue;
    colors.EncodeResource(3, &swapped, CPMacPowerPCEncoding());
    EXPECT_EQ(swapped.blue, 0xFFFF);
    // Blue's 0xFFFF reads the same after a swap and proves little; 0x0102 becoming 0x0201 shows
    // that the two bytes did change places.
    RGBColor mixed{0x0102, 0, 0};
    colors.EncodeResource(3, &mixed, CPMacPowerPCEncoding());
    EXPECT_EQ(mixed.red, 0x0201);
}

TEST_F(GroupSets, TheSecuritiesListIsEmptyUntilRebuilt)
{
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    CPResourceSet& titres = group.GetTitres();
    EXPECT_EQ(titres.GetResourcesCount(), 0);
    EXPECT_FALSE(titres.ResourceExists(short(1)));
    // An empty list gives 0 both as a new ID and as the ID of a name.
    EXPECT_EQ(titres.GetUniqueID(), 0);
    EXPECT_EQ(titres.GetResourceID(PStr("Action")), 0);
    ORVCompteInterface* compte = nullptr;
    short id = 0;
    // With no security to describe, the answer is false. Callers have to test it before using the
    // two outputs.
    EXPECT_FALSE(group.GetTitres().GetTitreInfos(1, &compte, &id));
}

TEST_F(GroupSets, TheSetsSeeTheGroupThroughAnOwnerThatLeadsBackToTheDocument)
{
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    ORVUserSetsOwner& owner = group.AsSetsOwner();
    EXPECT_EQ(owner.GetGroupDocument(), &group.AsUserDocument());

    // Its answers are the document's, the overrides of a derived group too.
    const short loyer = group.GetCategories().GetUniqueID();
    group.GetCategories().AddResource(loyer, PStr("Loyer"), Categorie(), nullptr);
    // Marks the category as used in the test group's own override. The owner must reach that
    // override and not a base version, and the set then refuses the removal on the same answer.
    group.categoriesInUse = {loyer};
    unsigned char where[256] = {0};
    EXPECT_TRUE(owner.CategorieIsUsed(loyer, where));
    EXPECT_FALSE(group.GetCategories().CanRemoveResource(loyer));
}

// Views the one group through several base classes and helper objects. Their addresses may differ
// from the document's, so each view is resolved to ORVUserPreferences first and only then
// compared.
TEST_F(GroupSets, EachInterfaceTheGroupHandsOutLeadsBackToTheDocument)
{
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    ORVUserPreferences& document = group;
    ORVUserInterface* current = &group.AsUserDocument();         // how gUserPrefs holds it
    ORVUserDocumentInterface* opened = &group.AsUserDocument();  // how the container holds it
    const ORVUserDocumentInterface* shown = opened;
    ORVSmallNoteHandler* notes = &group;
    CPBroadcaster* broadcaster = &group;
    CPCommandHandler* commands = &group;
    // The label of each way is printed on failure, as the pointers alone would not tell which
    // conversion went wrong.
    const std::vector<std::pair<const char*, const ORVUserPreferences*>> ways = {
        {"records", ORVUserPreferencesOf(current)},
        {"container", ORVUserPreferencesOf(opened)},
        {"const", ORVUserPreferencesOf(shown)},
        {"notes", ORVUserPreferencesOf(notes)},
        {"broadcaster", ORVUserPreferencesOf(broadcaster)},
        {"commands", ORVUserPreferencesOf(commands)},
        {"model", ORVUserPreferencesOf(&group.GetModelObject())},
        {"sets' owner", ORVUserPreferencesOf(&group.AsSetsOwner())},
        {"sets' owner, by reference", &ORVUserPreferencesRef(group.AsSetsOwner())},
        {"the owner's document", ORVUserPreferencesOf(group.AsSetsOwner().GetGroupDocument())},
        {"the owner's business group", ORVUserPreferencesOf(group.AsSetsOwner().GetBusinessGroup())},
        {"the document, by reference", &ORVUserPreferencesRef(*opened)},
        {"the document's broadcaster", ORVUserPreferencesOf(opened->GetUserBroadcaster())},
        {"the document's commands", ORVUserPreferencesOf(opened->GetUserCommandHandler())},
        {"the document's functions", ORVUserPreferencesOf(opened->GetUserFunctionsProvider())},
        {"the document's variables", ORVUserPreferencesOf(opened->GetUserVariablesProvider())},
        {"the document's model", ORVUserPreferencesOf(&opened->GetModelObject())},
    };
    EXPECT_EQ(&group.AsUserDocument(), opened) << "one interface for the document's life";
    for (const auto& [name, found] : ways)
        EXPECT_EQ(found, &document) << name;

    // Nothing else leads to a group.
    CPBroadcaster other;
    EXPECT_EQ(ORVUserPreferencesOf(&other), nullptr);
    EXPECT_EQ(ORVUserPreferencesOf(static_cast<ORVUserInterface*>(nullptr)), nullptr);
    EXPECT_THROW(ORVUserPreferencesRef(other), std::bad_cast);
}

TEST_F(GroupSets, ReleasingTheDocumentsInterfaceDeletesTheWholeDocument)
{
    CPMemoryResourceStorage storage;
    // The owner holds only the interface, while what was allocated is the whole MemoryGroup.
    // Releasing the one must delete the other. The storage is declared first, so it is still there
    // for the sets that close then.
    ORVUserDocumentPtr owned(&(new MemoryGroup(storage))->AsUserDocument());
    // Makes this the current group, so that the check at the end proves the destructor ran and
    // left no dangling pointer behind.
    gUserPrefs = owned.get();
    owned.reset();  // a bad free in the sanitized build if only the member went
    EXPECT_EQ(gUserPrefs, nullptr) << "the document's destructor clears the current group";
}

}  // namespace
