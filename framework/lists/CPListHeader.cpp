/*
 * Keeps the columns of a list in one array and turns edits, title clicks and stored layouts into
 * changes of that array. The editing methods change a record first, then send an 'LSTH' message,
 * and most go on to ColumnsChanged, which also has the platform controller rebuild its columns.
 * CalculateColumns derives each pixel width from the wanted width, and ColumnOffset and
 * OffsetColumn read the result, so it has to run first after a change of width or visibility.
 * Loading replaces the array without sending an 'LSTH' message. The list's font travels in the
 * same array as a hidden record, so loops over the columns must test visibility.
 */
#include "framework/lists/CPListHeader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/lists/CPIndexOutOfRange.h"
#include "framework/lists/CPListController.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/SystemFeedback.h"

namespace {

// Thrown as a plain short, so a handler for CPException does not catch it.
constexpr short kNewerVersion = 6;

// A title cut to the header's limit, as a 256-byte buffer.
void CopyTitle(const unsigned char* source, unsigned char* destination, short max = kCPColumnTitleMax)
{
    // A null source counts as an empty title, which lets callers pass null for no title.
    if (source)
        CPStrCopy(source, destination, max);
    else
        CPStrClear(destination);
}

// The whole field is zeroed first: records are stored whole, and the tail of a longer former title
// would otherwise be stored with the new one.
void StoreTitle(CPListHeaderItem& item, const unsigned char* title)
{
    std::memset(item.title, 0, sizeof item.title);
    CopyTitle(title, item.title);
}

}  // namespace

CPListHeader::CPListHeader() : mColumns(5) {}

CPListHeader::~CPListHeader() = default;

// The reference points into the array, so writing through it changes the column. Fetch it again
// after an insertion, a move or a clear, since another record may then stand there.
CPListHeaderItem& CPListHeader::ItemAt(unsigned int position)
{
    if (!IsValid(position))
        throw CPException(kCPIndexOutOfRange);
    return *static_cast<CPListHeaderItem*>(mColumns.ItemAddress(position));
}

const CPListHeaderItem& CPListHeader::ItemAt(unsigned int position) const
{
    if (!IsValid(position))
        throw CPException(kCPIndexOutOfRange);
    return *static_cast<const CPListHeaderItem*>(mColumns.ItemAddress(position));
}

void CPListHeader::BroadcastPosition(unsigned int code, unsigned int position)
{
    // Listeners receive the address of this local, so they must copy the position during the call.
    std::uint32_t data = position;
    BroadcastMessage(kCPListHeaderMessage, code, &data);
}

// ---------------------------------------------------------------------------
// Stored forms

void CPListHeader::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    unsigned int version = 0;
    stream.ReadVersion(&version, encoding);
    // Checked before the array is read, so a refused version leaves the columns untouched.
    if (version > kCPListHeaderVersion)
        throw kNewerVersion;
    CPGetArrayFrom(mColumns, stream, encoding);
}

void CPListHeader::PutTo(CPStream& stream, const CPDataEncoding& encoding)
{
    stream.WriteVersion(kCPListHeaderVersion, encoding);
    CPPutArrayTo(mColumns, stream, encoding);
}

void CPListHeader::LoadLayout(const void* record, unsigned int length, const CPDataEncoding& encoding)
{
    // Read aside first, so that a refused record changes nothing.
    CPListHeaderColumns read(5);
    CPLoadArrayFromPtr(read, record, length, encoding);
    mColumns.Clear();
    mColumns.LoadArray(read);
}

bool CPListHeader::LoadLayout(CPResourceSet& set, short id)
{
    // ID 0 stands for no layout; like a missing resource it answers false and keeps the current
    // columns.
    if (id == 0 || !set.ResourceExists(id))
        return false;
    std::vector<unsigned char> record(set.GetResourceSize(id));
    // GetResource fills this in, and the record is then decoded with the encoding it was stored
    // in.
    CPDataEncoding encoding;
    const unsigned int length = set.GetResource(id, &encoding, record.data(), unsigned(record.size()));
    LoadLayout(record.data(), length, encoding);
    return true;
}

// Hidden columns and the font record are saved along with the visible ones; the truncation flag is
// not part of the array and is not saved.
void CPListHeader::SaveLayout(CPResourceSet& set, short id, unsigned char* name)
{
    set.SaveArray(id, name, mColumns);
}

unsigned int CPListHeader::GetLayoutSize()
{
    return CPResourceSet::ArraySaveSize(mColumns);
}

// ---------------------------------------------------------------------------
// Columns as a whole

unsigned int CPListHeader::GetNbOfColumns() const
{
    return mColumns.GetNumItems();
}

// The flag changes the names shown, not the records, so the columns are announced as changed for
// the titles to be rebuilt. This happens even when the value stays the same.
void CPListHeader::SetAutoTruncateNames(bool on)
{
    mAutoTruncateNames = on;
    ColumnsChanged();
}

bool CPListHeader::GetAutoTruncateNames() const
{
    return mAutoTruncateNames;
}

// This base version declares nothing and only announces the check. Listeners hear of it before the
// controller reloads its rows.
void CPListHeader::CheckColumns()
{
    BroadcastMessage(kCPListHeaderMessage, kCPColumnsChecked, nullptr);
    if (mController)
        mController->refresh();
}

// CheckColumns is virtual, so a derived header declares its columns afresh here, with their
// default widths, order and visibility. The font record goes too, and GetTextFont and GetTextSize
// then answer the caller's defaults.
void CPListHeader::ClearColumns()
{
    mColumns.Clear();
    CheckColumns();
}

// Listeners are told before the platform columns are rebuilt, so what they adjust in the header is
// already in place for the rebuild.
void CPListHeader::ColumnsChanged()
{
    BroadcastMessage(kCPListHeaderMessage, kCPColumnsChanged, nullptr);
    if (mController)
        mController->resetAllColumns();
}

// Changes made through this reference send no 'LSTH' message; call ColumnsChanged after them.
CPListHeaderColumns& CPListHeader::GetColumns()
{
    return mColumns;
}

// ---------------------------------------------------------------------------
// Geometry

short CPListHeader::ColumnOffset(unsigned int position) const
{
    const unsigned int count = mColumns.GetNumItems();
    // An invalid position moves the end past the last column, which gives the full width. With
    // widths 40, 60 (hidden) and 50, position 3 gives 40 and position 0 gives 90.
    const unsigned int end = IsValid(position) ? position : count + 1;
    int offset = 0;
    for (unsigned int i = 1; i < end; ++i) {
        const CPListHeaderItem& item = ItemAt(i);
        // Hidden columns keep a width that must not count; in the font record it is the text size.
        if (item.visible)
            offset += item.width;
    }
    return static_cast<short>(offset);
}

unsigned int CPListHeader::OffsetColumn(short x) const
{
    const unsigned int count = mColumns.GetNumItems();
    int sum = 0;
    for (unsigned int i = 1; i <= count; ++i) {
        const CPListHeaderItem& item = ItemAt(i);
        if (!item.visible)
            continue;
        sum += item.width;
        // A column's right edge belongs to the next one: with visible widths 40 and 50, x = 39 is
        // in the first, 40 in the second and 90 beyond both. A negative x lands in the first
        // visible column.
        if (x < sum)
            return i;
    }
    return count + 1;
}

unsigned int CPListHeader::GetNbOfVisibleColumns() const
{
    unsigned int visible = 0;
    for (unsigned int i = 1; i <= mColumns.GetNumItems(); ++i)
        visible += ItemAt(i).visible ? 1 : 0;
    return visible;
}

// The rank skips hidden columns and so differs from the position: with the second of three columns
// hidden, the third has rank 2. A hidden column answers 0, just like an unknown ID.
unsigned int CPListHeader::GetVisibleColumnPosition(CPListHeaderColumnID id) const
{
    unsigned int rank = 0;
    for (unsigned int i = 1; i <= mColumns.GetNumItems(); ++i) {
        const CPListHeaderItem& item = ItemAt(i);
        if (!item.visible)
            continue;
        ++rank;
        if (item.columnId == id)
            return rank;
    }
    return 0;
}

// Fixed columns keep their wanted widths when the space allows and the
// elastic ones share the rest in proportion to theirs, never below their
// minimums; short of space the fixed ones shrink too. The last visible
// column takes what rounding leaves. When not even the minimums fit, a
// column is given up and the computation starts again one pixel narrower:
// a loop rather than a recursion, so a subclass that gives nothing up only
// costs one pass per pixel.
void CPListHeader::CalculateColumns(short width)
{
    const unsigned int count = mColumns.GetNumItems();
    while (width > 0) {
        const int available = width - 1;
        // Set on each pass, so after columns have been given up it holds the narrower width that
        // was finally shared out.
        mColumnsWidth = static_cast<short>(available);

        // The sums come from the wanted widths, not from the last computed ones, so a list made
        // narrow and then wide again gets its proportions back instead of piling up rounding.
        long fixedWanted = 0, fixedMin = 0, elasticWanted = 0, elasticMin = 0;
        unsigned int first = 0, last = 0;
        for (unsigned int i = 1; i <= count; ++i) {
            const CPListHeaderItem& item = ItemAt(i);
            if (!item.visible)
                continue;
            const CPListHeaderStyle kind = item.style & kCPColumnWidthKindMask;
            // A column of neither kind keeps its width and takes no part in the sharing, but the
            // total below still counts it.
            if (kind == kCPColumnFixedWidth) {
                fixedWanted += static_cast<unsigned short>(item.wantedWidth);
                fixedMin += static_cast<unsigned short>(item.min);
            } else if (kind == kCPColumnElasticWidth) {
                elasticWanted += static_cast<unsigned short>(item.wantedWidth);
                elasticMin += static_cast<unsigned short>(item.min);
            }
            if (first == 0)
                first = i;
            last = i;
        }

        float fixedSpace = float(fixedWanted);
        float elasticSpace = float(available - fixedWanted);
        bool useWanted = true;
        // The elastic minimums do not fit beside the full fixed widths, so the elastic columns get
        // just their minimums and the fixed ones share the rest. With 200 pixels, 160 wanted by
        // fixed columns and an elastic minimum of 60, only 40 would remain, so the fixed columns
        // get 140.
        if (elasticMin >= available - fixedWanted) {
            useWanted = false;
            elasticSpace = float(elasticMin);
            fixedSpace = float(available - elasticMin);
            // An exact fit counts as lack of space too: minimums of 140 and 60 in 200 pixels give
            // up a column.
            if (fixedMin >= available - elasticMin) {
                // Without a visible column there is nothing to give up, and passing position 0 on
                // would make ItemAt throw.
                if (last == 0)
                    return;
                HandleLackOfSpace(first, last);
                width = static_cast<short>(available);
                continue;
            }
        }

        float fixedLeft = float(fixedWanted);
        float elasticLeft = float(elasticWanted);
        int total = 0;
        last = 0;
        for (unsigned int j = 1; j <= count; ++j) {
            CPListHeaderItem& item = ItemAt(j);
            if (!item.visible)
                continue;
            // The ratio is recomputed for each column from the space and wanted widths still left,
            // so a column raised to its minimum, or cut by rounding, passes the difference on to
            // those after it. With 200 pixels for elastic columns wanting 100 and 300, the first
            // with a minimum of 80, the first gets 80 and the second 120. The test avoids a
            // division by zero.
            const float ratioFixed = fixedLeft > 0 ? fixedSpace / fixedLeft : 1.0f;
            const float ratioElastic = elasticLeft > 0 ? elasticSpace / elasticLeft : 1.0f;
            const float wanted = float(static_cast<unsigned short>(item.wantedWidth));
            const float least = float(static_cast<unsigned short>(item.min));
            const CPListHeaderStyle kind = item.style & kCPColumnWidthKindMask;
            if (kind == kCPColumnFixedWidth) {
                fixedLeft -= wanted;
                // When there is room, a fixed column gets its wanted width as it stands; only a
                // shrinking one is held to its minimum.
                const float w = useWanted ? wanted : std::max(least, ratioFixed * wanted);
                item.width = static_cast<short>(static_cast<int>(w));
                fixedSpace -= float(static_cast<unsigned short>(item.width));
            } else if (kind == kCPColumnElasticWidth) {
                elasticLeft -= wanted;
                const float w = std::max(least, ratioElastic * wanted);
                item.width = static_cast<short>(static_cast<int>(w));
                elasticSpace -= float(static_cast<unsigned short>(item.width));
            }
            last = j;
            total += static_cast<unsigned short>(item.width);
        }
        // The difference goes to the last visible column, whatever its kind. Without elastic
        // columns it stretches to fill the list: fixed widths of 100 and 120 in 300 pixels become
        // 100 and 200. Its wanted width is left alone, so the next computation starts clean.
        if (total != available && last > 0) {
            CPListHeaderItem& item = ItemAt(last);
            item.width = static_cast<short>(item.width + (available - total));
        }
        return;
    }
}

// Clears the flag without any message, and CalculateColumns does not show the column again when
// space returns; that takes ShowColumn. An override may give up another column of the range.
void CPListHeader::HandleLackOfSpace(unsigned int first, unsigned int last)
{
    ItemAt(last).visible = 0;
}

// ---------------------------------------------------------------------------
// Editing

unsigned int CPListHeader::NewColumn(unsigned int position, CPListHeaderColumnID id, bool visible, short width,
                                     short min, short max, const unsigned char* title, CPListHeaderStyle style)
{
    unsigned char cut[256];
    CopyTitle(title, cut);
    const CPListHeaderItem item(id, visible, width, min, max, cut, style);
    const unsigned int count = mColumns.GetNumItems();
    // A position past the end is brought back to the real one, so the message and the result name
    // where the column stands: inserting at 10 into three columns gives 4.
    if (position > count) {
        position = count + 1;
        mColumns.AddItem(item);
    } else {
        mColumns.InsertItem(position, item);
    }
    BroadcastPosition(kCPColumnAdded, position);
    // A hidden column changes nothing on screen, so only the addition itself is announced.
    if (visible)
        ColumnsChanged();
    return position;
}

unsigned int CPListHeader::AddColumn(CPListHeaderColumnID id, bool visible, short width, short min, short max,
                                     const unsigned char* title, CPListHeaderStyle style)
{
    return NewColumn(mColumns.GetNumItems() + 1, id, visible, width, min, max, title, style);
}

unsigned int CPListHeader::InsertColumn(unsigned int position, CPListHeaderColumnID id, bool visible, short width,
                                        short min, short max, const unsigned char* title, CPListHeaderStyle style)
{
    // Position 0 is refused here because NewColumn only corrects positions that are too large.
    if (position == 0)
        throw CPException(kCPIndexOutOfRange);
    return NewColumn(position, id, visible, width, min, max, title, style);
}

void CPListHeader::MoveColumn(unsigned int from, unsigned int to)
{
    if (!IsValid(from) || !IsValid(to))
        throw CPException(kCPIndexOutOfRange);
    mColumns.MoveItemToIndex(from, to);
    // The message carries only the old position, so a listener that needs the new one has to look
    // the column up by its ID.
    BroadcastPosition(kCPColumnMoved, from);
    ColumnsChanged();
}

void CPListHeader::ResizeColumn(unsigned int position, short width)
{
    CPListHeaderItem& item = ItemAt(position);
    item.width = width;
    // CalculateColumns starts from the wanted width, so without this line the next layout would
    // put the former size back. The column's limits are not applied here.
    item.wantedWidth = width;
    BroadcastPosition(kCPColumnResized, position);
    ColumnsChanged();
}

// Meant to be called for each declared column, also after a layout was loaded: the ID decides
// whether the stored column is refreshed or a new one made. A known column keeps its place, and
// beforeId and visibleByDefault are ignored for it. Refreshing sends only kCPColumnDefinition,
// without ColumnsChanged.
void CPListHeader::CheckColumn(CPListHeaderColumnID id, bool alwaysVisible, bool visibleByDefault, short width,
                               short min, short max, const unsigned char* title, CPListHeaderStyle style,
                               CPListHeaderColumnID beforeId)
{
    if (const unsigned int position = IdToColumn(id); position != 0) {
        // Declared titles, styles and limits win; the user's visibility and
        // widths stay, brought within the limits.
        CPListHeaderItem& item = ItemAt(position);
        item.min = min;
        item.max = max;
        item.style = style;
        StoreTitle(item, title);
        if (alwaysVisible)
            item.visible = 1;
        // With limits 40 and 200, a stored 20 becomes 40 and a stored 500 becomes 200. The maximum
        // is tested last and wins if the two contradict each other.
        auto withinLimits = [min, max](short size) {
            if (size < min)
                size = min;
            if (size > max)
                size = max;
            return size;
        };
        item.width = withinLimits(item.width);
        item.wantedWidth = withinLimits(item.wantedWidth);
        BroadcastPosition(kCPColumnDefinition, position);
        return;
    }
    const bool visible = alwaysVisible || visibleByDefault;
    // A beforeId of 0, or one that no column has, puts the new column at the end.
    const unsigned int before = beforeId != 0 ? IdToColumn(beforeId) : 0;
    if (before != 0)
        InsertColumn(before, id, visible, width, min, max, title, style);
    else
        AddColumn(id, visible, width, min, max, title, style);
}

// ---------------------------------------------------------------------------
// Reading and changing one column

bool CPListHeader::GetColumn(unsigned int position, CPListHeaderItem* record) const
{
    if (!IsValid(position))
        return false;
    // The caller gets a copy; with a null record the call only tests the position.
    if (record)
        *record = ItemAt(position);
    return true;
}

bool CPListHeader::GetColumn(unsigned int position, CPListHeaderColumnID* id, bool* visible, short* width, short* min,
                             short* max, unsigned char* title, CPListHeaderStyle* style) const
{
    if (!IsValid(position))
        return false;
    const CPListHeaderItem& item = ItemAt(position);
    if (id)
        *id = item.columnId;
    if (visible)
        *visible = item.visible != 0;
    if (width)
        *width = item.width;
    if (min)
        *min = item.min;
    if (max)
        *max = item.max;
    if (title)
        CopyTitle(item.title, title);
    if (style)
        *style = item.style;
    return true;
}

bool CPListHeader::GetColumn(unsigned int position, CPListHeaderColumnID* id, bool* visible,
                             unsigned char* caption) const
{
    if (!IsValid(position))
        return false;
    const CPListHeaderItem& item = ItemAt(position);
    if (id)
        *id = item.columnId;
    if (visible)
        *visible = item.visible != 0;
    if (caption) {
        // Only an image title is split at the bracket; elsewhere "[" is ordinary text. In "Kind
        // [x]" the bracket is character 6, so 6 - 2 = 4 characters are copied, "Kind", leaving out
        // the space. A bracket at 1 or 2 has no caption before it.
        const short bracket = (item.style & kCPColumnImageTitle) ? CPStrPos(item.title, '[', false) : 0;
        if (bracket == 0)
            CopyTitle(item.title, caption);
        else if (bracket <= 2)
            CPStrClear(caption);
        else
            CPStrCopy(item.title, 1, caption, static_cast<short>(bracket - 2));
    }
    return true;
}

bool CPListHeader::GetColumn(unsigned int position, CPListHeaderColumnID* id, bool* visible, short* width,
                             CPListHeaderStyle* style) const
{
    return GetColumn(position, id, visible, width, nullptr, nullptr, nullptr, style);
}

bool CPListHeader::GetColumn(unsigned int position, unsigned char* title) const
{
    return GetColumn(position, nullptr, nullptr, nullptr, nullptr, nullptr, title, nullptr);
}

bool CPListHeader::SetColumn(unsigned int position, const unsigned char* title)
{
    if (!IsValid(position))
        return false;
    CPListHeaderItem& item = ItemAt(position);
    StoreTitle(item, title);
    // With the image flags cleared, brackets in the new title are no longer read as an image name
    // by the caption form of GetColumn.
    item.style &= static_cast<CPListHeaderStyle>(~(kCPColumnImageTitle | kCPColumnImageExtra));
    ColumnsChanged();
    BroadcastPosition(kCPColumnDefinition, position);
    return true;
}

bool CPListHeader::SetColumnImage(unsigned int position, const unsigned char* image)
{
    if (!IsValid(position))
        return false;
    CPListHeaderItem& item = ItemAt(position);
    unsigned char title[256];
    const short bracket = CPStrPos(item.title, '[', false);
    if (bracket != 0) {
        // Copies up to and including the bracket, so the caption survives and only the image name
        // changes: "Kind [old]" with the image "new" becomes "Kind [new]". A title without a
        // bracket is replaced whole by the image name.
        CPStrCopy(item.title, title, bracket);
        CPStrConcat(title, image, kCPColumnTitleMax);
        // A length-prefixed string: the count 1, then the closing bracket.
        CPStrConcat(title, reinterpret_cast<const unsigned char*>("\x01]"), kCPColumnTitleMax);
    } else {
        CopyTitle(image, title);
    }
    StoreTitle(item, title);
    item.style = static_cast<CPListHeaderStyle>((item.style | kCPColumnImageTitle) & ~kCPColumnImageExtra);
    ColumnsChanged();
    BroadcastPosition(kCPColumnDefinition, position);
    return true;
}

bool CPListHeader::ShowColumn(unsigned int position, bool visible)
{
    if (!IsValid(position))
        return false;
    CPListHeaderItem& item = ItemAt(position);
    // Asking for the state the column already has answers false, as an invalid position does, and
    // sends nothing.
    if ((item.visible != 0) == visible)
        return false;
    item.visible = visible ? 1 : 0;
    BroadcastPosition(visible ? kCPColumnShown : kCPColumnHidden, position);
    ColumnsChanged();
    return true;
}

bool CPListHeader::ColumnIsVisible(unsigned int position) const
{
    return IsValid(position) && ItemAt(position).visible != 0;
}

bool CPListHeader::GetColumnHelp(unsigned int, CPListHeaderColumnID, unsigned char*)
{
    return false;
}

// ---------------------------------------------------------------------------
// Sorting and clicks

bool CPListHeader::SortChanged(CPListHeaderColumnID id, bool ascending)
{
    // The direction comes from the platform list and is used as given, not reversed. The former
    // first column is passed on as the second.
    CPListHeaderColumnID primary = 0, secondary = 0;
    bool primaryAscending = true, secondaryAscending = true;
    if (GetSortColumn(&primary, &primaryAscending, &secondary, &secondaryAscending))
        return SetSortColumn(id, ascending, primary, primaryAscending);
    return SetSortColumn(id, ascending, 0, true);
}

bool CPListHeader::GetSortColumn(CPListHeaderColumnID*, bool*, CPListHeaderColumnID*, bool*)
{
    return false;
}

// The controller shows a single sort column, so the second one is dropped here; a derived header
// that really sorts keeps both in its override.
bool CPListHeader::SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID, bool)
{
    if (mController) {
        unsigned char text[256];
        // The text lives in a local buffer, so the controller must copy it if it needs it after
        // the call.
        mController->sortColumn(CPLongToString(id, text), ascending);
    }
    return true;
}

bool CPListHeader::SetSortColumn(CPListHeaderColumnID id)
{
    CPListHeaderColumnID primary = 0, secondary = 0;
    bool primaryAscending = true, secondaryAscending = true;
    if (!GetSortColumn(&primary, &primaryAscending, &secondary, &secondaryAscending))
        return SetSortColumn(id, true, 0, true);
    // With Option the first sort column stays and the click picks the second; clicking the present
    // second column reverses it, and another column takes over its direction.
    if (CPGetKeyModifiers() & kModifierOption) {
        const bool direction = id == secondary ? !secondaryAscending : secondaryAscending;
        return SetSortColumn(primary, primaryAscending, id, direction);
    }
    // Clicking the first sort column reverses it; another column takes over its direction and
    // pushes it to second place. Sorted by 3 ascending, a click on 3 gives 3 descending, and a
    // click on 5 gives 5 ascending, then 3.
    const bool direction = id == primary ? !primaryAscending : primaryAscending;
    return SetSortColumn(id, direction, primary, primaryAscending);
}

bool CPListHeader::ShortClick(CPListHeaderView*, CPGraphicEnv*, unsigned int, Point)
{
    return false;
}

bool CPListHeader::LongClick(CPListHeaderView*, CPGraphicEnv*, unsigned int, Point)
{
    return false;
}

// ---------------------------------------------------------------------------
// Text font

void CPListHeader::SetTextFontAndSize(unsigned short font, unsigned short size)
{
    unsigned int position = IdToColumn(kCPListHeaderFontColumnID);
    if (position == 0) {
        // AddItem hands back the position of the new record, which ItemAt needs below.
        mColumns.AddItem(CPListHeaderItem(kCPListHeaderFontColumnID, false, 0, 0, 0, nullptr, 0), &position);
    }
    CPListHeaderItem& item = ItemAt(position);
    unsigned char name[256];
    CPImpGetTextFontName(font, name);
    std::memset(item.title, 0, sizeof item.title);
    // The font is kept by name and turned back into a number by GetTextFont. It has its own length
    // limit, which is why StoreTitle is not used.
    CPStrCopy(name, item.title, kCPColumnRecordTitleMax);
    // The width field carries the text size. The record must stay hidden, or the layout would
    // treat the size as a column width.
    item.width = static_cast<short>(size);
}

unsigned short CPListHeader::GetTextFont(unsigned short defaultFont) const
{
    const unsigned int position = IdToColumn(kCPListHeaderFontColumnID);
    // A missing record and an empty font name both mean that no font was chosen.
    if (position == 0 || ItemAt(position).title[0] == 0)
        return defaultFont;
    unsigned char name[256];
    CPStrCopy(ItemAt(position).title, name, kCPColumnRecordTitleMax);
    return CPImpGetTextFont(name);
}

unsigned short CPListHeader::GetTextSize(unsigned short defaultSize) const
{
    const unsigned int position = IdToColumn(kCPListHeaderFontColumnID);
    // A stored size of 0 counts as not set.
    if (position == 0 || ItemAt(position).width == 0)
        return defaultSize;
    return static_cast<unsigned short>(ItemAt(position).width);
}

// ---------------------------------------------------------------------------
// Ids

CPListHeaderColumnID CPListHeader::ColumnToId(unsigned int position) const
{
    return IsValid(position) ? ItemAt(position).columnId : 0;
}

// IDs are not checked for duplicates when columns are added; the first match in column order wins.
unsigned int CPListHeader::IdToColumn(CPListHeaderColumnID id) const
{
    for (unsigned int i = 1; i <= mColumns.GetNumItems(); ++i)
        if (ItemAt(i).columnId == id)
            return i;
    return 0;
}

// ---------------------------------------------------------------------------

unsigned char* CPListHeaderDisplayName(const unsigned char* title, bool autoTruncate, unsigned char* name)
{
    if (!autoTruncate)
        return CPStrCopy(title, name);
    if (const short bracket = CPStrPos(title, '[', false); bracket != 0) {
        // The text after "[" without the closing character.
        const short length = static_cast<short>(CPStrLength(title) - bracket - 1);
        // In "Kind [Icon]" the bracket is character 6 of 11, so 11 - 6 - 1 = 4 characters are
        // taken from the seventh, "Icon". "Kind []" gives 0 and a title ending in "[" gives -1;
        // both yield an empty name.
        if (length <= 0)
            return CPStrClear(name);
        return CPStrCopy(title, static_cast<short>(bracket + 1), name, length);
    }
    // Tried only when there is no bracket. In "Size (KB)" the parenthesis is character 6, so the
    // five characters "Size " are copied and the trailing space is then removed.
    if (const short parenthesis = CPStrPos(title, '(', false); parenthesis != 0) {
        CPStrCopy(title, 1, name, static_cast<short>(parenthesis - 1));
        return CPStrRemoveSpaces(name);
    }
    return CPStrCopy(title, name);
}
