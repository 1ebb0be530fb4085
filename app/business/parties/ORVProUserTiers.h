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

#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/displays/ORVBilanSheet.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserTiers.h"
#include "framework/lists/CPTable.h"
#include "framework/ui/CPStandardViews.h"

class ORVUserPreferences;
class ORVUserTiers;

inline constexpr short kORVUserTiersPrintFormat = 1022;
// The longest period the number of months may ask for.
inline constexpr int kORVUserTiersMaxMonths = 120;

enum : unsigned long {
    kUserTiersDeleteCommand = 15,
    kUserTiersWindowCommand = 2100,
    kUserTiersHTCommand = 2107,
    kUserTiersTTCCommand = 2108,
    kUserTiersEditCommand = 4100,
    kUserTiersRenameCommand = 4101,
    kUserTiersGroupCommand = 4102,
    kUserTiersSettingsCommand = 4110,
    kUserTiersSortCommand = 4111,
};

// The third parties of the window's kind down, the months and summary
// columns across. Each row's totals are read once per refill; the two
// earlier years only in modes 4 and 5.
class ORVUserTiersTable : public ORVBilanPeriodTable {
public:
    // Listens to the group, the window and the group's totals.
    ORVUserTiersTable(ORVUserPreferences& group, ORVUserTiers& window);
    ~ORVUserTiersTable() override;

    // The group's decimals for results and its thousands setting.
    void GetNumContext(short* decimals, bool* thousands) override;
    // The detail of the operations behind the cell, or the edit of the
    // party's monthly target (its Objectif cell); nothing elsewhere.
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool flag) override;

    // The month of the cell's column (the period moved by `yearShift`
    // years) and its row's party; in the window of every kind the row just
    // after the last party stands for the operations of no party (id 0).
    bool CellToData(const CPCell& cell, short yearShift, unsigned short* month, unsigned short* year, short* id);
    // The inverse; id 0 has a row in the window of every kind only.
    bool DataToCell(unsigned short month, unsigned short year, short id, CPCell* cell);

protected:
    void GetColor(short id, RGBColor* color) override;
    DeviseCode GetRowDevise() override { return 0; }  // the group's reference currency
    void GetRowTotals(short id, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                      unsigned short lastYear, std::vector<ExtMontantSet>* months, ExtMontantSet* total) override;
    // 'TOTO' 2, 3 and 9.
    bool ChangesCells(unsigned int code) override;

private:
    ORVUserPreferences* mGroup;  // not owned
    ORVUserTiers* mWindow;       // not owned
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

class ORVUserTiers : public ORVBilanSheet_T<ORVUserModule, ORVUserTiersPrefs, UserTiers> {
public:
    // Over `rows`, which outlives the window; reads the group's settings
    // and, when registered, becomes the group's window of its kind.
    ORVUserTiers(ORVUserPreferences& group, TypeOfTiers kind, CPResourceSet_T<UserTiers>& rows, bool registered);
    ~ORVUserTiers() override;
    ORVUserTiers(const ORVUserTiers&) = delete;
    ORVUserTiers& operator=(const ORVUserTiers&) = delete;

    // Binds the window (null: one of the module's own, titled, placed and
    // shown), then the stored display mode and VAT choice.
    virtual void IUserTiers(CPWindow* window);
    virtual void CheckTiers() {}

    // The group's totals per third party follow; the title too.
    void SetDisplayTTC(bool ttc);
    bool GetDisplayTTC() const { return mPrefs.display_ttc != 0; }
    // "<group> (Suivi des clients par mois) - TTC" (or "- HT").
    void UpdateWindowTitle();

    // The whole row (column, transposed) of a third party selected.
    bool GetSelectedTiers(short* id) { return GetSelectedCategorie(id); }
    bool TiersSelected() { return CategorieSelected(); }

    // Refused with 611/3 while an account or an invoice uses it.
    virtual void DoCmdDelete();
    virtual void DoCmdEdit();
    // A name the group holds already asks whether to merge the two.
    virtual void DoCmdRename();
    // Every selected party merges into the one chosen.
    virtual void DoCmdGroup();
    // The group's settings on the pane of third parties.
    virtual void DoCmdTiers();
    virtual void DoCmdSort();
    // Asks the party's monthly target; a text that is no number beeps and
    // keeps it.
    void EditObjectif(short id);

    // Between the default page bands, the header titled with the group's
    // name.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    unsigned int GetModuleType() const override;
    TypeOfTiers GetTypeOfTiers() const { return mKind; }
    bool IsRegistered() const { return mRegistered; }

    ORVUserTiersTable& GetTable() const { return *mTable; }
    ORVUserTiersTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVUserTiersColumns& GetColumns() const { return *mColumns; }
    ORVUserTiersRows& GetRows() const { return *mRows; }

protected:
    bool GetModuleCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoModuleCommand(unsigned long command) override;

private:
    // Asks the number of months: 1 to 120, else a beep and no change.
    void DoCmdAskPeriodLength();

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
