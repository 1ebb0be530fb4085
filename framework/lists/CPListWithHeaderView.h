#pragma once
// A list view whose lines are cut into the visible columns of its header:
// each line is drawn, highlighted, clicked and copied cell by cell, in the
// header's order and widths. Lists supply each cell's text (GetLineString)
// and their actions on cells.

#include "framework/lists/CPListController.h"
#include "framework/lists/CPListHeaderItem.h"
#include "framework/lists/CPListView.h"
#include "framework/ui/CPView.h"

#include <memory>
#include <utility>
#include <vector>

class CPListHeader;
class CPListHeaderView;
class CPTabCrStream;

inline constexpr unsigned long kCPDefaultColumnsCommand = 600;

class CPListWithHeaderView : public CPListView, private CPListController {
public:
    // The header (not owned) keeps the platform columns in step from then on.
    CPListWithHeaderView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                         long height, long resizing, CPListHeader* header);
    ~CPListWithHeaderView() override;

    virtual CPListHeader* GetHeader() = 0;
    // The view that shows the header's titles above the lines, when the
    // list has one of its own; none here.
    virtual CPListHeaderView* GetHeaderView();
    virtual short GetHeaderHeight() { return static_cast<short>(GetLineHeight() + 2); }
    // The room the platform table leaves between two cells, in pixels.
    virtual short GetColumnsInterval();
    virtual void SetColumnsSep(bool on);
    virtual bool GetColumnsSep() { return mColumnsSeparators; }
    // Back to the declared columns.
    virtual void SetDefaultColumns();
    // System font, size 12, plain, text mode 1.
    virtual void SetLineStyle(CPGraphicEnv* env, long line);
    // Empty here.
    virtual void GetLineString(long line, CPListHeaderColumnID columnId, unsigned char* text);
    // Cuts the text to the cell (less 8 pixels above 12) by the style's
    // truncation bits and draws it by its justification bits, baseline 4
    // pixels above the bottom, 4 pixels in from the side. A figure too wide
    // shows marks on screen; on paper it is set in a smaller type instead.
    virtual void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect,
                              CPListHeaderStyle style, bool highlighted);
    // The pixels a list's own drawing of a cell keeps left of its text (the
    // indent of a split line's label); none here.
    virtual short GetCellIndent(long, CPListHeaderColumnID) { return 0; }
    // The whole figure of a cell `width` wide that shows marks for it on
    // screen, for its tool tip; false when the cell shows its text whole or
    // holds no figure.
    bool GetMarkedFigure(long line, CPListHeaderColumnID columnId, short width, unsigned char* text);
    virtual void HiliteLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect,
                                CPListHeaderStyle style, bool highlighted);
    // `point.h` is from the cell's left edge; id 0 right of every column.
    virtual bool ClickInLineItem(long row, CPListHeaderColumnID columnId, Point point, bool doubleClick,
                                 short modifiers);
    virtual void LongClickInLineItem(long row, CPListHeaderColumnID columnId, Point point);
    // One line of tab-separated fields, one per visible column; a field
    // whose text fails is left out.
    virtual void LineToTabCrStream(long line, CPTabCrStream& stream);
    // Rows in the array's order.
    virtual void SelectionToTabCrStream(const std::vector<long>& rows, CPTabCrStream& stream);
    virtual void UserSelectionToTabCrStream(CPTabCrStream& stream);
    virtual void DrawGrid(CPGraphicEnv* env, Rect rect);

    void DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted) override;
    void HiliteLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted) override;
    bool ClickInLine(long row, Point point, bool doubleClick, short modifiers) override;
    void LongClickInLine(long row, Point point) override;
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    // Printing: a strip of column titles, then the lines under it, framed.
    // The columns are laid out for the paper from what the lines hold, every
    // column the screen shows kept and each figure whole; the header's widths
    // and visibility are as before once a page is done. Paginate lays them
    // out for every page at once and counts each line's rows
    // (PaginateForPaper).
    void Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
    void DrawContents(CPGraphicEnv* env, Rect rect, Rect update) override;
    // Lays the columns out for `width` of paper over lines `first` to `last`
    // before any of them prints, measured in the styles they print in, and
    // holds it: every page then has the same columns, and a text still too
    // long for its column is wrapped over as many rows of the line height as
    // it needs (at most `mostRows`), never cut. A list that paginates
    // through it counts each line's rows (GetPrintedRows). Held until the
    // next layout; a print whose header no longer matches it lays its pages
    // out one by one as above.
    void LayOutForPaper(short width, long first, long last, long mostRows);
    long GetPrintedRows(long line) override;
    // The last line of a printed page of `rowsPerPage` rows that starts at
    // `first`, the lines up to `last` counted by their rows on paper: at
    // least `first`, as a line taller than a page has one of its own.
    long GetLastLineOfPage(long first, long last, long rowsPerPage);
    // Lays the columns out for `width` of paper over every line, then cuts
    // the lines into pages of `rowsPerPage` rows: each page's first and last
    // line, in order.
    std::vector<std::pair<long, long>> PaginateForPaper(short width, long rowsPerPage);
    // The page from `first` that the rectangle's rows hold.
    long GetLastLineToPrint(long page, Rect rect, long first) override;

private:
    // Each visible cell of a line, with its rectangle.
    template <class Visit>
    void ForEachCell(long line, Rect rect, Visit visit);
    bool HighlightText(bool highlighted);
    CPListHeaderColumnID ColumnAt(Point* point);

    void refresh() override;
    void resetAllColumns() override;
    void sortColumn(const unsigned char* columnId, bool ascending) override;

    struct PaperLayout;
    // The held layout when it was made for `width` of paper and the
    // header's columns; null otherwise.
    const PaperLayout* PaperLayoutFor(short width);

    CPListHeader* mHeader;
    bool mColumnsSeparators = false;
    std::unique_ptr<PaperLayout> mPaperLayout;
    // While a page prints from the held layout.
    bool mPrintingFromLayout = false;
};

// The button in the corner between a list's column titles and its vertical
// scroller; the table gives it its place and size. Lists override
// ClickInside to open their column menu.
class CPListWithHeaderDisplayView : public CPView {
public:
    // The window, parent and frame arguments are not used: the view is made
    // 16 pixels square and installed in the list's corner.
    CPListWithHeaderDisplayView(CPListWithHeaderView* list, CPPaneContainer* window, CPPane* parent,
                                unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~CPListWithHeaderDisplayView() override;

    void Activated() override;
    void Deactivated() override;
    // The picture "list_display.tiff" in the frame.
    void DrawContents(CPGraphicEnv* env, Rect frame, Rect update) override;
    CPListWithHeaderView* GetList() const { return mList; }

private:
    CPListWithHeaderView* mList;
    CPGuardedHost<CPListViewHost> mListHost;
};
