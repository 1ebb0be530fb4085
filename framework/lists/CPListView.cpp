/*
 * Runs a list of lines on top of a platform table host that holds the row count and the selection,
 * while the class itself keeps only flags and the print position. Methods ask the host afresh
 * instead of caching its answers. Selection changes made here or reported by the host end in
 * SelectionChanged, which tells listeners that command states may differ. Line moves become
 * MoveLine calls between StartMovingLines and EndMovingLines, and drags carry the list's own
 * address so that a drop can be matched to its source. Printing goes from PrintContents to
 * DrawContents, which remembers the next line to print, so pages have to come in order from page
 * 1.
 */
#include "framework/lists/CPListView.h"

#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPPrint.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPListHeader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

CPHostRect ListFrame(long left, long top, long width, long height)
{
    return CPHostRect{static_cast<double>(left), static_cast<double>(top), static_cast<double>(width),
                      static_cast<double>(height)};
}

}  // namespace

CPListView::CPListView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                       long height, long resizing, CPListHeader* header)
    : CPDroppable(this)
{
    // The list passes itself twice, as the pane and as the CPListViewClient the host reports
    // selection changes, row moves and keys to. `header` only decides whether the table shows a
    // column header; the pointer is not kept here.
    AttachHost(
        CPGetHostFactory().MakeListViewHost(*this, *this, ListFrame(left, top, width, height), header != nullptr));
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

CPListView::~CPListView()
{
    // Clears the host's pointer back to this pane, so that a host living longer than the list is
    // not left pointing at a destroyed object.
    if (CPPaneHost* host = GetCocoaController())
        host->SetCPPane(nullptr);
}

// The cast relies on the attached host being the one the constructor got from MakeListViewHost.
// Callers here use the result without a null test, so the list needs its host for as long as it is
// used.
CPListViewHost* CPListView::Host() const
{
    return static_cast<CPListViewHost*>(GetCocoaController());
}

// --- Lines -------------------------------------------------------------------

unsigned long CPListView::GetNbOfLines()
{
    return static_cast<unsigned long>(Host()->NumberOfLines());
}

unsigned long CPListView::SetNbOfLines(unsigned long count)
{
    Host()->SetNumberOfLines(static_cast<long>(count));
    Host()->Refresh();
    return GetNbOfLines();
}

void CPListView::Clear()
{
    CPList::Clear();
}

// SetDrawingMode does nothing in this class, but it is virtual: a derived list that overrides it
// gets false before loading starts and true once EndLoading begins.
bool CPListView::StartLoading()
{
    SetDrawingMode(false);
    return CPList::StartLoading();
}

bool CPListView::EndLoading()
{
    SetDrawingMode(true);
    // The broadcast goes out before CPList::EndLoading runs, so listeners react while the base
    // class has not yet finished its own part of the loading.
    BroadcastMessage(kCPCommandsChangedMessage, kCPCommandStatesChanged, nullptr);
    return CPList::EndLoading();
}

// The host learns only how many lines were added, not where; `first` serves the answer alone.
// Adding 3 lines at 5 answers 7, the last new line.
unsigned long CPListView::AddLines(unsigned long count, long first)
{
    Host()->AddLines(static_cast<long>(count));
    Host()->Refresh();
    return static_cast<unsigned long>(first + static_cast<long>(count) - 1);
}

unsigned long CPListView::RemoveLines(unsigned long count, long)
{
    // The count is capped at the lines present: removing 10 from a list of 4 takes away 4 and
    // answers 0.
    Host()->RemoveLines(static_cast<long>(std::min<unsigned long>(count, GetNbOfLines())));
    Host()->Refresh();
    Refresh();
    return GetNbOfLines();
}

void CPListView::LineChanged(long line)
{
    RefreshLine(line);
}

void CPListView::LinesChanged()
{
    Refresh();
}

// Redraws the whole pane whatever the line, so LineChanged costs as much as LinesChanged unless a
// derived list overrides this.
void CPListView::RefreshLine(long)
{
    Refresh();
}

short CPListView::GetLineHeight()
{
    return Host()->RowHeight();
}

void CPListView::SetLineHeight(short height)
{
    Host()->SetRowHeight(height);
}

void CPListView::SetDrawingMode(bool) {}

// --- Selection ---------------------------------------------------------------

void CPListView::SelectLine(long row, bool select)
{
    // With multiple selection allowed the row joins those already selected; otherwise it replaces
    // them, as in SelectOneLine.
    if (select)
        Host()->SelectRow(row, Host()->AllowsMultipleSelection());
    else
        Host()->DeselectRow(row);
    SelectionChanged();
}

void CPListView::SelectOneLine(long row)
{
    Host()->SelectRow(row, false);
    SelectionChanged();
}

void CPListView::SelectAllLines(bool select)
{
    Host()->SelectAllRows(select);
    SelectionChanged();
}

bool CPListView::LineIsSelected(long row)
{
    const std::vector<long> rows = Host()->SelectedRows();
    // The binary search needs the host to give its rows in increasing order. The selection walks,
    // the inverted selection and the line moves below rest on the same order.
    return std::binary_search(rows.begin(), rows.end(), row);
}

void CPListView::ShowSelection()
{
    long row = 0;
    if (GetFirstSelectedLine(&row))
        Host()->ScrollRowToVisible(row);
}

// The host's own notices arrive here too, through ListSelectionChanged, so an override sees those
// changes as well as the ones made by calls on the list.
void CPListView::SelectionChanged()
{
    BroadcastMessage(kCPCommandsChangedMessage, kCPCommandStatesChanged, nullptr);
}

void CPListView::SetSelectionMode(bool single, bool)
{
    Host()->SetAllowsMultipleSelection(!single);
}

bool CPListView::HasSelectedLines()
{
    return !Host()->SelectedRows().empty();
}

bool CPListView::HasOnlyOneSelectedLine()
{
    return Host()->SelectedRows().size() == 1;
}

// Gives the row itself, counted from 0. To go on with GetNextSelectedLine the caller has to add 1
// first; `*row` is left alone when nothing is selected.
bool CPListView::GetFirstSelectedLine(long* row)
{
    const std::vector<long> rows = Host()->SelectedRows();
    if (rows.empty())
        return false;
    *row = rows.front();
    return true;
}

bool CPListView::GetNextSelectedLine(long* row)
{
    const std::vector<long> rows = Host()->SelectedRows();
    // With rows 2, 5 and 6 selected, `*row` = 3 looks up row 2 and answers 5; the caller then
    // passes 6 and gets 6; passing 7 finds row 6 with nothing after it and answers false.
    auto at = std::lower_bound(rows.begin(), rows.end(), *row - 1);
    if (at == rows.end() || *at != *row - 1 || ++at == rows.end())
        return false;
    *row = *at;
    return true;
}

void CPListView::GetSelection(std::vector<long>& rows)
{
    rows = Host()->SelectedRows();
}

void CPListView::GetInvertedSelection(std::vector<long>& rows)
{
    const std::vector<long> selected = Host()->SelectedRows();
    rows.clear();
    const long count = static_cast<long>(GetNbOfLines());
    auto next = selected.begin();
    // One pass over both sequences, `next` trailing the row being tested. With 5 lines and rows 1
    // and 3 selected, the result is 0, 2, 4. An empty selection gives all the rows.
    for (long row = 0; row < count; ++row) {
        while (next != selected.end() && *next < row)
            ++next;
        if (next == selected.end() || *next != row)
            rows.push_back(row);
    }
}

void CPListView::SetSelection(const std::vector<long>& rows)
{
    // The old selection is dropped first because SelectLine may only add to it. Each step calls
    // SelectionChanged, so setting 3 rows notifies 4 times. In single selection mode the last row
    // of the list is the one that stays.
    SelectAllLines(false);
    for (long row : rows)
        SelectLine(row, true);
}

void CPListView::GetSelectionByID(std::vector<long>& ids)
{
    // The rows are fetched into the caller's vector and replaced there by their IDs. Unless
    // LineIndexToID is overridden, IDs equal rows; an override needs a matching LineIDToIndex for
    // SetSelectionByID to restore the same lines.
    GetSelection(ids);
    for (long& id : ids)
        id = LineIndexToID(id);
}

void CPListView::SetSelectionByID(const std::vector<long>& ids)
{
    std::vector<long> rows;
    rows.reserve(ids.size());
    for (long id : ids)
        rows.push_back(LineIDToIndex(id));
    SetSelection(rows);
}

// --- Scrolling and appearance --------------------------------------------------

long CPListView::GetFirstVisibleLine()
{
    return Host()->FirstVisibleRow();
}

long CPListView::GetLastVisibleLine()
{
    return Host()->LastVisibleRow();
}

void CPListView::ScrollToTop()
{
    Host()->ScrollToTop();
}

void CPListView::ScrollToBottom()
{
    Host()->ScrollToBottom();
}

void CPListView::ScrollBy(long rows)
{
    // The target row is not limited here: scrolling by -5 from row 2 hands the host -3.
    ScrollTo(GetFirstVisibleLine() + rows);
}

void CPListView::ScrollTo(long row)
{
    Host()->ScrollRowToTop(row);
}

long CPListView::GetScrollPosition()
{
    return GetFirstVisibleLine();
}

void CPListView::SetDrawFocusRing(bool draw)
{
    Host()->SetFocusRing(draw);
}

void CPListView::SetLinesSep(bool on)
{
    Host()->SetGridLines(on);
    // The flag is kept besides the host's setting because DrawContents reads it to draw the
    // separators on paper, where the host's grid lines play no part.
    mLinesSeparators = on;
    Refresh();
}

void CPListView::SetLinesListing(bool on)
{
    Host()->SetAlternatingRows(on);
    mLinesListing = on;
    Refresh();
}

void CPListView::CursorChanged()
{
    Host()->CursorChanged();
}

// --- Drawing hooks and clicks ----------------------------------------------------

void CPListView::BeforeDrawingLine(long) {}

void CPListView::DrawLineBackGround(CPGraphicEnv*, long, Rect, bool) {}

void CPListView::DrawLine(CPGraphicEnv*, long, Rect, bool) {}

void CPListView::HiliteLine(CPGraphicEnv* env, long, Rect rect, bool)
{
    env->HiliteRect(rect);
}

bool CPListView::PointToLine(Point point, long* row)
{
    // The host answers a negative number when no row lies at the point.
    const long found = Host()->RowAtPoint(point.h, point.v);
    if (found < 0)
        return false;
    *row = found;
    return true;
}

void CPListView::LineToRect(long row, Rect* rect)
{
    const CPHostRect r = Host()->RectOfRow(row);
    rect->top = static_cast<short>(r.y);
    rect->left = static_cast<short>(r.x);
    // The height is added before the fraction is cut off, so neighbouring rows meet without a gap:
    // a row at 17.5 with height 17.5 ends at 35, where the next one starts.
    rect->bottom = static_cast<short>(r.y + r.height);
    rect->right = static_cast<short>(r.x + r.width);
}

bool CPListView::ClickInLine(long, Point, bool, short)
{
    return true;
}

void CPListView::LongClickInLine(long, Point) {}

// --- Moving lines --------------------------------------------------------------

void CPListView::SelectionMoved(long before)
{
    // The rows are copied before any is deselected, since deselecting changes what the host would
    // report. Clearing them first keeps the selection from staying on row numbers that hold other
    // lines after the move. The moved lines are not selected again here.
    std::vector<long> rows;
    GetSelection(rows);
    for (long row : rows)
        SelectLine(row, false);
    SelectionMoved(rows, before);
}

// ListRowsMoved comes straight to this overload, so moves reported by the host skip the
// deselecting done above.
void CPListView::SelectionMoved(const std::vector<long>& rows, long before)
{
    // `before` equal to the line count is allowed and means after the last line: with 5 lines, 5
    // passes and 6 is refused. The test stands before StartMovingLines so that an early return
    // leaves no move open.
    if (before > static_cast<long>(GetNbOfLines()))
        return;
    StartMovingLines();
    long target = before;
    long shift = 0;
    for (long row : rows) {
        // Rows above the target move down. Each one taken out shifts the later ones up by one,
        // which `shift` makes good, and the target slot itself is target - 1 once the line is
        // gone. Moving rows 1 and 3 before 5 calls MoveLine(1, 4), then MoveLine(2, 4).
        if (row < target) {
            MoveLine(row - shift, target - 1);
            ++shift;
        } else if (row > target) {
            // Rows below the target move up and need no correction, because lines taken from above
            // them went in above them too. The target advances so that the next line lands after
            // this one: moving rows 3 and 4 before 1 calls MoveLine(3, 1), then MoveLine(4, 2).
            MoveLine(row, target);
            ++target;
        }
    }
    EndMovingLines();
}

// --- Drag and drop ----------------------------------------------------------------

namespace {

// The address serves as an identity only; it is compared with another tag and never turned back
// into a pointer.
std::uint64_t SelfTag(const CPListView* list)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(list));
}

// Drag items are 1-based numbers carried in the item pointer.
std::size_t ItemNumber(void* item)
{
    return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(item));
}

}  // namespace

void CPListView::DragSelection(Point, long, bool* dragged)
{
    if (dragged)
        *dragged = false;
}

// The selection is read at the time of the call, so item numbers match their rows only while the
// selection stays as it was when the drag began. With rows 2 and 5 selected, item 2 stands for row
// 5, and item 0 or 3 adds nothing.
void CPListView::FillDragData(OpaqueDragRef* drag, void* item)
{
    std::vector<long> rows;
    GetSelection(rows);
    if (mDragItemsGrouped) {
        FillDragData(drag, item, rows);
        return;
    }
    const std::size_t n = ItemNumber(item);
    if (n >= 1 && n <= rows.size())
        FillDragData(drag, item, rows[n - 1]);
}

// The row is not used here. An override that adds its own flavours still has to call this one, or
// DragIsFromThisList will not recognise the drag and AcceptDrop will refuse it.
void CPListView::FillDragData(OpaqueDragRef* drag, void* item, long)
{
    std::uint64_t self = SelfTag(this);
    AddDragData(drag, item, kCPListSelfFlavor, sizeof self, &self, false);
}

void CPListView::FillDragData(OpaqueDragRef* drag, void* item, const std::vector<long>&)
{
    std::uint64_t self = SelfTag(this);
    AddDragData(drag, item, kCPListSelfFlavor, sizeof self, &self, false);
}

void CPListView::DrawDragItem(OpaqueDragRef* drag, Rect rect, void* item, OpaqueRgnHandle* region, CPGraphicEnv* env)
{
    std::vector<long> rows;
    GetSelection(rows);
    const long firstVisible = GetFirstVisibleLine();
    const long lastVisible = GetLastVisibleLine();
    auto visible = [&](long row) { return row >= firstVisible && row <= lastVisible; };
    if (!mDragItemsGrouped) {
        const std::size_t n = ItemNumber(item);
        if (n >= 1 && n <= rows.size() && visible(rows[n - 1]))
            DrawDragItem(drag, rect, item, region, env, rows[n - 1]);
        return;
    }
    // One frame around each run of consecutive selected visible rows.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1)
            ++end;
        // The run is clipped to the visible rows, and one lying wholly outside ends with first >
        // last and is not drawn. With rows 3 to 7 visible and 2, 3, 4 and 8 selected, a single
        // frame surrounds rows 3 and 4, and row 8 gets none.
        const long first = std::max(rows[i], firstVisible);
        const long last = std::min(rows[end - 1], lastVisible);
        if (first <= last) {
            Rect top, bottom;
            LineToRect(first, &top);
            LineToRect(last, &bottom);
            top.bottom = bottom.bottom;
            env->FrameRect(top);
        }
        i = end;
    }
}

void CPListView::DrawDragItem(OpaqueDragRef*, Rect, void*, OpaqueRgnHandle*, CPGraphicEnv* env, long row)
{
    Rect line;
    LineToRect(row, &line);
    env->FrameRect(line);
}

void CPListView::SelectionDraggedToTrash()
{
    CPBeep();
}

void CPListView::SelectionDragged() {}

bool CPListView::AcceptDrop(OpaqueDragRef* drag, void* item)
{
    // The deciding question is CanMoveLines; the flag behind CanMoveSelection is not consulted.
    return CanMoveLines() && DragIsFromThisList(drag, item);
}

bool CPListView::DragIsFromThisList(OpaqueDragRef* drag, void* item)
{
    unsigned int size = 0;
    std::uint64_t self = 0;
    // The size is checked before the data is read, so only a flavour of exactly 8 bytes is
    // compared, and a drag without the flavour stops at the first test.
    return GetDropItemDataSize(drag, item, kCPListSelfFlavor, &size) && size == sizeof self &&
           GetDropItemData(drag, item, kCPListSelfFlavor, sizeof self, &self) && self == SelfTag(this);
}

void CPListView::DropEnteredArea(OpaqueDragRef*, bool)
{
    mDropFlag = false;
}

void CPListView::DropInArea(OpaqueDragRef*, Point) {}

void CPListView::DropLeftArea(OpaqueDragRef*) {}

bool CPListView::Drop(OpaqueDragRef*, void*, bool, bool, bool)
{
    return false;
}

// --- Commands and keys -----------------------------------------------------------

void CPListView::BecomeTheTarget() {}

// True means the command is one this list answers for. Select All is enabled even for an empty
// list, and the checked state is left as it was.
bool CPListView::GetCommandState(unsigned long command, bool* enabled, bool*)
{
    if (command != kCPSelectAllCommand)
        return false;
    if (enabled)
        *enabled = true;
    return true;
}

bool CPListView::DoCommand(unsigned long command)
{
    if (command != kCPSelectAllCommand)
        return false;
    SelectAllLines(true);
    return true;
}

bool CPListView::HandleKeyDown(unsigned char key, short modifiers)
{
    const long count = static_cast<long>(GetNbOfLines());
    const long height = GetLineHeight();
    const bool shift = (modifiers & kCPListShiftKey) != 0;
    long first = 0;
    const bool selected = GetFirstSelectedLine(&first);
    switch (key) {
        // Home and End only scroll; the selection stays where it is.
        case kCPListKeyHome: ScrollToTop(); return true;
        case kCPListKeyEnd: ScrollToBottom(); return true;
        case kCPListKeyPageUp:
        case kCPListKeyPageDown: {
            if (height > 0 && selected) {
                Rect frame;
                GetFrame(&frame);
                // A page is the number of whole lines that fit in the pane. In a pane 200 high
                // with lines of 20 it is 10, so in a list of 12 lines Page Down from row 4 stops
                // at row 11 and Page Up at row 0. The height test above keeps the division from
                // meeting zero.
                const long page = (frame.bottom - frame.top) / height;
                if (key == kCPListKeyPageUp && first > 0)
                    SelectOneLine(std::max(0L, first - page));
                else if (key == kCPListKeyPageDown && first < count - 1)
                    SelectOneLine(std::min(first + page, count - 1));
            }
            ShowSelection();
            return true;
        }
        case kCPListKeyUp:
            // Shift extends the selection upward from its first row and, under the Down key,
            // downward from its last, without scrolling. At the end of the list the key falls
            // through to a plain move for Up, but is simply consumed for Down.
            if (shift && selected && first > 0) {
                SelectLine(first - 1, true);
                return true;
            }
            SelectOneLine(selected && first > 0 ? first - 1 : 0);
            ShowSelection();
            return true;
        case kCPListKeyDown:
            if (shift && selected) {
                const long last = Host()->SelectedRows().back();
                if (last < count - 1)
                    SelectLine(last + 1, true);
                return true;
            }
            SelectOneLine(selected && first < count - 1 ? first + 1 : count - 1);
            ShowSelection();
            return true;
        default: return CPPane::HandleKeyDown(key, modifiers);
    }
}

void CPListView::MouseWheel(CPGraphicEnv*, Point, bool vertical, long delta, short)
{
    // A positive delta moves toward the top: with row 10 first in view, a delta of 3 scrolls to
    // row 7. Horizontal movement is ignored.
    if (vertical)
        ScrollBy(-delta);
}

// --- Printing ----------------------------------------------------------------------

long CPListView::GetNbOfLinesInPage(Rect rect)
{
    const short height = GetLineHeight();
    // A line that fits only in part is not counted: 210 pixels with lines of 20 hold 10. A line
    // height below 1 gives 0 instead of a division by zero.
    return height < 1 ? 0 : (rect.bottom - rect.top) / height;
}

// The page count is rounded up: 35 lines at 20 a page make 2 pages. An empty list, or a page too
// low for one line, makes 0.
void CPListView::Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst)
{
    const long perPage = GetNbOfLinesInPage(drawingRect);
    const long count = static_cast<long>(GetNbOfLines());
    *hPages = 1;
    *vPages = static_cast<short>(perPage > 0 ? (count + perPage - 1) / perPage : 0);
    *acrossFirst = false;
}

long CPListView::GetFirstLineToPrint(long page)
{
    // Page 1 restarts the count, so the same list can be printed again. Later pages carry on from
    // the line DrawContents stored, whatever their number.
    if (page == 1 || mNextLineToPrint < 1)
        mNextLineToPrint = 1;
    return mNextLineToPrint;
}

long CPListView::GetLastLineToPrint(long, Rect rect, long first)
{
    return std::min(first + GetNbOfLinesInPage(rect) - 1, static_cast<long>(GetNbOfLines()));
}

void CPListView::PrintContents(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    mPrintingPage = true;
    mPrintPageNumber = page.GetVPageNbr();
    // Catching here also makes sure that the printing flag is cleared below; left set, it would
    // let DrawContents draw outside a print job.
    try {
        DrawContents(env, r, r);
    } catch (...) {
        // One failing page must not end the print job.
    }
    mPrintingPage = false;
}

void CPListView::DrawContents(CPGraphicEnv* env, Rect rect, Rect)
{
    if (!mPrintingPage && !IsPrinting())
        return;
    const long first = GetFirstLineToPrint(mPrintPageNumber);
    const long last = GetLastLineToPrint(mPrintPageNumber, rect, first);
    const short height = GetLineHeight();
    env->ClearGraphicMode();
    // A line drawn over several rows is given its first; its cells draw
    // the rows below it.
    long top = rect.top;
    for (long i = first; i <= last; ++i) {
        Rect line;
        line.top = static_cast<short>(top);
        line.left = static_cast<short>(rect.left + 1);
        line.bottom = static_cast<short>(line.top + height);
        line.right = static_cast<short>(rect.right + 1);
        // `top` moves on before the hooks run, but `line` already holds this line's place. It is
        // one row high even when the line takes several, and the next line starts below all of
        // them.
        top += height * std::max<long>(1, GetPrintedRows(i));
        BeforeDrawingLine(i);
        DrawLine(env, i, line, false);
        // The separator uses the advanced `top`, so it falls just inside the next line's space: a
        // line of 20 starting at 0 gets it at 21. The last line of the page has none, and the
        // colour goes back to black for the next line.
        if (mLinesSeparators && i != last) {
            env->SetForeColor(k3DContentColor);
            env->MoveTo(rect.left, static_cast<short>(top + 1));
            env->LineTo(rect.right, static_cast<short>(top + 1));
            env->SetForeColor(kCPBlackColor);
        }
    }
    // This is where the following page starts. When no line was drawn, the value stays at `first`.
    mNextLineToPrint = last + 1;
    env->ClearGraphicMode();
}
