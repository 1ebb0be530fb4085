// The invoices module's reactions to the group, its sets and the accounts,
// the toolbar's pull-downs and currency pop-up, and its documents as nodes
// of the object model.

#include <cstring>
#include <memory>
#include <type_traits>

#include "app/account/document/ORVCompteMessages.h"
#include "app/application/ORVDevisePopUp.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserBusinessSets.h"
#include "app/properties/nodes/ORVFactureModelObject.h"
#include "app/records/ORVPeriodUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPMenu.h"

namespace {

// A copy of the settings taken from the group's announcement leaves the
// record's last byte as it is.
constexpr std::size_t kAnnouncedFacturesPrefsLength = 263;
// Stops the build when the record changes size, so the length ListenTo copies can't fall out of
// step with it: 263 bytes copied plus the last one make 264.
static_assert(sizeof(ORVUserFacturesPrefs) == kAnnouncedFacturesPrefsLength + 1);
static_assert(std::is_trivially_copyable_v<ORVUserFacturesPrefs>);

// A missing control reads as 0, so callers need no null test of their own.
short PullDownValue(CPMenuControlController* control)
{
    return control ? static_cast<short>(control->GetValue()) : short(0);
}

}  // namespace

// Display currency.

void ORVUserFactures::SetDeviseCode(unsigned int code)
{
    // Stored before the base class is told, so code reached from that call already finds the new
    // currency in mPrefs. The pop-up follows last.
    mPrefs.devise = code;
    ORVUserModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

unsigned int ORVUserFactures::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

void ORVUserFactures::SetMenuDevise(unsigned int code)
{
    ORVSetDevisePopUp(GetDeviseMenuControl(), code);
}

// Pull-downs.

short ORVUserFactures::GetNotesPopUpAction()
{
    return PullDownValue(GetNotesPopUpMenuControl());
}

short ORVUserFactures::GetEnclosuresPopUpAction()
{
    return PullDownValue(GetEnclosuresPopUpMenuControl());
}

void ORVUserFactures::FillMenu(CPMenu* menu, CPResourceSet& set)
{
    // An empty set still clears the menu but adds no separator, so entries of an earlier set never
    // linger.
    if (!menu)
        return;
    menu->RemoveItems();
    if (set.GetResourcesCount() > 0) {
        menu->AddSeparator(false);
        menu->AddResources(set, false);
    }
}

void ORVUserFactures::SelectionsChanged()
{
    FillMenu(GetSelectionsMenu(), ORVUserStoreOf(GetUserPrefs()).GetFacSelections());
}

void ORVUserFactures::ClientsChanged()
{
    CPMenu* menu = GetClientsMenu();
    if (!menu)
        return;
    // The cast to a reference throws std::bad_cast if the group's set doesn't hold UserTiers
    // records. The clients set is a local that lives for this one refill.
    ORVUserClientsSet clients(dynamic_cast<CPResourceSet_T<UserTiers>&>(ORVUserStoreOf(GetUserPrefs()).GetTiers()));
    FillMenu(menu, clients);
}

void ORVUserFactures::ColorChoiceChanged()
{
    CPMenu* menu = GetColorsMenu();
    if (!menu)
        return;
    // CheckItem adds a mark without removing the previous one here, so all marks go first and one
    // colour choice stays checked.
    menu->UnCheckAllItems();
    menu->CheckItem(ORVFactureColor2MenuItem(mPrefs.colorMode));
}

// The object model.

bool ORVUserFactures::GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** model)
{
    // Positions count from 1. Position 0, another type, or a position past the last document falls
    // through to the base class with its arguments unchanged.
    if (type == kORVFactureType && position >= 1) {
        FactureHeader header;
        unsigned int id = 0;
        long line = 0;
        unsigned int count = 0;
        for (bool more = GetFirstFacture(&header, &id, &line); more; more = GetNextFacture(&header, &id, &line)) {
            // Counted before comparing: position 3 is met on the third pass, when count goes from
            // 2 to 3.
            if (++count == position) {
                *model = new ORVFactureModelObject(this, &GetUserPrefs(), id);  // the caller's
                return true;
            }
        }
    }
    return ORVUserModule::GetSubModelByAbsolutePosition(type, position, model);
}

// Messages.

void ORVUserFactures::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    ORVUserStore& store = ORVUserStoreOf(GetUserPrefs());
    // Without data the announcement changes nothing here and goes on to the base class.
    if (message == kORVUserMessage && code == kORVUserFacturesPrefsChanged && data) {
        std::memmove(static_cast<void*>(&mPrefs), data, kAnnouncedFacturesPrefsLength);
    } else if (message == kORVCompteMessage && code == kORVCompteLoadStarts) {
        // Held once for a bulk change of an account, released at its end.
        if (!mHoldingForAccount)
            mHoldingForAccount = !mLines.StartLoading();
    } else if (message == kORVCompteMessage && code == kORVCompteLoadEnds) {
        // The flag is set only when StartLoading returned false, so EndLoading runs just for a
        // hold taken here. It is cleared first, so a message sent from within EndLoading can't
        // release twice.
        if (mHoldingForAccount) {
            mHoldingForAccount = false;
            mLines.EndLoading();
        }
    } else if (message == kCPResourceMessage) {
        if (sender == static_cast<CPBroadcaster*>(&store.GetFacSelections()))
            SelectionsChanged();
        else if (sender == static_cast<CPBroadcaster*>(&store.GetTiers()))
            ClientsChanged();
    }
    // Handled messages go on to the base class too.
    ORVUserModule::ListenTo(sender, message, code, data);
}
