// The registry of open sticky notes: one window per object, the text handed
// back to the right document when a window closes, and the notes of a
// document closed with it.

#include "tests/app/application/ContainerTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Joins a container with two accounts and a group, all able to own notes. Two accounts are needed
// to show that equal IDs in different documents do not meet.
class SmallNotes : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        // Code that reaches the container through the global must find the one whose registry is
        // tested.
        gContainer = &container;
    }

    // Opens the note of an object; the window's reference, 0 when refused.
    unsigned long Note(ORVSmallNoteHandler& handler, std::uint32_t kind, std::uint32_t firstID,
                       std::uint32_t secondID = 0, const std::string& title = "Note")
    {
        // Each note starts with the same text, so a test that edits a window can tell the edit
        // from the text it was opened with.
        CPText text(PStr("initial"));
        ORVSmallNoteInfos infos;
        unsigned long reference = 0;
        return container.NewSmallNote(handler, kind, firstID, secondID, 1, PStr(title), text, infos, &reference)
                   ? reference
                   : 0;
    }
    bool IsOpen(ORVSmallNoteHandler& handler, std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID = 0)
    {
        // The key of a note is its document, its kind and two IDs; the title and text play no
        // part. An operation has no second ID and leaves it 0.
        SmallNoteItem entry;
        entry.handler = &handler;
        entry.kind = kind;
        entry.firstID = firstID;
        entry.secondID = secondID;
        unsigned long reference = 0;
        return container.FindSmallNote(entry, &reference);
    }

    TestContainer container;
    TestCompte compte{"Chèques", nullptr};
    TestCompte other{"Livret", nullptr};
    TestGroup group;
};

TEST_F(SmallNotes, AnObjectHasOneWindow)
{
    const unsigned long first = Note(compte, kORVNoteOperation, 12, 0, "Loyer");
    ASSERT_NE(first, 0u);
    // Asking again for an open note returns the same reference and brings its window forward. The
    // title of this second call, "Note", is dropped: the window keeps "Loyer".
    EXPECT_EQ(Note(compte, kORVNoteOperation, 12), first);
    EXPECT_EQ(noteWindows.made, 1);
    EXPECT_EQ(noteWindows.selected, (std::vector<unsigned long>{first}));
    EXPECT_EQ(noteWindows.windows[first].title, "Loyer");
    EXPECT_EQ(noteWindows.windows[first].text, "initial");

    // A split line's note is not its operation's, nor is another account's.
    const unsigned long split = Note(compte, kORVNoteSousOperation, 12, 3);
    const unsigned long elsewhere = Note(other, kORVNoteOperation, 12);
    EXPECT_NE(split, first);
    EXPECT_NE(elsewhere, first);
    EXPECT_NE(elsewhere, split);
    EXPECT_EQ(noteWindows.made, 3);

    unsigned long found = 0;
    SmallNoteItem entry;
    entry.handler = &compte;
    entry.kind = kORVNoteSousOperation;
    entry.firstID = 12;
    entry.secondID = 3;
    EXPECT_TRUE(container.FindSmallNote(entry, &found));
    EXPECT_EQ(found, split);
}

TEST_F(SmallNotes, AWindowThatCannotBeMadeLeavesNoEntry)
{
    // Were an entry kept for the refused window, the next request for this note would find it and
    // select a window that does not exist.
    noteWindows.refuseNew = true;
    EXPECT_EQ(Note(compte, kORVNoteOperation, 5), 0u);
    EXPECT_FALSE(IsOpen(compte, kORVNoteOperation, 5));
}

TEST_F(SmallNotes, AWindowClosedByTheUserHandsItsText)
{
    const unsigned long reference = Note(compte, kORVNoteOperation, 7);
    // Writing to the recorded window plays the user's typing; the container learns of it when the
    // window closes.
    noteWindows.windows[reference].text = "payé le 3";
    ASSERT_TRUE(ORVCloseSmallNote(reference));
    // The document gets the kind, both IDs and the text, which is enough to find the object the
    // note belongs to.
    EXPECT_EQ(compte.notesSet, (std::vector<NoteHanded>{{kORVNoteOperation, 7, 0, "payé le 3"}}));
    EXPECT_FALSE(IsOpen(compte, kORVNoteOperation, 7));

    const unsigned long deleted = Note(compte, kORVNoteOperation, 8);
    // A deleted note goes by another path: the document is told to clear it, with no text, and the
    // entry goes as well.
    container.SmallNoteDeleted(deleted);
    EXPECT_EQ(compte.notesCleared, (std::vector<NoteHanded>{{kORVNoteOperation, 8, 0, {}}}));
    EXPECT_FALSE(IsOpen(compte, kORVNoteOperation, 8));
}

TEST_F(SmallNotes, ClosingTheBudgetNotesHandsEachText)
{
    const unsigned long january = Note(group, kORVNoteBudget, 4, 1);
    const unsigned long february = Note(group, kORVNoteBudget, 4, 2);
    // Another first ID, to show that the kind alone selects the notes and not the budget line.
    const unsigned long rent = Note(group, kORVNoteBudget, 9, 1);
    const unsigned long invoice = Note(group, kORVNoteFacture, 30);
    noteWindows.windows[january].text = "janvier";
    noteWindows.windows[february].text = "février";
    noteWindows.windows[rent].text = "loyer";

    container.CloseSmallNotes(group, kORVNoteBudget);
    // The lists are compared in order, so the sequence in which the texts are handed back counts
    // too.
    EXPECT_EQ(group.notesSet, (std::vector<NoteHanded>{{kORVNoteBudget, 4, 1, "janvier"},
                                                       {kORVNoteBudget, 4, 2, "février"},
                                                       {kORVNoteBudget, 9, 1, "loyer"}}));
    EXPECT_TRUE(IsOpen(group, kORVNoteFacture, 30));
    // Closed windows leave the recorder's map; the invoice, of another kind in the same document,
    // is the one left.
    EXPECT_EQ(noteWindows.windows.size(), 1u);
    EXPECT_TRUE(noteWindows.windows.count(invoice));
}

TEST_F(SmallNotes, ClosingAnAccountLeavesTheOtherNotesOpen)
{
    // The same ID, 1, is used throughout, so the document and kind are what keep the notes apart.
    Note(compte, kORVNoteOperation, 1);
    Note(compte, kORVNoteSousOperation, 1, 2);
    Note(other, kORVNoteOperation, 1);
    Note(group, kORVNoteFacture, 1);

    // Closing an account takes the notes of its operations and of their split lines together. Of
    // four windows, two remain.
    container.CompteBeingClosed(compte);
    EXPECT_EQ(compte.notesSet.size(), 2u);
    EXPECT_FALSE(IsOpen(compte, kORVNoteOperation, 1));
    EXPECT_FALSE(IsOpen(compte, kORVNoteSousOperation, 1, 2));
    EXPECT_TRUE(IsOpen(other, kORVNoteOperation, 1));
    EXPECT_TRUE(IsOpen(group, kORVNoteFacture, 1));
    EXPECT_EQ(noteWindows.windows.size(), 2u);
}

TEST_F(SmallNotes, ClosingOneNoteKeepsTheEditsKillingItDoesNot)
{
    const unsigned long closed = Note(compte, kORVNoteOperation, 3);
    const unsigned long killed = Note(compte, kORVNoteOperation, 4);
    noteWindows.windows[closed].text = "gardé";
    noteWindows.windows[killed].text = "perdu";

    // Closing reads the window's text and hands it to the document; killing drops the window with
    // its edits. Both remove the entry, so "perdu" is found nowhere afterwards.
    container.CloseSmallNote(compte, kORVNoteOperation, 3, 0);
    container.KillSmallNote(compte, kORVNoteOperation, 4, 0);
    EXPECT_EQ(compte.notesSet, (std::vector<NoteHanded>{{kORVNoteOperation, 3, 0, "gardé"}}));
    EXPECT_EQ(noteWindows.closed, (std::vector<unsigned long>{closed}));
    EXPECT_EQ(noteWindows.killed, (std::vector<unsigned long>{killed}));
    EXPECT_TRUE(noteWindows.windows.empty());

    // Nothing registered: nothing happens.
    container.CloseSmallNote(compte, kORVNoteOperation, 3, 0);
    container.KillSmallNote(compte, kORVNoteOperation, 4, 0);
    // Still one each: the calls for notes already gone reached no window.
    EXPECT_EQ(noteWindows.closed.size(), 1u);
    EXPECT_EQ(noteWindows.killed.size(), 1u);
}

// A document let go without its closing: its notes (of one kind) go and
// hand nothing; the others stay open.
TEST_F(SmallNotes, KillingADocumentsNotesHandsNothingAndLeavesTheOthers)
{
    const unsigned long budget = Note(group, kORVNoteBudget, 4, 1);
    const unsigned long invoice = Note(group, kORVNoteFacture, 30);
    const unsigned long operation = Note(compte, kORVNoteOperation, 2);
    noteWindows.windows[budget].text = "perdu";

    // With a kind, the invoice of the same group is spared; the call without one below takes what
    // is left of the group.
    container.KillSmallNotes(group, kORVNoteBudget);
    EXPECT_EQ(noteWindows.killed, (std::vector<unsigned long>{budget}));
    EXPECT_FALSE(IsOpen(group, kORVNoteBudget, 4, 1));
    EXPECT_TRUE(IsOpen(group, kORVNoteFacture, 30));

    container.KillSmallNotes(group);
    // The list grows over both calls, so the budget note stays first and is not killed twice.
    EXPECT_EQ(noteWindows.killed, (std::vector<unsigned long>{budget, invoice}));
    EXPECT_TRUE(group.notesSet.empty());
    EXPECT_TRUE(noteWindows.closed.empty());
    EXPECT_TRUE(IsOpen(compte, kORVNoteOperation, 2));
    EXPECT_TRUE(noteWindows.windows.count(operation));
}

TEST_F(SmallNotes, ASavedNoteStaysRegisteredAndItsCloseHandsTheFinalText)
{
    const unsigned long reference = Note(compte, kORVNoteOperation, 7);
    CPText saved(PStr("brouillon"));
    ORVSmallNoteInfos infos;
    // Saving hands the text over at once but keeps the window and its entry. The document
    // therefore receives two texts in the end, the draft and then the final one.
    EXPECT_TRUE(container.SmallNoteSaved(reference, saved, infos));
    EXPECT_TRUE(IsOpen(compte, kORVNoteOperation, 7));

    noteWindows.windows[reference].text = "final";
    container.CloseSmallNote(compte, kORVNoteOperation, 7, 0);
    EXPECT_EQ(compte.notesSet,
              (std::vector<NoteHanded>{{kORVNoteOperation, 7, 0, "brouillon"}, {kORVNoteOperation, 7, 0, "final"}}));
    // Gone: a late save reaches no document.
    EXPECT_FALSE(container.SmallNoteSaved(reference, saved, infos));
    // The refused save added nothing to the two texts already handed over.
    EXPECT_EQ(compte.notesSet.size(), 2u);
}

TEST_F(SmallNotes, AWindowThatDoesNotReportBackIsStillUnregistered)
{
    Note(compte, kORVNoteOperation, 1);
    Note(compte, kORVNoteOperation, 2);
    // Without note windows, closing reaches no window at all.
    ORVSetSmallNoteWindows(nullptr);
    container.CloseSmallNotes(compte);
    ORVSetSmallNoteWindows(&noteWindows);
    EXPECT_FALSE(IsOpen(compte, kORVNoteOperation, 1));
    EXPECT_FALSE(IsOpen(compte, kORVNoteOperation, 2));
    // The text lives in the window; with none to ask, nothing is handed to the account.
    EXPECT_TRUE(compte.notesSet.empty());
}

TEST(SmallNoteWindows, NotesAreAvailableOnlyWithWindowsInstalled)
{
    // The installed windows are global. The call returns the previous ones, which are put back at
    // the end, before the local recorder is destroyed.
    ORVSmallNoteWindows* const before = ORVSetSmallNoteWindows(nullptr);
    EXPECT_FALSE(ORVSmallNotesAvailable());
    ORVRecordingSmallNoteWindows windows;
    ORVSetSmallNoteWindows(&windows);
    EXPECT_TRUE(ORVSmallNotesAvailable());
    ORVSetSmallNoteWindows(before);
}

TEST(SmallNoteWindows, TheBytesOfATextOpenAWindowOnThemAlone)
{
    ORVRecordingSmallNoteWindows windows;
    ORVRecordingSmallNoteWindows::Scope scope(windows);
    CPPlateformWindowOwnerSupervisor supervisor;
    ORVSmallNoteInfos infos;
    // The zero byte in the middle shows that the length rules, not the first zero. sizeof minus
    // one leaves out the closing zero: 5 + 1 + 8 = 14 bytes.
    const char text[] = "Loyer\0 de mars";
    const char style[] = "ignored style";
    unsigned long reference = 0;
    ASSERT_TRUE(
        ORVNewSmallNote(supervisor, PStr("Note"), text, sizeof text - 1, style, sizeof style - 1, infos, &reference));
    // Built with its length too; from the pointer alone the expected string would stop at "Loyer".
    EXPECT_EQ(windows.windows.at(reference).text, std::string(text, sizeof text - 1));
    reference = 0;
    // A null pointer with length 0 is an accepted empty text, and still opens a window.
    ASSERT_TRUE(ORVNewSmallNote(supervisor, PStr("Vide"), nullptr, 0, nullptr, 0, infos, &reference));
    EXPECT_EQ(windows.windows.at(reference).text, "");
}

}  // namespace
