/*
 * Runs a three-panel assistant for the current group and, once it has closed, offers a first
 * account. ORVDisplayNewGroupAssistant makes the form, whose constructor starts it; GetPanel
 * builds the panel for an id, and the next and previous methods walk the ids 1 to 3. The middle
 * panel opens the group's settings, then reads the activity block afresh when Next is pressed and
 * holds the user there if no activity is set. The group is looked up at each use, so no panel
 * keeps a pointer to it.
 */
#include "app/group/assistants/ORVNewGroupAssistant.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/assistants/ORVUserAssistantLocation.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"

#include <string>

namespace {

constexpr short kNewGroupTexts = 423;
constexpr short kNewGroupTitle = 31;
constexpr short kNewGroupWelcomeTitle = 32;
constexpr short kNewGroupWelcomeComment = 33;
constexpr short kNewGroupPrefsButton = 34;
constexpr short kNewGroupPrefsTitle = 35;
constexpr short kNewGroupPrefsComment = 36;
constexpr short kNewGroupFinishTitle = 51;
constexpr short kNewGroupFinishComment = 52;

constexpr short kNewGroupCommentHeight = 54;
// The group settings' activity pane.
constexpr short kActivityPane = 23;
// The container's command of the one-account assistant.
constexpr unsigned long kNewCompteCommand = 2;

// The heading of a step, its number and the count in ^1 and ^2.
CPString StepHeading(short entry, short step, short steps)
{
    CPString heading(kNewGroupTexts, entry);
    // One length byte and 15 characters: a short needs six at most, as in -32768. The buffer is
    // refilled with the count once the step has been inserted.
    unsigned char number[16];
    CPStrInsertVar(heading, 1, CPUtf8ToPString(std::to_string(step), number));
    CPStrInsertVar(heading, 2, CPUtf8ToPString(std::to_string(steps), number));
    return heading;
}

bool HasActivity(const ORVUserAutoEntActivitePrefs& prefs)
{
    // `autre` alone is no activity of the regime.
    return prefs.activiteCommerciale != 0 || prefs.prestationServicesBIC != 0 || prefs.prestationServicesBNC != 0 ||
           prefs.activiteLiberale != 0;
}

}  // namespace

ORVNewGroupAssistantForm::ORVNewGroupAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kNewGroupTexts, kNewGroupTitle))
{
    // Virtual calls made while Start runs in this constructor reach the overrides of this class,
    // not those of a class derived from it.
    Start(true);
}

// Makes a new panel at each call. The welcome carries no number, so the two others are steps 1 and
// 2 of 2; a panel added between them means changing these counts too.
CPFormView* ORVNewGroupAssistantForm::GetPanel(short id)
{
    switch (id) {
        case kWelcomePanel: return new ORVNewGroupAssistantFormWelcomePanel(this);
        case kIdentityPanel: return new ORVNewGroupAssistantFormIdentityPanel(this, 1, 2);
        case kFinishPanel: return new ORVNewGroupAssistantFormFinishPanel(this, 2, 2);
        default: return nullptr;
    }
}

// Relies on the panel ids being consecutive: 1 becomes 2 and 2 becomes 3. On the last panel, or an
// unknown id, it returns false and leaves id as it was.
bool ORVNewGroupAssistantForm::GetNextPanel(short& id)
{
    if (id != kWelcomePanel && id != kIdentityPanel)
        return false;
    ++id;
    return true;
}

bool ORVNewGroupAssistantForm::GetPreviousPanel(short& id)
{
    if (id != kIdentityPanel && id != kFinishPanel)
        return false;
    --id;
    return true;
}

void ORVNewGroupAssistantForm::DoQuit(bool finished)
{
    // Nothing of the form is used after this.
    CPAssistantForm::DoQuit(finished);
    ORVUserPreferences* group = ORVCurrentGroup();
    // The offer needs a current group with no account at all, whatever the value of finished.
    if (!group || ORVUserDocumentOf(*group).GetNbOfComptes() != 0)
        return;
    if (CPYesOrNotDialog(ORVAssistantText("Souhaitez-vous créer un premier compte maintenant ?")) && gContainer)
        gContainer->DoCommand(kNewCompteCommand);
}

ORVNewGroupAssistantFormWelcomePanel::ORVNewGroupAssistantFormWelcomePanel(ORVNewGroupAssistantForm* form)
    : CPAssistantFormPanel(form, kNewGroupCommentHeight)
{
    SetTitle(CPString(kNewGroupTexts, kNewGroupWelcomeTitle));
    SetComment(CPString(kNewGroupTexts, kNewGroupWelcomeComment));
}

ORVNewGroupAssistantFormIdentityPanel::ORVNewGroupAssistantFormIdentityPanel(ORVNewGroupAssistantForm* form,
                                                                             short step, short steps)
    : CPAssistantFormPanel(form, kNewGroupCommentHeight)
{
    SetTitle(StepHeading(kNewGroupPrefsTitle, step, steps));
    SetComment(CPString(kNewGroupTexts, kNewGroupPrefsComment));
    // Centred in the panel's free area.
    mPrefs = new CPAssistantFormButton(this, 7, 0, 200, 7, 0, 24, CPString(kNewGroupTexts, kNewGroupPrefsButton));
}

void ORVNewGroupAssistantFormIdentityPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                            CPFormViewEvent event)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    // The settings button also falls through to the base below; the pane is chosen before the
    // settings are opened, so that they can start on it.
    if (item && item == mPrefs) {
        if (group) {
            ORVUserDocumentInterface& document = ORVUserDocumentOf(*group);
            document.SetDefaultPrefsPane(kActivityPane);
            document.EditParametres(nullptr);
        }
    } else if (item && item->GetID() == kCPAssistantNextItem) {
        ORVUserAutoEntActivitePrefs prefs;
        if (group)
            ORVGroupPreferenceBlocksOf(*group).Get(&prefs);
        if (!HasActivity(prefs)) {
            CPAlertDialog(ORVAssistantText(
                "Vous devez impérativement définir une activité dans l'onglet Activité des préférences du groupe."));
            // Returning before the base call keeps Next from being handled, so the assistant stays
            // on this step.
            return;
        }
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

ORVNewGroupAssistantFormFinishPanel::ORVNewGroupAssistantFormFinishPanel(ORVNewGroupAssistantForm* form, short step,
                                                                         short steps)
    : CPAssistantFormPanel(form, kNewGroupCommentHeight)
{
    SetTitle(StepHeading(kNewGroupFinishTitle, step, steps));
    SetComment(CPString(kNewGroupTexts, kNewGroupFinishComment));
}

void ORVDisplayNewGroupAssistant(CPPlateformWindowOwnerSupervisor& supervisor)
{
    // It starts itself and deletes itself when it ends.
    new ORVNewGroupAssistantForm(supervisor);
}
