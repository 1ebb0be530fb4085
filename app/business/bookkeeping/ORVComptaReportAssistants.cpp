/*
 * Asks in two panels for the settings of three printed accounting reports and hands them back to
 * the caller. One copy of the settings, mParams, is read from the group when an assistant is
 * built; both panels work on it by pointer, so the period's first day in that copy picks the
 * opening-entries file of step two. The base form carries the order of the steps and the quitting,
 * while the derived forms give the title and the panels and start themselves.
 */
#include "app/business/bookkeeping/ORVComptaReportAssistants.h"

#include <string_view>

#include "app/business/bookkeeping/ORVComptaInfosPanels.h"
#include "app/business/bookkeeping/ORVEcrituresComptablesAssistants.h"
#include "app/group/business/ORVUserDocuments.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

// String lists of the three reports. The panel code reads the entry numbers below from whichever
// list it is given, so an entry must keep the same position in 647, 648 and 649.
constexpr short kJournauxTexts = 647;
constexpr short kGrandLivreTexts = 648;
constexpr short kBalanceTexts = 649;
enum : short {
    kReportWindowTitle = 1,
    kReportPanelTitle = 2,
    kANouveauxComment = 18,
    kANouveauxQuestion = 19,
    kFromOperationsText = 20,
    kFromFileText = 21,
    kModifierText = 22,
    kModifierButton = 23,
    kMontrerText = 24,
    kMontrerButton = 25,
};

constexpr unsigned int kANTextType = 'TEXT';
constexpr unsigned int kANTextCreator = 'ttxt';
constexpr short kANMethodGroup = 1;

// The opening-entries file as it is first made: its header line, Mac Roman.
void WriteANouveauxHeader(const CPFileSpec& file)
{
    // Creation stands outside the try block: when it fails, nothing has been made here that would
    // need deleting.
    CPFileStream(file).Create(kANTextCreator, kANTextType, false, false);
    try {
        CPFileStream stream(file);
        stream.Open(kCPWriteAccess);
        CPTabCrStream text(&stream, true);
        text.WriteField(std::string_view("Compte"), false);
        text.WriteField(std::string_view("Libell\x8E"), false);
        // The literal is split after the escape because b is a hexadecimal digit: in one piece,
        // \x8E would take it in as part of the same character. The d in the next field needs the
        // same split.
        text.WriteField(std::string_view("D\x8E" "bit"), false);
        text.WriteField(std::string_view("Cr\x8E" "dit"), true);
        // Closed inside the try block, so that an error raised on closing also leads to the
        // deletion below.
        stream.Close();
    } catch (...) {
        // A file left short would never be made again.
        try {
            // An error while deleting is swallowed, so that the throw below still passes on the
            // first one.
            CPFileStream(file).Delete();
        } catch (...) {
        }
        throw;
    }
}

}  // namespace

// The assistants ----------------------------------------------------------------------------------

ORVComptaReportAssistantForm::ORVComptaReportAssistantForm(ORVUserPreferences* group,
                                                           CPDialogOwner_T<ORVExportComptableInfos>& owner, long id,
                                                           CPPlateformWindowOwnerSupervisor& supervisor,
                                                           const unsigned char* title)
    : CPAssistantForm(supervisor, title), CPDialogOwned_T<ORVExportComptableInfos>(owner, id), mPreferences(group)
{
    // Read fills the assistant's own copy, and Check runs before a panel is built on it. What the
    // panels change stays in this copy until the owner receives it.
    ORVGroupPreferenceBlocksOf(*group).Read(&mParams);
    mParams.Check();
}

// The members are handed to the stack object before the base class quits, and its destructor runs
// after that call. Nothing that reads a member may be added after the base call, as the assistant
// may be gone by then.
void ORVComptaReportAssistantForm::DoQuit(bool ok)
{
    // Told as the stack object goes, once the assistant has quit.
    CPDialogOwnedStackReturn_T<ORVExportComptableInfos> back(mOwner, mParams, mID, ok);
    CPAssistantForm::DoQuit(ok);
}

bool ORVComptaReportAssistantForm::GetNextPanel(short& id)
{
    // After step 2 the answer is still true, with -1 as the id for the end; false means that the
    // number is no step of this assistant, and id is left as it was.
    switch (id) {
        case 1: id = 2; return true;
        case 2: id = -1; return true;
        default: return false;
    }
}

bool ORVComptaReportAssistantForm::GetPreviousPanel(short& id)
{
    if (id != 2)
        return false;
    id = 1;
    return true;
}

// The reports take their members as the group's entries export does.
short ORVComptaReportAssistantForm::GetNbOfComptes(ORVUserPreferences& group, ORVExportComptableInfos& infos)
{
    // Counting goes through the entries export, as GetNthCompte does, so that the count and the
    // accounts reached by number follow one rule; redirecting one of them alone could make them
    // disagree.
    return ORVUserExportEcrituresComptablesAssistantForm::GetNbOfComptes(group, infos);
}

bool ORVComptaReportAssistantForm::GetNthCompte(ORVUserPreferences& group, ORVExportComptableInfos& infos, short n,
                                                ORVCompte** compte)
{
    return ORVUserExportEcrituresComptablesAssistantForm::GetNthCompte(group, infos, n, compte);
}

ORVUserJournauxComptablesAssistantForm::ORVUserJournauxComptablesAssistantForm(
    ORVUserPreferences* group, CPDialogOwner_T<ORVExportComptableInfos>& owner, long id,
    CPPlateformWindowOwnerSupervisor& supervisor)
    : ORVComptaReportAssistantForm(group, owner, id, supervisor, CPString(kJournauxTexts, kReportWindowTitle))
{
    // Started from the derived constructor: while a base constructor runs, a virtual call would
    // not reach this class's GetPanel.
    Start(true);
}

// Builds a new panel at each call and gives it to the caller. Both panels share mParams, so the
// answers outlast them; another id gives null.
CPFormView* ORVUserJournauxComptablesAssistantForm::GetPanel(short id)
{
    switch (id) {
        case 1: return new ORVUserJournauxComptablesInfosPanel(mPreferences, this, &mParams);
        case 2: return new ORVUserJournauxComptablesANouveauxPanel(mPreferences, this, &mParams);
        default: return nullptr;
    }
}

ORVUserGrandLivreAssistantForm::ORVUserGrandLivreAssistantForm(ORVUserPreferences* group,
                                                               CPDialogOwner_T<ORVExportComptableInfos>& owner,
                                                               long id, CPPlateformWindowOwnerSupervisor& supervisor)
    : ORVComptaReportAssistantForm(group, owner, id, supervisor, CPString(kGrandLivreTexts, kReportWindowTitle))
{
    Start(true);
}

CPFormView* ORVUserGrandLivreAssistantForm::GetPanel(short id)
{
    switch (id) {
        case 1: return new ORVUserGrandLivreInfosPanel(mPreferences, this, &mParams);
        case 2: return new ORVUserGrandLivreANouveauxPanel(mPreferences, this, &mParams);
        default: return nullptr;
    }
}

ORVUserBalanceAssistantForm::ORVUserBalanceAssistantForm(ORVUserPreferences* group,
                                                         CPDialogOwner_T<ORVExportComptableInfos>& owner, long id,
                                                         CPPlateformWindowOwnerSupervisor& supervisor)
    : ORVComptaReportAssistantForm(group, owner, id, supervisor, CPString(kBalanceTexts, kReportWindowTitle))
{
    Start(true);
}

CPFormView* ORVUserBalanceAssistantForm::GetPanel(short id)
{
    switch (id) {
        case 1: return new ORVUserBalanceInfosPanel(mPreferences, this, &mParams);
        case 2: return new ORVUserBalanceANouveauxPanel(mPreferences, this, &mParams);
        default: return nullptr;
    }
}

// The opening-entries step --------------------------------------------------------------------

ORVComptaANouveauxPanel::ORVComptaANouveauxPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                                                 ORVExportComptableInfos* infos, short list, short commentHeight)
    : CPAssistantFormPanel(assistant, commentHeight), mPreferences(preferences), mInfos(infos)
{
    SetTitle(CPString(list, kReportPanelTitle));
    SetComment(CPString(list, kANouveauxComment));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 17, CPString(list, kANouveauxQuestion));
    // The button lit at first follows the kept method: 0 lights this one and 1 the next. With
    // another value neither is lit, and moving on from the panel would then store 0.
    mOperations = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 5, 20, CPString(list, kFromOperationsText),
                                              kANMethodGroup, infos->aNouveaux == 0);
    mFichier = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 5, 20, CPString(list, kFromFileText), kANMethodGroup,
                                           infos->aNouveaux == 1);
    new CPAssistantFormStaticText(this, 2, 20, 0, 10, 15, 17, CPString(list, kModifierText));
    mModifier = new CPAssistantFormButton(this, 1, 0, 140, 10, 10, 24, CPString(list, kModifierButton));
    new CPAssistantFormStaticText(this, 2, 20, 0, 10, 15, 17, CPString(list, kMontrerText));
    mMontrer = new CPAssistantFormButton(this, 1, 0, 140, 10, 10, 24, CPString(list, kMontrerButton));
}

bool ORVComptaANouveauxPanel::GetFile(CPFileSpec* file)
{
    // The file depends on the period's first day, read at the moment of the click: if that day has
    // changed since, another file is meant.
    if (!ORVUserDocuments(*mPreferences).GetANouveauxFile(mInfos->exportFrom, file))
        return false;
    // An existing file is left alone, since it may hold lines the user typed; writing the header
    // again would lose them.
    if (!CPIsFile(*file)) {
        try {
            WriteANouveauxHeader(*file);
        } catch (...) {
            CPReportCurrentException();
            return false;
        }
    }
    return CPIsFile(*file);
}

void ORVComptaANouveauxPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // Worked out at each event, whatever its source, so that the two file buttons follow the radio
    // buttons without a handler of their own.
    const bool fromFile = mFichier->GetValue() != 0;
    mModifier->SetEnabled(fromFile);
    mMontrer->SetEnabled(fromFile);
    const bool modifier = item == static_cast<CPFormViewItem*>(mModifier);
    const bool montrer = item == static_cast<CPFormViewItem*>(mMontrer);
    if (!modifier && !montrer) {
        // The method is stored before the base class handles the event, because that handling may
        // end the assistant and send the settings back. Leaving the step in another way keeps the
        // earlier value.
        if (item && item->GetID() == kCPAssistantNextItem)
            mInfos->aNouveaux = fromFile ? 1 : 0;
        CPAssistantFormPanel::HandleItemEvent(form, item, event);
        return;
    }
    CPFileSpec file;
    if (GetFile(&file)) {
        if (modifier)
            CPOpenFile(file);
        else
            CPShowFile(file);
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

ORVUserJournauxComptablesANouveauxPanel::ORVUserJournauxComptablesANouveauxPanel(ORVUserPreferences* preferences,
                                                                                 CPAssistantForm* assistant,
                                                                                 ORVExportComptableInfos* infos)
    : ORVComptaANouveauxPanel(preferences, assistant, infos, kJournauxTexts, 18)
{
}

ORVUserGrandLivreANouveauxPanel::ORVUserGrandLivreANouveauxPanel(ORVUserPreferences* preferences,
                                                                 CPAssistantForm* assistant,
                                                                 ORVExportComptableInfos* infos)
    : ORVComptaANouveauxPanel(preferences, assistant, infos, kGrandLivreTexts, 36)
{
}

ORVUserBalanceANouveauxPanel::ORVUserBalanceANouveauxPanel(ORVUserPreferences* preferences,
                                                           CPAssistantForm* assistant, ORVExportComptableInfos* infos)
    : ORVComptaANouveauxPanel(preferences, assistant, infos, kBalanceTexts, 36)
{
}

// Opening ---------------------------------------------------------------------------------------

void ORVDisplayUserJournauxComptablesAssistantForm(ORVUserPreferences& group,
                                                   CPDialogOwner_T<ORVExportComptableInfos>& owner, long id,
                                                   CPPlateformWindowOwnerSupervisor& supervisor)
{
    // The pointer is dropped because the constructor has already started the assistant; it keeps
    // the address of the group, which must therefore outlive it.
    new ORVUserJournauxComptablesAssistantForm(&group, owner, id, supervisor);
}

void ORVDisplayUserGrandLivreAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVExportComptableInfos>& owner,
                                           long id, CPPlateformWindowOwnerSupervisor& supervisor)
{
    new ORVUserGrandLivreAssistantForm(&group, owner, id, supervisor);
}

void ORVDisplayUserBalanceAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVExportComptableInfos>& owner,
                                        long id, CPPlateformWindowOwnerSupervisor& supervisor)
{
    new ORVUserBalanceAssistantForm(&group, owner, id, supervisor);
}
