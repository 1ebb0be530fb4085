/*
 * Implements the panes of a data viewer: list, column header, status line, corner menu and top
 * view. Each pane registers itself with the shared CPDataViewer when built and takes itself off
 * again when destroyed, so the viewer is where panes find one another. The list asks the viewer
 * for text, styles and click handling, and turns keys and double clicks into viewer commands.
 * Dragged text goes straight to and from the data provider. A platform drag runs through the same
 * drag methods as a classic one, with mPlatformDrag set for the length of the call.
 */
#include "framework/lists/CPDataViewerViews.h"

#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/lists/CPListKeys.h"
#include "framework/lists/CPListHeaderMenu.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPStream.h"

#include <algorithm>
#include <cstring>

namespace {

// String list holding the titles of the font and size submenus, items 4 and 5 in ClickInside.
constexpr short kViewerMenus = 276;
// String list for the status line: item 1 for up to one line, item 2 for more.
constexpr short kStatusTexts = 285;
constexpr short kBaselineOnBottom = 4;

// Changes the rectangle in place; negative amounts enlarge it. The casts are there because short
// arithmetic is done in int.
void InsetRect(Rect& r, short dh, short dv)
{
    r.left = static_cast<short>(r.left + dh);
    r.right = static_cast<short>(r.right - dh);
    r.top = static_cast<short>(r.top + dv);
    r.bottom = static_cast<short>(r.bottom - dv);
}

void OffsetRect(Rect& r, short dh, short dv)
{
    r.left = static_cast<short>(r.left + dh);
    r.right = static_cast<short>(r.right + dh);
    r.top = static_cast<short>(r.top + dv);
    r.bottom = static_cast<short>(r.bottom + dv);
}

}  // namespace

// --- List view --------------------------------------------------------------------------------------

CPDataViewerListView::CPDataViewerListView(CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                                           unsigned int id, long left, long top, long width, long height, long resizing,
                                           CPListHeader* header)
    : CPListWithHeaderView(window, parent, id, left, top, width, height, resizing, header), mViewer(viewer)
{
    // The viewer must outlive this view, since the destructor still calls it. While the base
    // constructor runs, the GetHeader and GetHeaderView overrides are not yet in effect, which is
    // why the base is given the header as an argument.
    mViewer.SetListView(this);
    mViewer.AddListener(this, false);
    DependUpon(&mViewer.GetLines());
    SetSelectionMode(false, false);
    SetCanDragLines(true);
    // The platform list starts a drag of the highlighted lines only when
    // they may move; a move is then refused by MoveLine unless sorted on
    // the position column.
    SetCanMoveSelection(true);
    SetDragItemsGrouped(true);
    SetDragIfSelected(true);
    SetColumnsSep(true);
    SetLinesSep(false);
    SetLinesListing(true);
    SetDrawFocusRing(false);
}

CPDataViewerListView::~CPDataViewerListView()
{
    // Another list view may have been registered since, so the entry is cleared only while it
    // still points here. The other panes do the same.
    if (mViewer.GetDataListView() == this)
        mViewer.SetListView(nullptr);
}

CPListHeader* CPDataViewerListView::GetHeader()
{
    return &mViewer.GetListHeader();
}

CPListHeaderView* CPDataViewerListView::GetHeaderView()
{
    return mViewer.GetHeaderView();
}

// Sets the line range and line height of the page about to be printed. The printing getters below
// return these values whatever page they are asked for, so this has to be called before a page is
// drawn.
void CPDataViewerListView::SetPageInfos(const CPDataViewerPageInfos& infos)
{
    mPageFirstLine = infos.firstLine;
    mPageLastLine = infos.lastLine;
    mPageLineHeight = infos.lineHeight;
}

long CPDataViewerListView::GetFirstLineToPrint(long)
{
    return mPageFirstLine;
}

long CPDataViewerListView::GetLastLineToPrint(long, Rect, long)
{
    return mPageLastLine;
}

short CPDataViewerListView::GetLineHeight()
{
    // Only printing uses the page's height; on screen the list's own line height stays in force.
    return IsPrinting() ? mPageLineHeight : CPListView::GetLineHeight();
}

void CPDataViewerListView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // The cast gives the address of the viewer's broadcaster part, the one a sender is known by.
    // Text and sort changes redraw the list, while other viewer messages are swallowed here and do
    // not reach the base.
    if (message == kCPDataViewerMessage && from == static_cast<CPBroadcaster*>(&mViewer)) {
        if (code == kCPDataViewerTextChanged || code == kCPDataViewerSortChanged)
            Refresh();
        return;
    }
    CPList::ListenTo(from, message, code, data);
}

void CPDataViewerListView::MoveLine(long from, long to)
{
    unsigned short primary = 0;
    bool ascending = false;
    mViewer.GetSortColumn(&primary, &ascending, nullptr, nullptr);
    CPDataViewerDataProvider* provider = mViewer.GetDataProvider();
    // A move rewrites the provider's own order, which matches the rows on screen only when the
    // list is sorted by ascending position. Under any other sort, row 3 could be any record, so
    // the move is refused with a beep.
    if (primary == kCPPositionColumnID && ascending && provider) {
        // MoveData takes 0-based positions, unlike the 1-based line indexes of most provider
        // calls, so from and to are passed on without adding 1.
        provider->MoveData(static_cast<short>(from), static_cast<short>(to));
        LinesChanged();
    } else {
        CPBeep();
    }
}

void CPDataViewerListView::SelectionChanged()
{
    // The base goes first so that the viewer, told next, finds the list's selection already up to
    // date.
    CPListView::SelectionChanged();
    mViewer.UserSelectionChanged();
}

// Must run before SetLineStyle for the same line: it stores the font and size used there, chosen
// for screen or print, and lets the viewer prepare the line before its text is asked for.
void CPDataViewerListView::BeforeDrawingLine(long line)
{
    mLineFont = mViewer.GetTextFont(IsPrinting());
    mLineSize = mViewer.GetTextSize(IsPrinting());
    mViewer.BeforeGettingLine(line);
}

void CPDataViewerListView::SetLineStyle(CPGraphicEnv* env, long line)
{
    // The order matters, as later styles override earlier ones: the list's defaults, then the
    // viewer's font and size, then whatever the viewer sets for this particular line.
    CPListWithHeaderView::SetLineStyle(env, line);
    env->SetTextStyle(mLineFont, mLineSize, 0, 1);
    // Line indexes start at 1, so a line of 0 keeps the general style and the viewer is not asked
    // about it.
    if (line > 0)
        mViewer.SetLineStyle(env, line);
}

void CPDataViewerListView::DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted)
{
    if (IsPrinting()) {
        // Printed lines are shifted down by 2 with their height unchanged.
        rect.top = static_cast<short>(rect.top + 2);
        rect.bottom = static_cast<short>(rect.bottom + 2);
    }
    try {
        CPListWithHeaderView::DrawLine(env, line, rect, highlighted);
    } catch (...) {
        // One line that cannot be drawn leaves the others drawn.
    }
}

void CPDataViewerListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect,
                                        CPListHeaderStyle style, bool highlighted)
{
    // Ordinary columns are drawn by the base; only the position column gets the numbered badge
    // below.
    if (static_cast<unsigned short>(column) != kCPPositionColumnID) {
        CPListWithHeaderView::DrawLineItem(env, line, column, rect, style, highlighted);
        return;
    }
    Rect r = rect;
    // The two steps together leave the top where it was and raise the bottom by 2. A cell with top
    // 20, bottom 36, left 10 and right 40 becomes top 20, bottom 34, left 12 and right 38.
    InsetRect(r, 2, 1);
    OffsetRect(r, 0, -1);
    unsigned short primary = 0;
    bool ascending = false;
    mViewer.GetSortColumn(&primary, &ascending, nullptr, nullptr);
    // The darker badge appears under the same condition MoveLine tests, so it shows when lines can
    // be reordered by dragging.
    env->SetForeColor(primary == kCPPositionColumnID && ascending ? kCPDarkGrayColor : kCPLightGrayColor);
    env->PaintRoundRect(r, 4);
    env->SetForeColor(kCPWhiteColor);
    unsigned char text[256] = {0};
    GetLineString(line, column, text);
    unsigned char number[32];
    // The text is read as a number and written out again, so the badge shows a plain integer
    // however the provider formatted it.
    CPLongToString(CPStringToLong(text), number);
    env->DrawJustifString(kCPHJustifCenter, r.left, r.right, static_cast<CPVJustif>(kBaselineOnBottom), r.top,
                          static_cast<short>(r.bottom - 4), number);
    env->ClearGraphicMode();
}

void CPDataViewerListView::GetLineString(long line, CPListHeaderColumnID column, unsigned char* text)
{
    // Sets the Pascal length byte to 0 first, so the caller gets an empty string if the viewer
    // writes nothing.
    text[0] = 0;
    mViewer.GetLineString(line, column, text);
}

void CPDataViewerListView::LineToTabCrStream(long line, CPTabCrStream& stream)
{
    // Writing a line as text happens outside a drawing pass, so the preparation that drawing would
    // have done is made here.
    BeforeDrawingLine(line);
    CPListWithHeaderView::LineToTabCrStream(line, stream);
}

bool CPDataViewerListView::ClickInLine(long row, Point where, bool doubleClick, short modifiers)
{
    if (!mViewer.ClickInLine(row + 1, where, doubleClick, modifiers) && doubleClick)
        mViewer.ModifyLines();
    // The count is read again because the handlers above may have removed lines. If row 4 of 5 was
    // clicked and one line went away, 4 < 4 fails and the base is not called with a row that no
    // longer exists.
    if (row < static_cast<long>(GetNbOfLines()))
        return CPListWithHeaderView::ClickInLine(row, where, doubleClick, modifiers);
    return false;
}

void CPDataViewerListView::LongClickInLine(long row, Point where)
{
    mViewer.LongClickInLine(row + 1, where);
}

bool CPDataViewerListView::ClickInLineItem(long row, CPListHeaderColumnID column, Point where, bool doubleClick,
                                           short modifiers)
{
    return mViewer.ClickInLineItem(row + 1, column, where, doubleClick, modifiers);
}

void CPDataViewerListView::LongClickInLineItem(long row, CPListHeaderColumnID column, Point where)
{
    mViewer.LongClickInLineItem(row + 1, column, where);
}

// Codes 13 and 3 run the modify command and clear keys the delete command, through the viewer
// rather than the provider. They count as handled whatever the command did; other keys are left to
// the caller.
bool CPDataViewerListView::HandleKeyDown(unsigned char key, short modifiers)
{
    if (key == 13 || key == 3) {
        mViewer.ExecuteCommand(kCPDataModifyCommand);
        return true;
    }
    if (CPListIsClearKey(key)) {
        mViewer.ExecuteCommand(kCPDataDeleteCommand);
        return true;
    }
    (void)modifiers;
    return false;
}

void CPDataViewerListView::SelectionDraggedToTrash()
{
    mViewer.ExecuteCommand(kCPDataDeleteCommand);
}

// --- Drags ------------------------------------------------------------------------------------------

void CPDataViewerListView::FillDragData(OpaqueDragRef* drag, void* item, CPArray_T<short>&)
{
    CPDataViewerDataProvider* provider = mViewer.GetDataProvider();
    if (!provider)
        return;
    // The lines come from the viewer's selection, not from the row array passed in, which is why
    // FillPlatformDrag can pass an empty one.
    CPArray_T<unsigned int> lines(16);
    mViewer.GetUserSelection(lines);
    CPHandleStream stream(true, true);
    // The final false leaves out the line of property names, so the dragged text holds records
    // only.
    provider->ExportToStream(lines, kCPTextDataType, stream, false);
    AddDragData(drag, item, kCPTextDataType, stream, false);
}

// Decides only whether a drop would be taken, without importing anything. Text in the drag is
// enough, even if it is empty, since the size is not looked at; otherwise the dropped file must be
// of type 'TEXT'.
bool CPDataViewerListView::AcceptDrop(OpaqueDragRef* drag, void* item)
{
    CPDataViewerDataProvider* provider = mViewer.GetDataProvider();
    if (!provider || !provider->CanPasteData())
        return false;
    unsigned int size = 0;
    unsigned int type = 0;
    if (GetDropItemDataSize(drag, item, kCPTextDataType, &size))
        return true;
    return GetDropFileTypes(drag, item, nullptr, &type) && type == kCPTextDataType;
}

// Tries the drag's text first and a dropped text file second. True means the data was handed to
// the provider, not that records were added: the structure provider reports import failures itself
// instead of throwing.
bool CPDataViewerListView::Drop(OpaqueDragRef* drag, void* item, bool, bool, bool)
{
    CPDataViewerDataProvider* provider = mViewer.GetDataProvider();
    if (!provider || !provider->CanPasteData())
        return false;
    {
        CPHandleStream stream(true, true);
        if (GetDropItemData(drag, item, kCPTextDataType, stream)) {
            // Back to the start after filling, so that the import reads from the first byte.
            stream.SetMarker(0, kCPFromStart);
            provider->ImportFromStream(stream, kCPTextDataType);
            return true;
        }
    }
    CPFileSpec file;
    if (GetDropFile(drag, item, &file)) {
        bool text = false;
        {
            // The inner block ends this stream before ImportData reads the same file.
            CPFileStream stream(file);
            text = stream.IsTextFile();
        }
        if (text) {
            provider->ImportData(file);
            return true;
        }
    }
    return false;
}

// Tells the two kinds of drag apart. Only the item set by one of the three platform entry points
// below gives a result; for any other item, null included, the drag methods fall back to the base.
CPListDragData* CPDataViewerListView::PlatformData(void* item) const
{
    return item != nullptr && item == mPlatformDrag ? mPlatformDrag : nullptr;
}

bool CPDataViewerListView::AcceptPlatformDrop(CPListDragData& data)
{
    // The pointer is borrowed for this call only and reset on each way out, so a later classic
    // drag cannot be mistaken for this one.
    mPlatformDrag = &data;
    bool accepted = false;
    try {
        accepted = AcceptDrop(nullptr, &data);
    } catch (...) {
        // An error while testing the drag counts as a refusal, unlike in DropFromPlatform and
        // FillPlatformDrag, which reset the pointer and pass the error on.
        accepted = false;
    }
    mPlatformDrag = nullptr;
    return accepted;
}

bool CPDataViewerListView::DropFromPlatform(CPListDragData& data)
{
    mPlatformDrag = &data;
    bool dropped = false;
    try {
        dropped = Drop(nullptr, &data, false, false, false);
    } catch (...) {
        mPlatformDrag = nullptr;
        throw;
    }
    mPlatformDrag = nullptr;
    return dropped;
}

void CPDataViewerListView::FillPlatformDrag(CPListDragData& data)
{
    mPlatformDrag = &data;
    CPArray_T<short> rows(1);
    try {
        FillDragData(nullptr, &data, rows);
    } catch (...) {
        mPlatformDrag = nullptr;
        throw;
    }
    mPlatformDrag = nullptr;
}

void CPDataViewerListView::AddDragData(OpaqueDragRef* drag, void* item, unsigned int type, unsigned int size,
                                       void* data, bool flag)
{
    CPListDragData* platform = PlatformData(item);
    if (!platform) {
        CPListWithHeaderView::AddDragData(drag, item, type, size, data, flag);
        return;
    }
    // Platform drags carry text only; data of another type is dropped without an error. The
    // explicit size keeps any zero bytes in the text.
    if (type == kCPTextDataType) {
        platform->hasText = true;
        platform->text.assign(static_cast<const char*>(data), size);
    }
}

bool CPDataViewerListView::GetDropItemDataSize(OpaqueDragRef* drag, void* item, unsigned int type, unsigned int* size)
{
    CPListDragData* platform = PlatformData(item);
    if (!platform)
        return CPListWithHeaderView::GetDropItemDataSize(drag, item, type, size);
    // Having text is what counts, not its length: empty text answers true with size 0. The size
    // pointer may be null.
    if (type != kCPTextDataType || !platform->hasText)
        return false;
    if (size)
        *size = static_cast<unsigned int>(platform->text.size());
    return true;
}

bool CPDataViewerListView::GetDropItemData(OpaqueDragRef* drag, void* item, unsigned int type, unsigned int size,
                                           void* data)
{
    CPListDragData* platform = PlatformData(item);
    if (!platform)
        return CPListWithHeaderView::GetDropItemData(drag, item, type, size, data);
    // The size must be exactly the one GetDropItemDataSize reports. With 12 bytes of text, asking
    // for 10 fails and copies nothing.
    if (type != kCPTextDataType || !platform->hasText || size != platform->text.size())
        return false;
    // With nothing to copy, memcpy is skipped, so data may be null when the size is 0.
    if (size > 0)
        std::memcpy(data, platform->text.data(), size);
    return true;
}

bool CPDataViewerListView::GetDropFileTypes(OpaqueDragRef* drag, void* item, unsigned int* creator,
                                            unsigned int* fileType)
{
    CPListDragData* platform = PlatformData(item);
    if (!platform)
        return CPListWithHeaderView::GetDropFileTypes(drag, item, creator, fileType);
    // Only the first file of a drag is examined, and GetDropFile hands over that same one, so
    // further files are ignored.
    if (platform->files.empty())
        return false;
    // Files here rarely carry a type code: a name ending ".txt" counts as
    // a text file too.
    CPFileStream stream(platform->files.front());
    // Whatever IsTextFile recognises is reported as 'TEXT', which lets AcceptDrop compare a single
    // type.
    const unsigned int type = stream.IsTextFile() ? kCPTextDataType : stream.GetFileType(true);
    if (fileType)
        *fileType = type;
    if (creator)
        *creator = stream.GetFileCreator();
    return true;
}

bool CPDataViewerListView::GetDropFile(OpaqueDragRef* drag, void* item, CPFileSpec* file)
{
    CPListDragData* platform = PlatformData(item);
    if (!platform)
        return CPListWithHeaderView::GetDropFile(drag, item, file);
    if (platform->files.empty())
        return false;
    if (file)
        *file = platform->files.front();
    return true;
}

// --- Corner view ------------------------------------------------------------------------------------

CPDataViewerDisplayView::CPDataViewerDisplayView(CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                                                 unsigned int id, long left, long top, long width, long height,
                                                 long resizing)
    : CPListWithHeaderDisplayView(viewer.GetListView(), window, parent, id, left, top, width, height, resizing),
      mViewer(viewer)
{
    mViewer.SetCornerView(this);
}

CPDataViewerDisplayView::~CPDataViewerDisplayView()
{
    if (mViewer.GetCornerView() == this)
        mViewer.SetCornerView(nullptr);
}

void CPDataViewerDisplayView::DrawContents(CPGraphicEnv* env, Rect frame, Rect)
{
    // Pascal string: \x11 is the length, 17. The escape ends at the 'l' because that is not a hex
    // digit; a name starting with a to f or a digit would be read as part of it, and a new name
    // needs a new length.
    const unsigned char name[] = "\x11list_display.tiff";
    env->DrawPicture(name, frame);
}

bool CPDataViewerDisplayView::ClickInside(CPGraphicEnv*, Point, short, short, short)
{
    CPMenu menu(false);
    CPListHeader& header = mViewer.GetListHeader();
    // Keeps the header position behind each column item, in menu order, so that the choice can be
    // mapped back to a column.
    const std::vector<unsigned int> positions = AddHeaderColumnItems(menu, header);
    // The submenus are set to the viewer's current screen font and size before they are attached,
    // so they open on the values in use.
    mFonts.SetTextFont(mViewer.GetTextFont(false));
    mSizes.SetTextSize(mViewer.GetTextSize(false));
    menu.AddSeparator(false);
    unsigned char title[256];
    menu.AddSubMenuItem(CPStrGet(kViewerMenus, 4, title), true, mFonts);
    menu.AddSubMenuItem(CPStrGet(kViewerMenus, 5, title), true, mSizes);
    SetupHeaderMenuManager(&menu, nullptr, nullptr);
    // Point holds the vertical value first, so the menu opens near the bottom left corner of the
    // view.
    Point where{static_cast<short>(GetHeight() - 1), 1};
    short menuTag = 0;
    short subItem = 0;
    const short k = menu.ChooseItem(1, *this, where, &menuTag, &subItem);
    HandleMenuChoice(k, menuTag, subItem, positions);
    return false;
}

// Decodes a 1-based item number from the layout built in ClickInside: n columns, a separator, the
// font and size submenus, then the header menu's items. With n = 5, items 1 to 5 are columns, 7
// and 8 the submenus, and item 9 becomes 9 - 5 - 3 = 1 for the header menu. Adding an item to the
// menu means changing the 3 in both places.
void CPDataViewerDisplayView::HandleMenuChoice(short k, short menuTag, short subItem,
                                               const std::vector<unsigned int>& positions)
{
    if (k <= 0)
        return;
    CPListHeader& header = mViewer.GetListHeader();
    const auto n = static_cast<short>(positions.size());
    if (k <= n) {
        // Item 3 reads positions[2]. The column's present visibility is then fetched and reversed.
        const unsigned int position = positions[static_cast<std::size_t>(k - 1)];
        CPListHeaderColumnID id = 0;
        bool visible = false;
        unsigned char caption[256];
        if (header.GetColumn(position, &id, &visible, caption))
            header.ShowColumn(position, !visible);
        return;
    }
    if (k <= n + 3) {
        // The submenu is recognised by its menu tag, not by k; a tag matching neither one changes
        // nothing.
        if (menuTag == kCPTextFontsMenuID) {
            unsigned char name[256] = {0};
            mViewer.SetTextFont(mFonts.GetTextFont(subItem, name));
        } else if (menuTag == kCPTextSizesMenuID) {
            mViewer.SetTextSize(mSizes.GetTextSize(subItem));
        }
        return;
    }
    bool reset = false;
    if (HandleHeaderMenuChoice(header, nullptr, nullptr, static_cast<short>(k - n - 3), nullptr, &reset, nullptr)) {
        if (reset)
            header.ClearColumns();
        else
            header.CheckColumns();
    }
}

// --- Status line ------------------------------------------------------------------------------------

CPDataViewerBottomView::CPDataViewerBottomView(CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                                               unsigned int id, long left, long top, long width, long height,
                                               long resizing)
    : CPView(window, parent, id, left, top, width, height, resizing), mViewer(viewer)
{
    mViewer.AddListener(this, false);
    mViewer.SetBottomView(this);
}

CPDataViewerBottomView::~CPDataViewerBottomView()
{
    if (mViewer.GetBottomView() == this)
        mViewer.SetBottomView(nullptr);
}

unsigned char* CPDataViewerBottomView::GetStatusText(unsigned char* text)
{
    CPListWithHeaderView* list = mViewer.GetListView();
    // Without a list view the status reads as zero lines.
    const long n = list ? static_cast<long>(list->GetNbOfLines()) : 0;
    CPArray_T<unsigned int> selection(16);
    mViewer.GetUserSelection(selection);
    const auto k = static_cast<long>(selection.GetNumItems());
    // Zero lines share the text for one. With 12 lines and 3 selected, item 2 is used, with 12 as
    // its first variable and 3 as its second.
    CPStrGet(kStatusTexts, n <= 1 ? 1 : 2, text);
    unsigned char number[32];
    // The number buffer serves both values, so the first must be inserted before the second is
    // formatted.
    CPStrInsertVar(text, 1, CPLongToString(static_cast<std::int32_t>(n), number));
    CPStrInsertVar(text, 2, CPLongToString(static_cast<std::int32_t>(k), number));
    return text;
}

void CPDataViewerBottomView::DrawContents(CPGraphicEnv* env, Rect frame, Rect)
{
    unsigned char text[256];
    GetStatusText(text);
    env->ClearGraphicMode();
    env->SetTextStyle(0, 10, 0, 1);
    env->SetForeColor(kCPBlackColor);
    env->DrawLeftString(static_cast<short>(frame.left + 6), static_cast<short>(frame.top + 14), text);
}

// --- Header view and top view ----------------------------------------------------------------------

CPDataViewerHeaderView::CPDataViewerHeaderView(CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                                               unsigned int id, long left, long top, long width, long height,
                                               long resizing)
    : CPListHeaderView(&viewer.GetListHeader(), window, parent, id, left, top, width, height, resizing), mViewer(viewer)
{
    mViewer.SetHeaderView(this);
    mViewer.AddListener(this, false);
}

CPDataViewerHeaderView::~CPDataViewerHeaderView()
{
    if (mViewer.GetHeaderView() == this)
        mViewer.SetHeaderView(nullptr);
}

void CPDataViewerHeaderView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kCPDataViewerMessage && from == static_cast<CPBroadcaster*>(&mViewer)) {
        // Column titles use the viewer's font and show the sort, so both kinds of change need a
        // redraw. Messages from other senders go to the base.
        if (code == kCPDataViewerTextChanged || code == kCPDataViewerSortChanged)
            Refresh();
        return;
    }
    CPListHeaderView::ListenTo(from, message, code, data);
}

CPListView* CPDataViewerHeaderView::GetListView()
{
    return mViewer.GetListView();
}

void CPDataViewerHeaderView::SetColumnStyle(CPGraphicEnv* env, unsigned int, CPListHeaderColumnID, const unsigned char*,
                                            CPListHeaderStyle, short, bool)
{
    env->SetForeColor(kCPBlackColor);
    unsigned short size = mViewer.GetTextSize(IsPrinting());
    if (!IsPrinting())
        size = std::min<unsigned short>(size, 12);
    env->SetTextStyle(mViewer.GetTextFont(IsPrinting()), size, 0, 1);
}

void CPDataViewerHeaderView::DrawColumn(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id,
                                        const unsigned char* title, CPListHeaderStyle style, short sortLevel,
                                        bool ascending, Rect rect)
{
    CPListHeaderView::DrawColumn(env, position, id, title, style, sortLevel, ascending, rect);
}

CPDataViewerTopView::CPDataViewerTopView(CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent, unsigned int id,
                                         long left, long top, long width, long height, long resizing)
    : CPWindowHeaderView(window, parent, id, left, top, width, height, resizing), mViewer(viewer)
{
    mViewer.SetTopView(this);
}

CPDataViewerTopView::~CPDataViewerTopView()
{
    // As with the other panes, a top view registered later is left in place.
    if (mViewer.GetTopView() == this)
        mViewer.SetTopView(nullptr);
}
