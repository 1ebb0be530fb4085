#pragma once
// The data side of a two-header table: the entries of the first header are
// the columns, those of the second header the rows, and each cell holds one
// value per line. A header may end with a total entry and a cumulated entry,
// whose values the table supplies too. The model never draws: views fetch
// texts through the first header (BeforeGettingData, GetStringData,
// AfterGettingData per column) and follow the table's 'TABL' broadcasts.
//
// The application derives one table (its evaluation hooks), one class per
// header and the top-left corner. None of these objects owns another; the
// one that makes them destroys them. A table that caches its values uses a
// CPTableBuffer: every cell, total and running total computed in one pass
// and then read with one array access.
//
// Indexes and counts are 32-bit: a table may have more than 32,767 rows.

#include <memory>
#include <vector>

#include "framework/core/CPCollaborators.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/lists/CPCellViewer.h"
#include "framework/lists/CPTableArray.h"

class CPResourceSet;
class CPTable;
class CPTableBuffer;

// Address of a cell: (column, row), 1-based.
struct CPCell : CPArrayCell {
    CPCell() = default;
    CPCell(int column, int row) : CPArrayCell(column, row) {}
};

inline constexpr unsigned int kCPTableMessage = 'TABL';
enum CPTableMessageCode : unsigned int {
    kCPTableFirstHeaderCountChanged = 1,  // data: the header
    kCPTableSecondHeaderCountChanged = 2,
    kCPTableFirstHeaderChanged = 3,
    kCPTableSecondHeaderChanged = 4,
    kCPTableCellChanged = 5,   // data: the CPCell
    kCPTableCellsChanged = 6,  // CellsChanged and CellsCleared; no data
};

// Text face byte of total and cumulated entry names.
inline constexpr unsigned char kCPTableBoldFace = 1;

// The area where the two headers meet; its view listens to it.
class CPTableTopLeft : public CPBroadcaster {
public:
    explicit CPTableTopLeft(CPTable& table) : mTable(&table) {}
    virtual CPTable& GetTable() { return *mTable; }

private:
    CPTable* mTable;
};

class CPTableHeader : public CPBroadcaster {
public:
    // Registers with the table as its first (columns) or second (rows) header.
    CPTableHeader(CPTable& table, bool first);
    ~CPTableHeader() override;

    CPTable& GetTable() const { return *mTable; }

    virtual int GetNbOfDataHeaders();
    // Data entries, then the total entry, then the cumulated entry.
    virtual int GetNbOfHeaders();
    // Names the total and cumulated entries ("Total", "Cumul", bold); other
    // entries keep what the caller put in `name`, `face` and `color`.
    virtual unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color);
    // "A (B)" for entry A on line B; the plain name when the line has none.
    virtual unsigned char* GetHeaderName(int index, short line, unsigned char* name, unsigned char* face,
                                         RGBColor* color);
    virtual bool HasSeparator(int index);
    virtual int GetHeaderID(int index);
    virtual int GetHeaderIndex(int id);
    virtual bool HasTotalHeader();
    virtual bool HasCumulHeader();

    // The fetch protocol: BeforeGettingData reads the entry layout once and
    // sends the table to the data, total or cumulated operations;
    // GetStringData and AfterGettingData follow that same choice.
    virtual void BeforeGettingData(int index);
    virtual void AfterGettingData(int index);
    virtual void GetStringData(int index, int other, short line, unsigned char* text, RGBColor* color,
                               unsigned char* face, CPHJustif* justif);
    virtual bool HasSmallNote(int index, int other);

private:
    enum class Entry { Data, Total, Cumul };
    Entry CachedEntry(int index) const;

    CPTable* mTable;
    bool mHasCumul = false;
    int mNbOfHeaders = 0;
    bool mHasTotal = false;
    int mTotalIndex = 0;
};

// Entries that are the records of a resource set, in the set's index order,
// optionally followed by the set's "undefined" entry.
class CPResourceTableHeader : public CPTableHeader, public CPListener {
public:
    CPResourceTableHeader(CPTable& table, CPResourceSet& set, bool first);
    ~CPResourceTableHeader() override;

    using CPTableHeader::GetHeaderName;
    int GetNbOfDataHeaders() override;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    int GetHeaderID(int index) override;
    int GetHeaderIndex(int id) override;
    virtual bool HasUndefinedHeader();
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    CPResourceSet& GetResourceSet() const { return *mSet; }

private:
    CPResourceSet* mSet;
};

// Entries that are the sub-records of one parent record (SetSupResID).
class CPSubResourceTableHeader : public CPTableHeader, public CPListener {
public:
    CPSubResourceTableHeader(CPTable& table, CPResourceSet& parentSet, CPResourceSet& subSet, bool first);
    ~CPSubResourceTableHeader() override;

    using CPTableHeader::GetHeaderName;
    // None while the parent record is gone.
    int GetNbOfDataHeaders() override;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    int GetHeaderID(int index) override;
    int GetHeaderIndex(int id) override;
    // Stores the parent; notifies nobody.
    virtual void SetSupResID(short id);
    virtual short GetSupResID();
    virtual bool HasUndefinedHeader();
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    // Sub-records of the parent; 0 when the parent record is gone.
    int SubRecordsCount();

    CPResourceSet* mParentSet;
    CPResourceSet* mSubSet;
    short mParentID = 0;
};

class CPTable : public CPBroadcaster {
public:
    CPTable() = default;
    // The buffer is not owned.
    explicit CPTable(CPTableBuffer* buffer) : mBuffer(buffer) {}
    ~CPTable() override;

    virtual void SetFirstHeader(CPTableHeader& header);
    virtual CPTableHeader* GetFirstHeader();
    virtual void SetSecondHeader(CPTableHeader& header);
    virtual CPTableHeader* GetSecondHeader();
    // Not owned; recomputes it at once.
    virtual void UseBuffer(CPTableBuffer* buffer);
    virtual bool GetBuffer(CPTableBuffer** buffer);
    bool IsBufferValid() const { return mBufferValid; }

    virtual void Clear();
    virtual bool StartLoading();
    virtual bool EndLoading();
    virtual int GetNbOfColumns();
    virtual void ColumnChanged(int column);
    virtual int GetNbOfRows();
    virtual void RowChanged(int row);
    // 2 decimals, no thousands separator.
    virtual void GetNumContext(short* decimals, bool* thousands);
    // Column 0 for totals and cumulated values.
    virtual void GetNumContext(int column, int row, short* decimals, bool* thousands);

    // Fetching: with a buffer, a stale one is recomputed first and values
    // are read from it; without one, the evaluation hooks answer.
    virtual void BeforeGettingData(int column);
    virtual void AfterGettingData(int column);
    // An empty text for 0 (justification untouched); otherwise the number
    // in the locale's form, right-justified.
    virtual void GetStringData(int column, int row, short line, unsigned char* text, RGBColor* color,
                               unsigned char* face, CPHJustif* justif);
    virtual double GetNumData(int column, int row, short line, RGBColor* color, unsigned char* face, CPHJustif* justif);
    virtual void BeforeGettingTotal();
    virtual void AfterGettingTotal();
    virtual void GetStringTotal(int row, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                                CPHJustif* justif);
    virtual double GetNumTotal(int row, short line, RGBColor* color, unsigned char* face, CPHJustif* justif);
    virtual void BeforeGettingCumul();
    virtual void AfterGettingCumul();
    virtual void GetStringCumul(int row, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                                CPHJustif* justif);
    virtual double GetNumCumul(int row, short line, RGBColor* color, unsigned char* face, CPHJustif* justif);

    // Empty in the table itself.
    virtual unsigned char* GetLineName(short line, unsigned char* name, RGBColor* color);
    // The first character of the line's name; 0 for an empty name.
    virtual unsigned char GetLineSymbol(short line, RGBColor* color);
    virtual bool HasSmallNote(int column, int row);

    // Evaluation hooks.
    virtual void BeforeEvaluatingData();
    virtual void AfterEvaluatingData();
    virtual void BeforeEvaluatingData(int column);
    virtual void AfterEvaluatingData(int column);
    virtual double EvaluateNumData(int column, int row, short line, RGBColor* color, unsigned char* face,
                                   CPHJustif* justif);
    virtual void BeforeEvaluatingTotal();
    virtual void AfterEvaluatingTotal();
    // Leave the text alone for 0 and never set the justification.
    virtual void EvaluateStringTotal(int row, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                                     CPHJustif* justif);
    virtual double EvaluateNumTotal(int row, short line, RGBColor* color, unsigned char* face, CPHJustif* justif);
    virtual void BeforeEvaluatingCumul();
    virtual void AfterEvaluatingCumul();
    virtual void EvaluateStringCumul(int row, short line, unsigned char* text, RGBColor* color, unsigned char* face,
                                     CPHJustif* justif);
    virtual double EvaluateNumCumul(int row, short line, RGBColor* color, unsigned char* face, CPHJustif* justif);

    virtual void OpenFirstHeader(int index);
    virtual void OpenSecondHeader(int index);
    // The viewer of the cell's contents, which the caller then owns; none
    // here.
    virtual std::unique_ptr<CPCellViewer> OpenCell(int column, int row, short line, bool flag);

    // Change notifications: the buffer is brought up to date, then the
    // listeners hear 'TABL'.
    virtual void NbOfHeadersChanged(CPTableHeader& header);
    virtual void HeaderChanged(CPTableHeader& header);
    virtual void CellChanged(CPCell cell);
    virtual void CellsChanged();
    // Marks the buffer stale: reads answer 0 until the next fetch recomputes it.
    virtual void CellsCleared();

    // Gives the layout of both headers and sizes the buffer to it; false,
    // doing nothing, without a buffer or either header.
    virtual bool AdjustBufferSize(int* columns, bool* columnTotal, bool* columnCumul, int* dataColumns, int* rows,
                                  bool* rowTotal, bool* rowCumul, int* dataRows);
    // The total and cumulated cells of every line from the data cells.
    virtual void UpdateBufferTotaux(int dataColumns, bool columnTotal, bool columnCumul, int dataRows, bool rowTotal,
                                    bool rowCumul);
    virtual void UpdateBuffer();
    virtual void UpdateBufferColumn(int column);
    virtual void UpdateBufferRow(int row);
    virtual void UpdateBufferCell(CPCell cell);

private:
    struct Layout {
        int columns = 0, dataColumns = 0, rows = 0, dataRows = 0;
        bool columnTotal = false, columnCumul = false, rowTotal = false, rowCumul = false;
    };
    // Evaluates the data cells of columns [firstColumn, lastColumn] and rows
    // [firstRow, lastRow] into the buffer, then the totals.
    void EvaluateIntoBuffer(const Layout& layout, int firstColumn, int lastColumn, int firstRow, int lastRow);
    void NotifyHeader(CPTableHeader& header, unsigned int firstCode, unsigned int secondCode);
    void WriteRowValue(double value, int row, unsigned char* text);

    CPTableHeader* mFirstHeader = nullptr;
    CPTableHeader* mSecondHeader = nullptr;
    CPTableBuffer* mBuffer = nullptr;
    bool mBufferValid = false;
};

// The value cache of a table: one item per cell of the whole grid (data,
// totals and cumulated values), holding the values of all lines of the
// cell. The subclass says how many lines an item holds and how a line's
// value is read and written.
class CPTableBuffer : public CPTableArray {
public:
    // `defaultItem` fills new cells; values pass through `scratchItem`. Both
    // are the caller's, of `itemSize` bytes (null: the buffer keeps its own).
    CPTableBuffer(unsigned int itemSize, const void* defaultItem, void* scratchItem);
    ~CPTableBuffer() override;

    virtual short GetNbOfLines();
    virtual double ItemToValue(const void* item, short line);
    virtual void ValueToItem(void* item, short line, double value);
    // Nothing for a cell beyond the grid.
    virtual void SetItemValue(CPArrayCell cell, short line, double value);
    // 0 for a cell beyond the grid.
    virtual double GetItemValue(CPArrayCell cell, short line);
    // The total and cumulated rows at a column, the total and cumulated
    // columns at a row; 0 when the grid has no such place.
    virtual double GetColumnTotal(int column, short line);
    virtual double GetColumnCumul(int column, short line);
    virtual double GetRowTotal(int row, short line);
    virtual double GetRowCumul(int row, short line);

    // Every line of a cell at once (`values` holds GetNbOfLines() doubles),
    // with one copy of the item each way: zeros, and nothing written, for
    // a cell beyond the grid.
    void GetItemValues(CPArrayCell cell, double* values);
    void SetItemValues(CPArrayCell cell, const double* values);

    // Stores the flags and brings the grid to `columns` x `rows` in one
    // pass: surplus columns and rows go from the front, new ones come at
    // the end; a count below 1 leaves that dimension as it is.
    void AdjustSize(int columns, bool columnTotal, bool columnCumul, int dataColumns, int rows, bool rowTotal,
                    bool rowCumul, int dataRows);

private:
    bool mColumnTotal = false;  // the first header has a total entry
    bool mColumnCumul = false;  // the first header has a cumulated entry
    bool mRowTotal = false;     // the second header has a total entry
    bool mRowCumul = false;     // the second header has a cumulated entry
    void* mScratch;
    std::vector<unsigned char> mOwnScratch;
};
