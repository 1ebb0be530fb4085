#pragma once
// The securities portfolio of an account: its securities valued over a
// period of whole months, from the account's totals engine, with their
// quotes brought up to date from the internet or from a rates file. The
// module owns the period, its settings record (1011 "Portefeuille") and the
// portfolio table with its three parts; it answers the portfolio's
// commands.
//
// Life: its display builds it (registered: it takes the account's portfolio
// slot and writes its settings back when it goes), calls ICompteTitres with
// the main window (or null: the module makes a window of its own), then
// SetTableView. The hooks PeriodChanged and SelectionChanged, and the
// currency pop-up, are the display's.

#include <functional>
#include <memory>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/treasury/ORVTitresModule.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVPeriodUtils.h"
#include "framework/core/CPPeriod.h"

class CPMenuControlController;
class CPTable;
class CPTableHeader;
class CPTableView;
class ORVCompte;
class ORVCompteTitresColumns;
class ORVCompteTitresRows;
class ORVCompteTitresTable;
class ORVCompteTitresTopLeft;
class ORVDetailFilter;

// The commands of the portfolio.
enum : unsigned long {
    kTitresWindowCommand = 1107,
    kTitresUpdateByFileCommand = 3201,
    kTitresSettingsCommand = 3202,
    kTitresUpdateAllCommand = 3203,
    kTitresInfosCommand = 3204,
    kTitresUpdateOneCommand = 3205,
    kTitresEditCommand = 3206,
    kTitresPeriodBeginCommand = 9105,
    kTitresPeriodLengthCommand = 9106,
    kTitresPreviousPeriodCommand = 9108,
    kTitresNextPeriodCommand = 9109,
    kTitresLengthFirstCommand = 9110,  // 9110 to 9114: 3, 6, 9, 12, 24 months
    kTitresLengthLastCommand = 9114,
    kTitresDeviseCommand = 9200,
};

// The operations of a rates file the quote update assistant chooses.
enum : short {
    kTitresMakeRatesFile = 1,
    kTitresMakeLinkedRatesFile = 2,
    kTitresReadRatesFile = 3,
    kTitresReadLinkedRatesFile = 4,
    kTitresUpdateLinkedRatesFile = 5,
    kTitresKillLinkedRatesFile = 6,
    kTitresOpenLinkedRatesFile = 7,
};

// The period commands both portfolios share (of an account and of a group).
// State: the lengths 9110 to 9114 checked on the period's length, the others
// enabled; false for any other command.
bool ORVTitresPeriodCommandState(const CPMonthPeriod& period, unsigned long command, bool* enabled, bool* checked);
// The command done through the period guard, then `changed(moved)` when the
// period changed (moved: back or forward); false for any other command.
bool ORVDoTitresPeriodCommand(CPMonthPeriod& period, unsigned long command,
                              const std::function<void(bool moved)>& changed);
// A portfolio table after its period changed: its columns, its rows when
// the period moved, its cells.
void ORVTitresPeriodRefresh(CPTable& table, CPTableHeader& columns, CPTableHeader& rows, bool moved);
// The 1-based position of the selected security among `count` (its row, or
// its column with the securities across); 0 for none or the total.
int ORVSelectedTitrePosition(CPTableView* view, int count);
class ORVCompteTitres : public ORVTitresModule<ORVCompteModule> {
public:
    static constexpr short kModuleID = 1011;
    static constexpr unsigned int kModuleType = 'ePor';
    // The account's settings pane the settings command opens.
    static constexpr short kSettingsPane = 8;

    // Reads the settings record; `registered` makes it the account's
    // portfolio.
    ORVCompteTitres(ORVCompte& compte, bool registered);
    // Registered: the slot cleared; nothing is written.
    ~ORVCompteTitres() override;
    // Registered: the live period into the record, the record into the
    // account.
    void ModuleEnding() override;
    ORVCompteTitres(const ORVCompteTitres&) = delete;
    ORVCompteTitres& operator=(const ORVCompteTitres&) = delete;

    // Binds the window (null: one of the module's own, titled
    // "<account> (Portefeuille)", placed and shown) and follows the
    // account's totals.
    virtual void ICompteTitres(CPWindow* window);
    ORVCompteTitresPrefs& Prefs() { return mPrefs; }
    virtual void PeriodChanged() {}
    // The account's settings on the securities' pane.
    virtual void DoCmdTitres();
    // The operations behind a cell, as a detail window of the account (the
    // display shows it in the main window instead).
    virtual void MakeDetail(ORVDetailFilter* filter);
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    CPMonthPeriod& GetPeriod() { return mPeriod; }
    ORVCompte& GetTitresCompte() const { return *mCompte; }
    ORVCompteTitresTable& GetTable() const { return *mTable; }
    ORVCompteTitresTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVCompteTitresColumns& GetColumns() const { return *mColumns; }
    ORVCompteTitresRows& GetRows() const { return *mRows; }
    bool IsRegistered() const { return mRegistered; }

    // The period's length set through the period guard (the other period
    // commands go through DoCommand).
    void DoCmdDefinePeriodLength(short months);

    // The security of the selected row (or column, with the securities
    // across); the total line gives none.
    bool GetSelectedTitre(short* id);
    bool TitreSelected() { return GetSelectedTitre(nullptr); }
    // The security's dialog; on OK its record, then its name, stored.
    void EditTitre(short id);
    void DoCmdTitreEdit();
    void DoCmdTitreInfosOnInternet();
    void DoCmdUpdateRateOnInternet();
    void DoCmdUpdateRatesOnInternet();

    // The rates-file operation `choice` (the enum above); others nothing.
    void DoCmdUpdateRatesByFile(short choice);
    // The quote update assistant, which chooses one.
    virtual void DoCmdUpdateRatesByFile();
    void DoCmdMakeRatesFile(bool link);
    void DoCmdChooseRatesFile(bool link);
    void DoCmdUpdateLinkedRatesFile();
    void DoCmdKillLinkedRatesFile();
    void DoCmdOpenLinkedRatesFile();

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return kModuleType; }

private:
    void PeriodWasChanged(bool moved);
    // Links the settings to `file`: the alias record of the link moved to
    // it, or a new one; 351/14 when that fails.
    void LinkRatesFile(const CPFileSpec& file);

    ORVCompte* mCompte;  // not owned
    CPMonthPeriod mPeriod;
    std::unique_ptr<ORVCompteTitresTable> mTable;
    std::unique_ptr<ORVCompteTitresTopLeft> mTopLeft;
    std::unique_ptr<ORVCompteTitresColumns> mColumns;
    std::unique_ptr<ORVCompteTitresRows> mRows;
    bool mRegistered;
};
