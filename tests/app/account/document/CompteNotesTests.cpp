// Sticky notes and enclosures of operations and split lines through the
// account: its own answers, the note windows and what a deletion removes
// (the note resources, the stores of the record and the enclosure's alias
// record, over the store: RecordNotesTests.cpp).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application/ORVResourceSets.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPText.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/application/ORVRecordingSmallNoteWindows.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

std::string TextOfHandle(Handle handle)
{
    const auto bytes = CPHandleToData(handle);
    return std::string(bytes.begin(), bytes.end());
}

// Each test starts with an operation and one split line under it, neither with a note or
// enclosure. The positions are kept instead of the records, since the account changes its own
// copies.
class CompteNotes : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        compte = Open(MakeCompte("Courant.cpt"));
        Operation op;
        SetPascal(op.libelle, "Abonnement mensuel X");  // 20 characters
        op.montant = -30;
        // Writes the new operation's position, which AddSousOperation needs below to attach the
        // line.
        compte->AddOperation(op, &opPosition, false);
        SousOperation line;
        SetPascal(line.libelle, "Partie du loyer de mars");
        compte->AddSousOperation(opPosition, line, &linePosition);
    }

    // A text, with style runs when `style` is not empty.
    static void MakeText(CPText& text, const std::string& chars, const std::string& style = "")
    {
        // Tests reuse one CPText for several notes; without this, a text made without style would
        // keep the style of the one before.
        text.Clear();
        if (!chars.empty())
            text.mText = CPDataToHandle(std::vector<unsigned char>(chars.begin(), chars.end()));
        if (!style.empty())
            text.mStyle = CPDataToHandle(std::vector<unsigned char>(style.begin(), style.end()));
    }

    // Reads the record again at each call, because a copy taken earlier doesn't show the note or
    // enclosure ids the account sets later.
    Operation Stored()
    {
        Operation op;
        compte->GetOperation(opPosition, &op);
        return op;
    }
    SousOperation StoredLine()
    {
        SousOperation line;
        compte->GetSousOperation(linePosition, &line);
        return line;
    }
    // Compares each store with its flag, so an unexpected resource fails as surely as a lacking
    // one: true, false, true is refused if a style exists.
    bool HasResources(short id, bool text, bool style, bool infos)
    {
        return compte->GetSmallNotesText().ResourceExists(id) == text &&
               compte->GetSmallNotesStyle().ResourceExists(id) == style &&
               compte->GetSmallNotesInfos().ResourceExists(id) == infos;
    }

    // Borrowed: the container ends the account when it closes it, and the pointer must not be used
    // after that.
    MemoryCompte* compte = nullptr;
    unsigned int opPosition = 0;
    unsigned int linePosition = 0;
};

TEST_F(CompteNotes, TheAccountTellsWhichRecordHasANoteOrAnEnclosureAndReadsNoKind)
{
    CPText text;
    MakeText(text, "Part de Paul", "s");
    ORVSmallNoteInfos infos;
    ASSERT_TRUE(compte->SetNote(kORVNoteSousOperation, opPosition, linePosition, text, infos));
    // The id is kept before clearing, since the record holds 0 afterwards and the stores could no
    // longer be checked for it.
    const short id = StoredLine().note;
    ASSERT_NE(id, 0);
    EXPECT_TRUE(compte->HasNote(opPosition, linePosition));
    // Without a line position the question is about the operation alone; a note on its line
    // doesn't count.
    EXPECT_FALSE(compte->HasNote(opPosition));
    compte->ClearNote(kORVNoteOperation, opPosition, linePosition);  // the kind given is not read
    EXPECT_EQ(StoredLine().note, 0);
    EXPECT_TRUE(HasResources(id, false, false, false));

    MakeText(text, "Payer avant le 5");
    // A line position of 0 means the operation itself.
    ASSERT_TRUE(compte->SetNote(kORVNoteOperation, opPosition, 0, text, infos));
    EXPECT_TRUE(compte->HasNote(opPosition));

    Write(root / "Facture.pdf", "pdf");
    CPFileSpec facture(root / "Facture.pdf");
    compte->SetEnclosure(opPosition, facture);
    // Read before ClearEnclosure for the same reason as the note's id: it is needed to look for
    // the alias resource afterwards.
    const short alias = Stored().pj;
    ASSERT_NE(alias, 0);
    EXPECT_TRUE(compte->HasEnclosure(opPosition));
    compte->ClearEnclosure(opPosition);
    EXPECT_FALSE(compte->AliasResourceIsPresent(alias));
    // With a line position the enclosure goes to the split line, and the operation still answers
    // that it has none.
    compte->SetEnclosure(opPosition, linePosition, facture);
    EXPECT_FALSE(compte->HasEnclosure(opPosition));
    EXPECT_TRUE(compte->HasEnclosure(opPosition, linePosition));
}

TEST_F(CompteNotes, TheNoteWindowOpensOnTheNoteAndSavesThroughTheAccount)
{
    ORVRecordingSmallNoteWindows windows;
    // Declared after the recorder so that it is destroyed first, while the recorder still exists.
    ORVRecordingSmallNoteWindows::Scope scope(windows);
    CPText text;
    MakeText(text, "Premier jet");
    ORVSmallNoteInfos infos;
    compte->SetNote(kORVNoteOperation, opPosition, 0, text, infos);

    compte->EditNote(opPosition);
    ASSERT_EQ(windows.windows.size(), 1u);
    // Only one window is open, so the first key of the map is its reference.
    const unsigned long reference = windows.windows.begin()->first;
    EXPECT_EQ(windows.windows[reference].title, "Abonnement mensuel X");
    EXPECT_EQ(windows.windows[reference].text, "Premier jet");

    // The user edits and closes it: the account stores the new text.
    windows.windows[reference].text = "Version finale";
    // Closing is what saves: the text typed in the window is read back below through GetNote, not
    // from the recorder.
    windows.CloseSmallNote(reference);
    CPText read;
    ASSERT_TRUE(compte->GetNote(kORVNoteOperation, opPosition, 0, read, infos));
    EXPECT_EQ(TextOfHandle(read.mText), "Version finale");

    // Clearing the note kills its window unsaved.
    compte->EditNote(opPosition);
    // A count of one also shows that the window closed above has left the map.
    ASSERT_EQ(windows.windows.size(), 1u);
    compte->ClearNote(kORVNoteOperation, opPosition, 0);
    EXPECT_TRUE(windows.windows.empty());
    EXPECT_EQ(windows.killed.size(), 1u);
    EXPECT_EQ(Stored().note, 0);

    // No window can be made: nothing changes.
    windows.refuseNew = true;
    compte->EditNote(opPosition, linePosition);
    EXPECT_TRUE(windows.windows.empty());
    // The line had no note before, and the failed opening must not leave it an id.
    EXPECT_EQ(StoredLine().note, 0);
}

// The container reaches the account's notes through the document it holds:
// closing the account must find the windows the account opened itself.
TEST_F(CompteNotes, ClosingTheAccountClosesTheNoteWindowsItOpened)
{
    ORVRecordingSmallNoteWindows windows;
    ORVRecordingSmallNoteWindows::Scope scope(windows);
    // The operation has no note yet; a window opens all the same.
    compte->EditNote(opPosition);
    ASSERT_EQ(windows.windows.size(), 1u);
    const unsigned long reference = windows.windows.begin()->first;
    unsigned long found = 0;
    // Names the note by its handler, kind, operation position and line position. The handler must
    // be the one the account's own EditNote registers, or the container finds no window.
    const SmallNoteItem entry{&compte->AsDocument().GetNoteHandler(), kORVNoteOperation, opPosition, 0};
    EXPECT_TRUE(container->FindSmallNote(entry, &found));
    EXPECT_EQ(found, reference);

    container->CloseAllComptes();  // closes the account and ends it
    compte = nullptr;
    EXPECT_EQ(container->GetNbOfComptes(), 0);
    EXPECT_TRUE(windows.windows.empty());
    // Compares the whole list, so a second close of the same window would fail too. The reference
    // was copied earlier because the map is empty by now.
    EXPECT_EQ(windows.closed, std::vector<unsigned long>{reference}) << "closed with its text saved, not killed";
    EXPECT_TRUE(windows.killed.empty());
}

// Deleting a record removes its note and enclosure, unless the deletion is
// to be undone and keeps them.
TEST_F(CompteNotes, DeletingARecordRemovesItsNoteAndEnclosureUnlessAskedToKeepThem)
{
    Write(root / "Recu.pdf", "pdf");
    CPFileSpec recu(root / "Recu.pdf");
    // Each pass adds its own operation and line, so the second doesn't depend on what the first
    // deleted.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "removed");
        Operation op;
        SetPascal(op.libelle, "Achat");
        unsigned int position = 0;
        compte->AddOperation(op, &position, false);
        SousOperation line;
        unsigned int sous = 0;
        compte->AddSousOperation(position, line, &sous);
        CPText text;
        MakeText(text, "Garantie deux ans");
        ORVSmallNoteInfos infos;
        compte->SetNote(kORVNoteOperation, position, 0, text, infos);
        compte->SetNote(kORVNoteSousOperation, position, sous, text, infos);
        compte->SetEnclosure(position, recu);
        // Both records are read again to get the ids just given to them. These copies outlive the
        // deletion, after which the ids are still needed to search the stores.
        compte->GetOperation(position, &op);
        compte->GetSousOperation(sous, &line);
        // An id of 0 means no note or enclosure, and the checks after the deletion would then
        // prove nothing.
        ASSERT_NE(op.note, 0);
        ASSERT_NE(line.note, 0);
        ASSERT_NE(op.pj, 0);

        // Only the operation is deleted; its split line's note must follow the same choice.
        compte->DeleteOperation(position, keep);

        // The note was made without style, so that flag is false in both passes: with keep false
        // all three resources are gone, with keep true the text and infos remain.
        EXPECT_EQ(HasResources(op.note, keep, false, keep), true);
        EXPECT_EQ(HasResources(line.note, keep, false, keep), true);
        EXPECT_EQ(compte->AliasResourceIsPresent(op.pj), keep);
        // Only the alias resource depends on keep; the enclosed file stays on disk in both passes.
        EXPECT_TRUE(CPIsFile(recu));
    }
}

}  // namespace
