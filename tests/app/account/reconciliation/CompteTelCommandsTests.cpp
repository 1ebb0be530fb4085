// The reconciliation module's commands: when each is enabled or checked,
// the keys, forgetting lines, and the filtering date of the statement
// readers.

#include <map>

#include "framework/core/CPDate.h"
#include "tests/app/account/reconciliation/ReconciliationListsSupport.h"

namespace {

using CompteTelCommandsTest = ReconciliationListsTest;


struct State {
    bool enabled = false;
    bool checked = false;
};

State StateOf(ORVCompteTel& tel, unsigned long command)
{
    State state;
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
        std::map<unsigned long, bool> enabled;
        std::map<unsigned long, bool> checked;
    };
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
    EXPECT_TRUE(tel.DoCommand(kDater));
    tel.SetViewFlags(false, false);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, Message(353, 22));
    EXPECT_EQ(+Stored(positions[0]).status, kOpEngagee);
    EXPECT_EQ(Stored(positions[0]).datePointe, 0u);
}

TEST_F(CompteTelCommandsTest, KeysRunTheirCommandsOnlyWhenTheseAreEnabled)
{
    RecordingCompteTel& tel = Open({Op(-42)},
                                   "OPER\t05/06/24\tPRLV\t-42\t\t\r"
                                   "OPER\t06/06/24\tVIR\t-7\t\t\r");
    Select({}, {});
    EXPECT_TRUE(tel.HandleKeyDown(8, 0));
    EXPECT_FALSE(tel.GetActionHandler().CanUndo());
    EXPECT_FALSE(tel.HandleKeyDown('a', 0));

    Select({1}, {});
    EXPECT_TRUE(tel.HandleKeyDown(8, 0));
    EXPECT_TRUE(AllLines()[1].deleted);

    Select({0}, {0});
    EXPECT_TRUE(tel.HandleKeyDown(13, 0));  // ticking by default
    EXPECT_EQ(+Stored(positions[0]).status, kOpPointee);
}

TEST_F(CompteTelCommandsTest, ForgettingOneLineMovesOnAndTakingItBackLooksForItsOperation)
{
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
    tel.DoCommand(kForget);
    EXPECT_FALSE(AllLines()[1].forgotten);
    EXPECT_EQ(SelectedLines(), std::vector<long>{1});
    std::vector<long> rows;
    ops->GetSelection(rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Listed()[static_cast<std::size_t>(rows[0])], positions[1]);

    // One line forgotten: the next line to reconcile is selected.
    Select({0}, {});
    tel.DoCommand(kForget);  // A back
    Select({0}, {0});
    tel.DoCommand(kForget);
    EXPECT_TRUE(AllLines()[0].forgotten);
    EXPECT_EQ(SelectedLines(), std::vector<long>{1});

    // A line without an operation taken back: the operation dialog opens.
    Select({2}, {});
    tel.DoCommand(kForget);
    Select({2}, {});
    tel.DoCommand(kForget);
    EXPECT_EQ(recordDialogs.operationDialogs.size(), 1u);
}

TEST_F(CompteTelCommandsTest, TheFilteringDateMovesBackADayAndShowsInTheResetItemOnce)
{
    RecordingCompteTel& tel = Open({}, "");
    const CPDate june10 = CPGetDate(10, 6, 2024);
    ORVCompteInternetPrefs prefs;
    compte->GetPrefs(&prefs);
    prefs.importDate = june10;
    compte->SetPrefs(prefs);
    const std::string text = "R\x8Einitialiser la date de filtrage";
    tel.titles[kInitLastDate] = text + " ()";

    const auto dated = [&](CPDate date) {
        unsigned char shown[256];
        return text + " (" + Text(CPDateToStr(date, shown)) + ")";
    };
    EXPECT_TRUE(StateOf(tel, kInitLastDate).enabled);
    EXPECT_EQ(tel.titles[kInitLastDate], dated(june10));
    EXPECT_TRUE(StateOf(tel, kInitLastDate).enabled);
    EXPECT_EQ(tel.titles[kInitLastDate], dated(june10));

    tel.DoCommand(kLastDateBack);
    tel.DoCommand(kLastDateBack);
    compte->GetPrefs(&prefs);
    EXPECT_TRUE(CPAreSameDates(prefs.importDate, CPGetDate(8, 6, 2024), false));
    StateOf(tel, kInitLastDate);
    EXPECT_EQ(tel.titles[kInitLastDate], dated(prefs.importDate));

    tel.DoCommand(kInitLastDate);
    compte->GetPrefs(&prefs);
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
    recordDialogs.telLibelleAnswers = {std::nullopt, std::function<void(LibelleTelematique&)>{}};
    tel.DoCommand(kRemember);
    EXPECT_EQ(rules.GetResourcesCount(), 0);

    tel.DoCommand(kRemember);
    ASSERT_EQ(recordDialogs.telLibelleDialogs.size(), 2u);
    EXPECT_EQ(recordDialogs.telLibelleDialogs[1].name, "PRLV EDF");
    EXPECT_EQ(Text(recordDialogs.telLibelleDialogs[1].rule.libelle), "PRLV EDF");
    EXPECT_TRUE(recordDialogs.telLibelleDialogs[1].rule.pointe);
    ASSERT_EQ(rules.GetResourcesCount(), 1);
    unsigned char name[256];
    rules.GetNthResource(1, name);
    EXPECT_EQ(Text(name), "PRLV EDF");
}

}  // namespace
