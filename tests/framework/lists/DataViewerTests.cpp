/*
 * Drives a data viewer through its commands, sorting, searching, highlighting, printing and side
 * views, with rows held in memory instead of a real record set. The fixture installs recording
 * hosts, and Show builds a fresh viewer, list and status view over the given rows. Tests then act
 * on the viewer or the provider and read back the shown texts, the highlighted rows and the drawn
 * strings. Provider indexes and list lines both count from 1 but differ once lines are sorted or
 * filtered, and many of the checks turn on that difference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/CPDialogs.h"
#include "framework/lists/CPDataViewer.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include "tests/framework/core/StringTestSupport.h"

namespace {

// Rows of texts, column c is field c - 1; deleting and adding send 'DATP'.
// A row's reference is the row's first text, stable across changes.
class RowsProvider : public CPDataViewerDataProvider {
public:
    std::vector<std::vector<std::string>> rows;
    std::vector<unsigned int> deleted;

    unsigned long long DataIndexToDataRef(unsigned int index) override
    {
        return std::hash<std::string>{}(rows.at(index - 1).at(0));
    }
    // Gives 0 when no row matches. Rows that share a first text also share a reference, and the
    // lowest index wins, so tests that follow rows across changes use distinct first texts.
    unsigned int DataRefToDataIndex(unsigned long long ref) override
    {
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (std::hash<std::string>{}(rows[k].at(0)) == ref)
                return static_cast<unsigned int>(k + 1);
        return 0;
    }

    // The first row sets the number of columns for all rows; an empty provider still claims two.
    unsigned short GetNbOfHeaders() override { return rows.empty() ? 2 : static_cast<unsigned short>(rows[0].size()); }
    unsigned short GetNthHeader(unsigned short n) override { return n; }
    unsigned int GetNbOfLines() override { return static_cast<unsigned int>(rows.size()); }
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override
    {
        const auto& row = rows.at(index - 1);
        // A column outside the row gives an empty text instead of an exception, so rows may be
        // shorter than the first one.
        SetPascal(text, 256, column >= 1 && column <= row.size() ? row[column - 1] : std::string());
        return text;
    }
    bool CanDeleteData() override { return true; }
    bool DeleteData(unsigned int index) override
    {
        deleted.push_back(index);
        // The row goes before the message is sent, so listeners that read the provider already see
        // the new numbering. The index counts from 1 and must name an existing row.
        rows.erase(rows.begin() + (index - 1));
        std::int32_t removed = static_cast<std::int32_t>(index);
        BroadcastMessage(kCPDataProviderMessage, kCPDataRemoved, &removed);
        return true;
    }
    bool CanAddData() override { return true; }
    // New rows go to the top, so the index returned is 1 and the others each move down by one.
    unsigned int AddData() override { return Insert(1, {"new", "0"}); }
    unsigned int Insert(unsigned int at, std::vector<std::string> row)
    {
        rows.insert(rows.begin() + (at - 1), std::move(row));
        // The message carries the address of a local, which is valid only while the broadcast
        // runs.
        std::int32_t added = static_cast<std::int32_t>(at);
        BroadcastMessage(kCPDataProviderMessage, kCPDataAdded, &added);
        return at;
    }
    bool CanModifyData() override { return true; }
};

// Property types of the columns, for typed sorting.
class TypedColumns : public CPDataStructure {
public:
    // The base class is initialised first, so the number of types is read before the vector is
    // moved into the member.
    explicit TypedColumns(std::vector<unsigned int> types)
        : CPDataStructure(static_cast<short>(types.size())), mTypes(std::move(types))
    {
    }
    void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                          unsigned int* size) const override
    {
        *identifier = 'prop';
        *type = mTypes.at(static_cast<std::size_t>(index - 1));
        *offset = 0;
        *size = 0;
    }

private:
    std::vector<unsigned int> mTypes;
};

class Supervisor : public CPPlateformWindowOwnerSupervisor {};

class DataViewerTest : public ::testing::Test {
protected:
    void SetUp() override { previous = CPSetHostFactory(&hosts); }
    void TearDown() override
    {
        // Panes first, then the viewer, and only then the previous factory, so that everything is
        // destroyed while the recording hosts are still installed.
        bottom.reset();
        list.reset();
        viewer.reset();
        CPSetHostFactory(previous);
    }
    // May be called several times in one test: each call replaces the viewer and its panes, so no
    // sort, search or highlight carries over.
    void Show(std::vector<std::vector<std::string>> rows, std::vector<unsigned int> types = {})
    {
        provider.rows = std::move(rows);
        // Panes go before the viewer, as with their window.
        bottom.reset();
        list.reset();
        viewer.reset();
        viewer = std::make_unique<CPDataViewer>(supervisor);
        list = std::make_unique<CPDataViewerListView>(*viewer, nullptr, nullptr, 1, 0, 0, 300, 200, 0,
                                                      &viewer->GetListHeader());
        bottom = std::make_unique<CPDataViewerBottomView>(*viewer, nullptr, nullptr, 2, 0, 200, 300, 20, 0);
        viewer->SetDataProvider(&provider, false);
        if (!types.empty()) {
            // The old viewer is already gone here, so nothing still uses the structure being
            // replaced.
            structure = std::make_unique<TypedColumns>(types);
            viewer->SetDataStructure(structure.get(), false);
        }
        // Comes last, once the provider and any column types are in place.
        viewer->IDataViewer(nullptr);
    }
    // The first column of each shown line, in display order.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> out;
        unsigned char text[256];
        for (long line = 1; line <= static_cast<long>(viewer->GetLines().GetNumItems()); ++line) {
            list->GetLineString(line, 1, text);
            out.push_back(Bytes(text));
        }
        return out;
    }
    // Gives provider indexes, not list lines, in the order the lines are shown.
    std::vector<unsigned int> Highlighted()
    {
        CPArray_T<unsigned int> indexes;
        viewer->GetUserSelection(indexes);
        std::vector<unsigned int> out;
        for (unsigned int k = 1; k <= indexes.GetNumItems(); ++k) {
            unsigned int v = 0;
            indexes.GetArrayItem(k, &v);
            out.push_back(v);
        }
        return out;
    }
    // Takes provider indexes too, so a row is named the same way however the list is sorted.
    void Highlight(std::vector<unsigned int> indexes)
    {
        CPArray_T<unsigned int> in;
        for (unsigned int v : indexes)
            in.AddItem(v);
        viewer->SetUserSelection(in);
    }
    bool Enabled(unsigned long command)
    {
        bool enabled = false, checked = false;
        // Also checks that the viewer knows the command, as the answer would otherwise be just the
        // starting false.
        EXPECT_TRUE(viewer->GetCommandState(command, &enabled, &checked));
        return enabled;
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previous = nullptr;
    Supervisor supervisor;
    RowsProvider provider;
    std::unique_ptr<TypedColumns> structure;
    std::unique_ptr<CPDataViewer> viewer;
    std::unique_ptr<CPDataViewerListView> list;
    std::unique_ptr<CPDataViewerBottomView> bottom;
};

TEST_F(DataViewerTest, ProviderOrderAscendingAndReversed)
{
    Show({{"c"}, {"a"}, {"b"}});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"c", "a", "b"}));
    // Column 0 stands for the provider's own order, so descending simply turns c, a, b into b, a,
    // c.
    viewer->SetSortColumn(0, false, 0, true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(DataViewerTest, TypedSortsTable)
{
    // Each case is chosen by how its type compares. For 'bool', the empty text and N come before
    // 1, O and Y, where a plain text sort would put 1 before N. For 'long', 20 comes before 100,
    // which text order would reverse.
    struct Case {
        unsigned int type;
        std::vector<std::string> texts;
        std::vector<std::string> ascending;
    };
    const std::vector<Case> cases = {
        {'bool', {"Y", "", "O", "N", "1"}, {"", "N", "1", "O", "Y"}},
        {'num ', {"10", "9", "2"}, {"2", "9", "10"}},
        // A text that is not a number: texts are compared, "10" before "9".
        {'num ', {"9", "1a0"}, {"1a0", "9"}},
        {'date', {"31/12/2020", "bad", "01/01/2020"}, {"01/01/2020", "31/12/2020", "bad"}},
        {'long', {"100", "-3", "20"}, {"-3", "20", "100"}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> rows;
        for (const auto& t : c.texts)
            rows.push_back({t, ""});
        Show(rows, {c.type, 'pstr'});
        // Sorts on the typed column alone; the second column is empty in every row.
        viewer->SetSortColumn(1, true, 0, true);
        // The label shows the type's bytes as they lie in memory, so its letters may come out
        // reversed.
        EXPECT_EQ(Shown(), c.ascending) << std::string(reinterpret_cast<const char*>(&c.type), 4);
    }
}

TEST_F(DataViewerTest, EqualPrimaryTextsFallBackToSecondaryThenIndex)
{
    Show({{"b", "2"}, {"a", "9"}, {"b", "1"}, {"a", "9"}});
    // Sorted on column 1, then column 2. The two a rows tie on both columns and keep provider
    // order, 2 then 4; the b rows are split by their second text, 1 before 2.
    viewer->SetSortColumn(1, true, 2, true);
    unsigned char text[256];
    std::vector<std::string> seconds;
    for (long line = 1; line <= 4; ++line) {
        list->GetLineString(line, 2, text);
        seconds.push_back(Bytes(text));
    }
    EXPECT_EQ(seconds, (std::vector<std::string>{"9", "9", "1", "2"}));
    EXPECT_EQ(viewer->ListToDataIndex(1), 2u);
    EXPECT_EQ(viewer->ListToDataIndex(2), 4u);
    // Without a second column the b rows tie, and provider order decides: row 1 comes before row
    // 3, the reverse of the previous result.
    viewer->SetSortColumn(1, true, 0, true);
    EXPECT_EQ(viewer->ListToDataIndex(3), 1u);
    EXPECT_EQ(viewer->ListToDataIndex(4), 3u);
}

TEST_F(DataViewerTest, SortKeepsHighlightedRecords)
{
    Show({{"c"}, {"a"}, {"b"}, {"d"}});
    // Rows 1 and 4 are c and d. After the descending sort they are the first two lines, d above c,
    // so the same records read back as 4 then 1.
    Highlight({1, 4});
    viewer->SetSortColumn(1, false, 0, true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"d", "c", "b", "a"}));
    EXPECT_EQ(Highlighted(), (std::vector<unsigned int>{4, 1}));
}

TEST_F(DataViewerTest, QuickSearchMatchesStartsIgnoringCaseAndAccents)
{
    // "d\x9E" is "dû" in Mac Roman.
    Show({{"Dupont", "x"}, {"x", "DUBOIS"}, {"d\x9E", "y"}, {"Ardu", "z du"}});
    EXPECT_FALSE(Enabled(kCPDataShowAllCommand));
    // The first byte is the length of the text. The literal is cut after \x02 because the d would
    // otherwise be read as part of the hexadecimal number.
    unsigned char du[] =
        "\x02"
        "du";
    viewer->SetQuickSearch(du);
    // The second row is found through its second column, DUBOIS. The last one has "du" only inside
    // its texts, not at the start, and stays hidden.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Dupont", "x", "d\x9E"}));
    EXPECT_TRUE(Enabled(kCPDataShowAllCommand));
    unsigned char empty[] = "\x00";
    // A text of length 0 ends the search: all four lines return and the command to show them all
    // is disabled again.
    viewer->SetQuickSearch(empty);
    EXPECT_EQ(Shown().size(), 4u);
    EXPECT_FALSE(Enabled(kCPDataShowAllCommand));
}

TEST_F(DataViewerTest, DeletingThreeLinesAsksOnceAndUsesCurrentIndexes)
{
    CPRecordingDialogs dialogs;
    // Dialogs are recorded within this scope, so the confirmation can be counted.
    CPRecordingDialogs::Scope scope(dialogs);
    Show({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
    Highlight({2, 3, 5});
    EXPECT_TRUE(viewer->DoCommand(kCPDataDeleteCommand));
    // One question covers the three lines.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    // Each index as it stood when its turn came: 2, then 3 -> 2, then 5 -> 3.
    EXPECT_EQ(provider.deleted, (std::vector<unsigned int>{2, 2, 3}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "d"}));
    EXPECT_TRUE(Highlighted().empty());
}

TEST_F(DataViewerTest, AddCommandHighlightsNewLineOtherAdditionsKeepHighlight)
{
    Show({{"a", "1"}, {"b", "2"}});
    Highlight({2});
    // The new row at the top pushes b from index 2 to 3, and the highlight must follow it.
    provider.Insert(1, {"z", "3"});
    EXPECT_EQ(Highlighted(), (std::vector<unsigned int>{3}));  // still "b"
    EXPECT_TRUE(viewer->DoCommand(kCPDataAddCommand));
    // The command's own row is also inserted at index 1, but this time the highlight moves to it
    // and leaves b.
    EXPECT_EQ(Highlighted(), (std::vector<unsigned int>{1}));
    EXPECT_EQ(Shown().size(), 4u);
}

TEST_F(DataViewerTest, RemovingHiddenLineRenumbersShownLines)
{
    Show({{"du1"}, {"xx"}, {"du2"}});
    unsigned char du[] =
        "\x02"
        "du";
    viewer->SetQuickSearch(du);
    ASSERT_EQ(Shown(), (std::vector<std::string>{"du1", "du2"}));
    // Row 2 is xx, hidden by the search. The shown texts don't change, but du2 moves from index 3
    // to 2, and the second line must now point there.
    provider.DeleteData(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"du1", "du2"}));
    EXPECT_EQ(viewer->ListToDataIndex(2), 2u);
}

TEST_F(DataViewerTest, MessagesOfAnotherProviderChangeNothing)
{
    Show({{"a"}, {"b"}});
    RowsProvider other;
    // The viewer does listen to the second provider, so the messages reach it; it has to ignore
    // them because of their sender. Otherwise the first would take a line away.
    other.AddListener(viewer.get(), false);
    std::int32_t index = 1;
    other.BroadcastMessage(kCPDataProviderMessage, kCPDataRemoved, &index);
    other.BroadcastMessage(kCPDataProviderMessage, kCPDataReplaced, nullptr);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(DataViewerTest, StatusLineCountsShownAndHighlightedLines)
{
    struct Case {
        std::vector<std::vector<std::string>> rows;
        std::vector<unsigned int> highlight;
        std::string text;
    };
    // The wording changes between one line and two: "ligne" becomes "lignes" and the last word
    // gains "(s)", even though nothing is highlighted in the two-line case.
    const std::vector<Case> cases = {
        {{},
         {},
         "0 ligne, 0 s\x8Elect"
         "ionn\x8E"
         "e"},
        {{{"a"}},
         {1},
         "1 ligne, 1 s\x8Elect"
         "ionn\x8E"
         "e"},
        {{{"a"}, {"b"}},
         {},
         "2 lignes, 0 s\x8Elect"
         "ionn\x8E"
         "e(s)"},
    };
    for (const Case& c : cases) {
        // A fresh viewer for each case, so the previous highlight is not counted.
        Show(c.rows);
        Highlight(c.highlight);
        unsigned char text[256];
        EXPECT_EQ(Bytes(bottom->GetStatusText(text)), c.text);
    }
}

TEST_F(DataViewerTest, ReturnWithoutHighlightDoesNothingAndSizeSetsLineHeight)
{
    class Counting : public RowsProvider {
    public:
        int modified = 0;
        // Counts the request and always answers true, since the count is at least 1 after the
        // increment.
        bool ModifyData(unsigned int) override { return ++modified > 0; }
    } counting;
    counting.rows = {{"a"}};
    Show({});
    // Show has installed the fixture's provider, so this one replaces it, and BuildSelection then
    // fills the list from its single row.
    viewer->SetDataProvider(&counting, false);
    viewer->BuildSelection();
    // Return counts as handled even with nothing highlighted, but no edit is asked for.
    EXPECT_TRUE(list->HandleKeyDown(13, 0));
    EXPECT_EQ(counting.modified, 0);
    Highlight({1});
    EXPECT_TRUE(list->HandleKeyDown(13, 0));
    EXPECT_EQ(counting.modified, 1);
    viewer->SetTextSize(14);
    EXPECT_EQ(list->GetLineHeight(), 19);
    // The provider is a local that is destroyed before the fixture's viewer, so the viewer must
    // let go of it here.
    viewer->SetDataProvider(nullptr, false);
}

TEST_F(DataViewerTest, PaginationAndPrintedLineHeights)
{
    std::vector<std::vector<std::string>> rows(45, std::vector<std::string>{"x"});
    Show(rows);
    list->SetLineHeight(14);
    CPDataViewerPrintInfos infos(Rect{0, 0, 800, 500}, 0, 0, 0);
    viewer->UpdatePrintInfos(Rect{0, 0, 800, 500}, &infos);
    EXPECT_EQ(infos.listTop, 5);
    // A printed line is one unit higher than on screen: 14 gives 15 here, and 4 gives 5 below.
    EXPECT_EQ(infos.lineHeight, 15);
    list->SetLineHeight(4);
    viewer->UpdatePrintInfos(Rect{0, 0, 800, 500}, &infos);
    EXPECT_EQ(infos.lineHeight, 5);

    // A page that holds 20 lines of 15: 16 for the column header, 5 above.
    list->SetLineHeight(14);
    // Built from the list's own header height, so the page keeps room for exactly 20 lines if that
    // height changes.
    const short bottomEdge =
        static_cast<short>(5 + list->GetHeaderHeight() - 1 + list->GetHeaderHeight() + 20 * 15 - 1);
    short across = 0, down = 0;
    bool order = true;
    viewer->Paginate(Rect{0, 0, bottomEdge, 500}, &across, &down, &order);
    ASSERT_EQ(down, 3);
    EXPECT_EQ(across, 1);
    std::vector<std::pair<short, short>> pages;
    for (unsigned int k = 1; k <= viewer->GetPages().GetNumItems(); ++k) {
        CPDataViewerPageInfos page;
        viewer->GetPages().GetArrayItem(k, &page);
        pages.emplace_back(page.firstLine, page.lastLine);
    }
    EXPECT_EQ(pages, (std::vector<std::pair<short, short>>{{1, 20}, {21, 40}, {41, 45}}));
}

TEST_F(DataViewerTest, PositionCellDrawsNumberWithoutLeadingZeros)
{
    class Positions : public RowsProvider {
    public:
        // Only the position column gets a made-up text; the others still come from the row.
        unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override
        {
            if (column == kCPPositionColumnID) {
                SetPascal(text, 256, "007");
                return text;
            }
            return RowsProvider::GetNthLine(index, column, text);
        }
    } positions;
    positions.rows = {{"a"}};
    Show({});
    viewer->SetDataProvider(&positions, false);
    viewer->BuildSelection();
    class Env : public CPRecordingGraphicEnv {
    public:
        // Keeps the text and horizontal alignment of each string drawn, and ignores the
        // coordinates.
        void DrawJustifString(CPHJustif hj, short, short, CPVJustif, short, short, const unsigned char* s) override
        {
            drawn.push_back(Bytes(s));
            justif.push_back(hj);
        }
        std::vector<std::string> drawn;
        std::vector<short> justif;
    } env;
    // The provider's "007" must reach the drawing as "7", centred in the cell.
    list->DrawLineItem(&env, 1, static_cast<CPListHeaderColumnID>(kCPPositionColumnID), Rect{0, 0, 17, 40}, 0, false);
    EXPECT_EQ(env.drawn, std::vector<std::string>{"7"});
    EXPECT_EQ(env.justif, std::vector<short>{kCPHJustifCenter});
    // Let go of the local provider before it is destroyed, as the viewer outlives it.
    viewer->SetDataProvider(nullptr, false);
}

TEST_F(DataViewerTest, CornerMenuSizeChoiceSetsLineHeight)
{
    Show({{"a"}});
    // Creating the view is enough to make it the viewer's corner view, as the next check shows.
    CPDataViewerDisplayView corner(*viewer, nullptr, nullptr, 3, 0, 0, 16, 16, 0);
    EXPECT_EQ(viewer->GetCornerView(), &corner);
    CPTextSizesMenu sizes;
    short item = 0;
    // Looks up the item for size 14, so the test doesn't depend on where the menu puts it; item
    // stays 0 if there is none.
    for (short k = 1; k <= sizes.GetNbOfItems() && item == 0; ++k)
        if (sizes.GetTextSize(k) == 14)
            item = k;
    ASSERT_GT(item, 0);
    const std::vector<unsigned int> positions = {1};
    corner.HandleMenuChoice(1 + 3, kCPTextSizesMenuID, item, positions);
    // The choice changes both the text size and the line height, with the same 14 to 19 as a
    // direct SetTextSize.
    EXPECT_EQ(viewer->GetTextSize(true), 14);
    EXPECT_EQ(list->GetLineHeight(), 19);
    // A column item toggles that column.
    ASSERT_TRUE(viewer->GetListHeader().ColumnIsVisible(1));
    corner.HandleMenuChoice(1, 0, 0, positions);
    EXPECT_FALSE(viewer->GetListHeader().ColumnIsVisible(1));
}

TEST_F(DataViewerTest, HeaderAndTopViewsRegisterAndLimitScreenTitleSize)
{
    Show({{"a"}});
    {
        // Both views live only in this inner block, so their destruction can be checked after it.
        CPDataViewerHeaderView headerView(*viewer, nullptr, nullptr, 4, 0, 0, 300, 18, 0);
        CPDataViewerTopView top(*viewer, nullptr, nullptr, 5, 0, 0, 300, 30, 0);
        EXPECT_EQ(viewer->GetHeaderView(), &headerView);
        EXPECT_EQ(viewer->GetTopView(), &top);
        EXPECT_EQ(headerView.GetListView(), list.get());
        class Env : public CPRecordingGraphicEnv {
        public:
            void SetTextStyle(unsigned short font, unsigned short size, unsigned char face,
                              unsigned short mode) override
            {
                // Notes the size asked for, then lets the recording environment handle the call as
                // usual.
                sizes.push_back(size);
                CPRecordingGraphicEnv::SetTextStyle(font, size, face, mode);
            }
            std::vector<unsigned short> sizes;
        } env;
        // 16 is above the limit for titles on screen, so the header must ask for 12 instead.
        viewer->SetTextSize(16);
        headerView.SetColumnStyle(&env, 1, 1, nullptr, 0, 0, true);
        EXPECT_EQ(env.sizes, std::vector<unsigned short>{12});
    }
    // Once destroyed, the two views are no longer known to the viewer, which would otherwise keep
    // dangling pointers.
    EXPECT_EQ(viewer->GetHeaderView(), nullptr);
    EXPECT_EQ(viewer->GetTopView(), nullptr);
}

}  // namespace
