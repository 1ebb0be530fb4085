/*
 * Checks how payment modes and cheque books are presented as text properties, including those
 * where one property stands for several fields. The mode structures share one set of records: the
 * full one also resolves names in the cheque book and destination sets, while the user one has
 * just the modes. Tests write through a structure and inspect the stored record, often to confirm
 * that neighbouring fields kept their values. Cheque numbers are converted between the printed
 * number and a position counted from the book's first cheque.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/properties/ORVModeDataStructures.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/properties/ResourceStructureTestSupport.h"

namespace {

// The space after \xCB also ends the hex escape, which would otherwise take in any hex digits that
// followed.
const std::string kAtEntry = "\xCB la saisie";  // "À la saisie" in Mac Roman

class ModeStructuresTest : public PropertiesTest {
protected:
    void SetUp() override
    {
        PropertiesTest::SetUp();
        PropertiesCompte::Add(chequiers, 40, "Carnet A");
        PropertiesCompte::Add(targets, 50, "Livret");
        Mode carte;
        // Both the flag and a book id are set, which makes the precedence visible: property 3
        // reads as the entry text, not "Carnet A", so the flag wins.
        carte.askForChequier = 1;
        carte.chequierID = 40;
        carte.askForVirement = 0;
        carte.virementID = 50;
        carte.debitModeType.Enabled = 1;
        carte.debitModeType.ModeType = 2;
        carte.debitModeType.Types.Differed = {5, 25};
        SetPascal(carte.noCarte, "4970 1234");
        PStr name("Carte");
        modes.AddResource(1, name.bytes, carte, nullptr);
    }

    CPMemoryResourceStorage storage;
    CPResourceSet_T<Mode> modes{storage, 'MODE'};
    CPResourceSet_T<Chequier> chequiers{storage, 'CHQR'};
    CPResourceSet_T<CompteTarget> targets{storage, 'DEST'};
    ORVModeDataStructure structure{&modes, &chequiers, &targets};
    ORVUserModeDataStructure userStructure{&modes};
};

TEST_F(ModeStructuresTest, AChequeBookIsAskedAtEntryOrNamed)
{
    EXPECT_EQ(Read(structure, 1, 3), kAtEntry);
    // Naming a book clears the flag and stores the book's id, and the entry text does the reverse.
    // After either write at most one of the two fields is set.
    Write(structure, 1, 3, "Carnet A");
    EXPECT_EQ(Val(Stored(modes, 1).askForChequier), 0);
    EXPECT_EQ(Val(Stored(modes, 1).chequierID), 40);
    EXPECT_EQ(Read(structure, 1, 3), "Carnet A");

    Write(structure, 1, 3, kAtEntry);
    EXPECT_EQ(Val(Stored(modes, 1).askForChequier), 1);
    EXPECT_EQ(Val(Stored(modes, 1).chequierID), 0);
    EXPECT_EQ(Read(structure, 1, 3), kAtEntry);

    // The entry text must be exact; an unknown book clears both.
    Write(structure, 1, 3, "a la saisie");
    EXPECT_EQ(Val(Stored(modes, 1).askForChequier), 0);
    EXPECT_EQ(Val(Stored(modes, 1).chequierID), 0);
    EXPECT_EQ(Read(structure, 1, 3), "");
    // The transfer fields stay as they were.
    EXPECT_EQ(Val(Stored(modes, 1).virementID), 50);
}

TEST_F(ModeStructuresTest, ATransferNamesADestinationAndTouchesOnlyItsTwoFields)
{
    EXPECT_EQ(Read(structure, 1, 4), "Livret");
    const Mode before = Stored(modes, 1);

    Write(structure, 1, 4, kAtEntry);
    Mode after = Stored(modes, 1);
    EXPECT_EQ(Val(after.askForVirement), 1);
    EXPECT_EQ(Val(after.virementID), 0);
    EXPECT_EQ(Read(structure, 1, 4), kAtEntry);

    // An unknown destination raises no error; it clears the flag and the id together.
    Write(structure, 1, 4, "Inconnu");
    after = Stored(modes, 1);
    EXPECT_EQ(Val(after.askForVirement), 0);
    EXPECT_EQ(Val(after.virementID), 0);

    Write(structure, 1, 4, "Livret");
    after = Stored(modes, 1);
    EXPECT_EQ(Val(after.virementID), 50);
    // Everything else of the record is the same bytes as before.
    after.askForVirement = before.askForVirement;
    after.virementID = before.virementID;
    EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
}

TEST_F(ModeStructuresTest, DebitAndCreditAreOneNumberEach)
{
    // The number is 0 when disabled and otherwise the kind plus one. Kind 2 therefore reads "3",
    // and writing "1" below enables kind 0.
    EXPECT_EQ(Read(structure, 1, 5), "3");  // enabled, kind 2
    EXPECT_EQ(Read(structure, 1, 8), "0");

    Write(structure, 1, 5, "0");
    Mode stored = Stored(modes, 1);
    EXPECT_EQ(Val(stored.debitModeType.Enabled), 0);
    EXPECT_EQ(Val(stored.debitModeType.ModeType), 0);
    EXPECT_EQ(Val(stored.debitModeType.Types.Differed.MonthDay), 5);  // the days stay
    EXPECT_EQ(Val(stored.debitModeType.Types.Differed.StopDay), 25);

    Write(structure, 1, 8, "1");
    stored = Stored(modes, 1);
    EXPECT_EQ(Val(stored.creditModeType.Enabled), 1);
    EXPECT_EQ(Val(stored.creditModeType.ModeType), 0);
    EXPECT_EQ(Read(structure, 1, 8), "1");
    EXPECT_EQ(Read(structure, 1, 6), "5");
    EXPECT_EQ(Read(structure, 1, 7), "25");
}

TEST_F(ModeStructuresTest, GroupModesHaveNoChequeBookTransferOrCard)
{
    for (short index : {3, 4, 11, 12, 13, 14})
        EXPECT_EQ(Read(userStructure, 1, index), "") << index;
    // Through the user structure any text clears these fields, even the entry text that sets the
    // flag in the full one. The record started with a flag of 1 and a transfer id of 50, so the
    // zeros come from these writes.
    Write(userStructure, 1, 3, kAtEntry);
    Write(userStructure, 1, 4, "Livret");
    const Mode stored = Stored(modes, 1);
    EXPECT_EQ(Val(stored.askForChequier), 0);
    EXPECT_EQ(Val(stored.chequierID), 0);
    EXPECT_EQ(Val(stored.askForVirement), 0);
    EXPECT_EQ(Val(stored.virementID), 0);
    // The card number behaves differently: the write is ignored and the stored number stays.
    Write(userStructure, 1, 11, "1111");
    EXPECT_EQ(Bytes(Stored(modes, 1).noCarte), "4970 1234");
    EXPECT_EQ(Read(userStructure, 1, 5), "3");
    EXPECT_EQ(Read(structure, 1, 11), "4970 1234");
}

TEST_F(ModeStructuresTest, TablesAndRoundTrips)
{
    const std::vector<ExpectedInfo> table = {
        {2, 'type', kCPEnumProperty, 22, 1},      {3, 'chq ', kCPPStringProperty, 2, 256},
        {4, 'vir ', kCPPStringProperty, 6, 256},  {5, 'deb ', kCPEnumProperty, 11, 1},
        {6, 'deb1', kCPShortProperty, 12, 2},     {7, 'deb2', kCPShortProperty, 14, 2},
        {8, 'crd ', kCPEnumProperty, 17, 1},      {9, 'crd1', kCPShortProperty, 18, 2},
        {10, 'crd2', kCPShortProperty, 20, 2},    {11, 'ncrt', kCPPStringProperty, 24, 21},
        {12, 'ecrt', kCPDateProperty, 46, 4},     {13, 'tcrt', kCPPStringProperty, 50, 31},
        {14, 'acrt', kCPPStringProperty, 82, 15}, {15, 'rsep', kCPBoolProperty, 23, 1},
        {16, 'colr', kCPShortProperty, 8, 2},
    };
    ExpectInfos(structure, 16, table);
    std::vector<ExpectedInfo> userTable;
    for (const ExpectedInfo& info : table)
        if (info.index < 11 || info.index > 14)
            userTable.push_back(info);
    // The four card rows, 11 to 14, are gone, yet the count stays 16, so later properties keep
    // their numbers in both structures.
    ExpectInfos(userStructure, 16, userTable);
    ExpectEveryPropertyRoundTrips(structure, 1);
    ExpectEveryPropertyRoundTrips(userStructure, 1);
}

// ---------------------------------------------------------------------------
// Cheque books

class ChequierStructureTest : public ModeStructuresTest {
protected:
    void SetUp() override
    {
        ModeStructuresTest::SetUp();
        Chequier book;
        book.first = 101;
        book.next = 5;
        book.number = 25;
        // Replaces the record of the book added by the base fixture, so its id 40 stays the one
        // the mode refers to.
        chequiers.SetResource(40, book);
    }

    ORVChequierDataStructure books{&chequiers};
};

TEST_F(ChequierStructureTest, TheNextNumberFollowsTheFirst)
{
    // The printed number is first + next - 1, here 101 + 5 - 1 = 105. Writing 110 stores 110 - 101
    // + 1 = 10, and moving the first number to 2001 makes the same position read 2010.
    EXPECT_EQ(Read(books, 40, 4), "105");
    Write(books, 40, 4, "110");
    EXPECT_EQ(Val(Stored(chequiers, 40).next), 10);
    Write(books, 40, 3, "2001");
    EXPECT_EQ(Val(Stored(chequiers, 40).next), 10);
    EXPECT_EQ(Read(books, 40, 4), "2010");
}

TEST_F(ChequierStructureTest, ANextNumberOutsideTheBookIsRefused)
{
    // 100 is one below the first number and would give position 0, and 50000 would give 49900.
    // Each is refused with code 9, and the position stays 5.
    for (const char* text : {"100", "50000", "-3"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(BareCodeOf([&] { Write(books, 40, 4, text); }), 9);
        EXPECT_EQ(Val(Stored(chequiers, 40).next), 5);
    }
}

TEST_F(ChequierStructureTest, TableAndRoundTrips)
{
    ExpectInfos(books, 5,
                {{2, 'pref', kCPPStringProperty, 0, 7},
                 {3, 'frst', kCPLongProperty, 8, 4},
                 {4, 'next', kCPLongProperty, 14, 4},
                 {5, 'nbr ', kCPShortProperty, 12, 2}});
    // The field takes 7 bytes, a length byte and six characters, so the last two letters are
    // dropped.
    Write(books, 40, 2, "ABCDEFGH");
    EXPECT_EQ(Read(books, 40, 2), "ABCDEF");
    ExpectEveryPropertyRoundTrips(books, 40);
}

}  // namespace
