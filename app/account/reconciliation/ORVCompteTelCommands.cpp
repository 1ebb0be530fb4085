// The commands of the reconciliation module: their states, the handlers
// that post the undoable actions, the searches for the next line to
// reconcile, forgetting and marking lines, bank-label rules, the filtering
// date of the statement readers, loading, showing and colours.

#include <memory>
#include <vector>

#include "app/account/actions/ORVCompteOperationActions.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/account/reconciliation/ORVCompteTelActions.h"
#include "app/account/reconciliation/ORVReleveInternetAssistantForm.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVSmallNotes.h"
#include "app/displays/ORVStdListView.h"
#include "app/records/ORVDateOffset.h"
#include "app/records/ORVPeriodUtils.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPListKeys.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPMenuControls.h"

namespace {

// GetCommandState and DoCommand both switch on these numbers. A command added here needs a case in
// each, or it falls through to ORVCompteModule.
enum : unsigned long {
    kCmdDelete = 15,
    kCmdAdd = 3400,
    kCmdDater = 3401,
    kCmdPointer = 3402,
    kCmdRemember = 3403,
    kCmdFind = 3404,
    kCmdFindNext = 3405,
    kCmdEdit = 3406,
    kCmdAddDirect = 3407,
    kCmdLoadData = 3410,
    kCmdSwitchEncours = 3411,
    kCmdSwitchDebitDiffere = 3412,
    kCmdLibellesBancaires = 3413,
    kCmdInternetPrefs = 3414,
    kCmdShowEnclosure = 3415,
    kCmdOpenEnclosure = 3416,
    kCmdOpenNote = 3417,
    kCmdLoadFile = 3418,
    kCmdColors = 3419,
    kCmdShowInList = 3420,
    kCmdInitLastDate = 3421,
    kCmdForget = 3422,
    kCmdLastDateBack = 3423,
    kCmdSwap = 3424,
    kCmdAdded = 3425,
    kCmdPointerWithFrais = 3426,
    kCmdPointerWithAcompte = 3427,
    kCmdPointerWithErreur = 3428,
    kCmdSelectCarte = 9202,
};

constexpr unsigned char kKeyEnter = 3;
constexpr unsigned char kKeyReturn = 13;
constexpr unsigned short kOptionKey = 0x800;
constexpr short kMessagesList = 353;
constexpr short kEncoursOnly = 22;  // "Vous êtes en simple consultation de l'encours carte bancaire ..."
constexpr short kBankLabelsPane = 15;
constexpr short kInternetPane = 14;

}  // namespace

// List views count rows from 0, while line positions count from 1. Row 0 therefore gives position
// 1, and 0 is left to mean that nothing is selected.
unsigned int ORVCompteTel::FirstSelectedLine() const
{
    long row = 0;
    if (!dataListView || !dataListView->GetFirstSelectedLine(&row) || row < 0)
        return 0;
    return static_cast<unsigned int>(row + 1);
}

// Same convention as FirstSelectedLine, for the operation list; the position can be used directly
// with `opList`.
unsigned int ORVCompteTel::FirstSelectedOperation() const
{
    long row = 0;
    ORVStdListView* list = GetListView();
    if (!list || !list->GetFirstSelectedLine(&row) || row < 0)
        return 0;
    return static_cast<unsigned int>(row + 1);
}

bool ORVCompteTel::OneOperationSelected() const
{
    const unsigned int first = FirstSelectedOperation();
    if (first == 0)
        return false;
    // No 1 is added because `first` is a 1-based position: for a first selected row 4 it is 5,
    // already the 0-based number of the row after it.
    long row = static_cast<long>(first);  // one row after the first selected one
    return !GetListView()->GetNextSelectedLine(&row);
}

// Gives the 1-based positions of the selected lines in the order the list view reports them; empty
// when there is no view or no selection.
std::vector<unsigned int> ORVCompteTel::SelectedLines() const
{
    std::vector<long> rows;
    if (dataListView)
        dataListView->GetSelection(rows);
    std::vector<unsigned int> positions;
    for (const long row : rows) {
        if (row >= 0)
            positions.push_back(static_cast<unsigned int>(row + 1));
    }
    return positions;
}

// `*checked` is written only for the commands that carry a check mark; for the others it keeps the
// caller's value. Returning true means that the command is known here, not that it is enabled.
bool ORVCompteTel::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    const bool line = FirstSelectedLine() != 0;
    const bool operation = FirstSelectedOperation() != 0;
    const bool hasCards = cards.GetResourcesCount() > 0;
    // Ticking needs a line and an operation. It works in the operations view and in the
    // deferred-debit check, but not while the card lines are merely being looked at.
    const bool pointable = line && operation && (!cardView || deferredDebit);
    ORVCompteInternetPrefs prefs;
    // Reads one flag of the first selected line, given as a pointer to member; a line that cannot
    // be read counts as not flagged.
    const auto firstLineFlag = [&](bool ORVInternetDataItem::*flag) {
        ORVInternetDataItem held;
        return GetShownLine(FirstSelectedLine(), &held) && held.*flag;
    };
    switch (command) {
        case kCmdDelete:
        case kCmdAdd:
        case kCmdRemember:
        case kCmdFindNext:
        case kCmdAddDirect: *enabled = line; return true;
        // Unlike ticking, dating is refused in both card views.
        case kCmdDater: *enabled = line && operation && !cardView; return true;
        case kCmdPointer:
        case kCmdPointerWithFrais:
        case kCmdPointerWithErreur: *enabled = pointable; return true;
        // The deposit variant needs exactly one operation, where the other ticking commands accept
        // several.
        case kCmdPointerWithAcompte: *enabled = pointable && OneOperationSelected(); return true;
        case kCmdEdit:
        case kCmdShowEnclosure:
        case kCmdOpenEnclosure:
        case kCmdShowInList: *enabled = operation; return true;
        case kCmdOpenNote: *enabled = operation && ORVSmallNotesAvailable(); return true;
        case kCmdFind:
        case kCmdLoadData:
        case kCmdLibellesBancaires:
        case kCmdInternetPrefs:
        case kCmdLoadFile:
        case kCmdColors:
        case kCmdSwap:
        case kCmdSelectCarte: *enabled = true; return true;
        // Disabled during the deferred-debit check, which has to be left through its own command.
        case kCmdSwitchEncours:
            *enabled = !deferredDebit && hasCards;
            *checked = cardView && !deferredDebit;
            return true;
        // Once on, the check can be left without any line selected; to enter it, a line must be
        // selected in the operations view.
        case kCmdSwitchDebitDiffere:
            *enabled = hasCards && (deferredDebit || (line && !cardView));
            *checked = deferredDebit;
            return true;
        case kCmdInitLastDate: {
            ORVViewSettingsOf(*mCompte).Get(&prefs);
            *enabled = !cardView && prefs.importDate != 0;
            // The title keeps the text before " (" and shows the date anew.
            unsigned char title[256];
            // The current title is both read and rewritten, so the old date has to be cut off
            // first or the dates would pile up at each call.
            GetCommandName(command, title);
            // In "Date (x)" the parenthesis is at position 6, so the length becomes 4 and the
            // space before it goes too. A parenthesis at position 1 leaves an empty title.
            if (const short at = CPStrPos(title, static_cast<unsigned char>('('), false); at > 0)
                title[0] = static_cast<unsigned char>(at >= 2 ? at - 2 : 0);
            if (prefs.importDate != 0) {
                unsigned char date[256];
                CPDateToStr(prefs.importDate, date);
                // These literals are Pascal strings: the first byte is the length, and must change
                // with the text.
                CPStrConcat(title, reinterpret_cast<const unsigned char*>("\x02 ("), 255);
                CPStrConcat(title, date, 255);
                CPStrConcat(title, reinterpret_cast<const unsigned char*>("\x01)"), 255);
            }
            SetCommandName(command, title);
            return true;
        }
        case kCmdLastDateBack:
            ORVViewSettingsOf(*mCompte).Get(&prefs);
            *enabled = !cardView && prefs.importDate != 0;
            return true;
        // The check mark follows the first selected line, the same one SetLinesFlag goes by to
        // choose the new state.
        case kCmdForget:
            *enabled = line;
            if (line)
                *checked = firstLineFlag(&ORVInternetDataItem::forgotten);
            return true;
        // Marking by hand exists only in the plain card view, so both the operations view and the
        // deferred-debit check disable it.
        case kCmdAdded:
            *enabled = cardView && !deferredDebit && line;
            if (*enabled)
                *checked = firstLineFlag(&ORVInternetDataItem::added);
            return true;
        default: return ORVCompteModule::GetCommandState(command, enabled, checked);
    }
}

// True means that the command was handled here, even if its handler found nothing to do; commands
// not listed go to the base module.
bool ORVCompteTel::DoCommand(unsigned long command)
{
    switch (command) {
        case kCmdDelete: DoUserDeleteData(); return true;
        case kCmdAdd: DoUserAddOperation(false); return true;
        case kCmdDater: DoUserDater(); return true;
        case kCmdPointer: DoUserPointer(); return true;
        case kCmdRemember: DoUserRemember(); return true;
        case kCmdFind: DoUserFindFirstValidData(true); return true;
        case kCmdFindNext: DoUserFindNextValidData(true); return true;
        case kCmdEdit: DoUserEditOperation(); return true;
        case kCmdAddDirect: DoUserAddOperation(true); return true;
        case kCmdLoadData: DoUserLoadInternetData(); return true;
        case kCmdSwitchEncours: DoUserSwitchEncours(); return true;
        case kCmdSwitchDebitDiffere: DoUserSwitchDebitDiffere(); return true;
        case kCmdLibellesBancaires: DoUserShowLibellesBancaires(); return true;
        case kCmdInternetPrefs: DoUserShowInternetPefs(); return true;
        case kCmdShowEnclosure: DoUserShowEnclosure(); return true;
        case kCmdOpenEnclosure: DoUserOpenEnclosure(); return true;
        case kCmdOpenNote: DoUserOpenNote(); return true;
        case kCmdLoadFile: DoUserLoadInternetFile(); return true;
        case kCmdColors: DoUserColorsPopUp(); return true;
        case kCmdShowInList: DoUserShowInList(); return true;
        case kCmdInitLastDate: DoUserInitLastDate(); return true;
        case kCmdForget: DoUserForget(); return true;
        case kCmdLastDateBack: DoUserLastDateBackOneDay(); return true;
        case kCmdSwap: DoUserSwapDepensesRecettes(); return true;
        case kCmdAdded: DoUserAdded(); return true;
        case kCmdPointerWithFrais: DoUserPointerWithFrais(); return true;
        case kCmdPointerWithAcompte: DoUserPointerWithAcompte(); return true;
        case kCmdPointerWithErreur: DoUserPointerWithErreur(); return true;
        case kCmdSelectCarte: DoSelectEncoursCarte(); return true;
        default: return ORVCompteModule::DoCommand(command);
    }
}

// Return and Enter run the default action, which the preferences set to ticking or dating, and the
// clear keys delete. False leaves any other key to the caller.
bool ORVCompteTel::HandleKeyDown(unsigned char key, short)
{
    if (key == kKeyEnter || key == kKeyReturn) {
        ORVCompteInternetPrefs prefs;
        GetPrefs(&prefs);
        ExecuteCommand(prefs.defaultActionPointer ? kCmdPointer : kCmdDater);
        return true;
    }
    if (CPListIsClearKey(key)) {
        ExecuteCommand(kCmdDelete);
        return true;
    }
    return false;
}

void ORVCompteTel::UserSelectionChanged()
{
    if (bottomView)
        bottomView->Refresh();
    BroadcastCommandsChanged();
}

// The undoable edits

void ORVCompteTel::PostAction(std::unique_ptr<CPAction> action)
{
    GetActionHandler().PostToDoAction(std::move(action));
}

void ORVCompteTel::DoUserDeleteData()
{
    PostAction(std::make_unique<ORVInternetDeleteDataAction>(*this));
}

void ORVCompteTel::DoUserAddOperation(bool direct)
{
    PostAction(std::make_unique<ORVInternetAddDataAction>(*this, direct));
}

void ORVCompteTel::DoUserDater()
{
    // This test is needed besides the disabled command, because DoUserValidate comes here directly
    // from a card view.
    if (GetEncours()) {
        CPAlertDialog(kMessagesList, kEncoursOnly);
        return;
    }
    PostAction(std::make_unique<ORVInternetDaterAction>(*this));
}

void ORVCompteTel::DoUserPointer()
{
    PostAction(std::make_unique<ORVInternetPointerAction>(*this));
}

void ORVCompteTel::DoUserPointerWithFrais()
{
    PostAction(std::make_unique<ORVInternetPointerWithFraisAction>(*this));
}

void ORVCompteTel::DoUserPointerWithAcompte()
{
    PostAction(std::make_unique<ORVInternetPointerWithAcompteAction>(*this));
}

void ORVCompteTel::DoUserPointerWithErreur()
{
    PostAction(std::make_unique<ORVInternetPointerWithErreurAction>(*this));
}

void ORVCompteTel::DoUserValidate()
{
    ORVCompteInternetPrefs prefs;
    ORVViewSettingsOf(*mCompte).Get(&prefs);
    // In the deferred-debit check this ticks whatever the preference says. In the plain card view
    // it goes to DoUserDater, and in the operations view the preference decides.
    if (!deferredDebit && (cardView || !prefs.defaultActionPointer))
        DoUserDater();
    else
        DoUserPointer();
}

void ORVCompteTel::DoUserShowEnclosure()
{
    PostAction(std::make_unique<ORVInternetShowEnclosureAction>(*this));
}

void ORVCompteTel::DoUserOpenEnclosure()
{
    PostAction(std::make_unique<ORVInternetOpenEnclosureAction>(*this));
}

void ORVCompteTel::DoUserOpenNote()
{
    PostAction(std::make_unique<ORVInternetShowNoteAction>(*this));
}

// Searches

bool ORVCompteTel::DoUserFindNextValidData(bool beep)
{
    const unsigned int selected = FirstSelectedLine();
    ORVInternetDataItem line;
    // Without a usable selection there is no place to go on from, so the search starts at the
    // first line.
    if (selected == 0 || !GetShownLine(selected, &line))
        return DoUserFindFirstValidData(beep);
    const unsigned int operation = FirstSelectedOperation();
    // The selected line may have further matches after the selected operation; these come before
    // any other line. A forgotten or added line is not searched.
    if (!line.forgotten && !line.added && operation != 0 && DoEventFindNextOperation(selected, operation))
        return true;
    for (const bool strict : {true, false}) {
        // The loop ends at the first position GetShownLine refuses, just past the last line.
        for (unsigned int d = selected + 1; GetShownLine(d, &line); ++d) {
            if (line.forgotten || line.added)
                continue;
            unsigned int position = 1;
            std::vector<long> rows;
            if (FindFirstValidOperation(d, strict, &position, rows)) {
                SelectLineAndOperations(d, rows);
                return true;
            }
        }
    }
    // Nothing further down, so the search starts again from the top. It is told not to beep,
    // because the beep below is given once for the whole search.
    if (DoUserFindFirstValidData(false))
        return true;
    if (beep)
        CPBeep();
    return false;
}

// Searches the operations from the first one for this line only, strictly and then loosely, and
// selects the line with what was found. The selection stays as it was when nothing matches.
bool ORVCompteTel::DoEventFindFirstOperation(unsigned int dataPosition)
{
    for (const bool strict : {true, false}) {
        unsigned int position = 1;
        std::vector<long> rows;
        if (FindFirstValidOperation(dataPosition, strict, &position, rows)) {
            SelectLineAndOperations(dataPosition, rows);
            return true;
        }
    }
    return false;
}

// True means that no operation matched and that adding one was posted instead. False covers two
// cases: no line is selected, or a match was found and selected.
bool ORVCompteTel::DoUserFindFirstOperation()
{
    const unsigned int selected = FirstSelectedLine();
    if (selected == 0 || DoEventFindFirstOperation(selected))
        return false;
    DoUserAddOperation(false);
    return true;
}

bool ORVCompteTel::DoEventFindNextOperation(unsigned int dataPosition, unsigned int position)
{
    for (const bool strict : {true, false}) {
        // Set again for each pass, as the search receives its address and may move it; the loose
        // pass has to start from the same operation as the strict one.
        unsigned int found = position;
        std::vector<long> rows;
        if (FindNextValidOperation(dataPosition, strict, &found, rows)) {
            SelectLineAndOperations(dataPosition, rows);
            return true;
        }
    }
    return false;
}

// Stays on the selected line and beeps when it has no further match, where DoUserFindNextValidData
// would go on to other lines.
bool ORVCompteTel::DoUserFindNextOperation()
{
    const unsigned int line = FirstSelectedLine();
    const unsigned int operation = FirstSelectedOperation();
    if (line != 0 && operation != 0 && DoEventFindNextOperation(line, operation))
        return true;
    CPBeep();
    return false;
}

// Forgetting and marking as added

void ORVCompteTel::SetLinesFlag(unsigned int (ORVCompteTel::*change)(const ORVInternetDataItem&, bool),
                                bool ORVInternetDataItem::*flag, bool moveOn)
{
    // The two commands that toggle a flag share this method; `change` is the method that sets it
    // and `flag` the member that is read.
    const std::vector<unsigned int> selected = SelectedLines();
    ORVInternetDataItem first;
    if (selected.empty() || !GetShownLine(selected.front(), &first))
        return;
    // The first selected line decides for all of them. If it is forgotten and two others are not,
    // all three end up not forgotten.
    const bool state = !(first.*flag);
    // The lines are copied before the first change, so that the loop below does not depend on
    // positions that a change could shift.
    std::vector<ORVInternetDataItem> lines;
    for (const unsigned int position : selected) {
        ORVInternetDataItem line;
        if (GetShownLine(position, &line))
            lines.push_back(line);
    }
    for (const ORVInternetDataItem& line : lines)
        (this->*change)(line, state);
    // Moving on makes sense for a single line only; with several selected, the selection is left
    // alone.
    if (!moveOn || selected.size() != 1)
        return;
    // A line just set aside gives way to the next one to reconcile. A line taken back is matched
    // at once, and if no operation fits, DoUserFindFirstOperation posts the adding of one.
    if (state)
        DoUserFindNextValidData(true);
    else
        DoUserFindFirstOperation();
}

void ORVCompteTel::DoUserForget()
{
    // The cast picks the overload that takes a line and a state. The flag passed must be the one
    // that overload sets, or the toggle would read one thing and change another.
    SetLinesFlag(static_cast<unsigned int (ORVCompteTel::*)(const ORVInternetDataItem&, bool)>(
                     &ORVCompteTel::ForgetData),
                 &ORVInternetDataItem::forgotten, true);
}

void ORVCompteTel::DoUserAdded()
{
    // The last argument is false: after marking, the selection stays where it is.
    SetLinesFlag(static_cast<unsigned int (ORVCompteTel::*)(const ORVInternetDataItem&, bool)>(
                     &ORVCompteTel::AddData),
                 &ORVInternetDataItem::added, false);
}

// Bank-label rules

void ORVCompteTel::DoUserRemember()
{
    ORVInternetDataItem line;
    if (GetShownLine(FirstSelectedLine(), &line))
        DoEventRemember(line);
}

bool ORVCompteTel::DoEventRemember(const ORVInternetDataItem& line)
{
    // The cast is to a reference, so a set of another type throws std::bad_cast instead of giving
    // null.
    auto& rules = dynamic_cast<CPResourceSet_T<LibelleTelematique>&>(ORVCompteStoreOf(*mCompte).GetLibelles());
    LibelleTelematique rule;
    unsigned char name[256];
    ORVReadTextField(line.label, name);
    // The line's label serves both as the rule's name and as its text; the text is cut to the
    // field's size less its length byte.
    CPStrCopy(name, rule.libelle, static_cast<short>(sizeof(rule.libelle) - 1));
    rule.pointe = 1;
    // The user can change the rule before it is stored; if the edit is refused, nothing is added.
    if (!rules.EditResource(name, &rule))
        return false;
    // Done after the edit, which receives the name too, so that the name is made unique in its
    // final form.
    rules.MakeUniqueName(name);
    rules.AddResource(rules.GetUniqueID(), name, rule, nullptr);
    return true;
}

// The filtering date

void ORVCompteTel::StoreImportDate(short daysBack)
{
    // The whole record is read, one field changed and the record written back, so the other
    // preferences are kept.
    ORVCompteInternetPrefs prefs;
    ORVViewSettingsOf(*mCompte).Get(&prefs);
    // A `daysBack` of 0 clears the date, which also disables both date commands. A value of 1
    // turns 15 March into 14 March.
    prefs.importDate = daysBack == 0 ? 0 : DateOffset(prefs.importDate, static_cast<short>(-daysBack), kUnitDay);
    ORVViewSettingsOf(*mCompte).Set(prefs);
}

void ORVCompteTel::DoUserInitLastDate()
{
    StoreImportDate(0);
}

void ORVCompteTel::DoUserLastDateBackOneDay()
{
    StoreImportDate(1);
}

// Loading, editing, showing

void ORVCompteTel::DoUserLoadInternetData()
{
    // Holding the Option key skips the assistant and goes straight to loading a file.
    if (CPGetKeyModifiers() & kOptionKey)
        DoUserLoadInternetFile();
    else
        DisplayCompteReleveInternetAssistantForm(*this);
}

void ORVCompteTel::DoUserEditOperation()
{
    const unsigned int position = FirstSelectedOperation();
    if (position == 0)
        return;
    // Only the first selected operation is edited, so the selection is reduced to it. The list
    // view wants a 0-based row, hence the 1 taken off.
    GetListView()->SelectOneLine(static_cast<long>(position) - 1);
    ORVStdListData entry;
    opList.GetArrayItem(position, &entry);
    PostAction(std::make_unique<ORVCompteEditOperationAction>(*mCompte, entry.operation, nullptr));
}

void ORVCompteTel::DoUserShowInList()
{
    const unsigned int position = FirstSelectedOperation();
    if (position == 0)
        return;
    ORVStdListData entry;
    // Row and entry correspond: the operation shown at a position is the item of `opList` at that
    // same position.
    opList.GetArrayItem(position, &entry);
    DoUserShowInList(entry.operation);
}

void ORVCompteTel::DoUserShowInList(unsigned int operation)
{
    ORVCompteDocumentOf(*mCompte).ShowOperation(operation, false);
}

void ORVCompteTel::DoUserShowLibellesBancaires()
{
    ORVCompteDocumentInterface& document = ORVCompteDocumentOf(*mCompte);
    // The pane has to be set before the dialog opens, as EditParametres is not told which one to
    // show.
    document.SetDefaultPrefsPane(kBankLabelsPane);
    document.EditParametres(nullptr);
}

void ORVCompteTel::DoUserShowInternetPefs()
{
    ORVCompteDocumentInterface& document = ORVCompteDocumentOf(*mCompte);
    document.SetDefaultPrefsPane(kInternetPane);
    document.EditParametres(nullptr);
}

// Colours

void ORVCompteTel::DoUserColorsPopUp()
{
    CPPullDownButton* button = GetColorsPullDownButton();
    if (!button)
        return;
    const int value = button->GetValue();
    // A value of 0 or less means that no item was chosen, and the colour mode stays.
    if (value > 0)
        SetColorMode(ORVMenuItem2OperationColor(static_cast<short>(value)));
}

void ORVCompteTel::ColorChoiceChanged()
{
    CPPullDownButton* button = GetColorsPullDownButton();
    if (!button)
        return;
    // Each check mark is removed before one is set, so the menu shows only the current mode. The
    // item comes from the reverse of the conversion used in DoUserColorsPopUp, and the two must
    // stay in step.
    CPMenu* menu = button->GetMenu();
    for (short item = 1; item <= menu->GetNbOfItems(); ++item)
        menu->UnCheckItem(item);
    menu->CheckItem(ORVOperationColor2MenuItem(GetColorMode()));
}
