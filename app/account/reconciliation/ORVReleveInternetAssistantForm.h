#pragma once
// The statement import assistant of the reconciliation module: a first
// step that keeps the bank's web address and the user's identifier and
// opens the site, a second that asks for the statement's format and the
// downloaded file, then loads it into the account's downloaded data. It
// works on a copy of the account's bank download settings, stored only
// when the assistant finishes; the bank password is none of its business.

#include <cstddef>

#include "app/records/ORVCompteViewPrefs.h"
#include "framework/forms/CPAssistantForm.h"
#include "framework/internet/CPReleveInternetParam.h"
#include "framework/persistence/CPFileUtils.h"

class ORVCompte;
class ORVCompteTel;

class ORVReleveInternetAssistantForm : public CPAssistantForm {
public:
    static constexpr short kWelcomePanel = 1;
    static constexpr short kFormatPanel = 2;

    // Copies the download settings and starts, showing the first step.
    ORVReleveInternetAssistantForm(ORVCompte& compte, ORVCompteTel& module);

    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;
    // Finished: the address, the identifier and the format are stored in
    // the account and the chosen file is loaded.
    void DoQuit(bool finished) override;

    ORVComptePointagePrefs& GetSettings() { return settings; }
    void SetFile(const CPFileSpec& chosen) { file = chosen; }

private:
    ORVCompte* compte;     // not owned
    ORVCompteTel* module;  // not owned
    ORVComptePointagePrefs settings;
    CPFileSpec file;
};

class ORVReleveInternetAssistantFormWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ORVReleveInternetAssistantFormWelcomePanel(ORVReleveInternetAssistantForm* form);
    // "Aller sur le site" hands a web address to the browser; "Suite"
    // keeps the two fields in the settings copy.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormEditText* GetUrlField() const { return urlField; }
    CPAssistantFormEditText* GetLoginField() const { return loginField; }
    CPAssistantFormButton* GetSiteButton() const { return siteButton; }

private:
    ORVReleveInternetAssistantForm* form;  // not owned
    CPAssistantFormEditText* urlField;     // items of the panel
    CPAssistantFormEditText* loginField;
    CPAssistantFormButton* siteButton;
};

class ORVReleveInternetAssistantFormFormatPanel : public CPAssistantFormPanel {
public:
    explicit ORVReleveInternetAssistantFormFormatPanel(ORVReleveInternetAssistantForm* form);
    // "Suite" is allowed once a format is chosen; it asks for the file.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetStandardFormat() const { return standardFormat; }
    CPAssistantFormRadioBtn* GetAmericanFormat() const { return americanFormat; }

private:
    void UpdateNextButton();
    ORVReleveInternetAssistantForm* form;  // not owned
    CPAssistantFormRadioBtn* standardFormat;
    CPAssistantFormRadioBtn* americanFormat;
};

// Opens the assistant for the module's account; it lives on by itself (the
// answer is valid until it ends).
ORVReleveInternetAssistantForm* DisplayCompteReleveInternetAssistantForm(ORVCompteTel& module);

// A bank's download scripts; kept for their format, nothing uses them.
struct ORVBanqueScript {
    Str255 scripts[4] = {};
};
static_assert(sizeof(ORVBanqueScript) == 1024);

// A text, one parameter of a bank's statement script and another text;
// kept for its format, nothing uses it.
struct ORVBanqueScriptParam {
    Str255 text1 = {};
    CPReleveInternetParam param;
    Str255 text2 = {};
};
static_assert(sizeof(ORVBanqueScriptParam) == 1024);
static_assert(offsetof(ORVBanqueScriptParam, param) == 256);
static_assert(offsetof(ORVBanqueScriptParam, text2) == 768);
