/*
 * Connects the program's layers: lower layers offer seams, setters for services they call but do
 * not implement, and each row of kRows says what fills a seam, at which stage, and how to install,
 * check and remove it. ORVInstallWiring runs the rows of the start; ORVQtHostSteps gives the Qt
 * run two functions that run the host's rows forwards and backwards. Many of the services are
 * small adapters kept in function-local statics, which forward to the folder that does the work.
 * The order of the rows counts, because a row may use what an earlier one made.
 */
#include "app/main/ORVWiring.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "app/account/actions/ORVCompteExportServices.h"
#include "app/account/actions/ORVCompteListActions.h"
#include "app/account/datasets/ORVPrintPreview.h"
#include "app/account/datasets/ORVSelectionMaskAccess.h"
#include "app/account/displays/ORVCompteDisplays.h"
#include "app/account/displays/ORVMainWindowCompteBilanAffectationsDisplay.h"
#include "app/account/displays/ORVMainWindowCompteBilanDisplay.h"
#include "app/account/displays/ORVMainWindowCompteDetailDisplay.h"
#include "app/account/displays/ORVMainWindowCompteFiltresDisplay.h"
#include "app/account/displays/ORVMainWindowCompteListeDisplays.h"
#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/account/document/ORVCompteCommands.h"
#include "app/account/document/ORVCompteModelObjects.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/account/interchange/ORVCompteCopyFrom.h"
#include "app/account/reconciliation/ORVStatementLoader.h"
#include "app/account/register/ORVCompteList.h"
#include "app/account/register/ORVCompteListServices.h"
#include "app/account/settings/ORVCompteAssistants.h"
#include "app/account/settings/ORVComptePrefsTabFormView.h"
#include "app/application/ORVAssistants.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/business/bookkeeping/ORVComptaReportAssistants.h"
#include "app/business/bookkeeping/ORVEcrituresComptablesAssistants.h"
#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeFacturesDisplay.h"
#include "app/business/displays/ORVMainWindowGroupeCompteTiersDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeRepertoiresDisplay.h"
#include "app/business/displays/ORVMainWindowSyntheseDisplays.h"
#include "app/business/records/ORVDeclarationTvaDialog.h"
#include "app/business/records/ORVDirectoryDialog.h"
#include "app/business/invoicing/ORVFactureDialogClass.h"
#include "app/business/invoicing/ORVFacturesSelMaskDialog.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/microenterprise/ORVAutoEntDeclarationSite.h"
#include "app/business/records/ORVFacturesSelection.h"
#include "app/business/records/ORVFindAddressDialog.h"
#include "app/business/invoicing/ORVProSitesMarchands.h"
#include "app/business/records/ORVProDownloadDIVU.h"
#include "app/business/records/ORVProAddressBook.h"
#include "app/business/parties/ORVProTiersAddressBook.h"
#include "app/business/records/ORVProReferenceDialogs.h"
#include "app/business/records/ORVTVAMultiplesDialog.h"
#include "app/business/records/ORVTiersDialog.h"
#include "app/application/ORVCategorieDataStructure.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/application/ORVSmallNotes.h"
#include "app/application/ORVWindow.h"
#include "app/details/ORVCompteDetail.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVHomeDisplays.h"
#include "app/displays/ORVPrintPreviewDisplay.h"
#include "app/displays/ORVSmallNote.h"
#include "app/editors/ORVEditorDialogs.h"
#include "app/editors/ORVGroupRecordDialogs.h"
#include "app/files/ORV3CompteImportAssistant.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/main/ORVProgramPrefsPanes.h"
#include "app/group/assistants/ORVUserPrefsTabFormView.h"
#include "app/group/analyses/ORVUserTotauxEngine.h"
#include "app/group/analyses/ORVUserBilanCroise.h"
#include "app/group/analyses/ORVUserSuiviCroise.h"
#include "app/group/business/ORVFactureToOperation.h"
#include "app/group/business/ORVBusinessSubResourceSets.h"
#include "app/group/business/ORVFacturesSelMask.h"
#include "app/group/business/ORVUserAction.h"
#include "app/group/business/ORVUserNotes.h"
#include "app/group/business/ORVUserAddressBook.h"
#include "app/group/business/ORVUserAutoEntActivite.h"
#include "app/group/business/ORVUserBareme.h"
#include "app/group/lists/ORVUserFacturesSelSet.h"
#include "framework/core/CPException.h"
#include "app/group/assistants/ORVGroupAssistants.h"
#include "app/group/assistants/ORVUserSendSoldes.h"
#include "app/group/document/ORVUserCategorieGroup.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserExchangeServices.h"
#include "app/group/document/ORVUserObjectModel.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserReports.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/interchange/ORVUserGroupExchange.h"
#include "app/group/interchange/ORVUserPrefsCopyMaker.h"
#include "app/group/interchange/ORVUserReleves.h"
#include "app/group/planning/ORVBudgetActions.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/group/window/ORVMainWindowGroupePortefeuilleDisplay.h"
#include "app/group/window/ORVUserDetailWindows.h"
#include "app/main/ORVReportMaker.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/properties/ORVCategorieGroup.h"
#include "app/properties/ORVListDataStructures.h"
#include "app/properties/ORVMaskAccess.h"
#include "app/properties/nodes/ORVCompteNodeFactory.h"
#include "app/properties/nodes/ORVUserRecordNodeFactory.h"
#include "app/records/ORVLocalMenus.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPSelection.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPStringTables.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialogDescription.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPStockExchangeScript.h"
#include "framework/dialogs/CPWebAccessScripts.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPPdfService.h"
#include "framework/drawing/CPPrintSystem.h"
#include "framework/forms/CPFormDeferral.h"
#include "framework/forms/CPFormViewPlatform.h"
#include "framework/internet/CPMailAccounts.h"
#include "framework/internet/CPSendMail.h"
#include "framework/internet/CPInternetScripts.h"
#include "framework/internet/CPStockExchange.h"
#include "framework/internet/soap/CPHttpSOAPTransport.h"
#include "framework/languages/CPFormule.h"
#include "framework/persistence/CPFilePanels.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPLocalMenus.h"
#include "framework/ui/CPPaneHost.h"
#include "framework/lists/CPTableViewHost.h"
#include "platform/qt/bridge/QtDrawingPlatform.h"
#include "platform/qt/dialogs/QtDialogHosts.h"
#include "platform/qt/dialogs/QtDialogService.h"
#include "platform/qt/dialogs/QtFilePanels.h"
#include "platform/qt/dialogs/QtSystemFeedback.h"
#include "platform/qt/forms/QtFormEventPoster.h"
#include "platform/qt/forms/QtFormItemAnimator.h"
#include "platform/qt/forms/QtFormViewPlatform.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/host/QtModulePrintSystem.h"
#include "platform/qt/print/PdfGraphicEnv.h"
#include "platform/qt/windows/CocoaMenuBar.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "platform/services/SmtpMailTransport.h"
#include "system/SystemFeedback.h"

namespace {

// The register's exports, with the bookkeeping's accounting-entries
// assistant, for the program's life.
ORVCompteExportServices& TheCompteExportServices()
{
    // The assistant goes in as a function pointer, so the export services can open it when asked.
    // This same object is what the ORVSetCompteListServices row installs and what its check
    // compares with, which is why both go through this function and neither makes an object of its
    // own.
    static ORVCompteExportServices services(&ORVDisplayCompteEcrituresComptablesAssistantForm);
    return services;
}

// Whether a seam whose setter answers the previous service holds one: takes
// it out and puts it straight back. Serves raw pointers, function pointers,
// std::function and std::unique_ptr alike.
template <typename Service>
bool Holds(Service (*set)(Service))
{
    // Service{} is the empty value of its kind: a null pointer, an empty std::function or an empty
    // std::unique_ptr. The seam stays empty from here until the second set below, so a check must
    // not run while something may be calling the service.
    Service previous = set(Service{});
    // Read before the move: a moved-from std::unique_ptr is null, so a test made afterwards would
    // report a filled seam as empty. The cast is written out because std::function and
    // std::unique_ptr convert to bool only explicitly.
    const bool filled = static_cast<bool>(previous);
    set(std::move(previous));
    // With nothing installed, previous is null, null goes back and the answer is false. With a
    // service installed, the answer is true and that same service is in place again, not a new
    // one.
    return filled;
}

// The seam holds a plain function because a new structure is made for each container that asks;
// the caller owns the result, which is given the container's address. ORVInstallPropertyServices
// fills the same five seams of the property layer with the same services, so a change to one of
// these belongs in both places.
std::unique_ptr<CPResourceStructure> MakeCategorieDataStructure(CPResourceSet& categories)
{
    return std::make_unique<ORVCategorieDataStructure>(&categories);
}

// Asks the main windows' registry whether a folder has registered a maker for this display ID. It
// looks the maker up without calling it, so the checks in the table need no window and make no
// display.
bool HasDisplayMaker(short displayID)
{
    return ORVMainWindowMakers().FindDisplayMaker(displayID) != nullptr;
}

// Whether a window of the program opens the business record dialogs that
// no list reaches yet: none does. The addresses keep the dialogs in the
// program until one does.
[[gnu::used]] bool (*const kTiersDialog)(ORVUserInterface&, unsigned char*, UserTiers*, bool, unsigned char*,
                                          unsigned char*, bool, short, bool, Point*) = &ORVTiersDialog;
// The attribute makes the compiler emit the pointer although nothing reads it, and the pointer's
// initial value refers to the function. The type spells out the whole signature, so a change to
// the dialog's parameters has to be repeated here, or this line stops compiling.
[[gnu::used]] bool (*const kFindAddressDialog)(const unsigned char*, ORVUserInterface&, CPAddressBook&,
                                               CPAddressBookRef*, Point*) = &ORVFindAddressDialog;
[[gnu::used]] bool (*const kAffaireDialog)(unsigned char*, UserAffaire*, short, bool, Point*) = &ORVAffaireDialog;
[[gnu::used]] bool (*const kCatFamilyDialog)(unsigned char*, UserCatFamily*, bool, Point*) = &ORVUserCatFamilyDialog;
[[gnu::used]] bool (*const kDeclarationDialog)(ORVUserInterface&, DeclarationTVA*,
                                                unsigned char*) = &ORVDeclarationTvaDialog;
[[gnu::used]] bool (*const kDirectoryDialog)(ORVUserInterface&, short, unsigned char*,
                                              ORVExternLink*) = &ORVDirectoryDialog;
// Goes with the ORVTVAMultiplesDialog row of the table, whose check answers false: this address
// keeps the dialog in the program, while the row records that no window opens it.
[[gnu::used]] bool (*const kTVAMultiplesDialog)(ORVUserInterface&, CPResourceSet_T<TauxTVA>&, double, double,
                                                 CPArray_T<ORVTVAMultipleItem>&, double*,
                                                 double*) = &ORVTVAMultiplesDialog;
// The group's cross balance of categories by assignment, which no display of
// the main window makes: a display that shows it derives from it.
[[gnu::used]] void (ORVUserBilanCroise::*const kBilanCroiseInit)(CPWindow*) = &ORVUserBilanCroise::IUserBilanCroise;
// The group's data actions and its views of the articles and sales VAT
// rates (one source with the articles' view) wait for the windows that use
// them; these keep them in the program until then.
[[gnu::used]] short (ORVUserDataAction::*const kUserDataActionCount)() const = &ORVUserDataAction::GetDataNbr;
// A pointer to a member function needs no object, so nothing here makes a set or applies a filter.
// Naming one method is enough to bring in the source that defines it, with the other views it
// holds.
[[gnu::used]] void (ORVArticlesSubResourceSet::*const kArticlesFilter)(const unsigned char*) =
    &ORVArticlesSubResourceSet::SetFilter;

// The check of the row for the split over several VAT rates, as a constant: there is no seam to
// ask, so nothing can notice that a window has begun to open the dialog. When one does, this
// answer and the row's stage have to be changed by hand.
bool OpenedByAWindow()
{
    return false;
}

// The update assistant's import goes to the account's register.
class RegisterImport : public ORVCompteImportService {
public:
    // The list does the whole import; the adapter turns a service call into a method call on the
    // list it is given and passes the flag on as it came. It keeps nothing between calls, so one
    // object serves every account.
    void DoUserImport(ORVCompteList& list, const CPFileSpec& file, bool flag) override
    {
        list.DoUserImport(file, flag);
    }
};

RegisterImport& TheRegisterImport()
{
    // A function-local static is made on the first call and keeps one address until the program
    // ends, which is what a seam that is handed a plain pointer needs. The other functions here
    // that return a static service follow the same rule.
    static RegisterImport service;
    return service;
}

// The modules' print previews, each in a window of its own.
class PrintPreviewWindows : public ORVPrintPreviewMaker {
public:
    // Each call makes a new window object and returns it without keeping it, so two previews of
    // one report are two objects. The report goes in by address and the format as it was passed,
    // neither being copied here, while the title is turned from its byte string into a CPString on
    // the way.
    CPPrintPreviewBase* MakePrintPreview(CPPlateformWindowOwnerSupervisor& supervisor, CPLifeControler& controler,
                                         CPPrintable& printable, CPPrintFormat& format, const unsigned char* title,
                                         ORVWindowPosSet& positions) override
    {
        return new ORVPrintPreview(supervisor, controler, &printable, format, CPString(title), positions);
    }
};

// The group's services. Its totals engine and its copy into another group
// are built; its notes and scales check come with their subsystems and
// answer until then as a group without services does.
class GroupServices : public ORVUserServices {
public:
    // A new engine at each call, owned by the caller. It is built over the group passed by
    // reference, so an engine belongs to one group and is not to be used after that group has
    // gone.
    std::unique_ptr<ORVUserTotaux> MakeUserTotaux(ORVUserPreferences& group) override
    {
        return std::make_unique<ORVUserTotauxEngine>(group);
    }
    // The scales check, the address-book history of the documents and the
    // activities' categories and articles are the business data's.
    void CheckBareme(ORVUserPreferences& group, bool isNew) override { ORVCheckBareme(group, isNew); }
    // Returns the business data's answer unchanged. The three flags are all bools, so a swap of
    // document, payment and settled would still compile; their order here has to stay the one
    // ORVFactureToAddressBook takes.
    bool FactureToAddressBook(ORVUserPreferences& group, Facture& facture, bool document, bool payment,
                              bool settled, double amount) override
    {
        return ORVFactureToAddressBook(group, facture, document, payment, settled, amount);
    }
    // Takes the activity's settings from before and after the change, the old ones first. Both
    // have the same type, so a swap would compile, and the caller has to keep the old values until
    // this call is made.
    void UpdateActiviteLists(ORVUserPreferences& group, const ORVUserAutoEntActivitePrefs& previous,
                             const ORVUserAutoEntActivitePrefs& activite) override
    {
        ORVUpdateActiviteLists(group, previous, activite);
    }
    // The notes of its invoices and budget cells are the business data's.
    bool SetNote(ORVUserPreferences& group, std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID,
                 CPText& text, ORVSmallNoteInfos& infos) override
    {
        // A note is named by three numbers together: its kind and two IDs. ORVUserNotes is a
        // temporary over the group that lives for this one statement, so the service remembers no
        // group. SetNote, GetNote and ClearNote have to pass the three numbers in the same order,
        // or a note stored under one key would be looked for under another.
        return ORVUserNotes(group).SetNote(kind, firstID, secondID, text, infos);
    }
    bool GetNote(ORVUserPreferences& group, std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID,
                 CPText& text, ORVSmallNoteInfos& infos) override
    {
        return ORVUserNotes(group).GetNote(kind, firstID, secondID, text, infos);
    }
    void ClearNote(ORVUserPreferences& group, std::uint32_t kind, std::uint32_t firstID,
                   std::uint32_t secondID) override
    {
        // Answers nothing, unlike the two methods above, so a caller cannot learn from it whether
        // there was a note to clear.
        ORVUserNotes(group).ClearNote(kind, firstID, secondID);
    }
    // A group of no file copies itself through the group copy maker; the
    // group file has its own, which also carries its invoice blocks.
    void CopyUserPrefs(ORVUserPreferences& source, ORVUserPreferences& target, CPDialDialog* progress,
                       long options) override
    {
        // The maker is bound to the source and the progress dialog when it is made and learns the
        // target only in Copy. Source and target have the same type, so the compiler would not
        // notice a swap, which would write into the group that was to be read.
        ORVUserPrefsCopyMaker maker(source, progress);
        // The cast keeps the low 32 bits of options: 5 stays 5, and where long has 64 bits,
        // whatever lies above bit 31 is dropped. Option flags therefore have to stay within the
        // first 32 bits.
        maker.Copy(target, static_cast<std::uint32_t>(options), 0);
    }
    // The business data books documents into the member accounts, which
    // are the program's account documents.
    bool FactureToOperation(ORVUserPreferences& group, Facture& facture, ORVGroupCompteInterface& compte,
                            unsigned* operation, OpStatus status, bool payment, bool partial, double amount) override
    {
        // The caller knows the member account by its interface, while the booking function takes
        // the account document by reference, so the document has to be found, and found not to be
        // null, before the call below.
        auto* account = ORVCompteOf(&compte);
        // Thrown and not answered as false, so that a member without an account document cannot be
        // mistaken for an answer of ORVFactureToOperation itself.
        if (!account)
            throw CPException(short(1));
        return ORVFactureToOperation(group, facture, *account, operation, status, payment, partial, amount);
    }
};

GroupServices& TheGroupServices()
{
    // One object for all groups: each method is given the group it works on, and none is stored.
    static GroupServices services;
    return services;
}

ORVDetailsDisplayService& TheDisplayDetails()
{
    static ORVDetailsDisplayService service;
    return service;
}

// What the account asks of the subsystems above it. Its detail windows are
// the details', its preferences dialog the account settings', its copies
// from another account the account interchange's, the folders of its
// downloaded and PDF statements and their choosers the group exchange's
// (over the current group; none without one).
class ProgramCompteServices : public ORVCompteServices {
public:
    void EditComptePrefs(ORVCompte& compte, short* pane, void* context) override
    {
        ORVOpenComptePrefsDialog(compte, pane, context);
    }
    // The two overloads differ in where the source comes from: this one has only the target and
    // the options, the next one is also given the source account. Each calls the ORVCopyFromCompte
    // of the same shape. The target comes first in both, and since the two accounts have the same
    // type, a swap would compile and copy the wrong way.
    bool CopyFromCompte(ORVCompte& target, ORVCopyCompteOptions& options) override
    {
        return ORVCopyFromCompte(target, options);
    }
    bool CopyFromCompte(ORVCompte& target, ORVCompte& source, ORVCopyCompteOptions& options) override
    {
        return ORVCopyFromCompte(target, source, options);
    }
    void OpenSelectionDetail(ORVCompte& compte, Handle selection, const CPDataEncoding& encoding,
                             const unsigned char* title) override
    {
        ORVOpenCompteSelectionDetail(compte, selection, encoding, title);
    }
    void OpenReleveDetail(ORVCompte& compte, const unsigned char* statement) override
    {
        ORVOpenCompteReleveDetail(compte, statement);
    }
    // The questions about folders and files go to mReleves with the account's file and no group,
    // so they are asked without a look at the current group. The choosers further down do need the
    // group, and call static functions of ORVUserReleves with it.
    bool GetRelevePDFFolder(const CPFileSpec& compteFile, CPFileSpec* folder, bool create) override
    {
        return mReleves.GetRelevePDFFolder(compteFile, folder, create);
    }
    bool GetRelevePDFFileSpec(const CPFileSpec& compteFile, const unsigned char* name, CPFileSpec* file) override
    {
        return mReleves.GetRelevePDFFileSpec(compteFile, name, file);
    }
    // Answers through the vector alone: there is no bool to test, so a caller looks at what files
    // holds afterwards.
    void GetRelevesInternetFiles(const CPFileSpec& compteFile, std::vector<CPFileSpec>& files) override
    {
        mReleves.GetRelevesInternetFiles(compteFile, files);
    }
    void GetReleveCarteFiles(const CPFileSpec& compteFile, const unsigned char* cardName,
                             std::vector<CPFileSpec>& files) override
    {
        mReleves.GetReleveCarteFiles(compteFile, cardName, files);
    }
    bool GetReleveInternetSolde(const CPFileSpec& compteFile, CPDate* date, double* amount, bool remove) override
    {
        return mReleves.GetReleveInternetSolde(compteFile, date, amount, remove);
    }
    bool ChooseReleveInternetCompte(const CPFileSpec& compteFile, bool withCards,
                                    ORVReleveInternetCompte* target) override
    {
        // Looked up at the moment of the call, so the choice is made over the group that is
        // current then.
        ORVUserPreferences* group = CurrentGroup();
        // The && stops at a null group: the answer is false, no chooser is called and target is
        // left as it was. With a group, the answer is the chooser's own.
        return group && ORVUserReleves::ChooseReleveInternetCompte(*group, compteFile, withCards, target);
    }
    bool ChooseReleveInternetComptes(const CPFileSpec& compteFile, bool withCards,
                                     std::vector<ORVReleveInternetCompte>& targets) override
    {
        ORVUserPreferences* group = CurrentGroup();
        // The same rule for several accounts: without a group, targets is not touched, so whatever
        // the caller had put in it is still there.
        return group && ORVUserReleves::ChooseReleveInternetComptes(*group, compteFile, withCards, targets);
    }
    bool ChooseRelevePDFCompte(const CPFileSpec& compteFile, CPFileSpec* target) override
    {
        ORVUserPreferences* group = CurrentGroup();
        // The chooser for PDF statements takes no withCards flag, but keeps the rule: a null group
        // answers false before anything is asked.
        return group && ORVUserReleves::ChooseRelevePDFCompte(*group, compteFile, target);
    }
    bool GetRelevesInternetFolder(const CPFileSpec& compteFile, CPFileSpec* folder, bool create) override
    {
        return mReleves.GetRelevesInternetFolder(compteFile, folder, create);
    }
    // name is not const here, nor in the card version below, while GetRelevePDFFileSpec takes a
    // const one. The function called is therefore free to change it, and a caller has to pass a
    // buffer that can be written, not a literal or a name it still needs unchanged.
    bool GetReleveInternetFileSpec(const CPFileSpec& compteFile, unsigned char* name, CPFileSpec* file) override
    {
        return mReleves.GetReleveInternetFileSpec(compteFile, name, file);
    }
    bool GetReleveCarteFileSpec(const CPFileSpec& compteFile, const unsigned char* cardName, unsigned char* name,
                                CPFileSpec* file) override
    {
        return mReleves.GetReleveCarteFileSpec(compteFile, cardName, name, file);
    }
    // With the current group's decimals and thousands separator.
    bool SetReleveInternetSolde(const CPFileSpec& compteFile, CPDate date, double balance) override
    {
        ORVUserPreferences* group = CurrentGroup();
        // The one method here that needs both mReleves and the group. The separators are read from
        // the group after the && has ruled out null; without a current group the answer is false
        // and mReleves is not called, so no balance is written.
        return group &&
               mReleves.SetReleveInternetSolde(compteFile, date, balance, group->GetDecimals(), group->GetThousands());
    }

private:
    // Read from gUserPrefs at each call and not stored, because this service is a static that can
    // outlive a group, and the current group may be another one next time. The answer can be null,
    // and each method that uses it tests it first.
    static ORVUserPreferences* CurrentGroup() { return ORVUserPreferencesOf(gUserPrefs); }

    // Made with the service and kept as long as it. One object does for every account, since each
    // call names the account's file.
    ORVUserReleves mReleves;
};

ProgramCompteServices& TheCompteServices()
{
    static ProgramCompteServices services;
    return services;
}

// The web shop's address in the settings of the current group.
bool CurrentWebShopAddress(unsigned char* address)
{
    // The row of the home displays passes the address of this function, not its result, so nothing
    // is read when the program is wired. Each call asks for the group again, so after a change of
    // group the answer comes from the new one.
    auto* group = ORVUserPreferencesOf(gUserPrefs);
    // address has not been written in this case, so a caller must look at the result before it
    // reads the buffer.
    if (!group)
        return false;
    ORVUserSiteMarchandPrefs shop;
    group->GetPrefs(&shop);
    // The source comes first and the destination second, the reverse of strcpy. No size is passed,
    // so the caller has to give a buffer that holds the longest address the settings can store.
    CPStrCopy(shop.divuWebSite, address);
    // The first byte is zero for an empty address. A group without a shop address therefore
    // answers false as no group does, but here the buffer has been written and holds the empty
    // string.
    return address[0] != 0;
}

// The group exchange, with the VAT returns and fixed assets the group file
// keeps (the 2035 import writes the assets there too) and the sending of
// balances of the group assistants.
void InstallGroupExchange()
{
    // Static, so the constructor runs at the first call alone and the exchange keeps one address.
    // The first argument is a function that takes a group, not the sets themselves: which group is
    // meant is not known when the program is wired, so the sets have to be fetched when one is at
    // hand.
    static ORVUserGroupExchange exchange(
        [](ORVUserPreferences& group) {
            ORVUserBusinessSets sets;
            // The two sets are reached through ORV3UserPreferences, the group file. For another
            // kind of group the cast gives null and sets goes back as it was made, with neither
            // set filled in here, so the exchange has to do without them.
            if (auto* file = dynamic_cast<ORV3UserPreferences*>(&group)) {
                // Pointers to the group's own sets, not copies: what an import adds through them
                // lands in the group, and they are valid no longer than the group is.
                sets.declarationsTVA = &file->GetDeclarationsTVA();
                sets.immobilisations = &file->GetImmobilisations();
            }
            return sets;
        },
        &ORVSendUserSoldes);
    ORVSetUserExchangeService(&exchange);
}

// Kept for the whole run: notes still open at the end go with their windows.
void InstallSmallNoteWindows()
{
    // Made with new and held by a static pointer, so no destructor runs for it when the program
    // ends. A static object would be destroyed with the other statics, possibly while windows of
    // notes are still there. A second call finds the same object and installs it again.
    static auto* windows = new ORVDisplaySmallNoteWindows;
    ORVSetSmallNoteWindows(windows);
}

// The directories' SOAP calls, posted over https for the whole run.
void InstallSOAPTransport()
{
    // Static because the seam is given an address: a plain local would be gone when this function
    // returns, and the next SOAP call would go through a dead pointer.
    static CPHttpSOAPTransport transport;
    CPSetSOAPTransport(&transport);
}

void InstallSelectionService()
{
    // The same pattern as the SOAP transport: one object, made at the first install, and installed
    // again at the same address if this is called twice.
    static CPFormuleSelectionService service;
    CPSetSelectionService(&service);
}

// The Qt host's services that the table makes: each lives from its row's
// install to its row's remove.
template <typename Service>
std::unique_ptr<Service>& Held()
{
    // One slot for each type, since every instantiation of the template has a static of its own.
    // Rows that name the same Service share the slot, and the table view row relies on it: it
    // reads Held<QtHostFactory> to get the factory that the CPSetHostFactory row made. A slot is
    // empty until InstallHeld fills it.
    static std::unique_ptr<Service> held;
    return held;
}

template <typename Service>
std::unique_ptr<Service> MakeHeld()
{
    // The default maker, for a service whose constructor needs no arguments. The rows of
    // CPSetHostFactory and CPSetDialogHostFactory name a maker of their own instead, the first to
    // set a flag, the second because its Service is the framework's base type.
    return std::make_unique<Service>();
}

// The program's window is drawn before the web engine is mapped: its home
// page's engine loads after the first paint.
std::unique_ptr<QtHostFactory> MakeProgramHostFactory()
{
    auto factory = std::make_unique<QtHostFactory>();
    // Set before the framework sees the factory: InstallHeld calls this maker first and the setter
    // afterwards, so no window can be hosted by this factory without the flag.
    factory->SetWebEngineAfterFirstPaint(true);
    return factory;
}

// The service's type, its setter and its maker are template arguments, so that each instantiation
// is a function without parameters, the form the table's install column takes.
// InstallHeld<QtFilePanels, &CPSetFilePanelService>, for example, makes a QtFilePanels with
// MakeHeld and passes its address to CPSetFilePanelService.
template <typename Service, auto set, auto make = &MakeHeld<Service>>
void InstallHeld()
{
    std::unique_ptr<Service>& held = Held<Service>();
    // A second install without a remove in between keeps the object there is and passes the same
    // address again, so pointers already given out stay valid. After a remove the slot is empty,
    // and a new object is made.
    if (!held)
        held = make();
    set(held.get());
}

// Service and set have to be the pair given to InstallHeld in the same row. With another type, the
// seam would be emptied but a different slot reset, and the service itself would live on.
template <typename Service, auto set>
void RemoveHeld()
{
    set(nullptr);
    // Done after the seam is emptied. The other way round, the seam would for a moment point to a
    // destroyed service, and code run by its destructor could still reach it there. On an empty
    // slot reset does nothing, so a second remove changes nothing.
    Held<Service>().reset();
}

using Stage = ORVWiringStage;

// clang-format off
const ORVWiringRow kRows[] = {
    // The application's resources.
    {"CPSetApplicationStringTable", "the application's string lists (app/resources/strings)", Stage::kAtStart,
     &ORVInstallApplicationStringTable, &CPHasApplicationStringTable},
    {"CPSetDialogDescriptionProvider", "the dialog descriptions (app/resources/dialogs)", Stage::kAtStart,
     &ORVInstallDialogDescriptions, [] { return Holds(&CPSetDialogDescriptionProvider); }},
    {"CPSetMenuDescriptionProvider", "the menu descriptions (app/resources/menus)", Stage::kAtStart,
     &ORVInstallMenuDescriptions, [] { return Holds(&CPSetMenuDescriptionProvider); }},
    {"CPSetLocalMenuItemSource", "the records' local menu items (app/records)", Stage::kAtStart,
     [] { CPSetLocalMenuItemSource(gGetLocalMenuDefaultItem); }, [] { return Holds(&CPSetLocalMenuItemSource); }},

    // Services of the framework filled by the framework's upper floors.
    {"CPSetSelectionService", "the formula selection service (framework/languages)", Stage::kAtStart,
     &InstallSelectionService, [] { return Holds(&CPSetSelectionService); }},
    {"CPSetStockExchangeService", "the stock exchange scripts (framework/dialogs)", Stage::kAtStart,
     &CPInstallStockExchangeScriptServiceIfNone, [] { return CPGetStockExchangeService() != nullptr; }},
    {"CPSetInternetScriptService", "the rate and statement scripts (framework/dialogs)", Stage::kAtStart,
     &CPInstallInternetScriptServiceIfNone, [] { return CPGetInternetScriptService() != nullptr; }},
    {"CPSetSOAPTransport", "the SOAP calls of the directories over https (framework/internet/soap)",
     Stage::kAtStart, &InstallSOAPTransport, [] { return CPGetSOAPTransport() != nullptr; }},

    // The property layer's services.
    {"ORVSetCategorieDataStructureMaker", "the categories' data structure (app/application)", Stage::kAtStart,
     [] { ORVSetCategorieDataStructureMaker(&MakeCategorieDataStructure); },
     [] { return Holds(&ORVSetCategorieDataStructureMaker); }},
    {"ORVSetCategorieGroup", "the current group's categories (app/group/document)", Stage::kAtStart,
     [] { ORVSetCategorieGroup(&ORVCurrentGroupCategories()); }, [] { return ORVGetCategorieGroup() != nullptr; }},
    {"ORVSetMaskAccess", "the selection masks (app/account/datasets)", Stage::kAtStart,
     [] { ORVSetMaskAccess(&ORVSelectionMaskAccess()); }, [] { return ORVGetMaskAccess() != nullptr; }},
    {"ORVSetUserSubModelFactory", "the group's record nodes (app/properties/nodes)", Stage::kAtStart,
     [] { ORVSetUserSubModelFactory(&ORVGetUserRecordNodeFactory()); },
     [] { return ORVGetUserSubModelFactory() != nullptr; }},
    {"ORVSetCompteSubModelFactory", "the account's record nodes (app/properties/nodes)", Stage::kAtStart,
     [] { ORVSetCompteSubModelFactory(&ORVGetCompteNodeFactory()); },
     [] { return ORVGetCompteSubModelFactory() != nullptr; }},
    {"ORVSetCompteListActionMaker", "the register's undoable actions (app/account/actions)", Stage::kAtStart,
     [] { ORVSetCompteListActionMaker(&ORVGetCompteListActions()); },
     [] { return ORVGetCompteListActionMaker() != nullptr; }},
    {"ORVSetCompteImportService", "the import into an account: the account register (app/account/register)",
     Stage::kAtStart, [] { ORVSetCompteImportService(&TheRegisterImport()); },
     [] { return ORVGetCompteImportService() != nullptr; }},
    {"ORVSetStatementLoader", "the statement readers of the reconciliation (app/banks/loading)", Stage::kAtStart,
     [] { ORVSetStatementLoader(&ORVGetBanqueLoader()); }, [] { return ORVGetStatementLoader() != nullptr; }},

    // The record editors (app/editors), the colour chooser of the business
    // record dialogs among them.
    {"ORVSetRecordDialogs", "the record editors (app/editors)", Stage::kAtStart,
     [] { ORVSetRecordDialogs(&ORVGetEditorDialogs()); }, [] { return Holds(&ORVSetRecordDialogs); }},
    // The third party dialog (app/business/records) searches, adds and
    // updates contacts of the group's directories through these functions.
    {"ORVSetProAddressBookService",
     "the address-book functions of the group's third parties (a contact of a directory chosen, read, added or "
     "updated; app/business/parties)",
     Stage::kAtStart, [] { ORVSetProAddressBookService(&ORVProTheTiersAddressBookService()); },
     [] { return Holds(&ORVSetProAddressBookService); }},
    // The group's articles set opens the article dialog itself, wherever a
    // list of the articles asks it to edit one.
    {"ORVArticleDialog from the group's articles",
     "the article dialog (app/business/records), opened by the group's articles set (ORVUserArticlesSet) from the "
     "articles display's list (3013 under the invoices' bar, 3200 under \"Paramètres du groupe\") and from the "
     "article pop-up of the invoice dialog",
     Stage::kOwnDefault, nullptr, nullptr},
    // The group's saved invoice selections ('FSEL') store their masks as
    // selection blocks through this converter.
    {"ORVSetFacturesSelConverter",
     "the invoice selection masks' conversions to and from selection blocks (ORVFacturesSelMask, "
     "app/group/business)",
     Stage::kAtStart, [] { ORVSetFacturesSelConverter(&ORVTheFacturesSelConverter()); },
     [] { return ORVGetFacturesSelConverter() != nullptr; }},
    // The invoice selection editor (ORVFacturesSelectionDialog,
    // app/business/records) runs the selection-mask loop on the dialog this
    // maker makes.
    {"ORVSetFacturesSelMaskDialogMaker",
     "the invoice selection dialog and its criteria (ORVFacturesSelMaskDialog, app/business/invoicing), opened "
     "by the invoices display's \"Montrer...\" and \"Atteindre...\" and by the saved invoice selections",
     Stage::kAtStart, [] { ORVSetFacturesSelMaskDialogMaker(&ORVTheFacturesSelMaskDialogMaker()); },
     [] { return ORVGetFacturesSelMaskDialogMaker() != nullptr; }},
    // The split over several VAT rates is in the program; the operation
    // dialog's split over several rates opens nothing, so no window reaches it.
    {"ORVTVAMultiplesDialog from the operation dialog",
     "the split of an amount over several VAT rates (ORVTVAMultiplesDialog, app/business/records): the operation "
     "dialog's split over several rates opens nothing",
     Stage::kNotBuiltYet, nullptr, &OpenedByAWindow},

    // Windows.
    {"ORVSetWindowFactory", "the placed module windows (app/mainwindow)", Stage::kAtStart,
     &ORVInstallWindowFactory, [] { return ORVGetWindowFactory() != nullptr; }},
    {"ORVSetSmallNoteWindows", "the sticky-note windows (app/displays)", Stage::kAtStart,
     &InstallSmallNoteWindows, [] { return Holds(&ORVSetSmallNoteWindows); }},
    {"ORVMainWindowRegistry::RegisterDisplays 1-2, 101-499, 901, 2000, 3151-3152",
     "the home, help, web site, bank, support and web shop displays (app/displays)", Stage::kAtStart,
     [] {
         // Two functions go in, not two texts: the address of the web shop depends on the current
         // group, and there may be none when the program is wired. The check that follows asks for
         // 1 and 3151 as samples of the row, not for each number in its title.
         ORVRegisterHomeDisplays(ORVMainWindowMakers(), &CurrentWebShopAddress, &ORVAutoEntDeclarationSiteAddress);
     },
     [] { return HasDisplayMaker(1) && HasDisplayMaker(3151); }},
    {"ORVInstallPrintPreviewMaker", "the print preview windows (app/displays)", Stage::kAtStart,
     [] { ORVInstallPrintPreviewMaker(std::make_unique<PrintPreviewWindows>()); },
     [] { return Holds(&ORVInstallPrintPreviewMaker); }},
    {"ORVSetUserServices",
     "the group's totals engine (app/group/analyses), the notes of its invoices and budget cells, the "
     "booking of its documents into accounts and their history in the customers' address books, the "
     "categories and articles of the sole trader's activities and the scales check at each opening, which "
     "asks the web service of the global settings only when one is set (app/group/business); its copy comes "
     "with the group window",
     Stage::kAtStart, [] { ORVSetUserServices(&TheGroupServices()); },
     [] { return ORVGetUserServices() != nullptr; }},
    {"ORVSetUserCommandServices",
     "the group's detail windows by selection, search, category, assignment, budget item and outstanding receipts, "
     "expenses and savings (app/group/window), by deal, by partner's, customer's and supplier's account and the "
     "customers' and suppliers' outstanding amounts (app/business/parties), by VAT rate, and the group's lists of "
     "VAT rates and VAT returns (commands 3036 and 3035, app/business/vat), its VAT statement in its window "
     "(command 2106, ORVUserTVAWindow over ORVUserTVA, whose cells open the details of the boxes and whose "
     "justification previews the VAT report), its chart of accounts in a window of its own (command 2109, "
     "ORVUserPlanWindow over ORVUserPlan, whose import and export commands open the chart-of-accounts assistants "
     "of app/business/bookkeeping), its fixed-asset register in a window of its own (command 2112, "
     "app/business/vat), its lists of third parties, customers, "
     "suppliers and other third parties in windows of their own (commands 2123, 2117, 2120 and 2162, "
     "app/business/parties, where no main window hosts them), its exchange-rate updater (app/group/assistants) and the "
     "assistants of its journals, general ledger and trial balance (commands 2160, 2156 and 2157, "
     "app/business/bookkeeping)",
     Stage::kAtStart, [] { ORVSetUserCommandServices(&ORVTheUserDetailWindows()); },
     [] { return ORVGetUserCommandServices() != nullptr; }},
    {"ORVSetDisplayDetailService", "the details and detail sub-displays the table displays open (app/details)",
     Stage::kAtStart, [] { ORVSetDisplayDetailService(&TheDisplayDetails()); },
     [] { return ORVHasDisplayDetailService(); }},
    // The account's detail windows (app/details), its preferences dialog
    // (app/account/settings), its copies from another account, which the
    // new account assistant makes (app/account/interchange), and the
    // folders of its downloaded and PDF statements with the choice of
    // accounts for a download (app/group/interchange).
    {"ORVSetCompteServices",
     "the account's detail windows (app/details), preferences dialog (app/account/settings), copies from another "
     "account (app/account/interchange) and statements' folders (ORVUserReleves, app/group/interchange)",
     Stage::kAtStart,
     [] { ORVSetCompteServices(&TheCompteServices()); }, [] { return ORVGetCompteServices() != nullptr; }},
    {"ORVSetUserPrefsDialogService", "the group settings dialog (app/group/assistants)", Stage::kAtStart,
     [] { ORVSetUserPrefsDialogService(&ORVTheUserPrefsDialogService()); },
     [] { return Holds(&ORVSetUserPrefsDialogService); }},

    // The Qt host's services: they need the Qt application object, so the
    // Qt run installs them through ORVQtHostSteps once the object exists and
    // takes them out, last first, before it goes.
    {"CPSetPdfService", "the Qt PDF writer", Stage::kWithQtHost, [] { CPSetPdfService(&TheQtPdfService()); },
     [] { return CPGetPdfService() != nullptr; }, [] { CPSetPdfService(nullptr); }},
    {"CPSetPrintSystem", "the Qt print system (from its module, on first use)", Stage::kWithQtHost,
     &InstallHeld<QtModulePrintSystem, &CPSetPrintSystem>, [] { return CPGetPrintSystem() != nullptr; },
     &RemoveHeld<QtModulePrintSystem, &CPSetPrintSystem>},
    {"CPSetDrawingPlatform", "the Qt drawing platform (InstallQtDrawingPlatform)", Stage::kWithQtHost,
     &InstallQtDrawingPlatform, [] { return Holds(&CPSetDrawingPlatform); }, &RemoveQtDrawingPlatform},
    {"CPSetHostFactory", "the Qt hosts of panes and windows (web engine after the first paint)", Stage::kWithQtHost,
     &InstallHeld<QtHostFactory, &CPSetHostFactory, &MakeProgramHostFactory>, [] { return Holds(&CPSetHostFactory); },
     &RemoveHeld<QtHostFactory, &CPSetHostFactory>},
    {"CPSetDialogHostFactory", "the Qt dialog hosts", Stage::kWithQtHost,
     &InstallHeld<CPDialogHostFactory, &CPSetDialogHostFactory, &MakeQtDialogHostFactory>,
     [] { return Holds(&CPSetDialogHostFactory); }, &RemoveHeld<CPDialogHostFactory, &CPSetDialogHostFactory>},
    {"CPSetDialogService", "the Qt alerts and questions", Stage::kWithQtHost,
     &InstallHeld<QtDialogService, &CPSetDialogService>, [] { return CPGetDialogService() != nullptr; },
     &RemoveHeld<QtDialogService, &CPSetDialogService>},
    {"CPSetFilePanelService", "the Qt open and save panels", Stage::kWithQtHost,
     &InstallHeld<QtFilePanels, &CPSetFilePanelService>, [] { return Holds(&CPSetFilePanelService); },
     &RemoveHeld<QtFilePanels, &CPSetFilePanelService>},
    {"CPSetResourceChooserService", "the resource chooser dialog (framework/dialogs)", Stage::kWithQtHost,
     [] { CPSetResourceChooserService(&CPDialogResourceChooser()); },
     [] { return Holds(&CPSetResourceChooserService); }, [] { CPSetResourceChooserService(nullptr); }},
    {"InstallSystemFeedback", "the Qt alert sound and modifier keys", Stage::kWithQtHost,
     [] { InstallSystemFeedback(MakeQtSystemFeedback()); }, [] { return Holds(&InstallSystemFeedback); },
     [] { InstallSystemFeedback(nullptr); }},
    {"CPSetMenuBarHost", "the Qt menu bar", Stage::kWithQtHost, &InstallHeld<CocoaMenuBar, &CPSetMenuBarHost>,
     [] { return CPGetMenuBarHost() != nullptr; }, &RemoveHeld<CocoaMenuBar, &CPSetMenuBarHost>},
    {"CPSetTableViewHostFactory", "the Qt hosts of panes and windows, which make table views too", Stage::kWithQtHost,
     [] { CPSetTableViewHostFactory(Held<QtHostFactory>().get()); }, [] { return CPTableViewHosts() != nullptr; },
     [] { CPSetTableViewHostFactory(nullptr); }},
    {"CPSetFormViewPlatform", "the Qt form views", Stage::kWithQtHost,
     &InstallHeld<QtFormViewPlatform, &CPSetFormViewPlatform>, [] { return Holds(&CPSetFormViewPlatform); },
     &RemoveHeld<QtFormViewPlatform, &CPSetFormViewPlatform>},
    {"CPSetFormItemAnimator", "the Qt form item animator", Stage::kWithQtHost,
     &InstallHeld<QtFormItemAnimator, &CPSetFormItemAnimator>, [] { return CPGetFormItemAnimator() != nullptr; },
     &RemoveHeld<QtFormItemAnimator, &CPSetFormItemAnimator>},
    {"CPSetFormEventPoster", "the Qt form event poster", Stage::kWithQtHost,
     &InstallHeld<QtFormEventPoster, &CPSetFormEventPoster>, [] { return CPGetFormEventPoster() != nullptr; },
     &RemoveHeld<QtFormEventPoster, &CPSetFormEventPoster>},

    // The application delegate answers the application menu itself.
    {"QtSetApplicationActions", "the application delegate (app/shell)", Stage::kWithApplication, nullptr,
     [] { return QtGetApplicationActions() != nullptr; }},
    {"QtSetMenuCommandFallback", "the application delegate (app/shell)", Stage::kWithApplication, nullptr,
     [] { return QtGetMenuCommandFallback() != nullptr; }},

    // The system's services, each made on first use by its own module.
    {"InstallPreferencesDomain", "the preferences domain (system)", Stage::kOwnDefault, nullptr, nullptr},
    {"InstallClipboard", "the clipboard (system)", Stage::kOwnDefault, nullptr, nullptr},
    {"InstallMainRunLoop", "the main run loop (system)", Stage::kOwnDefault, nullptr, nullptr},
    {"InstallRunLoopTimerFactory", "the run loop timers (system)", Stage::kOwnDefault, nullptr, nullptr},
    // Requests over https with one cookie jar for the whole program (the
    // network module, loaded with the first request, not at start).
    {"InstallHttpTransport", "the HTTP transport (system, platform/network)", Stage::kOwnDefault, nullptr, nullptr},
    // Mail over SMTP with TLS, libcurl's client in the network module.
    {"InstallSmtpTransport", "the SMTP transport (system, platform/network)", Stage::kOwnDefault, nullptr, nullptr},
    {"InstallKeyring", "the system keyring (system)", Stage::kOwnDefault, nullptr, nullptr},
    {"InstallTrash", "the trash (system)", Stage::kOwnDefault, nullptr, nullptr},
    {"InstallProcessLauncher", "the child processes (system)", Stage::kOwnDefault, nullptr, nullptr},
    {"InstallSystemLogSink", "the system log (system)", Stage::kOwnDefault, nullptr, nullptr},
    // The connection state asks it of the host the "ORVInternet:ProbeHost"
    // preference names.
    {"InstallReachability", "the network reachability (system)", Stage::kOwnDefault, nullptr, nullptr},
    {"InstallWebBrowser", "the user's web browser (system)", Stage::kOwnDefault, nullptr, nullptr},
    // libusb, its events pumped by the main run loop once a USB manager
    // listens (nothing in the program does yet).
    {"InstallUsbDeviceServices", "the USB device services (system, over libusb)", Stage::kOwnDefault, nullptr,
     nullptr},
    {"InstallDNSServiceDiscovery", "the service discovery (platform/services)", Stage::kOwnDefault, nullptr, nullptr},
    {"InstallCalendarStore", "the calendar store (platform/services)", Stage::kOwnDefault, nullptr, nullptr},
    {"CPSetDialogLogSink", "the debug log (framework/dialogs)", Stage::kOwnDefault, nullptr, nullptr},
    // The register's exports; its accounting-entries assistant is the
    // bookkeeping's, which stands above the register's services.
    {"ORVSetCompteListServices",
     "the register's exchange-file and SQL exports (app/account/actions) and its accounting-entries assistant "
     "(app/business/bookkeeping)",
     Stage::kAtStart, [] { ORVSetCompteListServices(&TheCompteExportServices()); },
     [] {
         // Compares the object itself, because a test for presence would also accept another
         // service, one without the accounting-entries assistant given to this one. The second
         // condition then asks the object whether it can open the assistant; the answer is true
         // only when both hold.
         return ORVGetCompteListServices() == &TheCompteExportServices() &&
                TheCompteExportServices().OpensEcrituresComptables();
     }},

    // Not built yet: until their subsystem comes, the callers take their
    // "nothing installed" path (no dialog, no window, false).
    // The account settings will also show the bank-label rules and the
    // simulation lines, whose editors (ORVRunTelLibelleDialog,
    // ORVRunSimulationDialog in app/editors) are built.
    // The group's report maker makes the fees, category and third party
    // reports, which the commands 2111, 2113 and 2114 preview after their
    // assistants, the VAT report the group's DoUserTVAReport previews, the
    // accountant's file (2110) and the journals, ledger and trial balance
    // (2160, 2156, 2157), previewed after their assistants.
    {"ORVSetUserReportMaker",
     "the fees, category, third party and VAT reports, the accountant's file, the journals, the general ledger "
     "and the trial balance (ORVReportMaker, app/main over app/business/bookkeeping)",
     Stage::kAtStart, [] { ORVSetUserReportMaker(&ORVTheReportMaker()); },
     [] { return ORVGetUserReportMaker() != nullptr; }},
    {"ORVSetUserPrefsPaneFactory",
     "the group settings' purchases, invoices and web-shop panes (app/group/assistants) and activity and scales "
     "panes (app/business/microenterprise)",
     Stage::kAtStart, [] { ORVSetUserPrefsPaneFactory(&ORVTheProgramPrefsPaneFactory()); },
     [] { return Holds(&ORVSetUserPrefsPaneFactory); }},
    // The web-shop settings' key test and the accounts list's download.
    {"ORVSetProDIVUService", "the web shop's order import (ORVProDIVUImport, app/business/invoicing)",
     Stage::kAtStart, [] { ORVSetProDIVUService(&ORVTheProDIVUImport()); },
     [] { return ORVGetProDIVUService() != nullptr; }},
    // The account's setup assistant (command 1112, and after a new account
    // made "avec assistance de paramétrage"), history date assistant (1034)
    // and currency conversion assistant (1027).
    {"ORVSetCompteAssistantService",
     "the account setup, history date and currency conversion assistants (app/account/settings)", Stage::kAtStart,
     [] { ORVSetCompteAssistantService(&ORVTheCompteAssistants()); },
     [] { return Holds(&ORVSetCompteAssistantService); }},
    {"ORVSetAssistantService",
     "the first-accounts, accounts import and new-group assistants (app/group/assistants), the new account "
     "assistant (app/account/settings)",
     Stage::kAtStart, [] { ORVSetAssistantService(&ORVTheGroupAssistants()); },
     [] { return Holds(&ORVSetAssistantService); }},
    {"CPSetMailAccountSource", "the mail client's accounts: the platform services", Stage::kNotBuiltYet, nullptr,
     [] { return Holds(&CPSetMailAccountSource); }},
    // Each mail one SMTP message over TLS, libcurl's client in the network
    // module (loaded with the first mail).
    {"CPSetMailTransport", "outgoing mail over SMTP with TLS (platform/services, platform/network)", Stage::kAtStart,
     &InstallHeld<SmtpMailTransport, &CPSetMailTransport>, [] { return Holds(&CPSetMailTransport); }},
    // The reference-record editors' (app/editors) budget formula functions:
    // the function chooser lists "Réalisé" and "Budgété" before the
    // standard functions.
    {"ORVSetBudgetFunctionsFactory", "budget formula functions (ORVBudgetFunctions, app/group/planning)",
     Stage::kAtStart, &ORVInstallBudgetFunctions, [] { return ORVHasBudgetFunctionsFactory(); }},
    // (end of reference-record editors)
    // The chart windows (app/displays) show the chart pane, whose loading
    // makes the bar, line or pie view of framework/charts from the chart.
    {"CocoaGraphView::LoadGraph", "the chart pane's bar, line and pie views (framework/charts)", Stage::kOwnDefault,
     nullptr, nullptr},
    // What opens a chart window in the program: "Générer un graphique" on
    // the tables of the account displays (app/account/displays).
    {"Générer un graphique (command 903)", "the tables' chart windows: the account's table displays",
     Stage::kOwnDefault, nullptr, nullptr},

    // What the main windows make through their registry (app/mainwindow),
    // each folder registering its own: until they come, the window shows an
    // empty right side, and its displays column holds only the home tree.
    {"ORVMainWindowRegistry::RegisterDisplays 2001", "the account's register display (app/account/displays)",
     Stage::kAtStart, [] { ORVRegisterCompteListDisplay(ORVMainWindowMakers()); },
     [] { return HasDisplayMaker(2001); }},
    {"ORVMainWindowRegistry::RegisterDisplays 2002-2005 2500",
     "the account's treasury curve with its simulation list, bank web page, online statements, bank statements "
     "and notes displays (app/account/displays)",
     Stage::kAtStart, [] { ORVRegisterCompteTreasuryDisplays(ORVMainWindowMakers()); },
     [] {
         // Asks for each of the five numbers in the row's title, so that one missing registration
         // is enough to make the answer false. The && stops at the first number without a maker.
         return HasDisplayMaker(2002) && HasDisplayMaker(2003) && HasDisplayMaker(2004) && HasDisplayMaker(2005) &&
                HasDisplayMaker(2500);
     }},
    {"ORVMainWindowRegistry::RegisterDisplays 2401 2902-2912 2920-2922",
     "the account's reference lists in the main window: securities, categories, assignments, cheque books, payment "
     "modes, scheduled, predefined and predefined split operations, transfer destinations, bank labels, saved "
     "selections, dictionary, deals, VAT rates and third parties (ORVMainWindowCompteListeDisplay_T, "
     "app/account/displays)",
     Stage::kAtStart, [] { ORVRegisterCompteListeDisplays(ORVMainWindowMakers()); },
     [] {
         // Fifteen numbers, the same as in the row's title: 2401, the eleven from 2902 to 2912 and
         // the three from 2920 to 2922. A list added to this row needs its number here as well, or
         // the check would answer true without it.
         for (short id : {2401, 2902, 2903, 2904, 2905, 2906, 2907, 2908, 2909, 2910, 2911, 2912, 2920, 2921, 2922})
             if (!HasDisplayMaker(id))
                 return false;
         return true;
     }},
    {"ORVMainWindowRegistry::RegisterDisplays 2400 2901",
     "the account's securities portfolio and preferences in the main window "
     "(ORVMainWindowComptePortefeuilleDisplay over ORVCompteTitres, ORVMainWindowComptePrefsDisplay over the "
     "account's preference form, app/account/displays)",
     Stage::kAtStart, [] { ORVRegisterComptePagesDisplays(ORVMainWindowMakers()); },
     [] { return HasDisplayMaker(2400) && HasDisplayMaker(2901); }},
    {"ORVMainWindowRegistry::RegisterDisplays 2105-2106 2300",
     "the account's table by assignment, its cross table and its detail in the main window "
     "(ORVMainWindowCompteBilanAffectationsDisplay, ORVMainWindowCompteBilanCroiseDisplay, "
     "ORVMainWindowCompteDetailDisplay, app/account/displays)",
     Stage::kAtStart,
     [] {
         // A row has one install function, while the three displays of this one come from two
         // registration functions, so the lambda calls both. The check asks for 2105, 2106 and
         // 2300 together.
         ORVRegisterCompteAffectationsDisplays(ORVMainWindowMakers());
         ORVRegisterCompteDetailDisplay(ORVMainWindowMakers());
     },
     [] { return HasDisplayMaker(2105) && HasDisplayMaker(2106) && HasDisplayMaker(2300); }},
    {"ORVMainWindowRegistry::RegisterDisplays 2101-2104",
     "the account's balance sheets in the main window (ORVMainWindowCompteBilanDisplay and its receipts, expenses "
     "and savings kinds, app/account/displays)",
     Stage::kAtStart, [] { ORVRegisterCompteBilanDisplays(ORVMainWindowMakers()); },
     [] { return HasDisplayMaker(2101) && HasDisplayMaker(2104); }},
    {"ORVMainWindowRegistry::RegisterDisplays 2201-2299",
     "the account's filter sheets in the main window (ORVMainWindowCompteFiltresDisplay, app/account/displays)",
     Stage::kAtStart, [] { ORVRegisterCompteFiltresDisplays(ORVMainWindowMakers()); },
     [] { return HasDisplayMaker(2201) && HasDisplayMaker(2299); }},
    {"ORVSetGroupeDisplayCommands", "the group commands in every display of a window (app/group/window)",
     Stage::kAtStart, &ORVInstallGroupeDisplayCommands, [] { return ORVGetGroupeDisplayCommands() != nullptr; }},
    {"ORVMainWindowRegistry::RegisterDisplays 1001-1003", "the group's accounts list (app/group/window)",
     Stage::kAtStart, [] { ORVRegisterGroupeComptesDisplay(ORVMainWindowMakers()); },
     [] { return HasDisplayMaker(1001); }},
    {"ORVSetGroupeSyntheseFactory",
     "the micro-entrepreneur's summary under the group's accounts list (ORVMainWindowSyntheseDisplay over "
     "ORVUserSynthese, app/business/displays), whose declaration link selects display 3902",
     Stage::kAtStart, &ORVInstallGroupeSyntheseFactory, &ORVHasGroupeSyntheseFactory},
    // The web shop's orders go to the invoicing's import (ORVSetProDIVUService).
    {"ORVSetUserExchangeService",
     "the accounts list's XMD and XML exports, its XMD import, its text import into a new account "
     "(app/group/interchange), its 2035 import into the group and new accounts (app/business/records, "
     "app/group/interchange), its sending of balances and their assistant (app/group/assistants), and its "
     "web-shop orders (app/business/invoicing)",
     Stage::kAtStart, &InstallGroupExchange, [] { return ORVGetUserExchangeService() != nullptr; }},
    // The group's schedule calendar and treasury forecast (ORVUserEcheancier,
    // ORVUserTresor and their views, app/group/planning) in the main window.
    {"ORVMainWindowRegistry::RegisterDisplays 1004-1005",
     "the group schedule and treasury displays (ORVMainWindowGroupeEcheancierDisplay, "
     "ORVMainWindowUserTresoDisplay, app/group/window)",
     Stage::kAtStart, [] { ORVRegisterGroupePlanningDisplays(ORVMainWindowMakers()); },
     [] { return HasDisplayMaker(1004) && HasDisplayMaker(1005); }},
    {"ORVMainWindowRegistry::RegisterDisplays 1207 1301-1399 3110-3111",
     "the group's budget and its totals per filter sheet (ORVMainWindowGroupeBudgetDisplay, "
     "ORVMainWindowGroupeFiltresDisplay, app/group/window)",
     Stage::kAtStart,
     [] {
         // Two registration functions under one row again. The check asks for 1207, for 3110 and
         // for 1301 and 1399, the two ends of the filter sheets' range; the numbers between those
         // ends, and 3111, are not asked for.
         ORVRegisterGroupeBudgetDisplays(ORVMainWindowMakers());
         ORVRegisterGroupeFiltresDisplays(ORVMainWindowMakers());
     },
     [] { return HasDisplayMaker(1207) && HasDisplayMaker(1301) && HasDisplayMaker(1399) && HasDisplayMaker(3110); }},
    // The group's securities portfolio (ORVUserTitres, app/group/planning)
    // in the main window.
    {"ORVMainWindowRegistry::RegisterDisplays 1600",
     "the group's securities portfolio in the main window (ORVMainWindowGroupePortefeuilleDisplay, app/group/window)",
     Stage::kAtStart, [] { ORVRegisterGroupePortefeuilleDisplay(ORVMainWindowMakers()); },
     [] { return HasDisplayMaker(1600); }},
    {"ORVMainWindowRegistry::RegisterDisplays 1500-1501", "the group's detail and search displays (app/group/window)",
     Stage::kAtStart, [] { ORVRegisterGroupeDetailDisplays(ORVMainWindowMakers()); },
     [] { return HasDisplayMaker(1500) && HasDisplayMaker(1501); }},
    {"ORVMainWindowRegistry::RegisterDisplays 1901",
     "the group settings display (ORVMainWindowGroupePrefsDisplay, app/group/window)", Stage::kAtStart,
     [] { ORVRegisterGroupePrefsDisplay(ORVMainWindowMakers()); }, [] { return HasDisplayMaker(1901); }},
    {"ORVMainWindowRegistry::RegisterDisplays 1902-1909 3071 3101 3112 3113",
     "the group reference-list displays (currencies, payment modes, categories, budget items, assignments, "
     "colours) and the exchange-rate update display (ORVMainWindowUpdateDevisesDisplay, app/group/window)",
     Stage::kAtStart,
     [] {
         // The exchange-rate update display has a registration of its own beside that of the
         // reference lists. Both calls are given the same registry, so the makers of the second
         // join those of the first.
         ORVRegisterGroupeListeDisplays(ORVMainWindowMakers());
         ORVRegisterUpdateDevisesDisplay(ORVMainWindowMakers());
     },
     [] {
         // Asks for eight of the row's numbers. 1904, 1906, 3101 and 3112 are in the title but not
         // in this condition, so a true answer says nothing about them.
         return HasDisplayMaker(1902) && HasDisplayMaker(1903) && HasDisplayMaker(1905) && HasDisplayMaker(1907) &&
                HasDisplayMaker(1908) && HasDisplayMaker(1909) && HasDisplayMaker(3071) && HasDisplayMaker(3113);
     }},
    {"ORVMainWindowRegistry::RegisterDisplays 1910",
     "the group's directories display over its directories list (ORVMainWindowGroupeRepertoiresDisplay over "
     "ORVUserListeRepertoires, app/business/displays)",
     Stage::kAtStart, [] { ORVRegisterGroupeRepertoiresDisplay(ORVMainWindowMakers()); },
     [] { return HasDisplayMaker(1910); }},
    {"ORVMainWindowRegistry::RegisterDisplays 3011-3902",
     "business displays: the business dashboard (3107, command 2022), the month tables of receipts, expenses and "
     "the result (3080, 3082, 3090, 3092, 3100, 3102) and the cross tables of receipts, expenses and the result by "
     "assignment and deal, of receipts by customer and of expenses by supplier (3083 to 3085, 3093 to 3095, 3103, "
     "3104) and the lists of third parties, customers, suppliers and other third parties (3051, 3030 and 3031, 3040 "
     "and 3041, 3057 and 3058, commands 2123, 2117, 2120 and 2162) and the other third parties by month (3059, "
     "command 2104), the lists of receipt categories, expense categories and deals (3081, 3091, 3061, command "
     "2124), the outstanding receipts, expenses, customers and suppliers (3086, 3096, 3033, 3043, commands 2139, "
     "2145, 2118 and 2121), the tables by assignment by month and across categories, deals and third parties (3070, "
     "3072 to 3075, commands 2130 to 2133), the customers and suppliers by month (3032, 3042, commands 2101 and "
     "2102) and the deals by month and across categories, assignments and third parties (3060, 3062 to 3065, "
     "commands 2105 and 2125 to 2127), the articles list (3013, 3200, command 2152) and the sales by article and "
     "by customer (3020 to 3022, commands 2024 and 2030), the receipts and purchases books in their print preview "
     "(3900 and 3901, commands 2300 and 2301, each asking its settings first) and the micro-entrepreneur's online "
     "declaration (3902, command 2302), app/business/displays",
     Stage::kAtStart, [] { ORVRegisterBusinessDisplays(ORVMainWindowMakers()); },
     [] { return HasDisplayMaker(3107) && HasDisplayMaker(3031) && HasDisplayMaker(3041) &&
                HasDisplayMaker(3051) && HasDisplayMaker(3058) && HasDisplayMaker(3059) && HasDisplayMaker(3061) &&
                HasDisplayMaker(3081) && HasDisplayMaker(3091) && HasDisplayMaker(3086) && HasDisplayMaker(3096) &&
                HasDisplayMaker(3033) && HasDisplayMaker(3043) && HasDisplayMaker(3072) && HasDisplayMaker(3075) &&
                HasDisplayMaker(3032) && HasDisplayMaker(3042) && HasDisplayMaker(3062) && HasDisplayMaker(3065) &&
                HasDisplayMaker(3900) && HasDisplayMaker(3901) && HasDisplayMaker(3902) && HasDisplayMaker(3200) &&
                HasDisplayMaker(3021) && HasDisplayMaker(3022); }},
    {"ORVMainWindowRegistry::RegisterDisplays 3012",
     "the invoices display (3011 and 3012, command 2023, ORVMainWindowGroupeFacturesDisplay, "
     "app/business/displays) over the invoices module and its views (ORVUserFactures, app/business/invoicing)",
     Stage::kAtStart, [] { ORVRegisterGroupeFacturesDisplay(ORVMainWindowMakers()); },
     [] { return HasDisplayMaker(3011) && HasDisplayMaker(3012); }},
    {"ORVMainWindowRegistry::RegisterDisplays 3034 3044",
     "the print preview of a customer's or supplier's account statement (ORVMainWindowGroupeCompteClientDisplay, "
     "ORVMainWindowGroupeCompteFournisseurDisplay over ORVCompteClientReport and ORVCompteFournisseurReport, "
     "app/business/displays) for group command 2119 and the lists' \"Extrait de compte\"",
     Stage::kAtStart, [] { ORVRegisterGroupeCompteTiersDisplays(ORVMainWindowMakers()); },
     [] { return HasDisplayMaker(3034) && HasDisplayMaker(3044); }},
    {"ORVMainWindowRegistry::RegisterSegmentBar",
     "the segment bars of the business sections (ORVMainWindowFacturesSegmentTopView to "
     "ORVMainWindowClotureSegmentTopView, app/business/displays)",
     Stage::kAtStart, [] { ORVRegisterBusinessSegmentBars(ORVMainWindowMakers()); },
     [] {
         // The twelve sections whose bars have to be registered, by section number. Static and
         // constexpr, so the list is fixed when the program is compiled and not rebuilt at each
         // check. Bars have a lookup of their own in the registry, so HasDisplayMaker would not
         // answer for them.
         static constexpr short kSections[] = {3011, 3020, 3030, 3040, 3057, 3060,
                                               3070, 3080, 3090, 3100, 3110, 3130};
         // Stops at the first section without a bar: if 3057 had none, the loop would ask for
         // 3011, 3020, 3030, 3040 and 3057 and answer false without a look at 3060.
         for (short section : kSections)
             if (!ORVMainWindowMakers().FindSegmentBarMaker(section))
                 return false;
         return true;
     }},
    {"ORVMainWindowRegistry::RegisterDocumentItem group", "the group's displays column (app/group/window)",
     Stage::kAtStart, [] { ORVRegisterGroupeItem(ORVMainWindowMakers()); },
     [] { return ORVMainWindowMakers().FindDocumentItemMaker(ORVDocumentItemKind::kGroupItem) != nullptr; }},
    {"ORVMainWindowRegistry::RegisterDocumentItem account", "an account's displays column (app/account/displays)",
     Stage::kAtStart, [] { ORVRegisterCompteItem(ORVMainWindowMakers()); },
     [] { return ORVMainWindowMakers().FindDocumentItemMaker(ORVDocumentItemKind::kCompteItem) != nullptr; }},
};
// clang-format on

}  // namespace

// A view of the table, not a copy; kRows has static storage, so the span stays valid for the whole
// run. A reader has to test a row's functions before calling them: the kOwnDefault rows have null
// for both install and check, the kWithApplication and kNotBuiltYet rows have null for install,
// and a remove is named by the kWithQtHost rows alone.
std::span<const ORVWiringRow> ORVWiringTable()
{
    return kRows;
}

// Installs what needs no Qt application object, and has to run before code that relies on these
// seams. Rows of the other stages are passed over here: the host's go through ORVQtHostSteps, and
// the rest have no install function in the table.
void ORVInstallWiring()
{
    for (const ORVWiringRow& row : kRows) {
        // Both conditions are needed: the stage picks the rows of the start, and the null test
        // lets a row stand in the table before it has an install function.
        if (row.stage == ORVWiringStage::kAtStart && row.install)
            row.install();
    }
}

// Hands over two functions and installs nothing itself. They capture nothing and read kRows, which
// lives for the whole run, so they can be kept and called long after this function has returned.
QtHostSteps ORVQtHostSteps()
{
    QtHostSteps steps;
    steps.install = [] {
        // Forwards, because the table view row passes on the factory that the CPSetHostFactory row
        // has put in its slot. Placed above that row, it would find the slot empty and install a
        // null pointer.
        for (const ORVWiringRow& row : kRows) {
            if (row.stage == ORVWiringStage::kWithQtHost && row.install)
                row.install();
        }
    };
    steps.remove = [] {
        // Backwards, so that a user goes before what it uses. The form event poster, last of the
        // host's rows, goes first; the table view seam is set to null before the CPSetHostFactory
        // row destroys the factory it pointed to; the PDF service goes last. Forwards, the table
        // view seam would point to a destroyed factory for a time.
        for (auto row = std::rbegin(kRows); row != std::rend(kRows); ++row) {
            // Services of the other stages are left alone, so what ORVInstallWiring installed is
            // still in place after the Qt host has gone.
            if (row->stage == ORVWiringStage::kWithQtHost && row->remove)
                row->remove();
        }
    };
    return steps;
}
