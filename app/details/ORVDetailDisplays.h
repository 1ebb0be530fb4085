#pragma once
// The details the displays open: a detail window bound to a display's life,
// the detail sub-display of a table display, and the service through which
// the displays (below this folder) make both (ORVDisplayDetailService).

#include "app/details/ORVDetail.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/core/CPLifeControler.h"

class CPControl;

// A detail window that also goes when its life controller (a display's
// module) goes.
class ORVLifeDependantDetail : public ORVDetail, public CPLifeDependant {
public:
    ORVLifeDependantDetail(CPLifeControler& controller, CPPlateformWindowOwnerSupervisor& supervisor,
                           CPModelObject* model, ORVDetailFilter& filter, DeviseCode mainCurrency,
                           DeviseCode currency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                           ORVPageSetupSet& pageSetups, bool ownsFilter);
};

// The operations behind a table cell, in the table display's sub-view: the
// list in the container, the status line in the main window's bottom view.
class ORVMainWindowDetailSubDisplay : public ORVDetail, public ORVMainWindowDisplay_T<ORVDetail> {
public:
    static constexpr short kRegisterDisplay = 2001;

    ORVMainWindowDetailSubDisplay(ORVMainWindow* window, short documentID, short displayID,
                                  CPContainerView* container, CPPlateformWindowOwnerSupervisor& supervisor,
                                  CPModelObject* model, ORVDetailFilter& filter, DeviseCode mainCurrency,
                                  DeviseCode currency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                  ORVPageSetupSet& pageSetups, bool ownsFilter);
    ~ORVMainWindowDetailSubDisplay() override;

    // No currency menu control of its own.
    CPControl* GetDeviseMenuControl() override { return nullptr; }
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // The display's menus, "Édition" of the detail, then "Détail" before
    // menu 3.
    void InstallMenus() override;
    void UninstallMenus() override;
    // Switches the main window to the account's register, which replaces
    // the table display and so this sub-display, then shows the operation
    // there; a beep when the account has no register open. Nothing at all
    // when the window does not list the account.
    using ORVDetail::DoUserShowLine;
    void DoUserShowLine(ORVCompte& compte, unsigned int operation) override;
};

// What the displays ask of the details; the program installs one at start-up.
class ORVDetailsDisplayService : public ORVDisplayDetailService {
public:
    ORVDetailFilter& GetCellFilter(CPCellViewer& cell) override;
    ORVModule* CreateDetail(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                            ORVDetailFilter& filter, DeviseCode mainCurrency, DeviseCode currency,
                            ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                            bool ownsFilter) override;
    ORVModule* OpenDetail(CPLifeControler* controller, CPPlateformWindowOwnerSupervisor& supervisor,
                          CPModelObject* model, ORVDetailFilter& filter, DeviseCode mainCurrency, DeviseCode currency,
                          ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                          bool ownsFilter) override;
    std::unique_ptr<ORVMainWindowDisplay> MakeDetailSubDisplay(
        ORVMainWindow* window, short documentID, short displayID, CPContainerView* container,
        CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
        DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
        ORVPageSetupSet& pageSetups, bool ownsFilter) override;
    // Under the register, with its currencies: a sum, total or balance of
    // the account, or the lines the register lists.
    void OpenRegisterDetail(ORVCompte& compte, ORVCompteList& list, const ORVRegisterDetailFilter& filter,
                            DeviseCode compteDevise, DeviseCode devise, ListTotauxViewMode mode,
                            ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups) override;
};
