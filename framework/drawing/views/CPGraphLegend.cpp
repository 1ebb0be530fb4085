/*
 * Lists the entries of one serie of a chart beside the chart view and keeps the two in step. A
 * click on a line, or a serie chosen in the pop-up, is passed to the chart view, whose highlight
 * message comes back through ListenTo and sets the list's current serie and selected line. That
 * current serie decides both the title the header takes and the values the lines draw, while the
 * text colours are asked of the chart view. The list's constructor ties itself to the header and
 * subscribes to the chart view.
 */
#include "framework/drawing/views/CPGraphLegend.h"

#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraph.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/drawing/views/CPGraphView.h"
#include "framework/ui/CPPaneHost.h"
#include "framework/ui/CPMenu.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr CPListHeaderColumnID kSerieColumn = 1;
constexpr CPListHeaderStyle kSerieColumnStyle = 256;
// "Série", Mac Roman.
const unsigned char kSerieTitle[] = "\x05S\x8Erie";
// Length byte, then the digit. The literal is split because "\x010" would be read as one hex
// escape instead of two characters.
const unsigned char kZero[] =
    "\x01"
    "0";
// Width of the serie pop-up target along the right edge of the display part.
constexpr short kPopUpTargetWidth = 15;

}  // namespace

// ---------------------------------------------------------------------------
// CPGraphLegendHeader

CPGraphLegendHeader::CPGraphLegendHeader(CPGraph& graph) : mGraph(&graph)
{
    AddSerieColumn();
}

void CPGraphLegendHeader::AddSerieColumn()
{
    AddColumn(kSerieColumn, true, 100, 0, 1000, kSerieTitle, kSerieColumnStyle);
}

CPListView* CPGraphLegendHeader::GetList()
{
    return mList;
}

// ---------------------------------------------------------------------------
// CPGraphLegendListView

CPGraphLegendListView::CPGraphLegendListView(CPGraph& graph, CPAbstractGraphView& view, CPGraphLegendHeader& header,
                                             CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                             long top, long width, long height, long resizing, CPListHeader* listHeader)
    : CPListWithHeaderView(window, parent, paneId, left, top, width, height, resizing, listHeader),
      mGraph(&graph),
      mLegendHeader(&header),
      mGraphView(&view)
{
    header.SetLegendList(this);
    IGraphLegend();
}

CPGraphLegendListView::~CPGraphLegendListView()
{
    // Another list built on the same header replaces the pointer, so it is cleared only while it
    // still refers to this list.
    if (mLegendHeader->GetList() == this)
        mLegendHeader->SetLegendList(nullptr);
}

void CPGraphLegendListView::IGraphLegend()
{
    mLegendHeader->SetLegendList(this);
    mCurrentSerie = 0;
    // Starting from 0 makes serie 1 count as a change, so the title is set. A chart without series
    // refuses 1 and the legend stays at 0, where lines draw as missing items.
    SetCurrentSerie(1);
    SetSelectionMode(true, true);
    // A negative count is raised to 0 first, since converting it to unsigned long would ask for a
    // huge number of lines.
    AddLines(static_cast<unsigned long>(std::max<short>(0, mGraph->GetNbOfEntries())), 0);
    static_cast<CPBroadcaster&>(*mGraphView).AddListener(this, true);
}

CPListHeader* CPGraphLegendListView::GetHeader()
{
    return mLegendHeader;
}

CPListHeaderView* CPGraphLegendListView::GetHeaderView()
{
    return nullptr;
}

// The new column first carries the generic title; ShowSerieName must come last to replace it with
// the serie's name.
void CPGraphLegendListView::SetDefaultColumns()
{
    mLegendHeader->ClearColumns();
    mLegendHeader->AddSerieColumn();
    ShowSerieName();
}

void CPGraphLegendListView::SetCurrentSerie(short serie)
{
    // Only the upper bound is checked. Serie 0 is accepted as a change and leaves the legend
    // without a serie, for example when the chart view announces the highlight (0, 0).
    if (serie == mCurrentSerie || serie > mGraph->GetNbOfSeries())
        return;
    mCurrentSerie = serie;
    ShowSerieName();
}

void CPGraphLegendListView::ShowSerieName()
{
    unsigned char name[256] = {};
    mGraph->GetSerieName(mCurrentSerie < 1 ? short(1) : mCurrentSerie, name);
    mLegendHeader->SetColumn(1, name);
    Host()->Refresh();
}

short CPGraphLegendListView::GetCurrentEntry()
{
    long row = 0;
    if (!GetFirstSelectedLine(&row))
        return 0;
    return static_cast<short>(row + 1);
}

// A serie above the chart's count is refused by SetCurrentSerie, but the line is still selected.
// Entry 3 selects row 2.
void CPGraphLegendListView::ShowGraphItem(short serie, short entry)
{
    SetCurrentSerie(serie);
    SelectOneLine(entry - 1);
}

bool CPGraphLegendListView::ClickInLine(long row, Point, bool doubleClick, short)
{
    const short entry = static_cast<short>(row + 1);
    // With CPGraphView, the highlight message reaches this list before the call returns. Repeating
    // the call for an item already highlighted does nothing there, so a double click goes on to
    // open it.
    mGraphView->ShowGraphItem(mCurrentSerie, entry);
    if (doubleClick)
        mGraphView->OpenGraphItem(mCurrentSerie, entry);
    return true;
}

void CPGraphLegendListView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (from != static_cast<CPBroadcaster*>(mGraphView) || message != kCPGraphViewMessage) {
        CPListWithHeaderView::ListenTo(from, message, code, data);
        return;
    }
    switch (code) {
        // CPGraphView also resets its colour mode when its type changes, without a separate
        // message, so both codes must redraw the coloured lines.
        case kCPGraphViewTypeChanged:
        case kCPGraphViewColorModeChanged: Host()->Refresh(); break;
        case kCPGraphViewHighlightChanged:
            if (data) {
                // CPGraphView passes the address of a local variable, so the item has to be read
                // during this call and the pointer not kept.
                const auto* item = static_cast<const CPGraphItemRef*>(data);
                ShowGraphItem(item->serie, item->entry);
            }
            break;
        default: CPListWithHeaderView::ListenTo(from, message, code, data); break;
    }
}

void CPGraphLegendListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID, Rect rect,
                                         CPListHeaderStyle, bool selected)
{
    const short entry = static_cast<short>(line);
    env->SetTextStyle(0, 12, 0, 1);

    // Serie 0 is no serie: the chart is not asked about it at all.
    double value = 0.0;
    // Only fills GetValue's parameter. The text colour comes from the chart view, which applies
    // its own colour mode.
    RGBColor color = kCPBlackColor;
    const bool hasSerie = mCurrentSerie >= 1;
    const bool hasItem = hasSerie && entry >= 1 && mGraph->GetValue(mCurrentSerie, entry, &value, &color);
    if (!hasItem)
        value = 0.0;
    const double sum = hasSerie ? mGraph->GetSerieSum(mCurrentSerie, true) : 0.0;

    if (hasItem)
        mGraphView->SetGraphicItemColor(env, mCurrentSerie, entry);
    else
        env->SetForeColor(kCPBlackColor);
    // Has to follow the choice of item colour, which it overrides.
    if (selected && GetLinesListing())
        env->SetForeColor(kCPWhiteColor);

    const short baseline = static_cast<short>(rect.top + 12);
    // Offset from rect.left of the right edge of the current text column, moved leftwards as each
    // is drawn. With left 10, right 200 and a zero 7 wide, the share ends at 197, the value at
    // 159, and the name must end by 110.
    long available = long(rect.right) - rect.left - 3;
    unsigned char text[256] = {};

    // A zero sum has no shares, and skipping it avoids the division by zero.
    if (sum != 0.0) {
        long percent = static_cast<long>(100.0 * (value < 0 ? -value : value) / sum);
        // The cast drops the fraction, so 2 of 3 shows 66%. A small item is kept from reading as
        // nothing: -3 of 400 gives 0.75, cut to 0, then raised to 1%.
        if (percent == 0 && value != 0.0)
            percent = 1;
        CPLongToString(static_cast<std::int32_t>(percent), text);
        CPStrConcat(text, '%');
        env->DrawRightString(static_cast<short>(rect.left + available), baseline, text);
    }

    // Measured after SetTextStyle, so the column widths follow the font the line is drawn in.
    const long zeroWidth = env->GetStringWidth(kZero);
    available -= 5 * zeroWidth + 3;
    MacNumToStr(value, text, 0, false);
    env->DrawRightString(static_cast<short>(rect.left + available), baseline, text);

    available -= 7 * zeroWidth;
    // The text starts with its length byte, so lowering text[0] shortens the name without moving
    // any characters.
    mGraph->GetEntryName(entry, text);
    // Cut from the end until the name stops short of the value column.
    while (text[0] > 0 && env->GetStringWidth(text) > available - 3)
        --text[0];
    env->DrawLeftString(static_cast<short>(rect.left + 3), baseline, text);

    env->ClearGraphicMode();
}

// ---------------------------------------------------------------------------
// CPGraphLegendListDisplayView

CPGraphLegendListDisplayView::CPGraphLegendListDisplayView(CPGraph& graph, CPAbstractGraphView& view,
                                                           CPGraphLegendHeader& header, CPGraphLegendListView& list,
                                                           CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                           long left, long top, long width, long height, long resizing)
    : CPListWithHeaderDisplayView(&list, window, parent, paneId, left, top, width, height, resizing),
      mGraph(&graph),
      mGraphView(&view),
      mLegendHeader(&header),
      mLegendList(&list)
{
}

bool CPGraphLegendListDisplayView::ClickInside(CPGraphicEnv*, Point where, short, short, short)
{
    Rect frame;
    GetFrame(&frame);
    if (where.h <= frame.right - kPopUpTargetWidth)
        return false;
    const short series = mGraph->GetNbOfSeries();
    if (series < 1)
        return false;

    // Items are added in serie order starting at 1, so the number of the chosen item is used
    // directly as the serie number. Skipping a serie here would break that match.
    CPMenu menu(false);
    const short current = mLegendList->GetCurrentSerie();
    for (short serie = 1; serie <= series; ++serie) {
        unsigned char name[256] = {};
        mGraph->GetSerieName(serie, name);
        menu.AddItem(name, true, serie == current, false);
    }
    // Point takes the vertical coordinate first: the menu is placed at the bottom of the frame, at
    // the left edge of the target.
    const short chosen = menu.ChooseItem(
        1, *this, Point{frame.bottom, static_cast<short>(frame.right - kPopUpTargetWidth)}, nullptr, nullptr);
    // Without a choice neither the chart view nor the legend changes.
    if (chosen < 1)
        return false;
    // The chart view announces the highlight, which makes the chosen serie
    // the legend's current one.
    mGraphView->ShowGraphItem(chosen, mLegendList->GetCurrentEntry());
    return true;
}
