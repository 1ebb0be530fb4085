// The register's commands: their states by selection, the keys of the
// list, the browsing edit, the selections pull-down, the documents made for
// lines, the import flag and the selection handed to account actions. The
// actions are recorded by a maker double instead of being run.

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "app/account/register/ORVCompteListServices.h"
#include "app/application/ORVModelsFolder.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPAction.h"
#include "tests/app/account/register/CompteListTestSupport.h"
#include "tests/app/account/register/RecordingActionMaker.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

namespace {

using K = ORVCompteListActionKind;

// Runs the register's commands and keys over a small account and compares what the recording maker
// logged with the expected actions. A test adds its operations, builds the list with
// MakeCommandList, marks rows with Select and then sends a command or a key. The list numbers its
// items from 1 and the view its rows from 0, so item 3 is row 2. Unfolding an operation changes
// the rows, so SyncView must follow it before the next Select.
constexpr unsigned short kOption = 0x0800;

// An account that records the detail windows asked of it.
class DetailCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    // Only notes the number and opens nothing, so a test can tell which saved selection was asked
    // for.
    void OpenDetail(short selectionID) override { details.push_back(selectionID); }
    // Passed on unchanged. Overriding just one of the two overloads would hide the other from
    // calls made through this class.
    void OpenDetail(ORVSelectionMask& mask, const unsigned char* title) override
    {
        MemoryCompte::OpenDetail(mask, title);
    }
    std::vector<short> details;
};

// A register that records the command names it sets and the documents it
// opens, and whose selections pull-down the test sets.
class CommandList : public TestList {
public:
    using TestList::TestList;
    // Keeps the last name given to each command, as raw bytes, so that accented characters are
    // compared without any conversion.
    const unsigned char* SetCommandName(unsigned long command, const unsigned char* name) override
    {
        names[command] = Bytes(name);
        return name;
    }
    CPMenuControlController* GetSelectionsMenuControl() override { return &selections; }
    std::map<unsigned long, std::string> names;
    PullDown selections;
    std::vector<std::filesystem::path> opened;

protected:
    void OpenMadeDocument(const CPFileSpec& file) override { opened.push_back(file.GetPath()); }
};

class CompteListCommandsTest : public CompteListTest {
protected:
    // The list takes ownership of the new register, while commands points to the same object to
    // reach the members that only CommandList has. The pointer is good only as long as list holds
    // that register. Operations are added before this call, and SyncView comes last so that the
    // view matches the loaded rows.
    void MakeCommandList()
    {
        auto made = std::make_unique<CommandList>(*compte);
        commands = made.get();
        list = std::move(made);
        list->SetListView(&view);
        list->GetPrefs().displayGroups = 0;
        list->Preload();
        SyncView();
    }
    // The three operations A, B (with two split lines) and C, in date order.
    void AddThree()
    {
        a = Add(Op(1, 3, 2024, -10, "A"));
        // The split amounts add up to the operation: -10 and -20 make -30.
        b = Add(Op(2, 3, 2024, -30, "B"), {Sous(-10), Sous(-20)});
        c = Add(Op(3, 3, 2024, -5, "C"));
    }
    void Select(std::initializer_list<long> rows)
    {
        // Clears the old selection first, so the given rows are the whole selection and not an
        // addition to it.
        view.SelectAllLines(false);
        for (long row : rows)
            view.SelectLine(row, true);
    }
    bool Enabled(unsigned long command)
    {
        bool enabled = false;
        bool checked = false;
        // A command the register does not know fails here; otherwise it would pass for a disabled
        // one.
        EXPECT_TRUE(list->GetCommandState(command, &enabled, &checked)) << command;
        return enabled;
    }
    void ExpectStates(const std::set<unsigned long>& disabled, const std::set<unsigned long>& enabled)
    {
        // The command number goes into each message, since every failure of a loop is reported at
        // the same line.
        for (unsigned long command : disabled)
            EXPECT_FALSE(Enabled(command)) << command;
        for (unsigned long command : enabled)
            EXPECT_TRUE(Enabled(command)) << command;
    }

    RecordingMaker maker;
    CommandList* commands = nullptr;
    unsigned int a = 0, b = 0, c = 0;
};

TEST_F(CompteListCommandsTest, CommandStatesFollowTheSelection)
{
    AddThree();
    MakeCommandList();

    // No selection.
    ExpectStates({13, 15, 3000, 3001, 3013, 3015, 3016, 3018, 3112, 3113, 3114, 3115, 3116, 3117, 3118, 3119},
                 {3011, 3100, 3104, 3120});
    // No reader of an accountant's entries is offered: "Import comptable…"
    // is greyed, whatever the selection; "Export comptable…" opens its
    // assistant.
    ExpectStates({1028}, {1029});

    // Two lines, whatever they are.
    Select({0, 1});
    ExpectStates({3004, 3005, 3014, 3017, 3022, 3101, 3111}, {3003, 3009, 3010, 3019, 3020, 3000});
    // Command 3000 changes its name with the selection: it applies a change to several lines but
    // edits a single one, as the next case shows.
    EXPECT_EQ(commands->names[3000], "Appliquer \x88...");

    // One split line of the unfolded B.
    list->ExtendOperation(2, true);
    SyncView();
    // With B unfolded the items are A, B, its two split lines, then C. Item 3 is thus B's first
    // split line, and row 2 in the view.
    ASSERT_EQ(list->GetListItemType(3), kListSousOperation);
    Select({2});
    ExpectStates({3002, 3005, 3006, 3007, 3008, 3014, 3017, 3021, 3022}, {3004, 3101, 3000});
    // The literal is cut after the escape because d is a hexadecimal digit and would otherwise be
    // read as part of it.
    EXPECT_EQ(commands->names[3000], "\x83" "diter...");

    // One folded operation: unfold, not fold.
    Select({0});
    // 3010, 3019 and 3020 were enabled for the two lines above; a single line turns them off.
    ExpectStates({3010, 3019, 3020, 1028}, {3009, 3005, 3017});
}

TEST_F(CompteListCommandsTest, ReturnAndDeleteRunTheCommandsOfTheClickMode)
{
    AddThree();
    MakeCommandList();
    Select({0});
    struct Case {
        ListClickMode mode;
        unsigned char key;
        short modifiers;
        std::vector<std::string> logged;
    };
    const std::string edit = "edit " + std::to_string(a);
    // Option exchanges editing and pointing: in mode 1 plain Return runs kPointer and
    // Option-Return edits, while in mode 0 Option-Return runs kPointer. In mode 4 plain Return
    // runs kRegler and Option again edits. Modifier 0x0100 adds an operation instead, or a split
    // line when Option is held too.
    const std::vector<Case> cases = {
        {1, 13, 0, {RecordingMaker::Name(K::kPointer)}},
        {1, 13, kOption, {edit}},
        {0, 13, kOption, {RecordingMaker::Name(K::kPointer)}},
        {0, 3, 0, {edit}},
        {4, 13, 0, {RecordingMaker::Name(K::kRegler)}},
        {4, 13, kOption, {edit}},
        {0, 13, 0x0100, {"add 0 0"}},
        {0, 13, 0x0100 | kOption, {"add split 0"}},
        {0, 8, 0, {RecordingMaker::Name(K::kDelete)}},
    };
    for (const Case& test : cases) {
        // The log is emptied for each case, while the selected row serves them all: the actions
        // are recorded and not run, so even the delete case leaves A in place.
        maker.log.clear();
        list->GetPrefs().clickMode = test.mode;
        EXPECT_TRUE(list->HandleKeyDown(test.key, test.modifiers));
        EXPECT_EQ(maker.log, test.logged) << int(test.mode) << " " << int(test.key) << " " << test.modifiers;
    }

    maker.log.clear();
    // 0x0100 with Option was accepted above, so the added 0x0200 is what makes the register refuse
    // the key. A refused key returns false and must log nothing.
    EXPECT_FALSE(list->HandleKeyDown(13, 0x0100 | 0x0200 | kOption));
    EXPECT_FALSE(list->HandleKeyDown('a', 0));
    EXPECT_TRUE(maker.log.empty());
}

TEST_F(CompteListCommandsTest, BrowsingEditsTheNextOperationAndTheLastOneAgain)
{
    AddThree();
    MakeCommandList();
    Select({1});
    // Next from B goes past its folded lines to C; next on the last line
    // edits C again; previous goes back to B.
    maker.steps = {1, 1, -1, 0};
    // One command runs the whole series. Each edit takes one step from the maker, 1 for next, -1
    // for previous and 0 to end, so four steps give four edits.
    list->DoCommand(3000);
    EXPECT_EQ(maker.log, (std::vector<std::string>{"edit " + std::to_string(b), "edit " + std::to_string(c),
                                                   "edit " + std::to_string(c), "edit " + std::to_string(b)}));
    std::int64_t row = -1;
    // The selection has followed the browsing and rests on B, the operation edited last.
    ASSERT_TRUE(list->GetFirstSelectedLine(&row));
    EXPECT_EQ(row, 1);
}

TEST_F(CompteListCommandsTest, BrowsingEndsWhenOnlySplitLinesFollow)
{
    a = Add(Op(1, 3, 2024, -10, "A"));
    b = Add(Op(2, 3, 2024, -30, "B"), {Sous(-10), Sous(-20)});
    MakeCommandList();
    list->ExtendOperation(2, true);
    SyncView();
    Select({1});
    // B is the last operation, but its unfolded split lines follow it. The first step finds no
    // further operation and ends the series, so the second is not used. This differs from the test
    // above, where the last line is the operation itself and is edited again.
    maker.steps = {1, 1};
    list->DoCommand(3000);
    EXPECT_EQ(maker.log, std::vector<std::string>{"edit " + std::to_string(b)});
}

TEST_F(CompteListCommandsTest, EditingASplitLineOrSeveralLinesPostsTheirActions)
{
    AddThree();
    MakeCommandList();
    list->ExtendOperation(2, true);
    SyncView();
    ListDataItem split;
    // Item 3 is the line selected below as row 2; its split number is needed for the expected log.
    list->GetListItem(3, &split);
    Select({2});
    list->DoCommand(3000);
    // An operation and a split line together count as several lines, so the command asks for the
    // apply dialog and edits neither.
    Select({0, 2});
    list->DoCommand(3000);
    EXPECT_EQ(maker.log, (std::vector<std::string>{"edit split " + std::to_string(b) + " " +
                                                       std::to_string(split.data.sousOp.sousOp),
                                                   RecordingMaker::Name(K::kApplyDialog)}));
}

TEST_F(CompteListCommandsTest, ASavedSelectionWithOptionOpensItsDetailAndLeavesTheRegister)
{
    auto detailed = std::make_unique<DetailCompte>("Compte", CPFileSpec(root / "Detail.cpt"));
    Write(root / "Detail.cpt", "account");
    // compte takes over the account below; this pointer keeps the recorded details within reach.
    // The exchange has to come before AddThree and MakeCommandList, because the list is built on
    // the account that compte holds at that moment.
    DetailCompte* account = detailed.get();
    compte = std::move(detailed);
    AddThree();
    ORVSelectionMask mask;
    mask.engage = false;
    compte->GetSelections().AddResource(7, PStr("Pr\x8Evues").bytes, &mask, sizeof mask, nullptr);
    MakeCommandList();
    const std::vector<unsigned int> before = Shown();

    // The value is a position in the pull-down, not the number of the selection: position 5 leads
    // to the selection saved as 7, and 7 is what OpenDetail receives.
    commands->selections.value = 5;
    {
        // Option is held only until the end of this block, so the same command further down runs
        // without it.
        KeysHeld option(kOption);
        list->DoCommand(3124);
    }
    EXPECT_EQ(account->details, std::vector<short>{7});
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(list->IsAllShown());

    // Without Option the register shows the selection.
    list->DoCommand(3124);
    // None of the three operations passes the saved mask, so showing the selection empties the
    // register.
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(list->IsAllShown());
}

TEST_F(CompteListCommandsTest, DocumentsStopAtTheFirstCancelledNameAndProposeSafeNames)
{
    a = Add(Op(1, 3, 2024, -700, "Loyer 03/2024"));
    b = Add(Op(2, 3, 2024, -30, "EDF"));
    MakeCommandList();
    CPFileSpec models;
    ASSERT_TRUE(group->GetModelsFolder(kModelsDocuments, &models, true));
    const std::filesystem::path model = models.GetPath() / "Courrier";
    {
        std::ofstream out(model, std::ios::binary);
        out << "Objet : loyer";
    }
    const std::filesystem::path first = root / "premier";
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope(panels);
    // One answer for each selected line: a name for the first, a cancel for the second.
    panels.answers = {CPFileSpec(first), std::nullopt};
    Select({0, 1});
    // Counted once everything else is in place, so the difference at the end comes from the
    // command alone.
    const auto filesBefore =
        std::distance(std::filesystem::directory_iterator(root), std::filesystem::directory_iterator());

    list->DoCommand(3018);

    ASSERT_EQ(panels.shown.size(), 2u);
    EXPECT_EQ(panels.shown[0].text, "Loyer 03/2024");
    // The prompt keeps the slash of the operation's text, but the proposed file name has a dash in
    // its place.
    EXPECT_EQ(panels.shown[0].defaultName, "Loyer 03-2024");
    EXPECT_EQ(panels.shown[1].defaultName, "EDF");
    // The first document only is made, and opened.
    EXPECT_EQ(commands->opened, std::vector<std::filesystem::path>{first});
    std::ifstream made(first, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(made)), std::istreambuf_iterator<char>());
    // The new document has the model's content, byte for byte.
    EXPECT_EQ(text, "Objet : loyer");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), std::filesystem::directory_iterator()),
              filesBefore + 1);
}

TEST_F(CompteListCommandsTest, ProposedNamesAreCutAndLoseWhatWouldMakeThemPaths)
{
    unsigned char name[256];
    // The slash, the colon and the control character each become a dash. The literal is cut so
    // that the d is not read as part of the escape.
    EXPECT_EQ(Bytes(ORVProposedFileName(PStr("a/b:c\x01" "d").bytes, name)), "a-b-c-d");
    // 33 characters with a limit of 30: the last three, XYZ, are dropped.
    EXPECT_EQ(Bytes(ORVProposedFileName(PStr("123456789012345678901234567890XYZ").bytes, name, 30)),
              "123456789012345678901234567890");
}

TEST_F(CompteListCommandsTest, TheConvertingFlagIsSetDuringAnImportAndClearedAfterAFailure)
{
    MakeCommandList();
    list->DoUserImport(CPFileSpec(root / "releve.qif"), true);
    EXPECT_EQ(maker.log, std::vector<std::string>{"import 1"});
    // The maker notes the flag at the moment it is asked for the action, which shows that it was
    // set during the call and not merely clear afterwards.
    EXPECT_EQ(maker.convertingSeen, std::vector<bool>{true});
    EXPECT_FALSE(gConvertingFile);

    // A maker that throws still leaves the flag clear.
    class Throwing : public RecordingMaker {
        // Throws while the import is under way, so the flag has to be cleared on the way out of
        // DoUserImport and not only after a normal return.
        std::unique_ptr<CPAction> MakeImportFileAction(ORVCompteRegister&, const CPFileSpec&, bool) override
        {
            throw CPException(-43);
        }
    };
    {
        Throwing throwing;
        EXPECT_THROW(list->DoUserImport(CPFileSpec(root / "releve.qif"), false), CPException);
        EXPECT_FALSE(gConvertingFile);
    }
    // The throwing maker no longer exists once its block ends, so the fixture's own recorder is
    // made the current one again.
    ORVSetCompteListActionMaker(&maker);
}

TEST_F(CompteListCommandsTest, TheSelectionGoesToAccountActionsAsOperationsAndSplitLines)
{
    AddThree();
    MakeCommandList();
    list->ExtendOperation(2, true);
    SyncView();
    ListDataItem split;
    // Item 4, B's second split line, is row 3 in the selection below.
    list->GetListItem(4, &split);
    Select({0, 3});
    std::vector<ORVCompteSelectedData> data;
    list->SelectionToCompteAction(data, false);
    ASSERT_EQ(data.size(), 2u);
    // Kind 1 is a whole operation. Kind 2 is a split line, which carries both the number of its
    // operation and its own.
    EXPECT_EQ(data[0].kind, 1);
    EXPECT_EQ(data[0].op, a);
    EXPECT_EQ(data[1].kind, 2);
    EXPECT_EQ(data[1].op, b);
    const unsigned int splitId = split.data.sousOp.sousOp;
    EXPECT_EQ(data[1].sousOp, splitId);
    data.clear();
    // With true, the same two rows give a single entry. The vector is emptied first so that only
    // this call is counted.
    list->SelectionToCompteAction(data, true);
    EXPECT_EQ(data.size(), 1u);
}

TEST_F(CompteListCommandsTest, PointingAndSettlingSwitchBackToThePreviousMode)
{
    MakeCommandList();
    list->DoCommand(3107);
    EXPECT_EQ(list->GetListClickMode(), 1);
    list->DoCommand(3122);
    EXPECT_EQ(list->GetListClickMode(), 4);
    // Given again while its own mode is on, the command returns to the mode before it: from 4 back
    // to 1, not to 0.
    list->DoCommand(3122);
    EXPECT_EQ(list->GetListClickMode(), 1);
    list->DoCommand(3107);
    // The mode before pointing was pointing itself: back to editing.
    EXPECT_EQ(list->GetListClickMode(), 0);
}

}  // namespace
