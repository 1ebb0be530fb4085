// The invoice selection mask as a value: its defaults, and copies that own
// their id lists.

#include <gtest/gtest.h>

#include <cstring>

#include "app/group/business/ORVFacturesSelMask.h"
#include "framework/core/CPDataEncoding.h"

namespace {

// Builds selection masks by hand, alters, copies or encodes them, and checks the fields directly,
// with no group or storage involved. The two helpers make and read id lists, which are handles to
// a plain run of shorts. A list can therefore be checked in two ways: its handle tells whether two
// masks share it, and its first id tells whether the content survived.
Handle IdList(short first, short second)
{
    const short ids[] = {first, second};
    return CPNewHandle(ids, sizeof ids);
}

short FirstID(Handle list)
{
    // Copies the bytes out instead of casting the handle's memory to a short pointer. The list
    // must exist and hold at least one id, because a none list would be dereferenced here.
    short id = 0;
    std::memcpy(&id, *list, sizeof id);
    return id;
}

TEST(FacturesSelMask, ANewOrResetMaskSelectsEveryDocumentAndHoldsNoList)
{
    ORVFacturesSelMask mask;
    mask.tiers = IdList(3, 4);
    mask.etats[1] = false;
    mask.dateDocument.mode = 4;
    mask.version = 7;
    // The mask has been given a list, a cleared flag, another mode and another version first, so
    // the loop below shows that the reset restores each of them exactly as construction sets them.
    mask.ISelectionMask();
    const ORVFacturesSelMask fresh;
    for (const ORVFacturesSelMask* checked : {static_cast<const ORVFacturesSelMask*>(&mask), &fresh}) {
        EXPECT_EQ(checked->version, 1);
        EXPECT_EQ(checked->dateDocument.mode, 1);
        EXPECT_EQ(checked->libelleOperator, kCPSelectionListAny);
        EXPECT_TRUE(checked->etats[0] && checked->etats[1] && checked->etats[2]);
        EXPECT_TRUE(checked->soldee[0] && checked->soldee[1]);
        EXPECT_TRUE(checked->mois[11]);
        EXPECT_EQ(checked->relances.mode, 1);
        EXPECT_EQ(checked->tiers, nullptr);
        EXPECT_EQ(checked->modes, nullptr);
    }
}

TEST(FacturesSelMask, ACopyOwnsListsOfItsOwnAndNoneStaysNone)
{
    ORVFacturesSelMask source;
    source.tiers = IdList(0, 5);
    source.affaires = IdList(9, 2);
    source.libelle[0] = 3;
    std::memcpy(source.libelle + 1, "abc", 3);
    source.spare = 4;

    ORVFacturesSelMask copy(source);
    ASSERT_NE(copy.tiers, nullptr);
    // A different handle with the same size and the same ids means the list was duplicated. Equal
    // handles would leave two masks owning one block.
    EXPECT_NE(copy.tiers, source.tiers);
    EXPECT_EQ(CPGetHandleSize(copy.tiers), CPGetHandleSize(source.tiers));
    EXPECT_EQ(FirstID(copy.affaires), 9);
    EXPECT_EQ(copy.modes, nullptr);
    EXPECT_EQ(copy.spare, 4);
    EXPECT_EQ(std::memcmp(copy.libelle, source.libelle, 4), 0);

    // Assignment lets go of the lists the target held, and a list that is
    // none in the source becomes none.
    ORVFacturesSelMask target;
    target.modes = IdList(1, 1);
    target = copy;
    EXPECT_EQ(target.modes, nullptr);
    EXPECT_NE(target.affaires, copy.affaires);
    // Drops the lists of the middle mask. The source and the target are read afterwards, so a list
    // shared with either of them would show here.
    copy = ORVFacturesSelMask();
    EXPECT_EQ(copy.tiers, nullptr);
    EXPECT_EQ(FirstID(target.affaires), 9);
    EXPECT_EQ(FirstID(source.affaires), 9);
}

TEST(FacturesSelMask, ItsWordsAndTextsGoToAnotherEncodingAndBack)
{
    ORVFacturesSelMask mask;
    // The two bytes of 0x0102 differ, so one swap gives 0x0201 and a second gives 0x0102 again. A
    // value such as 0x0101 would hide a swap that never happened.
    mask.relances = {4, 1, 0x0102};
    mask.noFacture.mode = 2;
    mask.libelle[0] = 4;
    std::memcpy(mask.libelle + 1, "Caf\x8E", 4);
    ORVFacturesSelMask swapped(mask);
    swapped.ByteSwap();
    EXPECT_EQ(swapped.relances.maximum, 0x0201);
    EXPECT_EQ(swapped.noFacture.mode, 0x0200);
    swapped.ByteSwap();
    EXPECT_EQ(swapped.relances.maximum, 0x0102);

    for (const CPDataEncoding& encoding : {CPDataEncoding(CPMacPowerPCEncoding()), CPDataEncoding(CPMacIntelEncoding())}) {
        ORVFacturesSelMask stored(mask);
        stored.Encode(encoding);
        // The expected value follows CPNeedByteSwapping, so the check holds whatever the byte
        // order of the host.
        EXPECT_EQ(stored.relances.maximum, CPNeedByteSwapping(encoding) ? 0x0201 : 0x0102);
        stored.Decode(encoding);
        EXPECT_EQ(stored.relances.maximum, 0x0102);
        EXPECT_EQ(stored.noFacture.mode, 2);
        // Five bytes are the length byte and the four characters it counts.
        EXPECT_EQ(std::memcmp(stored.libelle, mask.libelle, 5), 0);
    }
}

}  // namespace
