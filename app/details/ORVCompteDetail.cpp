/*
 * Builds the detail windows of an account and runs the new searches made in them. The
 * sCreateDetail factories differ in what owns the window: an account, a module of it, a plain
 * supervisor or a parent detail. They share a two-phase opening: the object is constructed, then
 * IDetail sets it up. A new search travels as an ORVSelectionMask, becomes a selection handle, and
 * ends as a filter that replaces the window's current one. The two functions at the end build
 * their filter themselves and give it, with its ownership, to the account factory.
 */
#include "app/details/ORVCompteDetail.h"

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVDetailDisplayParts.h"
#include "app/details/ORVDetailDisplays.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringTables.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/core/CPSystemInfo.h"
#include "system/SystemFeedback.h"

#include <memory>

namespace {

constexpr short kCompteDetailTitles = 408;
constexpr short kCompteDetailTitle = 12;  // "Détail"
constexpr short kCompteDetailNames = 376;
constexpr short kCustomSearchName = 15;  // "personnalisé"

// An account detail opened from one of the account's modules: its filter
// may hang on the module, so it goes when the module goes.
class ModuleBoundCompteDetail : public ORVCompteDetail, public CPLifeDependant {
public:
    // The module is used in two roles: as the window owner supervisor passed to the detail, and,
    // through the cast, as the controller that CPLifeDependant is tied to. The main and display
    // currencies are the module's own, while the factory that takes an account alone uses the
    // account's currency for both.
    ModuleBoundCompteDetail(ORVCompte& compte, ORVCompteModule& module, ORVDetailFilter& filter,
                            ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                            bool ownsFilter)
        : ORVCompteDetail(compte, module, &compte.GetModelObject(), filter, module.GetMainDeviseCode(),
                          module.GetDeviseCode(), mode, positions, pageSetups, ownsFilter),
          CPLifeDependant(static_cast<CPLifeControler&>(module))
    {
    }
};

// The second phase of a detail made by a factory: a window of its own.
ORVDetail* OpenInOwnWindow(std::unique_ptr<ORVDetail> detail)
{
    // IDetail runs on the finished object, so virtual calls made from it reach the derived class,
    // which they would not do from a constructor. The unique_ptr still owns the detail during this
    // call, and an exception here would delete it.
    detail->IDetail(nullptr, nullptr, nullptr);
    return detail.release();  // its window's now
}

}  // namespace

ORVCompteDetail::ORVCompteDetail(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor,
                                 CPModelObject* model, ORVDetailFilter& filter, DeviseCode mainCurrency,
                                 DeviseCode displayCurrency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                 ORVPageSetupSet& pageSetups, bool ownsFilter)
    : ORVDetail(supervisor, model, filter, mainCurrency, displayCurrency, mode, positions, pageSetups, ownsFilter),
      mCompte(compte)
{
    // Registration comes last, when the ORVDetail part and mCompte are ready for use by the
    // account. The parts of a derived class, such as the CPLifeDependant base above, do not exist
    // yet at this moment.
    mCompte.AddModule(this);
}

ORVCompteDetail::~ORVCompteDetail()
{
    // Undoes the AddModule of the constructor, so that the account does not keep a pointer to a
    // destroyed detail. mCompte is a plain reference that owns nothing, so the account has to
    // outlive its details.
    mCompte.RemoveModule(this);
}

bool ORVCompteDetail::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // Both commands are answered here without asking the base, and *checked keeps the value the
    // caller gave it. Other commands go to ORVDetail.
    if (command == ORVDetailDisplayStrip::kNewSearch || command == ORVDetailDisplayStrip::kNewWindow) {
        *enabled = HasOwnSearch();
        return true;
    }
    return ORVDetail::GetCommandState(command, enabled, checked);
}

void ORVCompteDetail::DoNewDetail()
{
    ORVSelectionMask mask;
    // The present search is the starting point of the new one. Without one, the mask stays as its
    // default constructor left it.
    if (HasOwnSearch())
        mask = GetSearchMask();
    if (CPGetKeyModifiers() & kModifierOption) {
        CPResourceSet& selections = mCompte.GetSelections();
        unsigned char title[256] = {0};
        selections.GetResourceSetName(title);
        Point position = mCompte.GetEnumerationPos();
        short id = 0;
        // A refused choice, or an id without a record, leaves before the search or the filter has
        // been touched.
        if (!CPChooseResource(title, selections, &id, false, &position) || !selections.ResourceExists(id))
            return;
        // The stored record is read straight over the mask's memory, replacing the criteria copied
        // from the present search. The stored layout and ORVSelectionMask therefore have to stay
        // in step.
        selections.GetResource(id, &mask, sizeof mask);
        DoNewDetail(mask);
        return;
    }
    unsigned char title[256];
    CPStrGet(kCompteDetailTitles, kCompteDetailTitle, title);
    if (ORVCompteSelectionDialog(&mCompte.AsCompteInterface(), title, &mask, false, true, true, false))
        DoNewDetail(mask);
}

void ORVCompteDetail::DoNewDetail(const ORVSelectionMask& mask)
{
    const CPDataEncoding encoding;
    Handle selection = nullptr;
    // The conversion comes before any change to the window, so when it fails the old filter and
    // the old search both remain.
    if (!mask.ConvertMaskToSelection(&selection, encoding, mCompte.AsCompteInterface()))
        return;
    unsigned char name[256];
    CPStrGet(kCompteDetailNames, kCustomSearchName, name);
    // The filter takes the selection over.
    auto* filter = new ORVCompteSelectionDetailFilter(mCompte, false, kORVStatusAll, kMontantBoth, selection,
                                                      encoding, name);
    // The criteria are recorded just before the filter made from them is installed, so a later
    // DoNewDetail or DoNewWindow starts from the search whose lines are shown.
    SetOwnSearch(mask);
    ReplaceFilter(*filter);
}

void ORVCompteDetail::DoNewWindow()
{
    ORVSelectionMask mask;
    if (HasOwnSearch())
        mask = GetSearchMask();
    // The mask is a local copy of the criteria, and neither this window's search nor its filter
    // changes.
    mCompte.DoUserShowDetail(mask);
}

// The factories ----------------------------------------------------------------

ORVDetail* ORVDetail::sCreateDetail(ORVCompte& compte, ORVDetailFilter& filter, ListTotauxViewMode mode,
                                    ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool ownsFilter)
{
    return OpenInOwnWindow(std::make_unique<ORVCompteDetail>(
        compte, compte.GetWindowOwnerSupervisor(), &compte.GetModelObject(), filter, compte.GetCompteDevise(),
        compte.GetCompteDevise(), mode, positions, pageSetups, ownsFilter));
}

ORVDetail* ORVDetail::sCreateDetail(ORVCompte& compte, CPModelObject* model, ORVDetailFilter& filter,
                                    DeviseCode mainCurrency, DeviseCode displayCurrency, ListTotauxViewMode mode,
                                    ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool ownsFilter)
{
    return OpenInOwnWindow(std::make_unique<ORVCompteDetail>(compte, compte.GetWindowOwnerSupervisor(), model, filter,
                                                             mainCurrency, displayCurrency, mode, positions,
                                                             pageSetups, ownsFilter));
}

ORVDetail* ORVDetail::sCreateDetail(ORVCompte& compte, ORVCompteModule& module, ORVDetailFilter& filter,
                                    ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                                    bool ownsFilter)
{
    return OpenInOwnWindow(
        std::make_unique<ModuleBoundCompteDetail>(compte, module, filter, mode, positions, pageSetups, ownsFilter));
}

ORVDetail* ORVDetail::sCreateDetail(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                                    ORVDetailFilter& filter, DeviseCode mainCurrency, DeviseCode displayCurrency,
                                    ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                                    bool ownsFilter)
{
    // The detail made here is a plain ORVDetail: it is not registered as a module of an account
    // and does not handle the new search commands of ORVCompteDetail.
    return OpenInOwnWindow(std::make_unique<ORVDetail>(supervisor, model, filter, mainCurrency, displayCurrency, mode,
                                                       positions, pageSetups, ownsFilter));
}

ORVDetail* ORVDetail::sCreateDetail(ORVDetail& parent, ORVDetailFilter& filter, DeviseCode mainCurrency,
                                    DeviseCode displayCurrency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                    ORVPageSetupSet& pageSetups, bool ownsFilter)
{
    // A sub-detail lives under its parent and goes before it.
    return OpenInOwnWindow(std::make_unique<ORVLifeDependantDetail>(parent, parent, &parent, filter, mainCurrency,
                                                                    displayCurrency, mode, positions, pageSetups,
                                                                    ownsFilter));
}

// The account's services ---------------------------------------------------------

void ORVOpenCompteSelectionDetail(ORVCompte& compte, Handle selection, const CPDataEncoding& encoding,
                                  const unsigned char* title)
{
    // CPNewHandle makes the copy that the filter takes over, so the caller keeps its own handle. A
    // null selection is passed on as null and not copied.
    auto filter = std::make_unique<ORVCompteSelectionDetailFilter>(compte, false, kORVStatusAll, kMontantBoth,
                                                                   selection ? CPNewHandle(selection) : nullptr,
                                                                   encoding, title);
    // Released before the call because the final true makes the detail the owner. If the
    // unique_ptr kept it, the filter would be deleted at the end of this function while the window
    // still used it.
    ORVDetailFilter& owned = *filter.release();  // the detail's from here on
    ORVDetail::sCreateDetail(compte, owned, kTotauxByStatus, compte.GetWindowPos(), compte.GetPageSetup(), true);
}

void ORVOpenCompteReleveDetail(ORVCompte& compte, const unsigned char* statement)
{
    // No title is passed: the filter keeps the statement text and returns it as its name.
    auto filter = std::make_unique<ORVCompteReleveDetailFilter>(compte, kMontantBoth, statement);
    ORVDetailFilter& owned = *filter.release();  // the detail's from here on
    ORVDetail::sCreateDetail(compte, owned, kTotauxByStatus, compte.GetWindowPos(), compte.GetPageSetup(), true);
}
