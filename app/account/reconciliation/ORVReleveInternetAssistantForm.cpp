/*
 * Leads the user through two steps and ends by handing a statement file to the module. Both panels
 * write into the form's settings copy through GetSettings: the first when "Suite" is pressed, the
 * second just before it asks for the file. The format panel then calls DoQuit itself, and only
 * DoQuit(true) writes to the account and starts the loading. Any other ending drops the copy.
 */
#include "app/account/reconciliation/ORVReleveInternetAssistantForm.h"

#include <algorithm>
#include <string>

#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/internet/CPWebBrowser.h"

namespace {

constexpr short kAssistantTexts = 434;
constexpr short kAssistantTitle = 1;
constexpr short kWelcomeTitle = 2;
constexpr short kWelcomeComment = 3;
constexpr short kWelcomeText = 4;
constexpr short kUrlLabel = 5;
constexpr short kLoginLabel = 6;
constexpr short kSiteButton = 7;
constexpr short kWelcomeClosing = 8;
constexpr short kFormatTitle = 9;
constexpr short kFormatComment = 10;
constexpr short kStandardFormat = 11;
constexpr short kAmericanFormat = 12;
constexpr short kFormatText = 13;
constexpr short kFormatClosing = 14;

constexpr short kWelcomeCommentHeight = 54;
constexpr short kFormatCommentHeight = 36;
constexpr short kFormatGroup = 1;

// The two format values offered. With any other stored type both radio buttons start off, and
// "Suite" stays disabled until one is chosen.
constexpr PointageTelematiqueType kStandardType = 0;
constexpr PointageTelematiqueType kAmericanType = 2;

// A field's text into a settings field, at most 255 characters.
void StoreText(const std::string& text, Str255& field)
{
    // The length must fit in the first byte, so 300 characters are cut to 255. Bytes after the
    // text keep their old content; the length tells where it ends.
    const std::size_t length = std::min<std::size_t>(text.size(), 255);
    field[0] = static_cast<unsigned char>(length);
    std::copy_n(text.begin(), length, field + 1);
}

}  // namespace

ORVReleveInternetAssistantForm::ORVReleveInternetAssistantForm(ORVCompte& compte, ORVCompteTel& module)
    : CPAssistantForm(ORVCompteWindowOwnerOf(compte), CPString(kAssistantTexts, kAssistantTitle)),
      compte(&compte),
      module(&module)
{
    // Has to precede Start: the first panel fills its fields from these settings as it is built.
    ORVAccountSettingsOf(compte).GetPrefs(&settings);
    Start(true);
}

CPFormView* ORVReleveInternetAssistantForm::GetPanel(short id)
{
    // A new panel is made at each call, so a step shown again takes its starting values from the
    // settings copy. Other ids answer null.
    if (id == kWelcomePanel)
        return new ORVReleveInternetAssistantFormWelcomePanel(this);
    if (id == kFormatPanel)
        return new ORVReleveInternetAssistantFormFormatPanel(this);
    return nullptr;
}

bool ORVReleveInternetAssistantForm::GetNextPanel(short& id)
{
    // A step after each panel, so that both show "Suite": the format panel
    // ends the assistant itself.
    if (id != kWelcomePanel && id != kFormatPanel)
        return false;
    ++id;
    return true;
}

bool ORVReleveInternetAssistantForm::GetPreviousPanel(short& id)
{
    // The only way back is from the format step to the first.
    if (id != kFormatPanel)
        return false;
    id = kWelcomePanel;
    return true;
}

void ORVReleveInternetAssistantForm::DoQuit(bool finished)
{
    // The assistant may go once the base has closed it: keep what is used after.
    ORVCompte& account = *compte;
    ORVCompteTel& owner = *module;
    // Settings and file are members of the form, so they are copied by value; the account and the
    // module belong to others, and references to them are enough.
    const ORVComptePointagePrefs chosen = settings;
    const CPFileSpec statement = file;
    CPAssistantForm::DoQuit(finished);
    // Cancelled: the account keeps its settings and no file is loaded.
    if (!finished)
        return;
    try {
        // The settings as they are now, with what the assistant asked: the
        // password stays what it is.
        ORVComptePointagePrefs stored;
        ORVAccountSettingsOf(account).GetPrefs(&stored);
        stored.type = chosen.type;
        std::copy(std::begin(chosen.url), std::end(chosen.url), std::begin(stored.url));
        std::copy(std::begin(chosen.login), std::end(chosen.login), std::begin(stored.login));
        ORVAccountSettingsOf(account).SetPrefs(stored);
    } catch (...) {
        // If the settings can't be stored, the error is reported and the statement isn't loaded.
        CPReportCurrentException();
        return;
    }
    // Outside the try block: an exception raised by the loading goes on to the caller, with the
    // new settings already stored.
    owner.DoUserLoadInternetData(statement);
}

// The first step

ORVReleveInternetAssistantFormWelcomePanel::ORVReleveInternetAssistantFormWelcomePanel(
    ORVReleveInternetAssistantForm* form)
    : CPAssistantFormPanel(form, kWelcomeCommentHeight), form(form)
{
    SetTitle(CPString(kAssistantTexts, kWelcomeTitle));
    SetComment(CPString(kAssistantTexts, kWelcomeComment));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, CPString(kAssistantTexts, kWelcomeText));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 18, CPString(kAssistantTexts, kUrlLabel));
    // Only the items that HandleItemEvent needs later are kept in fields.
    urlField = new CPAssistantFormEditText(this, 2, 0, 0, 10, 4, 22, form->GetSettings().url, true);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 18, CPString(kAssistantTexts, kLoginLabel));
    loginField = new CPAssistantFormEditText(this, 2, 0, 0, 10, 4, 22, form->GetSettings().login, false);
    siteButton = new CPAssistantFormButton(this, 8, 0, 160, 10, 10, 20, CPString(kAssistantTexts, kSiteButton));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 18, CPString(kAssistantTexts, kWelcomeClosing));
}

void ORVReleveInternetAssistantFormWelcomePanel::HandleItemEvent(CPFormView* view, CPFormViewItem* item,
                                                                 CPFormViewEvent event)
{
    if (item == siteButton) {
        // The browser hand-off takes web addresses only.
        unsigned char address[256];
        // Takes the address as typed at this moment, not the one in the settings copy, and stores
        // nothing, so the site can be opened before "Suite" is pressed.
        StoreText(urlField->GetText(), address);
        CPDisplayWebBrowser(address);
        return;
    }
    // The fields are read before the base handles the event, while this panel is still the current
    // one.
    if (item && item->GetID() == kCPAssistantNextItem) {
        StoreText(loginField->GetText(), form->GetSettings().login);
        StoreText(urlField->GetText(), form->GetSettings().url);
    }
    CPAssistantFormPanel::HandleItemEvent(view, item, event);
}

// The second step

ORVReleveInternetAssistantFormFormatPanel::ORVReleveInternetAssistantFormFormatPanel(
    ORVReleveInternetAssistantForm* form)
    : CPAssistantFormPanel(form, kFormatCommentHeight), form(form)
{
    SetTitle(CPString(kAssistantTexts, kFormatTitle));
    SetComment(CPString(kAssistantTexts, kFormatComment));
    const PointageTelematiqueType type = form->GetSettings().type;
    // The shared group number ties the two buttons together as alternatives.
    standardFormat = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 10, 20, CPString(kAssistantTexts, kStandardFormat),
                                                 kFormatGroup, type == kStandardType);
    americanFormat = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 4, 20, CPString(kAssistantTexts, kAmericanFormat),
                                                 kFormatGroup, type == kAmericanType);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, CPString(kAssistantTexts, kFormatText));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 18, CPString(kAssistantTexts, kFormatClosing));
    // Reads both radio buttons, so it has to follow their creation.
    UpdateNextButton();
}

void ORVReleveInternetAssistantFormFormatPanel::UpdateNextButton()
{
    SetButtonState(kCPAssistantNextItem, standardFormat->GetValue() != 0 || americanFormat->GetValue() != 0);
}

void ORVReleveInternetAssistantFormFormatPanel::HandleItemEvent(CPFormView* view, CPFormViewItem* item,
                                                                CPFormViewEvent event)
{
    // Run at every event, so that choosing a format enables "Suite" at once.
    UpdateNextButton();
    // "Suite" is never passed to the base here, which keeps the assistant from moving on to a
    // third step, for which GetPanel has no panel.
    if (!item || item->GetID() != kCPAssistantNextItem) {
        CPAssistantFormPanel::HandleItemEvent(view, item, event);
        return;
    }
    // The line below takes "not standard" to mean American, so at least one button must be on
    // before it runs.
    if (standardFormat->GetValue() == 0 && americanFormat->GetValue() == 0)
        return;
    form->GetSettings().type = standardFormat->GetValue() != 0 ? kStandardType : kAmericanType;
    unsigned int types[] = {'TEXT'};
    CPFileSpec chosen;
    if (!CPStandardOpenFile(nullptr, nullptr, types, -1, false, nullptr, &chosen, form->GetWindow())) {
        // No file chosen ends the whole assistant as cancelled, and the format just picked is not
        // stored.
        form->DoQuit(false);
        return;
    }
    // The file must be set first, because DoQuit copies it. Nothing may touch the panel or the
    // form after DoQuit, which can delete them.
    form->SetFile(chosen);
    form->DoQuit(true);
}

ORVReleveInternetAssistantForm* DisplayCompteReleveInternetAssistantForm(ORVCompteTel& module)
{
    // It starts itself and deletes itself when it ends.
    return new ORVReleveInternetAssistantForm(module.GetCompteDocument(), module);
}
