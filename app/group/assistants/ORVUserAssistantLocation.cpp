#include "app/group/assistants/ORVUserAssistantLocation.h"

#include "app/application/ORVContainerMessages.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"

#include <string>

namespace {

constexpr short kLocationTexts = 423;
constexpr short kLocationFolderPrompt = 27;
constexpr short kLocationDefaultFolderName = 28;
constexpr unsigned int kLocationGroupFileType = 'SOC3';
constexpr short kLocationPlaceGroup = 1;

}  // namespace

ORVAssistantText::ORVAssistantText(const char* utf8)
{
    CPUtf8ToPString(utf8, mText);
}

ORVUserAssistantLocation::ORVUserAssistantLocation(CPAssistantFormPanel* panel, const unsigned char* subFolder,
                                                   const unsigned char* groupName, bool documents)
    : mPanel(panel)
{
    CPStrCopy(subFolder, mSubFolder);
    new CPAssistantFormStaticText(
        panel, 2, 0, 0, 10, 20, 36,
        ORVAssistantText("Veuillez indiquer à quel endroit et sous quel nom créer le dossier des comptes :"));
    // The system's documents folder by its own name: a home may give it
    // another than "Documents".
    unsigned char documentsName[256] = {0};
    CPFileSpec documentsFolder;
    if (!CPGetDocumentsFolder(&documentsFolder) || !CPGetFileName(documentsFolder, documentsName, true) ||
        documentsName[0] == 0)
        CPUtf8ToPString("Documents", documentsName);
    CPString documentsTitle(ORVAssistantText("Dans le dossier ^1 de ^2"));
    CPStrInsertVar(documentsTitle, 1, mSubFolder);
    CPStrInsertVar(documentsTitle, 2, documentsName);
    mDocuments =
        new CPAssistantFormRadioBtn(panel, 2, 10, 0, 10, 10, 20, documentsTitle, kLocationPlaceGroup, documents);
    new CPAssistantFormStaticText(panel, 2, 35, 100, 10, 10, 18, ORVAssistantText("Nom du dossier"));
    mName = new CPAssistantFormEditText(panel, 3, 150, 220, 12, 1, 22, groupName, false);
    mOther = new CPAssistantFormRadioBtn(panel, 2, 10, 0, 10, 10, 20, ORVAssistantText("À un autre endroit…"),
                                         kLocationPlaceGroup, !documents);
    new CPAssistantFormStaticText(
        panel, 2, 0, 0, 10, 20, 36,
        ORVAssistantText("Attention : notez bien l'endroit où vous avez choisi de créer vos comptes."));
}

bool ORVUserAssistantLocation::HandleItemEvent(CPFormViewItem* item, unsigned char* groupName, CPFileSpec& place)
{
    const unsigned int id = item ? item->GetID() : 0;
    if (id != 0 && id == mOther->GetID()) {
        if (mOther->GetValue() != 0)
            ChooseOtherPlace(place);
    } else if (id == kCPAssistantNextItem) {
        CPString typed(mName->GetText().c_str(), 255);
        CPStrCopy(typed, groupName);
        if (mDocuments->GetValue() != 0 && !PlaceInDocuments(groupName, place))
            return false;
    }
    mPanel->SetButtonState(kCPAssistantNextItem, mOther->GetValue() != 0 || !mName->GetText().empty());
    return true;
}

void ORVUserAssistantLocation::ChooseOtherPlace(CPFileSpec& place)
{
    CPString prompt(kLocationTexts, kLocationFolderPrompt);
    CPString name(kLocationTexts, kLocationDefaultFolderName);
    CPFileSpec chosen;
    bool replace = false;
    if (CPStandardSaveFile(prompt, name, nullptr, kLocationGroupFileType, &chosen, &replace,
                           mPanel->GetAssistant()->GetWindow())) {
        place = chosen;
    } else {
        mDocuments->SetValue(1);
    }
}

bool ORVUserAssistantLocation::PlaceInDocuments(const unsigned char* groupName, CPFileSpec& place)
{
    CPFileSpec documents;
    CPFileSpec professional;
    CPFileSpec folder;
    // The system's documents folder is made when a new home lacks it.
    const bool documentsMade = CPGetDocumentsFolder(&documents, true);
    if (!documentsMade || !CPMakeDirectory(documents, mSubFolder, &professional)) {
        // What an earlier run left in the place is never used: the
        // creation replaces whatever lies there.
        place = CPFileSpec();
        if (documentsMade)
            CPGetSubDirectory(documents, mSubFolder, &professional);
        ORVAlertCannotMakeFolder(documentsMade ? professional : documents);
        return false;
    }
    CPGetSubDirectory(professional, groupName, &folder);
    // A file of that name would be replaced as a folder would: both are
    // refused.
    if (CPIsFolder(folder) || CPIsFile(folder)) {
        CPString message(ORVAssistantText("Un dossier portant le nom ^1 existe déjà !"));
        CPStrInsertVar(message, 1, groupName);
        CPAlertDialog(message);
        return false;
    }
    place = folder;
    return true;
}
