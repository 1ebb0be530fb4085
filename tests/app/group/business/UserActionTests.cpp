// The undoable changes of the group's documents: what an action records,
// and what undoing and redoing it does to the store, any number of times.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/business/ORVUserAction.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// A group whose store keeps its documents in memory under keys it gives
// from 1 on (0 when told to refuse), and records the batches it announces.
class StoreGroup : public MemoryGroup {
public:
    // The listener's address is taken in the constructor's body, when the member has already been
    // built.
    explicit StoreGroup(CPResourceStorage& storage) : MemoryGroup(storage) { AddListener(&mBatches, false); }
    // Members are destroyed before the base class, so the listener has to be taken off first. A
    // message sent by the base destructor would otherwise reach a destroyed object.
    ~StoreGroup() override { RemoveListener(&mBatches); }

    void AddFacture(Facture& facture, unsigned int* position, bool) override
    {
        *position = refuseAdds ? 0 : ++lastKey;
        // A refused addition gives key 0 and keeps no document.
        if (*position != 0)
            invoices[*position] = facture;
    }
    void DeleteFacture(unsigned int position) override
    {
        // Noted even when no document has this key, so the list shows each deletion asked for, in
        // order.
        deleted.push_back(position);
        invoices.erase(position);
    }

    // Only counts upwards, so a key is not given again after its document is deleted. A test that
    // places a document by hand under a higher key must raise this too.
    unsigned int lastKey = 0;
    bool refuseAdds = false;
    std::vector<unsigned int> deleted;
    std::vector<unsigned int> batches;

private:
    struct Batches : CPListener {
        explicit Batches(std::vector<unsigned int>& codes) : codes(codes) {}
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
        {
            // The group may broadcast other messages. Only the start and the end of a batch are
            // kept.
            if (message == kORVUserMessage && (code == kORVUserLoadStarts || code == kORVUserLoadEnds))
                codes.push_back(code);
        }
        // Refers to the group's own list, which is declared before the listener and so outlives
        // it.
        std::vector<unsigned int>& codes;
    } mBatches{batches};
};

Facture Document(const char* libelle, std::vector<const char*> lines = {})
{
    Facture facture;
    CPStrCopy(PStr(libelle), facture.header.libelle);
    for (const char* text : lines) {
        LigneFacture line;
        CPStrCopy(PStr(text), line.libelle);
        facture.lignes.AddItem(line);
    }
    return facture;
}

std::vector<std::string> LinesOf(const Facture& facture)
{
    std::vector<std::string> lines;
    // Items of the array are numbered from 1, and the last number is the count itself.
    for (unsigned n = 1; n <= facture.lignes.GetNumItems(); ++n) {
        LigneFacture line;
        facture.lignes.GetArrayItem(n, &line);
        lines.push_back(Bytes(line.libelle));
    }
    return lines;
}

class UserActions : public ::testing::Test {
protected:
    void SetUp() override { ORVInstallApplicationStringTable(); }

    CPMemoryResourceStorage storage;
    StoreGroup group{storage};
    // Declared after the group it works on, so it is destroyed before it.
    ORVUserAction action{group, 638, 2, 638, 1};
};

TEST_F(UserActions, UndoingTwoAdditionsDeletesTheSecondThenTheFirst)
{
    Facture first = Document("Premier"), second = Document("Second");
    std::uint32_t a = 0, b = 0;
    action.AddFacture(first, &a);
    action.AddFacture(second, &b);
    ASSERT_EQ(group.invoices.size(), 2u);
    EXPECT_TRUE(action.UndoAction());
    // The entries are undone from last to first: keys 1 and 2 were given, and the deletions come
    // as 2, 1.
    EXPECT_EQ(group.deleted, (std::vector<unsigned>{b, a}));
    EXPECT_TRUE(group.invoices.empty());

    // Redone, both come back under the keys the store gives them now.
    EXPECT_TRUE(action.RedoAction());
    ASSERT_EQ(group.invoices.size(), 2u);
    // Keys 1 and 2 are used up, so the redone documents get 3 and 4. The entry must take over the
    // new key, or the next undo would delete a document that is no longer there.
    EXPECT_EQ(action.GetItems()[0].number, 3u);
    EXPECT_EQ(Bytes(group.invoices[4].header.libelle), "Second");
}

TEST_F(UserActions, AnUndoneDeletionComesBackUnderANewKeyThatRedoDeletes)
{
    group.invoices[7] = Document("Ancien", {"ligne"});
    // The document was placed without AddFacture, so the counter is raised by hand and the next
    // key given is 8.
    group.lastKey = 7;
    action.DeleteFacture(7);
    EXPECT_TRUE(group.invoices.empty());
    action.UndoAction();
    ASSERT_EQ(group.invoices.count(8), 1u);
    EXPECT_EQ(LinesOf(group.invoices[8]), (std::vector<std::string>{"ligne"}));
    action.RedoAction();
    // The first deletion used key 7. Undoing it stored the document under 8, so the redo has to
    // delete 8.
    EXPECT_EQ(group.deleted, (std::vector<unsigned>{7, 8}));
    EXPECT_TRUE(group.invoices.empty());
}

TEST_F(UserActions, AChangeUndoneRedoneAndUndoneLeavesTheDocumentAsItWas)
{
    group.invoices[1] = Document("Avant", {"une", "deux"});
    Facture changed = Document("Apr\x8Es", {"trois"});
    // The store holds only the new document after this, so the action must have kept the old one
    // for the undo.
    action.ModifyFacture(1, changed);
    EXPECT_EQ(Bytes(group.invoices[1].header.libelle), "Apr\x8Es");
    action.UndoAction();
    EXPECT_EQ(LinesOf(group.invoices[1]), (std::vector<std::string>{"une", "deux"}));
    // The two versions have two lines and one line, so lines added to the old ones instead of
    // replacing them would show.
    action.RedoAction();
    EXPECT_EQ(LinesOf(group.invoices[1]), (std::vector<std::string>{"trois"}));
    action.UndoAction();
    EXPECT_EQ(Bytes(group.invoices[1].header.libelle), "Avant");
    EXPECT_EQ(LinesOf(group.invoices[1]), (std::vector<std::string>{"une", "deux"}));
}

TEST_F(UserActions, ARedoneAdditionTakesItsLaterChangeToTheNewKey)
{
    // Added, then changed (as a booking writes the document again).
    Facture added = Document("Copie", {"ligne"});
    std::uint32_t key = 0;
    action.AddFacture(added, &key);
    Facture booked = Document("Copie en compte", {"ligne"});
    // The second entry names the key the first one was given. When the addition is redone under a
    // new key, this entry has to follow it, or the change would be written under the old key.
    action.ModifyFacture(key, booked);
    action.UndoAction();
    EXPECT_TRUE(group.invoices.empty());

    // Two passes, because the key moves each time: 1 at first, 2 after the first redo, 3 after the
    // second. Following it only once would fail in the second pass.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        action.RedoAction();
        ASSERT_EQ(group.invoices.size(), 1u) << "no document left under the old key";
        const std::uint32_t now = group.invoices.begin()->first;
        EXPECT_NE(now, key);
        EXPECT_EQ(action.GetItems()[1].number, now);
        EXPECT_EQ(Bytes(group.invoices[now].header.libelle), "Copie en compte");
        action.UndoAction();
        EXPECT_TRUE(group.invoices.empty());
        key = now;
    }
}

TEST_F(UserActions, AnAdditionTheStoreRefusesRecordsNothingAndAnEmptyActionStillBrackets)
{
    group.refuseAdds = true;
    Facture refused = Document("Refus");
    // Starts at a value other than 0, so the 0 checked below must have been written by the action.
    std::uint32_t key = 99;
    action.AddFacture(refused, &key);
    EXPECT_EQ(key, 0u);
    EXPECT_TRUE(action.GetItems().empty());
    // A document the action knows nothing about, which undoing and redoing an empty action must
    // leave alone.
    group.invoices[5] = Document("Autre");
    EXPECT_TRUE(action.UndoAction());
    EXPECT_TRUE(action.RedoAction());
    EXPECT_TRUE(group.deleted.empty());
    EXPECT_EQ(group.invoices.size(), 1u);
    // One start and one end for the undo, then the same for the redo, although neither had an
    // entry to work on.
    EXPECT_EQ(group.batches, (std::vector<unsigned>{kORVUserLoadStarts, kORVUserLoadEnds, kORVUserLoadStarts,
                                                    kORVUserLoadEnds}));
}

TEST(UserDataActions, EntriesAreReadBackByPositionAndOutsideTheListIsAnError)
{
    CPMemoryResourceStorage storage;
    ORVInstallApplicationStringTable();
    MemoryGroup group(storage);
    ORVUserDataAction action(group, 638, 2, 638, 1);
    action.AddData({kORVUserDataFacture, 12});
    action.AddData({kORVUserDataFacture, 30});
    EXPECT_EQ(action.GetDataNbr(), 2);
    ORVUserActionData entry;
    // Positions count from 1, so position 2 is the entry holding 30. Positions 0 and 3 lie just
    // outside the two entries.
    EXPECT_EQ(action.GetNthData(2, &entry), kORVUserDataFacture);
    EXPECT_EQ(entry.value, 30u);
    EXPECT_THROW(action.GetNthData(3, &entry), CPException);
    EXPECT_THROW(action.GetNthData(0, &entry), CPException);
}

}  // namespace
