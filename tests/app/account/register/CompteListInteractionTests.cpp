// The register's list view as the user works it: clicks by column and
// mode, the arrow keys, the line menu, dragging lines out, moving a split
// line to another operation and dropping text and files in. The register
// records the commands it is sent; its actions are made by a logging maker.

#include <cstring>
#include <map>

#include "app/application/ORVDocumentInterfaces.h"
#include "framework/core/CPText.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/persistence/CPEncodableArray.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/account/register/RecordingActionMaker.h"
#include "tests/app/account/register/RegisterDisplayTestSupport.h"
#include "tests/framework/drawing/CPRecordingCursors.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

namespace {

// The Option bit of the Mac event modifiers, used both for the modifiers of a click and for the
// keys held down.
constexpr short kOptionKey = 0x0800;

// A register that writes down the commands it is sent instead of running
// them, unless told to run them.
class CommandsList : public TestList {
public:
    using TestList::TestList;
    // Logged before anything runs, so commands sent from within the run come after it in the log.
    // Without run, the caller is told that the command was handled.
    bool DoCommand(unsigned long command) override
    {
        commands.push_back("do " + std::to_string(command));
        return run ? TestList::DoCommand(command) : true;
    }
    // Logs and goes no further, even when run is set. The prefixes "do" and "exec" keep the two
    // ways apart, and the tests below rely on which one the view takes.
    bool ExecuteCommand(unsigned long command) override
    {
        commands.push_back("exec " + std::to_string(command));
        return true;
    }
    std::vector<std::string> commands;
    // Set by the line menu's test, which needs the command to get as far as the action maker.
    bool run = false;
};

// The list view over a drag that the test fills: what the view adds to a
// drag is recorded, and a drop offers the flavours and the file given.
class DraggingView : public ORVCompteListView {
public:
    using ORVCompteListView::ORVCompteListView;
    void AddDragData(OpaqueDragRef*, void*, unsigned int type, unsigned int size, void* data, bool) override
    {
        // Built with its length, so binary data with zero bytes in it is kept whole and stays
        // after the caller's buffer is gone.
        added.emplace_back(type, std::string(static_cast<const char*>(data), size));
    }
    unsigned short GetDropItemTypesCount(OpaqueDragRef*, void*) override { return static_cast<unsigned short>(offered.size()); }
    // The index counts from 1, and the types come in the order of their codes, as the map sorts
    // them, not in the order they were offered.
    bool GetDropItemType(OpaqueDragRef*, void*, unsigned short index, unsigned int* type) override
    {
        // Checked before std::next, which must not be taken past the end of the map.
        if (index < 1 || index > offered.size())
            return false;
        *type = std::next(offered.begin(), index - 1)->first;
        return true;
    }
    bool GetDropItemDataSize(OpaqueDragRef*, void*, unsigned int type, unsigned int* size) override
    {
        const auto found = offered.find(type);
        if (found == offered.end())
            return false;
        *size = unsigned(found->second.size());
        return true;
    }
    // The size asked for must be exactly the size held, so the view has to ask GetDropItemDataSize
    // first; a guess is refused, and nothing is written.
    bool GetDropItemData(OpaqueDragRef*, void*, unsigned int type, unsigned int size, void* data) override
    {
        const auto found = offered.find(type);
        if (found == offered.end() || found->second.size() != size)
            return false;
        std::memcpy(data, found->second.data(), size);
        return true;
    }
    bool GetDropFile(OpaqueDragRef*, void*, CPFileSpec* file) override
    {
        // The file comes with the file flavour: without it there is no file, even if droppedFile
        // still has a path from an earlier offer.
        if (!offered.count(kCPFileFlavorType))
            return false;
        *file = CPFileSpec(droppedFile);
        return true;
    }
    // Offers the drag of this list's own lines.
    void OfferOwnLines()
    {
        // The flavour holds the address of the list as a CPListView, in eight bytes. The cast to
        // the base comes first because a base's address can differ from that of the whole object,
        // and the comparison would then fail.
        const auto self = std::uint64_t(reinterpret_cast<std::uintptr_t>(static_cast<CPListView*>(this)));
        offered[kCPListSelfFlavor] = std::string(reinterpret_cast<const char*>(&self), sizeof self);
    }
    // Adds the file flavour to what is already offered and keeps the path for GetDropFile. Nothing
    // is created on disk here.
    void OfferFile(unsigned int fileType, const std::filesystem::path& path)
    {
        // Cleared first, so the fields the test does not set go out as zeros.
        CPHFSFlavor record{};
        record.fileType = fileType;
        offered[kCPFileFlavorType] = std::string(reinterpret_cast<const char*>(&record), sizeof record);
        droppedFile = path;
    }

    // A vector and not a map, so the order of the calls and repeated types are kept.
    std::vector<std::pair<unsigned int, std::string>> added;
    // One entry per type. A test that assigns a new map drops the earlier offers, those made by
    // OfferFile and OfferOwnLines included.
    std::map<unsigned int, std::string> offered;
    std::filesystem::path droppedFile;
};

// Most helpers take or give 0-based view rows, while the list counts its lines from 1; the
// conversion is made in LineItem and RowOf, and by the tests where they call the list directly.
class RegisterInteractionTest : public RegisterDisplayTest {
protected:
    // The casts hold because MakeRegisterWith has just been given these two types. Until this call
    // both pointers are null, so it must come before any use of commands or view.
    void MakeWorkedRegister()
    {
        MakeRegisterWith<CommandsList, DraggingView>();
        commands = static_cast<CommandsList*>(list.get());
        view = static_cast<DraggingView*>(listView.get());
    }
    void AddCategorie(short id, const char* name)
    {
        Categorie categorie;
        compte->GetCategories().AddResource(id, PStr(name), &categorie, sizeof categorie, nullptr);
    }
    // An operation of January 2024 in that category.
    unsigned int AddIn(CPResID categorie, int day, double montant, const char* label,
                       std::vector<SousOperation> lines = {})
    {
        Operation op = Op(day, 1, 2024, montant, label);
        op.categorie = categorie;
        return Add(op, std::move(lines));
    }
    void GroupByCategorie()
    {
        // The setting is written straight into the preferences, which tells the list nothing.
        // SetClassement follows, so the lines it sorts are laid out with groups already asked for.
        list->GetPrefs().displayGroups = 1;
        list->SetClassement(kClassementCategorie, true, kClassementDate, true);
    }
    ListDataItem LineItem(long row)
    {
        ListDataItem item;
        EXPECT_TRUE(list->GetListItem(unsigned(row + 1), &item)) << row;
        return item;
    }
    // The 0-based row of the first line of that type and operation.
    long RowOf(ListDataType type, unsigned int op)
    {
        // A group title answers to an operation of its group: the tests look for it by the group's
        // first one. Rows move when groups or split lines fold, so a row found here is good until
        // the next such change.
        for (unsigned int line = 1; line <= list->GetLines().GetNumItems(); ++line) {
            ListDataItem item;
            list->GetListItem(line, &item);
            if (item.type == type && ORVLineOperation(item) == op)
                return long(line) - 1;
        }
        // The test is failed but goes on with -1, which is no row; the message names the type and
        // the operation looked for.
        ADD_FAILURE() << "no line " << int(type) << " " << op;
        return -1;
    }
    std::vector<long> Selected()
    {
        std::vector<long> rows;
        view->GetSelection(rows);
        return rows;
    }

    // Where the tests read what reached the actions: log for moves, drops and imports, applied for
    // the values given from the line menu.
    RecordingMaker maker;
    // These two own nothing. They point into list and listView of the base fixture and hold while
    // those do.
    CommandsList* commands = nullptr;
    DraggingView* view = nullptr;
};

// A split line with just an amount and a label, its other fields left at their defaults.
SousOperation Named(double montant, const char* label)
{
    SousOperation line;
    line.montant = montant;
    SetPascal(line.libelle, label);
    return line;
}

// A table of clicks, each with the exact commands it must send. The register records them without
// running them, so nothing folds or opens during the test.
TEST_F(RegisterInteractionTest, ClicksBecomeCommandsByColumnLineAndMode)
{
    AddCategorie(3, "Courses");
    AddCategorie(4, "Loyer");
    // The split lines come to -80 of -100, and the -20 left over is what gives this operation its
    // remainder line.
    const unsigned int withSplit = AddIn(3, 1, -100, "Split", {Named(-30, "a"), Named(-50, "b")});
    const unsigned int single = AddIn(3, 2, -20, "Plain");
    const unsigned int loyer = AddIn(4, 3, -500, "Rent");
    MakeWorkedRegister();
    GroupByCategorie();
    // One operation unfolded and one group closed, so that the table has both states of each kind
    // of line. The + 1 turns a view row into a line of the list.
    list->ExtendOperation(unsigned(RowOf(kListOperation, withSplit) + 1), true);
    ASSERT_TRUE(list->CollapseGroup(unsigned(RowOf(kListGroup, loyer) + 1), true));

    // Looked up after the folding, which shifts the rows below it.
    const long openGroup = RowOf(kListGroup, withSplit);
    const long closedGroup = RowOf(kListGroup, loyer);
    const long unfolded = RowOf(kListOperation, withSplit);
    const long folded = RowOf(kListOperation, single);
    const long splitLine = RowOf(kListSousOperation, withSplit);
    const long remainder = RowOf(kListRemainder, withSplit);
    // Two ways for Option to come in: modifiers travel with the click, while keysHeld is the
    // keyboard's state at the time of the click.
    struct Case {
        long row;
        CPListHeaderColumnID column;
        bool doubleClick;
        short modifiers;
        ListClickMode mode;
        unsigned short keysHeld;
        std::vector<std::string> commands;
    };
    // The disclosure column goes by the state of the line: 3020 closes an open group and 3019
    // opens a closed one, 3010 and 3009 do the same for split lines. On the other columns the
    // click mode decides. In modes 1 and 4 a plain double click sends 3015 for an operation or
    // 3016 for a split line, and Option turns it into 3000; in mode 0 Option turns it into 3015.
    // The note, attachment and remainder cells have commands of their own.
    const std::vector<Case> cases = {
        {openGroup, kCompteColumnDisclosure, false, 0, 0, 0, {"do 3020"}},
        {closedGroup, kCompteColumnDisclosure, false, 0, 0, 0, {"do 3019"}},
        {openGroup, kOperationFieldLibelle, true, 0, 0, 0, {"do 3020"}},
        {unfolded, kCompteColumnDisclosure, false, 0, 0, 0, {"do 3010"}},
        {folded, kCompteColumnDisclosure, true, 0, 0, 0, {"do 3009"}},
        {splitLine, kCompteColumnDisclosure, true, 0, 0, 0, {}},
        {folded, kOperationFieldLibelle, false, 0, 1, 0, {}},
        {folded, kOperationFieldNote, true, 0, 0, 0, {"exec 3118"}},
        {splitLine, kOperationFieldPieceJointe, true, 0, 0, 0, {"exec 3115"}},
        // The Option key as held when the double click arrives.
        {folded, kOperationFieldPieceJointe, true, 0, 0, kOptionKey, {"exec 3114"}},
        {remainder, kOperationFieldMontant, true, 0, 0, 0, {"exec 3101"}},
        {folded, kOperationFieldLibelle, true, 0, 1, 0, {"exec 3015"}},
        {folded, kOperationFieldLibelle, true, kOptionKey, 1, 0, {"exec 3000"}},
        {splitLine, kOperationFieldMontant, true, 0, 4, 0, {"exec 3016"}},
        {folded, kOperationFieldMontant, true, kOptionKey, 4, 0, {"exec 3000"}},
        {folded, kOperationFieldDate, true, 0, 2, 0, {"exec 3000"}},
        {folded, kOperationFieldDate, true, kOptionKey, 0, 0, {"exec 3015"}},
    };
    // The rows found above stay good for the whole loop, since the recorded commands change no
    // line.
    for (const Case& c : cases) {
        commands->commands.clear();
        list->GetPrefs().clickMode = c.mode;
        // Must live until the click is done: the attachment column looks at the keyboard and not
        // at the modifiers passed in.
        KeysHeld held(c.keysHeld);
        // True even where no command is sent, as for the single click on a label: the click is
        // still dealt with.
        EXPECT_TRUE(view->ClickInLineItem(c.row, c.column, Point{2, 2}, c.doubleClick, c.modifiers));
        EXPECT_EQ(commands->commands, c.commands) << "row " << c.row << " column " << c.column << " mode "
                                                  << int(c.mode);
    }
}

// The title's lines are given its state after the click, whether that is selected or not. The
// false returned sets this click apart from those of the table above.
TEST_F(RegisterInteractionTest, ASingleClickOnAGroupTitleGivesItsLinesTheTitlesSelection)
{
    AddCategorie(3, "Courses");
    AddCategorie(4, "Loyer");
    AddIn(3, 1, -30, "A");
    AddIn(3, 2, -20, "B");
    const unsigned int idc = AddIn(4, 3, -500, "C");
    MakeWorkedRegister();
    GroupByCategorie();
    // A title is shown as 3000 plus its first operation. This fixes the rows used below: titles on
    // 0 and 3, A and B on 1 and 2, C on 4.
    ASSERT_EQ(Shown(), (std::vector<unsigned int>{3001, 1, 2, 3000 + idc, idc}));

    // C is selected beforehand as a witness: it belongs to the second group and must come through
    // both clicks untouched.
    view->SelectLine(4, true);
    view->SelectLine(0, true);
    EXPECT_FALSE(view->ClickInLineItem(0, kOperationFieldLibelle, Point{2, 2}, false, 0));
    EXPECT_EQ(Selected(), (std::vector<long>{0, 1, 2, 4}));  // the next group keeps its own
    view->SelectLine(0, false);
    EXPECT_FALSE(view->ClickInLineItem(0, kOperationFieldDate, Point{2, 2}, false, 0));
    // With the title deselected, A and B lose their selection too, and C keeps its own.
    EXPECT_EQ(Selected(), (std::vector<long>{4}));
    EXPECT_TRUE(commands->commands.empty());
}

// The arrows send their command whatever the state of the line: the group here is open and still
// gets 3019 from the right arrow, and an operation without split lines gets 3010 and 3009.
TEST_F(RegisterInteractionTest, ArrowsFoldTheFirstSelectedLinesGroupOrSplitLines)
{
    AddCategorie(3, "Courses");
    const unsigned int ida = AddIn(3, 1, -30, "A");
    MakeWorkedRegister();
    GroupByCategorie();
    struct Case {
        long row;
        unsigned char key;
        std::vector<std::string> commands;
        bool used;
    };
    // 28 and 29 are the left and right arrow characters: left folds, right unfolds. They go
    // through ExecuteCommand, where a click in the disclosure column uses DoCommand.
    const std::vector<Case> cases = {
        {RowOf(kListGroup, ida), 28, {"exec 3020"}, true},
        {RowOf(kListGroup, ida), 29, {"exec 3019"}, true},
        {RowOf(kListOperation, ida), 28, {"exec 3010"}, true},
        {RowOf(kListOperation, ida), 29, {"exec 3009"}, true},
    };
    for (const Case& c : cases) {
        commands->commands.clear();
        view->SelectOneLine(c.row);
        EXPECT_EQ(view->HandleKeyDown(c.key, 0), c.used);
        EXPECT_EQ(commands->commands, c.commands) << c.row << " " << int(c.key);
    }
    commands->commands.clear();
    // The down arrow is left to move the selection, so no command may come of it.
    view->HandleKeyDown(kCPListKeyDown, 0);
    EXPECT_TRUE(commands->commands.empty());
}

TEST_F(RegisterInteractionTest, TheLineMenuTicksSharedValuesAndAppliesOneInOneAction)
{
    AddCategorie(3, "Courses");
    AddCategorie(4, "Loyer");
    AddIn(3, 1, -30, "A");
    AddIn(4, 2, -20, "B");
    MakeWorkedRegister();
    // A choice from the menu is a command like any other: unless it runs, nothing reaches the
    // maker.
    commands->run = true;

    // What each sub-menu ticks when the menu shows; the sub-menu item the
    // test picks is chosen then.
    std::map<std::string, std::vector<int>> ticks;
    std::vector<std::string> titles;
    std::string pick;
    int pickItem = 0;
    // Called while the menu is on display, it reads the menu first and then chooses from it. It
    // holds the variables above by reference, so the pick set in the loop below is the one it
    // uses.
    hosts.onMenu = [&](CPRecordingMenuHost& host, const CPRecordingPlatformMenu& menu) {
        ticks.clear();
        titles.clear();
        for (std::size_t i = 0; i < menu.items.size(); ++i) {
            const CPRecordingPlatformMenu::Item& item = menu.items[i];
            titles.push_back(item.separator ? "-" : item.title);
            if (!item.subMenu)
                continue;
            // The entry is made even if nothing is ticked, so a sub-menu seen without ticks has an
            // empty list. Items are numbered from 1, as the menu counts them.
            std::vector<int>& checked = ticks[item.title];
            for (std::size_t n = 0; n < item.subMenu->items.size(); ++n)
                if (item.subMenu->items[n].checked)
                    checked.push_back(int(n) + 1);
            // Chooses by position: the sub-menu's place in the menu, then the item within it.
            if (item.title == pick)
                host.ChooseOnDisplay(int(i) + 1, pickItem);
        }
    };
    // Menu titles are Mac Roman.
    const std::string kCategories = "Cat\x8Egories";
    struct Case {
        std::string subMenu;
        int item;
        CPResID categorie;
    };
    // Item 1 takes the category away, giving 0, and item 3 gives 4, Loyer. Both must go out as a
    // value to apply: 0 is a choice here, not the lack of one.
    for (const Case& c : std::vector<Case>{{kCategories, 1, 0}, {kCategories, 3, 4}}) {
        maker.applied.clear();
        pick = c.subMenu;
        pickItem = c.item;
        // Both operations are selected before the click on the first row, since the ticks and the
        // action concern the whole selection.
        view->SelectAllLines(true);
        view->LongClickInLine(0, Point{5, 5});
        // Different categories tick nothing; the shared mode "Non défini".
        EXPECT_TRUE(ticks[kCategories].empty());
        EXPECT_EQ(ticks["Modes"], std::vector<int>{1});
        // Two operations, one action, so that a single undo can cover them.
        ASSERT_EQ(maker.applied.size(), 1u) << c.item;
        const ApplyRecord& record = maker.applied[0];
        // The flags say which values the action carries. Just the category is marked; another flag
        // set here would mean a value the user never chose.
        EXPECT_TRUE(record.sameCategorie);
        EXPECT_EQ(record.categorie, c.categorie);
        EXPECT_FALSE(record.sameMode || record.sameAffectation || record.sameMois || record.sameTiers ||
                     record.sameLibelle || record.sameStatus || record.sameDate);
    }
    // The five sub-menus sit between the transfer commands and the hiding
    // ones, with the months titled by their string.
    const auto at = std::find(titles.begin(), titles.end(), kCategories);
    // Asserted, because the neighbours of the title are read next and the end of the vector has
    // none to give.
    ASSERT_NE(at, titles.end());
    EXPECT_EQ(*std::prev(at), "Modes");
    EXPECT_EQ(*std::next(at), "Affectations");
    EXPECT_EQ(*std::next(at, 2), "Mois");
}

TEST_F(RegisterInteractionTest, DraggedOperationsCarryTheirSplitLinesAndSplitLinesTheirItems)
{
    const unsigned int first = Add(Op(1, 1, 2024, -100, "Premier"), {Named(-60, "Un"), Named(-40, "Deux")});
    const unsigned int second = Add(Op(2, 1, 2024, 30, "Second"), {Named(30, "Trois")});
    MakeWorkedRegister();
    // Split lines have rows of their own only once unfolded, and the second half drags two of
    // them.
    list->ExtendOperations(true);
    const long firstRow = RowOf(kListOperation, first);
    const long secondRow = RowOf(kListOperation, second);

    // Just the two operation rows are given, yet the split lines must come along in the text.
    view->FillDragData(nullptr, nullptr, std::vector<long>{firstRow, secondRow});
    std::map<unsigned int, std::string> flavours(view->added.begin(), view->added.end());
    ASSERT_EQ(flavours.count('TEXT'), 1u);
    // The split-line flavour is kept for drags of split lines alone, so that a drop does not take
    // whole operations for them.
    EXPECT_EQ(flavours.count('ssOp'), 0u);
    const std::string& text = flavours['TEXT'];
    // Each operation is followed by its own split lines before the next one begins; the positions
    // found must therefore rise.
    const std::vector<std::size_t> at = {text.find("Premier"), text.find("Un"), text.find("Deux"),
                                         text.find("Second"), text.find("Trois")};
    for (std::size_t n = 0; n < at.size(); ++n) {
        ASSERT_NE(at[n], std::string::npos) << n << " " << text;
        if (n > 0) {
            EXPECT_LT(at[n - 1], at[n]) << text;
        }
    }
    // One return for each line of text: two operations and three split lines make five.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 5) << text;

    view->added.clear();
    // The rows just under the first operation, where its two split lines stand.
    const std::vector<long> splitRows = {firstRow + 1, firstRow + 2};
    view->FillDragData(nullptr, nullptr, splitRows);
    flavours = std::map<unsigned int, std::string>(view->added.begin(), view->added.end());
    EXPECT_EQ(flavours['TEXT'], "");
    const std::string& items = flavours['ssOp'];
    // The flavour starts with two four-byte numbers, the count of items and the size of one, and
    // the items follow: 8 + 2 x 10 = 28 bytes.
    ASSERT_EQ(items.size(), 8u + 2 * sizeof(ListDataItem));
    std::uint32_t count = 0, size = 0;
    // Copied out rather than read through a cast pointer, as the string's bytes promise no
    // alignment.
    std::memcpy(&count, items.data(), 4);
    std::memcpy(&size, items.data() + 4, 4);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(size, 10u);
    for (std::size_t n = 0; n < 2; ++n) {
        ListDataItem item = LineItem(splitRows[n]);
        EXPECT_EQ(item.type, kListSousOperation);
        // Item n starts at 8 + n x 10, so the second is at byte 18. Each must match the list's own
        // item byte for byte, in the order of the rows dragged.
        EXPECT_EQ(std::memcmp(items.data() + 8 + n * 10, &item, 10), 0) << n;
    }
    // Every drag names this list, by which a drop knows its own lines.
    EXPECT_EQ(flavours.count(kCPListSelfFlavor), 1u);
}

TEST_F(RegisterInteractionTest, ASingleSplitLineMovesToTheOperationBelowWhereItIsDropped)
{
    AddCategorie(3, "Courses");
    AddCategorie(4, "Loyer");
    const unsigned int ida = AddIn(3, 1, -100, "A", {Named(-60, "Un"), Named(-40, "Deux")});
    const unsigned int idb = AddIn(3, 2, -20, "B");
    const unsigned int idc = AddIn(4, 3, -500, "C");
    MakeWorkedRegister();
    list->ExtendOperations(true);
    const long splitRow = RowOf(kListSousOperation, ida);
    // The line is known by its item and not by its row, so the text made from it still fits after
    // the list has been regrouped further down.
    const ListDataItem moved = LineItem(splitRow);
    const std::string movedText = "2:" + std::to_string(ida) + "/" + std::to_string(moved.data.sousOp.sousOp);

    // Only one selected split line may move.
    view->SelectOneLine(RowOf(kListOperation, ida));
    EXPECT_FALSE(view->CanMoveSelection());
    view->SelectOneLine(splitRow);
    // Two split lines of the same operation are selected here, and even that is refused.
    view->SelectLine(splitRow + 1, true);
    EXPECT_FALSE(view->CanMoveSelection());
    view->SelectOneLine(splitRow);
    EXPECT_TRUE(view->CanMoveSelection());

    // Rows count from 0, so the number of lines is the row just past the last one.
    const long count = long(list->GetLines().GetNumItems());
    view->SelectionMoved(std::vector<long>{splitRow}, RowOf(kListOperation, idb));
    // A drop back onto its own operation is passed on like any other; the view makes no exception
    // for it.
    view->SelectionMoved(std::vector<long>{splitRow}, RowOf(kListOperation, ida));
    // Below the last line there is no operation to take it: refused.
    view->SelectionMoved(std::vector<long>{splitRow}, count);
    // Three moves and two entries: the drop past the end must leave no trace in the log.
    EXPECT_EQ(maker.log, (std::vector<std::string>{"move to " + std::to_string(idb) + " " + movedText,
                                                   "move to " + std::to_string(ida) + " " + movedText}));

    // Onto a group title: the group's operation, not the title's flag.
    maker.log.clear();
    GroupByCategorie();
    // Unfolded once more after the grouping, so that the split line is sure to have a row to be
    // dragged from.
    list->ExtendOperations(true);
    const long title = RowOf(kListGroup, idc);
    // The row is looked up afresh, as the grouping has put titles among the lines.
    view->SelectionMoved(std::vector<long>{RowOf(kListSousOperation, ida)}, title);
    EXPECT_EQ(maker.log, (std::vector<std::string>{"move to " + std::to_string(idc) + " " + movedText}));
}

// AcceptDrop answers while the drag is over the list and Drop does the work. The log is compared
// after both, so an answer with a side effect would show as well.
TEST_F(RegisterInteractionTest, DropsTakeTextAndTextOrAccountFilesAndOwnDragsOnlyOfSplitLines)
{
    Add(Op(1, 1, 2024, -100, "A"));
    MakeWorkedRegister();
    // A fileType of 0 stands for no file in the drag.
    struct Case {
        std::string name;
        std::map<unsigned int, std::string> flavours;
        unsigned int fileType;
        bool own;
        bool accepted;
        bool dropped;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"text", {{'TEXT', "A\r"}}, 0, false, true, true, {"drop"}},
        {"account file", {}, 'CPT3', false, true, true, {"import 0"}},
        {"text file", {}, 'TEXT', false, true, true, {"import 0"}},
        {"other file", {}, 'PDF ', false, false, false, {}},
        {"nothing", {}, 0, false, false, false, {}},
        // The list's own drags: only split lines, which move through the
        // table, never through a drop.
        {"own split lines", {{'TEXT', ""}, {'ssOp', std::string(8, '\0')}}, 0, true, true, false, {}},
        {"own operations", {{'TEXT', "A\r"}}, 0, true, false, false, {}},
    };
    for (const Case& c : cases) {
        maker.log.clear();
        // Replaces the whole offer, so that neither a file nor the mark of an own drag is left
        // from the case before.
        view->offered = c.flavours;
        if (c.fileType != 0)
            view->OfferFile(c.fileType, root / "Dropped");
        if (c.own)
            view->OfferOwnLines();
        EXPECT_EQ(view->AcceptDrop(nullptr, nullptr), c.accepted) << c.name;
        // The list's own lines are moved by SelectionMoved, as in the test before, so Drop is not
        // called for them and their value of dropped is not looked at.
        if (!c.own) {
            EXPECT_EQ(view->Drop(nullptr, nullptr, false, false, false), c.dropped) << c.name;
        }
        EXPECT_EQ(maker.log, c.log) << c.name;
    }
    // A drag to the trash deletes the selection.
    view->SelectionDraggedToTrash();
    // The log holds this command alone, which also shows that no drop above went through the
    // register's commands.
    EXPECT_EQ(commands->commands, std::vector<std::string>{"exec 15"});
}

TEST_F(RegisterInteractionTest, OptionSwapsTheCursorsAndTheNoteColumnsHelpIsTheNote)
{
    const unsigned int noted = Add(Op(1, 1, 2024, -10, "A"));
    Add(Op(2, 1, 2024, -20, "B"));
    CPText note(PStr("Rappel"));
    ORVSmallNoteInfos infos;
    // The note is put in before the register is made, so the lines are built with it there.
    ASSERT_TRUE(compte->SetNote('oper', noted, 0, note, infos));
    MakeWorkedRegister();
    Header().ShowColumn(Position(kOperationFieldNote), true);

    CPRecordingCursors cursors;
    // The drawing platform is shared by the whole program, so the previous one is kept and put
    // back after the loop. In between, checks must be EXPECT: an ASSERT would leave the test with
    // the platform still pointing to a local object.
    CPDrawingPlatform* previous = CPSetDrawingPlatform(&cursors);
    const short lineHeight = view->GetLineHeight();
    struct Case {
        ListClickMode mode;
        unsigned short keys;
        CPPlatformCursor cursor;
    };
    // The cursor announces what a double click would do. Busy goes with modes 1 and 4, whose plain
    // double click sends 3015 or 3016, and Arrow with those that send 3000; Option swaps the two,
    // as it swaps the commands.
    const std::vector<Case> cases = {
        {0, 0, CPPlatformCursor::Arrow},    {0, kOptionKey, CPPlatformCursor::Busy},
        {1, 0, CPPlatformCursor::Busy},     {1, kOptionKey, CPPlatformCursor::Arrow},
        {2, 0, CPPlatformCursor::Arrow},    {3, kOptionKey, CPPlatformCursor::Busy},
        {4, 0, CPPlatformCursor::Busy},     {4, kOptionKey, CPPlatformCursor::Arrow},
    };
    for (const Case& c : cases) {
        cursors.cursors.clear();
        list->GetPrefs().clickMode = c.mode;
        KeysHeld held(c.keys);
        Rect area{};
        // A Point takes the vertical place first: two pixels into the second line. The area
        // returned is that line's, from lineHeight to twice lineHeight.
        view->UpdateCursor(Point{short(lineHeight + 2), 10}, &area);
        EXPECT_EQ(cursors.cursors, std::vector<CPPlatformCursor>{c.cursor}) << int(c.mode) << " " << c.keys;
        EXPECT_EQ(area.top, lineHeight);  // the line's rectangle
        EXPECT_EQ(area.bottom, 2 * lineHeight);
    }
    CPSetDrawingPlatform(previous);

    // Two pixels inside each column, so that the column's left edge is h - 2 in the check of the
    // area below.
    const short noteX = short(Header().ColumnOffset(Position(kOperationFieldNote)) + 2);
    const short otherX = short(Header().ColumnOffset(Position(kOperationFieldLibelle)) + 2);
    struct Help {
        long row;
        short h;
        std::string text;
    };
    const long notedRow = RowOf(kListOperation, noted);
    // With two operations the rows are 0 and 1, so 1 - notedRow is the line without a note,
    // however the list is sorted.
    for (const Help& h : std::vector<Help>{{notedRow, noteX, "Rappel"}, {1 - notedRow, noteX, ""},
                                           {notedRow, otherX, ""}}) {
        // A Pascal string of nine characters left in the buffer: where there is no note, the view
        // has to empty it and not just leave it alone.
        unsigned char text[256] = {9, 'l', 'e', 'f', 't', 'o', 'v', 'e', 'r', 's'};
        Rect area{};
        EXPECT_TRUE(view->GetHelp(Point{short(h.row * lineHeight + 2), h.h}, text, &area));
        EXPECT_EQ(CPPStringToUtf8(text), h.text) << h.row << " " << h.h;
        // The answer holds for the cell asked about, tip or none, so that
        // the next cell is asked in its turn.
        EXPECT_EQ(area.bottom - area.top, lineHeight) << h.row << " " << h.h;
        EXPECT_EQ(area.left, h.h - 2) << h.row << " " << h.h;
    }
}

TEST_F(RegisterInteractionTest, TheGroupsSeparatorSettingsReachTheListAndItsSelectionTheRegister)
{
    Add(Op(1, 1, 2024, -10, "A"));
    MakeWorkedRegister();
    CPBroadcaster* broadcaster = ORVCurrentUserDocument()->GetUserBroadcaster();
    ASSERT_NE(broadcaster, nullptr);
    // Both values are sent, one after the other, so whatever the view starts with, each setting is
    // seen to change at least once.
    for (const bool on : {true, false}) {
        Boolean value = on;
        // The message carries the address of the value, which must last until the broadcast
        // returns; the three settings are told apart by their codes.
        broadcaster->BroadcastMessage(kORVUserMessage, kORVUserColumnsSepChanged, &value);
        broadcaster->BroadcastMessage(kORVUserMessage, kORVUserLinesSepChanged, &value);
        broadcaster->BroadcastMessage(kORVUserMessage, kORVUserLinesListingChanged, &value);
        EXPECT_EQ(view->GetColumnsSep(), on);
        EXPECT_EQ(view->GetLinesSep(), on);
        EXPECT_EQ(view->GetLinesListing(), on);
    }
    Codes codes(kORVCompteListMessage);
    list->AddListener(&codes, false);
    view->SelectionChanged();
    // Exactly one message for one change, as listeners would otherwise do their work twice.
    EXPECT_EQ(codes.codes, std::vector<unsigned int>{kORVCompteListSelectionChanged});

    // The selection as register items, and back.
    view->SelectOneLine(0);
    // The selection leaves as items of the register and not as rows. Cleared in between, it can
    // come back only by finding the line of that item again.
    CPArray_T<ListDataItem> items{5};
    view->GetUserSelection(items);
    ASSERT_EQ(items.GetNumItems(), 1u);
    view->SelectAllLines(false);
    view->SetUserSelection(items);
    EXPECT_EQ(Selected(), std::vector<long>{0});
}

}  // namespace
