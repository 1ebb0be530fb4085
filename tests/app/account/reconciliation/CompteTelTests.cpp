// The reconciliation module: the operations that wait for reconciliation,
// its settings and messages, and the column models of its two lists.

#include "framework/drawing/CPDrawingPlatform.h"
#include "tests/app/account/reconciliation/ReconciliationTestSupport.h"

namespace {

using CompteTelTest = ReconciliationTest;

// One operation of each of three statuses is added. The ticked one, kOpPointee, is in neither
// expected list, whatever showPrevu says.
TEST_F(CompteTelTest, OnlyCommittedOperationsWaitAndPlannedOnesWhenShown)
{
    const unsigned int planned = Add(Op(-10, kOpPrevue, "", 0, 1));
    const unsigned int committed = Add(Op(-20, kOpEngagee, "", 0, 2));
    Add(Op(-30, kOpPointee, "", 0, 3));
    struct Case {
        bool showPrevu;
        std::vector<unsigned int> listed;
    };
    for (const Case& c : {Case{true, {planned, committed}}, Case{false, {committed}}}) {
        ORVCompteInternetPrefs prefs;
        // The settings are read before one of them is changed, so that writing them back leaves
        // the others as they were.
        compte->GetPrefs(&prefs);
        prefs.showPrevu = c.showPrevu;
        compte->SetPrefs(prefs);
        // The module is made after the setting is stored, and a new one is made for each case, so
        // the list is loaded under the setting being tested.
        MakeModule().Preload();
        EXPECT_EQ(Listed(), c.listed) << "showPrevu " << c.showPrevu;
        module.reset();
    }
}

TEST_F(CompteTelTest, ACardWithItsOwnStatementsTakesItsOperationsToItsOwnView)
{
    const CPResID own = AddMode(kModeCarteCredit, true);
    const CPResID shared = AddMode(kModeCarteMagasin, false);
    // A cheque mode with the same flag as the first card shows that the flag alone does not move
    // an operation: the mode must also be a card.
    const CPResID cheque = AddMode(kModeCheque, true);
    const unsigned int byOwn = Add(Op(-1, kOpEngagee, "", 0, 1, own));
    const unsigned int byShared = Add(Op(-2, kOpEngagee, "", 0, 2, shared));
    const unsigned int byCheque = Add(Op(-3, kOpEngagee, "", 0, 3, cheque));
    const unsigned int noMode = Add(Op(-4, kOpEngagee, "", 0, 4));
    RecordingCompteTel& tel = MakeModule();
    // Both card modes count here and the cheque mode does not. The next count holds just the card
    // with its own statements.
    EXPECT_EQ(tel.GetCartes().GetResourcesCount(), 2);
    EXPECT_EQ(tel.GetCartesSeparees().GetResourcesCount(), 1);
    tel.Preload();
    EXPECT_EQ(Listed(), (std::vector<unsigned int>{byShared, byCheque, noMode}));

    // The card is chosen before the view is switched, and the list then holds that card's
    // operation alone.
    tel.SetEncoursCarte(own, false);
    tel.ShowCards(true);
    EXPECT_EQ(Listed(), (std::vector<unsigned int>{byOwn}));
}

TEST_F(CompteTelTest, TheListIsSortedOnceLoadedAndFollowsTheAccountsChanges)
{
    // The days are added as 20, 5, 10, so a list left in the order of adding would fail the sorted
    // check.
    const unsigned int late = Add(Op(-1, kOpEngagee, "", 0, 20));
    const unsigned int early = Add(Op(-2, kOpEngagee, "", 0, 5));
    const unsigned int middle = Add(Op(-3, kOpEngagee, "", 0, 10));
    RecordingCompteTel& tel = MakeModule();
    tel.SetClassement(kClassementDate, true, kClassementDate, true);
    tel.Preload();
    EXPECT_EQ(Listed(), (std::vector<unsigned int>{early, middle, late}));
    EXPECT_EQ(tel.GetOperationsNbr(), 3u);

    // A new operation goes to its place; a ticked one leaves.
    Operation added = Op(-4, kOpEngagee, "", 0, 7);
    // The account is changed first and the module is told afterwards, with the id the account
    // gave. Day 7 then lands between days 5 and 10.
    const unsigned int addedId = Add(added);
    tel.AddOperation(addedId, added);
    EXPECT_EQ(Listed(), (std::vector<unsigned int>{early, addedId, middle, late}));
    Operation before, ticked;
    // The module needs the operation both as it was and as it is now, so the old state is copied
    // before the status changes.
    compte->GetOperation(middle, &before);
    ticked = before;
    ticked.status = kOpPointee;
    compte->ModifyOperation(ticked);
    tel.ModifyOperation(middle, before, ticked);
    EXPECT_EQ(Listed(), (std::vector<unsigned int>{early, addedId, late}));

    tel.SetClassement(kClassementDate, false, kClassementDate, true);
    EXPECT_EQ(Listed(), (std::vector<unsigned int>{late, addedId, early}));
    Classement key1 = 0, key2 = 0;
    // Both flags start at the opposite of what is expected, so the checks fail if GetClassement
    // leaves them untouched.
    bool up1 = true, up2 = false;
    tel.GetClassement(&key1, &up1, &key2, &up2);
    EXPECT_FALSE(up1);
    EXPECT_TRUE(up2);
}

TEST_F(CompteTelTest, SettingsAreStoredWithTheAccountAndAnnounced)
{
    ORVCompteInternetPrefs stored;
    compte->GetPrefs(&stored);
    // The account holds 0 and 1 for these two settings, yet the module's GetPrefs must give 1 and
    // 0. The module thus answers with its own values here, not with the stored ones.
    stored.defaultActionPointer = 0;
    stored.deleteAfterDater = 1;
    compte->SetPrefs(stored);
    RecordingCompteTel& tel = MakeModule();
    InternetMessages messages;
    static_cast<ORVCompteModule&>(tel).AddListener(&messages, true);

    ORVCompteInternetPrefs prefs;
    tel.GetPrefs(&prefs);
    EXPECT_EQ(prefs.defaultActionPointer, 1);
    EXPECT_EQ(prefs.deleteAfterDater, 0);

    tel.SetSolde(CPGetDate(3, 6, 2024), 1234.5);
    tel.SetColorMode(1);
    tel.SetEncoursCarte(7, true);
    // The settings are read again from the account, not from the module, to show that each setter
    // wrote through.
    compte->GetPrefs(&stored);
    EXPECT_EQ(stored.solde, 1234.5);
    EXPECT_EQ(stored.date, CPGetDate(3, 6, 2024));
    EXPECT_EQ(stored.colorMode, 1);
    EXPECT_EQ(stored.encoursMode, 7);
    EXPECT_EQ(tel.GetColorMode(), 1);
    // The codes follow the order of the three calls above: 2 for the balance, 6 for the colour
    // mode and 5 for the card. A setter that announced itself twice would lengthen the list.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{2, 6, 5}));
    EXPECT_EQ(messages.soldes, std::vector<double>{1234.5});
    EXPECT_EQ(messages.cards, std::vector<short>{7});
    EXPECT_EQ(tel.colorChoices, 1);
    EXPECT_EQ(tel.cardChanges, 1);
    EXPECT_EQ(tel.cardLoads, 1);
}

TEST_F(CompteTelTest, TheDownloadedLinesFontAndSizeGoToTheirHeaderAndList)
{
    RecordingCompteTel& tel = MakeModule();
    LinesView list;
    tel.SetDataListView(&list);
    InternetMessages messages;
    static_cast<ORVCompteModule&>(tel).AddListener(&messages, true);
    tel.GetDataHeader().CheckColumns();  // the stored size, 11 when none
    EXPECT_EQ(tel.GetDataTextSize(false), 11);
    EXPECT_EQ(tel.GetDataTextFont(false), ORVCompteTel::DefaultDataFont());

    tel.SetDataTextSize(14);
    EXPECT_EQ(list.GetLineHeight(), 19);
    EXPECT_EQ(tel.GetDataHeader().GetTextSize(0), 14);
    const auto* courier = reinterpret_cast<const unsigned char*>(
        "\x07"
        "Courier");
    tel.SetDataTextFont(courier);
    EXPECT_EQ(tel.GetDataTextFont(false), CPImpGetTextFont(courier));
    EXPECT_EQ(tel.GetDataHeader().GetTextFont(0), CPImpGetTextFont(courier));
    // Changing the font must leave the size set just before.
    EXPECT_EQ(tel.GetDataHeader().GetTextSize(0), 14);
    EXPECT_EQ(messages.codes.back(), kORVInternetDataFontChanged);
    // The list view is a local, so the module drops its pointer before the view is destroyed.
    tel.SetDataListView(nullptr);
}

// The column ids of a header, left to right (the font record left out).
std::vector<CPListHeaderColumnID> Ids(CPListHeader& header, bool visibleOnly = false)
{
    std::vector<CPListHeaderColumnID> ids;
    for (unsigned int i = 1; i <= header.GetNbOfColumns(); ++i) {
        const CPListHeaderColumnID id = header.ColumnToId(i);
        // Columns count from 1. Ids of zero or below are passed over, which keeps the font record
        // out of the result.
        if (id > 0 && (!visibleOnly || header.ColumnIsVisible(i)))
            ids.push_back(id);
    }
    return ids;
}

TEST_F(CompteTelTest, ANewOperationsHeaderHoldsTheStandardColumnsWithoutTheFoldColumn)
{
    ORVInternetOpHeader& header = MakeModule().GetOpHeader();
    header.CheckColumns();
    EXPECT_EQ(Ids(header), (std::vector<CPListHeaderColumnID>{1,  3,  2,  4,  5,  31, 7,  8,  24, 6,  9, 10,
                                                              14, 15, 16, 17, 26, 18, 19, 20, 21, 22, 23}));
    EXPECT_FALSE(header.ColumnIsVisible(header.IdToColumn(kORVStdColFold)));
    short width = 0;
    // The width is the one property wanted; null is passed for the others.
    header.GetColumn(header.IdToColumn(kOperationFieldLibelle), nullptr, nullptr, &width, nullptr);
    EXPECT_EQ(width, 1000);
}

TEST_F(CompteTelTest, ExpenseAndReceiptShowExactlyWhenTheAmountIsHidden)
{
    RecordingCompteTel& tel = MakeModule();
    struct Case {
        CPListHeader* header;
        CPListHeaderColumnID amount, expense, receipt;
    };
    for (const Case& c : {Case{&tel.GetOpHeader(), 20, 21, 22}, Case{&tel.GetDataHeader(), 4, 5, 6}}) {
        c.header->CheckColumns();
        for (const bool amountShown : {true, false}) {
            c.header->ShowColumn(c.header->IdToColumn(c.amount), amountShown);
            // The expense column is put in the same state as the amount, which is the wrong one,
            // so that the next CheckColumns has something to correct. The receipt column is not
            // touched by the test and must follow too.
            c.header->ShowColumn(c.header->IdToColumn(c.expense), amountShown);
            c.header->CheckColumns();
            EXPECT_EQ(c.header->ColumnIsVisible(c.header->IdToColumn(c.amount)), amountShown);
            EXPECT_EQ(c.header->ColumnIsVisible(c.header->IdToColumn(c.expense)), !amountShown);
            EXPECT_EQ(c.header->ColumnIsVisible(c.header->IdToColumn(c.receipt)), !amountShown);
        }
    }
}

TEST_F(CompteTelTest, BothLayoutsRoundTripThroughTheAccountsPreferencesAtTheEndingOnly)
{
    // Checks the default layouts, then changes both: one column hidden and one moved in the
    // operations header, one hidden in the data header. The fixture keeps the module, so the
    // returned pointer holds until module is reset.
    const auto changeLayouts = [this] {
        RecordingCompteTel& tel = MakeModule();
        tel.GetOpHeader().CheckColumns();
        tel.GetDataHeader().CheckColumns();
        EXPECT_EQ(Ids(tel.GetDataHeader()), (std::vector<CPListHeaderColumnID>{1, 2, 3, 4, 5, 6, 7}));
        // The amount, column 4, starts hidden while expense and receipt, 5 and 6, are shown.
        EXPECT_EQ(Ids(tel.GetDataHeader(), true), (std::vector<CPListHeaderColumnID>{1, 2, 3, 5, 6, 7}));
        tel.GetOpHeader().ShowColumn(tel.GetOpHeader().IdToColumn(kOperationFieldTiers), false);
        tel.GetOpHeader().MoveColumn(tel.GetOpHeader().IdToColumn(kOperationFieldMode), 2);
        tel.GetDataHeader().ShowColumn(tel.GetDataHeader().IdToColumn(kORVInternetColNumber), false);
        return &tel;
    };
    // Deleted without its ending, the module leaves no layout behind.
    changeLayouts();
    // Resetting without Ending must store nothing. The second changeLayouts checks this again, as
    // its expectations on the default columns would fail over a stored layout.
    module.reset();
    EXPECT_FALSE(compte->GetPreferences().ResourceExists(ORVInternetOpHeader::kLayoutRecord));
    EXPECT_FALSE(compte->GetPreferences().ResourceExists(ORVInternetDataHeader::kLayoutRecord));

    changeLayouts()->Ending();
    module.reset();
    unsigned char name[256];
    compte->GetPreferences().GetResourceName(ORVInternetOpHeader::kLayoutRecord, name);
    EXPECT_EQ(Text(name), "Op\x8Erations internet (colonnes)");
    compte->GetPreferences().GetResourceName(ORVInternetDataHeader::kLayoutRecord, name);
    // The literal is split because the c that follows would be read as part of the hex escape.
    EXPECT_EQ(Text(name),
              "\x83"
              "critures internet (colonnes)");

    RecordingCompteTel& tel = MakeModule();
    EXPECT_EQ(tel.GetOpHeader().ColumnToId(2), kOperationFieldMode);
    EXPECT_FALSE(tel.GetOpHeader().ColumnIsVisible(tel.GetOpHeader().IdToColumn(kOperationFieldTiers)));
    EXPECT_FALSE(tel.GetDataHeader().ColumnIsVisible(tel.GetDataHeader().IdToColumn(kORVInternetColNumber)));
    // Compared with the default 1, 2, 3, 5, 6, 7, only the hidden number column, 2, is gone.
    EXPECT_EQ(Ids(tel.GetDataHeader(), true), (std::vector<CPListHeaderColumnID>{1, 3, 5, 6, 7}));
}

TEST_F(CompteTelTest, TheDataHeaderSortsTheShownLinesAndMapsColumnsToOperationKeys)
{
    RecordingCompteTel& tel = MakeModule();
    Show({Line(-5, "B"), Line(30, "A"), Line(-40, "C")});
    // The first key is descending, so the largest amount comes first.
    tel.GetDataHeader().SetSortColumn(kORVInternetColRecette, false, kORVInternetColDate, true);
    std::vector<double> amounts;
    for (unsigned int i = 1; i <= tel.GetShownLines().GetNumItems(); ++i) {
        ORVInternetDataItem line;
        tel.GetShownLines().GetArrayItem(i, &line);
        amounts.push_back(line.amount);
    }
    EXPECT_EQ(amounts, (std::vector<double>{30, -5, -40}));  // the signed amount, as the amount column
    CPListHeaderColumnID id = 0, id2 = 0;
    bool up = true, up2 = false;
    tel.GetDataHeader().GetSortColumn(&id, &up, &id2, &up2);
    EXPECT_EQ(id, kORVInternetColRecette);
    EXPECT_FALSE(up);
    EXPECT_EQ(id2, kORVInternetColDate);

    struct Case {
        CPListHeaderColumnID id;
        bool mapped;
        Classement key;
    };
    // Column 2 maps to key 0, so a key of 0 does not mean that there is none; the returned bool
    // tells that. This is why the key is compared for mapped columns alone.
    for (const Case& c : {Case{2, true, 0}, Case{3, true, 1}, Case{14, true, 9}, Case{11, true, 10}, Case{21, true, 7},
                          Case{23, true, 8}, Case{30, true, 22}, Case{31, true, 25}, Case{4, false, 0},
                          Case{24, false, 0}, Case{1, false, 0}}) {
        Classement key = 0;
        EXPECT_EQ(tel.GetDataHeader().ColumnIdToClassement(c.id, &key), c.mapped) << c.id;
        if (c.mapped) {
            EXPECT_EQ(key, c.key) << c.id;
        }
    }
}

}  // namespace
