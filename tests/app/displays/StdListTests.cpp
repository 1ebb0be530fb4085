// The standard operations list: its column set, its sort keys and clicks,
// the order of its items, the texts and colours of its lines and the
// selection kept across a re-sort.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/displays/ORVStdList.h"
#include "app/displays/ORVStdListView.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "tests/app/application/ContainerTestSupport.h"
#include "tests/app/displays/DisplayTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// An account whose operations and split lines are kept in memory, by data id.
class StdListCompte : public TestCompte {
public:
    StdListCompte() : TestCompte("Courant", nullptr) {}
    // An unknown id returns false and leaves the caller's operation untouched. Tests can thus list
    // an item whose operation the account doesn't have.
    bool GetOperation(unsigned int position, Operation* op) override
    {
        const auto found = operations.find(position);
        if (found == operations.end())
            return false;
        *op = found->second;
        return true;
    }
    bool GetSousOperation(unsigned int position, SousOperation* line) override
    {
        const auto found = splits.find(position);
        if (found == splits.end())
            return false;
        *line = found->second;
        return true;
    }
    // Keyed by data id and not by rank, so the order in which a test adds operations has no effect
    // on a lookup.
    std::map<unsigned int, Operation> operations;
    std::map<unsigned int, SousOperation> splits;
};

// A group whose colour i is (1000 i, 0, 0) for i from 1.
class StdListGroup : public TestGroup {
public:
    // Ids outside 0 to 9 are refused without writing a colour. Id 0 gives black and id 4 gives
    // (4000, 0, 0), so the red value alone tells which id was asked for. The name buffer is left
    // unwritten.
    bool GetColor(short id, RGBColor* color, unsigned char*) override
    {
        if (id < 0 || id > 9)
            return false;
        *color = RGBColor{static_cast<unsigned short>(1000 * id), 0, 0};
        return true;
    }
};

// The owner keeps its items sorted by the standard order.
class StdListOwner : public ORVStdListOwner {
public:
    void GetClassement(Classement* primary, bool* primaryAscending, Classement* secondary,
                       bool* secondaryAscending) override
    {
        *primary = keys.primary;
        *primaryAscending = keys.primaryAscending;
        *secondary = keys.secondary;
        *secondaryAscending = keys.secondaryAscending;
    }
    void SetClassement(Classement primary, bool primaryAscending, Classement secondary,
                       bool secondaryAscending) override
    {
        // The keys are stored before the sort because their address is the context the comparison
        // reads. The base class is called last, when the items already stand in their new order.
        keys = {primary, primaryAscending, secondary, secondaryAscending};
        items.SortArray(&keys, &ORVStdListOwner::sCompareItems);
        ORVStdListOwner::SetClassement(primary, primaryAscending, secondary, secondaryAscending);
    }
    // There is no column set to read from, global or local, so the tests put columns in themselves
    // through AddColumn and CheckColumns.
    CPResourceSet* GetGlobalColumns() override { return nullptr; }
    CPResourceSet* GetLocalColumns() override { return nullptr; }
    // This name turns up in the title of column 19, "Montant devise [USD]".
    void GetDeviseName(unsigned char* name) override { CPUtf8ToPString("USD", name); }
    short GetColorMode() override { return colorMode; }

    // Serves both as the answer to GetClassement and as the sort context, so a test may set it
    // directly to put the list in a given sort state without sorting.
    ORVStdListSortContext keys;
    CPArray_T<ORVStdListData> items{16};
    short colorMode = kORVStdListColorByStatus;
};

class StdListLines : public ORVStdListView {
public:
    using ORVStdListView::ORVStdListView;
    bool GetLineData(long line, ORVStdListData* item) override
    {
        // The unchecked cast needs a StdListOwner as owner, which is what the fixture passes in.
        auto& items = static_cast<StdListOwner&>(GetOwner()).items;
        if (line < 1 || static_cast<unsigned int>(line) > items.GetNumItems())
            return false;
        items.GetArrayItem(static_cast<unsigned int>(line), item);
        return true;
    }
    bool SearchDataLine(const ORVStdListData& item, long* line) override
    {
        unsigned int index = 0;
        // Searches by equality and needs no sort keys, hence the null context. The index found is
        // handed on as the line number without adjustment.
        if (!static_cast<StdListOwner&>(GetOwner()).items.Search(item, nullptr, &ORVStdListOwner::sEqualItems, &index))
            return false;
        *line = static_cast<long>(index);
        return true;
    }
    using ORVStdListView::GetLineData;
};

// Operations made with the default date tie on it, so a test about another key isn't decided by
// the date unless it gives dates of its own.
Operation MakeOperation(unsigned int id, double amount, CPDate date = 20000)
{
    Operation op;
    op.header.dataID = id;
    op.montant = amount;
    op.date = date;
    return op;
}

class StdList : public testing::Test {
protected:
    void SetUp() override
    {
        // The factory comes before the views, which take their hosts from it when they are built.
        // The group is also in place as the preferences before the header and the lines exist.
        previousHosts = CPSetHostFactory(&hosts);
        ORVInstallApplicationStringTable();
        ORVInstallMenuDescriptions();
        gUserPrefs = &group;
        // Made first: the lines and the header view both keep working with this header through a
        // plain pointer.
        header = std::make_unique<ORVStdListHeader>(owner);
        lines = std::make_unique<StdListLines>(owner, nullptr, nullptr, 1, 0, 0, 600, 300, 0, header.get());
        headerView = std::make_unique<ORVStdListHeaderView>(owner, header.get(), nullptr, nullptr, 2, 0, 0, 600, 18, 0);
    }
    void TearDown() override
    {
        // Views go before the header they point to, and the recording factory is put back once the
        // last of them is gone.
        headerView.reset();
        lines.reset();
        header.reset();
        gUserPrefs = nullptr;
        CPSetHostFactory(previousHosts);
    }

    // The ids of the columns in order (the font record left out), "-" before
    // a hidden one.
    std::string Columns()
    {
        // Positions count from 1. A result such as "1 -3 2" means that column 3 stands second and
        // is hidden.
        std::string out;
        for (unsigned int position = 1; position <= header->GetNbOfColumns(); ++position) {
            CPListHeaderColumnID id = 0;
            bool visible = false;
            short width = 0;
            CPListHeaderStyle style = 0;
            header->GetColumn(position, &id, &visible, &width, &style);
            if (id != kCPListHeaderFontColumnID)
                out += (out.empty() ? "" : " ") + std::string(visible ? "" : "-") + std::to_string(id);
        }
        return out;
    }
    // The width the user asked for.
    short Width(CPListHeaderColumnID id)
    {
        CPListHeaderItem item;
        // Columns are addressed by position, so the id is translated first. The wanted width is
        // read and not the displayed one, which GetColumn returns separately.
        header->GetColumn(header->IdToColumn(id), &item);
        return item.wantedWidth;
    }
    void Add(const Operation& op, ListDataType type = kORVStdListOperation, unsigned int split = 0,
             bool unfolded = false)
    {
        // The operation is stored under its id and a list item is added that refers to it. Adding
        // the same id again replaces the stored operation but gives a further item, which is how
        // one operation gets its folded, unfolded, split and remainder lines.
        const unsigned int id = op.header.dataID;
        compte.operations[id] = op;
        owner.items.AddItem({type, &compte, id, split, unfolded});
    }
    std::string Text(long line, CPListHeaderColumnID column)
    {
        unsigned char text[256];
        lines->GetLineString(line, column, text);
        return CPPStringToUtf8(text);
    }
    std::vector<unsigned int> Order()
    {
        std::vector<unsigned int> out;
        for (unsigned int n = 1; n <= owner.items.GetNumItems(); ++n) {
            ORVStdListData item;
            owner.items.GetArrayItem(n, &item);
            out.push_back(item.operation * 10 + item.sousOperation + (item.type == kORVStdListRemainder ? 9 : 0));
        }
        return out;
    }

    KeptMenuHosts hosts;
    CPHostFactory* previousHosts = nullptr;
    StdListGroup group;
    StdListCompte compte;
    StdListOwner owner;
    std::unique_ptr<ORVStdListHeader> header;
    std::unique_ptr<StdListLines> lines;
    std::unique_ptr<ORVStdListHeaderView> headerView;
};

TEST_F(StdList, StoredHeadersGainTheStandardColumnsBeforeTheirAnchorOrAtTheEnd)
{
    struct Case {
        std::vector<CPListHeaderColumnID> stored;
        std::string expected;
    };
    // In the second case 4, 5 and 31 go in before 7, then 24 and 6 before 9, then 26, 18 and 19
    // before 23; the other missing columns go to the end. In the third case 7, 9 and 23 aren't
    // stored, so the missing columns all follow 20, in the standard order.
    const std::vector<Case> cases{
        {{}, "1 -3 2 4 -5 -31 7 8 24 -6 9 10 -14 -15 -16 -17 -26 -18 -19 20 -21 -22 23"},
        {{1, 2, 7, 9, 20, 23}, "1 2 4 -5 -31 7 24 -6 9 20 -26 -18 -19 23 -3 8 10 -14 -15 -16 -17 -21 -22"},
        {{1, 2, 20}, "1 2 20 -3 4 -5 -31 7 8 24 -6 9 10 -14 -15 -16 -17 -26 -18 -19 -21 -22 23"},
    };
    for (const Case& c : cases) {
        // The same header serves all the cases, so the columns of the previous one must be emptied
        // out before the stored ones are added.
        header->ClearColumns();
        header->GetColumns().Clear();
        for (CPListHeaderColumnID id : c.stored)
            header->AddColumn(id, true, 60, 1, 3000, reinterpret_cast<const unsigned char*>("\x01x"), 0);
        header->CheckColumns();
        EXPECT_EQ(Columns(), c.expected) << c.stored.size();
    }
}

TEST_F(StdList, StoredWidthsKeepWithinTheLimitsAndTheFixedColumnsAndTheAmountPairFollowTheRules)
{
    header->GetColumns().Clear();
    header->AddColumn(1, false, 15, 15, 15, nullptr, 0);
    // The limits stored with the column, 1 to 300, would allow 200. It is the standard limit
    // applied by CheckColumns that brings it down to 100.
    header->AddColumn(2, true, 200, 1, 300, nullptr, 0);   // above 100
    header->AddColumn(7, true, 300, 1, 3000, nullptr, 0);  // within 20 to 2000
    header->AddColumn(9, true, 5, 1, 300, nullptr, 0);     // below 20
    header->AddColumn(20, true, 90, 20, 400, nullptr, 0);
    header->AddColumn(21, true, 90, 20, 400, nullptr, 0);
    header->AddColumn(22, true, 90, 20, 400, nullptr, 0);
    header->AddColumn(23, false, 18, 18, 18, nullptr, 0);
    header->AddColumn(30, true, 50, 20, 200, nullptr, 0);  // not a standard column
    header->CheckColumns();
    EXPECT_EQ(Width(2), 100);
    EXPECT_EQ(Width(7), 300);
    EXPECT_EQ(Width(9), 20);
    // Columns 1 and 23 were stored hidden, and the check shows them again. Column 30 was stored
    // visible and is hidden because it isn't a standard one.
    EXPECT_TRUE(header->ColumnIsVisible(header->IdToColumn(1)));
    EXPECT_TRUE(header->ColumnIsVisible(header->IdToColumn(23)));
    // Column 20 and the pair 21 and 22 exclude each other: while 20 is visible, the pair is hidden
    // even though it was stored visible.
    EXPECT_FALSE(header->ColumnIsVisible(header->IdToColumn(21)));
    EXPECT_FALSE(header->ColumnIsVisible(header->IdToColumn(22)));
    EXPECT_FALSE(header->ColumnIsVisible(header->IdToColumn(30)));

    // The qualified call goes straight to the base class and past any override, so it is the
    // following CheckColumns that has to bring the pair back.
    header->CPListHeader::ShowColumn(header->IdToColumn(20), false);
    header->CheckColumns();
    EXPECT_TRUE(header->ColumnIsVisible(header->IdToColumn(21)));
    EXPECT_TRUE(header->ColumnIsVisible(header->IdToColumn(22)));

    // The pair shares one width: resizing 22 to 140 must give 21 the same, from its stored 90.
    header->ResizeColumn(header->IdToColumn(22), 140);
    EXPECT_EQ(Width(21), 140);

    unsigned char title[256];
    header->GetColumn(header->IdToColumn(19), title);
    EXPECT_EQ(CPPStringToUtf8(title), "Montant devise [USD]");
}

TEST_F(StdList, TheExpenseColumnSortsByAmountAndDrawsTheAmountsSortState)
{
    header->CheckColumns();
    // Column 20 is hidden first so that the check shows the pair 21 and 22, which the click and
    // the drawing below need.
    header->CPListHeader::ShowColumn(header->IdToColumn(20), false);
    header->CheckColumns();
    EXPECT_TRUE(header->ShortClick(headerView.get(), nullptr, header->IdToColumn(21), Point{5, 5}));
    EXPECT_EQ(owner.keys.primary, kClassementMontant);
    EXPECT_EQ(owner.keys.secondary, kClassementDate);

    CPRecordingGraphicEnv env;
    // The column is passed in as not being a sort column. The drawing must still show it as
    // primary, because 22 belongs to the amounts and the click on 21 made the amount the primary
    // key.
    headerView->DrawColumn(&env, header->IdToColumn(22), 22, reinterpret_cast<const unsigned char*>("\x07Recette"),
                           1, kCPNotSortColumn, false, Rect{0, 0, 18, 90});
    const std::vector<std::string> background = env.Calls({"Draw3DListHeaderBackground"});
    ASSERT_EQ(background.size(), 1u);
    // The rectangle, active, active window, then the primary sort column's flag.
    EXPECT_NE(background[0].find("0,0,18,90,"), std::string::npos);
    // Ten is the length of "0,0,18,90,", so the comparison begins just after the rectangle.
    // Searching backwards from position 0 tests whether the rest starts with the three flags.
    EXPECT_EQ(background[0].substr(background[0].find("0,0,18,90,") + 10).rfind("true,true,true,", 0), 0u)
        << background[0];
}

TEST_F(StdList, ASecondaryColumnWithoutKeySortsByCreationDateAndAPrimaryWithoutKeyChangesNothing)
{
    header->CheckColumns();
    // Column 8 sorts by category, descending. Column 1 has no key of its own, and as the secondary
    // column it is replaced by the creation date.
    EXPECT_TRUE(header->SetSortColumn(8, false, 1, true));
    EXPECT_EQ(owner.keys.primary, kClassementCategorie);
    EXPECT_FALSE(owner.keys.primaryAscending);
    EXPECT_EQ(owner.keys.secondary, kClassementCreation);
    // As the primary column, one without a key makes the whole call fail: nothing is replaced and
    // the category stays primary.
    EXPECT_FALSE(header->SetSortColumn(27, true, 2, true));
    EXPECT_EQ(owner.keys.primary, kClassementCategorie);
}

TEST_F(StdList, TheColumnSortMenu)
{
    header->CheckColumns();
    // Column 1 offers no menu at all, which the empty list of kept menus shows; a false result
    // alone could also mean a dismissed menu.
    EXPECT_FALSE(header->LongClick(headerView.get(), nullptr, header->IdToColumn(1), Point{5, 5}));
    EXPECT_TRUE(hosts.kept.empty());

    // The preset choice is still 0, so the menu opens and is dismissed, and false comes back.
    EXPECT_FALSE(header->LongClick(headerView.get(), nullptr, header->IdToColumn(23), Point{5, 5}));
    ASSERT_EQ(hosts.kept.size(), 1u);
    const auto& items = hosts.kept.front().items;
    ASSERT_EQ(items.size(), 6u);
    // The sixth item hides the column, as the choice of 6 further down shows. It is disabled for
    // column 23, which must stay visible.
    EXPECT_FALSE(items[5].enabled);
    EXPECT_TRUE(items[0].enabled);

    // The primary column's own direction is marked and disabled; the
    // secondary item makes it secondary.
    owner.keys = {kClassementDate, true, kClassementCategorie, true};
    // Emptied so that the first kept menu is the one about to open. The `items` reference above
    // dies with the old menu and must not be used from here on.
    hosts.kept.clear();
    hosts.nextChoice = 3;
    EXPECT_TRUE(header->LongClick(headerView.get(), nullptr, header->IdToColumn(2), Point{5, 5}));
    const auto& sortItems = hosts.kept.front().items;
    EXPECT_TRUE(sortItems[0].checked);
    EXPECT_FALSE(sortItems[0].enabled);
    EXPECT_TRUE(sortItems[1].enabled);
    // The date was the primary key, ascending. The third item moves it to secondary.
    EXPECT_EQ(owner.keys.secondary, kClassementDate);

    // Hiding column 20 through its menu brings 21 and 22 back at once; the test makes no call to
    // CheckColumns for it.
    hosts.nextChoice = 6;
    header->LongClick(headerView.get(), nullptr, header->IdToColumn(20), Point{5, 5});
    EXPECT_FALSE(header->ColumnIsVisible(header->IdToColumn(20)));
    EXPECT_TRUE(header->ColumnIsVisible(header->IdToColumn(21)));
    EXPECT_TRUE(header->ColumnIsVisible(header->IdToColumn(22)));
}

TEST_F(StdList, ItemsEqualOnEveryKeyOrderByDataIdAndSplitLinesFollowTheirOperation)
{
    // The two differ in their id alone, so each sort key ties and the id has to decide.
    Operation a = MakeOperation(9, -10), b = MakeOperation(5, -10);
    compte.operations[9] = a;
    compte.operations[5] = b;
    const ORVStdListData later{kORVStdListOperation, &compte, 9, 0, false};
    const ORVStdListData earlier{kORVStdListOperation, &compte, 5, 0, false};
    // All four pairs of directions must give the same answer: a descending key doesn't turn round
    // the order of the ids.
    for (const bool first : {true, false}) {
        for (const bool second : {true, false}) {
            ORVStdListSortContext keys{kClassementMontant, first, kClassementLibelle, second};
            EXPECT_LT(ORVStdListOwner::sCompareItems(earlier, later, 0, &keys), 0) << first << second;
            EXPECT_GT(ORVStdListOwner::sCompareItems(later, earlier, 0, &keys), 0) << first << second;
        }
    }

    Add(MakeOperation(9, -10), kORVStdListRemainder);
    owner.items.AddItem({kORVStdListSousOperation, &compte, 5, 3, false});
    Add(MakeOperation(9, -10));
    Add(MakeOperation(5, -10));
    owner.items.AddItem({kORVStdListSousOperation, &compte, 5, 2, false});
    // An item of type 7, which is none of the line types used here, for an operation the account
    // doesn't hold. It must sort last without upsetting the others.
    owner.items.AddItem({7, &compte, 1, 0, false});
    owner.SetClassement(kClassementMontant, false, kClassementDate, true);
    EXPECT_EQ(Order(), (std::vector<unsigned int>{50, 52, 53, 90, 99, 10}));
}

TEST_F(StdList, TheTextsOfTheThreeLineTypes)
{
    header->CheckColumns();
    Operation plain = MakeOperation(1, -45.5);
    plain.categorie = 77;  // not among the account's categories
    Add(plain);
    // Of the 120, 100 is on split lines, so the remainder line must show 120 - 100 = 20.
    Operation split = MakeOperation(2, 120);
    split.montantTva = 20;
    split.sousOpsNbr = 2;
    split.montantSousOp = 100;
    split.mode = 3;
    FakeResourceLists::AddNamed(compte.GetModes(), 3, "CB");
    Add(split);
    Add(split, kORVStdListOperation, 0, true);
    SousOperation line;
    line.header.dataID = 4;
    CPUtf8ToPString("Partie", line.libelle);
    // A split line of zero shows "0,00" in the amount column and isn't left blank.
    line.montant = 0;
    compte.splits[4] = line;
    Add(split, kORVStdListSousOperation, 4);
    Add(split, kORVStdListRemainder);
    Add(MakeOperation(6, 0));

    struct Cell {
        long line;
        CPListHeaderColumnID column;
        std::string text;
    };
    // Lines run from 1 in the order added: plain, folded, unfolded, split line, remainder, zero.
    // An expense of -45.5 appears without its sign in column 21 and leaves 22 blank, while a zero
    // amount counts as a receipt and appears in 22. The unknown category 77 gives an empty text.
    const std::vector<Cell> cells{
        {1, 1, ""},         {2, 1, "+"},         {3, 1, "-"},           {1, 8, ""},
        {1, 21, "45,50"},   {1, 22, ""},         {6, 21, ""},           {6, 22, "0,00"},
        {2, 9, "CB"},       {4, 9, ""},          {4, 23, ""},           {4, 2, ""},
        {4, 3, ""},         {4, 7, "Partie"},    {5, 7, "Complément"}, {5, 20, "20,00"},
        {2, 29, "20,00"},   {1, 29, ""},         {2, 13, "100,00"},     {4, 20, "0,00"},
    };
    // Amounts are written here with a decimal comma, shown with the
    // system's decimal sign.
    unsigned char half[256];
    MacNumToStr(0.5, half, 1, false);
    // In the Pascal string for 0.5, byte 0 is the length, byte 1 the digit 0 and byte 2 the
    // decimal sign.
    const char sign = static_cast<char>(half[2]);
    // Taken by copy, as the table is const and the text is changed before the comparison. Commas
    // appear in the amounts alone, so no other text is altered.
    for (Cell cell : cells) {
        std::replace(cell.text.begin(), cell.text.end(), ',', sign);
        EXPECT_EQ(Text(cell.line, cell.column), cell.text) << cell.line << " " << cell.column;
    }
}

TEST_F(StdList, ColoursByCategoryFallBackToBlack)
{
    FakeResourceLists::AddNamed(compte.GetCategories(), 12, "Loyer");
    Categorie loyer;
    // The record is read, changed and written back whole, so the other fields of the category keep
    // their values.
    compte.GetCategories().GetResource(12, &loyer, sizeof loyer);
    loyer.colorID = 4;
    compte.GetCategories().SetResource(12, &loyer, sizeof loyer);
    Operation none = MakeOperation(1, -5);
    Operation rent = MakeOperation(2, -5);
    rent.categorie = 12;
    Add(none);
    Add(rent);
    owner.colorMode = kORVStdListColorByCategorie;
    for (const auto& [line, red] : std::vector<std::pair<long, unsigned short>>{{1, 0}, {2, 4000}}) {
        CPRecordingGraphicEnv env;
        env.SetForeColor(RGBColor{1, 1, 1});
        lines->SetLineStyle(&env, line);
        EXPECT_EQ(env.GetForeColor().red, red) << line;
    }

    // The status cell of a committed operation: an oval in the committed
    // colour under its picture, centred on the cell.
    CPRecordingGraphicEnv env;
    // The line is announced before its cell is drawn, the order this test keeps for calling
    // DrawLineItem directly.
    lines->BeforeDrawingLine(1);
    lines->DrawLineItem(&env, 1, kOperationFieldStatus, Rect{0, 100, 18, 118}, 0, false);
    // The oval is the 18 x 18 cell drawn in by 1 on each side: 0, 100, 18, 118 becomes 1, 101, 17,
    // 117. The picture fills the whole cell. Red 4000 is the group's colour 4.
    EXPECT_EQ(env.Calls({"SetForeColor", "PaintOval", "DrawPicture"}),
              (std::vector<std::string>{"SetForeColor((4000,0,0))", "PaintOval(1,101,17,117)",
                                        "DrawPicture(\"smallpicture_engage.tiff\",0,100,18,118)"}));
}

TEST_F(StdList, TheListTakesTheGroupsSeparatorsAndNoFlagFromItsOtherMessages)
{
    // The cast is checked here: the test can't read the separator state from any other kind of
    // host.
    auto* host = dynamic_cast<CPRecordingListViewHost*>(lines->GetCocoaController());
    ASSERT_NE(host, nullptr);
    bool on = true;
    // The flag travels as a pointer to a bool, which the list may read for this one message code.
    group.BroadcastMessage(kORVUserMessage, kORVUserColumnsSepChanged, &on);
    EXPECT_TRUE(host->ColumnSeparator());
    // The group's other messages carry no flag: the group itself when it
    // comes to the front or closes, a byte here that no flag holds.
    const unsigned char notAFlag[8] = {248, 248, 248, 248, 248, 248, 248, 248};
    for (const unsigned int code : {kORVUserBringToFront, kORVUserIsBeingClosed})
        group.BroadcastMessage(kORVUserMessage, code, const_cast<unsigned char*>(notAFlag));
    EXPECT_TRUE(host->ColumnSeparator());
    // Turning it off at the end shows that the list still listens, so the unchanged state above
    // wasn't mere deafness.
    on = false;
    group.BroadcastMessage(kORVUserMessage, kORVUserColumnsSepChanged, &on);
    EXPECT_FALSE(host->ColumnSeparator());
}

TEST_F(StdList, TheSelectedItemsStaySelectedAfterAReSortFromTheHeader)
{
    header->CheckColumns();
    Add(MakeOperation(1, -30, 20003));
    Add(MakeOperation(2, 10, 20001));
    Add(MakeOperation(3, -20, 20002));
    lines->SetNbOfLines(3);
    lines->SetSelection({0, 2});  // operations 1 and 3
    EXPECT_TRUE(header->SetSortColumn(20, true, 2, true));
    // Ascending amounts put the expenses before the receipt, the smaller expense first: -20, -30,
    // 10. Plain numeric order would have given 10, 30, 20 here.
    EXPECT_EQ(Order(), (std::vector<unsigned int>{30, 10, 20}));
    std::vector<long> rows;
    lines->GetSelection(rows);
    // Operations 3 and 1 now stand in rows 0 and 1. A selection kept by row would still read 0 and
    // 2 and would have picked up operation 2.
    EXPECT_EQ(rows, (std::vector<long>{0, 1}));
}

}  // namespace
