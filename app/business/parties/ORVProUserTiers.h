#pragma once
// The group's windows of third parties: over a period of whole months, the
// totals of each third party of one kind (customers, suppliers, employees,
// partners, other third parties) taken from the group's running totals per
// third party and month; then Total and, with the targets, Moyenne,
// Objectif and Ecart; a Total and a Cumul row. Amounts are with VAT or
// without it (2107, 2108) as stored; the title and the opened details
// follow the same choice. Its commands edit, rename, merge, delete and sort
// the third parties of the kind.
//
// Every kind shares one settings record of the group; a registered window
// is the group's window of its kind and writes its period back into that
// record when it goes, so the window closed last decides where the next
// one starts.
//
// Life: the kind class builds it over its own live set of the kind; the
// host binds its table view, calls IUserTiers with its window, then
// SetTableView.

#include <memory>
#include <vector>

#include "app/business/parties/ORVUserSuiviSheet.h"
#include "app/business/parties/ORVUserTiersFilters.h"
#include "framework/ui/CPStandardViews.h"

class ORVUserPreferences;
class ORVUserTiers;

inline constexpr short kORVUserTiersPrintFormat = 1022;
// The longest period the number of months may ask for.
inline constexpr int kORVUserTiersMaxMonths = kORVUserSuiviMaxMonths;

enum : unsigned long {
    kUserTiersDeleteCommand = kUserSuiviDeleteCommand,
    kUserTiersWindowCommand = 2100,
    kUserTiersHTCommand = kUserSuiviHTCommand,
    kUserTiersTTCCommand = kUserSuiviTTCCommand,
    kUserTiersEditCommand = kUserSuiviEditCommand,
    kUserTiersRenameCommand = kUserSuiviRenameCommand,
    kUserTiersGroupCommand = kUserSuiviGroupCommand,
    kUserTiersSettingsCommand = kUserSuiviSettingsCommand,
    kUserTiersSortCommand = kUserSuiviSortCommand,
};

// The third parties of the window's kind down, the months and summary
// columns across. Each row's totals are read once per refill; the two
// earlier years only in modes 4 and 5.
class ORVUserTiersTable : public ORVUserSuiviTable {
public:
    // Listens to the group, the window and the group's totals.
    ORVUserTiersTable(ORVUserPreferences& group, ORVUserTiers& window);
    ~ORVUserTiersTable() override;

    // The month of the cell's column (the period moved by `yearShift`
    // years) and its row's party; in the window of every kind the row just
    // after the last party stands for the operations of no party (id 0).
    bool CellToData(const CPCell& cell, short yearShift, unsigned short* month, unsigned short* year, short* id);
    // The inverse; id 0 has a row in the window of every kind only.
    bool DataToCell(unsigned short month, unsigned short year, short id, CPCell* cell);

protected:
    void GetRowTotals(short id, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                      unsigned short lastYear, std::vector<ExtMontantSet>* months, ExtMontantSet* total) override;
    // 'TOTO' 2, 3 and 9.
    bool ChangesCells(unsigned int code) override;
    std::unique_ptr<CPCellViewer> RecordMonth(const ORVUserSuiviOpening& o, short id, unsigned short month,
                                              unsigned short year) override;
    std::unique_ptr<CPCellViewer> RecordMonths(const ORVUserSuiviOpening& o, short id, unsigned short firstMonth,
                                               unsigned short firstYear, unsigned short lastMonth,
                                               unsigned short lastYear) override;
    // Every party of the window's kind.
    std::unique_ptr<CPCellViewer> AllMonth(const ORVUserSuiviOpening& o, unsigned short month,
                                           unsigned short year) override;
    std::unique_ptr<CPCellViewer> AllMonths(const ORVUserSuiviOpening& o, unsigned short firstMonth,
                                            unsigned short firstYear, unsigned short lastMonth,
                                            unsigned short lastYear) override;

private:
    ORVUserTiers* mWindow;  // not owned
};

class ORVUserTiersColumns : public ORVBilanPeriodColumns {
public:
    using ORVBilanPeriodColumns::ORVBilanPeriodColumns;
};
class ORVUserTiersRows : public ORVBilanPeriodRows {
public:
    using ORVBilanPeriodRows::ORVBilanPeriodRows;
};
class ORVUserTiersTopLeft : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};
// Nothing makes it; it has no behaviour of its own.
class ORVUserTiersTopView : public CPWindowHeaderView {
public:
    using CPWindowHeaderView::CPWindowHeaderView;
};

class ORVUserTiers : public ORVUserSuiviSheet_T<ORVUserTiersPrefs, UserTiers> {
public:
    // Over `rows`, which outlives the window; reads the group's settings
    // and, when registered, becomes the group's window of its kind.
    ORVUserTiers(ORVUserPreferences& group, TypeOfTiers kind, CPResourceSet_T<UserTiers>& rows, bool registered);
    // Registered: the registration cleared; nothing is written.
    ~ORVUserTiers() override;
    // Registered: the settings back to the group.
    void ModuleEnding() override;
    ORVUserTiers(const ORVUserTiers&) = delete;
    ORVUserTiers& operator=(const ORVUserTiers&) = delete;

    // Binds the window (null: one of the module's own, titled, placed and
    // shown), then the stored display mode and VAT choice.
    virtual void IUserTiers(CPWindow* window);
    virtual void CheckTiers() {}

    // The whole row (column, transposed) of a third party selected.
    bool GetSelectedTiers(short* id) { return GetSelectedCategorie(id); }
    bool TiersSelected() { return CategorieSelected(); }

    // The group's settings on the pane of third parties.
    virtual void DoCmdTiers();

    unsigned int GetModuleType() const override;
    TypeOfTiers GetTypeOfTiers() const { return mKind; }
    bool IsRegistered() const { return mRegistered; }

    ORVUserTiersTable& GetTable() const { return *mTable; }
    ORVUserTiersTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVUserTiersColumns& GetColumns() const { return *mColumns; }
    ORVUserTiersRows& GetRows() const { return *mRows; }

protected:
    // "<group> (Suivi des clients par mois)" by kind; the window's name for
    // another kind.
    bool GetTitleText(unsigned char* title) override;
    void DoCmdSettings() override { DoCmdTiers(); }

private:
    TypeOfTiers mKind;
    bool mRegistered;
    std::unique_ptr<ORVUserTiersTable> mTable;
    std::unique_ptr<ORVUserTiersTopLeft> mTopLeft;
    std::unique_ptr<ORVUserTiersColumns> mColumns;
    std::unique_ptr<ORVUserTiersRows> mRows;
};

// A window of the third parties of one kind: at once the window and the
// live view of the group's parties of that kind, which are its rows.
class ORVUserSubTiers : public ORVUserSubTiersResourceSet, public ORVUserTiers {
public:
    ORVUserSubTiers(ORVUserPreferences& group, TypeOfTiers kind, bool registered);

    // The group's parties' messages keep the membership current; the rest
    // is the window's.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
};

class ORVUserClients : public ORVUserSubTiers {
public:
    ORVUserClients(ORVUserPreferences& group, bool registered) : ORVUserSubTiers(group, kTiersClient, registered) {}
};
class ORVUserFournisseurs : public ORVUserSubTiers {
public:
    ORVUserFournisseurs(ORVUserPreferences& group, bool registered)
        : ORVUserSubTiers(group, kTiersFournisseur, registered)
    {
    }
};
class ORVUserEmployes : public ORVUserSubTiers {
public:
    ORVUserEmployes(ORVUserPreferences& group, bool registered) : ORVUserSubTiers(group, kTiersEmploye, registered) {}
};
class ORVUserAutresTiers : public ORVUserSubTiers {
public:
    ORVUserAutresTiers(ORVUserPreferences& group, bool registered) : ORVUserSubTiers(group, kTiersAutre, registered) {}
};
class ORVUserAssocies : public ORVUserSubTiers {
public:
    ORVUserAssocies(ORVUserPreferences& group, bool registered) : ORVUserSubTiers(group, kTiersAssocie, registered) {}
};
