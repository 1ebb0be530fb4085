/*
 * Shows a tree of groups, items and spaces that lives in a platform outline host: the methods here
 * convert arguments, call the host and convert its answers back. Nodes are named by a ref that the
 * host returns at insertion, where 0 means failure or, as a group, the top level. Callers count
 * lines from 1 and the host counts rows from 0, so conversions add or subtract one. Names cross
 * the border between Pascal strings and std::string. The expansion state is saved by item id and
 * replayed through the same search and expand calls that callers use.
 */
#include "framework/lists/CPHierarchicView.h"

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPStringUtils.h"

#include <algorithm>
#include <cstring>
#include <string>

CPHierarchicViewItem::CPHierarchicViewItem(long itemId, const unsigned char* itemName, unsigned int itemIcon,
                                           bool itemSelectable)
    : id(itemId), icon(itemIcon), selectable(itemSelectable)
{
    // With a null title the copy is skipped and name stays as its declaration initialised it.
    if (itemName)
        CPStrCopy(itemName, name);
}

// --- Saved state ---------------------------------------------------------------

void CPHierViewItemState::ByteSwap()
{
    // Only the low 32 bits of id are stored. The swapped value is then read as signed, so negative
    // ids survive a round trip: -2 is 0xFFFFFFFE, swaps to 0xFEFFFFFF, and a second swap gives -2
    // again.
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(id) & 0xFFFFFFFFu);
    id = static_cast<std::int32_t>(CPByteSwap(low));
}

void CPHierViewItemState::Encode(const CPDataEncoding& encoding)
{
    if (CPNeedByteSwapping(encoding))
        ByteSwap();
}

// The same step as Encode, because a byte swap undoes itself. Each must run once per transfer: a
// second call on the same record would turn the id back.
void CPHierViewItemState::Decode(const CPDataEncoding& encoding)
{
    if (CPNeedByteSwapping(encoding))
        ByteSwap();
}

// --- The view --------------------------------------------------------------------

CPHierarchicView::CPHierarchicView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                                   long width, long height, long resizing)
{
    // The host is attached before the pane is placed, so placement already finds it there.
    AttachHost(
        CPGetHostFactory().MakeOutlineViewHost(*this, *this,
                                               CPHostRect{static_cast<double>(left), static_cast<double>(top),
                                                          static_cast<double>(width), static_cast<double>(height)}));
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

// Clears the host's link to this pane, so that a host which outlives the view is not left pointing
// at a destroyed object.
CPHierarchicView::~CPHierarchicView()
{
    if (CPPaneHost* host = GetCocoaController())
        host->SetCPPane(nullptr);
}

// The cast is unchecked. It holds because the constructor attaches an outline host, and the
// methods below rely on that host still being attached.
CPOutlineViewHost* CPHierarchicView::Host() const
{
    return static_cast<CPOutlineViewHost*>(GetCocoaController());
}

void CPHierarchicView::SetBackGroundColor(const RGBColor& colour)
{
    // Scales 16-bit components to fractions: 32768 becomes 0.5.
    Host()->SetBackgroundColor(colour.red / 65536.0, colour.green / 65536.0, colour.blue / 65536.0, 1.0);
}

void CPHierarchicView::SetTransparentBackGround()
{
    Host()->SetTransparentBackground();
}

void CPHierarchicView::SetLineHeight(short height)
{
    Host()->SetRowHeight(height);
}

void CPHierarchicView::SetIconHeight(short height)
{
    Host()->SetIconHeight(height);
}

void CPHierarchicView::SetHeaderName(const unsigned char* title, CPHJustif justif)
{
    Host()->SetHeaderTitle(CPPascalBytes(title), justif);
}

void CPHierarchicView::SetIconesList(const CPHierViewIconListItem* list, int count)
{
    std::vector<std::string> names;
    // A null list gives an empty set of names. strnlen stops at the end of the field, so a name
    // that fills it entirely needs no terminating zero.
    for (int i = 0; list && i < count; ++i)
        names.emplace_back(list[i].imageName, strnlen(list[i].imageName, sizeof list[i].imageName));
    Host()->SetIconNames(std::move(names));
}

// --- Insertions ------------------------------------------------------------------

bool CPHierarchicView::Insert(long groupRef, long index, CPOutlineKind kind, const CPHierarchicViewItem* item,
                              int height, long* ref)
{
    // A space arrives with a null item, so its entry keeps the default values and only the height
    // describes it.
    CPOutlineEntry entry;
    if (item) {
        entry.id = item->id;
        entry.name = CPPascalBytes(item->name);
        entry.icon = item->icon;
        entry.selectable = item->selectable;
    }
    // On failure the caller's ref is left untouched; on success it is written only if asked for.
    const long made = Host()->Insert(groupRef, index, kind, entry, height);
    if (made == 0)
        return false;
    if (ref)
        *ref = made;
    return true;
}

bool CPHierarchicView::AddGroup(long groupRef, const CPHierarchicViewItem& item, long* ref)
{
    // Index 0 goes to the host in place of a position, since children are numbered from 1.
    return Insert(groupRef, 0, CPOutlineKind::group, &item, 0, ref);
}

bool CPHierarchicView::InsertGroup(long groupRef, long index, const CPHierarchicViewItem& item, long* ref)
{
    return Insert(groupRef, index, CPOutlineKind::group, &item, 0, ref);
}

bool CPHierarchicView::AddItem(long groupRef, const CPHierarchicViewItem& item, long* ref)
{
    return Insert(groupRef, 0, CPOutlineKind::item, &item, 0, ref);
}

bool CPHierarchicView::InsertItem(long groupRef, long index, const CPHierarchicViewItem& item, long* ref)
{
    return Insert(groupRef, index, CPOutlineKind::item, &item, 0, ref);
}

bool CPHierarchicView::AddSpace(long groupRef, int height, long* ref)
{
    return Insert(groupRef, 0, CPOutlineKind::space, nullptr, height, ref);
}

bool CPHierarchicView::InsertSpace(long groupRef, long index, int height, long* ref)
{
    return Insert(groupRef, index, CPOutlineKind::space, nullptr, height, ref);
}

bool CPHierarchicView::DeleteItem(long ref)
{
    return Host()->Delete(ref);
}

// --- Reading -----------------------------------------------------------------------

void CPHierarchicView::Fill(long ref, CPHierarchicViewItem* item, bool* expanded, long* level)
{
    CPOutlineEntry entry;
    bool open = false;
    int depth = 0;
    // The outputs are copied whatever GetEntry answers, so callers pass a ref the host has just
    // returned. Each output pointer may be null.
    Host()->GetEntry(ref, &entry, &open, &depth);
    if (item) {
        item->id = entry.id;
        CPSetPascalBytes(item->name, entry.name);
        item->icon = entry.icon;
        item->selectable = entry.selectable;
    }
    if (expanded)
        *expanded = open;
    if (level)
        *level = depth;
}

long CPHierarchicView::GetNbOfItems()
{
    return Host()->NumberOfRows();
}

bool CPHierarchicView::GetNthItem(long line, CPHierarchicViewItem* item, long* level, bool* expanded, long* ref)
{
    const long found = Host()->RefAtRow(line - 1);
    if (found == 0)
        return false;
    Fill(found, item, expanded, level);
    if (ref)
        *ref = found;
    return true;
}

long CPHierarchicView::GetNbOfChildItems(long groupRef)
{
    // A negative count from the host is reported as no children.
    return std::max(0L, Host()->NumberOfChildren(groupRef));
}

bool CPHierarchicView::GetNthChildItem(long groupRef, long index, CPHierarchicViewItem* item, bool* expanded, long* ref)
{
    // Unlike a line, the child index is passed on without subtracting one; the searches below
    // start at 1.
    const long found = Host()->NthChild(groupRef, index);
    if (found == 0)
        return false;
    Fill(found, item, expanded, nullptr);
    if (ref)
        *ref = found;
    return true;
}

bool CPHierarchicView::GetChildIndexByRef(long groupRef, long ref, long* index, CPHierarchicViewItem* item,
                                          bool* expanded)
{
    CPHierarchicViewItem child;
    bool open = false;
    long childRef = 0;
    // Walks the direct children only, until GetNthChildItem finds no more. Results go to locals
    // first, so a failed search leaves the caller's variables alone.
    for (long k = 1; GetNthChildItem(groupRef, k, &child, &open, &childRef); ++k) {
        if (childRef != ref)
            continue;
        if (index)
            *index = k;
        if (item)
            *item = child;
        if (expanded)
            *expanded = open;
        return true;
    }
    return false;
}

bool CPHierarchicView::GetChildIndexByID(long groupRef, long id, long* index, CPHierarchicViewItem* item,
                                         bool* expanded, long* ref)
{
    CPHierarchicViewItem child;
    bool open = false;
    long childRef = 0;
    // If several children share the id, the first one in order wins.
    for (long k = 1; GetNthChildItem(groupRef, k, &child, &open, &childRef); ++k) {
        if (child.id != id)
            continue;
        if (index)
            *index = k;
        if (item)
            *item = child;
        if (expanded)
            *expanded = open;
        if (ref)
            *ref = childRef;
        return true;
    }
    return false;
}

bool CPHierarchicView::SetItem(long ref, CPHierarchicViewItem& item)
{
    Host()->Rename(ref, CPPascalBytes(item.name));
    return false;
}

bool CPHierarchicView::GetItem(long ref, CPHierarchicViewItem* item, long*, long*, bool*)
{
    CPOutlineEntry entry;
    if (!Host()->GetEntry(ref, &entry, nullptr, nullptr))
        return false;
    if (item) {
        item->id = entry.id;
        CPSetPascalBytes(item->name, entry.name);
    }
    return true;
}

// --- Expansion and searches ---------------------------------------------------------

bool CPHierarchicView::ExpandItem(long ref, bool expand)
{
    return Host()->Expand(ref, expand, false);
}

bool CPHierarchicView::ExpandAllItems(long ref, bool expand)
{
    // Expand runs first in every case. If it answers false, a nonzero ref that exists still counts
    // as found.
    const bool found =
        Host()->Expand(ref, expand, true) || (ref != 0 && Host()->GetEntry(ref, nullptr, nullptr, nullptr));
    // Ref 0 addresses the whole tree and gives false even after the expansion has been done, so
    // false is not proof that nothing happened.
    return ref != 0 && found;
}

bool CPHierarchicView::IsExpanded(long ref)
{
    return Host()->IsExpanded(ref);
}

bool CPHierarchicView::FindItemByRef(long ref, long* line)
{
    // Ref 0 is refused here because it stands for the top level, which has no line of its own.
    if (ref == 0 || !Host()->GetEntry(ref, nullptr, nullptr, nullptr))
        return false;
    if (line)
        *line = Host()->RowOfRef(ref) + 1;
    return true;
}

bool CPHierarchicView::FindItemByID(long id, long* ref, long* line)
{
    const long found = Host()->FindID(id);
    if (found == 0)
        return false;
    if (ref)
        *ref = found;
    if (line)
        *line = Host()->RowOfRef(found) + 1;
    return true;
}

bool CPHierarchicView::FindItemByName(const unsigned char* name, long* ref, long* line)
{
    const long found = Host()->FindName(CPPascalBytes(name));
    if (found == 0)
        return false;
    if (ref)
        *ref = found;
    if (line)
        *line = Host()->RowOfRef(found) + 1;
    return true;
}

// --- Selection -----------------------------------------------------------------------

bool CPHierarchicView::SelectRef(long ref)
{
    // Going through FindItemByRef checks that the ref exists before the selection changes.
    long line = 0;
    if (!FindItemByRef(ref, &line))
        return false;
    Host()->SelectRow(line - 1);
    return true;
}

bool CPHierarchicView::SelectItemByRef(long ref)
{
    return SelectRef(ref);
}

bool CPHierarchicView::SelectItemByID(long id)
{
    long ref = 0;
    return FindItemByID(id, &ref, nullptr) && SelectRef(ref);
}

bool CPHierarchicView::SelectItemByIndex(long line)
{
    Host()->SelectRow(line - 1);
    return true;
}

bool CPHierarchicView::GetSelectedItemRef(long* ref, long* line)
{
    // A negative row means nothing is selected, and both outputs then stay unchanged. The ref
    // pointer is required; line may be null.
    const long row = Host()->SelectedRow();
    if (row < 0)
        return false;
    *ref = Host()->RefAtRow(row);
    if (line)
        *line = row + 1;
    return true;
}

bool CPHierarchicView::GetSelectedItemID(long* id, long* line)
{
    long ref = 0;
    if (!GetSelectedItemRef(&ref, line))
        return false;
    CPOutlineEntry entry;
    Host()->GetEntry(ref, &entry, nullptr, nullptr);
    *id = static_cast<long>(entry.id);
    return true;
}

void CPHierarchicView::ClearSelection()
{
    Host()->SelectRow(-1);
}

void CPHierarchicView::ShowSelection()
{
    const long row = Host()->SelectedRow();
    if (row >= 0)
        Host()->ScrollRowToVisible(row);
}

// --- Hooks -----------------------------------------------------------------------------

void CPHierarchicView::ClickInItem(long, bool, short) {}

void CPHierarchicView::LongClickInItem(long, Point, short) {}

void CPHierarchicView::ItemExtended(long, bool) {}

// OutlineHelp relays this answer, so a view that keeps this default reports no help.
bool CPHierarchicView::GetHelp(long, unsigned char*)
{
    return false;
}

void CPHierarchicView::SetTextFont(unsigned short) {}

void CPHierarchicView::SetTextSize(unsigned short size)
{
    Host()->SetTextSize(size);
}

void CPHierarchicView::EditItem(long) {}

bool CPHierarchicView::ItemRenamed(long, unsigned char*)
{
    return true;
}

bool CPHierarchicView::OutlineHelp(long ref, std::string* text)
{
    // Room for a length byte and 255 characters. Zeroed, so a GetHelp that returns true without
    // writing gives an empty text.
    unsigned char help[256] = {0};
    if (!GetHelp(ref, help))
        return false;
    *text = CPPascalBytes(help);
    return true;
}

// --- Expansion state ---------------------------------------------------------------------

void CPHierarchicView::GetState(CPHierViewState& state)
{
    // Cleared here and not in the recursive overload, which appends to the same state at every
    // depth.
    state.Clear();
    GetState(0, state);
}

void CPHierarchicView::GetState(long groupRef, CPHierViewState& state)
{
    const long count = GetNbOfChildItems(groupRef);
    for (long k = 1; k <= count; ++k) {
        CPHierarchicViewItem child;
        bool expanded = false;
        long ref = 0;
        // Skipping a child skips its whole subtree, so an open group inside a closed one is not
        // recorded. With 5 open, holding 7 open and 9 closed, and 11 open inside 9, the state gets
        // 5 and 7. Id 0 is skipped because SetState ignores it.
        if (!GetNthChildItem(groupRef, k, &child, &expanded, &ref) || child.id == 0 || !expanded)
            continue;
        CPHierViewItemState entry;
        entry.id = child.id;
        entry.extended = true;
        state.AddItem(entry);
        // The parent is added before its children, so SetState opens groups from the outside in.
        GetState(ref, state);
    }
}

void CPHierarchicView::SetState(CPHierViewState& state)
{
    // The state made by GetState lists open groups only, so everything is closed first; otherwise
    // groups opened since then would stay open.
    ExpandAllItems(0, false);
    for (unsigned int i = 1; i <= state.GetNumItems(); ++i) {
        CPHierViewItemState entry;
        state.GetArrayItem(i, &entry);
        long ref = 0;
        // Ids no longer in the tree are passed over and the rest are still restored. Items are
        // matched by id, so groups that share one cannot be told apart.
        if (entry.id != 0 && FindItemByID(static_cast<long>(entry.id), &ref, nullptr))
            ExpandItem(ref, entry.extended);
    }
}
