// The account's "Détail…" command in the running program: the account asks
// for the operations to show in its selection dialog, on Qt widgets, and
// opens a detail window of its own over them.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/application/ORVWindow.h"
#include "app/details/ORVCompteDetail.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/ModalDialogSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the command on the open sample account with the modal dialog answered automatically, then
// inspects both the new window and the module behind it.
class AccountDetailCommand : public SampleAccountProgramTest {
protected:
    static constexpr unsigned long kDetailCommand = 1106;
};

TEST_F(AccountDetailCommand, TheAccountsDetailCommandAsksForASelectionAndOpensItsDetailWindow)
{
    std::vector<std::string> dialogs;
    bool handled = false;
    std::string windowTitle;
    std::string filterName;
    bool selectionFilter = false;
    unsigned int lines = 0;
    const int code = Run([&] {
        // The program's rows of the dialogs, the module windows and the
        // account's services that open its details.
        InstallRows(
            {"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetWindowFactory", "ORVSetCompteServices"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        // One expense and one receipt, so the count of 2 at the end shows that the offered
        // selection keeps both signs.
        AddSampleOperation(compte, "Boulangerie", -42.5);
        AddSampleOperation(compte, "Salaire", 1200.0);
        DeliverQueuedEvents();

        // The selection dialog is modal: read, then confirmed as offered.
        auto confirming = std::make_unique<ConfirmingModalDialogs>();
        // This snapshot of the windows, taken just before the command, is what later tells the
        // detail's window from those already open.
        const TopLevelWindows before;
        // The call returns only after the modal dialog has closed, so the helper that confirms it
        // has to be in place already.
        handled = compte.DoCommand(kDetailCommand);
        DeliverQueuedEvents();
        // Copied before the helper that holds the titles is destroyed.
        dialogs = confirming->titles;
        confirming.reset();

        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible())
                windowTitle = widget->windowTitle().toStdString();
        CPModelObject* module = nullptr;
        // Positions start at 1 and the loop ends when no module is found at the next one. The
        // account may hold other kinds of modules, so the cast picks out the details.
        for (short n = 1; compte.GetSubModelByAbsolutePosition(kORVModuleObjectType, n, &module); ++n)
            if (auto* detail = dynamic_cast<ORVCompteDetail*>(module)) {
                // The cast yields null for a filter of another kind; the name then stays empty and
                // the expectations on both fail.
                auto* filter = dynamic_cast<ORVCompteSelectionDetailFilter*>(&detail->GetFilter());
                selectionFilter = filter != nullptr;
                unsigned char name[256];
                if (filter)
                    filterName = CPPStringToUtf8(filter->GetFilterName(name));
                lines = detail->GetNbOfItems();
            }
        // The program goes back to its home document while the services, window factory and record
        // dialogs are still installed; they are removed only afterwards.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        ORVSetCompteServices(nullptr);
        ORVSetWindowFactory(nullptr);
        ORVSetRecordDialogs(nullptr);
    });
    EXPECT_EQ(code, 0);
    // The message is evaluated only on failure, when there is at least one alert, so front() is
    // never called on an empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(handled);
    ASSERT_EQ(dialogs.size(), 1u) << "the selection dialog, once";
    EXPECT_NE(dialogs[0].find("Détail"), std::string::npos) << dialogs[0];
    EXPECT_NE(windowTitle.find("personnalisé"), std::string::npos) << "no new window of the detail: " << windowTitle;
    EXPECT_TRUE(selectionFilter) << "the account's detail over the selection";
    EXPECT_TRUE(filterName.ends_with("personnalisé")) << filterName;
    EXPECT_EQ(lines, 2u) << "both operations, as the selection was offered";
}

}  // namespace
