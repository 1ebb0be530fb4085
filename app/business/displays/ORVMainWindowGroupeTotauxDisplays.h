#pragma once
// The closing reports as print previews in the main window: the totals by
// category ("Totaux par catégories") and by third party ("Totaux par
// tiers"). Each opens its options assistant as soon as it is built, and
// "Réglages" (941) opens it again; an accepted assistant gives the report
// its settings, keeps them in the group, opens the accounts they name and
// rebuilds the preview; a cancelled one changes nothing. No display id of
// the main window builds them: the group's own commands preview these
// reports in windows of their own.

#include "app/business/bookkeeping/ORVCategoriesReport.h"
#include "app/business/bookkeeping/ORVTiersReport.h"
#include "app/business/displays/ORVMainWindowGroupePrintPreviewDisplay.h"
#include "framework/dialogs/CPDialogOwner.h"

// The two displays' one body; Infos is R's settings record.
template <class R, class Infos>
class ORVMainWindowGroupeTotauxDisplay_T : public ORVMainWindowGroupePrintPreviewDisplay_T<R>,
                                           public CPDialogOwner_T<Infos> {
public:
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // Opens the report's assistant on the settings the group keeps.
    void DisplaySetupAssistant() override;
    void DialogClosed(long dialogID, Infos& infos, bool ok) override;

protected:
    using Assistant = void (*)(ORVUserPreferences&, CPDialogOwner_T<Infos>&, long, CPPlateformWindowOwnerSupervisor&);
    ORVMainWindowGroupeTotauxDisplay_T(ORVMainWindow* window, short documentID, short displayID,
                                       CPContainerView* parentView, ORVUserPreferences* group, const CPString& title,
                                       Assistant assistant);

private:
    ORVUserPreferences* mGroup;  // not owned
    Assistant mAssistant;
};

class ORVMainWindowGroupeTotauxCategoriesDisplay
    : public ORVMainWindowGroupeTotauxDisplay_T<ORVCategoriesReport, ORVCategoriesReportInfos> {
public:
    ORVMainWindowGroupeTotauxCategoriesDisplay(ORVMainWindow* window, short documentID, short displayID,
                                               CPContainerView* parentView, ORVUserPreferences* group);
};

class ORVMainWindowGroupeTotauxTiersDisplay
    : public ORVMainWindowGroupeTotauxDisplay_T<ORVTiersReport, ORVTiersReportInfos> {
public:
    ORVMainWindowGroupeTotauxTiersDisplay(ORVMainWindow* window, short documentID, short displayID,
                                          CPContainerView* parentView, ORVUserPreferences* group);
};
