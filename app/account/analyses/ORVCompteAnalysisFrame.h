#pragma once
// The frame of an account's analysis over a period of whole months (the
// assignments, the cross table): the period, the settings record's live
// copy (display mode, shown statuses, extra columns, display currency, VAT),
// the front table view, and the commands that change period, display mode,
// extra columns and display currency, with printing between the default
// header and footer bands. The module gives its table and headers, which
// the frame tells of each change; the table refills at its next read.
//
// Its hooks DisplayModeChanged, PeriodChanged and SelectionChanged are the
// owning display's.

#include "app/account/analyses/ORVCompteBilan.h"
#include "app/account/datasets/ORVCompteModule.h"
#include "app/records/ORVCategorie.h"
#include "framework/core/CPPeriod.h"

class CPMenuControlController;
class CPTable;
class CPTableHeader;
class CPTableView;

// Amounts net of VAT, or with it.
enum : unsigned long {
    kAnalysisHTCommand = 2107,
    kAnalysisTTCCommand = 2108,
};

class ORVCompteAnalysisFrame : public ORVCompteModule {
public:
    // The settings at their defaults; the module reads its stored record
    // into them and then calls UsePrefs.
    ORVCompteAnalysisFrame(ORVCompte& compte, short moduleID);

    virtual void DisplayModeChanged() {}
    virtual void PeriodChanged() {}
    virtual void SelectionChanged() {}
    virtual CPMonthPeriod& GetPeriod() { return mPeriod; }
    const CPMonthPeriod& GetPeriod() const { return mPeriod; }
    // The module listens to the view's selection; the view's lines per cell
    // follow the display mode.
    virtual void SetTableView(CPTableView* view);
    virtual CPTableView* GetFrontTableView() { return mTableView; }
    // The currency pop-up, the display's.
    virtual CPMenuControlController* GetDeviseMenuControl() = 0;
    virtual unsigned int GetMenuDevise();
    virtual void SetMenuDevise(unsigned int code);
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    // 1 to 5.
    virtual void SetDisplayMode(short mode);
    short GetDisplayMode() const { return mPrefs.displayMode; }
    virtual void SetShowObjectifs(bool show);
    bool GetShowObjectifs() const { return mPrefs.showObjectifs != 0; }
    bool GetDisplayTTC() const { return mPrefs.display_ttc != 0; }
    // Amounts with VAT or net of it: stored here; the module recounts.
    virtual void SetDisplayTTC(bool ttc) { mPrefs.display_ttc = ttc ? 1 : 0; }

    // Period changes, each through the period guard: a change that would
    // leave no month or a date out of range beeps and changes nothing.
    virtual void GoToPrevPeriod();
    virtual void GoToNextPeriod();
    virtual void DoCmdDefinePeriodBegin();
    virtual void DoCmdDefinePeriodLength();
    virtual void DoCmdDefinePeriodLength(short months);

    void SetShowStatus(bool planned, bool committed, bool reconciled) override;
    bool ShowPrevu() override { return mPrefs.showPrevu != 0; }
    bool ShowEngage() override { return mPrefs.showEngage != 0; }
    bool ShowPointe() override { return mPrefs.showPointe != 0; }
    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override;

    // The frame's commands (9100 to 9114, 9200), then the front table view,
    // then the account module's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // 'TABV' 11 from the front table view: SelectionChanged.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

protected:
    // The table the frame's changes mark, and its headers.
    virtual CPTable& GetFrameTable() = 0;
    virtual CPTableHeader& GetFrameColumns() = 0;
    virtual CPTableHeader& GetFrameRows() = 0;
    // The module's own commands, asked before the frame's; false for a
    // command they do not decide.
    virtual bool GetModuleCommandState(unsigned long, bool*, bool*) { return false; }
    virtual bool DoModuleCommand(unsigned long) { return false; }
    // 2107 and 2108 (net of VAT, with it: SetDisplayTTC) and the account's
    // command `showCommand` that opens the analysis (marked while its
    // window is in front, handled by the account); false for another.
    bool GetVatCommandState(unsigned long command, unsigned long showCommand, bool* enabled, bool* checked);
    bool DoVatCommand(unsigned long command);
    // The period from the settings' dates, then PeriodChanged.
    void UsePrefsPeriod();
    // The live period into the settings' dates.
    void KeepPeriodInPrefs();
    // After a change of the period's months: the headers and the cells.
    virtual void PeriodWasChanged(bool rowsToo);

    ORVCompteTotalsViewPrefs mPrefs;

private:
    CPMonthPeriod mPeriod;
    CPTableView* mTableView = nullptr;  // not owned
};
