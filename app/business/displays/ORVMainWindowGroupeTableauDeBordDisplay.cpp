/*
 * Joins the dashboard's model to the main window's table display: a constant record gives the
 * settings, the constructor builds the views, and a registered maker creates the display for its
 * id. When an invoice figure is opened, the display leaves the filter with the window and then
 * asks for the invoices display, so the two displays communicate through the window and not
 * directly.
 */
#include "app/business/displays/ORVMainWindowGroupeTableauDeBordDisplay.h"

#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/group/document/ORVUserPreferencesOf.h"

namespace {

// The dashboard's print format keys its table settings and its layout
// record; "Suivi" (5100) and the edit items 5101; the table under the
// strip, the divider at two thirds of the height.
constexpr ORVGroupeTableDisplayValues kTdBValues{kORVUserTdBPrintFormat, 5100, 5101, 34, 2, 3, true};

}  // namespace

// Explicit instantiation emits the members of these two base templates for the dashboard's model
// in this unit, where other units can link to them.
template class ORVMainWindowTableDisplay_T<ORVUserTdB, ORVMainWindowGroupeDisplay_T<ORVUserTdB>>;
template class ORVMainWindowGroupeTableDisplay_T<ORVUserTdB>;

ORVMainWindowGroupeTableauDeBordDisplay::ORVMainWindowGroupeTableauDeBordDisplay(ORVMainWindow* window,
                                                                                 short documentID, short displayID,
                                                                                 CPContainerView* container,
                                                                                 ORVUserPreferences& group)
    : ORVMainWindowGroupeBusinessTableDisplay_T<ORVUserTdB>(kTdBValues, window, documentID, displayID, container,
                                                            group, true)
{
    // Called from this constructor's body, once the bases are complete: a virtual call made during
    // the build then reaches this class's overrides, such as InitModule. From a base constructor
    // it would stop at the base's version.
    Build();
}

void ORVMainWindowGroupeTableauDeBordDisplay::ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid,
                                                           bool overdue, short article, short client, bool byMonth,
                                                           unsigned short firstYear, unsigned short firstMonth,
                                                           unsigned short lastYear, unsigned short lastMonth)
{
    if (!mMainWindow)
        return;
    // The filter goes to the window before the display change is requested, so that it is in place
    // when the invoices display takes over. Without a window both steps are skipped.
    mMainWindow->SetFacturesDetail(kind, fromDevis, unpaid, overdue, article, client, byMonth, firstYear, firstMonth,
                                   lastYear, lastMonth);
    ShowNext(kFacturesDisplayID);
}

void ORVRegisterGroupeTableauDeBordDisplay(ORVMainWindowRegistry& registry)
{
    registry.RegisterDisplays(ORVMainWindowGroupeTableauDeBordDisplay::kDisplayID,
                              ORVMainWindowGroupeTableauDeBordDisplay::kDisplayID,
                              [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
                                  auto* group = ORVUserPreferencesOf(args.group);
                                  // A null result tells the registry that no dashboard can be
                                  // made, since the constructor needs a group by reference.
                                  if (!group)
                                      return nullptr;
                                  return new ORVMainWindowGroupeTableauDeBordDisplay(
                                      &args.window, args.documentID, args.displayID, args.container, *group);
                              });
}
