#pragma once
// The standard operations list: a reusable list of account operations with
// a persistent column header, two sort keys, a chosen font and text size
// and saved column layouts. The module that owns such a list derives from
// ORVStdListOwner and keeps its items (ORVStdListData) in an array ordered
// by ORVStdListOwner::sCompareItems; the header (ORVStdListHeader), its
// view (ORVStdListHeaderView), the corner view and the list view
// (ORVStdListView.h) register themselves in the owner while they live.
//
// 'STDL' messages of the owner: 1 after the sort keys changed (the items
// have been re-sorted), 2 after the font or the size changed.

#include <cstdint>

#include "app/records/ORVOperation.h"
#include "app/records/ORVOperationFields.h"
#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListHeaderView.h"

class CPResourceSet;
class ORVCompteDocumentInterface;
class ORVStdListDisplayView;
class ORVStdListHeader;
class ORVStdListHeaderView;
class ORVStdListView;

inline constexpr unsigned int kORVStdListMessage = 'STDL';
enum ORVStdListMessageCode : unsigned int {
    kORVStdListSortChanged = 1,
    kORVStdListFontChanged = 2,
};

// Line types of a standard list.
using ListDataType = unsigned char;
enum : ListDataType {
    kORVStdListOperation = 1,
    kORVStdListSousOperation = 2,
    kORVStdListRemainder = 3,  // what the split lines of an operation leave of its amount
};

// One line of a standard list, kept by value in the owner's array.
struct ORVStdListData {
    ListDataType type = kORVStdListOperation;
    ORVCompteDocumentInterface* account = nullptr;  // holds the operation; not owned
    unsigned int operation = 0;                     // the operation's data id in its account
    unsigned int sousOperation = 0;                 // the split line's data id (type 2)
    bool unfolded = false;                          // type 1: its split lines are shown below it
};

// The context of sCompareItems: the two sort keys and their directions.
struct ORVStdListSortContext {
    Classement primary = kClassementDate;
    bool primaryAscending = true;
    Classement secondary = kClassementDate;
    bool secondaryAscending = true;
};

// The fold column, the standard list's own first column; its other columns
// are the operation fields (kOperationField...).
enum : CPListHeaderColumnID {
    kORVStdColFold = 1,
};

// Colour modes of the lines (GetColorMode).
enum : short {
    kORVStdListOneColor = 0,
    kORVStdListColorBySign = 1,
    kORVStdListColorByStatus = 2,
    kORVStdListColorByCategorie = 3,
    kORVStdListColorByMode = 4,
};

class ORVStdListOwner : public CPBroadcaster {
public:
    ORVStdListOwner() = default;
    ~ORVStdListOwner() override = default;

    virtual short GetColorMode() { return kORVStdListColorByStatus; }
    virtual void GetClassement(Classement* primary, bool* primaryAscending, Classement* secondary,
                               bool* secondaryAscending) = 0;
    // The subclass stores the keys and re-sorts its items, then calls this,
    // which announces it ('STDL' 1).
    virtual void SetClassement(Classement primary, bool primaryAscending, Classement secondary,
                               bool secondaryAscending);
    // The named column layouts of the account group (null when none) and
    // of the account.
    virtual CPResourceSet* GetGlobalColumns() = 0;
    virtual CPResourceSet* GetLocalColumns() = 0;
    // The display currency's name, length-prefixed.
    virtual void GetDeviseName(unsigned char* name) = 0;

    // Store the font or the size, keep them in the header's font record and
    // announce them ('STDL' 2); the size also sets the list's line height.
    void SetTextFont(unsigned short font);
    void SetTextFont(const unsigned char* name);
    void SetTextSize(unsigned short size);
    // The same on screen and when printing.
    unsigned short GetTextFont(bool printing) const;
    unsigned short GetTextSize(bool printing) const;

    // The order of the owner's items; `context` is an ORVStdListSortContext.
    // Operation lines by the primary key, the secondary key, the date, then
    // the smaller data id first; a split line and the remainder follow their
    // operation (split lines by id, the remainder last); a type other than
    // these orders by type number.
    static std::int64_t sCompareItems(const ORVStdListData& a, const ORVStdListData& b, unsigned int index,
                                      void* context);
    // The same line: same type and account, and the same operation (types 1
    // and 3) or split line (type 2).
    static bool sEqualItems(const ORVStdListData& a, const ORVStdListData& b, unsigned int index, void* context);
    // The order of two operation lines whose records are at hand, as
    // sCompareItems orders them: for a sort that reads each record once.
    static std::int64_t sCompareOperations(const ORVStdListData& a, const Operation& opA, const ORVStdListData& b,
                                           const Operation& opB, const ORVStdListSortContext& context);

    ORVStdListHeader* GetHeader() const { return mHeader; }
    ORVStdListHeaderView* GetHeaderView() const { return mHeaderView; }
    ORVStdListDisplayView* GetCornerView() const { return mCornerView; }
    ORVStdListView* GetListView() const { return mListView; }
    // Where the views register themselves (not owned).
    void SetHeader(ORVStdListHeader* header) { mHeader = header; }
    void SetHeaderView(ORVStdListHeaderView* view) { mHeaderView = view; }
    void SetCornerView(ORVStdListDisplayView* view) { mCornerView = view; }
    void SetListView(ORVStdListView* view) { mListView = view; }

private:
    ORVStdListHeader* mHeader = nullptr;
    ORVStdListHeaderView* mHeaderView = nullptr;
    ORVStdListDisplayView* mCornerView = nullptr;
    ORVStdListView* mListView = nullptr;
    unsigned short mTextFont = 0;
    unsigned short mTextSize = 12;
};

// The column model of a standard list.
class ORVStdListHeader : public CPListHeader {
public:
    explicit ORVStdListHeader(ORVStdListOwner& owner);
    ~ORVStdListHeader() override;

    // Reads the stored columns, then brings them to the standard set.
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;
    CPListView* GetList() override;
    // The standard set: missing columns added before their anchor (at the
    // end without it), present ones keep their place, width within the new
    // limits and visibility (always-shown ones shown again); the expense
    // and receipt columns shown exactly when the amount is hidden; the
    // owner's font and size.
    void CheckColumns() override;
    // The expense and receipt columns share their width.
    void ResizeColumn(unsigned int position, short width) override;
    bool GetColumnHelp(unsigned int position, CPListHeaderColumnID id, unsigned char* text) override;
    bool GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2, bool* ascending2) override;
    using CPListHeader::SetSortColumn;
    // False, nothing changed, for a primary column without a sort key; a
    // secondary without one sorts by creation date. The selected items
    // stay selected.
    bool SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2, bool ascending2) override;
    // Sorts by the column (the expense and receipt columns by the amount).
    bool ShortClick(CPListHeaderView* view, CPGraphicEnv* env, unsigned int position, Point point) override;
    // The sort menu of a column that has a sort key; true when the sort
    // changed.
    bool LongClick(CPListHeaderView* view, CPGraphicEnv* env, unsigned int position, Point point) override;

    virtual bool ColumnIdToClassement(CPListHeaderColumnID id, Classement* key);
    virtual CPListHeaderColumnID ClassementToColumnId(Classement key);

    ORVStdListOwner& GetOwner() const { return *mOwner; }
    // The choice of the long-click menu at `position`: 1 to 4 the sort
    // items, 6 hides the column; true when the sort changed.
    bool DoSortMenuChoice(unsigned int position, short choice);
    // Shows or hides a column; the amount column and the expense and
    // receipt pair take opposite visibilities.
    void ShowStdColumn(unsigned int position, bool visible);

protected:
    // The column pass with the label column's width, and the fold column
    // hidden for lists that never show it.
    void CheckStdColumns(short libelleWidth, bool hideFold);

private:
    ORVStdListOwner* mOwner;  // not owned
};

// The column titles of a standard list.
class ORVStdListHeaderView : public CPListHeaderView {
public:
    ORVStdListHeaderView(ORVStdListOwner& owner, ORVStdListHeader* header, CPPaneContainer* window, CPPane* parent,
                         unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVStdListHeaderView() override;

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    CPListView* GetListView() override;
    // Black, the owner's font at its size but at most 12, bold-italic face
    // 4 for the secondary sort column, text mode 1.
    void SetColumnStyle(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id, const unsigned char* title,
                        CPListHeaderStyle style, short sortLevel, bool ascending) override;
    // The note and attachment columns draw their icon; the expense and
    // receipt columns show the amount column's sort state.
    void DrawColumn(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id, const unsigned char* title,
                    CPListHeaderStyle style, short sortLevel, bool ascending, Rect rect) override;

private:
    ORVStdListOwner* mOwner;  // not owned
};
