/*
 * Runs a one-panel assistant that asks which of two repairs to make on an account. The form holds
 * both answers as flags, which the panel reads to set its radio buttons and writes back when the
 * user presses Next. The form creates the panel on request and ends the sequence after it. The
 * account is only stored and passed along here, and neither repair is carried out.
 */
#include "app/application/ORVRepairAssistant.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPString.h"

namespace {

constexpr short kRepairTexts = 445;
constexpr short kAssistantTitle = 1;
constexpr short kWelcomeTitle = 2;
constexpr short kWelcomeComment = 3;
constexpr short kOpenChoice = 4;
constexpr short kQuestion = 7;
constexpr short kWelcomePanel = 1;
constexpr short kChoiceGroup = 1;
constexpr short kCommentHeight = 54;

}  // namespace

ORVRepairAssistantForm::ORVRepairAssistantForm(ORVCompteDocumentInterface* account,
                                               CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kRepairTexts, kAssistantTitle)), mCompte(account)
{
    // Comes last because the flags and mCompte are already initialised by then, ready for a panel
    // to read.
    Start(true);
}

void ORVRepairAssistantForm::DoQuit(bool finished)
{
    CPAssistantForm::DoQuit(finished);
}

CPFormView* ORVRepairAssistantForm::GetPanel(short id)
{
    if (id == kWelcomePanel)
        return new ORVRepairAssistantWelcomePanel(mCompte, this);
    return nullptr;
}

// Turns id 1 into -1 and returns true; for another id it returns false and leaves id unchanged.
bool ORVRepairAssistantForm::GetNextPanel(short& id)
{
    if (id != kWelcomePanel)
        return false;
    id = -1;
    return true;
}

bool ORVRepairAssistantForm::GetPreviousPanel(short&)
{
    return false;
}

ORVRepairAssistantWelcomePanel::ORVRepairAssistantWelcomePanel(ORVCompteDocumentInterface* account,
                                                               ORVRepairAssistantForm* form)
    : CPAssistantFormPanel(form, kCommentHeight), mCompte(account), mForm(form)
{
    SetTitle(CPString(kRepairTexts, kWelcomeTitle));
    SetComment(CPString(kRepairTexts, kWelcomeComment));
    mQuestion = new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 18, CPString(kRepairTexts, kQuestion));
    // Both radio buttons share kChoiceGroup and start from the form's flags, initially true here
    // and false for the second.
    mOpenChoice = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 0, 20, CPString(kRepairTexts, kOpenChoice),
                                              kChoiceGroup, form->GetOpenAndRecompute());
    unsigned char noPiece[256];
    CPUtf8ToPString("Mettre à jour les numéros de pièces", noPiece);
    mNoPieceChoice =
        new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 0, 20, noPiece, kChoiceGroup, form->GetUpdateNoPiece());
}

void ORVRepairAssistantWelcomePanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // Stores both answers before the base class handles Next, so the form is up to date when it
    // moves on.
    if (item && item->GetID() == kCPAssistantNextItem) {
        mForm->SetOpenAndRecompute(mOpenChoice->GetValue() != 0);
        mForm->SetUpdateNoPiece(mNoPieceChoice->GetValue() != 0);
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

void DisplayRepairAssistant(ORVCompteDocumentInterface* account, CPPlateformWindowOwnerSupervisor& supervisor)
{
    // It starts itself and deletes itself when it ends.
    new ORVRepairAssistantForm(account, supervisor);
}
