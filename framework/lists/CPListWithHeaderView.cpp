#include "framework/lists/CPListWithHeaderView.h"

#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListHeaderPrintView.h"
#include "framework/persistence/CPFormattedStream.h"

CPListWithHeaderView::CPListWithHeaderView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                           long top, long width, long height, long resizing, CPListHeader* header)
    : CPListView(window, parent, paneId, left, top, width, height, resizing, header), mHeader(header)
{
    if (mHeader)
        mHeader->SetCocoaController(this);
}

CPListWithHeaderView::~CPListWithHeaderView()
{
    if (mHeader && mHeader->GetCocoaController() == this)
        mHeader->SetCocoaController(nullptr);
}

void CPListWithHeaderView::refresh()
{
    Host()->Refresh();
}

void CPListWithHeaderView::resetAllColumns()
{
    Host()->ResetAllColumns();
}

void CPListWithHeaderView::sortColumn(const unsigned char* columnId, bool ascending)
{
    long id = 0;
    for (unsigned char i = 1; columnId && i <= columnId[0]; ++i)
        if (columnId[i] >= '0' && columnId[i] <= '9')
            id = id * 10 + (columnId[i] - '0');
    Host()->SetSortIndicator(id, ascending);
}

short CPListWithHeaderView::GetColumnsInterval()
{
    return Host()->ColumnSpacing();
}

void CPListWithHeaderView::SetColumnsSep(bool on)
{
    if (on == mColumnsSeparators)
        return;
    Host()->SetColumnSeparator(on);
    mColumnsSeparators = on;
    Refresh();
}

CPListHeaderView* CPListWithHeaderView::GetHeaderView()
{
    return nullptr;
}

void CPListWithHeaderView::SetDefaultColumns()
{
    GetHeader()->ClearColumns();
}

void CPListWithHeaderView::SetLineStyle(CPGraphicEnv* env, long)
{
    env->ClearGraphicMode();
    env->SetTextStyle(0, 12, 0, 1);
}

void CPListWithHeaderView::GetLineString(long, CPListHeaderColumnID, unsigned char* text)
{
    text[0] = 0;
}

bool CPListWithHeaderView::HighlightText(bool highlighted)
{
    return highlighted && (Host()->View().IsFirstResponder() || GetPermanentHighlight());
}

void CPListWithHeaderView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect,
                                        CPListHeaderStyle style, bool highlighted)
{
    if (HighlightText(highlighted))
        env->SetForeColor(env->GetDefaultHilitedTextColor());
    unsigned char text[256] = {0};
    GetLineString(line, columnId, text);
    short room = static_cast<short>(rect.right - rect.left);
    if (room > 12)
        room = static_cast<short>(room - 8);
    switch (style & 0x000C) {
        case 0: env->TruncString(text, room, false, false); break;
        case 4: env->TruncStrLeft(text, room); break;
        case 8: env->TruncString(text, room, true, false); break;
        default: env->TruncString(text, room, false, true); break;
    }
    const short baseline = static_cast<short>(rect.bottom - 4);
    switch (style & 0x0003) {
        case 0: env->DrawLeftString(static_cast<short>(rect.left + 4), baseline, text); break;
        case 1: env->DrawRightString(static_cast<short>(rect.right - 4), baseline, text); break;
        case 2: env->DrawCenterString(rect.left, rect.right, baseline, text); break;
        default: break;
    }
}

void CPListWithHeaderView::HiliteLineItem(CPGraphicEnv* env, long, CPListHeaderColumnID, Rect rect, CPListHeaderStyle,
                                          bool)
{
    env->HiliteRect(rect);
}

bool CPListWithHeaderView::ClickInLineItem(long, CPListHeaderColumnID, Point, bool, short)
{
    return true;
}

void CPListWithHeaderView::LongClickInLineItem(long, CPListHeaderColumnID, Point) {}

void CPListWithHeaderView::DrawGrid(CPGraphicEnv*, Rect) {}

template <class Visit>
void CPListWithHeaderView::ForEachCell(long, Rect rect, Visit visit)
{
    CPListHeader* header = GetHeader();
    short x = rect.left;
    bool firstVisible = true;
    for (unsigned int position = 1; position <= header->GetNbOfColumns(); ++position) {
        CPListHeaderColumnID id = 0;
        bool visible = false;
        short width = 0;
        CPListHeaderStyle style = 0;
        if (!header->GetColumn(position, &id, &visible, &width, &style) || !visible)
            continue;
        Rect cell = rect;
        cell.left = x;
        cell.right = static_cast<short>(x + width);
        try {
            visit(id, cell, style);
        } catch (...) {
            // One failing cell leaves the others drawn.
        }
        const bool shifted = firstVisible && CanMoveLines() && GetDrawMovable();
        x = static_cast<short>(x + (shifted ? width - 12 : width));
        firstVisible = false;
    }
}

void CPListWithHeaderView::DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted)
{
    SetLineStyle(env, line);
    if (highlighted && Host()->View().IsFirstResponder())
        env->SetForeColor(env->GetDefaultHilitedTextColor());
    ForEachCell(line, rect, [&](CPListHeaderColumnID id, Rect cell, CPListHeaderStyle style) {
        DrawLineItem(env, line, id, cell, style, highlighted);
    });
    if (mColumnsSeparators && !(highlighted && GetLinesListing())) {
        Rect grid = rect;
        --grid.left;
        --grid.right;
        DrawGrid(env, grid);
    }
    env->ClearGraphicMode();
}

void CPListWithHeaderView::HiliteLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted)
{
    SetLineStyle(env, line);
    if (highlighted && Host()->View().IsFirstResponder())
        env->SetForeColor(env->GetDefaultHilitedTextColor());
    ForEachCell(line, rect, [&](CPListHeaderColumnID id, Rect cell, CPListHeaderStyle style) {
        HiliteLineItem(env, line, id, cell, style, highlighted);
    });
    env->ClearGraphicMode();
}

CPListHeaderColumnID CPListWithHeaderView::ColumnAt(Point* point)
{
    CPListHeader* header = GetHeader();
    const unsigned int position = header->OffsetColumn(point->h);
    if (position < 1 || position > header->GetNbOfColumns())
        return 0;
    point->h = static_cast<short>(point->h - header->ColumnOffset(position));
    return header->ColumnToId(position);
}

bool CPListWithHeaderView::ClickInLine(long row, Point point, bool doubleClick, short modifiers)
{
    Point inCell = point;
    const CPListHeaderColumnID id = ColumnAt(&inCell);
    const bool answer = ClickInLineItem(row, id, inCell, doubleClick, modifiers);
    CPListView::ClickInLine(row, point, doubleClick, modifiers);
    return answer;
}

void CPListWithHeaderView::LongClickInLine(long row, Point point)
{
    Point inCell = point;
    const CPListHeaderColumnID id = ColumnAt(&inCell);
    LongClickInLineItem(row, id, inCell);
}

bool CPListWithHeaderView::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (command != kCPDefaultColumnsCommand)
        return CPListView::GetCommandState(command, enabled, checked);
    if (enabled)
        *enabled = true;
    return true;
}

bool CPListWithHeaderView::DoCommand(unsigned long command)
{
    if (command != kCPDefaultColumnsCommand)
        return CPListView::DoCommand(command);
    SetDefaultColumns();
    return true;
}

void CPListWithHeaderView::LineToTabCrStream(long line, CPTabCrStream& stream)
{
    CPListHeader* header = GetHeader();
    std::vector<CPListHeaderColumnID> ids;
    for (unsigned int position = 1; position <= header->GetNbOfColumns(); ++position)
        if (header->ColumnIsVisible(position))
            ids.push_back(header->ColumnToId(position));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        unsigned char text[256] = {0};
        try {
            GetLineString(line, ids[i], text);
        } catch (...) {
            continue;  // the field is left out
        }
        stream.WriteField(text, i + 1 == ids.size());
    }
}

void CPListWithHeaderView::SelectionToTabCrStream(const std::vector<long>& rows, CPTabCrStream& stream)
{
    for (long row : rows)
        LineToTabCrStream(row + 1, stream);
}

void CPListWithHeaderView::UserSelectionToTabCrStream(CPTabCrStream& stream)
{
    std::vector<long> rows;
    GetSelection(rows);
    SelectionToTabCrStream(rows, stream);
}

// --- Printing ----------------------------------------------------------------------

namespace {

// The strip lays the shared header out for the paper's width; the screen
// gets its own widths, and any column hidden for lack of room, back.
class KeepColumnLayout {
public:
    explicit KeepColumnLayout(CPListHeader& header) : mHeader(header)
    {
        const unsigned int count = header.GetNbOfColumns();
        mColumns.resize(count);
        for (unsigned int position = 1; position <= count; ++position)
            header.GetColumn(position, &mColumns[position - 1]);
    }
    ~KeepColumnLayout()
    {
        CPListHeaderColumns& columns = mHeader.GetColumns();
        if (columns.GetNumItems() != mColumns.size())
            return;
        for (unsigned int position = 1; position <= mColumns.size(); ++position) {
            auto* item = static_cast<CPListHeaderItem*>(columns.ItemAddress(position));
            item->width = mColumns[position - 1].width;
            item->visible = mColumns[position - 1].visible;
        }
    }
    KeepColumnLayout(const KeepColumnLayout&) = delete;
    KeepColumnLayout& operator=(const KeepColumnLayout&) = delete;

private:
    CPListHeader& mHeader;
    std::vector<CPListHeaderItem> mColumns;
};

}  // namespace

void CPListWithHeaderView::Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst)
{
    drawingRect.top = static_cast<short>(drawingRect.top + GetHeaderHeight());
    CPListView::Paginate(drawingRect, hPages, vPages, acrossFirst);
}

void CPListWithHeaderView::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    const short headerHeight = GetHeaderHeight();
    CPListHeader* header = GetHeader();
    KeepColumnLayout keep(*header);
    {
        // Lays the columns out for the paper; the lines below use that too.
        CPListHeaderPrintView strip(this, header, nullptr, nullptr, 0, r.left, r.top, r.right - r.left, headerHeight,
                                    12);
        const Rect stripRect{r.top, r.left, static_cast<short>(r.top + headerHeight), r.right};
        strip.PrintContents(doc, page, env, stripRect);
    }
    // The lines overlap the strip's bottom edge by one pixel; they keep the
    // height Paginate counted, so each page holds the lines it was given.
    Rect lines = r;
    lines.top = static_cast<short>(r.top + headerHeight - 1);
    lines.bottom = static_cast<short>(r.bottom - 1);
    CPListView::PrintContents(doc, page, env, lines);
    env->ClearGraphicMode();
    env->FrameRect(lines);
}

void CPListWithHeaderView::DrawContents(CPGraphicEnv* env, Rect rect, Rect update)
{
    CPListView::DrawContents(env, rect, update);
    if (mColumnsSeparators)
        DrawGrid(env, rect);
}

CPListWithHeaderDisplayView::CPListWithHeaderDisplayView(CPListWithHeaderView* list, CPPaneContainer*, CPPane*,
                                                         unsigned int paneId, long, long, long, long, long)
    : CPView(nullptr, nullptr, paneId, 0, 0, 16, 16, 12), mList(list), mListHost(list ? list->Host() : nullptr)
{
    if (mListHost)
        mListHost->SetCornerView(GetPlatformPane());
}

CPListWithHeaderDisplayView::~CPListWithHeaderDisplayView()
{
    // The list may have gone first.
    if (CPListViewHost* host = mListHost.Get())
        host->SetCornerView(nullptr);
}

void CPListWithHeaderDisplayView::Activated()
{
    Refresh();
}

void CPListWithHeaderDisplayView::Deactivated()
{
    Refresh();
}

void CPListWithHeaderDisplayView::DrawContents(CPGraphicEnv* env, Rect frame, Rect)
{
    static const unsigned char kPicture[] = "\x11list_display.tiff";
    env->DrawPicture(kPicture, frame);
}
