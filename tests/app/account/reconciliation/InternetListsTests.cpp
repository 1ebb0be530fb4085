// The reconciliation display's two lists over the module, on recording
// hosts: the downloaded lines' cells, colours and faces, their clicks,
// contextual menu, column button, sorting and dropped statements; the
// operations' double clicks, note help, coupled amount columns, contextual
// menu and column button with the saved layouts.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/account/reconciliation/ORVInternetLists.h"
#include "app/application/ORVSmallNotes.h"
#include "app/records/ORVListItems.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPText.h"
#include "framework/lists/CPListHeaderMenu.h"
#include "framework/ui/CPDragDrop.h"
#include "tests/app/account/reconciliation/ReconciliationListsSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// The text is a Pascal string, with its length in the first byte, so it is converted here before
// it is compared with a literal or printed in a failure message.
std::string Utf8(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

// The titles of the last menu shown, in UTF-8.
std::vector<std::string> ShownTitles(const CPChoosingHostFactory& hosts)
{
    std::vector<std::string> shown;
    for (const std::string& item : hosts.shownItems) {
        unsigned char title[256];
        // The host keeps each title as plain bytes, so the length byte is put back in front for
        // Utf8. That byte counts to 255 at most: an item of 300 bytes would be cut to 255, which
        // with the length byte exactly fills the buffer.
        title[0] = static_cast<unsigned char>(std::min<std::size_t>(item.size(), 255));
        std::memcpy(title + 1, item.data(), title[0]);
        shown.push_back(Utf8(title));
    }
    // Separators stay in the result as entries of their own, so entry i is the menu's item i + 1.
    return shown;
}

// The downloaded lines over a drag the test fills, with the application
// in front or not.
class DroppingDataList : public ORVInternetDataListView {
public:
    using ORVInternetDataListView::ORVInternetDataListView;
    unsigned short GetDropItemTypesCount(OpaqueDragRef*, void*) override
    {
        // One type is counted for each entry of the map, so an empty map stands for a drag that
        // offers nothing.
        return static_cast<unsigned short>(offered.size());
    }
    bool GetDropItemType(OpaqueDragRef*, void*, unsigned short index, unsigned int* type) override
    {
        // The types are numbered from 1, in the order of the map's keys and not of the offers.
        // With one type offered, index 1 gives the first entry, while 0 and 2 are refused before
        // std::next could step outside the map.
        if (index < 1 || index > offered.size())
            return false;
        *type = std::next(offered.begin(), index - 1)->first;
        return true;
    }
    bool GetDropItemDataSize(OpaqueDragRef*, void*, unsigned int type, unsigned int* size) override
    {
        const auto found = offered.find(type);
        if (found == offered.end())
            return false;
        *size = static_cast<unsigned int>(found->second.size());
        return true;
    }
    bool GetDropItemData(OpaqueDragRef*, void*, unsigned int type, unsigned int size, void* data) override
    {
        const auto found = offered.find(type);
        // The caller must ask for exactly the stored size, as GetDropItemDataSize reports it. Any
        // other size is refused, so the copy below cannot run past a buffer of the size announced.
        if (found == offered.end() || found->second.size() != size)
            return false;
        std::memcpy(data, found->second.data(), size);
        return true;
    }
    bool GetDropFile(OpaqueDragRef*, void*, CPFileSpec* file) override
    {
        // The flavour decides whether there is a file, not droppedFile: that path survives a
        // clearing of offered, and without this test a drag offering nothing would still hand over
        // the previous case's file.
        if (!offered.count(kCPFileFlavorType))
            return false;
        *file = CPFileSpec(droppedFile);
        return true;
    }
    // Makes the drag offer one file. The data of the flavour is the raw record, with its other
    // fields zero, so the type can be tested apart from the file's name or contents: the same path
    // can be offered under several types.
    void OfferFile(unsigned int fileType, const std::filesystem::path& path)
    {
        CPHFSFlavor record{};
        record.fileType = fileType;
        offered[kCPFileFlavorType] = std::string(reinterpret_cast<const char*>(&record), sizeof record);
        droppedFile = path;
    }
    // The answer comes from the test, so the results do not depend on whether the test program
    // itself is the front application.
    bool ApplicationIsInFront() const override { return inFront; }

    std::map<unsigned int, std::string> offered;
    std::filesystem::path droppedFile;
    bool inFront = true;
};

// Fixture that puts the real downloaded lines list, operations list and their two column buttons
// over the module of the base fixture. A test calls OpenLists first, since the four views are null
// until then, and steers menus through hosts: it sets nextChoice before a click and reads the
// titles shown after it.
class InternetListsTest : public ReconciliationListsTest {
protected:
    void SetUp() override
    {
        ReconciliationListsTest::SetUp();
        // The recording factory must be in place before OpenLists builds the views, because the
        // tests cast the views' controllers to recording hosts. The previous factory is kept for
        // TearDown.
        mPreviousHosts = CPSetHostFactory(&hosts);
        // Two colours that differ in both the red and the blue channel, so a test can tell them
        // apart by these alone. Entry 1 is expected on the lines with a negative amount and entry
        // 2 on a line of zero.
        group->ColorTable().items[1].color = RGBColor{0x9999, 0, 0};
        group->ColorTable().items[2].color = RGBColor{0, 0, 0x7777};
    }
    void TearDown() override
    {
        // Each button was built with a plain pointer to its list, so it goes before the list does.
        // All four views go while the recording factory is still installed and before the base
        // fixture takes down the account and the module they refer to.
        opDisplay.reset();
        opList.reset();
        dataDisplay.reset();
        dataList.reset();
        CPSetHostFactory(mPreviousHosts);
        ReconciliationListsTest::TearDown();
    }

    // The module over these operations and lines, with the display's lists
    // in place of the fixture's.
    RecordingCompteTel& OpenLists(const std::vector<Operation>& operations, const std::string& records)
    {
        // Open comes first because the lists built below need its account and module. The
        // fixture's operations list is then dropped and the module's data list view cleared, so
        // that the new views are the only ones it works with.
        RecordingCompteTel& tel = Open(operations, records);
        ops.reset();
        tel.SetDataListView(nullptr);
        dataList = std::make_unique<DroppingDataList>(*compte, tel, nullptr, nullptr, 3, 0, 0, 600, 200, 0);
        dataDisplay = std::make_unique<ORVInternetDataDisplayView>(*compte, tel, dataList.get(), nullptr, nullptr, 4, 0,
                                                                   0, 16, 16, 0);
        opList = std::make_unique<ORVInternetOpListView>(*compte, tel, nullptr, nullptr, 2, 0, 0, 600, 200, 0);
        opDisplay = std::make_unique<ORVInternetOpDisplayView>(*compte, tel, opList.get(), nullptr, nullptr, 5, 0, 0,
                                                               16, 16, 0);
        return tel;
    }
    // Reads a cell the way a drawing pass does: the line is announced first, then its text is
    // asked for. Lines count from 1 here, while selections and clicks count rows from 0, so
    // callers that start from a row pass row + 1.
    std::string Cell(long line, CPListHeaderColumnID column)
    {
        unsigned char text[256];
        dataList->BeforeDrawingLine(line);
        dataList->GetLineString(line, column, text);
        return Utf8(text);
    }
    // The ids of the visible columns of a header, left to right.
    static std::vector<CPListHeaderColumnID> Visible(CPListHeader& header)
    {
        // Positions run from 1 and those without a positive id are skipped. The result keeps the
        // order on screen, so comparing it with a list of ids checks order and visibility
        // together.
        std::vector<CPListHeaderColumnID> ids;
        for (unsigned int p = 1; p <= header.GetNbOfColumns(); ++p)
            if (header.ColumnToId(p) > 0 && header.ColumnIsVisible(p))
                ids.push_back(header.ColumnToId(p));
        return ids;
    }
    static bool IsVisible(CPListHeader& header, CPListHeaderColumnID id)
    {
        // Position 0 means that the header does not hold the column. It counts as not visible, and
        // the header is not asked about a position that does not exist.
        const unsigned int position = header.IdToColumn(id);
        return position != 0 && header.ColumnIsVisible(position);
    }
    // The position of a column item in a column button's menu (from 1).
    static short MenuItemOf(CPListHeader& header, CPListHeaderColumnID id)
    {
        short item = 0;
        unsigned char title[256];
        for (unsigned int p = 1; p <= header.GetNbOfColumns(); ++p) {
            CPListHeaderColumnID column = 0;
            bool visible = false;
            // Emptied on each turn so that the title of the previous column cannot make an
            // untitled one count.
            title[0] = 0;
            header.GetColumn(p, &column, &visible, title);
            if (column > 0 && title[0] > 0) {
                ++item;
                if (column == id)
                    return item;
            }
        }
        // No item: the column is absent or has no title.
        return 0;
    }
    std::vector<long> SelectedRows(CPListView& list)
    {
        std::vector<long> rows;
        list.GetSelection(rows);
        return rows;
    }

    // Declared before the views, so it would outlive them even if they were destroyed with the
    // fixture rather than in TearDown.
    CPChoosingHostFactory hosts;
    std::unique_ptr<DroppingDataList> dataList;
    std::unique_ptr<ORVInternetDataDisplayView> dataDisplay;
    std::unique_ptr<ORVInternetOpListView> opList;
    std::unique_ptr<ORVInternetOpDisplayView> opDisplay;

private:
    CPHostFactory* mPreviousHosts = nullptr;
};

// Downloaded lines ---------------------------------------------------------------------------------

TEST_F(InternetListsTest, DownloadedLinesShowTheirCellsInTheGroupsColoursAndFaces)
{
    OpenLists({}, "");
    EXPECT_EQ(module->GetDataListView(), dataList.get());
    // The three lines cover the cases the cells and styles depend on: an amount of zero with two
    // labels, a forgotten expense, and an added expense. Zero counts as a receipt: "0,00" appears
    // in the receipt column and the expense column stays empty.
    ORVInternetDataItem zero = Line(0, "12", CPGetDate(5, 6, 2024));
    SetPascal(zero.label, "VIR SALAIRE");
    SetPascal(zero.label2, "JUIN");
    ORVInternetDataItem expense = Line(-12.5, "", CPGetDate(6, 6, 2024));
    SetPascal(expense.label, "CB BOULANGERIE");
    expense.forgotten = true;
    ORVInternetDataItem added = Line(-1234.5);
    added.added = true;
    Show({zero, expense, added});

    struct CellCase {
        long line;
        CPListHeaderColumnID column;
        std::string text;
    };
    // The amount column keeps the sign and the expense column drops it: -12.5 gives "-12,50" in
    // one and "12,50" in the other, with nothing under receipts. The last case asks for an id that
    // no column has and expects an empty text.
    const CellCase cells[] = {
        {1, kORVInternetColDate, "05/06/24"},
        {1, kORVInternetColNumber, "12"},
        {1, kORVInternetColLabel, "VIR SALAIRE•JUIN"},
        {1, kORVInternetColMontant, "0,00"},
        {1, kORVInternetColDepense, ""},
        {1, kORVInternetColRecette, "0,00"},
        {2, kORVInternetColLabel, "CB BOULANGERIE"},
        {2, kORVInternetColMontant, "-12,50"},
        {2, kORVInternetColDepense, "12,50"},
        {2, kORVInternetColRecette, ""},
        {3, kORVInternetColDepense, "1234,50"},
        {3, kORVInternetColEmpty, ""},
        {3, 8, ""},
    };
    for (const CellCase& c : cells)
        EXPECT_EQ(Cell(c.line, c.column), c.text) << c.line << " " << c.column;

    struct StyleCase {
        long line;
        bool cardView;
        bool deferred;
        RGBColor colour;
        unsigned char face;
    };
    // The colour follows the sign alone, while the face follows the flags: 2 for the forgotten
    // line, and 1 for the added line only when the card view is on and the debit is not deferred.
    // The added line therefore appears three times, once for each combination of flags tried.
    const StyleCase styles[] = {
        {1, false, false, {0, 0, 0x7777}, 0},
        {2, false, false, {0x9999, 0, 0}, 2},
        {3, false, false, {0x9999, 0, 0}, 0},
        {3, true, false, {0x9999, 0, 0}, 1},
        // Reconciling a deferred debit is no card-outstanding view.
        {3, true, true, {0x9999, 0, 0}, 0},
    };
    for (const StyleCase& c : styles) {
        module->SetViewFlags(c.cardView, c.deferred);
        CPRecordingGraphicEnv env;
        dataList->BeforeDrawingLine(c.line);
        dataList->SetLineStyle(&env, c.line);
        EXPECT_EQ(env.GetForeColor().red, c.colour.red) << c.line;
        EXPECT_EQ(env.GetForeColor().blue, c.colour.blue) << c.line;
        EXPECT_EQ(env.GetTextFace(), c.face) << c.line << " " << c.cardView;
        EXPECT_EQ(env.GetTextSize(), module->GetDataTextSize(false));
    }
    // Back to the plain view, so the dark mode check below depends on the environment alone.
    module->SetViewFlags(false, false);
    // In dark mode the list keeps its own colour.
    CPRecordingGraphicEnv dark(Rect{0, 0, 768, 1024}, true);
    dataList->BeforeDrawingLine(2);
    dataList->SetLineStyle(&dark, 2);
    EXPECT_TRUE(dark.Calls({"SetForeColor"}).empty());
}

TEST_F(InternetListsTest, TheDataTextSizeSetsTheLineHeightAndRefreshesTheList)
{
    OpenLists({}, "");
    auto& host = *static_cast<CPRecordingListViewHost*>(dataList->GetCocoaController());
    // Cleared first, so that the refresh seen below can only come from the change of size.
    host.RecordingView().ClearNeedsDisplay();
    module->SetDataTextSize(14);
    EXPECT_EQ(dataList->GetLineHeight(), 19);
    EXPECT_TRUE(host.RecordingView().NeedsDisplay());
    CPRecordingGraphicEnv env;
    // The list is empty at this point; the style must carry the new size even so.
    dataList->BeforeDrawingLine(0);
    dataList->SetLineStyle(&env, 0);
    EXPECT_EQ(env.GetTextSize(), 14);
}

TEST_F(InternetListsTest, TheDownloadedLinesTakeTheGroupsSeparatorsAndNoFlagFromItsOtherMessages)
{
    // Set before the list exists, so the first check shows that a new list takes the group's
    // present setting, and the second that an open list follows a later change.
    group->SetColumnsSep(false);
    OpenLists({}, "");
    auto& host = *static_cast<CPRecordingListViewHost*>(dataList->GetCocoaController());
    EXPECT_FALSE(host.ColumnSeparator());
    group->SetColumnsSep(true);
    EXPECT_TRUE(host.ColumnSeparator());
    // The group's other messages carry no flag: the group itself when it
    // comes to the front or closes, a byte here that no flag holds.
    const unsigned char notAFlag[8] = {248, 248, 248, 248, 248, 248, 248, 248};
    for (const unsigned int code : {kORVUserBringToFront, kORVUserIsBeingClosed})
        group->BroadcastMessage(kORVUserMessage, code, const_cast<unsigned char*>(notAFlag));
    EXPECT_TRUE(host.ColumnSeparator());
}

TEST_F(InternetListsTest, TheDataColumnButtonCouplesTheAmountColumnsAndRestoresTheOriginalLayout)
{
    // Column 4 is the signed amount; 5 and 6 are the one-sided amounts. Either 4 is visible or the
    // pair is, never both, and the steps below go from one state to the other through a stored
    // layout, the menu and the original layout.
    OpenLists({}, "");
    CPListHeader& header = module->GetDataHeader();
    const std::vector<CPListHeaderColumnID> original{1, 2, 3, 5, 6, 7};
    EXPECT_EQ(Visible(header), original);

    // A stored layout with the amount shown hides the one-sided columns.
    header.ShowColumn(header.IdToColumn(kORVInternetColMontant), true);
    header.CheckColumns();
    EXPECT_EQ(Visible(header), (std::vector<CPListHeaderColumnID>{1, 2, 3, 4, 7}));

    // The menu: a column item for each titled column, then the font and
    // size sub-menus and the original layout.
    hosts.nextChoice = MenuItemOf(header, kORVInternetColDepense);
    dataDisplay->ClickInside(nullptr, Point{1, 1}, 0, 0, 0);
    const std::vector<std::string> titles = ShownTitles(hosts);
    // Stops here if the menu is too short, as the lines below index the titles and later use their
    // number as a choice.
    ASSERT_GE(titles.size(), 10u);
    EXPECT_EQ(titles[0], "[x] Date de pointage [Date √]");
    EXPECT_EQ(titles.back(), "Présentation d'origine");
    EXPECT_EQ(titles.size(), 6u + 5u);  // six columns, separator, two sub-menus, separator, origin
    EXPECT_EQ(Visible(header), original);

    hosts.nextChoice = MenuItemOf(header, kORVInternetColMontant);
    dataDisplay->ClickInside(nullptr, Point{1, 1}, 0, 0, 0);
    EXPECT_TRUE(IsVisible(header, kORVInternetColMontant));
    EXPECT_FALSE(IsVisible(header, kORVInternetColDepense));
    EXPECT_FALSE(IsVisible(header, kORVInternetColRecette));

    // A moved and hidden column, a lost one: the original layout has the
    // seven columns again, the amount hidden.
    header.MoveColumn(header.IdToColumn(kORVInternetColLabel), 1);
    header.ShowColumn(header.IdToColumn(kORVInternetColDate), false);
    // The original layout is the last item, so the number of titles, 11, is also its item number.
    hosts.nextChoice = static_cast<int>(titles.size());
    dataDisplay->ClickInside(nullptr, Point{1, 1}, 0, 0, 0);
    // Hidden columns are collected as well, unlike in Visible, to show that the amount is still in
    // the header and merely hidden.
    std::vector<CPListHeaderColumnID> all;
    for (unsigned int p = 1; p <= header.GetNbOfColumns(); ++p)
        if (header.ColumnToId(p) > 0)
            all.push_back(header.ColumnToId(p));
    EXPECT_EQ(all, (std::vector<CPListHeaderColumnID>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Visible(header), original);

    // The button has no help; the list's own is the same everywhere.
    unsigned char help[256];
    EXPECT_FALSE(dataDisplay->GetHelp(Point{1, 1}, help, nullptr));
    Rect area{};
    // Points are vertical first: this one lies 5 down and 300 across. The area returned is as wide
    // as the list, 600, so the help is not bound to one cell or column.
    EXPECT_TRUE(dataList->GetHelp(Point{5, 300}, help, &area));
    EXPECT_EQ(Utf8(help), "Liste des écritures bancaires à pointer issues du relevé téléchargé sur Internet.");
    EXPECT_EQ(area.right - area.left, 600);

    // A size of the sizes sub-menu goes to the module.
    CPTextSizesMenu sizes;
    // The item for size 14 is searched for rather than assumed, so the test does not depend on the
    // sizes the menu offers before it. The bound of 40 ends the search if the size is missing, and
    // the assertion then reports it.
    short fourteen = 0;
    for (short item = 1; item <= 40 && fourteen == 0; ++item)
        if (sizes.GetTextSize(item) == 14)
            fourteen = item;
    ASSERT_NE(fourteen, 0);
    // Item 9 is the size sub-menu: six columns, a separator at 7, the fonts at 8, then the sizes.
    // The choice is handed over directly with the sub-menu's id and the item in it.
    dataDisplay->HandleMenuChoice(static_cast<short>(6 + 3), kCPTextSizesMenuID, fourteen, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(module->GetDataTextSize(false), 14);
    EXPECT_EQ(dataList->GetLineHeight(), 19);
}

TEST_F(InternetListsTest, ADoubleClickFindsTheLinesOperationBeforeTheSelectionIsReported)
{
    // Only the second operation has the amount of the downloaded line, so a search that simply
    // took the first one would fail.
    OpenLists({Op(-10), Op(-42)}, "OPER\t05/06/24\tPRLV\t-42\t\t\r");
    ASSERT_EQ(module->GetShownLines().GetNumItems(), 1u);
    dataList->SetSelection({0});
    std::vector<std::vector<long>> reports;
    // Each report stores the operations selected at that very moment, which is what shows the
    // order of search and report; looking at the selection afterwards would not.
    module->onSelectionReport = [&] { reports.push_back(SelectedRows(*opList)); };

    // A single click only reports the selection.
    EXPECT_TRUE(dataList->ClickInLine(0, Point{2, 2}, false, 0));
    // One report, holding an empty selection: a single click does not look for the operation.
    EXPECT_EQ(reports, (std::vector<std::vector<long>>{{}}));

    reports.clear();
    EXPECT_TRUE(dataList->ClickInLine(0, Point{2, 2}, true, 0));
    // The operation was found, so no dialog to enter one is opened.
    EXPECT_EQ(recordDialogs.operationDialogs.size(), 0u);
    EXPECT_EQ(SelectedRows(*opList).size(), 1u);
    EXPECT_EQ(SelectedRows(*dataList).size(), 1u);
    // The search reports its own selections; the click's report comes
    // after them, the operation found already selected.
    ASSERT_GE(reports.size(), 3u);
    EXPECT_TRUE(reports.front().empty());
    // Only the first and the last two reports are checked, which leaves the search free to report
    // more often in between. The selected row is turned into an operation through Listed, since
    // row numbers say nothing about which operation was found.
    for (std::size_t i = reports.size() - 2; i < reports.size(); ++i) {
        ASSERT_EQ(reports[i].size(), 1u) << i;
        EXPECT_EQ(Listed()[static_cast<std::size_t>(reports[i][0])], positions[1]);
    }
    // The callback refers to the local vector, so it is removed before that vector goes out of
    // scope; a selection change during TearDown could otherwise write to it.
    module->onSelectionReport = nullptr;
}

TEST_F(InternetListsTest, TheDataMenuListsTheLineCommandsAndRunsOnlyAnEnabledChoice)
{
    OpenLists({Op(-42)}, "OPER\t05/06/24\tPRLV\t-42\t\t\r");
    // Each command gets its own number as title, so the shown items can be matched with the
    // commands. Zero is a separator and gets none.
    for (const unsigned long command : dataList->MenuCommands())
        if (command != 0)
            module->titles[command] = std::to_string(command);
    EXPECT_EQ(dataList->MenuCommands(),
              (std::vector<unsigned long>{3400, 3403, 0, 3404, 3405, 0, 3402, 3426, 3427, 3428, 0, 3412}));
    // "Première écriture valide" selects the line and its operation.
    hosts.nextChoice = 4;
    dataList->LongClickInLine(0, Point{2, 2});
    std::vector<std::string> titles = ShownTitles(hosts);
    ASSERT_EQ(titles.size(), 12u);
    for (const std::size_t separator : {2u, 5u, 10u})
        EXPECT_EQ(titles[separator], "");
    EXPECT_NE(titles[3].find("3404"), std::string::npos);
    EXPECT_NE(titles[11].find("3412"), std::string::npos);
    EXPECT_EQ(SelectedRows(*dataList), std::vector<long>{0});
    EXPECT_EQ(SelectedRows(*opList), std::vector<long>{0});

    // Ticking is chosen while no operation is selected: it is disabled and
    // nothing is ticked.
    opList->SetSelection({});
    // Item 7 is 3402, after two groups of two commands and their separators. The same command does
    // tick in the operations' menu test, where an operation is selected as well.
    hosts.nextChoice = 7;
    dataList->LongClickInLine(0, Point{2, 2});
    EXPECT_EQ(Stored(positions[0]).status, kOpEngagee);

    // While a deferred debit is reconciled the menu ends with the ticks.
    module->SetViewFlags(true, true);
    // The last separator and 3412 are gone, so no separator is left hanging at the end.
    EXPECT_EQ(dataList->MenuCommands().back(), 3428u);
    module->SetViewFlags(false, false);
}

TEST_F(InternetListsTest, SortingTheDownloadedLinesKeepsTheSameLinesSelected)
{
    OpenLists({}, "");
    // The numbers are the sort key and the amounts follow another order. Sorting turns C, A, B, D
    // into A, B, C, D: C moves from row 0 to row 2 while D stays at row 3, so a selection kept by
    // row would end up on A and D.
    Show({Line(-30, "C"), Line(10, "A"), Line(-20, "B"), Line(40, "D")});
    dataList->SetNbOfLines(4);
    dataList->SetSelection({0, 3});  // C and D
    ASSERT_TRUE(module->GetDataHeader().SetSortColumn(kORVInternetColNumber, true, 0, true));
    std::vector<std::string> numbers;
    // Rows count from 0 and Cell wants lines from 1, hence the + 1.
    for (const long row : SelectedRows(*dataList))
        numbers.push_back(Cell(row + 1, kORVInternetColNumber));
    EXPECT_EQ(numbers, (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(SelectedRows(*dataList), (std::vector<long>{2, 3}));
}

TEST_F(InternetListsTest, ADroppedStatementIsLoadedThroughTheReadersAndOtherDropsAreRefused)
{
    // The loader has to exist before the drop, since its record of calls is what shows whether a
    // statement was read.
    AppendingStatementLoader loader;
    OpenLists({}, "");
    const auto file = root / "Releve.txt";
    std::ofstream(file, std::ios::binary) << "OPER\t05/06/24\tPRLV\t-42\t\t\r";
    struct Case {
        std::string name;
        unsigned int fileType;
        bool inFront;
        bool dropped;
    };
    // The accepted case must stay last: the loader's calls add up over the loop, and the refused
    // cases expect a total of 0. Type 0 offers no file at all.
    const Case cases[] = {
        {"other type", 'PDF ', true, false},
        {"text while behind", 'TEXT', false, false},
        {"nothing", 0, true, false},
        {"text", 'TEXT', true, true},
    };
    for (const Case& c : cases) {
        dataList->offered.clear();
        if (c.fileType != 0)
            dataList->OfferFile(c.fileType, file);
        dataList->inFront = c.inFront;
        EXPECT_EQ(dataList->AcceptDrop(nullptr, nullptr), c.dropped) << c.name;
        EXPECT_EQ(dataList->Drop(nullptr, nullptr, false, false, false), c.dropped) << c.name;
        // The count is taken after both AcceptDrop and Drop, so a total of 1 also shows that
        // asking whether the drop is acceptable does not load the file.
        EXPECT_EQ(loader.calls.size(), c.dropped ? 1u : 0u) << c.name;
    }
    ASSERT_EQ(loader.calls.size(), 1u);
    // Only the file name is expected here, without its folder.
    EXPECT_EQ(loader.calls[0].file, "Releve.txt");
    EXPECT_TRUE(loader.calls[0].askSolde);
    EXPECT_FALSE(loader.calls[0].american);
    EXPECT_EQ(module->GetShownLines().GetNumItems(), 1u);
}

// Operations ---------------------------------------------------------------------------------------

TEST_F(InternetListsTest, ADoubleClickOnAnOperationAsksForItsNoteItsAttachmentOrItsEdition)
{
    // The module records the commands it is asked to run and the dialogs record their openings, so
    // each case checks both: a command and no dialog, a dialog and no command, or neither.
    OpenLists({Op(-42)}, "");
    opList->SetSelection({0});
    struct Case {
        CPListHeaderColumnID column;
        bool doubleClick;
        short modifiers;
        std::vector<unsigned long> asked;
        std::size_t edits;
    };
    // The attachment column appears twice because the modifiers change the command from 3416 to
    // 3415. The label stands for a column without a command of its own, where the double click
    // edits the operation. The last case shows that a single click on the note is handled but asks
    // for nothing.
    const Case cases[] = {
        {kOperationFieldNote, true, 0, {3417}, 0},
        {kOperationFieldPieceJointe, true, 0, {3416}, 0},
        {kOperationFieldPieceJointe, true, 0x0800, {3415}, 0},
        {kOperationFieldLibelle, true, 0, {}, 1},
        {kOperationFieldNote, false, 0, {}, 0},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that the counts are those of one click. The dialog is given an
        // answer without an operation, so the edition changes nothing for the cases that follow.
        module->executed.clear();
        recordDialogs.operationDialogs.clear();
        recordDialogs.operationAnswers = {std::nullopt};
        EXPECT_TRUE(opList->ClickInLineItem(0, c.column, Point{0, 0}, c.doubleClick, c.modifiers));
        EXPECT_EQ(module->executed, c.asked) << c.column;
        EXPECT_EQ(recordDialogs.operationDialogs.size(), c.edits) << c.column;
    }
}

TEST_F(InternetListsTest, TheHelpOverTheNoteColumnIsTheLinesNote)
{
    // A split operation with a single line that carries its whole amount, so that a note can be
    // attached to the line rather than to the operation.
    Operation split = Op(-30, kOpEngagee, "", 0, 2);
    split.sousOpsNbr = 1;
    OpenLists({Op(-42), Op(-10, kOpEngagee, "", 0, 3)}, "");
    SousOperation line;
    line.montant = -30;
    const unsigned int splitOp = compte->AddMemoryOperation(split, {line});
    const unsigned int splitPosition = (splitOp << 16) | 1;
    ORVSmallNoteInfos infos;
    CPText opNote(PStr("Payer avant le 5").bytes);
    ASSERT_TRUE(compte->SetNote(kORVNoteOperation, positions[0], 0, opNote, infos));
    CPText splitNote(PStr("Charges du loyer").bytes);
    ASSERT_TRUE(compte->SetNote(kORVNoteSousOperation, splitOp, splitPosition, splitNote, infos));
    // The entries are written by hand to get the split line as a row of its own, between an
    // operation with a note and one without. The list must then be told that it has three rows.
    auto& entries = module->GetOpList();
    entries.Clear();
    entries.AddItem(ORVStdListData{kORVStdListOperation, &compte->AsDocument(), positions[0], 0, false});
    entries.AddItem(ORVStdListData{kORVStdListSousOperation, &compte->AsDocument(), splitOp, splitPosition, false});
    entries.AddItem(ORVStdListData{kORVStdListOperation, &compte->AsDocument(), positions[1], 0, false});
    opList->SetNbOfLines(3);

    CPListHeader& header = module->GetOpHeader();
    // The offsets are only read after the columns have been laid out for the list's width of 600.
    header.CalculateColumns(600);
    const short noteLeft = header.ColumnOffset(header.IdToColumn(kOperationFieldNote));
    struct Case {
        long row;
        short h;
        std::string help;
    };
    const std::string listHelp = "Liste des opérations du compte à pointer.";
    // Five to the right of the column's left edge is inside the note column, five to the left is
    // in its neighbour. Row 1 is tried on both sides: its note shows only over the column, and a
    // row without a note falls back to the help of the list.
    const Case cases[] = {
        {0, short(noteLeft + 5), "Payer avant le 5"},
        {1, short(noteLeft + 5), "Charges du loyer"},
        {2, short(noteLeft + 5), listHelp},
        {1, short(noteLeft - 5), listHelp},
    };
    for (const Case& c : cases) {
        Rect row{};
        opList->LineToRect(c.row, &row);
        unsigned char text[256];
        Rect area{};
        // The vertical coordinate comes first and is the middle of the row, away from the borders
        // with its neighbours.
        EXPECT_TRUE(opList->GetHelp(Point{short((row.top + row.bottom) / 2), c.h}, text, &area));
        EXPECT_EQ(Utf8(text), c.help) << c.row;
        // A note belongs to its own row, so the area must start there; the help of the list is not
        // tied to a row.
        if (c.help != listHelp) {
            EXPECT_EQ(area.top, row.top);
        }
    }
}

TEST_F(InternetListsTest, TheOperationsAmountColumnsShareTheirWidthAndTheirHelpIsTheirOwn)
{
    OpenLists({Op(-42)}, "");
    ORVInternetOpHeader& header = module->GetOpHeader();
    // The user moved the receipt column to the front.
    header.MoveColumn(header.IdToColumn(kOperationFieldRecette), 2);
    header.ResizeColumn(header.IdToColumn(kOperationFieldDepense), 120);
    short width = 0;
    CPListHeaderColumnID id = 0;
    bool visible = false;
    CPListHeaderStyle style = 0;
    for (const CPListHeaderColumnID column : {kOperationFieldDepense, kOperationFieldRecette}) {
        header.GetColumn(header.IdToColumn(column), &id, &visible, &width, &style);
        EXPECT_EQ(width, 120) << column;
    }
    // The signed amount column is not part of the pair and keeps its 90.
    header.GetColumn(header.IdToColumn(kOperationFieldMontant), &id, &visible, &width, &style);
    EXPECT_EQ(width, 90);

    unsigned char help[256];
    // The voucher number column has a help of its own here.
    for (const CPListHeaderColumnID column : {kOperationFieldDate, kOperationFieldNoPiece}) {
        ASSERT_TRUE(header.GetColumnHelp(header.IdToColumn(column), column, help));
        unsigned char expected[256];
        // The expected text is read from string list 403 at the column's id plus 5. The length
        // check beside it matters because two empty strings would compare equal.
        EXPECT_EQ(Utf8(help), Utf8(CPStrGet(403, static_cast<short>(column + 5), expected))) << column;
        EXPECT_GT(help[0], 0) << column;
    }
    ASSERT_TRUE(header.GetColumnHelp(1, kOperationFieldDate, help));
    EXPECT_EQ(Utf8(help).find("Date d'engagement des opérations."), 0u);
    CPListHeader& data = module->GetDataHeader();
    // Position 1 is not where the receipt column stands in this header, yet its help is returned:
    // the text follows the id and not the position.
    ASSERT_TRUE(data.GetColumnHelp(1, kORVInternetColRecette, help));
    EXPECT_EQ(Utf8(help), "Montant de l'écriture bancaire si créditrice.");
}

TEST_F(InternetListsTest, TheOperationsButtonCouplesTheAmountsAndItsSavedLayoutsLoseTheForeignColumns)
{
    OpenLists({Op(-42)}, "");
    ORVInternetOpHeader& header = module->GetOpHeader();
    EXPECT_FALSE(IsVisible(header, kORVStdColFold));
    // "Montant" from the button hides the one-sided columns.
    hosts.nextChoice = MenuItemOf(header, kOperationFieldMontant);
    ASSERT_GT(hosts.nextChoice, 0);
    // A choice toggles the column. If the amount is already visible, a first click hides it, so
    // that the click below is in either case the one that shows it.
    if (IsVisible(header, kOperationFieldMontant)) {
        opDisplay->ClickInside(nullptr, Point{1, 1}, 0, 0, 0);
        hosts.nextChoice = MenuItemOf(header, kOperationFieldMontant);
    }
    opDisplay->ClickInside(nullptr, Point{1, 1}, 0, 0, 0);
    EXPECT_TRUE(IsVisible(header, kOperationFieldMontant));
    EXPECT_FALSE(IsVisible(header, kOperationFieldDepense));
    EXPECT_FALSE(IsVisible(header, kOperationFieldRecette));
    unsigned char help[256];
    EXPECT_FALSE(opDisplay->GetHelp(Point{1, 1}, help, nullptr));

    // A layout of the group that holds the VAT and VAT-rate columns shows
    // neither once it is loaded.
    header.AddColumn(kOperationFieldTva, true, 50, 20, 200, reinterpret_cast<const unsigned char*>("\x03TVA"), 0);
    header.AddColumn(kOperationFieldPourcentageTva, true, 50, 20, 200, reinterpret_cast<const unsigned char*>("\x02%T"),
                     0);
    CPResourceSet* groupLayouts = module->GetGlobalColumns();
    ASSERT_NE(groupLayouts, nullptr);
    header.SaveLayout(*groupLayouts, 200, PStr("Avec TVA").bytes);
    // Without the columns in the header, finding the VAT column again below can only come from the
    // loaded layout.
    header.ClearColumns();
    ASSERT_FALSE(IsVisible(header, kOperationFieldTva));

    // Choose the saved layout from the button: it comes after the group's
    // section title.
    opDisplay->ClickInside(nullptr, Point{1, 1}, 0, 0, 0);
    // This first click serves to read the menu. The layout is found by its title, and its index
    // from 0 becomes an item number by adding 1.
    const std::vector<std::string> titles = ShownTitles(hosts);
    int layout = 0;
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == "Avec TVA")
            layout = static_cast<int>(i + 1);
    ASSERT_GT(layout, 0);
    hosts.nextChoice = layout;
    opDisplay->ClickInside(nullptr, Point{1, 1}, 0, 0, 0);
    // The column is in the header again, so the layout was loaded; it is hidden rather than
    // removed.
    EXPECT_NE(header.IdToColumn(kOperationFieldTva), 0u);
    EXPECT_FALSE(IsVisible(header, kOperationFieldTva));
    EXPECT_FALSE(IsVisible(header, kOperationFieldPourcentageTva));
}

TEST_F(InternetListsTest, TheOperationsMenuListsTheTickCommandsAndTheListFollowsTheModule)
{
    // The downloaded line and the operation have the same amount, -42, and each list has a single
    // row, so selecting row 0 in both makes a pair that can be ticked.
    OpenLists({Op(-42)}, "OPER\t05/06/24\tPRLV\t-42\t\t\r");
    EXPECT_EQ(ORVInternetOpListView::MenuCommands(),
              (std::vector<unsigned long>{3402, 3426, 3427, 3428, 0, 3406, 3420}));
    for (const unsigned long command : ORVInternetOpListView::MenuCommands())
        if (command != 0)
            module->titles[command] = std::to_string(command);
    // The tick chosen with a line and its operation selected ticks it.
    dataList->SetSelection({0});
    opList->SetSelection({0});
    // Item 1 is 3402, the first command of this menu.
    hosts.nextChoice = 1;
    opList->LongClickInLine(0, Point{2, 2});
    EXPECT_EQ(ShownTitles(hosts).size(), 7u);
    EXPECT_EQ(Stored(positions[0]).status, kOpPointee);

    // The colour mode refreshes the list; the button moves with it.
    auto& host = *static_cast<CPRecordingListViewHost*>(opList->GetCocoaController());
    // Cleared so that only the change of colour mode can ask for the redraw.
    host.RecordingView().ClearNeedsDisplay();
    module->SetColorMode(kORVStdListColorBySign);
    EXPECT_TRUE(host.RecordingView().NeedsDisplay());
    short left = 0, top = 0, buttonLeft = 0, buttonTop = 0;
    opDisplay->GetPosition(&buttonLeft, &buttonTop);
    opList->GetPosition(&left, &top);
    opList->MoveBy(7, 9, false);
    short movedLeft = 0, movedTop = 0;
    opDisplay->GetPosition(&movedLeft, &movedTop);
    // Differences are compared, so the check holds wherever the button first stood. Only the list
    // is moved; the button has to follow by itself.
    EXPECT_EQ(movedLeft - buttonLeft, 7);
    EXPECT_EQ(movedTop - buttonTop, 9);
}

TEST_F(InternetListsTest, SortingTheOperationsKeepsTheSameOperationsSelected)
{
    OpenLists({Op(-30, kOpEngagee, "", 0, 1), Op(10, kOpEngagee, "", 0, 2), Op(-20, kOpEngagee, "", 0, 3),
               Op(40, kOpEngagee, "", 0, 4)},
              "");
    ASSERT_EQ(opList->GetNbOfLines(), 4u);
    // Listed gives the operations behind the rows. They are noted before the sort because the row
    // numbers may stand for other operations after it.
    const std::vector<unsigned int> before = Listed();
    opList->SetSelection({0, 3});
    const std::vector<unsigned int> selected{before[0], before[3]};
    ASSERT_TRUE(module->GetOpHeader().SetSortColumn(kOperationFieldMontant, true, 0, true));
    // Makes sure that the sort changed the order; otherwise a kept selection would prove nothing.
    ASSERT_NE(Listed(), before);
    std::vector<unsigned int> after;
    for (const long row : SelectedRows(*opList))
        after.push_back(Listed()[static_cast<std::size_t>(row)]);
    // Both sides are put in the same order, since what counts is which operations are selected and
    // not the order of their rows.
    std::sort(after.begin(), after.end());
    std::vector<unsigned int> expected = selected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected);
}

}  // namespace
