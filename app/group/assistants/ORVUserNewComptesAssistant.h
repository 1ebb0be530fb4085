#pragma once
// The first-accounts assistant: a new folder holding a new account group
// and its first accounts (cheque, and on request cash and securities),
// each with its balance at the last statement. Five steps: welcome, one
// per account, and the place of the folder. When it ends with "Suite" the
// container makes the folder, the group and the accounts.
//
// The framework deletes the form before DoQuit acts on what was chosen, so
// the choices live in class statics, kept for the whole run: at each
// opening only the cheque account is asked for, the names come back to
// their defaults and the folder name to "Comptes Auto-Entrepreneur"; the
// balances and the place stay as the last use left them.

#include "app/application/ORVContainer.h"
#include "app/group/assistants/ORVUserAssistantLocation.h"
#include "framework/forms/CPAssistantForm.h"

#include <memory>

class ORVUserNewComptesAssistantForm : public CPAssistantForm {
public:
    static constexpr short kWelcomePanel = 1;
    static constexpr short kChequePanel = 2;
    static constexpr short kCaissePanel = 3;
    static constexpr short kTitresPanel = 4;
    static constexpr short kDoItPanel = 5;
    // The definitions of itsComptes, in this order.
    static constexpr int kCheque = 0;
    static constexpr int kCaisse = 1;
    static constexpr int kTitres = 2;

    // Titled 423/1; resets the choices as said above and starts, modal.
    explicit ORVUserNewComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor);

    CPFormView* GetPanel(short id) override;
    // Steps 2 to 4 are shown only for the accounts to create.
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;
    // With `finished`, the container makes the group and its accounts at
    // itsFileSpec, once the form is gone.
    void DoQuit(bool finished) override;

    bool GetDefaultFolder() const { return itsDefaultFolder; }

    static ORVUserNewCompteDef itsComptes[3];
    static unsigned char itsFolderName[256];
    static unsigned char itsGroupName[256];
    static CPFileSpec itsFileSpec;
    static bool itsLiberal;

    // For tests: the statics as at start-up.
    static void ResetStaticsForTesting();

private:
    bool itsDefaultFolder = true;
};

class ORVUserNewComptesAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ORVUserNewComptesAssistantWelcomePanel(ORVUserNewComptesAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormCheckBox* GetCaisseBox() const { return mCaisse; }
    CPAssistantFormCheckBox* GetTitresBox() const { return mTitres; }

private:
    CPAssistantFormCheckBox* mCaisse;  // items of the panel
    CPAssistantFormCheckBox* mTitres;
};

// The name and balance of one account definition; its default name fills
// an empty name when the panel is made.
class ORVUserNewComptesAssistantCompteSetupPanel : public CPAssistantFormPanel {
public:
    ORVUserNewComptesAssistantCompteSetupPanel(ORVUserNewComptesAssistantForm* form, int compte, short title,
                                               short comment, short balanceLabel);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormEditText* GetNameField() const { return mName; }
    CPAssistantFormNumEditText* GetBalanceField() const { return mBalance; }

private:
    ORVUserNewCompteDef* mDef;       // one of the statics
    CPAssistantFormEditText* mName;  // items of the panel
    CPAssistantFormNumEditText* mBalance;
};

class ORVUserNewComptesAssistantCompteChequeSetupPanel : public ORVUserNewComptesAssistantCompteSetupPanel {
public:
    explicit ORVUserNewComptesAssistantCompteChequeSetupPanel(ORVUserNewComptesAssistantForm* form);
};

class ORVUserNewComptesAssistantCompteCaisseSetupPanel : public ORVUserNewComptesAssistantCompteSetupPanel {
public:
    explicit ORVUserNewComptesAssistantCompteCaisseSetupPanel(ORVUserNewComptesAssistantForm* form);
};

class ORVUserNewComptesAssistantsCompteTitresSetupPanel : public ORVUserNewComptesAssistantCompteSetupPanel {
public:
    explicit ORVUserNewComptesAssistantsCompteTitresSetupPanel(ORVUserNewComptesAssistantForm* form);
};

// Where the folder goes (the shared location panel).
class ORVUserNewComptesAssistantDoItPanel : public CPAssistantFormPanel {
public:
    explicit ORVUserNewComptesAssistantDoItPanel(ORVUserNewComptesAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    ORVUserAssistantLocation& GetLocation() { return mLocation; }

private:
    ORVUserAssistantLocation mLocation;
};

// Opens the assistant; it deletes itself when it ends.
void ORVDisplayUserNewComptesAssistant(CPPlateformWindowOwnerSupervisor& supervisor);
