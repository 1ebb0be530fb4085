/*
 * Lays figures out by two headers, one for columns and one for rows, and returns them as numbers
 * or text, evaluated on demand or read from a buffer filled beforehand. A caller opens a column
 * with BeforeGettingData, asks for its cells, then closes it with AfterGettingData; the header
 * sorts the index into data, total or cumulated column and calls the matching table method. With a
 * buffer, UpdateBuffer and its partial forms size it from the headers, evaluate the data cells and
 * sum the totals. Resource headers pass their sets' changes to the table, which updates the buffer
 * before broadcasting.
 */
#include "framework/lists/CPTable.h"

#include <algorithm>
#include <vector>

#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Framework string list of the table's entry names.
constexpr int kTableStrings = 276;
// Entry numbers start at 1, which leaves 0 free to mean "no name to fetch" in GetHeaderName.
constexpr int kTotalName = 1;
constexpr int kCumulName = 2;

// Length-prefixed: \x07 counts the seven characters after it, so it must change with the pattern.
const unsigned char kQualifiedName[] = "\x07^1 (^2)";

}  // namespace

// ---------------------------------------------------------------------------
// Header

CPTableHeader::CPTableHeader(CPTable& table, bool first) : mTable(&table)
{
    // The table stores only the address, which matters here: the derived header is not built yet,
    // so its counts cannot be asked for. The header must stay alive as long as the table uses it.
    if (first)
        table.SetFirstHeader(*this);
    else
        table.SetSecondHeader(*this);
}

CPTableHeader::~CPTableHeader() = default;

int CPTableHeader::GetNbOfDataHeaders()
{
    return 0;
}

// Fixes the order the rest relies on: data entries first, then the total, then the cumulated entry
// last. With 3 data entries and both extras the count is 5, the total is 4 and the cumulated entry
// 5.
int CPTableHeader::GetNbOfHeaders()
{
    return GetNbOfDataHeaders() + (HasTotalHeader() ? 1 : 0) + (HasCumulHeader() ? 1 : 0);
}

unsigned char* CPTableHeader::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    const int count = GetNbOfHeaders();
    const bool hasCumul = HasCumulHeader();
    const bool hasTotal = HasTotalHeader();
    int entry = 0;
    // Recognized from the end, as the extras come last. With 5 entries and both extras, 5 is the
    // cumulated one and 4 the total; with a total alone, the last entry is the total.
    if (index == count && hasCumul)
        entry = kCumulName;
    else if (index == count && hasTotal)
        entry = kTotalName;
    else if (index == count - 1 && hasCumul && hasTotal)
        entry = kTotalName;
    if (entry != 0) {
        CPStrGet(kTableStrings, entry, name);
        if (face)
            *face = kCPTableBoldFace;
    }
    // For a data index nothing has been written: name and face stay as the caller passed them, so
    // a header with data entries has to name them itself.
    return name;
}

unsigned char* CPTableHeader::GetHeaderName(int index, short line, unsigned char* name, unsigned char* face,
                                            RGBColor* color)
{
    unsigned char lineName[256] = {};
    GetTable().GetLineName(line, lineName, color);
    // A table whose lines have no name shows the entry's name alone, without parentheses.
    if (lineName[0] == 0)
        return GetHeaderName(index, name, face, color);
    unsigned char entryName[256];
    // The caller's text goes in first because GetHeaderName may leave its buffer alone; whatever
    // name held is then used as the entry's name. The separate buffer is needed since name itself
    // is about to receive the pattern.
    CPStrCopy(name, entryName);
    GetHeaderName(index, entryName, face, color);
    CPStrCopy(kQualifiedName, name);
    CPStrInsertVar(name, 2, lineName);
    CPStrInsertVar(name, 1, entryName);
    return name;
}

bool CPTableHeader::HasSeparator(int)
{
    return false;
}

int CPTableHeader::GetHeaderID(int index)
{
    return index;
}

int CPTableHeader::GetHeaderIndex(int id)
{
    return id;
}

bool CPTableHeader::HasTotalHeader()
{
    return false;
}

bool CPTableHeader::HasCumulHeader()
{
    return false;
}

// Works on the counts saved by BeforeGettingData, not on the header's present state, so it has a
// meaning only between that call and the matching AfterGettingData.
CPTableHeader::Entry CPTableHeader::CachedEntry(int index) const
{
    if (mHasCumul && index == mNbOfHeaders)
        return Entry::Cumul;
    if (mHasTotal && index == mTotalIndex)
        return Entry::Total;
    return Entry::Data;
}

// Counts the entries once for the column and keeps the result for all its cells. Must run before
// GetStringData and AfterGettingData, which read these fields through CachedEntry.
void CPTableHeader::BeforeGettingData(int index)
{
    mHasCumul = HasCumulHeader();
    mNbOfHeaders = GetNbOfHeaders();
    mHasTotal = HasTotalHeader();
    // The total sits just before the cumulated entry when there is one: with 7 headers it is 6,
    // otherwise 7. The index is set even without a total, so CachedEntry tests mHasTotal first.
    mTotalIndex = mHasCumul ? mNbOfHeaders - 1 : mNbOfHeaders;
    switch (CachedEntry(index)) {
        case Entry::Cumul: GetTable().BeforeGettingCumul(); break;
        case Entry::Total: GetTable().BeforeGettingTotal(); break;
        case Entry::Data: GetTable().BeforeGettingData(index); break;
    }
}

// Uses the saved counts, so the closing hook is of the same kind as the opening one even if the
// header has changed in between. Pass the index given to BeforeGettingData.
void CPTableHeader::AfterGettingData(int index)
{
    switch (CachedEntry(index)) {
        case Entry::Cumul: GetTable().AfterGettingCumul(); break;
        case Entry::Total: GetTable().AfterGettingTotal(); break;
        case Entry::Data: GetTable().AfterGettingData(index); break;
    }
}

void CPTableHeader::GetStringData(int index, int other, short line, unsigned char* text, RGBColor* color,
                                  unsigned char* face, CPHJustif* justif)
{
    switch (CachedEntry(index)) {
        case Entry::Cumul: GetTable().GetStringCumul(other, line, text, color, face, justif); break;
        case Entry::Total: GetTable().GetStringTotal(other, line, text, color, face, justif); break;
        case Entry::Data: GetTable().GetStringData(index, other, line, text, color, face, justif); break;
    }
}

// The index goes on unsorted: the table receives total and cumulated indexes here as well as data
// ones.
bool CPTableHeader::HasSmallNote(int index, int other)
{
    return GetTable().HasSmallNote(index, other);
}

// ---------------------------------------------------------------------------
// Resource headers

CPResourceTableHeader::CPResourceTableHeader(CPTable& table, CPResourceSet& set, bool first)
    : CPTableHeader(table, first), mSet(&set)
{
    set.AddListener(this, true);
}

// The listener part, destroyed first, leaves the set (or knows it gone).
CPResourceTableHeader::~CPResourceTableHeader() = default;

int CPResourceTableHeader::GetNbOfDataHeaders()
{
    return mSet->GetResourcesCount() + (HasUndefinedHeader() ? 1 : 0);
}

unsigned char* CPResourceTableHeader::GetHeaderName(int index, unsigned char* name, unsigned char* face,
                                                    RGBColor* color)
{
    const int count = mSet->GetResourcesCount();
    // The undefined entry comes right after the records and before any total: with 4 records it is
    // number 5.
    if (index == count + 1 && HasUndefinedHeader())
        return mSet->GetUndefinedName(name);
    // Total and cumulated entries lie past the data entries, and the base class names them from
    // the full count.
    if (index < 1 || index > count)
        return CPTableHeader::GetHeaderName(index, name, face, color);
    const short id = mSet->GetNthResource(static_cast<short>(index), true);
    mSet->GetResourceName(id, name);
    // The colour is read into a local so that the caller's default stands when the record has
    // none.
    RGBColor recordColor;
    if (color && mSet->GetResourceColor(id, &recordColor))
        *color = recordColor;
    return name;
}

int CPResourceTableHeader::GetHeaderID(int index)
{
    // The undefined entry, the totals and any index out of range all give 0, the ID that
    // GetHeaderIndex turns back into the undefined entry.
    if (index < 1 || index > mSet->GetResourcesCount())
        return 0;
    return mSet->GetNthResource(static_cast<short>(index), true);
}

int CPResourceTableHeader::GetHeaderIndex(int id)
{
    if (id == 0 && HasUndefinedHeader())
        return mSet->GetResourcesCount() + 1;
    // The cast test turns away IDs that do not fit 16 bits; without it 65537 would be looked up as
    // 1.
    if (id == 0 || id != static_cast<short>(id) || !mSet->ResourceExists(static_cast<short>(id)))
        return 0;
    return mSet->GetResourceIndex(static_cast<short>(id));
}

bool CPResourceTableHeader::HasUndefinedHeader()
{
    return false;
}

void CPResourceTableHeader::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*)
{
    if (message != kCPResourceMessage)
        return;
    // Additions and removals can use HeaderChanged too: with a buffer, it recounts the headers and
    // refills everything before the message goes out.
    switch (code) {
        case kCPResourcesLoadingEnds:
        case kCPResourceAdded:
        case kCPResourceChanged:
        case kCPResourceRenamed:
        case kCPResourceRemoved:
        case kCPResourceMoved:
        case kCPResourcesSorted: GetTable().HeaderChanged(*this); break;
        default: break;
    }
}

CPSubResourceTableHeader::CPSubResourceTableHeader(CPTable& table, CPResourceSet& parentSet, CPResourceSet& subSet,
                                                   bool first)
    : CPTableHeader(table, first), mParentSet(&parentSet), mSubSet(&subSet)
{
    parentSet.AddListener(this, true);
    subSet.AddListener(this, true);
}

CPSubResourceTableHeader::~CPSubResourceTableHeader() = default;

int CPSubResourceTableHeader::SubRecordsCount()
{
    // A parent that has been removed counts as having no sub-records. ID 0 skips the check and
    // goes to the set as it is.
    if (mParentID != 0 && !mParentSet->ResourceExists(mParentID))
        return 0;
    return mParentSet->GetSubResourcesCount(mParentID);
}

int CPSubResourceTableHeader::GetNbOfDataHeaders()
{
    // Tested here again because SubRecordsCount gives 0 both for a missing parent and for one
    // without sub-records; only the second keeps its undefined entry.
    if (mParentID != 0 && !mParentSet->ResourceExists(mParentID))
        return 0;
    return SubRecordsCount() + (HasUndefinedHeader() ? 1 : 0);
}

unsigned char* CPSubResourceTableHeader::GetHeaderName(int index, unsigned char* name, unsigned char* face,
                                                       RGBColor* color)
{
    const int count = SubRecordsCount();
    // The last condition rules out the missing parent, where the count is 0 and index 1 would
    // otherwise be named as undefined though the header has no data entries.
    if (index == count + 1 && HasUndefinedHeader() && GetNbOfDataHeaders() > count)
        return mSubSet->GetUndefinedName(name);
    if (index < 1 || index > count)
        return CPTableHeader::GetHeaderName(index, name, face, color);
    const short id = mParentSet->GetNthSubResource(mParentID, static_cast<short>(index));
    mSubSet->GetResourceName(id, name);
    RGBColor recordColor;
    if (color && mSubSet->GetResourceColor(id, &recordColor))
        *color = recordColor;
    return name;
}

int CPSubResourceTableHeader::GetHeaderID(int index)
{
    if (index < 1 || index > SubRecordsCount())
        return 0;
    return mParentSet->GetNthSubResource(mParentID, static_cast<short>(index));
}

int CPSubResourceTableHeader::GetHeaderIndex(int id)
{
    if (id == 0 && HasUndefinedHeader())
        return SubRecordsCount() + 1;
    if (id == 0 || id != static_cast<short>(id) || !mSubSet->ResourceExists(static_cast<short>(id)))
        return 0;
    short index = 0;
    // A record that exists in the sub-set but not under the current parent has no place in this
    // header, hence 0.
    if (!mParentSet->GetSubResourceIndex(mParentID, static_cast<short>(id), &index))
        return 0;
    return index;
}

// Stores the ID without telling the table, so a buffer keeps the former parent's figures until it
// is next rebuilt, for instance through NbOfHeadersChanged.
void CPSubResourceTableHeader::SetSupResID(short id)
{
    mParentID = id;
}

short CPSubResourceTableHeader::GetSupResID()
{
    return mParentID;
}

bool CPSubResourceTableHeader::HasUndefinedHeader()
{
    return false;
}

void CPSubResourceTableHeader::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*)
{
    if (message != kCPResourceMessage)
        return;
    // Both calls refresh the buffer the same way through NotifyHeader; they differ in the code the
    // table's listeners receive.
    switch (code) {
        case kCPResourceAdded:
        case kCPResourceRemoved:
        case kCPResourceMoved: GetTable().NbOfHeadersChanged(*this); break;
        case kCPResourcesLoadingEnds:
        case kCPResourceChanged:
        case kCPResourceRenamed:
        case kCPResourcesSorted: GetTable().HeaderChanged(*this); break;
        default: break;
    }
}

// ---------------------------------------------------------------------------
// Table

CPTable::~CPTable() = default;

void CPTable::SetFirstHeader(CPTableHeader& header)
{
    mFirstHeader = &header;
}

CPTableHeader* CPTable::GetFirstHeader()
{
    return mFirstHeader;
}

void CPTable::SetSecondHeader(CPTableHeader& header)
{
    mSecondHeader = &header;
}

CPTableHeader* CPTable::GetSecondHeader()
{
    return mSecondHeader;
}

// The buffer is not owned. Setting one evaluates the whole table at once if both headers are
// there; if not, it stays invalid and the next fetch tries again. Null returns the table to
// evaluating each cell on demand.
void CPTable::UseBuffer(CPTableBuffer* buffer)
{
    mBuffer = buffer;
    mBufferValid = false;
    UpdateBuffer();
}

bool CPTable::GetBuffer(CPTableBuffer** buffer)
{
    if (buffer)
        *buffer = mBuffer;
    return mBuffer != nullptr;
}

void CPTable::Clear() {}

bool CPTable::StartLoading()
{
    return true;
}

bool CPTable::EndLoading()
{
    return false;
}

// Includes the total and cumulated columns, not just the data; 0 until a first header is set.
int CPTable::GetNbOfColumns()
{
    return mFirstHeader ? mFirstHeader->GetNbOfHeaders() : 0;
}

void CPTable::ColumnChanged(int) {}

int CPTable::GetNbOfRows()
{
    return mSecondHeader ? mSecondHeader->GetNbOfHeaders() : 0;
}

void CPTable::RowChanged(int) {}

void CPTable::GetNumContext(short* decimals, bool* thousands)
{
    if (decimals)
        *decimals = 2;
    if (thousands)
        *thousands = false;
}

// The form the cells are formatted with. Column 0 means a row's total or cumulated value, as data
// columns start at 1. An override can give single cells their own decimals; this one falls back on
// the table's.
void CPTable::GetNumContext(int, int, short* decimals, bool* thousands)
{
    GetNumContext(decimals, thousands);
}

// --- fetching

void CPTable::BeforeGettingData(int column)
{
    // A buffer marked invalid is refilled here, at the first fetch that needs it. The evaluation
    // hook is not called in this case, because UpdateBuffer runs the hooks around its own
    // evaluation.
    if (mBuffer) {
        if (!mBufferValid)
            UpdateBuffer();
    } else {
        BeforeEvaluatingData(column);
    }
}

void CPTable::AfterGettingData(int column)
{
    // Mirrors BeforeGettingData: without a buffer the hook closes what was opened there. Setting
    // or removing the buffer between the two calls would leave the hooks unpaired.
    if (!mBuffer)
        AfterEvaluatingData(column);
}

void CPTable::BeforeGettingTotal()
{
    if (mBuffer) {
        if (!mBufferValid)
            UpdateBuffer();
    } else {
        BeforeEvaluatingTotal();
    }
}

void CPTable::AfterGettingTotal()
{
    if (!mBuffer)
        AfterEvaluatingTotal();
}

void CPTable::BeforeGettingCumul()
{
    if (mBuffer) {
        if (!mBufferValid)
            UpdateBuffer();
    } else {
        BeforeEvaluatingCumul();
    }
}

void CPTable::AfterGettingCumul()
{
    if (!mBuffer)
        AfterEvaluatingCumul();
}

namespace {

// A non-zero value (a NaN included) in the table's number context,
// right-justified; zero reads as an empty text.
template <class Context>
void FormatValue(double value, unsigned char* text, CPHJustif* justif, Context context)
{
    // The test is exact, so 0.001 is still formatted while negative zero is blank. A blank cell
    // keeps the justification that evaluation gave it.
    if (value == 0) {
        CPStrClear(text);
        return;
    }
    short decimals = 2;
    bool thousands = false;
    context(&decimals, &thousands);
    MacNumToStr(value, text, decimals, thousands);
    if (justif)
        *justif = kCPHJustifRight;
}

}  // namespace

void CPTable::GetStringData(int column, int row, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                            CPHJustif* justif)
{
    // The value must be fetched first, as an evaluation can set the justification, which
    // FormatValue then overrides for non-zero figures.
    const double value = GetNumData(column, row, line, color, face, justif);
    FormatValue(value, text, justif,
                [&](short* decimals, bool* thousands) { GetNumContext(column, row, decimals, thousands); });
}

double CPTable::GetNumData(int column, int row, short line, RGBColor* color, unsigned char* face, CPHJustif* justif)
{
    if (!mBuffer)
        return EvaluateNumData(column, row, line, color, face, justif);
    // Values from the buffer come without style: color, face and justif stay as the caller set
    // them. Total rows are read here too, as the buffer keeps them at the same row numbers. An
    // invalid buffer reads as 0, thus as empty text.
    return mBufferValid ? mBuffer->GetItemValue(CPArrayCell(column, row), line) : 0;
}

void CPTable::GetStringTotal(int row, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                             CPHJustif* justif)
{
    const double value = GetNumTotal(row, line, color, face, justif);
    FormatValue(value, text, justif,
                [&](short* decimals, bool* thousands) { GetNumContext(0, row, decimals, thousands); });
}

double CPTable::GetNumTotal(int row, short line, RGBColor* color, unsigned char* face, CPHJustif* justif)
{
    if (!mBuffer)
        return EvaluateNumTotal(row, line, color, face, justif);
    return mBufferValid ? mBuffer->GetRowTotal(row, line) : 0;
}

void CPTable::GetStringCumul(int row, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                             CPHJustif* justif)
{
    const double value = GetNumCumul(row, line, color, face, justif);
    FormatValue(value, text, justif,
                [&](short* decimals, bool* thousands) { GetNumContext(0, row, decimals, thousands); });
}

double CPTable::GetNumCumul(int row, short line, RGBColor* color, unsigned char* face, CPHJustif* justif)
{
    if (!mBuffer)
        return EvaluateNumCumul(row, line, color, face, justif);
    return mBufferValid ? mBuffer->GetRowCumul(row, line) : 0;
}

unsigned char* CPTable::GetLineName(short, unsigned char* name, RGBColor*)
{
    return CPStrClear(name);
}

// The symbol is the first character of the line's name, found at name[1] because name[0] holds the
// length; 0 for a line without a name.
unsigned char CPTable::GetLineSymbol(short line, RGBColor* color)
{
    unsigned char name[256] = {};
    GetLineName(line, name, color);
    return name[0] == 0 ? 0 : name[1];
}

bool CPTable::HasSmallNote(int, int)
{
    return false;
}

// --- evaluation hooks

void CPTable::BeforeEvaluatingData() {}
void CPTable::AfterEvaluatingData() {}
// Runs around one column, both when cells are fetched without a buffer and when one is filled. The
// form without an argument runs only around a buffer fill, so preparation needed in both cases
// belongs here.
void CPTable::BeforeEvaluatingData(int) {}
void CPTable::AfterEvaluatingData(int) {}

// The figure of one cell, which a table supplies by overriding this. Columns, rows and lines count
// from 1. Without a buffer it can also be asked for the second header's total and cumulated rows.
double CPTable::EvaluateNumData(int, int, short, RGBColor*, unsigned char*, CPHJustif*)
{
    return 0;
}

// A non-zero value of a row's total or cumulated column in the row's number
// context; the text is left alone for zero.
void CPTable::WriteRowValue(double value, int row, unsigned char* text)
{
    if (value == 0)
        return;
    short decimals = 2;
    bool thousands = false;
    GetNumContext(0, row, &decimals, &thousands);
    MacNumToStr(value, text, decimals, thousands);
}

void CPTable::BeforeEvaluatingTotal() {}
void CPTable::AfterEvaluatingTotal() {}

void CPTable::EvaluateStringTotal(int row, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                                  CPHJustif* justif)
{
    WriteRowValue(EvaluateNumTotal(row, line, color, face, justif), row, text);
}

double CPTable::EvaluateNumTotal(int, short, RGBColor*, unsigned char*, CPHJustif*)
{
    return 0;
}

void CPTable::BeforeEvaluatingCumul() {}
void CPTable::AfterEvaluatingCumul() {}

void CPTable::EvaluateStringCumul(int row, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                                  CPHJustif* justif)
{
    WriteRowValue(EvaluateNumCumul(row, line, color, face, justif), row, text);
}

double CPTable::EvaluateNumCumul(int, short, RGBColor*, unsigned char*, CPHJustif*)
{
    return 0;
}

void CPTable::OpenFirstHeader(int) {}
void CPTable::OpenSecondHeader(int) {}

std::unique_ptr<CPCellViewer> CPTable::OpenCell(int, int, short, bool)
{
    return nullptr;
}

// --- notifications

void CPTable::NotifyHeader(CPTableHeader& header, unsigned int firstCode, unsigned int secondCode)
{
    // The buffer is refreshed before the message, so a listener that reads the table in reply gets
    // the new figures.
    if (mBuffer)
        UpdateBuffer();
    // A header that is neither of the table's two refreshes the buffer but sends no message.
    if (&header == mFirstHeader)
        BroadcastMessage(kCPTableMessage, firstCode, &header);
    else if (&header == mSecondHeader)
        BroadcastMessage(kCPTableMessage, secondCode, &header);
}

void CPTable::NbOfHeadersChanged(CPTableHeader& header)
{
    NotifyHeader(header, kCPTableFirstHeaderCountChanged, kCPTableSecondHeaderCountChanged);
}

void CPTable::HeaderChanged(CPTableHeader& header)
{
    NotifyHeader(header, kCPTableFirstHeaderChanged, kCPTableSecondHeaderChanged);
}

void CPTable::CellChanged(CPCell cell)
{
    if (mBuffer)
        UpdateBufferCell(cell);
    // The message carries the address of this parameter, valid only during the call: a listener
    // that needs the cell later must copy it.
    BroadcastMessage(kCPTableMessage, kCPTableCellChanged, &cell);
}

void CPTable::CellsChanged()
{
    if (mBuffer)
        UpdateBuffer();
    BroadcastMessage(kCPTableMessage, kCPTableCellsChanged, nullptr);
}

// Unlike CellsChanged, evaluates nothing: the buffer is only marked invalid, its values read as 0,
// and the next BeforeGetting call refills it. Listeners get the same code in both cases.
void CPTable::CellsCleared()
{
    if (mBuffer)
        mBufferValid = false;
    BroadcastMessage(kCPTableMessage, kCPTableCellsChanged, nullptr);
}

// --- buffer

bool CPTable::AdjustBufferSize(int* columns, bool* columnTotal, bool* columnCumul, int* dataColumns, int* rows,
                               bool* rowTotal, bool* rowCumul, int* dataRows)
{
    // On false the outputs are untouched and must not be used. A buffer needs both headers, as
    // they give its two dimensions.
    if (!mBuffer || !mFirstHeader || !mSecondHeader)
        return false;
    *columns = mFirstHeader->GetNbOfHeaders();
    *columnTotal = mFirstHeader->HasTotalHeader();
    *columnCumul = mFirstHeader->HasCumulHeader();
    *dataColumns = *columns - (*columnTotal ? 1 : 0) - (*columnCumul ? 1 : 0);
    *rows = mSecondHeader->GetNbOfHeaders();
    *rowTotal = mSecondHeader->HasTotalHeader();
    *rowCumul = mSecondHeader->HasCumulHeader();
    *dataRows = *rows - (*rowTotal ? 1 : 0) - (*rowCumul ? 1 : 0);
    // Each update passes through here before it writes, so the array's size and its total flags
    // match the headers by then.
    mBuffer->AdjustSize(*columns, *columnTotal, *columnCumul, *dataColumns, *rows, *rowTotal, *rowCumul, *dataRows);
    return true;
}

// Sums run in index order, in doubles, line by line. One sweep over the
// data cells reads each item once for every line and feeds both the row
// sums and the column sums; each sum still adds its terms in index order.
void CPTable::UpdateBufferTotaux(int dataColumns, bool columnTotal, bool columnCumul, int dataRows, bool rowTotal,
                                 bool rowCumul)
{
    if (!mBuffer)
        return;
    const int lines = mBuffer->GetNbOfLines();
    if (lines < 1 || !(columnTotal || columnCumul || rowTotal || rowCumul))
        return;
    // The names cross over: a total column holds the sum of each row, so it needs the row sums,
    // while a total row needs the column sums.
    const bool rowPass = columnTotal || columnCumul;
    const bool columnPass = rowTotal || rowCumul;
    const int totalColumn = dataColumns + 1;
    // The cumulated column moves up when there is no total: after 5 data columns it is 7 with a
    // total and 6 without.
    const int cumulColumn = dataColumns + 1 + (columnTotal ? 1 : 0);
    const int totalRow = dataRows + 1;
    const int cumulRow = dataRows + 1 + (rowTotal ? 1 : 0);
    // Keeps a negative count from turning into a huge size for columnSums.
    const int columnsSummed = std::max(dataColumns, 0);

    std::vector<double> values(static_cast<std::size_t>(lines));
    std::vector<double> rowSums(static_cast<std::size_t>(lines));
    std::vector<double> running(std::size_t(lines), 0.0);
    // One block of `lines` sums for each data column. With 3 lines, column 2's second line is at
    // (2 - 1) * 3 + 1 = 4.
    std::vector<double> columnSums(columnPass ? std::size_t(columnsSummed) * lines : 0, 0.0);
    for (int r = 1; r <= dataRows; ++r) {
        // Row sums start afresh on each row, while `running` carries on from row to row.
        std::fill(rowSums.begin(), rowSums.end(), 0.0);
        for (int c = 1; c <= dataColumns; ++c) {
            mBuffer->GetItemValues(CPArrayCell(c, r), values.data());
            for (int l = 0; l < lines; ++l) {
                rowSums[l] += values[l];
                if (columnPass)
                    columnSums[std::size_t(c - 1) * lines + l] += values[l];
            }
        }
        if (!rowPass)
            continue;
        if (columnTotal)
            mBuffer->SetItemValues(CPArrayCell(totalColumn, r), rowSums.data());
        // The cumulated column adds up the rows from the top: row sums 10, 20 and 5 give 10, 30
        // and 35.
        if (columnCumul) {
            for (int l = 0; l < lines; ++l)
                running[l] += rowSums[l];
            mBuffer->SetItemValues(CPArrayCell(cumulColumn, r), running.data());
        }
    }
    if (!columnPass)
        return;
    // The same vector now accumulates across the columns, so the rows' last sum has to be cleared
    // first.
    std::fill(running.begin(), running.end(), 0.0);
    std::vector<double> corner(std::size_t(lines), 0.0);
    for (int c = 1; c <= dataColumns; ++c) {
        const double* sums = columnSums.data() + std::size_t(c - 1) * lines;
        if (rowTotal)
            mBuffer->SetItemValues(CPArrayCell(c, totalRow), sums);
        if (rowCumul) {
            for (int l = 0; l < lines; ++l)
                running[l] += sums[l];
            mBuffer->SetItemValues(CPArrayCell(c, cumulRow), running.data());
        }
        // The corner adds what the total row holds now, as a reader would.
        if (columnTotal && rowTotal) {
            mBuffer->GetItemValues(CPArrayCell(c, totalRow), values.data());
            for (int l = 0; l < lines; ++l)
                corner[l] += values[l];
        }
    }
    if (columnTotal && rowTotal)
        mBuffer->SetItemValues(CPArrayCell(totalColumn, totalRow), corner.data());
}

void CPTable::EvaluateIntoBuffer(const Layout& layout, int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    const int lines = std::max<int>(mBuffer->GetNbOfLines(), 0);
    std::vector<double> values(static_cast<std::size_t>(lines));
    // Clamped to the data cells, since totals are summed and not evaluated. For a cell in total
    // row 4 of a table with 3 data rows, the range becomes 4 to 3: no row is evaluated and only
    // the sums are redone.
    firstColumn = std::max(firstColumn, 1);
    lastColumn = std::min(lastColumn, layout.dataColumns);
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, layout.dataRows);
    BeforeEvaluatingData();
    for (int c = firstColumn; c <= lastColumn; ++c) {
        BeforeEvaluatingData(c);
        for (int r = firstRow; r <= lastRow; ++r) {
            for (int l = 0; l < lines; ++l) {
                // Colour, face and justification matter only when shown.
                RGBColor color;
                unsigned char face = 0;
                CPHJustif justif = kCPHJustifLeft;
                values[l] = EvaluateNumData(c, r, static_cast<short>(l + 1), &color, &face, &justif);
            }
            // Stores all lines of the cell in one write, instead of reading and writing the item
            // once for each line.
            mBuffer->SetItemValues(CPArrayCell(c, r), values.data());
        }
        AfterEvaluatingData(c);
    }
    AfterEvaluatingData();
    // Redone over the whole table even when a single cell was evaluated, as that cell can enter a
    // row sum, a column sum, the running sums and the corner.
    UpdateBufferTotaux(layout.dataColumns, layout.columnTotal, layout.columnCumul, layout.dataRows, layout.rowTotal,
                       layout.rowCumul);
}

void CPTable::UpdateBuffer()
{
    Layout layout;
    if (!AdjustBufferSize(&layout.columns, &layout.columnTotal, &layout.columnCumul, &layout.dataColumns, &layout.rows,
                          &layout.rowTotal, &layout.rowCumul, &layout.dataRows))
        return;
    EvaluateIntoBuffer(layout, 1, layout.dataColumns, 1, layout.dataRows);
    // Set only here, after a full pass. The partial updates leave the flag alone, so an invalid
    // buffer is still refilled whole at the next fetch.
    mBufferValid = true;
}

void CPTable::UpdateBufferColumn(int column)
{
    Layout layout;
    if (!AdjustBufferSize(&layout.columns, &layout.columnTotal, &layout.columnCumul, &layout.dataColumns, &layout.rows,
                          &layout.rowTotal, &layout.rowCumul, &layout.dataRows))
        return;
    EvaluateIntoBuffer(layout, column, column, 1, layout.dataRows);
}

void CPTable::UpdateBufferRow(int row)
{
    Layout layout;
    if (!AdjustBufferSize(&layout.columns, &layout.columnTotal, &layout.columnCumul, &layout.dataColumns, &layout.rows,
                          &layout.rowTotal, &layout.rowCumul, &layout.dataRows))
        return;
    EvaluateIntoBuffer(layout, 1, layout.dataColumns, row, row);
}

// Evaluates one cell, with the hooks of its column, and then redoes the sums. The other cells must
// already hold their figures.
void CPTable::UpdateBufferCell(CPCell cell)
{
    Layout layout;
    if (!AdjustBufferSize(&layout.columns, &layout.columnTotal, &layout.columnCumul, &layout.dataColumns, &layout.rows,
                          &layout.rowTotal, &layout.rowCumul, &layout.dataRows))
        return;
    EvaluateIntoBuffer(layout, cell.fColumn, cell.fColumn, cell.fRow, cell.fRow);
}

// ---------------------------------------------------------------------------
// Buffer

CPTableBuffer::CPTableBuffer(unsigned int itemSize, const void* defaultItem, void* scratchItem)
    : CPTableArray(itemSize, defaultItem), mScratch(scratchItem)
{
    // The scratch item is where an item is unpacked for conversion. A caller's own must hold
    // itemSize bytes and outlive the buffer; with null, the buffer uses bytes of its own. The get
    // and set methods share it, so ItemToValue and ValueToItem must not call back into them.
    if (!mScratch) {
        mOwnScratch.assign(itemSize, 0);
        mScratch = mOwnScratch.data();
    }
}

CPTableBuffer::~CPTableBuffer() = default;

// A subclass must return its number of lines: with 0, no values are read, stored or summed.
short CPTableBuffer::GetNbOfLines()
{
    return 0;
}

double CPTableBuffer::ItemToValue(const void*, short)
{
    return 0;
}

// Must be the reverse of ItemToValue for the same line, counted from 1, and touch that line's part
// only: the item's other lines are written back with it.
void CPTableBuffer::ValueToItem(void*, short, double) {}

void CPTableBuffer::SetItemValue(CPArrayCell cell, short line, double value)
{
    // The item is read before it is changed because it holds all lines of the cell; writing a
    // fresh one would lose the others.
    if (!GetTableItem(cell, mScratch))
        return;
    ValueToItem(mScratch, line, value);
    SetTableItem(cell, mScratch);
}

double CPTableBuffer::GetItemValue(CPArrayCell cell, short line)
{
    if (!GetTableItem(cell, mScratch))
        return 0;
    return ItemToValue(mScratch, line);
}

double CPTableBuffer::GetColumnTotal(int column, short line)
{
    // The total row is the last, or the last but one when a cumulated row follows: of 12 rows with
    // both, it is 11. Ask only when there is a total row, as the position is worked out without
    // checking mRowTotal.
    const int row = GetNbOfRows() - (mRowCumul ? 1 : 0);
    return row < 1 || column < 1 ? 0 : GetItemValue(CPArrayCell(column, row), line);
}

double CPTableBuffer::GetColumnCumul(int column, short line)
{
    const int row = GetNbOfRows();
    return row < 1 || column < 1 ? 0 : GetItemValue(CPArrayCell(column, row), line);
}

double CPTableBuffer::GetRowTotal(int row, short line)
{
    // The total column stands before the cumulated one, if any. GetNumTotal reads it from here, so
    // it must be where UpdateBufferTotaux writes it.
    const int column = GetNbOfColumns() - (mColumnCumul ? 1 : 0);
    return column < 1 || row < 1 ? 0 : GetItemValue(CPArrayCell(column, row), line);
}

double CPTableBuffer::GetRowCumul(int row, short line)
{
    const int column = GetNbOfColumns();
    return column < 1 || row < 1 ? 0 : GetItemValue(CPArrayCell(column, row), line);
}

void CPTableBuffer::GetItemValues(CPArrayCell cell, double* values)
{
    const short lines = GetNbOfLines();
    if (!GetTableItem(cell, mScratch)) {
        // A cell that cannot be read counts as zero on each line, so sums can go on. `values` must
        // have room for GetNbOfLines() numbers.
        std::fill(values, values + std::max<short>(lines, 0), 0.0);
        return;
    }
    for (short line = 1; line <= lines; ++line)
        values[line - 1] = ItemToValue(mScratch, line);
}

void CPTableBuffer::SetItemValues(CPArrayCell cell, const double* values)
{
    if (!GetTableItem(cell, mScratch))
        return;
    const short lines = GetNbOfLines();
    for (short line = 1; line <= lines; ++line)
        ValueToItem(mScratch, line, values[line - 1]);
    SetTableItem(cell, mScratch);
}

void CPTableBuffer::AdjustSize(int columns, bool columnTotal, bool columnCumul, int, int rows, bool rowTotal,
                               bool rowCumul, int)
{
    // Saved before the early return below: replacing a total by a cumulated column leaves the
    // count the same, yet changes where GetRowTotal and GetRowCumul look.
    mColumnTotal = columnTotal;
    mColumnCumul = columnCumul;
    mRowTotal = rowTotal;
    mRowCumul = rowCumul;
    const int oldColumns = GetNbOfColumns();
    const int oldRows = GetNbOfRows();
    // A count below 1 keeps the present dimension, so a header that is empty for now does not
    // shrink the array to nothing.
    const int newColumns = columns >= 1 ? columns : oldColumns;
    const int newRows = rows >= 1 ? rows : oldRows;
    if (newColumns == oldColumns && newRows == oldRows)
        return;
    // The last two arguments say how many columns and rows are lost: going from 10 columns to 7
    // gives 3, growing gives 0.
    Resize(newColumns, newRows, std::max(0, oldColumns - newColumns), std::max(0, oldRows - newRows));
}
