/*
 * Shows the statement of one party and decides which party that is. A pending id, a saved state
 * and a confirmed choice in the chooser all end in ShowTiers, which sets the party, opens the
 * accounts and then makes the pages. The template body is written once for both report types, and
 * a small struct per type supplies what differs. The constructor makes the panes only; the pages
 * wait for DefaultState, SetState or the chooser.
 */
#include "app/business/displays/ORVMainWindowGroupeCompteTiersDisplays.h"

#include "app/business/displays/ORVMainWindowGroupePrintPreviewDisplayDefs.h"
#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"

namespace {

// Every member account takes part in this module: the statement reads the
// open accounts only.
constexpr ModuleGlobal kStatementModule = 1;
// The chooser titles of string list 628.
constexpr short kChooserTitles = 628;

// The general template has no body, so a report type without its own specialization fails to
// compile instead of showing the wrong kind of party.
template <class R>
struct StatementKind;
template <>
struct StatementKind<ORVCompteClientReport> {
    static constexpr TypeOfTiers kTiers = kTiersClient;
    static constexpr short kChooserTitle = 3;  // "Sélectionnez un client :"
};
template <>
struct StatementKind<ORVCompteFournisseurReport> {
    static constexpr TypeOfTiers kTiers = kTiersFournisseur;
    static constexpr short kChooserTitle = 6;  // "Sélectionnez un fournisseur :"
};

// A Pascal string is a length byte and at most 255 bytes of text, hence the buffer of 256.
CPString StatementTitle(const char* utf8)
{
    unsigned char title[256];
    return CPString(CPUtf8ToPString(utf8, title));
}

// The lambda captures nothing: the class to make is fixed by the template argument, so each
// instantiation registers a maker of its own.
template <class Display>
void RegisterStatement(ORVMainWindowRegistry& registry)
{
    registry.RegisterDisplays(
        Display::kDisplayID, Display::kDisplayID, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
            auto* group = ORVUserPreferencesOf(args.group);
            // Without the group's preferences no display is made, as the constructor keeps the
            // pointer and ShowTiers uses it unchecked.
            if (!group)
                return nullptr;
            return new Display(&args.window, args.documentID, args.displayID, args.container, group);
        });
}

}  // namespace

template <class R>
ORVMainWindowGroupeCompteTiersDisplay_T<R>::ORVMainWindowGroupeCompteTiersDisplay_T(ORVMainWindow* window,
                                                                                    short documentID, short displayID,
                                                                                    CPContainerView* parentView,
                                                                                    ORVUserPreferences* group,
                                                                                    const CPString& title)
    : ORVMainWindowGroupePrintPreviewDisplay_T<R>(window, documentID, displayID, parentView, group, title),
      mGroup(group)
{
    // The pages are made once the report's options are known.
    this->MakePreviewPanes();
}

template <class R>
void ORVMainWindowGroupeCompteTiersDisplay_T<R>::AddToolbarItems(CPViewToolbarView& toolbar)
{
    ORVMainWindowGroupePrintPreviewDisplay_T<R>::AddToolbarItems(toolbar);
}

template <class R>
void ORVMainWindowGroupeCompteTiersDisplay_T<R>::ShowTiers(CPResID tiers)
{
    // The order matters: the party is set and the accounts are opened before the pages are made,
    // because the statement reads open accounts only.
    this->SetTiers(tiers);
    mGroup->OpenAllComptes(kStatementModule, false);
    // Through this reference MakePreview is looked up in CPPrintPreview itself, not in the
    // template's own base, whose members depend on R.
    CPPrintPreview& preview = *this;
    preview.MakePreview();
}

template <class R>
bool ORVMainWindowGroupeCompteTiersDisplay_T<R>::ShowPendingTiers()
{
    // The returned flag tells whether an id was pending, not the value: the 0 set here is never
    // shown unless GetCurrentID itself reports success. A display without a window counts as
    // having nothing pending.
    short pending = 0;
    if (!this->mMainWindow || !this->mMainWindow->GetCurrentID(&pending))
        return false;
    ShowTiers(pending);
    return true;
}

template <class R>
void ORVMainWindowGroupeCompteTiersDisplay_T<R>::DisplaySetupAssistant()
{
    ORVUserSubTiersResourceSet parties(*mGroup, StatementKind<R>::kTiers);
    CPString title(kChooserTitles, StatementKind<R>::kChooserTitle);
    CPChooseResourceSetDialog chooser(title, nullptr, &parties, false, nullptr, false);
    // Starts as the party shown, so the chooser has it to open on, and is overwritten by the
    // choice. Confirming the same party still goes through ShowTiers and makes the pages again.
    short chosen = this->GetTiers();
    // The one position of the program's choosers: the chooser opens where
    // the last one closed and leaves its own place there.
    gEnumerationDialogPos = mGroup->GetEnumerationPos();
    if (chooser.ChooseOneItem(&chosen, &gEnumerationDialogPos))
        ShowTiers(chosen);
}

template <class R>
void ORVMainWindowGroupeCompteTiersDisplay_T<R>::DefaultState()
{
    ORVMainWindowPrintPreviewDisplay::DefaultState();
    if (!ShowPendingTiers())
        DisplaySetupAssistant();
}

template <class R>
void ORVMainWindowGroupeCompteTiersDisplay_T<R>::SetState(ORVDisplayState& state)
{
    // The base restores its part first. ShowTiers makes new pages afterwards, so the saved zoom
    // holds while the saved page does not.
    ORVMainWindowPrintPreviewDisplay::SetState(state);
    // A pending id wins over the saved party: with 40 pending and 12 in the state, 40 is shown and
    // 12 is not read.
    if (ShowPendingTiers())
        return;
    // The flag decides, not the id. GetState sets it even when no party was chosen, so a return
    // after a cancelled chooser goes to ShowTiers with the stored id and does not ask again.
    if (state.thirdPartySaved)
        ShowTiers(state.thirdParty);
    else
        DisplaySetupAssistant();
}

template <class R>
ORVDisplayState* ORVMainWindowGroupeCompteTiersDisplay_T<R>::GetState()
{
    // The base may have nothing to save and return null; a new state is then made, so the party is
    // recorded in either case.
    ORVDisplayState* state = ORVMainWindowPrintPreviewDisplay::GetState();
    if (!state)
        state = new ORVDisplayState;
    state->thirdPartySaved = true;
    state->thirdParty = this->GetTiers();
    return state;
}

// The bodies are in this source file, so the two instantiations are made here for the code that
// sees only the header. Another report type needs its line here as well as its StatementKind.
template class ORVMainWindowGroupeCompteTiersDisplay_T<ORVCompteClientReport>;
template class ORVMainWindowGroupeCompteTiersDisplay_T<ORVCompteFournisseurReport>;

ORVMainWindowGroupeCompteClientDisplay::ORVMainWindowGroupeCompteClientDisplay(ORVMainWindow* window, short documentID,
                                                                               short displayID,
                                                                               CPContainerView* parentView,
                                                                               ORVUserPreferences* group)
    : ORVMainWindowGroupeCompteTiersDisplay_T(window, documentID, displayID, parentView, group,
                                              StatementTitle("Situation Client"))
{
}

ORVMainWindowGroupeCompteFournisseurDisplay::ORVMainWindowGroupeCompteFournisseurDisplay(
    ORVMainWindow* window, short documentID, short displayID, CPContainerView* parentView, ORVUserPreferences* group)
    : ORVMainWindowGroupeCompteTiersDisplay_T(window, documentID, displayID, parentView, group,
                                              StatementTitle("Situation Fournisseur"))
{
}

void ORVRegisterGroupeCompteTiersDisplays(ORVMainWindowRegistry& registry)
{
    RegisterStatement<ORVMainWindowGroupeCompteClientDisplay>(registry);
    RegisterStatement<ORVMainWindowGroupeCompteFournisseurDisplay>(registry);
}
