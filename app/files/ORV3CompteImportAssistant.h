#pragma once
// The update assistant of an account opened from an older format: set the
// account's currency again (panel 1), or import the accounts of other
// years into it (panel 2) so that consecutive years can be compared. An
// earlier year's import corrects the opening balances so that the
// account's closing balances stay as they were.
//
// The import itself is the register's (DoUserImport), made by the layers
// above the file layer, which install it as ORVCompteImportService.

#include "framework/forms/CPAssistantForm.h"

class CPFileSpec;
class ORV3Compte;
class ORVCompteList;

class ORVCompteImportService {
public:
    virtual ~ORVCompteImportService() = default;
    // Imports the operations of the account file `file` into the account of
    // `list`; failures are thrown.
    virtual void DoUserImport(ORVCompteList& list, const CPFileSpec& file, bool flag) = 0;
};

// Installs `service` (not owned; null removes it) and returns the previous
// one. Without a service an import fails with the import error alert.
ORVCompteImportService* ORVSetCompteImportService(ORVCompteImportService* service);
ORVCompteImportService* ORVGetCompteImportService();

class ORV3CompteImportAssistantForm : public CPAssistantForm {
public:
    static constexpr short kDevisePanel = 1;
    static constexpr short kImportPanel = 2;

    // Titled 446/20; the first panel is the currency panel when `update`,
    // else the import panel. Starts itself, modal, and deletes itself when
    // it ends.
    ORV3CompteImportAssistantForm(ORV3Compte& compte, bool update, CPPlateformWindowOwnerSupervisor& supervisor);

    CPFormView* GetPanel(short id) override;
    // The currency panel of the update assistant is its last.
    bool GetNextPanel(short& id) override;
    // Back from the import panel to the currency panel, for the update
    // assistant only.
    bool GetPreviousPanel(short& id) override;

    ORV3Compte& GetCompte() const { return *mCompte; }
    bool IsUpdate() const { return mUpdate; }

private:
    ORV3Compte* mCompte;  // not owned
    bool mUpdate;
};

// Panel 1: a button opening the account's preferences on its currency pane.
class ORV3CompteImporAssistantImportDevisePanel : public CPAssistantFormPanel {
public:
    ORV3CompteImporAssistantImportDevisePanel(ORV3Compte& compte, ORV3CompteImportAssistantForm* form);

    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormButton* GetDeviseButton() const { return mDeviseButton; }

private:
    ORV3Compte* mCompte;                   // not owned
    ORV3CompteImportAssistantForm* mForm;  // not owned
    CPAssistantFormButton* mDeviseButton;  // an item of the panel
};

// Panel 2: whether the account to import is of an earlier or a later year
// (a securities account takes only later years), and the import button.
// The panel stays for further imports.
class ORV3CompteImporAssistantImportImportPanel : public CPAssistantFormPanel {
public:
    ORV3CompteImporAssistantImportImportPanel(ORV3Compte& compte, ORV3CompteImportAssistantForm* form);

    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetEarlierYear() const { return mEarlierYear; }
    CPAssistantFormRadioBtn* GetLaterYear() const { return mLaterYear; }
    CPAssistantFormButton* GetImportButton() const { return mImportButton; }

private:
    // Asks for an account file and imports it (nothing without a register
    // or when the user cancels).
    void ImportCompte();

    ORV3Compte* mCompte;                    // not owned
    ORV3CompteImportAssistantForm* mForm;   // not owned
    CPAssistantFormRadioBtn* mEarlierYear;  // items of the panel
    CPAssistantFormRadioBtn* mLaterYear;
    CPAssistantFormButton* mImportButton;
};

// The two entry points: the update assistant (currency) and the import
// assistant, on the account with the account as supervisor.
void DisplayORV3CompteUpdateAssistant(ORV3Compte& compte);
void DisplayORV3CompteImportAssistant(ORV3Compte& compte);
