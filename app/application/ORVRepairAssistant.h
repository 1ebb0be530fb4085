#pragma once
// The account repair assistant: one panel that asks which intervention the
// user wants on an account written by an older version, opening it and
// recomputing its totals or updating its piece numbers. It records the
// choice; carrying it out is left to whoever opens the assistant.

#include "framework/forms/CPAssistantForm.h"

class ORVCompteDocumentInterface;

class ORVRepairAssistantForm : public CPAssistantForm {
public:
    // Titled "Assistant de réparation de compte"; the first choice is on.
    // Starts itself, modal.
    ORVRepairAssistantForm(ORVCompteDocumentInterface* account, CPPlateformWindowOwnerSupervisor& supervisor);

    // The base quit, nothing else.
    void DoQuit(bool finished) override;
    // Panel 1 is the welcome panel; there is no other.
    CPFormView* GetPanel(short id) override;
    // After panel 1 comes the end (-1).
    bool GetNextPanel(short& id) override;
    // Never a previous panel.
    bool GetPreviousPanel(short& id) override;

    ORVCompteDocumentInterface* GetCompte() const { return mCompte; }
    bool GetOpenAndRecompute() const { return mOpenAndRecompute; }
    void SetOpenAndRecompute(bool on) { mOpenAndRecompute = on; }
    bool GetUpdateNoPiece() const { return mUpdateNoPiece; }
    void SetUpdateNoPiece(bool on) { mUpdateNoPiece = on; }

private:
    ORVCompteDocumentInterface* mCompte;  // not owned
    bool mOpenAndRecompute = true;
    bool mUpdateNoPiece = false;
};

class ORVRepairAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    ORVRepairAssistantWelcomePanel(ORVCompteDocumentInterface* account, ORVRepairAssistantForm* form);

    // Going forward (item 2) records the radio buttons' choice in the
    // form first.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetOpenChoice() const { return mOpenChoice; }
    CPAssistantFormRadioBtn* GetNoPieceChoice() const { return mNoPieceChoice; }

private:
    ORVCompteDocumentInterface* mCompte;   // not owned
    ORVRepairAssistantForm* mForm;         // not owned
    CPAssistantFormStaticText* mQuestion;  // items of the panel
    CPAssistantFormRadioBtn* mOpenChoice;
    CPAssistantFormRadioBtn* mNoPieceChoice;
};

// Opens the repair assistant on the account; `supervisor` is the window
// owner supervisor its window reports to (the account's).
void DisplayRepairAssistant(ORVCompteDocumentInterface* account, CPPlateformWindowOwnerSupervisor& supervisor);
