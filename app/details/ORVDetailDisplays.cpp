/*
 * Creates details in the two forms the program shows them in, in a window of their own or inside a
 * container of a main window. The service functions choose the class and the filter and pass the
 * remaining arguments through. A detail is built in two steps, the constructor and then IDetail,
 * which makes its views; the sub-display takes both steps in its own constructor, while OpenDetail
 * calls IDetail itself. The ownsFilter flag travels with the filter and tells the detail whether
 * the filter is its own.
 */
#include "app/details/ORVDetailDisplays.h"

#include "app/account/register/ORVCompteList.h"
#include "app/details/ORVCompteDetailFilters.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/details/ORVDetailDisplayParts.h"
#include "app/details/ORVDetailFilter.h"
#include "app/details/ORVDetailListView.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/ui/CPStandardViews.h"

// Only joins a detail to the controller it depends on. IDetail is not called here, so whoever
// constructs one must do so, as OpenDetail does.
ORVLifeDependantDetail::ORVLifeDependantDetail(CPLifeControler& controller, CPPlateformWindowOwnerSupervisor& supervisor,
                                               CPModelObject* model, ORVDetailFilter& filter, DeviseCode mainCurrency,
                                               DeviseCode currency, ListTotauxViewMode mode,
                                               ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                                               bool ownsFilter)
    : ORVDetail(supervisor, model, filter, mainCurrency, currency, mode, positions, pageSetups, ownsFilter),
      CPLifeDependant(controller)
{
}

// Detail sub-display ----------------------------------------------------------

ORVMainWindowDetailSubDisplay::ORVMainWindowDetailSubDisplay(
    ORVMainWindow* window, short documentID, short displayID, CPContainerView* container,
    CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
    DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
    ORVPageSetupSet& pageSetups, bool ownsFilter)
    : ORVDetail(supervisor, model, filter, mainCurrency, currency, mode, positions, pageSetups, ownsFilter),
      ORVMainWindowDisplay_T<ORVDetail>(window, documentID, displayID, container, this)
{
    // The main window may be null; the shown window and the bottom view are then null as well, and
    // IDetail still gets the container.
    CPWindow* shown = window ? window->GetWindow() : nullptr;
    SetWindow(shown);
    // Called from the constructor, so virtual calls made inside reach this class's overrides at
    // most, not those of a class derived from it.
    IDetail(shown, container, window ? window->GetBottomView() : nullptr);
    // The list is asked for after IDetail, which makes it, and may still be null. The view opens
    // on the last lines rather than the first.
    if (ORVDetailListView* list = GetListView())
        list->ScrollToBottom();
}

ORVMainWindowDetailSubDisplay::~ORVMainWindowDetailSubDisplay() = default;

// Deliberately empty: this display puts no controls of its own in the toolbar it is given.
void ORVMainWindowDetailSubDisplay::AddToolbarItems(CPViewToolbarView&) {}

// The display's menus go in first and the detail's on top of them; UninstallMenus undoes this in
// the opposite order. Keep the two mirrored when adding a step.
void ORVMainWindowDetailSubDisplay::InstallMenus()
{
    ORVMainWindowDisplay::InstallMenus();
    InstallDetailMenus();
}

void ORVMainWindowDetailSubDisplay::UninstallMenus()
{
    RemoveDetailMenus();
    ORVMainWindowDisplay::UninstallMenus();
}

// The call must stay the last statement, since this object may be gone when it returns. Its result
// is ignored: when the current user document does not list the account, or the window does not
// show it, nothing happens.
void ORVMainWindowDetailSubDisplay::DoUserShowLine(ORVCompte& compte, unsigned int operation)
{
    // Selecting the register replaces the table display that owns this
    // sub-display.
    ORVShowOperationInRegister(GetMainWindow(), ORVCurrentUserDocument(), compte, operation);
}

// The service -----------------------------------------------------------------

ORVDetailFilter& ORVDetailsDisplayService::GetCellFilter(CPCellViewer& cell)
{
    // The pointer form of the cast yields null for a cell that is not a detail filter, which lets
    // the function throw its own exception instead of std::bad_cast.
    auto* filter = dynamic_cast<ORVDetailFilter*>(&cell);
    // The message is a Pascal string whose first byte is its length: \x19 is 25, the number of
    // characters in "this cell shows no detail". A new text needs a new count, and one starting
    // with a digit or a letter from a to f would be read as part of the escape.
    if (!filter)
        throw CPException(reinterpret_cast<const unsigned char*>("\x19this cell shows no detail"));
    return *filter;
}

// Takes no controller and leaves the whole creation to the detail's own factory, without the
// IDetail call OpenDetail makes.
ORVModule* ORVDetailsDisplayService::CreateDetail(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                                                  ORVDetailFilter& filter, DeviseCode mainCurrency,
                                                  DeviseCode currency, ListTotauxViewMode mode,
                                                  ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                                                  bool ownsFilter)
{
    return ORVDetail::sCreateDetail(supervisor, model, filter, mainCurrency, currency, mode, positions, pageSetups,
                                    ownsFilter);
}

ORVModule* ORVDetailsDisplayService::OpenDetail(CPLifeControler* controller,
                                                CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                                                ORVDetailFilter& filter, DeviseCode mainCurrency, DeviseCode currency,
                                                ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                                ORVPageSetupSet& pageSetups, bool ownsFilter)
{
    // Owns the detail until IDetail has returned, so an exception during the set-up deletes it.
    std::unique_ptr<ORVDetail> detail;
    // A null controller means that the detail's life depends on nothing else, and a plain
    // ORVDetail is enough.
    if (controller)
        detail = std::make_unique<ORVLifeDependantDetail>(*controller, supervisor, model, filter, mainCurrency,
                                                          currency, mode, positions, pageSetups, ownsFilter);
    else
        detail = std::make_unique<ORVDetail>(supervisor, model, filter, mainCurrency, currency, mode, positions,
                                             pageSetups, ownsFilter);
    // Three nulls, where the sub-display passes its window, container and bottom view: this detail
    // is not placed inside an existing display.
    detail->IDetail(nullptr, nullptr, nullptr);
    return detail.release();  // its window's now
}

std::unique_ptr<ORVMainWindowDisplay> ORVDetailsDisplayService::MakeDetailSubDisplay(
    ORVMainWindow* window, short documentID, short displayID, CPContainerView* container,
    CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
    DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
    ORVPageSetupSet& pageSetups, bool ownsFilter)
{
    // The constructor already runs IDetail, so the display is returned with its views made and
    // must not be initialised again. The caller owns it.
    return std::make_unique<ORVMainWindowDetailSubDisplay>(window, documentID, displayID, container, supervisor,
                                                           model, filter, mainCurrency, currency, mode, positions,
                                                           pageSetups, ownsFilter);
}

void ORVDetailsDisplayService::OpenRegisterDetail(ORVCompte& compte, ORVCompteList& list,
                                                  const ORVRegisterDetailFilter& filter, DeviseCode, DeviseCode,
                                                  ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                                  ORVPageSetupSet& pageSetups)
{
    // The filter classes differ by kind, so the result is held through their base; the unique_ptr
    // keeps it until the detail takes over.
    std::unique_ptr<ORVDetailFilter> made;
    switch (filter.kind) {
        case ORVRegisterDetailKind::kSums:
            made = std::make_unique<ORVCompteSumDetailFilter>(compte, filter.montantHT, filter.sousOperations,
                                                              filter.statusMask, filter.montantType);
            break;
        case ORVRegisterDetailKind::kTotals:
            made = std::make_unique<ORVCompteTotalDetailFilter>(compte, filter.montantHT, filter.sousOperations,
                                                                filter.statusMask, filter.montantType);
            break;
        case ORVRegisterDetailKind::kBalances:
            made = std::make_unique<ORVCompteSoldeDetailFilter>(compte, filter.montantHT, filter.sousOperations,
                                                                filter.statusMask, filter.montantType);
            break;
        // The only kind built on the register's list instead of the account, and the only one that
        // passes on the VAT filter.
        case ORVRegisterDetailKind::kListedLines:
            made = std::make_unique<ORVCompteListDetailFilter>(list, filter.montantHT, filter.sousOperations,
                                                               filter.statusMask, filter.montantType,
                                                               filter.tvaFilter);
            break;
    }
    // The release goes with the `true` at the end of the next call, which makes the detail the
    // filter's owner. If `made` kept it too, it would be deleted twice.
    ORVDetailFilter& owned = *made.release();  // the detail's from here on
    // The register's currencies are the module's own.
    ORVDetail::sCreateDetail(compte, list, owned, mode, positions, pageSetups, true);
}
