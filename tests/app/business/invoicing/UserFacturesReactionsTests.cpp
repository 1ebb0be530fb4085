// The invoices module following the group's store, its settings and sets:
// the lines and totals of documents added, changed and deleted, the
// toolbar's pull-downs and currency pop-up, and its documents as nodes.

#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVCompteMessages.h"
#include "app/group/lists/ORVUserFacturesSelSet.h"
#include "app/properties/nodes/ORVFactureModelObject.h"
#include "system/MacRoman.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "framework/ui/CPMenu.h"

namespace {

// The module as the invoices display shows it: its toolbar's controls.
class DisplayedFactures : public ORVUserFactures {
public:
    using ORVUserFactures::ORVUserFactures;
    CPMenuControlController* GetDeviseMenuControl() override { return devise; }
    CPMenuControlController* GetNotesPopUpMenuControl() override { return notes; }
    CPMenu* GetSelectionsMenu() override { return selections; }
    CPMenu* GetColorsMenu() override { return colors; }
    CPMenu* GetClientsMenu() override { return clients; }
    // The pointers are borrowed: the test owns the controls and sets the ones it needs before the
    // module uses them. One left null stands for a toolbar without that control.
    CPMenuControlController* devise = nullptr;
    CPMenuControlController* notes = nullptr;
    CPMenu* selections = nullptr;
    CPMenu* colors = nullptr;
    CPMenu* clients = nullptr;
};

// The display currencies announced.
class DeviseMessages : public CPListener {
public:
    // Codes are kept in the order heard, a repeated one twice, so a test can tell one announcement
    // from two. Null data is passed over because the code is read through the pointer during the
    // broadcast.
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message == kORVModuleMessage && code == 1 && data)
            codes.push_back(*static_cast<unsigned int*>(data));
    }
    std::vector<unsigned int> codes;
};

// Titles of a menu's items, "-" for a separator, and the items checked.
std::vector<std::string> MenuTitles(CPMenu& menu)
{
    std::vector<std::string> titles;
    // A menu whose host is not the recording one gives a title no menu here has, so a comparison
    // fails with a readable reason instead of matching an empty list.
    auto* host = dynamic_cast<CPRecordingMenuHost*>(menu.GetMenuHost());
    if (!host)
        return {"(no host)"};
    for (const auto& item : host->Items().items)
        titles.push_back(item.separator ? "-" : MacRomanToUtf8(item.title));
    return titles;
}
std::vector<int> MenuChecks(CPMenu& menu)
{
    std::vector<int> checked;
    auto* host = dynamic_cast<CPRecordingMenuHost*>(menu.GetMenuHost());
    if (!host)
        return {-1};
    const auto& items = host->Items().items;
    // Item numbers count from 1 as the menus do: a mark on the item at index 2 is reported as 3.
    // Separators count as items too.
    for (std::size_t n = 0; n < items.size(); ++n)
        if (items[n].checked)
            checked.push_back(static_cast<int>(n) + 1);
    return checked;
}
std::unique_ptr<CPMenu> FixedMenu(std::initializer_list<const char*> titles)
{
    auto menu = std::make_unique<CPMenu>(false);
    for (const char* title : titles)
        menu->AddItem(PStr(title), true, false, true);
    return menu;
}

// The three invoices are unpaid and dated in the order of their keys, so the list starts as 1, 2,
// 3 with a total of 10 + 20 + 40 = 70. The tests work out their sums from these amounts.
class FacturesReactions : public InvoicingTest {
protected:
    void SetUp() override
    {
        gUserPrefs = &group->AsUserDocument();
        Add(1, Invoice(Day(10, 3, 2024), 10));
        Add(2, Invoice(Day(20, 4, 2024), 20));
        Add(3, Invoice(Day(30, 5, 2024), 40));
    }
    void TearDown() override { gUserPrefs = nullptr; }
    // The main module with its toolbar, started as the window starts it.
    DisplayedFactures& Start()
    {
        // The reference is taken before ownership moves to the fixture. It stays good afterwards,
        // since moving the pointer does not move the module.
        auto made = std::make_unique<DisplayedFactures>(*group, true);
        DisplayedFactures& displayed = *made;
        displayed.selections = selections.get();
        displayed.colors = colors.get();
        displayed.clients = clients.get();
        displayed.devise = &devisePopUp;
        module = std::move(made);
        // The listener and the view are attached before the module starts so that they follow it
        // from its first message. What the start itself broadcasts is then dropped, leaving each
        // test to see only what its own steps cause.
        module->AddListener(&messages, true);
        view = std::make_unique<FacturesListView>(*module);
        module->IUserFactures(nullptr);
        messages.heard.clear();
        return displayed;
    }
    // Only the count, the total with tax and the number unpaid are compared; the total without tax
    // and the balance are asked for but left out.
    struct Totals {
        long count;
        double ttc;
        long unpaid;
        bool operator==(const Totals&) const = default;
    };
    Totals ListTotals() const
    {
        double ht = 0, ttc = 0, balance = 0;
        long unpaid = 0;
        const long count = module->GetListTotal(&ht, &ttc, &unpaid, &balance);
        return {count, ttc, unpaid};
    }
    void Announce(unsigned int code, unsigned int id, Facture* facture, Facture* changed = nullptr)
    {
        // The change lives on the stack, so the pointer is good only while the broadcast runs. An
        // added or deleted document leaves the changed one null; a modification passes the old
        // state first, then the new.
        ORVUserFactureChange change;
        change.number = id;
        change.facture = facture;
        change.newFacture = changed;
        group->BroadcastMessage(kORVUserMessage, code, &change);
    }

    std::unique_ptr<CPMenu> selections = FixedMenu({"Montrer...", "Tout montrer"});
    std::unique_ptr<CPMenu> colors = FixedMenu({"Unie", "Selon dépense/recette", "Selon devis/BL/facture",
                                                "Selon le client", "Selon l'affaire", "Selon l'affectation"});
    std::unique_ptr<CPMenu> clients = FixedMenu({"Nouveau client..."});
    DevisePopUp devisePopUp;
};

TEST_F(FacturesReactions, TheStoreChangesKeepOneLineADocumentAndTheTotalsInStep)
{
    Start();
    ASSERT_EQ(ListTotals(), (Totals{3, 70, 3}));

    // Hidden then shown again: one line, counted once.
    module->Hide(2);
    // Hiding takes the document's own share off: 70 - 20 = 50, and one unpaid fewer.
    EXPECT_EQ(ListTotals(), (Totals{2, 50, 2}));
    module->Show(2);
    EXPECT_EQ(Lines(), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(ListTotals(), (Totals{3, 70, 3}));

    // Added while shown: no second line, the totals stay, its line selected.
    messages.heard.clear();
    // Document 1 is already listed, so adding its amount again would give 80 and a fourth line.
    // The totals must stay at 70 while the line is still selected and the message sent.
    Announce(kORVUserFactureAdded, 1, &group->invoices[1]);
    EXPECT_EQ(Lines(), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(ListTotals(), (Totals{3, 70, 3}));
    EXPECT_EQ(view->Selected(), std::vector<long>{0});
    EXPECT_EQ(messages.heard, std::vector<std::string>{"UMOD 3"});

    // Changed while hidden: it comes in at its new place with its new sums.
    module->Hide(3);
    // The old state is a copy, while the new one is the stored document itself. Changing the store
    // first and announcing both afterwards gives the module the two sets of sums to compare.
    Facture before = group->invoices[3];
    Facture& after = group->invoices[3];
    after.header.date = Day(1, 1, 2024);
    after.header.total_ttc = after.header.solde = 45;
    messages.heard.clear();
    Announce(kORVUserFactureModified, 3, &before, &after);
    // The first of January comes before the tenth of March, so document 3 moves from last to
    // first. With its new amount the total is 10 + 20 + 45 = 75.
    EXPECT_EQ(Lines(), (std::vector<long>{3, 1, 2}));
    EXPECT_EQ(ListTotals(), (Totals{3, 75, 3}));
    EXPECT_EQ(view->Selected(), std::vector<long>{0});
    EXPECT_EQ(messages.heard, std::vector<std::string>{"UMOD 4"});
    // Changed while shown: its old sums go, the new ones come.
    Facture paid = after;
    // Only the paid mark differs, so the total goes 75 - 45 + 45 = 75 while the unpaid count falls
    // from 3 to 2.
    paid.header.soldee = true;
    Announce(kORVUserFactureModified, 3, &after, &paid);
    EXPECT_EQ(ListTotals(), (Totals{3, 75, 2}));

    // Deleted while hidden: the totals stay, the deletion is still told.
    module->Hide(1);
    // With document 1 hidden the list holds 20 + 45 = 65, one of the two unpaid. Deleting the
    // hidden one must not take its 10 off a second time.
    const Totals shown = ListTotals();
    messages.heard.clear();
    Announce(kORVUserFactureDeleted, 1, &group->invoices[1]);
    EXPECT_EQ(ListTotals(), shown);
    EXPECT_EQ(messages.heard, std::vector<std::string>{"UMOD 5"});
    Announce(kORVUserFactureDeleted, 2, &group->invoices[2]);
    EXPECT_EQ(Lines(), std::vector<long>{3});
    // Deleting the shown document 2 leaves 65 - 20 = 45, all of it paid.
    EXPECT_EQ(ListTotals(), (Totals{1, 45, 0}));
}

TEST_F(FacturesReactions, ThePullDownsFollowTheSavedSelectionsTheCustomersAndTheColourMode)
{
    // The supplier is in the store before the start, yet the customers' menu must leave it out:
    // only records of the customer type are listed.
    UserTiers supplier;
    supplier.type = kTiersFournisseur;
    AddRecord(group->GetTiers(), "Martin", &supplier, sizeof supplier);
    DisplayedFactures& displayed = Start();
    EXPECT_EQ(MenuTitles(*selections), (std::vector<std::string>{"Montrer...", "Tout montrer"}));
    EXPECT_EQ(MenuTitles(*clients), std::vector<std::string>{"Nouveau client..."});

    auto& saved = dynamic_cast<ORVUserFacturesSelSet&>(group->GetFacSelections());
    // This comes after the start, so the menu can only learn of it through the store's
    // announcement. The first saved selection also brings the separator.
    saved.AddResource(128, PStr("Grosses factures"), ORVFacturesSelMask(), nullptr);
    EXPECT_EQ(MenuTitles(*selections),
              (std::vector<std::string>{"Montrer...", "Tout montrer", "-", "Grosses factures"}));
    UserTiers client;
    client.type = kTiersClient;
    AddRecord(group->GetTiers(), "Dupont", &client, sizeof client);
    EXPECT_EQ(MenuTitles(*clients), (std::vector<std::string>{"Nouveau client...", "-", "Dupont"}));

    // Modes 3, 5 and 8 check the item two below their number, and 0 falls back on the first. It
    // comes after 8 so that the check has to move from item 6, and the single-item result shows
    // the former mark gone.
    for (const auto& [mode, item] : {std::pair<ColorMode, int>{5, 3}, {3, 1}, {8, 6}, {0, 1}}) {
        displayed.SetListDisplay(mode);
        EXPECT_EQ(MenuChecks(*colors), std::vector<int>{item}) << "colour mode " << int(mode);
    }
}

TEST_F(FacturesReactions, TheDisplayCurrencyIsAlwaysAnnouncedAndAnUnknownOneKeepsThePopUpsPlace)
{
    Devise euro;
    SetPascal(euro.monnaie, "Euro");
    group->GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);
    Devise dollar;
    SetPascal(dollar.monnaie, "Dollar");
    group->GetDevises().AddResource(2, PStr("USD"), dollar, nullptr);
    DisplayedFactures& displayed = Start();
    // The code is asked from the group by name because the resource number, 2, gives only the
    // pop-up's place and not the currency's code.
    const DeviseCode usd = group->DeviseNameToCode(PStr("USD"));

    displayed.SetDeviseCode(usd);
    EXPECT_EQ(displayed.GetDeviseCode(), usd);
    EXPECT_EQ(devisePopUp.value, 2);
    EXPECT_EQ(devisePopUp.title, "Dollar");
    EXPECT_EQ(displayed.GetMenuDevise(), usd);
    // The listener joins after the first change, so it hears only the second, which sets the code
    // already held. It is a local and must leave before it goes out of scope, since the module
    // outlives it.
    DeviseMessages announced;
    displayed.AddListener(&announced, true);
    displayed.SetDeviseCode(usd);
    EXPECT_EQ(announced.codes, std::vector<unsigned int>{usd}) << "the code it holds is announced again";
    displayed.RemoveListener(&announced);

    // The group names an unknown code as its reference currency.
    displayed.SetMenuDevise('XXX ');
    // No item matches the code, so the place stays at the dollar's while the title turns to the
    // reference currency: value and title may differ here.
    EXPECT_EQ(devisePopUp.value, 2);
    EXPECT_EQ(devisePopUp.title, "Euro");

    DevisePopUp notes;
    displayed.notes = &notes;
    notes.value = 3;
    // The notes action is the value of its pop-up. No enclosures pop-up is supplied, and its
    // action is then 0.
    EXPECT_EQ(displayed.GetNotesPopUpAction(), 3);
    EXPECT_EQ(displayed.GetEnclosuresPopUpAction(), 0);
}

TEST_F(FacturesReactions, AnySettingsAnnouncementReplacesTheModulesSettingsAndAccountsHoldTheLines)
{
    Start();
    ORVUserFacturesPrefs other = module->GetPrefs();
    other.colorMode = 7;
    other.classement1 = 5;
    // The sender is neither the group nor an account: the module goes by the message and its code,
    // whoever broadcasts them.
    CPBroadcaster stranger;
    stranger.AddListener(module.get(), true);
    stranger.BroadcastMessage(kORVUserMessage, kORVUserFacturesPrefsChanged, &other);
    EXPECT_EQ(module->GetPrefs().colorMode, 7);
    EXPECT_EQ(module->GetPrefs().classement1, 5);

    // An account's bulk change holds the lines' broadcasts until it ends;
    // an end it did not begin releases nothing.
    stranger.BroadcastMessage(kORVCompteMessage, kORVCompteLoadStarts, nullptr);
    EXPECT_TRUE(module->GetLines().IsLoading());
    stranger.BroadcastMessage(kORVCompteMessage, kORVCompteLoadEnds, nullptr);
    EXPECT_FALSE(module->GetLines().IsLoading());
    {
        // This hold belongs to the scope and not to an account's start, so the announced end finds
        // nothing of its own to release and the lines stay held.
        CPStackArrayLoad rebuilding(module->GetLines());
        stranger.BroadcastMessage(kORVCompteMessage, kORVCompteLoadEnds, nullptr);
        EXPECT_TRUE(module->GetLines().IsLoading());
    }
}

TEST_F(FacturesReactions, TheDocumentsShownAreTheModulesNodesInListOrder)
{
    Start();
    // The list is now documents 1 and 3, so position 2 must give document 3: positions count the
    // lines shown, not the keys.
    module->Hide(2);
    CPModelObject* node = nullptr;
    ASSERT_TRUE(module->GetSubModelByAbsolutePosition(kORVFactureType, 2, &node));
    // The node is handed over to the caller, who must delete it.
    std::unique_ptr<CPModelObject> owned(node);
    unsigned int id = 0;
    ASSERT_TRUE(owned->GetObjectID(&id));
    EXPECT_EQ(id, 3u);
    // Positions run from 1 to the number of lines, here 2. Both sides of that range are refused
    // and the pointer is left null.
    for (unsigned int position : {0u, 3u}) {
        CPModelObject* none = nullptr;
        EXPECT_FALSE(module->GetSubModelByAbsolutePosition(kORVFactureType, position, &none)) << position;
        EXPECT_EQ(none, nullptr);
    }
    EXPECT_EQ(module->GetModuleType(), static_cast<unsigned int>('eFac'));
}

}  // namespace
