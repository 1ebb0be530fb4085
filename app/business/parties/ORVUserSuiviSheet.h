#pragma once
// What the group's windows following business records by month share (the
// third parties of a kind, the deals): a balance sheet of the records of
// one list over the group's totals per record and month, its amounts with
// VAT or without it (2107, 2108) as stored, the title, the opened details
// and the totals following the same choice; the commands that edit,
// rename, merge, delete and sort the records; the monthly objective typed
// in its cell; the number of months bounded; printing between the default
// page bands titled with the group's name.
//
// Each window gives its traits (its messages, its settings pane, the
// group's operations on its list) and the text of its title; its table
// gives the month totals of a record and the detail filters of its cells.

#include <memory>
#include <vector>

#include "app/details/ORVDetailFilter.h"
#include "app/displays/ORVBilanSheet.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/lists/CPTable.h"

class ORVTotaux;
class ORVUserPreferences;

// The longest period the number of months may ask for.
inline constexpr int kORVUserSuiviMaxMonths = 120;

// The commands on the listed records, the same in every such window.
enum : unsigned long {
    kUserSuiviDeleteCommand = 15,
    kUserSuiviHTCommand = 2107,
    kUserSuiviTTCCommand = 2108,
    kUserSuiviEditCommand = 4100,
    kUserSuiviRenameCommand = 4101,
    kUserSuiviGroupCommand = 4102,
    kUserSuiviSettingsCommand = 4110,
    kUserSuiviSortCommand = 4111,
};

// What differs between the windows' lists.
struct ORVUserSuiviTraits {
    // The list of messages: 1 new name, 2 the name exists (merge?), 3 in use
    // in ^1, 4 delete ^1?, 5 the merge's prompt.
    short messages;
    short prefsPane;               // of the group's settings
    unsigned long windowCommand;   // the group's command showing the window
    bool (ORVUserPreferences::*isUsed)(short id, unsigned char* where);
    bool (ORVUserPreferences::*isUsedByComptes)(short id, unsigned char* where);
    void (ORVUserPreferences::*rename)(short id, const unsigned char* name);
    void (ORVUserPreferences::*change)(short oldID, short newID);
    void (ORVTotaux::*setTTC)(bool ttc);
};
extern const ORVUserSuiviTraits kORVUserSuiviTiers;
extern const ORVUserSuiviTraits kORVUserSuiviAffaires;

// What the table asks of its window besides the sheet's.
class ORVUserSuiviWindow {
public:
    virtual ~ORVUserSuiviWindow() = default;
    virtual bool GetDisplayTTC() const = 0;
    // Asks the record's monthly objective; a text that is no number beeps
    // and keeps it.
    virtual void EditObjectif(short id) = 0;
};

// What a detail opened from a cell lists besides its records and months.
struct ORVUserSuiviOpening {
    bool ht = true;
    unsigned short statusMask = 0;
    MontantType montantType = kMontantBoth;
    TvaFilter tvaFilter = 0;
};

// The records of the window's list down, the months and summary columns
// across, each row's totals read once per refill (the two earlier years
// only in modes 4 and 5).
class ORVUserSuiviTable : public ORVBilanPeriodTable {
public:
    // Listens to the group, the window and the group's totals.
    ORVUserSuiviTable(ORVUserPreferences& group, ORVModule& module, ORVBilanPeriodModule& sheet,
                      ORVUserSuiviWindow& window);

    // The group's decimals for results and its thousands setting.
    void GetNumContext(short* decimals, bool* thousands) override;
    // The detail of the operations behind the cell, or the edit of the
    // record's monthly objective (its Objectif cell); nothing elsewhere.
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool flag) override;

protected:
    void GetColor(short id, RGBColor* color) override;
    DeviseCode GetRowDevise() override { return 0; }  // the group's reference currency

    // The details: one record over a month or over months, every record of
    // the window over a month or over months.
    virtual std::unique_ptr<CPCellViewer> RecordMonth(const ORVUserSuiviOpening& o, short id, unsigned short month,
                                                      unsigned short year) = 0;
    virtual std::unique_ptr<CPCellViewer> RecordMonths(const ORVUserSuiviOpening& o, short id,
                                                       unsigned short firstMonth, unsigned short firstYear,
                                                       unsigned short lastMonth, unsigned short lastYear) = 0;
    virtual std::unique_ptr<CPCellViewer> AllMonth(const ORVUserSuiviOpening& o, unsigned short month,
                                                   unsigned short year) = 0;
    virtual std::unique_ptr<CPCellViewer> AllMonths(const ORVUserSuiviOpening& o, unsigned short firstMonth,
                                                    unsigned short firstYear, unsigned short lastMonth,
                                                    unsigned short lastYear) = 0;

    ORVUserPreferences& GetGroup() const { return *mGroup; }

private:
    ORVUserPreferences* mGroup;    // not owned
    ORVUserSuiviWindow* mWindow;   // not owned
};

template <class Prefs, class Record>
class ORVUserSuiviSheet_T : public ORVBilanSheet_T<ORVUserModule, Prefs, Record>, public ORVUserSuiviWindow {
    using Sheet = ORVBilanSheet_T<ORVUserModule, Prefs, Record>;

public:
    // Over `rows`, which outlives the sheet.
    ORVUserSuiviSheet_T(const ORVUserSuiviTraits& traits, CPResourceSet_T<Record>& rows, ORVUserPreferences& group,
                        ModuleGlobal module, short printFormat);

    // The group's totals per record follow; the title too.
    void SetDisplayTTC(bool ttc);
    bool GetDisplayTTC() const override { return this->mPrefs.display_ttc != 0; }
    // "<title> - TTC" (or "- HT").
    void UpdateWindowTitle();

    // Refused with the list's message 3 while an account or an invoice
    // uses it.
    virtual void DoCmdDelete();
    virtual void DoCmdEdit();
    // A name the list holds already asks whether to merge the two.
    virtual void DoCmdRename();
    // Every selected record merges into the one chosen.
    virtual void DoCmdGroup();
    virtual void DoCmdSort();
    void EditObjectif(short id) override;

    // Between the default page bands, the header titled with the group's
    // name.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

protected:
    // The title before its " - HT" or " - TTC"; false to leave the window's
    // name alone.
    virtual bool GetTitleText(unsigned char* title) = 0;
    // The group's settings on the list's pane.
    void OpenSettingsPane();
    // Command 4110: the window's own name for OpenSettingsPane.
    virtual void DoCmdSettings() = 0;
    bool GetModuleCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoModuleCommand(unsigned long command) override;

private:
    // Asks the number of months: 1 to 120, else a beep and no change.
    void DoCmdAskPeriodLength();

    const ORVUserSuiviTraits* mTraits;
};

extern template class ORVUserSuiviSheet_T<ORVUserTiersPrefs, UserTiers>;
extern template class ORVUserSuiviSheet_T<ORVUserAffairesPrefs, UserAffaire>;
