// The register actions that change only what the register shows: hiding
// lines, unfolding and folding operations, collapsing and expanding groups,
// and the group titles switched off for a hide or show.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteListDisplayActions.h"
#include "framework/core/CPException.h"
#include "tests/app/account/actions/FakeCompteRegister.h"
#include "tests/app/account/actions/OperationActionsTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// A register whose Hide fails on one operation.
class FailingRegister : public FakeCompteRegister {
public:
    using FakeCompteRegister::FakeCompteRegister;
    // The error is thrown before the base call, so the failing operation stays shown while those
    // hidden earlier in the same pass are already gone.
    void Hide(unsigned int opPosition) override
    {
        if (opPosition == failOn)
            throw std::runtime_error("the register failed");
        FakeCompteRegister::Hide(opPosition);
    }
    bool ShowGroups(bool show) override
    {
        // The base call comes first because it records the call: the size compared next is then
        // the number of the call just made. With showGroupsFailsAt at 2 the first call returns and
        // the second throws after the setting has changed. With 0 no call matches, since at least
        // one is recorded by then.
        const bool previous = FakeCompteRegister::ShowGroups(show);
        if (showGroupsCalls.size() == showGroupsFailsAt)
            throw std::runtime_error("the titles could not be put back");
        return previous;
    }
    // The position of the operation on which Hide throws; tests that need no failure leave it at
    // 0.
    unsigned int failOn = 0;
    std::size_t showGroupsFailsAt = 0;  // the 1-based call that fails; 0 none
};

// Sets up four operations of which only B has a split line, -15 out of -20, so that unfolding B
// shows both a split line and a remainder line. The tests post an action and compare the
// register's lines and selection as short texts. The account itself is read only to show that
// hiding leaves it alone. Positions in the selection count from 0 and places in the line array
// from 1, and the helpers convert between the two.
class CompteListDisplay : public OperationActionsFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the register and the stored operations need an
        // account, and nothing here creates one.
        OperationActionsFixture::SetUp();
        list = std::make_unique<FailingRegister>(*compte);
        a = Store(MakeOperation("A", -10));
        b = Store(MakeOperation("B", -20), {MakeLine("B1", -15)});
        c = Store(MakeOperation("C", -30));
        d = Store(MakeOperation("D", -40));
    }
    void TearDown() override
    {
        // The order follows who refers to whom: the held action was built on the register and the
        // register on the account, so each goes before what it uses.
        handler.ClearLastAction();
        list.reset();
        compte.reset();
        OperationActionsFixture::TearDown();
    }

    // The operations' lines, B folded: A, B, C, D.
    void LoadFolded()
    {
        list->Load();
        // B is folded explicitly so that each test starts from the same four lines, whatever Load
        // shows for an operation with split lines.
        list->ExtendOperation(PlaceOf(Op(b)), false);
        list->selection.clear();
    }
    // The same under group titles: group 1 holds A and B, group 2 C, group 3
    // D.
    void LoadGroups()
    {
        LoadFolded();
        // The titles go in from the bottom up, because an insertion shifts the places after it. A
        // B C D becomes A B C #3 D, then A B #2 C #3 D, then #1 A B #2 C #3 D. From the top down
        // the same places would be wrong after the first insertion.
        list->lines.InsertItem(4, FakeCompteRegister::GroupLine(3));
        list->lines.InsertItem(3, FakeCompteRegister::GroupLine(2));
        list->lines.InsertItem(1, FakeCompteRegister::GroupLine(1));
    }
    // The lines as text: "A" an operation (with "+" when unfolded), "A/1" a
    // split line, "A/-" a remainder line, "#1" a group title.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (unsigned int index = 1; index <= list->lines.GetNumItems(); ++index) {
            ListDataItem line;
            list->lines.GetArrayItem(index, &line);
            const ListDataType type = line.type;
            if (type == kListGroup) {
                // A title keeps its group number in the same field in which an operation line
                // keeps its operation, so it has to be dealt with before that number is looked up
                // as an operation.
                texts.push_back("#" + std::to_string(line.data.op.op));
                continue;
            }
            // Operation lines hold the operation's position in data.op, split and remainder lines
            // hold it in data.sousOp, so the type has to be tested before the position is read.
            const unsigned int op = type == kListOperation ? unsigned(line.data.op.op) : unsigned(line.data.sousOp.op);
            std::string text = Name(op);
            if (type == kListOperation && line.data.op.extended)
                text += "+";
            // The suffix is fixed and not the number of the split line, which is enough here as B
            // has only one.
            if (type == kListSousOperation)
                text += "/1";
            if (type == kListRemainder)
                text += "/-";
            texts.push_back(text);
        }
        return texts;
    }
    std::string Name(unsigned int op) const
    {
        // A position that is none of the four stored operations gives "?", so an unexpected line
        // shows up in the comparison instead of passing unnoticed.
        return op == a ? "A" : op == b ? "B" : op == c ? "C" : op == d ? "D" : "?";
    }
    // The selected lines as text.
    std::vector<std::string> Selected() const
    {
        const std::vector<std::string> shown = Shown();
        std::vector<std::string> texts;
        // Selected positions count from 0 like the vector's indexes, so they are used directly,
        // without the shift that the line array needs.
        for (const std::int64_t position : list->selection)
            texts.push_back(shown[std::size_t(position)]);
        return texts;
    }
    void Select(const std::vector<ListDataItem>& lines) { list->Select(lines); }
    // Selects the lines shown with those texts.
    void SelectShown(const std::vector<std::string>& texts)
    {
        // A text that matches no line selects nothing and raises no error. Callers that depend on
        // every text being found must compare the size of the selection afterwards.
        const std::vector<std::string> shown = Shown();
        list->selection.clear();
        for (std::size_t index = 0; index < shown.size(); ++index)
            for (const std::string& text : texts)
                if (shown[index] == text)
                    list->selection.insert(std::int64_t(index));
    }
    // Builds the action without posting it, for tests that only question it. PostAction builds and
    // posts in one step.
    template <class Action>
    std::unique_ptr<CPAction> Make()
    {
        return std::make_unique<Action>(*list);
    }
    ListDataItem Op(unsigned int op) const { return FakeCompteRegister::OperationLine(op); }
    ListDataItem Title(unsigned int group) const { return FakeCompteRegister::GroupLine(group); }
    // Find counts from 0 and the array calls count from 1: the first line is found at 0 and has
    // place 1. The result holds only until lines are inserted, removed, folded or hidden above it.
    unsigned int PlaceOf(const ListDataItem& line) const { return unsigned(list->Find(line) + 1); }

    template <class Action>
    bool PostAction()
    {
        return Post(std::make_unique<Action>(*list));
    }

    std::unique_ptr<FailingRegister> list;
    unsigned int a = 0, b = 0, c = 0, d = 0;
};

using Strings = std::vector<std::string>;

TEST_F(CompteListDisplay, EachActionCarriesItsMenuTexts)
{
    LoadFolded();
    struct Case {
        std::unique_ptr<CPAction> action;
        short undo, redo;
    };
    std::vector<Case> cases;
    // The cases are added one by one because each owns its action through a unique_ptr, which
    // cannot be moved out of a braced initializer list.
    cases.push_back({Make<ORVCompteListMasquerSelectionAction>(), 9, 8});
    cases.push_back({Make<ORVCompteListMasquerOthersAction>(), 11, 10});
    cases.push_back({Make<ORVCompteListDeployerAction>(), 13, 12});
    cases.push_back({Make<ORVCompteListDeployerAllAction>(), 15, 14});
    cases.push_back({Make<ORVCompteListContracterAction>(), 17, 16});
    cases.push_back({Make<ORVCompteListContracterAllAction>(), 19, 18});
    cases.push_back({Make<ORVCompteListCollapseGroupAction>(), 21, 20});
    cases.push_back({Make<ORVCompteListCollapseAllGroupsAction>(), 23, 22});
    cases.push_back({Make<ORVCompteListExpandGroupAction>(), 25, 24});
    cases.push_back({Make<ORVCompteListExpandAllGroupsAction>(), 27, 26});
    for (const Case& each : cases) {
        unsigned char text[256];
        // The texts are asked for before the action is ever posted, so they may not depend on what
        // the action did.
        EXPECT_EQ(Bytes(each.action->GetUndoText(text)), Text(409, each.undo));
        EXPECT_EQ(Bytes(each.action->GetRedoText(text)), Text(409, each.redo));
    }
}

// Hiding ------------------------------------------------------------------------

TEST_F(CompteListDisplay, HidingWithoutAnOperationLineDoesNothing)
{
    LoadGroups();
    // B is unfolded so that a split line and a remainder line are there to be selected.
    list->ExtendOperation(PlaceOf(Op(b)), true);
    const Strings before = Shown();
    ASSERT_EQ(before, (Strings{"#1", "A", "B+", "B/1", "B/-", "#2", "C", "#3", "D"}));
    struct Case {
        Strings selected;
        bool others;
    };
    const Case cases[] = {
        {{"B/1"}, false}, {{"B/-"}, false}, {{"#1", "#2"}, false}, {{"B/1", "B/-", "#3"}, false},
        {before, true},  // the rest of every line: nothing
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(::testing::PrintToString(each.selected));
        SelectShown(each.selected);
        // Makes sure that every text really found its line; with an empty selection the post would
        // fail too, and prove nothing.
        ASSERT_EQ(list->selection.size(), each.selected.size());
        EXPECT_FALSE(each.others ? PostAction<ORVCompteListMasquerOthersAction>()
                                 : PostAction<ORVCompteListMasquerSelectionAction>());
        // A post that does nothing must leave nothing to undo.
        EXPECT_FALSE(handler.CanUndo());
        EXPECT_EQ(Shown(), before);
        EXPECT_TRUE(list->hidden.empty());
        EXPECT_TRUE(list->groupsShown);
    }
}

TEST_F(CompteListDisplay, HiddenLinesComeBackSelectedOnUndoAndTheAccountKeepsThem)
{
    LoadFolded();
    Select({Op(b), Op(d)});
    ASSERT_TRUE(PostAction<ORVCompteListMasquerSelectionAction>());
    EXPECT_EQ(Shown(), (Strings{"A", "C"}));
    EXPECT_EQ(list->showGroupsCalls, (std::vector<bool>{false, true})) << "titles off for the pass, then back";
    EXPECT_FALSE(list->lines.IsLoading());
    // The labels come from the account and not from the register: hiding takes lines off the
    // display only.
    EXPECT_EQ(Labels(), (Strings{"A", "B", "C", "D"}));

    // The selection is moved to A first, so that B and D selected after the undo can only come
    // from the action.
    list->selection = {0};
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Shown(), (Strings{"A", "B", "C", "D"}));
    EXPECT_EQ(Selected(), (Strings{"B", "D"}));
    EXPECT_TRUE(list->groupsShown);
    // The undo makes its own pass with the titles off and back on, which adds a second pair of
    // calls.
    EXPECT_EQ(list->showGroupsCalls, (std::vector<bool>{false, true, false, true}));

    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(Shown(), (Strings{"A", "C"}));
}

TEST_F(CompteListDisplay, HidingTheRestKeepsOnlyTheSelectedOperations)
{
    LoadFolded();
    Select({Op(c)});
    ASSERT_TRUE(PostAction<ORVCompteListMasquerOthersAction>());
    EXPECT_EQ(Shown(), (Strings{"C"}));
    // B is among the hidden ones although it has a split line, and the order is that of the lines
    // in the register.
    EXPECT_EQ(list->hidden, (std::vector<unsigned int>{a, b, d}));
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Shown(), (Strings{"A", "B", "C", "D"}));
}

TEST_F(CompteListDisplay, TheGroupDisplayComesBackWhenAPassFails)
{
    LoadGroups();
    Select({Op(a), Op(c)});
    // The pass fails on C, the second selected operation, so it is broken off after A. The post
    // then returns false instead of letting the error through.
    list->failOn = c;
    EXPECT_FALSE(PostAction<ORVCompteListMasquerSelectionAction>());
    EXPECT_EQ(list->showGroupsCalls, (std::vector<bool>{false, true}));
    EXPECT_TRUE(list->groupsShown);
    EXPECT_FALSE(list->lines.IsLoading()) << "the bulk change is closed too";
    EXPECT_FALSE(handler.CanUndo());

    // A scope that ends normally puts back whatever was in force.
    list->showGroupsCalls.clear();
    // The starting setting is now off and the scope asks for on, the reverse of what the actions
    // do. The second call must therefore be false: the scope puts back the setting it found, not a
    // fixed one.
    list->groupsShown = false;
    {
        ORVStackShowGroups off(list.get(), true);
    }
    EXPECT_EQ(list->showGroupsCalls, (std::vector<bool>{true, false}));
}

// The titles' setting put back as a scope ends throws nothing: a failure
// then is kept for the command's report, one during another error goes
// unsaid, that error being the one to report.
TEST_F(CompteListDisplay, PuttingTheGroupTitlesBackThrowsNothingAndKeepsItsFailureForTheReport)
{
    for (const bool unwinding : {false, true}) {
        SCOPED_TRACE(unwinding ? "during another error" : "at a normal end");
        // Takes out any failure kept from before, so that the check at the end of the round sees
        // only its own.
        CPTakeKeptFailure();
        list->showGroupsCalls.clear();
        // The first call is made as the scope opens and the second as it ends, so this makes the
        // putting back fail.
        list->showGroupsFailsAt = 2;
        try {
            ORVStackShowGroups off(list.get(), false);
            // This error makes the scope end during unwinding. A second exception leaving its
            // destructor at that moment would terminate the program.
            if (unwinding)
                throw std::logic_error("the pass failed");
        } catch (const std::logic_error&) {
            EXPECT_TRUE(unwinding);
        } catch (...) {
            ADD_FAILURE() << "the scope's end threw";
        }
        EXPECT_EQ(list->showGroupsCalls.size(), 2u);
        // At a normal end the failure is kept and can be taken; during another error it is dropped
        // and nothing is found.
        EXPECT_EQ(CPTakeKeptFailure() != nullptr, !unwinding);
    }
    list->showGroupsFailsAt = 0;
}

// Unfolding and folding --------------------------------------------------------------

TEST_F(CompteListDisplay, UnfoldingCountsAFoundOperationEvenWithoutSplitLines)
{
    LoadFolded();
    // A has no split lines, so unfolding adds no line and only marks it as unfolded. That still
    // counts as a change, and the action is held.
    Select({Op(a)});
    ASSERT_TRUE(PostAction<ORVCompteListDeployerAction>());
    EXPECT_EQ(Shown(), (Strings{"A+", "B", "C", "D"}));

    Select({Op(b), Op(d)});
    ASSERT_TRUE(PostAction<ORVCompteListDeployerAction>());
    EXPECT_EQ(Shown(), (Strings{"A+", "B+", "B/1", "B/-", "C", "D+"})) << "B's line leaves 5 unsplit";
    ASSERT_TRUE(handler.UndoLastAction());
    // A keeps its mark because the first action unfolded it; this undo folds back only B and D.
    EXPECT_EQ(Shown(), (Strings{"A+", "B", "C", "D"}));
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(Shown(), (Strings{"A+", "B+", "B/1", "B/-", "C", "D+"}));

    // Nothing found: nothing held.
    list->selection.clear();
    EXPECT_FALSE(PostAction<ORVCompteListDeployerAction>());
}

TEST_F(CompteListDisplay, UndoingAFoldSucceedsEvenWhenItsLinesAreGone)
{
    LoadFolded();
    list->ExtendOperation(PlaceOf(Op(b)), true);
    Select({Op(b)});
    ASSERT_TRUE(PostAction<ORVCompteListContracterAction>());
    EXPECT_EQ(Shown(), (Strings{"A", "B", "C", "D"}));

    // B is hidden directly and not through an action, so the fold stays the last action and its
    // undo no longer finds the line.
    list->Hide(b);
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_TRUE(handler.CanRedo()) << "redo stays offered";
    EXPECT_EQ(Shown(), (Strings{"A", "C", "D"}));
}

TEST_F(CompteListDisplay, UnfoldAllAndFoldAllActOnEveryOperation)
{
    LoadFolded();
    ASSERT_TRUE(PostAction<ORVCompteListDeployerAllAction>());
    EXPECT_EQ(Shown(), (Strings{"A+", "B+", "B/1", "B/-", "C+", "D+"}));
    ASSERT_TRUE(PostAction<ORVCompteListContracterAllAction>());
    EXPECT_EQ(Shown(), (Strings{"A", "B", "C", "D"}));
    // Only the fold is taken back, which brings back the state that unfolding all had left.
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Shown(), (Strings{"A+", "B+", "B/1", "B/-", "C+", "D+"}));
}

// Groups -----------------------------------------------------------------------------

TEST_F(CompteListDisplay, CollapsingTwoGroupsSelectsExactlyTheirTitles)
{
    LoadGroups();
    // C stands between the two titles as an operation line. It neither collapses group 2 nor stays
    // selected afterwards.
    Select({Title(1), Op(c), Title(3)});
    ASSERT_TRUE(PostAction<ORVCompteListCollapseGroupAction>());
    EXPECT_EQ(Shown(), (Strings{"#1", "#2", "C", "#3"}));
    EXPECT_EQ(Selected(), (Strings{"#1", "#3"}));

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Shown(), (Strings{"#1", "A", "B", "#2", "C", "#3", "D"}));

    // Operation lines alone collapse nothing.
    Select({Op(a)});
    EXPECT_FALSE(PostAction<ORVCompteListCollapseGroupAction>());
}

TEST_F(CompteListDisplay, UndoingTheExpansionOfTwoGroupsCollapsesAndSelectsThem)
{
    LoadGroups();
    // PlaceOf is asked again before each call, since collapsing a group removes lines and shifts
    // the places below it.
    list->CollapseGroup(PlaceOf(Title(3)), true);
    list->CollapseGroup(PlaceOf(Title(1)), true);
    ASSERT_EQ(Shown(), (Strings{"#1", "#2", "C", "#3"}));
    Select({Title(1), Title(3)});
    ASSERT_TRUE(PostAction<ORVCompteListExpandGroupAction>());
    EXPECT_EQ(Shown(), (Strings{"#1", "A", "B", "#2", "C", "#3", "D"}));

    // Another line is selected before the undo, so that the two titles selected afterwards must
    // come from the action.
    Select({Op(c)});
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Shown(), (Strings{"#1", "#2", "C", "#3"}));
    EXPECT_EQ(Selected(), (Strings{"#1", "#3"}));
}

TEST_F(CompteListDisplay, CollapseAllFoldsEveryTitleAndUndoUnfoldsOnlyThoseItFolded)
{
    LoadGroups();
    // Group 2 is collapsed by hand beforehand, so the action changes only groups 1 and 3 and its
    // undo must leave group 2 as it found it.
    list->CollapseGroup(PlaceOf(Title(2)), true);
    ASSERT_EQ(Shown(), (Strings{"#1", "A", "B", "#2", "#3", "D"}));
    ASSERT_TRUE(PostAction<ORVCompteListCollapseAllGroupsAction>());
    EXPECT_EQ(Shown(), (Strings{"#1", "#2", "#3"}));
    EXPECT_EQ(list->collapsedGroups, (std::set<unsigned int>{1, 2, 3}));

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Shown(), (Strings{"#1", "A", "B", "#2", "#3", "D"})) << "group 2 was collapsed before";
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(Shown(), (Strings{"#1", "#2", "#3"}));

    // Expand all reverses exactly its own changes too; with every group
    // already expanded it holds nothing.
    ASSERT_TRUE(PostAction<ORVCompteListExpandAllGroupsAction>());
    EXPECT_EQ(Shown(), (Strings{"#1", "A", "B", "#2", "C", "#3", "D"}));
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Shown(), (Strings{"#1", "#2", "#3"}));
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_FALSE(PostAction<ORVCompteListExpandAllGroupsAction>());
    // The failed post also ends the undo of the expansion just redone: no action is left to take
    // back.
    EXPECT_FALSE(handler.CanUndo());
}

}  // namespace
