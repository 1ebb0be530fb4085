/*
 * Holds the settings of a chart view and turns commands, clicks and chart messages into changes of
 * them. Setters store the value and refresh; those for type, colour mode and highlight also
 * broadcast, which is how a legend follows the view. Clicks and help both start from
 * FindGraphItem, which turns a point into a serie and an entry. Drawing is passed to the pie
 * routine or to the common one according to the type. The view can exist without a chart, in which
 * case the counts are 0 and the colours fall back to black or the palette.
 */
#include "framework/drawing/views/CPGraphView.h"

#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraph.h"
#include "framework/drawing/CPThemedDrawing.h"

// ---------------------------------------------------------------------------
// CPAbstractGraphView

CPAbstractGraphView::CPAbstractGraphView(CPGraph* graph, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                         long left, long top, long width, long height, long resizing)
    : CPView(window, parent, paneId, left, top, width, height, resizing), mGraph(graph)
{
}

void CPAbstractGraphView::LoadGraph() {}

bool CPAbstractGraphView::ChartHasItem(short serie, short entry, double* value, RGBColor* color)
{
    // The tests run left to right, so the chart is not asked about numbers below 1, and value and
    // color then keep what the caller put in them.
    return mGraph && serie >= 1 && entry >= 1 && mGraph->GetValue(serie, entry, value, color);
}

void CPAbstractGraphView::GetGraphicSerieColor(CPGraphicEnv*, short serie, RGBColor* color)
{
    *color = kCPBlackColor;
    if (serie >= 1 && mGraph)
        mGraph->GetSerieColor(serie, color);
}

void CPAbstractGraphView::GetGraphicItemColor(CPGraphicEnv* env, short serie, short entry, RGBColor* color)
{
    double value = 0.0;
    // The mode is tested first so that automatic colours never query the chart. The value is
    // needed only to make the call.
    if (GetColorMode() == kCPGraphModelColors && ChartHasItem(serie, entry, &value, color))
        return;
    if (env)
        CPImpAutomaticColor(env, entry, color);
    else
        CPImpGetAutomaticColor(entry, color);
}

// ---------------------------------------------------------------------------
// CPGraphView: settings, commands, clicks and help

CPGraphView::CPGraphView(CPGraph* graph, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                         long top, long width, long height, long resizing)
    : CPAbstractGraphView(graph, window, parent, paneId, left, top, width, height, resizing)
{
    IGraphView();
}

void CPGraphView::IGraphView()
{
    mType = kCPGraphBars;
    mColorMode = kCPGraphModelColors;
    mLegendVisible = true;
    mItemValuesVisible = true;
    mPercentages = false;
    mShadows = true;
    mShadowDepth = 5;
    mGridVisible = true;
    mHilitedSerie = 0;
    mHilitedEntry = 0;
    mPieMargin = 15;
    mPointSize = 8;
    // From here on the chart's messages arrive in ListenTo.
    if (CPGraph* graph = GetGraph())
        graph->AddListener(this, false);
}

short CPGraphView::SeriesCount()
{
    return GetGraph() ? GetGraph()->GetNbOfSeries() : 0;
}

short CPGraphView::EntriesCount()
{
    return GetGraph() ? GetGraph()->GetNbOfEntries() : 0;
}

// Each type brings its own colour mode: automatic for a pie, the chart's own colours for the rest.
// A caller wanting another combination must set the colour mode after the type. Only the type
// change is broadcast, even though the mode may have changed with it.
void CPGraphView::SetGraphicType(CPGraphicType type)
{
    mType = type;
    mColorMode = type == kCPGraphPie ? kCPGraphAutomaticColors : kCPGraphModelColors;
    Refresh();
    // The message carries the address of this local, so listeners must read it before returning.
    CPGraphicType data = type;
    BroadcastMessage(kCPGraphViewMessage, kCPGraphViewTypeChanged, &data);
}

void CPGraphView::SetColorMode(CPGraphicColor mode)
{
    mColorMode = mode;
    Refresh();
    CPGraphicColor data = mode;
    BroadcastMessage(kCPGraphViewMessage, kCPGraphViewColorModeChanged, &data);
}

// This setter and the three after it only refresh; no message is sent, so listeners are not told
// of the change.
void CPGraphView::ShowGrid(bool show)
{
    mGridVisible = show;
    Refresh();
}

void CPGraphView::ShowLegend(bool show)
{
    mLegendVisible = show;
    Refresh();
}

void CPGraphView::ShowItemValue(bool show)
{
    mItemValuesVisible = show;
    Refresh();
}

void CPGraphView::ShowValueAsPerCent(bool show)
{
    mPercentages = show;
    Refresh();
}

void CPGraphView::ShowGraphItem(short serie, short entry)
{
    // Ends the exchange with listeners: one that answers the message by showing the same item
    // finds it already stored and causes no further message. This relies on the fields being set
    // before the broadcast.
    if (serie == mHilitedSerie && entry == mHilitedEntry)
        return;
    UnShowGraphItem();
    // The numbers are stored unchecked. The legend's pop-up may pass entry 0 with a serie when no
    // line is selected.
    mHilitedSerie = serie;
    mHilitedEntry = entry;
    Refresh();
    CPGraphItemRef data{serie, entry};
    BroadcastMessage(kCPGraphViewMessage, kCPGraphViewHighlightChanged, &data);
}

// Sends no message, so a legend keeps its serie and selected line when the highlight is removed
// this way.
void CPGraphView::UnShowGraphItem()
{
    mHilitedSerie = 0;
    mHilitedEntry = 0;
    Refresh();
}

void CPGraphView::OpenGraphItem(short serie, short entry)
{
    if (CPGraph* graph = GetGraph())
        graph->OpenGraphItem(serie, entry);
}

void CPGraphView::SetGraphicSerieColor(CPGraphicEnv* env, short serie)
{
    // Leaves the fore colour as it was, unlike GetGraphicSerieColor, which answers black for such
    // a serie.
    if (serie < 1)
        return;
    RGBColor color = kCPBlackColor;
    if (CPGraph* graph = GetGraph())
        graph->GetSerieColor(serie, &color);
    env->SetForeColor(color);
}

void CPGraphView::SetGraphicItemColor(CPGraphicEnv* env, short serie, short entry)
{
    RGBColor color = kCPBlackColor;
    double value = 0.0;
    switch (mColorMode) {
        case kCPGraphAutomaticColors: CPImpGetAutomaticColor(entry, &color); break;
        case kCPGraphModelColors:
            // An item the chart does not have takes the palette colour of its entry, as in
            // automatic mode.
            if (!ChartHasItem(serie, entry, &value, &color))
                CPImpGetAutomaticColor(entry, &color);
            break;
        default: break;
    }
    env->SetForeColor(color);
}

// Redraws the whole view, whichever item is named.
void CPGraphView::RefreshGraphItem(short, short)
{
    Refresh();
}

bool CPGraphView::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // The six type commands are numbered in the order of CPGraphicType, so subtracting the first
    // gives the type: 914 - 910 = 4, kCPGraphBars. Reordering either enumeration breaks this and
    // DoCommand.
    switch (command) {
        case kCPCmdGraphLines:
        case kCPCmdGraphAreas:
        case kCPCmdGraphPoints:
        case kCPCmdGraphJoinedPoints:
        case kCPCmdGraphBars:
        case kCPCmdGraphPie:
            *enabled = true;
            *checked = GetGraphicType() == static_cast<CPGraphicType>(command - kCPCmdGraphLines);
            return true;
        case kCPCmdGraphGrid:
            *enabled = true;
            *checked = GridVisible();
            return true;
        case kCPCmdGraphLegend:
            *enabled = true;
            *checked = LegendVisible();
            return true;
        case kCPCmdGraphValuesList:
            *enabled = true;
            *checked = ValuesListVisible();
            return true;
        // The check mark stands for automatic colours, not for the chart's own.
        case kCPCmdGraphColorMode:
            *enabled = true;
            *checked = GetColorMode() == kCPGraphAutomaticColors;
            return true;
        case kCPCmdGraphItemValues:
            *enabled = true;
            *checked = ItemValueVisible();
            return true;
        // Percentages can be chosen only while item values are shown; the check mark keeps the
        // stored setting even when the command is disabled.
        case kCPCmdGraphPercentages:
            *enabled = ItemValueVisible();
            *checked = ValueAsPerCent();
            return true;
        // Not one of this view's commands; both flags are left untouched.
        default: return false;
    }
}

bool CPGraphView::DoCommand(unsigned long command)
{
    // Apart from the types, each command flips its setting by passing the opposite of the getter's
    // answer, so GetCommandState reports the new state at the next query.
    switch (command) {
        case kCPCmdGraphLines:
        case kCPCmdGraphAreas:
        case kCPCmdGraphPoints:
        case kCPCmdGraphJoinedPoints:
        case kCPCmdGraphBars:
        case kCPCmdGraphPie: SetGraphicType(static_cast<CPGraphicType>(command - kCPCmdGraphLines)); return true;
        case kCPCmdGraphGrid: ShowGrid(!GridVisible()); return true;
        case kCPCmdGraphLegend: ShowLegend(!LegendVisible()); return true;
        case kCPCmdGraphValuesList: ShowValuesList(!ValuesListVisible()); return true;
        case kCPCmdGraphColorMode:
            SetColorMode(GetColorMode() == kCPGraphModelColors ? kCPGraphAutomaticColors : kCPGraphModelColors);
            return true;
        case kCPCmdGraphItemValues: ShowItemValue(!ItemValueVisible()); return true;
        case kCPCmdGraphPercentages: ShowValueAsPerCent(!ValueAsPerCent()); return true;
        default: return false;
    }
}

void CPGraphView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // The range test takes every code from the first to the last named here, so a chart message
    // numbered between them also refreshes the view. Messages from another chart are ignored.
    if (message == kCPGraphMessage && code >= kCPGraphSeriesCountChanged && code <= kCPGraphValueChanged &&
        from == GetGraph())
        Refresh();
}

void CPGraphView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area)
{
    if (GetGraphicType() == kCPGraphPie)
        DrawSecteurs(env, imageRect, area);
    else
        DrawGraph(env, imageRect, area);
}

bool CPGraphView::ClickInside(CPGraphicEnv*, Point where, short, short clickCount, short)
{
    short serie = 0;
    short entry = 0;
    // A click that hits no item keeps the present highlight.
    if (FindGraphItem(where, &serie, &entry)) {
        ShowGraphItem(serie, entry);
        // The test is for exactly 2, so a third quick click does not open the item again.
        if (clickCount == 2)
            OpenGraphItem(serie, entry);
    }
    return false;
}

void CPGraphView::UpdateCursor(Point, Rect* region)
{
    CPSetCursor(1);
    if (region)
        GetFrame(region);
}

bool CPGraphView::GetHelp(Point where, unsigned char* text, Rect* r)
{
    short serie = 0;
    short entry = 0;
    // Without an item the answer is still true, but text and r are left as the caller set them.
    if (!FindGraphItem(where, &serie, &entry))
        return true;

    // "serie,entry : value", assembled from its three texts so that a name
    // holding a placeholder such as "^2" is shown as it is.
    CPGraph* graph = GetGraph();
    unsigned char serieName[256] = {};
    unsigned char entryName[256] = {};
    unsigned char valueText[256] = {};
    graph->GetSerieName(serie, serieName);
    graph->GetEntryName(entry, entryName);
    double value = 0.0;  // stays 0 without an item (a bar slot past the last entry)
    graph->GetValue(serie, entry, &value);
    MacNumToStr(value, valueText, 0, false);
    // CPStrCopy takes the source first, while CPStrConcat takes the destination first. For serie
    // North, entry May and value 12 the result is "North,May : 12".
    CPStrCopy(serieName, text);
    CPStrConcat(text, ',');
    CPStrConcat(text, entryName);
    CPStrConcat(text, CPString(" : "));
    CPStrConcat(text, valueText);

    // The rectangle is optional. For a pie it is a square of 10 around the pointer: v 100, h 60
    // gives top 95, left 55, bottom 105, right 65.
    if (r) {
        if (GetGraphicType() == kCPGraphPie) {
            *r = Rect{static_cast<short>(where.v - 5), static_cast<short>(where.h - 5), static_cast<short>(where.v + 5),
                      static_cast<short>(where.h + 5)};
        } else {
            Rect frame;
            GetFrame(&frame);
            // For the other types it is the entry's whole slot over the full height of the frame,
            // shared by all its series. With the axis at 40 and slots of 30, entry 3 covers 100 to
            // 130.
            const short left = static_cast<short>(AxisX() + (entry - 1) * mLayout.slotWidth);
            *r = Rect{frame.top, left, frame.bottom, static_cast<short>(left + mLayout.slotWidth)};
        }
    }
    return true;
}

bool CPGraphView::GetHelpTag(Point where, unsigned char* text, Rect* r, bool)
{
    return GetHelp(where, text, r);
}
