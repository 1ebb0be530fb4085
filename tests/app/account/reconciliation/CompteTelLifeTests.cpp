// The reconciliation module's start and close: what it loads when it starts
// and what it keeps when it closes.

#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPWindow.h"
#include "tests/app/account/reconciliation/ReconciliationTestSupport.h"

namespace {

using CompteTelLifeTest = ReconciliationTest;

// A divider whose position is only kept.
class KeptDivider : public CPSplitView {
public:
    // The test passes no views and sets the position only through SetPosition, so what the module
    // reads or writes goes through the one position field below.
    KeptDivider() : CPSplitView(nullptr, nullptr, 1, 0, 0, 600, 400, 0, false, 0) {}
    short GetPosition(unsigned int) override { return position; }
    void SetPosition(unsigned int, short value) override { position = value; }
    short position = 0;
};

// Starting the module corrects the stored encoursMode. Without a card it ends at 0, and with one
// it ends at that card, whether nothing was stored or the stored mode belongs to a cheque.
TEST_F(CompteTelLifeTest, TheChosenCardIsOneOfTheCardsOrNoneWithoutCards)
{
    ModuleWindows windows;
    struct Case {
        bool withCards;
        short stored;  // 0, or the mode of a cheque
    };
    for (const Case c : {Case{false, 0}, Case{true, 0}, Case{true, -1}}) {
        const CPResID cheque = AddMode(kModeCheque, false);
        const CPResID card = c.withCards ? AddMode(kModeCarteCredit, false) : 0;
        ORVCompteInternetPrefs prefs;
        compte->GetPrefs(&prefs);
        // The -1 in the table stands for the cheque's id, which is known only once AddMode has
        // run. Both 0 and the cheque's id are values that the start has to replace when a card
        // exists.
        prefs.encoursMode = c.stored < 0 ? cheque : 0;
        compte->SetPrefs(prefs);
        MakeModule().ICompteTel(nullptr);
        compte->GetPrefs(&prefs);
        EXPECT_EQ(prefs.encoursMode, card) << c.withCards << " " << c.stored;
        // The module goes before its modes do, because a started module reacts to a card being
        // removed. The modes must go as well, or a card from one case would still be there in the
        // next.
        module.reset();
        compte->GetModes().RemoveResource(cheque);
        if (card)
            compte->GetModes().RemoveResource(card);
    }
}

TEST_F(CompteTelLifeTest, OnceStartedTheModuleFollowsTheAccountsCards)
{
    ModuleWindows windows;
    RecordingCompteTel& tel = MakeModule();
    tel.ICompteTel(nullptr);
    // The count is taken after the start, so that card changes noted while starting do not disturb
    // the two differences checked below.
    const int before = tel.cardChanges;
    const CPResID card = AddMode(kModeCarteCredit, false);
    EXPECT_EQ(tel.cardChanges, before + 1);
    compte->GetModes().RemoveResource(card);
    EXPECT_EQ(tel.cardChanges, before + 2);
}

// One line is already kept, three statements wait and the second cannot be read. That failure must
// neither stop the third from loading nor remove the second from the waiting files.
TEST_F(CompteTelLifeTest, StartingLoadsTheWaitingStatementsAndBalanceAndKeepsAFailingStatement)
{
    ModuleWindows windows;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    RecordingCompteServices services;
    AppendingStatementLoader loader;
    WriteData("OPER\t01/06/24\tDEJA LA\t-1\t\t\r");
    WriteWaiting("Relevé principal 1.txt", "OPER\t02/06/24\tCB SHOP\t-12,5\t\t\r");
    WriteWaiting("Relevé principal 2.txt", "unreadable");
    WriteWaiting("Relevé principal 3.txt", "OPER\t03/06/24\tVIR\t100\t\t\r");
    services.waitingSolde = std::make_pair(CPGetDate(14, 6, 2024), 987.5);
    Add(Op(-12.5, kOpEngagee, "", 0, 2));

    RecordingCompteTel& tel = MakeModule();
    tel.ICompteTel(nullptr);
    ASSERT_NE(tel.GetWindow(), nullptr);
    unsigned char title[256] = {0};
    tel.GetWindow()->GetName(title);
    EXPECT_EQ(Text(title), "Compte (Internet)");
    std::vector<std::string> labels;
    for (const ORVInternetDataItem& line : AllLines())
        labels.push_back(Text(line.label));
    // The kept line comes first, then the lines of statements 1 and 3 in that order; statement 2
    // adds nothing.
    EXPECT_EQ(labels, (std::vector<std::string>{"DEJA LA", "CB SHOP", "VIR"}));
    EXPECT_EQ(tel.GetShownLines().GetNumItems(), 3u);
    EXPECT_FALSE(IsWaiting("Relevé principal 1.txt"));
    EXPECT_TRUE(IsWaiting("Relevé principal 2.txt"));
    EXPECT_FALSE(IsWaiting("Relevé principal 3.txt"));
    ASSERT_EQ(dialogs.shown.size(), 1u);  // the failure, once
    EXPECT_EQ(dialogs.shown[0].message, "unreadable file");
    ORVCompteInternetPrefs prefs;
    compte->GetPrefs(&prefs);
    EXPECT_EQ(prefs.solde, 987.5);
    EXPECT_EQ(prefs.date, CPGetDate(14, 6, 2024));
    // The start uses the waiting balance up, so a later start would not find it again.
    EXPECT_FALSE(services.waitingSolde.has_value());
    EXPECT_EQ(Listed().size(), 1u);
}

TEST_F(CompteTelLifeTest, ClosingSavesTheLinesTheSortAndTheDivider)
{
    ModuleWindows windows;
    WriteData("OPER\t01/06/24\tA\t-1\t\t\r");
    ORVCompteInternetPrefs prefs;
    compte->GetPrefs(&prefs);
    prefs.dividerPos = 240;
    compte->SetPrefs(prefs);
    KeptDivider divider;
    RecordingCompteTel& tel = MakeModule();
    // The divider must be set before ICompteTel, since the start is what moves it to the stored
    // 240.
    tel.SetDivider(&divider);
    tel.ICompteTel(nullptr);
    EXPECT_EQ(divider.position, 240);

    // Each value is changed after the start, so finding it in the preferences afterwards shows
    // that it was saved later and is not the one first loaded.
    divider.position = 310;
    tel.SetClassement(kClassementLibelle, false, kClassementDate, true);
    ASSERT_EQ(tel.ForgetData(1u, true), 1u);
    tel.Close();
    // A forgotten line is written with its label in parentheses, and the amount is rewritten with
    // two decimals: A and -1 become (A) and -1,00.
    EXPECT_EQ(ReadBack(), "OPER\t01/06/24\t(A)\t-1,00\t\t\r");
    compte->GetPrefs(&prefs);
    EXPECT_EQ(prefs.dividerPos, 310);
    EXPECT_EQ(prefs.classement1, kClassementLibelle);
    EXPECT_EQ(prefs.ascendant1, 0);
    EXPECT_EQ(prefs.classement2, kClassementDate);
    // The divider is a local and the module belongs to the fixture, which outlives it, so the
    // pointer is cleared before the divider goes.
    tel.SetDivider(nullptr);
}

}  // namespace
