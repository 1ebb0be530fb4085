/*
 * Runs the setup of one account as a chain of panels that the form creates on request by id, from
 * 1 to 8. Every panel holds a reference to the same account, and a button's work is done as soon
 * as its event reaches the panel's HandleItemEvent, which then passes the event on to the base
 * panel. Two steps can also draw on the current group document, looked up again at each event
 * because there may be none. Moving between panels only changes the id, so a step never depends on
 * an earlier one having been carried out.
 */
#include "app/account/settings/ORVCompteSetupAssistant.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVGroupListsCopy.h"
#include "app/account/settings/ORVModeSetFile.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetExchange.h"

namespace {

constexpr short kSetupTexts = 435;
constexpr short kSetupEndTexts = 436;
constexpr short kSetupTiersTexts = 658;
// An index into the framework's error list, not into the assistant's own string lists above.
constexpr short kSetupBadAmount = 11;  // "Montant incorrect !"
// The pane id of the account tab in the preferences dialog.
constexpr short kSetupComptePane = 2;
constexpr short kSetupModesGroup = 1;
constexpr int kSetupWaitCursor = 2;

// The wait cursor while a block runs.
class SetupWaitCursor {
public:
    // The destructor pops what this pushes, so the cursor comes back on every way out of the
    // block.
    SetupWaitCursor() { CPPushCursor(kSetupWaitCursor); }
    ~SetupWaitCursor() { CPPopCursor(); }
    // A copy would pop the cursor a second time for a single push, hence no copying.
    SetupWaitCursor(const SetupWaitCursor&) = delete;
    SetupWaitCursor& operator=(const SetupWaitCursor&) = delete;
};

// The group's set shown until the user closes it, at the group's list
// position.
void ShowGroupSet(CPResourceSet& set, ORVUserDocumentInterface& group)
{
    unsigned char title[256];
    // A local copy: whatever the dialog does through the pointer, the group's own position is not
    // written here.
    Point position = group.GetEnumerationPos();
    CPDisplayResources(set.GetResourceSetName(title), set, &position);
}

void EditComptePreferences(ORVCompte& compte)
{
    // The pane has to be set before the dialog opens, because the dialog starts on the account's
    // remembered pane. This replaces the pane remembered from an earlier visit.
    compte.SetDefaultPrefsPane(kSetupComptePane);
    compte.EditParametres(nullptr);
}

}  // namespace

// The form ------------------------------------------------------------------------------------

ORVCompteSetupAssistantForm::ORVCompteSetupAssistantForm(ORVCompte& compte)
    : CPAssistantForm(compte, CPString(kSetupTexts, 19)), mCompte(compte)
{
    // Comes last, once mCompte is bound, since GetPanel hands mCompte to the panels. Virtual calls
    // made while this constructor runs reach this class's overrides, not those of a class derived
    // from it.
    Start(true);
}

void ORVCompteSetupAssistantForm::DoQuit(bool finished)
{
    // Everything was done at its button: nothing waits for the end.
    CPAssistantForm::DoQuit(finished);
}

CPFormView* ORVCompteSetupAssistantForm::GetPanel(short id)
{
    // The welcome panel is not counted, so steps run one behind ids: id 2 is step 1 and id 8 is
    // step 7 of 7. Id 1 would give 0 and does not use it.
    const short step = static_cast<short>(id - 1);
    switch (id) {
        case 1: return new ORVComptesSetupAssistantWelcomePanel(mCompte, this);
        case 2: return new ORVComptesSetupAssistantPreferencesPanel(mCompte, this, step, kStepCount);
        case 3: return new ORVComptesSetupAssistantReportPanel(mCompte, this, step, kStepCount);
        case 4: return new ORVComptesSetupAssistantTiersPanel(mCompte, this, step, kStepCount);
        case 5: return new ORVComptesSetupAssistantChequiersPanel(mCompte, this, step, kStepCount);
        case 6: return new ORVComptesSetupAssistantModesPanel(mCompte, this, step, kStepCount);
        case 7: return new ORVComptesSetupAssistantChequeLinkPanel(mCompte, this, step, kStepCount);
        case 8: return new ORVComptesSetupAssistantFinishedPanel(mCompte, this, step, kStepCount);
        default: return nullptr;
    }
}

bool ORVCompteSetupAssistantForm::GetNextPanel(short& id)
{
    // Ids 1 to 7 move on, so 7 becomes 8. From 8, or from an id out of range, the answer is false
    // and the id is left as it was.
    if (id < 1 || id >= kPanelCount)
        return false;
    ++id;
    return true;
}

bool ORVCompteSetupAssistantForm::GetPreviousPanel(short& id)
{
    // The mirror of GetNextPanel: ids 2 to 8 move back, and the welcome panel has nothing before
    // it.
    if (id <= 1 || id > kPanelCount)
        return false;
    --id;
    return true;
}

// Panels --------------------------------------------------------------------------------------

ORVComptesSetupAssistantPanel::ORVComptesSetupAssistantPanel(ORVCompte& compte, ORVCompteSetupAssistantForm* form,
                                                             short commentHeight, short step, short count)
    : CPAssistantFormPanel(form, commentHeight), mCompte(compte), mStep(step), mCount(count)
{
}

void ORVComptesSetupAssistantPanel::SetStepTitle(short list, short index)
{
    CPString title(list, index);
    // One buffer serves both numbers, so the step must be inserted before the count is converted.
    // The third parties panel, id 4, gets 3 for "^1" and 7 for "^2".
    unsigned char number[256];
    CPStrInsertVar(title, 1, CPLongToString(mStep, number));
    CPStrInsertVar(title, 2, CPLongToString(mCount, number));
    SetTitle(title);
}

ORVComptesSetupAssistantWelcomePanel::ORVComptesSetupAssistantWelcomePanel(ORVCompte& compte,
                                                                           ORVCompteSetupAssistantForm* form)
    : ORVComptesSetupAssistantPanel(compte, form, 36, 0, 0)
{
    // Set directly rather than through SetStepTitle, which would insert the zeros this panel
    // passes as step and count.
    SetTitle(CPString(kSetupTexts, 20));
    SetComment(CPString(kSetupTexts, 21));
}

// 1: the preferences ----------------------------------------------------------------------------

ORVComptesSetupAssistantPreferencesPanel::ORVComptesSetupAssistantPreferencesPanel(
    ORVCompte& compte, ORVCompteSetupAssistantForm* form, short step, short count)
    : ORVComptesSetupAssistantPanel(compte, form, 54, step, count)
{
    SetStepTitle(kSetupTexts, 22);
    SetComment(CPString(kSetupTexts, 23));
    mPreferences = new CPAssistantFormButton(this, 7, 0, 200, 10, 60, 24, CPString(kSetupTexts, 24));
    new CPAssistantFormStaticText(this, 2, 0, 0, 11, 0, 54, CPString(kSetupTexts, 25));
}

void ORVComptesSetupAssistantPreferencesPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                              CPFormViewEvent event)
{
    // Only the item is compared, not the kind of event. Is answers false for a null item, so such
    // events go straight to the base.
    if (Is(item, mPreferences))
        EditComptePreferences(mCompte);
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// 2: the carried-forward amount -------------------------------------------------------------------

ORVComptesSetupAssistantReportPanel::ORVComptesSetupAssistantReportPanel(ORVCompte& compte,
                                                                         ORVCompteSetupAssistantForm* form,
                                                                         short step, short count)
    : ORVComptesSetupAssistantPanel(compte, form, 36, step, count)
{
    SetStepTitle(kSetupTexts, 35);
    SetComment(CPString(kSetupTexts, 36));
    // The three texts are created empty, each just before the button it goes with, and are filled
    // together below.
    mTexts[0] = new CPAssistantFormStaticText(this, 3, 0, 250, 10, 20, 54);
    mZero = new CPAssistantFormButton(this, 4, 10, 120, 19, 5, 24, CPString(kSetupTexts, 37));
    mTexts[1] = new CPAssistantFormStaticText(this, 3, 0, 250, 10, 15, 54);
    mEnter = new CPAssistantFormButton(this, 4, 10, 120, 19, 5, 24, CPString(kSetupTexts, 38));
    mTexts[2] = new CPAssistantFormStaticText(this, 3, 0, 250, 10, 15, 54);
    mDefine = new CPAssistantFormButton(this, 4, 10, 120, 19, 5, 24, CPString(kSetupTexts, 39));
    // Strings 40, 41 and 42 go to mTexts[0], [1] and [2].
    for (short n = 0; n < 3; ++n)
        mTexts[n]->SetText(CPString(kSetupTexts, static_cast<short>(40 + n)));
}

void ORVComptesSetupAssistantReportPanel::DefineFromStatement()
{
    unsigned char answer[256] = {0};
    // Cancelling the question leaves the account untouched.
    if (!CPAskDialog(kSetupTexts, 43, answer))
        return;
    double balance = 0;
    // The first byte is the length of the answer. An empty answer skips the conversion and counts
    // as a balance of 0; text that is not a number raises the alert and changes nothing.
    if (answer[0] != 0 && !MacStrToNum(answer, &balance)) {
        CPAlertDialog(kCPFrameworkErrorList, kSetupBadAmount);
        return;
    }
    MontantSet report;
    MontantSet soldes;
    // The whole set is read first so that the amounts other than the reconciled one are written
    // back as they were.
    mCompte.GetReportValues(&report);
    mCompte.GetSoldesValues(&soldes);
    // The reconciled balance already includes the old carried-forward amount, so balance minus
    // that amount is what the entries contribute. With a statement at 500, a balance of 320 and
    // 100 carried forward, the entries make 220 and the new amount is 500 - 320 + 100 = 280, which
    // brings the balance to 500.
    report.pointe = balance - soldes.pointe + report.pointe;
    mCompte.SetReportValues(report);
}

void ORVComptesSetupAssistantReportPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                         CPFormViewEvent event)
{
    if (Is(item, mZero)) {
        // Replaces all three amounts, where DefineFromStatement changes only the reconciled one.
        // The message comes after the change and does not ask for consent.
        mCompte.SetReportValues(MontantSet(0, 0, 0));
        CPMessageDialog(kSetupTexts, 44);
    } else if (Is(item, mEnter)) {
        EditComptePreferences(mCompte);
    } else if (Is(item, mDefine)) {
        DefineFromStatement();
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// 3: third parties ----------------------------------------------------------------------------------

ORVComptesSetupAssistantTiersPanel::ORVComptesSetupAssistantTiersPanel(ORVCompte& compte,
                                                                       ORVCompteSetupAssistantForm* form, short step,
                                                                       short count)
    : ORVComptesSetupAssistantPanel(compte, form, 54, step, count)
{
    SetStepTitle(kSetupTiersTexts, 1);
    SetComment(CPString(kSetupTiersTexts, 2));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 5, 18, CPString(kSetupTiersTexts, 3));
    mShow = new CPAssistantFormButton(this, 1, 0, 200, 10, 17, 24, CPString(kSetupTiersTexts, 4));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 5, 18, CPString(kSetupTiersTexts, 5));
    mAdd = new CPAssistantFormButton(this, 1, 0, 200, 10, 17, 24, CPString(kSetupTiersTexts, 6));
}

void ORVComptesSetupAssistantTiersPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                        CPFormViewEvent event)
{
    // Looked up at each event and not kept. Without a current group neither button acts, but the
    // event still reaches the base panel.
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (group && Is(item, mShow)) {
        ShowGroupSet(group->GetTiers(), *group);
    } else if (group && Is(item, mAdd)) {
        {
            // The inner block ends before the message below, so the wait cursor is gone by the
            // time the user has a dialog to answer.
            SetupWaitCursor wait;
            // The pair is given as source then destination: the group's third parties, then the
            // account's. Swapping them would turn the copy round.
            ORVCopyGroupLists(mCompte, {}, {group->GetTiers(), mCompte.GetTiers()});
        }
        CPMessageDialog(kSetupTiersTexts, 7);
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// 4: chequebooks ------------------------------------------------------------------------------------

ORVComptesSetupAssistantChequiersPanel::ORVComptesSetupAssistantChequiersPanel(ORVCompte& compte,
                                                                               ORVCompteSetupAssistantForm* form,
                                                                               short step, short count)
    : ORVComptesSetupAssistantPanel(compte, form, 36, step, count)
{
    SetStepTitle(kSetupTexts, 61);
    SetComment(CPString(kSetupTexts, 62));
    mTexts[0] = new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 36);
    mTexts[1] = new CPAssistantFormStaticText(this, 2, 0, 0, 10, 5, 18);
    mTexts[2] = new CPAssistantFormStaticText(this, 2, 0, 0, 10, 0, 18);
    mTexts[3] = new CPAssistantFormStaticText(this, 2, 0, 0, 10, 0, 18);
    mAdd = new CPAssistantFormButton(this, 1, 0, 200, 10, 30, 24, CPString(kSetupTexts, 63));
    mTexts[4] = new CPAssistantFormStaticText(this, 2, 0, 0, 11, 0, 54);
    // Strings 64 to 68 follow the index in mTexts, so mTexts[4], created after the button, gets
    // string 68.
    for (short n = 0; n < 5; ++n)
        mTexts[n]->SetText(CPString(kSetupTexts, static_cast<short>(64 + n)));
}

void ORVComptesSetupAssistantChequiersPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                            CPFormViewEvent event)
{
    if (Is(item, mAdd)) {
        CPString name(kSetupTexts, 69);
        // Passed by address with the position, both starting at 0; neither is read afterwards, as
        // the panel shows no list to update.
        short id = 0;
        short position = 0;
        // Each press asks for another chequebook under the same starting name; no check for an
        // existing one is made here.
        mCompte.GetChequiers().AddNewResource(&id, name, &position);
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// 5: payment modes ----------------------------------------------------------------------------------

ORVComptesSetupAssistantModesPanel::ORVComptesSetupAssistantModesPanel(ORVCompte& compte,
                                                                       ORVCompteSetupAssistantForm* form, short step,
                                                                       short count)
    : ORVComptesSetupAssistantPanel(compte, form, 54, step, count)
{
    SetStepTitle(kSetupTexts, 70);
    SetComment(CPString(kSetupTexts, 71));
    // The two radio buttons share one group, and importing from a file is the choice at the start.
    // AddModes reads only the other button to know which applies.
    mImport = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 10, 20, CPString(kSetupTexts, 72), kSetupModesGroup,
                                          true);
    mSets = new CPAssistantFormList(this, 1, 0, 200, 10, 5, 100, CPString("Modes"), false);
    mGroupModes = new CPAssistantFormRadioBtn(this, 3, 0, 260, 10, 10, 20, CPString(kSetupTexts, 73),
                                              kSetupModesGroup, false);
    mShow = new CPAssistantFormButton(this, 4, 5, 100, 19, 0, 24, CPString(kSetupTexts, 74));
    mAdd = new CPAssistantFormButton(this, 1, 0, 200, 7, 5, 24, CPString(kSetupTexts, 75));
    // Needs mSets to exist, since it adds the rows to it.
    FillSets();
}

void ORVComptesSetupAssistantModesPanel::FillSets()
{
    CPFileSpec folder;
    // Without the container or its models folder the list stays empty, and only the group's modes
    // can then be added.
    if (gContainer && gContainer->GetModelsFolder(kModelsModes, &folder)) {
        CPFileSpec item;
        bool isFolder = false;
        // Directory items count from 1 and the loop ends when the call answers false. Skipped
        // items still advance n, so one unsuitable file does not stop the scan.
        for (long n = 1; CPGetNthDirectoryItem(folder, n, &item, &isFolder); ++n) {
            if (isFolder || !CPFileIsVisible(item))
                continue;
            CPFileStream stream(item);
            // The file has to be opened as a stream to tell whether it is text; other files get no
            // row.
            if (!stream.IsTextFile())
                continue;
            unsigned char name[256];
            stream.GetDisplayName(name);
            // Each row keeps its own file, whatever order the rows take.
            const int row = mSets->AddStringRow(name, true);
            // Inserting at the answered row keeps mFiles parallel to the list. If rows 0 and 1
            // exist and the new name lands at row 1, the old file 1 moves to 2 along with its row.
            // Appending instead would make AddModes import the wrong file.
            mFiles.insert(mFiles.begin() + row, item);
        }
    }
    mSets->SetSelectionMode(static_cast<signed char>(1));
}

void ORVComptesSetupAssistantModesPanel::AddModes()
{
    // The group choice wins whatever row is selected in the list of files.
    if (mGroupModes->GetValue() != 0) {
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        if (!group)
            return;
        {
            SetupWaitCursor wait;
            // Source first, destination second, as in the third parties step.
            CPResourceSetCopyResourcesByName(group->GetModes(), mCompte.GetModes(), false, false);
        }
        CPMessageDialog(kSetupTexts, 76);
        return;
    }
    long row = 0;
    // The row indexes mFiles directly, so it is checked against both ends before use. With no row
    // selected nothing happens.
    if (!mSets->GetFirstSelectedRow(&row) || row < 0 || row >= static_cast<long>(mFiles.size()))
        return;
    // Declared outside the block so that the result outlives the wait cursor, which must be popped
    // before the message.
    bool imported = false;
    {
        SetupWaitCursor wait;
        // The account's chequebooks and targets go along with its modes; a mode record can hold a
        // chequebook's id, as Link shows.
        imported = ORVImportModeSetFile(mFiles[static_cast<std::size_t>(row)], mCompte.GetModes(),
                                        mCompte.GetChequiers(), mCompte.GetTargets());
    }
    // Only a successful import is announced from here.
    if (imported)
        CPMessageDialog(kSetupTexts, 77);
}

void ORVComptesSetupAssistantModesPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                        CPFormViewEvent event)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (group && Is(item, mShow))
        ShowGroupSet(group->GetModes(), *group);
    else if (Is(item, mAdd))
        AddModes();
    long row = 0;
    // Worked out after the action and on every event, so the button follows both the radio buttons
    // and the list. The row number itself is not used, only whether there is one.
    mAdd->SetEnabled(mGroupModes->GetValue() != 0 || mSets->GetFirstSelectedRow(&row));
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// 6: the cheque mode's chequebook -------------------------------------------------------------------

ORVComptesSetupAssistantChequeLinkPanel::ORVComptesSetupAssistantChequeLinkPanel(ORVCompte& compte,
                                                                                 ORVCompteSetupAssistantForm* form,
                                                                                 short step, short count)
    : ORVComptesSetupAssistantPanel(compte, form, 36, step, count),
      mChequiers(compte.GetChequiers()),
      mModes(compte.GetModes())
{
    SetStepTitle(kSetupTexts, 78);
    SetComment(CPString(kSetupTexts, 79));
    mModesList = new CPAssistantFormList(this, 3, 0, 190, 10, 0, 106, CPString(kSetupTexts, 84), false);
    mChequiersList = new CPAssistantFormList(this, 14, 20, 190, 19, 0, 106, CPString(kSetupTexts, 82), false);
    new CPAssistantFormStaticText(this, 3, 0, 260, 10, 20, 36, CPString(kSetupTexts, 86));
    mLink = new CPAssistantFormButton(this, 4, 10, 120, 19, 5, 24, CPString(kSetupTexts, 80));
    new CPAssistantFormStaticText(this, 3, 0, 260, 10, 10, 54, CPString(kSetupTexts, 87));
    mAtEntry = new CPAssistantFormButton(this, 4, 10, 120, 19, 5, 24, CPString(kSetupTexts, 81));

    // Row r stands for record r + 1 of its set, in the set's order.
    const struct {
        // Each line ties a set to its list and to the string naming the row to preselect, so one
        // loop fills both lists.
        CPResourceSet& set;
        CPAssistantFormList* list;
        short preferred;
    } lists[] = {{mModes, mModesList, 85}, {mChequiers, mChequiersList, 83}};
    for (const auto& l : lists) {
        l.list->SetSelectionMode(static_cast<signed char>(1));
        const short count = l.set.GetResourcesCount();
        for (short i = 1; i <= count; ++i) {
            unsigned char name[256];
            // Passing false here, unlike in FillSets, goes with keeping the set's order. Link
            // finds a record from its row alone, so the sets must not gain, lose or reorder
            // records while these rows are in use.
            l.list->AddStringRow(l.set.GetResourceName(l.set.GetNthResource(i, true), name), false);
        }
        const CPString preferred(kSetupTexts, l.preferred);
        for (long row = 0; row < count; ++row) {
            unsigned char name[256];
            // The first row bearing the preferred name is selected. If none does, this loop
            // selects nothing, and the user has to choose a row.
            if (CPStrEqual(l.list->GetStringRow(row, name), preferred, true)) {
                l.list->SelectOneRow(row);
                break;
            }
        }
    }
}

void ORVComptesSetupAssistantChequeLinkPanel::Link(bool atEntry)
{
    long modeRow = 0;
    long chequierRow = 0;
    // A mode is needed in both cases, a chequebook only for a fixed link. The chequebook list is
    // therefore not consulted when the choice is left to entry time.
    if (!mModesList->GetFirstSelectedRow(&modeRow) || (!atEntry && !mChequiersList->GetFirstSelectedRow(&chequierRow)))
        return;
    // Rows count from 0 and records from 1, so row 2 is the third record.
    const short modeID = mModes.GetNthResource(static_cast<short>(modeRow + 1), true);
    Mode mode;
    // The full record is read, altered and written back, which keeps its other fields.
    mModes.GetResource(modeID, &mode, sizeof mode);
    unsigned char modeName[256];
    mModes.GetResourceName(modeID, modeName);
    CPString message;
    if (atEntry) {
        // The two fields change together: asking at entry goes with chequebook id 0, and a fixed
        // chequebook with the flag at 0. Setting only one would leave part of the previous choice
        // in the record.
        mode.askForChequier = 1;
        mode.chequierID = 0;
        message = CPString(kSetupTexts, 89);
    } else {
        const short chequierID = mChequiers.GetNthResource(static_cast<short>(chequierRow + 1), true);
        mode.askForChequier = 0;
        mode.chequierID = chequierID;
        unsigned char chequierName[256];
        message = CPString(kSetupTexts, 88);
        // Only this message names the chequebook, as its second variable; the mode's name, common
        // to both messages, is inserted further down.
        CPStrInsertVar(message, 2, mChequiers.GetResourceName(chequierID, chequierName));
    }
    // Saved before the message is shown, so the change no longer depends on the user closing it.
    mModes.SetResource(modeID, &mode, sizeof mode);
    CPStrInsertVar(message, 1, modeName);
    CPMessageDialog(message);
}

void ORVComptesSetupAssistantChequeLinkPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                             CPFormViewEvent event)
{
    if (Is(item, mLink))
        Link(false);
    else if (Is(item, mAtEntry))
        Link(true);
    // Only receives the row numbers, which are not used; what counts is whether each list has a
    // selection.
    long row = 0;
    const bool mode = mModesList->GetFirstSelectedRow(&row);
    // A fixed link needs a selection in both lists, while asking at entry needs just the mode.
    mLink->SetEnabled(mode && mChequiersList->GetFirstSelectedRow(&row));
    mAtEntry->SetEnabled(mode);
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// 7: the end ------------------------------------------------------------------------------------

ORVComptesSetupAssistantFinishedPanel::ORVComptesSetupAssistantFinishedPanel(ORVCompte& compte,
                                                                             ORVCompteSetupAssistantForm* form,
                                                                             short step, short count)
    : ORVComptesSetupAssistantPanel(compte, form, 36, step, count)
{
    SetStepTitle(kSetupEndTexts, 1);
    SetComment(CPString(kSetupEndTexts, 2));
    // The texts are not kept in fields because nothing changes them once the panel is built.
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 54, CPString(kSetupEndTexts, 3));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, CPString(kSetupEndTexts, 4));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, CPString(kSetupEndTexts, 5));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, CPString(kSetupEndTexts, 6));
    new CPAssistantFormStaticText(this, 2, 0, 0, 11, 0, 18, CPString(kSetupEndTexts, 7));
}

// The constructor starts the assistant, which may already have deleted itself when new returns.
// The pointer is therefore dropped and must not be used.
void ORVOpenCompteSetupAssistant(ORVCompte& compte)
{
    // It starts itself and deletes itself when it ends.
    new ORVCompteSetupAssistantForm(compte);
}
