/*
 * Runs the two closing reports as print previews driven by an options assistant. The constructor
 * makes the preview panes and launches the assistant through a stored function pointer; the answer
 * comes back in DialogClosed, which passes the settings to the report and the group, opens the
 * accounts and makes the preview. The two concrete classes supply just a title and an assistant
 * function to the common template.
 */
#include "app/business/displays/ORVMainWindowGroupeTotauxDisplays.h"

#include "app/business/bookkeeping/ORVReportAssistants.h"
#include "app/business/displays/ORVMainWindowGroupePrintPreviewDisplayDefs.h"
#include "app/group/document/ORVUserPreferences.h"

namespace {

// The titles of the reports' string lists.
constexpr short kCategoriesTexts = 652;
constexpr short kTiersTexts = 653;
// Both lists keep the title at the same place, so one index serves 652 and 653.
constexpr short kReportTitle = 2;
// The assistant's id for its owner.
constexpr long kSettingsAssistant = 1;

// The members the report's settings name: the professional ones (1), every
// one (2), none else; those already open stay as they are.
void OpenTotauxComptes(ORVUserPreferences& group, ReportWhichComptes whichComptes)
{
    // The choice becomes the argument of OpenAllComptes: 1 gives 12 and 2 gives 1. Any other value
    // opens nothing.
    if (whichComptes == 1)
        group.OpenAllComptes(12, false);
    else if (whichComptes == 2)
        group.OpenAllComptes(1, false);
}

}  // namespace

template <class R, class Infos>
ORVMainWindowGroupeTotauxDisplay_T<R, Infos>::ORVMainWindowGroupeTotauxDisplay_T(
    ORVMainWindow* window, short documentID, short displayID, CPContainerView* parentView, ORVUserPreferences* group,
    const CPString& title, Assistant assistant)
    : ORVMainWindowGroupePrintPreviewDisplay_T<R>(window, documentID, displayID, parentView, group, title),
      mGroup(group),
      mAssistant(assistant)
{
    // The pages are made once the report's options are known.
    this->MakePreviewPanes();
    // Called in a constructor, this resolves to the template's own version; an override added in a
    // derived class would be bypassed on this first opening. The group and the function pointer it
    // uses are already set by the initializer list.
    DisplaySetupAssistant();
}

template <class R, class Infos>
void ORVMainWindowGroupeTotauxDisplay_T<R, Infos>::AddToolbarItems(CPViewToolbarView& toolbar)
{
    ORVMainWindowGroupePrintPreviewDisplay_T<R>::AddToolbarItems(toolbar);
}

template <class R, class Infos>
void ORVMainWindowGroupeTotauxDisplay_T<R, Infos>::DisplaySetupAssistant()
{
    // This object is passed as the dialog's owner, which is how the result finds its way to
    // DialogClosed. It must therefore still exist when the assistant closes.
    mAssistant(*mGroup, *this, kSettingsAssistant, mGroup->GetWindowOwnerSupervisor());
}

template <class R, class Infos>
void ORVMainWindowGroupeTotauxDisplay_T<R, Infos>::DialogClosed(long, Infos& infos, bool ok)
{
    // Leaving before the first assignment means a cancelled assistant alters neither the report,
    // the group nor the preview.
    if (!ok)
        return;
    // The order matters: the report gets its settings and the named accounts are opened before the
    // preview is made, so that the pages are drawn with both in place.
    this->SetSettings(infos);
    mGroup->SetPrefs(infos);
    OpenTotauxComptes(*mGroup, infos.whichComptes);
    // Through this reference, the name and access of MakePreview are those of CPPrintPreview
    // rather than of this template.
    CPPrintPreview& preview = *this;
    preview.MakePreview();
}

// The header only declares the template's members, so each report needs its instantiation here to
// link; a third report would need a line of its own.
template class ORVMainWindowGroupeTotauxDisplay_T<ORVCategoriesReport, ORVCategoriesReportInfos>;
template class ORVMainWindowGroupeTotauxDisplay_T<ORVTiersReport, ORVTiersReportInfos>;

ORVMainWindowGroupeTotauxCategoriesDisplay::ORVMainWindowGroupeTotauxCategoriesDisplay(
    ORVMainWindow* window, short documentID, short displayID, CPContainerView* parentView, ORVUserPreferences* group)
    : ORVMainWindowGroupeTotauxDisplay_T(window, documentID, displayID, parentView, group,
                                         CPString(kCategoriesTexts, kReportTitle),
                                         &DisplayCategoriesReportAssistantForm)
{
}

ORVMainWindowGroupeTotauxTiersDisplay::ORVMainWindowGroupeTotauxTiersDisplay(ORVMainWindow* window, short documentID,
                                                                             short displayID,
                                                                             CPContainerView* parentView,
                                                                             ORVUserPreferences* group)
    : ORVMainWindowGroupeTotauxDisplay_T(window, documentID, displayID, parentView, group,
                                         CPString(kTiersTexts, kReportTitle), &DisplayTiersReportAssistantForm)
{
}
