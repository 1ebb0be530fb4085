#pragma once
// What a module of a table by month is whoever owns it (an account or the
// account group) and whatever its rows: a module of `Base` (an ORVModule)
// with its settings record `Prefs` (the layout of the totals views: display
// currency, shown statuses, flag byte, display mode, period) and its
// period, whose frame answers the commands of the tables by month.
// `Module` is what its table asks of it (ORVPeriodModule or a kind of it).
// The owner's module builds its table and headers, hands them to
// InstallFrame, reads and writes the record where its owner keeps it, and
// adds its own commands.

#include <memory>
#include <utility>

#include "app/application/ORVDevisePopUp.h"
#include "app/displays/ORVPeriodTable.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPWindow.h"

class CPMenuControlController;

template <class Base, class Prefs, class Module = ORVPeriodModule>
class ORVPeriodSheet_T : public Base, public Module {
public:
    template <class... Args>
    explicit ORVPeriodSheet_T(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }

    virtual void DisplayModeChanged() {}
    CPMonthPeriod& GetPeriod() override { return mPeriod; }
    const CPMonthPeriod& GetPeriod() const { return mPeriod; }
    void PeriodChanged() override {}
    // The module listens to the view's selection; the view's lines per cell
    // follow the display mode.
    virtual void SetTableView(CPTableView* view) { mFrame->SetTableView(mTableView, view, *this); }
    CPTableView* GetFrontTableView() override { return mTableView; }
    virtual void SelectionChanged() {}
    // The currency pop-up, the display's.
    virtual CPMenuControlController* GetDeviseMenuControl() = 0;
    // The code at the pop-up's place in the group's currencies; 0 without
    // a pop-up or a group.
    unsigned int GetMenuDevise() override { return ORVGetDevisePopUp(GetDeviseMenuControl()); }
    // Puts the pop-up on the code's place, titled with the currency's name.
    virtual void SetMenuDevise(unsigned int code) { ORVSetDevisePopUp(GetDeviseMenuControl(), code); }
    // The page less the default header and footer bands, paginated and
    // printed by the front table view between them, titled with the
    // window's name.
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override
    {
        mFrame->Paginate(pageRect, hPages, vPages, acrossFirst);
    }
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override
    {
        unsigned char title[256] = {0};
        if (CPWindow* window = this->GetWindow())
            window->GetName(title);
        mFrame->PrintContents(doc, page, env, rect, title, nullptr);
    }

    // 1 to 5; the view shows 1, 2 or 3 lines per cell.
    void SetDisplayMode(short mode) override
    {
        mPrefs.displayMode = mode;
        mFrame->ApplyDisplayMode(mode);
        DisplayModeChanged();
    }
    short GetDisplayMode() const override { return mPrefs.displayMode; }

    // Period changes, each through the period guard: a change that would
    // leave no month or a date out of range beeps and changes nothing.
    virtual void GoToPrevPeriod() { mFrame->GoToPrevPeriod(); }
    virtual void GoToNextPeriod() { mFrame->GoToNextPeriod(); }
    // Asks the begin date; the number of months is kept.
    virtual void DoCmdDefinePeriodBegin() { mFrame->DoCmdDefinePeriodBegin(); }
    // Asks the number of months.
    virtual void DoCmdDefinePeriodLength() { mFrame->DoCmdDefinePeriodLength(); }
    virtual void DoCmdDefinePeriodLength(short months) { mFrame->DoCmdDefinePeriodLength(months); }

    void SetShowStatus(bool planned, bool committed, bool reconciled) override
    {
        mPrefs.showPrevu = planned ? 1 : 0;
        mPrefs.showEngage = committed ? 1 : 0;
        mPrefs.showPointe = reconciled ? 1 : 0;
        Base::SetShowStatus(planned, committed, reconciled);
        mFrame->CellsChanged();
    }
    bool ShowPrevu() override { return mPrefs.showPrevu != 0; }
    bool ShowEngage() override { return mPrefs.showEngage != 0; }
    bool ShowPointe() override { return mPrefs.showPointe != 0; }
    // The record's currency: 0 stays 0 (none chosen).
    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override
    {
        mPrefs.devise = code;
        Base::SetDeviseCode(code);
        SetMenuDevise(code);
    }

    // The module's own commands, then the frame's, then the front view's,
    // then the base's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        if (GetModuleCommandState(command, enabled, checked))
            return true;
        if (mFrame->GetCommandState(command, enabled, checked))
            return true;
        if (mTableView && mTableView->GetCommandState(command, enabled, checked))
            return true;
        return Base::GetCommandState(command, enabled, checked);
    }
    bool DoCommand(unsigned long command) override
    {
        if (DoModuleCommand(command))
            return true;
        if (mFrame->DoCommand(command))
            return true;
        if (mTableView && mTableView->DoCommand(command))
            return true;
        return Base::DoCommand(command);
    }
    // 'TABV' 11 from the front table view: SelectionChanged.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override
    {
        if (mTableView && sender == static_cast<CPBroadcaster*>(mTableView) && message == kCPTableViewMessage) {
            if (code == kCPTableViewSelectionChanged)
                SelectionChanged();
            return;
        }
        Base::ListenTo(sender, message, code, data);
    }

protected:
    // Commands the module decides before the frame; false for another.
    virtual bool GetModuleCommandState(unsigned long, bool*, bool*) { return false; }
    virtual bool DoModuleCommand(unsigned long) { return false; }
    // Given once the table and its headers are built.
    void InstallFrame(CPTable& table, CPTableHeader& columns, CPTableHeader& rows)
    {
        mFrame = std::make_unique<ORVPeriodFrame>(*this, *this, table, columns, rows);
    }
    ORVPeriodFrame& GetFrame() const { return *mFrame; }
    // The record read from the owner: the period follows it.
    void UsePrefs(const Prefs& prefs)
    {
        mPrefs = prefs;
        mPeriod.SetBeginDate(mPrefs.period.begin);
        mPeriod.SetEndDate(mPrefs.period.end);
        PeriodChanged();
    }
    // The record to write back: the live period, a zero padding.
    Prefs PrefsToSave()
    {
        mPrefs.period.begin = mPeriod.GetBeginDate();
        mPrefs.period.end = mPeriod.GetEndDate();
        mPrefs.pad1 = 0;
        return mPrefs;
    }

    Prefs mPrefs;

private:
    CPMonthPeriod mPeriod;
    std::unique_ptr<ORVPeriodFrame> mFrame;
    CPTableView* mTableView = nullptr;  // not owned
};
