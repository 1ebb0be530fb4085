/*
 * Runs two one-panel assistants, one that imports a chart of accounts from a file and one that
 * exports the group's own. An opening function reads the stored settings into a form; the form's
 * panel shows them and writes the choices back into the form's copy when Next is used. DoQuit then
 * copies what it needs, lets the base close the assistant, and starts ImportPlan or ExportPlan if
 * the user finished. Import reads the file into a list of accounts and merges it into the group's
 * sets. Export collects rows from those sets and from the member accounts, composes the file in
 * memory, then writes it.
 */
#include "app/business/bookkeeping/ORVPlanComptableAssistants.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/bookkeeping/ORVPlanComptableImport.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/accounting/CPComptaPlan.h"
#include "framework/accounting/CPComptaStructures.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPExportDialogs.h"
#include "framework/dialogs/CPImExDialogs.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"

namespace {

// Number of the import's text list; the values below are positions in it, so the two go together
// in each CPString, CPStrGet or dialog call.
constexpr short kImportTexts = 645;
enum : short {
    kImportWindowTitle = 1,
    kImportTitle = 2,
    kImportComment = 3,
    kImportIntro = 4,
    kImportFormatText = 5,
    kImportOptionsText = 6,
    kImportUpdateText = 7,
    kImportCreateTvaText = 8,
    kImportContinueText = 9,
    kImportFilePrompt = 10,
    kImportReading = 11,
    kImportMerging = 12,
    kImportFormatError = 19,
};
constexpr short kExportTexts = 646;
enum : short {
    kExportWindowTitle = 28,
    kExportTitle = 29,
    kExportComment = 30,
    kExportFormatText = 31,
    kExportColumnsTitle = 32,
    kExportSavePrompt = 33,
    kExportDefaultName = 34,
    kExportContinueText = 35,
};

// Type given to the exported file, and the one type offered when the import asks for a file.
constexpr unsigned int kPlanTextType = 'TEXT';
constexpr unsigned int kPlanTextCreator = 'ttxt';
// Shared by the format buttons of both panels, so that within a panel they form a single radio
// group.
constexpr short kPlanFormatGroup = 1;
// The members taking part in the chart of accounts.
constexpr ModuleGlobal kModulePlan = 18;

CPAssistantFormRadioBtn* PlanFormatButton(CPAssistantFormPanel* panel, short h, short hOffset, short width, short v,
                                      short vOffset, CPPlanComptableFormat format, bool on)
{
    unsigned char name[256];
    return new CPAssistantFormRadioBtn(panel, h, hOffset, width, v, vOffset, 20,
                                       CPGetPlanComptableFormatName(format, name), kPlanFormatGroup, on);
}

bool PlanIsOn(CPAssistantFormRadioBtn* button)
{
    return button->GetValue() != 0;
}

// Progress from 0 to 100, rounded down: 3 of 8 gives 300 / 8 = 37. A total of 0 counts as
// finished, which avoids a division by zero, and a count that runs past the total stays at 100: 9
// of 8 would be 112.
short PlanPercent(std::size_t done, std::size_t total)
{
    return static_cast<short>(std::min<std::size_t>(100, total == 0 ? 100 : done * 100 / total));
}

// The import, on the copies the assistant handed over.
void ImportPlan(ORVUserPreferences& group, const ORVImportComptableInfos& infos, const CPFileSpec& file)
{
    // Saved before the file is opened, so the choices are kept even if the reading fails or the
    // columns dialog is cancelled.
    ORVGroupPreferenceBlocksOf(group).Write(infos);
    CPFileStream stream(file);
    stream.Open(kCPReadAccess);
    std::vector<CPComptaCompte> accounts;
    // Text is the format whose columns the user has to match to the properties of an account. The
    // others are read with no column description, hence the nullptr in the other branch.
    if (infos.formatPlan == kCPPlanTextePC) {
        CPTabCrStream records(&stream, true);
        records.SetMarker(0, kCPFromStart);
        // Serves twice: the columns dialog receives it, and it is the total against which the
        // reading progress is measured.
        const unsigned int count = records.GetNbOfRecords(true);
        CPImportDialog dialog(CPString(kImportTexts, kImportReading));
        CPComptaCompteStructure structure;
        // Leaving here merges nothing: the sets of the group are first touched by
        // ORVMergePlanComptable, at the end.
        if (!CPProcessImportDialog(dialog, records, structure, count))
            return;
        // Built after the dialog has been processed, from the user's final choice of columns. It
        // is given the dialog's address, so the dialog stays in scope until the reading is over.
        CPImExDlgStructure columns(&dialog);
        CPDialDialog progress(kImportTexts, kImportReading, 0, 0);
        if (!ORVReadPlanComptable(infos.formatPlan, stream, &columns, accounts,
                                  [&](std::size_t read) { progress.SetValue(PlanPercent(read, count)); }))
            return;
    } else if (!ORVReadPlanComptable(infos.formatPlan, stream, nullptr, accounts)) {
        CPAlertDialog(kImportTexts, kImportFormatError);
        return;
    }
    // A file without accounts ends here, before the merge and its progress dialog.
    if (accounts.empty())
        return;
    ORVUserStore& store = ORVUserStoreOf(group);
    CPDialDialog progress(kImportTexts, kImportMerging, 0, 0);
    // The merge works on the three sets of the store directly. The settings hold the two options
    // as numbers, so they are turned into bools here: any value but 0 is yes.
    ORVMergePlanComptable(accounts, infos.importExistingComptes != 0, infos.createTva != 0,
                          {store.GetCategories(), store.GetTiers(), store.GetTVAs()},
                          [&](std::size_t done) { progress.SetValue(PlanPercent(done, accounts.size())); });
}

// One row an item of the set, in set order: its accounting number and name.
template <class Record>
void AddSetRows(CPResourceSet& set, std::vector<CPComptaCompte>& rows)
{
    // `Record` has to be the type the set really stores, since ReadResource fills it as raw bytes
    // over sizeof record, and it needs a `noCompte` member. Positions run from 1 to count
    // inclusive. An item that can't be read gives no row and the loop goes on with the next one.
    const short count = set.GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        const short id = set.GetNthResource(n, true);
        Record record;
        if (!set.ReadResource(id, &record, sizeof record))
            continue;
        // Zeroed for each item, so a name from the previous turn can't end up in this row.
        unsigned char name[256] = {0};
        set.GetResourceName(id, name);
        rows.emplace_back(record.noCompte, name);
    }
}

// The members taking part in the chart, open and with a known file: the
// number of the bank account of their own settings, their file's name.
void AddCompteRows(ORVUserPreferences& group, std::vector<CPComptaCompte>& rows)
{
    // Two numberings meet here: `n` counts within the members of kModulePlan, while `position` is
    // the number GetNthCompte of the document expects. Passing `n` to the document could pick
    // another account.
    ORVGroupMembers& members = ORVGroupMembersOf(group);
    ORVUserDocumentInterface& document = ORVUserDocumentOf(group);
    const short count = members.GetNbOfComptes(kModulePlan);
    for (short n = 1; n <= count; ++n) {
        short position = 0;
        if (!members.GetNthCompte(n, kModulePlan, &position))
            continue;
        ORVCompteDocumentInterface* open = nullptr;
        CPFileSpec file;
        // The file is asked for once the account is known to be open; a member failing either test
        // is left out of the chart without stopping the export.
        if (!document.GetNthCompte(position, &open, false) || !open || !document.GetNthCompte(position, &file, false))
            continue;
        auto* compte = ORVCompteOf(open);
        if (!compte)
            continue;
        // The bank number comes from each account's own settings and not from the group's `infos`,
        // so two members can export different numbers.
        ORVExportComptableInfos own(false);
        ORVAccountSettingsOf(*compte).GetPrefs(&own);
        unsigned char name[256] = {0};
        CPGetFileName(file, name, false);
        rows.emplace_back(own.compteBanque.numero, name);
    }
}

// The export, on the copies the assistant handed over.
void ExportPlan(ORVUserPreferences& group, const ORVExportComptableInfos& infos)
{
    // Declared for every format, although it is shown for text alone: `columns` below is built on
    // it in all cases.
    CPExportDialog dialog(CPString(kExportTexts, kExportColumnsTitle));
    unsigned char prompt[256];
    unsigned char defaultName[256];
    CPStrGet(kExportTexts, kExportSavePrompt, prompt);
    CPStrGet(kExportTexts, kExportDefaultName, defaultName);
    // Kept before any file is chosen: a cancel later keeps the choice.
    ORVGroupPreferenceBlocksOf(group).Write(infos);
    const CPPlanComptableFormat format = infos.formatPlan;
    if (format == kCPPlanTextePC) {
        CPComptaCompteStructure structure;
        unsigned char name[256];
        // The used list starts with every property of an account, so accepting the dialog
        // unchanged exports all the columns. Property numbers start at 1.
        for (short n = 1; n <= structure.GetNbOfProperties(); ++n)
            dialog.GetUsedList()->AddStringRow(structure.GetPropertyName(n, name), false);
        if (!dialog.Process())
            return;
    }
    CPFileSpec file;
    bool replace = false;
    // Asked before any row is collected; a cancel ends the export with nothing but the settings
    // written.
    if (!CPStandardSaveFile(prompt, defaultName, nullptr, kPlanTextType, &file, &replace, nullptr))
        return;

    ORVUserStore& store = ORVUserStoreOf(group);
    std::vector<CPComptaCompte> rows;
    // The order of these four calls is the order of the rows in the file: third parties, VAT
    // rates, bank accounts, categories. Nothing sorts them afterwards.
    AddSetRows<UserTiers>(store.GetTiers(), rows);
    AddSetRows<TauxTVA>(store.GetTVAs(), rows);
    AddCompteRows(group, rows);
    AddSetRows<Categorie>(store.GetCategories(), rows);

    const CPImExDlgStructure columns(&dialog);
    // Header, rows and end are composed in memory. An exception up to this point leaves through
    // DoQuit's catch before Create has been reached.
    CPHandleStream bytes(true, true);
    CPComptaExportPlanWriteHeader(format, bytes, &columns);
    for (const CPComptaCompte& row : rows)
        CPComptaExportPlanWriteCompte(row, format, bytes, &columns);
    CPComptaExportPlanWriteEnd(format, bytes, &columns);
    // An existing file is replaced only by the complete new one.
    CPFileStream out(file);
    out.Create(kPlanTextCreator, kPlanTextType, true, false);
    out.Open(kCPWriteAccess);
    out.WriteHandleStream(bytes);
    out.Close();
}

}  // namespace

// Import ----------------------------------------------------------------------------------------

ORVComptaImportPlanComptableAssistantForm::ORVComptaImportPlanComptableAssistantForm(
    ORVUserPreferences* preferences, const ORVImportComptableInfos& infos, CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kImportTexts, kImportWindowTitle)), mPreferences(preferences), mInfos(infos)
{
    // Comes last, once the members are set: GetPanel gives out their addresses, and from this
    // constructor's body a virtual call made by Start reaches this class's GetPanel.
    Start(true);
}

CPFormView* ORVComptaImportPlanComptableAssistantForm::GetPanel(short id)
{
    if (id != 1)
        return nullptr;
    // The panel receives pointers to the form's own members, not copies. What it writes on Next is
    // therefore what DoQuit picks up later, and the panel must not outlive the form.
    return new ORVComptaImportPlanComptableAssistantPanel(mPreferences, this, &mInfos, &mImportFile);
}

// After panel 1 comes -1, an id for which GetPanel makes no panel. From another id the answer is
// false and `id` is left as it was.
bool ORVComptaImportPlanComptableAssistantForm::GetNextPanel(short& id)
{
    if (id != 1)
        return false;
    id = -1;
    return true;
}

bool ORVComptaImportPlanComptableAssistantForm::GetPreviousPanel(short&)
{
    return false;
}

void ORVComptaImportPlanComptableAssistantForm::DoQuit(bool finished)
{
    // The assistant goes with the base's quit: the import works on copies.
    const ORVImportComptableInfos infos = mInfos;
    const CPFileSpec file = mImportFile;
    ORVUserPreferences* preferences = mPreferences;
    // Everything needed later is copied above this call; past it, no member may be used. The group
    // is held by pointer and has to outlive the assistant.
    CPAssistantForm::DoQuit(finished);
    // A cancelled assistant saves nothing: the panel changed the form's copy, and the stored
    // settings are written by ImportPlan alone.
    if (!finished)
        return;
    // Errors of the whole import, from saving the settings to the merge, are reported here instead
    // of passing into the caller of DoQuit.
    try {
        ImportPlan(*preferences, infos, file);
    } catch (...) {
        CPReportCurrentException();
    }
}

ORVComptaImportPlanComptableAssistantPanel::ORVComptaImportPlanComptableAssistantPanel(
    ORVUserPreferences* preferences, CPAssistantForm* assistant, ORVImportComptableInfos* infos, CPFileSpec* importFile)
    : CPAssistantFormPanel(assistant, 36), mPreferences(preferences), mInfos(infos), mImportFile(importFile)
{
    const CPPlanComptableFormat format = infos->formatPlan;
    SetTitle(CPString(kImportTexts, kImportTitle));
    SetComment(CPString(kImportTexts, kImportComment));
    mIntro = new CPAssistantFormStaticText(this, 2, 0, 0, 10, 6, 51, CPString(kImportTexts, kImportIntro));
    mFormatText = new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 17, CPString(kImportTexts, kImportFormatText));
    // A stored format of 0 ticks this button too, so Next turns 0 into kCPPlanCielMac unless
    // another one is picked.
    mCielMac = PlanFormatButton(this, 3, 10, 75, 10, 6, kCPPlanCielMac, format == 0 || format == kCPPlanCielMac);
    mEBP = PlanFormatButton(this, 14, 10, 60, 19, 0, kCPPlanEBP, format == kCPPlanEBP);
    mCEGI = PlanFormatButton(this, 14, 10, 60, 19, 0, kCPPlanCEGI, format == kCPPlanCEGI);
    mTextePC = PlanFormatButton(this, 14, 10, 90, 19, 0, kCPPlanTextePC, format == kCPPlanTextePC);
    mOptionsText =
        new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 17, CPString(kImportTexts, kImportOptionsText));
    mUpdate = new CPAssistantFormCheckBox(this, 2, 10, 190, 10, 6, 20, CPString(kImportTexts, kImportUpdateText),
                                          infos->importExistingComptes != 0);
    mCreateTva = new CPAssistantFormCheckBox(this, 2, 10, 190, 10, 0, 20,
                                             CPString(kImportTexts, kImportCreateTvaText), infos->createTva != 0);
    mContinueText =
        new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 17, CPString(kImportTexts, kImportContinueText));
}

// Gives nullptr for a format this panel has no button for, such as kCPPlanCoala, which the export
// offers; callers have to test the result.
CPAssistantFormRadioBtn* ORVComptaImportPlanComptableAssistantPanel::GetFormatButton(
    CPPlanComptableFormat format) const
{
    switch (format) {
        case kCPPlanCielMac: return mCielMac;
        case kCPPlanEBP: return mEBP;
        case kCPPlanCEGI: return mCEGI;
        case kCPPlanTextePC: return mTextePC;
        default: return nullptr;
    }
}

void ORVComptaImportPlanComptableAssistantPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                                 CPFormViewEvent event)
{
    if (item && item->GetID() == kCPAssistantNextItem) {
        // If no button is on, the format keeps its previous value.
        if (PlanIsOn(mCielMac))
            mInfos->formatPlan = kCPPlanCielMac;
        else if (PlanIsOn(mEBP))
            mInfos->formatPlan = kCPPlanEBP;
        else if (PlanIsOn(mCEGI))
            mInfos->formatPlan = kCPPlanCEGI;
        else if (PlanIsOn(mTextePC))
            mInfos->formatPlan = kCPPlanTextePC;
        mInfos->importExistingComptes = mUpdate->IsTicked() ? 1 : 0;
        mInfos->createTva = mCreateTva->IsTicked() ? 1 : 0;
        unsigned char prompt[256];
        CPStrGet(kImportTexts, kImportFilePrompt, prompt);
        unsigned int types[] = {kPlanTextType};
        // Cancelling the file choice returns before the base sees the event, so the assistant
        // stays on its panel. The options already copied into `mInfos` remain, and Next can be
        // used again.
        if (!CPStandardChooseFile(prompt, nullptr, types, 1, false, nullptr, mImportFile, nullptr))
            return;
    }
    // Runs after the choices are stored, because handling Next can lead to DoQuit, which copies
    // them.
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Export ----------------------------------------------------------------------------------------

ORVComptaExportPlanComptableAssistantForm::ORVComptaExportPlanComptableAssistantForm(
    ORVUserPreferences* preferences, const ORVExportComptableInfos& infos, CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kExportTexts, kExportWindowTitle)), mPreferences(preferences), mInfos(infos)
{
    Start(true);
}

CPFormView* ORVComptaExportPlanComptableAssistantForm::GetPanel(short id)
{
    if (id != 1)
        return nullptr;
    // Unlike the import, no file goes to the panel: ExportPlan asks for it once the assistant has
    // closed.
    return new ORVComptaExportPlanComptableAssistantPanel(mPreferences, this, &mInfos);
}

bool ORVComptaExportPlanComptableAssistantForm::GetNextPanel(short& id)
{
    if (id != 1)
        return false;
    id = -1;
    return true;
}

bool ORVComptaExportPlanComptableAssistantForm::GetPreviousPanel(short&)
{
    return false;
}

void ORVComptaExportPlanComptableAssistantForm::DoQuit(bool finished)
{
    const ORVExportComptableInfos infos = mInfos;
    ORVUserPreferences* preferences = mPreferences;
    // Same order as in the import: copies first, then the base's quit, then the work on the
    // copies.
    CPAssistantForm::DoQuit(finished);
    if (!finished)
        return;
    try {
        ExportPlan(*preferences, infos);
    } catch (...) {
        CPReportCurrentException();
    }
}

ORVComptaExportPlanComptableAssistantPanel::ORVComptaExportPlanComptableAssistantPanel(
    ORVUserPreferences* preferences, CPAssistantForm* assistant, ORVExportComptableInfos* infos)
    : CPAssistantFormPanel(assistant, 54), mPreferences(preferences), mInfos(infos)
{
    const CPPlanComptableFormat format = infos->formatPlan;
    SetTitle(CPString(kExportTexts, kExportTitle));
    SetComment(CPString(kExportTexts, kExportComment));
    mFormatText = new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 17, CPString(kExportTexts, kExportFormatText));
    // As in the import, 0 counts as this format when the panel opens.
    mCielMac = PlanFormatButton(this, 3, 10, 100, 10, 10, kCPPlanCielMac, format == 0 || format == kCPPlanCielMac);
    mEBP = PlanFormatButton(this, 14, 10, 100, 19, 0, kCPPlanEBP, format == kCPPlanEBP);
    mCEGI = PlanFormatButton(this, 14, 10, 100, 19, 0, kCPPlanCEGI, format == kCPPlanCEGI);
    mCoala = PlanFormatButton(this, 3, 10, 100, 10, 10, kCPPlanCoala, format == kCPPlanCoala);
    mTextePC = PlanFormatButton(this, 14, 10, 100, 19, 0, kCPPlanTextePC, format == kCPPlanTextePC);
    mContinueText =
        new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 17, CPString(kExportTexts, kExportContinueText));
}

CPAssistantFormRadioBtn* ORVComptaExportPlanComptableAssistantPanel::GetFormatButton(
    CPPlanComptableFormat format) const
{
    switch (format) {
        case kCPPlanCielMac: return mCielMac;
        case kCPPlanEBP: return mEBP;
        case kCPPlanCEGI: return mCEGI;
        case kCPPlanCoala: return mCoala;
        case kCPPlanTextePC: return mTextePC;
        default: return nullptr;
    }
}

void ORVComptaExportPlanComptableAssistantPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                                 CPFormViewEvent event)
{
    if (item && item->GetID() == kCPAssistantNextItem) {
        // The first button found on decides. No file is chosen here, so Next goes straight on to
        // the base.
        if (PlanIsOn(mCielMac))
            mInfos->formatPlan = kCPPlanCielMac;
        else if (PlanIsOn(mCEGI))
            mInfos->formatPlan = kCPPlanCEGI;
        else if (PlanIsOn(mCoala))
            mInfos->formatPlan = kCPPlanCoala;
        else if (PlanIsOn(mEBP))
            mInfos->formatPlan = kCPPlanEBP;
        else if (PlanIsOn(mTextePC))
            mInfos->formatPlan = kCPPlanTextePC;
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Opening ---------------------------------------------------------------------------------------

void ORVDisplayComptaImportPlanComptableAssistantForm(ORVUserPreferences& group,
                                                      CPPlateformWindowOwnerSupervisor& supervisor)
{
    // Read fills this local and the form copies it, so it may end with this function. The form
    // isn't kept either: it goes away through its own DoQuit.
    ORVImportComptableInfos infos;
    ORVGroupPreferenceBlocksOf(group).Read(&infos);
    new ORVComptaImportPlanComptableAssistantForm(&group, infos, supervisor);
}

void ORVDisplayComptaExportPlanComptableAssistantForm(ORVUserPreferences& group,
                                                      CPPlateformWindowOwnerSupervisor& supervisor)
{
    // The stored settings that ExportPlan writes back once the assistant is finished, so the next
    // opening starts from the last format used.
    ORVExportComptableInfos infos(false);
    ORVGroupPreferenceBlocksOf(group).Read(&infos);
    new ORVComptaExportPlanComptableAssistantForm(&group, infos, supervisor);
}
