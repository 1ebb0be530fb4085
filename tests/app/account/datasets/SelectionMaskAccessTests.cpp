/*
 * Carries a selection mask through the description interface and back: a mask stored in a
 * selections set is read into an ORVMaskRecord, edited, written back under the same id and read
 * again. The whole path runs once per byte order, each time on a new account and set, so nothing
 * carries over between the two passes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/account/datasets/ORVCompteFiltersSets.h"
#include "app/account/datasets/ORVSelectionMaskAccess.h"
#include "tests/app/account/datasets/CompteSetsTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The criteria edited through the descriptions reach the stored selection
// and come back, in both byte orders of the account file.
TEST(SelectionMaskAccess, FieldsAndListsGoIntoTheStoredMaskAndComeBack)
{
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        const CPMacPowerPCEncoding bigEncoding;
        SetsCompte compte(big ? static_cast<const CPDataEncoding&>(bigEncoding) : CPDataEncoding());
        FakeCompte::AddNamed(compte.GetCategories(), 1, "Loyer");
        FakeCompte::AddNamed(compte.GetCategories(), 2, "EDF");
        FakeCompte::AddNamed(compte.GetModes(), 4, "Carte");
        ORVCompteSelectionsSet selections(compte, compte.file);
        ORVSelectionMask stored;
        // Seeds one mode id so the first read has a non-empty list to return, and the later clear
        // has something to remove.
        stored.modes.SetIds({4});
        selections.AddResource(3, PStr("Maison"), stored, nullptr);

        ORVMaskAccess& access = ORVSelectionMaskAccess();
        ORVMaskRecord record;
        access.ReadMask(selections, 3, &record);
        EXPECT_EQ(record.List(ORVMaskList::kModes), std::vector<short>{4});
        EXPECT_TRUE(record.List(ORVMaskList::kCategories).empty());

        SetPascal(record.fields.libelle, "loyer");
        record.fields.montantMode = 3;
        record.fields.montant1 = 12.5;
        record.fields.dateMode = 2;
        SetPascal(record.fields.date1, "01/02/2024");
        record.fields.pointe = false;
        record.fields.mois[3] = false;
        // Listed out of numeric order on purpose of the later comparison: {2, 1} must come back as
        // {2, 1}, not sorted.
        record.List(ORVMaskList::kCategories) = {2, 1};
        record.List(ORVMaskList::kModes).clear();
        access.WriteMask(selections, 3, record);

        // A second record, so the values checked below come from the stored mask and not from the
        // edited record.
        ORVMaskRecord read;
        access.ReadMask(selections, 3, &read);
        EXPECT_EQ(Bytes(read.fields.libelle), "loyer");
        EXPECT_EQ(read.fields.montantMode, 3);
        EXPECT_EQ(read.fields.montant1, 12.5);
        EXPECT_EQ(read.fields.dateMode, 2);
        EXPECT_EQ(Bytes(read.fields.date1), "01/02/2024");
        EXPECT_FALSE(read.fields.pointe);
        // engage and mois[4] were never edited; they show that clearing pointe and mois[3] leaves
        // their neighbours alone.
        EXPECT_TRUE(read.fields.engage);
        EXPECT_FALSE(read.fields.mois[3]);
        EXPECT_TRUE(read.fields.mois[4]);
        EXPECT_EQ(read.List(ORVMaskList::kCategories), (std::vector<short>{2, 1}));
        EXPECT_TRUE(read.List(ORVMaskList::kModes).empty());

        // The record keeps its name.
        unsigned char name[256];
        selections.GetResourceName(3, name);
        EXPECT_EQ(Bytes(name), "Maison");
    }
}

}  // namespace
