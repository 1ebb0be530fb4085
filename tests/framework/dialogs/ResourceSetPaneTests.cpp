/*
 * Runs a resource-set pane against a recorded dialog, scripted file panels and a recording graphic
 * environment, and checks what reaches the set, the list, the disk and the page. The fixture fills
 * a set with five records, A to E, and puts a pane and its list over one dialog. Tests queue their
 * file answers and dialog scripts first, then select rows and call DoAction, since the action uses
 * up those answers while it runs. A second fixture adds a print format and a column list, gives
 * them to the pane with SetPrintJob, and then asks for pages or drawing.
 */
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPExportDialogs.h"
#include "framework/dialogs/CPImExDialogs.h"
#include "framework/dialogs/CPResourceSetPane.h"
#include "framework/drawing/CPPrint.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "system/SystemFeedback.h"
#include "tests/framework/dialogs/ImExDialogTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Step = ScriptedHostFactory::Step;

constexpr short kPaneDialog = 5303;
// The dialog's own items come first and the pane's follow, so the pane's item n is dialog item
// kOwnItems + n: its list is item 8 and its delete button, n = 5, is item 12. DoAction takes n,
// while the dialog host takes the dialog's number.
constexpr short kOwnItems = 7;
constexpr short kListItem = kOwnItems + 1;

// A set in which some records show as sub-records and removal can be
// refused.
class PaneSet : public EntrySet {
public:
    using EntrySet::CanRemoveResource;
    using EntrySet::EntrySet;
    using EntrySet::GetNthResource;
    // The base finds the id; only the sub-record flag is replaced, and only when the caller asked
    // for it, as isSub may be null. With subs = {13}, the fourth record, D, is reported as a
    // sub-record. Overriding one overload would hide the others of that name, hence the using
    // declarations.
    short GetNthResource(short n, bool withSubs, bool* isSub) override
    {
        const short id = EntrySet::GetNthResource(n, withSubs, isSub);
        if (isSub != nullptr)
            *isSub = subs.count(id) > 0;
        return id;
    }
    // With refused left empty, as the fixture leaves it, any record may be removed.
    bool CanRemoveResource(short id) override { return refused.count(id) == 0; }
    std::set<short> subs;
    std::set<short> refused;
};

// Print jobs set up by the test.
class PrintingPane : public CPResourceSetPane {
public:
    using CPResourceSetPane::CPResourceSetPane;
    using CPResourceSetPane::SetPrintJob;
};

CPDialogDescription PaneDescription()
{
    CPDialogDescription d;
    // The count must agree with the items given below: eight written out and nine pushed by the
    // loop, 17 in all.
    d.count = kOwnItems + 10;
    d.width = 600;
    d.height = 400;
    d.items = {Item(1, kItemTypeDefaultButton, 500, 360, 80, 20, "OK"),
               Item(2, kItemTypeCancelButton, 400, 360, 80, 20, "Annuler"),
               Item(3, kItemTypeButton, 10, 360, 80, 20),
               Item(4, kItemTypeButton, 100, 360, 80, 20),
               Item(5, kItemTypeStaticText, 150, 10, 300, 16),
               Item(6, kItemTypeList, 10, 10, 120, 330),
               Item(7, kItemTypeUserItem, 140, 30, 450, 1),
               Item(kListItem, kItemTypeList, 150, 40, 250, 300)};
    for (short n = 2; n <= 10; ++n) {
        const short item = static_cast<short>(kOwnItems + n);
        // The pane's sixth item is a line one unit high and not a button, which is why the actions
        // tested go from 5 to 7.
        d.items.push_back(n == 6 ? Item(item, kItemTypeUserItem, 410, 150, 80, 1)
                                 : Item(item, kItemTypeButton, 410, static_cast<short>(20 * n), 80, 20));
    }
    return d;
}

// Records are numbered from 1 here, while list rows start at 0. The names come in the order of the
// set, so comparing the whole vector checks the order as well as the content.
std::vector<std::string> RecordNames(CPResourceSet& set)
{
    std::vector<std::string> names;
    unsigned char name[256];
    for (short n = 1; n <= set.GetResourcesCount(); ++n)
        names.push_back(Bytes(set.GetResourceName(set.GetNthResource(n, true), name)));
    return names;
}

// Expected texts are read from the same string lists as the program's messages, so rewording a
// message does not break a test, but renumbering one does.
std::string Message(short list, short index)
{
    unsigned char text[256];
    return Bytes(CPStrGet(list, index, text));
}

// Shared ground for the pane tests: five records with ids 10 to 14, names A to E, amounts 100 to
// 500 and notes "note A" to "note E". Row r of the list is therefore id 10 + r until a test adds
// or removes something.
class ResourceSetPanes : public TemporaryFolderTest, public ListDialogFixture {
protected:
    ResourceSetPanes()
    {
        // The descriptions go in before any dialog is made: the pane's own dialog is built from
        // the table a few lines below, and the import, export and print dialogs later, by the
        // actions.
        table.Add(kPaneDialog, PaneDescription());
        table.Add(kCPExportDialog, ColumnsDialogDescription(false));
        table.Add(kCPImExPrintDialog, ColumnsDialogDescription(true));
        table.Add(kCPImportDialog, ImportDialogDescription());
        mPreviousFeedback = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));
        const char* names[] = {"A", "B", "C", "D", "E"};
        for (short i = 0; i < 5; ++i)
            set.AddResource(static_cast<short>(10 + i), PStr(names[i]),
                            MakeEntry(100 * (i + 1), i, std::string("note ") + names[i]), nullptr);
        dialog = std::make_unique<CPPrefsDialog>(kPaneDialog, nullptr, false, false);
        pane = std::make_unique<PrintingPane>(dialog.get(), &structure, 1, PStr("Cat\x8Egories"), 0, PStr(""), &set);
        list = std::make_unique<CPResourceSetPaneList>(dialog.get(), pane.get(), &set, kListItem, false);
    }
    // The list, pane and dialog are let go in the reverse order of their making, as the list holds
    // the pane and both hold the dialog. The previous feedback returns last, so a beep during that
    // teardown still goes to the counter.
    ~ResourceSetPanes() override
    {
        list.reset();
        pane.reset();
        dialog.reset();
        InstallSystemFeedback(std::move(mPreviousFeedback));
    }

    // Clearing first makes the selection exactly the given rows, whatever an earlier step of the
    // test left selected.
    void Select(std::initializer_list<std::int64_t> rows)
    {
        list->ClearSelection();
        for (std::int64_t r : rows)
            list->SelectRow(r, true);
    }
    // Alerts with a cancel button are questions and are left out, so a test can compare the list
    // with just the messages it expects.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : alerts.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert && shown.cancelButton.empty())
                texts.push_back(shown.message);
        return texts;
    }
    // Binary mode keeps the carriage returns and tabs as given. The temporary stream closes at the
    // end of its statement, so the file is complete before its path is returned, and a second call
    // with the same name replaces the content.
    fs::path WriteFile(const std::string& name, const std::string& bytes)
    {
        const fs::path path = root / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The order of these members matters: the set is built on the storage, the structure on the
    // set, and the panel scope on the panels. Each needs the one before it to be constructed
    // already and to outlive it.
    CPMemoryResourceStorage storage;
    PaneSet set{storage};
    EntryStructure structure{&set};
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelScope{panels};
    int beeps = 0;
    std::unique_ptr<CPPrefsDialog> dialog;
    std::unique_ptr<PrintingPane> pane;
    std::unique_ptr<CPResourceSetPaneList> list;

private:
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
};

// One record allows everything, several rule out modify and duplicate, and a sub-record can only
// be modified. Add and import do not depend on the selection, so they stay enabled in each case.
TEST_F(ResourceSetPanes, ButtonsFollowTheSelection)
{
    using B = CPResourceSetPane;
    set.subs = {13};  // row 3 shows a sub-record
    struct Case {
        std::vector<std::int64_t> rows;
        std::vector<bool> expected;  // modify, duplicate, delete, export, print
    };
    const std::vector<Case> cases = {
        {{0}, {true, true, true, true, true}},
        {{0, 2}, {false, false, true, true, true}},
        {{3}, {true, false, false, false, false}},
        {{}, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        const bool selected = !c.rows.empty();
        // The arguments must agree with one another: row -1 goes with no selection, and the last
        // flag is true only for more than one row. For {0, 2} the call passes true, 0, true.
        pane->UpdateButtons(list.get(), selected, selected ? static_cast<long>(c.rows[0]) : -1L, c.rows.size() > 1);
        EXPECT_EQ(
            (std::vector<bool>{pane->IsEnabled(B::kModify), pane->IsEnabled(B::kDuplicate), pane->IsEnabled(B::kDelete),
                               pane->IsEnabled(B::kExport), pane->IsEnabled(B::kPrint)}),
            c.expected);
        EXPECT_TRUE(pane->IsEnabled(B::kAdd));
        EXPECT_TRUE(pane->IsEnabled(B::kImport));
    }

    // Without a record description there is nothing to import, export or
    // print.
    PrintingPane bare(dialog.get(), nullptr, 2, PStr("Nu"), 0, PStr(""), &set);
    bare.UpdateButtons(list.get(), true, 0, false);
    EXPECT_FALSE(bare.IsEnabled(B::kImport));
    EXPECT_FALSE(bare.IsEnabled(B::kExport));
    EXPECT_FALSE(bare.IsEnabled(B::kPrint));
}

TEST_F(ResourceSetPanes, APaneRunsItsButtonsUntilTheDialogEnds)
{
    // The fixture's list sits on the item the pane is about to run, so it is released before
    // Process takes over that item.
    list.reset();
    struct Look {
        bool selected, add, del, sort;
        bool operator==(const Look&) const = default;
    };
    std::vector<Look> looks;
    CPRecordingDialogHost& host = *HostOf(*dialog);
    // Records the state at the start of a pass, before that pass acts. The effect of the click on
    // row 1 thus shows in the second look: a selection, and a delete button now enabled.
    const auto look = [&] {
        looks.push_back({!host.Item(kListItem)->list->SelectedRows().empty(), host.Item(kOwnItems + 2)->IsEnabled(),
                         host.Item(kOwnItems + 5)->IsEnabled(), host.Item(kOwnItems + 10)->IsEnabled()});
    };
    // The three passes are queued here and run inside Process, so the variables they capture by
    // reference must live until it returns. The last pass clicks item 1, which ends the dialog and
    // gives the result 1.
    host.ScriptPass([&] {
        look();
        host.Item(kListItem)->UserClickRow(1);
    });
    host.ScriptPass([&] {
        look();
        host.ButtonClick(*host.Item(kOwnItems + 5));  // delete B
    });
    host.ScriptPass([&] { host.ButtonClick(*host.Item(1)); });

    // A request to modify a record the set lacks selects nothing.
    CPResourceSetPaneRequest request{CPResourceSetPaneRequest::kModify, 99, {0}, nullptr};
    EXPECT_EQ(pane->Process(kOwnItems, &request), 1);
    EXPECT_EQ(looks, (std::vector<Look>{{false, true, false, false}, {true, true, true, false}}));
    EXPECT_EQ(RecordNames(set), (std::vector<std::string>{"A", "C", "D", "E"}));
}

// Rows move up as records go, so taking 1, 2 and 4 one after another by position would remove B,
// then D instead of C. The expected A and D show that the rows chosen at the start are the ones
// removed.
TEST_F(ResourceSetPanes, DeletingSelectedRowsRemovesEachOfThem)
{
    Select({1, 2, 4});
    pane->DoAction(5, list.get(), true, 1, true);
    EXPECT_EQ(RecordNames(set), (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(list->GetNbOfRows(), 2);

    // A refusal is said by name and the other rows are still tried.
    set.AddResource(20, PStr("F"), Entry(), nullptr);
    // The set is now A, D and F, and A, the first row tried, is refused. D and F must still go,
    // with a single alert for A.
    set.refused = {10};
    Select({0, 1, 2});
    pane->DoAction(5, list.get(), true, 0, true);
    EXPECT_EQ(RecordNames(set), (std::vector<std::string>{"A"}));
    std::string refusal = Message(258, 6);
    // The message carries ^1 where the name goes. If the mark were absent, find would give npos
    // and replace would throw, failing the test.
    refusal.replace(refusal.find("^1"), 2, "A");
    EXPECT_EQ(Alerts(), (std::vector<std::string>{refusal}));
}

// The first line sets the number of fields, two here. A last line may be empty or short, but a
// short line followed by another, or a line with a third field, refuses the whole file with one
// alert.
TEST_F(ResourceSetPanes, ImportChecksTheFieldCountOfEveryLine)
{
    const std::string uneven = Message(258, 16);
    struct Case {
        const char* bytes;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"Nom\tMontant\rX\t1\rY\t2\r", true},     {"Nom\tMontant\rX\t1\rY\t2\r\r", true},  // last line empty
        {"Nom\tMontant\rX\t1\rY", true},                                                   // last line shorter
        {"Nom\tMontant\rX\rY\t2\r", false},  // a shorter line in the middle
        {"Nom\tMontant\rX\t1\t9\rY\t2\r", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Alerts pile up across the cases, so the list is emptied before each one.
        alerts.shown.clear();
        panels.answers.push_back(CPFileSpec(WriteFile("import.txt", c.bytes)));
        const std::size_t dialogs = factory.hosts.size();
        // An accepted file is cancelled in the dialog through item 2, so the count of five holds
        // for accepted and refused files alike. A refused file gets no script, as the alert is its
        // only expected answer.
        if (c.accepted)
            factory.scripts.push_back({[](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(2)); }});
        pane->DoAction(7, list.get(), false, -1, false);
        EXPECT_EQ(factory.hosts.size(), dialogs + 1);  // the import dialog is made either way
        if (c.accepted)
            EXPECT_TRUE(Alerts().empty());
        else
            EXPECT_EQ(Alerts(), (std::vector<std::string>{uneven}));
        EXPECT_EQ(set.GetResourcesCount(), 5);
    }
    EXPECT_EQ(panels.shown.size(), cases.size());
    EXPECT_EQ(panels.shown[0].types, (std::vector<unsigned int>{'TEXT'}));
}

// The same route with item 1 pressed instead of cancel. The title line makes no record, the two
// others are added after the five present in file order, and the list has to show them without
// being rebuilt by the test.
TEST_F(ResourceSetPanes, ImportAddsTheRecordsOfAConfirmedFile)
{
    panels.answers.push_back(CPFileSpec(WriteFile("import.txt", "Nom\tMontant\rLoyer\t750\rEau\t30\r")));
    factory.scripts.push_back({[](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(1)); }});
    pane->DoAction(7, list.get(), false, -1, false);
    const std::vector<std::string> names = RecordNames(set);
    // Stops the test when the size is wrong, since the next lines index up to 6.
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names[5], "Loyer");
    EXPECT_EQ(names[6], "Eau");
    Entry entry;
    set.GetResource(set.GetResourceID(PStr("Loyer")), &entry);
    EXPECT_EQ(entry.amount, 750);
    EXPECT_EQ(list->GetNbOfRows(), 7);
}

TEST_F(ResourceSetPanes, ExportWritesTheSelectedRecordsInTheDialogsColumnOrder)
{
    set.subs = {13};
    const fs::path out = root / "export.txt";
    panels.answers.push_back(CPFileSpec(out));
    // Used columns: Nom, Montant, Référence, Note. Move Montant and
    // Référence out, then Montant back at the end.
    const Step clickUsed1 = [](CPRecordingDialogHost& h) { h.Item(4)->UserClickRow(1); };
    const Step press5 = [](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(5)); };
    const Step clickMontant = [](CPRecordingDialogHost& h) {
        const std::vector<std::string> unused = h.Item(10)->list->Texts();
        const auto at = std::find(unused.begin(), unused.end(), "Montant");
        // A failed ASSERT returns from this lambda only; the steps after it in the script still
        // run.
        ASSERT_NE(at, unused.end());
        h.Item(10)->UserClickRow(at - unused.begin());
    };
    const Step press7 = [](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(7)); };
    const Step press1 = [](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(1)); };
    factory.scripts.push_back({clickUsed1, press5, clickUsed1, press5, clickMontant, press7, press1});

    // A, C, the sub-record D (left out) and E, from row 0.
    Select({0, 2, 3, 4});
    // Row 3 is selected but is a sub-record, so the file has a title line and three records. The
    // columns follow the used list and not the order of the structure.
    pane->DoAction(8, list.get(), true, 0, true);

    std::ifstream in(out, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written,
              "Nom\tNote\tMontant\r"
              "A\tnote A\t100\r"
              "C\tnote C\t300\r"
              "E\tnote E\t500\r");
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].kind, CPRecordingFilePanels::Kind::Save);
}

TEST_F(ResourceSetPanes, AFailedExportKeepsTheFileItReplaces)
{
    const fs::path out = WriteFile("export.txt", "previous");
    panels.answers.push_back(CPFileSpec(out));
    panels.replacing = true;
    factory.scripts.push_back({[](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(1)); }});
    // Reading the records fails half-way through the export.
    class FailingStructure : public EntryStructure {
    public:
        using EntryStructure::EntryStructure;
        using EntryStructure::GetProperty;
        // Property 1 is read normally and property 2 throws, so the error comes in the middle of
        // the first record and not before the export has started.
        unsigned char* GetProperty(void* record, short index, unsigned char* text) const override
        {
            if (index == 2)
                throw CPException(-36);
            return EntryStructure::GetProperty(record, index, text);
        }
    };
    FailingStructure failing(&set);
    PrintingPane failingPane(dialog.get(), &failing, 3, PStr("F"), 0, PStr(""), &set);
    Select({0});
    // The exception must be handled inside DoAction, as one that escaped would fail the test here.
    // The user gets an alert, and the file chosen for replacement keeps its old bytes.
    failingPane.DoAction(8, list.get(), true, 0, false);

    std::ifstream in(out, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "previous");
    EXPECT_FALSE(alerts.shown.empty());
}

// Adds what a print job needs. The print dialog is not run: its used list is filled directly with
// the four property names, as if the user had kept all the columns. The format is declared first
// because the dialog is built on it.
class PanePrinting : public ResourceSetPanes {
protected:
    PanePrinting() : printDialog(&format)
    {
        unsigned char name[256];
        for (short i = 1; i <= structure.GetNbOfProperties(); ++i)
            printDialog.GetUsedList()->AddStringRow(structure.GetPropertyName(i, name), false);
    }
    short Pages(Rect page)
    {
        // The starting values are ones the tests do not expect, so a Paginate that left an
        // argument unwritten would show up as a failure.
        short across = 0, down = -1;
        bool order = true;
        pane->Paginate(page, &across, &down, &order);
        EXPECT_EQ(across, 1);
        EXPECT_FALSE(order);
        return down;
    }

    CPPrintFormat format;
    CPImExPrintDialog printDialog;
};

TEST_F(PanePrinting, PagesFollowTheSelectedRecords)
{
    // Four columns: a block is 18 × 4 + 12 = 84 high.
    pane->SetPrintJob(list.get(), 0, &printDialog);
    EXPECT_EQ(Pages(Rect{0, 0, 400, 500}), 0);

    Select({1});
    EXPECT_EQ(Pages(Rect{0, 0, 400, 500}), 1);
    // A body of 180 holds two blocks.
    Select({0, 1, 2, 3, 4});
    // The page is 230 high and its body 180. Two blocks take 168 and a third would need 252, so
    // five records go 2, 2 and 1 over three pages.
    EXPECT_EQ(Pages(Rect{0, 0, 230, 500}), 3);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(PanePrinting, OneShortRecordPrintsHeaderBlockAndPageNumber)
{
    Select({1});
    pane->SetPrintJob(list.get(), 1, &printDialog);
    // Handler, session, document and page are each built from earlier ones, so they are declared
    // in this order and, as locals, end in the reverse one.
    CPPrintHandler handler(*pane, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    CPRecordingGraphicEnv env;
    pane->PrintContents(doc, page, &env, Rect{0, 0, 400, 500});
    // The date is drawn right-aligned, which ends in a left-aligned call.
    EXPECT_EQ(env.Calls({"DrawRightString"}).size(), 1u);
    const std::vector<std::string> texts = env.Calls({"DrawLeftString"});
    // The seven are the title, the date's final left-aligned call, the four columns of B and the
    // page number. Index 1, the date, is not compared because it changes from day to day.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], "DrawLeftString(220,15,\"Ressources\")");   // centred: (500 - 10 × 6) / 2
    EXPECT_EQ(texts[2], "DrawLeftString(0,50,\"B\")");              // column 1 at y + 25
    EXPECT_EQ(texts[3], "DrawLeftString(0,69,\"Montant : 200\")");  // then 18 apart
    EXPECT_EQ(texts[5], "DrawLeftString(0,105,\"Note : note B\")");
    EXPECT_EQ(texts[6], "DrawLeftString(250,372,\"1\")");  // the page number
}

// The limit is a single block higher than the body. Three records are selected, yet the count
// stops at one page instead of trying the others or going on without end.
TEST_F(PanePrinting, ARecordTallerThanThePageIsReportedOnceAndEndsThePages)
{
    Select({0, 1, 2});
    pane->SetPrintJob(list.get(), 0, &printDialog);
    // A body of 70 cannot hold a block of 84.
    EXPECT_EQ(Pages(Rect{0, 0, 120, 500}), 1);
    EXPECT_EQ(Alerts(), (std::vector<std::string>{Message(258, 15)}));

    // Printing then stops at once with the page number.
    CPPrintHandler handler(*pane, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    CPRecordingGraphicEnv env;
    pane->PrintContents(doc, page, &env, Rect{0, 0, 120, 500});
    // Title, date and page number, with no column of a record among them. The alert count stays at
    // one, so printing does not repeat what pagination has already reported.
    EXPECT_EQ(env.Calls({"DrawLeftString"}).size(), 3u);
    EXPECT_EQ(Alerts().size(), 1u);
}

}  // namespace
