#pragma once
// What both securities portfolios (of an account and of the group) add to
// their module base alike: the settings record holding the statuses and the
// currency shown, the front table view whose selection they follow, the
// currency pop-up and the printing of the view. Each portfolio derives from
// it over its own module base.

#include <functional>

#include "app/application/ORVDevisePopUp.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/lists/CPTableView.h"

class CPMenuControlController;

// The front table view a portfolio follows: `module` stops listening to
// the one it had and listens to `view` (null: none).
void ORVSetTitresTableView(CPListener& module, CPTableView*& current, CPTableView* view);
// The statuses shown, kept in the portfolio's settings.
void ORVKeepTitresShowStatus(ORVCompteTitresPrefs& prefs, bool planned, bool committed, bool reconciled);
// A message of the front table `view`: 'TABV' 11 calls `selectionChanged`;
// true for any message of `view`, false for another sender's.
bool ORVTitresTableViewMessage(CPTableView* view, CPBroadcaster* sender, unsigned int message, unsigned int code,
                               const std::function<void()>& selectionChanged);
// A portfolio's printing: the table view's pages in the default body, and
// the default bands titled `name` around its contents (the bands alone
// without a view).
void ORVPaginateTitres(CPTableView* view, Rect pageRect, short* hPages, short* vPages, bool* acrossFirst);
void ORVPrintTitres(CPTableView* view, CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect,
                    const unsigned char* name);

template <class ModuleBase>
class ORVTitresModule : public ModuleBase {
public:
    using ModuleBase::ModuleBase;

    void GetPrefs(ORVCompteTitresPrefs* prefs) const { *prefs = mPrefs; }
    // The module listens to the view's selection.
    virtual void SetTableView(CPTableView* view) { ORVSetTitresTableView(*this, mTableView, view); }
    virtual CPTableView* GetFrontTableView() { return mTableView; }
    virtual CPMenuControlController* GetDeviseMenuControl() = 0;
    virtual unsigned int GetMenuDevise() { return ORVGetDevisePopUp(GetDeviseMenuControl()); }
    virtual void SetMenuDevise(unsigned int code) { ORVSetDevisePopUp(GetDeviseMenuControl(), code); }
    virtual void SelectionChanged() {}
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override
    {
        ORVPaginateTitres(mTableView, pageRect, hPages, vPages, acrossFirst);
    }

    void SetShowStatus(bool planned, bool committed, bool reconciled) override
    {
        ORVKeepTitresShowStatus(mPrefs, planned, committed, reconciled);
        ModuleBase::SetShowStatus(planned, committed, reconciled);
    }
    bool ShowPrevu() override { return mPrefs.showPrevu != 0; }
    bool ShowEngage() override { return mPrefs.showEngage != 0; }
    bool ShowPointe() override { return mPrefs.showPointe != 0; }
    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    // The code kept in the settings and shown in the pop-up.
    void SetDeviseCode(unsigned int code) override
    {
        mPrefs.devise = code;
        ModuleBase::SetDeviseCode(code);
        SetMenuDevise(code);
    }

    // 'TABV' 11 from the front table view: SelectionChanged.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override
    {
        if (ORVTitresTableViewMessage(mTableView, sender, message, code, [this] { SelectionChanged(); }))
            return;
        ModuleBase::ListenTo(sender, message, code, data);
    }

protected:
    // Past the portfolio's own commands: the front table view's, then the
    // module base's.
    bool ViewCommandState(unsigned long command, bool* enabled, bool* checked)
    {
        if (mTableView && mTableView->GetCommandState(command, enabled, checked))
            return true;
        return ModuleBase::GetCommandState(command, enabled, checked);
    }
    bool DoViewCommand(unsigned long command)
    {
        if (mTableView && mTableView->DoCommand(command))
            return true;
        return ModuleBase::DoCommand(command);
    }

    ORVCompteTitresPrefs mPrefs;
    CPTableView* mTableView = nullptr;  // not owned
};
