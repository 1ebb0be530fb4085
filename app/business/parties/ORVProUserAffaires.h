#pragma once
// The group's table of deals: over a period of whole months, the totals of
// each deal of the group's list taken from the group's running totals per
// deal and month; then Total and, with the objectives, Moyenne, Objectif
// and Ecart; a Total and a Cumul row. The deals' rows are drawn in their
// colours. What it shares with the windows of third parties (amounts with
// or without VAT, the commands on the listed records, the objective typed
// in its cell, printing) is ORVUserSuiviSheet_T's.
//
// One window over the whole list; a registered window is the group's deal
// window and writes its period and settings back into the group's record
// when it goes, so the next one opens on them.
//
// Life: a host builds it, binds its table view, calls IUserAffaires with
// its window, then SetTableView.

#include <memory>
#include <vector>

#include "app/business/parties/ORVUserAffairesFilters.h"
#include "app/business/parties/ORVUserSuiviSheet.h"
#include "framework/ui/CPStandardViews.h"

class ORVUserAffaires;

inline constexpr short kORVUserAffairesPrintFormat = 1023;

// The deals down, the months and summary columns across.
class ORVUserAffairesTable : public ORVUserSuiviTable {
public:
    // Listens to the group, the window and the group's totals.
    ORVUserAffairesTable(ORVUserPreferences& group, ORVUserAffaires& window);
    ~ORVUserAffairesTable() override;

    // The cell of deal `id` in that month; id 0, no deal, is the row just
    // after the last deal. False for a month outside the period.
    bool DataToCell(unsigned short month, unsigned short year, short id, CPCell* cell);

protected:
    void GetRowTotals(short id, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                      unsigned short lastYear, std::vector<ExtMontantSet>* months, ExtMontantSet* total) override;
    // 'TOTO' 2, 3 and 10.
    bool ChangesCells(unsigned int code) override;
    std::unique_ptr<CPCellViewer> RecordMonth(const ORVUserSuiviOpening& o, short id, unsigned short month,
                                              unsigned short year) override;
    std::unique_ptr<CPCellViewer> RecordMonths(const ORVUserSuiviOpening& o, short id, unsigned short firstMonth,
                                               unsigned short firstYear, unsigned short lastMonth,
                                               unsigned short lastYear) override;
    // Every deal; the operations without a deal are left out.
    std::unique_ptr<CPCellViewer> AllMonth(const ORVUserSuiviOpening& o, unsigned short month,
                                           unsigned short year) override;
    std::unique_ptr<CPCellViewer> AllMonths(const ORVUserSuiviOpening& o, unsigned short firstMonth,
                                            unsigned short firstYear, unsigned short lastMonth,
                                            unsigned short lastYear) override;

private:
    ORVUserAffaires* mWindow;  // not owned
};

class ORVUserAffairesColumns : public ORVBilanPeriodColumns {
public:
    using ORVBilanPeriodColumns::ORVBilanPeriodColumns;
};
// Each deal in its colour (the group colour of the record's).
class ORVUserAffairesRows : public ORVBilanPeriodRows {
public:
    using ORVBilanPeriodRows::ORVBilanPeriodRows;
};
class ORVUserAffairesTopLeft : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};
// Nothing makes it; it has no behaviour of its own.
class ORVUserAffairesTopView : public CPWindowHeaderView {
public:
    using CPWindowHeaderView::CPWindowHeaderView;
};

class ORVUserAffaires : public ORVUserSuiviSheet_T<ORVUserAffairesPrefs, UserAffaire> {
public:
    // Over the group's deals; reads the group's settings and, when
    // registered, becomes the group's table of deals.
    ORVUserAffaires(ORVUserPreferences& group, bool registered);
    // Registered: the registration cleared; nothing is written.
    ~ORVUserAffaires() override;
    // Registered: the settings back to the group.
    void ModuleEnding() override;
    ORVUserAffaires(const ORVUserAffaires&) = delete;
    ORVUserAffaires& operator=(const ORVUserAffaires&) = delete;

    // Binds the window (null: one of the module's own, titled, placed and
    // shown), then the stored display mode and VAT choice.
    virtual void IUserAffaires(CPWindow* window);

    // The whole row (column, with the deals across) of a deal selected.
    bool GetSelectedAffaire(short* id) { return GetSelectedCategorie(id); }
    bool AffaireSelected() { return CategorieSelected(); }

    // The group's settings on the pane of deals.
    virtual void DoCmdAffaires();

    unsigned int GetModuleType() const override { return 'eAff'; }
    bool IsRegistered() const { return mRegistered; }

    ORVUserAffairesTable& GetTable() const { return *mTable; }
    ORVUserAffairesTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVUserAffairesColumns& GetColumns() const { return *mColumns; }
    ORVUserAffairesRows& GetRows() const { return *mRows; }

protected:
    // "<group> (Suivi des affaires par mois)".
    bool GetTitleText(unsigned char* title) override;
    void DoCmdSettings() override { DoCmdAffaires(); }

private:
    bool mRegistered;
    std::unique_ptr<ORVUserAffairesTable> mTable;
    std::unique_ptr<ORVUserAffairesTopLeft> mTopLeft;
    std::unique_ptr<ORVUserAffairesColumns> mColumns;
    std::unique_ptr<ORVUserAffairesRows> mRows;
};
