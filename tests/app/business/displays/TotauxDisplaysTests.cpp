// The closing reports' displays (totals by category, by third party) in a
// main window of recording hosts, made for ids of the test's own since the
// program gives them none, over a group in memory with a professional and
// a personal member, both closed at first: the assistant open as soon as
// the display is, what a cancel leaves, what an accepted assistant opens,
// keeps and rebuilds.

#include "app/business/bookkeeping/ORVReportAssistants.h"
#include "app/business/displays/ORVMainWindowGroupeTotauxDisplays.h"
#include "framework/core/CPDate.h"
#include "tests/app/business/bookkeeping/ReportsTestSupport.h"
#include "tests/app/business/displays/ReportDisplayWindowTestSupport.h"
#include "tests/framework/forms/AssistantDriver.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Group display ids that the test's window builds with these displays.
constexpr short kCategoriesDisplay = 3151;
constexpr short kTiersDisplay = 3152;
constexpr short kTotauxDurand = 1;

// Notes every window made, so that a test finds the assistant a display
// opened for itself.
class NotingHostFactory : public CPRecordingHostFactory {
public:
    std::unique_ptr<CPWindowHost> MakeWindowHost(CPWindow& window, CPWindowKind kind, long attributes) override
    {
        windows.push_back(&window);
        return CPRecordingHostFactory::MakeWindowHost(window, kind, attributes);
    }
    std::vector<CPWindow*> windows;
};

class TotauxDisplays : public ReportDisplayWindowTest, protected AssistantDriver {
protected:
    void SetUp() override
    {
        previousHosts = CPSetHostFactory(&hosts);
        ReportDisplayWindowTest::SetUp();
    }
    void PrepareGroup(MemoryGroup&) override
    {
        AddGroupTiers(kTotauxDurand, "Durand", kTiersClient);
        Member("Pro", true, {100, 200});
        Member("Perso", false, {40});
        Register<ORVMainWindowGroupeTotauxCategoriesDisplay>(kCategoriesDisplay);
        Register<ORVMainWindowGroupeTotauxTiersDisplay>(kTiersDisplay);
    }
    void TearDown() override
    {
        QuitIfOpen();
        ReportDisplayWindowTest::TearDown();
        CPSetHostFactory(previousHosts);
    }

    // A member prepared for the container, with Durand's operations of 2024.
    void Member(const char* name, bool pro, std::initializer_list<double> amounts)
    {
        const std::filesystem::path path = root / name;
        Write(path, "account");
        CPFileSpec file(path);
        MemoryGroup& group = *world->group;
        const short id = group.AddCompte(file, 0);
        short position = 0;
        ASSERT_TRUE(group.GetCompteIndex(id, &position));
        group.CheckModule(position, 12, pro);
        auto made = std::make_unique<ReportCompte>(name, file);
        FakeResourceLists::AddNamed(made->GetTiers(), 7, "Durand");
        for (double amount : amounts)
            made->Add(ReportCompte::Op(CPGetDate(10, 3, 2024), amount, "Facture", 0, 7));
        world->container->prepared[file.GetUtf8Path()] = std::move(made);
    }
    // The display's maker; notes whether the assistant was open when the
    // constructor returned.
    template <class Display>
    void Register(short id)
    {
        registry.RegisterDisplays(id, id, [this](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
            const std::size_t before = hosts.windows.size();
            auto* made = new Display(&args.window, args.documentID, args.displayID, args.container,
                                     ORVUserPreferencesOf(args.group));
            openedByConstructor = FindAssistant(before);
            return made;
        });
    }
    // The assistant among the windows made since `since`, taken over by the
    // driver.
    bool FindAssistant(std::size_t since)
    {
        for (std::size_t n = since; n < hosts.windows.size(); ++n)
            if (auto* form = dynamic_cast<CPAssistantForm*>(hosts.windows[n]->GetWindowOwner())) {
                assistant = form;
                open = true;
                return true;
            }
        return false;
    }
    // Ends the assistant with that button; it deletes itself.
    void End(unsigned int button)
    {
        ASSERT_TRUE(open);
        Button(button).Push();
        open = false;
        assistant = nullptr;
    }
    std::vector<std::string> Opened() const { return world->container->opened; }

    NotingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    bool openedByConstructor = false;
};

TEST_F(TotauxDisplays, EachReportAsksItsSettingsAsSoonAsItIsMadeAndAgainOnReglages)
{
    struct Case {
        short display;
        const char* assistantTitle;
        const char* previewTitle;
    };
    const Case cases[] = {
        {kCategoriesDisplay, "Totaux par catégories", "Totaux par catégories {Aperçu}"},
        {kTiersDisplay, "Totaux par tiers", "Totaux par tiers {Aperçu}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        openedByConstructor = false;
        window->SelectDisplay(c.display, false);
        ASSERT_NE(window->GetCurrentDisplay(), nullptr);
        EXPECT_TRUE(openedByConstructor);
        ASSERT_TRUE(open);
        EXPECT_EQ(CPPStringToUtf8(CPString(assistant->GetTitle().c_str())), c.assistantTitle);
        EXPECT_EQ(CPPStringToUtf8(Preview().GetTitle()), c.previewTitle);
        EXPECT_EQ(Preview().GetNbOfPages(), 0);
        End(kCPAssistantQuitItem);

        const std::size_t before = hosts.windows.size();
        EXPECT_TRUE(window->GetCurrentDisplay()->DoCommand(941));
        EXPECT_TRUE(FindAssistant(before)) << "\"Réglages\" asks again";
        End(kCPAssistantQuitItem);
        window->SelectDisplay(1001, false);
    }
}

TEST_F(TotauxDisplays, ACancelledAssistantLeavesTheReportTheGroupAndThePreviewAsTheyWere)
{
    ORVCategoriesReportInfos kept;
    kept.debut = CPGetDate(1, 1, 2024);
    kept.fin = CPGetDate(31, 12, 2024);
    kept.whichComptes = 2;
    world->group->SetPrefs(kept);
    window->SelectDisplay(kCategoriesDisplay, false);
    auto* display = dynamic_cast<ORVMainWindowGroupeTotauxCategoriesDisplay*>(window->GetCurrentDisplay());
    ASSERT_NE(display, nullptr);
    const ORVCategoriesReportInfos before = display->GetSettings();

    Type(*AssistantDriver::Current<ORVCategoriesReportAssistantFormPanel>().GetDebutField(), "01/06/2024");
    End(kCPAssistantQuitItem);
    EXPECT_EQ(display->GetSettings().debut, before.debut);
    EXPECT_EQ(display->GetSettings().fin, before.fin);
    EXPECT_EQ(display->GetSettings().whichComptes, before.whichComptes);
    ORVCategoriesReportInfos stored;
    EXPECT_EQ(world->group->GetPrefs(&stored)->debut, kept.debut);
    EXPECT_EQ(stored.whichComptes, 2);
    EXPECT_EQ(Preview().GetNbOfPages(), 0);
    EXPECT_TRUE(Opened().empty());
}

TEST_F(TotauxDisplays, AnAcceptedAssistantKeepsTheSettingsOpensTheAccountsTheyNameThenRebuilds)
{
    window->SelectDisplay(kTiersDisplay, false);
    auto* display = dynamic_cast<ORVMainWindowGroupeTotauxTiersDisplay*>(window->GetCurrentDisplay());
    ASSERT_NE(display, nullptr);
    auto& panel = AssistantDriver::Current<ORVTiersReportAssistantFormPanel>();
    Type(*panel.GetDebutField(), "01/01/2024");
    Type(*panel.GetFinField(), "31/12/2024");
    End(kCPAssistantNextItem);
    // The assistant takes the professional members.
    EXPECT_EQ(Opened(), std::vector<std::string>{"open Pro"});
    EXPECT_EQ(display->GetSettings().whichComptes, 1);
    EXPECT_EQ(display->GetSettings().debut, CPGetDate(1, 1, 2024));
    ORVTiersReportInfos stored;
    EXPECT_EQ(world->group->GetPrefs(&stored)->fin, CPGetDate(31, 12, 2024));
    EXPECT_EQ(display->GetLines().size(), 2u);
    EXPECT_GT(Preview().GetNbOfPages(), 0);

    // Every member, opened before the pages are made.
    ORVTiersReportInfos all = display->GetSettings();
    all.whichComptes = 2;
    display->DialogClosed(1, all, true);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"open Pro", "open Perso"}));
    EXPECT_EQ(display->GetLines().size(), 3u);
    EXPECT_EQ(world->group->GetPrefs(&stored)->whichComptes, 2);

    // None: a member closed since stays closed, and the preview is made
    // again over what is open.
    Member("Autre", false, {7});
    ORVTiersReportInfos none = all;
    none.whichComptes = 0;
    none.fin = CPGetDate(1, 1, 2024);
    display->DialogClosed(1, none, true);
    EXPECT_EQ(Opened().size(), 2u);
    EXPECT_TRUE(display->GetLines().empty()) << "nothing in the shorter period";

    // A refusal changes nothing.
    ORVTiersReportInfos refused = all;
    refused.fin = CPGetDate(31, 12, 2030);
    display->DialogClosed(1, refused, false);
    EXPECT_EQ(display->GetSettings().fin, none.fin);
    EXPECT_EQ(world->group->GetPrefs(&stored)->fin, none.fin);
}

}  // namespace
