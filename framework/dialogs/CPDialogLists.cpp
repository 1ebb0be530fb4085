/*
 * Turns dialog list calls into operations on the platform list, which holds the rows and the
 * selection. The base class handles navigation, selection, moving and drawing; the text list adds
 * Pascal strings and type-to-select on top of it. The resource set list overrides GetStringRow, so
 * searching and drawing use the set's names, while its own rows store just marks. Its rows must
 * stay parallel to the set's index order, which ListenTo maintains from the set's broadcasts.
 * Without a platform list, queries answer empty values and changes do nothing.
 */
#include "framework/dialogs/CPDialogLists.h"

#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogKeys.h"
#include "framework/dialogs/CPDialogListHost.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/SystemFeedback.h"
#include "system/TickCount.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Keys typed within this many ticks of the last one extend the prefix.
constexpr std::uint32_t kTypingWindow = 60;
// The byte a marked row of a resource-set list holds.
constexpr unsigned char kMarkByte = 0xA5;
constexpr RGBColor kCPRedColor{65535, 0, 0};

// These are the keys the text list hands to the base class. A key that the base switch handles but
// this test omits would be taken as typed text instead.
bool IsNavigationKey(unsigned char key)
{
    return key == kCPKeyHome || key == kCPKeyEnd || key == kCPKeyPageUp || key == kCPKeyPageDown ||
           key == kCPKeyUpArrow || key == kCPKeyDownArrow;
}

}  // namespace

// CPDialogListItem ------------------------------------------------------------

CPDialogListItem::CPDialogListItem(CPDialog* dialog, short item, unsigned short, unsigned short, bool, bool, bool,
                                   bool focus)
    : CPDialogCustomItem(dialog, item)
{
    SetCanGetFocus(true);
    SetSelectionMode(1);
    if (focus && dialog != nullptr)
        dialog->SetFocusItem(item);
}

CPDialogListHost* CPDialogListItem::GetList() const
{
    // The list is looked up on each call and not cached, so callers must test the result for null
    // every time.
    CPDialogItemHost* object = GetCocoaDialogItem();
    return object ? object->AsList() : nullptr;
}

void CPDialogListItem::SetRect(const Rect& r)
{
    CPDialogItem::SetRect(r);
}

void CPDialogListItem::Activate(bool active)
{
    CPDialogItem::Activate(active);
}

void CPDialogListItem::HandleKeyDown(unsigned char key, short modifiers)
{
    // Command-A is consumed in single selection too, where it changes nothing. Other Command
    // combinations go on to the switch, so Command with an arrow still navigates.
    if ((modifiers & kModifierCommand) != 0 && (key == 'a' || key == 'A')) {
        if (GetSelectionMode() == 0)
            SelectAll();
        return;
    }
    const std::int64_t n = GetNbOfRows();
    std::int64_t first = 0;
    // Movement starts from the first selected row, even when several are selected, and
    // SelectOneRow then reduces the selection to one row.
    const bool selected = GetFirstSelectedRow(&first);
    if (!selected)
        first = 0;
    switch (key) {
        case kCPKeyHome: SelectOneRow(n > 0 ? 0 : -1); break;
        case kCPKeyEnd: SelectOneRow(n - 1); break;
        case kCPKeyPageUp: SelectOneRow(n > 0 ? std::max<std::int64_t>(0, first - 10) : -1); break;
        // Paging moves ten rows and stops at the ends: with 25 rows and row 18 selected, min(24,
        // 28) gives 24. In an empty list n - 1 is -1, which just clears the selection.
        case kCPKeyPageDown: SelectOneRow(std::min(n - 1, first + 10)); break;
        case kCPKeyUpArrow:
            // Without a selection the arrows do nothing, unlike the paging keys, which then count
            // from row 0.
            if (selected && first > 0)
                SelectOneRow(first - 1);
            break;
        case kCPKeyDownArrow:
            if (selected && first < n - 1)
                SelectOneRow(first + 1);
            break;
        default: break;
    }
}

bool CPDialogListItem::HandleMouseDown()
{
    CPDialogHost* host = GetCocoaDialogController();
    if (host == nullptr || !host->DoubleClick())
        return false;
    std::int64_t r = 0;
    // The double click applies to the first selected row, not to a row worked out from the mouse
    // position.
    if (!GetFirstSelectedRow(&r))
        return false;
    return DoubleClick(r);
}

void CPDialogListItem::MouseWheel(Point, bool enabled, long delta, short)
{
    if (enabled)
        Scroll(-delta);
}

void CPDialogListItem::SingleClick(std::int64_t r)
{
    // Toggling goes through the virtual RowIsMarked and MarkRow, whose base versions store
    // nothing, so a list with marks must override both.
    if (mMarks && r >= 0)
        MarkRow(r, !RowIsMarked(r));
}

bool CPDialogListItem::DoubleClick(std::int64_t)
{
    return mQuitOnDoubleClick;
}

void CPDialogListItem::RefreshCell(std::int64_t r)
{
    if (CPDialogListHost* list = GetList())
        list->RefreshRow(r);
}

bool CPDialogListItem::FindClickCell(Point, short* cell)
{
    *cell = 0;
    return false;
}

void CPDialogListItem::EndMovingCells()
{
    Refresh();
}

void CPDialogListItem::MoveCellsTo(std::int64_t target)
{
    StartMovingCells();
    // The rows are taken by their indexes before any move, whatever the
    // platform list does with its selection while rows go out and in;
    // `moved` counts the rows above the target already taken out.
    std::vector<std::int64_t> rows;
    std::int64_t r = 0;
    for (bool found = GetFirstSelectedRow(&r); found; found = GetNextSelectedRow(&r))
        rows.push_back(r);
    // The selection is dropped before the first move because its indexes would soon stand for
    // other rows.
    ClearSelection();
    std::int64_t d = target;
    std::int64_t moved = 0;
    for (const std::int64_t current : rows) {
        if (current < d) {
            // A row from above the target leaves a gap, so it goes in at d - 1, and later rows
            // from above have shifted up by `moved`. For rows 1 and 4 of A B C D E with target 3,
            // MoveCell(1, 2) gives A C B D E, then MoveCell(4, 3) gives A C B E D.
            MoveCell(current - moved, d - 1);
            ++moved;
        } else if (current > d) {
            MoveCell(current, d);
            // Each row brought up from below pushes the insertion point down by one, which keeps
            // the moved rows in order: rows 4 and 5 with target 2 go to 2 and 3.
            ++d;
        }
    }
    EndMovingCells();
}

void CPDialogListItem::SetSelectionMode(signed char mode)
{
    CPDialogListHost* list = GetList();
    if (list == nullptr)
        return;
    list->SetAllowsMultipleSelection(mode == 0);
    std::int64_t first = 0;
    // Mode 1 keeps just the first selected row and scrolls to it. Other non-zero modes switch the
    // table to single selection without this step.
    if (mode == 1 && GetFirstSelectedRow(&first)) {
        SelectOneRow(first);
        ShowSelection();
    }
}

signed char CPDialogListItem::GetSelectionMode() const
{
    const CPDialogListHost* list = GetList();
    return list != nullptr && list->AllowsMultipleSelection() ? 0 : 1;
}

bool CPDialogListItem::IsSelected(std::int64_t r) const
{
    const CPDialogListHost* list = GetList();
    return list != nullptr && list->IsRowSelected(r);
}

void CPDialogListItem::SelectRow(std::int64_t r, bool on)
{
    CPDialogListHost* list = GetList();
    // Selection by row is range-checked here, so SelectOneRow may be given a row past the end and
    // merely clears. The row store calls further down pass r on unchecked, and their callers must
    // keep it in range.
    if (list == nullptr || r < 0 || r >= list->Count())
        return;
    if (on)
        list->SelectRow(r);
    else
        list->DeselectRow(r);
}

void CPDialogListItem::SelectOneRow(std::int64_t r)
{
    // Clearing first is needed in multiple selection, where SelectRow adds to the rows already
    // selected.
    ClearSelection();
    if (r >= 0)
        SelectRow(r, true);
    ShowSelection();
}

void CPDialogListItem::ShowSelection()
{
    CPDialogListHost* list = GetList();
    std::int64_t first = 0;
    if (list != nullptr && GetFirstSelectedRow(&first))
        list->ScrollRowToVisible(first);
}

void CPDialogListItem::ClearSelection()
{
    if (CPDialogListHost* list = GetList())
        list->DeselectAll();
}

void CPDialogListItem::SelectAll()
{
    if (CPDialogListHost* list = GetList())
        list->SelectAll();
}

bool CPDialogListItem::GetFirstSelectedRow(std::int64_t* r) const
{
    const CPDialogListHost* list = GetList();
    const std::int64_t first = list ? list->FirstSelectedRow() : -1;
    // On failure *r keeps its old value, so callers must look at the result before using it.
    if (first < 0)
        return false;
    *r = first;
    return true;
}

bool CPDialogListItem::GetNextSelectedRow(std::int64_t* r) const
{
    const CPDialogListHost* list = GetList();
    // *r is both the starting point and the answer, which lets a loop pass the same variable from
    // GetFirstSelectedRow onwards.
    const std::int64_t next = list ? list->NextSelectedRow(*r) : -1;
    if (next < 0)
        return false;
    *r = next;
    return true;
}

std::int64_t CPDialogListItem::GetNbOfRows() const
{
    const CPDialogListHost* list = GetList();
    return list ? list->Count() : 0;
}

std::int64_t CPDialogListItem::AddRow(const void* bytes, unsigned int size)
{
    if (CPDialogListHost* list = GetList())
        list->AddRow(CPDialogListRow::Bytes(bytes, size));
    // The answer is -1 when there is no list; after adding a third row it is 2.
    return GetNbOfRows() - 1;
}

std::int64_t CPDialogListItem::AddRows(std::int64_t n)
{
    if (CPDialogListHost* list = GetList(); list != nullptr && n > 0)
        list->AddRows(n);
    return GetNbOfRows() - 1;
}

std::int64_t CPDialogListItem::InsertRow(std::int64_t r, const void* bytes, unsigned int size)
{
    if (CPDialogListHost* list = GetList())
        list->InsertRow(CPDialogListRow::Bytes(bytes, size), r);
    return r;
}

void CPDialogListItem::RemoveRow(std::int64_t r)
{
    if (CPDialogListHost* list = GetList())
        list->DeleteRow(r);
}

void CPDialogListItem::RemoveRows()
{
    if (CPDialogListHost* list = GetList())
        list->DeleteAllRows();
}

void CPDialogListItem::SetRow(std::int64_t r, const void* bytes, unsigned int size)
{
    if (CPDialogListHost* list = GetList())
        list->SetRow(CPDialogListRow::Bytes(bytes, size), r);
}

std::size_t CPDialogListItem::GetRow(std::int64_t r, void* buffer, unsigned int size) const
{
    const CPDialogListHost* list = GetList();
    if (list == nullptr)
        return 0;
    // A text row is converted to UTF-8 first, so its length can exceed its number of Mac Roman
    // characters. The full length is returned even when the copy is cut to `size`, and a null
    // buffer just measures.
    const std::string bytes = list->GetRow(r).StoredBytes();
    if (buffer != nullptr)
        std::memcpy(buffer, bytes.data(), std::min<std::size_t>(bytes.size(), size));
    return bytes.size();
}

void CPDialogListItem::SetCellHeight(short)
{
    if (CPDialogListHost* list = GetList())
        list->RefreshRows();
}

void CPDialogListItem::DrawMark(CPGraphicEnv* env, std::int64_t, Rect* rect, bool marked)
{
    const short h = GetCellHeight();
    const short cy = static_cast<short>((rect->top + rect->bottom) / 2);
    const short left = rect->left;
    const short cx = static_cast<short>(left + h / 2);
    // The caller's rectangle loses its left h pixels, so that text drawn afterwards clears the
    // mark. If an override gives a height of 12, the box runs from left + 3 to left + 9 and the
    // text area starts at left + 12.
    rect->left = static_cast<short>(rect->left + h);
    env->ClearDrawingMode();
    env->SetForeColor(k3DDarkSideColor);
    env->FrameRect(Rect{static_cast<short>(cy - 3), static_cast<short>(cx - 3), static_cast<short>(cy + 3),
                        static_cast<short>(cx + 3)});
    if (marked) {
        env->SetForeColor(kCPRedColor);
        // The tick is drawn forwards, then back again one pixel higher, which thickens it: the
        // five steps add up to (0, -1).
        env->MoveTo(static_cast<short>(left + 3), cy);
        env->Line(2, 2);
        env->Line(5, -5);
        env->Line(0, -1);
        env->Line(-5, 5);
        env->Line(-2, -2);
    }
    env->SetForeColor(kCPBlackColor);
}

void CPDialogListItem::DrawLine(CPGraphicEnv* env, std::int64_t, Rect rect, bool hilite)
{
    if (hilite)
        env->HiliteRect(rect);
}

void CPDialogListItem::DrawMovableLine(CPGraphicEnv* env, std::int64_t r, Rect& rect, bool hilite)
{
    const short h = GetCellHeight();
    env->ClearGraphicMode();
    env->SetForeColor(kCPWhiteColor);
    env->PaintRect(rect);
    Rect grip = rect;
    grip.right = static_cast<short>(grip.left + 12);
    // The grip takes 12 pixels from the caller's rectangle, which is passed by reference and stays
    // narrowed after the call.
    rect.left = static_cast<short>(rect.left + 12);
    if (CPImpCanUseColors(env))
        env->SetForeColor(RGBColor{40000, 40000, 40000});
    // The first three lines close a small triangle at the starting point, the fourth is the shaft,
    // and the last three close a second triangle at its lower end.
    env->MoveTo(static_cast<short>((grip.left + grip.right) / 2), static_cast<short>(grip.top + 3));
    env->Line(-2, 2);
    env->Line(4, 0);
    env->Line(-2, -2);
    env->Line(0, static_cast<short>(h - 6));
    env->Line(-2, -2);
    env->Line(4, 0);
    env->Line(-2, 2);
    // The qualified call avoids the override, so the grip is just highlighted and gets no row
    // text. The next call is virtual and draws the row itself.
    CPDialogListItem::DrawLine(env, r, grip, hilite);
    DrawLine(env, r, rect, hilite);
}

void CPDialogListItem::HiliteLine(CPGraphicEnv* env, std::int64_t, Rect rect, bool)
{
    env->HiliteRect(rect);
}

void CPDialogListItem::DrawInsertTarget(CPGraphicEnv* env, std::int64_t, bool, bool, short)
{
    env->ClearGraphicMode();
}

// CPDialogTextListItem ----------------------------------------------------------

CPDialogTextListItem::CPDialogTextListItem(CPDialog* dialog, short item, unsigned short a, unsigned short b, bool c,
                                           bool d, bool e, bool focus)
    : CPDialogListItem(dialog, item, a, b, c, d, e, focus)
{
    SetCellHeight(18);
}

void CPDialogTextListItem::SetStartupKeyDown(char key, short modifiers)
{
    // The cast makes the test the same whether plain char is signed or not: code 200 becomes -56
    // and is dropped, as is 0.
    if (static_cast<signed char>(key) > 0)
        HandleKeyDown(static_cast<unsigned char>(key), modifiers);
}

std::int64_t CPDialogTextListItem::AddStringRow(const unsigned char* text, bool sorted)
{
    if (CPDialogListHost* list = GetList()) {
        list->AddRow(CPDialogListRow::Text(CPPascalBytes(text)));
        if (sorted)
            list->SortRows();
    }
    return GetNbOfRows() - 1;
}

std::int64_t CPDialogTextListItem::InsertStringRow(const unsigned char* text, std::int64_t r)
{
    if (CPDialogListHost* list = GetList())
        list->InsertRow(CPDialogListRow::Text(CPPascalBytes(text)), r);
    return r;
}

void CPDialogTextListItem::SetStringRow(std::int64_t r, const unsigned char* text)
{
    if (CPDialogListHost* list = GetList())
        list->SetRow(CPDialogListRow::Text(CPPascalBytes(text)), r);
}

unsigned char* CPDialogTextListItem::GetStringRow(std::int64_t r, unsigned char* text)
{
    CPStrClear(text);
    const CPDialogListHost* list = GetList();
    // The text was cleared first, so a row outside the list or one holding bytes reads as an empty
    // string. The caller's buffer needs room for the length byte and 254 characters.
    if (list == nullptr || r < 0 || r >= list->Count())
        return text;
    const CPDialogListRow& row = list->GetRow(r);
    if (row.kind == CPDialogListRow::Kind::Text)
        CPSetPascalBytes(text, row.data, kCPDialogListMaxText);
    return text;
}

bool CPDialogTextListItem::FindStringRow(const unsigned char* key, std::int64_t* r, bool whole)
{
    const std::int64_t n = GetNbOfRows();
    unsigned char text[256];
    for (std::int64_t i = 0; i < n; ++i) {
        GetStringRow(i, text);
        // For a prefix search the local copy is cut to the key's length: with the key "ab",
        // "Abacus" is compared as "Ab". A row shorter than the key is left as it is. The first
        // matching row wins.
        if (!whole && text[0] > key[0])
            text[0] = key[0];
        if (CPStrEqual(key, text, false, false)) {
            *r = i;
            return true;
        }
    }
    const std::string digits = CPPascalBytes(key);
    // Row numbers are tried after all texts have failed, so a row whose name starts with the
    // digits takes precedence. With 20 rows and no such name, "12" gives row 11, while "0" and
    // "21" find nothing.
    if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const std::int32_t v = CPStringToLong(key);
        if (v > 0 && v <= n) {
            *r = v - 1;
            return true;
        }
    }
    return false;
}

void CPDialogTextListItem::SetStyle(CPGraphicEnv* env, std::int64_t)
{
    env->SetForeColor(kCPBlackColor);
    env->SetBackColor(kCPWhiteColor);
}

void CPDialogTextListItem::HandleKeyDown(unsigned char key, short modifiers)
{
    if ((modifiers & kModifierCommand) != 0 || IsNavigationKey(key)) {
        CPDialogListItem::HandleKeyDown(key, modifiers);
        return;
    }
    switch (key) {
        // These keys must not enter the typed prefix. Return and Escape can still arrive here
        // through SetStartupKeyDown, which does not pass through CPDialogListKeyDown.
        case kCPKeyEnter:
        case kCPKeyHelp:
        case kCPKeyTab:
        case kCPKeyReturn:
        case kCPKeyEscape: return;
        case kCPKeyBackspace:
            // Backspace goes back to the first row and discards the prefix, so the next character
            // starts a new search. In an empty list SelectRow rejects row 0 and the selection is
            // just cleared.
            SelectOneRow(0);
            mTyped.clear();
            mLastKeyTime = TickCount();
            return;
        default: break;
    }
    const std::uint32_t now = TickCount();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
    // 32 ticks, still inside the window.
    if (now - mLastKeyTime < kTypingWindow && !mTyped.empty()) {
        // Once the prefix holds 31 characters, a further key beeps and is not added, but the
        // search is repeated and the typing window renewed.
        if (mTyped.size() < kMaxTypedPrefix)
            mTyped.push_back(static_cast<char>(key));
        else
            CPBeep();
    } else {
        mTyped.assign(1, static_cast<char>(key));
    }
    unsigned char prefix[256];
    CPSetPascalBytes(prefix, mTyped);
    std::int64_t r = 0;
    // When nothing matches, the selection stays put and the character remains in the prefix until
    // a pause or Backspace ends it.
    if (FindStringRow(prefix, &r, false))
        SelectOneRow(r);
    // The clock is read again after the search, so time spent searching a long list does not use
    // up the typing window.
    mLastKeyTime = TickCount();
}

void CPDialogTextListItem::MoveCell(std::int64_t from, std::int64_t to)
{
    unsigned char text[256];
    GetStringRow(from, text);
    // The text is copied out before the row goes. `to` counts rows after the removal, which is why
    // MoveCellsTo passes d - 1 for a row from above its target.
    RemoveRow(from);
    InsertStringRow(text, to);
}

void CPDialogTextListItem::DrawLine(CPGraphicEnv* env, std::int64_t r, Rect rect, bool hilite)
{
    env->SetForeColor(kCPWhiteColor);
    env->PaintRect(rect);
    SetStyle(env, r);
    unsigned char text[256];
    GetStringRow(r, text);
    // DrawMark narrows the copy, so the text moves right while `rect` keeps the full width for the
    // highlight at the end.
    Rect copy = rect;
    if (MarksEnabled())
        DrawMark(env, r, &copy, RowIsMarked(r));
    CPImplSizeOnWidthString(env, text, static_cast<short>(copy.right - copy.left - 2), true, true);
    env->DrawLeftString(static_cast<short>(copy.left + 3), static_cast<short>(copy.bottom - 3), text);
    // The highlight comes last because the white fill and the text would otherwise be painted over
    // it.
    CPDialogListItem::DrawLine(env, r, rect, hilite);
}

// CPResourceSetListItem ---------------------------------------------------------

CPResourceSetListItem::CPResourceSetListItem(CPDialog* dialog, CPResourceSet* set, bool extraRow,
                                             const unsigned char* extraName, short item, bool focus)
    : CPDialogTextListItem(dialog, item, 0, 12, false, false, true, focus),
      mSet(set),
      mExtraRow(extraRow),
      mHasExtraName(extraName != nullptr)
{
    CPStrClear(mExtraName);
    if (extraName != nullptr)
        CPStrCopy(extraName, mExtraName);
    StartLoading();
    // The new rows are empty, which RowIsMarked reads as unmarked, and their names are fetched
    // from the set when needed. Five records and an extra row make six rows.
    AddRows(mSet->GetResourcesCount() + Extra());
    EndLoading();
    // Listening starts once the rows exist, so an insertion or removal that is broadcast finds
    // rows matching the set.
    mSet->AddListener(this, false);
}

CPResourceSetListItem::~CPResourceSetListItem()
{
    // Detach before the list goes: a broadcast must not reach a half-ended
    // wrapper.
    RemoveBroadcasters();
}

short CPResourceSetListItem::RowID(std::int64_t r) const
{
    if (mExtraRow && r == 0)
        return 0;
    // Rows count from 0 and the set's positions from 1. Row 3 is therefore position 4 without an
    // extra row and position 3 with one.
    return mSet->GetNthResource(static_cast<short>(r - Extra() + 1), true);
}

unsigned char* CPResourceSetListItem::GetStringRow(std::int64_t r, unsigned char* text)
{
    CPStrClear(text);
    if (mExtraRow && r == 0) {
        if (mHasExtraName)
            CPStrCopy(mExtraName, text);
        else
            mSet->GetUndefinedName(text);
        return text;
    }
    const std::int64_t position = r - Extra() + 1;
    // A row with no record in the set stays empty and the set is not asked for it.
    if (position < 1 || position > mSet->GetResourcesCount())
        return text;
    mSet->GetNthResource(static_cast<short>(position), text);
    if (text[0] > kCPDialogListMaxText)
        text[0] = kCPDialogListMaxText;
    return text;
}

bool CPResourceSetListItem::GetRowColor(std::int64_t r, RGBColor* colour)
{
    // The set may throw while looking up the ID. Drawing then goes on without a colour of its own,
    // as it does for ID 0.
    try {
        const short id = RowID(r);
        return id != 0 && mSet->GetResourceColor(id, colour);
    } catch (...) {
        return false;
    }
}

void CPResourceSetListItem::SetStyle(CPGraphicEnv* env, std::int64_t r)
{
    CPDialogTextListItem::SetStyle(env, r);
    if (!CPImpCanUseColors(env))
        return;
    RGBColor colour{};
    if (GetRowColor(r, &colour))
        env->SetForeColor(colour);
}

void CPResourceSetListItem::MarkRow(std::int64_t r, bool marked)
{
    const unsigned char mark = kMarkByte;
    // A marked row holds one byte and an unmarked row none. RowIsMarked goes by the length alone,
    // so storing any other data in these rows would make them count as marked.
    SetRow(r, marked ? &mark : nullptr, marked ? 1 : 0);
    RefreshCell(r);
}

bool CPResourceSetListItem::RowIsMarked(std::int64_t r) const
{
    unsigned char byte = 0;
    return GetRow(r, &byte, 1) > 0;
}

void CPResourceSetListItem::SetSelection(const CPArray_T<short>& ids)
{
    ClearSelection();
    const unsigned int count = ids.GetNumItems();
    for (unsigned int i = 1; i <= count; ++i) {
        short id = 0;
        ids.GetArrayItem(i, &id);
        std::int64_t row = -1;
        // ID 0 has a row just when the list has an extra one. IDs unknown to the set leave the row
        // at -1 and are skipped.
        if (id == 0) {
            if (mExtraRow)
                row = 0;
        } else if (mSet->ResourceExists(id)) {
            row = PositionRow(mSet->GetResourceIndex(id));
        }
        if (row < 0)
            continue;
        // In single selection each SelectRow replaces the one before, so the last ID with a row
        // stays selected. Marks add up instead, and a repeated ID has no further effect.
        if (MarksEnabled())
            MarkRow(row, true);
        else
            SelectRow(row, true);
    }
}

void CPResourceSetListItem::GetSelection(CPArray_T<short>& ids)
{
    ids.Clear();
    if (MarksEnabled()) {
        const std::int64_t n = GetNbOfRows();
        // With marks on, the table's selection is ignored and every row is tested, including the
        // extra row, which contributes ID 0.
        for (std::int64_t r = 0; r < n; ++r)
            if (RowIsMarked(r)) {
                const short id = RowID(r);
                ids.AddItem(id);
            }
        return;
    }
    std::int64_t r = 0;
    for (bool found = GetFirstSelectedRow(&r); found; found = GetNextSelectedRow(&r)) {
        const short id = RowID(r);
        ids.AddItem(id);
    }
}

void CPResourceSetListItem::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data)
{
    if (message != kCPResourceMessage)
        return;
    try {
        switch (code) {
            case kCPResourcesLoadingStarts: StartLoading(); break;
            case kCPResourcesLoadingEnds: EndLoading(); break;
            case kCPResourcesMovingStarts: StartMovingCells(); break;
            case kCPResourcesMovingEnds: EndMovingCells(); break;
            case kCPResourceAdded: {
                const short id = *static_cast<const short*>(data);
                // The set must already hold the record when it broadcasts, because its index
                // decides the row: index 3 with an extra row gives row 3. Inserting there, rather
                // than appending, keeps the marks of later rows with their records.
                const std::int64_t row = InsertRow(PositionRow(mSet->GetResourceIndex(id)), nullptr, 0);
                SelectOneRow(row);
                ShowSelection();
                Refresh();
                break;
            }
            // The number of rows is unchanged in these cases and names are not stored in the rows,
            // so a redraw brings up the new texts.
            case kCPResourceChanged:
            case kCPResourceRenamed:
            case kCPResourcesSorted: Refresh(); break;
            case kCPResourceRemoved: {
                // A removal carries the record's former position, whereas an addition carries its
                // ID, so no index lookup is made here.
                const short position = *static_cast<const short*>(data);
                RemoveRow(PositionRow(position));
                Refresh();
                break;
            }
            default: break;
        }
    } catch (...) {
        // A list that cannot follow one change still shows the set's texts;
        // the set's own change must not fail because of it.
    }
}
