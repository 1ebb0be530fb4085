// The account notes: the note shown first, switching and saving, the note
// commands and their refusals, and the style record of a note only viewed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/treasury/ORVCompteNotes.h"
#include "app/application/ORVWindow.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPMenuControls.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// Runs the notes module of an account with a pop-up and a text view, over recording hosts and
// dialogs in place of the screen. Show builds the three around the open account and Close takes
// them down, so a test can close, show again and see what the account kept. The account holds a
// note as a text record and, if styled, a style record under the same id. StoredNames and Stored
// read what is kept, while PopUpItems and Host().Text() read what the user sees; the two sides
// differ between an edit and the next save.
class NotesWindows : public ORVWindowFactory {
public:
    CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        return new ORVWindow(positions, windowID, owner, kind, title, attributes, position);
    }
};

// The display's part: its pop-up of note names.
class TestNotes : public ORVCompteNotes {
public:
    using ORVCompteNotes::ORVCompteNotes;
    // Null until Show has set popUp, which it does before ICompteNotes. The pointer is borrowed:
    // the fixture owns the button.
    CPMenuButton* GetNotesPopUpMenu() override { return popUp; }
    CPPopUpButton* popUp = nullptr;
};

class Notes : public CompteFixture {
protected:
    // The recording hosts go in before the base class sets up and the windows before the account
    // is opened, so that nothing made on the way uses the previous factories.
    void SetUp() override
    {
        mPreviousHosts = CPSetHostFactory(&hosts);
        CompteFixture::SetUp();
        mPreviousWindows = ORVSetWindowFactory(&windows);
        compte = Open(MakeCompte("Courant.cpt", "Courant"));
    }
    // The reverse of SetUp. The module and its views hold references to the account, so they go
    // first; the factories are put back last, when nothing made through them is still to be taken
    // down.
    void TearDown() override
    {
        Close();
        CompteFixture::TearDown();
        ORVSetWindowFactory(mPreviousWindows);
        CPSetHostFactory(mPreviousHosts);
    }

    // The module with its text view and pop-up, as the display builds them.
    TestNotes& Show()
    {
        module = std::make_unique<TestNotes>(*compte);
        popUp = std::make_unique<CPPopUpButton>(module.get(), nullptr, kNotesMenuCommand, nullptr, nullptr, 1, 0, 0,
                                                150, 20, 0, 0, 0);
        module->popUp = popUp.get();
        view = std::make_unique<ORVNotesView>(*compte, *module, nullptr, nullptr, 2, 0, 20, 400, 300, 0);
        // Comes last, as from here on the pop-up must be ready to list the notes and the view to
        // show the first one.
        module->ICompteNotes(nullptr);
        return *module;
    }
    // As the display goes: the note saved and the module ended, then the
    // views and the module.
    void Close(bool ending = true)
    {
        // Makes a second call harmless, which TearDown relies on after a test has closed by
        // itself.
        if (!module)
            return;
        if (ending) {
            module->SaveNote();
            module->Ending();
        }
        // The view and the pop-up were given the module when built, so it must outlive them.
        view.reset();
        popUp.reset();
        module.reset();
    }
    // The cast holds because SetUp installed the recording factory before the view was made. It
    // needs a view, so call it between Show and Close.
    CPRecordingTextViewHost& Host() { return static_cast<CPRecordingTextViewHost&>(*view->GetCocoaController()); }
    void Type(const std::string& text) { Host().SetText(text); }
    std::vector<std::string> PopUpItems()
    {
        std::vector<std::string> items;
        // Room for the longest Pascal string: one length byte and 255 characters. Items count from
        // 1.
        unsigned char title[256] = {0};
        for (short n = 1; n <= popUp->GetNbOfItems(); ++n)
            items.push_back(Bytes(popUp->GetItem(n, title)));
        return items;
    }
    std::vector<std::string> StoredNames()
    {
        std::vector<std::string> names;
        // Reads the text records of the account, so an edit still in the view does not show here.
        CPResourceSet& set = compte->GetCompteNotesText();
        unsigned char name[256] = {0};
        for (short n = 1; n <= set.GetResourcesCount(); ++n)
            names.push_back(Bytes(set.GetNthResource(n, name)));
        return names;
    }
    std::string Stored(short id)
    {
        CPText text;
        unsigned char name[256] = {0};
        compte->GetNote(id, name, text);
        // A handle is not ended by a null character, so the length comes from its size. A note
        // without a handle reads as an empty string.
        return text.mText ? std::string(*text.mText, static_cast<std::size_t>(CPGetHandleSize(text.mText))) : "";
    }
    // Writes straight to the account, past the module. Call it before Show, so that the pop-up
    // lists the note.
    short AddNote(const char* name, const std::string& text, bool styled = false)
    {
        CPResourceSet& set = compte->GetCompteNotesText();
        const short id = set.GetUniqueID();
        CPText note;
        note.mText = CPNewHandle(text.data(), static_cast<long>(text.size()));
        // The bytes stand for no real style: the tests look only at whether the record exists.
        if (styled)
            note.mStyle = CPNewHandle("styles", 6);
        compte->SetNote(id, PStr(name).bytes, note);
        return id;
    }

    CPRecordingHostFactory hosts;
    NotesWindows windows;
    CPRecordingDialogs dialogs;
    // Declared after dialogs, so it is set up after it and ends before it.
    CPRecordingDialogs::Scope scope{dialogs};
    MemoryCompte* compte = nullptr;
    // The order of these three matters if they are ever destroyed with the fixture: members go in
    // reverse, the view first and the module last, as in Close.
    std::unique_ptr<TestNotes> module;
    std::unique_ptr<CPPopUpButton> popUp;
    std::unique_ptr<ORVNotesView> view;

private:
    ORVWindowFactory* mPreviousWindows = nullptr;
    CPHostFactory* mPreviousHosts = nullptr;
};

TEST_F(Notes, ANewAccountGetsOneEmptyNoteNamedNoteWhichThePopUpLists)
{
    TestNotes& notes = Show();
    // Nobody asked for this note: showing the module on an account without notes is enough to make
    // it.
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"Note"});
    EXPECT_EQ(PopUpItems(), std::vector<std::string>{"Note"});
    // The id 0 means that no note is shown.
    EXPECT_NE(notes.GetCurrentNote(), 0);
    ORVCompteNotesPrefs prefs;
    notes.GetPrefs(&prefs);
    EXPECT_EQ(prefs.defaultNote, notes.GetCurrentNote());
    EXPECT_EQ(Host().Text(), "");
    // The six buttons' commands are there with the note.
    bool enabled = false, checked = false;
    for (unsigned long command : {kNotesNewCommand, kNotesDeleteCommand, kNotesRenameCommand, kNotesInsertDateCommand,
                                  kNotesInsertTimeCommand, kNotesMenuCommand}) {
        EXPECT_TRUE(notes.GetCommandState(command, &enabled, &checked)) << command;
        EXPECT_TRUE(enabled) << command;
    }
}

TEST_F(Notes, ClosingOnANoteShowsItFirstAgainWithTheEditedText)
{
    AddNote("A", "texte A");
    const short b = AddNote("B", "texte B");
    Show();
    EXPECT_EQ(Host().Text(), "texte A");
    // The menu command takes the note from the pop-up's value, so the value is set first, as a
    // user's choice would do.
    popUp->SetValue(2);
    ASSERT_TRUE(module->DoCommand(kNotesMenuCommand));
    EXPECT_EQ(module->GetCurrentNote(), b);
    Type("texte B modifié");
    Close();
    // Typing changed the view only. The text reached the record through SaveNote, which Close
    // calls.
    EXPECT_EQ(Stored(b), "texte B modifié");

    Show();
    EXPECT_EQ(module->GetCurrentNote(), b);
    EXPECT_EQ(Host().Text(), "texte B modifié");
    // A pop-up item beyond the notes does nothing.
    module->DoCmdOpenNote(3);
    EXPECT_EQ(module->GetCurrentNote(), b);
}

// The note last shown is kept in the account's settings as the module ends;
// deleted without its ending (a teardown), the module leaves them as they were.
TEST_F(Notes, TheNoteShownIsKeptAsTheModuleEndsAndNotAsItIsDeleted)
{
    const short a = AddNote("A", "a");
    const short b = AddNote("B", "b");
    // The round without ending comes first, while the settings still lead to A. Were the ended
    // round first, B would already be stored and the other round would prove nothing.
    for (const bool ended : {false, true}) {
        ORVCompteNotesPrefs before;
        compte->GetPrefs(&before);
        Show();
        module->DoCmdOpenNote(2);
        ASSERT_EQ(module->GetCurrentNote(), b);
        Close(ended);
        ORVCompteNotesPrefs stored;
        compte->GetPrefs(&stored);
        EXPECT_EQ(stored.defaultNote, ended ? b : before.defaultNote) << (ended ? "ended" : "deleted");
        Show();
        EXPECT_EQ(module->GetCurrentNote(), ended ? b : a) << (ended ? "ended" : "deleted");
        // Closed without ending, so that this second look does not itself store a note and spoil
        // the next round.
        Close(false);
    }
}

TEST_F(Notes, ANewNoteWritesTheEditedTextFirstAndRefusesEmptyAndTakenNames)
{
    const short a = AddNote("A", "avant");
    Show();
    Type("après");
    // Taken one by one as the command asks again: the empty name is refused, "A" is taken already,
    // and "C" is accepted.
    dialogs.typed = {"", "A", "C"};
    ASSERT_TRUE(module->DoCommand(kNotesNewCommand));
    // Nothing saved by hand: the command itself wrote the edited text before it showed the new
    // note.
    EXPECT_EQ(Stored(a), "après");
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(PopUpItems(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Bytes(module->GetNoteName()), "C");
    EXPECT_EQ(Host().Text(), "");
    std::vector<std::string> alerts;
    // The questions for a name are recorded in the same list, so only the alerts are kept for the
    // comparison.
    for (const auto& shown : dialogs.shown)
        if (shown.kind == CPRecordingDialogs::Kind::Alert)
            alerts.push_back(shown.message);
    // The names and messages are Mac Roman bytes, in which 8E is é and 88 is à.
    EXPECT_EQ(alerts, (std::vector<std::string>{"Nom de note incorrect !", "Nom de note d\x8Ej\x88 existant !"}));
}

TEST_F(Notes, RenamingToItsOwnNameIsRefusedAndANewNameGoesOnTheRecord)
{
    const short a = AddNote("A", "x");
    Show();
    dialogs.typed = {"A", "Budget"};
    ASSERT_TRUE(module->DoCommand(kNotesRenameCommand));
    ASSERT_GE(dialogs.shown.size(), 2u);
    // Entry 0 is the question and entry 1 the refusal. The question then comes again and takes
    // "Budget".
    EXPECT_EQ(dialogs.shown[1].message, "Nom de note d\x8Ej\x88 existant !");
    unsigned char name[256] = {0};
    // Looked up by the old id: a rename changes the name on the record and does not make a new
    // one.
    EXPECT_EQ(Bytes(compte->GetCompteNotesText().GetResourceName(a, name)), "Budget");
    EXPECT_EQ(PopUpItems(), std::vector<std::string>{"Budget"});
}

TEST_F(Notes, DeletingTheShownNoteLosesItsEditsAndAnEmptiedNoteLeavesAtTheSwitch)
{
    AddNote("A", "a");
    const short b = AddNote("B", "b");
    const short c = AddNote("C", "c");
    Show();
    module->DoCmdOpenNote(2);
    Type("perdu");
    ASSERT_TRUE(module->DoCommand(kNotesDeleteCommand));  // confirmed
    // The edit "perdu" goes with its record: it must neither come back as B nor land in another
    // note.
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(compte->GetCompteNotesText().ResourceExists(b));
    EXPECT_EQ(Host().Text(), "a");  // the first note (the default was B)

    // With B gone, item 2 is now C.
    module->DoCmdOpenNote(2);
    ASSERT_EQ(module->GetCurrentNote(), c);
    Type("");
    module->DoCmdOpenNote(1);
    // Leaving the emptied note removed it, without the question that the delete command asks.
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(PopUpItems(), std::vector<std::string>{"A"});

    // Deleting the last note puts an empty "Note" in its place.
    ASSERT_TRUE(module->DoCommand(kNotesDeleteCommand));
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"Note"});
}

TEST_F(Notes, ViewingAStyledNoteAndSwitchingKeepsItsStyleRecord)
{
    const short styled = AddNote("Stylée", "gras", true);
    AddNote("Autre", "b");
    Show();
    // The switch saves only an edited note. Writing this one back as plain characters would cost
    // it its style record.
    module->DoCmdOpenNote(2);
    Close();
    EXPECT_TRUE(compte->GetCompteNotesStyle().ResourceExists(styled));
    // Editing it writes the characters only: its style record goes.
    Show();
    module->DoCmdOpenNote(1);
    Type("maigre");
    module->DoCmdOpenNote(2);
    EXPECT_FALSE(compte->GetCompteNotesStyle().ResourceExists(styled));
    EXPECT_EQ(Stored(styled), "maigre");
}

TEST_F(Notes, TheDateGoesInAtTheInsertionPointAndTheEditingCommandsFollowTheSelection)
{
    Show();
    Type("Le ");
    // Three characters in and nothing selected: the insertion point stands right after "Le ".
    Host().Select(3, 0);
    bool enabled = true, checked = false;
    module->GetCommandState(kNotesCopyCommand, &enabled, &checked);
    // Enabled started as true, so false shows that the module set it: without a selection there is
    // nothing to copy.
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(module->DoCommand(kNotesInsertDateCommand));
    unsigned char today[256] = {0};
    EXPECT_EQ(Host().Text(), "Le " + Bytes(CPDateToShortString(CPGetDate(), today)));
    ASSERT_TRUE(module->DoCommand(kNotesSelectAllCommand));
    // The whole text is selected now, which is what turns the cutting on.
    module->GetCommandState(kNotesCutCommand, &enabled, &checked);
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(module->DoCommand(kNotesCutCommand));
    EXPECT_EQ(Host().Text(), "");
}

}  // namespace
