// The invoices window's command table over the module in memory on 15 June
// 2024: what each command needs to be enabled, the check mark of 2023, the
// keys, the show filters, find, the toolbar's pull-downs, the selection
// handed to an action, and the "Factures" and "Édition" menus in the bar.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVUserFacturesActions.h"
#include "app/business/invoicing/ORVUserFacturesMenus.h"
#include "app/business/records/ORVFacturesSelection.h"
#include "app/group/business/ORVUserAction.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPScrapBook.h"
#include "system/Clipboard.h"
#include "system/MacRoman.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/core/CPRecordingDialogs.h"

namespace {

// A pull-down whose chosen item the test sets.
using CommandsPullDown = DevisePopUp;

// The module as its window shows it: in front or not, its toolbar's
// pull-downs, and the new and edit commands recorded instead of opening the
// invoice dialog.
class WindowFactures : public ORVUserFactures {
public:
    using ORVUserFactures::ORVUserFactures;
    bool IsInFront() override { return front; }
    // The pull-downs are handed out by address, so a test sets the value of one and then runs its
    // command as if the user had chosen that item.
    CPMenuControlController* GetSelectionsMenuControl() override { return &selections; }
    CPMenuControlController* GetColorsMenuControl() override { return &colors; }
    CPMenuControlController* GetClientsMenuControl() override { return &clients; }
    CPMenuControlController* GetEnclosuresPopUpMenuControl() override { return &enclosures; }
    CPMenuControlController* GetDeviseMenuControl() override { return &devise; }
    // The overrides from here on note a name instead of acting, which lets a test check which
    // command was reached, and in what order, without a dialog.
    void DoUserAddFacture() override { posted.push_back("new"); }
    void DoUserEdit() override { posted.push_back("edit"); }
    void DoUserSetEnclosure() override { posted.push_back("set enclosure"); }
    void DoUserShowEnclosure() override { posted.push_back("show enclosure"); }
    void DoUserOpenEnclosure() override { posted.push_back("open enclosure"); }
    void DoUserRemoveEnclosure() override { posted.push_back("remove enclosure"); }

    bool front = false;
    CommandsPullDown selections, colors, clients, enclosures, devise;
    // Grows with each recorded command. A test that checks several cases has to clear it between
    // them.
    std::vector<std::string> posted;
};

// An action that only takes the selection.
class CommandsSelectionAction : public ORVUserDataAction {
public:
    explicit CommandsSelectionAction(ORVUserPreferences& group) : ORVUserDataAction(group, 0, 0, 0, 0) {}
    bool DoAction() override { return true; }
};

// Asked for the selection dialog; makes none, as a cancelled dialog.
class CommandsNoDialogMaker : public ORVFacturesSelMaskDialogMaker {
public:
    std::unique_ptr<ORVFacturesSelMaskDialogBase> MakeFacturesSelMaskDialog(ORVUserInterface&,
                                                                            bool editSaved) override
    {
        asked.push_back(editSaved);
        return nullptr;
    }
    // One entry for each request, holding its editSaved flag, so the size also tells how often the
    // dialog was asked for.
    std::vector<bool> asked;
};

// Puts the invoices module and its list view over documents added by the test, with scripted
// dialogs and a private clipboard. The usual course is Add the documents, Start, set a selection
// or a pull-down value, run a command, then compare Lines() or the selection.
class FacturesCommands : public InvoicingTest {
protected:
    // An in-memory clipboard replaces the installed one, so "Coller" starts disabled whatever the
    // machine's clipboard holds.
    FacturesCommands() : mPreviousClipboard(InstallClipboard(MakeMemoryClipboard())) {}
    ~FacturesCommands() override
    {
        // The currency test points this global at the group. This body runs before the base class
        // is destroyed, so the pointer is cleared before it can dangle.
        gUserPrefs = nullptr;
        InstallClipboard(std::move(mPreviousClipboard));
    }

    // Creates the module and its list view, then loads the list. Documents added before this call
    // are on the list from the start.
    WindowFactures& Start()
    {
        auto made = std::make_unique<WindowFactures>(*group, true);
        // The reference is taken before the move, which leaves made empty. It gives tests the
        // derived type, with front, posted and the pull-downs.
        WindowFactures& commanded = *made;
        module = std::move(made);
        view = std::make_unique<FacturesListView>(*module);
        module->Preload();
        return commanded;
    }
    // The cast holds only after Start, which is what puts a WindowFactures into module.
    WindowFactures& Commanded() { return static_cast<WindowFactures&>(*module); }
    // Selects the lines of these documents (group lines as -id).
    void Select(const std::vector<long>& ids)
    {
        std::vector<long> rows;
        const std::vector<long> lines = Lines();
        for (long id : ids)
            for (std::size_t row = 0; row < lines.size(); ++row)
                if (lines[row] == id)
                    rows.push_back(long(row));
        view->SetSelection(rows);
    }
    bool Enabled(unsigned long command, bool* checked = nullptr)
    {
        // The starting values count as the answer if the module leaves them alone: enabled and not
        // checked. A command the module does not know fails the expectation, which prints its
        // number.
        bool enabled = true, mark = false;
        EXPECT_TRUE(module->GetCommandState(command, &enabled, &mark)) << command;
        if (checked)
            *checked = mark;
        return enabled;
    }
    // The invoice date is always 1 May 2024, so documents made here differ by due date and number
    // of reminders alone.
    static FactureHeader Unpaid(CPDate due, short relances = 0)
    {
        FactureHeader h = Invoice(Day(1, 5, 2024), 100);
        h.echeance = due;
        h.relances = relances;
        return h;
    }
    // In the filter table below, state 1 is a quote in progress and state 2 an accepted one.
    static FactureHeader Quote(EtatDevis state)
    {
        FactureHeader h = Invoice(Day(1, 5, 2024), 50);
        h.etat = kEtatDevis;
        h.etatDevis = state;
        return h;
    }

    CPRecordingDialogs dialogs;
    // Declared after dialogs so that it is destroyed first, while the recorder it refers to still
    // exists.
    CPRecordingDialogs::Scope dialogScope{dialogs};

private:
    std::unique_ptr<Clipboard> mPreviousClipboard;
};

TEST_F(FacturesCommands, EachCommandIsEnabledByItsOwnRule)
{
    Add(1, Invoice(Day(1, 6, 2024), 10));
    Add(2, Invoice(Day(2, 6, 2024), 20));
    WindowFactures& factures = Start();
    // These commands act on the selected documents: they are off with nothing selected and on with
    // one line. 6133 is the one checked again with two lines and then found disabled.
    const std::vector<unsigned long> onSelection = {13,   15,   6101, 6102, 6105, 6106, 6107, 6108, 6109, 6110,
                                                    6111, 6112, 6115, 6125, 6126, 6133, 6135, 6150, 6151, 6152,
                                                    6153, 6154, 6155, 6156, 6157};
    const std::vector<unsigned long> always = {16,   500,  501,  6100, 6103, 6114, 6116, 6117, 6118, 6119,
                                               6120, 6121, 6122, 6123, 6124, 6127, 6128, 6129, 6130, 6131,
                                               6132, 6134, 6158, 6159, 6160, 9200, 9201, 9203};
    for (unsigned long command : onSelection)
        EXPECT_FALSE(Enabled(command)) << command << " without a selection";
    for (unsigned long command : always)
        EXPECT_TRUE(Enabled(command)) << command;
    EXPECT_FALSE(Enabled(12)) << "Couper is never offered";
    EXPECT_FALSE(Enabled(6113)) << "every document is shown";
    EXPECT_FALSE(Enabled(6104)) << "no find criteria yet";
    EXPECT_FALSE(Enabled(14)) << "nothing on the clipboard";

    // The clipboard alone decides "Coller".
    CPPutToScrap('TEXT', "x", 1);
    EXPECT_TRUE(Enabled(14));
    Select({1});
    // Selecting a line changes nothing here, which shows that pasting does not depend on the
    // selection.
    EXPECT_TRUE(Enabled(14));

    for (bool front : {false, true}) {
        factures.front = front;
        // Starts as the opposite of what is expected, so a check mark that was never reported
        // would fail.
        bool checked = !front;
        EXPECT_TRUE(Enabled(2023, &checked));
        EXPECT_EQ(checked, front) << "2023 is checked while the window is in front";
    }

    // One line: everything on the selection, dividing included.
    for (unsigned long command : onSelection)
        EXPECT_TRUE(Enabled(command)) << command << " with one line";
    Select({1, 2});
    EXPECT_FALSE(Enabled(6133)) << "two lines cannot be divided";
    EXPECT_TRUE(Enabled(6101));

    // Even a mask with nothing set by the test counts as criteria, and that is enough to enable
    // "find next".
    module->Find(ORVFacturesSelMask());
    EXPECT_TRUE(Enabled(6104)) << "find criteria defined";
}

TEST_F(FacturesCommands, DividingIsOfferedForOneGroupLineToo)
{
    Add(1, Invoice(Day(20, 3, 2024), 10));
    Add(2, Invoice(Day(10, 6, 2019), 20));
    Start();
    // The grouping has to be set before InsertGroups adds the group lines. The two dates fall in
    // 2024 and 2019, which gives two groups and, with the two documents, four lines.
    module->SetClassement(1, false, 1, false);
    module->InsertGroups();
    ASSERT_EQ(Lines().size(), 4u) << "two group lines";
    // Group lines have negative ids, so the first line can be selected through the same helper as
    // a document.
    Select({Lines()[0]});
    ASSERT_LT(Lines()[0], 0) << "a group line";
    EXPECT_TRUE(Enabled(6133));
}

TEST_F(FacturesCommands, ShowAllIsOfferedOnlyOnceAFilterLeavesADocumentOut)
{
    Add(1, Unpaid(Day(1, 7, 2024)));
    Add(2, Unpaid(Day(2, 7, 2024)));
    Start();
    EXPECT_FALSE(Enabled(6113));
    // Both documents are unpaid, so this filter hides nothing. "Show all" depends on whether a
    // document is left out, not on whether a filter has been run.
    module->DoCommand(6121);
    EXPECT_EQ(Lines(), (std::vector<long>{1, 2}));
    EXPECT_FALSE(Enabled(6113)) << "the unpaid invoices are every document";

    FactureHeader paid = Invoice(Day(3, 6, 2024), 30);
    paid.soldee = true;
    Add(3, paid);
    // Brings the paid document 3 onto the list. The next 6121 then has something to leave out, and
    // that makes 6113 available.
    module->DoCommand(6113);
    EXPECT_EQ(Lines(), (std::vector<long>{1, 2, 3}));
    EXPECT_FALSE(Enabled(6113));
    module->DoCommand(6121);
    EXPECT_EQ(Lines(), (std::vector<long>{1, 2}));
    EXPECT_TRUE(Enabled(6113));
    module->DoCommand(6113);
    EXPECT_EQ(Lines(), (std::vector<long>{1, 2, 3}));
    EXPECT_FALSE(Enabled(6113));
}

TEST_F(FacturesCommands, TheShowFiltersKeepTheirDocuments)
{
    Add(1, Unpaid(Day(14, 6, 2024)));     // due yesterday
    // Due today is not yet late: this document appears under 6121 but not under 6122, which starts
    // with yesterday's due dates.
    Add(2, Unpaid(Day(15, 6, 2024)));     // due today
    Add(3, Unpaid(Day(1, 6, 2024), 2));   // due, reminded twice
    FactureHeader paid = Unpaid(Day(1, 6, 2024));
    paid.soldee = true;
    // Already paid, so it is missing from the unpaid filters in spite of its past due date, and
    // comes back under 6132 with all the invoices.
    Add(4, paid);
    Add(5, Quote(1));
    Add(6, Quote(2));
    FactureHeader bl = Invoice(Day(1, 5, 2024), 70);
    bl.etat = kEtatBonLivraison;
    Add(7, bl);
    Start();
    const struct {
        unsigned long command;
        std::vector<long> shown;
    } cases[] = {
        {6121, {1, 2, 3}},        // unpaid invoices
        {6122, {1, 3}},           // unpaid and due yesterday or before
        {6123, {3}},              // ... with a reminder
        {6124, {1}},              // ... without one
        {6127, {5, 6}},           // quotes
        {6128, {5}},              // quotes in progress
        {6129, {6}},              // accepted quotes
        {6130, {}},               // refused quotes
        {6131, {7}},              // delivery notes
        {6132, {1, 2, 3, 4}},     // invoices
        {6113, {5, 6, 7, 1, 2, 3, 4}},  // quotes and delivery notes by their own dates first
    };
    // The filters run one after another on the same module without a reset. 6131 finds document 7
    // right after 6130 has emptied the list, so a filter starts from all the documents and not
    // from the lines shown.
    for (const auto& c : cases) {
        ASSERT_TRUE(module->DoCommand(c.command));
        EXPECT_EQ(Lines(), c.shown) << c.command;
    }
}

TEST_F(FacturesCommands, ReturnBackspaceAndOtherKeys)
{
    Add(1, Invoice(Day(1, 6, 2024), 10));
    WindowFactures& factures = Start();
    // The Command key's bit in the modifiers. Among the keys below, 13 is Return, 3 is Enter and 8
    // is Backspace.
    const short command = 0x100;
    const struct {
        unsigned char key;
        short modifiers;
        bool selected;
        bool handled;
        std::vector<std::string> posted;
    } cases[] = {
        {13, command, false, true, {"new"}},
        {3, command, true, true, {"new"}},
        {13, 0, true, true, {"edit"}},
        {3, 0, true, true, {"edit"}},
        {13, 0, false, true, {}},  // nothing to edit
        {'a', 0, true, false, {}},
        {'n', command, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.key) << " " << c.modifiers << " " << c.selected);
        factures.posted.clear();
        Select(c.selected ? std::vector<long>{1} : std::vector<long>{});
        // Return without a selection is still reported as handled although it posts nothing, while
        // letters are reported as not handled, with or without Command.
        EXPECT_EQ(module->HandleKeyDown(c.key, c.modifiers), c.handled);
        EXPECT_EQ(factures.posted, c.posted);
    }

    // Backspace deletes after the question; no posts nothing.
    Select({1});
    dialogs.answers = {false};
    EXPECT_TRUE(module->HandleKeyDown(8, 0));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(MacRomanToUtf8(dialogs.shown[0].message), "Supprimer les factures, BL ou devis sélectionnés ?");
    // No action was created at all, so answering No leaves nothing behind to undo.
    EXPECT_EQ(module->GetActionHandler().GetLastAction(), nullptr);
    EXPECT_EQ(Lines(), std::vector<long>{1});
    dialogs.answers = {true};
    EXPECT_TRUE(module->HandleKeyDown(8, 0));
    EXPECT_EQ(dialogs.shown.size(), 2u);
    // The type is checked because the last action must be the deletion itself, not just some
    // action.
    EXPECT_NE(dynamic_cast<ORVUserFacturesDeleteAction*>(module->GetActionHandler().GetLastAction()), nullptr);
    // Without a selection Backspace asks nothing.
    Select({});
    EXPECT_TRUE(module->HandleKeyDown(8, 0));
    // Still two questions in all. The key counts as handled, but with nothing selected there is
    // nothing to confirm.
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST_F(FacturesCommands, TheSelectionsPullDownShowsItsFixedChoicesAndTheSavedSelections)
{
    Add(1, Quote(1));
    Add(2, Quote(3));
    FactureHeader bl = Invoice(Day(1, 5, 2024), 70);
    bl.etat = kEtatBonLivraison;
    Add(3, bl);
    Add(4, Unpaid(Day(1, 6, 2024)));
    auto& saved = dynamic_cast<ORVUserFacturesSelSet&>(group->GetFacSelections());
    ORVFacturesSelMask onlyBL;
    // etats is indexed by kind: 0 for quotes, 1 for delivery notes, 2 for invoices. Switching two
    // of them off leaves a selection of the third.
    onlyBL.etats[0] = onlyBL.etats[2] = false;
    saved.AddResource(130, PStr("Bons de livraison"), onlyBL, nullptr);
    ORVFacturesSelMask onlyQuotes;
    onlyQuotes.etats[1] = onlyQuotes.etats[2] = false;
    saved.AddResource(129, PStr("Devis"), onlyQuotes, nullptr);
    WindowFactures& factures = Start();
    // The menu follows the set's own order, not the order of adding, so the expected result is
    // worked out from it. If 130 comes first, item 13 shows the delivery note 3, otherwise the
    // quotes 1 and 2.
    const short first = saved.GetNthResource(1, true);
    const std::vector<long> firstShown = first == 130 ? std::vector<long>{3} : std::vector<long>{1, 2};

    const struct {
        int item;
        std::vector<long> shown;  // after "Tout montrer" then a filter of the unpaid invoices
    } cases[] = {
        {1, {1, 2, 3, 4}}, {3, {4}}, {4, {1, 2}}, {5, {1}}, {6, {}}, {7, {2}}, {8, {4}},
        {9, {3}},          {10, {4}}, {11, {4}},  {12, {4}}, {13, firstShown}, {15, {4}},
    };
    for (const auto& c : cases) {
        // Puts the list back to document 4, the one unpaid invoice, before each choice. An item
        // that does nothing therefore leaves {4}, as item 15 does: the two saved selections take
        // items 13 and 14.
        module->DoCommand(6121);
        factures.selections.value = c.item;
        ASSERT_TRUE(module->DoCommand(6158));
        EXPECT_EQ(Lines(), c.shown) << "item " << c.item;
    }
}

TEST_F(FacturesCommands, TheCustomersAndColoursPullDowns)
{
    UserTiers supplier;
    supplier.type = kTiersFournisseur;
    const short fournisseur = AddRecord(group->GetTiers(), "Bois SA", &supplier, sizeof supplier);
    UserTiers client;
    client.type = kTiersClient;
    const short dupont = AddRecord(group->GetTiers(), "Dupont", &client, sizeof client);
    const short martin = AddRecord(group->GetTiers(), "Martin", &client, sizeof client);
    // Add returns a reference to the stored header, so the customer can still be filled in before
    // Start loads the list.
    Add(1, Invoice(Day(1, 6, 2024), 10)).client = dupont;
    Add(2, Invoice(Day(2, 6, 2024), 20)).client = martin;
    Add(3, Invoice(Day(3, 6, 2024), 30)).client = fournisseur;
    WindowFactures& factures = Start();
    ORVUserClientsSet clients(dynamic_cast<CPResourceSet_T<UserTiers>&>(group->GetTiers()));
    // The supplier is in the same set of third parties but is not counted, so the pull-down offers
    // Dupont and Martin alone.
    ASSERT_EQ(clients.GetResourcesCount(), 2);
    const short firstCustomer = clients.GetNthResource(1, true);
    // The order of the customers comes from the set, so the expected document is derived from it
    // and not assumed.
    const long firstDocument = firstCustomer == dupont ? 1 : 2;

    module->DoCommand(6121);
    // Item 1 means all customers, 2 is the separator, and 3 and 4 are the two customers. That
    // leaves 0 for no choice and 5 for one past the end, and neither may change the list.
    for (int separator : {2, 0, 5}) {
        factures.clients.value = separator;
        module->DoCommand(6160);
        EXPECT_EQ(Lines(), (std::vector<long>{1, 2, 3})) << "item " << separator << " does nothing";
    }
    factures.clients.value = 3;
    module->DoCommand(6160);
    EXPECT_EQ(Lines(), std::vector<long>{firstDocument}) << "the first customer's documents";
    factures.clients.value = 1;
    module->DoCommand(6160);
    // Document 3 belongs to the supplier, whom the menu does not list, yet it is back once the
    // customer filter is lifted.
    EXPECT_EQ(Lines(), (std::vector<long>{1, 2, 3}));

    // Item 1 gives mode 0. The later items tried here are two below their mode: item 3 gives 5, 4
    // gives 6 and 6 gives 8.
    for (const auto& [item, mode] : {std::pair<int, ColorMode>{4, 6}, {1, 0}, {6, 8}, {3, 5}}) {
        factures.colors.value = item;
        module->DoCommand(6159);
        EXPECT_EQ(module->GetPrefs().colorMode, mode) << "item " << item;
    }
    // Item 3 ran last and left mode 5, so an unchanged 5 shows that an empty choice is ignored.
    factures.colors.value = 0;
    module->DoCommand(6159);
    EXPECT_EQ(module->GetPrefs().colorMode, 5) << "no item chosen";
}

TEST_F(FacturesCommands, TheEnclosuresPullDownRunsTheChosenItem)
{
    Add(1, Invoice(Day(1, 6, 2024), 10));
    WindowFactures& factures = Start();
    // 6150 is one of the commands that need a selection, so a line is selected before the items
    // are tried.
    Select({1});
    // Six values are tried and four commands are expected, in menu order, so two of the values
    // must run nothing.
    for (int item : {0, 1, 2, 3, 4, 5}) {
        factures.enclosures.value = item;
        module->DoCommand(6150);
    }
    EXPECT_EQ(factures.posted,
              (std::vector<std::string>{"set enclosure", "show enclosure", "open enclosure", "remove enclosure"}));
}

TEST_F(FacturesCommands, TheCurrencyPopUpChoosesTheDisplayCurrency)
{
    // Set before Start so that the module finds the preferences from its creation on. The
    // fixture's destructor clears it again.
    gUserPrefs = &group->AsUserDocument();
    Devise euro;
    SetPascal(euro.monnaie, "Euro");
    group->GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);
    Devise dollar;
    SetPascal(dollar.monnaie, "Dollar");
    group->GetDevises().AddResource(2, PStr("USD"), dollar, nullptr);
    WindowFactures& factures = Start();
    factures.devise.value = 2;
    ASSERT_TRUE(module->DoCommand(9200));
    // The code is looked up from the resource name "USD", not from the "Dollar" stored inside the
    // record. Asking the group for it keeps a fixed number out of the test.
    EXPECT_EQ(module->GetDeviseCode(), group->DeviseNameToCode(PStr("USD")));
    EXPECT_EQ(module->GetPrefs().devise, group->DeviseNameToCode(PStr("USD"))) << "kept in the settings";
}

TEST_F(FacturesCommands, FindNextStartsAfterTheSelectionAndACancelledFindChangesNothing)
{
    // Ids, dates and amounts rise together, so invoices 1 to 4 keep their order on the list and
    // "next" is easy to follow.
    for (unsigned int id = 1; id <= 4; ++id)
        Add(id, Invoice(Day(short(id), 6, 2024), 10.0 * id));
    Add(5, Quote(1));
    Start();
    ORVFacturesSelMask invoices;
    invoices.etats[0] = invoices.etats[1] = false;
    // Find selects the first match and does not filter. The quote on row 0 is skipped and invoice
    // 1 is selected, while all five lines stay on the list.
    module->Find(invoices);
    // Rows: the quote (by its own date) first, then the invoices 1 to 4.
    ASSERT_EQ(Lines(), (std::vector<long>{5, 1, 2, 3, 4}));
    EXPECT_EQ(view->Selected(), std::vector<long>{1});
    module->DoCommand(6104);
    EXPECT_EQ(view->Selected(), std::vector<long>{2});
    Select({3});
    // The search goes on from the current selection, not from the last match. That match was 2,
    // but with 3 selected by hand the next one is 4.
    module->DoCommand(6104);
    EXPECT_EQ(view->Selected(), std::vector<long>{4});
    EXPECT_EQ(Beeps(), 0);
    module->DoCommand(6104);
    EXPECT_EQ(view->Selected(), std::vector<long>{4}) << "no invoice after the last: the selection stays";
    EXPECT_EQ(Beeps(), 1);
    Select({});
    module->DoCommand(6104);
    // The count is still 1. A beep means that a search found nothing, and without a selection no
    // search takes place.
    EXPECT_EQ(Beeps(), 1) << "nothing selected: nothing searched";
    Select({4});

    // "Atteindre..." that is not confirmed keeps the list and the selection.
    CommandsNoDialogMaker maker;
    // The maker is a local object, so the previous one is put back straight after the command,
    // before the checks can end the test.
    ORVFacturesSelMaskDialogMaker* previous = ORVSetFacturesSelMaskDialogMaker(&maker);
    module->DoCommand(6103);
    ORVSetFacturesSelMaskDialogMaker(previous);
    EXPECT_EQ(maker.asked, std::vector<bool>{false});
    EXPECT_EQ(view->Selected(), std::vector<long>{4});
    EXPECT_EQ(Lines().size(), 5u);
}

TEST_F(FacturesCommands, SelectAllAndTheSelectionHandedToAnAction)
{
    Add(1, Invoice(Day(20, 3, 2024), 10));
    Add(2, Invoice(Day(21, 3, 2024), 20));
    Add(3, Invoice(Day(10, 6, 2019), 30));
    Start();
    module->SetClassement(1, true, 1, true);
    module->InsertGroups();
    module->DoCommand(16);
    // Command 16 selects the group lines as well, which is why the step below has to separate the
    // documents from them.
    EXPECT_EQ(view->Selected().size(), Lines().size());
    CommandsSelectionAction action(*group);
    module->SelectionToUserAction(action);
    std::vector<std::uint32_t> ids;
    // Entries are numbered from 1. Each one must be tagged as an invoice record, and its value is
    // the document's id.
    for (short n = 1; n <= action.GetDataNbr(); ++n) {
        ORVUserActionData entry;
        EXPECT_EQ(action.GetNthData(n, &entry), kORVUserDataFacture);
        ids.push_back(entry.value);
    }
    std::vector<std::uint32_t> documents;
    for (long id : Lines())
        if (id > 0)
            documents.push_back(std::uint32_t(id));
    EXPECT_EQ(ids, documents) << "document lines only, in line order";
    EXPECT_EQ(ids.size(), 3u);
}

TEST(FacturesMenus, FacturesBeforeTheWindowsMenuAndTheInvoicesEditMenuUntilTakenOut)
{
    MenuBarScope scope;
    // The descriptions have to be in place before any menu is filled, because the menu items are
    // built from them.
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    ASSERT_EQ(MenuIDs(scope.bar), (std::vector<long>{1, 2, 3, 4}));
    long edit = 0;
    ASSERT_TRUE(scope.bar.GetMenuByID(2, &edit));
    scope.bar.SetMenuItems(edit, 130);
    // Taken before Install, so that the end of the test can check that Uninstall restores the same
    // items.
    const std::vector<std::string> plainEdit = ItemsOf(scope.bar, 2);

    ORVUserFacturesMenus menus;
    menus.Install();
    // The second call must change nothing: the bar below holds menu 6100 once, between the menus 2
    // and 3.
    menus.Install();
    EXPECT_EQ(MenuIDs(scope.bar), (std::vector<long>{1, 2, 6100, 3, 4}));
    const std::vector<std::string> factures = ItemsOf(scope.bar, 6100);
    ASSERT_EQ(factures.size(), 15u);
    EXPECT_EQ(factures.front(), "Nouvelle facture…");
    EXPECT_EQ(factures.back(), "Dossier des relances");
    const std::vector<std::string> invoicesEdit = ItemsOf(scope.bar, 2);
    ASSERT_EQ(invoicesEdit.size(), 30u);
    EXPECT_EQ(invoicesEdit[8], "Éditer…");
    EXPECT_EQ(invoicesEdit.back(), "Suivant");
    long ref = 0;
    int item = 0;
    ASSERT_TRUE(scope.bar.GetMenuByID(6100, &ref));
    // Here 6100 is the command of the new-invoice item. The menu just looked up has the same
    // number as its own id, but the two are separate.
    ASSERT_TRUE(scope.bar.FindMenuItem(ref, 6100, &item));
    unsigned long command = 0;
    unsigned char key = 0;
    short modifiers = 0;
    ASSERT_TRUE(scope.menus.GetMenuItem(ref, item, &command, &key, &modifiers));
    EXPECT_EQ(key, 'n');
    // The Command bit, so the shortcut is Command-N.
    EXPECT_EQ(modifiers, 0x100);

    menus.Uninstall();
    // Uninstalling twice must be harmless too: the bar and the Edit menu end up as they were
    // before Install.
    menus.Uninstall();
    EXPECT_EQ(MenuIDs(scope.bar), (std::vector<long>{1, 2, 3, 4}));
    EXPECT_EQ(ItemsOf(scope.bar, 2), plainEdit);
    EXPECT_FALSE(menus.IsInstalled());
}

}  // namespace
