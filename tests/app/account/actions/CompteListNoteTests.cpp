// The register commands on notes and attached files: each record of the
// selection is served, a file is chosen once, a lost attachment is located
// again for the very record it belongs to, none of the commands can be
// undone (nor leaves the previous action undoable), and a runnable
// attachment is never opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteListImportActions.h"
#include "app/account/actions/ORVCompteListNoteActions.h"
#include "app/application/ORVSmallNotes.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/account/actions/FakeCompteRegister.h"
#include "tests/app/account/actions/OperationActionsTestSupport.h"
#include "tests/app/application/ORVRecordingSmallNoteWindows.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"

namespace {

// Fixture for posting register commands on a fixed selection and reading the result back from the
// account. Each test starts with two stored operations, loyer with two split lines and courses
// with none, so the records a command must leave alone are always at hand. The unsigned members
// hold stored positions, and a line position of 0 stands for the operation itself.
class CompteListNotes : public OperationActionsFixture {
protected:
    void SetUp() override
    {
        OperationActionsFixture::SetUp();
        list = std::make_unique<FakeCompteRegister>(*compte);
        loyer = Store(MakeOperation("Loyer", -900), {MakeLine("Charges", -100), MakeLine("Loyer nu", -800)});
        courses = Store(MakeOperation("Courses", -60));
        // The register is loaded once both operations are stored. Records stored later would need
        // their own refresh.
        list->Load();
        const std::vector<unsigned int> lines = LinePositions(loyer);
        // Relies on LinePositions giving the split lines in the order they were passed to
        // MakeLine: Charges first, then Loyer nu.
        charges = lines[0];
        nu = lines[1];
    }
    void TearDown() override
    {
        // Actions are built on *list and the list on *compte, so they are released in reverse
        // order: a kept action first, then the register, then the account.
        handler.ClearLastAction();
        list.reset();
        compte.reset();
        OperationActionsFixture::TearDown();
    }

    ListDataItem OpLine(unsigned int position) const { return FakeCompteRegister::OperationLine(position); }
    ListDataItem SplitLine(unsigned int line) const { return FakeCompteRegister::SousOperationLine(loyer, line); }
    // Reads the line back from the account, not from the register. A failed read is reported and
    // yields a default line, and the test goes on.
    SousOperation StoredLine(unsigned int position)
    {
        SousOperation line;
        EXPECT_TRUE(compte->GetSousOperation(position, &line));
        return line;
    }
    // With line at 0 the note goes to operation op, otherwise to that split line of op. A failed
    // ASSERT leaves only this helper, not the calling test.
    void SetNote(unsigned int op, unsigned int line, const std::string& chars)
    {
        CPText text;
        // The bytes of the literal are copied as they stand, accents included, with no terminating
        // zero.
        text.mText = CPDataToHandle(std::vector<unsigned char>(chars.begin(), chars.end()));
        ORVSmallNoteInfos infos;
        ASSERT_TRUE(compte->SetNote(line ? kORVNoteSousOperation : kORVNoteOperation, op, line, text, infos));
    }
    CPFileSpec MakeFile(const std::string& name)
    {
        Write(root / name, "contenu");
        return CPFileSpec(root / name);
    }
    // Posts the command with those lines selected; never held.
    template <typename Action>
    void Run(const std::vector<ListDataItem>& selected)
    {
        // The selection is set before the action is built, so the command finds these lines
        // whether it reads them when constructed or when run.
        list->Select(selected);
        EXPECT_FALSE(Post(std::make_unique<Action>(*list)));
    }
    // Gives an empty spec when the record has no attachment, so comparing it with an expected file
    // fails instead of reading a stale value.
    CPFileSpec Enclosure(unsigned int op, unsigned int line = 0)
    {
        CPFileSpec file;
        const bool found = line ? compte->GetEnclosure(op, line, &file, false, nullptr, nullptr, 0)
                                : compte->GetEnclosure(op, &file, false, nullptr, nullptr, 0);
        return found ? file : CPFileSpec();
    }

    std::unique_ptr<FakeCompteRegister> list;
    CPRecordingFilePanels panels;
    // Declared after panels, so it is constructed after it and destroyed before it, and never
    // refers to a dead recorder.
    CPRecordingFilePanels::Scope panelsScope{panels};
    unsigned int loyer = 0, courses = 0, charges = 0, nu = 0;
};

TEST_F(CompteListNotes, ShowingNotesOpensOneWindowForEachSelectedRecord)
{
    ORVRecordingSmallNoteWindows windows;
    ORVRecordingSmallNoteWindows::Scope scope(windows);
    SetNote(loyer, charges, "Relevé du compteur");

    Run<ORVCompteListShowNoteAction>(
        {OpLine(loyer), SplitLine(charges), SplitLine(nu), FakeCompteRegister::RemainderLine(loyer)});

    std::vector<std::string> titles, texts;
    for (const auto& [reference, window] : windows.windows) {
        titles.push_back(window.title);
        texts.push_back(window.text);
    }
    // Four lines are selected but three windows are expected: the remainder line opens none, while
    // Loyer and Loyer nu get one although they have no note yet.
    EXPECT_EQ(titles, (std::vector<std::string>{"Loyer", "Charges", "Loyer nu"}));
    EXPECT_EQ(texts[1], "Relevé du compteur");
}

TEST_F(CompteListNotes, OneChosenFileIsAttachedToEverySelectedRecord)
{
    const CPFileSpec facture = MakeFile("Facture.pdf");
    // A single answer is queued for two selected records, so both attachments must come from the
    // same choice.
    panels.answers = {facture};

    Run<ORVCompteListSetEnclosureAction>({OpLine(courses), SplitLine(nu)});

    EXPECT_EQ(panels.shown.size(), 1u) << "the file is chosen once";
    EXPECT_TRUE(CPEqualFileSpec(Enclosure(courses), facture));
    EXPECT_TRUE(CPEqualFileSpec(Enclosure(loyer, nu), facture));
    // The unary + makes a promoted temporary, which EXPECT_EQ can bind and print as a number even
    // for a char or a bit-field.
    EXPECT_EQ(+Stored(loyer).pj, 0) << "the split line's operation keeps none";
    EXPECT_EQ(+StoredLine(charges).pj, 0);

    // Cancelling the chooser changes nothing.
    Run<ORVCompteListSetEnclosureAction>({OpLine(loyer)});
    // The first run used the only queued answer, so this chooser gives back no file.
    EXPECT_EQ(+Stored(loyer).pj, 0);
}

TEST_F(CompteListNotes, RevealingAMovedSplitLineAttachmentLocatesItForThatSplitLine)
{
    CPFileSpec ticket = MakeFile("Ticket.pdf");
    compte->SetEnclosure(loyer, charges, ticket);
    // The file is renamed after being attached, so the stored location no longer leads to it.
    std::filesystem::rename(root / "Ticket.pdf", root / "Ailleurs.pdf");
    const CPFileSpec moved(root / "Ailleurs.pdf");
    // The question is accepted, then the chooser supplies the new location. Both answers must be
    // queued before the command runs.
    dialogs.answers = {true};
    panels.answers = {moved};

    Run<ORVCompteListShowEnclosureAction>({SplitLine(charges)});

    ASSERT_EQ(Shown().size(), 1u);
    // The question names Charges, the split line, and not Loyer, the operation that holds it.
    EXPECT_EQ(Shown()[0], Text(353, 96, "Charges"));
    EXPECT_TRUE(CPEqualFileSpec(Enclosure(loyer, charges), moved));
    EXPECT_EQ(+Stored(loyer).pj, 0) << "not attached to the operation";

    // A record without attachment is offered the same way; no answer leaves it.
    dialogs.answers = {false};
    Run<ORVCompteListShowEnclosureAction>({OpLine(courses)});
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1], Text(353, 96, "Courses"));
    // Still the one chooser from the first part: declining the question must not open another.
    EXPECT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(+Stored(courses).pj, 0);
}

TEST_F(CompteListNotes, RemovingLeavesRecordsWithoutNoteOrAttachmentAsTheyAre)
{
    SetNote(loyer, nu, "À vérifier");
    CPFileSpec recu = MakeFile("Recu.pdf");
    compte->SetEnclosure(courses, recu);
    const std::vector<ListDataItem> all{OpLine(loyer), SplitLine(charges), SplitLine(nu), OpLine(courses)};
    // Drops whatever the setup above posted, so the counts below concern the commands alone.
    messages.codes.clear();

    Run<ORVCompteListRemoveNoteAction>(all);
    EXPECT_EQ(+StoredLine(nu).note, 0);
    Run<ORVCompteListRemoveEnclosureAction>(all);
    EXPECT_EQ(+Stored(courses).pj, 0);
    // Two commands over four records make eight visits, but only the note of nu and the attachment
    // of courses exist, hence two codes.
    EXPECT_EQ(messages.codes.size(), 2u) << "only the two records that had one are stored again";

    // Nothing is left to remove, so the count must stay at two.
    Run<ORVCompteListRemoveNoteAction>(all);
    Run<ORVCompteListRemoveEnclosureAction>(all);
    EXPECT_EQ(messages.codes.size(), 2u);
    EXPECT_TRUE(Shown().empty()) << "no question is asked";
}

TEST_F(CompteListNotes, NoneCanBeUndoneAndEachEndsTheUndoOfThePreviousAction)
{
    // Factories rather than actions, because Post takes ownership and each command must be built
    // after the selection of its round.
    const std::vector<std::function<std::unique_ptr<CPAction>()>> commands{
        [&] { return std::make_unique<ORVCompteListShowNoteAction>(*list); },
        [&] { return std::make_unique<ORVCompteListRemoveNoteAction>(*list); },
        [&] { return std::make_unique<ORVCompteListSetEnclosureAction>(*list); },
        [&] { return std::make_unique<ORVCompteListShowEnclosureAction>(*list); },
        [&] { return std::make_unique<ORVCompteListOpenEnclosureAction>(*list); },
        [&] { return std::make_unique<ORVCompteListRemoveEnclosureAction>(*list); },
    };
    for (std::size_t n = 0; n < commands.size(); ++n) {
        const std::string text = "10/03/2025\t\tAchat " + std::to_string(n) + "\r\n";
        CPHandleStream dropped(CPDataToHandle(std::vector<unsigned char>(text.begin(), text.end())), true);
        ASSERT_TRUE(Post(std::make_unique<ORVCompteListDropAction>(*list, dropped)));
        // Makes sure there is something to undo first. Without it, the CanUndo check after the
        // command would prove nothing.
        ASSERT_TRUE(handler.CanUndo());
        list->Select({OpLine(courses)});
        EXPECT_FALSE(Post(commands[n]())) << n;
        // Holds even for a command that changes nothing, such as n = 2, where no file is queued
        // for the chooser.
        EXPECT_FALSE(handler.CanUndo()) << n;
        EXPECT_EQ(handler.GetLastAction(), nullptr) << n;
    }
}

TEST_F(CompteListNotes, AProgramOrALauncherAttachedIsNeverOpened)
{
    for (const std::string name : {"installer.sh", "Facture.desktop"}) {
        CPFileSpec runnable = MakeFile(name);
        // Only the owner's execute bit is touched: added for installer.sh, removed for
        // Facture.desktop. The launcher must therefore be refused without being executable.
        std::filesystem::permissions(
            root / name, std::filesystem::perms::owner_exec,
            name.ends_with(".sh") ? std::filesystem::perm_options::add : std::filesystem::perm_options::remove);
        compte->SetEnclosure(courses, runnable);
        // Cleared each round so that the size of 1 below counts this file's refusal alone.
        dialogs.shown.clear();

        Run<ORVCompteListOpenEnclosureAction>({OpLine(courses)});

        ASSERT_EQ(Shown().size(), 1u) << name;
        EXPECT_NE(Shown()[0].find(name), std::string::npos) << Shown()[0];
    }

    // A document opens with its application: no refusal is shown.
    CPFileSpec facture = MakeFile("Facture.pdf");
    compte->SetEnclosure(courses, facture);
    dialogs.shown.clear();
    // By now courses holds the document in place of the launcher, and loyer never had an
    // attachment, so one empty check covers both cases.
    Run<ORVCompteListOpenEnclosureAction>({OpLine(courses), OpLine(loyer)});
    EXPECT_TRUE(Shown().empty()) << "a record without attachment does nothing";
}

}  // namespace
