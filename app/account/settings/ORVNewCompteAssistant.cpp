/*
 * Leads the user through the creation of an account: empty, empty with a setup assistant to
 * follow, from a model file, or copied from another account. The form holds the choices its panels
 * share (kind, target, model, copy options), and the kind picked in step 1 decides which panels
 * come next. Panels store their choices in the form before passing an event to their base class,
 * because later panels and the routing read them there. Nothing is created until DoQuit hands
 * copies of these choices to ORVCallNewCompteAssistant, which makes or copies the file, adds it to
 * the group if asked, and opens or fills it.
 */
#include "app/account/settings/ORVNewCompteAssistant.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteCommands.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPWindow.h"

#include <memory>
#include <string>

namespace {

constexpr short kNewCompteTitles = 423;
constexpr short kNewCompteTitle = 1;
constexpr short kNewCompteTexts = 435;
constexpr short kNewCompteFileNames = 359;
constexpr short kNewCompteFileName = 27;
constexpr short kNewComptePanelTitles = 407;
constexpr short kNewCompteSavePrompt = 3;
// Filters the models folder and the file dialogs, so the popup and "Autre..." offer the same type
// of file.
constexpr unsigned int kNewCompteFileType = 'CPT3';
constexpr short kNewCompteKindGroup = 1;
constexpr short kNewComptePlaceGroup = 1;

// A literal of the assistant (UTF-8) as a length-prefixed Mac Roman text.
CPString NewCompteText(const char* utf8)
{
    unsigned char text[256];
    return CPString(CPUtf8ToPString(utf8, text));
}

// The file's name with its extension.
CPString NameOf(const CPFileSpec& file)
{
    // Starts as an empty string, which is the answer if CPGetFileName writes nothing.
    unsigned char name[256] = {0};
    CPGetFileName(file, name, true);
    return CPString(name);
}

// Whether `folder` holds a file or folder of that name, its letters' case
// aside: two member files told apart by case alone would be taken for one
// on most disks a group is copied to.
bool NameTaken(const CPFileSpec& folder, const unsigned char* name)
{
    CPFileSpec exact;
    // The direct lookup settles an exact match without reading the folder; the listing below is
    // for names that differ in case.
    if (CPGetSubFile(folder, name, &exact) && (CPIsFile(exact) || CPIsFolder(exact)))
        return true;
    CPFileSpecArray items;
    // When the folder cannot be listed, the answer rests on the exact lookup alone.
    if (!CPGetDirectoryItems(folder, &items, true, false))
        return false;
    // Equal sort keys mean the same name with case ignored: "compte" is taken if "Compte" is
    // there.
    const std::string wanted = CPStrSortKey(name, CPStrStrength::IgnoreCase);
    unsigned char itemName[256];
    for (const CPFileSpec& item : items)
        if (CPGetFileName(item, itemName, true) && CPStrSortKey(itemName, CPStrStrength::IgnoreCase) == wanted)
            return true;
    return false;
}

// "Un fichier portant le nom ^1 existe déjà !" with the name.
void AlertFileExists(const unsigned char* name)
{
    CPString message(NewCompteText("Un fichier portant le nom ^1 existe déjà !"));
    CPStrInsertVar(message, 1, name);
    CPAlertDialog(message);
}

// A step of the creation; reports what it throws through the container's
// error report and answers false.
template <class Step>
bool ReportedStep(Step&& step)
{
    // A plain false from the step passes through without a report, so a step that fails without
    // throwing has to show its own alert, as AddToGroup does.
    try {
        return step();
    } catch (...) {
        ORVReportContainerException(kCPFrameworkErrorList, kCPGenericErrorMessage, true);
        return false;
    }
}

// Adds to the group document that is current at the time of the call; no current group, or a 0
// from AddCompte, counts as failure.
bool AddToGroup(CPFileSpec& file)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (!group || group->AddCompte(file, 0) == 0) {
        CPAlertDialog(kCPFrameworkErrorList, kCPGenericErrorMessage);
        return false;
    }
    return true;
}

}  // namespace

// The form ------------------------------------------------------------------------------------

ORVNewCompteAssistantForm::ORVNewCompteAssistantForm(ORVUserDocumentInterface& group,
                                                     CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kNewCompteTitles, kNewCompteTitle)), mGroup(&group)
{
    // A bare name without a folder: it fills the name field of the place panels, and
    // ORVCallNewCompteAssistant refuses it if no folder has been joined to it by then. Set before
    // Start so that panels find it.
    mTarget = CPFileSpec(std::filesystem::u8path("Compte chèque"));
    Start(true);
}

// Builds a new panel from the form's present choices. The copy panels write the name of
// options.compteFileSpec into their texts, so they must be built after step 1 has stored that
// file. An unknown id gives nullptr.
CPFormView* ORVNewCompteAssistantForm::GetPanel(short id)
{
    switch (id) {
        case kWelcomePanel: return new ORVUserNewCompteAssistantWelcomePanel(this);
        case kStep1Panel: return new ORVUserNewCompteAssistantNewStep1Panel(this);
        case kEmptyPanel: return new ORVUserNewCompteAssistantNewEmptyStep2Panel(this);
        case kSetupPanel: return new ORVUserNewCompteAssistantNewSetupStep2Panel(this);
        case kModelPanel: return new ORVUserNewCompteAssistantNewModelStep2Panel(this);
        case kCopyChoicesPanel: return new ORVUserNewCompteAssistantNewCopyStep2Panel(this);
        case kCopyPlacePanel: return new ORVUserNewCompteAssistantNewCopyStep3Panel(this);
        default: return nullptr;
    }
}

// Replaces `id` with the panel that follows; -1 marks the end of the path, and false means an
// unknown panel or kind. For a copy, the path is kStep1Panel, kCopyChoicesPanel, kCopyPlacePanel,
// then -1.
bool ORVNewCompteAssistantForm::GetNextPanel(short& id)
{
    switch (id) {
        case kWelcomePanel: id = kStep1Panel; return true;
        case kStep1Panel:
            switch (mKind) {
                case kEmpty: id = kEmptyPanel; return true;
                case kEmptyWithSetup: id = kSetupPanel; return true;
                case kFromModel: id = kModelPanel; return true;
                case kFromCompte: id = kCopyChoicesPanel; return true;
                default: return false;
            }
        case kCopyChoicesPanel: id = kCopyPlacePanel; return true;
        case kEmptyPanel:
        case kSetupPanel:
        case kModelPanel:
        case kCopyPlacePanel: id = -1; return true;
        default: return false;
    }
}

// The same paths backwards. The kind is not needed here, since a panel has one predecessor
// whatever was chosen; the welcome panel has none and gives false.
bool ORVNewCompteAssistantForm::GetPreviousPanel(short& id)
{
    switch (id) {
        case kStep1Panel: id = kWelcomePanel; return true;
        case kEmptyPanel:
        case kSetupPanel:
        case kModelPanel:
        case kCopyChoicesPanel: id = kStep1Panel; return true;
        case kCopyPlacePanel: id = kCopyChoicesPanel; return true;
        default: return false;
    }
}

// Copies the choices, lets the base quit, then creates the account from the copies. When the
// assistant was not finished, nothing is created.
void ORVNewCompteAssistantForm::DoQuit(bool finished)
{
    // Nothing of the assistant is touched once the base has quit.
    short kind = mKind;
    CPFileSpec target = mTarget;
    CPFileSpec model = mModel;
    ORVCopyCompteOptions options = mOptions;
    const bool addToGroup = mAddToGroup;
    CPAssistantForm::DoQuit(finished);
    if (!finished)
        return;
    ORVCompte* made = nullptr;
    // `made` stays null for an account made from a model, even on success, so both results are
    // tested before a window is brought forward.
    if (ORVCallNewCompteAssistant(kind, target, model, options, addToGroup, &made) && made)
        made->BringToFront();
}

// Welcome ---------------------------------------------------------------------------------------

ORVUserNewCompteAssistantWelcomePanel::ORVUserNewCompteAssistantWelcomePanel(ORVNewCompteAssistantForm* form)
    : CPAssistantFormPanel(form, 54)
{
    SetTitle(CPString(kNewCompteTexts, 2));
    SetComment(CPString(kNewCompteTexts, 3));
}

// Step 1: the kind --------------------------------------------------------------------------------

ORVUserNewCompteAssistantNewStep1Panel::ORVUserNewCompteAssistantNewStep1Panel(ORVNewCompteAssistantForm* form)
    : CPAssistantFormPanel(form, 54), mForm(form)
{
    SetTitle(CPString(kNewCompteTexts, 4));
    SetComment(CPString(kNewCompteTexts, 5));
    using Form = ORVNewCompteAssistantForm;
    // The buttons start from the form's kind, so a panel built again shows the earlier choice.
    mKinds[0] = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 15, 20, CPString(kNewCompteTexts, 6),
                                            kNewCompteKindGroup, form->mKind == Form::kEmpty);
    mKinds[1] = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 10, 20, CPString(kNewCompteTexts, 7),
                                            kNewCompteKindGroup, form->mKind == Form::kEmptyWithSetup);
    mKinds[2] = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 10, 20, CPString(kNewCompteTexts, 8),
                                            kNewCompteKindGroup, form->mKind == Form::kFromModel);
    mModelPopUp = new CPAssistantFormPopUp(this, 1, 0, 200, 10, 5, 24);
    mKinds[3] = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 10, 20, CPString(kNewCompteTexts, 9),
                                            kNewCompteKindGroup, form->mKind == Form::kFromCompte);
    mComptePopUp = new CPAssistantFormPopUp(this, 1, 0, 200, 10, 5, 24);
    FillModels();
    FillComptes();
}

// Menu item n stands for mModels[n - 1], so the file and its menu item must be added together.
// Without a container or a models folder, both stay empty.
void ORVUserNewCompteAssistantNewStep1Panel::FillModels()
{
    CPFileSpec folder;
    if (gContainer && gContainer->GetModelsFolder(kModelsComptes, &folder)) {
        CPFileSpec item;
        bool isFolder = false;
        // Items are numbered from 1, and the first number that fails ends the loop. Folders,
        // hidden files and other file types are passed over.
        for (long n = 1; CPGetNthDirectoryItem(folder, n, &item, &isFolder); ++n) {
            if (isFolder || !CPFileIsVisible(item) || CPGetFileType(item) != kNewCompteFileType)
                continue;
            mModels.push_back(item);
            mModelPopUp->AppendMenuItem(NameOf(item));
        }
    }
    mModelPopUp->SetValue(1);
    // A model chosen earlier is chosen again.
    const CPString chosen = NameOf(mForm->mModel);
    for (short n = 1; n <= mModelPopUp->GetNbOfMenuItems(); ++n)
        if (CPStrEqual(NameOf(mModels[n - 1]), chosen, true)) {
            mModelPopUp->SetValue(n);
            break;
        }
}

// Entries whose file cannot be had are skipped, so a menu position can differ from the account's
// number in the group; use mComptes to get from the menu to the file.
void ORVUserNewCompteAssistantNewStep1Panel::FillComptes()
{
    ORVUserDocumentInterface& group = mForm->GetGroup();
    const short count = group.GetNbOfComptes();
    for (short n = 1; n <= count; ++n) {
        CPFileSpec file;
        if (!group.GetNthCompte(n, &file, false))
            continue;
        mComptes.push_back(file);
        mComptePopUp->AppendMenuItem(NameOf(file));
        // Keeps the position that "Autre..." will take after the last account: with three accounts
        // listed, it is item 4.
        mOtherIndex = static_cast<short>(mComptePopUp->GetNbOfMenuItems() + 1);
    }
    mComptePopUp->AppendMenuItem(NewCompteText("Autre..."));
    mComptePopUp->SetValue(1);
}

// Asks for an account outside the group. A chosen file gives its name to the last menu item and is
// remembered. If the user cancels, a file picked earlier stays; without one, the popup goes back
// to its previous item.
void ORVUserNewCompteAssistantNewStep1Panel::ChooseOtherCompte()
{
    unsigned int types[] = {kNewCompteFileType};
    CPString prompt(NewCompteText("Veuillez indiquer le compte"));
    CPFileSpec chosen;
    if (CPStandardChooseFile(prompt, nullptr, types, 1, false, nullptr, &chosen, GetAssistant()->GetWindow())) {
        mOtherCompte = chosen;
        CPString title(NewCompteText("Autre : ^1"));
        CPStrInsertVar(title, 1, NameOf(chosen));
        mComptePopUp->SetItem(mOtherIndex, title);
        mOtherChosen = true;
    } else if (!mOtherChosen) {
        mComptePopUp->SetValue(mLastCompteValue);
        mComptePopUp->SetItem(mOtherIndex, NewCompteText("Autre..."));
    }
}

void ORVUserNewCompteAssistantNewStep1Panel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                            CPFormViewEvent event)
{
    // The kind is the button's position plus one, so the form's kinds must stay numbered 1 to 4 in
    // the order of the buttons.
    for (short kind = 1; kind <= 4; ++kind)
        if (mKinds[kind - 1]->GetValue() != 0)
            mForm->mKind = kind;

    // Using a popup also selects the radio button it belongs to, and the kind has to follow
    // because the loop above read the buttons before this change.
    if (item && item == static_cast<CPFormViewItem*>(mModelPopUp)) {
        if (mKinds[2]->GetValue() == 0) {
            mKinds[2]->SetValue(1);
            mForm->mKind = ORVNewCompteAssistantForm::kFromModel;
        }
    } else if (item && item == static_cast<CPFormViewItem*>(mComptePopUp)) {
        if (mKinds[3]->GetValue() == 0) {
            mKinds[3]->SetValue(1);
            mForm->mKind = ORVNewCompteAssistantForm::kFromCompte;
        }
        if (event == kCPFormEventValueChanged && mComptePopUp->GetValue() == mOtherIndex)
            ChooseOtherCompte();
        // Recorded after ChooseOtherCompte, which needs the former value to go back to. Going from
        // item 2 to "Autre..." and cancelling returns to 2; recorded earlier, it would return to
        // "Autre..." itself.
        mLastCompteValue = static_cast<short>(mComptePopUp->GetValue());
    } else if (item && item->GetID() == kCPAssistantNextItem) {
        // The bounds leave the form's model alone when the list is empty.
        const int model = mModelPopUp->GetValue();
        if (model >= 1 && model <= static_cast<int>(mModels.size()))
            mForm->mModel = mModels[model - 1];
        if (mForm->mKind == ORVNewCompteAssistantForm::kFromCompte) {
            const int compte = mComptePopUp->GetValue();
            if (compte == mOtherIndex)
                mForm->mOptions.compteFileSpec = mOtherCompte;
            else if (compte >= 1 && compte <= static_cast<int>(mComptes.size()))
                mForm->mOptions.compteFileSpec = mComptes[compte - 1];
        }
    }
    // Next is closed in one case: a copy is asked for, "Autre..." is selected and no file has been
    // picked for it.
    SetButtonState(kCPAssistantNextItem,
                   !(mKinds[3]->GetValue() != 0 && mComptePopUp->GetValue() >= mOtherIndex && !mOtherChosen));
    // Called last, so the form already holds the kind, the model and the source account when the
    // base handles Next.
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// The place -------------------------------------------------------------------------------------

ORVUserNewCompteAssistantPlacePanel::ORVUserNewCompteAssistantPlacePanel(ORVNewCompteAssistantForm* form,
                                                                         const unsigned char* title,
                                                                         const unsigned char* footer,
                                                                         bool choicesOnSuiteOnly)
    : CPAssistantFormPanel(form, 36), mForm(form), mChoicesOnSuiteOnly(choicesOnSuiteOnly)
{
    SetTitle(title);
    SetComment(NewCompteText("Veuillez indiquer à quel endroit et sous quel nom créer le compte :"));
    // The controls start from the form, so choices stored earlier are shown again when the panel
    // is rebuilt.
    mSameFolder = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20,
                                              NewCompteText("Dans le même dossier que le groupe de comptes"),
                                              kNewComptePlaceGroup, form->mSameFolder);
    new CPAssistantFormStaticText(this, 2, 35, 100, 10, 10, 18, NewCompteText("Nom du compte :"));
    // Proposes the target's present name: "Compte chèque" at first, later the last name accepted.
    mName = new CPAssistantFormEditText(this, 3, 160, 220, 12, 1, 22, NameOf(form->mTarget), true);
    mOtherPlace = new CPAssistantFormRadioBtn(this, 2, 10, 0, 10, 10, 20, NewCompteText("À un autre endroit"),
                                              kNewComptePlaceGroup, !form->mSameFolder);
    new CPAssistantFormStaticText(
        this, 2, 0, 0, 10, 20, 36,
        NewCompteText("Attention : notez bien l'endroit où vous aurez choisi de créer le compte."));
    mAddToGroup =
        new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 15, 20, CPString(kNewCompteTexts, 12), form->mAddToGroup);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 36, footer);
}

// Settles the form's target from the panel. True lets the assistant go on; false keeps the user on
// this panel, after a taken name or a cancelled dialog.
bool ORVUserNewCompteAssistantPlacePanel::PlaceTarget()
{
    if (mSameFolder->GetValue() != 0) {
        CPFileSpec groupFile;
        CPFileSpec folder;
        mForm->GetGroup().GetFileSpec(&groupFile);
        // A group without a file has no folder to offer. A target that is still a bare name is
        // then refused at creation.
        if (!CPGetDirectory(groupFile, &folder))
            return true;  // the target stays as it is
        // Cut to 255 characters, the most a length-prefixed name can hold.
        const CPString typed(mName->GetText().c_str(), 255);
        CPFileSpec target;
        CPGetSubFile(folder, typed, &target);
        // The form's target is replaced only after this test, so a refused name leaves the former
        // one in place.
        if (NameTaken(folder, typed)) {
            AlertFileExists(typed);
            return false;
        }
        mForm->mTarget = target;
        return true;
    }
    CPString prompt(kNewComptePanelTitles, kNewCompteSavePrompt);
    CPString name(kNewCompteFileNames, kNewCompteFileName);
    CPFileSpec chosen;
    bool replace = false;
    if (!CPStandardSaveFile(prompt, name, nullptr, kNewCompteFileType, &chosen, &replace,
                            GetAssistant()->GetWindow()))
        return false;
    mForm->mTarget = chosen;
    return true;
}

void ORVUserNewCompteAssistantPlacePanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                         CPFormViewEvent event)
{
    const bool suite = item && item->GetID() == kCPAssistantNextItem;
    // A panel built with mChoicesOnSuiteOnly stores these two choices on Next alone, so leaving it
    // another way discards them; the other place panels store them at every event.
    if (suite || !mChoicesOnSuiteOnly) {
        mForm->mAddToGroup = mAddToGroup->IsTicked();
        mForm->mSameFolder = mSameFolder->GetValue() != 0;
    }
    // Returning before the base sees the event is what keeps the assistant on this panel.
    if (suite && !PlaceTarget())
        return;
    // The name matters only for the group's folder; for another place, the save dialog asks for
    // it.
    SetButtonState(kCPAssistantNextItem, mOtherPlace->GetValue() != 0 || !mName->GetText().empty());
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

ORVUserNewCompteAssistantNewEmptyStep2Panel::ORVUserNewCompteAssistantNewEmptyStep2Panel(
    ORVNewCompteAssistantForm* form)
    : ORVUserNewCompteAssistantPlacePanel(form, CPString(kNewCompteTexts, 10), CPString(kNewCompteTexts, 11), false)
{
}

// The one place panel that passes true: its two choices reach the form on Next only.
ORVUserNewCompteAssistantNewSetupStep2Panel::ORVUserNewCompteAssistantNewSetupStep2Panel(
    ORVNewCompteAssistantForm* form)
    : ORVUserNewCompteAssistantPlacePanel(form, CPString(kNewCompteTexts, 13), CPString(kNewCompteTexts, 14), true)
{
}

ORVUserNewCompteAssistantNewModelStep2Panel::ORVUserNewCompteAssistantNewModelStep2Panel(
    ORVNewCompteAssistantForm* form)
    : ORVUserNewCompteAssistantPlacePanel(form, CPString(kNewCompteTexts, 16), CPString(kNewCompteTexts, 17), false)
{
}

namespace {

// A free function, because the footer is needed as a base constructor argument, before the panel's
// own mForm is set.
CPString CopyFooter(const ORVNewCompteAssistantForm& form)
{
    CPString footer(NewCompteText("Cliquez sur Suite pour créer le nouveau compte à partir du compte ^1."));
    CPStrInsertVar(footer, 1, NameOf(form.mOptions.compteFileSpec));
    return footer;
}

}  // namespace

ORVUserNewCompteAssistantNewCopyStep3Panel::ORVUserNewCompteAssistantNewCopyStep3Panel(
    ORVNewCompteAssistantForm* form)
    : ORVUserNewCompteAssistantPlacePanel(form, NewCompteText("Étape 3 : Création du compte..."), CopyFooter(*form),
                                          false)
{
}

// The copy choices --------------------------------------------------------------------------------

namespace {

// One checkbox of the copy panel: its text, the option it stands for and its layout.
struct CopyBox {
    const char* text;
    // A pointer to member, so that one loop can read the options into the boxes and another can
    // write them back.
    bool ORVCopyCompteOptions::*flag;
    short h, hOffset, width, v, vOffset, height;
};

// The handler reaches some rows through kCategories, kModes, kSelections and kFilters, so a row
// that moves must take its constant with it. Fewer rows than kBoxCount would compile, but leave
// null texts and null members at the end.
constexpr CopyBox kCopyBoxes[ORVUserNewCompteAssistantNewCopyStep2Panel::kBoxCount] = {
    {"Catégories", &ORVCopyCompteOptions::copyCategories, 3, 0, 180, 10, 20, 20},
    {"Modes", &ORVCopyCompteOptions::copyModes, 3, 0, 180, 10, 10, 20},
    {"Chéquiers", &ORVCopyCompteOptions::copyChequiers, 14, 10, 200, 19, 0, 20},
    {"Opérations automatiques", &ORVCopyCompteOptions::copyOpAutomatiques, 3, 0, 180, 10, 10, 20},
    {"Opérations prédéfinies", &ORVCopyCompteOptions::copyOpPredefinies, 14, 10, 200, 19, 0, 20},
    {"Libellés bancaires", &ORVCopyCompteOptions::copyLibelles, 3, 0, 180, 10, 10, 20},
    {"Sélections", &ORVCopyCompteOptions::copySelections, 3, 0, 180, 10, 10, 20},
    {"Filtres", &ORVCopyCompteOptions::copyFiltres, 14, 10, 200, 19, 0, 20},
    {"Préférences Banque, Identité et Relevé Internet", &ORVCopyCompteOptions::copyPrefsBanque, 2, 0, 0, 10, 10, 20},
    {"Solde du compte comme report du nouveau compte", &ORVCopyCompteOptions::soldeEnReport, 2, 0, 0, 10, 10, 20},
};

}  // namespace

ORVUserNewCompteAssistantNewCopyStep2Panel::ORVUserNewCompteAssistantNewCopyStep2Panel(
    ORVNewCompteAssistantForm* form)
    : CPAssistantFormPanel(form, 36), mForm(form)
{
    SetTitle(NewCompteText("Étape 2 : Choix des informations à recopier..."));
    CPString comment(NewCompteText("Cochez les éléments que vous souhaitez récupérer à partir du compte ^1 :"));
    CPStrInsertVar(comment, 1, NameOf(form->mOptions.compteFileSpec));
    SetComment(comment);
    for (int n = 0; n < kBoxCount; ++n) {
        const CopyBox& box = kCopyBoxes[n];
        mBoxes[n] = new CPAssistantFormCheckBox(this, box.h, box.hOffset, box.width, box.v, box.vOffset, box.height,
                                                NewCompteText(box.text), form->mOptions.*box.flag);
    }
}

void ORVUserNewCompteAssistantNewCopyStep2Panel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                                CPFormViewEvent event)
{
    auto is = [item](CPAssistantFormCheckBox* box) { return item && item == static_cast<CPFormViewItem*>(box); };
    if (is(mBoxes[kSelections]) || is(mBoxes[kFilters])) {
        // Selections and filters name categories and modes.
        mBoxes[kCategories]->SetValue(1);
        mBoxes[kModes]->SetValue(1);
    } else if (item && item->GetID() == kCPAssistantNextItem) {
        for (int n = 0; n < kBoxCount; ++n)
            mForm->mOptions.*kCopyBoxes[n].flag = mBoxes[n]->IsTicked();
    }
    // The reverse link: unticking Modes clears both Selections and Filters. It must come after the
    // branch above; run first, it would clear a Selections box just ticked while Modes was still
    // off.
    if (!mBoxes[kCategories]->IsTicked() || !mBoxes[kModes]->IsTicked()) {
        mBoxes[kSelections]->SetValue(0);
        mBoxes[kFilters]->SetValue(0);
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Opening and creation ------------------------------------------------------------------------------

void ORVOpenNewCompteAssistant(ORVUserDocumentInterface& group)
{
    // It starts itself and deletes itself when it ends; the group is its
    // window's supervisor when it is one.
    auto* supervisor = dynamic_cast<CPPlateformWindowOwnerSupervisor*>(&group);
    // With neither a supervising group nor a container, no assistant opens.
    if (supervisor)
        new ORVNewCompteAssistantForm(group, *supervisor);
    else if (gContainer)
        new ORVNewCompteAssistantForm(group, gContainer->GetWindowOwnerSupervisor());
}

// Creates the account and answers whether that succeeded. `made` must point to a variable, as it
// is cleared at once; it is filled for the kinds that create a document here, not for a model.
// `model` is read only for kFromModel, `options` only for kFromCompte.
bool ORVCallNewCompteAssistant(short kind, CPFileSpec& target, CPFileSpec& model, ORVCopyCompteOptions& options,
                               bool addToGroup, ORVCompte** made)
{
    *made = nullptr;
    if (!gContainer)
        return false;
    // A target without a folder (a group without a file) would land in the
    // program's working folder.
    if (!target.GetPath().has_parent_path()) {
        CPAlertDialog(kCPFrameworkErrorList, kCPGenericErrorMessage);
        return false;
    }
    using Form = ORVNewCompteAssistantForm;
    switch (kind) {
        case Form::kEmpty:
        case Form::kEmptyWithSetup:
        case Form::kFromCompte: {
            ORVCompteDocumentInterface* created = nullptr;
            // The container reports its own failures.
            if (!ReportedStep([&] { return gContainer->CreateCompte(target, &created, kind == Form::kEmpty); }) ||
                !created)
                return false;
            auto* compte = ORVCompteOf(created);
            CPFileSpec file = target;
            if (kind == Form::kEmptyWithSetup)
                created->GetFileSpec(&file);
            // `*made` is set after this step, so a failure here leaves it null.
            if (addToGroup && !ReportedStep([&] { return AddToGroup(file); }))
                return false;
            *made = compte;
            // The account exists even if it gives no ORVCompte; only the follow-up below is left
            // out.
            if (!compte)
                return true;
            // The follow-up does not change the answer: an exception while copying is reported,
            // yet the result stays true because the account has been created.
            if (kind == Form::kEmptyWithSetup)
                ORVDisplayCompteSetupAssistantForm(*compte);
            else if (kind == Form::kFromCompte)
                ReportedStep([&] { return compte->CopyFromCompte(options); });
            return true;
        }
        case Form::kFromModel: {
            CPFileSpec folder;
            // Splits the target into folder and name, which CopyCompteFile takes separately;
            // `existing` joins them again as the file to add and open.
            CPGetDirectory(target, &folder);
            unsigned char name[256] = {0};
            CPGetFileName(target, name, true);
            CPFileSpec existing;
            CPGetSubFile(folder, name, &existing);
            // Tested before the copy, so that no file of that name is replaced. It also covers a
            // target from the save dialog, which PlaceTarget does not test.
            if (NameTaken(folder, name)) {
                AlertFileExists(name);
                return false;
            }
            if (!CPIsFile(model) || !gContainer->CopyCompteFile(model, folder, name)) {
                CPAlertDialog(kCPFrameworkErrorList, kCPGenericErrorMessage);
                return false;
            }
            if (addToGroup && !ReportedStep([&] { return AddToGroup(existing); }))
                return false;
            // Opening comes last, on the copied file and not on the model. The document is not
            // handed back, so `*made` stays null.
            return ReportedStep([&] {
                ORVCompteDocumentInterface* opened = nullptr;
                return gContainer->OpenCompte(existing, &opened, true, false);
            });
        }
        default: return false;
    }
}
