// The reconciliation module's commands: when each is enabled or checked,
// the keys, forgetting lines, and the filtering date of the statement
// readers.

#include <algorithm>
#include <functional>
#include <map>

#include "app/account/reconciliation/ORVReleveInternetAssistantForm.h"
#include "app/records/ORVPeriodUtils.h"
#include "framework/core/CPDate.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPWindow.h"
#include "tests/app/account/reconciliation/ReconciliationListsSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"

namespace {

using CompteTelCommandsTest = ReconciliationListsTest;

struct State {
    // Both start false, so a command that gives no answer reads as disabled and unchecked.
    bool enabled = false;
    bool checked = false;
};

State StateOf(ORVCompteTel& tel, unsigned long command)
{
    State state;
    // A command the module gives no state for is reported here, and the default state is returned
    // so that the test goes on.
    EXPECT_TRUE(tel.GetCommandState(command, &state.enabled, &state.checked)) << command;
    return state;
}

TEST_F(CompteTelCommandsTest, TickingAndCardCommandsFollowTheViewAndTheSelection)
{
    struct Case {
        const char* what;
        bool cards;
        bool cardView;
        bool deferred;
        std::vector<long> opRows;
        // Only the commands listed are looked at; one left out of a case is not checked either
        // way.
        std::map<unsigned long, bool> enabled;
        std::map<unsigned long, bool> checked;
    };
    // The line is -52, the two operations together. A deposit splits one operation, so it is off
    // with two selected. The deferred debit is the card view with a second flag set, and there the
    // ticking commands come back while dating stays off.
    const Case cases[] = {
        {"two operations: no deposit",
         true,
         false,
         false,
         {0, 1},
         {{kDater, true}, {kPointer, true}, {kFrais, true}, {kAcompte, false}, {kErreur, true}},
         {}},
        {"one operation",
         true,
         false,
         false,
         {0},
         {{kAcompte, true}, {kSwitchEncours, true}, {kSwitchDebitDiffere, true}},
         {{kSwitchEncours, false}, {kSwitchDebitDiffere, false}}},
        {"the card view: no ticking",
         true,
         true,
         false,
         {0},
         {{kDater, false}, {kPointer, false}, {kFrais, false}, {kAcompte, false}, {kErreur, false},
          {kSwitchEncours, true}, {kSwitchDebitDiffere, false}},
         {{kSwitchEncours, true}, {kSwitchDebitDiffere, false}}},
        {"the deferred debit: ticking but no dating",
         true,
         true,
         true,
         {0},
         {{kDater, false}, {kPointer, true}, {kFrais, true}, {kAcompte, true}, {kErreur, true},
          {kSwitchEncours, false}, {kSwitchDebitDiffere, true}},
         {{kSwitchEncours, false}, {kSwitchDebitDiffere, true}}},
        {"no card", false, false, false, {0}, {{kSwitchEncours, false}, {kSwitchDebitDiffere, false}}, {}},
    };
    for (const Case& c : cases) {
        Fresh();
        // Added before the module is opened; without a card neither card command can be enabled.
        if (c.cards)
            AddMode(kModeCarteCredit, false);
        RecordingCompteTel& tel = Open({Op(-42, kOpEngagee, "", 0, 1), Op(-10, kOpEngagee, "", 0, 2)},
                                       "OPER\t05/06/24\tPRLV\t-52\t\t\r");
        Select({0}, c.opRows);
        tel.SetViewFlags(c.cardView, c.deferred);
        for (const auto& [command, enabled] : c.enabled)
            EXPECT_EQ(StateOf(tel, command).enabled, enabled) << c.what << " " << command;
        for (const auto& [command, checked] : c.checked)
            EXPECT_EQ(StateOf(tel, command).checked, checked) << c.what << " " << command;
        tel.SetViewFlags(false, false);
    }
}

TEST_F(CompteTelCommandsTest, DatingInTheCardViewIsRefusedWithAMessage)
{
    RecordingCompteTel& tel = Open({Op(-42)}, "OPER\t05/06/24\tPRLV\t-42\t\t\r");
    Select({0}, {0});
    tel.SetViewFlags(true, false);
    // The command counts as handled although it is refused: the refusal is the message, and
    // neither status nor date moves.
    EXPECT_TRUE(tel.DoCommand(kDater));
    tel.SetViewFlags(false, false);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, Message(353, 22));
    EXPECT_EQ(+Stored(positions[0]).status, kOpEngagee);
    // 0 is the value of an operation without a reconciliation date.
    EXPECT_EQ(Stored(positions[0]).datePointe, 0u);
}

TEST_F(CompteTelCommandsTest, KeysRunTheirCommandsOnlyWhenTheseAreEnabled)
{
    RecordingCompteTel& tel = Open({Op(-42)},
                                   "OPER\t05/06/24\tPRLV\t-42\t\t\r"
                                   "OPER\t06/06/24\tVIR\t-7\t\t\r");
    Select({}, {});
    // 8 is Backspace. With no line selected its command is disabled, yet the key is still taken; a
    // key the module has no use for returns false instead.
    EXPECT_TRUE(tel.HandleKeyDown(8, 0));
    EXPECT_FALSE(tel.GetActionHandler().CanUndo());
    EXPECT_FALSE(tel.HandleKeyDown('a', 0));

    Select({1}, {});
    EXPECT_TRUE(tel.HandleKeyDown(8, 0));
    EXPECT_TRUE(AllLines()[1].deleted);

    Select({0}, {0});
    // 13 is Return: it acts on the line and the operation selected together.
    EXPECT_TRUE(tel.HandleKeyDown(13, 0));  // ticking by default
    EXPECT_EQ(+Stored(positions[0]).status, kOpPointee);

    // The Delete key of a PC keyboard deletes as Backspace does.
    Select({0}, {});
    EXPECT_TRUE(tel.HandleKeyDown(127, 0));
    EXPECT_TRUE(AllLines()[0].deleted);
}

TEST_F(CompteTelCommandsTest, ForgettingOneLineMovesOnAndTakingItBackLooksForItsOperation)
{
    // A and B have an operation of their amount and C has none, so taking a line back leads to a
    // different place for C.
    RecordingCompteTel& tel = Open({Op(-42, kOpEngagee, "", 0, 1), Op(-10, kOpEngagee, "", 0, 2)},
                                   "OPER\t05/06/24\tPRLV A\t-42\t\t\r"
                                   "OPER\t06/06/24\tPRLV B\t-10\t\t\r"
                                   "OPER\t07/06/24\tPRLV C\t-99\t\t\r");
    // Two lines: both forgotten, the selection stays.
    Select({0, 1}, {});
    tel.DoCommand(kForget);
    EXPECT_TRUE(AllLines()[0].forgotten);
    EXPECT_TRUE(AllLines()[1].forgotten);
    EXPECT_EQ(SelectedLines(), (std::vector<long>{0, 1}));
    EXPECT_TRUE(StateOf(tel, kForget).checked);

    // One line taken back: its operation is selected with it.
    Select({1}, {});
    // The same command turns the flag both ways: a forgotten line is taken back.
    tel.DoCommand(kForget);
    EXPECT_FALSE(AllLines()[1].forgotten);
    EXPECT_EQ(SelectedLines(), std::vector<long>{1});
    std::vector<long> rows;
    ops->GetSelection(rows);
    ASSERT_EQ(rows.size(), 1u);
    // The selection gives rows; Listed() turns a row into the position of its operation.
    EXPECT_EQ(Listed()[static_cast<std::size_t>(rows[0])], positions[1]);

    // One line forgotten: the next line to reconcile is selected.
    Select({0}, {});
    tel.DoCommand(kForget);  // A back
    Select({0}, {0});
    tel.DoCommand(kForget);
    EXPECT_TRUE(AllLines()[0].forgotten);
    // A is forgotten and no longer waits, so the search goes on to B, taken back above.
    EXPECT_EQ(SelectedLines(), std::vector<long>{1});

    // A line without an operation taken back: the operation dialog opens.
    Select({2}, {});
    tel.DoCommand(kForget);
    // Selected again because forgetting a single line can move the selection away from it.
    Select({2}, {});
    tel.DoCommand(kForget);
    // No operation is of -99, so taking C back leads to the dialog that would add it; it is the
    // only dialog of the whole test.
    EXPECT_EQ(recordDialogs.operationDialogs.size(), 1u);
}

TEST_F(CompteTelCommandsTest, TheFilteringDateMovesBackADayAndShowsInTheResetItemOnce)
{
    RecordingCompteTel& tel = Open({}, "");
    const CPDate june10 = CPGetDate(10, 6, 2024);
    ORVCompteInternetPrefs prefs;
    // Read, changed and written back whole, so the other settings keep their values.
    compte->GetPrefs(&prefs);
    prefs.importDate = june10;
    compte->SetPrefs(prefs);
    const std::string text = "R\x8Einitialiser la date de filtrage";
    // The title starts with empty parentheses, into which the date is written.
    tel.titles[kInitLastDate] = text + " ()";

    const auto dated = [&](CPDate date) {
        unsigned char shown[256];
        return text + " (" + Text(CPDateToStr(date, shown)) + ")";
    };
    EXPECT_TRUE(StateOf(tel, kInitLastDate).enabled);
    EXPECT_EQ(tel.titles[kInitLastDate], dated(june10));
    // Asked twice: the date must replace the one already there, or each asking would append
    // another.
    EXPECT_TRUE(StateOf(tel, kInitLastDate).enabled);
    EXPECT_EQ(tel.titles[kInitLastDate], dated(june10));

    tel.DoCommand(kLastDateBack);
    tel.DoCommand(kLastDateBack);
    compte->GetPrefs(&prefs);
    // Two commands, two days: 10 June becomes 8 June.
    EXPECT_TRUE(CPAreSameDates(prefs.importDate, CPGetDate(8, 6, 2024), false));
    // Called for its effect alone: asking for the state is what writes the title.
    StateOf(tel, kInitLastDate);
    EXPECT_EQ(tel.titles[kInitLastDate], dated(prefs.importDate));

    tel.DoCommand(kInitLastDate);
    compte->GetPrefs(&prefs);
    // 0 is no filtering date: both commands are then disabled, and the parentheses go from the
    // title with the date.
    EXPECT_EQ(+prefs.importDate, 0u);
    EXPECT_FALSE(StateOf(tel, kInitLastDate).enabled);
    EXPECT_FALSE(StateOf(tel, kLastDateBack).enabled);
    EXPECT_EQ(tel.titles[kInitLastDate], text);
}

TEST_F(CompteTelCommandsTest, RememberingALabelStoresTheRuleOnlyWhenConfirmed)
{
    RecordingCompteTel& tel = Open({}, "OPER\t05/06/24\tPRLV EDF\t-42\t\t\r");
    Select({0}, {});
    auto& rules = compte->GetLibelles();
    // The first dialog is cancelled and the second accepted; the empty function means that nothing
    // is edited in it.
    recordDialogs.telLibelleAnswers = {std::nullopt, std::function<void(LibelleTelematique&)>{}};
    tel.DoCommand(kRemember);
    EXPECT_EQ(rules.GetResourcesCount(), 0);

    tel.DoCommand(kRemember);
    ASSERT_EQ(recordDialogs.telLibelleDialogs.size(), 2u);
    // The line's label serves twice, as the name of the rule and as the label inside it, and the
    // rule is proposed with its ticking flag set.
    EXPECT_EQ(recordDialogs.telLibelleDialogs[1].name, "PRLV EDF");
    EXPECT_EQ(Text(recordDialogs.telLibelleDialogs[1].rule.libelle), "PRLV EDF");
    EXPECT_TRUE(recordDialogs.telLibelleDialogs[1].rule.pointe);
    ASSERT_EQ(rules.GetResourcesCount(), 1);
    unsigned char name[256];
    rules.GetNthResource(1, name);
    EXPECT_EQ(Text(name), "PRLV EDF");
}

// The row of the operations list that shows the operation at `position`.
long RowOf(const std::vector<unsigned int>& listed, unsigned int position)
{
    const auto found = std::find(listed.begin(), listed.end(), position);
    EXPECT_NE(found, listed.end()) << position;
    // When the position is not listed the check above fails and the row returned is one past the
    // last; the test still goes on.
    return static_cast<long>(found - listed.begin());
}

TEST_F(CompteTelCommandsTest, TheSelectedOperationIsEditedShownInTheRegisterOrItsSettingsOpened)
{
    RecordingCompteServices services;
    struct Case {
        const char* what;
        unsigned long command;
        std::function<void(NotingCompte&, RecordingCompteTel&, unsigned int op)> check;
    };
    // The checks hold services by reference, so it is declared before the table and outlives it.
    const Case cases[] = {
        {"editing: the operation dialog, then an undoable change", kEdit,
         [&](NotingCompte&, RecordingCompteTel& tel, unsigned int op) {
             ASSERT_EQ(recordDialogs.operationDialogs.size(), 1u);
             EXPECT_EQ(recordDialogs.operationDialogs[0].position, op);
             // -43 comes from the answer set in the loop below, so the change made in the dialog
             // is what is stored.
             EXPECT_DOUBLE_EQ(Stored(op).montant, -43);
             EXPECT_TRUE(tel.GetActionHandler().CanUndo());
         }},
        {"showing in the register", kShowInList,
         [&](NotingCompte& noting, RecordingCompteTel&, unsigned int op) {
             EXPECT_EQ(noting.shownOperations, (std::vector<std::pair<unsigned int, bool>>{{op, false}}));
             EXPECT_TRUE(recordDialogs.operationDialogs.empty());
         }},
        {"the bank-label rules of the settings", kLibellesBancaires,
         [&](NotingCompte& noting, RecordingCompteTel&, unsigned int) {
             EXPECT_EQ(services.prefsPanes, std::vector<short>{15});
             // The pane opened is also kept by the account as its default one.
             EXPECT_EQ(noting.GetDefaultPrefsPane(), 15);
         }},
        {"the download settings", kInternetPrefs,
         [&](NotingCompte& noting, RecordingCompteTel&, unsigned int) {
             EXPECT_EQ(services.prefsPanes, std::vector<short>{14});
             EXPECT_EQ(noting.GetDefaultPrefsPane(), 14);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new account for each case, so its records start empty; the recordings of the dialogs
        // and the services outlive a case and are cleared by hand.
        NotingCompte& noting = UseNotingCompte();
        recordDialogs.operationDialogs.clear();
        recordDialogs.operationAnswers = {
            ORVRecordingRecordDialogs::OperationAnswer{[](Operation& op) { op.montant = -43; }}};
        services.prefsPanes.clear();
        RecordingCompteTel& tel =
            Open({Op(-10, kOpEngagee, "", 0, 1), Op(-42, kOpEngagee, "", 0, 2)}, "OPER\t05/06/24\tPRLV\t-42\t\t\r");
        // The second operation is the one selected, found by its position since the list has an
        // order of its own; a command that took the first one would be caught.
        Select({0}, {RowOf(Listed(), positions[1])});
        EXPECT_TRUE(tel.DoCommand(c.command));
        c.check(noting, tel, positions[1]);
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

TEST_F(CompteTelCommandsTest, SearchesMoveToTheNextMatchingOperationOrLineAndBeepAtTheEnd)
{
    // Line A has two operations of -42, B has one of -10 and C has none, so a search can move on,
    // run out or find nothing.
    RecordingCompteTel& tel =
        Open({Op(-42, kOpEngagee, "", 0, 1), Op(-42, kOpEngagee, "", 0, 2), Op(-10, kOpEngagee, "", 0, 3)},
             "OPER\t05/06/24\tPRLV A\t-42\t\t\r"
             "OPER\t06/06/24\tPRLV B\t-10\t\t\r"
             "OPER\t07/06/24\tPRLV C\t-99\t\t\r");
    const auto selectedOperations = [&] {
        std::vector<long> rows;
        ops->GetSelection(rows);
        std::vector<unsigned int> selected;
        for (const long row : rows)
            selected.push_back(Listed()[static_cast<std::size_t>(row)]);
        return selected;
    };
    // Takes operations by position, not by row, as the rows depend on how the list is sorted.
    const auto select = [&](long line, std::vector<unsigned int> operations) {
        std::vector<long> rows;
        for (const unsigned int op : operations)
            rows.push_back(RowOf(Listed(), op));
        Select({line}, rows);
    };

    // The next operation of the same amount for the line, then the next
    // line with its operation.
    select(0, {positions[0]});
    tel.DoCommand(kFindNext);
    EXPECT_EQ(SelectedLines(), std::vector<long>{0});
    EXPECT_EQ(selectedOperations(), std::vector<unsigned int>{positions[1]});
    // No operation of -42 follows the second one, so the search leaves line A for B and selects
    // its -10.
    tel.DoCommand(kFindNext);
    EXPECT_EQ(SelectedLines(), std::vector<long>{1});
    EXPECT_EQ(selectedOperations(), std::vector<unsigned int>{positions[2]});

    // The next operation for the line only.
    select(0, {positions[0]});
    EXPECT_TRUE(tel.DoUserFindNextOperation());
    EXPECT_EQ(selectedOperations(), std::vector<unsigned int>{positions[1]});
    select(1, {positions[2]});
    // B has a single operation: there is no next one, and the beep says so.
    EXPECT_FALSE(tel.DoUserFindNextOperation());
    EXPECT_EQ(beeps, 1);
    Select({1}, {});
    // Without a selected operation there is no place to search on from, although B has an
    // operation.
    EXPECT_FALSE(tel.DoUserFindNextOperation());
    EXPECT_EQ(beeps, 2);

    // The line's first operation, or the addition when it has none.
    Select({1}, {});
    // The result tells whether the addition was opened, not whether an operation was found: false
    // for B, whose operation is selected, true for C, which has none, and false again with no line
    // selected.
    EXPECT_FALSE(tel.DoUserFindFirstOperation());
    EXPECT_EQ(selectedOperations(), std::vector<unsigned int>{positions[2]});
    EXPECT_TRUE(recordDialogs.operationDialogs.empty());
    Select({2}, {});
    EXPECT_TRUE(tel.DoUserFindFirstOperation());
    ASSERT_EQ(recordDialogs.operationDialogs.size(), 1u);
    EXPECT_DOUBLE_EQ(recordDialogs.operationDialogs[0].op.montant, -99);
    Select({}, {});
    EXPECT_FALSE(tel.DoUserFindFirstOperation());
    EXPECT_EQ(recordDialogs.operationDialogs.size(), 1u);

    // Nothing left to match anywhere: a beep.
    Fresh();
    RecordingCompteTel& alone = Open({}, "OPER\t05/06/24\tPRLV\t-99\t\t\r");
    Select({0}, {});
    alone.DoCommand(kFindNext);
    // The count is that of the whole test, as Fresh() does not reset it: two beeps above and one
    // here.
    EXPECT_EQ(beeps, 3);
}

TEST_F(CompteTelCommandsTest, ValidatingDatesOrTicksAsTheViewAndTheSettingsSay)
{
    struct Case {
        const char* what;
        bool tickByDefault;
        bool cardView;
        bool deferred;
        OpStatus status;
        bool dated;
        bool refused;
    };
    // With the same settings the first case ticks and the third is refused; the deferred debit
    // ticks although the settings ask for dating.
    const Case cases[] = {
        {"ticking by default", true, false, false, kOpPointee, true, false},
        {"dating when the settings say so", false, false, false, kOpEngagee, true, false},
        {"the card view dates, which it refuses", true, true, false, kOpEngagee, false, true},
        {"a deferred debit ticks whatever the settings say", false, true, true, kOpPointee, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        dialogs.shown.clear();
        const CPResID card = AddMode(kModeCarteCredit, false);
        // Only the deferred case gives the operation the card as its mode, as it must be listed
        // among that card's purchases.
        RecordingCompteTel& tel = Open({Op(-60, kOpEngagee, "", 0, 10, c.deferred ? card : 0)},
                                       c.deferred ? "OPER\t28/06/24\tPRLV CARTE\t-60\t\t\r"
                                                    "ECCB\t10/06/24\tACHAT\t-60\t\t\r"
                                                  : "OPER\t10/06/24\tACHAT\t-60\t\t\r");
        if (c.deferred) {
            // The card's purchases behind the bank's debit of the 28th.
            tel.SetEncoursCarte(card, false);
            tel.LoadData();
            ASSERT_TRUE(tel.ShowDebitDiffere(1));
        } else {
            tel.SetViewFlags(c.cardView, false);
        }
        ASSERT_EQ(Listed(), std::vector<unsigned int>{positions[0]});
        // The module writes its own reading of the settings back as it
        // starts; the stored ones are what validating reads.
        SetInternetPrefs(c.tickByDefault, false);
        Select({0}, {0});
        tel.DoUserValidate();
        tel.SetViewFlags(false, false);
        const Operation op = Stored(positions[0]);
        EXPECT_EQ(+op.status, c.status);
        // A deferred purchase is reconciled on the date of the bank's debit.
        const CPDate date = c.deferred ? CPGetDate(28, 6, 2024) : CPGetDate(10, 6, 2024);
        EXPECT_EQ(op.datePointe, c.dated ? date : 0u);
        EXPECT_EQ(dialogs.shown.size(), c.refused ? 1u : 0u);
    }
}

TEST_F(CompteTelCommandsTest, MarkingALineAddedTurnsItsFlagAndStaysOnIt)
{
    // The next line has its operation: moving on would select it.
    RecordingCompteTel& tel = Open({Op(-42, kOpEngagee, "", 0, 1), Op(-10, kOpEngagee, "", 0, 2)},
                                   "OPER\t05/06/24\tPRLV A\t-42\t\t\r"
                                   "OPER\t06/06/24\tPRLV B\t-10\t\t\r");
    Select({0}, {});
    // A plain mark: unlike kForget on a single line, it neither moves to the next line nor selects
    // an operation nor opens a dialog, whichever way the flag turns.
    tel.DoCommand(kAdded);
    EXPECT_TRUE(AllLines()[0].added);
    EXPECT_FALSE(AllLines()[1].added);
    EXPECT_EQ(SelectedLines(), std::vector<long>{0});
    tel.DoCommand(kAdded);
    EXPECT_FALSE(AllLines()[0].added);
    EXPECT_EQ(SelectedLines(), std::vector<long>{0});
    std::vector<long> rows;
    ops->GetSelection(rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(recordDialogs.operationDialogs.empty());
}

TEST_F(CompteTelCommandsTest, TheColoursPullDownSetsTheColouringOfThePickedItem)
{
    RecordingCompteTel& tel = Open({}, "");
    // The test counts from here, as a colouring may already have been set while the module was
    // opened.
    const int choices = tel.colorChoices;
    tel.DoCommand(kColors);  // no pull-down: nothing
    EXPECT_EQ(tel.colorChoices, choices);

    CPPullDownButton colors(nullptr, nullptr, kColors, nullptr, nullptr, 1, 0, 0, 150, 20, 0, 0, 0);
    unsigned char title[256];
    // The order of the items is what counts: the number picked is turned into a colouring, 2 for
    // Dépenses/recettes and 4 for Catégorie.
    for (const char* name : {"Unie", "Dépenses/recettes", "État", "Catégorie", "Affaire", "Affectation", "Mode"}) {
        SetPascal(title, name);
        colors.GetMenu()->AddItem(title, true, false, false);
    }
    tel.colorsPullDown = &colors;
    colors.SetValue(4);
    ASSERT_EQ(colors.GetValue(), 4);
    tel.DoCommand(kColors);
    EXPECT_EQ(tel.GetColorMode(), kColorCategorie);
    EXPECT_EQ(tel.GetColorMode(), ORVMenuItem2OperationColor(4));
    EXPECT_EQ(tel.colorChoices, choices + 1);
    colors.SetValue(2);
    tel.DoCommand(kColors);
    EXPECT_EQ(tel.GetColorMode(), kColorDepenseRecette);
    // The button is local and the module outlives it, so the pointer is taken back.
    tel.colorsPullDown = nullptr;
}

TEST_F(CompteTelCommandsTest, LoadingOpensTheAssistantOrWithOptionAsksForTheFile)
{
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope(panels);
    RecordingCompteTel& tel = Open({}, "");
    tel.DoCommand(kLoadData);
    // The command returns with the assistant still open, so the test can look for it and must
    // close it before it goes on.
    ASSERT_NE(CPWindow::sModalWindow, nullptr);
    auto* assistant = dynamic_cast<ORVReleveInternetAssistantForm*>(CPWindow::sModalWindow->GetWindowOwner());
    ASSERT_NE(assistant, nullptr);
    EXPECT_TRUE(panels.shown.empty());
    EXPECT_TRUE(assistant->GetNavigationButton(kCPAssistantQuitItem)->Push());
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);

    {
        // The key is held until the end of this block only. The panel is cancelled, and no
        // assistant may open in its place.
        KeysHeld option(kModifierOption);
        panels.answers = {std::nullopt};
        tel.DoCommand(kLoadData);
    }
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].kind, CPRecordingFilePanels::Kind::Open);
}

}  // namespace
