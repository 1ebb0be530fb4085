/*
 * Drives the follow-up sheets of parties and deals: a table of amounts by row and month whose
 * cells open details, and a window with commands to edit, rename, merge, sort and delete the rows.
 * One template serves both sheets, and a traits record gives it the message list, the settings
 * pane and the group's methods to call. Commands are first asked for their state, then run, mostly
 * on the selected rows. The window's choice of amounts with or without tax is shared: it reaches
 * the totals, the title and the details opened from a cell.
 */
#include "app/business/parties/ORVUserSuiviSheet.h"

#include "app/details/ORVDetailFilter.h"
#include "app/displays/ORVPeriodPrompts.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserTotaux.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPSameName.h"
#include "framework/ui/CPWindow.h"

// The values fill the fields by position, so both records must keep the same order. The two usage
// tests are easily confused, as both take an id and a name buffer: the first blocks a deletion,
// the second a merge.
const ORVUserSuiviTraits kORVUserSuiviTiers{611,
                                           16,
                                           2100,
                                           &ORVUserPreferences::TiersIsUsed,
                                           &ORVUserPreferences::TiersIsUsedByComptes,
                                           &ORVUserPreferences::RenameTiers,
                                           &ORVUserPreferences::ChangeTiers,
                                           &ORVTotaux::SetTiersTTC};
const ORVUserSuiviTraits kORVUserSuiviAffaires{609,
                                              17,
                                              2105,
                                              &ORVUserPreferences::AffaireIsUsed,
                                              &ORVUserPreferences::AffaireIsUsedByComptes,
                                              &ORVUserPreferences::RenameAffaire,
                                              &ORVUserPreferences::ChangeAffaire,
                                              &ORVTotaux::SetAffairesTTC};

// The table ------------------------------------------------------------------------------

ORVUserSuiviTable::ORVUserSuiviTable(ORVUserPreferences& group, ORVModule& module, ORVBilanPeriodModule& sheet,
                                     ORVUserSuiviWindow& window)
    : ORVBilanPeriodTable(module, sheet, group.GetTotaux()), mGroup(&group), mWindow(&window)
{
    group.AddListener(this, true);
}

// Either pointer may be null when the caller wants only one of the two settings.
void ORVUserSuiviTable::GetNumContext(short* decimals, bool* thousands)
{
    if (decimals)
        *decimals = mGroup->GetResultsDecimals();
    if (thousands)
        *thousands = mGroup->GetThousands();
}

void ORVUserSuiviTable::GetColor(short id, RGBColor* color)
{
    mGroup->GetColor(id, color, nullptr);
}

// Turns a cell into the range of months its detail covers. Null means that no detail opens, which
// is also the result when the objective cell has opened its dialog instead.
std::unique_ptr<CPCellViewer> ORVUserSuiviTable::OpenCell(int row, int column, short line, bool)
{
    using Row = ORVBilanCellTarget::Row;
    using Column = ORVBilanCellTarget::Column;
    // TargetOf takes the column before the row, the reverse of this method's own order.
    const ORVBilanCellTarget t = TargetOf(column, row, line);
    ORVUserSuiviOpening o;
    o.statusMask = t.opening.statusMask;
    o.montantType = t.opening.montantType;
    // The tax choice is read from the window at each opening, so a detail follows the mode the
    // sheet is in at that moment.
    const bool ttc = mWindow->GetDisplayTTC();
    o.ht = !ttc;
    o.tvaFilter = ttc ? 2 : 0;  // operations and VAT lines, or operations only
    switch (t.row) {
        // A month cell covers that month and the summary cell the target's first to last month,
        // both for this record only.
        case Row::kRecord:
            if (t.column == Column::kMonth)
                return RecordMonth(o, t.id, t.month, t.year);
            if (t.column == Column::kSummary)
                return RecordMonths(o, t.id, t.firstMonth, t.firstYear, t.lastMonth, t.lastYear);
            if (t.column == Column::kObjectif)
                mWindow->EditObjectif(t.id);
            return nullptr;
        // The same ranges as for a record, but over all records, so no id is passed.
        case Row::kTotal:
            if (t.column == Column::kMonth)
                return AllMonth(o, t.month, t.year);
            if (t.column == Column::kSummary)
                return AllMonths(o, t.firstMonth, t.firstYear, t.lastMonth, t.lastYear);
            return nullptr;
        // A running total reaches from the start of the period to the clicked month: with a period
        // starting in January, the March cell opens January to March.
        case Row::kCumul:
            if (t.column == Column::kMonth)
                return AllMonths(o, t.firstMonth, t.firstYear, t.month, t.year);
            return nullptr;
        default: return nullptr;
    }
}

// The window ------------------------------------------------------------------------------

template <class Prefs, class Record>
ORVUserSuiviSheet_T<Prefs, Record>::ORVUserSuiviSheet_T(const ORVUserSuiviTraits& traits, CPResourceSet_T<Record>& rows,
                                                        ORVUserPreferences& group, ModuleGlobal module,
                                                        short printFormat)
    : Sheet(kBilanResultat, rows, group, module, printFormat), mTraits(&traits)
{
}

// The preference is stored first because the title is built from it. It is kept even when the
// group has no totals to inform.
template <class Prefs, class Record>
void ORVUserSuiviSheet_T<Prefs, Record>::SetDisplayTTC(bool ttc)
{
    this->mPrefs.display_ttc = ttc ? 1 : 0;
    // The outer parentheses are needed: a call binds tighter than the member pointer operator, so
    // without them the line would not compile.
    if (ORVTotaux* totaux = this->GetUserPrefs().GetTotaux())
        (totaux->*mTraits->setTTC)(ttc);
    UpdateWindowTitle();
}

template <class Prefs, class Record>
void ORVUserSuiviSheet_T<Prefs, Record>::UpdateWindowTitle()
{
    // Shown in a main window, the sheet's window is the main window, whose
    // title is the program's and the group's: only a window of its own
    // takes the sheet's.
    CPWindow* window = this->GetWindow();
    if (!window || !this->OwnsWindow())
        return;
    unsigned char title[256] = {0};
    if (!GetTitleText(title))
        window->GetName(title);
    // The title ends with the tax mode, as in "… - TTC", so it has to be rebuilt each time the
    // mode changes.
    unsigned char suffix[256] = {0};
    CPStrConcat(title, CPString(" - "));
    CPStrGet(375, GetDisplayTTC() ? 50 : 48, suffix);  // "TTC", "HT"
    CPStrConcat(title, suffix);
    window->SetName(title);
}

// The page is headed with the group's name, not with the window's title and its tax mode.
template <class Prefs, class Record>
void ORVUserSuiviSheet_T<Prefs, Record>::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env,
                                                       Rect rect)
{
    unsigned char title[256] = {0};
    this->GetUserPrefs().GetName(title);
    this->GetFrame().PrintContents(doc, page, env, rect, title, nullptr);
}

// A record in use is refused before any confirmation is asked, so the question appears only for a
// deletion that can go ahead.
template <class Prefs, class Record>
void ORVUserSuiviSheet_T<Prefs, Record>::DoCmdDelete()
{
    ORVUserPreferences& group = this->GetUserPrefs();
    unsigned char where[256] = {0};
    // The buffer starts with the group's name and is then passed to the usage test, so the alert
    // names the group unless the test writes another place.
    group.GetName(where);
    short id = 0;
    if (!this->GetSelectedCategorie(&id))
        return;
    if ((group.*mTraits->isUsed)(id, where)) {
        unsigned char alert[256] = {0};
        CPStrGet(mTraits->messages, 3, alert);  // "Impossible de supprimer …, … utilisé… dans ^1 !"
        CPStrInsertVar(alert, 1, where);
        CPAlertDialog(alert);
        return;
    }
    unsigned char name[256] = {0};
    unsigned char question[256] = {0};
    this->GetRowsSet().GetResourceName(id, name);
    CPStrGet(mTraits->messages, 4, question);  // "Confirmez-vous la suppression … ^1 ?"
    CPStrInsertVar(question, 1, name);
    if (CPYesOrNotDialog(question))
        this->GetRowsSet().RemoveResource(id);
}

template <class Prefs, class Record>
void ORVUserSuiviSheet_T<Prefs, Record>::DoCmdEdit()
{
    short id = 0;
    if (!this->GetSelectedCategorie(&id))
        return;
    short position = 0;
    this->GetRowsSet().ModifyResource(id, nullptr, &position);
}

template <class Prefs, class Record>
void ORVUserSuiviSheet_T<Prefs, Record>::DoCmdRename()
{
    short id = 0;
    if (!this->GetSelectedCategorie(&id))
        return;
    unsigned char name[256] = {0};
    // The current name fills the dialog, and the answer comes back in the same buffer. A cancel or
    // an emptied name changes nothing.
    this->GetRowsSet().GetResourceName(id, name);
    if (!CPAskDialog(mTraits->messages, 1, name) || name[0] == 0)
        return;
    // A name already in the set needs a yes to message 2. The renaming then goes through the
    // group's method and not straight to the set.
    if (CPFindSameName(this->GetRowsSet(), name) != 0 && !CPYesOrNotDialog(mTraits->messages, 2))
        return;
    (this->GetUserPrefs().*mTraits->rename)(id, name);
}

// Merges the selected rows into one chosen row. With 3, 5 and 8 selected and 5 as the target, 5 is
// skipped while 3 and 8 are moved to it and removed. If an account still uses 8, only 8 stays and
// the loop goes on.
template <class Prefs, class Record>
void ORVUserSuiviSheet_T<Prefs, Record>::DoCmdGroup()
{
    // The ids are a copy of the selection, so removing rows from the set in the loop does not
    // disturb the iteration.
    const std::vector<short> ids = this->GetSelectedCategories();
    if (ids.empty())
        return;
    ORVUserPreferences& group = this->GetUserPrefs();
    unsigned char prompt[256] = {0};
    CPStrGet(mTraits->messages, 5, prompt);  // "Regrouper avec quel… ?"
    Point position = group.GetEnumerationPos();
    short target = 0;
    if (!CPChooseResource(prompt, this->GetRowsSet(), &target, false, &position) || target == 0)
        return;
    for (const short id : ids) {
        if (id == target)
            continue;
        // The set refuses a record an account still uses: that one stays,
        // with its invoices, named in the set's alert.
        unsigned char where[256] = {0};
        // Tested before anything is moved: a refusal found only at the removal would leave a row
        // whose entries had already gone to the target.
        if ((group.*mTraits->isUsedByComptes)(id, where)) {
            unsigned char name[256] = {0};
            unsigned char alert[256] = {0};
            this->GetRowsSet().GetResourceName(id, name);
            CPStrGet(258, 6, alert);  // "Impossible de supprimer ^1 !"
            CPStrInsertVar(alert, 1, name);
            CPAlertDialog(alert);
            continue;
        }
        (group.*mTraits->change)(id, target);
        // Removed only after the change to the target, so that the group's uses of the old id have
        // been redirected before it disappears.
        this->GetRowsSet().RemoveResource(id);
    }
}

template <class Prefs, class Record>
void ORVUserSuiviSheet_T<Prefs, Record>::DoCmdSort()
{
    this->GetRowsSet().SortResources();
}

template <class Prefs, class Record>
void ORVUserSuiviSheet_T<Prefs, Record>::OpenSettingsPane()
{
    // The pane has to be chosen before the settings open, since it is the one they start on.
    this->GetUserPrefs().SetDefaultPrefsPane(mTraits->prefsPane);
    this->GetUserPrefs().EditParametres(nullptr);
}

// Reached from the objective column of the table. An id of 0, or one no longer in the set, is
// ignored.
template <class Prefs, class Record>
void ORVUserSuiviSheet_T<Prefs, Record>::EditObjectif(short id)
{
    CPResourceSet_T<Record>& set = this->GetRowsSet();
    if (id == 0 || !set.ResourceExists(id))
        return;
    Record record;
    // The whole record is read and later written back with only its objective changed, so the
    // other fields keep their values.
    set.GetResource(id, &record);
    ORVUserPreferences& group = this->GetUserPrefs();
    unsigned char name[256] = {0};
    unsigned char question[256] = {0};
    unsigned char answer[256] = {0};
    set.GetResourceName(id, name);
    CPStrGet(353, 58, question);  // "Objectif mensuel pour ^1 (ex: -1000) ?"
    CPStrInsertVar(question, 1, name);
    // The present objective is offered in the group's number format, and the answer is read back
    // from the same buffer.
    MacNumToStr(record.objectif, answer, group.GetDecimals(), group.GetThousands());
    if (!CPAskDialog(question, answer))
        return;
    double value = 0;
    // Text that is not a number gives a beep and leaves the record as it was.
    if (!MacStrToNum(answer, &value)) {
        CPBeep();
        return;
    }
    record.objectif = value;
    set.SetResource(id, record);
}

template <class Prefs, class Record>
void ORVUserSuiviSheet_T<Prefs, Record>::DoCmdAskPeriodLength()
{
    int months = 0;
    if (!ORVAskPeriodLength(this->GetPeriod(), &months))
        return;
    // The range is checked while the value is still an int. Narrowed first, 65537 would become 1
    // and pass as a valid length.
    if (months < 1 || months > kORVUserSuiviMaxMonths) {
        CPBeep();
        return;
    }
    this->DoCmdDefinePeriodLength(static_cast<short>(months));
}

// Both pointers are written without a test, so the caller must supply them. A true result means
// that the sheet answers for the command.
template <class Prefs, class Record>
bool ORVUserSuiviSheet_T<Prefs, Record>::GetModuleCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (command == mTraits->windowCommand) {
        // The group runs it.
        CPWindow* window = this->GetWindow();
        *enabled = true;
        *checked = window && window->IsInFront();
        return false;
    }
    switch (command) {
        // These four act on selected rows, so they are offered only while a row is selected.
        case kUserSuiviDeleteCommand:
        case kUserSuiviEditCommand:
        case kUserSuiviRenameCommand:
        case kUserSuiviGroupCommand: *enabled = this->CategorieSelected(); return true;
        case kUserSuiviSettingsCommand:
        case kUserSuiviSortCommand: *enabled = true; return true;
        // Exactly one of the pair is checked. With tax shown, the TTC command compares true with
        // true and the HT command true with false; without tax, the results swap.
        case kUserSuiviHTCommand:
        case kUserSuiviTTCCommand:
            *enabled = true;
            *checked = GetDisplayTTC() == (command == kUserSuiviTTCCommand);
            return true;
        default: return false;
    }
}

// True means the command belongs to the sheet, not that something changed: a cancelled dialog or
// an empty selection also returns true.
template <class Prefs, class Record>
bool ORVUserSuiviSheet_T<Prefs, Record>::DoModuleCommand(unsigned long command)
{
    switch (command) {
        case kUserSuiviDeleteCommand: DoCmdDelete(); return true;
        case kUserSuiviEditCommand: DoCmdEdit(); return true;
        case kUserSuiviRenameCommand: DoCmdRename(); return true;
        case kUserSuiviGroupCommand: DoCmdGroup(); return true;
        case kUserSuiviSettingsCommand: DoCmdSettings(); return true;
        case kUserSuiviSortCommand: DoCmdSort(); return true;
        case kUserSuiviHTCommand:
        // Both commands share one call: TTC passes true and HT passes false.
        case kUserSuiviTTCCommand: SetDisplayTTC(command == kUserSuiviTTCCommand); return true;
        case kBilanPeriodLengthCommand: DoCmdAskPeriodLength(); return true;
        default: return false;
    }
}

// The template's bodies are in this source file, so these two lines generate the code other
// sources link to. A sheet over another record type needs its own line here.
template class ORVUserSuiviSheet_T<ORVUserTiersPrefs, UserTiers>;
template class ORVUserSuiviSheet_T<ORVUserAffairesPrefs, UserAffaire>;
