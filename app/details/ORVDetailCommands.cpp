// What the user does to a detail: its commands, menus and keys, finding
// lines, the selection's count and total, sub-details, and the work on the
// operations behind the lines, always posted to the detail's own action
// handler so that its window's undo reaches it.

#include "app/account/actions/ORVCompteDataActions.h"
#include "app/account/actions/ORVCompteOperationActions.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVListWithHeaderActions.h"
#include "app/application/ORVNotePopUps.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailActions.h"
#include "app/details/ORVDetailListView.h"
#include "app/details/ORVSubDetailFilter.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPStringTables.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPListKeys.h"
#include "framework/ui/CPControl.h"
#include "system/SystemFeedback.h"

#include <memory>

namespace {

// GetCommandState and DoCommand both switch on these numbers, so a new command usually needs a
// case in each. A number without a case goes to ORVModule, as kDetailClearCmd does in both.
enum : unsigned long {
    kDetailClearCmd = 15,
    kDetailCopyCmd = 13,
    kDetailSelectAllCmd = 16,
    kDetailExportCmd = 501,
    kDetailNewSearchCmd = 4400,
    kDetailNewWindowCmd = 4401,
    kDetailEditLineCmd = 9000,
    kDetailShowLineCmd = 9001,
    kDetailFindCmd = 9002,
    kDetailFindNextCmd = 9003,
    kDetailSwitchTotauxCmd = 9004,
    kDetailShowEnclosureCmd = 9005,
    kDetailOpenEnclosureCmd = 9006,
    kDetailShowNoteCmd = 9007,
    kDetailRemoveNoteCmd = 9008,
    kDetailSetEnclosureCmd = 9009,
    kDetailRemoveEnclosureCmd = 9010,
    kDetailEnclosurePopUpCmd = 9011,
    kDetailNotePopUpCmd = 9012,
    kDetailDeleteLineCmd = 9013,
    kDetailDeviseMenuCmd = 9200,
};

constexpr long kEditMenu = 2;
constexpr short kStandardEditItems = 130;
constexpr short kDetailEditItems = 9001;
constexpr short kDetailMenuDescription = 9000;
constexpr long kDetailMenuBefore = 3;

constexpr short kFindTitles = 271;
constexpr short kFindTitle = 14;  // "Atteindre..."

constexpr unsigned char kEnterKey = 3;
constexpr unsigned char kReturnKey = 13;

// The alert of a deletion over lines of several accounts.
constexpr const char* kSeveralComptesAlert =
    "Les lignes choisies appartiennent à plusieurs comptes : supprimez les opérations d'un compte à la fois.";

// Compares positions in the enum: a type inserted between these two ends would count as a record
// line everywhere in this code.
bool IsRecordLine(DetailItemType type)
{
    return type >= kORVDetailOperation && type <= kORVDetailSousOperationTVA;
}

bool OptionIsDown()
{
    return (CPGetKeyModifiers() & kModifierOption) != 0;
}

// The sub-detail's settings for a total of the panel, by display mode.
struct SubDetailSettings {
    // SubDetailFor changes at most one of these fields; the others keep the defaults given here.
    unsigned short statusMask = kORVStatusAll;
    MontantType montantType = kMontantBoth;
    TvaFilter tvaFilter = kTvaFilterTTC;
};

// kNone ends silently, kBeep refuses with a sound, and kOpen means that the settings are ready for
// use.
enum class SubDetailAnswer { kNone, kBeep, kOpen };

SubDetailAnswer SubDetailFor(ListTotauxViewMode mode, short value, SubDetailSettings* settings)
{
    switch (mode) {
        case kTotauxByStatus:
            // Values 1 to 3 narrow the mask to one status and 4 is refused. Another value, such as
            // 0, keeps kORVStatusAll and still opens a sub-detail.
            switch (value) {
                case 1: settings->statusMask = kORVStatusPointe; break;
                case 2: settings->statusMask = kORVStatusEngage; break;
                case 3: settings->statusMask = kORVStatusPrevu; break;
                case 4: return SubDetailAnswer::kBeep;
                default: break;
            }
            return SubDetailAnswer::kOpen;
        case kTotauxBySign:
            // With 3 turned away first, 1 gives the debits and any other value the credits, so 2
            // opens a sub-detail of credits. The VAT mode below follows the same pattern.
            if (value == 3)
                return SubDetailAnswer::kBeep;
            settings->montantType = value == 1 ? kMontantDebit : kMontantCredit;
            return SubDetailAnswer::kOpen;
        case kTotauxByTva:
            if (value == 3)
                return SubDetailAnswer::kBeep;
            settings->tvaFilter = value == 1 ? kTvaFilterHT : kTvaFilterTVA;
            return SubDetailAnswer::kOpen;
        default: return SubDetailAnswer::kNone;
    }
}

}  // namespace

// Commands -------------------------------------------------------------------

bool ORVDetail::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    DetailItem first;
    // False with no list, no selection or a row out of range. The && below then keeps the unfilled
    // line's type from being read.
    const bool selected = GetFirstSelectedItem(&first);
    const bool operationFirst = selected && IsRecordLine(first.type);
    switch (command) {
        // Disabled here and swallowed by DoCommand, so that ORVModule's own handling of these
        // numbers is not reached from a detail.
        case 5:
        case 6:
        case 12:
        case 14:
        case 18:
        case 500: *enabled = false; return true;
        case kDetailCopyCmd:
        case kDetailExportCmd:
        case kDetailShowEnclosureCmd:
        case kDetailOpenEnclosureCmd:
        case kDetailShowNoteCmd:
        case kDetailRemoveNoteCmd:
        case kDetailSetEnclosureCmd:
        case kDetailRemoveEnclosureCmd:
        case kDetailEnclosurePopUpCmd:
        case kDetailNotePopUpCmd: *enabled = selected; return true;
        case kDetailSelectAllCmd:
        case kDetailFindCmd:
        case kDetailDeviseMenuCmd: *enabled = true; return true;
        // Only the first selected line decides. If a report line comes first, these stay disabled
        // even when operations are selected below it.
        case kDetailEditLineCmd:
        case kDetailShowLineCmd:
        case kDetailDeleteLineCmd: *enabled = operationFirst; return true;
        // Needs a selected row to start after and a mask already given through Find.
        case kDetailFindNextCmd: *enabled = selected && mFindDefined; return true;
        case kDetailSwitchTotauxCmd:
            *enabled = true;
            *checked = mShowTotaux;
            return true;
        default: return ORVModule::GetCommandState(command, enabled, checked);
    }
}

bool ORVDetail::DoCommand(unsigned long command)
{
    switch (command) {
        case 5:
        case 6:
        case 12:
        case 14:
        case 18:
        // Returning true reports the command as handled although nothing is done.
        case 500: return true;
        case kDetailCopyCmd: DoUserCopy(); return true;
        case kDetailSelectAllCmd:
            if (mList)
                mList->SelectAllLines(true);
            return true;
        case kDetailExportCmd: DoUserExport(); return true;
        case kDetailNewSearchCmd: DoNewDetail(); return true;
        case kDetailNewWindowCmd: DoNewWindow(); return true;
        case kDetailEditLineCmd: DoUserEditLine(); return true;
        case kDetailShowLineCmd: DoUserShowLine(); return true;
        case kDetailFindCmd: DoUserFind(); return true;
        case kDetailFindNextCmd: DoUserFindNext(); return true;
        case kDetailSwitchTotauxCmd: DoUserSwitchTotaux(); return true;
        case kDetailShowEnclosureCmd: DoUserShowEnclosure(); return true;
        case kDetailOpenEnclosureCmd: DoUserOpenEnclosure(); return true;
        case kDetailShowNoteCmd: DoUserShowNote(); return true;
        case kDetailRemoveNoteCmd: DoUserRemoveNote(); return true;
        case kDetailSetEnclosureCmd: DoUserSetEnclosure(); return true;
        case kDetailRemoveEnclosureCmd: DoUserRemoveEnclosure(); return true;
        case kDetailEnclosurePopUpCmd: DoUserEnclosureAction(); return true;
        case kDetailNotePopUpCmd: DoUserNoteAction(); return true;
        case kDetailDeleteLineCmd: DoUserDeleteLine(); return true;
        // The chosen currency is read from the menu control when the command runs, since the
        // command number does not carry it.
        case kDetailDeviseMenuCmd: SetDeviseCode(GetMenuDevise()); return true;
        default: return ORVModule::DoCommand(command);
    }
}

void ORVDetail::InstallDetailMenus()
{
    if (!gMenuBar)
        return;
    // Replaces the contents of the Edit menu; RemoveDetailMenus fills it again with the standard
    // items.
    ORVFillMenu(*gMenuBar, kEditMenu, kDetailEditItems);
    // A menu number other than 0 means the menu was already inserted, so installing twice does not
    // add a second one.
    if (mDetailMenu == 0)
        mDetailMenu = gMenuBar->InsertMenu(kDetailMenuDescription, kDetailMenuDescription, kDetailMenuBefore);
}

void ORVDetail::RemoveDetailMenus()
{
    // The guard covers only the refilling of the Edit menu; ORVRemoveMenu is called either way.
    if (gMenuBar)
        ORVFillMenu(*gMenuBar, kEditMenu, kStandardEditItems);
    ORVRemoveMenu(mDetailMenu);
}

void ORVDetail::InstallMenus()
{
    // The module's menus go in first and the detail's after them. CleanUpMenus takes them away in
    // the opposite order.
    ORVModule::InstallMenus();
    InstallDetailMenus();
}

void ORVDetail::CleanUpMenus()
{
    RemoveDetailMenus();
    ORVModule::CleanUpMenus();
}

bool ORVDetail::HandleKeyDown(unsigned char key, short modifiers)
{
    // Enter and Return edit the line, or show it with Option held. The key counts as used even
    // when the command finds nothing to act on.
    if (key == kEnterKey || key == kReturnKey) {
        ExecuteCommand((modifiers & kModifierOption) ? kDetailShowLineCmd : kDetailEditLineCmd);
        return true;
    }
    if (CPListIsClearKey(key)) {
        ExecuteCommand(kDetailClearCmd);
        return true;
    }
    // The remaining keys belong to the list. Without a list the key is reported as not handled.
    return mList && mList->ListHandleKeyDown(key, modifiers);
}

// Lines ----------------------------------------------------------------------

bool ORVDetail::GetFirstSelectedItem(DetailItem* line)
{
    // The list gives a row counted from 0, and the item is read at row + 1. The row is checked
    // against the current number of items first, and on a false return the caller's line is left
    // as it was.
    long row = 0;
    if (!mList || !mList->GetFirstSelectedLine(&row))
        return false;
    if (row < 0 || static_cast<unsigned long>(row) >= GetNbOfItems())
        return false;
    GetDetailItem(static_cast<unsigned int>(row + 1), line);
    return true;
}

void ORVDetail::DoUserCopy()
{
    if (mList)
        GetActionHandler().PostToDoAction(std::make_unique<ORVListWithHeaderCopyAction>(*mList));
}

void ORVDetail::DoUserExport()
{
    if (!mList)
        return;
    unsigned char name[256];
    GetName(name);
    GetActionHandler().PostToDoAction(std::make_unique<ORVListWithHeaderExportAction>(*mList, CPString(name)));
}

void ORVDetail::DoUserSwitchTotaux()
{
    SetShowTotaux(!GetShowTotaux());
}

void ORVDetail::DoUserShowLine()
{
    DetailItem line;
    if (!GetFirstSelectedItem(&line))
        return;
    // For a split line this shows the operation that holds it: opPosition is passed on and
    // sousOpPosition is not used. Summary lines have no operation to show and beep.
    if (IsRecordLine(line.type) && line.compte)
        DoUserShowLine(*line.compte, line.opPosition);
    else
        CPBeep();
}

void ORVDetail::DoUserShowLine(ORVCompte& compte, unsigned int operation)
{
    compte.ShowOperation(operation, true);
}

void ORVDetail::DoUserEditLine()
{
    // Reads the keyboard's present state, so Option turns editing into showing for a menu choice
    // as well as for a key.
    if (OptionIsDown()) {
        DoUserShowLine();
        return;
    }
    DetailItem line;
    if (!GetFirstSelectedItem(&line) || !line.compte)
        return;
    ORVCompte& compte = *line.compte;
    switch (line.type) {
        // A report line has no operation behind it, so the account's settings are opened instead.
        // The pane is set before the call that opens them, and this path does not go through the
        // action handler.
        case kORVDetailReportPointe:
        case kORVDetailReportEngage:
        case kORVDetailReportPrevu:
            compte.SetDefaultPrefsPane(2);
            compte.EditParametres(nullptr);
            break;
        case kORVDetailOperation:
        // A VAT line opens the record it belongs to: the operation here, the split in the next
        // case.
        case kORVDetailOperationTVA:
            GetActionHandler().PostToDoAction(
                std::make_unique<ORVCompteEditOperationAction>(compte, line.opPosition, nullptr));
            break;
        case kORVDetailSousOperation:
        case kORVDetailSousOperationTVA:
            GetActionHandler().PostToDoAction(
                std::make_unique<ORVCompteEditSsOperationAction>(compte, line.opPosition, line.sousOpPosition));
            break;
        default: CPBeep(); break;
    }
}

void ORVDetail::DoubleClickOnItem(long index)
{
    // The index counts from 1, unlike the rows used elsewhere here, so it is passed to
    // GetDetailItem unchanged. With 10 items, 1 to 10 are accepted.
    if (index < 1 || static_cast<unsigned long>(index) > GetNbOfItems())
        return;
    DetailItem line;
    GetDetailItem(static_cast<unsigned int>(index), &line);
    if (!line.compte || !ORVIsDetailSummaryLine(line.type))
        return;
    // Relies on the enum's order: the summary types up to kORVDetailReportPrevu lead to the report
    // values, the later ones to the plus values.
    if (line.type <= kORVDetailReportPrevu)
        line.compte->ShowReportValues();
    else
        line.compte->ShowPlusValues();
}

void ORVDetail::DoUserDeleteLine()
{
    if (!mList)
        return;
    CPArray_T<DetailItem> lines;
    ORVCompte* compte = nullptr;
    bool several = false;
    std::vector<long> rows;
    mList->GetSelection(rows);
    for (long row : rows) {
        if (row < 0 || static_cast<unsigned long>(row) >= GetNbOfItems())
            continue;
        DetailItem line;
        GetDetailItem(static_cast<unsigned int>(row + 1), &line);
        // Summary lines caught in the selection are dropped without a sound, and the records
        // around them are still deleted.
        if (!IsRecordLine(line.type) || !line.compte)
            continue;
        // Compares each line with the one kept before it. For accounts A, B, B the flag is set at
        // the first B and stays set; any mix of accounts has at least one such change.
        if (compte && compte != line.compte)
            several = true;
        compte = line.compte;
        lines.AddItem(line);
    }
    // Still null when no record line was kept, so there is nothing to delete.
    if (!compte)
        return;
    if (several) {
        // The deletion works by index in one account: another account's
        // indices would name the wrong operations.
        CPBeep();
        // Room for a Pascal string: one length byte and up to 255 bytes of text, converted from
        // the UTF-8 literal.
        unsigned char text[256];
        CPAlertDialog(CPUtf8ToPString(kSeveralComptesAlert, text));
        return;
    }
    GetActionHandler().PostToDoAction(std::make_unique<ORVCompteDeleteDetailItemsAction>(*compte, lines));
}

// Find -----------------------------------------------------------------------

void ORVDetail::DoUserFind()
{
    // The dialog works on a copy that starts from the last search, so a cancel leaves mFindMask as
    // it was.
    ORVSelectionMask mask = mFindMask;
    unsigned char title[256];
    CPStrGet(kFindTitles, kFindTitle, title);
    if (ORVUserSelectionDialog(ORVCurrentUserDocument(), title, &mask, false, false, false, false))
        Find(mask);
}

void ORVDetail::Find(const ORVSelectionMask& mask)
{
    mFindMask = mask;
    // Set even if nothing is found: it says that a mask exists, which is what enables Find Next.
    mFindDefined = true;
    FindNext(0, true);
}

void ORVDetail::DoUserFindNext()
{
    long row = 0;
    // Starts after the first selected row. A successful search leaves its match as the only
    // selection, so repeating the command moves on from match to match.
    if (mList && mList->GetFirstSelectedLine(&row))
        FindNext(row, false);
}

void ORVDetail::FindNext(long start, bool fromStart)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    const CPDataEncoding encoding;
    Handle selection = nullptr;
    // The mask is converted again at each search, against the group that is current now. No group,
    // a failed conversion or an empty selection ends in a beep and leaves the list's selection
    // alone.
    if (!group || !mFindMask.ConvertMaskToSelection(&selection, encoding, *group) || !selection) {
        CPBeep();
        return;
    }
    CPStackHandle holder(selection);
    if (CPGetHandleSize(selection) <= 0) {
        CPBeep();
        return;
    }
    const long count = static_cast<long>(GetNbOfItems());
    // After a match on row 4 the next search begins at row 5, while a new one begins at row 0. The
    // loop stops at the last line and does not wrap round to the top.
    for (long row = fromStart ? 0 : start + 1; row < count; ++row) {
        DetailItem line;
        GetDetailItem(static_cast<unsigned int>(row + 1), &line);
        if (!IsRecordLine(line.type) || !line.compte)
            continue;
        // Read for split lines too, because SousOperationIsSelected takes the operation along with
        // the split.
        Operation op;
        line.compte->GetOperation(line.opPosition, &op);
        bool found = false;
        // A VAT line is tested as its own operation or split, so it can be found by that record's
        // contents.
        if (line.type == kORVDetailOperation || line.type == kORVDetailOperationTVA) {
            found = line.compte->OperationIsSelected(op, selection, encoding);
        } else {
            SousOperation sousOp;
            line.compte->GetSousOperation(line.sousOpPosition, &sousOp);
            found = line.compte->SousOperationIsSelected(op, sousOp, selection, encoding);
        }
        if (found) {
            if (mList) {
                // The list takes the row counted from 0, not the item number that was used to read
                // the line.
                mList->SelectOneLine(row);
                mList->ScrollTo(row);
            }
            return;
        }
    }
    CPBeep();
}

// Selection ------------------------------------------------------------------

unsigned long ORVDetail::GetUserSelectionNbr()
{
    unsigned long count = 0;
    long row = 0;
    if (!mList || !mList->GetFirstSelectedLine(&row))
        return 0;
    do {
        ++count;
        // Moving one past the counted row keeps it from being found again. With rows 2 and 5
        // selected, the search resumes at 3, finds 5, resumes at 6 and ends with a count of 2.
        ++row;
    } while (mList->GetNextSelectedLine(&row));
    return count;
}

ExtMontant ORVDetail::GetUserSelectionTotal()
{
    ExtMontant total;
    long row = 0;
    if (!mList || !mList->GetFirstSelectedLine(&row))
        return total;
    do {
        // Rows beyond the detail's items add nothing here, although GetUserSelectionNbr counts
        // every selected row.
        if (row >= 0 && static_cast<unsigned long>(row) < GetNbOfItems()) {
            DetailItem line;
            GetDetailItem(static_cast<unsigned int>(row + 1), &line);
            double amount = 0;
            bool positive = false;
            bool vat = false;
            // The call fills all its outputs, but only the amount is used for the total.
            GetDetailItemInfos(line, &amount, &positive, &vat);
            // In the main currency, as the filter brought it into the totals.
            if (line.compte)
                amount = ToMainDevise(*line.compte, amount);
            if (amount != 0)
                total += amount;
        }
        ++row;
    } while (mList->GetNextSelectedLine(&row));
    return total;
}

void ORVDetail::UserSelectionChanged()
{
    // A redraw is enough, because the count and the total are not stored: both are worked out from
    // the list at each call.
    if (mBottomView)
        mBottomView->Refresh();
}

// Adds the selected records to an action the caller owns, in list order. VAT and summary lines are
// skipped, and splits too when operationsOnly is true. An operation goes in with split position 0.
void ORVDetail::SelectionToComptesAction(ORVComptesDataAction& action, bool operationsOnly)
{
    long row = 0;
    if (!mList || !mList->GetFirstSelectedLine(&row))
        return;
    do {
        if (row >= 0 && static_cast<unsigned long>(row) < GetNbOfItems()) {
            DetailItem line;
            GetDetailItem(static_cast<unsigned int>(row + 1), &line);
            if (line.compte && line.type == kORVDetailOperation)
                action.AddData(ORVComptesActionData(*line.compte, kCompteDataOperation, line.opPosition, 0));
            else if (line.compte && line.type == kORVDetailSousOperation && !operationsOnly)
                action.AddData(
                    ORVComptesActionData(*line.compte, kCompteDataSousOperation, line.opPosition, line.sousOpPosition));
        }
        ++row;
    } while (mList->GetNextSelectedLine(&row));
}

// Sub-details ----------------------------------------------------------------

void ORVDetail::OpenSubDetail(short value)
{
    SubDetailSettings settings;
    // The value is judged by the display mode in force now, so the same value 1 means a status, a
    // sign or a VAT part depending on the panel.
    switch (SubDetailFor(mDisplayMode, value, &settings)) {
        case SubDetailAnswer::kNone: return;
        case SubDetailAnswer::kBeep: CPBeep(); return;
        case SubDetailAnswer::kOpen: break;
    }
    // Checked before the filter is made, because the page setups are passed by reference below and
    // cannot be null there.
    ORVPageSetupSet* pageSetups = GetPageSetups();
    if (!pageSetups) {
        CPBeep();
        return;
    }
    auto filter = std::make_unique<ORVSubDetailFilter>(*this, settings.statusMask, settings.montantType,
                                                       settings.tvaFilter);
    // The reference is taken first because release() empties the pointer; reading *filter
    // afterwards would dereference null.
    ORVSubDetailFilter& made = *filter;
    // The sub-detail owns its filter from here on.
    filter.release();
    // The sub-detail starts in this detail's display mode, with its main currency and the currency
    // code held by ORVModule.
    sCreateDetail(*this, made, GetMainDeviseCode(), ORVModule::GetDeviseCode(), mDisplayMode, GetWindowPositions(),
                  *pageSetups, true);
}

// Pop-ups --------------------------------------------------------------------

namespace {

// The pop-up's choice, which is then cleared.
short TakePopUpChoice(CPControl* control)
{
    if (!control)
        return 0;
    // Read before the reset, which overwrites it. A second call for the same choice would
    // therefore not return it again.
    const short item = static_cast<short>(control->GetValue());
    control->SetValue(-1);
    return item;
}

// Posted to the detail's own handler, so that its window's undo reaches it.
template <typename Action>
void PostDetailAction(ORVDetail& detail)
{
    // The action copies the selection in its constructor, so the lines it works on are those
    // selected at the moment of posting.
    detail.GetActionHandler().PostToDoAction(std::make_unique<Action>(detail));
}

ORVUserDevisesSet* CurrentDevises()
{
    // The set belongs to the group's owner object, so callers must not delete it. The result is
    // null when there is no current group to ask.
    ORVUserSetsOwner* owner = ORVCurrentGroupSets();
    return owner ? &owner->GetDevises() : nullptr;
}

}  // namespace

DeviseCode ORVDetail::GetMenuDevise()
{
    CPControl* control = GetDeviseMenuControl();
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    ORVUserDevisesSet* devises = CurrentDevises();
    if (!control || !group || !devises)
        return 0;
    const int position = control->GetValue();
    // Menu positions count from 1. With three currencies, 1 to 3 are accepted, while -1, 0 and 4
    // give 0, the same answer as a missing control, group or set.
    if (position < 1 || position > devises->GetResourcesCount())
        return 0;
    return group->DeviseIdToCode(devises->GetNthResource(static_cast<short>(position), true));
}

void ORVDetail::SetDeviseCode(unsigned int code)
{
    // The module stores the code first, then the menu is made to show it, so a change made from
    // code also reaches the control.
    ORVModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

void ORVDetail::SetMenuDevise(DeviseCode code)
{
    CPControl* control = GetDeviseMenuControl();
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    ORVUserDevisesSet* devises = CurrentDevises();
    if (!control || !group || !devises)
        return;
    unsigned char name[256];
    control->SetTitle(group->GetDeviseName(code, name));
    // The reverse of GetMenuDevise: the code becomes an id and the id a position in the set. The
    // title is set separately, from the currency's name.
    control->SetValue(devises->GetResourceIndex(group->DeviseCodeToId(code)));
}

short ORVDetail::GetNotesPopUpAction()
{
    return TakePopUpChoice(GetNotesPopUpMenuControl());
}

short ORVDetail::GetEnclosuresPopUpAction()
{
    return TakePopUpChoice(GetEnclosuresPopUpMenuControl());
}

void ORVDetail::DoUserNoteAction()
{
    // Fetching the choice also clears the control, so it is taken once and passed straight on.
    ORVRunNotePopUpChoice(*this, GetNotesPopUpAction());
}

void ORVDetail::DoUserEnclosureAction()
{
    ORVRunEnclosurePopUpChoice(*this, GetEnclosuresPopUpAction());
}

void ORVDetail::DoUserShowNote()
{
    PostDetailAction<ORVDetailShowNoteAction>(*this);
}

void ORVDetail::DoUserRemoveNote()
{
    PostDetailAction<ORVDetailRemoveNoteAction>(*this);
}

void ORVDetail::DoUserSetEnclosure()
{
    // The file is asked for when the action runs, not here, so the selection has already been
    // copied when the dialog opens.
    PostDetailAction<ORVDetailSetEnclosureAction>(*this);
}

void ORVDetail::DoUserShowEnclosure()
{
    PostDetailAction<ORVDetailShowEnclosureAction>(*this);
}

void ORVDetail::DoUserOpenEnclosure()
{
    PostDetailAction<ORVDetailOpenEnclosureAction>(*this);
}

void ORVDetail::DoUserRemoveEnclosure()
{
    // The command is enabled for any selection, so it may hold summary lines or records without an
    // enclosure; the action passes over both.
    PostDetailAction<ORVDetailRemoveEnclosureAction>(*this);
}
