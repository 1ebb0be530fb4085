#pragma once
// The chart view the application's chart windows show: the portable chart
// view, which draws, prints and answers the chart commands 910 to 925
// itself. The values list is not this view's: the window that holds the
// view keeps it beside the chart, so ShowValuesList does nothing here and
// ValuesListVisible answers true.
//
// The bar, line and pie views of framework/charts are not loaded into it
// yet: LoadGraph redraws the portable view, and GetChartView answers none.

#include <memory>

#include "framework/charts/graphicChartCommon.h"
#include "framework/drawing/views/CPGraphView.h"

class CocoaGraphView : public CPGraphView {
public:
    // The chart is not owned and must outlive the view.
    CocoaGraphView(CPGraph* graph, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                   long width, long height, long resizing);
    ~CocoaGraphView() override = default;

    // Draws the chart again from its model.
    void LoadGraph() override;
    void ShowValuesList(bool) override {}
    bool ValuesListVisible() override { return true; }

    // The chart view of the chart's type that the loading made, owned by
    // this view; null while none is loaded.
    graphicChartCommon* GetChartView() const { return mChartView.get(); }

private:
    std::unique_ptr<graphicChartCommon> mChartView;
};
