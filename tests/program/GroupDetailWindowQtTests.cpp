// The group's detail windows in the running program: the detail display
// asks for its criteria in the group's selection dialog on Qt widgets and
// lists the member's operations that match, and its "Nouvelle fenêtre"
// asks again in the dialog titled "Détail global" and opens a group detail
// window of its own over the same operations, which goes with its window;
// "Voir dans la Liste" on a line shows the member's register.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/application/ORVWindow.h"
#include "app/details/ORVDetailListView.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/window/ORVMainWindowGroupeDetailDisplay.h"
#include "app/group/window/ORVUserDetail.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ModalDialogSupport.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

class GroupDetailWindowTest : public GroupProgramTest {
protected:
    // The group's detail windows: those of its modules that are no display.
    static std::vector<ORVUserDetail*> DetailWindows(ORVUserPreferences& group)
    {
        std::vector<ORVUserDetail*> details;
        CPObjectArray_T<ORVModule>& modules = group.GetModules();
        for (unsigned int n = 1; n <= modules.GetNumItems(); ++n) {
            auto* detail = dynamic_cast<ORVUserDetail*>(modules.GetObject(n));
            if (detail && !dynamic_cast<ORVMainWindowGroupeDetailDisplay*>(detail))
                details.push_back(detail);
        }
        return details;
    }
};

TEST_F(GroupDetailWindowTest, TheDetailAsksItsCriteriaOpensANewWindowAndShowsALineInTheMembersRegister)
{
    std::vector<std::string> dialogs;
    unsigned int displayLines = 0;
    bool handled = false;
    std::string windowTitle;
    bool detailFilter = false;
    unsigned int windowLines = 0;
    bool goneWithItsWindow = false;
    bool shownInList = false;
    bool registerOfMember = false;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetWindowFactory",
                     "ORVSetUserCommandServices"});
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        group->OpenAllComptes(10, false);
        CPObjectArray_T<ORVGroupCompteInterface> open;
        group->GetOpenComptes(open);
        ASSERT_EQ(open.GetNumItems(), 1u) << "the member, \"Courant\", open";
        auto* compte = ORVCompteOf(open.GetObject(1));
        ASSERT_NE(compte, nullptr);
        AddSampleOperation(*compte, "Boulangerie", -42.5);
        AddSampleOperation(*compte, "Salaire", 1200.0);
        DeliverQueuedEvents();

        // Each selection dialog is modal: its title read, then confirmed
        // as offered.
        auto confirming = std::make_unique<ConfirmingModalDialogs>();
        window->SelectDisplay(1500, false);
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowGroupeDetailDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        displayLines = display->GetNbOfItems();

        const TopLevelWindows before;
        handled = display->DoCommand(ORVUserDetail::kNewWindow);
        DeliverQueuedEvents();
        dialogs = confirming->titles;
        confirming.reset();
        QWidget* opened = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible()) {
                opened = widget;
                windowTitle = widget->windowTitle().toStdString();
            }
        const std::vector<ORVUserDetail*> details = DetailWindows(*group);
        if (details.size() == 1) {
            detailFilter = dynamic_cast<ORVUserDetailDetailFilter*>(&details[0]->GetFilter()) != nullptr;
            windowLines = details[0]->GetNbOfItems();
        }
        if (opened) {
            opened->close();
            DeliverQueuedEvents();
            goneWithItsWindow = DetailWindows(*group).empty();
        }
        // "Voir dans la Liste" on the first line: the member's register,
        // in this window.
        display->GetListView()->SetSelection(std::vector<long>{0});
        shownInList = display->DoCommand(9001);
        DeliverQueuedEvents();
        if (auto* shown = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()))
            registerOfMember = &shown->ORVCompteList::GetCompte() == compte && window->GetDisplayID() == 2001;
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        ORVSetUserCommandServices(nullptr);
        ORVSetWindowFactory(nullptr);
        ORVSetRecordDialogs(nullptr);
    });
    EXPECT_EQ(code, 0);
    // No question: the member's register lists the operations added while
    // it was not shown, the one it is asked to show among them.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_EQ(dialogs.size(), 2u) << "the display's search, then the new window's";
    EXPECT_NE(dialogs[0].find("Recherche d'opérations"), std::string::npos) << dialogs[0];
    EXPECT_NE(dialogs[1].find("Détail global"), std::string::npos) << dialogs[1];
    EXPECT_EQ(displayLines, 2u) << "the member's two operations, as the criteria were offered";
    EXPECT_TRUE(handled);
    EXPECT_NE(windowTitle.find("personnalisé"), std::string::npos) << "no group detail window: " << windowTitle;
    EXPECT_TRUE(detailFilter) << "the group's detail over the selection";
    EXPECT_EQ(windowLines, 2u);
    EXPECT_TRUE(goneWithItsWindow) << "the detail goes with its window";
    EXPECT_TRUE(shownInList);
    EXPECT_TRUE(registerOfMember) << "\"Voir dans la Liste\" shows the member's register";
}

}  // namespace
