// Transfer events posted into a closed account file: the 'VRMT' record
// written into the target's resource fork alone, and the refusals (a file
// held by another process, a file outside the group) that leave the target
// as it was and tell the user.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/account/datasets/ORVCompteResourceSets.h"
#include "app/properties/ORVOpDataStructure.h"
#include "app/records/ORVUserRecords.h"
#include "platform/services/MacResourceStorage.h"
#include "tests/app/files/CompteFileTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/KilledChildTestSupport.h"

namespace {

// name is the resource's name, a letter for the kind of event followed by the transfer key. text
// is its content, one record of tab-separated fields ended by CR.
struct PostedEvent {
    std::string name;
    std::string text;
};

}  // namespace

// Sets up an open source account in dollars and a closed target that the group lists. The target
// stays a file, which Events reads back after a posting. gUserPrefs points into the group while a
// test runs, so TearDown lets the source go first, then clears the pointer, then frees the group.
class CompteVirementEvents : public CompteFileFixture {
protected:
    void SetUp() override
    {
        CompteFileFixture::SetUp();
        group = std::make_unique<MemoryGroup>(groupStorage);
        group->groupFile = Spec("Groupe.grp");
        Write(root / "Groupe.grp", "group");
        gUserPrefs = &group->AsUserDocument();
        Devise devise;
        group->GetDevises().AddResource(1, PStr("EUR"), devise, nullptr);
        devise.taux = 0.8;  // one dollar is worth 0.8 euro
        group->GetDevises().AddResource(2, PStr("USD"), devise, nullptr);

        targetFile = MakeCompteFile("Epargne.cpt");
        // Being listed in the group is what lets the target receive events; the later test with
        // Autre.cpt leaves this step out.
        group->AddCompte(targetFile, 0);
        source = OpenCompte(MakeCompteFile("Courant.cpt"));
        source->devise = group->DeviseNameToCode(PStr("USD"));
        targetId = AddTarget("Epargne", targetFile);
    }
    void TearDown() override
    {
        source.reset();
        gUserPrefs = nullptr;
        group.reset();
        CompteFileFixture::TearDown();
    }

    short AddTarget(const char* name, CPFileSpec file)
    {
        CompteTarget record;
        short id = 0;
        PStr text(name);
        EXPECT_TRUE(source->AddCompteTarget(file, text, &id, &record));
        return id;
    }
    Operation Transfer(short target)
    {
        Operation op;
        SetPascal(op.libelle, "Epargne de mai");
        op.montant = -100;
        // The key is not set here: posting the creation gives the operation one.
        op.virementId = target;
        return op;
    }
    // The 'VRMT' records of a closed account file.
    std::vector<PostedEvent> Events(const CPFileSpec& file)
    {
        std::vector<PostedEvent> events;
        CMacFileStream stream(file);
        stream.OpenResources(kCPReadAccess);
        {
            // The inner block destroys the set and the storage before CloseResources closes the
            // file reference they were given. Resources are counted from 1.
            MacResourceStorage storage(stream.GetResourcesFileRef());
            ORVCompteEventsSet set(storage);
            for (short n = 1; n <= set.GetResourcesCount(); ++n) {
                const short id = set.GetNthResource(n, false);
                unsigned char name[256] = {0};
                set.GetResourceName(id, name);
                std::string text(set.GetResourceSize(id), '\0');
                CPDataEncoding encoding;
                set.GetResource(id, &encoding, text.data(), static_cast<unsigned int>(text.size()));
                events.push_back({Bytes(name), text});
            }
        }
        stream.CloseResources();
        return events;
    }
    // The alerts shown that say the account `fileName` was not updated.
    int RefusalsShown(const std::string& fileName) const
    {
        int count = 0;
        // The accented letters are written as Mac Roman bytes, so the search does not depend on
        // the encoding of the source text. The file name and the phrase must both match, which
        // leaves other alerts out.
        for (const auto& shown : dialogs.shown)
            if (shown.message.find(fileName) != std::string::npos &&
                shown.message.find("pas \x8Et\x8E mis \x88 jour") != std::string::npos)
                ++count;
        return count;
    }
    std::string Forks(const CPFileSpec& file)
    {
        // The resource fork is read from a neighbouring file with .rsrc added to its name. Joining
        // the two lets one comparison cover both forks.
        return Read(file.GetPath()) + "|" + Read(file.GetPath().string() + ".rsrc");
    }

    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    CPFileSpec targetFile;
    std::unique_ptr<FileCompte> source;
    short targetId = 0;
};

TEST_F(CompteVirementEvents, AConfirmedCreationPostsItsEventIntoTheClosedAccount)
{
    const std::string data = Read(targetFile.GetPath());
    Operation op = Transfer(targetId);
    ASSERT_TRUE(source->HandleOperationVirement(0, &op, true, false, false, false));
    ASSERT_NE(op.virementKey, 0u);
    EXPECT_TRUE(dialogs.shown.empty());

    const std::vector<PostedEvent> events = Events(targetFile);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "A" + std::to_string(op.virementKey));
    const std::string& text = events[0].text;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1) << "one record, ended by CR";
    EXPECT_EQ(text.back(), '\r');
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // One field for each property of the operation's description.
    auto reader = OpenCompte(targetFile);
    reader->devise = group->DeviseNameToCode(PStr("EUR"));
    const ORVOpDataStructure structure(reader->AsCompteInterface());
    // A record of n fields has n - 1 tabs between them, hence the + 1.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t') + 1, structure.GetNbOfProperties());
    EXPECT_EQ(Read(targetFile.GetPath()), data) << "the data fork is not touched";

    // The target reads the operation back, its amount in euros.
    CPPtrStream stream(const_cast<char*>(text.data()), static_cast<unsigned int>(text.size()));
    Operation read;
    ASSERT_TRUE(reader->ConvertEventToVirement(stream, &read));
    EXPECT_EQ(Bytes(read.libelle), "Epargne de mai");
    // -100 dollars leave the source; at 0.8 euro to the dollar, and with the sign turned for the
    // receiving account, 80 euros arrive.
    EXPECT_DOUBLE_EQ(read.montant, 80);
}

TEST_F(CompteVirementEvents, LaterEventsAreNamedByTheirKindAndKey)
{
    Operation op = Transfer(targetId);
    ASSERT_TRUE(source->HandleOperationVirement(0, &op, true, false, false, false));
    // The return value does not say whether an event was posted: this call and the next return
    // false, yet add M and C. The same arguments that gave A give M once the operation has a key,
    // and a true fourth argument gives C.
    EXPECT_FALSE(source->HandleOperationVirement(0, &op, true, false, false, false));
    EXPECT_FALSE(source->HandleOperationVirement(0, &op, true, true, false, false));
    EXPECT_TRUE(source->HandleOperationVirementDelete(0, op, false, false));
    // This posts a D of its own, hence the two in the list.
    source->KillOperationVirement(op, false);
    const std::string key = std::to_string(op.virementKey);
    std::vector<std::string> names;
    for (const PostedEvent& event : Events(targetFile))
        names.push_back(event.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A" + key, "M" + key, "C" + key, "D" + key, "D" + key}));
}

// What a refused posting leaves: the source's key as it was, and one alert
// naming the other account.
TEST_F(CompteVirementEvents, AnAccountOutsideTheGroupIsLeftAsItWasAndTheUserIsTold)
{
    const CPFileSpec outside = MakeCompteFile("Autre.cpt");
    const short outsideId = AddTarget("Autre", outside);
    const std::string before = Forks(outside);
    Operation op = Transfer(outsideId);
    EXPECT_FALSE(source->HandleOperationVirement(0, &op, true, false, false, false));
    EXPECT_EQ(op.virementKey, 0u);
    EXPECT_EQ(RefusalsShown("Autre.cpt"), 1);
    EXPECT_FALSE(source->HandleOperationVirementDelete(0, op, false, false)) << "no key: nothing to delete";
    // With a key the deletion is attempted, so the refusal is shown. Without one, as above, the
    // call returns false and adds no alert.
    op.virementKey = 12;
    EXPECT_FALSE(source->HandleOperationVirementDelete(0, op, false, false));
    EXPECT_EQ(RefusalsShown("Autre.cpt"), 2);
    EXPECT_EQ(Forks(outside), before);
    EXPECT_TRUE(Events(outside).empty());
}

TEST_F(CompteVirementEvents, AnAccountHeldByAnotherProcessIsLeftAsItWasAndTheUserIsTold)
{
    const std::string before = Forks(targetFile);
    // This process holds T as an instance of the program with T open would;
    // the posting runs in another process.
    auto holder = std::make_unique<CMacFileStream>(targetFile);
    holder->Open(kCPReadWriteAccess);
    const KilledChild child = RunInChildThenKill([&] {
        Operation op = Transfer(targetId);
        const bool posted = source->HandleOperationVirement(0, &op, true, false, false, false);
        // What the child changes in op and in the list of alerts does not reach this process, so
        // the outcome is packed into one number: 1 for posted, 2 for a key still 0, 4 for exactly
        // one alert. A refusal gives 2 + 4 = 6.
        return (posted ? 1 : 0) | (op.virementKey == 0 ? 2 : 0) | (RefusalsShown("Epargne.cpt") == 1 ? 4 : 0);
    });
    // The hold ends before the file is read back, since Events opens it on its own stream.
    holder->Close();
    holder.reset();
    ASSERT_TRUE(child.ran);
    EXPECT_EQ(child.reported, 2 | 4) << "not posted, key restored, the user told";
    EXPECT_EQ(Forks(targetFile), before);
    EXPECT_TRUE(Events(targetFile).empty());
}
