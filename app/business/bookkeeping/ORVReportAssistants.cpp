/*
 * Runs the four report assistants, from the group's kept settings to the answer given to the
 * owner. The base form loads the settings into mParams, then the derived constructor starts the
 * assistant, whose single panel fills its fields from them. "Suite" writes the fields back into
 * that same mParams before the framework handles the event, and DoQuit passes the result to the
 * owner. The order matters throughout: settings are loaded before the start, stored before the
 * base class sees the click, and not touched once the assistant has quit. The panels differ only
 * in their texts and in the choice of date they offer.
 */
#include "app/business/bookkeeping/ORVReportAssistants.h"

#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "framework/core/CPString.h"

namespace {

// Text lists, one for each report. Entries 2 to 6 must play the same part in all four, because the
// shared panel constructor reads them by fixed index; the later entries are read by each panel for
// itself.
constexpr short kHonorairesTexts = 656;
constexpr short kCategoriesAssistantTexts = 652;
constexpr short kTiersAssistantTexts = 653;
constexpr short kTVAAssistantTexts = 655;
// Both date buttons of a panel carry this group number. On "Suite" only one of the two is read,
// and the other is taken as its opposite.
constexpr short kDateKindGroup = 1;
// The professional accounts: what every report assistant hands back.
constexpr ReportWhichComptes kAssistantComptes = 1;

}  // namespace

// `group` is dereferenced, so it must not be null. Start is left to the derived constructors:
// while this one runs, a virtual call cannot reach the derived GetPanel, so no panel could be
// made.
template <class Infos>
ORVReportAssistantForm_T<Infos>::ORVReportAssistantForm_T(ORVUserPreferences* group, CPDialogOwner_T<Infos>& owner,
                                                          long id, CPPlateformWindowOwnerSupervisor& supervisor,
                                                          const unsigned char* title)
    : CPAssistantForm(supervisor, title), CPDialogOwned_T<Infos>(owner, id), mGroup(group)
{
    // `this->` is required because mParams comes from a base class that depends on the template
    // parameter.
    ORVGroupPreferenceBlocksOf(*group).Get(&this->mParams);
}

template <class Infos>
void ORVReportAssistantForm_T<Infos>::DoQuit(bool ok)
{
    // Told as the stack object goes, once the assistant has quit.
    CPDialogOwnedStackReturn_T<Infos> back(this->mOwner, this->mParams, this->mID, ok);
    // The assistant deletes itself when it ends, so no member may be used after this call. `back`
    // is therefore given all it needs beforehand, and its destructor, which runs as the function
    // returns, tells the owner.
    CPAssistantForm::DoQuit(ok);
}

// From panel 1, an id of -1 together with true means the assistant is finished. For another id the
// answer is false and the id is left as it was.
template <class Infos>
bool ORVReportAssistantForm_T<Infos>::GetNextPanel(short& id)
{
    if (id != 1)
        return false;
    id = -1;
    return true;
}

template <class Infos>
bool ORVReportAssistantForm_T<Infos>::GetPreviousPanel(short&)
{
    return false;
}

// The template's members are defined in this file only, so each settings type needs its
// instantiation here; an assistant over a type that is not listed would fail to link.
template class ORVReportAssistantForm_T<ORVHonorairesReportInfos>;
template class ORVReportAssistantForm_T<ORVCategoriesReportInfos>;
template class ORVReportAssistantForm_T<ORVTiersReportInfos>;
template class ORVReportAssistantForm_T<ORVTVAReportInfos>;
template class ORVReportAssistantForm_T<ORVLivreComptesInfos>;

// Panels ------------------------------------------------------------------------------------------

ORVReportAssistantPanel::ORVReportAssistantPanel(CPAssistantForm* assistant, short commentHeight, short list,
                                                 CPDate debut, CPDate fin)
    : CPAssistantFormPanel(assistant, commentHeight)
{
    // Entry 2 serves twice, as the panel's title here and as the window's title in each form's
    // constructor.
    SetTitle(CPString(list, 2));
    SetComment(CPString(list, 3));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 17, CPString(list, 4));
    new CPAssistantFormStaticText(this, 3, 10, 90, 10, 15, 17, CPString(list, 5));
    // The start date's field is made before entry 6 and the end date's after it, so that text sits
    // between the two. This constructor runs before the derived panel's body, so the report's own
    // items are added after the dates.
    mDebut = new CPAssistantFormDateEditText(this, 14, 10, 70, 12, 1, 22, debut, false, false);
    new CPAssistantFormStaticText(this, 14, 20, 70, 12, 0, 17, CPString(list, 6));
    mFin = new CPAssistantFormDateEditText(this, 14, 10, 70, 12, 1, 22, fin, false, false);
}

void ORVReportAssistantPanel::UpdateNextButton()
{
    // A date of 0 is an empty field. With a start date filled in and the end still 0, the button
    // stays disabled.
    SetButtonState(kCPAssistantNextItem, mDebut->GetDate() != 0 && mFin->GetDate() != 0);
}

// An event without an item counts as not being "Suite", so the handlers can pass their item on
// unchecked.
bool ORVReportAssistantPanel::IsNextButton(const CPFormViewItem* item)
{
    return item && item->GetID() == kCPAssistantNextItem;
}

// Fees paid ---------------------------------------------------------------------------------------

ORVHonorairesReportAssistantForm::ORVHonorairesReportAssistantForm(
    ORVUserPreferences* group, CPDialogOwner_T<ORVHonorairesReportInfos>& owner, long id,
    CPPlateformWindowOwnerSupervisor& supervisor)
    : ORVReportAssistantForm_T(group, owner, id, supervisor, CPString(kHonorairesTexts, 2))
{
    // Called in the most derived constructor, when the settings are loaded and this class's
    // GetPanel is in force.
    Start(true);
}

// Makes a new panel at each call, filled from the settings as they stand then; an id other than 1
// gets none.
CPFormView* ORVHonorairesReportAssistantForm::GetPanel(short id)
{
    return id == 1 ? new ORVHonorairesReportAssistantFormPanel(this) : nullptr;
}

ORVHonorairesReportAssistantFormPanel::ORVHonorairesReportAssistantFormPanel(
    ORVHonorairesReportAssistantForm* assistant)
    : ORVReportAssistantPanel(assistant, 72, kHonorairesTexts, assistant->GetParams().debut,
                              assistant->GetParams().fin),
      mAssistant(assistant)
{
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, CPString(kHonorairesTexts, 10));
    // The kept settings may lack a date, so the button's state is set before the user touches
    // anything.
    UpdateNextButton();
}

void ORVHonorairesReportAssistantFormPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                            CPFormViewEvent event)
{
    // The settings are stored before the base class handles the click, because that handling can
    // end the assistant and send them to the owner. Stored afterwards, the new dates would come
    // too late.
    if (IsNextButton(item)) {
        ORVHonorairesReportInfos& infos = mAssistant->GetParams();
        infos.debut = mDebut->GetDate();
        infos.fin = mFin->GetDate();
        // Replaces whatever choice of accounts the group had kept.
        infos.whichComptes = kAssistantComptes;
    }
    // Done for events of every item, so the button follows the date fields as they change. It
    // precedes the base call, after which the panel may be gone.
    UpdateNextButton();
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Totals by category ------------------------------------------------------------------------------

ORVCategoriesReportAssistantForm::ORVCategoriesReportAssistantForm(
    ORVUserPreferences* group, CPDialogOwner_T<ORVCategoriesReportInfos>& owner, long id,
    CPPlateformWindowOwnerSupervisor& supervisor)
    : ORVReportAssistantForm_T(group, owner, id, supervisor, CPString(kCategoriesAssistantTexts, 2))
{
    Start(true);
}

CPFormView* ORVCategoriesReportAssistantForm::GetPanel(short id)
{
    return id == 1 ? new ORVCategoriesReportAssistantFormPanel(this) : nullptr;
}

ORVCategoriesReportAssistantFormPanel::ORVCategoriesReportAssistantFormPanel(
    ORVCategoriesReportAssistantForm* assistant)
    : ORVReportAssistantPanel(assistant, 36, kCategoriesAssistantTexts, assistant->GetParams().debut,
                              assistant->GetParams().fin),
      mAssistant(assistant)
{
    // The kept flag becomes a pair of opposite initial values, so exactly one button starts
    // selected: a flag of 0 selects the operation date, anything else the other button.
    const bool pointage = assistant->GetParams().datePointage != 0;
    new CPAssistantFormStaticText(this, 2, 0, 20, 10, 20, 17, CPString(kCategoriesAssistantTexts, 7));
    mDateOperation = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20, CPString(kCategoriesAssistantTexts, 8),
                                                 kDateKindGroup, !pointage);
    mDatePointage = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20, CPString(kCategoriesAssistantTexts, 9),
                                                kDateKindGroup, pointage);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, CPString(kCategoriesAssistantTexts, 13));
    UpdateNextButton();
}

void ORVCategoriesReportAssistantFormPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                            CPFormViewEvent event)
{
    if (IsNextButton(item)) {
        // A reference into the assistant's own settings, not a copy: what is written here is what
        // DoQuit hands to the owner.
        ORVCategoriesReportInfos& infos = mAssistant->GetParams();
        infos.debut = mDebut->GetDate();
        infos.fin = mFin->GetDate();
        infos.whichComptes = kAssistantComptes;
        // Reading one button is enough: if it is off, the operation date was chosen. The
        // comparison reduces the button's value to true or false.
        infos.datePointage = mDatePointage->GetValue() != 0;
    }
    UpdateNextButton();
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Totals by third party ---------------------------------------------------------------------------

ORVTiersReportAssistantForm::ORVTiersReportAssistantForm(ORVUserPreferences* group,
                                                         CPDialogOwner_T<ORVTiersReportInfos>& owner, long id,
                                                         CPPlateformWindowOwnerSupervisor& supervisor)
    : ORVReportAssistantForm_T(group, owner, id, supervisor, CPString(kTiersAssistantTexts, 2))
{
    Start(true);
}

CPFormView* ORVTiersReportAssistantForm::GetPanel(short id)
{
    return id == 1 ? new ORVTiersReportAssistantFormPanel(this) : nullptr;
}

// Built like the category panel, with the same entry numbers taken from the third-party list.
ORVTiersReportAssistantFormPanel::ORVTiersReportAssistantFormPanel(ORVTiersReportAssistantForm* assistant)
    : ORVReportAssistantPanel(assistant, 36, kTiersAssistantTexts, assistant->GetParams().debut, assistant->GetParams().fin),
      mAssistant(assistant)
{
    // Must stay the mirror of what "Suite" stores, or reopening the assistant would show the
    // opposite choice.
    const bool pointage = assistant->GetParams().datePointage != 0;
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 20, 17, CPString(kTiersAssistantTexts, 7));
    mDateOperation = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20, CPString(kTiersAssistantTexts, 8),
                                                 kDateKindGroup, !pointage);
    mDatePointage = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20, CPString(kTiersAssistantTexts, 9),
                                                kDateKindGroup, pointage);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, CPString(kTiersAssistantTexts, 13));
    UpdateNextButton();
}

void ORVTiersReportAssistantFormPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // Same order as in the other panels: store, refresh the button, then let the base class act on
    // the click.
    if (IsNextButton(item)) {
        ORVTiersReportInfos& infos = mAssistant->GetParams();
        infos.debut = mDebut->GetDate();
        infos.fin = mFin->GetDate();
        infos.whichComptes = kAssistantComptes;
        infos.datePointage = mDatePointage->GetValue() != 0;
    }
    UpdateNextButton();
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Totals of VAT -----------------------------------------------------------------------------------

ORVTVAReportAssistantForm::ORVTVAReportAssistantForm(ORVUserPreferences* group,
                                                     CPDialogOwner_T<ORVTVAReportInfos>& owner, long id,
                                                     CPPlateformWindowOwnerSupervisor& supervisor)
    : ORVReportAssistantForm_T(group, owner, id, supervisor, CPString(kTVAAssistantTexts, 2))
{
    Start(true);
}

CPFormView* ORVTVAReportAssistantForm::GetPanel(short id)
{
    return id == 1 ? new ORVTVAReportAssistantFormPanel(this) : nullptr;
}

ORVTVAReportAssistantFormPanel::ORVTVAReportAssistantFormPanel(ORVTVAReportAssistantForm* assistant)
    : ORVReportAssistantPanel(assistant, 36, kTVAAssistantTexts, assistant->GetParams().debut,
                              assistant->GetParams().fin),
      mAssistant(assistant)
{
    // Here a set flag selects the first button, the VAT date, whereas in the category and
    // third-party panels it selects the second.
    const bool byDateTva = assistant->GetParams().sortByDateTva != 0;
    // The texts of the choice are entries 10 to 12 in this list, not 7 to 9 as in the category and
    // third-party lists.
    new CPAssistantFormStaticText(this, 2, 0, 20, 10, 20, 17, CPString(kTVAAssistantTexts, 10));
    mDateTva = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20, CPString(kTVAAssistantTexts, 11),
                                           kDateKindGroup, byDateTva);
    mDateOperation = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20, CPString(kTVAAssistantTexts, 12),
                                                 kDateKindGroup, !byDateTva);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, CPString(kTVAAssistantTexts, 13));
    UpdateNextButton();
}

void ORVTVAReportAssistantFormPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    if (IsNextButton(item)) {
        ORVTVAReportInfos& infos = mAssistant->GetParams();
        infos.debut = mDebut->GetDate();
        infos.fin = mFin->GetDate();
        infos.whichComptes = kAssistantComptes;
        // The VAT date button is the one read, matching the flag's meaning; with the operation
        // date selected this stores false.
        infos.sortByDateTva = mDateTva->GetValue() != 0;
    }
    UpdateNextButton();
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Entry points ------------------------------------------------------------------------------------

void DisplayHonorairesReportAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVHonorairesReportInfos>& owner,
                                          long id, CPPlateformWindowOwnerSupervisor& supervisor)
{
    // The pointer is dropped on purpose: the constructor starts the assistant, which later deletes
    // itself. The group, owner and supervisor are passed on without being owned, so they must
    // outlive it.
    new ORVHonorairesReportAssistantForm(&group, owner, id, supervisor);
}

void DisplayCategoriesReportAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVCategoriesReportInfos>& owner,
                                          long id, CPPlateformWindowOwnerSupervisor& supervisor)
{
    new ORVCategoriesReportAssistantForm(&group, owner, id, supervisor);
}

void DisplayTiersReportAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVTiersReportInfos>& owner, long id,
                                     CPPlateformWindowOwnerSupervisor& supervisor)
{
    new ORVTiersReportAssistantForm(&group, owner, id, supervisor);
}

void DisplayTVAReportAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVTVAReportInfos>& owner, long id,
                                   CPPlateformWindowOwnerSupervisor& supervisor)
{
    new ORVTVAReportAssistantForm(&group, owner, id, supervisor);
}
