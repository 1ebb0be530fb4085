// The micro-entrepreneur's pages in a main window of recording hosts (no
// network): the summary in the lower pane of the accounts list, whose link
// selects the declaration at the next idle tick; the declaration's toolbar
// by activity, its address field following the page, the page kept across
// displays, its menus, and the accounts list's commands left to it while
// the summary is below.

#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/business/displays/ORVMainWindowSyntheseDisplays.h"
#include "app/business/microenterprise/ORVUserSyntheseView.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Uses the real group and business displays. The summary's factory is global, so the fixture saves
// the one in place, installs the real one and puts the saved one back at the end.
class SyntheseDisplays : public GroupeWindowFixture {
protected:
    void SetUp() override
    {
        GroupeWindowFixture::SetUp();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // The previous factory is taken before the install; the other way round, TearDown would
        // put back the one installed here.
        mPreviousFactory = ORVSetGroupeSyntheseFactory({});
        ORVInstallGroupeSyntheseFactory();
        // The recorded range stops at 1000, so 1001, the accounts list, is the real display.
        RecordDisplays(1, 1000);
        ORVRegisterGroupeDisplays(registry);
        ORVRegisterGroupeItem(registry);
        ORVRegisterBusinessDisplays(registry);
    }
    void TearDown() override
    {
        // The fixture comes down first, while the factory it ran with is still set.
        GroupeWindowFixture::TearDown();
        ORVSetGroupeSyntheseFactory(std::move(mPreviousFactory));
    }
    void SetActivites(long commerciale, long bic, long bnc, long liberale)
    {
        ORVUserAutoEntActivitePrefs settings;
        // Read first, so the fields this helper does not name keep their stored values when the
        // record is written back.
        group->GetPrefs(&settings);
        settings.dateCreation = CPGetDate(1, 1, 2020);
        settings.activiteCommerciale = commerciale;
        settings.prestationServicesBIC = bic;
        settings.prestationServicesBNC = bnc;
        settings.activiteLiberale = liberale;
        group->SetPrefs(static_cast<const ORVUserAutoEntActivitePrefs&>(settings));
    }
    ORVMainWindowDeclarationWebDisplay* Declaration()
    {
        return dynamic_cast<ORVMainWindowDeclarationWebDisplay*>(window->GetCurrentDisplay());
    }
    ORVMainWindowDeclarationWebDisplay* ShowDeclaration()
    {
        window->SelectDisplay(ORVMainWindowDeclarationWebDisplay::kDisplayID, false);
        return Declaration();
    }
    static CPRecordingWebViewHost* PageHost(ORVMainWindowDeclarationWebDisplay& display)
    {
        // Null when there is no web view yet or when its host is not the recording one.
        return display.GetWebView() ? dynamic_cast<CPRecordingWebViewHost*>(display.GetWebView()->GetWebViewHost())
                                    : nullptr;
    }
    // "<pane id>:<title>" of the strip's controls in the order they were
    // added; the title only for the text buttons.
    static std::vector<std::string> Items(CPViewToolbarView& strip)
    {
        std::vector<std::string> items;
        for (unsigned int n = 1; n <= strip.GetNbOfItems(); ++n) {
            CPViewToolbarViewItem item;
            strip.GetItem(n, &item);
            unsigned int id = 0;
            strip.GetSubPaneID(*item.control, &id);
            std::string shown = std::to_string(id);
            // Ids 5 to 8 take their title, as in "5:SIRET". Id 8 can appear several times in a
            // strip, for "Ventes", "Presta." and "Opérat.", so the number alone would not tell
            // them apart.
            if (id >= 5 && id <= 8) {
                unsigned char title[256] = {0};
                shown += ":" + CPPStringToUtf8(item.control->GetTitle(title));
            }
            items.push_back(shown);
        }
        return items;
    }
    static bool Enabled(ORVMainWindowDisplay& display, unsigned long command)
    {
        bool enabled = false;
        bool marked = false;
        return display.GetCommandState(command, &enabled, &marked) && enabled;
    }
    long Count(long menu)
    {
        const std::vector<long> ids = MenuIDs(menus.bar);
        return std::count(ids.begin(), ids.end(), menu);
    }

    MenuBarScope menus;

private:
    ORVGroupeSyntheseFactory mPreviousFactory;
};

TEST_F(SyntheseDisplays, TheAccountsListShowsTheSummaryBelowWhoseLinkSelectsTheDeclarationAtTheNextTick)
{
    SetActivites(1, 0, 0, 0);
    OpenWindow();
    ShowGroup();
    auto* comptes = dynamic_cast<ORVMainWindowGroupeComptesDisplay*>(window->GetCurrentDisplay());
    ASSERT_NE(comptes, nullptr);
    auto* synthese = dynamic_cast<ORVMainWindowSyntheseDisplay*>(comptes->GetSubDisplay());
    ASSERT_NE(synthese, nullptr);
    ORVUserSyntheseView* view = synthese->GetSyntheseView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(synthese->GetView(), view);
    unsigned int id = 0;
    auto* parent = dynamic_cast<CPPane*>(view->GetParent());
    ASSERT_NE(parent, nullptr);
    parent->GetSubPaneID(*view, &id);
    EXPECT_EQ(id, ORVMainWindowSyntheseDisplay::kSynthesePane);
    const CPHostRect pane = FrameOf(view);
    const CPHostRect container = FrameOf(parent);
    EXPECT_EQ(pane.width, container.width);
    EXPECT_EQ(pane.height, container.height);

    // The link is where the drawing put it, once the figures are computed
    // (at the next turn of the loop); the click only asks.
    synthese->UpdateInfos();
    CPRecordingGraphicEnv env(Rect{0, 0, 489, 984});
    view->DrawContents(&env, Rect{0, 0, 489, 984}, Rect{0, 0, 489, 984});
    const Rect link = view->GetDeclarationRect();
    // An empty rectangle would mean that the drawing placed no link, and the click below would
    // have nothing to hit.
    ASSERT_LT(link.left, link.right);
    // Clears whatever opening the window recorded, so that a selection made by the click itself
    // would show.
    window->selections.clear();
    // Point takes the vertical value first: a link from top 100 to 120 and left 40 to 200 would be
    // clicked at {110, 120}.
    view->ClickInside(nullptr, Point{static_cast<short>((link.top + link.bottom) / 2),
                                     static_cast<short>((link.left + link.right) / 2)},
                      0, 1, 0);
    EXPECT_EQ(window->GetCurrentDisplay(), comptes);
    EXPECT_TRUE(window->selections.empty());
    // The display the click came from stays in place until this tick; only now does the window
    // move to the declaration.
    Tick(*window);
    EXPECT_EQ(window->GetDisplayID(), ORVMainWindowDeclarationWebDisplay::kDisplayID);
    EXPECT_EQ(window->GetSelectedDocumentItem(), ORVMainWindow::kGroupDocument);
    ASSERT_NE(Declaration(), nullptr);
}

// With the summary below, the list's own commands stay the list's: the
// group and the application do not answer them from the lower pane (the
// window menu's group item, 9310, would read as the application's).
TEST_F(SyntheseDisplays, TheListsCommandsAnswerAsWithoutTheSummary)
{
    // Every command number the menus use.
    std::vector<unsigned long> commands;
    // Each number from 1 to 9999 is asked, so a command answered by the wrong target shows up
    // without being listed here.
    for (unsigned long command = 1; command < 10000; ++command)
        commands.push_back(command);
    // Opens a window, asks the list each command and closes the window again, so both runs start
    // alike. An answer reads "2302 on", "2302 off" or "2302 -", the last for a command the list
    // did not answer.
    auto states = [&] {
        OpenWindow();
        ShowGroup();
        auto* comptes = dynamic_cast<ORVMainWindowGroupeComptesDisplay*>(window->GetCurrentDisplay());
        std::vector<std::string> answers;
        for (unsigned long command : commands) {
            bool enabled = false;
            bool marked = false;
            const bool answered = comptes && comptes->GetCommandState(command, &enabled, &marked);
            answers.push_back(std::to_string(command) + (answered ? (enabled ? " on" : " off") : " -"));
        }
        // Asked while the window still exists, since the list and its lower pane are not to be
        // used after it is deleted.
        const bool below = comptes && dynamic_cast<ORVMainWindowSyntheseDisplay*>(comptes->GetSubDisplay());
        // The preferences are unset before the window is deleted, and the pointer is cleared so
        // that neither the next run nor TearDown meets a deleted window.
        window->SetUserPreferences(nullptr, false);
        delete window;
        window = nullptr;
        return std::make_pair(below, answers);
    };
    const auto [withSummary, shown] = states();
    ORVSetGroupeSyntheseFactory({});
    const auto [withoutSummary, alone] = states();
    // These two checks show that the runs really differed; if both had the summary or both lacked
    // it, equal answers would prove nothing.
    EXPECT_TRUE(withSummary);
    EXPECT_FALSE(withoutSummary);
    EXPECT_EQ(shown, alone);
}

TEST_F(SyntheseDisplays, TheTypingButtonsFollowTheActivitiesExercised)
{
    struct Case {
        long commerciale, bic, bnc, liberale;
        std::vector<std::string> items;
    };
    const std::vector<std::string> head = {"1", "2", "3", "4", "5:SIRET", "6:Nom", "7:Prénom"};
    const std::vector<std::string> tail = {"8:Opérat.", "9", "10", "11", "12"};
    // The activity buttons sit between a fixed head and tail: with({"8:Ventes"}) gives 1 to 7,
    // "8:Ventes", then "8:Opérat." and 9 to 12.
    auto with = [&](std::vector<std::string> middle) {
        std::vector<std::string> all = head;
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    // Either bnc or liberale alone gives "Presta."; commerciale gives "Ventes", which comes first
    // when both buttons are there. With all four at 0 the head is followed directly by the tail.
    const Case cases[] = {
        {0, 0, 0, 0, with({})},
        {0, 0, 0, 1, with({"8:Presta."})},
        {0, 0, 1, 0, with({"8:Presta."})},
        {1, 1, 0, 0, with({"8:Ventes", "8:Presta."})},
        {1, 0, 0, 0, with({"8:Ventes"})},
    };
    OpenWindow();
    ShowGroup();
    for (const Case& c : cases) {
        SetActivites(c.commerciale, c.bic, c.bnc, c.liberale);
        // The accounts list is shown in between so that the declaration is set up again with the
        // new activities instead of keeping the strip of the case before.
        window->SelectDisplay(1001, false);
        ORVMainWindowDeclarationWebDisplay* display = ShowDeclaration();
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(Items(*display->GetToolbar()), c.items) << c.commerciale << c.bic << c.bnc << c.liberale;
        EXPECT_EQ(StripIDs(*display->GetToolbar()).back(), "12");
        // end()[-4] is the fourth entry from the end: StripIDs gives a bar at the place where
        // Items gives 9.
        EXPECT_EQ(StripIDs(*display->GetToolbar()).end()[-4], "|");
    }
}

TEST_F(SyntheseDisplays, TheFieldFollowsTheLoadingPageWhichComesBackWithTheDisplay)
{
    OpenWindow();
    ShowGroup();
    ORVMainWindowDeclarationWebDisplay* display = ShowDeclaration();
    ASSERT_NE(display, nullptr);
    CPRecordingWebViewHost* host = PageHost(*display);
    ASSERT_NE(host, nullptr);
    // One load so far; the count is compared again below to show that the address typed in the
    // field adds none.
    ASSERT_EQ(host->Loads().size(), 1u) << "the start page loads at once";
    ASSERT_NE(display->GetStatusView(), nullptr);
    EXPECT_EQ(display->GetStatusView()->GetParent(), static_cast<CPPaneContainer*>(window->GetBottomView()));

    // An empty field: no browser; a page starting to load fills it.
    unsigned char field[256] = {0};
    display->GetAddressField()->SetText(field, 255, false);
    EXPECT_FALSE(Enabled(*display, 997));
    // The button is not expected to follow the field by itself; UpdateState makes it take the
    // command's state again.
    display->GetBrowserButton()->UpdateState();
    EXPECT_FALSE(display->GetBrowserButton()->IsEnabled());
    // Plays the host's part: it reports that a page is loading without asking for one, so Loads
    // stays at one entry.
    display->GetWebView()->PageLoadingStarted(PStr("https://declaration.example/etape2").bytes);
    EXPECT_EQ(Bytes(display->GetURLEditField(field)), "https://declaration.example/etape2");
    EXPECT_TRUE(Enabled(*display, 997));
    display->GetBrowserButton()->UpdateState();
    EXPECT_TRUE(display->GetBrowserButton()->IsEnabled());

    // Return in the field loads nothing.
    SetPascal(field, 256, "https://ailleurs.example/");
    // The field now differs from the page last reported, so the checks below can tell which of the
    // two is used: the command does not load the typed address, and the saved state does not hold
    // it.
    display->GetAddressField()->SetText(field, 255, false);
    static_cast<ORVMainWindowDisplay*>(display)->DoCommand(995);
    EXPECT_EQ(host->Loads().size(), 1u);

    // GetState hands over an object that the test must delete.
    std::unique_ptr<ORVDisplayState> state(display->GetState());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(Bytes(state->text), "https://declaration.example/etape2");

    // Left and shown again: the start page, then the page that was shown.
    window->SelectDisplay(1001, false);
    // Display and host are fetched again: the earlier pointers belong to the display that was
    // left.
    display = ShowDeclaration();
    ASSERT_NE(display, nullptr);
    host = PageHost(*display);
    ASSERT_NE(host, nullptr);
    ASSERT_FALSE(host->Loads().empty());
    EXPECT_EQ(host->Loads().back(), "https://declaration.example/etape2");

    std::unique_ptr<ORVDisplayState> fresh(new ORVDisplayState);
    display->SetState(*fresh);
    EXPECT_EQ(host->Loads().back(), "https://declaration.example/etape2") << "an empty state loads nothing";
}

TEST_F(SyntheseDisplays, TheMenusComeOnceAfterAReinstallAndTheEditMenuIsThePlainOne)
{
    OpenWindow();
    ShowGroup();
    ORVMainWindowDeclarationWebDisplay* display = ShowDeclaration();
    ASSERT_NE(display, nullptr);
    // Read while the declaration is shown, as the reference: the reinstalls below must leave the
    // Edit menu equal to this.
    const std::vector<std::string> plain = ItemsOf(menus.bar, 2);
    // Two rounds of removing and adding: an install that did not match its removal would leave a
    // count other than 1.
    display->UninstallMenus();
    EXPECT_EQ(Count(ORVMainWindowDeclarationWebDisplay::kDeclarationMenu), 0);
    EXPECT_EQ(display->GetDeclarationMenu(), 0);
    display->InstallMenus();
    display->UninstallMenus();
    display->InstallMenus();
    EXPECT_EQ(Count(ORVMainWindowDeclarationWebDisplay::kDeclarationMenu), 1);
    EXPECT_EQ(Count(ORVMainWindowGroupeDisplay::kGroupeMenu), 1);
    EXPECT_EQ(ItemsOf(menus.bar, 2), plain);
    ASSERT_EQ(plain.size(), 7u) << "the plain \"Édition\"";
    EXPECT_EQ(plain.front(), "Annuler");
    EXPECT_EQ(plain.back(), "Tout sélectionner");
    const std::vector<long> ids = MenuIDs(menus.bar);
    const auto declaration = std::find(ids.begin(), ids.end(), ORVMainWindowDeclarationWebDisplay::kDeclarationMenu);
    const auto third = std::find(ids.begin(), ids.end(), 3);
    // The bar may hold no menu 3; then any position will do.
    EXPECT_TRUE(third == ids.end() || declaration < third);
    const std::vector<std::string> items = ItemsOf(menus.bar, ORVMainWindowDeclarationWebDisplay::kDeclarationMenu);
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0], "Précédent");
    EXPECT_EQ(items[1], "Suivant");
    EXPECT_EQ(items[3], "Recharger");
    EXPECT_EQ(items[6], "Afficher dans navigateur par défaut");

    // The group's "Déclaration" selects this display.
    window->SelectDisplay(1001, false);
    ASSERT_NE(window->GetCurrentDisplay(), nullptr);
    EXPECT_TRUE(Enabled(*window->GetCurrentDisplay(), 2302));
    // Unlike the summary's link, the command selects at once: no Tick is needed before the check.
    EXPECT_TRUE(window->GetCurrentDisplay()->DoCommand(kORVUserDeclarationWebCommand));
    EXPECT_EQ(window->GetDisplayID(), ORVMainWindowDeclarationWebDisplay::kDisplayID);
}

}  // namespace
