// The interface sets of the documents: their types, record sizes and name
// rules, the stored byte order of positions, short stored records, the loan
// and placement editor and the record-size guard.

#include "app/application/ORVResourceSets.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::string Text(const unsigned char* text)
{
    return Bytes(text);
}

// One row for a kind of set, shared by the tests that loop over kSets. A set is tied to its
// storage when built, so the row keeps a function that makes it and not a set.
struct SetCase {
    const char* name;
    std::function<std::unique_ptr<CPResourceSet>(CPResourceStorage&)> make;
    unsigned int type;
    unsigned int recordSize;
    bool uniqueNames;
};

// Hides the concrete class behind the base pointer, so unrelated set classes fit in one table.
template <class Set>
std::function<std::unique_ptr<CPResourceSet>(CPResourceStorage&)> Maker()
{
    return [](CPResourceStorage& storage) { return std::make_unique<Set>(storage); };
}

// The types are four-character codes. Sizes are in bytes as stored; kCPVariableSize stands where
// records have no fixed length. A new set added here is also run through the naming and no-editor
// tests below.
const SetCase kSets[] = {
    {"dialog positions", Maker<ORVDialogPosSet>(), 'DPOS', 4, true},
    {"window positions", Maker<ORVWindowPosSet>(), 'WPOS', 16, true},
    {"page setups", Maker<ORVPageSetupSet>(), 'FMTX', kCPVariableSize, false},
    {"display preferences", Maker<ORVModuleDisplayPrefsSet>(), 'MODD', 6, false},
    {"note windows", Maker<ORVSmallNotesInfosSet>(), 'NotI', 12, false},
    {"note texts", Maker<ORVSmallNotesTextSet>(), 'NotT', kCPVariableSize, false},
    {"note styles", Maker<ORVSmallNotesStyleSet>(), 'NotS', kCPVariableSize, false},
    {"table settings", Maker<ORVTablePrefsSet>(), 'CALC', 34, true},
    {"loans and placements", Maker<ORVPlacementEmpruntSet>(), 'PLEM', 54, true},
};

class ResourceSetsTest : public ::testing::Test {
protected:
    void SetUp() override { ORVInstallApplicationStringTable(); }

    // The same sets can be opened on either storage; the two differ in the byte order their
    // records are written in.
    CPMemoryResourceStorage bigEndian{CPMacPowerPCEncoding()};
    CPMemoryResourceStorage littleEndian{CPMacIntelEncoding()};
};

TEST_F(ResourceSetsTest, EachSetHasItsTypeRecordSizeAndNameRule)
{
    for (const SetCase& set : kSets) {
        SCOPED_TRACE(set.name);
        std::unique_ptr<CPResourceSet> made = set.make(bigEndian);
        EXPECT_EQ(made->GetType(), set.type);
        EXPECT_EQ(made->GetResourceSize(), set.recordSize);
        EXPECT_EQ(made->HasUniqueNames(), set.uniqueNames);
    }
}

TEST_F(ResourceSetsTest, OnlySetsWithUniqueNamesRenameASecondEmptyName)
{
    // Must be at least as long as the largest fixed record, 54 bytes, because the loop passes
    // record sizes up to that with this buffer.
    const std::array<unsigned char, 64> record{};
    for (const SetCase& set : kSets) {
        SCOPED_TRACE(set.name);
        // A new storage for each row, so the IDs 10 and 11 are free and no earlier name can clash.
        CPMemoryResourceStorage storage;
        std::unique_ptr<CPResourceSet> made = set.make(storage);
        // A variable-size set takes a length of the caller's choosing; 8 is enough here.
        const unsigned int size = set.recordSize == kCPVariableSize ? 8 : set.recordSize;
        // A zero length byte makes an empty Pascal string.
        unsigned char first[256] = {0};
        unsigned char second[256] = {0};
        made->AddResource(10, first, record.data(), size, nullptr);
        made->AddResource(11, second, record.data(), size, nullptr);
        unsigned char stored[256];
        EXPECT_EQ(Text(made->GetResourceName(10, stored)), "");
        // The first empty name is kept in both cases. The second is replaced when names must be
        // unique and stays empty otherwise.
        EXPECT_EQ(Text(made->GetResourceName(11, stored)).empty(), !set.uniqueNames);
    }
}

TEST_F(ResourceSetsTest, ADialogPositionIsStoredHighByteFirstOnABigEndianStorage)
{
    for (CPMemoryResourceStorage* storage : {&bigEndian, &littleEndian}) {
        const bool big = storage == &bigEndian;
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        ORVDialogPosSet positions(*storage);
        // Four different bytes, so a swap of bytes or of the two fields shows in the stored form.
        const Point written{0x0102, 0x0304};
        unsigned char name[256];
        positions.WriteResource(ORVDialogPosSet::kOperationDialog, CPUtf8ToPString("Position Opérations", name),
                                written);

        // Read straight from the storage and not through the set, which would put the bytes back
        // in the host's order and hide what was stored.
        std::array<unsigned char, 4> raw{};
        CPDataEncoding encoding;
        const unsigned long long ref = storage->OpenResourceSet(ORVDialogPosSet::kType);
        ASSERT_EQ(storage->GetResource(ref, ORVDialogPosSet::kOperationDialog, &encoding, raw.data(), raw.size()), 4u);
        storage->CloseResourceSet(ref);
        // On little-endian storage each two-byte field is turned on its own: 01 02 03 04 becomes
        // 02 01 04 03, not 04 03 02 01.
        const std::array<unsigned char, 4> expected =
            big ? std::array<unsigned char, 4>{1, 2, 3, 4} : std::array<unsigned char, 4>{2, 1, 4, 3};
        EXPECT_EQ(raw, expected);

        // Back through the set, the values are the same whatever the storage's order.
        Point read{};
        ASSERT_TRUE(positions.ReadResource(ORVDialogPosSet::kOperationDialog, &read));
        EXPECT_EQ(read.v, written.v);
        EXPECT_EQ(read.h, written.h);
    }
}

TEST_F(ResourceSetsTest, AShortStoredDisplayPreferenceKeepsTheTailOfTheCallersRecord)
{
    ORVModuleDisplayPrefsSet prefs(littleEndian);
    // An older four-byte record: the flag, the pad and half the divider.
    const unsigned char stored[4] = {1, 0, 0xAA, 0xBB};
    // Added through the storage itself, since the set's own records are six bytes long and this
    // one must be four.
    const unsigned long long ref = littleEndian.OpenResourceSet(ORVModuleDisplayPrefsSet::kType);
    unsigned char noName[256] = {0};
    littleEndian.AddResource(ref, 1000, CPMacIntelEncoding(), noName, stored, sizeof stored, nullptr);
    littleEndian.CloseResourceSet(ref);

    ORVModuleDisplayPrefs record;
    record.showSecondPane = 0;
    // In little-endian memory this is 44 33 22 11. The stored AA BB replaces the first two bytes
    // and leaves AA BB 22 11, which reads as 0x1122BBAA. A read that cleared the record first
    // would give 0x0000BBAA.
    record.dividerPos = 0x11223344;
    ASSERT_TRUE(prefs.ReadResource(1000, &record));
    // The fields are copied to locals because the check macros bind references to their arguments,
    // and a field of a packed record cannot be bound that way.
    const int showSecondPane = record.showSecondPane;
    const std::int32_t dividerPos = record.dividerPos;
    EXPECT_EQ(showSecondPane, 1);
    EXPECT_EQ(dividerPos, 0x1122BBAA);

    // A missing record leaves the caller's record alone.
    ORVModuleDisplayPrefs untouched;
    untouched.dividerPos = 77;
    EXPECT_FALSE(prefs.ReadResource(1001, &untouched));
    const std::int32_t untouchedDivider = untouched.dividerPos;
    EXPECT_EQ(untouchedDivider, 77);
}

TEST_F(ResourceSetsTest, TheLoanEditorAddsTheEditedDefaultRecordOnlyWhenConfirmed)
{
    // Stands in for the editor: it records the dialogs opened and replies with the queued answers.
    // With an empty queue the dialog counts as cancelled.
    ORVRecordingRecordDialogs dialogs;
    ORVRecordingRecordDialogs::Scope scope(dialogs);
    ORVPlacementEmpruntSet loans(bigEndian);
    unsigned char text[256];
    EXPECT_EQ(Text(loans.GetResourceSetName(text)), "Placements et emprunts");
    EXPECT_EQ(Text(loans.GetNewResourceName(text)), "Nouveau placement/emprunt");

    // Cancelled: nothing added.
    short id = 0;
    short index = 0;
    unsigned char name[256];
    loans.GetNewResourceName(name);
    EXPECT_FALSE(loans.AddNewResource(&id, name, &index));
    EXPECT_EQ(loans.GetResourcesCount(), 0);

    PlacementEmprunt answer;
    answer.montant = 25000.0;
    answer.duree = 48;
    dialogs.empruntPlacementAnswers.push_back(answer);
    ASSERT_TRUE(loans.AddNewResource(&id, name, &index));
    // The cancelled dialog was recorded too, so the confirmed one is at index 1.
    ASSERT_EQ(dialogs.empruntPlacementDialogs.size(), 2u);
    const PlacementEmprunt defaults;
    // The recorded values are those the dialog opened with, not the answer. Comparing the bytes
    // covers the whole record without naming its fields.
    EXPECT_EQ(std::memcmp(&dialogs.empruntPlacementDialogs[1].values, &defaults, sizeof defaults), 0);
    EXPECT_TRUE(dialogs.empruntPlacementDialogs[1].showItem2);

    EXPECT_NE(id, 0);
    // Indexes count from 1, so the first record added to an empty set gets 1.
    EXPECT_EQ(index, 1);
    PlacementEmprunt stored;
    loans.GetResource(id, &stored);
    const double montant = stored.montant;
    const std::int32_t duree = stored.duree;
    EXPECT_EQ(montant, 25000.0);
    EXPECT_EQ(duree, 48);
    // The name passed in is kept as it is, since nothing else in the set bears it.
    EXPECT_EQ(Text(loans.GetResourceName(id, text)), "Nouveau placement/emprunt");
}

TEST_F(ResourceSetsTest, ASetWithoutEditorAddsNothingNew)
{
    for (const SetCase& set : kSets) {
        // The loans have an editor and their own test above; the remaining sets must answer false
        // and stay empty.
        if (set.type == 'PLEM')
            continue;
        SCOPED_TRACE(set.name);
        std::unique_ptr<CPResourceSet> made = set.make(bigEndian);
        short id = 0;
        short index = 0;
        unsigned char name[256] = {0};
        EXPECT_FALSE(made->AddNewResource(&id, name, &index));
        EXPECT_EQ(made->GetResourcesCount(), 0);
    }
}

TEST_F(ResourceSetsTest, TheSizeGuardPutsTheRecordSizeBackWhenAnExceptionLeavesItsScope)
{
    ORVTablePrefsSet tables(bigEndian);
    try {
        // While the guard lives, the set takes records of variable size instead of 34 bytes. The
        // guard itself converts to 4294967295, the largest 32-bit unsigned value.
        ORVStackResourceSize guard(&tables);
        EXPECT_EQ(tables.GetResourceSize(), kCPVariableSize);
        EXPECT_EQ(static_cast<unsigned int>(guard), 4294967295u);
        // Leaves the scope by unwinding, so the guard's destructor runs before the handler is
        // entered and the size is already 34 again after it.
        throw std::runtime_error("left");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(tables.GetResourceSize(), 34u);

    {
        // The ordinary way out must put the size back as well.
        ORVStackResourceSize guard(&tables);
    }
    EXPECT_EQ(tables.GetResourceSize(), 34u);
}

}  // namespace
