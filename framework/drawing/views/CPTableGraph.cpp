/*
 * Turns the chart item, the chart type commands and header viewing of a table view into calls to
 * MakeGraph, passing the type last chosen. CPTableGraph then holds the chart's content: it freezes
 * the selection, decides which table header gives the series and which the entries, and rebuilds
 * both from there on messages of the table and the view. A CPTableGraphSerie takes the next free
 * number of the chart when constructed, so series are created in order after the count is back at
 * 0. Positions, series and entries are numbered from 1.
 */
#include "framework/drawing/views/CPTableGraph.h"

#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/lists/CPTableSelection.h"

#include <algorithm>
#include <limits>

namespace {

// Framework string list of the table menus: "Générer un graphique".
constexpr short kTableMenuStrings = 276;
constexpr short kMakeChartItem = 13;
// Serie and entry numbers of a chart are shorts.
constexpr int kMaxChartNumber = std::numeric_limits<short>::max();

bool IsChartTypeCommand(unsigned long command)
{
    return command >= kCPTableGraphTypeCommandFirst && command <= kCPTableGraphTypeCommandLast;
}

}  // namespace

// ---------------------------------------------------------------------------
// CPGraphTableView

CPGraphTableView::CPGraphTableView(CPPlateformWindowOwnerSupervisor& supervisor, CPTable& table,
                                   CPTableTopLeft& topLeft, CPTableHeader& columnHeaderModel,
                                   CPTableHeader& rowHeaderModel, CPPaneContainer* window, CPPane* parent,
                                   unsigned int paneId, long left, long top, long width, long height, long resizing)
    : CPTableView(table, topLeft, columnHeaderModel, rowHeaderModel, window, parent, paneId, left, top, width, height,
                  resizing),
      mSupervisor(supervisor)
{
}

bool CPGraphTableView::KindMayBeCharted(CPTableHeaderKind kind) const
{
    return (kind == kCPTableColumnHeaderKind && mColumnsChartable) || (kind == kCPTableRowHeaderKind && mRowsChartable);
}

// Goes by the live selection, where KindMayBeCharted goes by a header kind. A view without a
// selection object, or with anything but whole columns or rows selected, answers false, which
// greys the chart type commands.
bool CPGraphTableView::SelectionMayBeCharted()
{
    CPTableSelection* selection = GetSelection();
    if (!selection)
        return false;
    switch (selection->GetSelectionKind()) {
        case kCPTableColumnsSelection: return mColumnsChartable;
        case kCPTableRowsSelection: return mRowsChartable;
        default: return false;
    }
}

short CPGraphTableView::AddMenuItems(CPTableHeaderView& header, int index, CPMenu& menu)
{
    const short added = CPTableView::AddMenuItems(header, index, menu);
    // HandleMenuItem tells the inherited items from the chart item by this count, so the menu has
    // to be built here before a choice from it is handled.
    mHeaderMenuItemCount = added;
    if (added > 0)
        menu.AddSeparator(false);
    unsigned char title[256] = {};
    CPString(kTableMenuStrings, kMakeChartItem).GetString(title);
    menu.AddItem(title, true, false, false);
    // The separator counts as an item: 3 inherited items give 3 + 2 = 5, the separator being the
    // fourth and the chart item the fifth. With none inherited there is no separator and the
    // answer is 1.
    return added > 0 ? static_cast<short>(added + 2) : short(1);
}

void CPGraphTableView::HandleMenuItem(CPTableHeaderView& header, int index, bool fromMainMenu, CPMenu& menu,
                                      short menuID, short item)
{
    // Numbers up to the remembered count are inherited items, higher ones ask for a chart. A
    // choice that does not come from the main menu goes to the table view whatever its number.
    if (!fromMainMenu || item <= mHeaderMenuItemCount) {
        CPTableView::HandleMenuItem(header, index, fromMainMenu, menu, menuID, item);
        return;
    }
    CPTableSelection* selection = GetSelection();
    const CPTableSelectionKind kind = selection ? selection->GetSelectionKind() : kCPTableNoSelection;
    unsigned char name[256] = {};
    // The selection decides between columns and rows, while `index` only serves to name the chart.
    // With any other selection, or a kind that may not be charted, the choice does nothing.
    if (kind == kCPTableColumnsSelection && mColumnsChartable)
        MakeGraph(mSupervisor, kCPTableColumnHeaderKind, mGraphType,
                  GetGraphName(kCPTableColumnHeaderKind, index, name), true);
    else if (kind == kCPTableRowsSelection && mRowsChartable)
        MakeGraph(mSupervisor, kCPTableRowHeaderKind, mGraphType, GetGraphName(kCPTableRowHeaderKind, index, name),
                  true);
}

int CPGraphTableView::ViewHeader(CPTableHeaderKind kind, int index, bool flag)
{
    if (KindMayBeCharted(kind)) {
        unsigned char name[256] = {};
        // The result is dropped, as the caller gets its index back either way. `name` lives on
        // this stack frame, so MakeGraph must take what it needs from it before returning.
        MakeGraph(mSupervisor, kind, mGraphType, GetGraphName(kind, index, name), flag);
    } else {
        CPTableView::ViewHeader(kind, index, flag);
    }
    return index;
}

bool CPGraphTableView::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (!IsChartTypeCommand(command))
        return CPTableView::GetCommandState(command, enabled, checked);
    *enabled = SelectionMayBeCharted();
    // `checked` may be null, `enabled` may not. The type is the command's distance from the first
    // one, so commands and CPGraphicType must keep the same order: counting from 910, command 912
    // stands for type 2.
    if (checked)
        *checked = mGraphType == static_cast<CPGraphicType>(command - kCPTableGraphTypeCommandFirst);
    return true;
}

bool CPGraphTableView::DoCommand(unsigned long command)
{
    if (!IsChartTypeCommand(command))
        return CPTableView::DoCommand(command);
    // Stored before the view command runs, because ViewHeader hands mGraphType to MakeGraph. The
    // choice also holds for later charts made from the header menu.
    mGraphType = static_cast<CPGraphicType>(command - kCPTableGraphTypeCommandFirst);
    // Viewing the selected entry makes the chart here (ViewHeader).
    return DoCommand(kCPTableViewEntryCommand);
}

unsigned char* CPGraphTableView::GetGraphName(CPTableHeaderKind, int, unsigned char* name)
{
    // A zero length byte is the empty Pascal string. The callers here pass 256 bytes, room for the
    // length and 255 characters.
    name[0] = 0;
    return name;
}

bool CPGraphTableView::MakeGraph(CPPlateformWindowOwnerSupervisor&, CPTableHeaderKind, CPGraphicType, unsigned char*,
                                 bool flag)
{
    return flag;
}

// ---------------------------------------------------------------------------
// CPTableGraphSerie

CPTableGraphSerie::CPTableGraphSerie(CPTableGraph& chart, CPTableView& view, CPTableHeader& serieHeader,
                                     CPTableHeader& entryHeader, int position, short line)
    : mView(&view),
      mChart(&chart),
      mTable(view.GetTable()),
      mSerieHeader(&serieHeader),
      mEntryHeader(&entryHeader),
      mPosition(position),
      mLine(line),
      mSerieNumber(static_cast<short>(chart.GetNbOfSeries() + 1))
{
    // The chart must already count the new serie when UpdateSerie writes into it by number.
    mChart->SetNbOfSeries(mSerieNumber);
    try {
        // A failed read does not leave the constructor, so the object still enters mSeries and
        // serie n stays at index n - 1. Called from a constructor, this is the UpdateSerie of this
        // class, even for a derived serie.
        UpdateSerie();
    } catch (...) {
        // The table could not give every value: the serie keeps what it read.
    }
}

void CPTableGraphSerie::UpdateSerie()
{
    // The cap comes before the casts to short below. Counting data headers leaves the total and
    // cumulated lines of the entry header out of the values.
    const int entries = std::min(mEntryHeader->GetNbOfDataHeaders(), kMaxChartNumber);
    RGBColor color = kCPBlackColor;
    unsigned char face = 0;
    CPHJustif justif = kCPHJustifRight;

    unsigned char name[256] = {};
    mSerieHeader->GetHeaderName(mPosition, mLine, name, &face, &color);
    mChart->ClearEntries(mSerieNumber);
    mChart->SetSerieName(mSerieNumber, name, color);

    // A digit symbol reads as a rank; "-" in front keeps it apart from values.
    unsigned char symbol[3] = {};
    const unsigned char c = mTable->GetLineSymbol(mLine, &color);
    if (c >= '1' && c <= '9') {
        // A Pascal string of two characters: '3' becomes length 2 followed by "-3". A zero from
        // the table leaves the symbol empty.
        symbol[0] = 2;
        symbol[1] = '-';
        symbol[2] = c;
    } else if (c != 0) {
        symbol[0] = 1;
        symbol[1] = c;
    }
    mChart->SetSerieSymbol(mSerieNumber, symbol);

    // Reads one entry into the serie; the table's data brackets are closed
    // even when a read throws.
    auto readEntry = [&](int first, int second, int entry) {
        const double value = mTable->GetNumData(first, second, mLine, &color, &face, &justif);
        mChart->SetValue(mSerieNumber, static_cast<short>(entry), value, color);
    };
    auto bracketed = [&](int index, auto&& body) {
        mTable->BeforeGettingData(index);
        try {
            body();
        } catch (...) {
            mTable->AfterGettingData(index);
            throw;
        }
        mTable->AfterGettingData(index);
    };
    if (mSerieHeader == mTable->GetFirstHeader()) {
        bracketed(mPosition, [&] {
            for (int i = 1; i <= entries; ++i)
                readEntry(mPosition, i, i);
        });
    } else {
        for (int i = 1; i <= entries; ++i)
            bracketed(i, [&] { readEntry(i, mPosition, i); });
    }
}

void CPTableGraphSerie::OpenEntry(short entry)
{
    const bool serieIsFirst = mSerieHeader == mTable->GetFirstHeader();
    const int first = serieIsFirst ? mPosition : entry;
    const int second = serieIsFirst ? entry : mPosition;
    // The view addresses cells as (column, row); its main header kind says
    // which of them belongs to the table's first header.
    if (mView->GetMainHeaderKind() == kCPTableColumnHeaderKind)
        mView->ViewCell(first, second, mLine, true);
    else
        mView->ViewCell(second, first, mLine, true);
}

// ---------------------------------------------------------------------------
// CPTableGraph

CPTableGraph::CPTableGraph(CPTableView& view) : CPGraph(0), mView(&view), mTable(view.GetTable())
{
    CPTableSelection* selection = view.GetSelection();
    mSelectionKind = selection ? selection->GetSelectionKind() : kCPTableNoSelection;

    CPTableHeader* first = mTable->GetFirstHeader();
    CPTableHeader* second = mTable->GetSecondHeader();
    // The series come from the header whose whole lines are selected.
    const CPTableSelectionKind firstHeaderLines =
        view.GetMainHeaderKind() == kCPTableRowHeaderKind ? kCPTableRowsSelection : kCPTableColumnsSelection;
    // In a view whose main header is the row header, the table's first header holds the rows;
    // otherwise it holds the columns. Any selection other than whole lines of that header, none
    // included, takes the series from the second header.
    const bool seriesFromFirst = mSelectionKind == firstHeaderLines;
    mSerieHeader = seriesFromFirst ? first : second;
    mEntryHeader = seriesFromFirst ? second : first;

    if (selection) {
        InitTableGraph(*selection);
    } else {
        // A temporary selection takes the place of the absent one, so the entries are still read
        // and the listeners still registered.
        CPTableSelection none(view);
        InitTableGraph(none);
    }
}

CPTableGraph::~CPTableGraph()
{
    ClearSeries();
    mSeries.clear();
}

void CPTableGraph::InitTableGraph(CPTableSelection& selection)
{
    mSelectedLines.clear();
    if (mSerieHeader) {
        const int dataLines = mSerieHeader->GetNbOfDataHeaders();
        // With 10 data lines, a total and a cumulated line there are 12 headers: position 11 is
        // kept as 12 - 11 = 1 and position 12 as 0. Once three data lines are added, UpdateSeries
        // finds them at 15 - 1 = 14 and 15 - 0 = 15.
        const int lines = mSerieHeader->GetNbOfHeaders();
        for (short n = 1; n <= selection.GetNbOfItems(); ++n) {
            CPTableSelectionItem item;
            selection.GetNthItem(n, &item);
            const int position = item.GetRange(mSelectionKind);
            if (position < 1)
                continue;
            // A total or cumulated line is kept by its place from the end, so
            // that it stays itself when data lines come or go.
            if (position <= dataLines)
                mSelectedLines.push_back({true, mSerieHeader->GetHeaderID(position)});
            else
                mSelectedLines.push_back({false, lines - position});
        }
    }
    UpdateEntries();
    UpdateSeries();
    // Listening begins after the first build, so no message reaches ListenTo before the selected
    // lines are recorded.
    mTable->AddListener(this, true);
    static_cast<CPBroadcaster*>(mView)->AddListener(this, true);
}

void CPTableGraph::UpdateEntries()
{
    ClearEntries();
    if (!mEntryHeader)
        return;
    // Data lines come ahead of the total and cumulated lines, so taking those off the count makes
    // header position i the chart's entry i.
    int count = mEntryHeader->GetNbOfHeaders();
    if (mEntryHeader->HasTotalHeader())
        --count;
    if (mEntryHeader->HasCumulHeader())
        --count;
    count = std::min(count, kMaxChartNumber);
    for (int i = 1; i <= count; ++i) {
        unsigned char name[256] = {};
        unsigned char face = 0;
        RGBColor color = kCPBlackColor;
        mEntryHeader->GetHeaderName(i, name, &face, &color);
        SetEntryName(static_cast<short>(i), name);
    }
}

void CPTableGraph::UpdateSeries()
{
    // Each new serie numbers itself from this count, so it must be 0 before the loop. Without both
    // headers the chart is left with no series.
    SetNbOfSeries(0);
    mSeries.clear();
    if (!mSerieHeader || !mEntryHeader)
        return;
    const short valueLines = mView->GetNbOfLines();
    const int dataLines = mSerieHeader->GetNbOfDataHeaders();
    const int lines = mSerieHeader->GetNbOfHeaders();
    for (const SelectedLine& selected : mSelectedLines) {
        // A line kept from the end counts only if it still lies past the data lines. When the
        // total has gone and 10 data lines remain, a key of 1 gives 9, which is not above 10, so
        // that data line is not charted in its place.
        int position = 0;
        if (selected.isDataLine)
            position = mSerieHeader->GetHeaderIndex(selected.key);
        else if (lines - selected.key > dataLines)
            position = lines - selected.key;
        // A line that no longer exists gives no serie.
        if (position < 1 || position > lines)
            continue;
        // Series are grouped by selected line: 2 lines with 3 value lines give series 1 to 3 for
        // the first and 4 to 6 for the second.
        for (short line = 1; line <= valueLines && mSeries.size() < std::size_t(kMaxChartNumber); ++line)
            mSeries.push_back(
                std::make_unique<CPTableGraphSerie>(*this, *mView, *mSerieHeader, *mEntryHeader, position, line));
    }
}

void CPTableGraph::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (from == mTable && message == kCPTableMessage && code >= kCPTableFirstHeaderCountChanged &&
        code <= kCPTableCellsChanged) {
        // A table change can touch names and positions as well as values, so both sides are
        // rebuilt and the kept ids looked up again. A new number of value lines leaves the entries
        // as they are.
        UpdateEntries();
        UpdateSeries();
    } else if (from == static_cast<CPBroadcaster*>(mView) && message == kCPTableViewMessage &&
               code == kCPTableViewNbOfLinesChanged) {
        UpdateSeries();
    }
}

void CPTableGraph::OpenGraphItem(short serie, short entry)
{
    if (serie < 1 || static_cast<std::size_t>(serie) > mSeries.size())
        return;
    mSeries[static_cast<std::size_t>(serie - 1)]->OpenEntry(entry);
}
