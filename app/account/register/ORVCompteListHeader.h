#pragma once
// The column header of an account's register and the strip that draws its
// titles. The register owns the header; the header keeps the font and size
// of the register's lines, maps columns to the register's sort keys, sorts
// on title clicks and offers the sort menu on a long click. Its columns are
// the account's: read from the account's preferences when it is built,
// written back there when it goes.

#include "app/records/ORVOperation.h"
#include "app/records/ORVOperationFields.h"
#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListHeaderView.h"

class ORVCompte;
class ORVCompteList;
struct ResourceWrite;

// The register's own first column; its other columns are the operation
// fields (kOperationField...).
enum : CPListHeaderColumnID {
    kCompteColumnDisclosure = 1,
};

// The record of the account's preferences that keeps the columns.
inline constexpr short kCompteListColumnsRecord = 10000;

class ORVCompteListHeader : public CPListHeader, public CPListener {
public:
    // Listens to the register and reads the account's stored columns; a
    // stored record that cannot be read leaves no columns, which the
    // register's check then declares afresh.
    ORVCompteListHeader(ORVCompte& compte, ORVCompteList& list);
    // Writes nothing: the register's ending saves the columns.
    ~ORVCompteListHeader() override;
    // Writes the columns to the account's preferences; a failure reaches
    // the caller.
    void SaveColumns();
    // The record SaveColumns writes now.
    ResourceWrite ColumnsRecord();

    // Reads the columns as the list header does, then checks them.
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;
    // The register's list view; null while it has none.
    CPListView* GetList() override;
    // Declares the register's columns, keeps the amount column and the
    // expense and receipt pair exclusive, titles the currency column, and
    // gives the register the header's font and size.
    void CheckColumns() override;
    // The expense and receipt columns share one width.
    void ResizeColumn(unsigned int position, short width) override;
    // String (403, id + 5).
    bool GetColumnHelp(unsigned int position, CPListHeaderColumnID id, unsigned char* text) override;
    // The register's two sort keys as columns; always true.
    bool GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2, bool* ascending2) override;
    // Sorts the register, keeping its selection; false when the first
    // column has no sort key. A second column without one sorts by creation.
    bool SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2, bool ascending2) override;
    using CPListHeader::SetSortColumn;
    // Sorts by the clicked column (the expense and receipt columns by the
    // amount).
    bool ShortClick(CPListHeaderView* view, CPGraphicEnv* env, unsigned int position, Point point) override;
    // The sort menu under the title; true when it changed the sort.
    bool LongClick(CPListHeaderView* view, CPGraphicEnv* env, unsigned int position, Point point) override;

    // The register's sort key of a column; false for a column without one.
    static bool ColumnIdToClassement(CPListHeaderColumnID id, Classement* key);
    static CPListHeaderColumnID ClassementToColumnId(Classement key);

    // 'MODU' 1 retitles and shows or hides the currency column; 'LIST' 1
    // and 3 lay the columns out again.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    // Column 19's title and visibility for the register's display currency.
    void UpdateDeviseColumn();
    void ShowColumnId(CPListHeaderColumnID id, bool visible);
    // Hides or shows the amount column, the expense and receipt pair the
    // other way.
    void ShowMontantColumn(bool visible);

    ORVCompte* mCompte;    // not owned
    ORVCompteList* mList;  // the owner
};

// The strip of the register's column titles, in the register's font; the
// note and attachment columns show their icons, and the expense and
// receipt columns carry the amount column's sort mark.
// A column title of a list of operations: the note and enclosure columns
// as their pictures over the header background, the expense and receipt
// columns marked as sorted when the list sorts on the amount, the others
// as the header draws them.
void ORVDrawOperationHeaderColumn(CPListHeaderView& view, CPGraphicEnv* env, unsigned int position,
                                  CPListHeaderColumnID id, const unsigned char* title, CPListHeaderStyle style,
                                  short sortLevel, bool ascending, Rect rect);

class ORVCompteListHeaderView : public CPListHeaderView {
public:
    // Records itself as the register's header view.
    ORVCompteListHeaderView(ORVCompte& compte, ORVCompteList& list, CPPaneContainer* window, CPPane* parent,
                            unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVCompteListHeaderView() override;

    CPListView* GetListView() override;
    // Black, the register's font and size (12 at most on screen); the
    // second sort column underlined.
    void SetColumnStyle(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id, const unsigned char* title,
                        CPListHeaderStyle style, short sortLevel, bool ascending) override;
    void DrawColumn(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id, const unsigned char* title,
                    CPListHeaderStyle style, short sortLevel, bool ascending, Rect rect) override;

private:
    ORVCompte* mCompte;    // not owned
    ORVCompteList* mList;  // not owned
};
