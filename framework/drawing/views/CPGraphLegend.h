#pragma once
// The legend of a chart: a one-column list beside a chart view. Its header
// shows the name of the current serie; line k shows entry k of the chart
// with the item's value, its share of the serie and the entry name, in the
// item's colour. A click highlights the item in the chart view, a double
// click opens it, and the 15 rightmost pixels of the display part pop up
// the series to choose another one. The legend follows the chart view's
// 'GRFV' announcements: type and colour mode changes redraw it, a
// highlighted item becomes its current serie and selected line.
//
// Drawing takes 1-based line numbers (line k is entry k); clicks and the
// selection use 0-based rows (row r is entry r + 1). None of the objects
// below owns another; the chart, the chart view and the header outlive the
// list, and the list outlives its display part.

#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListWithHeaderView.h"

class CPAbstractGraphView;
class CPGraph;
class CPGraphLegendListView;

class CPGraphLegendHeader : public CPListHeader {
public:
    // One column: id 1, width 100 within 0 and 1000, titled "Série".
    explicit CPGraphLegendHeader(CPGraph& graph);
    ~CPGraphLegendHeader() override = default;

    CPListView* GetList() override;
    CPGraph& GetGraph() const { return *mGraph; }
    // The one column the header is made with.
    void AddSerieColumn();
    // Set by the legend list when it is built.
    void SetLegendList(CPGraphLegendListView* list) { mList = list; }

private:
    CPGraph* mGraph;
    CPGraphLegendListView* mList = nullptr;
};

class CPGraphLegendListView : public CPListWithHeaderView {
public:
    // `listHeader` is the header the list's columns are laid out from,
    // normally `header` itself.
    CPGraphLegendListView(CPGraph& graph, CPAbstractGraphView& view, CPGraphLegendHeader& header,
                          CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                          long height, long resizing, CPListHeader* listHeader);
    ~CPGraphLegendListView() override;

    // 'GRFV' from the chart view; anything else goes to the list.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    bool ClickInLine(long row, Point point, bool doubleClick, short modifiers) override;
    CPListHeader* GetHeader() override;
    // The legend shows its titles through the platform list alone.
    CPListHeaderView* GetHeaderView() override;
    // Back to the one serie column, titled with the current serie.
    void SetDefaultColumns() override;
    // Every column draws the same: share, value and entry name. A legend
    // without a current serie (0) draws every line as a missing item.
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect, CPListHeaderStyle style,
                      bool selected) override;

    // Nothing for the current serie or one above the count; below 1 the
    // header shows the name of serie 1.
    virtual void SetCurrentSerie(short serie);
    virtual short GetCurrentSerie() { return mCurrentSerie; }
    // The entry of the first selected line; 0 without a selection.
    virtual short GetCurrentEntry();
    virtual void ShowGraphItem(short serie, short entry);

    CPGraph& GetGraph() const { return *mGraph; }
    CPAbstractGraphView& GetGraphView() const { return *mGraphView; }

private:
    void IGraphLegend();
    // The header's column takes the current serie's name (serie 1's below 1).
    void ShowSerieName();

    CPGraph* mGraph;
    CPGraphLegendHeader* mLegendHeader;
    CPAbstractGraphView* mGraphView;
    short mCurrentSerie = 0;
};

// The legend's display part: a click in its 15 rightmost pixels pops up the
// chart's series, the current one checked.
class CPGraphLegendListDisplayView : public CPListWithHeaderDisplayView {
public:
    CPGraphLegendListDisplayView(CPGraph& graph, CPAbstractGraphView& view, CPGraphLegendHeader& header,
                                 CPGraphLegendListView& list, CPPaneContainer* window, CPPane* parent,
                                 unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~CPGraphLegendListDisplayView() override = default;

    // True when a serie was chosen: the chart view then highlights the
    // legend's selected entry in that serie.
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;

private:
    CPGraph* mGraph;
    CPAbstractGraphView* mGraphView;
    CPGraphLegendHeader* mLegendHeader;
    CPGraphLegendListView* mLegendList;
};
