#pragma once
// Charts of tables. CPGraphTableView is a table view that turns its selected
// rows or columns into a chart: the chart item of the header menus, the chart type commands 910 to 915 and header viewing all
// call MakeGraph, which the application's table views implement by opening
// a chart window on a CPTableGraph.
//
// CPTableGraph is the chart of a table view's selection, taken when the
// chart is made: each selected row or column gives one serie per value line
// of the view, the data lines of the other header are the entries. A
// selected data line is remembered by its header id and so followed
// through sorts and edits; a total or cumulated line by its place from the
// end of the header, so that it stays itself as data lines come and go. The
// chart rebuilds its entries and series on the table's 'TABL' 1 to 6, and
// its series when the view's number of value lines changes ('TABV' 10).
//
// CPTableGraphSerie is one serie: one line of the serie header and one value
// line, read from the table with the colours of its cells.
//
// Chart numbers are 16-bit: entries past 32,767 are not charted.

#include "framework/core/CPCollaborators.h"
#include "framework/drawing/CPGraph.h"
#include "framework/drawing/views/CPGraphView.h"
#include "framework/lists/CPTableView.h"

#include <memory>
#include <vector>

class CPTableGraph;

inline constexpr unsigned long kCPTableGraphTypeCommandFirst = kCPCmdGraphLines;
inline constexpr unsigned long kCPTableGraphTypeCommandLast = kCPCmdGraphPie;

class CPGraphTableView : public CPTableView {
public:
    // The supervisor is not owned; it becomes the owner of the chart windows.
    CPGraphTableView(CPPlateformWindowOwnerSupervisor& supervisor, CPTable& table, CPTableTopLeft& topLeft,
                     CPTableHeader& columnHeaderModel, CPTableHeader& rowHeaderModel, CPPaneContainer* window,
                     CPPane* parent, unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~CPGraphTableView() override = default;

    // The table view's items, then (after a separator when there were any)
    // the chart item, string list 276 entry 13.
    short AddMenuItems(CPTableHeaderView& header, int index, CPMenu& menu) override;
    void HandleMenuItem(CPTableHeaderView& header, int index, bool fromMainMenu, CPMenu& menu, short menuID,
                        short item) override;
    // Makes a chart of the entry's kind when that kind may be charted.
    int ViewHeader(CPTableHeaderKind kind, int index, bool flag) override;
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    // The chart's name for entry `index` of that kind; empty here.
    virtual unsigned char* GetGraphName(CPTableHeaderKind kind, int index, unsigned char* name);
    // Makes the chart window; nothing here, answering `flag`.
    virtual bool MakeGraph(CPPlateformWindowOwnerSupervisor& supervisor, CPTableHeaderKind kind, CPGraphicType type,
                           unsigned char* name, bool flag);

    CPGraphicType GetGraphType() const { return mGraphType; }
    bool ColumnsMayBeCharted() const { return mColumnsChartable; }
    bool RowsMayBeCharted() const { return mRowsChartable; }

private:
    // Whether the current selection is of whole lines of a kind that may be
    // charted.
    bool SelectionMayBeCharted();
    bool KindMayBeCharted(CPTableHeaderKind kind) const;

    CPPlateformWindowOwnerSupervisor& mSupervisor;
    short mHeaderMenuItemCount = 0;
    CPGraphicType mGraphType = kCPGraphLines;
    bool mColumnsChartable = true;
    bool mRowsChartable = true;
};

class CPTableGraphSerie {
public:
    // Becomes the chart's next serie and reads itself; a failure while
    // reading the table leaves the serie as far as it was filled.
    CPTableGraphSerie(CPTableGraph& chart, CPTableView& view, CPTableHeader& serieHeader, CPTableHeader& entryHeader,
                      int position, short line);
    virtual ~CPTableGraphSerie() = default;
    CPTableGraphSerie(const CPTableGraphSerie&) = delete;
    CPTableGraphSerie& operator=(const CPTableGraphSerie&) = delete;

    // Name, colour, symbol and values from the table; may throw.
    virtual void UpdateSerie();
    // Shows the cell behind entry `entry` through the table view.
    virtual void OpenEntry(short entry);

    short GetSerieNumber() const { return mSerieNumber; }
    int GetPosition() const { return mPosition; }
    short GetValueLine() const { return mLine; }

private:
    CPTableView* mView;
    CPTableGraph* mChart;
    CPTable* mTable;
    CPTableHeader* mSerieHeader;
    CPTableHeader* mEntryHeader;
    int mPosition;
    short mLine;
    short mSerieNumber;
};

class CPTableGraph : public CPGraph, public CPListener {
public:
    // Takes the view's selection now; later selection changes are not
    // followed. The view must outlive the chart.
    explicit CPTableGraph(CPTableView& view);
    ~CPTableGraph() override;

    virtual void InitTableGraph(CPTableSelection& selection);
    virtual CPTableView* GetTableView() { return mView; }
    // The data lines of the entry header, by name.
    virtual void UpdateEntries();
    // One serie per selected line still there and per value line.
    virtual void UpdateSeries();
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // Nothing for a serie the chart does not have.
    void OpenGraphItem(short serie, short entry) override;

    CPTableHeader* GetSerieHeader() const { return mSerieHeader; }
    CPTableHeader* GetEntryHeader() const { return mEntryHeader; }
    CPTableSelectionKind GetSelectionKind() const { return mSelectionKind; }

private:
    // A selected line: a data line by its header id, another by position.
    struct SelectedLine {
        bool isDataLine = false;
        int key = 0;
    };

    CPTableView* mView;
    CPTable* mTable;
    CPTableHeader* mSerieHeader = nullptr;
    CPTableHeader* mEntryHeader = nullptr;
    std::vector<SelectedLine> mSelectedLines;
    CPTableSelectionKind mSelectionKind = kCPTableNoSelection;
    // Serie n at index n - 1.
    std::vector<std::unique_ptr<CPTableGraphSerie>> mSeries;
};
