// The invoice store of the group file: where blocks go, how an invoice is
// read back, changed and freed, what is announced, and which positions
// are refused.

#include "tests/app/files/UserInvoiceTestSupport.h"

#include "framework/core/CPException.h"
#include "framework/persistence/CPMemoryResourceStorage.h"

namespace {

// Runs the group file's invoice store through real files and compares three views of it: the
// positions and invoices the store returns, the raw blocks of the live area, and the announcements
// heard. A position counts from the start of the file, while LiveBlock takes an index into the
// live area, so tests convert by subtracting kUserHeaderBlocSize. That holds only while no history
// area lies between the two. Most tests add invoices first, then delete or change them, because
// later blocks fill the gaps earlier ones left.
class UserInvoices : public UserFileTest {
protected:
    // The listener is a member of the fixture, so it outlives the group held by the test. A group
    // reopened with plain Open has no listener, and nothing it sends reaches `announced`.
    std::unique_ptr<ORV3UserPreferences> NewGroup()
    {
        auto group = Open(groupFile, true);
        group->AddListener(&announced, false);
        return group;
    }
    // Takes the invoice by value: whatever the store writes into it, such as an id, stays in this
    // copy. A test that needs the stored id reads it back with GetFacture or LiveBlock.
    unsigned Add(ORV3UserPreferences& group, Facture facture, bool keepId = false)
    {
        unsigned position = 0;
        group.AddFacture(facture, &position, keepId);
        return position;
    }
    // Measures the file on disk, not the live area in memory, so growth is seen even while the
    // group is open.
    std::size_t ForkSize() const { return std::filesystem::file_size(groupFile.GetPath()); }

    FactureAnnouncements announced;
};

TEST_F(UserInvoices, InvoiceIsSevenBlocksReadBackWholeAfterReopening)
{
    auto group = NewGroup();
    const DataID counter = group->GetHeader().autoIncrement;
    const unsigned position = Add(*group, MakeFacture(3, true, true, "Devis"));
    EXPECT_EQ(kUserHeaderBlocSize, position);
    // Header, billing, delivery address, comments and three lines: 1 + 1 + 1 + 1 + 3 = 7 blocks.
    EXPECT_EQ(7u * kUserDataBlocSize, group->GetLiveArea().size());
    // One id is spent per block. The unary plus passes the macro a plain value instead of the
    // header's field itself.
    EXPECT_EQ(counter + 7, +group->GetHeader().autoIncrement);
    EXPECT_EQ(1u, group->GetNbOfFactures());

    const DataID id = LiveBlock(*group, 0).dataID;
    const UserFileDataType types[] = {kFactureHeaderData, kFactureFacturationData, kFactureLivraisonData,
                                      kFactureExtraData,  kLigneFactureData,       kLigneFactureData,
                                      kLigneFactureData};
    for (std::size_t n = 0; n < 7; ++n) {
        DataID owner = 0;
        const UserDataHeader block = LiveBlock(*group, n * kUserDataBlocSize, &owner);
        EXPECT_EQ(types[n], block.type) << n;
        EXPECT_EQ(0, block.deleted) << n;
        // The first block is the invoice's header, whose id the six others must name as their
        // owner.
        if (n > 0) {
            EXPECT_EQ(id, owner) << n;
            EXPECT_EQ(id + n, +block.dataID) << n;  // every block its own id
        }
    }
    ASSERT_EQ(1u, announced.heard.size());
    EXPECT_EQ(kORVUserFactureAdded, announced.heard[0].code);
    EXPECT_EQ(position, announced.heard[0].number);

    Close(group);
    EXPECT_EQ(kUserHeaderBlocSize + 7u * kUserDataBlocSize, ForkSize());
    // A fresh group object has only the file to read from, so the checks below prove what was
    // written, not what was kept in memory.
    group = Open(groupFile);
    Facture back;
    ASSERT_TRUE(group->GetFacture(position, &back));
    EXPECT_EQ(id, +back.header.header.dataID);
    EXPECT_EQ("Devis", Text(back.header.libelle));
    EXPECT_EQ("Client Devis", Text(back.facturation.societe));
    EXPECT_EQ(1, back.header.hasLivraison);
    EXPECT_EQ("Lyon", Text(back.livraison.ville));
    EXPECT_EQ("Merci", Text(back.extra.commentaire1));
    EXPECT_EQ((std::vector<std::string>{"Devis 1", "Devis 2", "Devis 3"}), Lines(back));
}

// The file starts with one history block, which has the type of an invoice header. It must count
// neither as live area nor as an invoice, so the first live position is one block further than in
// an empty group.
TEST_F(UserInvoices, FirstInvoiceGoesAfterTheHistoryArea)
{
    ORVProUserPrefs header;
    header.historiqueOffset = kUserDataBlocSize;
    header.nbOfFactures = 0;
    WriteGroupFile(groupFile, Concat({HeaderBlock(header), UserBlock(kFactureHeaderData, 1)}));
    auto group = Open(groupFile);
    EXPECT_EQ(0u, group->GetLiveArea().size());
    EXPECT_EQ(kUserHeaderBlocSize + kUserDataBlocSize, Add(*group, MakeFacture(1, false, false)));
}

TEST_F(UserInvoices, FreedBlocksAreReusedLowestFirst)
{
    // In blocks of the live area: A takes 0 to 3, B 4 to 6. Deleting A frees exactly the four that
    // C needs, so C lands on A's position and the file does not grow.
    auto group = NewGroup();
    const unsigned a = Add(*group, MakeFacture(2, false, false, "A"));  // 4 blocks
    const unsigned b = Add(*group, MakeFacture(1, false, false, "B"));
    const std::size_t size = ForkSize();
    group->DeleteFacture(a);
    EXPECT_EQ(1u, group->GetNbOfFactures());
    const unsigned c = Add(*group, MakeFacture(2, false, false, "C"));
    EXPECT_EQ(a, c);
    EXPECT_EQ(size, ForkSize());
    for (std::size_t n = 0; n < 4; ++n)
        EXPECT_EQ(0, LiveBlock(*group, n * kUserDataBlocSize).deleted) << n;

    // B loses a line: the freed line block lies between B and the next
    // invoice, and the next header block takes it.
    Facture oldB, newB = MakeFacture(1, false, false, "B");
    // No block is free at this point, so D goes to the end, at block 7. This bounds the search
    // below: B's blocks are those from b up to d.
    const unsigned d = Add(*group, MakeFacture(1, false, false, "D"));
    ASSERT_TRUE(group->GetFacture(b, &oldB));
    newB.lignes.Clear();
    group->ModifyFacture(b, oldB, newB);
    // Zero can stand for "none found" because position 0 lies in the file's header, where no
    // invoice block can be.
    unsigned freed = 0;
    for (unsigned at = b; at < d; at += kUserDataBlocSize)
        if (LiveBlock(*group, at - kUserHeaderBlocSize).deleted)
            freed = at;
    ASSERT_NE(0u, freed);
    // Freeing marks the block deleted but leaves its type readable.
    EXPECT_EQ(kLigneFactureData, LiveBlock(*group, freed - kUserHeaderBlocSize).type);
    // With no lines, E needs two blocks, a header and billing. The header is placed first and
    // takes the single gap; the billing block has to go elsewhere.
    EXPECT_EQ(freed, Add(*group, MakeFacture(0, false, false, "E")));
}

TEST_F(UserInvoices, ModifyKeepsPositionAndIdWithItemsMovedBeforeTheHeader)
{
    auto group = NewGroup();
    // X fills blocks 0 to 5 and A follows from block 6. Once X is deleted, the free blocks lie
    // below A's header, which is what draws the rewritten items in front of it.
    const unsigned x = Add(*group, MakeFacture(4, false, false, "X"));  // 6 blocks, freed below
    Facture old = MakeFacture(3, false, false, "A");
    const unsigned a = Add(*group, old);
    group->DeleteFacture(x);
    // Add worked on a copy, so `old` has no stored id until it is read back here.
    ASSERT_TRUE(group->GetFacture(a, &old));
    const DataID id = old.header.header.dataID;

    Facture changed = MakeFacture(5, true, false, "N");
    // `changed` was built without an id; the store writes the former invoice's id into it, as the
    // next line checks.
    group->ModifyFacture(a, old, changed);
    EXPECT_EQ(id, +changed.header.header.dataID);
    Facture back;
    ASSERT_TRUE(group->GetFacture(a, &back));
    EXPECT_EQ(id, +back.header.header.dataID);
    EXPECT_EQ("N", Text(back.header.libelle));
    EXPECT_EQ(1, back.header.hasLivraison);
    EXPECT_EQ((std::vector<std::string>{"N 1", "N 2", "N 3", "N 4", "N 5"}), Lines(back));
    unsigned first = 0;
    // The index found is relative to the live area, hence the subtraction when it is compared with
    // position a.
    ASSERT_TRUE(group->FindFirstFactureItem(id, &first));
    EXPECT_LT(first, a - kUserHeaderBlocSize);  // items now before the header
    EXPECT_EQ(1u, group->GetNbOfFactures());
    ASSERT_FALSE(announced.heard.empty());
    const auto& last = announced.heard.back();
    EXPECT_EQ(kORVUserFactureModified, last.code);
    EXPECT_EQ(a, last.number);
    EXPECT_EQ("A", last.facture);
    EXPECT_EQ("N", last.newFacture);

    // The two-argument form reads the stored invoice as the former one.
    Facture again = MakeFacture(1, false, false, "M");
    // The caller hands over no former invoice, so the "N" announced can only have been read from
    // the store.
    group->ModifyFacture(a, again);
    EXPECT_EQ("N", announced.heard.back().facture);
    ASSERT_TRUE(group->GetFacture(a, &back));
    EXPECT_EQ((std::vector<std::string>{"M 1"}), Lines(back));

    Close(group);
    group = Open(groupFile);  // the count matches: no repair question
    ASSERT_TRUE(group->GetFacture(a, &back));
    EXPECT_EQ((std::vector<std::string>{"M 1"}), Lines(back));
}

TEST_F(UserInvoices, KeptIdRaisesTheCounterAndItemsFollowIt)
{
    ORVProUserPrefs header;
    header.autoIncrement = 20;
    WriteGroupFile(groupFile, HeaderBlock(header));
    auto group = Open(groupFile);
    Facture facture = MakeFacture(2, false, false);
    // The kept id is far above the counter's 20. The header keeps 500, billing and the two lines
    // get 501 to 503, and the counter ends on 503, the last id given.
    facture.header.header.dataID = 500;
    const unsigned position = Add(*group, facture, true);
    EXPECT_EQ(500u, +LiveBlock(*group, position - kUserHeaderBlocSize).dataID);
    EXPECT_EQ(501u, +LiveBlock(*group, kUserDataBlocSize).dataID);
    EXPECT_EQ(503u, +group->GetHeader().autoIncrement);

    // A kept id another invoice has would join the two: a new one is given.
    Facture twin = MakeFacture(1, false, false);
    twin.header.header.dataID = 500;
    const unsigned other = Add(*group, twin, true);
    // 500 is taken, so the twin gets the next id after the counter, 504.
    EXPECT_EQ(504u, +LiveBlock(*group, other - kUserHeaderBlocSize).dataID);
    Facture back;
    ASSERT_TRUE(group->GetFacture(position, &back));
    // Had the two shared id 500, the twin's line could have been read as a third line here.
    EXPECT_EQ(2u, back.lignes.GetNumItems());
}

TEST_F(UserInvoices, WalksAndCountsOverHeadersOnly)
{
    auto group = NewGroup();
    FactureHeader header;
    // An arbitrary value that shows a failed search leaves the caller's position alone.
    unsigned position = 77;
    EXPECT_FALSE(group->GetNthFacture(1, &header, &position));
    EXPECT_FALSE(group->GetFirstFacture(&header, &position));
    EXPECT_EQ(77u, position);

    const unsigned a = Add(*group, MakeFacture(2, true, true, "A"));
    const unsigned b = Add(*group, MakeFacture(1, false, false, "B"));
    const unsigned c = Add(*group, MakeFacture(3, false, false, "C"));
    // B is deleted after C was added, so its freed blocks stay as a gap between A and C that the
    // walks must step over.
    group->DeleteFacture(b);

    std::vector<unsigned> walked;
    // GetNextFacture starts from the position passed in and overwrites it, so the same variable
    // carries the walk along.
    for (bool more = group->GetFirstFacture(&header, &position); more; more = group->GetNextFacture(&header, &position))
        walked.push_back(position);
    EXPECT_EQ((std::vector<unsigned>{a, c}), walked);
    EXPECT_EQ(c, position);
    EXPECT_FALSE(group->GetNextFacture(&header, &position));
    EXPECT_EQ(c, position);  // unchanged after the last

    // Counting starts at 1, and 0 also gives the first invoice. The second is C, since deleted B
    // is not counted, and a third does not exist.
    const struct {
        long n;
        bool found;
        unsigned position;
    } nth[] = {{0, true, a}, {1, true, a}, {2, true, c}, {3, false, 0}};
    for (const auto& each : nth) {
        unsigned at = 0;
        EXPECT_EQ(each.found, group->GetNthFacture(each.n, &header, &at)) << each.n;
        if (each.found) {
            EXPECT_EQ(each.position, at) << each.n;
        }
    }
    position = c;
    ASSERT_TRUE(group->GetPreviousFacture(&header, &position));
    EXPECT_EQ(a, position);
    EXPECT_EQ("A", Text(header.libelle));
    EXPECT_FALSE(group->GetPreviousFacture(&header, &position));
    EXPECT_EQ(a, position);
    EXPECT_EQ(2u, group->GetNbOfFactures());
}

TEST_F(UserInvoices, DeletionAnnouncesOnceWithTheWholeInvoice)
{
    auto group = NewGroup();
    const unsigned a = Add(*group, MakeFacture(2, false, true, "A"));
    announced.heard.clear();
    group->DeleteFacture(a);
    group->DeleteFacture(a);  // already deleted: nothing more
    ASSERT_EQ(1u, announced.heard.size());
    EXPECT_EQ(kORVUserFactureDeleted, announced.heard[0].code);
    EXPECT_EQ(a, announced.heard[0].number);
    EXPECT_EQ("A", announced.heard[0].facture);
    // The two lines are still in the announced invoice, so it was read in full before its blocks
    // were freed.
    EXPECT_EQ(2u, announced.heard[0].lines);
    EXPECT_EQ(0u, group->GetNbOfFactures());
    // Deletion keeps the live area's size: the five blocks are only marked.
    for (std::size_t at = 0; at < group->GetLiveArea().size(); at += kUserDataBlocSize)
        EXPECT_EQ(1, LiveBlock(*group, at).deleted) << at;
    unsigned index = 0;
    EXPECT_FALSE(group->FindFirstFactureItem(+LiveBlock(*group, 0).dataID, &index));
}

// Reads the announced invoice back from the store while it is announced.
class ReadingListener : public CPListener {
public:
    // Keeps a reference, so the group must outlive the listener's use.
    explicit ReadingListener(ORV3UserPreferences& group) : mGroup(group) {}
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kORVUserMessage || (code != kORVUserFactureAdded && code != kORVUserFactureDeleted))
            return;
        const auto* change = static_cast<ORVUserFactureChange*>(data);
        Facture stored;
        read.push_back(mGroup.GetFacture(change->number, &stored) ? Text(stored.header.libelle) : "");
        // Records the count as it stands during the announcement, which fixes the order of
        // counting and announcing.
        counts.push_back(mGroup.GetNbOfFactures());
    }
    std::vector<std::string> read;
    std::vector<unsigned> counts;

private:
    ORV3UserPreferences& mGroup;
};

TEST_F(UserInvoices, ListenersFindTheInvoiceStoredWhenAddedAndStillThereWhenDeleted)
{
    auto group = NewGroup();
    ReadingListener listener(*group);
    group->AddListener(&listener, false);
    const unsigned a = Add(*group, MakeFacture(2, false, false, "A"));
    group->DeleteFacture(a);
    EXPECT_EQ(listener.read, (std::vector<std::string>{"A", "A"}));
    // One both times: an addition is counted before it is announced, a deletion only afterwards.
    EXPECT_EQ(listener.counts, (std::vector<unsigned>{1, 1}));
    Facture gone;
    EXPECT_THROW(group->GetFacture(a, &gone), CPException) << "erased once announced";
    EXPECT_EQ(0u, group->GetNbOfFactures());
    // The listener was declared after the group and is destroyed before it, so it is taken off the
    // group first.
    group->RemoveListener(&listener);
}

TEST_F(UserInvoices, PositionsNotOfALiveInvoiceAreRefusedUntouched)
{
    auto group = NewGroup();
    const unsigned a = Add(*group, MakeFacture(1, false, false, "A"));
    const unsigned gone = Add(*group, MakeFacture(1, false, false, "B"));
    group->DeleteFacture(gone);
    // The file and live area are captured after the deletion, so any later difference comes from a
    // refused call.
    const Fork before = ReadFile(groupFile.GetPath());
    const std::vector<std::uint8_t> live = group->GetLiveArea();
    announced.heard.clear();

    // In turn: the file's start, a position that starts no invoice, one byte off a header, a live
    // block of another type, and a position past the six blocks stored.
    const unsigned bad[] = {0, 100, a + 1, a + kUserDataBlocSize /* its billing block */, a + 10 * kUserDataBlocSize};
    for (const unsigned position : bad) {
        Facture facture = MakeFacture(1, false, false);
        FactureHeader header;
        // A call that returns normally is a failure too, and the exception must carry error 1.
        // Naming the call and position tells which of the twenty combinations broke.
        const auto expectRefused = [&](auto&& call, const char* what) {
            try {
                call();
                ADD_FAILURE() << what << " " << position;
            } catch (const CPException& e) {
                EXPECT_EQ(1, e.GetError()) << what << " " << position;
            }
        };
        expectRefused([&] { group->GetFacture(position, &facture); }, "read");
        expectRefused([&] { group->GetFacture(position, &header); }, "header");
        expectRefused([&] { group->ModifyFacture(position, facture); }, "modify");
        expectRefused([&] { group->DeleteFacture(position); }, "delete");
    }
    // A freed invoice is not read or changed as if it lived.
    Facture facture = MakeFacture(1, false, false);
    // Deleting is left out for the freed position, because a second deletion is accepted silently
    // rather than refused.
    EXPECT_THROW(group->GetFacture(gone, &facture), CPException);
    EXPECT_THROW(group->ModifyFacture(gone, facture, facture), CPException);

    EXPECT_EQ(before, ReadFile(groupFile.GetPath()));
    EXPECT_EQ(live, group->GetLiveArea());
    EXPECT_TRUE(announced.heard.empty());
}

TEST_F(UserInvoices, DeletedInvoiceComesBackAtItsPositionOnlyWhileItsBlockIsFree)
{
    auto group = NewGroup();
    const unsigned a = Add(*group, MakeFacture(2, false, false, "A"));
    Facture old;
    ASSERT_TRUE(group->GetFacture(a, &old));
    group->DeleteFacture(a);

    // A former invoice marked deleted, with a new one that is not, asks the store to bring the
    // invoice back at this position.
    Facture gone = old;
    gone.header.header.deleted = 1;
    Facture again = old;
    group->ModifyFacture(a, gone, again);
    Facture back;
    ASSERT_TRUE(group->GetFacture(a, &back));
    EXPECT_EQ(+old.header.header.dataID, +back.header.header.dataID);
    EXPECT_EQ((std::vector<std::string>{"A 1", "A 2"}), Lines(back));
    EXPECT_EQ(1u, group->GetNbOfFactures());

    // Removed through a change, then its block taken by another invoice.
    Facture removed = back;
    removed.header.header.deleted = 1;
    // The reverse case: a live former invoice and a new one marked deleted remove it, and the
    // count drops to 0.
    group->ModifyFacture(a, back, removed);
    EXPECT_EQ(0u, group->GetNbOfFactures());
    // B needs three of the four freed blocks and takes the lowest for its header, which is
    // position a.
    EXPECT_EQ(a, Add(*group, MakeFacture(1, false, false, "B")));
    // The same call succeeded above while the block was free. Now it must throw, or it would
    // overwrite B.
    EXPECT_THROW(group->ModifyFacture(a, gone, again), CPException);
    ASSERT_TRUE(group->GetFacture(a, &back));
    EXPECT_EQ("B", Text(back.header.libelle));
}

TEST_F(UserInvoices, NoteOfADeletedInvoiceGoesWithIt)
{
    auto group = NewGroup();
    Facture facture = MakeFacture(1, false, false);
    // The header's note number is the id of the resource that holds the text, so both must be 12
    // for the deletion to find it.
    facture.header.note = 12;
    const unsigned a = Add(*group, facture);
    const std::uint8_t text[] = {'n', 'o', 't', 'e'};
    // The name is a length-prefixed string: 4, then its four characters.
    unsigned char name[] = {4, 'n', 'o', 't', 'e'};
    group->GetSmallNotesText().WriteResource(12, name, const_cast<std::uint8_t*>(text), sizeof text);
    ASSERT_TRUE(group->GetSmallNotesText().ResourceExists(12));
    group->DeleteFacture(a);
    EXPECT_FALSE(group->GetSmallNotesText().ResourceExists(12));
}

TEST(UserInvoiceAnnouncements, GroupWithoutAStoreOnlyAnnounces)
{
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    FactureAnnouncements announced;
    group.AddListener(&announced, false);
    group.invoices[8] = MakeFacture(2, false, false, "A");

    group.DeleteFacture(9);  // no such invoice: nothing
    group.DeleteFacture(8);
    Facture added = MakeFacture(1, false, false, "B");
    // Without a store nothing assigns a position, so the caller's 12 is announced as it stands.
    unsigned position = 12;
    group.AddFacture(added, &position, false);
    Facture changed = MakeFacture(3, false, false, "C");
    // The qualified name runs the base class's three-argument form directly. Invoice 8 is still in
    // the map, as its deletion was only announced, so "A" is the former label.
    group.ORVUserPreferences::ModifyFacture(8, group.invoices[8], changed);

    ASSERT_EQ(3u, announced.heard.size());
    EXPECT_EQ(kORVUserFactureDeleted, announced.heard[0].code);
    EXPECT_EQ(8u, announced.heard[0].number);
    EXPECT_EQ(2u, announced.heard[0].lines);
    EXPECT_EQ(kORVUserFactureAdded, announced.heard[1].code);
    EXPECT_EQ(12u, announced.heard[1].number);
    EXPECT_EQ("B", announced.heard[1].facture);
    EXPECT_EQ(kORVUserFactureModified, announced.heard[2].code);
    EXPECT_EQ("A", announced.heard[2].facture);
    EXPECT_EQ("C", announced.heard[2].newFacture);
    // The one entry is invoice 8: the deletion did not remove it and the addition did not put B
    // beside it.
    EXPECT_EQ(1u, group.invoices.size());  // announcing stores nothing
}

}  // namespace
