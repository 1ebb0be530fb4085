/*
 * Keeps the shown rows of a table in mLines, an array of 1-based data indexes in display order.
 * Sorting and quick search rewrite that array, the per-line hooks translate a row through it
 * before asking the provider, and printing cuts the rows into the pages held in mPages. Edits go
 * to the provider, whose messages come back to ListenTo, which then adjusts the rows and the
 * highlight. SetDataProvider does not fill the rows by itself: IDataViewer, BuildSelection or
 * SetSelection does. Paginate has to run before PrintContents. Rows count from 1 in mLines but
 * from 0 in the list view's selection.
 */
#include "framework/lists/CPDataViewer.h"

#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPFrameworkPrompts.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/lists/CPListKeys.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr short kSortMessages = 273;
// A Pascal string: the first byte is the length, 13 for "Lucida Grande". The hex escape stops at
// the L because L is not a hex digit; a name starting with A to F would be swallowed by the
// escape.
const unsigned char kDefaultFontName[] = "\x0DLucida Grande";

// Reduces a difference to -1, 0 or 1, so -250 gives 0 - 1 = -1.
std::int64_t Sign(std::int64_t value)
{
    return (value > 0) - (value < 0);
}

unsigned short DefaultFont()
{
    return CPImpGetTextFont(kDefaultFontName);
}

}  // namespace

// --- Sort keys --------------------------------------------------------------------------------------

// What a comparison of two lines reads of each, made once per line.
struct CPDataViewer::SortKey {
    // 1-based data index of the line; CompareKeys also uses it to settle ties.
    unsigned int index = 0;
    // Tells CompareKeys which typed value to compare. It comes from the type of the primary
    // column, so within one sort the keys made with a provider share the same kind; None leaves
    // the order to the text keys.
    enum class Kind : unsigned char { None, Integer, Number, Date } kind = Kind::None;
    bool typedValid = false;  // a 'num ' or 'date' text that reads
    // Serves two kinds: the value itself for Integer, the day number for Date.
    std::int64_t integer = 0;
    double number = 0;
    std::string primaryText;    // exact sort key, when P != 0
    std::string secondaryText;  // exact sort key, when S != 0
};

// Reads the sort columns of one line from the provider and converts them, so that comparing two
// keys needs no further provider call. Without a provider just the index is filled in and kind
// stays None.
CPDataViewer::SortKey CPDataViewer::MakeKey(unsigned int index)
{
    SortKey key;
    key.index = index;
    if (!mProvider)
        return key;
    // Room for the longest Pascal string: a length byte and 255 characters.
    unsigned char text[256];
    if (mPrimary != 0) {
        // An empty string to start with, so a provider that writes nothing for this cell is read
        // as empty text rather than as leftover bytes.
        text[0] = 0;
        mProvider->BeforeGettingLine(index);
        mProvider->GetNthLine(index, mPrimary, text);
        // The text key is made even when the column has a type, because CompareKeys falls back on
        // it when typed values are equal or do not read.
        key.primaryText = CPStrSortKey(text, CPStrStrength::Exact);
        if (mStructure) {
            // Zero matches none of the cases below, so a column whose type is left at 0 is sorted
            // as text.
            unsigned int identifier = 0, type = 0, size = 0;
            int offset = 0;
            mStructure->GetPropertyInfos(static_cast<short>(mPrimary), &identifier, &type, &offset, &size);
            switch (type) {
                case 'bool':
                    key.kind = SortKey::Kind::Integer;
                    // The first character alone decides, and its case counts: "Yes" and "1" give
                    // 1, while "No", "yes" and an empty text give 0.
                    key.integer = text[0] > 0 && (text[1] == 'Y' || text[1] == 'O' || text[1] == '1') ? 1 : 0;
                    break;
                case 'char':
                case 'code': {
                    std::uint32_t value = 0;
                    for (int k = 0; k < 4; ++k) {
                        const unsigned char c = k < text[0] ? text[1 + k] : ' ';
                        // The first character goes into the low byte and missing ones count as
                        // spaces. "AB" becomes 0x20204241, so the fourth character weighs most in
                        // the comparison.
                        value |= static_cast<std::uint32_t>(c) << (8 * k);
                    }
                    key.kind = SortKey::Kind::Integer;
                    // At most 32 unsigned bits held in a signed 64-bit field, so subtracting two
                    // of them in CompareKeys cannot overflow.
                    key.integer = value;
                    break;
                }
                case 'date': {
                    CPDate date = 0;
                    key.kind = SortKey::Kind::Date;
                    // A text that does not read as a date leaves typedValid false, and the text
                    // key then places the line.
                    key.typedValid = CPStrToDate(text, &date, false);
                    if (key.typedValid)
                        key.integer = CPGetDayNumber(date);
                    break;
                }
                case 'long':
                case 'rsid':
                case 'shrt':
                    key.kind = SortKey::Kind::Integer;
                    // No validity flag here: whatever number CPStringToLong returns takes part in
                    // the comparison.
                    key.integer = CPStringToLong(text);
                    break;
                case 'num ':
                    key.kind = SortKey::Kind::Number;
                    key.typedValid = MacStrToNum(text, &key.number);
                    break;
                default: break;
            }
        }
    }
    // The secondary column gets a text key and no typed value, so numbers in it are ordered as
    // text.
    if (mSecondary != 0) {
        text[0] = 0;
        mProvider->BeforeGettingLine(index);
        mProvider->GetNthLine(index, mSecondary, text);
        key.secondaryText = CPStrSortKey(text, CPStrStrength::Exact);
    }
    return key;
}

// Returns a negative value when a comes first, positive when b does. The primary column is tried
// first by typed value, then by text; the secondary column and finally the data index break ties.
std::int64_t CPDataViewer::CompareKeys(const SortKey& a, const SortKey& b) const
{
    // Widened before subtracting, since the indexes are unsigned: 2 against 5 must give -3, not a
    // huge positive number.
    const std::int64_t ab = static_cast<std::int64_t>(a.index) - static_cast<std::int64_t>(b.index);
    std::int64_t result = 0;
    // With no primary column the order is the data order. Two different lines never give 0 here,
    // so the secondary column has no say.
    if (mPrimary == 0) {
        result = mPrimaryAscending ? ab : -ab;
    } else if (mProvider) {
        // Looking at a.kind is enough, because both keys were made for the same primary column.
        switch (a.kind) {
            case SortKey::Kind::Integer: result = a.integer - b.integer; break;
            case SortKey::Kind::Date:
                // If either side is not a date the result stays 0 and the comparison by text below
                // decides.
                if (a.typedValid && b.typedValid)
                    result = Sign(a.integer - b.integer);
                break;
            case SortKey::Kind::Number:
                if (a.typedValid && b.typedValid)
                    result = a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
                break;
            case SortKey::Kind::None: break;
        }
        // Also reached when typed values are equal: "7" and "07" in a 'long' column may both be
        // worth 7, and their texts then decide.
        if (result == 0)
            result = CPCompareSortKeys(a.primaryText, b.primaryText);
        // One negation here covers both the typed and the text result, so neither of them looks at
        // the direction itself.
        if (!mPrimaryAscending)
            result = -result;
    }
    if (result != 0)
        return result;
    if (mSecondary == 0)
        return mSecondaryAscending ? ab : -ab;
    if (!mProvider)
        return 0;
    result = CPCompareSortKeys(a.secondaryText, b.secondaryText);
    if (result == 0)
        result = mSecondaryAscending ? ab : -ab;
    return mSecondaryAscending ? result : -result;
}

// Makes both keys afresh, with provider reads for each sort column of each line. That suits a
// single insertion; for whole sorts SortIndexes can make the keys beforehand instead.
std::int64_t CPDataViewer::CompareLines(unsigned int a, unsigned int b, unsigned int)
{
    return CompareKeys(MakeKey(a), MakeKey(b));
}

// Plain function form of CompareLines for InsertSortedItem. The last argument must be the viewer
// that LineAdded passes in as `this`.
std::int64_t CPDataViewer::sCompareLines(const unsigned int& a, const unsigned int& b, unsigned int position,
                                         void* viewer)
{
    return static_cast<CPDataViewer*>(viewer)->CompareLines(a, b, position);
}

// Orders data indexes by the current sort columns without touching mLines. When
// SortsWithColumnKeys is false, every comparison goes through CompareLines; otherwise keys are
// made once per line and compared with no provider calls.
void CPDataViewer::SortIndexes(std::vector<unsigned int>& indexes)
{
    if (!SortsWithColumnKeys()) {
        // Stable, so lines for which CompareLines returns 0 stay in the order they came in.
        std::stable_sort(indexes.begin(), indexes.end(),
                         [this](unsigned int a, unsigned int b) { return CompareLines(a, b, 0) < 0; });
        return;
    }
    std::vector<SortKey> keys;
    keys.reserve(indexes.size());
    for (unsigned int index : indexes)
        keys.push_back(MakeKey(index));
    // Needs no stable sort: CompareKeys ends on the data index, so with a provider two different
    // lines do not tie.
    std::sort(keys.begin(), keys.end(), [this](const SortKey& a, const SortKey& b) { return CompareKeys(a, b) < 0; });
    for (std::size_t k = 0; k < keys.size(); ++k)
        indexes[k] = keys[k].index;
}

// Swaps the whole content of mLines for the given order. The list and the highlight are not
// handled here; callers that must keep the highlight save it beforehand, as SetSortColumn does.
void CPDataViewer::ReplaceLines(const std::vector<unsigned int>& indexes)
{
    // Opened before Clear so that the emptying and the refill belong to one load.
    CPStackArrayLoad load(mLines);
    mLines.Clear();
    // An empty vector may hand out a null data pointer, so nothing is loaded from it.
    if (!indexes.empty())
        mLines.LoadItems(static_cast<unsigned int>(indexes.size()), indexes.data());
}

// Puts the rows already shown into the current sort order. The set of rows stays the same, so a
// quick search remains in force.
void CPDataViewer::SortLineArray()
{
    std::vector<unsigned int> indexes(mLines.GetNumItems());
    // mLines counts from 1 and the vector from 0, hence k - 1.
    for (unsigned int k = 1; k <= mLines.GetNumItems(); ++k)
        mLines.GetArrayItem(k, &indexes[k - 1]);
    SortIndexes(indexes);
    ReplaceLines(indexes);
}

// --- Header -----------------------------------------------------------------------------------------

CPDataViewerHeader::CPDataViewerHeader(CPDataViewer& viewer) : mViewer(viewer) {}

CPListView* CPDataViewerHeader::GetList()
{
    return mViewer.GetListView();
}

// Declares the provider's columns to the header, then brings the viewer's font and size in line,
// and finally lets the base class do its own check. Without a provider just the last two steps
// happen.
void CPDataViewerHeader::CheckColumns()
{
    if (CPDataViewerDataProvider* provider = mViewer.GetDataProvider()) {
        const unsigned short count = provider->GetNbOfHeaders();
        for (unsigned short n = 1; n <= count; ++n) {
            const unsigned short id = provider->GetNthHeader(n);
            // Id 0 cannot be a column, since the sort settings use 0 for "no column".
            if (id == 0)
                continue;
            bool alwaysVisible = false;
            // Starting values for a provider that fills in just some of the properties; they are
            // set anew for each column so nothing carries over from the one before.
            bool visibleByDefault = true;
            short width = 40, min = 15, max = 2048, beforeId = 0;
            unsigned char title[256] = {0};
            unsigned short style = 0;
            if (mViewer.GetHeader(id, &alwaysVisible, &visibleByDefault, &width, &min, &max, title, &style, &beforeId))
                CheckColumn(static_cast<CPListHeaderColumnID>(id), alwaysVisible, visibleByDefault, width, min, max,
                            title, style, static_cast<CPListHeaderColumnID>(beforeId));
        }
    }
    // Both setters write back into this header through the viewer's mHeader, so CheckColumns must
    // not run before the viewer has stored its header pointer.
    mViewer.SetTextFont(GetTextFont(DefaultFont()));
    mViewer.SetTextSize(GetTextSize(11));
    CPListHeader::CheckColumns();
}

void CPDataViewerHeader::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    // The stored columns are read first, then checked against what the provider offers now; the
    // check also passes the restored font and size on to the viewer.
    CPListHeader::GetFrom(stream, encoding);
    CheckColumns();
}

// The sort settings live in the viewer, so they are fetched from there and converted to column
// ids. Any of the four pointers may be null.
bool CPDataViewerHeader::GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2,
                                       bool* ascending2)
{
    unsigned short primary = 0, secondary = 0;
    bool a = true, a2 = true;
    mViewer.GetSortColumn(&primary, &a, &secondary, &a2);
    if (id)
        *id = static_cast<CPListHeaderColumnID>(primary);
    if (ascending)
        *ascending = a;
    if (id2)
        *id2 = static_cast<CPListHeaderColumnID>(secondary);
    if (ascending2)
        *ascending2 = a2;
    return true;
}

bool CPDataViewerHeader::SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2,
                                       bool ascending2)
{
    // The viewer stores the columns and sorts its rows at once; GetSortColumn reads them back from
    // it.
    mViewer.SetSortColumn(static_cast<unsigned short>(id), ascending, static_cast<unsigned short>(id2), ascending2);
    return true;
}

bool CPDataViewerHeader::ShortClick(CPListHeaderView* view, CPGraphicEnv* env, unsigned int position, Point point)
{
    return CPListHeader::ShortClick(view, env, position, point);
}

// Unlike ShortClick this does not reach the base class: a long click on the header does nothing
// here.
bool CPDataViewerHeader::LongClick(CPListHeaderView*, CPGraphicEnv*, unsigned int, Point)
{
    return false;
}

// --- Print infos ------------------------------------------------------------------------------------

CPDataViewerPrintInfos::CPDataViewerPrintInfos(const Rect& page, short headerHeight, short footerHeight,
                                               short columnHeaderHeight)
    : headerRect(page), footerRect(page)
{
    // Both rectangles start as the full page and lose one side: the header keeps the top strip,
    // the footer the bottom one. With zero heights both are empty and the lines get everything
    // below the column header.
    headerRect.bottom = static_cast<short>(page.top + headerHeight);
    footerRect.top = static_cast<short>(page.bottom - footerHeight);
    listTop = headerRect.bottom;
    listHeaderBottom = static_cast<short>(listTop + columnHeaderHeight);
    linesTop = listHeaderBottom;
    linesBottom = footerRect.top;
    lineHeight = 18;
    const int room = linesBottom - linesTop;
    int perPage = room / 18;
    // Integer division already rounds down for a positive room: 100 / 18 gives 5, and 90 fits. The
    // step matters for a negative room, where -10 / 18 gives 0 and becomes -1.
    if (perPage * 18 > room)
        --perPage;
    linesPerPage = static_cast<short>(perPage);
}

// --- Viewer -----------------------------------------------------------------------------------------

CPDataViewer::CPDataViewer(CPPlateformWindowOwnerSupervisor& supervisor)
    : CPPrintableWindowOwner(supervisor), mHeader(new CPDataViewerHeader(*this))
{
    // The viewer listens to its own array, which is how ListenTo learns that the reverse index is
    // out of date.
    mLines.AddListener(this, true);
}

// Writes nothing: a viewer keeps its preferences as it ends, never as it is
// deleted.
CPDataViewer::~CPDataViewer()
{
    // Just a window the viewer made for itself is killed; a host's window is left alone. The link
    // is cleared first, so GetWindow no longer returns a window that is going away.
    if (mOwnsWindow && GetWindow()) {
        CPWindow* window = GetWindow();
        SetWindow(nullptr);
        window->Kill();
    }
    if (mProvider) {
        // Stop listening before the delete, so the provider no longer holds this viewer as a
        // listener when it goes.
        mProvider->RemoveListener(this);
        if (mOwnsProvider)
            delete mProvider;
    }
    if (mOwnsStructure)
        delete mStructure;
    delete mHeader;
}

// Finishes the set-up once the window is in place. A null host means the viewer has its own
// window, which it then positions, shows and later kills.
void CPDataViewer::IDataViewer(CPWindow* host)
{
    mOwnsWindow = host == nullptr;
    // Comes before BuildSelection, which sorts with whatever columns are set at that moment.
    LoadPreferences();
    BuildSelection();
    if (host == nullptr && GetWindow()) {
        GetWindow()->LoadPosition();
        GetWindow()->Show();
    }
}

void CPDataViewer::SetDataProvider(CPDataViewerDataProvider* provider, bool owned)
{
    // The old provider is let go in the same order as in the destructor: stop listening, then
    // delete it if it is owned.
    if (mProvider) {
        mProvider->RemoveListener(this);
        if (mOwnsProvider)
            delete mProvider;
    }
    mProvider = provider;
    mOwnsProvider = owned;
    if (!mProvider)
        return;
    unsigned char name[256];
    mProvider->GetName(name);
    // An empty name leaves the window's title as it was.
    if (name[0] > 0 && GetWindow())
        GetWindow()->SetName(name);
    mHeader->CheckColumns();
    // Tells the list how many lines there are but does not fill mLines; BuildSelection does that.
    if (CPListWithHeaderView* list = GetListView())
        list->SetNbOfLines(mProvider->GetNbOfLines());
    // Done last, so messages the provider sends during the calls above do not reach ListenTo.
    mProvider->AddListener(this, true);
}

// The structure gives MakeKey the column types; without one, columns sort as text. Passing the
// same structure again keeps it and just changes who owns it. The rows are not sorted again here.
void CPDataViewer::SetDataStructure(CPDataStructure* structure, bool owned)
{
    if (mOwnsStructure && structure != mStructure)
        delete mStructure;
    mStructure = structure;
    mOwnsStructure = owned;
}

CPListWithHeaderView* CPDataViewer::GetListView() const
{
    return mListView;
}

bool CPDataViewer::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min,
                             short* max, unsigned char* title, unsigned short* style, short* beforeId)
{
    return mProvider &&
           mProvider->GetHeader(id, alwaysVisible, visibleByDefault, width, min, max, title, style, beforeId);
}

// --- Lines and references ---------------------------------------------------------------------------

unsigned int CPDataViewer::ListToDataIndex(long line) const
{
    unsigned int index = 0;
    // Valid lines run from 1 to the number of rows. The sign is tested first because a negative
    // line would turn into a huge unsigned number. The per-line hooks all come through here, so a
    // bad row throws there too.
    if (line <= 0 || static_cast<unsigned long>(line) > mLines.GetNumItems())
        throw CPException(7);
    mLines.GetArrayItem(static_cast<unsigned int>(line), &index);
    return index;
}

void CPDataViewer::RebuildLineIndex()
{
    unsigned int largest = 0;
    const unsigned int count = mLines.GetNumItems();
    for (unsigned int k = 1; k <= count; ++k)
        largest = std::max(largest, *static_cast<const unsigned int*>(mLines.ItemAddress(k)));
    // One more than the largest index, since index 0 has a slot too. With no rows the table holds
    // a single 0.
    mLineOfData.assign(static_cast<std::size_t>(largest) + 1, 0);
    for (unsigned int k = 1; k <= count; ++k) {
        const unsigned int index = *static_cast<const unsigned int*>(mLines.ItemAddress(k));
        // If an index occurs twice, its first row is kept.
        if (mLineOfData[index] == 0)
            mLineOfData[index] = k;
    }
    mLineIndexValid = true;
}

// Gives the 1-based row of a data line, or false when the line is not shown, for instance because
// a quick search left it out. The table is rebuilt on the first call after mLines has changed, so
// a run of lookups pays for it once.
bool CPDataViewer::DataToListIndex(unsigned int index, long* line)
{
    if (!mLineIndexValid)
        RebuildLineIndex();
    if (index >= mLineOfData.size() || mLineOfData[index] == 0)
        return false;
    if (line)
        *line = static_cast<long>(mLineOfData[index]);
    return true;
}

unsigned long long CPDataViewer::DataIndexToDataRef(unsigned int index)
{
    return mProvider ? mProvider->DataIndexToDataRef(index) : 0;
}

unsigned int CPDataViewer::DataRefToDataIndex(unsigned long long ref)
{
    return mProvider ? mProvider->DataRefToDataIndex(ref) : 0;
}

void CPDataViewer::DataIndexToDataRef(CPArray_T<unsigned int>& in, CPArray_T<unsigned long long>& out)
{
    // The result matches the input place for place; without a provider each entry is 0.
    out.Clear();
    for (unsigned int k = 1; k <= in.GetNumItems(); ++k) {
        unsigned int index = 0;
        in.GetArrayItem(k, &index);
        out.AddItem(DataIndexToDataRef(index));
    }
}

void CPDataViewer::DataRefToDataIndex(CPArray_T<unsigned long long>& in, CPArray_T<unsigned int>& out)
{
    out.Clear();
    for (unsigned int k = 1; k <= in.GetNumItems(); ++k) {
        unsigned long long ref = 0;
        in.GetArrayItem(k, &ref);
        out.AddItem(DataRefToDataIndex(ref));
    }
}

// --- Shown lines ------------------------------------------------------------------------------------

void CPDataViewer::GetSelection(CPArray_T<unsigned int>& out)
{
    // "Selection" here means the rows on show, in display order, not the lines the user has
    // highlighted; GetUserSelection gives those. The test keeps ItemAddress(1) from being asked
    // for when there is no first item.
    out.Clear();
    if (mLines.GetNumItems() > 0)
        out.LoadItems(mLines.GetNumItems(), mLines.ItemAddress(1));
}

// Shows just the given data lines, in any order on entry: a sorted copy goes into mLines and the
// caller's array is left as it was.
void CPDataViewer::SetSelection(CPArray_T<unsigned int>& in)
{
    std::vector<unsigned int> indexes(in.GetNumItems());
    for (unsigned int k = 1; k <= in.GetNumItems(); ++k)
        in.GetArrayItem(k, &indexes[k - 1]);
    SortIndexes(indexes);
    ReplaceLines(indexes);
    BroadcastMessage(kCPDataViewerMessage, kCPDataViewerLinesRebuilt, nullptr);
}

// Shows every line of the provider in the current sort order, which also ends a quick search. With
// no provider the rows are emptied. The message goes out in both cases.
void CPDataViewer::BuildSelection()
{
    std::vector<unsigned int> indexes;
    if (mProvider) {
        const unsigned int count = mProvider->GetNbOfLines();
        indexes.resize(count);
        for (unsigned int k = 0; k < count; ++k)
            indexes[k] = k + 1;
        SortIndexes(indexes);
    }
    ReplaceLines(indexes);
    BroadcastMessage(kCPDataViewerMessage, kCPDataViewerLinesRebuilt, nullptr);
}

// Keeps the lines where at least one column begins with the text; a null or empty text keeps all
// of them. Each search goes through all the provider's lines, not just those on show, so
// shortening the text brings lines back.
void CPDataViewer::SetQuickSearch(unsigned char* text)
{
    if (!mProvider)
        return;
    CPArray_T<unsigned int> result(64);
    const unsigned int count = mProvider->GetNbOfLines();
    const unsigned short columns = mProvider->GetNbOfHeaders();
    const bool everything = text == nullptr || text[0] == 0;
    unsigned char cell[256];
    for (unsigned int i = 1; i <= count; ++i) {
        if (everything) {
            result.AddItem(i);
            continue;
        }
        mProvider->BeforeGettingLine(i);
        for (unsigned short c = 1; c <= columns; ++c) {
            cell[0] = 0;
            mProvider->GetNthLine(i, c, cell);
            // The lengths are compared first, as a text longer than the cell cannot be its
            // beginning.
            if (text[0] <= cell[0] && CPStrBeginsWith(cell, text, false)) {
                result.AddItem(i);
                // One matching column is enough; going on could add the same line twice.
                break;
            }
        }
    }
    SetSelection(result);
}

void CPDataViewer::SetSortColumn(unsigned short primary, bool primaryAscending, unsigned short secondary,
                                 bool secondaryAscending)
{
    CPArray_T<unsigned int> highlighted(16);
    // The highlight is saved as data indexes before the sort, because its row numbers mean other
    // lines afterwards. SetUserSelection finds the new rows.
    GetUserSelection(highlighted);
    mPrimary = primary;
    mPrimaryAscending = primaryAscending;
    mSecondary = secondary;
    mSecondaryAscending = secondaryAscending;
    SortLineArray();
    SetUserSelection(highlighted);
    BroadcastMessage(kCPDataViewerMessage, kCPDataViewerSortChanged, &mPrimary);
}

void CPDataViewer::GetSortColumn(unsigned short* primary, bool* primaryAscending, unsigned short* secondary,
                                 bool* secondaryAscending)
{
    if (primary)
        *primary = mPrimary;
    if (primaryAscending)
        *primaryAscending = mPrimaryAscending;
    if (secondary)
        *secondary = mSecondary;
    if (secondaryAscending)
        *secondaryAscending = mSecondaryAscending;
}

// --- User selection ---------------------------------------------------------------------------------

void CPDataViewer::GetUserSelection(CPArray_T<unsigned int>& out)
{
    out.Clear();
    CPListWithHeaderView* list = GetListView();
    if (!list)
        return;
    std::vector<long> rows;
    list->GetSelection(rows);
    for (long row : rows)
        out.AddItem(ListToDataIndex(row + 1));
}

// Highlights the given data lines where they now stand. Lines that are not shown are passed over
// without an error.
void CPDataViewer::SetUserSelection(CPArray_T<unsigned int>& in)
{
    CPListWithHeaderView* list = GetListView();
    if (!list)
        return;
    std::vector<long> rows;
    for (unsigned int k = 1; k <= in.GetNumItems(); ++k) {
        unsigned int index = 0;
        in.GetArrayItem(k, &index);
        long line = 0;
        if (DataToListIndex(index, &line))
            rows.push_back(line - 1);
    }
    // One change of the whole highlight rather than one per line.
    list->SetSelection(rows);
}

void CPDataViewer::UserSelectionChanged()
{
    // The state of several commands depends on whether a line is highlighted, so a change of
    // highlight also announces that command states may have changed.
    if (mBottomView)
        mBottomView->Refresh();
    BroadcastMessage(kCPCommandsChangedMessage, kCPCommandStatesChanged, nullptr);
}

bool CPDataViewer::StartLoading()
{
    return mLines.StartLoading();
}

bool CPDataViewer::EndLoading()
{
    // The rows are rebuilt while the load opened by StartLoading is still open, so the refill is
    // part of it.
    BuildSelection();
    return mLines.EndLoading();
}

// --- Editing ----------------------------------------------------------------------------------------

void CPDataViewer::GetSelectedRefs(CPArray_T<unsigned long long>& refs)
{
    // Editing works with references rather than indexes: adding or deleting a line shifts the
    // indexes after it, while a reference is turned into an index just before each call.
    CPArray_T<unsigned int> indexes(16);
    GetUserSelection(indexes);
    DataIndexToDataRef(indexes, refs);
}

// Applies `line` to each reference in turn and stops at the first one it
// refuses; true when at least one was done. With `bracket`, each call runs
// inside a loading bracket of the lines, so the provider's change messages
// reach a list that re-sorts once.
bool CPDataViewer::EachLineUntilRefused(CPArray_T<unsigned long long>& refs, bool bracket,
                                        bool (CPDataViewer::*line)(unsigned long long))
{
    bool any = false;
    for (unsigned int k = 1; k <= refs.GetNumItems(); ++k) {
        unsigned long long ref = 0;
        refs.GetArrayItem(k, &ref);
        bool done = false;
        if (bracket) {
            // Lives just for this block, so the load is closed again before the next reference is
            // handled.
            CPStackArrayLoad load(mLines);
            done = (this->*line)(ref);
        } else {
            done = (this->*line)(ref);
        }
        if (!done)
            break;
        any = true;
    }
    return any;
}

// Does not touch the rows itself: the new line arrives through the provider's message and
// LineAdded. Returns what the provider answers, or 0 without one.
unsigned int CPDataViewer::AddLine()
{
    return mProvider ? mProvider->AddData() : 0;
}

bool CPDataViewer::ModifyLines()
{
    CPArray_T<unsigned long long> refs(16);
    GetSelectedRefs(refs);
    return ModifyLines(refs);
}

bool CPDataViewer::ModifyLines(CPArray_T<unsigned long long>& refs)
{
    return EachLineUntilRefused(refs, false, &CPDataViewer::ModifyLine);
}

bool CPDataViewer::ModifyLine(unsigned long long ref)
{
    return mProvider && mProvider->ModifyData(DataRefToDataIndex(ref));
}

bool CPDataViewer::DuplicateLines()
{
    CPArray_T<unsigned long long> refs(16);
    GetSelectedRefs(refs);
    return DuplicateLines(refs);
}

bool CPDataViewer::DuplicateLines(CPArray_T<unsigned long long>& refs)
{
    return EachLineUntilRefused(refs, true, &CPDataViewer::DuplicateLine);
}

bool CPDataViewer::DuplicateLine(unsigned long long ref)
{
    return mProvider && mProvider->DuplicateData(DataRefToDataIndex(ref));
}

bool CPDataViewer::RenameLines()
{
    CPArray_T<unsigned long long> refs(16);
    GetSelectedRefs(refs);
    return RenameLines(refs);
}

bool CPDataViewer::RenameLines(CPArray_T<unsigned long long>& refs)
{
    return EachLineUntilRefused(refs, true, &CPDataViewer::RenameLine);
}

bool CPDataViewer::RenameLine(unsigned long long ref)
{
    return mProvider && mProvider->RenameData(DataRefToDataIndex(ref), nullptr);
}

bool CPDataViewer::DeleteLines()
{
    CPArray_T<unsigned long long> refs(16);
    GetSelectedRefs(refs);
    return DeleteLines(refs);
}

// Unlike the other edits, a refused line does not stop the loop, and the result tells whether
// there was anything to delete, not whether it was deleted.
bool CPDataViewer::DeleteLines(CPArray_T<unsigned long long>& refs)
{
    for (unsigned int k = 1; k <= refs.GetNumItems(); ++k) {
        unsigned long long ref = 0;
        refs.GetArrayItem(k, &ref);
        CPStackArrayLoad load(mLines);
        DeleteLine(ref);
    }
    return refs.GetNumItems() > 0;
}

bool CPDataViewer::DeleteLine(unsigned long long ref)
{
    return mProvider && mProvider->DeleteData(DataRefToDataIndex(ref));
}

// --- Provider changes -------------------------------------------------------------------------------

void CPDataViewer::LineAdded(unsigned int index)
{
    // Read before mLines changes, since the highlighted rows are translated through it.
    CPArray_T<unsigned int> highlighted(16);
    GetUserSelection(highlighted);
    const unsigned int count = mLines.GetNumItems();
    {
        CPStackArrayLoad load(mLines);
        for (unsigned int k = 1; k <= count; ++k) {
            unsigned int value = 0;
            mLines.GetArrayItem(k, &value);
            if (value >= index)
                mLines.SetArrayItem(k, value + 1);
        }
    }
    for (unsigned int k = 1; k <= highlighted.GetNumItems(); ++k) {
        unsigned int value = 0;
        highlighted.GetArrayItem(k, &value);
        if (value >= index)
            highlighted.SetArrayItem(k, value + 1);
    }
    unsigned int place = 0;
    // Must follow the shift: the comparison asks the provider for texts by index. The line is put
    // in its sorted place without checking it against a quick search.
    mLines.InsertSortedItem(index, this, &sCompareLines, &place);
    CPListWithHeaderView* list = GetListView();
    // A line the user has just added becomes the only one highlighted; for any other addition the
    // earlier highlight is put back with its shifted indexes.
    if (mCurrentCommand == kCPDataAddCommand) {
        long line = 0;
        if (list && DataToListIndex(index, &line))
            list->SelectOneLine(line - 1);
    } else {
        SetUserSelection(highlighted);
    }
}

void CPDataViewer::LineRemoved(unsigned int index)
{
    CPStackArrayLoad load(mLines);
    long line = 0;
    // Looked up before anything moves, while the old indexes still hold.
    const bool shown = DataToListIndex(index, &line);
    CPArray_T<unsigned int> highlighted(16);
    if (shown) {
        // Has to come before DeleteItem, because the highlighted rows are translated through
        // mLines.
        GetUserSelection(highlighted);
        mLines.DeleteItem(static_cast<unsigned int>(line));
    }
    const unsigned int count = mLines.GetNumItems();
    for (unsigned int k = 1; k <= count; ++k) {
        unsigned int value = 0;
        mLines.GetArrayItem(k, &value);
        // Closes the gap: with {2, 3, 5} shown, removing 3 leaves {2, 5}, which becomes {2, 4}.
        // This is needed even when the removed line was not shown.
        if (value >= index)
            mLines.SetArrayItem(k, value - 1);
    }
    // The rows on screen have not moved in this case, so the highlight can stay.
    if (!shown)
        return;
    CPListWithHeaderView* list = GetListView();
    // After the user's own delete command nothing is left highlighted.
    if (mCurrentCommand == kCPDataDeleteCommand) {
        if (list)
            list->SelectAllLines(false);
        return;
    }
    CPArray_T<unsigned int> kept(16);
    for (unsigned int k = 1; k <= highlighted.GetNumItems(); ++k) {
        unsigned int value = 0;
        highlighted.GetArrayItem(k, &value);
        if (value == index)
            continue;
        kept.AddItem(value > index ? value - 1 : value);
    }
    SetUserSelection(kept);
}

// Refreshes the row where it stands. No sort is run, even if the change was in a sort column.
void CPDataViewer::LineChanged(unsigned int index)
{
    long line = 0;
    if (GetListView() && DataToListIndex(index, &line))
        GetListView()->RefreshLine(line);
}

void CPDataViewer::LinesChanged()
{
    if (CPListWithHeaderView* list = GetListView())
        list->LinesChanged();
}

void CPDataViewer::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // A change in the viewer's own array just marks the reverse index as stale; DataToListIndex
    // rebuilds it when next asked.
    if (from == &mLines) {
        if (message == kCPArrayMessage)
            mLineIndexValid = false;
        return;
    }
    if (message != kCPDataProviderMessage || mProvider == nullptr || from != static_cast<CPBroadcaster*>(mProvider))
        return;
    // The message data points to a 32-bit line index, or is null, which gives 0. It is read just
    // in the cases that call this, so other codes may carry different data.
    auto index = [data]() -> unsigned int {
        return data ? static_cast<unsigned int>(*static_cast<std::int32_t*>(data)) : 0;
    };
    switch (code) {
        // Just empties the rows; they come back when loading ends or BuildSelection is called.
        case kCPDataReplaced: mLines.Clear(); break;
        case kCPDataLoadingStarts: StartLoading(); break;
        case kCPDataLoadingEnds: EndLoading(); break;
        case kCPDataAdded: LineAdded(index()); break;
        case kCPDataChanged: LineChanged(index()); break;
        case kCPDataRemoved: LineRemoved(index()); break;
        case kCPDataMovesEnded:
        case kCPDataMoved:
        case kCPDataSorted:
            // A change of data order concerns the list just when the sort follows the position;
            // under any other primary column it is ignored.
            if (mPrimary == 0 || mPrimary == kCPPositionColumnID)
                LinesChanged();
            break;
        default: break;
    }
}

// --- Per-line hooks ---------------------------------------------------------------------------------

void CPDataViewer::BeforeGettingLine(long line)
{
    // The hooks receive a 1-based row and pass the provider a data index. The provider is tested
    // first, so without one even an invalid row does not throw.
    if (mProvider)
        mProvider->BeforeGettingLine(ListToDataIndex(line));
}

void CPDataViewer::GetLineString(long line, short column, unsigned char* text)
{
    if (mProvider)
        mProvider->GetNthLine(ListToDataIndex(line), static_cast<unsigned short>(column), text);
}

void CPDataViewer::SetLineStyle(CPGraphicEnv* env, long line)
{
    // Rows of 0 or less are skipped here instead of throwing in ListToDataIndex.
    if (line > 0 && mProvider)
        mProvider->SetStyle(env, ListToDataIndex(line));
}

bool CPDataViewer::ClickInLine(long line, Point where, bool doubleClick, short modifiers)
{
    return mProvider && mProvider->ClickInLine(ListToDataIndex(line), where, doubleClick, modifiers);
}

bool CPDataViewer::ClickInLineItem(long line, short column, Point where, bool doubleClick, short modifiers)
{
    return mProvider && mProvider->ClickInLineItem(ListToDataIndex(line), column, where, doubleClick, modifiers);
}

bool CPDataViewer::LongClickInLine(long line, Point where)
{
    return mProvider && mProvider->LongClickInLine(ListToDataIndex(line), where);
}

bool CPDataViewer::LongClickInLineItem(long line, short column, Point where)
{
    return mProvider && mProvider->LongClickInLineItem(ListToDataIndex(line), column, where);
}

// --- Font and size ----------------------------------------------------------------------------------

void CPDataViewer::SetTextFont(unsigned short font)
{
    mTextFont = font;
    unsigned char name[256] = {0};
    CPImpGetTextFontName(font, name);
    // The header gets the number found again through the font's name, while mTextFont keeps the
    // number as it was passed in.
    mHeader->SetTextFontAndSize(CPImpGetTextFont(name), mHeader->GetTextSize(11));
    BroadcastMessage(kCPDataViewerMessage, kCPDataViewerTextChanged, nullptr);
}

void CPDataViewer::SetTextFont(const unsigned char* name)
{
    mTextFont = CPImpGetTextFont(name);
    mHeader->SetTextFontAndSize(mTextFont, mHeader->GetTextSize(11));
    BroadcastMessage(kCPDataViewerMessage, kCPDataViewerTextChanged, nullptr);
}

void CPDataViewer::SetTextSize(unsigned short size)
{
    mTextSize = size;
    mHeader->SetTextFontAndSize(mHeader->GetTextFont(DefaultFont()), size);
    // The row height follows the text: size 11 gives rows of 16.
    if (CPListWithHeaderView* list = GetListView())
        list->SetLineHeight(static_cast<short>(size + 5));
    BroadcastMessage(kCPDataViewerMessage, kCPDataViewerTextChanged, nullptr);
}

unsigned short CPDataViewer::GetTextFont(bool) const
{
    return mTextFont;
}

unsigned short CPDataViewer::GetTextSize(bool) const
{
    return mTextSize;
}

// --- Commands and keys ------------------------------------------------------------------------------

bool CPDataViewer::HasSelectedLine()
{
    long row = 0;
    CPListWithHeaderView* list = GetListView();
    return list && list->GetFirstSelectedLine(&row);
}

// For the commands listed here the return value says the command is known, even when it is
// disabled; `enabled` carries the state and `checked` is left untouched. Other commands, and all
// of them without a provider, go to the base class.
bool CPDataViewer::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (!mProvider)
        return CPPrintableWindowOwner::GetCommandState(command, enabled, checked);
    bool on = false;
    switch (command) {
        case kCPDataCopyCommand: on = HasSelectedLine() && mProvider->CanCopyData(); break;
        case kCPDataPasteCommand: on = mProvider->CanPasteData(); break;
        case kCPDataClearCommand: on = false; break;
        case kCPDataImportCommand: on = mProvider->CanImportData(); break;
        case kCPDataExportCommand: on = HasSelectedLine() && mProvider->CanExportData(); break;
        case kCPDataSelectAllCommand: on = true; break;
        case kCPDataDeselectAllCommand: on = HasSelectedLine(); break;
        case kCPDataAddCommand: on = mProvider->CanAddData(); break;
        case kCPDataModifyCommand: on = HasSelectedLine() && mProvider->CanModifyData(); break;
        case kCPDataDeleteCommand: on = HasSelectedLine() && mProvider->CanDeleteData(); break;
        case kCPDataDuplicateCommand: on = HasSelectedLine() && mProvider->CanDuplicateData(); break;
        case kCPDataRenameCommand: on = HasSelectedLine() && mProvider->CanRenameData(); break;
        case kCPDataSortCommand: on = mProvider->CanSortData(); break;
        // Available while some lines are left out, such as 40 rows shown out of 100.
        case kCPDataShowAllCommand: on = mLines.GetNumItems() < mProvider->GetNbOfLines(); break;
        default: return CPPrintableWindowOwner::GetCommandState(command, enabled, checked);
    }
    if (enabled)
        *enabled = on;
    return true;
}

bool CPDataViewer::DoCommand(unsigned long command)
{
    if (!mProvider || command == kCPDataClearCommand)
        return CPPrintableWindowOwner::DoCommand(command);
    // Keeps the running command in mCurrentCommand, where LineAdded and LineRemoved look while the
    // provider's messages arrive to decide what to highlight.
    CPStackCurrentCommand current(&mCurrentCommand, command);
    CPListWithHeaderView* list = GetListView();
    switch (command) {
        case kCPDataCopyCommand: {
            CPArray_T<unsigned int> lines(16);
            GetUserSelection(lines);
            mProvider->CopyData(lines);
            return true;
        }
        case kCPDataPasteCommand: mProvider->PasteData(); return true;
        case kCPDataImportCommand: mProvider->ImportData(); return true;
        case kCPDataExportCommand: {
            CPArray_T<unsigned int> lines(16);
            GetUserSelection(lines);
            mProvider->ExportData(lines);
            return true;
        }
        case kCPDataSelectAllCommand:
            if (list)
                list->SelectAllLines(true);
            return true;
        case kCPDataDeselectAllCommand:
            if (list)
                list->SelectAllLines(false);
            return true;
        case kCPDataAddCommand: AddLine(); return true;
        case kCPDataModifyCommand: ModifyLines(); return true;
        case kCPDataDeleteCommand:
            // The highlight is tested first so that no question is asked when there is nothing to
            // delete. The command counts as handled even if the user declines.
            if (HasSelectedLine() && CPConfirmDialog(kCPFrameworkPromptList, 7))
                DeleteLines();
            return true;
        case kCPDataDuplicateCommand: DuplicateLines(); return true;
        case kCPDataRenameCommand: RenameLines(); return true;
        case kCPDataSortCommand:
            if (CPConfirmDialog(kSortMessages, 6)) {
                // Set before SortData, because ListenTo passes the provider's sort message on to
                // the list just when the position is the primary column.
                SetSortColumn(kCPPositionColumnID, true, 0, true);
                mProvider->SortData();
            }
            return true;
        case kCPDataShowAllCommand: BuildSelection(); return true;
        default: return CPPrintableWindowOwner::DoCommand(command);
    }
}

bool CPDataViewer::HandleKeyDown(unsigned char key, short)
{
    if (key == 13 || key == 3) {
        // Run as a command rather than by calling ModifyLines or DeleteLines directly, which would
        // bypass what DoCommand adds: the current command and, for deletion, the question to the
        // user.
        ExecuteCommand(kCPDataModifyCommand);
        return true;
    }
    if (CPListIsClearKey(key)) {
        ExecuteCommand(kCPDataDeleteCommand);
        return true;
    }
    return false;
}

// --- Printing ---------------------------------------------------------------------------------------

void CPDataViewer::UpdatePrintInfos(Rect, CPDataViewerPrintInfos* infos)
{
    CPListWithHeaderView* list = GetListView();
    // Without a list there is no column header, and 17 stands in for the row height.
    const short headerHeight = list ? list->GetHeaderHeight() : 0;
    const short listLineHeight = list ? list->GetLineHeight() : 17;
    infos->listTop = static_cast<short>(infos->headerRect.bottom + 5);
    infos->listHeaderBottom = static_cast<short>(infos->listTop + headerHeight);
    // Printed rows are a tenth higher than on screen: 16 gives 17.6, cut to 17. The minimum of 5
    // also keeps the division below from dividing by zero.
    infos->lineHeight = std::max<short>(5, static_cast<short>(static_cast<double>(listLineHeight) * 110.0 / 100.0));
    infos->linesTop = static_cast<short>(infos->listHeaderBottom - 1);
    infos->linesBottom = static_cast<short>(infos->footerRect.top + 1);
    const int room = infos->linesBottom - infos->linesTop;
    // With a page from 0 to 700, a column header of 17 and rows of 17, the lines run from 21 to
    // 701. The room is 680, and (680 - 17) / 17 gives 39 lines.
    int perPage = (room - headerHeight) / infos->lineHeight;
    if (perPage * infos->lineHeight > room)
        --perPage;
    infos->linesPerPage = static_cast<short>(perPage);
}

void CPDataViewer::PrintHeader(CPPrintDoc&, CPPrintPage&, CPGraphicEnv*, Rect) {}

void CPDataViewer::PrintFooter(CPPrintDoc&, CPPrintPage&, CPGraphicEnv*, Rect) {}

// Works out which rows go on which page and stores them in mPages for PrintContents. The result is
// one page wide and as many pages high as there are entries.
void CPDataViewer::Paginate(Rect page, short* horizontalPages, short* verticalPages, bool* order)
{
    CPListWithHeaderView* list = GetListView();
    const long n = list ? static_cast<long>(list->GetNbOfLines()) : static_cast<long>(mLines.GetNumItems());
    CPDataViewerPrintInfos infos(page, 0, 0, 0);
    UpdatePrintInfos(page, &infos);
    // At least one line per page, even on paper too small for any; otherwise the loop below would
    // not advance.
    const long perPage = std::max<long>(1, infos.linesPerPage);
    mPages.Clear();
    // The list lays its columns out for every page at once; a line whose
    // text goes on over several rows fills as many of the page's.
    std::vector<std::pair<long, long>> pages;
    if (list) {
        pages = list->PaginateForPaper(static_cast<short>(page.right - page.left), perPage);
    } else {
        // With 100 lines and 39 per page this gives 1 to 39, 40 to 78 and 79 to 100; the last page
        // is cut at n. With no lines there are no pages.
        for (long first = 1; first <= n; first += perPage)
            pages.emplace_back(first, std::min(first + perPage - 1, n));
    }
    for (const auto& [first, last] : pages) {
        CPDataViewerPageInfos entry;
        entry.firstLine = static_cast<short>(first);
        entry.lastLine = static_cast<short>(last);
        entry.lineHeight = infos.lineHeight;
        mPages.AddItem(entry);
    }
    if (horizontalPages)
        *horizontalPages = 1;
    if (verticalPages)
        *verticalPages = static_cast<short>(mPages.GetNumItems());
    if (order)
        *order = false;
}

void CPDataViewer::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect pageRect)
{
    CPDataViewerPrintInfos infos(pageRect, 0, 0, 0);
    const short p = page.GetPageNbr();
    // Page numbers start at 1 and refer to the entries Paginate made; a page without an entry
    // prints nothing.
    if (p < 1 || static_cast<unsigned int>(p) > mPages.GetNumItems())
        return;
    CPDataViewerPageInfos entry;
    mPages.GetArrayItem(static_cast<unsigned int>(p), &entry);
    if (mListView)
        mListView->SetPageInfos(entry);
    UpdatePrintInfos(pageRect, &infos);
    PrintHeader(doc, page, env, infos.headerRect);
    PrintFooter(doc, page, env, infos.footerRect);
    PrintListPage(doc, page, env, pageRect, p, infos);
}

void CPDataViewer::PrintListPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect pageRect, short pageNumber,
                                 CPDataViewerPrintInfos& infos)
{
    // Checks and looks up the page by itself, and sets it on the list again, so it does not depend
    // on PrintContents having done so.
    if (pageNumber < 1 || static_cast<unsigned int>(pageNumber) > mPages.GetNumItems())
        return;
    CPDataViewerPageInfos entry;
    mPages.GetArrayItem(static_cast<unsigned int>(pageNumber), &entry);
    if (mListView)
        mListView->SetPageInfos(entry);
    if (mHeaderView) {
        Rect r{infos.listTop, pageRect.left, infos.listHeaderBottom, pageRect.right};
        mHeaderView->Print(doc, page, env, r);
    }
    if (mListView) {
        // Without a header view the list starts at listTop and takes over the strip the column
        // header would have used.
        Rect r{mHeaderView ? infos.linesTop : infos.listTop, pageRect.left, infos.linesBottom, pageRect.right};
        mListView->Print(doc, page, env, r);
    }
}
