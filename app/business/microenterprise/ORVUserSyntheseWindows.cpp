/*
 * Opens and tears down the host windows of the summary page and of the online declaration. Show
 * looks the group up in a list of open windows and either raises the one found or constructs and
 * opens a new one. Constructors add to those lists and destructors remove from them, so the lists
 * follow the objects' lives without owning them. Open builds the native window first, then the
 * views inside it, hands the main view to the base class and then presents the window. A click on
 * the summary's link comes back through DoGoToDeclaration and takes the same Show path for the
 * declaration.
 */
#include "app/business/microenterprise/ORVUserSyntheseWindows.h"

#include "app/application/ORVModule.h"
#include "app/application/ORVWindow.h"
#include "app/business/microenterprise/ORVUserSyntheseView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned int kSynthesePane = 2;
constexpr unsigned int kDeclarationToolbarPane = 1;
constexpr unsigned int kDeclarationWebPane = 2;
// The three values below go into the resizing argument of the views and controls made here.
constexpr long kSyntheseFollowsBoth = 48;
constexpr long kSyntheseFollowsWidth = 16;
constexpr long kSyntheseKeepsItsPlace = 12;
// Serves both as the toolbar's height and as the web view's top, so the two stay flush when it
// changes.
constexpr long kSyntheseToolbarHeight = 34;
// The size of the summary's background picture, used as the minimum for both kinds of window, so
// the page is not cut by shrinking its window.
constexpr short kSyntheseWindowWidth = 984;
constexpr short kSyntheseWindowHeight = 489;

// Raw pointers that own nothing. Being a static inside the function, the list is built on first
// call and needs no start-up order.
std::vector<ORVUserSyntheseWindow*>& OpenSyntheseWindows()
{
    static std::vector<ORVUserSyntheseWindow*> windows;
    return windows;
}

std::vector<ORVUserDeclarationWindow*>& OpenDeclarationWindows()
{
    static std::vector<ORVUserDeclarationWindow*> windows;
    return windows;
}

// "<group> (<what>)".
unsigned char* HostTitle(ORVUserPreferences& group, const char* what, unsigned char* title)
{
    unsigned char name[256] = {0};
    group.GetName(name);
    std::string text = CPPStringToUtf8(name) + " (" + what + ")";
    return CPUtf8ToPString(text, title);
}

// Shared by both Open methods. The window is attached to its owner before anything else is done
// with it, and is set to go when the owner is deleted.
CPWindow* OpenHostWindow(CPWindowOwner& owner, ORVUserPreferences& group, const unsigned char* title)
{
    CPWindow* window = ORVMakeWindow(group.GetWindowPos(), ORVModule::kModuleWindowID, owner,
                                     ORVModule::kModuleWindowKind, title, ORVModule::kModuleWindowAttributes, nullptr);
    owner.SetWindow(window);
    owner.KillWindowOnDelete(true);
    window->SetName(title);
    window->SetMinimumSize(kSyntheseWindowWidth, kSyntheseWindowHeight);
    return window;
}

// Zooms the window only when LoadPosition answers false, so a restored position is left as it is.
void PresentHostWindow(CPWindow* window)
{
    if (!window->LoadPosition())
        window->Zoom(true);
    window->Show();
    window->MoveToFront();
}

// The toolbar's buttons: what they read and the command they send.
struct DeclarationButton {
    // UTF-8; converted to a Pascal string when the button is made.
    const char* title;
    unsigned long command;
    long width;
};
constexpr DeclarationButton kNavigationButtons[] = {
    {"<", kUserDeclarationBackCommand, 28},        {">", kUserDeclarationForwardCommand, 28},
    {"Accueil", kUserDeclarationHomeCommand, 70},  {"Actualiser", kUserDeclarationReloadCommand, 84},
    {"Arrêter", kUserDeclarationStopCommand, 70},  {"SIRET", kUserDeclarationSIRETCommand, 60},
    {"Nom", kUserDeclarationNameCommand, 50},      {"Prénom", kUserDeclarationFirstNameCommand, 66},
    {"Ventes", kUserDeclarationVentesCommand, 64}, {"Presta.", kUserDeclarationPrestationsCommand, 66},
    {"Opérat.", kUserDeclarationOperationCommand, 66},
};
constexpr DeclarationButton kTrailingButtons[] = {
    {"A+", kUserDeclarationLargerCommand, 36},
    {"A-", kUserDeclarationSmallerCommand, 36},
    {"Navigateur", kUserDeclarationBrowserCommand, 90},
};

// Looks in the tables, not at the buttons really made: the sales command counts even when its
// button was left out. The address field's command is in neither table.
bool IsToolbarCommand(unsigned long command)
{
    for (const auto& button : kNavigationButtons)
        if (button.command == command)
            return true;
    for (const auto& button : kTrailingButtons)
        if (button.command == command)
            return true;
    return false;
}

// The window of this kind shown for the group, if any.
template <class W>
W* FindFor(const std::vector<W*>& open, ORVUserPreferences& group)
{
    // Groups are compared by address, so two groups with equal contents remain distinct.
    for (W* shown : open)
        if (&shown->GetUserPrefs() == &group)
            return shown;
    return nullptr;
}

// The window shown brought to the front, or one made and opened; a window
// that fails to open is deleted again.
template <class W, class Make, class Open>
W* ShowOnce(W* shown, Make make, Open open)
{
    // An existing window is only raised; `make` and `open` are not called, so its contents are not
    // rebuilt.
    if (shown) {
        shown->MoveToFront();
        return shown;
    }
    // Made with new: the window's closing, or the group's, deletes it.
    W* made = make();
    try {
        open(*made);
    } catch (...) {
        // The constructor has already put the window in its list; deleting it runs the destructor,
        // which takes it out, so a later Find cannot return a dead pointer.
        delete made;
        throw;
    }
    return made;
}

}  // namespace

// Summary ------------------------------------------------------------------------------------------

ORVUserSyntheseWindow* ORVUserSyntheseWindow::Find(ORVUserPreferences& group)
{
    return FindFor(OpenSyntheseWindows(), group);
}

ORVUserSyntheseWindow* ORVUserSyntheseWindow::Show(ORVUserPreferences& group)
{
    return ShowOnce(
        Find(group), [&] { return new ORVUserSyntheseWindow(group); },
        [](ORVUserSyntheseWindow& window) { window.Open(); });
}

ORVUserSyntheseWindow::ORVUserSyntheseWindow(ORVUserPreferences& group)
    : ORVUserSynthese(group), CPLifeDependant(group)
{
    OpenSyntheseWindows().push_back(this);
}

ORVUserSyntheseWindow::~ORVUserSyntheseWindow()
{
    // Leaves the list first, so Find no longer returns a window being destroyed. The base is then
    // made to forget the view before the view goes, because the base's own destructor runs after
    // this body.
    std::erase(OpenSyntheseWindows(), this);
    SetView(nullptr);
    ORVDetachAndDelete(mView);
}

void ORVUserSyntheseWindow::Open()
{
    unsigned char title[256];
    CPWindow* window = OpenHostWindow(*this, GetUserPrefs(), HostTitle(GetUserPrefs(), "Synthèse", title));
    mView = std::make_unique<ORVUserSyntheseView>(*this, window, nullptr, kSynthesePane, 0, 0, -1, -1,
                                                  kSyntheseFollowsBoth);
    SetView(mView.get());
    // Runs once the view is attached and before the window is shown.
    IUserSynthese();
    PresentHostWindow(window);
}

void ORVUserSyntheseWindow::DoGoToDeclaration()
{
    ORVUserDeclarationWindow::Show(GetUserPrefs());
}

// Declaration --------------------------------------------------------------------------------------

ORVUserDeclarationWindow* ORVUserDeclarationWindow::Find(ORVUserPreferences& group)
{
    return FindFor(OpenDeclarationWindows(), group);
}

ORVUserDeclarationWindow* ORVUserDeclarationWindow::Show(ORVUserPreferences& group)
{
    return ShowOnce(
        Find(group), [&] { return new ORVUserDeclarationWindow(group); },
        [](ORVUserDeclarationWindow& window) { window.Open(); });
}

ORVUserDeclarationWindow::ORVUserDeclarationWindow(ORVUserPreferences& group)
    : ORVUserDeclarationWeb(group), CPLifeDependant(group)
{
    OpenDeclarationWindows().push_back(this);
}

ORVUserDeclarationWindow::~ORVUserDeclarationWindow()
{
    std::erase(OpenDeclarationWindows(), this);
    // The field belongs to the toolbar deleted next; with the pointer null, GetURLEditField and
    // DisplayURL do nothing with it. The toolbar goes before the web view because its controls
    // were given a pointer to that view.
    mAddressField = nullptr;
    ORVDetachAndDelete(mToolbar);
    SetWebView(nullptr);
    ORVDetachAndDelete(mWebView);
}

void ORVUserDeclarationWindow::Open()
{
    ORVUserPreferences& group = GetUserPrefs();
    unsigned char title[256];
    CPWindow* window = OpenHostWindow(*this, group, HostTitle(group, "Déclaration en ligne", title));
    SetDeclarationWindow(window);
    mToolbar = std::make_unique<CPViewToolbarView>(window, nullptr, kDeclarationToolbarPane, 0, 0, -1,
                                                   kSyntheseToolbarHeight, kSyntheseFollowsWidth, false);
    // Must exist before the buttons and the address field, which receive its pointer when
    // constructed.
    mWebView = std::make_unique<ORVUserDeclarationWebView>(*this, window, nullptr, kDeclarationWebPane, 0,
                                                           kSyntheseToolbarHeight, -1, -1, kSyntheseFollowsBoth);
    SetWebView(mWebView.get());

    // Sales and services only for the activities the group declared.
    ORVUserAutoEntActivitePrefs settings;
    // Read only here: a change of activities shows in the toolbar when the window is next opened.
    group.GetPrefs(&settings);
    const bool ventes = settings.activiteCommerciale != 0;
    const bool prestations = settings.prestationServicesBIC != 0 || settings.prestationServicesBNC != 0 ||
                             settings.activiteLiberale != 0;
    auto add = [&](const DeclarationButton& button, ORVViewToolbarItemPosition where) {
        unsigned char text[256];
        auto* made = new CPButton(this, mWebView.get(), button.command, window, mToolbar.get(),
                                  kDeclarationToolbarPane, 0, CPViewToolbarButtonTop(), button.width,
                                  CPViewToolbarButtonHeight(), kSyntheseKeepsItsPlace, kCPMomentaryButton,
                                  CPUtf8ToPString(button.title, text), 0);
        mToolbar->AddControl(made, where);
    };
    for (const DeclarationButton& button : kNavigationButtons) {
        // With only prestationServicesBNC set, "Ventes" is skipped and "Presta." kept, giving ten
        // of the eleven navigation buttons.
        if ((button.command == kUserDeclarationVentesCommand && !ventes) ||
            (button.command == kUserDeclarationPrestationsCommand && !prestations))
            continue;
        add(button, kORVViewToolbarLeft);
    }
    unsigned char empty[1] = {0};
    mAddressField = new CPTextField(this, mWebView.get(), kUserDeclarationAddressCommand, window, mToolbar.get(),
                                    kDeclarationToolbarPane, 0, CPViewToolbarButtonTop(), 40,
                                    CPViewToolbarButtonHeight(), kSyntheseKeepsItsPlace, empty, false, 255, false, 0);
    mToolbar->AddControl(mAddressField, kORVViewToolbarStretched);
    for (const DeclarationButton& button : kTrailingButtons)
        add(button, kORVViewToolbarRight);

    PresentHostWindow(window);
    // Comes last, when the toolbar, the address field and the web view are all in place.
    IUserDeclarationWeb();
}

unsigned char* ORVUserDeclarationWindow::GetURLEditField(unsigned char* text)
{
    // Without a field the caller still gets a valid empty string. The buffer needs 256 bytes.
    text[0] = 0;
    if (mAddressField)
        mAddressField->GetText(text, 255);
    return text;
}

void ORVUserDeclarationWindow::DisplayURL(const unsigned char* url)
{
    // Null before Open has made the field and again during destruction.
    if (!mAddressField)
        return;
    unsigned char text[256];
    CPStrCopy(url, text);
    mAddressField->SetText(text, -1, false);
}

bool ORVUserDeclarationWindow::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    // The base answers first and may set the flags; for a toolbar command it declines, the answer
    // is still true and the flags stay as they were left.
    if (ORVUserDeclarationWeb::GetCommandState(command, enabled, marked))
        return true;
    return IsToolbarCommand(command);
}

bool ORVUserDeclarationWindow::DoCommand(unsigned long command)
{
    // The base is called for every command; the table lookup only decides the answer when the base
    // did not handle it.
    const bool handled = ORVUserDeclarationWeb::DoCommand(command);
    return handled || IsToolbarCommand(command);
}
