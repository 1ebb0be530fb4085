#pragma once
// The chart pane the application's chart windows show. LoadGraph makes,
// from the chart model, the chart view of the chart's type (line views for
// types 0 to 3, the bar view for 4, the pie for 5, none above), with its
// options, series titles and one element per entry; the pane draws that
// view and passes it its clicks. A selection the view posts on the chart
// notification centre comes back to its own pane only (each pane ignores
// the others' views): the pane shows the item and, on a double click, asks
// the model to open it.
//
// The chart views draw neither a grid nor a legend, and the values list is
// not this view's: the window that holds the view keeps the legend list
// beside the chart. So the grid, legend and values-list settings do
// nothing here and answer what the window shows (no grid, a legend, a
// values list), and the colour mode follows the type: the pie takes the
// palette's colours, every other chart the model's. The chart commands
// 920 to 923 are thus enabled, keep their marks and change nothing; 910 to
// 915 choose the type, 924 and 925 the values and percentages of the chart
// view shown.

#include <memory>

#include "framework/charts/CPChartNotificationCenter.h"
#include "framework/charts/graphicChartCommon.h"
#include "framework/drawing/CPGraph.h"
#include "framework/drawing/views/CPGraphView.h"

class CocoaGraphView : public CPGraphView {
public:
    // The chart is not owned and must outlive the view.
    CocoaGraphView(CPGraph* graph, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                   long width, long height, long resizing);
    ~CocoaGraphView() override;

    // Makes the chart view again from the model; its options, selection and
    // elements are those of a new view.
    void LoadGraph() override;
    // Loads the chart of the type, then broadcasts 'GRFV' 1 with the type.
    void SetGraphicType(CPGraphicType type) override;
    void SetColorMode(CPGraphicColor) override {}
    // Automatic colours for the pie, the model's for every other type.
    CPGraphicColor GetColorMode() override;
    void ShowGrid(bool) override {}
    bool GridVisible() override { return false; }
    void ShowLegend(bool) override {}
    bool LegendVisible() override { return true; }
    void ShowValuesList(bool) override {}
    bool ValuesListVisible() override { return true; }
    // The values and percentages of the chart view shown: a new chart view
    // shows its values without percentages; false without a chart view.
    void ShowItemValue(bool show) override;
    bool ItemValueVisible() override;
    void ShowValueAsPerCent(bool show) override;
    bool ValueAsPerCent() override;
    // Selects bar `entry` (1-based) of the chart view in the serie and
    // broadcasts 'GRFV' 3; nothing for an entry outside the elements.
    void ShowGraphItem(short serie, short entry) override;
    void UnShowGraphItem() override;

    // The chart view over the whole pane (nothing without one); clicks go
    // to it in the pane's downward coordinates.
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;

    // The chart view's selection, shown, and opened after a double click.
    void HandleUserClick();

    // A 'GRAF' 1 to 6 of the pane's own model marks the chart stale: the
    // next drawing, click, selection or query loads it once.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The chart view of the chart's type that the loading made, owned by
    // this view; null before the first loading and for a type above 5.
    graphicChartCommon* GetChartView();
    // How many loadings made a chart view or none.
    long GetLoadCount() const { return mLoads; }

private:
    std::unique_ptr<graphicChartCommon> mChartView;
    // The chart view as it names itself in its notifications.
    const void* mSender = nullptr;
    bool mStale = false;
    bool mClicking = false;
    CPGraphItemRef mPendingOpen;
    long mLoads = 0;
    void LoadIfStale();
    std::unique_ptr<CPChartObservation> mController;
};
