/*
 * Turns the window's commands into actions on a hosted web view. Navigation commands act directly
 * on the view, while identity and amount commands build a length-prefixed string and pass it to
 * Type, which enters it in the page. The view is set by the display after construction, so it is
 * tested for null before use. A command not settled here goes down one chain: window owner, group
 * document, container. In the other direction, the web view reports the start of a page load and
 * the model shows that address through DisplayURL.
 */
#include "app/business/microenterprise/ORVUserDeclarationWeb.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/microenterprise/ORVAutoEntDeclarationSite.h"
#include "app/business/microenterprise/ORVUserSynthese.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/records/ORVFacture.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPWebBrowser.h"

#include <algorithm>
#include <string>

namespace {

// Both messages are UTF-8 and must pass through CPUtf8ToPString before an alert can show them.
const char* const kDeclarationSiteNotSet =
    "L'adresse du site de déclaration n'est pas réglée : aucune page n'est chargée.";
const char* const kDeclarationNotReconciled =
    "Attention, le montant peut-être faux car vos dates de pointage ne sont pas ajustées.";

// A length-prefixed field of `capacity` bytes, its length kept within them
// whatever the stored byte says.
std::size_t FieldLength(const unsigned char* field, std::size_t capacity)
{
    // Byte 0 holds the length, so a field of 20 bytes has room for 19 characters: a stored length
    // of 200 gives 19, and one of 7 stays 7.
    return std::min<std::size_t>(field[0], capacity - 1);
}

// Only http and https addresses go to the browser.
bool IsWebAddress(const std::string& address)
{
    auto startsWith = [&](const char* prefix) {
        const std::size_t n = std::char_traits<char>::length(prefix);
        if (address.size() < n)
            return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i])
                return false;
        return true;
    };
    return startsWith("https://") || startsWith("http://");
}

}  // namespace

// The window, web view and status line stay null until the display sets them, so the object can
// exist before its views do.
ORVUserDeclarationWeb::ORVUserDeclarationWeb(ORVUserPreferences& group)
    : CPWindowOwner(ORVGroupWindowOwnerOf(group)), preferences(&group)
{
}

ORVUserDeclarationWeb::~ORVUserDeclarationWeb() = default;

void ORVUserDeclarationWeb::IUserDeclarationWeb()
{
    // SetWebView must have been called by now, otherwise DoGoHome returns without loading or
    // saying anything.
    DoGoHome();
}

void ORVUserDeclarationWeb::DoGoHome()
{
    if (!webView)
        return;
    const std::string address = ORVAutoEntDeclarationSiteAddress();
    unsigned char text[256];
    // The address is read again at each call, so a newly set one is used without reopening the
    // window.
    if (address.empty()) {
        CPAlertDialog(CPUtf8ToPString(kDeclarationSiteNotSet, text));
        return;
    }
    webView->SetURL(CPUtf8ToPString(address, text));
}

void ORVUserDeclarationWeb::Type(const unsigned char* text)
{
    // Byte 0 is the length: an empty field types nothing, and neither does a call made before the
    // view exists.
    if (webView && text[0] != 0)
        webView->EnterString(text);
}

// Joins two length-prefixed fields into one. With 9 characters in siren and 5 in etablissement,
// the first goes to siret[1..9], the second to siret[10..14], and the length byte becomes 14.
// Together the fields must stay within 255 characters, the most siret can hold.
void ORVUserDeclarationWeb::DoWriteSIRET()
{
    ORVUserAddress address;
    ORVUserDocumentOf(*preferences).GetUserAddress(&address);
    unsigned char siret[256] = {0};
    std::size_t length = 0;
    const std::size_t siren = FieldLength(address.siren, sizeof address.siren);
    const std::size_t etablissement = FieldLength(address.etablissement, sizeof address.etablissement);
    std::copy_n(address.siren + 1, siren, siret + 1 + length);
    length += siren;
    std::copy_n(address.etablissement + 1, etablissement, siret + 1 + length);
    length += etablissement;
    // The length byte comes last, once both parts have been counted; Type looks at it to decide
    // whether there is anything to enter.
    siret[0] = static_cast<unsigned char>(length);
    Type(siret);
}

void ORVUserDeclarationWeb::DoWriteName()
{
    ORVUserAddress address;
    ORVUserDocumentOf(*preferences).GetUserAddress(&address);
    unsigned char name[256] = {0};
    // The copy is limited by FieldLength, so a wrong length byte cannot make it read past the end
    // of lastName.
    CPStrCopy(address.lastName, name, static_cast<short>(FieldLength(address.lastName, sizeof address.lastName)));
    Type(name);
}

void ORVUserDeclarationWeb::DoWriteFirstName()
{
    ORVUserAddress address;
    ORVUserDocumentOf(*preferences).GetUserAddress(&address);
    unsigned char name[256] = {0};
    CPStrCopy(address.firstName, name, static_cast<short>(FieldLength(address.firstName, sizeof address.firstName)));
    Type(name);
}

// Recalculates the summary as of today, then types one of its two figures. Nothing is kept between
// calls, so asking for sales and then services runs the calculation twice.
void ORVUserDeclarationWeb::WriteAmount(bool ventes)
{
    ORVAutoEntSyntheseInfos infos;
    bool nonPointees = false;
    ORVUserSynthese::sCalculate(*preferences, nullptr, CPGetDate(), false, &infos, &nonPointees);
    unsigned char text[256];
    // The warning does not stop the entry: the amount is typed once the alert has been shown. Both
    // use the same buffer, so the alert has to come first.
    if (nonPointees)
        CPAlertDialog(CPUtf8ToPString(kDeclarationNotReconciled, text));
    // Zero decimals and no thousands separator, so that 12500 is typed as plain digits.
    Type(MacNumToStr(ventes ? infos.declVentes : infos.declPrestations, text, 0, false));
}

void ORVUserDeclarationWeb::DoWriteVentes()
{
    WriteAmount(true);
}

void ORVUserDeclarationWeb::DoWritePrestations()
{
    WriteAmount(false);
}

// The first handler that answers true ends the search. PassOnCommand asks in the same order, so
// that the handler which enabled a command is also the first of them to be offered it.
bool ORVUserDeclarationWeb::PassOnCommandState(unsigned long command, bool* enabled, bool* marked)
{
    if (CPWindowOwner::GetCommandState(command, enabled, marked))
        return true;
    if (ORVUserDocumentOf(*preferences).GetUserCommandHandler()->GetCommandState(command, enabled, marked))
        return true;
    return gContainer && gContainer->GetCommandState(command, enabled, marked);
}

bool ORVUserDeclarationWeb::PassOnCommand(unsigned long command)
{
    if (CPWindowOwner::DoCommand(command))
        return true;
    if (ORVUserDocumentOf(*preferences).GetUserCommandHandler()->DoCommand(command))
        return true;
    return gContainer && gContainer->DoCommand(command);
}

// Cases that return true are settled here. The others go on to the chain, which may overwrite the
// flags and whose answer becomes the result.
bool ORVUserDeclarationWeb::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    unsigned char text[256];
    switch (command) {
        case kUserDeclarationPageSetupCommand:
        case kUserDeclarationPrintCommand: *enabled = webView != nullptr; return true;
        case kUserDeclarationPreviewCommand: *enabled = false; return true;
        case kUserDeclarationBackCommand: *enabled = webView && webView->CanGoBack(); return true;
        case kUserDeclarationForwardCommand: *enabled = webView && webView->CanGoForward(); return true;
        case kUserDeclarationReloadCommand: *enabled = webView && webView->CanReload(); return true;
        case kUserDeclarationStopCommand: *enabled = webView && webView->CanStopLoading(); return true;
        // Any text in the address field enables this; whether it is a web address is tested when
        // the command runs.
        case kUserDeclarationBrowserCommand: *enabled = GetURLEditField(text)[0] != 0; return true;
        case kUserDeclarationLargerCommand: *enabled = webView && webView->CanIncreaseTextSize(); return true;
        case kUserDeclarationSmallerCommand: *enabled = webView && webView->CanDecreaseTextSize(); return true;
        // These are enabled first and still offered to the chain, so a later handler can change
        // the state.
        case kUserDeclarationHomeCommand:
        case kUserDeclarationSIRETCommand:
        case kUserDeclarationNameCommand:
        case kUserDeclarationFirstNameCommand:
        case kUserDeclarationVentesCommand:
        case kUserDeclarationPrestationsCommand:
        case kUserDeclarationOperationCommand: *enabled = true; break;
        default: break;
    }
    return PassOnCommandState(command, enabled, marked);
}

bool ORVUserDeclarationWeb::DoCommand(unsigned long command)
{
    unsigned char text[256];
    // Without a web view this switch is skipped, and a command such as Print ends up in
    // PassOnCommand instead.
    if (webView) {
        switch (command) {
            case kUserDeclarationPageSetupCommand: webView->DoPageSetup(); return true;
            case kUserDeclarationPrintCommand: webView->DoPrint(); return true;
            case kUserDeclarationBackCommand: webView->DoGoBack(); return true;
            case kUserDeclarationForwardCommand: webView->DoGoForward(); return true;
            case kUserDeclarationReloadCommand: webView->DoReload(); return true;
            case kUserDeclarationStopCommand: webView->DoStopLoading(); return true;
            case kUserDeclarationLargerCommand: webView->DoIncreaseTextSize(); return true;
            case kUserDeclarationSmallerCommand: webView->DoDecreaseTextSize(); return true;
            default: break;
        }
    }
    switch (command) {
        case kUserDeclarationBrowserCommand: {
            // Only web addresses are handed to the browser.
            const std::string address = CPPStringToUtf8(GetURLEditField(text));
            if (IsWebAddress(address))
                CPDisplayWebBrowser(address);
            // A refused address also ends the command here: nothing opens and no other handler is
            // asked.
            return true;
        }
        // From here on the action runs first and the command then still goes down the chain, which
        // supplies the return value.
        case kUserDeclarationHomeCommand: DoGoHome(); break;
        case kUserDeclarationSIRETCommand: DoWriteSIRET(); break;
        case kUserDeclarationNameCommand: DoWriteName(); break;
        case kUserDeclarationFirstNameCommand: DoWriteFirstName(); break;
        case kUserDeclarationVentesCommand: DoWriteVentes(); break;
        case kUserDeclarationPrestationsCommand: DoWritePrestations(); break;
        case kUserDeclarationOperationCommand: DoCreateOperation(); break;
        default: break;
    }
    return PassOnCommand(command);
}

// Web view ------------------------------------------------------------------------------------------

ORVUserDeclarationWebView::ORVUserDeclarationWebView(ORVUserDeclarationWeb& model, CPPaneContainer* window,
                                                     CPPane* parent, unsigned int paneId, long left, long top,
                                                     long width, long height, long resizing)
    : CPWebView(model.GetSupervisor(), window, parent, paneId, left, top, width, height, resizing, &model),
      declaration(&model)
{
}

// Runs as a load begins, including one started by a link in the page, so the field follows the
// user's navigation as well as DoGoHome.
void ORVUserDeclarationWebView::PageLoadingStarted(const unsigned char* url)
{
    // The address field says what loads; no loading message of our own.
    declaration->DisplayURL(url);
}

// Empty override: the address shown when the load started stays in the field.
void ORVUserDeclarationWebView::PageLoadingFinished() {}
