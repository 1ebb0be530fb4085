/*
 * Builds the group's detail display and its search variant by passing one open group to the shared
 * detail template in each of the roles it asks for.
 */
#include "app/group/window/ORVMainWindowGroupeDetailDisplay.h"

#include "app/group/document/ORVUserPreferences.h"

// The group serves here as preferences, user document, model object and source of the window
// position and page setup. Its currency goes in twice, so both currency arguments always agree.
// `ownsFilter` travels with `filter` to the base, which is told there whether the filter is its
// own.
ORVMainWindowGroupeDetailDisplay::ORVMainWindowGroupeDetailDisplay(ORVMainWindow* window, short documentID,
                                                                   short displayID, CPContainerView* container,
                                                                   ORVUserPreferences& group, ORVDetailFilter& filter,
                                                                   bool ownsFilter, const char* newWindowHelp)
    : ORVMainWindowDetailDisplay_T(window, documentID, displayID, container, &group, &group.AsUserDocument(),
                                   newWindowHelp, group, group.GetWindowOwnerSupervisor(), &group.GetModelObject(),
                                   filter, group.GetDeviseRef(), group.GetDeviseRef(), kTotauxBySign,
                                   group.GetWindowPos(), group.GetPageSetup(), ownsFilter)
{
}

// Only the help text differs from the detail.
ORVMainWindowGroupeFindDisplay::ORVMainWindowGroupeFindDisplay(ORVMainWindow* window, short documentID, short displayID,
                                                               CPContainerView* container, ORVUserPreferences& group,
                                                               ORVDetailFilter& filter, bool ownsFilter)
    : ORVMainWindowGroupeDetailDisplay(window, documentID, displayID, container, group, filter, ownsFilter,
                                       "Ouvrir une nouvelle fenêtre de Recherche")
{
}
