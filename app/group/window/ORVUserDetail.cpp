/*
 * Runs the detail window of a group: its registration with the group, its search commands and the
 * factories that build it. The factories differ in where the currencies and the model come from,
 * and they all end in OpenGroupDetailWindow, which runs the second phase and lets the window go on
 * its own. A new search first gathers criteria into a mask, from a saved selection or the dialog.
 * The mask is then converted to a selection, wrapped in a filter and swapped in for the current
 * one. The group is reached through an unowned pointer and must outlive the detail.
 */
#include "app/group/window/ORVUserDetail.h"

#include "app/application/ORVRecordDialogs.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "system/SystemFeedback.h"

#include <memory>

namespace {

constexpr short kSearchTitles = 407;
constexpr short kSearchTitle = 8;  // "Recherche d'opérations"
constexpr short kSearchNames = 376;
constexpr short kCustomSearch = 15;  // "personnalisé"
constexpr ModuleGlobal kEveryMember = 1;
constexpr MontantType kReceiptsAndExpenses = 2;

// The second phase of a detail made by a factory: a window of its own,
// which owns the detail from then on.
ORVDetail* OpenGroupDetailWindow(std::unique_ptr<ORVUserDetail> detail)
{
    // The unique_ptr still holds the detail during IDetail, so an exception there destroys it;
    // release comes only once the second phase has returned.
    detail->IDetail(nullptr, nullptr, nullptr);
    return detail.release();
}

}  // namespace

ORVUserDetail::ORVUserDetail(ORVUserPreferences& group, CPPlateformWindowOwnerSupervisor& supervisor,
                             CPModelObject* model, ORVDetailFilter& filter, DeviseCode mainCurrency,
                             DeviseCode displayCurrency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                             ORVPageSetupSet& pageSetups, bool ownsFilter)
    : ORVDetail(supervisor, model, filter, mainCurrency, displayCurrency, mode, positions, pageSetups, ownsFilter),
      mGroupe(&group)
{
    // Paired with RemoveModule in the destructor, so the group lists the detail for exactly its
    // lifetime.
    mGroupe->AddModule(this);
}

ORVUserDetail::~ORVUserDetail()
{
    // Runs before the ORVDetail part is torn down, so the group drops the pointer while the base
    // object still exists.
    mGroupe->RemoveModule(this);
}

bool ORVUserDetail::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // Both commands share one condition, and `checked` is left as the caller set it. Other
    // commands go to the base class.
    if (command == kNewSearch || command == kNewWindow) {
        *enabled = HasOwnSearch();
        return true;
    }
    return ORVDetail::GetCommandState(command, enabled, checked);
}

void ORVUserDetail::DoNewDetail()
{
    ORVSelectionMask mask;
    if (HasOwnSearch())
        mask = GetSearchMask();
    if (CPGetKeyModifiers() & kModifierOption) {
        ORVUserOpSelectionsSet& selections = mGroupe->GetOpSelections();
        unsigned char title[256] = {0};
        selections.GetResourceSetName(title);
        Point position = mGroupe->GetEnumerationPos();
        short id = 0;
        // The existence test runs only after a confirmed choice, because the selection can vanish
        // while the chooser is open. Either failure returns before the mask is used.
        if (!CPChooseResource(title, selections, &id, false, &position) || !selections.ResourceExists(id))
            return;
        selections.GetResource(id, &mask);
        DoNewDetail(mask);
        return;
    }
    unsigned char title[256];
    CPStrGet(kSearchTitles, kSearchTitle, title);
    // The dialog works on the local mask, so a cancel leaves the detail's stored search untouched.
    if (ORVUserSelectionDialog(&mGroupe->AsUserDocument(), title, &mask, false, true, true, false))
        DoNewDetail(mask);
}

void ORVUserDetail::DoNewDetail(const ORVSelectionMask& mask)
{
    const CPDataEncoding encoding;
    Handle selection = nullptr;
    // Conversion comes before any change to the detail, so a failure leaves its current filter and
    // search in place.
    if (!mask.ConvertMaskToSelection(&selection, encoding, *mGroupe)) {
        // No filter has taken the selection over yet, so whatever the conversion left in the
        // handle must be released here.
        CPDisposeHandle(selection);
        return;
    }
    unsigned char name[256];
    CPStrGet(kSearchNames, kCustomSearch, name);
    // The filter takes the selection over.
    auto filter = std::make_unique<ORVUserSelectionDetailFilter>(*mGroupe, kEveryMember, false, kORVStatusAll,
                                                                 kReceiptsAndExpenses, selection, encoding, name);
    // These criteria become the starting point of the next DoNewDetail or DoNewWindow.
    SetOwnSearch(mask);
    ReplaceFilter(*filter.release());
}

void ORVUserDetail::DoNewWindow()
{
    // A copy: the dialog of the new window writes into it.
    ORVSelectionMask mask;
    if (HasOwnSearch())
        mask = GetSearchMask();
    mGroupe->DoUserDetail(mask);
}

// The group's factories -------------------------------------------------------------------

ORVDetail* ORVDetail::sCreateDetail(ORVUserPreferences& group, ORVModule& module, ORVDetailFilter& filter,
                                    DeviseCode mainCurrency, DeviseCode displayCurrency, ListTotauxViewMode mode,
                                    ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool ownsFilter)
{
    return OpenGroupDetailWindow(std::make_unique<ORVUserDetail>(group, group.GetWindowOwnerSupervisor(), &module,
                                                                 filter, mainCurrency, displayCurrency, mode,
                                                                 positions, pageSetups, ownsFilter));
}

ORVDetail* ORVDetail::sCreateDetail(ORVUserPreferences& group, ORVModule& module, ORVDetailFilter& filter,
                                    ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                                    bool ownsFilter)
{
    // The module supplies both currencies: its main one, and the one it currently shows.
    return sCreateDetail(group, module, filter, module.GetMainDeviseCode(), module.GetDeviseCode(), mode, positions,
                         pageSetups, ownsFilter);
}

ORVDetail* ORVDetail::sCreateDetail(ORVUserPreferences& group, ORVDetailFilter& filter, DeviseCode mainCurrency,
                                    DeviseCode displayCurrency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                    ORVPageSetupSet& pageSetups, bool ownsFilter)
{
    // With no module to start from, the group's own model object takes its place.
    return OpenGroupDetailWindow(std::make_unique<ORVUserDetail>(group, group.GetWindowOwnerSupervisor(),
                                                                 &group.GetModelObject(), filter, mainCurrency,
                                                                 displayCurrency, mode, positions, pageSetups,
                                                                 ownsFilter));
}

ORVDetail* ORVDetail::sCreateDetail(ORVUserPreferences& group, ORVDetailFilter& filter, ListTotauxViewMode mode,
                                    ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool ownsFilter)
{
    // The group's reference currency serves as both main and display currency.
    const DeviseCode reference = group.GetDeviseRef();
    return sCreateDetail(group, filter, reference, reference, mode, positions, pageSetups, ownsFilter);
}
