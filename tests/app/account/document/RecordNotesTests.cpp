// Sticky notes and enclosures of operations and split lines over an
// account's store in memory and the account's storing path: the three note
// resources and their names, when the record is stored again, and the
// enclosure's alias record (the note windows, the account's own answers and
// what a deletion removes: CompteNotesTests.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/account/document/ORVAccountNotes.h"
#include "app/account/document/ORVRecordNotes.h"
#include "app/application/ORVResourceSets.h"
#include "app/application/ORVSmallNotes.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPAliasResource.h"
#include "tests/app/account/document/CompteMessagesTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/MemoryCompteStoring.h"
#include "tests/app/account/document/TestCompteContext.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

// The note windows' handler: no window is opened over a store alone.
class NoWindows final : public ORVSmallNoteHandler {
public:
    bool SetNote(std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override
    {
        return Unasked(), false;
    }
    bool GetNote(std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override
    {
        return Unasked(), false;
    }
    void ClearNote(std::uint32_t, std::uint32_t, std::uint32_t) override { Unasked(); }

private:
    static void Unasked() { ADD_FAILURE() << "the notes asked for a note window"; }
};

std::string NoteText(Handle handle)
{
    const auto bytes = CPHandleToData(handle);
    return std::string(bytes.begin(), bytes.end());
}

class RecordNotes : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        Write(root / "Courant.cpt", "account");
        store.file = CPFileSpec(root / "Courant.cpt");
        store.BuildSets();
        Operation op;
        SetPascal(op.libelle, "Abonnement mensuel X");  // 20 characters
        op.montant = -30;
        SousOperation line;
        SetPascal(line.libelle, "Partie du loyer de mars");
        line.header.dataID = 1;
        op.sousOpsNbr = 1;
        opPosition = store.AddMemoryOperation(op);
        line.operation = static_cast<unsigned short>(opPosition);
        store.sousOperations[opPosition].push_back(line);
        linePosition = MemoryCompteStore::SousPosition(opPosition, 0);
        storing.account.AddListener(&messages, true);
    }

    // A text, with style runs when `style` is not empty.
    static void MakeText(CPText& text, const std::string& chars, const std::string& style = "")
    {
        text.Clear();
        if (!chars.empty())
            text.mText = CPDataToHandle(std::vector<unsigned char>(chars.begin(), chars.end()));
        if (!style.empty())
            text.mStyle = CPDataToHandle(std::vector<unsigned char>(style.begin(), style.end()));
    }

    Operation Stored()
    {
        Operation op;
        store.GetOperation(opPosition, &op);
        return op;
    }
    SousOperation StoredLine()
    {
        SousOperation line;
        store.GetSousOperation(linePosition, &line);
        return line;
    }
    bool HasResources(short id, bool text, bool style, bool infos)
    {
        return store.GetSmallNotesText().ResourceExists(id) == text &&
               store.GetSmallNotesStyle().ResourceExists(id) == style &&
               store.GetSmallNotesInfos().ResourceExists(id) == infos;
    }
    std::string Name(CPResourceSet& set, short id)
    {
        unsigned char name[256];
        return Bytes(set.GetResourceName(id, name));
    }
    long Count(unsigned int code) const { return std::count(messages.codes.begin(), messages.codes.end(), code); }

    MemoryCompteStore store{"Courant"};
    MemoryCompteStoring storing{store};
    TestCompteContext context = TestCompteContext::Alone();
    NoWindows windows;
    ORVAccountNotes accountNotes{store};
    ORVRecordNotes notes{store, storing, windows, context, accountNotes};
    unsigned int opPosition = 0;
    unsigned int linePosition = 0;
    CompteMessages messages;
};

TEST_F(RecordNotes, ANoteIsStoredAsThreeNamedResourcesAndItsRecordOnlyWhenItsIdChanges)
{
    CPText text;
    MakeText(text, "Payer avant le 5");
    ORVSmallNoteInfos infos;
    infos.color = 7;
    ASSERT_TRUE(notes.SetNote(opPosition, 0, text, infos));

    const short id = Stored().note;
    ASSERT_NE(id, 0);
    EXPECT_TRUE(HasResources(id, true, false, true)) << "no styles: no 'NotS'";
    EXPECT_EQ(Name(store.GetSmallNotesText(), id), "Abonnement mensu");
    EXPECT_EQ(Name(store.GetSmallNotesInfos(), id), "Abonnement mensu");
    EXPECT_EQ(Count(kORVCompteOperationModified), 1);

    // Editing the note: new text and styles, the same id, no store.
    MakeText(text, "Payer avant le 10", "runs");
    ASSERT_TRUE(notes.SetNote(opPosition, 0, text, infos));
    EXPECT_EQ(Stored().note, id);
    EXPECT_EQ(Count(kORVCompteOperationModified), 1);
    EXPECT_TRUE(HasResources(id, true, true, true));
    EXPECT_EQ(Name(store.GetSmallNotesStyle(), id), "Abonnement mensuel X");

    CPText read;
    ORVSmallNoteInfos readInfos;
    ASSERT_TRUE(notes.GetNote(opPosition, 0, read, readInfos));
    EXPECT_EQ(NoteText(read.mText), "Payer avant le 10");
    EXPECT_EQ(NoteText(read.mStyle), "runs");
    EXPECT_EQ(readInfos.color, 7);

    // The styles go: their old runs must not come back with the new text.
    MakeText(text, "Sans style");
    notes.SetNote(opPosition, 0, text, infos);
    EXPECT_TRUE(HasResources(id, true, false, true));
    ASSERT_TRUE(notes.GetNote(opPosition, 0, read, readInfos));
    EXPECT_EQ(read.mStyle, nullptr);

    // An empty text removes the note.
    MakeText(text, "");
    notes.SetNote(opPosition, 0, text, infos);
    EXPECT_EQ(Stored().note, 0);
    EXPECT_TRUE(HasResources(id, false, false, false));
    EXPECT_EQ(Count(kORVCompteOperationModified), 2);
    MakeText(read, "left over");
    EXPECT_FALSE(notes.GetNote(opPosition, 0, read, readInfos));
    EXPECT_EQ(read.mText, nullptr) << "the text is emptied in every case";
}

TEST_F(RecordNotes, ASplitLinesNoteIsItsOwn)
{
    CPText text;
    MakeText(text, "Part de Paul", "s");
    ORVSmallNoteInfos infos;
    ASSERT_TRUE(notes.SetNote(opPosition, linePosition, text, infos));

    const short id = StoredLine().note;
    ASSERT_NE(id, 0);
    EXPECT_EQ(Stored().note, 0);
    EXPECT_EQ(Count(kORVCompteSousOpModified), 1);
    EXPECT_EQ(Name(store.GetSmallNotesText(), id), "Partie du loyer ");
    EXPECT_EQ(Name(store.GetSmallNotesStyle(), id), "Partie du loyer de mars");

    notes.ClearNote(opPosition, linePosition);
    EXPECT_EQ(StoredLine().note, 0);
    EXPECT_TRUE(HasResources(id, false, false, false));
}

TEST_F(RecordNotes, AnEnclosureIsAnAliasThatKeepsItsIdAndNeverTakesTheFileAlong)
{
    Write(root / "Facture.pdf", "pdf");
    Write(root / "Facture corrigee.pdf", "pdf 2");
    CPFileSpec facture(root / "Facture.pdf");
    CPFileSpec corrigee(root / "Facture corrigee.pdf");

    notes.SetEnclosure(opPosition, 0, facture);
    const short alias = Stored().pj;
    ASSERT_NE(alias, 0);
    EXPECT_EQ(Count(kORVCompteOperationModified), 1);
    CPFileSpec found;
    ASSERT_TRUE(notes.GetEnclosure(opPosition, 0, &found, false, nullptr, nullptr, 0));
    EXPECT_TRUE(CPEqualFileSpec(found, facture));

    // Another file replaces it under the same alias; the record stays.
    notes.SetEnclosure(opPosition, 0, corrigee);
    EXPECT_EQ(Stored().pj, alias);
    EXPECT_EQ(Count(kORVCompteOperationModified), 1);
    ASSERT_TRUE(notes.GetEnclosure(opPosition, 0, &found, false, nullptr, nullptr, 0));
    EXPECT_TRUE(CPEqualFileSpec(found, corrigee));

    notes.ClearEnclosure(opPosition, 0);
    EXPECT_EQ(Stored().pj, 0);
    EXPECT_FALSE(CPAliasResourceIsPresent(store.GetAliasHandler(), alias, store.GetAliasVersion()));
    EXPECT_TRUE(CPIsFile(corrigee)) << "the enclosed file stays";
    EXPECT_FALSE(notes.GetEnclosure(opPosition, 0, &found, false, nullptr, nullptr, 0));

    // A split line's enclosure is its own.
    notes.SetEnclosure(opPosition, linePosition, facture);
    EXPECT_NE(StoredLine().pj, 0);
    EXPECT_EQ(Stored().pj, 0);
    ASSERT_TRUE(notes.GetEnclosure(opPosition, linePosition, &found, false, nullptr, nullptr, 0));
    EXPECT_TRUE(CPEqualFileSpec(found, facture));
}

}  // namespace
