// The account-group file: its header block, opening, scanning, repair,
// conversion of the older kind, side files, password and closing.

#include "tests/app/files/UserFileTestSupport.h"

#include "app/files/ORVUserJournal.h"
#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVUserModule.h"
#include "app/group/document/ORVUserServices.h"
#include "framework/core/CPException.h"
#include "system/Calendar.h"
#include "system/FileSystem.h"
#include "system/PasswordHash.h"
#include "tests/system/FaultyFileAccess.h"
#include "tests/app/application/ORVRecordingSmallNoteWindows.h"
#include "tests/app/files/ScriptWaitTestSupport.h"

namespace {

// Header fields compared across a close and a reopening: all but the date
// of the last write.
void ExpectSameHeader(const ORVProUserPrefs& a, const ORVProUserPrefs& b)
{
    // Both headers are copied so that the date can be set to zero without touching the caller's
    // records. The comparison stops at kUserHeaderWrittenSize, the part of the record that is
    // stored.
    ORVProUserPrefs left = a, right = b;
    left.header.modification = right.header.modification = 0;
    EXPECT_EQ(0, std::memcmp(&left, &right, kUserHeaderWrittenSize));
}

// The expected bytes are written out by hand because a round trip alone would still pass if
// encoding and decoding changed in the same way. A failure here means that files already on disk
// would be read differently.
TEST(UserFileFormat, DefaultHeaderBlockHasTheStoredBytes)
{
    ORVInstallApplicationStringTable();  // the colour names
    ORVProUserPrefs header;
    // Four different bytes make the byte order visible: the creation date must be stored as 1, 2,
    // 3, 4 from offset 6, after the four marker bytes, the type and the deleted flag.
    header.header.creation = header.header.modification = 0x01020304;
    const ORV3UserHeaderBloc bloc = ORV3UserHeaderBloc::From(header);
    const std::uint8_t* b = bloc.bytes;
    // The colour items take 28 bytes each, 22 for the name with its length byte first and 6 for
    // the three colour components. Item 1 therefore starts at 314 + 28 = 342 and its colour at 342
    // + 22 = 364.
    const struct {
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {0, {0xA5, 0xB1, 0xC9, 0x1D, 1, 0, 1, 2, 3, 4}},  // marker, type 1, not deleted, creation
        {18, {0, 9, 9, 0}},                               // versions
        {48, {1, 0}},                                     // crypt
        {306, {0, 2, 0, 1, 0, 30, 0, 10}},                // decimals, thousands, toolbar and its place
        {314 + 28, {7, 'D', 0x8E, 'p', 'e', 'n', 's', 'e'}},
        {314 + 28 + 22, {0x99, 0x99, 0, 0, 0, 0}},  // "Dépense" 39321, 0, 0
        {1210, {1, 1, 0, 5, 0, 0, 1}},              // separators, decimals, listing
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bytes, std::vector<std::uint8_t>(b + c.offset, b + c.offset + c.bytes.size())) << c.offset;
    // The block is longer than the record stored in it; the rest must be zero, so that no stray
    // memory reaches the file and two writes of the same header give the same bytes.
    for (std::size_t i = kUserHeaderWrittenSize; i < kUserHeaderBlocSize; ++i)
        ASSERT_EQ(0, b[i]) << i;

    // Decoding must give back the host's form of the record. The header is compared as it was
    // before From, which works on it through a const reference.
    const ORVProUserPrefs back = bloc.ToRecord();
    EXPECT_EQ(0, std::memcmp(&back, &header, kUserHeaderWrittenSize));
}

TEST(UserFileFormat, ItemBlockPrefixRoundTripsInBothByteOrders)
{
    // The file's own order is tried beside a little-endian one, so the swapping code runs in one
    // of the two rounds whatever the order of the host.
    const CPDataEncoding orders[] = {ORVUserFileEncoding(),
                                     CPDataEncoding(kCPLittleEndianIntegers, kCPMacRomanStrings, kCP1904Dates)};
    for (const CPDataEncoding& order : orders) {
        ORV3UserDataItemBloc item;
        item.header = UserDataHeader(kLigneFactureData);
        item.header.dataID = 0x0A0B0C0D;
        item.facture = 0x11223344;
        // Encode works in place, so a copy is encoded and the untouched item is kept for the
        // comparison after Decode.
        ORV3UserDataItemBloc stored = item;
        stored.Encode(order);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&stored);
        const bool big = order.fIntegerEncoding == kCPBigEndianIntegers;
        // The invoice number follows the 18-byte data header. Of 0x11223344, byte 18 holds 0x11
        // when the high byte comes first and 0x44 when the low byte does; the id at byte 14 is
        // checked in the same way.
        EXPECT_EQ(big ? 0x11 : 0x44, bytes[18]);
        EXPECT_EQ(big ? 0x0A : 0x0D, bytes[14]);
        // The marker is swapped as a 32-bit integer too: its 0xA5 is the first byte in big-endian
        // order and the fourth in little-endian order.
        EXPECT_EQ(0xA5, big ? bytes[0] : bytes[3]);
        stored.Decode(order);
        EXPECT_EQ(0, std::memcmp(&stored, &item, sizeof item));
    }
}

using UserFileOpening = UserFileTest;

TEST_F(UserFileOpening, NewGroupIsOneHeaderBlockOfDefaults)
{
    auto group = Open(groupFile, true);
    Close(group);
    const Fork data = ReadFile(groupFile.GetPath());
    // A new group has no data blocks, so the file is exactly the header block.
    ASSERT_EQ(2048u, data.size());
    EXPECT_EQ(Fork({0xA5, 0xB1, 0xC9, 0x1D, 1}), Fork(data.begin(), data.begin() + 5));
    const ORVProUserPrefs header = HeaderOnDisk(groupFile);
    EXPECT_EQ(0, +header.fileVersion);
    EXPECT_EQ(9, +header.creatorAppVersion);
    EXPECT_EQ(9, +header.modificationAppVersion);
    EXPECT_EQ(1, +header.crypt);
    EXPECT_EQ(2, +header.display.decimales);
    EXPECT_EQ(1, +header.reload);
    // 39321 is 0x9999, the red of item 1 whose stored bytes the format test checks at offset 364.
    EXPECT_EQ(39321, +header.display.colors.items[1].color.red);
    EXPECT_EQ(0, +header.display.colors.items[1].color.green);
    EXPECT_EQ(0, +header.display.colors.items[1].color.blue);
    EXPECT_EQ(0u, +header.nbOfFactures);
    EXPECT_EQ(kUserFileType, FileTypeCode(groupFile.GetPath()));
    // The undo journal must be gone after a completed closing; one left behind would be there for
    // the next opening to undo.
    EXPECT_FALSE(std::filesystem::exists(ORVUserJournal::JournalOf(groupFile).GetPath()));

    group = Open(groupFile);  // opens as it was made, without a question
    EXPECT_TRUE(Shown().empty());
}

// Three live invoice headers by count; the blocks hold two live ones, one
// without an id, one deleted and their items.
Fork DamagedCount(std::uint32_t count)
{
    ORVProUserPrefs header;
    header.nbOfFactures = count;
    header.autoIncrement = 9;
    // Only the blocks with ids 1 and 5 count as live invoices: id 0 is no id, 3 is deleted, and 2
    // and 4 are of other types. The right count is therefore 2, whatever number the header claims.
    return UserFileTest::Concat({HeaderBlock(header), UserBlock(kFactureHeaderData, 1),
                                 UserBlock(kFactureFacturationData, 2), UserBlock(kFactureHeaderData, 0),
                                 UserBlock(kFactureHeaderData, 3, true), UserBlock(kLigneFactureData, 4),
                                 UserBlock(kFactureHeaderData, 5)});
}

TEST_F(UserFileOpening, WrongInvoiceCountIsRepairedOnlyWhenTheUserAgrees)
{
    WriteGroupFile(groupFile, DamagedCount(3));
    // Both forks are kept, because a declined repair must leave the resources as untouched as the
    // data.
    const Fork data = ReadFile(groupFile.GetPath());
    const Fork resources = ReadFile(ResourceForkPath(groupFile.GetPath()));

    dialogs.answers = {false};
    try {
        Open(groupFile);
        FAIL() << "a declined repair opens nothing";
    } catch (const CPException& e) {
        // Error 0 tells a refusal by the user from a failure of the file or the disk, which
        // carries a code of its own.
        EXPECT_EQ(0, e.GetError());
    }
    // The message is in Mac Roman, where 0x8E is an acute e; the comparison is made on those
    // bytes, not on UTF-8.
    ASSERT_EQ(Shown(), std::vector<std::string>{"Le groupe de comptes Pro est endommag\x8E, le r\x8Eparer ?"});
    EXPECT_EQ(data, ReadFile(groupFile.GetPath()));
    EXPECT_EQ(resources, ReadFile(ResourceForkPath(groupFile.GetPath())));

    dialogs.answers = {true};
    // This second opening also shows that the declined one let go of the file, since a group still
    // held would be refused with -54.
    auto group = Open(groupFile);
    EXPECT_EQ(2u, +group->GetHeader().nbOfFactures);
    // The disk is read while the group is still open: the corrected count is written during the
    // opening and does not wait for the closing.
    EXPECT_EQ(2u, +HeaderOnDisk(groupFile).nbOfFactures);
    EXPECT_EQ(data.size(), ReadFile(groupFile.GetPath()).size());  // the blocks stay
}

TEST_F(UserFileOpening, CountOfZeroIsSetUnasked)
{
    // The blocks are the same as in the repair test, but a count of 0 is filled in without a
    // question where a wrong count of 3 asks for one.
    WriteGroupFile(groupFile, DamagedCount(0));
    auto group = Open(groupFile);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(2u, +HeaderOnDisk(groupFile).nbOfFactures);
}

TEST_F(UserFileOpening, UnreadableBlocksRefuseTheFileUntouched)
{
    // The marker's first byte is enough to spoil it; the rest of the block stays valid, so the
    // refusal can come from nothing else.
    Fork badMarker = UserBlock(kFactureHeaderData, 1);
    badMarker[0] = 0;
    const struct {
        const char* what;
        Fork block;
    } cases[] = {{"marker", badMarker}, {"type 0", UserBlock(0, 1)}, {"type 8", UserBlock(8, 1)}};
    for (const auto& c : cases) {
        // A good block stands before the bad one, so the scan has to go past the first block to
        // find the fault. Each round rewrites the whole data fork, which keeps the cases
        // independent.
        WriteGroupFile(groupFile, Concat({HeaderBlock(ORVProUserPrefs()), UserBlock(kFactureHeaderData, 1), c.block}));
        const Fork before = ReadFile(groupFile.GetPath());
        try {
            Open(groupFile);
            ADD_FAILURE() << c.what;
        } catch (CPException& e) {
            // The error text is a Pascal string, its length in the first byte and its characters
            // after it. In Mac Roman 0x8F is a grave e.
            EXPECT_EQ("Probl\x8Fme de lecture du groupe de comptes Pro !",
                      std::string(reinterpret_cast<char*>(e.GetErrorStr() + 1), e.GetErrorStr()[0]))
                << c.what;
        }
        EXPECT_EQ(before, ReadFile(groupFile.GetPath())) << c.what;
    }
}

TEST_F(UserFileOpening, OtherFileVersionIsRefused)
{
    ORVProUserPrefs header;
    // New groups are written with version 0, so 1 is the nearest value that must be turned away.
    // The rest of the header is valid, and the file must stay byte for byte the same.
    header.fileVersion = 1;
    WriteGroupFile(groupFile, HeaderBlock(header));
    const Fork before = ReadFile(groupFile.GetPath());
    EXPECT_THROW(Open(groupFile), CPException);
    EXPECT_EQ(before, ReadFile(groupFile.GetPath()));
}

TEST_F(UserFileOpening, EndBlockCutsTheLiveAreaAndKeepsTheCutBytes)
{
    ORVProUserPrefs header;
    // The count covers the one invoice before the end block. Invoices 7 and 9 lie after it and
    // must not be counted; if they were, the count would be 3 and the repair question would
    // appear.
    header.nbOfFactures = 1;
    const Fork tail = Concat({UserBlock(kUserEndOfData, 0), UserBlock(kFactureHeaderData, 7),
                              UserBlock(kLigneFactureData, 8), UserBlock(kFactureHeaderData, 9)});
    WriteGroupFile(groupFile, Concat({HeaderBlock(header), UserBlock(kFactureHeaderData, 1),
                                      UserBlock(kFactureFacturationData, 2), tail}));
    auto group = Open(groupFile);
    EXPECT_TRUE(Shown().empty());
    ASSERT_EQ(1u, dialogs.progress.size());
    EXPECT_EQ("Ouverture du groupe de comptes...", dialogs.progress[0].message);
    EXPECT_EQ(100, dialogs.progress[0].values.back());
    // Two blocks of 352 bytes stay live, 704 in all, so the file measures 2048 + 704 = 2752 bytes.
    // It is already cut while the group is open.
    EXPECT_EQ(2u * kUserDataBlocSize, group->GetLiveArea().size());
    EXPECT_EQ(2048u + 2 * kUserDataBlocSize, ReadFile(groupFile.GetPath()).size());
    // The backup holds the whole tail, the end block included, so that appending it to the cut
    // file would give back the original bytes.
    EXPECT_EQ(tail, ReadFile(ORV3UserPreferences::CutBackupOf(groupFile).GetPath()));
    EXPECT_EQ(1u, +HeaderOnDisk(groupFile).nbOfFactures);
}

TEST_F(UserFileOpening, TornLastBlockIsCutAfterTheQuestionWithABackup)
{
    ORVProUserPrefs header;
    header.nbOfFactures = 1;
    // 100 bytes are less than a 352-byte block. The invoice count is right here, so the one
    // question shown comes from the torn tail and not from the count.
    const Fork torn(100, 0xEE);
    WriteGroupFile(groupFile, Concat({HeaderBlock(header), UserBlock(kFactureHeaderData, 1), torn}));
    dialogs.answers = {true};
    auto group = Open(groupFile);
    EXPECT_EQ(1u, Shown().size());
    EXPECT_EQ(2048u + kUserDataBlocSize, ReadFile(groupFile.GetPath()).size());
    EXPECT_EQ(torn, ReadFile(ORV3UserPreferences::CutBackupOf(groupFile).GetPath()));
}

TEST_F(UserFileOpening, HistoryAreaLongerThanTheFileIsRefused)
{
    ORVProUserPrefs header;
    // The offset is the length of the history area that follows the header. It claims 3 * 352 =
    // 1056 bytes where the file has a single block of 352.
    header.historiqueOffset = 3 * kUserDataBlocSize;
    WriteGroupFile(groupFile, Concat({HeaderBlock(header), UserBlock(kFactureHeaderData, 1)}));
    EXPECT_THROW(Open(groupFile), CPException);
}

TEST_F(UserFileOpening, HeaderWithoutDecimalsKeepsEveryFieldThroughCloseAndReopen)
{
    ORVProUserPrefs header;
    // The three dates are above 2147483647, so they would turn negative or be damaged if any step
    // treated them as signed 32-bit numbers.
    header.header.creation = 3000000000u;
    header.creatorAppVersion = 7;
    header.autoIncrement = 0x01020304;
    header.historiqueDate = 3100000000u;
    header.historiqueOffset = kUserDataBlocSize;
    header.lastReloadDate = 3200000000u;
    header.mark = 0xCAFEBABE;
    // Zero decimals is a real setting and must not be taken for a missing one and replaced by the
    // default of 2.
    header.display.decimales = 0;
    header.display.milliers = 1;
    header.display.showToolBar = 0;
    header.display.toolBarPos = Point{-3, 700};
    header.display.colors.items[5].color = RGBColor{1, 2, 3};
    header.display.titresQtyDecimals = 3;
    header.display.resultDecimals = 2;
    header.display.linesListing = 0;
    // The history area is one block long and takes in the only invoice. The live count stays 0,
    // which agrees with the header, so the opening has nothing to repair.
    WriteGroupFile(groupFile, Concat({HeaderBlock(header), UserBlock(kFactureHeaderData, 1)}));

    auto group = Open(groupFile);
    ORVProUserPrefs expected = header;
    // The opening stamps the application's version, 9, as the last to modify the file, while the
    // creator's version stays 7.
    expected.modificationAppVersion = 9;
    ExpectSameHeader(expected, group->GetHeader());
    EXPECT_EQ(3100000000u, group->GetHistoriqueDate());
    EXPECT_TRUE(group->GetLiveArea().empty());  // the only block is history
    Close(group);
    // The first comparison covers reading the header, this one also writing it: a field lost in
    // the closing would show only after the reopening.
    group = Open(groupFile);
    ExpectSameHeader(expected, group->GetHeader());
}

TEST_F(UserFileOpening, HeaderInHostOrderOpensToo)
{
    ORVProUserPrefs header;
    header.display.decimales = 3;
    header.autoIncrement = 12;
    header.header.type = kUserHeaderData;
    Fork block(kUserHeaderBlocSize, 0);
    // HeaderBlock would store the fields in the file's order, so the record is copied raw. On a
    // little-endian host this gives a header with every number reversed, the marker included.
    std::memcpy(block.data(), &header, kUserHeaderWrittenSize);  // as the host holds it
    WriteGroupFile(groupFile, block);
    auto group = Open(groupFile);
    EXPECT_EQ(3, group->GetDecimals());
    EXPECT_EQ(12u, +group->GetHeader().autoIncrement);
    Close(group);
    // HeaderOnDisk decodes in the file's own order, so reading 3 here proves that the closing
    // rewrote the header in that order.
    EXPECT_EQ(3, +HeaderOnDisk(groupFile).display.decimales);  // written back big-endian
    EXPECT_FALSE(std::filesystem::exists(ORV3UserPreferences::ConversionBackupOf(groupFile).GetPath()));
}

TEST_F(UserFileOpening, SecondOpeningOfAGroupIsRefused)
{
    auto group = Open(groupFile, true);
    try {
        Open(groupFile);
        FAIL();
    } catch (const CPException& e) {
        // -54 is the classic Mac OS code for a permission error when a file is opened. The first
        // group must still be alive at this point, since its hold on the file causes the refusal.
        EXPECT_EQ(-54, e.GetError());
    }
}

// A group opened only to be looked at writes nothing but its header's
// modification date, in place: no journal beside it, no sync.
TEST_F(UserFileOpening, AGroupOnlyLookedAtWritesItsDateInPlaceWithoutASync)
{
    auto group = Open(groupFile, true);
    Close(group);
    const Fork before = ReadFile(groupFile.GetPath());
    // The clock moves one hour past the stored date, so a date that was not rewritten cannot pass
    // for a new one. The clock counts Unix seconds, hence the conversion from the file's dates.
    const CPDate later = HeaderOnDisk(groupFile).header.modification + 3600;
    SetClockForTesting(CPDateToUnixSeconds(later));
    {
        FileFaultsScope counting;
        group = Open(groupFile);
        EXPECT_FALSE(std::filesystem::exists(ORVUserJournal::JournalOf(groupFile).GetPath()));
        Close(group);
        // The count is read inside the scope, after the closing, and so covers both the opening
        // and the closing.
        EXPECT_EQ(0, counting.Syncs());
    }
    SetClockForTesting(std::nullopt);
    EXPECT_EQ(later, +HeaderOnDisk(groupFile).header.modification);
    Fork after = ReadFile(groupFile.GetPath());
    ASSERT_EQ(before.size(), after.size());
    constexpr std::size_t at = offsetof(UserDataHeader, modification);
    // The old date is put back over the new one, four bytes at offset 10, so the comparison that
    // follows shows that no other byte of the file changed.
    std::copy(before.begin() + at, before.begin() + at + sizeof(CPDate), after.begin() + at);
    EXPECT_EQ(before, after);
}

TEST_F(UserFileOpening, ClosingWaitsForNoScriptAndWritesOnce)
{
    auto group = Open(groupFile, true);
    group->SetDecimals(4);
    // The setter changes the group in memory alone: the disk keeps the default of 2 until the
    // closing writes 4.
    EXPECT_EQ(2, +HeaderOnDisk(groupFile).display.decimales);
    Close(group);
    EXPECT_EQ(4, +HeaderOnDisk(groupFile).display.decimales);
}

TEST_F(UserFileOpening, CloseWhileAScriptWaitsIsRefusedAndTheGroupStaysOpen)
{
    auto group = Open(groupFile, true);
    group->SetDecimals(3);
    // Taken after SetDecimals, while the new value is still unsaved: a closing that went part of
    // the way would write it and change these bytes.
    const Fork open = ReadFile(groupFile.GetPath());

    const std::vector<bool> closed = CloseAttemptsDuringScriptWait([&] { return group->CloseFile(); });

    // The single attempt returns false instead of throwing, so the caller can keep the group and
    // close it later, as the test then does.
    EXPECT_EQ(std::vector<bool>{false}, closed);
    EXPECT_EQ(open, ReadFile(groupFile.GetPath()));  // nothing of the closing written
    group->SetDecimals(4);                           // still open
    Close(group);
    EXPECT_EQ(4, +HeaderOnDisk(groupFile).display.decimales);
}

// A module of the group that counts its endings; the group deletes it
// with its other dependants.
class EndingModule : public ORVUserModule {
public:
    EndingModule(ORVUserPreferences& group, int& endings) : ORVUserModule(group, 3, 2000), mEndings(endings) {}
    unsigned int GetModuleType() const override { return 'eSol'; }
    void ModuleEnding() override { ++mEndings; }

private:
    // The counter belongs to the test and must outlive the module, since it is read after the
    // group has deleted the module.
    int& mEndings;
};

// The closing ends the modules while the group can still be written; a
// group deleted without it (a refused or a let-go one) is left as the disk
// holds it, its modules gone without a word.
TEST_F(UserFileOpening, OnlyTheClosingEndsTheModulesOfTheGroup)
{
    // The flag serves as isNew as well. The closed round comes first and makes the file, which the
    // unclosed round then opens; in the other order there would be no file to open.
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "deleted unclosed");
        auto group = Open(groupFile, closed);
        int endings = 0;
        new EndingModule(*group, endings);
        if (closed)
            Close(group);
        else
            group.reset();
        EXPECT_EQ(endings, closed ? 1 : 0);
    }
}

// An open note of the group hands its text as the closing begins; a group
// deleted without its closing lets the window go unsaved.
TEST_F(UserFileOpening, OnlyTheClosingHasTheGroupsOpenNotesHandTheirText)
{
    // Declared before the group, so that the recorder is still there when a group deleted without
    // closing takes its windows down.
    ORVRecordingSmallNoteWindows notes;
    ORVRecordingSmallNoteWindows::Scope notesScope(notes);
    ORVContainer* const previous = gContainer;
    gContainer = container.get();
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "deleted unclosed");
        auto group = Open(groupFile, closed);
        CPText text;
        ORVSmallNoteInfos infos;
        unsigned long reference = 0;
        // The reference returned here names the window, and is what the recorder lists as closed
        // or killed.
        ASSERT_TRUE(
            container->NewSmallNote(*group, kORVNoteFacture, 30, 0, 0, PStr("Facture").bytes, text, infos, &reference));
        if (closed)
            Close(group);
        else
            group.reset();
        // The window goes in both rounds; the two lists tell whether it was asked for its text
        // first (closed) or simply dropped (killed).
        EXPECT_TRUE(notes.windows.empty());
        EXPECT_EQ(notes.closed, closed ? std::vector<unsigned long>{reference} : std::vector<unsigned long>{});
        EXPECT_EQ(notes.killed, closed ? std::vector<unsigned long>{} : std::vector<unsigned long>{reference});
        // The recorder lives through both rounds, so its lists are emptied or the first round's
        // reference would show up in the second.
        notes.closed.clear();
        notes.killed.clear();
    }
    gContainer = previous;
}

TEST_F(UserFileOpening, ApplicationClosingRunsTheCloseStep)
{
    auto group = Open(groupFile, true);
    group->SetDecimals(1);
    // release gives the ownership up: the container deletes the group and sets the pointer to
    // null. Keeping it in the unique_ptr would delete it twice.
    ORVUserInterface* closing = &group.release()->AsUserDocument();
    container->CloseUserPreferences(&closing);
    EXPECT_EQ(nullptr, closing);
    EXPECT_EQ(1, +HeaderOnDisk(groupFile).display.decimales);
    group = Open(groupFile);  // the lock went with the group
}

using UserFileConversion = UserFileTest;

TEST_F(UserFileConversion, ShortOldFileIsConvertedWithDefaultsAndABackup)
{
    const CPFileSpec oldFile(root / "Ancien");
    ORVStdUserPrefs display;
    display.decimales = 3;
    display.colors.items[0].color = RGBColor{7, 8, 9};
    display.Encode(ORVUserFileEncoding());
    // The record is encoded in place first, then only its first 500 bytes become the file, so the
    // fields past that point have no stored value.
    Fork data(reinterpret_cast<std::uint8_t*>(&display), reinterpret_cast<std::uint8_t*>(&display) + 500);
    for (std::size_t i = 300; i < data.size(); ++i)
        data[i] = 0x55;  // what the file holds there differs from the defaults
    WriteGroupFile(oldFile, data);
    // The recorded type marks the file as one of the older kind; these bytes carry no marker and
    // no header block of the present form.
    ASSERT_EQ(0, SetFileTypeCode(oldFile.GetPath(), kOldUserFileType));

    auto group = Open(oldFile);
    EXPECT_EQ(3, group->GetDecimals());
    EXPECT_EQ(ORVStdUserPrefs().titresQtyDecimals, group->GetTitresQtyDecimals());  // beyond the file: default
    EXPECT_EQ(7, +group->GetHeader().display.colors.items[0].color.red);
    EXPECT_EQ(1, +group->GetHeader().reload);
    EXPECT_EQ(data, ReadFile(ORV3UserPreferences::ConversionBackupOf(oldFile).GetPath()));
    // The older record becomes a full header block with no data blocks after it, whatever the
    // length of the old file.
    EXPECT_EQ(2048u, ReadFile(oldFile.GetPath()).size());
    EXPECT_EQ(kUserFileType, FileTypeCode(oldFile.GetPath()));
    Close(group);

    // An invoice added since must survive: no second conversion.
    Fork now = ReadFile(oldFile.GetPath());
    ORV3UserHeaderBloc bloc{};
    std::memcpy(bloc.bytes, now.data(), sizeof bloc.bytes);
    ORVProUserPrefs header = bloc.ToRecord();
    header.nbOfFactures = 1;
    WriteFork(oldFile, Concat({HeaderBlock(header), UserBlock(kFactureHeaderData, 1)}));
    // The type says old while the bytes are already in the present form. The bytes must win:
    // converting again would reduce the file to a bare header and lose the invoice.
    ASSERT_EQ(0, SetFileTypeCode(oldFile.GetPath(), kOldUserFileType));  // even recorded as old
    group = Open(oldFile);
    FactureHeader invoice;
    unsigned position = 0;
    ASSERT_TRUE(group->GetFirstFacture(&invoice, &position));
    // Positions count from the start of the file, so the first block lies right after the
    // 2048-byte header.
    EXPECT_EQ(2048u, position);
    EXPECT_EQ(3, group->GetDecimals());
    EXPECT_EQ(1u, +group->GetHeader().nbOfFactures);
}

TEST_F(UserFileOpening, ArticlesGoToTheirSideFile)
{
    const CPFileSpec articles(root / "Articles.rsrc");
    // The side file is there before the group opens, and the group then keeps its articles in it.
    CMacFileStream(articles).CreateResourcesFile(true);
    auto group = Open(groupFile, true);
    Article article;
    unsigned char name[] = "\x05Stylo";
    group->GetArticles().AddResource(0, name, &article, sizeof article, nullptr);
    Close(group);

    // Counts the articles by opening the file's resources afresh, once the group is closed, so the
    // result comes from the disk and not from a set held in memory.
    const auto count = [](const CPFileSpec& file) {
        CMacFileStream stream(file);
        MacResourceStorage storage(stream.OpenResources(kCPReadAccess));
        CPResourceSet set(storage, 'ARTI', kCPVariableSize);
        return set.GetResourcesCount();
    };
    EXPECT_EQ(1, count(articles));
    EXPECT_EQ(0, count(groupFile));
}

TEST_F(UserFileOpening, PasswordIsStoredHashedAndChecked)
{
    auto group = Open(groupFile, true);
    unsigned char stored[256] = {0};
    group->SetPassword(false, nullptr);
    EXPECT_FALSE(group->GetPassword(stored));

    unsigned char secret[] = "\x06S\x8Esame";
    group->SetPassword(true, secret);
    ASSERT_TRUE(group->GetPassword(stored));
    EXPECT_TRUE(CPIsHashedPassword(stored));
    // The password was set with a capital S and is checked with a small one: case does not matter,
    // while another last letter is refused.
    EXPECT_TRUE(ORVVerifyComptePassword(reinterpret_cast<const unsigned char*>("\x06s\x8Esame"), stored, 1));
    EXPECT_FALSE(ORVVerifyComptePassword(reinterpret_cast<const unsigned char*>("\x06sesamo"), stored, 1));
    Close(group);

    // Neither answer is right, so the opening ends in an exception and hands no group to the
    // caller.
    dialogs.passwords = {"mauvais", "encore"};
    EXPECT_THROW(Open(groupFile), CPException);
    dialogs.passwords = {"s\x8Esame"};
    group = Open(groupFile);
    ASSERT_TRUE(group->GetPassword(stored));
}

TEST_F(UserFileOpening, AnOlderStoredPasswordIsHashedAgainAtTheNextRightPassword)
{
    const unsigned char typed[] = "\x06s\x8Esame";
    struct Case {
        const char* form;
        // The older hash is stored with the version of the scrambled text, so the version alone
        // cannot tell the two apart; the stored text itself has to.
        CPCryptStringVersion version;
    };
    // An older file's text: a hash made with less work, or the reversible
    // scramble (or the plain text) of the oldest files.
    const Case cases[] = {{"an older hash", kCPCryptScrambled}, {"a scrambled text", kCPCryptScrambled},
                          {"a plain text", kCPCryptPlain}};
    // Reads the password text from the disk on each call, which shows what was really saved and
    // not what an open group holds.
    const auto stored = [&] {
        const ORVProUserPrefs header = HeaderOnDisk(groupFile);
        return std::string(reinterpret_cast<const char*>(header.passWord + 1), header.passWord[0]);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        dialogs.passwords.clear();
        auto group = Open(groupFile, true);
        unsigned char older[256] = {0};
        // 100000 rounds stand for the lesser work; the same password must end up at 600000 after a
        // right answer.
        if (std::string(c.form) == "an older hash")
            ASSERT_TRUE(ORVHashComptePassword(typed, 100000, older));
        else
            CPCryptString(typed, c.version, older);
        // Puts the older text in as it is. SetPassword would hash it in the present form and leave
        // nothing to bring up to date.
        group->SetStoredPassword(true, older, c.version);
        Close(group);
        const std::string before = stored();
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(older + 1), older[0]), before);

        dialogs.passwords = {"mauvais", "encore"};
        EXPECT_THROW(Open(groupFile), CPException);
        EXPECT_EQ(before, stored()) << "a wrong answer changes nothing";

        dialogs.passwords = {"S\x8Esame"};
        group = Open(groupFile);
        EXPECT_EQ(600000u, PasswordHashIterations(stored()));
        // The hash answers to "sesame" although an accented word with a capital was typed: case
        // and accent are both taken off before hashing.
        EXPECT_TRUE(VerifyPasswordHash("sesame", stored()));
        Close(group);
        dialogs.passwords = {"s\x8Esame"};
        group = Open(groupFile);
        EXPECT_EQ(600000u, PasswordHashIterations(stored()));
        // The file serves the next round too, so the password is removed; otherwise that round's
        // first opening would ask for one with no answer ready.
        group->SetStoredPassword(false, nullptr, kCPCryptScrambled);
        Close(group);
    }
}

// The group's services, the copy of a group of no file left out: the group
// file copies itself through its own copy maker.
class CopyServices : public ORVUserServices {
public:
    std::unique_ptr<ORVUserTotaux> MakeUserTotaux(ORVUserPreferences&) override { return nullptr; }
    void CheckBareme(ORVUserPreferences&, bool) override {}
    bool SetNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override
    {
        return false;
    }
    bool GetNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override
    {
        return false;
    }
    void ClearNote(ORVUserPreferences&, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void CopyUserPrefs(ORVUserPreferences&, ORVUserPreferences&, CPDialDialog*, long) override
    {
        // Reaching this call means that the copy went through the services instead of the group
        // file's own code, so it fails the test at once.
        ADD_FAILURE() << "the group file copied itself as a group of no file";
    }
    bool FactureToOperation(ORVUserPreferences&, Facture&, ORVGroupCompteInterface&, unsigned*, OpStatus, bool, bool,
                            double) override
    {
        ADD_FAILURE() << "the group file booked a document";
        return false;
    }
};

class UserFileCopy : public UserFileTest {
protected:
    void SetUp() override
    {
        UserFileTest::SetUp();
        // Installing the services returns those in place before. TearDown puts them back, since
        // these belong to the fixture and would otherwise be used after it is gone.
        mPrevious = ORVSetUserServices(&services);
    }
    void TearDown() override
    {
        ORVSetUserServices(mPrevious);
        UserFileTest::TearDown();
    }
    // Names in the folder that a copy must not leave behind.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            const std::string name = entry.path().filename().string();
            // Temporary files and journals are known by a part of their names. An empty result
            // after a copy, finished or failed, shows that it cleaned up after itself.
            if (name.find(".tmp-") != std::string::npos || name.find(".journal") != std::string::npos)
                names.push_back(name);
        }
        return names;
    }

    CopyServices services;

private:
    ORVUserServices* mPrevious = nullptr;
};

TEST_F(UserFileCopy, CopyReplacesAnExistingFileWhole)
{
    CPFileSpec target(root / "Copie.grp");
    WriteGroupFile(target, Fork{'o', 'l', 'd'});
    auto group = Open(groupFile, true);
    // The change is not saved to the group's own file, so finding 3 in the copy shows that it is
    // made from the open group and not from its file.
    group->SetDecimals(3);
    group->CopyToFile(target, nullptr, 0, false);
    EXPECT_TRUE(Leftovers().empty());
    const ORVProUserPrefs copied = HeaderOnDisk(target);
    EXPECT_EQ(3, +copied.display.decimales);
    EXPECT_EQ(1, +copied.reload);
    // The size is that of a lone header block: nothing of the three old bytes is left in front of
    // it or after it.
    EXPECT_EQ(2048u, ReadFile(target.GetPath()).size());
    Close(group);
    group = Open(target);
    EXPECT_EQ(3, group->GetDecimals());
}

TEST_F(UserFileCopy, FailedCopyLeavesTheTargetAsItWas)
{
    CPFileSpec target(root / "Copie.grp");
    WriteGroupFile(target, Fork{'o', 'l', 'd'});
    auto group = Open(groupFile, true);
    group->SetDecimals(3);
    // A currency the group does not have: refused before anything is
    // written.
    EXPECT_THROW(group->CopyToFile(target, nullptr, ORVDeviseCode("GBP"), false), CPException);
    EXPECT_EQ(Fork({'o', 'l', 'd'}), ReadFile(target.GetPath()));
    EXPECT_TRUE(Leftovers().empty());
    // A disk full half-way through the copy.
    {
        // The disk is reported full at the second write, when the copy has already begun, so this
        // covers the cleaning up that the refused currency never reaches.
        FileFaultsScope full(FileFault::NoSpace, 2);
        EXPECT_THROW(group->CopyToFile(target, nullptr, 0, false), CPException);
        // Without this check the test could pass on an exception from elsewhere, with the disk
        // fault never met.
        EXPECT_TRUE(full.Fired());
    }
    EXPECT_EQ(Fork({'o', 'l', 'd'}), ReadFile(target.GetPath()));
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(UserFileCopy, CopyOntoItselfOrAnOpenGroupIsRefused)
{
    CPFileSpec other(root / "Autre.grp");
    auto otherGroup = Open(other, true);
    auto group = Open(groupFile, true);
    const Fork before = ReadFile(groupFile.GetPath());
    // One target is the group's own file, the other a file held by another open group. Both are
    // refused with the code that a second opening gets, before the group's file is changed.
    for (CPFileSpec* target : {&groupFile, &other}) {
        try {
            group->CopyToFile(*target, nullptr, 0, false);
            ADD_FAILURE() << target->GetUtf8Path();
        } catch (const CPException& e) {
            EXPECT_EQ(-54, e.GetError());
        }
    }
    EXPECT_EQ(before, ReadFile(groupFile.GetPath()));
}

}  // namespace
