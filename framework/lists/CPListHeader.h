#pragma once
// The columns of a line list: an ordered array of column records, visible
// or hidden, with the width computation, the sort clicks, the list's text
// font and the 'LSTH' broadcasts the header view and the list follow.
// Positions are 1-based over all columns, hidden ones and the font record
// included. Each list derives its own header, declares its columns in
// CheckColumns and keeps its lines' sort order.
//
// Stored forms, integers in the encoding's order:
//   stream:  version (4 bytes, 1), count N (4), record size (4, 48), N records
//   layout:  count N (2 bytes, or 4), N records  (a resource set record)

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPGeometry.h"
#include "framework/lists/CPListHeaderItem.h"
#include "framework/persistence/CPEncodableArray.h"

class CPGraphicEnv;
class CPListController;
class CPListHeaderView;
class CPListView;
class CPResourceSet;

inline constexpr unsigned int kCPListHeaderMessage = 'LSTH';
// The data of the position codes points to an unsigned 32-bit position.
enum CPListHeaderMessageCode : unsigned int {
    kCPColumnAdded = 1,       // AddColumn, InsertColumn: the new position
    kCPColumnResized = 3,     // the position
    kCPColumnMoved = 4,       // the former position
    kCPColumnShown = 5,       // the position
    kCPColumnHidden = 6,      // the position
    kCPColumnDefinition = 7,  // CheckColumn on a known column, SetColumn, SetColumnImage
    kCPColumnsChanged = 8,    // no data
    kCPColumnsChecked = 9,    // no data
};

inline constexpr unsigned int kCPListHeaderVersion = 1;

using CPListHeaderColumns = CPEncodableArray_T<CPListHeaderItem>;

class CPListHeader : public CPPersistent, public CPBroadcaster {
public:
    CPListHeader();
    ~CPListHeader() override;

    // The stream form. Reading a version of 2 or more throws the bare short
    // 6; a stored record size other than 48 leaves no columns; a stream
    // shorter than its count says throws and keeps the columns.
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;
    void PutTo(CPStream& stream, const CPDataEncoding& encoding) override;

    virtual CPListView* GetList() = 0;

    virtual unsigned int GetNbOfColumns() const;
    virtual void SetAutoTruncateNames(bool on);
    virtual bool GetAutoTruncateNames() const;

    virtual void CheckColumns();
    virtual void ClearColumns();
    virtual void ColumnsChanged();

    // Sum of the widths of the visible columns before `position`; of all of
    // them for 0 or a position past the end.
    virtual short ColumnOffset(unsigned int position) const;
    // The visible column under `x` (from the first column's left edge);
    // N + 1 beyond the last one.
    virtual unsigned int OffsetColumn(short x) const;
    virtual unsigned int GetNbOfVisibleColumns() const;
    // Rank among the visible columns; 0 when no visible column has the id.
    virtual unsigned int GetVisibleColumnPosition(CPListHeaderColumnID id) const;

    // Gives every visible column its pixel width for `width` available
    // pixels (width - 1 are shared out); nothing for a width of 0 or less.
    virtual void CalculateColumns(short width);
    // Called when even the minimums do not fit: hides `last`.
    virtual void HandleLackOfSpace(unsigned int first, unsigned int last);
    short GetColumnsWidth() const { return mColumnsWidth; }

    // Titles are cut to 31 characters. Return the new position.
    virtual unsigned int AddColumn(CPListHeaderColumnID id, bool visible, short width, short min, short max,
                                   const unsigned char* title, CPListHeaderStyle style);
    virtual unsigned int InsertColumn(unsigned int position, CPListHeaderColumnID id, bool visible, short width,
                                      short min, short max, const unsigned char* title, CPListHeaderStyle style);
    // An invalid position throws CPException 7 before anything changes.
    virtual void MoveColumn(unsigned int from, unsigned int to);
    virtual void ResizeColumn(unsigned int position, short width);
    // Declares one column: refreshes a known one, creates a missing one.
    virtual void CheckColumn(CPListHeaderColumnID id, bool alwaysVisible, bool visibleByDefault, short width, short min,
                             short max, const unsigned char* title, CPListHeaderStyle style,
                             CPListHeaderColumnID beforeId);

    // Every form answers false for 0 or a position past the end; null
    // out-arguments are skipped.
    virtual bool GetColumn(unsigned int position, CPListHeaderItem* record) const;
    virtual bool GetColumn(unsigned int position, CPListHeaderColumnID* id, bool* visible, short* width, short* min,
                           short* max, unsigned char* title, CPListHeaderStyle* style) const;
    // The caption of an image title: what stands before " [".
    virtual bool GetColumn(unsigned int position, CPListHeaderColumnID* id, bool* visible,
                           unsigned char* caption) const;
    virtual bool GetColumn(unsigned int position, CPListHeaderColumnID* id, bool* visible, short* width,
                           CPListHeaderStyle* style) const;
    virtual bool GetColumn(unsigned int position, unsigned char* title) const;
    virtual bool SetColumn(unsigned int position, const unsigned char* title);
    virtual bool SetColumnImage(unsigned int position, const unsigned char* image);

    virtual bool ShowColumn(unsigned int position, bool visible);
    virtual bool ColumnIsVisible(unsigned int position) const;
    virtual bool GetColumnHelp(unsigned int position, CPListHeaderColumnID id, unsigned char* text);

    // The platform list reports a title click with the direction it shows.
    virtual bool SortChanged(CPListHeaderColumnID id, bool ascending);
    // False in the header itself: the lines are not sorted by column.
    virtual bool GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2, bool* ascending2);
    virtual bool SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2, bool ascending2);
    // A click on the title of column `id` (Option: as the secondary column).
    virtual bool SetSortColumn(CPListHeaderColumnID id);

    virtual bool ShortClick(CPListHeaderView* view, CPGraphicEnv* env, unsigned int position, Point point);
    virtual bool LongClick(CPListHeaderView* view, CPGraphicEnv* env, unsigned int position, Point point);

    // Kept in the font record (id -1, hidden), made when missing; no broadcast.
    virtual void SetTextFontAndSize(unsigned short font, unsigned short size);
    virtual unsigned short GetTextFont(unsigned short defaultFont) const;
    virtual unsigned short GetTextSize(unsigned short defaultSize) const;

    virtual CPListHeaderColumnID ColumnToId(unsigned int position) const;
    virtual unsigned int IdToColumn(CPListHeaderColumnID id) const;
    virtual CPListHeaderColumns& GetColumns();

    // Not owned; null stops the messages.
    void SetCocoaController(CPListController* controller) { mController = controller; }
    CPListController* GetCocoaController() const { return mController; }

    // The layout record. Loading replaces the columns only when the whole
    // record reads: a length whose remainder by 48 is neither 2 nor 4, or a
    // count larger than the records there, throws the bare short 8 and
    // leaves the columns as they were. A length of 0 leaves no columns.
    void LoadLayout(const void* record, unsigned int length, const CPDataEncoding& encoding);
    // True when the record exists and was read; failures throw as above.
    bool LoadLayout(CPResourceSet& set, short id);
    void SaveLayout(CPResourceSet& set, short id, unsigned char* name);
    // The bytes of the record SaveLayout writes now.
    unsigned int GetLayoutSize();

protected:
    void BroadcastPosition(unsigned int code, unsigned int position);
    CPListHeaderItem& ItemAt(unsigned int position);
    const CPListHeaderItem& ItemAt(unsigned int position) const;

private:
    bool IsValid(unsigned int position) const { return position >= 1 && position <= mColumns.GetNumItems(); }
    unsigned int NewColumn(unsigned int position, CPListHeaderColumnID id, bool visible, short width, short min,
                           short max, const unsigned char* title, CPListHeaderStyle style);

    CPListHeaderColumns mColumns;
    short mColumnsWidth = -1;
    bool mAutoTruncateNames = true;
    CPListController* mController = nullptr;
};

// The name a list shows for a title: with `autoTruncate`, the text inside
// the brackets of an image title, else the part before "(" without its
// surrounding spaces, else the whole title; without it the whole title.
unsigned char* CPListHeaderDisplayName(const unsigned char* title, bool autoTruncate, unsigned char* name);
