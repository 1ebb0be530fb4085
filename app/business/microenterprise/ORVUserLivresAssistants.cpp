/*
 * Runs the settings dialog of the two books with one form and one panel: the book chosen by the
 * concrete class decides only the string list from which the texts are read. The concrete
 * constructors start the form, and GetPanel supplies its panel. The panel fills its fields from
 * the form's copy of the settings and writes them back on the Next event alone, so the copy is
 * unchanged until then. The Next button follows the two dates and is off while either is empty.
 */
#include "app/business/microenterprise/ORVUserLivresAssistants.h"

#include "app/business/microenterprise/ORVUserLivres.h"
#include "framework/core/CPString.h"

namespace {

constexpr short kComptesGroup = 1;
constexpr ReportWhichComptes kChoicePro = 1;
constexpr ReportWhichComptes kChoiceAll = 2;

}  // namespace

// Leaves Start to the derived constructors: the panel reads the string list from the form as it is
// built, so mList has to be set first.
ORVUserLivreAssistantForm::ORVUserLivreAssistantForm(ORVUserPreferences& group,
                                                     CPDialogOwner_T<ORVLivreComptesInfos>& owner, long id,
                                                     CPPlateformWindowOwnerSupervisor& supervisor, short list)
    : ORVReportAssistantForm_T(&group, owner, id, supervisor, CPString(list, 2)), mList(list)
{
}

CPFormView* ORVUserLivreAssistantForm::GetPanel(short id)
{
    // Panel 1 is the whole sequence; null for any other number.
    return id == 1 ? new ORVUserLivreAssistantInfosPanel(this) : nullptr;
}

ORVUserLivreRecettesAssistantForm::ORVUserLivreRecettesAssistantForm(ORVUserPreferences& group,
                                                                     CPDialogOwner_T<ORVLivreComptesInfos>& owner,
                                                                     long id,
                                                                     CPPlateformWindowOwnerSupervisor& supervisor)
    : ORVUserLivreAssistantForm(group, owner, id, supervisor, ORVUserLivre::kRecettesTexts)
{
    // Kept as the last statement: the form deletes itself when its modal run ends, so no member
    // may be touched afterwards.
    Start(true);
}

ORVUserLivreAchatsAssistantForm::ORVUserLivreAchatsAssistantForm(ORVUserPreferences& group,
                                                                 CPDialogOwner_T<ORVLivreComptesInfos>& owner,
                                                                 long id, CPPlateformWindowOwnerSupervisor& supervisor)
    : ORVUserLivreAssistantForm(group, owner, id, supervisor, ORVUserLivre::kAchatsTexts)
{
    Start(true);
}

ORVUserLivreAssistantInfosPanel::ORVUserLivreAssistantInfosPanel(ORVUserLivreAssistantForm* assistant)
    : CPAssistantFormPanel(assistant, 54), mAssistant(assistant)
{
    const short list = assistant->GetList();
    const ORVLivreComptesInfos& infos = assistant->GetParams();
    SetTitle(CPString(list, 3));
    SetComment(CPString(list, 4));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 0, 18, CPString(list, 5));
    new CPAssistantFormStaticText(this, 3, 0, 90, 10, 10, 18, CPString(list, 6));
    mDebut = new CPAssistantFormDateEditText(this, 3, 90, 70, 12, 1, 22, infos.debut, true, true);
    new CPAssistantFormStaticText(this, 3, 180, 80, 12, 0, 15, CPString(list, 7));
    mFin = new CPAssistantFormDateEditText(this, 3, 250, 70, 12, 1, 22, infos.fin, false, false);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 20, 18, CPString(list, 8));
    // The two buttons share a group. A stored choice other than 1 or 2 selects neither, and Next
    // then stores 2.
    mTous = new CPAssistantFormRadioBtn(this, 2, 0, 200, 10, 5, 20, CPString(list, 9), kComptesGroup,
                                        infos.whichComptes == kChoiceAll);
    mPro = new CPAssistantFormRadioBtn(this, 2, 0, 200, 10, 5, 20, CPString(list, 10), kComptesGroup,
                                       infos.whichComptes == kChoicePro);
    new CPAssistantFormStaticText(this, 2, 0, 150, 6, 0, 18, CPString(list, 11));
    // Needs both date fields to exist; settings loaded with an empty date open with Next off.
    UpdateNextButton();
}

void ORVUserLivreAssistantInfosPanel::UpdateNextButton()
{
    SetButtonState(kCPAssistantNextItem, mDebut->GetDate() != 0 && mFin->GetDate() != 0);
}

void ORVUserLivreAssistantInfosPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // The settings are stored before the base class handles the event, so whatever it does on Next
    // finds them up to date.
    if (item && item->GetID() == kCPAssistantNextItem) {
        ORVLivreComptesInfos& infos = mAssistant->GetParams();
        infos.debut = mDebut->GetDate();
        infos.fin = mFin->GetDate();
        infos.whichComptes = mPro->GetValue() != 0 ? kChoicePro : kChoiceAll;
    }
    UpdateNextButton();
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

void ORVDisplayUserLivreRecettesAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVLivreComptesInfos>& owner,
                                              long id, CPPlateformWindowOwnerSupervisor& supervisor)
{
    new ORVUserLivreRecettesAssistantForm(group, owner, id, supervisor);
}

void ORVDisplayUserLivreAchatsAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVLivreComptesInfos>& owner,
                                            long id, CPPlateformWindowOwnerSupervisor& supervisor)
{
    new ORVUserLivreAchatsAssistantForm(group, owner, id, supervisor);
}
