#pragma once
// The column model of a detail's list; the detail owns it. It declares the
// columns a detail line can show, adapts the layout to the detail's filter
// and display currency at each check, maps columns to the detail's sort
// keys, and turns clicks on column titles into sorts, hidden columns and
// a display currency.

#include "app/records/ORVOperation.h"
#include "app/records/ORVOperationFields.h"
#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPListHeader.h"

class ORVDetail;
class ORVDetailListView;

// The margin, a detail's list's own first column; its other columns are the
// operation fields (kOperationField...).
enum : CPListHeaderColumnID {
    kDetailColumnMargin = 1,
};

class ORVDetailListHeader : public CPListHeader, public CPListener {
public:
    // Empty until checked; listens to the detail from now on.
    explicit ORVDetailListHeader(ORVDetail& detail);
    ~ORVDetailListHeader() override;

    // The detail's list view; null while it has none.
    CPListView* GetList() override;
    ORVDetail& GetDetail() const { return *mDetail; }

    // Reads a stored layout, then checks it.
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;
    // Declares the columns, then fits them to the detail: the amount column
    // or the expense and income pair, the display-currency column, the
    // filter's columns, balance, accounts and sort, the pictures of the
    // note and enclosure titles, and the detail's text.
    void CheckColumns() override;
    // The expense and income columns keep one width.
    void ResizeColumn(unsigned int position, short width) override;
    bool GetColumnHelp(unsigned int position, CPListHeaderColumnID id, unsigned char* text) override;
    bool GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2,
                       bool* ascending2) override;
    // Sorts the detail on the column's key, keeping the selected lines
    // selected; false for a column without a key. The second column is
    // not used.
    bool SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2, bool ascending2) override;
    using CPListHeader::SetSortColumn;
    bool ShortClick(CPListHeaderView* view, CPGraphicEnv* env, unsigned int position, Point point) override;
    // Menu 45 over the title: the sort direction, hiding the column, and
    // for the display-currency column the group's currencies.
    bool LongClick(CPListHeaderView* view, CPGraphicEnv* env, unsigned int position, Point point) override;

    virtual bool ColumnIdToClassement(CPListHeaderColumnID id, Classement* key) const;
    virtual CPListHeaderColumnID ClassementToColumnId(Classement key) const;

    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

    // The layout's text font name (empty when it names none) and size (0).
    unsigned char* GetTextFontName(unsigned char* name) const;
    // Stores the font by its name and the size in the layout, as given.
    void SetTextFontName(const unsigned char* name, unsigned short size);

private:
    void ShowColumnId(CPListHeaderColumnID id, bool visible);
    bool ColumnIdVisible(CPListHeaderColumnID id) const;
    // Titles the display-currency column (with the currency's name alone,
    // or in its title from the list) and shows it for a currency other
    // than the main one.
    void CheckDeviseColumn(bool nameAlone);
    ORVDetailListView* GetDetailList() const;

    ORVDetail* mDetail;  // the owner
    // The filter's sort column is a click made once, at the first check:
    // every later check would turn the order back.
    bool mFilterSortDone = false;
};
