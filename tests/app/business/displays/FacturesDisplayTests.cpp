// The invoices display in a main window of recording hosts, over a group in
// memory holding a few documents and the group totals engine that keeps
// the list between visits: its strip as the web shop asks for it, the
// controls the module reads, its menus, and the list it shows for a filter
// left in the window, with the Option key, and from a saved state that can
// or cannot be restored.

#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeFacturesDisplay.h"
#include "app/business/invoicing/ORVUserFacturesView.h"
#include "app/business/invoicing/ORVUserFacturesViews.h"
#include "app/group/analyses/ORVUserTotauxEngine.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "system/SystemFeedback.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The store walked in number order, deleted documents skipped.
class FacturesDisplayGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    using MemoryGroup::GetFacture;

    // Falls back to the base's totals until the fixture sets the engine, which can't be built
    // before the group it works on.
    ORVUserTotaux* GetTotaux() const override { return engine ? engine : MemoryGroup::GetTotaux(); }
    unsigned GetNbOfFactures() const override { return static_cast<unsigned>(invoices.size()); }
    // Restarts the walk. There is one cursor for the whole group, so a second walk started inside
    // a first one would move both.
    bool GetFirstFacture(FactureHeader* out, unsigned* number) override
    {
        mAt = invoices.begin();
        return Next(out, number);
    }
    bool GetNextFacture(FactureHeader* out, unsigned* number) override { return Next(out, number); }
    // Looks a number up directly, without moving the cursor of a walk in progress. When the number
    // is unknown, *out is left as it was.
    bool GetFacture(unsigned int number, FactureHeader* out) override
    {
        const auto found = invoices.find(number);
        if (found == invoices.end())
            return false;
        *out = found->second.header;
        return true;
    }

    // Not owned: the fixture holds the engine and sets this once the engine is initialised.
    ORVUserTotaux* engine = nullptr;

private:
    // Hands out the document under the cursor, then steps past it. At the end, or with an empty
    // store, it returns false and leaves both outputs untouched.
    bool Next(FactureHeader* out, unsigned* number)
    {
        if (mAt == invoices.end())
            return false;
        *out = mAt->second.header;
        *number = mAt->first;
        // The cursor now stands on the next document to give. Adding documents to the map leaves
        // it valid; erasing the one it stands on would not.
        ++mAt;
        return true;
    }
    // Starting at the end makes a GetNextFacture without a GetFirstFacture return false. The map
    // belongs to the base class, so it exists before this runs.
    std::map<unsigned int, Facture>::iterator mAt = invoices.end();
};

// The modifier keys the test holds.
class FacturesHeldKeys : public SystemFeedback {
public:
    void AlertSound() override {}
    unsigned short KeyModifiers() override { return keys; }
    // Set by a test just around the showing that should see the key held; 0 means no key.
    unsigned short keys = 0;
};

// The display as the program makes it, noting which of the module's ways
// of filling the list its states take.
class NotingFacturesDisplay : public ORVMainWindowGroupeFacturesDisplay {
public:
    // The log is kept by reference and belongs to the fixture, so it must outlive the display.
    NotingFacturesDisplay(const ORVDisplayMakeArgs& args, ORVUserPreferences& group, std::vector<std::string>& log)
        : ORVMainWindowGroupeFacturesDisplay(&args.window, args.documentID, args.displayID, args.container, group),
          mLog(log)
    {
    }
    // Noted before the real work, which still runs, so the list is filled as in the program.
    void ShowAll() override
    {
        mLog.push_back("all");
        ORVMainWindowGroupeFacturesDisplay::ShowAll();
    }
    bool RestoreListContent() override
    {
        // Restored first and noted after, because the entry depends on the outcome. A failed
        // restore followed by a full list reads "not restored", "all".
        const bool restored = ORVMainWindowGroupeFacturesDisplay::RestoreListContent();
        mLog.push_back(restored ? "restored" : "not restored");
        return restored;
    }
    void ShowDetail(EtatFacture etat, bool fromDevis, bool unpaid, bool overdue, short article, short client,
                    bool byMonth, unsigned short firstYear, unsigned short firstMonth, unsigned short lastYear,
                    unsigned short lastMonth) override
    {
        std::string noted = "detail";
        // Values are noted in parameter order, flags as 0 or 1. Unpaid invoices of March 2024 give
        // "detail 3 0 1 0 0 0 0 2024 3 0 0": the state, three flags, article, client, the by-month
        // flag, then the two year and month pairs.
        for (long value : {long(etat), long(fromDevis), long(unpaid), long(overdue), long(article), long(client),
                           long(byMonth), long(firstYear), long(firstMonth), long(lastYear), long(lastMonth)})
            noted += " " + std::to_string(value);
        mLog.push_back(noted);
        ORVMainWindowGroupeFacturesDisplay::ShowDetail(etat, fromDevis, unpaid, overdue, article, client, byMonth,
                                                       firstYear, firstMonth, lastYear, lastMonth);
    }

private:
    std::vector<std::string>& mLog;
};

// Fixture that puts its own group and totals engine in place of the base's group. SetUp registers
// the displays but opens no window, so that a test can first change the shop's settings or call
// Noting(), then call Open().
class FacturesDisplay : public GroupeWindowFixture {
protected:
    void SetUp() override
    {
        GroupeWindowFixture::SetUp();
        // The base's group is destroyed before another is built over the same storage.
        group.reset();
        auto made = std::make_unique<FacturesDisplayGroup>(storage);
        // Keeps the derived type at hand, since group owns the object through its base type.
        invoices = made.get();
        group = std::move(made);
        // Over the fixture's storage: its euro stays.
        gUserPrefs = &group->AsUserDocument();
        // Order matters: the engine needs the group, and the group is given the engine only after
        // IUserTotaux() has run. Until then GetTotaux() answers with the base's totals.
        engine = std::make_unique<ORVUserTotauxEngine>(*group);
        engine->IUserTotaux();
        invoices->engine = engine.get();
        auto keys = std::make_unique<FacturesHeldKeys>();
        // Ownership passes to the installed feedback on the next line; this pointer stays good
        // until TearDown puts the previous one back.
        held = keys.get();
        previousFeedback = InstallSystemFeedback(std::move(keys));
        ORVInstallApplicationStringTable();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // Invoices 1 to 8 (the odd ones settled), then quotes: more lines
        // than the list shows at once.
        for (unsigned int number = 1; number <= kDocuments; ++number) {
            // Indexing the map creates the document. Days run from 1 to 28, so each date is valid:
            // number 2 is dated 3 March 2024 for 200, number 28 falls on the 1st.
            Facture& facture = group->invoices[number];
            FactureHeader& header = facture.header;
            header.header.dataID = number;
            header.etat = number <= 8 ? kEtatFacture : kEtatDevis;
            header.date = header.date_devis = header.echeance = CPGetDate(static_cast<short>(1 + number % 28), 3, 2024);
            header.total_ht = header.total_ttc = header.solde = 100.0 * number;
            // Settled documents keep a balance equal to their total, so the lists of 2, 4, 6 and 8
            // expected below rest on this flag and not on the balance.
            header.soldee = number % 2 == 1;
        }
        RecordDisplays(1, 1003);
        ORVRegisterGroupeItem(registry);
        ORVRegisterBusinessSegmentBars(registry);
        ORVRegisterBusinessDisplays(registry);
    }
    void TearDown() override
    {
        // The window closes while the engine and the test's keys still exist, as its displays may
        // use both.
        GroupeWindowFixture::TearDown();
        engine.reset();
        InstallSystemFeedback(std::move(previousFeedback));
    }
    // The program's maker, or the noting display in its place.
    void Noting()
    {
        // Takes over both ids from the maker registered in SetUp, so it must be called before the
        // display is first shown.
        registry.RegisterDisplays(3011, 3012, [this](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
            return new NotingFacturesDisplay(args, *group, log);
        });
    }
    void Open()
    {
        OpenWindow();
        ShowGroup();
    }
    ORVMainWindowGroupeFacturesDisplay* Show(short displayID = 3012)
    {
        // Emptied before the switch, so that the log holds what this showing did and nothing from
        // earlier calls on the module.
        log.clear();
        window->SelectDisplay(displayID, false);
        return dynamic_cast<ORVMainWindowGroupeFacturesDisplay*>(window->GetCurrentDisplay());
    }
    // The display left and deleted, as at the window's next idle tick.
    void Leave()
    {
        window->SelectDisplay(1001, false);
        // The switch alone doesn't delete the display; the tick does. After it, pointers returned
        // by Show() are dead.
        Tick(*window);
    }
    // The document numbers listed.
    std::vector<long> Listed(ORVMainWindowGroupeFacturesDisplay& display)
    {
        std::vector<long> numbers;
        for (unsigned int n = 1; n <= display.GetLines().GetNumItems(); ++n) {
            FacturesDataItem item;
            display.GetLines().GetArrayItem(n, &item);
            numbers.push_back(long(item.facture));
        }
        // Sorted by number, so that the expected lists don't depend on the order in which the
        // display sorts its lines.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    static std::vector<long> Selection(ORVMainWindowGroupeFacturesDisplay& display)
    {
        std::vector<long> rows;
        display.GetList()->GetSelection(rows);
        return rows;
    }
    CPControl* Control(ORVMainWindowGroupeFacturesDisplay& display, unsigned int paneID)
    {
        CPViewToolbarView& strip = *display.GetToolbar();
        for (unsigned int n = 1; n <= strip.GetNbOfItems(); ++n) {
            CPViewToolbarViewItem item;
            strip.GetItem(n, &item);
            // Reset for each item, so that one without an id can't match through the id of the
            // item before it.
            unsigned int id = 0;
            strip.GetSubPaneID(*item.control, &id);
            if (id == paneID)
                return item.control;
        }
        return nullptr;
    }

    static constexpr unsigned int kDocuments = 80;
    MenuBarScope menus;
    FacturesDisplayGroup* invoices = nullptr;
    std::unique_ptr<ORVUserTotauxEngine> engine;
    FacturesHeldKeys* held = nullptr;
    std::unique_ptr<SystemFeedback> previousFeedback;
    std::vector<std::string> log;
};

TEST_F(FacturesDisplay, TheStripHasTheWebShopsImportOnlyWhenTheShopMakesTheInvoices)
{
    // Neither setting is enough alone: the import control, "10", is expected only when both are
    // on.
    const struct {
        bool link, factures, import;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.link) + " " + std::to_string(c.factures));
        SetShop(c.link, c.factures);
        // The window opens once, after the first case's settings. Later cases change the shop
        // under an open window, and the strip follows because the display is left and made again.
        if (!window)
            Open();
        auto* display = Show();
        ASSERT_NE(display, nullptr);
        std::vector<std::string> expected{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
        if (c.import)
            expected.push_back("10");
        for (const char* right : {"|", "11", "12"})
            expected.push_back(right);
        EXPECT_EQ(StripIDs(*display->GetToolbar()), expected);
        // The currency pop-up is the rightmost control.
        short devises = 0, columns = 0, v = 0;
        Control(*display, 11)->GetPosition(&devises, &v);
        Control(*display, 12)->GetPosition(&columns, &v);
        // 11 comes before 12 in the strip, yet stands farther right: the items after the "|" are
        // laid out from the right edge inwards.
        EXPECT_GT(devises, columns);
        Leave();
    }
}

TEST_F(FacturesDisplay, TheModuleReadsTheStripsControlsAndTheirMenus)
{
    Open();
    auto* display = Show();
    ASSERT_NE(display, nullptr);
    // The strip has no control for new documents or for actions, and the module is told so with
    // null.
    EXPECT_EQ(display->GetNewDocumentMenuControl(), nullptr);
    EXPECT_EQ(display->GetNewDocumentMenu(), nullptr);
    EXPECT_EQ(display->GetActionsMenuControl(), nullptr);
    const struct {
        unsigned int pane;
        CPMenuControlController* control;
        CPMenu* menu;
    } hosts[] = {{2, display->GetSelectionsMenuControl(), display->GetSelectionsMenu()},
                 {3, display->GetClientsMenuControl(), display->GetClientsMenu()},
                 {4, display->GetColorsMenuControl(), display->GetColorsMenu()},
                 {7, display->GetNotesPopUpMenuControl(), display->GetNotesPopUpMenu()},
                 {8, display->GetEnclosuresPopUpMenuControl(), display->GetEnclosuresPopUpMenu()},
                 {11, display->GetDeviseMenuControl(), display->GetDeviseMenu()}};
    for (const auto& host : hosts) {
        SCOPED_TRACE(host.pane);
        auto* button = dynamic_cast<CPMenuButton*>(Control(*display, host.pane));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(host.control, nullptr);
        // The controller and the button are separate objects, so they are matched through the
        // platform control they both stand for.
        EXPECT_EQ(host.control->GetPlatformControl(), button->GetPlatformMenuControl());
        EXPECT_EQ(host.menu, button->GetMenu());
    }
    // The list below the strip, its totals in the window's bottom band.
    ASSERT_NE(display->GetStatusView(), nullptr);
    EXPECT_EQ(display->GetStatusView()->GetParent(), window->GetBottomView());
    // Started at -1, so that a position left unset can't pass for the expected 0.
    short h = -1, v = -1;
    display->GetList()->GetPosition(&h, &v);
    EXPECT_EQ(v, 34);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(display->GetListView(), display->GetList());
}

TEST_F(FacturesDisplay, ItsMenusAreTheInvoicesEditItemsAndFacturesAfterGroupeAndGoWithIt)
{
    Open();
    ASSERT_NE(Show(), nullptr);
    std::vector<long> ids = MenuIDs(menus.bar);
    // After "Groupe", "Activité" and "Comptabilité".
    const auto groupe = std::find(ids.begin(), ids.end(), 1103);
    ASSERT_NE(groupe, ids.end());
    // Guards the two reads that follow: both menus after "Groupe" must exist before they are
    // dereferenced.
    ASSERT_LT(groupe + 2, ids.end());
    EXPECT_EQ(*(groupe + 1), 6100);
    EXPECT_EQ(*(groupe + 2), 3);
    const std::vector<std::string> edit = ItemsOf(menus.bar, 2);
    // An assertion that stops the test, because edit[8] below would read out of bounds in a
    // shorter menu.
    ASSERT_EQ(edit.size(), 30u);
    EXPECT_EQ(edit.front(), "Annuler");
    EXPECT_EQ(edit[8], "Éditer…");
    EXPECT_EQ(edit.back(), "Suivant");
    const std::vector<std::string> factures = ItemsOf(menus.bar, 6100);
    ASSERT_EQ(factures.size(), 15u);
    EXPECT_EQ(factures.front(), "Nouvelle facture…");
    EXPECT_EQ(factures.back(), "Dossier des relances");

    Leave();
    ids = MenuIDs(menus.bar);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 6100), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1000), 0);
    EXPECT_EQ(ItemsOf(menus.bar, 2).size(), 7u) << "the plain edit items";
}

TEST_F(FacturesDisplay, AFilterLeftInTheWindowIsShownOnceThenTheSavedListComesBack)
{
    Noting();
    Open();
    // Unpaid invoices of March 2024, asked by another display.
    window->SetFacturesDetail(kEtatFacture, false, true, false, 0, 0, false, 2024, 3, 0, 0);
    auto* display = Show();
    ASSERT_NE(display, nullptr);
    // A single entry: with a filter waiting, neither the saved list nor the full one is tried
    // first.
    EXPECT_EQ(log, (std::vector<std::string>{"detail 3 0 1 0 0 0 0 2024 3 0 0"}));
    // Of invoices 1 to 8, all dated March 2024, the odd ones are settled, which leaves these four.
    // The quotes are out by their state.
    EXPECT_EQ(Listed(*display), (std::vector<long>{2, 4, 6, 8}));
    EtatFacture etat = 0;
    bool flags[4] = {};
    short ids[2] = {};
    unsigned short values[4] = {};
    // The variables are there just to receive values; what counts is the false result, which means
    // that no filter is waiting any more.
    EXPECT_FALSE(window->GetFacturesDetail(&etat, &flags[0], &flags[1], &flags[2], &ids[0], &ids[1], &flags[3],
                                           &values[0], &values[1], &values[2], &values[3]))
        << "taken by the display";

    // A later visit: the list as it was left.
    Leave();
    display = Show();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"restored"}));
    EXPECT_EQ(Listed(*display), (std::vector<long>{2, 4, 6, 8}));

    // A filter left while a state is saved: the filter alone, every value
    // as given.
    Leave();
    window->SetFacturesDetail(kEtatDevis, true, false, true, 7, 9, true, 2024, 2, 2024, 5);
    display = Show();
    ASSERT_NE(display, nullptr);
    // No "restored" before it although a state was saved. Article 7 and client 9 differ, as do
    // months 2 and 5, so swapped arguments would show here.
    EXPECT_EQ(log, (std::vector<std::string>{"detail 1 1 0 1 7 9 1 2024 2 2024 5"}));
}

// The overdue flag is set and the unpaid one is not, yet the settled invoices are still left out:
// 2, 4, 6 and 8 remain.
TEST_F(FacturesDisplay, AnotherDisplaysRequestForTheNextIdleTimeShowsTheFilteredInvoices)
{
    Open();
    // As the dashboard or a sales table asks: the filter, then 3012 at the
    // window's next idle time.
    window->SetFacturesDetail(kEtatFacture, false, false, true, 0, 0, false, 0, 0, 0, 0);
    // This just records the request. The filter waits in the window until the next line makes the
    // display, which then takes it.
    window->SetNextDocumentAndDisplay(0, 3012, false);
    window->RunNextDocumentAndDisplay();
    auto* display = dynamic_cast<ORVMainWindowGroupeFacturesDisplay*>(window->GetCurrentDisplay());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(window->GetDisplayID(), 3012);
    // The unpaid invoices, due in March 2024.
    EXPECT_EQ(Listed(*display), (std::vector<long>{2, 4, 6, 8}));
}

TEST_F(FacturesDisplay, TheFirstShowingGivesTheSavedListOrEveryDocumentWithTheOptionKeyAndEndsAtTheBottom)
{
    Noting();
    Open();
    // Nothing saved yet: every document.
    auto* display = Show();
    ASSERT_NE(display, nullptr);
    // With no filter waiting, the saved list is tried first, and its failure leads to the full
    // one.
    EXPECT_EQ(log, (std::vector<std::string>{"not restored", "all"}));
    EXPECT_EQ(Listed(*display).size(), kDocuments);
    EXPECT_GT(display->GetList()->GetScrollPosition(), 0);
    EXPECT_EQ(display->GetList()->GetLastVisibleLine(), long(kDocuments)) << "the list's end";

    // The section's own id has a state of its own: shown first, with the
    // saved list on offer and the Option key held, every document.
    display->ShowDetail(kEtatFacture, false, false, false, 0, 0, false, 0, 0, 0, 0);
    // Held just for this showing, since the modifiers are read while the display is being filled.
    // Released at once, so that later showings aren't affected.
    held->keys = kModifierOption;
    display = Show(3011);
    held->keys = 0;
    ASSERT_NE(display, nullptr);
    // With the key held, restoring isn't even attempted. The ShowDetail entry made earlier is gone
    // because Show() empties the log.
    EXPECT_EQ(log, (std::vector<std::string>{"all"}));
    EXPECT_EQ(Listed(*display).size(), kDocuments);

    // Without the key, the saved list.
    display->ShowDetail(kEtatFacture, true, false, false, 0, 0, false, 0, 0, 0, 0);
    // The second filter replaces the first, so the list to be saved is the unpaid invoices.
    display->ShowDetail(kEtatFacture, false, true, false, 0, 0, false, 0, 0, 0, 0);
    Leave();
    // Makes the window forget its states for this group. What comes back next is therefore the
    // list kept with the group, not one held by the window.
    window->RemoveDisplayStates(reinterpret_cast<long>(&group->AsUserDocument()));
    display = Show(3011);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"restored"}));
    EXPECT_EQ(Listed(*display), (std::vector<long>{2, 4, 6, 8}));
}

TEST_F(FacturesDisplay, ASavedStateGivesItsPlaceAndSelectionOrEveryDocumentAtItsPlaceWhenTheListIsGone)
{
    Noting();
    Open();
    auto* display = Show();
    ASSERT_NE(display, nullptr);
    display->GetList()->SetSelection({2, 3});
    display->GetList()->ScrollTo(20);
    const long scroll = display->GetList()->GetScrollPosition();
    // Stops here if the list could not scroll that far, as the comparisons below would then prove
    // nothing.
    ASSERT_EQ(scroll, 20);

    // Restorable: the place and the selection.
    Leave();
    display = Show();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"restored"}));
    EXPECT_EQ(Selection(*display), (std::vector<long>{2, 3}));
    EXPECT_EQ(display->GetList()->GetScrollPosition(), scroll);

    // The saved list gone from the group and its totals: every document at
    // the place, nothing selected.
    Leave();
    // The list is kept in two places, this resource and the engine's preloaded array. Both must
    // go, or the restore would still succeed from the other; asking the engine for its array takes
    // it away from there.
    group->GetPreferences().RemoveResource(kORVFacturesListContentPref);
    CPArray_T<FacturesDataItem>* taken = nullptr;
    engine->GetPreloadFacturesArray(&taken);
    display = Show();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"not restored", "all"}));
    EXPECT_TRUE(Selection(*display).empty());
    // Still 20, not the bottom as on a first showing: the saved place outlives the saved list,
    // while the selection does not.
    EXPECT_EQ(display->GetList()->GetScrollPosition(), scroll);
    EXPECT_EQ(Listed(*display).size(), kDocuments);
}

TEST_F(FacturesDisplay, TheToolbarsInvoicesCommandShowsItAndTheModuleIsTheGroupsWhileShown)
{
    Open();
    // The command switches the window directly, with no idle time to run in between.
    EXPECT_TRUE(ORVMainWindowGroupeDisplay::sDoCommand(window, 2023));
    auto* display = dynamic_cast<ORVMainWindowGroupeFacturesDisplay*>(window->GetCurrentDisplay());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(window->GetDisplayID(), 3012);
    // The display is converted to its module base before comparing, since that is the pointer type
    // the group holds.
    EXPECT_EQ(group->GetUserFactures(), static_cast<ORVUserModule*>(display));
    bool enabled = false, marked = false;
    EXPECT_TRUE(display->GetCommandState(kORVUserShowFacturesCommand, &enabled, &marked));
    EXPECT_TRUE(enabled && marked);
    // The tick inside Leave() matters here: the group lets go of the module when the display is
    // deleted.
    Leave();
    EXPECT_EQ(group->GetUserFactures(), nullptr) << "gone with the display";
}

}  // namespace
