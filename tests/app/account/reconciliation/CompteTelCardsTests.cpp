// Card outstanding and deferred debits: card numbers, the card lines a
// statement brings, and the three states of the reconciliation module.

#include "framework/core/CPCommand.h"
#include "framework/ui/CPMenuControls.h"
#include "tests/app/account/reconciliation/ReconciliationTestSupport.h"

namespace {

// Statements go in through Load() and are read back in two ways: CardLabels() takes the lines
// held, whatever the view, and ShownLabels() the lines of the current view.
class CompteTelCardsTest : public ReconciliationTest {
protected:
    // Loads a statement file of these records as the readers would.
    void Load(const std::string& records)
    {
        const CPFileSpec statement(root / "encours.txt");
        // Each load overwrites the same file. The unnamed stream is closed at the end of the
        // statement, so the file is complete before the module reads it.
        std::ofstream(statement.GetPath(), std::ios::binary) << records;
        CPFileSpec dataFile;
        compte->GetInternetDataFileSpec(&dataFile);
        // A failure here ends Load() only; the test that called it goes on.
        ASSERT_TRUE(module->LoadBanqueFile(dataFile, statement, false, false, false));
    }
    // The labels of the card lines held and not deleted.
    std::vector<std::string> CardLabels() const
    {
        std::vector<std::string> labels;
        for (const ORVInternetDataItem& line : AllLines())
            if (line.kind == kORVInternetCardKind && !line.deleted)
                labels.push_back(Text(line.label) + " " + Text(line.number));
        return labels;
    }
    std::vector<std::string> ShownLabels() const
    {
        std::vector<std::string> labels;
        ORVInternetDataItem line;
        // Shown lines are numbered from 1, and the call returns false past the last one, which
        // ends the loop.
        for (unsigned int i = 1; module->GetDataItem(i, &line); ++i)
            labels.push_back(Text(line.label));
        return labels;
    }
};

// An action that does nothing, to see whether the last one is kept.
class NoAction : public CPAction {
public:
    bool DoAction() override { return true; }
};

class CommandStates : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message == kCPCommandsChangedMessage)
            ++changes;
        // Only with this code is data read as a pointer to short; the cast must stay behind the
        // test of message and code.
        if (message == kORVInternetMessage && code == kORVInternetShowPanel)
            panels.push_back(*static_cast<short*>(data));
    }
    int changes = 0;
    std::vector<short> panels;
};

TEST_F(CompteTelCardsTest, CardNumbersMatchWithoutSpacesAndThroughMasks)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Spaces are dropped and an X or * agrees with any digit, so 4970 1234 5678 9012 and
    // 4970XXXXXXXX9012 are one card. 4971 differs at a visible digit, and 15 digits do not match
    // 16.
    const Case cases[] = {
        {"4970 1234 5678 9012", "4970XXXXXXXX9012", true}, {"4970123456789012", "4970 1234 5678 9012", true},
        {"4970XXXXXXXX9012", "4970 **** **** 9012", true}, {"4970123456789012", "4971XXXXXXXX9012", false},
        {"497012345678901", "4970XXXXXXXX9012", false},  // lengths differ
        {"4970123456789012", "4970123456789013", false},
    };
    for (const Case& c : cases) {
        unsigned char a[64], b[64];
        SetPascal(a, c.a);
        SetPascal(b, c.b);
        EXPECT_EQ(ORVCompteTel::NoCartesAreTheSame(a, b), c.same) << c.a << " / " << c.b;
        // The mask may be on either side, so the answer must not depend on the order.
        EXPECT_EQ(ORVCompteTel::NoCartesAreTheSame(b, a), c.same) << c.b << " / " << c.a;
    }
}

TEST_F(CompteTelCardsTest, ACardLineLoadedTwiceIsKeptOnceButOnAnotherCardBoth)
{
    AppendingStatementLoader loader;
    AddCard("4970XXXXXXXX9012", true);
    AddCard("5130XXXXXXXX1111", true);
    MakeModule();
    Load("ECCB\t10/06/24\tACHAT\t-60\t4970123456789012\t\r");
    // Five records are loaded in all and three remain: neither the repeat nor the +60 adds a line.
    // A trailing space is enough to make another label, which shows as two spaces before the
    // number.
    Load(
        "ECCB\t10/06/24\tACHAT\t-60\t4970123456789012\t\r"
        "ECCB\t10/06/24\tACHAT\t60\t4970123456789012\t\r"      // its opposite
        "ECCB\t10/06/24\tACHAT\t-60\t5130123456781111\t\r"     // another card
        "ECCB\t10/06/24\tACHAT \t-60\t4970123456789012\t\r");  // another label
    EXPECT_EQ(CardLabels(), (std::vector<std::string>{"ACHAT 4970123456789012", "ACHAT 5130123456781111",
                                                      "ACHAT  4970123456789012"}));
}

TEST_F(CompteTelCardsTest, ASecondOutstandingStatementReplacesTheFirstUnlessTheCardHasItsOwn)
{
    AppendingStatementLoader loader;
    for (const bool own : {false, true}) {
        const CPResID card = AddCard("4970XXXXXXXX9012", own);
        // Empties the data file that the previous round left, before a new module is made on it.
        WriteData("");
        MakeModule().SetEncoursCarte(card, false);
        Load("ECCB\t10/06/24\tACHAT 1\t-10\t4970123456789012\t\r");
        Load("ECCB\t12/06/24\tACHAT 2\t-20\t4970123456789012\t\r");
        const std::vector<std::string> kept =
            own ? std::vector<std::string>{"ACHAT 1 4970123456789012", "ACHAT 2 4970123456789012"}
                : std::vector<std::string>{"ACHAT 2 4970123456789012"};
        EXPECT_EQ(CardLabels(), kept) << "own statements " << own;
        module.reset();
        // The module goes first and its card after it, so that the next round again starts with a
        // single card of this number.
        compte->GetModes().RemoveResource(card);
    }
}

TEST_F(CompteTelCardsTest, TheCardViewShowsTheChosenCardsLinesAndLinesWithoutNumber)
{
    const CPResID first = AddCard("4970XXXXXXXX9012", false);
    WriteData(
        "OPER\t01/06/24\tVIR\t100\t\t\r"
        "ECCB\t02/06/24\tA\t-10\t4970123456789012\t\r"
        "ECCB\t03/06/24\tB\t-20\t5130123456781111\t\r"
        "ECCB\t04/06/24\tC\t-30\t\t\r");
    RecordingCompteTel& tel = MakeModule();
    tel.SetEncoursCarte(first, false);
    ASSERT_TRUE(tel.ReadData(DataFile()));
    ASSERT_TRUE(tel.ShowEncours());
    // One card: every card line is its own.
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"A", "B", "C"}));
    // The spendings are counted as positive: 10 + 20 + 30 = 60.
    EXPECT_EQ(tel.GetCardTotal(), 60);
    ASSERT_TRUE(tel.ShowOperations());

    // With a second card, B's number belongs to that one and B leaves the first card's view. C has
    // no number to tell by, so it stays.
    AddCard("5130XXXXXXXX1111", false);
    ASSERT_TRUE(tel.ShowEncours());
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(CompteTelCardsTest, LeavingADeferredDebitSettlesItWithWhatWasTicked)
{
    AddCard("4970XXXXXXXX9012", false);
    struct Case {
        double ticked;  // what the tick actions took off
        bool deleted;
        double left;
    };
    // The card lines make 60 + 40 = 100, the bank's debit. With 100 ticked nothing is left to
    // reconcile and the debit is deleted, its amount untouched; with 60 ticked it stays, with -100
    // + 60 = -40.
    for (const Case& c : {Case{100, true, -100}, Case{60, false, -40}}) {
        WriteData(
            "OPER\t28/06/24\tPRLV CARTE\t-100\t\t\r"
            "ECCB\t10/06/24\tACHAT 1\t-60\t\t\r"
            "ECCB\t12/06/24\tACHAT 2\t-40\t\t\r");
        RecordingCompteTel& tel = MakeModule();
        ASSERT_TRUE(tel.ReadData(DataFile()));
        tel.LoadData();
        ASSERT_TRUE(tel.ShowDebitDiffere(1));
        EXPECT_TRUE(tel.GetDebitDiffere());
        EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"ACHAT 1", "ACHAT 2"}));
        EXPECT_EQ(tel.GetCardTotal(), 100);
        EXPECT_FALSE(tel.ShowDebitDiffere(1));  // already in it
        tel.SetTickedTotal(c.ticked);
        ASSERT_TRUE(tel.ShowOperations());
        EXPECT_FALSE(tel.GetDebitDiffere());
        // The held lines go by date, so the debit of 28 June is third although it is first in the
        // file.
        const ORVInternetDataItem debit = AllLines()[2];
        EXPECT_EQ(debit.deleted, c.deleted) << c.ticked;
        EXPECT_EQ(debit.amount, c.left) << c.ticked;
        module.reset();
    }
}

TEST_F(CompteTelCardsTest, TheDeferredDebitIsSettledEvenWhenACardStatementMovedTheLines)
{
    RecordingCompteServices services;
    AppendingStatementLoader loader;
    const CPResID card = AddCard("4970XXXXXXXX9012", true);
    unsigned char name[256];
    compte->GetModes().GetResourceName(card, name);
    WriteWaiting("Relevé carte " + Text(name) + " 1.txt", "ECCB\t05/06/24\tACHAT 0\t-5\t4970123456789012\t\r");
    WriteData(
        "ECCB\t10/06/24\tACHAT 1\t-60\t4970123456789012\t\r"
        "OPER\t28/06/24\tPRLV CARTE\t-100\t\t\r");
    RecordingCompteTel& tel = MakeModule();
    tel.SetEncoursCarte(card, false);
    ASSERT_TRUE(tel.ReadData(DataFile()));
    tel.LoadData();
    // Entering the state loads the waiting statement, whose line of 5 June goes in ahead of the
    // others: the debit moves from index 1 to index 2 of the held lines. Settling by the old index
    // would strike ACHAT 1 instead.
    ASSERT_TRUE(tel.ShowDebitDiffere(1));
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"ACHAT 1", "ACHAT 0"}));  // in file order
    tel.SetTickedTotal(100);
    ASSERT_TRUE(tel.ShowOperations());
    std::vector<std::string> kept;
    for (const ORVInternetDataItem& line : AllLines())
        kept.push_back(Text(line.label) + (line.deleted ? " deleted" : ""));
    EXPECT_EQ(kept, (std::vector<std::string>{"ACHAT 0", "ACHAT 1", "PRLV CARTE deleted"}));
}

TEST_F(CompteTelCardsTest, TheDeferredDebitCommandWantsASelectedDebitAndEachStateForgetsTheLastAction)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    AddCard("4970XXXXXXXX9012", false);
    WriteData(
        "OPER\t01/06/24\tREMISE\t50\t\t\r"
        "OPER\t28/06/24\tPRLV CARTE\t-100\t\t\r"
        "ECCB\t10/06/24\tACHAT 1\t-60\t\t\r");
    RecordingCompteTel& tel = MakeModule();
    ASSERT_TRUE(tel.ReadData(DataFile()));
    tel.LoadData();
    LinesView list;
    list.DependUpon(&tel.GetShownLines());
    tel.SetDataListView(&list);
    CommandStates states;
    static_cast<ORVCompteModule&>(tel).AddListener(&states, true);

    // Nothing is selected yet, which gives the first message; the receipt of +50 then gives the
    // second.
    tel.DoUserSwitchDebitDiffere();
    list.SelectOneLine(0);  // the receipt
    tel.DoUserSwitchDebitDiffere();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].message,
              "Vous devez, au pr\x8E"
              "alable, s\x8E"
              "lectionner l'\x8E"
              "criture correspondant au d\x8E"
              "bit diff\x8Er\x8E.");
    EXPECT_EQ(dialogs.shown[1].message,
              "L'\x8E"
              "criture que vous avez s\x8E"
              "lectionn\x8E"
              "e n'est pas un d\x8E"
              "bit.");
    EXPECT_FALSE(tel.GetDebitDiffere());
    EXPECT_EQ(states.changes, 2);

    // Posts an action, runs the command and expects the action to be gone: after a change of view,
    // undo must not reach back into the view before.
    const auto enter = [&](const std::function<void()>& command) {
        tel.GetActionHandler().PostToDoAction(std::make_unique<NoAction>());
        ASSERT_NE(tel.GetActionHandler().GetLastAction(), nullptr);
        command();
        EXPECT_EQ(tel.GetActionHandler().GetLastAction(), nullptr);
    };
    list.SelectOneLine(1);  // the debit
    enter([&] { tel.DoUserSwitchDebitDiffere(); });
    EXPECT_TRUE(tel.GetDebitDiffere());
    EXPECT_EQ(ShownLabels(), std::vector<std::string>{"ACHAT 1"});
    enter([&] { tel.DoUserSwitchDebitDiffere(); });
    EXPECT_FALSE(tel.GetDebitDiffere());
    enter([&] { tel.DoUserSwitchEncours(); });
    EXPECT_TRUE(tel.GetEncours());
    tel.DoUserSwitchEncours();
    EXPECT_FALSE(tel.GetEncours());
    // The line selected before the card states is selected again.
    EXPECT_TRUE(list.LineIsSelected(1));
    // 2 is sent on entering a card state and 1 on coming back, the same for the deferred debit and
    // the card view.
    EXPECT_EQ(states.panels, (std::vector<short>{2, 1, 2, 1}));
    // The list is local while the module belongs to the fixture, so the module must let go of it
    // before the test ends.
    tel.SetDataListView(nullptr);
}

TEST_F(CompteTelCardsTest, TheChosenCardsWaitingStatementsAreLoadedWithItsView)
{
    RecordingCompteServices services;
    AppendingStatementLoader loader;
    const CPResID card = AddCard("4970XXXXXXXX9012", false);
    unsigned char name[256];
    compte->GetModes().GetResourceName(card, name);
    const std::string waiting = "Relevé carte " + Text(name) + " 1.txt";
    WriteWaiting(waiting, "ECCB\t10/06/24\tACHAT\t-60\t4970123456789012\t\r");
    RecordingCompteTel& tel = MakeModule();
    tel.SetEncoursCarte(card, false);
    // Choosing the card does not load its statement; showing its view does.
    EXPECT_TRUE(IsWaiting(waiting));
    ASSERT_TRUE(tel.ShowEncours());
    EXPECT_FALSE(IsWaiting(waiting));
    EXPECT_EQ(ShownLabels(), std::vector<std::string>{"ACHAT"});
}

TEST_F(CompteTelCardsTest, TheCardPopUpListsTheCardsAndChoosesTheOneShown)
{
    const CPResID first = AddCard("4970XXXXXXXX9012", false);
    const CPResID second = AddCard("5130XXXXXXXX1111", false);
    WriteData(
        "ECCB\t02/06/24\tA\t-10\t4970123456789012\t\r"
        "ECCB\t03/06/24\tB\t-20\t5130123456781111\t\r");
    CPPopUpButton popUp(nullptr, nullptr, 9202, nullptr, nullptr, 1, 0, 0, 150, 20, 0, 0, 0);
    RecordingCompteTel& tel = MakeModule();
    tel.cardsPopUp = &popUp;
    ASSERT_TRUE(tel.ReadData(DataFile()));
    tel.SetEncoursCarte(second, false);
    ASSERT_TRUE(tel.ShowEncours());
    // Items are numbered from 1 in the order the cards were added, so the second card is 2.
    EXPECT_EQ(popUp.GetValue(), 2);
    unsigned char title[256] = {0}, name[256] = {0};
    compte->GetModes().GetResourceName(first, name);
    EXPECT_EQ(Text(popUp.GetItem(1, title)), Text(name));
    EXPECT_EQ(ShownLabels(), std::vector<std::string>{"B"});

    popUp.SetValue(1);
    // The command reads the pop-up, stores the card in the settings and shows its lines at once,
    // without another ShowEncours().
    tel.DoSelectEncoursCarte();
    ORVCompteInternetPrefs prefs;
    compte->GetPrefs(&prefs);
    EXPECT_EQ(prefs.encoursMode, first);
    EXPECT_EQ(ShownLabels(), std::vector<std::string>{"A"});
    // The module would otherwise keep a pointer to a local button past the end of the test.
    tel.cardsPopUp = nullptr;
}

}  // namespace
