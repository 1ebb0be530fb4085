// The receipts and purchases book displays in a main window of recording
// hosts, their assistants driven as the user does: the assistant opens
// while the display is made, Cancel changes nothing, OK keeps the settings
// in the group, opens the accounts of the choice and then rebuilds the
// preview, and the two books share the settings the group keeps.

#include "app/business/displays/ORVMainWindowGroupeLivresDisplays.h"
#include "app/business/microenterprise/ORVUserLivresAssistants.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/ui/CPButtons.h"
#include "tests/app/business/displays/ReportPreviewTestSupport.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/forms/AssistantDriver.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Notes the accounts it is asked to open, with the previews recorded by
// then.
class LivresGroup : public MemoryGroup {
public:
    LivresGroup(CPMemoryResourceStorage& storage, const ReportPreviewPdfService& pdf) : MemoryGroup(storage), mPdf(pdf)
    {
    }
    // Only notes the request and opens no account. The number of previews recorded at that moment
    // is stored with it, so a test can prove that the accounts were asked for before the preview
    // was built.
    void OpenAllComptes(ModuleGlobal kind, bool show) override
    {
        opened.push_back({kind, show, mPdf.recordings});
    }
    struct Opening {
        ModuleGlobal kind;
        bool show;
        int recordingsBefore;
    };
    std::vector<Opening> opened;

private:
    const ReportPreviewPdfService& mPdf;
};

// Keeps the windows it hosts, to find the assistant among them.
class NotingHosts : public CPRecordingHostFactory {
public:
    // Notes the window before its host is made. The pointers are borrowed, so the fixture clears
    // the list around each search for an assistant rather than keep windows that may since have
    // gone.
    std::unique_ptr<CPWindowHost> MakeWindowHost(CPWindow& window, CPWindowKind kind, long attributes) override
    {
        windows.push_back(&window);
        return CPRecordingHostFactory::MakeWindowHost(window, kind, attributes);
    }
    std::vector<CPWindow*> windows;
};

class LivresDisplays : public GroupeWindowFixture, protected AssistantDriver {
protected:
    void SetUp() override
    {
        // Installed before the base set-up, so that windows made from here on get their hosts from
        // this factory. The previous factory is kept for TearDown.
        mPreviousHosts = CPSetHostFactory(&hosts);
        GroupeWindowFixture::SetUp();
        // The old group goes first. With the assignment alone, the new group would be built over
        // the same storage while the old one still lived.
        group.reset();
        group = std::make_unique<LivresGroup>(storage, services.pdf);
        // This global points into the group, so it has to be set again once the group has been
        // replaced.
        gUserPrefs = &group->AsUserDocument();
        ORVInstallApplicationStringTable();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        RecordDisplays(1, 1003);
        ORVRegisterGroupeItem(registry);
        ORVRegisterGroupeLivresDisplays(registry);
        OpenWindow();
        ShowGroup();
        // The settings a test starts from. The tests never change the type, so after an OK it must
        // still read 3, while the dates and the choice of accounts may differ.
        kept.debut = CPGetDate(1, 1, 2023);
        kept.fin = CPGetDate(31, 12, 2023);
        kept.whichComptes = 1;
        kept.type = 3;
        group->SetPrefs(kept);
    }
    void TearDown() override
    {
        // An assistant that a test left open is closed first, while the window and the group it
        // belongs to still exist.
        QuitIfOpen();
        for (const auto& shown : dialogs.shown)
            ADD_FAILURE() << "unexpected message: " << shown.message;
        GroupeWindowFixture::TearDown();
        // Put back last, after the base has taken its windows down, because the global factory
        // must not go on pointing at the hosts member once the fixture is destroyed.
        CPSetHostFactory(mPreviousHosts);
    }
    LivresGroup& Group() { return static_cast<LivresGroup&>(*group); }
    // Selects the book and takes hold of the assistant it opened.
    template <class Display>
    Display* Show(short displayID)
    {
        // Emptied just before the selection, so that an assistant found afterwards can only have
        // been opened by selecting the display.
        hosts.windows.clear();
        window->SelectDisplay(displayID, false);
        // Null when the current display is of another class, which is why the tests check the
        // result before using it.
        auto* display = dynamic_cast<Display*>(window->GetCurrentDisplay());
        TakeAssistant();
        return display;
    }
    // Looks among the noted windows for one owned by an assistant form. When there is none, open
    // stays false and modal keeps its former value, so modal means something only while open is
    // true.
    void TakeAssistant()
    {
        assistant = nullptr;
        open = false;
        for (CPWindow* made : hosts.windows)
            if (auto* form = dynamic_cast<CPAssistantForm*>(made->GetWindowOwner())) {
                assistant = form;
                open = true;
                modal = CPRecordingHostOf(*made)->IsModalRunning();
            }
        hosts.windows.clear();
    }
    // One push ends the assistant here, on Next for OK or on Quit for Cancel. The form is
    // forgotten at once so that nothing, TearDown included, reaches for it again. A failed ASSERT
    // in this helper leaves the helper alone, not the calling test.
    void Finish(bool ok)
    {
        ASSERT_TRUE(open);
        EXPECT_TRUE(Button(ok ? kCPAssistantNextItem : kCPAssistantQuitItem).Push());
        open = false;
        assistant = nullptr;
    }
    // Reads a fresh copy from the group, so the tests compare what was really stored and not what
    // the display holds.
    ORVLivreComptesInfos Stored()
    {
        ORVLivreComptesInfos stored;
        group->GetPrefs(&stored);
        return stored;
    }
    static short Pages(ORVPrintPreview& preview) { return preview.GetNbOfPages(); }

    NotingHosts hosts;
    MenuBarScope menus;
    ReportPreviewServices services;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    ORVLivreComptesInfos kept;
    bool modal = false;

private:
    CPHostFactory* mPreviousHosts = nullptr;
};

TEST_F(LivresDisplays, TheAssistantOpensWhileTheBookIsMadeAndCancelChangesNothing)
{
    auto* display = Show<ORVMainWindowGroupeLivreRecettesDisplay>(kORVLivreRecettesDisplay);
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(open) << "the assistant was opened by the display's making";
    EXPECT_TRUE(modal);
    EXPECT_TRUE(display->IsAssistantOpen());
    EXPECT_EQ(CPPStringToUtf8(CPString(assistant->GetTitle().c_str())), "Édition du livre de recettes");
    EXPECT_EQ(CPPStringToUtf8(display->GetTitle()), "Livre de recettes {Aperçu}");
    EXPECT_EQ(Pages(*display), 0);

    Finish(false);
    EXPECT_FALSE(display->IsAssistantOpen());
    EXPECT_EQ(Pages(*display), 0) << "an empty preview";
    EXPECT_EQ(services.pdf.recordings, 0);
    EXPECT_TRUE(Group().opened.empty());
    EXPECT_EQ(Stored().debut, kept.debut);
    EXPECT_EQ(Stored().whichComptes, kept.whichComptes);
    EXPECT_EQ(display->GetInfos().whichComptes, ORVLivreComptesInfos().whichComptes) << "the book keeps its defaults";
}

TEST_F(LivresDisplays, OKKeepsTheSettingsOpensTheAccountsOfTheChoiceThenRebuildsThePreview)
{
    // With the "Tous" button clicked, the choice is 2 and the accounts of module 1 are opened.
    // Left as kept, the choice is 1 and module 12 is opened.
    const struct {
        bool clickTous;  // else the Pro accounts, as kept
        ReportWhichComptes chosen;
        std::vector<ModuleGlobal> opened;
    } cases[] = {{true, 2, {1}}, {false, 1, {12}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.chosen));
        Group().opened.clear();
        // The first round stores choice 2 and the end date of 30 June. Without this reset the
        // second round would start from choice 2 and would not open module 12.
        group->SetPrefs(kept);
        // Going through another display makes the second round build the book anew, and so open
        // its assistant again.
        window->SelectDisplay(1001, false);
        // The recordings add up over the rounds: 0 before the first OK and 1 after it, then 1 and
        // 2. The checks therefore compare with this count and not with a fixed number.
        const int before = services.pdf.recordings;
        auto* display = Show<ORVMainWindowGroupeLivreRecettesDisplay>(kORVLivreRecettesDisplay);
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(open);
        auto& panel = AssistantDriver::Current<ORVUserLivreRecettesAssistantInfosPanel>();
        if (c.clickTous)
            panel.GetTousButton()->Click();
        Type(*panel.GetFinField(), "30/06/2023");
        Finish(true);

        ASSERT_EQ(Group().opened.size(), c.opened.size());
        EXPECT_EQ(Group().opened[0].kind, c.opened[0]);
        EXPECT_FALSE(Group().opened[0].show) << "without their windows";
        EXPECT_EQ(Group().opened[0].recordingsBefore, before) << "the accounts are opened before the preview";
        EXPECT_EQ(services.pdf.recordings, before + 1);
        EXPECT_EQ(Pages(*display), 1) << "the header and footer of a book without lines";
        EXPECT_EQ(display->GetInfos().whichComptes, c.chosen);
        EXPECT_EQ(display->GetInfos().fin, CPGetDate(30, 6, 2023));
        EXPECT_EQ(Stored().whichComptes, c.chosen);
        EXPECT_EQ(Stored().fin, CPGetDate(30, 6, 2023));
        EXPECT_EQ(Stored().type, kept.type);
    }
}

TEST_F(LivresDisplays, AChoiceOfNoAccountsOpensNoneAndStillRebuilds)
{
    auto* display = Show<ORVMainWindowGroupeLivreRecettesDisplay>(kORVLivreRecettesDisplay);
    ASSERT_NE(display, nullptr);
    Finish(false);
    // The assistant always hands a choice: the choice 0 reaches the display
    // only from elsewhere.
    ORVLivreComptesInfos none = kept;
    none.whichComptes = 0;
    // Hands the display a confirmed choice of 0 directly, as if an assistant had closed with OK.
    // The choice is stored and the preview recorded once, with no accounts asked for.
    display->DialogClosed(1, none, true);
    EXPECT_TRUE(Group().opened.empty());
    EXPECT_EQ(services.pdf.recordings, 1);
    EXPECT_EQ(Stored().whichComptes, 0);
}

TEST_F(LivresDisplays, TheSettingsButtonRunsTheAssistantAgainAndEachOKRebuildsWithOneRecord)
{
    auto* display = Show<ORVMainWindowGroupeLivreAchatsDisplay>(kORVLivreAchatsDisplay);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(CPPStringToUtf8(display->GetTitle()), "Livre de dépenses {Aperçu}");
    Finish(true);
    EXPECT_EQ(services.pdf.recordings, 1);

    // The first assistant's window must not be in the list, or TakeAssistant could not tell the
    // new form from it.
    hosts.windows.clear();
    EXPECT_TRUE(display->GetButton(3)->HandleClick());
    TakeAssistant();
    ASSERT_TRUE(open);
    EXPECT_TRUE(modal);
    // A second click while it is open opens no other.
    EXPECT_TRUE(display->DoCommand(kORVPreviewSettingsCommand));
    // TakeAssistant has just emptied the list, so any window in it now would be a second
    // assistant. The command still reports that it was handled.
    EXPECT_TRUE(hosts.windows.empty());
    Finish(true);
    EXPECT_EQ(services.pdf.recordings, 2);
    // One opening for each OK, even though the second OK confirms the same settings.
    EXPECT_EQ(Group().opened.size(), 2u);
    EXPECT_EQ(Stored().debut, kept.debut);
    EXPECT_EQ(Stored().fin, kept.fin);
    EXPECT_EQ(Stored().whichComptes, kept.whichComptes) << "the same record, stored again";
}

TEST_F(LivresDisplays, SettingsConfirmedInTheReceiptsBookStartThePurchasesBooksAssistant)
{
    ASSERT_NE(Show<ORVMainWindowGroupeLivreRecettesDisplay>(kORVLivreRecettesDisplay), nullptr);
    {
        // The inner block ends the life of this panel reference together with its assistant. A
        // second panel, of the purchases book, takes the same name further down.
        auto& panel = AssistantDriver::Current<ORVUserLivreRecettesAssistantInfosPanel>();
        panel.GetTousButton()->Click();
        Type(*panel.GetDebutField(), "01/04/2023");
        Finish(true);
    }
    auto* achats = Show<ORVMainWindowGroupeLivreAchatsDisplay>(kORVLivreAchatsDisplay);
    ASSERT_NE(achats, nullptr);
    ASSERT_TRUE(open);
    auto& panel = AssistantDriver::Current<ORVUserLivreAchatsAssistantInfosPanel>();
    // The purchases book was never given these values. They can only come from the record that the
    // receipts book stored in the group on OK.
    EXPECT_EQ(panel.GetDebutField()->GetDate(), CPGetDate(1, 4, 2023));
    EXPECT_NE(panel.GetTousButton()->GetValue(), 0);
}

TEST_F(LivresDisplays, ABookLeftWhileItsAssistantIsOpenIsToldNothingAfter)
{
    ASSERT_NE(Show<ORVMainWindowGroupeLivreRecettesDisplay>(kORVLivreRecettesDisplay), nullptr);
    ASSERT_TRUE(open);
    window->SelectDisplay(1001, false);
    ASSERT_EQ(window->GetCurrentDisplay()->GetDisplayID(), 1001);
    // The book is deleted while its assistant is still open. The OK that follows must find no
    // display to report to, so it opens no accounts and records no preview.
    window->DeleteLeftDisplays();
    Finish(true);
    EXPECT_TRUE(Group().opened.empty());
    EXPECT_EQ(services.pdf.recordings, 0);
}

}  // namespace
