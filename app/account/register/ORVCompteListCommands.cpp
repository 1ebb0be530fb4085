// The register's commands: their states, their handlers and the keys of the
// list.

#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/account/document/ORVDueEvents.h"
#include "app/account/register/ORVCompteList.h"
#include "app/account/register/ORVCompteListServices.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVModelsFolder.h"
#include "app/application/ORVNotePopUps.h"
#include "app/application/ORVSmallNotes.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupFolders.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVPeriodUtils.h"
#include "framework/core/CPAction.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPScrapBook.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/languages/CPDocUtils.h"
#include "framework/lists/CPListKeys.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPPane.h"
#include "framework/ui/CPWindow.h"

// True while DoUserImport posts its import, false again once that method leaves. It has external
// linkage, so code outside this unit can test it to tell an import from ordinary editing.
bool gConvertingFile = false;

namespace {

// Bits of one modifier word, tested with a bitwise and, so they combine: Command with Option held
// gives 0x0900 and passes both tests.
constexpr unsigned short kCommandKey = 0x0100;
constexpr unsigned short kShiftKey = 0x0200;
constexpr unsigned short kOptionKey = 0x0800;

constexpr unsigned char kEnterKey = 3;
constexpr unsigned char kReturnKey = 13;

// Click modes of the list. HandleKeyDown picks the meaning of Return from them, and
// SwitchClickMode falls back to kEditionMode when it has no other mode to return to.
constexpr ListClickMode kEditionMode = 0;
constexpr ListClickMode kPointageMode = 1;
constexpr ListClickMode kReglementMode = 4;

constexpr short kApplyNames = 409;  // "Appliquer à..."
constexpr short kEditNames = 406;   // "Éditer..."
constexpr short kVirementAlerts = 437;
constexpr short kVirementNotFound = 31;
constexpr short kVirementCompteClosed = 32;
constexpr short kVirementNotLinked = 33;
constexpr short kFrameworkAlerts = 258;
constexpr short kBadDate = 9;  // "Date incorrecte !"
constexpr short kRegisterMessages = 353;
constexpr short kEventsDateQuestion = 51;
constexpr short kRemoveSelectionPrompt = 97;
constexpr short kFindTitles = 271;
constexpr short kFindTitle = 14;  // "Atteindre..."
constexpr short kDocumentNameLength = 30;

// The saved selections start at item 5 of the selections pull-down.
constexpr int kFirstSavedSelectionItem = 5;

constexpr unsigned long kCutCommand = 12;
constexpr unsigned long kSelectAllCommand = 16;
constexpr unsigned long kImportComptaCommand = 1028;
constexpr unsigned long kExportComptaCommand = 1029;
constexpr unsigned long kShowListeCommand = 1100;
constexpr unsigned long kPreferencesCommand = 1113;

bool Option()
{
    // Reads the keyboard at the moment of the call, not the modifiers of the event that led here.
    // A handler that needs one steady answer must call it once and keep the result, as
    // DoListCommand does.
    return (CPGetKeyModifiers() & kOptionKey) != 0;
}

// The label of a register line for a document's name and prompt: the
// operation's or the split line's; other lines take the previous line's.
void LineLabel(ORVCompte& compte, const ListDataItem& item, const unsigned char* previous, unsigned char* label)
{
    // A line whose record cannot be read ends up like a line of another type: neither branch
    // returns and the last copy gives it the previous label. That copy reads previous after label
    // may be due for replacement, so the caller passes two separate buffers.
    if (item.type == kListOperation) {
        Operation op;
        if (compte.GetOperation(item.data.op.op, &op)) {
            CPStrCopy(op.libelle, label);
            return;
        }
    } else if (item.type == kListSousOperation) {
        SousOperation line;
        if (compte.GetSousOperation(item.data.sousOp.sousOp, &line)) {
            CPStrCopy(line.libelle, label);
            return;
        }
    }
    CPStrCopy(previous, label);
}

}  // namespace

// The selection as the enabling rules read it ----------------------------------------

namespace {

// Filled from at most two selected lines: the first one, kept whole, and whether a second exists.
// That is enough for the enabling rules, which therefore cost the same for two selected lines as
// for two thousand.
struct SelectionState {
    bool any = false;
    bool several = false;
    ListDataItem first;
};

}  // namespace

// Command states -----------------------------------------------------------------------

bool ORVCompteList::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // The list answers first and the module is asked about what the list does not know. A true
    // result means "answered", not "enabled": a greyed command also returns true here.
    if (GetListCommandState(command, enabled, checked))
        return true;
    return ORVCompteModule::GetCommandState(command, enabled, checked);
}

// Works out a few facts about the selection, then answers the command from them. The first switch
// sets enabled; cases that return are finished, while those that break go on to the second switch,
// the place where toggles get their check mark. A new toggle must therefore break out of the first
// switch and have a case in the second.
bool ORVCompteList::GetListCommandState(unsigned long command, bool* enabled, bool* checked)
{
    SelectionState selection;
    long row = 0;
    if (mListView && mListView->GetFirstSelectedLine(&row)) {
        selection.any = true;
        GetListItem(static_cast<unsigned int>(row + 1), &selection.first);
        // The search for a second selected line starts just after the first. With rows 3 and 7
        // selected, it starts at 4, finds 7 and sets several; with row 3 alone it finds nothing.
        long next = row + 1;
        selection.several = mListView->GetNextSelectedLine(&next);
    }
    const bool any = selection.any;
    const bool several = selection.several;
    const bool one = any && !several;
    const bool firstOp = any && selection.first.type == kListOperation;
    const bool oneOp = one && firstOp;
    const bool unfolded = selection.first.data.op.extended != 0;
    const bool oneGroup = one && selection.first.type == kListGroup;

    switch (command) {
        case kCutCommand: *enabled = false; return true;
        case kCopyCommand:
        case kClearCommand:
        case kDuplicateCommand:
        case kFindOriginalMontantCommand:
        case kPointerCommand:
        case kReglerCommand:
        case kDocumentCommand:
        case kEnclosureActionCommand:
        case kSetEnclosureCommand:
        case kShowEnclosureCommand:
        case kOpenEnclosureCommand:
        case kRemoveEnclosureCommand: *enabled = any; return true;
        // Tests for the same scrap type that DoEventCopySelection writes, so a copy made in a
        // register makes this item available.
        case kPasteCommand: *enabled = CPScrapAvailable('TEXT'); return true;
        // No reader of an accountant's entries is offered: the item stays
        // greyed rather than doing nothing.
        case kImportComptaCommand: *enabled = false; return true;
        case kSelectAllCommand:
        case kImportCommand:
        case kExportCommand:
        case kExportComptaCommand:
        case kFindCommand:
        case kShowCommand:
        case kSwitchSoldesCommand:
        case kSwitchTotauxCommand:
        case kPointageModeCommand:
        case kHandleEventsCommand:
        case kAdjustDatesPointeCommand:
        case kAddOperationsCommand:
        case kAddPredefinedOperationsCommand:
        case kChequeAnnuleCommand:
        case kAdjustOpPrevuesCommand:
        case kReglementModeCommand:
        case kSwitchGroupsCommand:
        case kSelectionsPopUpCommand:
        case kColorsPopUpCommand:
        case kActionsPopUpCommand:
        case kDeviseCommand:
        case kQuickSearchCommand:
        case kQuickSearchOtherCommand: *enabled = true; break;
        case kShowListeCommand:
            *enabled = true;
            *checked = IsInFront();
            return true;
        // Handed over explicitly because the caller stops at the first true result. The module's
        // own answer is returned as it is, including a false one.
        case kPreferencesCommand: return ORVCompteModule::GetCommandState(command, enabled, checked);
        // Asking for this state also renames the item: with several lines selected the command
        // applies values to all of them, otherwise it edits one. The name has to follow the
        // selection each time, since DoUserEdit makes the same distinction.
        case kEditCommand: {
            unsigned char name[256] = {0};
            if (several)
                CPStrGet(kApplyNames, 1, name);
            else
                CPStrGet(kEditNames, 1, name);
            SetCommandName(kEditCommand, name);
            *enabled = any;
            return true;
        }
        case kAjustTotalCommand:
        case kVirementCommand:
        case kRemiserCommand:
        case kMasquerSelectionCommand:
        // Judged on the first selected line alone. A selection that starts with an operation and
        // goes on with other kinds of line still enables these commands, so their actions have to
        // cope with a mixed selection.
        case kMasquerOthersCommand: *enabled = firstOp; return true;
        case kGrouperCommand: *enabled = several; return true;
        case kPredefinirCommand:
        case kAddSousOperationsCommand:
        case kAddPredefinedSousOperationsCommand: *enabled = one; return true;
        case kAutomatiserCommand:
        case kAcompteCommand:
        case kShowVirementCommand:
        case kEchelonnementCommand: *enabled = oneOp; return true;
        // With several lines selected both this item and kContracterCommand are enabled, because
        // the lines may differ. With one operation just one of the two is: a folded operation can
        // be unfolded, an unfolded one folded.
        case kDeployerCommand: *enabled = several || (oneOp && !unfolded); return true;
        case kContracterCommand: *enabled = several || (oneOp && unfolded); return true;
        case kFindNextCommand: *enabled = FindDefined(); return true;
        case kExpandGroupCommand: *enabled = several || (oneGroup && !unfolded); return true;
        case kCollapseGroupCommand: *enabled = several || (oneGroup && unfolded); return true;
        case kAddTitresCommand: *enabled = mCompte->HasTitres(); return true;
        case kShowAllLinesCommand: *enabled = !mShowAll; return true;
        case kNoteActionCommand:
        case kShowNoteCommand:
        case kRemoveNoteCommand: *enabled = any && ORVSmallNotesAvailable(); return true;
        // Unknown here, so GetCommandState goes on to the module. A new command of the register
        // needs a case both in this method and in DoListCommand.
        default: return false;
    }
    switch (command) {
        // The view may not exist, and then the item is simply unchecked. The mark comes from the
        // pane itself, not from mPrefs, so it shows what is on screen.
        case kSwitchSoldesCommand: *checked = mSoldesView && mSoldesView->GetSoldesPane().IsVisible(); break;
        case kSwitchTotauxCommand: *checked = mTotauxView && mTotauxView->GetTotauxPane().IsVisible(); break;
        case kPointageModeCommand: *checked = GetListClickMode() == kPointageMode; break;
        case kReglementModeCommand: *checked = GetListClickMode() == kReglementMode; break;
        case kSwitchGroupsCommand: *checked = mPrefs.displayGroups != 0; break;
        default: break;
    }
    return true;
}

// Commands ----------------------------------------------------------------------------

bool ORVCompteList::DoCommand(unsigned long command)
{
    // Same order as for the states: the list first, then the module. kShowListeCommand, for one,
    // gets its state from the list but has no case in DoListCommand, so it is carried out, if at
    // all, by the module.
    if (DoListCommand(command))
        return true;
    return ORVCompteModule::DoCommand(command);
}

// Most cases post an action of a given kind; the others call a DoUser method that has a choice to
// make, a dialog to show or a view to switch. The result says whether the command was recognised,
// not whether it changed something: a command that finds no selection still returns true.
bool ORVCompteList::DoListCommand(unsigned long command)
{
    using K = ORVCompteListActionKind;
    // Read once, before a handler can open a dialog and give the user time to release the key. It
    // turns a command on the selection into its wider or alternative form, such as kDeployerAll in
    // place of kDeployer.
    const bool option = Option();
    switch (command) {
        case kCopyCommand: DoUserCopySelection(); break;
        case kPasteCommand: DoUserPasteOperations(); break;
        case kClearCommand: PostListAction(K::kDelete); break;
        case kSelectAllCommand: SelectAllLines(true); break;
        case kImportCommand: DoUserImport(); break;
        case kExportCommand: DoUserExport(); break;
        case kExportComptaCommand: DoUserExportToCompta(); break;
        case kPreferencesCommand: DoUserPreferences(); break;
        case kEditCommand: DoUserEdit(); break;
        case kDuplicateCommand: DoUserDuplicate(); break;
        case kAjustTotalCommand: PostListAction(K::kAjustTotal); break;
        case kGrouperCommand: PostListAction(K::kGrouper); break;
        case kPredefinirCommand: PostListAction(K::kPredefinir); break;
        case kAutomatiserCommand: PostListAction(K::kAutomatiser); break;
        case kVirementCommand: PostListAction(K::kVirement); break;
        case kRemiserCommand: PostListAction(option ? K::kTeletransmission : K::kRemiser); break;
        case kMasquerSelectionCommand: PostListAction(K::kMasquerSelection); break;
        case kDeployerCommand: PostListAction(option ? K::kDeployerAll : K::kDeployer); break;
        case kContracterCommand: PostListAction(option ? K::kContracterAll : K::kContracter); break;
        case kFindCommand: DoUserFind(); break;
        case kFindNextCommand: DoUserFindNext(); break;
        case kFindOriginalMontantCommand: PostListAction(K::kFindOriginalMontant); break;
        case kAcompteCommand: PostListAction(K::kAcompte); break;
        case kPointerCommand: PostListAction(K::kPointer); break;
        case kReglerCommand: PostListAction(K::kRegler); break;
        case kShowVirementCommand: DoUserShowVirement(); break;
        case kDocumentCommand: DoUserDocument(); break;
        case kExpandGroupCommand: PostListAction(option ? K::kExpandAllGroups : K::kExpandGroup); break;
        case kCollapseGroupCommand: PostListAction(option ? K::kCollapseAllGroups : K::kCollapseGroup); break;
        case kMasquerOthersCommand: PostListAction(K::kMasquerOthers); break;
        case kEchelonnementCommand: PostListAction(K::kEchelonnement); break;
        case kAddOperationsCommand: DoUserAddOperations(0); break;
        case kAddSousOperationsCommand: DoUserAddSousOperations(0); break;
        case kAddTitresCommand: DoUserAddTitresOperations(); break;
        case kShowAllLinesCommand: DoUserShowAll(); break;
        case kShowCommand: DoUserShow(); break;
        case kSwitchSoldesCommand: DoUserSwitchSoldes(); break;
        case kSwitchTotauxCommand: DoUserSwitchTotaux(); break;
        case kPointageModeCommand: DoUserPointage(); break;
        case kHandleEventsCommand: DoUserHandleEvents(); break;
        case kAdjustDatesPointeCommand: DoUserAdjustDatesPointe(); break;
        // A predefined number of 0 means that no model was picked. An account that has titres then
        // gets a titres operation, another account a plain one. A number other than 0 goes
        // straight to DoUserAddOperations, whatever the account holds.
        case kAddPredefinedOperationsCommand: {
            const short predefined = GetOpPredefinie();
            if (predefined == 0 && mCompte->HasTitres())
                DoUserAddTitresOperations();
            else
                DoUserAddOperations(predefined);
            break;
        }
        case kAddPredefinedSousOperationsCommand: DoUserAddSousOperations(GetSousOpPredefinie()); break;
        case kEnclosureActionCommand: DoUserEnclosureAction(); break;
        case kSetEnclosureCommand: DoUserSetEnclosure(); break;
        case kShowEnclosureCommand: DoUserShowEnclosure(); break;
        case kOpenEnclosureCommand: DoUserOpenEnclosure(); break;
        case kRemoveEnclosureCommand: DoUserRemoveEnclosure(); break;
        case kNoteActionCommand: DoUserNoteAction(); break;
        case kShowNoteCommand: DoUserShowNote(); break;
        case kRemoveNoteCommand: DoUserRemoveNote(); break;
        case kChequeAnnuleCommand: DoUserChequeAnnule(); break;
        case kAdjustOpPrevuesCommand: DoUserAdjustOpPrevues(); break;
        case kReglementModeCommand: DoUserReglement(); break;
        case kSwitchGroupsCommand: DoUserSwitchGroups(); break;
        case kSelectionsPopUpCommand: DoUserSelectionsPopUp(); break;
        case kColorsPopUpCommand: DoUserColorsPopUp(); break;
        case kActionsPopUpCommand: DoUserActionsPopUp(); break;
        case kDeviseCommand: SetDeviseCode(GetMenuDevise()); break;
        case kQuickSearchCommand:
        case kQuickSearchOtherCommand: {
            // Stays empty when the register has no window, so SetQuickSearch still runs, with an
            // empty text.
            unsigned char text[256] = {0};
            if (CPWindow* window = GetWindow())
                window->GetToolbarSearchString(text);
            SetQuickSearch(text);
            break;
        }
        default: return false;
    }
    return true;
}

// Translates a key into a command and runs it through ExecuteCommand, so a key and a menu item
// lead to the same handlers. A false result leaves the key to the caller.
bool ORVCompteList::HandleKeyDown(unsigned char key, short modifiers)
{
    const ListClickMode mode = GetListClickMode();
    const bool command = (modifiers & kCommandKey) != 0;
    const bool shift = (modifiers & kShiftKey) != 0;
    const bool option = (modifiers & kOptionKey) != 0;
    unsigned long target = 0;
    if (key == kEnterKey || key == kReturnKey) {
        if (command) {
            // Option and Shift each choose a different kind of line to add, so the two together
            // have no meaning and the key is refused.
            if (option && shift)
                return false;
            // Command-Return adds an operation, with Option a split line, with Shift a titres
            // operation. Option is tested first, but both cannot be held at this point.
            target = option ? kAddSousOperationsCommand : shift ? kAddTitresCommand : kAddOperationsCommand;
        } else if (mode == kReglementMode) {
            // In this mode plain Return settles the selection and Option-Return opens the editor,
            // so editing stays within reach without leaving the mode.
            target = option ? kEditCommand : kReglerCommand;
        } else {
            // The inequality acts as an exclusive or: Option swaps the two commands and
            // kPointageMode swaps them again. In kPointageMode plain Return gives kPointerCommand
            // and Option-Return kEditCommand; in kEditionMode it is the other way round.
            target = option != (mode == kPointageMode) ? kPointerCommand : kEditCommand;
        }
    } else if (CPListIsClearKey(key)) {
        target = kClearCommand;
    } else {
        return false;
    }
    ExecuteCommand(target);
    return true;
}

// Posting actions ------------------------------------------------------------------------

void ORVCompteList::Post(std::unique_ptr<CPAction> action)
{
    // A null action is dropped without a word. A maker can thus return null when it has nothing to
    // do, and no caller has to test for it. Otherwise ownership passes to the action handler.
    if (action)
        GetActionHandler().PostToDoAction(std::move(action));
}

// The common route of the commands that need no more than a kind and this list. Without a
// registered maker nothing is posted and the command has no effect; the methods below that call
// the maker themselves follow the same rule.
void ORVCompteList::PostListAction(ORVCompteListActionKind kind)
{
    if (ORVCompteListActionMaker* maker = ORVGetCompteListActionMaker())
        Post(maker->MakeListAction(kind, *this));
}

void ORVCompteList::DoUserPreferences()
{
    mCompte->DoUserPreferences();
}

void ORVCompteList::DoUserPasteOperations()
{
    PostListAction(ORVCompteListActionKind::kPaste);
}

void ORVCompteList::DoUserDuplicate()
{
    PostListAction(ORVCompteListActionKind::kDuplicate);
}

void ORVCompteList::DoUserAddOperations(short predefined)
{
    // The false argument is what sets this call apart from DoUserAddTitresOperations, which uses
    // the same maker method with true and a predefined number of 0. The number passes through
    // unchanged, 0 standing for no model.
    if (ORVCompteListActionMaker* maker = ORVGetCompteListActionMaker())
        Post(maker->MakeAddOperationsAction(*this, false, predefined));
}

void ORVCompteList::DoUserAddTitresOperations()
{
    if (ORVCompteListActionMaker* maker = ORVGetCompteListActionMaker())
        Post(maker->MakeAddOperationsAction(*this, true, 0));
}

void ORVCompteList::DoUserAddSousOperations(short predefined)
{
    if (ORVCompteListActionMaker* maker = ORVGetCompteListActionMaker())
        Post(maker->MakeAddSsOperationAction(*this, predefined));
}

void ORVCompteList::DoUserChequeAnnule()
{
    PostListAction(ORVCompteListActionKind::kChequeAnnule);
}

void ORVCompteList::DoUserShow()
{
    AskSelection();
}

void ORVCompteList::DoUserShowAll()
{
    ShowAll();
}

void ORVCompteList::DoUserAdjustDatesPointe()
{
    // Given the account, not the list: the action is built without the selection, which is why the
    // command stays enabled with no line selected.
    if (ORVCompteListActionMaker* maker = ORVGetCompteListActionMaker())
        Post(maker->MakeAdjustDatesPointageAction(*mCompte));
}

void ORVCompteList::DoUserAdjustOpPrevues()
{
    if (ORVCompteListActionMaker* maker = ORVGetCompteListActionMaker())
        Post(maker->MakeAdjustOpPrevuesAction(*mCompte));
}

void ORVCompteList::DoUserShowNote()
{
    PostListAction(ORVCompteListActionKind::kShowNote);
}

void ORVCompteList::DoUserRemoveNote()
{
    PostListAction(ORVCompteListActionKind::kRemoveNote);
}

void ORVCompteList::DoUserSetEnclosure()
{
    PostListAction(ORVCompteListActionKind::kSetEnclosure);
}

void ORVCompteList::DoUserShowEnclosure()
{
    PostListAction(ORVCompteListActionKind::kShowEnclosure);
}

void ORVCompteList::DoUserOpenEnclosure()
{
    PostListAction(ORVCompteListActionKind::kOpenEnclosure);
}

void ORVCompteList::DoUserRemoveEnclosure()
{
    PostListAction(ORVCompteListActionKind::kRemoveEnclosure);
}

void ORVCompteList::DoUserNoteAction()
{
    // The pull-down's choice is read here and handed on with the list; DoUserEnclosureAction is
    // its counterpart for enclosures.
    ORVRunNotePopUpChoice(*this, GetNotesPopUpAction());
}

void ORVCompteList::DoUserEnclosureAction()
{
    ORVRunEnclosurePopUpChoice(*this, GetEnclosuresPopUpAction());
}

// Editing ---------------------------------------------------------------------------------

void ORVCompteList::DoUserEdit()
{
    // Edits according to what is selected: several lines go to one dialog that applies values to
    // all of them, a split line or an operation to its own editor, and another kind of line just
    // beeps. A single operation also opens the way to its neighbours through the loop below.
    std::vector<long> rows;
    SelectedRows(rows);
    if (rows.empty())
        return;
    ORVCompteListActionMaker* maker = ORVGetCompteListActionMaker();
    if (!maker)
        return;
    if (rows.size() > 1) {
        Post(maker->MakeListAction(ORVCompteListActionKind::kApplyDialog, *this));
        return;
    }
    ListDataItem item;
    if (!GetListItem(static_cast<unsigned int>(rows.front() + 1), &item))
        return;
    if (item.type == kListSousOperation) {
        // A split line is named by two ids, that of its operation and its own, so both are passed
        // to the editor.
        Post(maker->MakeEditSsOperationAction(*mCompte, item.data.sousOp.op, item.data.sousOp.sousOp));
        return;
    }
    if (item.type != kListOperation) {
        CPBeep();
        return;
    }
    // Browsing: the operation dialog may ask for the next or the previous
    // operation of the register, which is then edited in turn.
    unsigned int opId = item.data.op.op;
    // Each turn edits one operation, then looks for the one to edit next. The loop ends when the
    // dialog asks for no move, when the operation has left the register or when no neighbour is
    // found.
    for (;;) {
        // The action receives the address of this local and writes the move wanted: 1 for the next
        // operation, -1 for the previous, 0 for none. It is read as soon as Post returns, so the
        // action must have run by then; one kept for later would hold a dangling pointer.
        short step = 0;
        Post(maker->MakeEditOperationAction(*mCompte, opId, &step));
        if (step == 0)
            return;
        // The line is looked up again after the dialog, not remembered, because an edit can move
        // the operation, for instance through its date. An operation that is no longer listed ends
        // the browsing.
        unsigned int line = 0;
        if (!FindOperation(opId, &line))
            return;
        const unsigned int count = mLines.GetNumItems();
        unsigned int target = line;
        if (step == 1 && line < count) {
            step = 0;
            for (unsigned int n = line + 1; n <= count; ++n)
                if (GetListItemType(n) == kListOperation) {
                    target = n;
                    step = 1;
                    break;
                }
        } else if (step == -1 && line > 1) {
            step = 0;
            // Line numbers are unsigned and start at 1. The test n >= 1 ends the loop when n
            // reaches 0, before a further decrement could wrap it round to a huge value.
            for (unsigned int n = line - 1; n >= 1; --n)
                if (GetListItemType(n) == kListOperation) {
                    target = n;
                    step = -1;
                    break;
                }
        }
        if (step == 0)
            return;
        // Selects the operation about to be edited, so the register follows the dialog. The target
        // is a line from 1 and SelectOneLine takes a row from 0, hence the subtraction.
        SelectOneLine(static_cast<std::int64_t>(target) - 1);
        ListDataItem next;
        if (!GetListItem(target, &next))
            return;
        opId = next.data.op.op;
    }
}

// Transfers -----------------------------------------------------------------------------

void ORVCompteList::DoUserShowVirement()
{
    // Follows a transfer from the selected operation to its mirror in the other account. The
    // operation's virementId leads to a stored target, the target to a file, the file to an open
    // account, and virementKey to the operation inside it. Each broken link stops the search
    // before the next one is used.
    std::vector<long> rows;
    SelectedRows(rows);
    if (rows.size() != 1)
        return;
    ListDataItem item;
    if (!GetListItem(static_cast<unsigned int>(rows.front() + 1), &item) || item.type != kListOperation) {
        CPAlertDialog(kVirementAlerts, kVirementNotLinked);
        return;
    }
    Operation op;
    // A linked operation needs three things: an id, a target resource that still exists under this
    // id and a key. If one is missing, the message is the same as for a line that is not an
    // operation.
    if (!mCompte->GetOperation(item.data.op.op, &op) || op.virementId == 0 ||
        !mCompte->GetTargets().ResourceExists(op.virementId) || op.virementKey == 0) {
        CPAlertDialog(kVirementAlerts, kVirementNotLinked);
        return;
    }
    CompteTarget target;
    unsigned char name[256] = {0};
    if (!mCompte->GetTargets().ReadResource(op.virementId, &target, sizeof target))
        return;
    mCompte->GetTargets().GetResourceName(op.virementId, name);
    CPFileSpec file;
    // Neither this failure nor that of ReadResource above shows an alert from here; the command
    // just ends.
    if (!mCompte->CompteTargetToCompteID(target, name, &file, true))
        return;
    ORVCompteDocumentInterface* other = nullptr;
    // An account that is already open is used as it is; the short circuit calls OpenCompte only
    // when GetCompte finds none. The final test on the pointer covers a call that reports success
    // without giving a document.
    if (!gContainer || (!gContainer->GetCompte(file, &other) && !gContainer->OpenCompte(file, &other, true, false)) ||
        !other) {
        CPAlertDialog(kVirementAlerts, kVirementCompteClosed);
        return;
    }
    auto* otherCompte = ORVCompteOf(other);
    unsigned int position = 0;
    Operation mirror;
    // The key, not the id, ties the two operations together, since each account numbers its own.
    // The position found here is then used as the operation's id in the other register.
    if (!otherCompte || !otherCompte->FindTargetOperation(op.virementKey, &position, &mirror)) {
        CPAlertDialog(kVirementAlerts, kVirementNotFound);
        return;
    }
    DoUserShowVirement(*otherCompte, position);
}

bool ORVCompteList::DoUserShowVirement(ORVCompte& compte, unsigned int opId)
{
    // The other account may be open without its register. It is then asked to show one and the
    // list is fetched again, because the first pointer was null. False means that there is still
    // no list to show the operation in.
    if (!compte.GetCompteList())
        compte.DoUserShowListe(0);
    ORVCompteList* list = compte.GetCompteList();
    if (!list)
        return false;
    compte.BringToFront();
    list->ShowOperation(opId, false);
    return true;
}

// Documents ----------------------------------------------------------------------------

void ORVCompteList::DoUserDocument()
{
    ORVUserPreferences* group = ORVUserPreferencesOf(gUserPrefs);
    if (!group)
        return;
    // With no model to choose from, the chooser would not even show: the
    // user is told why no document comes rather than left with nothing.
    if (ORVGroupFoldersOf(*group).CountModelFiles(kModelsDocuments, true) == 0) {
        unsigned char text[256] = {0};
        CPAlertDialog(
            CPUtf8ToPString("Aucun document ne peut être généré : le groupe n'a aucun modèle de "
                            "document dans son dossier « Modèles/Documents ».",
                            text));
        return;
    }
    CPFileSpec model;
    // Giving up the choice of a model ends the command before a single line is read.
    if (!ORVGroupFoldersOf(*group).ChooseModelFile(kModelsDocuments, &model, true, true,
                                                   ORVUserDocumentOf(*group).GetEnumerationPos()))
        return;
    std::vector<long> rows;
    SelectedRows(rows);
    const unsigned int modelType = CPGetFileType(model);
    // Files are collected and opened after the loop, so no new document comes to the front between
    // two save dialogs.
    std::vector<CPFileSpec> made;
    // Declared outside the loop because it carries over from one line to the next. If an operation
    // labelled "Loyer" is followed by a group line, the group's document is also proposed as
    // "Loyer". Before the first label it is empty.
    unsigned char label[256] = {0};
    for (long row : rows) {
        ORVCompteListDocContext context{mCompte, this, {}};
        GetListItem(static_cast<unsigned int>(row + 1), &context.item);
        unsigned char previous[256];
        // LineLabel overwrites label, so the value it may have to fall back on is set aside first.
        CPStrCopy(label, previous);
        LineLabel(*mCompte, context.item, previous, label);
        unsigned char prompt[256];
        unsigned char proposed[256];
        CPStrCopy(label, prompt);
        // The prompt keeps the full label, while the proposed name is built from it under the
        // limit of kDocumentNameLength.
        ORVProposedFileName(label, proposed, kDocumentNameLength);
        CPFileSpec output;
        bool replace = false;
        // Cancelling one save dialog stops the remaining lines as well, but the documents made so
        // far are kept and still opened below.
        if (!CPStandardSaveFile(prompt, proposed, nullptr, modelType, &output, &replace, GetWindow()))
            break;
        // The document is written beside an existing one and put in its
        // place only once complete: it is not deleted first.
        if (CPFindAndReplaceDocVariables(model, &output, sCompteDocVariables, &context))
            made.push_back(output);
    }
    for (const CPFileSpec& file : made)
        OpenMadeDocument(file);
}

void ORVCompteList::OpenMadeDocument(const CPFileSpec& file)
{
    CPOpenFile(file, false, true);
}

// View switches --------------------------------------------------------------------------

void ORVCompteList::SwitchClickMode(ListClickMode mode)
{
    // Choosing a mode that is already on turns it off and goes back to the one before. From
    // edition, choosing 1 and then 1 again returns to edition; choosing 1, then 4, then 4 again
    // returns to 1.
    const ListClickMode current = GetListClickMode();
    if (current == mode) {
        // After the sequence 1, 4, 4 the current mode and the previous one are both 1. Going back
        // to the previous mode would then change nothing, so the list returns to edition and the
        // mode can still be switched off.
        SetListClickMode(mPreviousClickMode == mode ? kEditionMode : mPreviousClickMode);
    } else {
        mPreviousClickMode = current;
        SetListClickMode(mode);
    }
}

void ORVCompteList::DoUserPointage()
{
    SwitchClickMode(kPointageMode);
}

void ORVCompteList::DoUserReglement()
{
    SwitchClickMode(kReglementMode);
}

// Shifts what lies below the soldes panel by dv, positive to make room for it and negative to take
// the room back. Views that do not exist are skipped.
void ORVCompteList::MovePanesUnderSoldes(short dv)
{
    for (CPPane* pane : {mTopView, mHeaderView, mDisplayView})
        if (pane)
            pane->MoveBy(0, dv, true);
    if (mListView) {
        // The list moves by dv and loses the same height, so its bottom edge stays where it was:
        // with dv at 40, its top goes down 40 and its height shrinks by 40.
        mListView->MoveBy(0, dv, true);
        mListView->ResizeBy(0, static_cast<short>(-dv), true);
    }
}

void ORVCompteList::DoUserSwitchSoldes()
{
    if (!mSoldesView)
        return;
    CPPane& panel = mSoldesView->GetSoldesPane();
    // One less than the panel's height, so the panel and what follows overlap by one unit: a
    // height of 41 gives a shift of 40. Showing and hiding must use the same amount, otherwise the
    // views would drift a little at each switch.
    const short h = static_cast<short>(panel.GetHeight() - 1);
    if (!panel.IsVisible()) {
        panel.Show();
        MovePanesUnderSoldes(h);
        // Records the state in the preferences next to the change on screen; the check mark in the
        // menu reads the pane instead, so the two have to change together.
        mPrefs.showSoldes = 1;
    } else {
        panel.Hide();
        MovePanesUnderSoldes(static_cast<short>(-h));
        mPrefs.showSoldes = 0;
    }
}

void ORVCompteList::DoUserSwitchTotaux()
{
    if (!mTotauxView)
        return;
    // The list alone gives up the room here: its top stays in place and its height changes by h,
    // less when the panel shows and more when it hides. No other pane moves, unlike with the
    // soldes panel.
    CPPane& panel = mTotauxView->GetTotauxPane();
    const short h = static_cast<short>(panel.GetHeight() - 1);
    if (!panel.IsVisible()) {
        panel.Show();
        if (mListView)
            mListView->ResizeBy(0, static_cast<short>(-h), true);
        mPrefs.showTotaux = 1;
    } else {
        panel.Hide();
        if (mListView)
            mListView->ResizeBy(0, h, true);
        mPrefs.showTotaux = 0;
    }
}

void ORVCompteList::DoUserSwitchGroups()
{
    ShowGroups(mPrefs.displayGroups == 0);
}

// Search ---------------------------------------------------------------------------------

void ORVCompteList::DoUserFind()
{
    // The dialog works on a copy, so cancelling it leaves the criteria of the last search as they
    // were.
    ORVSelectionMask mask = mFindMask;
    if (EditSelectionMask(&mask, kFindTitles, kFindTitle))
        Find(mask);
}

void ORVCompteList::DoUserFindNext()
{
    std::int64_t row = 0;
    // The search goes on from the first selected line. With no selection there is no starting
    // point and nothing happens, even though the command is enabled as soon as a search is
    // defined.
    if (GetFirstSelectedLine(&row))
        FindNext(static_cast<unsigned int>(row + 1), false);
}

// Import ----------------------------------------------------------------------------------

void ORVCompteList::DoUserImport()
{
    unsigned char prompt[256] = {0};
    CPFileSpec file;
    if (CPStandardOpenFile(prompt, nullptr, nullptr, 0, false, nullptr, &file, GetWindow()))
        DoUserImport(file, false);
}

void ORVCompteList::DoUserImport(const CPFileSpec& file, bool flag)
{
    // Cleared however the import ends.
    struct Converting {
        Converting() { gConvertingFile = true; }
        ~Converting() { gConvertingFile = false; }
        Converting(const Converting&) = delete;
        Converting& operator=(const Converting&) = delete;
    } converting;
    if (ORVCompteListActionMaker* maker = ORVGetCompteListActionMaker())
        Post(maker->MakeImportFileAction(*this, file, flag));
}

void ORVCompteList::DoUserDropText(CPHandleStream& text)
{
    if (ORVCompteListActionMaker* maker = ORVGetCompteListActionMaker())
        Post(maker->MakeDropAction(*this, text));
}

void ORVCompteList::DoUserDropFile(const CPFileSpec& file)
{
    // Uses the same action as the import command but leaves gConvertingFile alone.
    if (ORVCompteListActionMaker* maker = ORVGetCompteListActionMaker())
        Post(maker->MakeImportFileAction(*this, file, false));
}

void ORVCompteList::DoUserImportToCompta()
{
    ORVImportComptableInfos infos;
    mCompte->GetPrefs(&infos);
}

void ORVCompteList::DoUserExportToCompta()
{
    ORVExportComptableInfos infos;
    mCompte->GetPrefs(&infos);
    infos.Check();
    if (ORVCompteListServices* services = ORVGetCompteListServices())
        services->ShowEcrituresComptablesAssistant(*this, GetSupervisor());
}

// Events ------------------------------------------------------------------------------------

void ORVCompteList::DoUserHandleEvents()
{
    unsigned char question[256] = {0};
    unsigned char answer[256] = {0};
    CPStrGet(kRegisterMessages, kEventsDateQuestion, question);
    // Today's date is offered as the answer, so accepting the dialog unchanged handles the events
    // due today.
    CPDateToStr(CPGetDate(), answer);
    if (!CPAskDialog(question, answer))
        return;
    CPDate date = 0;
    // The answer is free text. One that does not read as a date is reported and the command ends
    // before the account or the last action is touched.
    if (!CPStrToDate(answer, &date, false)) {
        CPAlertDialog(kFrameworkAlerts, kBadDate);
        return;
    }
    // The events are handled on the account directly and not as a posted action, so the handler's
    // last action is dropped before the account changes under it. It comes after the date checks,
    // so that a cancelled or mistyped date costs the user nothing.
    GetActionHandler().ClearLastAction();
    mCompte->DueEvents().HandleOpenEvents(false, date);
}

void ORVCompteList::DoUserHandleTodayEvents(bool flag)
{
    // The same order as in DoUserHandleEvents, with today's date in place of a question; here the
    // caller chooses the flag.
    GetActionHandler().ClearLastAction();
    mCompte->DueEvents().HandleOpenEvents(flag, CPGetDate());
}

// Toolbar pull-downs --------------------------------------------------------------------------

void ORVCompteList::DoUserSelectionsPopUp()
{
    CPMenuControlController* control = GetSelectionsMenuControl();
    if (!control)
        return;
    const int value = control->GetValue();
    CPResourceSet& selections = mCompte->GetSelections();
    // Counted at the moment of the choice, because the number of saved selections decides which
    // items of the pull-down stand for them.
    const int saved = static_cast<int>(selections.GetResourcesCount());
    if (value == 1) {
        ShowAll();
    } else if (value == 2) {
        AskSelection();
    } else if (value == 3) {
        mCompte->DoUserShowDetail();
    } else if (value >= kFirstSavedSelectionItem && value < kFirstSavedSelectionItem + saved) {
        // Menu items are turned into resource ranks counted from 1: item 5 is the first saved
        // selection, and with three of them items 5 to 7 give ranks 1 to 3. Option opens the
        // selection as a detail of its own instead of applying it to this list.
        const short id = selections.GetNthResource(value - kFirstSavedSelectionItem + 1, true);
        if (Option())
            mCompte->OpenDetail(id);
        else
            ShowSelection(id);
    } else {
        unsigned char prompt[256] = {0};
        CPStrGet(kRegisterMessages, kRemoveSelectionPrompt, prompt);
        Point position = mCompte->GetEnumerationPos();
        short id = 0;
        if (CPChooseResource(prompt, selections, &id, false, &position))
            selections.RemoveResource(id);
    }
}

void ORVCompteList::DoUserColorsPopUp()
{
    CPMenuControlController* control = GetColorsMenuControl();
    if (!control)
        return;
    const int value = control->GetValue();
    // A value of 0 or less stands for no choice and leaves the display as it is. Others are
    // translated from menu item to operation colour, as the two are not numbered alike.
    if (value > 0)
        SetListDisplay(ORVMenuItem2OperationColor(static_cast<short>(value)));
}

void ORVCompteList::DoUserActionsPopUp()
{
    CPMenuControlController* control = GetActionsMenuControl();
    if (!control)
        return;
    switch (control->GetValue()) {
        // Goes through DoCommand, so that a choice here runs exactly what the menu command of the
        // same kind runs.
        case 1: DoCommand(kAdjustDatesPointeCommand); break;
        case 2: DoCommand(kAdjustOpPrevuesCommand); break;
        default: break;
    }
}

// The selection as account data ------------------------------------------------------------

void ORVCompteList::SelectionToCompteAction(std::vector<ORVCompteSelectedData>& data, bool operationsOnly)
{
    // Appends to what the caller's vector already holds, in the order of the selected rows. An
    // operation gives {1, its id, 0}, a split line {2, its operation's id, its own id}. Other
    // kinds of line, and split lines when operationsOnly is set, are left out.
    std::vector<long> rows;
    SelectedRows(rows);
    for (long row : rows) {
        ListDataItem item;
        if (!GetListItem(static_cast<unsigned int>(row + 1), &item))
            continue;
        if (item.type == kListOperation)
            data.push_back({1, item.data.op.op, 0});
        else if (item.type == kListSousOperation && !operationsOnly)
            data.push_back({2, item.data.sousOp.op, item.data.sousOp.sousOp});
    }
}
