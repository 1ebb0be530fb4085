#include "framework/lists/CPListWithHeaderView.h"

#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPOffscreenImage.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListHeaderPrintView.h"
#include "framework/lists/CPListHeaderView.h"
#include "framework/lists/CPPrintedType.h"
#include "framework/persistence/CPFormattedStream.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The room a cell of that width leaves its text: 4 pixels each side once
// it is wider than 12.
short CellRoom(short width)
{
    return width > 12 ? static_cast<short>(width - 8) : width;
}

// The environment's text style as it was when made, given back at the end.
class TextStyleKeeper {
public:
    explicit TextStyleKeeper(CPGraphicEnv& env) : mEnv(env) { env.GetTextStyle(&mFont, &mSize, &mFace, &mMode); }
    ~TextStyleKeeper() { mEnv.SetTextStyle(mFont, mSize, mFace, mMode); }
    TextStyleKeeper(const TextStyleKeeper&) = delete;
    TextStyleKeeper& operator=(const TextStyleKeeper&) = delete;

private:
    CPGraphicEnv& mEnv;
    unsigned short mFont = 0, mSize = 0, mMode = 0;
    unsigned char mFace = 0;
};

// The paper's own measures are a hair apart from the offscreen image's
// the layout measures with: a text wrapped a little short of its room
// never needs a row more when it prints.
constexpr short kMeasureSlack = 2;

using PrintedRow = std::array<unsigned char, 256>;

PrintedRow RowOf(const unsigned char* bytes, std::size_t length)
{
    PrintedRow row{};
    row[0] = static_cast<unsigned char>(std::min<std::size_t>(length, 255));
    std::copy_n(bytes, row[0], row.begin() + 1);
    return row;
}

// The rows `text` takes in `room` pixels, at most `most` of them: as many
// whole words a row as it holds, a word wider than a row cut between its
// letters; the last row allowed holds all the rest, whole.
std::vector<PrintedRow> WrapText(CPGraphicEnv& env, const unsigned char* text, short room, long most)
{
    const unsigned char* const end = text + 1 + text[0];
    const auto width = [&](const unsigned char* from, const unsigned char* to) {
        const PrintedRow row = RowOf(from, static_cast<std::size_t>(to - from));
        return env.GetStringWidth(row.data());
    };
    const auto skipSpaces = [end](const unsigned char* at) {
        while (at < end && *at == ' ')
            ++at;
        return at;
    };
    std::vector<PrintedRow> rows;
    for (const unsigned char* at = skipSpaces(text + 1); at < end; at = skipSpaces(at)) {
        if (static_cast<long>(rows.size()) + 1 >= most || width(at, end) <= room) {
            rows.push_back(RowOf(at, static_cast<std::size_t>(end - at)));
            break;
        }
        const unsigned char* rowEnd = at;
        for (const unsigned char* word = at; word < end;) {
            const unsigned char* wordEnd = word;
            while (wordEnd < end && *wordEnd != ' ')
                ++wordEnd;
            if (width(at, wordEnd) > room)
                break;
            rowEnd = wordEnd;
            word = skipSpaces(wordEnd);
        }
        if (rowEnd == at) {
            rowEnd = at + 1;
            while (rowEnd < end && *rowEnd != ' ' && width(at, rowEnd + 1) <= room)
                ++rowEnd;
        }
        rows.push_back(RowOf(at, static_cast<std::size_t>(rowEnd - at)));
        at = rowEnd;
    }
    if (rows.empty())
        rows.push_back(RowOf(text + 1, text[0]));
    return rows;
}

// The width of the widest word of `text`.
int WidestWord(CPGraphicEnv& env, const unsigned char* text)
{
    int widest = 0;
    const unsigned char* const end = text + 1 + text[0];
    for (const unsigned char* at = text + 1; at < end;) {
        const unsigned char* wordEnd = at;
        while (wordEnd < end && *wordEnd != ' ')
            ++wordEnd;
        if (wordEnd > at) {
            const PrintedRow word = RowOf(at, static_cast<std::size_t>(wordEnd - at));
            widest = std::max<int>(widest, env.GetStringWidth(word.data()));
        }
        at = wordEnd < end ? wordEnd + 1 : end;
    }
    return widest;
}

// Sets the environment's type smaller until the widest word of `text` fits
// `room`, so that a text wrapped over rows keeps each word whole.
void ShrinkWordsToFit(CPGraphicEnv& env, const unsigned char* text, short room)
{
    unsigned short font = 0, size = 0, mode = 0;
    unsigned char face = 0;
    env.GetTextStyle(&font, &size, &face, &mode);
    while (WidestWord(env, text) > room && size > kCPSmallestPrintedSize)
        env.SetTextStyle(font, --size, face, mode);
}

}  // namespace

// What a print lays out before its first page: the header's columns as the
// paper has them, and the rows of each line from `first` on.
struct CPListWithHeaderView::PaperLayout {
    short width = 0;
    std::vector<CPListHeaderColumnID> ids;  // the header's columns it was made for, by position
    std::vector<bool> shown;
    std::vector<CPListHeaderItem> columns;  // as laid out for the paper
    long first = 0;
    std::vector<long> rows;
};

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
    const short room = CellRoom(static_cast<short>(rect.right - rect.left));
    const auto draw = [&](const unsigned char* shown, short baseline) {
        switch (style & 0x0003) {
            case 0: env->DrawLeftString(static_cast<short>(rect.left + 4), baseline, shown); break;
            case 1: env->DrawRightString(static_cast<short>(rect.right - 4), baseline, shown); break;
            case 2: env->DrawCenterString(rect.left, rect.right, baseline, shown); break;
            default: break;
        }
    };
    const short baseline = static_cast<short>(rect.bottom - 4);
    // On paper the reader cannot widen the column: a figure too wide is
    // set in a smaller type rather than replaced by marks, and a text laid
    // out before the print goes on over the rows its line was given.
    std::optional<TextStyleKeeper> keeper;
    if (IsPrinting() && CPIsFigureText(text)) {
        keeper.emplace(*env);
        CPShrinkTypeToFit(*env, text, room);
    } else if (IsPrinting() && mPrintingFromLayout) {
        // A word wider than the cell is set smaller, as the layout counted.
        keeper.emplace(*env);
        ShrinkWordsToFit(*env, text, static_cast<short>(room - kMeasureSlack));
        const short step = GetLineHeight();
        const std::vector<PrintedRow> rows = WrapText(*env, text, room, GetPrintedRows(line));
        for (std::size_t k = 0; k < rows.size(); ++k)
            draw(rows[k].data(), static_cast<short>(baseline + static_cast<long>(k) * step));
        return;
    } else {
        switch (style & 0x000C) {
            case 0: env->TruncString(text, room, false, false); break;
            case 4: env->TruncStrLeft(text, room); break;
            case 8: env->TruncString(text, room, true, false); break;
            default: env->TruncString(text, room, false, true); break;
        }
    }
    draw(text, baseline);
}

bool CPListWithHeaderView::GetMarkedFigure(long line, CPListHeaderColumnID columnId, short width, unsigned char* text)
{
    text[0] = 0;
    GetLineString(line, columnId, text);
    if (!CPIsFigureText(text))
        return false;
    // Measured in the line's style, as the cell is drawn.
    std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(1, 1);
    if (!image)
        return false;
    CPGraphicEnv& env = image->Environment();
    SetLineStyle(&env, line);
    return env.GetStringWidth(text) > CellRoom(width);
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

// What one printed column asks of the paper: room for its title and for
// the widest text the page puts in it.
struct PrintedColumn {
    unsigned int position = 0;
    int need = 0;
    int wordNeed = 0;  // for its widest word, which a wrapped text keeps whole
    int least = 0;
    int width = 0;         // the header's width for the paper
    bool fixed = false;    // one width only
    bool figures = false;  // holds a figure: never cut nor marked
};

// The columns the list shows on screen, measured over the page's lines in
// the styles they are printed in.
std::vector<PrintedColumn> MeasurePrintedColumns(CPListWithHeaderView& list, CPListHeader& header, CPGraphicEnv& env,
                                                 long first, long last)
{
    std::vector<PrintedColumn> columns;
    for (unsigned int position = 1; position <= header.GetNbOfColumns(); ++position) {
        CPListHeaderItem item;
        if (!header.GetColumn(position, &item) || !item.visible)
            continue;
        PrintedColumn column;
        column.position = position;
        column.least = std::max<int>(1, item.min);
        column.fixed = item.min == item.max;
        column.width = item.width;
        columns.push_back(column);
    }
    TextStyleKeeper keep(env);
    for (long line = first; line <= last; ++line) {
        list.BeforeDrawingLine(line);
        list.SetLineStyle(&env, line);
        for (PrintedColumn& column : columns) {
            if (column.fixed)
                continue;
            unsigned char text[256] = {0};
            try {
                list.GetLineString(line, header.ColumnToId(column.position), text);
            } catch (...) {
                continue;  // the cell is left empty on paper too
            }
            if (text[0] == 0)
                continue;
            const CPListHeaderColumnID id = header.ColumnToId(column.position);
            const int margins = 8 + list.GetCellIndent(line, id);
            const int need = env.GetStringWidth(text) + margins;
            column.need = std::max(column.need, need);
            const bool figure = CPIsFigureText(text);
            column.figures = column.figures || figure;
            // Its widest word is no wider than the whole text.
            if (!figure && need > column.wordNeed)
                column.wordNeed = std::max(column.wordNeed, WidestWord(env, text) + margins);
        }
    }
    // The titles last: the strip sets them in the style the lines leave.
    list.SetLineStyle(&env, 0);
    CPListHeaderColumnID sorted = 0, second = 0;
    bool ascending = true, secondAscending = true;
    if (!header.GetSortColumn(&sorted, &ascending, &second, &secondAscending))
        sorted = 0;
    for (PrintedColumn& column : columns) {
        CPListHeaderItem item;
        header.GetColumn(column.position, &item);
        if ((item.style & kCPColumnImageTitle) != 0)
            continue;
        unsigned char title[256] = {0};
        CPListHeaderDisplayName(item.title, true, title);
        const int arrow = sorted != 0 && item.columnId == sorted ? kCPListHeaderSortArrowRoom : 0;
        column.need = std::max<int>(column.need, env.GetStringWidth(title) + 8 + arrow);
        column.wordNeed = std::max<int>(column.wordNeed, env.GetStringWidth(title) + 8 + arrow);
    }
    return columns;
}

// Raises each width towards its level, all the room `left` can give: every
// level whole when it suffices, else each column short of its level by the
// same share of what it lacks. The room left after.
int RaiseTowards(std::vector<int>& widths, const std::vector<int>& levels, int left)
{
    long wanted = 0;
    for (std::size_t i = 0; i < widths.size(); ++i)
        wanted += std::max(0, levels[i] - widths[i]);
    if (wanted == 0 || left <= 0)
        return left;
    const long shortfall = std::max<long>(0, wanted - left);
    // The shortfall's shares rounded down, then its pixels left one at a
    // time from the largest lack on.
    std::vector<int> lacks(widths.size()), shorts(widths.size());
    long counted = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        lacks[i] = std::max(0, levels[i] - widths[i]);
        shorts[i] = static_cast<int>(lacks[i] * shortfall / wanted);
        counted += shorts[i];
    }
    std::vector<std::size_t> order(widths.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return lacks[a] - shorts[a] > lacks[b] - shorts[b]; });
    for (std::size_t k = 0; counted < shortfall; k = (k + 1) % order.size())
        if (shorts[order[k]] < lacks[order[k]]) {
            ++shorts[order[k]];
            ++counted;
        }
    for (std::size_t i = 0; i < widths.size(); ++i)
        widths[i] += lacks[i] - shorts[i];
    return static_cast<int>(left - (wanted - shortfall));
}

// Lays the shared header out on `width` of paper, from the header's own
// layout for that width. That layout gives an elastic column its least
// width whenever the others ask for more than the paper holds, and hides
// columns; the reader of a page cannot widen them. So every column the
// screen shows stays, and the paper's room goes in this order: each
// column its least width (a column of one width that one, or its title's
// when wider), each figure its widest figure, each text its widest word
// and its title, each text its whole texts; the room still left goes to
// the columns the header's layout made wider, in proportion to what they
// lack of that. A text still short wraps, a figure, a word or a title
// still too wide prints in a smaller type.
void FitColumnsToPaper(CPListHeader& header, const std::vector<PrintedColumn>& columns, short width)
{
    const std::size_t count = columns.size();
    CPListHeaderColumns& items = header.GetColumns();
    const auto itemAt = [&](std::size_t i) -> CPListHeaderItem& {
        return *static_cast<CPListHeaderItem*>(items.ItemAddress(columns[i].position));
    };
    std::vector<int> widths(count), figures(count), words(count), texts(count), layout(count);
    int left = width - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const PrintedColumn& column = columns[i];
        const CPListHeaderItem& item = itemAt(i);
        layout[i] = item.visible ? std::max<int>(item.width, 0) : 0;
        widths[i] = column.fixed ? std::max(column.least, column.need) : column.least;
        left -= widths[i];
        const bool figure = column.figures && !column.fixed;
        const bool text = !column.figures && !column.fixed;
        figures[i] = figure ? column.need : widths[i];
        words[i] = text ? std::min(column.need, column.wordNeed) : figures[i];
        texts[i] = text ? column.need : figures[i];
    }
    for (const std::vector<int>* level : {&figures, &words, &texts, &layout})
        left = RaiseTowards(widths, *level, left);
    for (std::size_t i = 0; i < count; ++i) {
        itemAt(i).visible = 1;
        itemAt(i).width = static_cast<short>(std::clamp(widths[i], 1, 0x7FFF));
    }
}

}  // namespace

void CPListWithHeaderView::Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst)
{
    const auto width = static_cast<short>(drawingRect.right - drawingRect.left);
    drawingRect.top = static_cast<short>(drawingRect.top + GetHeaderHeight());
    // A page too short for one row still takes a line, so that the pages end.
    const long rows = std::max<long>(1, GetNbOfLinesInPage(drawingRect));
    *hPages = 1;
    *vPages = static_cast<short>(std::min<std::size_t>(PaginateForPaper(width, rows).size(), 0x7FFF));
    *acrossFirst = false;
}

long CPListWithHeaderView::GetLastLineOfPage(long first, long last, long rowsPerPage)
{
    if (first > last)
        return last;
    long line = first;
    for (long rows = std::max<long>(1, GetPrintedRows(first)); line < last; ++line) {
        rows += std::max<long>(1, GetPrintedRows(line + 1));
        if (rows > rowsPerPage)
            break;
    }
    return line;
}

std::vector<std::pair<long, long>> CPListWithHeaderView::PaginateForPaper(short width, long rowsPerPage)
{
    const long count = static_cast<long>(GetNbOfLines());
    LayOutForPaper(width, 1, count, rowsPerPage);
    std::vector<std::pair<long, long>> pages;
    for (long first = 1; first <= count;) {
        const long last = GetLastLineOfPage(first, count, rowsPerPage);
        pages.emplace_back(first, last);
        first = last + 1;
    }
    return pages;
}

long CPListWithHeaderView::GetLastLineToPrint(long, Rect rect, long first)
{
    return GetLastLineOfPage(first, static_cast<long>(GetNbOfLines()), std::max<long>(1, GetNbOfLinesInPage(rect)));
}

void CPListWithHeaderView::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    const short headerHeight = GetHeaderHeight();
    CPListHeader* header = GetHeader();
    KeepColumnLayout keep(*header);
    // The lines overlap the strip's bottom edge by one pixel; they keep the
    // height Paginate counted, so each page holds the lines it was given.
    Rect lines = r;
    lines.top = static_cast<short>(r.top + headerHeight - 1);
    lines.bottom = static_cast<short>(r.bottom - 1);
    const long pageNumber = page.GetVPageNbr();
    const long first = GetFirstLineToPrint(pageNumber);
    // Laid out before the print, or else from this page's lines.
    const PaperLayout* held = PaperLayoutFor(static_cast<short>(r.right - r.left));
    std::vector<PrintedColumn> printed;
    if (!held)
        printed = MeasurePrintedColumns(*this, *header, *env, first, GetLastLineToPrint(pageNumber, lines, first));
    {
        // Lays the columns out for the paper; the lines below use that too.
        CPListHeaderPrintView strip(this, header, nullptr, nullptr, 0, r.left, r.top, r.right - r.left, headerHeight,
                                    12);
        strip.SetPaperLayout([&](short width) {
            if (!held) {
                FitColumnsToPaper(*header, printed, width);
                return;
            }
            CPListHeaderColumns& columns = header->GetColumns();
            for (unsigned int position = 1; position <= held->columns.size(); ++position)
                *static_cast<CPListHeaderItem*>(columns.ItemAddress(position)) = held->columns[position - 1];
        });
        const Rect stripRect{r.top, r.left, static_cast<short>(r.top + headerHeight), r.right};
        strip.PrintContents(doc, page, env, stripRect);
    }
    mPrintingFromLayout = held != nullptr;
    CPListView::PrintContents(doc, page, env, lines);
    mPrintingFromLayout = false;
    env->ClearGraphicMode();
    env->FrameRect(lines);
}

void CPListWithHeaderView::LayOutForPaper(short width, long first, long last, long mostRows)
{
    mPaperLayout.reset();
    CPListHeader* header = GetHeader();
    std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(1, 1);
    if (!header || !image || width <= 0)
        return;
    auto layout = std::make_unique<PaperLayout>();
    layout->width = width;
    for (unsigned int position = 1; position <= header->GetNbOfColumns(); ++position) {
        layout->ids.push_back(header->ColumnToId(position));
        layout->shown.push_back(header->ColumnIsVisible(position));
    }
    CPGraphicEnv& env = image->Environment();
    // The columns still short of room for their widest text.
    std::vector<CPListHeaderItem> narrow;
    {
        // The strip's own layout for that width first, as the print makes it.
        KeepColumnLayout keep(*header);
        header->CalculateColumns(width);
        // A column that layout hid for lack of room comes back at no width:
        // the fit gives it its room like any column short of it.
        CPListHeaderColumns& items = header->GetColumns();
        for (unsigned int position = 1; position <= header->GetNbOfColumns(); ++position) {
            auto* item = static_cast<CPListHeaderItem*>(items.ItemAddress(position));
            if (layout->shown[position - 1] && !item->visible) {
                item->visible = 1;
                item->width = 0;
            }
        }
        const std::vector<PrintedColumn> printed = MeasurePrintedColumns(*this, *header, env, first, last);
        FitColumnsToPaper(*header, printed, width);
        for (unsigned int position = 1; position <= header->GetNbOfColumns(); ++position) {
            CPListHeaderItem item;
            header->GetColumn(position, &item);
            layout->columns.push_back(item);
        }
        for (const PrintedColumn& column : printed)
            if (!column.fixed && column.need > layout->columns[column.position - 1].width)
                narrow.push_back(layout->columns[column.position - 1]);
    }
    // The rows of each line: its tallest wrapped text.
    layout->first = first;
    layout->rows.assign(static_cast<std::size_t>(std::max<long>(0, last - first + 1)), 1);
    TextStyleKeeper keep(env);
    for (long line = first; line <= last && !narrow.empty(); ++line) {
        BeforeDrawingLine(line);
        SetLineStyle(&env, line);
        long& rows = layout->rows[static_cast<std::size_t>(line - first)];
        for (const CPListHeaderItem& item : narrow) {
            unsigned char text[256] = {0};
            try {
                GetLineString(line, item.columnId, text);
            } catch (...) {
                continue;
            }
            const short room =
                static_cast<short>(CellRoom(item.width) - GetCellIndent(line, item.columnId) - kMeasureSlack);
            if (text[0] == 0 || CPIsFigureText(text) || env.GetStringWidth(text) <= room)
                continue;
            TextStyleKeeper lineStyle(env);
            ShrinkWordsToFit(env, text, room);
            rows = std::max<long>(rows, static_cast<long>(WrapText(env, text, room, mostRows).size()));
        }
    }
    mPaperLayout = std::move(layout);
}

long CPListWithHeaderView::GetPrintedRows(long line)
{
    // A page laid out one by one has lines of one row.
    if (!mPaperLayout || (IsPrinting() && !mPrintingFromLayout))
        return 1;
    const long index = line - mPaperLayout->first;
    if (index < 0 || index >= static_cast<long>(mPaperLayout->rows.size()))
        return 1;
    return mPaperLayout->rows[static_cast<std::size_t>(index)];
}

const CPListWithHeaderView::PaperLayout* CPListWithHeaderView::PaperLayoutFor(short width)
{
    CPListHeader* header = GetHeader();
    if (!mPaperLayout || !header || mPaperLayout->width != width ||
        mPaperLayout->ids.size() != header->GetNbOfColumns() ||
        mPaperLayout->columns.size() != header->GetNbOfColumns())
        return nullptr;
    for (unsigned int position = 1; position <= header->GetNbOfColumns(); ++position)
        if (mPaperLayout->ids[position - 1] != header->ColumnToId(position) ||
            mPaperLayout->shown[position - 1] != header->ColumnIsVisible(position))
            return nullptr;
    return mPaperLayout.get();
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
