/*
 * Gives the behaviour that platform lists share, as free functions over a CPDialogItemHost. Each
 * query finds the wrapper by a dynamic cast and falls back to an empty or false answer when there
 * is none. Keys take a fixed route through the dialog host, then the dialog's filter, then the
 * wrapper.
 */
#include "framework/dialogs/CPDialogListHost.h"

#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogKeys.h"
#include "framework/dialogs/CPDialogLists.h"
#include "system/MacRoman.h"

CPDialogListRow CPDialogListRow::Bytes(const void* bytes, std::size_t size)
{
    CPDialogListRow row;
    row.kind = Kind::Bytes;
    // A null pointer or a zero size leaves the data empty. The resource set list depends on this,
    // since an empty row means unmarked there.
    if (bytes != nullptr && size > 0)
        row.data.assign(static_cast<const char*>(bytes), size);
    return row;
}

std::string CPDialogListRow::StoredBytes() const
{
    return kind == Kind::Text ? MacRomanToUtf8(data) : data;
}

bool CPDialogListRowLess(const CPDialogListRow& a, const CPDialogListRow& b)
{
    // With mixed kinds a is less only when it is the text row, which keeps the order strict, as a
    // sort requires.
    if (a.kind != b.kind)
        return a.kind == CPDialogListRow::Kind::Text;
    if (a.kind == CPDialogListRow::Kind::Bytes)
        return a.data < b.data;
    // UTF-8 bytes order as their code points do.
    return MacRomanToUtf8(a.data) < MacRomanToUtf8(b.data);
}

CPDialogListItem* CPDialogListWrapper(const CPDialogItemHost& list)
{
    return dynamic_cast<CPDialogListItem*>(list.GetDialogItem());
}

std::string CPDialogListShownText(const CPDialogItemHost& list, std::int64_t r)
{
    CPDialogListItem* wrapper = CPDialogListWrapper(list);
    // GetStringRow is virtual, so a resource set list answers with the set's name although its own
    // rows hold no text. The buffer fits a length byte and 255 characters.
    if (auto* text = dynamic_cast<CPDialogTextListItem*>(wrapper)) {
        unsigned char buffer[256];
        text->GetStringRow(r, buffer);
        return std::string(reinterpret_cast<const char*>(buffer + 1), buffer[0]);
    }
    const CPDialogListHost* rows = list.AsList();
    if (rows == nullptr || r < 0 || r >= rows->Count())
        return {};
    const CPDialogListRow& row = rows->GetRow(r);
    return row.kind == CPDialogListRow::Kind::Text ? row.data : std::string();
}

bool CPDialogListRowColour(const CPDialogItemHost& list, std::int64_t r, RGBColor* colour)
{
    CPDialogListItem* wrapper = CPDialogListWrapper(list);
    return wrapper != nullptr && wrapper->GetRowColor(r, colour);
}

bool CPDialogListRowMarked(const CPDialogItemHost& list, std::int64_t r)
{
    CPDialogListItem* wrapper = CPDialogListWrapper(list);
    return wrapper != nullptr && wrapper->RowIsMarked(r);
}

void CPDialogListMarkClicked(const CPDialogItemHost& list, std::int64_t r, bool marked)
{
    if (CPDialogListItem* wrapper = CPDialogListWrapper(list))
        wrapper->MarkRow(r, marked);
}

bool CPDialogListKeyDown(CPDialogItemHost& list, unsigned char key, short modifiers)
{
    CPDialogHost* host = list.Controller();
    if (host == nullptr)
        return false;
    if (key == kCPKeyReturn) {
        host->DidReceiveReturn();
        return false;
    }
    if (key == kCPKeyEscape) {
        host->DidReceiveEscape();
        return false;
    }
    CPDialog* dialog = host->GetCPDialog();
    short item = -1;
    // The filter runs before the test for zero, so it is offered a zero code as well. Return and
    // Escape have already left by then.
    if (dialog != nullptr && dialog->FilterProc(key, modifiers, &item)) {
        host->DidReceiveQuit(item);
        return false;
    }
    if (key == 0)
        return false;
    CPDialogListItem* wrapper = CPDialogListWrapper(list);
    if (wrapper == nullptr)
        return false;
    // The answer is true even when the wrapper ignores the key, so the table does not act on it
    // either.
    wrapper->HandleKeyDown(key, modifiers);
    return true;
}

bool CPDialogListDrawsRows(const CPDialogItemHost& list)
{
    CPDialogListItem* wrapper = CPDialogListWrapper(list);
    return wrapper != nullptr && dynamic_cast<CPDialogTextListItem*>(wrapper) == nullptr;
}
