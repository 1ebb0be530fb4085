/*
 * Puts two print-preview book displays into the main window's registry and drives the settings
 * assistant that feeds them. A maker resolves the group, the concrete constructor builds the panes
 * and starts the assistant, and the answer comes back through a heap-allocated relay rather than
 * straight to the display. The display and the relay point at each other: mRelay is non-null
 * exactly while an answer is awaited, and whichever side ends first clears the other's pointer. An
 * accepted answer goes to the book, then to the group, then opens accounts, and the preview is
 * rebuilt last so that it reads all of these.
 */
#include "app/business/displays/ORVMainWindowGroupeLivresDisplays.h"

#include "app/business/displays/ORVMainWindowGroupePrintPreviewDisplayDefs.h"
#include "app/business/microenterprise/ORVUserLivresAssistants.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"

namespace {

constexpr long kLivreAssistantID = 1;
// These two are compared with infos.whichComptes in DialogClosed, and the two module constants
// below are what OpenAllComptes then receives: 1 leads to module 12, 2 to module 1.
constexpr ReportWhichComptes kLivreProComptes = 1;
constexpr ReportWhichComptes kLivreEveryCompte = 2;
constexpr ModuleGlobal kLivreProModule = 12;
constexpr ModuleGlobal kLivreEveryModule = 1;

template <class Display>
void RegisterLivre(ORVMainWindowRegistry& registry, short displayID)
{
    // The lambda captures nothing: Display is fixed by the template argument, and the rest arrives
    // in args when a display is wanted.
    registry.RegisterDisplays(displayID, displayID, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        auto* group = ORVUserPreferencesOf(args.group);
        // The display's constructor dereferences the group at once, so a null one has to stop
        // here; the caller then gets no display.
        if (!group)
            return nullptr;
        return new Display(&args.window, args.documentID, args.displayID, args.container, group);
    });
}

}  // namespace

// Stands between a book's assistant and its display: the assistant's modal
// run may start after the display was made, and the display may go before
// the assistant ends; the assistant then tells no one.
class ORVLivreAssistantRelay final : public CPDialogOwner_T<ORVLivreComptesInfos> {
public:
    // slot is the display's own mRelay, taken by reference so that the relay can fill it now and
    // empty it later through the kept address.
    explicit ORVLivreAssistantRelay(CPDialogOwner_T<ORVLivreComptesInfos>& display, ORVLivreAssistantRelay*& slot)
        : mDisplay(&display), mSlot(&slot)
    {
        slot = this;
    }
    void Forget()
    {
        // Both pointers lead into the dying display, so both are dropped. The relay itself stays
        // allocated, because the assistant still holds it as owner and will call DialogClosed on
        // it.
        mDisplay = nullptr;
        mSlot = nullptr;
    }
    void DialogClosed(long dialogID, ORVLivreComptesInfos& infos, bool ok) override
    {
        // Copied to a local because the members are gone after delete this.
        CPDialogOwner_T<ORVLivreComptesInfos>* display = mDisplay;
        // Emptied before the display is told, so a display that opens its assistant again from
        // DialogClosed is not turned away by the mRelay test.
        if (mSlot)
            *mSlot = nullptr;
        delete this;
        if (display)
            display->DialogClosed(dialogID, infos, ok);
    }

private:
    CPDialogOwner_T<ORVLivreComptesInfos>* mDisplay;
    ORVLivreAssistantRelay** mSlot;
};

template <class Livre>
ORVMainWindowGroupeLivreDisplay_T<Livre>::ORVMainWindowGroupeLivreDisplay_T(ORVMainWindow* window, short documentID,
                                                                            short displayID, CPContainerView* view,
                                                                            ORVUserPreferences* group,
                                                                            const CPString& title)
    : ORVMainWindowGroupePrintPreviewDisplay_T<Livre>(window, documentID, displayID, view, group, title)
{
}

template <class Livre>
ORVMainWindowGroupeLivreDisplay_T<Livre>::~ORVMainWindowGroupeLivreDisplay_T()
{
    // A null mRelay means no assistant is pending, either because none was started or because the
    // last one has already reported.
    if (mRelay)
        mRelay->Forget();
}

template <class Livre>
void ORVMainWindowGroupeLivreDisplay_T<Livre>::BuildDisplay()
{
    // The panes come first: an assistant that ends with OK during the next call rebuilds the
    // preview, which needs its container by then.
    this->MakePreviewPanes();
    DisplaySetupAssistant();
}

template <class Livre>
void ORVMainWindowGroupeLivreDisplay_T<Livre>::AddToolbarItems(CPViewToolbarView& toolbar)
{
    ORVMainWindowGroupePrintPreviewDisplay_T<Livre>::AddToolbarItems(toolbar);
}

template <class Livre>
void ORVMainWindowGroupeLivreDisplay_T<Livre>::DisplaySetupAssistant()
{
    // One relay at a time: a second would overwrite mRelay, and the destructor could then no
    // longer reach the first.
    if (mRelay)
        return;
    auto* relay = new ORVLivreAssistantRelay(*this, mRelay);
    try {
        // The relay may already have deleted itself when this returns, if the assistant ran to its
        // end inside the call; it must not be touched afterwards.
        OpenAssistant(*relay);
    } catch (...) {
        // An assistant that could not be made tells no one.
        if (mRelay == relay) {
            // Reached only while the slot still holds this relay. Had DialogClosed run before the
            // exception, mRelay would be null and the relay already deleted, so the test prevents
            // a second delete.
            mRelay = nullptr;
            delete relay;
        }
        throw;
    }
}

template <class Livre>
void ORVMainWindowGroupeLivreDisplay_T<Livre>::DialogClosed(long, ORVLivreComptesInfos& infos, bool ok)
{
    // Leaves before anything is stored, so the book, the group and the preview keep their earlier
    // state.
    if (!ok)
        return;
    this->SetInfos(infos);
    ORVUserPreferences& group = GetGroup();
    // For example, whichComptes 2 stores the record and then calls OpenAllComptes(1, false). A
    // value other than 1 or 2 opens nothing, yet the preview is still rebuilt.
    group.SetPrefs(infos);
    if (infos.whichComptes == kLivreProComptes)
        group.OpenAllComptes(kLivreProModule, false);
    else if (infos.whichComptes == kLivreEveryCompte)
        group.OpenAllComptes(kLivreEveryModule, false);
    this->ORVPrintPreview::MakePreview();
}

// The template members are defined in this source and in the Defs header, so these explicit
// instantiations emit the code that other sources link against. A further book needs its own pair
// here.
template class ORVMainWindowGroupePrintPreviewDisplay_T<ORVUserLivreRecettes>;
template class ORVMainWindowGroupePrintPreviewDisplay_T<ORVUserLivreAchats>;
template class ORVMainWindowGroupeLivreDisplay_T<ORVUserLivreRecettes>;
template class ORVMainWindowGroupeLivreDisplay_T<ORVUserLivreAchats>;

// The books ---------------------------------------------------------------------------------------

ORVMainWindowGroupeLivreRecettesDisplay::ORVMainWindowGroupeLivreRecettesDisplay(ORVMainWindow* window,
                                                                                 short documentID, short displayID,
                                                                                 CPContainerView* view,
                                                                                 ORVUserPreferences* group)
    : ORVMainWindowGroupeLivreDisplay_T(window, documentID, displayID, view, group, CPString("Livre de recettes"))
{
    // Called here and not in the base constructor because it reaches OpenAssistant, which is pure
    // virtual there; in this body the call finds the override below.
    BuildDisplay();
}

void ORVMainWindowGroupeLivreRecettesDisplay::OpenAssistant(CPDialogOwner_T<ORVLivreComptesInfos>& owner)
{
    ORVUserPreferences& group = GetGroup();
    // owner is the relay, not this display, which is what lets the display be destroyed while the
    // form is still open.
    ORVDisplayUserLivreRecettesAssistantForm(group, owner, kLivreAssistantID, group.GetWindowOwnerSupervisor());
}

// In the title, \216 is an octal escape for the single byte 0x8E, the é of Mac Roman.
ORVMainWindowGroupeLivreAchatsDisplay::ORVMainWindowGroupeLivreAchatsDisplay(ORVMainWindow* window,
                                                                             short documentID, short displayID,
                                                                             CPContainerView* view,
                                                                             ORVUserPreferences* group)
    : ORVMainWindowGroupeLivreDisplay_T(window, documentID, displayID, view, group,
                                        CPString("Livre de d\216penses"))
{
    BuildDisplay();
}

void ORVMainWindowGroupeLivreAchatsDisplay::OpenAssistant(CPDialogOwner_T<ORVLivreComptesInfos>& owner)
{
    ORVUserPreferences& group = GetGroup();
    ORVDisplayUserLivreAchatsAssistantForm(group, owner, kLivreAssistantID, group.GetWindowOwnerSupervisor());
}

void ORVRegisterGroupeLivresDisplays(ORVMainWindowRegistry& registry)
{
    RegisterLivre<ORVMainWindowGroupeLivreRecettesDisplay>(registry, kORVLivreRecettesDisplay);
    RegisterLivre<ORVMainWindowGroupeLivreAchatsDisplay>(registry, kORVLivreAchatsDisplay);
}
