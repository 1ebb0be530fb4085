/*
 * Runs the undoable commands that hide, unfold, fold, group or ungroup lines in the register.
 * Hiding works straight from the operation ids in the captured lines. Commands on selected lines
 * first go through FindCapturedLines, which turns those ids into present positions, because the
 * register's calls for folding and groups take a position. Commands on the whole register either
 * make one call or let Fold scan the titles. Position-based changes run from the bottom up, after
 * the lookup is complete. Undo looks positions up afresh, and only the commands on all groups
 * remember which lines really changed.
 */
#include "app/account/actions/ORVCompteListDisplayActions.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "app/account/actions/ORVCompteActionLists.h"
#include "app/account/register/ORVCompteRegister.h"
#include "framework/core/CPCollaborators.h"

namespace {

// These are indexes into kCompteRegisterUndoList, in pairs with redo on the even number and undo
// on the next one, such as 8 and 9. The base constructor takes the undo index before the redo
// index, and both are shorts, so the compiler would not notice a swap.
constexpr short kRedoMasquerSelection = 8;  // "Refaire Masquer la sélection"
constexpr short kUndoMasquerSelection = 9;  // "Annuler Masquer la sélection"
constexpr short kRedoMasquerOthers = 10;    // "Refaire Masquer le reste"
constexpr short kUndoMasquerOthers = 11;    // "Annuler Masquer le reste"
constexpr short kRedoDeployer = 12;         // "Déployer à nouveau"
constexpr short kUndoDeployer = 13;         // "Annuler Déployer"
constexpr short kRedoDeployerAll = 14;      // "Refaire Tout déployer"
constexpr short kUndoDeployerAll = 15;      // "Annuler Tout déployer"
constexpr short kRedoContracter = 16;       // "Refaire Contracter"
constexpr short kUndoContracter = 17;       // "Annuler Contracter"
constexpr short kRedoContracterAll = 18;    // "Refaire Tout contracter"
constexpr short kUndoContracterAll = 19;    // "Annuler Tout contracter"
constexpr short kRedoCollapseGroup = 20;    // "Refaire Grouper"
constexpr short kUndoCollapseGroup = 21;    // "Annuler Grouper"
constexpr short kRedoCollapseAll = 22;      // "Refaire Tout grouper"
constexpr short kUndoCollapseAll = 23;      // "Annuler Tout grouper"
constexpr short kRedoExpandGroup = 24;      // "Refaire Dégrouper"
constexpr short kUndoExpandGroup = 25;      // "Annuler Dégrouper"
constexpr short kRedoExpandAll = 26;        // "Refaire Tout dégrouper"
constexpr short kUndoExpandAll = 27;        // "Annuler Tout dégrouper"

// A captured line found among the register's lines, at 1-based `position`.
struct FoundLine {
    unsigned int position;
    // This is the captured copy, not the line read again from the register. Its type decides which
    // call is made, and for a title it is also what goes into the new selection.
    ListDataItem line;
};

// Operation ids and group numbers come from the same field, so the number alone could match a line
// of the wrong kind. Putting the type in the upper half keeps them apart: type value 2 with id 5
// gives 0x0000000200000005. The widening must come before the shift, since shifting a 32-bit value
// by 32 is undefined.
std::uint64_t TypedIdKey(ListDataType type, std::uint32_t id)
{
    return (std::uint64_t(type) << 32) | id;
}

// Where the captured operation lines (when `operations`) and group titles
// are now, looked up in one pass over the register's lines so that a large
// selection stays linear. The bottom line comes first: acting on a line
// moves only the lines after it, so the places still to be used stay good.
std::vector<FoundLine> FindCapturedLines(ORVCompteRegister& list, const CPArray_T<ListDataItem>& captured,
                                         bool operations)
{
    std::vector<FoundLine> found;
    if (captured.GetNumItems() == 0)
        return found;
    // The same filter serves both passes, so a split line never enters the map nor is searched for
    // in it. With `operations` false, captured operation lines are ignored as well.
    auto wanted = [operations](ListDataType type) {
        return type == kListGroup || (operations && type == kListOperation);
    };
    const CPBroadcastArray_T<ListDataItem>& lines = list.GetLines();
    std::unordered_map<std::uint64_t, unsigned int> shown;
    shown.reserve(lines.GetNumItems());
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem line;
        lines.GetArrayItem(index, &line);
        const ListDataType type = line.type;
        // Should a key turn up twice, emplace keeps the first position and ignores the later one.
        if (wanted(type))
            shown.emplace(TypedIdKey(type, line.data.op.op), index);
    }
    for (unsigned int index = 1; index <= captured.GetNumItems(); ++index) {
        ListDataItem line;
        captured.GetArrayItem(index, &line);
        const ListDataType type = line.type;
        if (!wanted(type))
            continue;
        // The position comes from the present lines and not from the captured order, so a line
        // that moved from 12 to 7 is found at 7.
        const auto at = shown.find(TypedIdKey(type, line.data.op.op));
        if (at != shown.end())
            found.push_back({at->second, line});
    }
    // Sorting also brings repeated positions together, which std::unique needs because it compares
    // neighbours only. Captured lines now at 3, 9 and 3 become 9, 3, 3 and then 9, 3, so no line
    // is acted on twice.
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundLine& a, const FoundLine& b) { return a.position > b.position; });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const FoundLine& a, const FoundLine& b) { return a.position == b.position; }),
                found.end());
    return found;
}

// Unfolds (or folds) the captured operation lines and expands (or
// collapses) the captured groups still shown; false when none is.
bool UnfoldCapturedLines(ORVCompteRegister& list, const CPArray_T<ListDataItem>& captured, bool unfold)
{
    // The lookup is finished before the first change. Looking up again inside the loop would cost
    // a pass over the register for every line.
    const std::vector<FoundLine> found = FindCapturedLines(list, captured, true);
    for (const FoundLine& each : found) {
        // FindCapturedLines returns only operations and titles here, so whatever is not an
        // operation can be treated as a group title.
        if (each.line.type == kListOperation)
            list.ExtendOperation(each.position, unfold);
        else if (unfold)
            list.ExpandGroup(each.position, true);
        else
            list.CollapseGroup(each.position, true);
    }
    return !found.empty();
}

}  // namespace

// Hiding

ORVCompteListMasquerSelectionAction::ORVCompteListMasquerSelectionAction(ORVCompteRegister& list)
    : ORVCompteListMasquerSelectionAction(kUndoMasquerSelection, kRedoMasquerSelection, list, false)
{
}

// Both hiding commands share the code below. They differ in their menu texts and in `inverted`,
// which is handed to the base class; the loops simply take whatever lines were captured.
ORVCompteListMasquerSelectionAction::ORVCompteListMasquerSelectionAction(short undoIndex, short redoIndex,
                                                                         ORVCompteRegister& list, bool inverted)
    : ORVCompteListDisplayAction(kCompteRegisterUndoList, undoIndex, kCompteRegisterUndoList, redoIndex, list, inverted)
{
}

bool ORVCompteListMasquerSelectionAction::RecordAction()
{
    ORVCompteRegister& list = GetRegister();
    const CPArray_T<ListDataItem>& captured = GetCapturedLines();
    // Both guards last until the function returns and are released in reverse order, `groups`
    // before `bulk`. They must stay named locals: a temporary would end before the loop starts.
    CPStackArrayLoad bulk(list.GetLines());
    ORVStackShowGroups groups(&list, false);
    bool any = false;
    for (unsigned int index = 1; index <= captured.GetNumItems(); ++index) {
        ListDataItem line;
        captured.GetArrayItem(index, &line);
        // Titles and split lines are passed over and do not count, so a capture made only of them
        // answers false.
        if (line.type != kListOperation)
            continue;
        list.Hide(line.data.op.op);
        any = true;
    }
    return any;
}

bool ORVCompteListMasquerSelectionAction::UndoAction()
{
    ORVCompteRegister& list = GetRegister();
    const CPArray_T<ListDataItem>& captured = GetCapturedLines();
    bool any = false;
    {
        // The inner block releases both guards before the selection is set, so SetUserSelection
        // runs after the bulk change has ended and not inside it.
        CPStackArrayLoad bulk(list.GetLines());
        ORVStackShowGroups groups(&list, false);
        for (unsigned int index = 1; index <= captured.GetNumItems(); ++index) {
            ListDataItem line;
            captured.GetArrayItem(index, &line);
            if (line.type != kListOperation)
                continue;
            list.Show(line.data.op.op, false);
            any = true;
        }
    }
    // The account was not changed: nothing to replay, only the captured
    // lines to select again.
    list.SetUserSelection(captured);
    return any;
}

ORVCompteListMasquerOthersAction::ORVCompteListMasquerOthersAction(ORVCompteRegister& list)
    : ORVCompteListMasquerSelectionAction(kUndoMasquerOthers, kRedoMasquerOthers, list, true)
{
}

// Unfolding and folding

ORVCompteListDeployerAction::ORVCompteListDeployerAction(ORVCompteRegister& list)
    : ORVCompteListDisplayAction(kCompteRegisterUndoList, kUndoDeployer, kCompteRegisterUndoList, kRedoDeployer, list,
                                 false)
{
}

bool ORVCompteListDeployerAction::RecordAction()
{
    return UnfoldCapturedLines(GetRegister(), GetCapturedLines(), true);
}

// No earlier state is stored per line; undo applies the opposite call to the captured lines still
// found and answers false when there are none.
bool ORVCompteListDeployerAction::UndoAction()
{
    return UnfoldCapturedLines(GetRegister(), GetCapturedLines(), false);
}

ORVCompteListContracterAction::ORVCompteListContracterAction(ORVCompteRegister& list)
    : ORVCompteListDisplayAction(kCompteRegisterUndoList, kUndoContracter, kCompteRegisterUndoList, kRedoContracter,
                                 list, false)
{
}

bool ORVCompteListContracterAction::RecordAction()
{
    return UnfoldCapturedLines(GetRegister(), GetCapturedLines(), false);
}

bool ORVCompteListContracterAction::UndoAction()
{
    UnfoldCapturedLines(GetRegister(), GetCapturedLines(), true);
    return true;
}

ORVCompteListDeployerAllAction::ORVCompteListDeployerAllAction(ORVCompteRegister& list)
    : ORVCompteListDeployerAllAction(kUndoDeployerAll, kRedoDeployerAll, list, true)
{
}

// `unfold` is the direction of the first run and of redo; undo passes its negation. With false,
// the command folds everything and its undo calls ExtendOperations(true).
ORVCompteListDeployerAllAction::ORVCompteListDeployerAllAction(short undoIndex, short redoIndex,
                                                               ORVCompteRegister& list, bool unfold)
    : ORVCompteListDisplayAction(kCompteRegisterUndoList, undoIndex, kCompteRegisterUndoList, redoIndex, list, false),
      mUnfold(unfold)
{
}

bool ORVCompteListDeployerAllAction::RecordAction()
{
    GetRegister().ExtendOperations(mUnfold);
    return true;
}

bool ORVCompteListDeployerAllAction::UndoAction()
{
    GetRegister().ExtendOperations(!mUnfold);
    return true;
}

ORVCompteListContracterAllAction::ORVCompteListContracterAllAction(ORVCompteRegister& list)
    : ORVCompteListDeployerAllAction(kUndoContracterAll, kRedoContracterAll, list, false)
{
}

// Groups

ORVCompteListCollapseGroupAction::ORVCompteListCollapseGroupAction(ORVCompteRegister& list)
    : ORVCompteListDisplayAction(kCompteRegisterUndoList, kUndoCollapseGroup, kCompteRegisterUndoList,
                                 kRedoCollapseGroup, list, false)
{
}

bool ORVCompteListCollapseGroupAction::RecordAction()
{
    ORVCompteRegister& list = GetRegister();
    const std::vector<FoundLine> found = FindCapturedLines(list, GetCapturedLines(), false);
    // Leaving here keeps the user's selection as it is when no captured title is shown, instead of
    // replacing it with an empty one.
    if (found.empty())
        return false;
    CPArray_T<ListDataItem> titles(5);
    for (const FoundLine& each : found) {
        // The answer of CollapseGroup is not used: a title that was found is selected, and the
        // command counts as done, whether or not its group changed.
        list.CollapseGroup(each.position, true);
        titles.AddItem(each.line);
    }
    list.SetUserSelection(titles);
    return true;
}

bool ORVCompteListCollapseGroupAction::UndoAction()
{
    ORVCompteRegister& list = GetRegister();
    for (const FoundLine& each : FindCapturedLines(list, GetCapturedLines(), false))
        list.ExpandGroup(each.position, true);
    return true;
}

ORVCompteListExpandGroupAction::ORVCompteListExpandGroupAction(ORVCompteRegister& list)
    : ORVCompteListDisplayAction(kCompteRegisterUndoList, kUndoExpandGroup, kCompteRegisterUndoList, kRedoExpandGroup,
                                 list, false)
{
}

bool ORVCompteListExpandGroupAction::RecordAction()
{
    ORVCompteRegister& list = GetRegister();
    const std::vector<FoundLine> found = FindCapturedLines(list, GetCapturedLines(), false);
    for (const FoundLine& each : found)
        list.ExpandGroup(each.position, true);
    return !found.empty();
}

bool ORVCompteListExpandGroupAction::UndoAction()
{
    ORVCompteRegister& list = GetRegister();
    CPArray_T<ListDataItem> titles(5);
    // The temporary vector lives for the whole loop, so its positions are those from before the
    // first collapse. The titles are gathered on the way and selected only once all groups are
    // collapsed.
    for (const FoundLine& each : FindCapturedLines(list, GetCapturedLines(), false)) {
        list.CollapseGroup(each.position, true);
        titles.AddItem(each.line);
    }
    list.SetUserSelection(titles);
    return true;
}

ORVCompteListCollapseAllGroupsAction::ORVCompteListCollapseAllGroupsAction(ORVCompteRegister& list)
    : ORVCompteListCollapseAllGroupsAction(kUndoCollapseAll, kRedoCollapseAll, list, true)
{
}

ORVCompteListCollapseAllGroupsAction::ORVCompteListCollapseAllGroupsAction(short undoIndex, short redoIndex,
                                                                           ORVCompteRegister& list, bool collapse)
    : ORVCompteListDisplayAction(kCompteRegisterUndoList, undoIndex, kCompteRegisterUndoList, redoIndex, list, false),
      mCollapse(collapse)
{
}

// Works in two passes, collecting the titles and then changing them, so the scan never walks lines
// that are moving under it. A null `groups` means every title, whereas an empty vector means none.
// `changed` may be null when the caller needs no record.
void ORVCompteListCollapseAllGroupsAction::Fold(bool collapse, const std::vector<unsigned int>* groups,
                                                std::vector<unsigned int>* changed)
{
    ORVCompteRegister& list = GetRegister();
    CPStackArrayLoad bulk(list.GetLines());
    std::unordered_set<unsigned int> named;
    if (groups)
        named.insert(groups->begin(), groups->end());
    std::vector<std::pair<unsigned int, unsigned int>> titles;  // place, group
    const CPBroadcastArray_T<ListDataItem>& lines = list.GetLines();
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem line;
        lines.GetArrayItem(index, &line);
        const unsigned int group = line.data.op.op;
        if (line.type == kListGroup && (!groups || named.contains(group)))
            titles.emplace_back(index, group);
    }
    // From the bottom: a title's change moves only the lines after it.
    for (auto title = titles.rbegin(); title != titles.rend(); ++title) {
        // Only titles whose call answers true are recorded. With groups 7, 8 and 9 from top to
        // bottom, and a false answer for 8, `changed` receives 9 and then 7, and undo later
        // touches just those two.
        const bool done = collapse ? list.CollapseGroup(title->first, true) : list.ExpandGroup(title->first, true);
        if (done && changed)
            changed->push_back(title->second);
    }
}

bool ORVCompteListCollapseAllGroupsAction::RecordAction()
{
    // Redo comes through here again, so the numbers of the previous run must go first; otherwise
    // undo would also reverse groups that this run did not change.
    mChanged.clear();
    Fold(mCollapse, nullptr, &mChanged);
    return !mChanged.empty();
}

bool ORVCompteListCollapseAllGroupsAction::UndoAction()
{
    // Group numbers are passed, not positions, because the first run may have moved the titles.
    // The null last argument leaves mChanged untouched while it serves as the input.
    Fold(!mCollapse, &mChanged, nullptr);
    return true;
}

// Expanding everything is the same command with `collapse` false, so its undo collapses the groups
// that the run had expanded.
ORVCompteListExpandAllGroupsAction::ORVCompteListExpandAllGroupsAction(ORVCompteRegister& list)
    : ORVCompteListCollapseAllGroupsAction(kUndoExpandAll, kRedoExpandAll, list, false)
{
}
