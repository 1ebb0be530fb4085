#include "app/group/assistants/ORVUserImportComptesAssistant.h"

#include "app/application/ORVContainer.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kImportNewComptesTexts = 423;
constexpr short kImportTitle = 1;
constexpr short kImportGroupTitle = 22;
constexpr short kImportGroupComment = 23;
constexpr short kImportDefaultGroupName = 28;

constexpr short kImportTexts = 424;
constexpr short kImportWelcomeTitle = 2;
constexpr short kImportWelcomeComment = 3;
constexpr short kImportChooseFormat = 4;
constexpr short kImportQIFChoice = 5;
constexpr short kImportXMDChoice = 6;
constexpr short kImportGoOn = 7;
constexpr short kImportQIFTitle = 8;
constexpr short kImportQIFComment = 9;
constexpr short kImportNotQIF = 10;
constexpr short kImportXMDTitle = 11;
constexpr short kImportXMDComment = 12;
constexpr short kImportNotXMD = 13;

constexpr short kImportWelcomeCommentHeight = 54;
constexpr short kImportCommentHeight = 36;
constexpr short kImportXMDCommentHeight = 54;
constexpr short kImportFormatGroup = 1;

using ImportForm = ORVUserImportComptesAssistantForm;

}  // namespace

std::int32_t ORVUserImportComptesAssistantForm::sImportFileFormat = ORVUserImportComptesAssistantForm::kQIFFormat;
bool ORVUserImportComptesAssistantForm::sDefaultFolder = true;
CPFileSpec ORVUserImportComptesAssistantForm::sImportFileSpec;
unsigned char ORVUserImportComptesAssistantForm::sGroupName[256];
CPFileSpec ORVUserImportComptesAssistantForm::sGroupFileSpec;

ORVUserImportComptesAssistantForm::ORVUserImportComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kImportNewComptesTexts, kImportTitle))
{
    CPStrClear(sGroupName);
    Start(true);
}

void ORVUserImportComptesAssistantForm::ResetStaticsForTesting()
{
    sImportFileFormat = kQIFFormat;
    sDefaultFolder = true;
    sImportFileSpec = CPFileSpec();
    CPStrClear(sGroupName);
    sGroupFileSpec = CPFileSpec();
}

CPFormView* ORVUserImportComptesAssistantForm::GetPanel(short id)
{
    switch (id) {
        case kWelcomePanel: return new ORVUserImportComptesAssistantWelcomePanel(this);
        case kQIFPanel: return new ORVUserImportComptesAssistantImportQIFPanel(this);
        case kXMDPanel: return new ORVUserImportComptesAssistantImportXMDPanel(this);
        case kGroupPanel: return new ORVUserImportComptesAssistantGroupPanel(this);
        default: return nullptr;
    }
}

bool ORVUserImportComptesAssistantForm::GetNextPanel(short& id)
{
    switch (id) {
        case kWelcomePanel: id = sImportFileFormat == kXMDFormat ? kXMDPanel : kQIFPanel; return true;
        case kQIFPanel:
        case kXMDPanel: id = kGroupPanel; return true;
        case kGroupPanel: id = -1; return true;
        default: return false;
    }
}

bool ORVUserImportComptesAssistantForm::GetPreviousPanel(short& id)
{
    switch (id) {
        case kQIFPanel:
        case kXMDPanel: id = kWelcomePanel; return true;
        case kGroupPanel: id = sImportFileFormat == kXMDFormat ? kXMDPanel : kQIFPanel; return true;
        default: return false;
    }
}

void ORVUserImportComptesAssistantForm::DoQuit(bool finished)
{
    // The form may be gone after this: only the statics are used.
    CPAssistantForm::DoQuit(finished);
    if (!finished || !gContainer)
        return;
    CPFileSpec file = sImportFileSpec;
    CPFileSpec place = sGroupFileSpec;
    if (sImportFileFormat == kQIFFormat)
        gContainer->DoImportNewComptes(file, place);
    else if (sImportFileFormat == kXMDFormat)
        gContainer->DoImportXMDFile(file, place);
}

// Welcome ---------------------------------------------------------------------------------------

ORVUserImportComptesAssistantWelcomePanel::ORVUserImportComptesAssistantWelcomePanel(
    ORVUserImportComptesAssistantForm* form)
    : CPAssistantFormPanel(form, kImportWelcomeCommentHeight)
{
    SetTitle(CPString(kImportTexts, kImportWelcomeTitle));
    SetComment(CPString(kImportTexts, kImportWelcomeComment));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 18, CPString(kImportTexts, kImportChooseFormat));
    mQIF = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20, CPString(kImportTexts, kImportQIFChoice),
                                       kImportFormatGroup, ImportForm::sImportFileFormat == ImportForm::kQIFFormat);
    mXMD = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 2, 20, CPString(kImportTexts, kImportXMDChoice),
                                       kImportFormatGroup, ImportForm::sImportFileFormat == ImportForm::kXMDFormat);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, CPString(kImportTexts, kImportGoOn));
}

void ORVUserImportComptesAssistantWelcomePanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                                CPFormViewEvent event)
{
    if (item && item->GetID() == kCPAssistantNextItem) {
        if (mQIF->GetValue() != 0)
            ImportForm::sImportFileFormat = ImportForm::kQIFFormat;
        else if (mXMD->GetValue() != 0)
            ImportForm::sImportFileFormat = ImportForm::kXMDFormat;
    }
    SetButtonState(kCPAssistantNextItem, mQIF->GetValue() != 0 || mXMD->GetValue() != 0);
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// The file --------------------------------------------------------------------------------------

ORVUserImportComptesAssistantFilePanel::ORVUserImportComptesAssistantFilePanel(ORVUserImportComptesAssistantForm* form,
                                                                               short commentHeight, short title,
                                                                               short comment, const char* ending,
                                                                               short wrongEnding)
    : CPAssistantFormPanel(form, commentHeight), mEnding(ending), mWrongEnding(wrongEnding)
{
    SetTitle(CPString(kImportTexts, title));
    SetComment(CPString(kImportTexts, comment));
}

void ORVUserImportComptesAssistantFilePanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                             CPFormViewEvent event)
{
    if (item && item->GetID() == kCPAssistantNextItem && !ChooseFile())
        return;
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

bool ORVUserImportComptesAssistantFilePanel::ChooseFile()
{
    CPFileSpec chosen;
    if (!CPStandardOpenFile(nullptr, nullptr, nullptr, 0, false, nullptr, &chosen, GetAssistant()->GetWindow()))
        return false;
    if (!CPFileNameEndsWith(chosen, mEnding, false)) {
        CPAlertDialog(kImportTexts, mWrongEnding);
        return false;
    }
    ImportForm::sImportFileSpec = chosen;
    return true;
}

ORVUserImportComptesAssistantImportQIFPanel::ORVUserImportComptesAssistantImportQIFPanel(
    ORVUserImportComptesAssistantForm* form)
    : ORVUserImportComptesAssistantFilePanel(form, kImportCommentHeight, kImportQIFTitle, kImportQIFComment, ".qif",
                                             kImportNotQIF)
{
}

ORVUserImportComptesAssistantImportXMDPanel::ORVUserImportComptesAssistantImportXMDPanel(
    ORVUserImportComptesAssistantForm* form)
    : ORVUserImportComptesAssistantFilePanel(form, kImportXMDCommentHeight, kImportXMDTitle, kImportXMDComment, ".xmd",
                                             kImportNotXMD)
{
}

// The place -------------------------------------------------------------------------------------

ORVUserImportComptesAssistantGroupPanel::ORVUserImportComptesAssistantGroupPanel(
    ORVUserImportComptesAssistantForm* form)
    : CPAssistantFormPanel(form, kImportCommentHeight)
{
    SetTitle(CPString(kImportNewComptesTexts, kImportGroupTitle));
    SetComment(CPString(kImportNewComptesTexts, kImportGroupComment));
    if (ImportForm::sGroupName[0] == 0)
        CPStrGet(kImportNewComptesTexts, kImportDefaultGroupName, ImportForm::sGroupName);
    unsigned char subFolder[256];
    CPUtf8ToPString(kORVProfessionalFolderName, subFolder);
    mLocation =
        std::make_unique<ORVUserAssistantLocation>(this, subFolder, ImportForm::sGroupName, ImportForm::sDefaultFolder);
}

void ORVUserImportComptesAssistantGroupPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                              CPFormViewEvent event)
{
    if (mLocation && !mLocation->HandleItemEvent(item, ImportForm::sGroupName, ImportForm::sGroupFileSpec))
        return;
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

void ORVDisplayUserImportComptesAssistant(CPPlateformWindowOwnerSupervisor& supervisor)
{
    // It starts itself and deletes itself when it ends.
    new ORVUserImportComptesAssistantForm(supervisor);
}
