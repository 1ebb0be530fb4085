// The notes of the group's invoices and budget cells and the enclosures of
// its invoices, over a real group file: which records are written, when the
// invoice is rewritten ('USER' 18), what a deletion takes with it, and what
// a failure leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application/ORVResourceSets.h"
#include "app/group/business/ORVUserFileSpecAlias.h"
#include "app/group/business/ORVUserNotes.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPText.h"
#include "tests/app/application/ORVRecordingSmallNoteWindows.h"
#include "tests/app/files/UserInvoiceTestSupport.h"
#include "app/group/document/ORVUserServices.h"
#include "tests/app/files/UserFileTestSupport.h"

namespace {

// Forwards the group's notes to the business data, as the program does.
class NoteServices : public ORVUserServices {
public:
    // The services unrelated to notes do nothing here: no totals object is made, and invoices are
    // reported as not turned into operations.
    std::unique_ptr<ORVUserTotaux> MakeUserTotaux(ORVUserPreferences&) override { return nullptr; }
    void CheckBareme(ORVUserPreferences&, bool) override {}
    // An ORVUserNotes is built on the spot for the one call and dropped after it. Whatever a later
    // call finds therefore comes from the group, not from the object that wrote it.
    bool SetNote(ORVUserPreferences& group, std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID,
                 CPText& text, ORVSmallNoteInfos& infos) override
    {
        return ORVUserNotes(group).SetNote(kind, firstID, secondID, text, infos);
    }
    bool GetNote(ORVUserPreferences& group, std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID,
                 CPText& text, ORVSmallNoteInfos& infos) override
    {
        return ORVUserNotes(group).GetNote(kind, firstID, secondID, text, infos);
    }
    // Returns nothing, unlike the two calls above, so a test has to look at the records or the
    // owner to see what was cleared.
    void ClearNote(ORVUserPreferences& group, std::uint32_t kind, std::uint32_t firstID,
                   std::uint32_t secondID) override
    {
        ORVUserNotes(group).ClearNote(kind, firstID, secondID);
    }
    void CopyUserPrefs(ORVUserPreferences&, ORVUserPreferences&, CPDialDialog*, long) override {}
    bool FactureToOperation(ORVUserPreferences&, Facture&, ORVGroupCompteInterface&, unsigned*, OpStatus, bool, bool,
                            double) override
    {
        return false;
    }
};

// Clears first, so that a text reused within a test starts over before its new bytes are set. The
// bytes are stored as given, with no length or terminator added, and the style is left for the
// caller to fill in.
void SetText(CPText& text, const std::string& bytes)
{
    text.Clear();
    text.mText = CPDataToHandle(std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

// Copies the bytes out of the handle, so the result stays valid after the text is cleared or
// replaced.
std::string TextOf(const CPText& text)
{
    const std::vector<unsigned char> bytes = CPHandleToData(text.mText);
    return std::string(bytes.begin(), bytes.end());
}

// The buffer takes a Pascal string, one length byte and up to 255 characters, hence 256 bytes. It
// is zeroed, so it reads as an empty name if nothing is written to it.
std::string NameOf(CPResourceSet& set, short id)
{
    unsigned char name[256] = {0};
    set.GetResourceName(id, name);
    return Bytes(name);
}

// The budget cell key of a month: year * 128 + month.
constexpr std::uint32_t CellKey(unsigned short month, unsigned short year)
{
    // The factor 128 leaves seven bits for the month, so 1 to 12 never run into the year. March
    // 2024 gives 2024 * 128 + 3 = 259075. The year is widened before the multiplication to keep
    // the arithmetic unsigned and 32 bits wide.
    return std::uint32_t(year) * 128u + month;
}

// Fixture with an open group file holding one invoice, `key`, and a listener that records what the
// group announces. Each test gets a fresh fixture, so IDs, texts and announcements do not carry
// over between tests.
class UserNotes : public UserFileTest {
public:
    void SetUp() override
    {
        UserFileTest::SetUp();
        // The services are installed before the group is opened, and the previous ones are kept so
        // that TearDown can put them back for other tests in the same process.
        mPrevious = ORVSetUserServices(&services);
        // The registry of open notes.
        gContainer = container.get();
        group = Open(groupFile, true);
        group->AddListener(&announced, false);
        // The title given here is the one that the invoice's note records and note window are
        // later expected to bear.
        key = Add(MakeFacture(1, false, false, "Facture Dupont"));
        // Adding the invoice may itself be announced. Emptying the list here means that what a
        // test hears comes from its own calls.
        announced.heard.clear();
    }
    void TearDown() override
    {
        // The group is closed while this fixture's services are still installed. The previous ones
        // come back after that, and the base fixture is torn down last.
        if (group)
            Close(group);
        ORVSetUserServices(mPrevious);
        UserFileTest::TearDown();
    }
    // Takes the invoice by value so that a temporary can be passed. The position that AddFacture
    // writes back is the key used for the invoice from then on.
    unsigned Add(Facture facture)
    {
        unsigned position = 0;
        group->AddFacture(facture, &position, false);
        return position;
    }
    // Reads the invoice from the group again on each call, so a check sees what was stored and not
    // a copy held by the test. If the read fails, the test is marked as failed and a default
    // invoice is returned.
    Facture Stored(unsigned at)
    {
        Facture facture;
        EXPECT_TRUE(group->GetFacture(at, &facture));
        return facture;
    }
    // Whether each of the three note sets holds `id`.
    std::vector<bool> Records(short id)
    {
        // The order is text, style, infos: {true, false, true} means a note that has no style
        // record.
        return {group->GetSmallNotesText().ResourceExists(id), group->GetSmallNotesStyle().ResourceExists(id),
                group->GetSmallNotesInfos().ResourceExists(id)};
    }
    // Codes come in the order they were heard, with repeats kept, so comparing with a one-element
    // list also proves that the announcement came once.
    std::vector<unsigned> HeardCodes() const
    {
        std::vector<unsigned> codes;
        for (const auto& heard : announced.heard)
            codes.push_back(heard.code);
        return codes;
    }
    // Adds a budget item under an unused ID, without any note, and returns that ID, which serves
    // as the first ID of a budget note.
    short AddPoste(const char* name)
    {
        ORVUserPostesSet& postes = group->GetPostes();
        const short id = postes.GetUniqueID();
        CPArray_T<BudgetItem> months(5);
        postes.AddResource(id, PStr(name), Poste(), months, nullptr);
        return id;
    }

    // Members are destroyed in reverse order, so the services outlast the group pointer. The
    // listener below goes before it, but TearDown has closed the group by then.
    NoteServices services;
    std::unique_ptr<ORV3UserPreferences> group;
    FactureAnnouncements announced;
    unsigned key = 0;
    // Both start out in their default state in each test, so a test that does not fill them passes
    // an empty text.
    CPText text;
    ORVSmallNoteInfos infos;

private:
    ORVUserServices* mPrevious = nullptr;
};

// Setting nothing where there is nothing counts as success. Both owner kinds answer true, yet no
// record is added, the invoice is not announced as modified, and the budget month gets no cell
// record of its own.
TEST_F(UserNotes, AnEmptyTextOnAnOwnerWithoutNoteChangesNothing)
{
    const short poste = AddPoste("Loyer");
    const short notesBefore = group->GetSmallNotesText().GetResourcesCount();
    EXPECT_TRUE(ORVUserNotes(*group).SetNote(kORVNoteFacture, key, 0, text, infos));
    EXPECT_TRUE(ORVUserNotes(*group).SetNote(kORVNoteBudget, std::uint32_t(poste), CellKey(3, 2024), text,
                                             infos));
    EXPECT_TRUE(announced.heard.empty());
    EXPECT_EQ(notesBefore, group->GetSmallNotesText().GetResourcesCount());
    EXPECT_EQ(0, Stored(key).header.note);
    PosteExtraItem extra;
    EXPECT_FALSE(group->GetBudgetExtra(poste, 3, 2024, &extra)) << "no budget cell record made";
}

// Follows one note through its three states. Creating it stores a new ID in the invoice, which
// costs one rewrite. Replacing the text reuses that ID, so the invoice need not change. Emptying
// the text sets the ID back to 0, which costs a second rewrite.
TEST_F(UserNotes, ATextWithoutStyleWritesTextAndInfosAndReplacingItKeepsItsIdWithoutRewritingTheInvoice)
{
    SetText(text, "Relancer en mars");
    infos.color = 3;
    ASSERT_TRUE(ORVUserNotes(*group).SetNote(kORVNoteFacture, key, 0, text, infos));
    const short id = Stored(key).header.note;
    ASSERT_NE(0, id);
    // The text was given no style, so the style set holds nothing under this ID. A reader of notes
    // must accept a missing style record.
    EXPECT_EQ((std::vector<bool>{true, false, true}), Records(id));
    EXPECT_EQ("Facture Dupont", NameOf(group->GetSmallNotesText(), id));
    EXPECT_EQ((std::vector<unsigned>{kORVUserFactureModified}), HeardCodes());
    EXPECT_TRUE(ORVUserNotes(*group).HasFactureNote(key));

    // Emptied before the replacement, so the single code expected at the end of the test can come
    // from the removal alone.
    announced.heard.clear();
    SetText(text, "Payée");
    ASSERT_TRUE(ORVUserNotes(*group).SetNote(kORVNoteFacture, key, 0, text, infos));
    EXPECT_EQ(id, Stored(key).header.note);
    EXPECT_TRUE(announced.heard.empty()) << "the invoice is not rewritten";

    // Read into fresh objects, so the text and colour 3 must come from the stored records and not
    // from what the test passed in.
    CPText back;
    ORVSmallNoteInfos backInfos;
    ASSERT_TRUE(ORVUserNotes(*group).GetNote(kORVNoteFacture, key, 0, back, backInfos));
    EXPECT_EQ("Payée", TextOf(back));
    EXPECT_EQ(3, backInfos.color);

    // An emptied text removes the note and rewrites the invoice.
    text.Clear();
    ASSERT_TRUE(ORVUserNotes(*group).SetNote(kORVNoteFacture, key, 0, text, infos));
    EXPECT_EQ(0, Stored(key).header.note);
    // The old ID is checked in all three sets, since a record left under it would no longer be
    // reachable from the invoice.
    EXPECT_EQ((std::vector<bool>{false, false, false}), Records(id));
    EXPECT_EQ((std::vector<unsigned>{kORVUserFactureModified}), HeardCodes());
}

// The caller's text is cleared even when the kind is unknown, so a caller that ignores the result
// does not go on showing the previous note. SetNote refuses such a kind too, and the invoice is
// left alone.
TEST_F(UserNotes, GetNoteOfAnotherKindAnswersFalseWithTheTextCleared)
{
    SetText(text, "ancien");
    EXPECT_FALSE(ORVUserNotes(*group).GetNote('xxxx', key, 0, text, infos));
    EXPECT_EQ(nullptr, text.mText);
    SetText(text, "x");
    EXPECT_FALSE(ORVUserNotes(*group).SetNote('xxxx', key, 0, text, infos));
    EXPECT_TRUE(announced.heard.empty());
}

// A cell's note hangs on the record of one item and one month, which is created when the first
// note needs it. The note's name joins item, month and year, so item Loyer with key 259075 gives
// Loyer-3/2024.
TEST_F(UserNotes, ABudgetCellNoteOfMarch2024IsNamedAfterItsItemAndMonth)
{
    const short poste = AddPoste("Loyer");
    const std::uint32_t march = CellKey(3, 2024);
    EXPECT_EQ(259075u, march);
    SetText(text, "Hausse de 2 %");
    ASSERT_TRUE(ORVUserNotes(*group).SetNote(kORVNoteBudget, std::uint32_t(poste), march, text, infos));
    PosteExtraItem extra;
    ASSERT_TRUE(group->GetBudgetExtra(poste, 3, 2024, &extra));
    ASSERT_NE(0, extra.note);
    EXPECT_EQ("Loyer-3/2024", NameOf(group->GetSmallNotesText(), extra.note));
    EXPECT_EQ("Loyer-3/2024", NameOf(group->GetSmallNotesInfos(), extra.note));

    CPText back;
    EXPECT_TRUE(ORVUserNotes(*group).GetNote(kORVNoteBudget, std::uint32_t(poste), march, back, infos));
    EXPECT_EQ("Hausse de 2 %", TextOf(back));
    // April of the same item has key 259076 and no note. The key has to match on the month as
    // well, not just on the item.
    EXPECT_FALSE(ORVUserNotes(*group).GetNote(kORVNoteBudget, std::uint32_t(poste), CellKey(4, 2024), back,
                                              infos));

    ORVUserNotes(*group).ClearNote(kORVNoteBudget, std::uint32_t(poste), march);
    // `extra` was read before the clearing and still holds the old note ID, which is how the
    // removed records can be looked up.
    EXPECT_EQ((std::vector<bool>{false, false, false}), Records(extra.note));
    PosteExtraItem cleared;
    // Clearing the note resets the ID in the cell to 0 but keeps the cell record itself, so this
    // read still succeeds.
    ASSERT_TRUE(group->GetBudgetExtra(poste, 3, 2024, &cleared));
    EXPECT_EQ(0, cleared.note);
    // A budget item that does not exist has no cell to note.
    EXPECT_FALSE(ORVUserNotes(*group).SetNote(kORVNoteBudget, 999, march, text, infos));
}

// A listener that reacts to the deletion must not find notes of an invoice that is gone. Checking
// after DeleteFacture alone would not show the order, so a second listener looks at the records
// during the announcement.
TEST_F(UserNotes, DeletingAnInvoiceRemovesItsThreeNoteRecordsBeforeItIsAnnouncedGone)
{
    SetText(text, "note");
    // A style is attached so that all three records exist, and the deletion has one to remove from
    // each set.
    text.mStyle = CPDataToHandle(std::vector<unsigned char>{0, 1, 0, 0});
    ASSERT_TRUE(ORVUserNotes(*group).SetNote(kORVNoteFacture, key, 0, text, infos));
    const short id = Stored(key).header.note;
    ASSERT_EQ((std::vector<bool>{true, true, true}), Records(id));

    struct AtDeletion : CPListener {
        UserNotes* test;
        short id;
        // Stays empty until the deletion is heard. An empty list differs from three false values,
        // so the test also fails if the announcement never comes.
        std::vector<bool> records;
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
        {
            if (message == kORVUserMessage && code == kORVUserFactureDeleted)
                records = test->Records(id);
        }
    } atDeletion;
    atDeletion.test = this;
    atDeletion.id = id;
    group->AddListener(&atDeletion, false);
    group->DeleteFacture(key);
    // The listener is a local object and must be detached before it goes out of scope, because the
    // group lives on until TearDown.
    group->RemoveListener(&atDeletion);
    EXPECT_EQ((std::vector<bool>{false, false, false}), atDeletion.records);
    EXPECT_EQ((std::vector<bool>{false, false, false}), Records(id));
    EXPECT_EQ(0u, group->GetNbOfFactures());
}

// Recorded windows stand in for real ones: the test types by changing the window's text, and
// closing is what carries that text into the note.
TEST_F(UserNotes, TheInvoicesNoteWindowOpensOnItsTextAndItsClosingKeepsTheTypedText)
{
    ORVRecordingSmallNoteWindows windows;
    // The recording windows are in use for as long as this scope object lives, and it is destroyed
    // before `windows` is.
    ORVRecordingSmallNoteWindows::Scope windowsScope(windows);
    ORVUserNotes(*group).EditFactureNote(key);
    ASSERT_EQ(1u, windows.windows.size());
    auto& [reference, window] = *windows.windows.begin();
    EXPECT_EQ("Facture Dupont", window.title);
    EXPECT_EQ("", window.text);

    window.text = "Appeler le client";
    container->CloseSmallNote(*group, kORVNoteFacture, key, 0);
    EXPECT_TRUE(ORVUserNotes(*group).HasFactureNote(key));
    ORVUserNotes(*group).EditFactureNote(key);
    // A single window after the second opening shows that closing had removed the first one from
    // the record.
    ASSERT_EQ(1u, windows.windows.size());
    EXPECT_EQ("Appeler le client", windows.windows.begin()->second.text);

    // Cleared: the window goes without handing its text back.
    const unsigned long open = windows.windows.begin()->first;
    // The window's reference is saved beforehand, as the window may be gone from the map
    // afterwards. A window that handed its text back here would recreate the note being cleared.
    ORVUserNotes(*group).ClearNote(kORVNoteFacture, key, 0);
    EXPECT_EQ((std::vector<unsigned long>{open}), windows.killed);
    EXPECT_FALSE(ORVUserNotes(*group).HasFactureNote(key));
    // The static form judges an invoice already read, by its own fields, while the form above
    // looks it up by key.
    EXPECT_FALSE(ORVUserNotes::HasFactureNote(Stored(key)));
}

// Enclosures

TEST_F(UserNotes, ClearingAnInvoiceWithoutEnclosureStillRewritesIt)
{
    EXPECT_FALSE(ORVUserNotes(*group).HasFactureEnclosure(key));
    ORVUserNotes(*group).ClearFactureEnclosure(key);
    EXPECT_EQ((std::vector<unsigned>{kORVUserFactureModified}), HeardCodes());
    EXPECT_EQ(0, Stored(key).header.pj);
}

// The invoice holds the ID of an alias record, not the file's location. Pointing the alias at
// another file keeps that ID, so the invoice is rewritten for the first enclosure and for the
// clearing, but not for the exchange.
TEST_F(UserNotes, ASecondEnclosureUpdatesTheAliasAndLeavesTheInvoiceAsItIs)
{
    const CPFileSpec first(root / "scan.pdf");
    const CPFileSpec second(root / "signé.pdf");
    // Both files are really written to disk, since the enclosure is later resolved to an existing
    // file.
    WriteFork(first, Fork{'%', 'P'});
    WriteFork(second, Fork{'%', 'P'});
    CPFileSpec file = first;
    ORVUserNotes(*group).SetFactureEnclosure(key, file);
    const short pj = Stored(key).header.pj;
    ASSERT_NE(0, pj);
    EXPECT_EQ((std::vector<unsigned>{kORVUserFactureModified}), HeardCodes());

    announced.heard.clear();
    file = second;
    ORVUserNotes(*group).SetFactureEnclosure(key, file);
    EXPECT_EQ(pj, Stored(key).header.pj);
    EXPECT_TRUE(announced.heard.empty());
    CPFileSpec resolved;
    ASSERT_TRUE(ORVUserNotes(*group).GetFactureEnclosure(key, &resolved));
    EXPECT_TRUE(CPEqualFileSpec(second, resolved));

    ORVUserNotes(*group).ClearFactureEnclosure(key);
    EXPECT_EQ(0, Stored(key).header.pj);
    // The alias is looked up under the ID saved earlier, because the invoice itself now holds 0.
    EXPECT_FALSE(ORVUserFileSpecAlias(*group, pj).AliasIsPresent());
    EXPECT_FALSE(ORVUserNotes(*group).GetFactureEnclosure(key, &resolved));
    EXPECT_TRUE(std::filesystem::exists(second.GetPath())) << "the enclosed file itself stays";
}

TEST_F(UserNotes, AnEnclosureMovedWithItsGroupResolvesRelativeToTheGroupFile)
{
    std::filesystem::create_directories(root / "Pièces");
    CPFileSpec scan(root / "Pièces" / "scan.pdf");
    WriteFork(scan, Fork{'%', 'P'});
    ORVUserNotes(*group).SetFactureEnclosure(key, scan);
    // The group is closed before its file moves, so that the file on disk is complete and no
    // longer in use.
    Close(group);

    // The group and its folder of enclosures move together.
    const std::filesystem::path moved = root / "Archives 2024";
    std::filesystem::create_directories(moved);
    ASSERT_TRUE(CPMoveFile(groupFile, CPFileSpec(moved)));
    // After this rename nothing remains at the old location. An alias that relied on the absolute
    // path alone could not find the scan.
    std::filesystem::rename(root / "Pièces", moved / "Pièces");

    group = Open(CPFileSpec(moved / "Groupe.grp"));
    CPFileSpec resolved;
    ASSERT_TRUE(ORVUserNotes(*group).GetFactureEnclosure(key, &resolved));
    EXPECT_TRUE(CPEqualFileSpec(CPFileSpec(moved / "Pièces" / "scan.pdf"), resolved)) << resolved.GetUtf8Path();
}

// A group whose alias storage refuses every new record, as a full disk
// would, and whose invoice store refuses every change.
class RefusingStorage : public CPMemoryResourceStorage {
public:
    // Adding and changing both throw, while the rest of the storage behaves as in memory. Reads
    // and removals still work, so cleaning up after the failure is possible.
    void AddResource(unsigned long long, short, const CPDataEncoding&, const unsigned char*, const void*,
                     unsigned int, short*) override
    {
        throw CPException(short(-34));
    }
    void SetResource(unsigned long long, short, const CPDataEncoding&, const void*, unsigned int) override
    {
        throw CPException(short(-34));
    }
};

class RefusingGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    // The method is const but hands out a storage that can be changed, which is why the member
    // below is mutable.
    CPResourceStorage& GetAliasHandler() const override { return refusing; }
    void ModifyFacture(unsigned int number, Facture& facture) override
    {
        // Throws before the base method runs, so a refused change neither reaches the stored
        // invoice nor shows up among the modified ones.
        if (refuseChanges)
            throw CPException(short(-34));
        MemoryGroup::ModifyFacture(number, facture);
    }
    mutable RefusingStorage refusing;
    bool refuseChanges = false;
};

// Two failures at different points. First the alias cannot be stored, and the invoice must not
// have been touched. Then the invoice cannot be rewritten, and the note records must not stay
// behind without an owner. In both cases the exception still reaches the caller.
TEST(UserNotesFailures, AFailedAliasOrInvoiceRewriteLeavesNeitherEnclosureNorNoteBehind)
{
    ORVInstallApplicationStringTable();
    CPMemoryResourceStorage storage;
    RefusingGroup group(storage);
    group.invoices[1] = MakeFacture(1, false, false, "A");
    // The temporary folder serves as the enclosure because it exists already, so the test has no
    // file to create.
    CPFileSpec file(std::filesystem::temp_directory_path());
    EXPECT_THROW(ORVUserNotes(group).SetFactureEnclosure(1, file), CPException);
    EXPECT_EQ(0, group.invoices[1].header.pj);
    EXPECT_TRUE(group.invoicesModified.empty());

    // Off during the first half, so that the failure there can come from the alias storage alone.
    group.refuseChanges = true;
    CPText text;
    SetText(text, "perdue ?");
    ORVSmallNoteInfos infos;
    EXPECT_THROW(ORVUserNotes(group).SetNote(kORVNoteFacture, 1, 0, text, infos), CPException);
    EXPECT_EQ(0, group.invoices[1].header.note);
    // Counting whole sets also catches a record left under an ID that the test never gets to know.
    EXPECT_EQ(0, group.GetSmallNotesText().GetResourcesCount());
    EXPECT_EQ(0, group.GetSmallNotesInfos().GetResourcesCount());
}

TEST(UserNotesOfAGroupDocument, KillingAnInvoicesNoteRemovesItsRecordsWithoutRewritingTheInvoice)
{
    ORVInstallApplicationStringTable();
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    group.invoices[7] = MakeFacture(1, false, false, "A");
    CPText text;
    SetText(text, "note");
    text.mStyle = CPDataToHandle(std::vector<unsigned char>{0, 1, 0, 0});
    ORVSmallNoteInfos infos;
    ASSERT_TRUE(ORVUserNotes(group).SetNote(kORVNoteFacture, 7, 0, text, infos));
    const short id = group.invoices[7].header.note;
    ASSERT_NE(0, id);
    // Creating the note did rewrite the invoice. Without this line the last check would see that
    // earlier change.
    group.invoicesModified.clear();
    group.KillFactureNote(7);
    EXPECT_FALSE(group.GetSmallNotesText().ResourceExists(id));
    EXPECT_FALSE(group.GetSmallNotesStyle().ResourceExists(id));
    EXPECT_FALSE(group.GetSmallNotesInfos().ResourceExists(id));
    EXPECT_TRUE(group.invoicesModified.empty());
}

}  // namespace
