// What the group's commands run: the dated save, the currency copies, the
// details, the preparation of the group displays and the entry points of
// the settings, assistants and reports.

#include "app/group/document/ORVGroupCommands.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/application/ORVAssistants.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/group/document/ORVEuro.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupContext.h"
#include "app/group/document/ORVMessageLists.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserCommands.h"
#include "app/group/document/ORVUserPreferences.h"
#include "system/SystemFeedback.h"
#include "app/group/lists/ORVUserCategoryKindSets.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPSubResourceSet.h"

namespace {

// Group modules the commands prepare.
constexpr ModuleGlobal kTresorModule = 4;
constexpr ModuleGlobal kBilanModule = 5;
constexpr ModuleGlobal kFiltresModule = 6;
constexpr ModuleGlobal kTitresModule = 7;
constexpr ModuleGlobal kBudgetModule = 8;
constexpr ModuleGlobal kAllModule = 10;
constexpr ModuleGlobal kSaveModule = 11;
constexpr ModuleGlobal kProModule = 12;
constexpr ModuleGlobal kTVAModule = 13;
constexpr ModuleGlobal kTiersModule = 16;
constexpr ModuleGlobal kAffairesModule = 17;
constexpr ModuleGlobal kPlanModule = 18;
constexpr ModuleGlobal kTdBModule = 21;
constexpr ModuleGlobal kAffectationsModule = 23;

// String lists and entries.
constexpr short kAskTresor = 66, kAskSuivis = 67, kAskFiltres = 68, kAskTitres = 69, kAskBudget = 70, kAskGroupe = 90;
constexpr short kSaveFolderPrompt = 74, kConvertPrompt = 75;
constexpr short kCannotCloseComptes = 29, kGroupSaveFailed = 30, kCompteCopyFailed = 31;
constexpr short kFrameworkMessages = 270, kProcessing = 11;
constexpr short kUserTexts = 425, kEuroSeparator = 11, kDeviseSeparator = 12;
constexpr short kCommandNames = 407, kDetailTitle = 7, kFindTitle = 8;
constexpr short kDetailNames = 376, kCustomDetailName = 15;
constexpr short kProMessages = 603, kAskOpenPro = 11;
constexpr short kTVAMessages = 630, kAskOpenTVA = 40;

constexpr unsigned int kGroupFileType = 'SOC3';

// No list holds this question yet: the copy layer replaces a file of the
// same name without asking, so the group asks first.
constexpr unsigned char kReplaceCopyQuestion[] =
    "\x29"
    "Le fichier ^1 existe d\x8E"
    "j\x88"
    ", le remplacer\xCA?";
static_assert(sizeof kReplaceCopyQuestion - 2 == 0x29);

bool OptionKeyHeld()
{
    return (CPGetKeyModifiers() & kModifierOption) != 0;
}

// Asks the yes-or-no question when a member of the module is closed and
// opens them all on yes.
void OpenModuleComptes(ORVUserPreferences& group, ModuleGlobal module, short list, short index)
{
    if (!group.AllComptesOpen(module) && CPYesOrNotDialog(list, index))
        group.OpenAllComptes(module, false);
}

ORVDetail* OpenUserDetail(ORVUserCommandServices* services, ORVUserPreferences& group,
                          const ORVUserDetailFilterInfos& infos)
{
    return services ? services->OpenUserDetail(group, infos) : nullptr;
}

// One item of `set` chosen by the user, then its detail with the balance
// column, once the Pro members are open if the user agrees.
void ShowOneItem(ORVUserCommandServices* services, ORVUserPreferences& group, CPResourceSet& set, short list,
                 short index, ORVUserDetailFilterInfos infos)
{
    unsigned char title[256];
    CPStrGet(list, index, title);
    Point position = group.GetEnumerationPos();
    short id = 0;
    if (!CPChooseResource(title, set, &id, false, &position))
        return;
    OpenModuleComptes(group, kProModule, kProMessages, kAskOpenPro);
    infos.itemID = id;
    infos.showSolde = true;
    OpenUserDetail(services, group, infos);
}

ORVUserDetailFilterInfos Filter(ORVUserDetailKind kind, ModuleGlobal module)
{
    ORVUserDetailFilterInfos infos;
    infos.kind = kind;
    infos.module = module;
    return infos;
}

// The outstanding amounts: the Pro members are asked about and opened (a
// closed Pro member is what would leave the amounts short).
void ShowEncours(ORVUserCommandServices* services, ORVUserPreferences& group, ORVUserDetailKind kind,
                 ModuleGlobal module)
{
    OpenModuleComptes(group, kProModule, kProMessages, kAskOpenPro);
    OpenUserDetail(services, group, Filter(kind, module));
}

// The group's third parties of one kind, for a chooser.
class TiersOfKind : public CPSubResourceSet_T<UserTiers> {
public:
    TiersOfKind(CPResourceSet_T<UserTiers>& tiers, TypeOfTiers kind) : CPSubResourceSet_T<UserTiers>(tiers), mKind(kind)
    {
        mMembers.CheckArray();
    }
    using CPSubResourceSet_T<UserTiers>::IsConcerned;
    bool IsConcerned(const unsigned char*, const UserTiers& record) override { return record.type == mKind; }

private:
    TypeOfTiers mKind;
};

void ShowTiersItem(ORVUserCommandServices* services, ORVUserPreferences& group, TypeOfTiers kind, short index,
                   ORVUserDetailFilterInfos infos)
{
    auto* tiers = dynamic_cast<CPResourceSet_T<UserTiers>*>(&group.GetTiers());
    if (!tiers)
        throw CPException(1);  // a group's third parties are always typed
    TiersOfKind subset(*tiers, kind);
    ShowOneItem(services, group, subset, 628, index, infos);
}

// 'USER' 20 when made and 21 when destroyed, whatever ends the operation.
class LongFileOperation {
public:
    explicit LongFileOperation(ORVUserPreferences& group) : mGroup(group)
    {
        mGroup.BroadcastMessage(kORVUserMessage, kORVUserComptesClosingStarts, nullptr);
    }
    // A listener's failure is kept for the user: a destructor throws nothing.
    ~LongFileOperation()
    {
        CPKeepingFailures([this] { mGroup.BroadcastMessage(kORVUserMessage, kORVUserComptesClosingEnds, nullptr); });
    }
    LongFileOperation(const LongFileOperation&) = delete;
    LongFileOperation& operator=(const LongFileOperation&) = delete;

private:
    ORVUserPreferences& mGroup;
};

// Every open account closes, through the front main window when there is
// one. False, after telling the user, when that failed: the account that
// could not be written and why, as the container names it.
bool CloseAllComptes(const ORVGroupContext& context)
{
    try {
        if (ORVMainWindowInterface* window = context.FrontMainWindow())
            window->CloseAllComptes();
        else if (ORVContainer* container = context.Container())
            container->CloseAllComptes();
        return true;
    } catch (const CPException& error) {
        // Code 0 is a failure already told.
        if (error.GetError() != 0)
            CPErrorDialog(error.GetError(), error.GetErrorStr());
    } catch (const std::exception&) {
        CPAlertDialog(kErrorMessagesList, kCannotCloseComptes);
    }
    return false;
}

// The files of the open accounts, which the dated save closes.
std::vector<CPFileSpec> OpenCompteFiles(ORVContainer* container)
{
    std::vector<CPFileSpec> files;
    for (short n = 1, count = container ? container->GetNbOfComptes() : 0; n <= count; ++n) {
        CPFileSpec file;
        container->GetNthCompte(n)->GetFileSpec(&file);
        files.push_back(file);
    }
    return files;
}

// Those of `files` that are closed, opened again without being shown. An
// account whose closing did not finish keeps its file until it does. The
// first failure to open one is kept for the command's report, which tells
// it once; the others, most often the same cause (a full disk), are not
// told again. A failure the command told already (`told`) is the one the
// user hears of: the openings' failures are dropped.
void ReopenComptes(ORVContainer* container, std::vector<CPFileSpec>& files, bool told)
{
    if (!container)
        return;
    {
        const ORVContainer::KeepingOpeningFailures kept(*container);
        for (CPFileSpec& file : files) {
            ORVCompteDocumentInterface* open = nullptr;
            if (container->GetCompte(file, &open) || container->IsClosingCompte(file))
                continue;
            container->OpenCompte(file, &open, false, false);
        }
    }
    if (told)
        CPTakeKeptFailure();
}

// Throws the system's reason when the item cannot be made or removed, in the
// words of the error alert.
void ThrowUnlessDone(short code)
{
    if (code != 0)
        throw CPException(code);
}

short ProgressStep(long numerator, short n)
{
    return static_cast<short>(numerator / (n + 1));
}

// `text` with ^1 replaced by `value`, shown as an alert.
void AlertWith(short list, short index, const unsigned char* value)
{
    unsigned char text[256];
    CPStrGet(list, index, text);
    CPStrInsertVar(text, 1, value);
    CPAlertDialog(text);
}

}  // namespace

ORVGroupCommands::ORVGroupCommands(ORVUserPreferences& group, ORVGroupContext& context)
    : mGroup(group), mContext(context)
{
}

// Dated save

void ORVGroupCommands::DoUserSaveAs(bool ask)
{
    const short n = mGroup.GetNbOfComptes(kSaveModule);

    unsigned char groupName[256];
    mGroup.GetName(groupName);
    const CPDate today = CPGetDate();
    unsigned char proposed[256];
    ORVDatedSaveName(CPGetYear(today), CPGetMonth(today), CPGetDayOfMonth(today), groupName, proposed);
    unsigned char prompt[256];
    CPStrGet(kQuestionsList, kSaveFolderPrompt, prompt);
    CPFileSpec folder;
    bool replace = false;
    if (!CPStandardSaveFile(prompt, proposed, nullptr, kGroupFileType, &folder, &replace, nullptr))
        return;

    // The accounts close for the copy and open again after it, whatever
    // its outcome; one failure is told for the whole command.
    ORVContainer* container = mContext.Container();
    std::vector<CPFileSpec> wereOpen = OpenCompteFiles(container);
    if (!CloseAllComptes(mContext)) {
        ReopenComptes(container, wereOpen, true);
        return;
    }
    try {
        CopyInto(folder, replace, ask, n, groupName);
    } catch (...) {
        // The copy's failure, thrown on to the command's report, is the one
        // told.
        ReopenComptes(container, wereOpen, false);
        throw;
    }
    ReopenComptes(container, wereOpen, false);
}

void ORVGroupCommands::CopyInto(CPFileSpec& folder, bool replace, bool ask, short n, const unsigned char* groupName)
{
    LongFileOperation operation(mGroup);
    // A file in the way of the folder goes when the user agreed to replace
    // it; a folder of that name is reused, its other contents kept. What
    // the system refuses is told with its reason.
    if (replace && CPIsFile(folder) && !CPDeleteFile(folder))
        throw CPException(kErrorMessagesList, kGroupSaveFailed);
    if (!CPIsFolder(folder))
        ThrowUnlessDone(CPMakeDirectoryCode(folder));

    CPDialDialog progress(kFrameworkMessages, kProcessing, 0, 0);
    progress.SetLimits(0, ProgressStep(100, n));
    CPFileSpec groupCopy;
    CPGetSubFile(folder, groupName, &groupCopy);
    mGroup.CopyToFile(groupCopy, &progress, 0, false);

    if (ask) {
        for (short j = 1; j <= n; ++j) {
            short position = 0;
            ORVGroupCompteInterface* open = nullptr;
            if (mGroup.GetNthCompte(j, kSaveModule, &position) && !mGroup.GetNthCompte(position, &open, false))
                mGroup.OpenCompte(position, false, false);
        }
    }

    for (short j = 1; j <= n; ++j) {
        short position = 0;
        if (!mGroup.GetNthCompte(j, kSaveModule, &position))
            continue;
        progress.SetLimits(ProgressStep(j * 100L, n), ProgressStep(j * 100L + 100, n));
        ORVGroupCompteInterface* compte = nullptr;
        CPFileSpec file;
        if (mGroup.GetNthCompte(position, &compte, false)) {
            unsigned char name[256];
            compte->GetName(name);
            CPFileSpec copy;
            CPGetSubFile(folder, name, &copy);
            compte->CopyToFile(copy, &progress, 0, false);
        } else if (mGroup.GetNthCompte(position, &file, ask)) {
            unsigned char name[256] = {0};
            CPGetFileName(file, name, true);
            if (!mContext.Container() || !mContext.Container()->CopyCompteFile(file, folder, name))
                AlertWith(kErrorMessagesList, kCompteCopyFailed, name);
        } else {
            short id = 0;
            unsigned char name[256] = {0};
            if (mGroup.GetNthCompte(position, &id))
                mGroup.GetComptes().GetResourceName(id, name);
            AlertWith(kErrorMessagesList, kCompteNotFoundMessage, name);
        }
    }
}

// Currency copies

void ORVGroupCommands::DoUserConvertToDevise()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->DisplayConvertDeviseAssistant(mGroup);
}

void ORVGroupCommands::DoUserConvertToDevise(DeviseCode currency, bool reopen)
{
    CPFileSpec groupFile;
    mGroup.GetFileSpec(&groupFile);
    CPFileSpec folder;
    CPGetDirectory(groupFile, &folder);
    unsigned char fullName[256] = {0};
    unsigned char baseName[256] = {0};
    CPGetFileName(groupFile, fullName, true);
    CPGetFileName(groupFile, baseName, false);

    unsigned char separator[256];
    CPStrGet(kUserTexts, kDeviseSeparator, separator);
    unsigned char code[256];
    mGroup.DeviseCodeToName(currency, code);
    unsigned char name[256];
    ORVDeviseCopyName(baseName, separator, code, name);
    // The copy keeps the group file's extension.
    unsigned char extension[256];
    CPStrCopy(fullName, static_cast<short>(baseName[0] + 1), extension);
    CPStrConcat(name, extension);

    CPFileSpec target;
    CPGetSubFile(folder, name, &target);
    if (CPIsFile(target) || CPIsFolder(target)) {
        unsigned char question[256];
        CPStrCopy(kReplaceCopyQuestion, question);
        CPStrInsertVar(question, 1, name);
        if (!CPYesOrNotDialog(question))
            return;
    }
    {
        CPDialDialog progress(kFrameworkMessages, kProcessing, 0, 0);
        mGroup.CopyToFile(target, &progress, currency, false);
    }
    // The group may be closed on the way: nothing of it is used after.
    if (reopen && mContext.Container())
        mContext.Container()->ChangeUserPreferences(target, true, false);
}

void ORVGroupCommands::DoUserConvertToEuro()
{
    unsigned char groupName[256];
    mGroup.GetName(groupName);
    unsigned char separator[256];
    CPStrGet(kUserTexts, kEuroSeparator, separator);
    unsigned char proposed[256];
    ORVDeviseCopyName(groupName, separator, kORVEuroName, proposed);

    CPFileSpec groupFile;
    mGroup.GetFileSpec(&groupFile);
    CPFileSpec folder;
    const bool inFolder = CPGetDirectory(groupFile, &folder);
    unsigned char prompt[256];
    CPStrGet(kQuestionsList, kConvertPrompt, prompt);
    CPFileSpec target;
    bool replace = false;
    if (!CPStandardSaveFile(prompt, proposed, inFolder ? &folder : nullptr, kGroupFileType, &target, &replace, nullptr))
        return;
    {
        CPDialDialog progress(kFrameworkMessages, kProcessing, 0, 0);
        mGroup.CopyToFile(target, &progress, mGroup.DeviseNameToCode(kORVEuroName), false);
    }
    if (mContext.Container())
        mContext.Container()->ChangeUserPreferences(target, true, false);
}

// Selection details

void ORVGroupCommands::DoUserDetail()
{
    ORVSelectionMask mask;
    mGroup.DoUserDetail(mask);
}

namespace {

// The saved selections when the Option key is held, else the mask edited
// under `title`; then a detail or a search window.
void RunSelectionDetail(ORVUserPreferences& group, ORVSelectionMask& mask, short titleIndex, bool detail)
{
    if (OptionKeyHeld()) {
        ORVUserOpSelectionsSet& selections = group.GetOpSelections();
        unsigned char title[256];
        selections.GetResourceSetName(title);
        Point position = group.GetEnumerationPos();
        short id = 0;
        if (CPChooseResource(title, selections, &id, false, &position))
            group.OpenDetail(id, detail);
        return;
    }
    unsigned char title[256];
    CPStrGet(kCommandNames, titleIndex, title);
    if (!ORVUserSelectionDialog(&group.AsUserDocument(), title, &mask, false, false, false, false))
        return;
    unsigned char name[256];
    CPStrGet(kDetailNames, kCustomDetailName, name);
    group.OpenDetail(mask, name, detail);
}

}  // namespace

void ORVGroupCommands::DoUserDetail(ORVSelectionMask& mask)
{
    RunSelectionDetail(mGroup, mask, kDetailTitle, true);
}

void ORVGroupCommands::DoUserFind()
{
    ORVSelectionMask mask;
    RunSelectionDetail(mGroup, mask, kFindTitle, false);
}

ORVDetail* ORVGroupCommands::OpenDetail(ORVSelectionMask& mask, const unsigned char* name, bool detail)
{
    ORVUserDetailFilterInfos infos = Filter(detail ? ORVUserDetailKind::Detail : ORVUserDetailKind::Find, kAllModule);
    mGroup.GetResourceStorage().GetEncoding(&infos.encoding);
    Handle selection = nullptr;
    if (!mask.ConvertMaskToSelection(&selection, infos.encoding, mGroup)) {
        CPDisposeHandle(selection);
        return nullptr;
    }
    if (selection)
        infos.criteria.assign(*selection, *selection + CPGetHandleSize(selection));
    CPDisposeHandle(selection);
    infos.name = name;
    return OpenUserDetail(mContext.CommandServices(), mGroup, infos);
}

ORVDetail* ORVGroupCommands::OpenDetail(short id, bool detail)
{
    ORVUserOpSelectionsSet& selections = mGroup.GetOpSelections();
    if (!selections.ResourceExists(id))
        return nullptr;
    ORVSelectionMask mask;
    selections.GetResource(id, &mask);
    unsigned char name[256] = {0};
    selections.GetResourceName(id, name);
    return mGroup.OpenDetail(mask, name, detail);
}

// One-item details

void ORVGroupCommands::DoUserShowDetailCategorie()
{
    ShowOneItem(mContext.CommandServices(), mGroup, mGroup.GetCategories(), 627, 1,
                Filter(ORVUserDetailKind::Categorie, kAllModule));
}

void ORVGroupCommands::DoUserShowDetailRecettes()
{
    ORVUserRecettesCategoriesSet recettes(mGroup.GetCategories());
    ShowOneItem(mContext.CommandServices(), mGroup, recettes, 627, 2, Filter(ORVUserDetailKind::Categorie, kAllModule));
}

void ORVGroupCommands::DoUserShowDetailDepense()
{
    ORVUserDepensesCategoriesSet depenses(mGroup.GetCategories());
    ShowOneItem(mContext.CommandServices(), mGroup, depenses, 627, 4, Filter(ORVUserDetailKind::Categorie, kAllModule));
}

void ORVGroupCommands::DoUserShowDetailAffectation()
{
    ShowOneItem(mContext.CommandServices(), mGroup, mGroup.GetAffectations(), 355, 6,
                Filter(ORVUserDetailKind::Affectation, kAllModule));
}

void ORVGroupCommands::DoUserShowDetailAffaires()
{
    ShowOneItem(mContext.CommandServices(), mGroup, mGroup.GetAffaires(), 609, 6,
                Filter(ORVUserDetailKind::Affaire, kAllModule));
}

void ORVGroupCommands::DoUserShowCompteCourant()
{
    ShowTiersItem(mContext.CommandServices(), mGroup, kTiersAssocie, 1,
                  Filter(ORVUserDetailKind::CompteCourant, kProModule));
}

void ORVGroupCommands::DoUserShowCompteClient()
{
    ORVUserDetailFilterInfos infos = Filter(ORVUserDetailKind::CompteClient, kProModule);
    infos.optionKey = OptionKeyHeld();
    ShowTiersItem(mContext.CommandServices(), mGroup, kTiersClient, 3, infos);
}

void ORVGroupCommands::DoUserShowCompteFournisseur()
{
    ORVUserDetailFilterInfos infos = Filter(ORVUserDetailKind::CompteFournisseur, kProModule);
    infos.optionKey = OptionKeyHeld();
    ShowTiersItem(mContext.CommandServices(), mGroup, kTiersFournisseur, 6, infos);
}

// Outstanding amounts

void ORVGroupCommands::DoUserShowEncoursRecettes()
{
    ShowEncours(mContext.CommandServices(), mGroup, ORVUserDetailKind::EncoursRecettes, kProModule);
}

void ORVGroupCommands::DoUserShowEncoursDepenses()
{
    ShowEncours(mContext.CommandServices(), mGroup, ORVUserDetailKind::EncoursDepenses, kProModule);
}

void ORVGroupCommands::DoUserShowEncoursEpargne()
{
    ShowEncours(mContext.CommandServices(), mGroup, ORVUserDetailKind::EncoursEpargne, kProModule);
}

void ORVGroupCommands::DoUserShowEncoursClients()
{
    ShowEncours(mContext.CommandServices(), mGroup, ORVUserDetailKind::EncoursClients, kTiersModule);
}

void ORVGroupCommands::DoUserShowEncoursFournisseurs()
{
    ShowEncours(mContext.CommandServices(), mGroup, ORVUserDetailKind::EncoursFournisseurs, kTiersModule);
}

// Display preparation

// The module's accounts prepared; the main window's displays show the
// tables themselves.
void ORVGroupCommands::DoUserShowSuiviTiers()
{
    OpenModuleComptes(mGroup, kTiersModule, kQuestionsList, kAskSuivis);
}

void ORVGroupCommands::DoUserShowAffaires()
{
    OpenModuleComptes(mGroup, kAffairesModule, kQuestionsList, kAskSuivis);
}

void ORVGroupCommands::DoUserShowSuiviAffairesCat()
{
    OpenModuleComptes(mGroup, kAffairesModule, kQuestionsList, kAskSuivis);
}

void ORVGroupCommands::DoUserShowSuiviAffairesAff()
{
    OpenModuleComptes(mGroup, kAffairesModule, kQuestionsList, kAskSuivis);
}

void ORVGroupCommands::DoUserShowSuiviAffairesTiers()
{
    OpenModuleComptes(mGroup, kAffairesModule, kQuestionsList, kAskSuivis);
}

// The lists of third parties and deals in windows of their own, for as
// long as no main-window display hosts them.
void ORVGroupCommands::DoUserShowListeTiers()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->OpenUserListe(mGroup, ORVUserListeKind::Tiers);
}

void ORVGroupCommands::DoUserShowListeClients()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->OpenUserListe(mGroup, ORVUserListeKind::Clients);
}

void ORVGroupCommands::DoUserShowListeFournisseurs()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->OpenUserListe(mGroup, ORVUserListeKind::Fournisseurs);
}

void ORVGroupCommands::DoUserShowListeAutresTiers()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->OpenUserListe(mGroup, ORVUserListeKind::AutresTiers);
}

void ORVGroupCommands::DoUserShowListeAffaires()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->OpenUserListe(mGroup, ORVUserListeKind::Affaires);
}

#define ORV_PREPARE(Handler, module, question)                       \
    void ORVGroupCommands::Handler()                                 \
    {                                                                \
        OpenModuleComptes(mGroup, module, kQuestionsList, question); \
    }

ORV_PREPARE(DoUserShowTresorGlobale, kTresorModule, kAskTresor)
ORV_PREPARE(DoUserShowSuiviRecettesAffectations, kBilanModule, kAskSuivis)
ORV_PREPARE(DoUserShowSuiviRecettesAffaires, kBilanModule, kAskSuivis)
ORV_PREPARE(DoUserShowSuiviRecettesClients, kBilanModule, kAskSuivis)
ORV_PREPARE(DoUserShowSuiviDepensesAffectations, kBilanModule, kAskSuivis)
ORV_PREPARE(DoUserShowSuiviDepensesAffaires, kBilanModule, kAskSuivis)
ORV_PREPARE(DoUserShowSuiviDepensesFournisseurs, kBilanModule, kAskSuivis)
ORV_PREPARE(DoUserShowSuiviResultatAffectations, kBilanModule, kAskSuivis)
ORV_PREPARE(DoUserShowSuiviResultatAffaires, kBilanModule, kAskSuivis)
ORV_PREPARE(DoUserShowFiltresGlobaux, kFiltresModule, kAskFiltres)
ORV_PREPARE(DoUserShowTitresGlobaux, kTitresModule, kAskTitres)
ORV_PREPARE(DoUserShowBudget, kBudgetModule, kAskBudget)
ORV_PREPARE(DoUserShowSuiviClients, kTiersModule, kAskSuivis)
ORV_PREPARE(DoUserShowSuiviFournisseurs, kTiersModule, kAskSuivis)
ORV_PREPARE(DoUserShowSuiviEmployes, kTiersModule, kAskSuivis)
ORV_PREPARE(DoUserShowAffectations, kAffectationsModule, kAskSuivis)
ORV_PREPARE(DoUserShowSuiviAffectCat, kAffectationsModule, kAskSuivis)
ORV_PREPARE(DoUserShowSuiviAffectAff, kAffectationsModule, kAskSuivis)
ORV_PREPARE(DoUserShowSuiviAffectTiers, kAffectationsModule, kAskSuivis)

#undef ORV_PREPARE

// The chart shows a closed member's column as missing: it opens whatever
// the answer.
void ORVGroupCommands::DoUserShowPlan()
{
    OpenModuleComptes(mGroup, kPlanModule, kQuestionsList, kAskGroupe);
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->ShowUserPlan(mGroup);
}

void ORVGroupCommands::DoUserShowBilanGlobal(TypeOfBilan)
{
    OpenModuleComptes(mGroup, kBilanModule, kQuestionsList, kAskSuivis);
}

bool ORVGroupCommands::DoUserShowTVA()
{
    if (!mGroup.AllComptesOpen(kTVAModule) && CPConfirmDialog(kTVAMessages, kAskOpenTVA))
        mGroup.OpenAllComptes(kTVAModule, false);
    return mGroup.AllComptesOpen(kTVAModule);
}

void ORVGroupCommands::DoUserShowTVAStatement()
{
    if (!mGroup.DoUserShowTVA())
        return;
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->ShowUserTVA(mGroup);
}

// Entry points

void ORVGroupCommands::DoUserPreferences()
{
    mGroup.EditParametres(nullptr);
}

void ORVGroupCommands::DoUserAssistant()
{
    ORVDisplayNewGroupAssistantForm(mGroup.GetWindowOwnerSupervisor());
}

void ORVGroupCommands::DoUserUpdateDevises(CPCommandHandler*, CPWebView*)
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->StartDevisesUpdater(mGroup);
}

void ORVGroupCommands::DoUserExportComptable()
{
    ORVExportComptableInfos infos(true);
    mGroup.GetPrefs(&infos);
    infos.Check();
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->DisplayEcrituresComptablesAssistant(mGroup, infos);
}

// The main window's display shows the dashboard.
void ORVGroupCommands::DoUserShowTdB()
{
    OpenModuleComptes(mGroup, kTdBModule, kQuestionsList, kAskSuivis);
}

void ORVGroupCommands::DoUserShowImmos()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->OpenUserImmos(mGroup);
}

void ORVGroupCommands::DoUserJournaux()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->DisplayComptaReportAssistant(mGroup, ORVComptaReportKind::journaux);
}

void ORVGroupCommands::DoUserGrandLivre()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->DisplayComptaReportAssistant(mGroup, ORVComptaReportKind::grandLivre);
}

void ORVGroupCommands::DoUserBalance()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->DisplayComptaReportAssistant(mGroup, ORVComptaReportKind::balance);
}

void ORVGroupCommands::DoUserDossierComptable()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->DisplayDossierComptableAssistant(mGroup);
}

void ORVGroupCommands::DoUserCategoriesReport()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->DisplayCategoriesReportAssistant(mGroup);
}

void ORVGroupCommands::DoUserHonorairesReport()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->DisplayHonorairesReportAssistant(mGroup);
}

void ORVGroupCommands::DoUserTiersReport()
{
    if (ORVUserCommandServices* services = mContext.CommandServices())
        services->DisplayTiersReportAssistant(mGroup);
}

void ORVGroupCommands::DoUserTVAReport(ORVTVAReportInfos& infos)
{
    // One print format for the group's reports, kept for the session.
    static CPPrintFormat sharedFormat;
    if (!sharedFormat.PageSetup())
        return;
    std::unique_ptr<CPPrintable> report = mGroup.MakeTVAReport(infos, sharedFormat);
    ORVUserCommandServices* services = mContext.CommandServices();
    if (report && services)
        services->ShowPrintPreview(mGroup, std::move(report), sharedFormat);
}
