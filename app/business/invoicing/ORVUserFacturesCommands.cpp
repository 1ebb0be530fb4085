// The invoices window's commands and keys. Those that change its documents
// post an undoable action to the module's action handler, which keeps the
// last one for the Undo command (11); the show commands, the toolbar's
// pull-downs and find choose the documents listed.

#include <memory>

#include "app/business/invoicing/ORVUserFacturesActions.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/records/ORVFacturesSelection.h"
#include "app/group/business/ORVUserAction.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserBusinessSets.h"
#include "app/records/ORVPeriodUtils.h"
#include "app/totals/ORVSelectionCriteria.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPScrapBook.h"
#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPListKeys.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPWindow.h"

namespace {

// DoCommand turns several runs of these numbers into a kind or a state by subtraction, so each run
// must stay consecutive and in its order: 6105 to 6108 give 0 to 3, and 6109 to 6112 give the same
// four choices for printing. A new command needs a case in both GetCommandState and DoCommand; a
// number missing from either one is passed on there to ORVUserModule.
enum : unsigned long {
    kFacturesCmdCut = 12,
    kFacturesCmdCopy = 13,
    kFacturesCmdPaste = 14,
    kFacturesCmdDelete = 15,
    kFacturesCmdSelectAll = 16,
    kFacturesCmdImport = 500,
    kFacturesCmdExport = 501,
    kFacturesCmdShowFactures = 2023,
    kFacturesCmdNew = 6100,
    kFacturesCmdEdit = 6101,
    kFacturesCmdDuplicate = 6102,
    kFacturesCmdFind = 6103,
    kFacturesCmdFindNext = 6104,
    kFacturesCmdOpenDocument = 6105,   // to 6108: own kind, quote, delivery note, invoice
    kFacturesCmdPrintDocument = 6109,  // to 6112
    kFacturesCmdShowAll = 6113,
    kFacturesCmdShowDialog = 6114,
    kFacturesCmdHide = 6115,
    kFacturesCmdDocumentsFolder = 6116,  // to 6119
    kFacturesCmdRelancesFolder = 6120,
    kFacturesCmdShowNonSoldees = 6121,
    kFacturesCmdShowEchues = 6122,
    kFacturesCmdShowEchuesRelancees = 6123,
    kFacturesCmdShowEchuesNonRelancees = 6124,
    kFacturesCmdRelancer = 6125,
    kFacturesCmdSendByEmail = 6126,
    kFacturesCmdShowDevis = 6127,
    kFacturesCmdShowDevisEnCours = 6128,  // to 6130: accepted, refused
    kFacturesCmdShowBL = 6131,
    kFacturesCmdShowFacturesOnly = 6132,
    kFacturesCmdDivide = 6133,
    kFacturesCmdDIVU = 6134,
    kFacturesCmdBook = 6135,
    kFacturesCmdEnclosuresPopUp = 6150,
    kFacturesCmdSetEnclosure = 6151,
    kFacturesCmdShowEnclosure = 6152,
    kFacturesCmdOpenEnclosure = 6153,
    kFacturesCmdRemoveEnclosure = 6154,
    kFacturesCmdNotesPopUp = 6155,
    kFacturesCmdShowNote = 6156,
    kFacturesCmdRemoveNote = 6157,
    kFacturesCmdSelectionsPopUp = 6158,
    kFacturesCmdColorsPopUp = 6159,
    kFacturesCmdClientsPopUp = 6160,
    kFacturesCmdDevise = 9200,
    kFacturesCmdQuickSearch = 9201,
    kFacturesCmdQuickSearchOther = 9203,  // handled as the search field's
};

// Modifier bits, tested with a mask, so other modifiers held down at the same time make no
// difference.
constexpr unsigned short kFacturesCmdOptionKey = 0x0800;
constexpr short kFacturesCmdCommandKey = 0x0100;
constexpr unsigned char kFacturesKeyReturn = 13;
constexpr unsigned char kFacturesKeyEnter = 3;
constexpr short kFacturesCmdFindTitles = 271;
constexpr short kFacturesCmdFindTitle = 14;  // "Atteindre..."

// The fixed items of the selections pull-down; the group's saved
// selections follow its last separator.
enum : short {
    // Positions as the menu counts them, from 1 and with the separators included, which is why 3,
    // 8, 10 and 12 have no name here. A fixed item added to the menu shifts the values after it,
    // kFacturesPopUpFirstSaved included.
    kFacturesPopUpShowAll = 1,
    kFacturesPopUpShowDialog = 2,
    kFacturesPopUpDevis = 4,
    kFacturesPopUpDevisEnCours = 5,  // to 7: accepted, refused
    kFacturesPopUpBL = 9,
    kFacturesPopUpFactures = 11,
    kFacturesPopUpFirstSaved = 13,
};
// The customers pull-down: "Tout", a separator, then the customers.
constexpr short kFacturesClientsPopUpAll = 1;
// Customer positions are computed from this item: item 3 is customer 1, item 4 customer 2.
constexpr short kFacturesClientsPopUpFirst = 3;

// Gives 0 when the toolbar has no such control. The three pull-down methods below do nothing for
// 0, so they need no null test of their own.
short FacturesPullDownItem(CPMenuControlController* control)
{
    return control ? static_cast<short>(control->GetValue()) : short(0);
}
constexpr short kFacturesCmdTexts = 606;
constexpr short kFacturesCmdDeleteQuestion = 25;  // "Supprimer les factures, BL ou devis sélectionnés ?"

}  // namespace

// Returns true once this window has decided the state itself. *checked is written just for the
// command that shows the window; the other cases leave it as the caller set it.
bool ORVUserFactures::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    long first = 0;
    // A window without its list counts as having no selection. The value of first means something
    // only when selection is true.
    const bool selection = mListView && mListView->GetFirstSelectedLine(&first);
    switch (command) {
        // Answering true with the command disabled settles the matter here, so ORVUserModule is
        // not asked about Cut.
        case kFacturesCmdCut: *enabled = false; return true;
        case kFacturesCmdShowFactures:
            *enabled = true;
            *checked = IsInFront();
            return true;
        case kFacturesCmdSelectAll:
        case kFacturesCmdImport:
        case kFacturesCmdExport:
        case kFacturesCmdNew:
        case kFacturesCmdFind:
        case kFacturesCmdShowDialog:
        case kFacturesCmdDocumentsFolder:
        case kFacturesCmdDocumentsFolder + 1:
        case kFacturesCmdDocumentsFolder + 2:
        case kFacturesCmdDocumentsFolder + 3:
        case kFacturesCmdRelancesFolder:
        case kFacturesCmdShowNonSoldees:
        case kFacturesCmdShowEchues:
        case kFacturesCmdShowEchuesRelancees:
        case kFacturesCmdShowEchuesNonRelancees:
        case kFacturesCmdShowDevis:
        case kFacturesCmdShowDevisEnCours:
        case kFacturesCmdShowDevisEnCours + 1:
        case kFacturesCmdShowDevisEnCours + 2:
        case kFacturesCmdShowBL:
        case kFacturesCmdShowFacturesOnly:
        case kFacturesCmdDIVU:
        case kFacturesCmdSelectionsPopUp:
        case kFacturesCmdColorsPopUp:
        case kFacturesCmdClientsPopUp:
        case kFacturesCmdDevise:
        case kFacturesCmdQuickSearch:
        case kFacturesCmdQuickSearchOther: *enabled = true; return true;
        // The same type that DoEventCopySelection puts on the scrap, so text copied from this
        // window can be pasted back into it.
        case kFacturesCmdPaste: *enabled = CPScrapAvailable('TEXT'); return true;
        case kFacturesCmdFindNext: *enabled = FindDefined(); return true;
        // Disabled while the whole list is already shown.
        case kFacturesCmdShowAll: *enabled = !mShowAll; return true;
        case kFacturesCmdDivide: {
            // Exactly one line, of any kind.
            long next = first + 1;
            *enabled = selection && !mListView->GetNextSelectedLine(&next);
            return true;
        }
        // One selected line is enough, and it need not be a document: a group line enables Copy
        // too, and SelectionToStream then passes over it.
        case kFacturesCmdCopy:
        case kFacturesCmdDelete:
        case kFacturesCmdEdit:
        case kFacturesCmdDuplicate:
        case kFacturesCmdOpenDocument:
        case kFacturesCmdOpenDocument + 1:
        case kFacturesCmdOpenDocument + 2:
        case kFacturesCmdOpenDocument + 3:
        case kFacturesCmdPrintDocument:
        case kFacturesCmdPrintDocument + 1:
        case kFacturesCmdPrintDocument + 2:
        case kFacturesCmdPrintDocument + 3:
        case kFacturesCmdHide:
        case kFacturesCmdRelancer:
        case kFacturesCmdSendByEmail:
        case kFacturesCmdBook:
        case kFacturesCmdEnclosuresPopUp:
        case kFacturesCmdSetEnclosure:
        case kFacturesCmdShowEnclosure:
        case kFacturesCmdOpenEnclosure:
        case kFacturesCmdRemoveEnclosure:
        // Sticky notes are always available.
        case kFacturesCmdNotesPopUp:
        case kFacturesCmdShowNote:
        case kFacturesCmdRemoveNote: *enabled = selection; return true;
        default: return ORVUserModule::GetCommandState(command, enabled, checked);
    }
}

// Runs the command without asking GetCommandState, so the methods called here must cope by
// themselves with an empty selection or a missing list, as DoUserFindNext and DoUserSelectAll do.
bool ORVUserFactures::DoCommand(unsigned long command)
{
    switch (command) {
        case kFacturesCmdCopy: DoUserCopySelection(); return true;
        case kFacturesCmdPaste: DoUserPasteFactures(); return true;
        case kFacturesCmdDelete: DoUserDelete(); return true;
        case kFacturesCmdSelectAll: DoUserSelectAll(); return true;
        case kFacturesCmdImport: DoUserImport(); return true;
        case kFacturesCmdExport: DoUserExport(); return true;
        case kFacturesCmdNew: DoUserAddFacture(); return true;
        case kFacturesCmdEdit: DoUserEdit(); return true;
        case kFacturesCmdDuplicate: DoUserDuplicate(); return true;
        case kFacturesCmdFind: DoUserFind(); return true;
        case kFacturesCmdFindNext: DoUserFindNext(); return true;
        case kFacturesCmdOpenDocument:
        case kFacturesCmdOpenDocument + 1:
        case kFacturesCmdOpenDocument + 2:
        case kFacturesCmdOpenDocument + 3:
            // 6107 - 6105 = 2 asks for the delivery note. 0 asks for each document's own kind,
            // which DoUserOpenPrintDoc reads from its header, so a mixed selection opens files of
            // several kinds.
            DoUserOpenPrintDoc(static_cast<EtatFacture>(command - kFacturesCmdOpenDocument), false);
            return true;
        case kFacturesCmdPrintDocument:
        case kFacturesCmdPrintDocument + 1:
        case kFacturesCmdPrintDocument + 2:
        case kFacturesCmdPrintDocument + 3:
            // The same arithmetic from 6109, so 6112 gives 3, the invoice. With true, a file that
            // does not exist yet is made before it is printed.
            DoUserOpenPrintDoc(static_cast<EtatFacture>(command - kFacturesCmdPrintDocument), true);
            return true;
        case kFacturesCmdShowAll: DoUserShowAll(); return true;
        case kFacturesCmdShowDialog: DoUserShow(); return true;
        case kFacturesCmdHide: DoUserHide(); return true;
        case kFacturesCmdDocumentsFolder:
        case kFacturesCmdDocumentsFolder + 1:
        case kFacturesCmdDocumentsFolder + 2:
        case kFacturesCmdDocumentsFolder + 3:
            // Here 0 is no document's own kind but the group's general documents folder; 1 to 3
            // are the folders of quotes, delivery notes and invoices.
            DoUserOpenDocFolder(static_cast<EtatFacture>(command - kFacturesCmdDocumentsFolder));
            return true;
        case kFacturesCmdRelancesFolder: DoUserOpenRelancesFolder(); return true;
        case kFacturesCmdShowNonSoldees: DoUserShowNonSoldee(); return true;
        // The first flag says whether reminders count at all, the second which side to keep. With
        // the first one false, the second is not read.
        case kFacturesCmdShowEchues: DoUserShowARelancer(false, false); return true;
        case kFacturesCmdShowEchuesRelancees: DoUserShowARelancer(true, true); return true;
        case kFacturesCmdShowEchuesNonRelancees: DoUserShowARelancer(true, false); return true;
        case kFacturesCmdRelancer: DoUserRelancer(); return true;
        case kFacturesCmdSendByEmail: DoUserSendByEmail(); return true;
        // The cast gives the argument the exact type EtatFacture, which picks the overload that
        // filters by kind and not the one that takes a customer as a short.
        case kFacturesCmdShowDevis: DoUserShow(EtatFacture(kEtatDevis)); return true;
        case kFacturesCmdShowDevisEnCours:
        case kFacturesCmdShowDevisEnCours + 1:
        case kFacturesCmdShowDevisEnCours + 2:
            // Quote states start at 1, hence the + 1: 6128 gives 1 and 6130 gives 3.
            DoUserShowDevis(static_cast<EtatDevis>(command - kFacturesCmdShowDevisEnCours + 1));
            return true;
        case kFacturesCmdShowBL: DoUserShow(EtatFacture(kEtatBonLivraison)); return true;
        case kFacturesCmdShowFacturesOnly: DoUserShow(EtatFacture(kEtatFacture)); return true;
        case kFacturesCmdDivide: DoUserDivide(); return true;
        case kFacturesCmdDIVU: DoUserDIVU(); return true;
        case kFacturesCmdBook: DoUserGenerateOperation(); return true;
        case kFacturesCmdEnclosuresPopUp: DoUserEnclosureAction(); return true;
        case kFacturesCmdSetEnclosure: DoUserSetEnclosure(); return true;
        case kFacturesCmdShowEnclosure: DoUserShowEnclosure(); return true;
        case kFacturesCmdOpenEnclosure: DoUserOpenEnclosure(); return true;
        case kFacturesCmdRemoveEnclosure: DoUserRemoveEnclosure(); return true;
        case kFacturesCmdNotesPopUp: DoUserNoteAction(); return true;
        case kFacturesCmdShowNote: DoUserShowNote(); return true;
        case kFacturesCmdRemoveNote: DoUserRemoveNote(); return true;
        case kFacturesCmdSelectionsPopUp: DoUserSelectionsPopUp(); return true;
        case kFacturesCmdColorsPopUp: DoUserColorsPopUp(); return true;
        case kFacturesCmdClientsPopUp: DoUserClientsPopUp(); return true;
        case kFacturesCmdDevise: SetDeviseCode(GetMenuDevise()); return true;
        case kFacturesCmdQuickSearch:
        case kFacturesCmdQuickSearchOther: {
            // A Pascal string, length byte first. Zeroed beforehand, it is an empty search text
            // when there is no window to ask.
            unsigned char text[256] = {0};
            if (CPWindow* window = GetWindow())
                window->GetToolbarSearchString(text);
            SetQuickSearch(text);
            return true;
        }
        // Cut and the command that shows this window have a state above but no case here, so
        // running them is left to ORVUserModule.
        default: return ORVUserModule::DoCommand(command);
    }
}

// Translates keys into command numbers instead of calling the methods directly, so that keys and
// menus share one path. Returning false leaves the key to the caller.
bool ORVUserFactures::HandleKeyDown(unsigned char key, short modifiers)
{
    if (CPListIsClearKey(key)) {
        // A clear key is still subject to the question DoUserDelete asks before it posts anything.
        ExecuteCommand(kFacturesCmdDelete);
        return true;
    }
    switch (key) {
        case kFacturesKeyReturn:
        case kFacturesKeyEnter:
            // Return or Enter alone edits the selection; with Command held down it creates a
            // document.
            ExecuteCommand((modifiers & kFacturesCmdCommandKey) != 0 ? kFacturesCmdNew : kFacturesCmdEdit);
            return true;
        default: return false;
    }
}

void ORVUserFactures::DoUserAddFacture()
{
    // As in the methods that follow, the change itself is the action's work; this one just builds
    // it. The unique_ptr hands ownership to the handler, so the action must not be touched here
    // after the call.
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesAddFactureAction>(*this));
}

void ORVUserFactures::DoUserEdit()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesEditFactureAction>(*this));
}

void ORVUserFactures::DoUserDuplicate()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesDuplicateAction>(*this));
}

void ORVUserFactures::DoUserDivide()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesDivideAction>(*this));
}

void ORVUserFactures::DoUserGenerateOperation()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesGenerateOperationAction>(*this));
}

void ORVUserFactures::DoUserHide()
{
    // Option is read while the command runs and passed to the action's constructor, so releasing
    // the key afterwards changes nothing.
    const bool inverted = (CPGetKeyModifiers() & kFacturesCmdOptionKey) != 0;
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesHideAction>(*this, inverted));
}

void ORVUserFactures::DoUserDelete()
{
    // The question comes before the action is built. A refusal posts nothing, and the handler
    // still holds the action it had for Undo.
    if (!CPConfirmDialog(kFacturesCmdTexts, kFacturesCmdDeleteQuestion))
        return;
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesDeleteAction>(*this));
}

void ORVUserFactures::DoUserShowNote()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesShowNoteAction>(*this));
}

void ORVUserFactures::DoUserRemoveNote()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesRemoveNoteAction>(*this));
}

void ORVUserFactures::DoUserSetEnclosure()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesSetEnclosureAction>(*this));
}

void ORVUserFactures::DoUserShowEnclosure()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesShowEnclosureAction>(*this));
}

void ORVUserFactures::DoUserOpenEnclosure()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesOpenEnclosureAction>(*this));
}

void ORVUserFactures::DoUserRemoveEnclosure()
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesRemoveEnclosureAction>(*this));
}

void ORVUserFactures::DoUserNoteAction()
{
    // 1 and 2 follow the order of commands 6156 and 6157. Another value, such as no choice made,
    // does nothing.
    switch (GetNotesPopUpAction()) {
        case 1: DoUserShowNote(); break;
        case 2: DoUserRemoveNote(); break;
        default: break;
    }
}

void ORVUserFactures::DoUserEnclosureAction()
{
    // Choices 1 to 4 follow the order of commands 6151 to 6154, so reordering the menu means
    // reordering these cases.
    switch (GetEnclosuresPopUpAction()) {
        case 1: DoUserSetEnclosure(); break;
        case 2: DoUserShowEnclosure(); break;
        case 3: DoUserOpenEnclosure(); break;
        case 4: DoUserRemoveEnclosure(); break;
        default: break;
    }
}

void ORVUserFactures::SelectionToUserAction(ORVUserDataAction& action)
{
    // GetSelectedFactures sorts the rows and drops group lines, so the action receives its
    // documents from the top of the list down. With no document selected, it receives no data.
    for (const FacturesDataItem& item : GetSelectedFactures(nullptr)) {
        ORVUserActionData entry;
        entry.kind = kORVUserDataFacture;
        // The action is given the document's id, not its row, which would stop being right once
        // the list is sorted or filtered again.
        entry.value = item.facture;
        action.AddData(entry);
    }
}

void ORVUserFactures::DoUserSelectAll()
{
    if (mListView)
        mListView->SelectAllLines(true);
}

void ORVUserFactures::DoUserFind()
{
    // The dialog edits a copy, so cancelling it leaves mFindMask and the search in progress as
    // they were.
    ORVFacturesSelMask mask = mFindMask;
    unsigned char title[256] = {0};
    CPStrGet(kFacturesCmdFindTitles, kFacturesCmdFindTitle, title);
    if (ORVFacturesSelectionDialog(GetUserPrefs(), title, &mask, false))
        Find(mask);
}

void ORVUserFactures::DoUserFindNext()
{
    long first = 0;
    if (mListView && mListView->GetFirstSelectedLine(&first))
        FindNext(first + 1, false);
}

void ORVUserFactures::DoUserPreferences()
{
    GetUserPrefs().DoUserPreferences();
}

// The show commands.

void ORVUserFactures::DoUserShowAll()
{
    ShowAll();
}

void ORVUserFactures::DoUserShow()
{
    ShowSelection();
}

void ORVUserFactures::DoUserShow(EtatFacture kind)
{
    ORVFacturesSelMask mask;
    // Kinds count from 1 and the flags from 0, so kind n is in slot n - 1. For delivery notes (2)
    // the flags become false, true, false.
    for (EtatFacture n = kEtatDevis; n <= kEtatFacture; ++n)
        mask.etats[n - 1] = n == kind;
    ShowSelection(mask);
}

void ORVUserFactures::DoUserShowDevis(EtatDevis state)
{
    ORVFacturesSelMask mask;
    for (EtatFacture n = kEtatDevis; n <= kEtatFacture; ++n)
        mask.etats[n - 1] = n == kEtatDevis;
    // The state flags narrow the quotes further, again one slot below the state's number: state 3
    // sets etatsDevis[2] and clears the other two.
    for (EtatDevis n = 1; n <= 3; ++n)
        mask.etatsDevis[n - 1] = n == state;
    ShowSelection(mask);
}

namespace {

// The unpaid invoices only.
void KeepUnpaidFactures(ORVFacturesSelMask& mask)
{
    // The kind flags are needed besides the paid ones, which say nothing of the kind: they are
    // what leaves quotes and delivery notes out.
    for (EtatFacture n = kEtatDevis; n <= kEtatFacture; ++n)
        mask.etats[n - 1] = n == kEtatFacture;
    mask.soldee[0] = false;  // paid
    mask.soldee[1] = true;   // not paid
}

}  // namespace

void ORVUserFactures::DoUserShowNonSoldee()
{
    ORVFacturesSelMask mask;
    KeepUnpaidFactures(mask);
    ShowSelection(mask);
}

void ORVUserFactures::DoUserShowARelancer(bool byRelances, bool withRelances)
{
    ORVFacturesSelMask mask;
    KeepUnpaidFactures(mask);
    // Due yesterday or before.
    unsigned char yesterday[256] = {0};
    // CPDate is counted in seconds, so one day is taken off before the conversion to text. Run on
    // 15 March, the mask keeps due dates up to 14 March; an invoice due that same day is not yet
    // late.
    CPDateToStr(CPGetDate() - kCPSecondsPerDay, yesterday);
    mask.echeance.mode = kORVChoiceAtMost;
    // The criterion holds its date as text. The limit is one less than the field's size, which
    // leaves room for the length byte.
    CPStrCopy(yesterday, mask.echeance.first, short(sizeof mask.echeance.first - 1));
    if (byRelances) {
        // The number of reminders is compared with 0: different from 0 keeps invoices already
        // reminded, equal to 0 those never reminded.
        mask.relances.mode = withRelances ? kORVChoiceDifferent : kORVChoiceEqual;
        mask.relances.minimum = 0;
    }
    ShowSelection(mask);
}

void ORVUserFactures::DoUserShow(short customer)
{
    ORVFacturesSelMask mask;
    // The mask takes a list of customers, so a single one is stored as an array of one item.
    CPArray_T<short> customers;
    customers.AddItem(customer);
    customers.SaveToHandle(&mask.tiers, kCPArrayShortCount);
    ShowSelection(mask);
}

// The toolbar's pull-downs.

void ORVUserFactures::DoUserSelectionsPopUp()
{
    const short item = FacturesPullDownItem(GetSelectionsMenuControl());
    switch (item) {
        case kFacturesPopUpShowAll: DoUserShowAll(); return;
        case kFacturesPopUpShowDialog: DoUserShow(); return;
        case kFacturesPopUpDevis: DoUserShow(EtatFacture(kEtatDevis)); return;
        case kFacturesPopUpDevisEnCours:
        case kFacturesPopUpDevisEnCours + 1:
        case kFacturesPopUpDevisEnCours + 2:
            // Items 5 to 7 become states 1 to 3, as commands 6128 to 6130 do.
            DoUserShowDevis(static_cast<EtatDevis>(item - kFacturesPopUpDevisEnCours + 1));
            return;
        case kFacturesPopUpBL: DoUserShow(EtatFacture(kEtatBonLivraison)); return;
        case kFacturesPopUpFactures: DoUserShow(EtatFacture(kEtatFacture)); return;
        default: break;
    }
    if (item < kFacturesPopUpFirstSaved)
        return;  // the separators
    CPResourceSet& saved = GetUserPrefs().GetFacSelections();
    // Item 13 is saved selection 1, item 15 is number 3. The separators and the 0 of a missing
    // control have already returned above.
    const short position = short(item - kFacturesPopUpFirstSaved + 1);
    // An item past the end of the set is ignored, which matters if the menu was filled before a
    // saved selection was removed.
    if (position <= saved.GetResourcesCount())
        ShowSelection(saved.GetNthResource(position, true));
}

void ORVUserFactures::DoUserColorsPopUp()
{
    const short item = FacturesPullDownItem(GetColorsMenuControl());
    // Keeps the 0 of a missing control away from the colour conversion.
    if (item > 0)
        SetListDisplay(ORVMenuItem2FactureColor(item));
}

void ORVUserFactures::DoUserClientsPopUp()
{
    const short item = FacturesPullDownItem(GetClientsMenuControl());
    if (item == kFacturesClientsPopUpAll) {
        DoUserShowAll();
        return;
    }
    if (item < kFacturesClientsPopUpFirst)
        return;  // the separator
    // The customers are found by position in this set, so the menu has to list them in the set's
    // order. The cast to a reference throws std::bad_cast if the group's customers are of another
    // type.
    ORVUserClientsSet clients(dynamic_cast<CPResourceSet_T<UserTiers>&>(GetUserPrefs().GetTiers()));
    // Item 3 is customer 1 and item 5 is customer 3; a position beyond the set shows nothing new.
    const short position = short(item - kFacturesClientsPopUpFirst + 1);
    if (position <= clients.GetResourcesCount())
        DoUserShow(clients.GetNthResource(position, true));
}
