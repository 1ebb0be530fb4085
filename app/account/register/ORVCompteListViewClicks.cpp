// The register's list view as the user works it: the cursor and help over
// the lines, clicks and double clicks by column, the line menu, the arrow
// keys, the selection, moving a split line to another operation, and
// dragging lines out or dropping text and files in.

#include <memory>
#include <vector>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/register/ORVCompteList.h"
#include "app/account/register/ORVCompteListHeader.h"
#include "app/account/register/ORVCompteListView.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVSmallNotes.h"
#include "app/properties/ORVOpDataStructure.h"
#include "app/records/ORVOperationFields.h"
#include "framework/core/CPAction.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/core/CPText.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/persistence/CPEncodableArray.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "framework/ui/CPMenu.h"

namespace {

// Tested both in the modifiers a click carries and in the live key state from CPGetKeyModifiers.
constexpr unsigned short kClickOptionKey = 0x0800;
constexpr unsigned char kLeftArrowKey = 28;
constexpr unsigned char kRightArrowKey = 29;
constexpr int kAlternateCursor = 0;

constexpr unsigned int kDragTextFlavor = 'TEXT';
constexpr unsigned int kDragSousOpsFlavor = 'ssOp';
constexpr unsigned int kDropTextFileType = 'TEXT';
constexpr unsigned int kDropCompteFileType = 'CPT3';
constexpr std::uint32_t kOperationNoteKind = 'oper';
constexpr std::uint32_t kSousOperationNoteKind = 'ssop';

constexpr ListClickMode kPointageClickMode = 1;
constexpr ListClickMode kReglementClickMode = 4;

// kLineMenuCommands repeats several of these as plain numbers, 3009 and 3010 among them, so a
// value changed here has to be changed there as well.
enum : unsigned long {
    kEditLineCommand = 3000,
    kUnfoldCommand = 3009,
    kFoldCommand = 3010,
    kPointCommand = 3015,
    kSettleCommand = 3016,
    kExpandGroupCommand = 3019,
    kCollapseGroupCommand = 3020,
    kAddSplitLinesCommand = 3101,
    kRevealEnclosureCommand = 3114,
    kOpenEnclosureCommand = 3115,
    kShowNoteCommand = 3118,
    kDeleteSelectionCommand = 15,
};

// The line menu in order; 0 is a separator, and the five sub-menus come
// where kSubMenus stands.
constexpr unsigned long kSubMenus = 1;
// Since 0 and 1 are markers in this table, no command with either number can be listed.
constexpr unsigned long kLineMenuCommands[] = {
    3000, 3001, 3016, 3015, 0,    15,   0,    13,   14, 0,    501,  3018, 0,    3006, 3017, 0,    kSubMenus,
    0,    3008, 3021, 0,    3009, 3010, 0,    3002, 3003, 0,    3004, 3005, 0,    3122, 3107,
};

// The menu descriptions of the sub-menus, which are also their tags.
constexpr short kModesMenu = 15;
// LongClickInLine reads tag 0 as a choice in the main menu and compares the other tags with these
// ids, so none may be 0 and no two may be equal.
constexpr short kCategoriesMenu = 16;
constexpr short kAffectationsMenu = 70;
constexpr short kMonthsMenu = 14;
constexpr short kTiersMenu = 58;
constexpr short kMonthsCaptionList = 362;
constexpr short kMonthsCaptionIndex = 10;

// One reference sub-menu of the line menu: its description's items, then
// the set's records; item 1 is "none", item n the (n - 1)th record.
struct ReferenceSubMenu {
    short menuId;
    CPResourceSet* set;  // null for the months
    // Serves both ways: in the record read from the selection it says that the lines share one
    // value, in the record to apply it says that this field is to be set.
    Boolean ApplyRecord::*same;
    // Null for the months, whose item number is itself the value, so it may be followed only when
    // `set` is not null.
    CPResID ApplyRecord::*value;
};

// The item that shows `id`: 1 for none, the record's place + 1, 0 when the
// set lacks it.
short ReferenceItem(CPResourceSet& set, CPResID id)
{
    if (id == 0)
        return 1;
    if (!set.ResourceExists(id))
        return 0;
    // The record with index 4 is shown by item 5; LongClickInLine undoes this by subtracting 1
    // from the chosen item.
    return short(set.GetResourceIndex(id) + 1);
}

}  // namespace

// Lines and cursor -----------------------------------------------------------------------

bool ORVCompteListView::RowItem(long row, ListDataItem* item)
{
    return row >= 0 && mList->GetListItem(static_cast<unsigned int>(row + 1), item);
}

void ORVCompteListView::UpdateCursor(Point where, Rect* region)
{
    long row = 0;
    const bool onLine = PointToLine(where, &row);
    const ListClickMode mode = mList->GetListClickMode();
    const bool option = (CPGetKeyModifiers() & kClickOptionKey) != 0;
    // In modes 4 and 1 the plain pointer gives the alternate cursor and Option gives the usual
    // one; in another mode it is the reverse. ClickInLineItem makes the same swap for double
    // clicks, so the two must change together.
    const bool alternate = (mode == kReglementClickMode || mode == kPointageClickMode) ? !option : option;
    if (alternate)
        CPSetCursor(kAlternateCursor);
    else
        CPPane::UpdateCursor(where, region);
    // The caller may pass no region. Otherwise it gets the row under the pointer, or the whole
    // frame when there is none.
    if (region) {
        if (onLine)
            LineToRect(row, region);
        else
            GetFrame(region);
    }
}

// Every path answers true; having nothing to say is expressed by an empty text, not by the result.
bool ORVCompteListView::GetHelp(Point where, unsigned char* text, Rect* r)
{
    // Away from a cell the answer holds for no area, so that a cell is
    // asked again.
    text[0] = 0;
    if (r)
        *r = Rect{0, 0, 0, 0};
    long row = 0;
    ListDataItem item;
    if (!PointToLine(where, &row) || !RowItem(row, &item))
        return true;
    CPListHeader& header = mList->GetHeader();
    // Columns count from 1, so 0 and numbers beyond the header's count are turned away before the
    // column is read.
    const unsigned int column = header.OffsetColumn(where.h);
    CPListHeaderItem cell;
    if (column < 1 || column > header.GetNbOfColumns() || !header.GetColumn(column, &cell))
        return true;
    // The help holds for this cell alone, so that the next cell is asked.
    if (r) {
        LineToRect(row, r);
        r->left = static_cast<short>(header.ColumnOffset(column));
        r->right = static_cast<short>(r->left + cell.width);
    }
    // A figure too wide for its cell shows marks there; the tip shows it whole.
    if (cell.columnId != kOperationFieldNote) {
        // GetMarkedFigure takes the 1-based line, hence row + 1. On false the text is emptied
        // again, so nothing the call may have left in it is shown.
        if (!GetMarkedFigure(row + 1, cell.columnId, cell.width, text))
            text[0] = 0;
        return true;
    }
    CPText note;
    ORVSmallNoteInfos infos;
    bool found = false;
    ORVSmallNoteHandler& notes = ORVCompteDocumentOf(*mCompte).GetNoteHandler();
    // An operation's note is looked up with 0 in place of a split line id, a split line's with
    // both ids. Group titles and remainders match neither case and keep an empty help text.
    if (item.type == kListOperation)
        found = notes.GetNote(kOperationNoteKind, item.data.op.op, 0, note, infos);
    else if (item.type == kListSousOperation)
        found = notes.GetNote(kSousOperationNoteKind, item.data.sousOp.op, item.data.sousOp.sousOp, note, infos);
    if (found)
        note.GetAsString(text);
    return true;
}

// Clicks and keys ------------------------------------------------------------------------

void ORVCompteListView::SelectGroupLines(long row)
{
    // Read once, before the loop, and given to each following line whatever state that line had.
    const bool selected = LineIsSelected(row);
    const long count = static_cast<long>(mList->GetLines().GetNumItems());
    for (long next = row + 1; next < count; ++next) {
        ListDataItem item;
        // With titles at rows 4 and 8, a click on row 4 sets rows 5, 6 and 7, split lines and
        // remainders included, and stops at 8. The last group ends with the lines.
        if (!RowItem(next, &item) || item.type == kListGroup)
            break;
        SelectLine(next, selected);
    }
}

// The order of the tests decides which meaning wins: the group title first, then the disclosure
// column, single clicks, the note and enclosure columns, and the remainder. A double click in a
// remainder's note column therefore asks for the note, not for new split lines.
bool ORVCompteListView::ClickInLineItem(long row, CPListHeaderColumnID columnId, Point, bool doubleClick,
                                        short modifiers)
{
    ListDataItem item;
    if (!RowItem(row, &item))
        return true;
    const bool option = (modifiers & kClickOptionKey) != 0;
    if (item.type == kListGroup) {
        if (columnId == kCompteColumnDisclosure || doubleClick) {
            mList->DoCommand(item.data.op.extended ? kCollapseGroupCommand : kExpandGroupCommand);
            return true;
        }
        SelectGroupLines(row);
        return false;
    }
    // Only an operation folds or unfolds here; on a split line or a remainder the click is used up
    // without effect.
    if (columnId == kCompteColumnDisclosure) {
        if (item.type == kListOperation)
            mList->DoCommand(item.data.op.extended ? kFoldCommand : kUnfoldCommand);
        return true;
    }
    // Single clicks outside the cases above go to the base list; everything below handles double
    // clicks only.
    if (!doubleClick)
        return CPListWithHeaderView::ClickInLineItem(row, columnId, {}, doubleClick, modifiers);
    if (columnId == kOperationFieldNote) {
        mList->ExecuteCommand(kShowNoteCommand);
        return true;
    }
    if (columnId == kOperationFieldPieceJointe) {
        // The Option key as it is now, not as the click carried it.
        const bool reveal = (CPGetKeyModifiers() & kClickOptionKey) != 0;
        mList->ExecuteCommand(reveal ? kRevealEnclosureCommand : kOpenEnclosureCommand);
        return true;
    }
    if (item.type == kListRemainder) {
        mList->ExecuteCommand(kAddSplitLinesCommand);
        return true;
    }
    // A plain double click sends 3000 and one with Option 3015. In mode 4 these become 3016 and
    // 3000, in mode 1 they become 3015 and 3000.
    unsigned long command = option ? kPointCommand : kEditLineCommand;
    if (mList->GetListClickMode() == kReglementClickMode)
        command = option ? kEditLineCommand : kSettleCommand;
    else if (mList->GetListClickMode() == kPointageClickMode)
        command = option ? kEditLineCommand : kPointCommand;
    mList->ExecuteCommand(command);
    return true;
}

bool ORVCompteListView::HandleKeyDown(unsigned char key, short modifiers)
{
    if (key != kLeftArrowKey && key != kRightArrowKey)
        return CPListWithHeaderView::HandleKeyDown(key, modifiers);
    long row = 0;
    ListDataItem item;
    // The order of the tests matters: `row` is set by the first and `item` by the second. With no
    // selected line, `group` is false and the fold commands are tried.
    const bool group = GetFirstSelectedLine(&row) && RowItem(row, &item) && item.type == kListGroup;
    if (group)
        mList->ExecuteCommand(key == kLeftArrowKey ? kCollapseGroupCommand : kExpandGroupCommand);
    else
        mList->ExecuteCommand(key == kLeftArrowKey ? kFoldCommand : kUnfoldCommand);
    // The arrows count as handled even when the register has the command disabled, so they never
    // reach the base list.
    return true;
}

// The line menu --------------------------------------------------------------------------

void ORVCompteListView::LongClickInLine(long, Point point)
{
    if (!IsActive())
        return;
    ORVCompteStore& compte = ORVCompteStoreOf(*mCompte);
    // The order here is the order of the sub-menus in the line menu, and `subMenus` is filled in
    // step with it, so one index serves both.
    const ReferenceSubMenu references[] = {
        {kModesMenu, &compte.GetModes(), &ApplyRecord::sameMode, &ApplyRecord::mode},
        {kCategoriesMenu, &compte.GetCategories(), &ApplyRecord::sameCategorie, &ApplyRecord::categorie},
        {kAffectationsMenu, &compte.GetAffectations(), &ApplyRecord::sameAffectation, &ApplyRecord::affectation},
        {kMonthsMenu, nullptr, &ApplyRecord::sameMois, nullptr},
        {kTiersMenu, &compte.GetTiers(), &ApplyRecord::sameTiers, &ApplyRecord::tiers},
    };
    CPArray_T<ListDataItem> selected{5};
    GetUserSelection(selected);
    ApplyRecord common;
    // When the selection yields no common record, `common` is not consulted and no sub-menu shows
    // a tick.
    const bool shared = mList->GetApplyRecord(selected, &common);

    // Declared before `menu` and kept to the end of the method, because the menu is given
    // references to these sub-menus and uses them while the user chooses.
    std::vector<std::unique_ptr<CPSubMenu>> subMenus;
    for (const ReferenceSubMenu& reference : references) {
        auto subMenu = std::make_unique<CPSubMenu>(reference.menuId);
        short ticked = 0;
        if (reference.set) {
            subMenu->AddResources(*reference.set, false);
            if (shared && common.*reference.same)
                ticked = ReferenceItem(*reference.set, common.*reference.value);
        } else if (shared && common.sameMois) {
            // A month needs no shift: month 3 ticks item 3, and month 0 ticks nothing.
            ticked = short(common.mois);
        }
        if (ticked > 0)
            subMenu->CheckItem(ticked);
        subMenus.push_back(std::move(subMenu));
    }

    CPMenu menu(false);
    // Has to grow by one entry with each item added to `menu`, or a choice would run a
    // neighbouring command.
    std::vector<unsigned long> commands;  // by menu position, 0 for separators and sub-menus
    for (const unsigned long command : kLineMenuCommands) {
        unsigned char title[256] = {0};
        if (command == 0) {
            menu.AddSeparator(false);
            commands.push_back(0);
        } else if (command == kSubMenus) {
            for (std::size_t n = 0; n < subMenus.size(); ++n) {
                title[0] = 0;
                if (references[n].set)
                    references[n].set->GetResourceSetName(title);
                else
                    CPStrGet(kMonthsCaptionList, kMonthsCaptionIndex, title);
                menu.AddSubMenuItem(title, true, *subMenus[n]);
                commands.push_back(0);
            }
        } else {
            bool enabled = false, checked = false;
            // A command whose state the register does not give is left out of both the menu and
            // `commands`. Without 3001, for example, 3016 moves up to position 2 in both. A
            // disabled command is still listed.
            if (!mList->GetCommandState(command, &enabled, &checked))
                continue;
            mList->GetCommandName(command, title);
            menu.AddItem(title, enabled, checked, false);
            commands.push_back(command);
        }
    }

    short tag = 0, subItem = 0;
    const short chosen = menu.ChooseItem(0, *this, point, &tag, &subItem);
    if (chosen <= 0)
        return;
    // A nonzero tag means the choice was made in a sub-menu, and `subItem` is then the item that
    // counts.
    if (tag != 0) {
        for (const ReferenceSubMenu& reference : references) {
            if (reference.menuId != tag || subItem <= 0)
                continue;
            // Only one `same` flag is raised, so the record names a single field to change. Item 5
            // takes the 4th record of the set; item 1 sets the flag and leaves the value as the
            // new record has it, which stands for none.
            ApplyRecord record;
            record.*reference.same = true;
            if (!reference.set)
                record.mois = CPMonth(subItem);
            else if (subItem > 1)
                record.*reference.value = reference.set->GetNthResource(short(subItem - 1), true);
            mList->DoApplyRecordAction(record);
        }
        return;
    }
    // Menu positions count from 1, the vector from 0. Entries of 0 are separators and sub-menu
    // titles, which have no command to run.
    if (chosen > short(commands.size()) || commands[std::size_t(chosen - 1)] == 0)
        return;
    const unsigned long command = commands[std::size_t(chosen - 1)];
    bool enabled = false, checked = false;
    // DoCommand does not look at the enabled state itself, so it is asked for again once the menu
    // has closed.
    if (mList->GetCommandState(command, &enabled, &checked) && enabled)
        mList->DoCommand(command);
}

// Selection ------------------------------------------------------------------------------

void ORVCompteListView::SelectionChanged()
{
    // The base list handles the change before the register is told of it.
    CPListWithHeaderView::SelectionChanged();
    mList->UserSelectionChanged();
}

void ORVCompteListView::GetUserSelection(CPArray_T<ListDataItem>& items)
{
    // Whatever the caller had in the array is dropped, so an empty selection gives an empty array.
    // Rows without a register item are skipped.
    items.Clear();
    std::vector<long> rows;
    GetSelection(rows);
    for (const long row : rows) {
        ListDataItem item;
        if (RowItem(row, &item))
            items.AddItem(item);
    }
}

void ORVCompteListView::SetUserSelection(const CPArray_T<ListDataItem>& items)
{
    mList->SetUserSelection(items);
}

// Moving split lines -------------------------------------------------------------------------

bool ORVCompteListView::CanMoveSelection()
{
    long row = 0;
    ListDataItem item;
    return HasOnlyOneSelectedLine() && GetFirstSelectedLine(&row) && RowItem(row, &item) &&
           item.type == kListSousOperation;
}

// Expects a line that CanMoveSelection has accepted; the type of the moved line is not tested
// again here.
void ORVCompteListView::MoveLine(long from, long to)
{
    ListDataItem moved, below;
    // The line that ends up just below the moved one names the operation;
    // past the last line there is none, and the move is refused.
    const long destination = from < to ? to + 1 : to;
    if (!RowItem(from, &moved) || !RowItem(destination, &below))
        return;
    unsigned int target = 0;
    // The line's type says which part of `data` to read: `op` for operations and titles, `sousOp`
    // for split lines and remainders.
    switch (below.type) {
        case kListOperation:
        case kListGroup: target = below.data.op.op; break;
        case kListSousOperation:
        case kListRemainder: target = below.data.sousOp.op; break;
        default: return;
    }
    ORVCompteListActionMaker* maker = ORVGetCompteListActionMaker();
    if (!maker)
        return;
    CPArray_T<ListDataItem> lines{5};
    lines.AddItem(moved);
    // The maker may return no action, and then nothing is posted. Otherwise the action handler
    // takes ownership of it.
    if (std::unique_ptr<CPAction> action = maker->MakeMoveSousOpsAction(*mList, lines, target))
        mList->GetActionHandler().PostToDoAction(std::move(action));
}

// Drag and drop ----------------------------------------------------------------------------

void ORVCompteListView::FillDragData(OpaqueDragRef* drag, void* item, const std::vector<long>& rows)
{
    CPListWithHeaderView::FillDragData(drag, item, rows);
    // `columns` is given the address of `structure`, and `text` that of `bytes`, so these objects
    // must be declared in this order and outlive the writing.
    ORVOpDataStructure structure(ORVCompteInterfaceOf(*mCompte));
    const CPImExStructure columns(&structure, true);
    CPHandleStream bytes(true, true);
    CPTabCrStream text(&bytes, true);
    mList->LinesToStream(rows, columns, text);
    AddDragData(drag, item, kDragTextFlavor, bytes, false);

    CPEncodableArray_T<ListDataItem> sousOps{5};
    for (const long row : rows) {
        ListDataItem line;
        // One row of another type ends the method, and the drag then carries its text without the
        // split line data. Three split lines dragged with one operation are such a case.
        if (!RowItem(row, &line) || line.type != kListSousOperation)
            return;
        sousOps.AddItem(line);
    }
    // With no rows the loop above finds nothing to object to, so the empty case needs its own
    // test.
    if (rows.empty())
        return;
    sousOps.PutTo(bytes, CPDataEncoding());
    AddDragData(drag, item, kDragSousOpsFlavor, bytes, false);
}

void ORVCompteListView::SelectionDraggedToTrash()
{
    mList->ExecuteCommand(kDeleteSelectionCommand);
}

bool ORVCompteListView::AcceptDrop(OpaqueDragRef* drag, void* item)
{
    unsigned int size = 0;
    // Must come before the text test. Drags from this list also carry text, so an operation
    // dropped back on its own list would otherwise be accepted as text to import.
    if (DragIsFromThisList(drag, item))
        return GetDropItemDataSize(drag, item, kDragSousOpsFlavor, &size);
    if (GetDropItemDataSize(drag, item, kDragTextFlavor, &size))
        return true;
    unsigned int fileType = 0;
    // Only the file's type is asked for here; Drop fetches the file itself.
    if (GetDropFileTypes(drag, item, nullptr, &fileType) &&
        (fileType == kDropTextFileType || fileType == kDropCompteFileType))
        return true;
    return CPListWithHeaderView::AcceptDrop(drag, item);
}

bool ORVCompteListView::Drop(OpaqueDragRef* drag, void* item, bool a, bool b, bool c)
{
    CPListWithHeaderView::Drop(drag, item, a, b, c);
    CPHandleStream text(true, true);
    if (GetDropItemData(drag, item, kDragTextFlavor, text)) {
        // Rewinds the stream, so that the register reads the dropped text from its beginning.
        text.SetMarker(0, kCPFromStart);
        mList->DoUserDropText(text);
        return true;
    }
    unsigned int fileType = 0;
    CPFileSpec file;
    // Reached only when the drop has no text, so text wins when an item offers both. The file is
    // fetched last, after its type has been accepted, and a failure at any of these steps refuses
    // the drop.
    if (!GetDropFileTypes(drag, item, nullptr, &fileType) ||
        (fileType != kDropTextFileType && fileType != kDropCompteFileType) || !GetDropFile(drag, item, &file))
        return false;
    mList->DoUserDropFile(file);
    return true;
}
