// The account's copies of the group's third parties and deals: no
// address-book link in a copy, what may go, what the account hears, the
// order and the colours; and the reader's plain copies.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/account/datasets/ORVCompteListSets.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "platform/services/MacResourceStorage.h"
#include "platform/services/MacResources.h"
#include "platform/services/ResourceMap.h"
#include "tests/app/account/datasets/CompteAccountTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

class CompteBusinessSets : public ::testing::Test {
protected:
    // The string table is global to the process, so it is installed for each test and taken out
    // again afterwards, leaving nothing behind for other suites.
    void SetUp() override { ORVInstallApplicationStringTable(); }
    void TearDown() override { CPSetApplicationStringTable(nullptr); }

    // Sets the three link fields to non-zero values so that clearing them shows. The directory
    // gets a value too, as the control that must survive.
    std::unique_ptr<UserTiers> Linked()
    {
        auto record = std::make_unique<UserTiers>();
        record->externLinkID = 3;
        record->personExternID = 4;
        record->companyExternID = 5;
        record->directoryID = 3;
        return record;
    }
    std::unique_ptr<UserTiers> Read(CPResourceSet_T<UserTiers>& set, short id)
    {
        auto record = std::make_unique<UserTiers>();
        set.GetResource(id, record.get());
        return record;
    }

    // Must stay declared before the account, whose initializer takes a reference to it. Each test
    // gets a fresh pair.
    CPMemoryResourceStorage file;
    AccountCompte compte{file};
};

TEST_F(CompteBusinessSets, ACopyKeepsNoAddressBookLinkWhetherAddedOrWritten)
{
    ORVCompteTiersSet tiers(compte, file);
    tiers.AddResource(1, PStr("Dupont"), *Linked(), nullptr);
    auto added = Read(tiers, 1);
    EXPECT_EQ(added->externLinkID, 0);
    EXPECT_EQ(added->personExternID, 0);
    EXPECT_EQ(added->companyExternID, 0);
    // The directory is not part of the link the account drops.
    EXPECT_EQ(added->directoryID, 3);

    // The links are non-zero again in this record, so the zeros read back below come from the
    // write itself and not from the earlier addition.
    tiers.SetResource(1, *Linked());
    auto written = Read(tiers, 1);
    EXPECT_EQ(written->externLinkID, 0);
    EXPECT_EQ(written->personExternID, 0);
    EXPECT_EQ(written->companyExternID, 0);
}

TEST_F(CompteBusinessSets, AnAdditionIsAnnouncedOnceAndAWriteNot)
{
    ORVCompteTiersSet tiers(compte, file);
    ORVCompteAffairesSet affaires(compte, file);
    tiers.AddResource(1, PStr("Dupont"), UserTiers(), nullptr);
    affaires.AddResource(1, PStr("Chantier"), UserAffaire(), nullptr);
    // The party's addition sends 23 and the deal's sends 24, in the order of the calls. The same
    // list is expected after the two writes, which shows that they sent nothing.
    EXPECT_EQ(compte.messages, (std::vector<long>{23, 24}));
    tiers.SetResource(1, UserTiers());
    affaires.SetResource(1, UserAffaire());
    EXPECT_EQ(compte.messages, (std::vector<long>{23, 24}));
}

TEST_F(CompteBusinessSets, AnEntryAnOperationNamesStaysAndTheAccountClearsOneThatGoes)
{
    ORVCompteTiersSet tiers(compte, file);
    ORVCompteAffairesSet affaires(compte, file);
    tiers.AddResource(1, PStr("Dupont"), UserTiers(), nullptr);
    tiers.AddResource(2, PStr("Martin"), UserTiers(), nullptr);
    affaires.AddResource(1, PStr("Chantier"), UserAffaire(), nullptr);
    // A split line names party 1: the account's test says so.
    compte.used.insert({'CLFO', 1});
    // Both lists use ID 1 here. The type is part of the key, so each set has to ask about its own
    // kind of entry.
    compte.used.insert({'AFFA', 1});
    EXPECT_FALSE(tiers.CanRemoveResource(1));
    EXPECT_FALSE(affaires.CanRemoveResource(1));
    ASSERT_TRUE(tiers.CanRemoveResource(2));

    tiers.RemoveResource(2);
    // One notice, for the entry removed. The refused checks on party 1 and deal 1 left none.
    EXPECT_EQ(compte.notices, (std::vector<std::pair<unsigned int, short>>{{'CLFO', 2}}));
    EXPECT_FALSE(tiers.ResourceExists(2));
    EXPECT_TRUE(tiers.ResourceExists(1));
}

TEST_F(CompteBusinessSets, PartiesSortByKindThenNameAsInTheGroup)
{
    ORVCompteTiersSet tiers(compte, file);
    // The four kinds differ, so kind alone settles this order: employee, client, supplier, then
    // the kind for all. The IDs given are 1 to 4 in the order listed, and sorting puts them as 2,
    // 1, 4, 3. Sorting by name alone would have given A, B, C, D.
    const std::pair<const char*, TypeOfTiers> entries[] = {
        {"B", kTiersClient}, {"C", kTiersEmploye}, {"A", kTiersTous}, {"D", kTiersFournisseur}};
    short id = 0;
    for (auto [name, type] : entries) {
        auto record = std::make_unique<UserTiers>();
        record->type = type;
        tiers.AddResource(++id, PStr(name), *record, nullptr);
    }
    tiers.SortResources();
    std::vector<std::string> names;
    // Positions count from 1, so the last one equals the count.
    for (short n = 1; n <= tiers.GetResourcesCount(); ++n) {
        unsigned char name[256];
        names.push_back(Bytes(tiers.GetResourceName(tiers.GetNthResource(n, true), name)));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "D", "A"}));
}

TEST_F(CompteBusinessSets, ColoursComeFromTheGroupForAColourID)
{
    ORVCompteAffairesSet affaires(compte, file);
    compte.colors[2] = RGBColor{10, 20, 30};
    UserAffaire coloured;
    coloured.colorID = 2;
    affaires.AddResource(1, PStr("Avec"), coloured, nullptr);
    affaires.AddResource(2, PStr("Sans"), UserAffaire(), nullptr);
    // The starting value is a marker: red still being 1 after the refused lookup shows that the
    // colour was not written.
    RGBColor color{1, 1, 1};
    EXPECT_FALSE(affaires.GetResourceColor(2, &color));
    EXPECT_EQ(color.red, 1);
    ASSERT_TRUE(affaires.GetResourceColor(1, &color));
    EXPECT_EQ(color.green, 20);
}

TEST_F(CompteBusinessSets, TheReaderConvertsEachRecordFromTheFilesByteOrder)
{
    for (bool bigEndian : {false, true}) {
        const CPDataEncoding encoding = bigEndian ? CPDataEncoding(CPMacPowerPCEncoding()) : CPDataEncoding();
        CPMemoryResourceStorage stored(encoding);
        {
            // Written by the open account, in the file's byte order.
            ORVCompteTiersSet tiers(compte, stored);
            auto record = std::make_unique<UserTiers>();
            // The two bytes differ, so a missed or doubled swap would read as 0x0201 (513) instead
            // of 0x0102 (258). Running both encodings means the test does not depend on the byte
            // order of the machine.
            record->colorID = 0x0102;
            record->type = kTiersFournisseur;
            tiers.AddResource(1, PStr("Dupont"), *record, nullptr);
        }
        // The reader needs the storage but no account, and it opens after the writing set has gone
        // out of scope.
        ORVCompteReaderTiersSet reader(stored);
        auto read = std::make_unique<UserTiers>();
        reader.GetResource(1, read.get());
        EXPECT_EQ(read->colorID, 0x0102) << bigEndian;
        EXPECT_EQ(read->type, kTiersFournisseur) << bigEndian;
    }
}

// The group's parties copied by name into the account's file: each whole
// but for its address-book link, whether the group's records are in the
// file's byte order (their stored bytes taken as they are) or not (each
// record converted).
TEST_F(CompteBusinessSets, APartyCopiedByNameIsTakenWholeWithoutItsLinkInEitherByteOrder)
{
    auto source = Linked();
    source->colorID = 0x0102;
    source->objectif = 123456;
    source->remise = -3;
    source->type = kTiersFournisseur;
    CPStrCopy(PStr("Dupont"), source->nom);
    CPStrCopy(PStr("compta@dupont.fr"), source->email);
    source->dateMandat = CPGetDate(14, 7, 2024);
    // Copied once the source is complete, then cleared of its three links. Any field set on the
    // source after this line would make the comparison fail.
    auto expected = std::make_unique<UserTiers>(*source);
    expected->externLinkID = 0;
    expected->personExternID = 0;
    expected->companyExternID = 0;
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("orv-parties-copied-" + std::to_string(std::random_device{}()) + ".rsrc");
    for (const bool fileOrder : {true, false}) {
        SCOPED_TRACE(fileOrder ? "the group's records in the file's byte order" : "in the other byte order");
        const std::vector<unsigned char> empty = ResourceMap().Serialize();
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before it is opened as a resource file. Truncating also makes the second pass start with
        // no parties from the first.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(empty.data()), std::streamsize(empty.size()));
        MacResourceStorage accountFile;
        accountFile.SetResRefnum(OpenResourceFile(path, true));
        // This choice is what separates the two passes. The group's storage has the PowerPC order
        // in the first and the default encoding in the second, while the account's file is made
        // the same way in both.
        CPMemoryResourceStorage groupFile(fileOrder ? CPDataEncoding(CPMacPowerPCEncoding()) : CPDataEncoding());
        ORVCompteReaderTiersSet group(groupFile);
        group.AddResource(7, PStr("Dupont"), *source, nullptr);
        // The same record under another resource name: its own nom field still says Dupont. One
        // expected record therefore serves for both copies.
        group.AddResource(8, PStr("Martin"), *source, nullptr);
        {
            // The account and its set use the open file, so this scope ends them before the file
            // is closed below.
            AccountCompte account{accountFile};
            ORVCompteTiersSet tiers(account, accountFile);
            const std::vector<short> missing = CPResourceSetMissingByName(group, tiers);
            ASSERT_EQ(missing.size(), 2u);
            CPResourceSetAddResourcesByName(group, missing, tiers);
            ASSERT_EQ(tiers.GetResourcesCount(), 2);
            for (const char* name : {"Dupont", "Martin"}) {
                // The copies are looked up by name because the test does not assume that they keep
                // the group's IDs 7 and 8.
                const short id = tiers.GetResourceID(PStr(name));
                // Comparing the whole structure also covers the fields this test does not set,
                // which a check field by field would miss.
                EXPECT_EQ(std::memcmp(Read(tiers, id).get(), expected.get(), sizeof(UserTiers)), 0) << name;
            }
            // One message for each party: copying in bulk announces additions just as single ones
            // do.
            EXPECT_EQ(account.messages, (std::vector<long>{23, 23}));
        }
        EXPECT_EQ(CloseResFile(accountFile.GetResRefnum()), 0);
    }
    std::filesystem::remove(path);
}

}  // namespace
