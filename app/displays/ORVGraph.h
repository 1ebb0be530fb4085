#pragma once
// The chart window: a chart of the rows or columns selected in a table
// view, the chart on the left of a split view and its legend list in a
// column 219 pixels wide on the right. It prints itself on one page, keeps
// its look (type, colours, grid, legend, values, percentages) in the
// chart settings of the open account group, read when it is built and
// written when it goes, and deletes its print previews when it goes.
//
// In a window of its own (IGraph without window) it belongs to the window:
// closing the window deletes it. Placed in another window's pane it lives
// as long as its holder.

#include "app/records/ORVDisplayPrefs.h"
#include "framework/charts/CocoaGraphView.h"
#include "framework/core/CPLifeControler.h"
#include "framework/dialogs/CPPrintableWindowOwner.h"
#include "framework/drawing/views/CPGraphLegend.h"
#include "framework/drawing/views/CPTableGraph.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPStandardViews.h"

#include <memory>

class CPContainerView;
class CPWindow;
class ORVGraph;
class ORVWindowPosSet;

// The chart view of a chart window; it registers in its chart while it lives.
class ORVGraphView : public CocoaGraphView {
public:
    ORVGraphView(ORVGraph& chart, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                 long width, long height, long resizing);
    ~ORVGraphView() override;

private:
    ORVGraph* mChart;
};

// The legend's list header: whole series names, never cut short.
class ORVGraphLegendHeader : public CPGraphLegendHeader {
public:
    explicit ORVGraphLegendHeader(CPGraph& graph);
};

class ORVGraphLegendListView : public CPGraphLegendListView {
public:
    ORVGraphLegendListView(ORVGraph& chart, CPAbstractGraphView& view, CPGraphLegendHeader& header,
                           CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                           long width, long height, long resizing, CPListHeader* listHeader);
    ~ORVGraphLegendListView() override;

private:
    ORVGraph* mChart;
};

class ORVGraphLegendDisplayView : public CPGraphLegendListDisplayView {
public:
    ORVGraphLegendDisplayView(ORVGraph& chart, CPAbstractGraphView& view, CPGraphLegendHeader& header,
                              CPGraphLegendListView& list, CPPaneContainer* window, CPPane* parent,
                              unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVGraphLegendDisplayView() override;

private:
    ORVGraph* mChart;
};

// The split view of a chart window: every change of its width goes to the
// chart, so the legend keeps its width.
class ORVGraphSplitView : public CPSplitView {
public:
    ORVGraphSplitView(ORVGraph& chart, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                      long top, long width, long height, long resizing, bool horizontal, short dividerArgument);
    ~ORVGraphSplitView() override;

    // Moves divider 1 by the change of width since the last call.
    void SizeChanged(short width, short height) override;

private:
    ORVGraph* mChart;
    short mWidth;
};

// Classes of the chart window that nothing builds today: a header strip
// and the older divider between the chart and the legend.
class ORVGraphTopView : public CPWindowHeaderView {
public:
    using CPWindowHeaderView::CPWindowHeaderView;
};

class ORVGraphViewDivider : public CPOldSplitView {
public:
    // The chart view is the first part, the legend list the second; the
    // divider stands in the chart in place of its split view.
    ORVGraphViewDivider(ORVGraph& chart, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                        long top, long width, long height, long resizing);
    ~ORVGraphViewDivider() override;
    // 1000 for the chart, 100 for the legend.
    short GetMinimumSize(unsigned int subView) override;

private:
    ORVGraph* mChart;
};

class ORVGraph : public CPPrintableWindowOwner, public CPLifeControler, public CPTableGraph {
public:
    static constexpr short kGraphWindowID = 1004;
    static constexpr short kHelpPage = 1004;
    static constexpr long kGraphMenuID = 133;
    static constexpr short kLegendWidth = 219;

    // The kind and type are not used: the series follow the table's
    // selection and the type comes from the settings. The title is copied.
    ORVGraph(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
             CPGraphicType type, const unsigned char* title, ORVWindowPosSet& positions);
    // Deletes the panes; a window of its own goes too. It writes nothing:
    // the settings go as its window closes, or with the display's ending.
    ~ORVGraph() override;
    // Its window closed: the settings go to the group, then the chart, as
    // any owner goes; what could not be written is kept for the command's
    // report.
    bool CloseAsked() override;
    void WindowClosed() override;

    // Builds the chart in `parent` of `window`; without a window, in a
    // window of its own, named after the title, placed where it was last
    // and shown. Answers the chart.
    virtual ORVGraph* IGraph(CPWindow* window, CPPane* parent);
    // The group's chart settings (the defaults with no group open).
    virtual void LoadPreferences();
    // Written only into an open group.
    virtual void SavePreferences();
    // Without the values list the legend column gives its room to the chart.
    virtual void ShowValuesList(bool show);
    virtual bool ValuesListVisible();
    void InstallMenus() override;
    void CleanUpMenus() override;
    CPPrintPreviewBase* MakePrintPreview(CPPrintable& printable, CPPrintFormat& format) override;

    void Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PreparePrinting(CPPrintDoc& doc, CPPrintPage& page) override;
    void PrintingDone(CPPrintDoc& doc) override;
    // The default header and footer bands around the chart.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    // The panes register themselves here while they live.
    ORVGraphView* GetGraphView() const { return mGraphView; }
    void SetGraphView(ORVGraphView* view) { mGraphView = view; }
    ORVGraphLegendHeader& GetLegendHeader() const { return *mLegendHeader; }
    CPContainerView* GetLegendContainer() const { return mLegendContainer; }
    ORVGraphLegendListView* GetLegendList() const { return mLegendList; }
    void SetLegendList(ORVGraphLegendListView* list) { mLegendList = list; }
    ORVGraphLegendDisplayView* GetLegendDisplay() const { return mLegendDisplay; }
    void SetLegendDisplay(ORVGraphLegendDisplayView* view) { mLegendDisplay = view; }
    CPSplitView* GetSplitView() const { return mSplitView; }
    void SetSplitView(CPSplitView* split) { mSplitView = split; }
    const unsigned char* GetTitle() const { return mTitle; }
    bool OwnsWindow() const { return mOwnWindow; }
    long GetGraphMenu() const { return mGraphMenu; }
    ORVWindowPosSet& GetWindowPositions() const { return *mPositions; }

protected:
    // Detaches and deletes the panes, legend first.
    void DeleteViews();

private:
    ORVWindowPosSet* mPositions;  // not owned
    unsigned char mTitle[256];
    bool mOwnWindow = true;
    bool mValuesList = true;
    ORVGraphView* mGraphView = nullptr;
    std::unique_ptr<ORVGraphLegendHeader> mLegendHeader;
    CPContainerView* mLegendContainer = nullptr;
    ORVGraphLegendListView* mLegendList = nullptr;
    ORVGraphLegendDisplayView* mLegendDisplay = nullptr;
    CPSplitView* mSplitView = nullptr;
    long mGraphMenu = 0;
};

// A chart whose life is also bound to a life controller (a display's
// module, a table view): it goes when the controller goes.
class ORVLifeDependantGraph : public ORVGraph, public CPLifeDependant {
public:
    ORVLifeDependantGraph(CPLifeControler& controller, CPPlateformWindowOwnerSupervisor& supervisor,
                          CPTableView& table, CPTableHeaderKind kind, CPGraphicType type, const unsigned char* title,
                          ORVWindowPosSet& positions);
    // The controller ends (a table view's owner ending it): the chart's
    // settings go to the group before the controller deletes it.
    void DependantEnding() override;
};
