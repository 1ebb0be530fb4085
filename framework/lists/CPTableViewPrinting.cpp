// The table view's pages: the table cut into blocks of whole rows and whole
// columns, each printed with the corner and its parts of the two headers.

#include <climits>
#include <cstdint>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/drawing/CPPrint.h"
#include "framework/lists/CPTableCellsView.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableView.h"

namespace {

// A run of whole entries that fits the room of a page.
struct Run {
    int first = 1;
    int count = 0;
    std::int64_t size = 0;
};

// Cuts entries 1 to `count` into runs that fit `room`: an entry that does
// not fit the room left starts a run of its own, and one larger than the
// whole room is a run by itself (printed cut). No run is ever empty, except
// the single run of no entry at all.
template <class SizeOf>
std::vector<Run> CutIntoRuns(int count, std::int64_t room, SizeOf sizeOf)
{
    std::vector<Run> runs;
    Run run;
    for (int i = 1; i <= count; ++i) {
        const std::int64_t size = sizeOf(i);
        if (run.count > 0 && run.size + size > room) {
            runs.push_back(run);
            run = Run{i, 0, 0};
        }
        ++run.count;
        run.size += size;
    }
    if (run.count > 0 || runs.empty())
        runs.push_back(run);
    return runs;
}

const unsigned char kTooManyPages[] = "\x33Le tableau demande trop de pages pour \x90tre imprim\x8E.";

int ClampInt(std::int64_t value)
{
    return static_cast<int>(std::min<std::int64_t>(value, INT_MAX));
}

}  // namespace

CPTableViewPrintInfos CPTableView::GetPrintInfos(int page) const
{
    CPTableViewPrintInfos infos;
    mPrintInfos.GetArrayItem(static_cast<unsigned int>(page < 0 ? 0 : page), &infos);
    return infos;
}

void CPTableView::Paginate(Rect pageRect, short* hPages, short* vPages, bool* horizontalFirst)
{
    const std::int64_t pageWidth = std::int64_t(pageRect.right) - pageRect.left;
    const std::int64_t pageHeight = std::int64_t(pageRect.bottom) - pageRect.top;
    const std::int64_t rowRoom = pageHeight - GetHeaderSize(kCPTableColumnHeaderKind);
    const std::int64_t columnRoom = pageWidth - GetHeaderSize(kCPTableRowHeaderKind);

    const std::vector<Run> bands = CutIntoRuns(GetNbOfRows(), rowRoom, [this](int row) { return GetCellHeight(row); });
    const std::vector<Run> blocks =
        CutIntoRuns(GetNbOfColumns(), columnRoom, [this](int column) { return GetCellWidth(column); });
    // Page counts are 16-bit; a table that needs more is refused rather than
    // printed in part.
    if (bands.size() > std::size_t(SHRT_MAX) || blocks.size() > std::size_t(SHRT_MAX) ||
        bands.size() * blocks.size() > std::size_t(SHRT_MAX))
        throw CPException(kTooManyPages);

    mPrintInfos.Clear();
    for (const Run& band : bands) {
        for (const Run& block : blocks) {
            CPTableViewPrintInfos page;
            page.fFirstColumn = block.first;
            page.fFirstRow = band.first;
            page.fNbOfColumns = block.count;
            page.fNbOfRows = band.count;
            page.fWidth = ClampInt(block.size);
            page.fHeight = ClampInt(band.size);
            mPrintInfos.AddItem(page);
        }
    }
    *hPages = static_cast<short>(blocks.size());
    *vPages = static_cast<short>(bands.size());
    *horizontalFirst = true;
}

void CPTableView::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    const int number = page.GetPageNbr();
    if (number < 1 || number > GetNbOfPrintPages())
        return;
    mCurrentPrintInfos = GetPrintInfos(number);

    short cornerWidth = 0, cornerHeight = 0;
    if (mTopLeftView)
        mTopLeftView->GetSize(&cornerWidth, &cornerHeight);
    const short top = rect.top, left = rect.left, bottom = rect.bottom, right = rect.right;
    const short cellsTop = static_cast<short>(top + cornerHeight);
    const short cellsLeft = static_cast<short>(left + cornerWidth);
    if (mTopLeftView)
        mTopLeftView->Print(doc, page, env, Rect{top, left, cellsTop, cellsLeft});
    if (mColumnHeaderView)
        mColumnHeaderView->Print(doc, page, env,
                                 Rect{top, cellsLeft, static_cast<short>(top + mColumnHeaderView->GetHeight()), right});
    if (mRowHeaderView)
        mRowHeaderView->Print(doc, page, env,
                              Rect{cellsTop, left, bottom, static_cast<short>(left + mRowHeaderView->GetWidth())});
    if (mCellsView)
        mCellsView->Print(doc, page, env, Rect{cellsTop, cellsLeft, bottom, right});
}
