#pragma once
// The program run with the sample group as it starts: every service the
// wiring table installs at its start and every display its registry builds,
// but for the pages of the web engine, which starts once a process (a
// stand-in makes nothing for them, so that no page is loaded); the
// services are put back as the test found them once it is over.

#include "app/account/document/ORVCompteCommands.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/account/register/ORVCompteListActionMaker.h"
#include "app/account/register/ORVCompteListServices.h"
#include "app/application/ORVAssistants.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/application/ORVSmallNotes.h"
#include "app/application/ORVWindow.h"
#include "app/business/records/ORVProDownloadDIVU.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/group/assistants/ORVUserPrefsPanes.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserExchangeServices.h"
#include "app/group/document/ORVUserReports.h"
#include "app/group/document/ORVUserServices.h"
#include "app/main/ORVWiring.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "framework/core/CPSelection.h"
#include "framework/dialogs/CPDialogDescription.h"
#include "framework/internet/CPInternetScripts.h"
#include "framework/internet/CPSendMail.h"
#include "framework/internet/CPStockExchange.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// The pages of the web engine, which a test's window selects while a
// stand-in makes nothing for them.
struct WebPages {
    short first;
    short last;
};
inline constexpr WebPages kWebPages[] = {
    // The home, help and web pages; the account's bank site.
    {1, 2},
    {101, 499},
    {901, 901},
    {2000, 2000},
    {2003, 2003},
    // The rate update's blank page, the web shop's pages, the online
    // declaration.
    {1909, 1909},
    {3151, 3152},
    {3902, 3902}};

inline bool IsWebPage(short id)
{
    for (const WebPages& pages : kWebPages)
        if (id >= pages.first && id <= pages.last)
            return true;
    return false;
}

// The filter sheets: the ids after the first of each range show the
// group's or the account's further sheets, which the filter display's own
// sheet pop-up reaches once the user has made them; the first stands for
// them all.
inline constexpr short kGroupFilters = 1301;
inline constexpr short kLastGroupFilter = 1399;
inline constexpr short kCompteFilters = 2201;
inline constexpr short kLastCompteFilter = 2299;

inline short StandsFor(short id)
{
    if (id > kGroupFilters && id <= kLastGroupFilter)
        return kGroupFilters;
    if (id > kCompteFilters && id <= kLastCompteFilter)
        return kCompteFilters;
    return id;
}

// The visible, enabled button of `window` that reads `title`, or null.
inline QAbstractButton* ButtonOf(QWidget* window, const char* title)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() &&
            button->text().remove(QLatin1Char('&')) == QString::fromUtf8(title))
            return button;
    return nullptr;
}

// One more way to close a window a test's step opened, as a user leaves it
// without taking it up, the `attempt`-th: a question is declined and a
// dialog of the platform (page set-up, print) rejected; a window of the
// program takes its "Quitter", "Annuler" or "Fermer" button, then its close
// box, and last its "OK" (a calculator has no other way out). False when
// no way is left. File panels are a FilePanelCancel's.
inline bool Dismiss(QWidget* window, int attempt)
{
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        if (attempt > 0)
            return false;
        QAbstractButton* no = box->escapeButton();
        for (QAbstractButton* button : box->buttons())
            if (!no &&
                (box->buttonRole(button) == QMessageBox::RejectRole || box->buttonRole(button) == QMessageBox::NoRole))
                no = button;
        if (!no && !box->buttons().isEmpty())
            no = box->buttons().front();
        if (no)
            no->click();
        else
            box->done(QMessageBox::Cancel);
        return true;
    }
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog && std::strcmp(dialog->metaObject()->className(), "QDialog") != 0) {
        if (attempt > 0)
            return false;
        dialog->reject();
        return true;
    }
    std::vector<std::function<void()>> ways;
    for (const char* title : {"Quitter", "Annuler", "Fermer"})
        if (QAbstractButton* leave = ButtonOf(window, title)) {
            ways.push_back([leave] { leave->click(); });
            break;
        }
    ways.push_back([window] { window->close(); });
    if (QAbstractButton* ok = ButtonOf(window, "OK"))
        ways.push_back([ok] { ok->click(); });
    if (attempt >= static_cast<int>(ways.size()))
        return false;
    ways[static_cast<std::size_t>(attempt)]();
    return true;
}

class ProgramAtStartTest : public GroupProgramTest {
protected:
    void TearDown() override
    {
        for (auto back = putBack.rbegin(); back != putBack.rend(); ++back)
            (*back)();
        GroupProgramTest::TearDown();
    }

    // The program's services, installed as at its start, and put back as
    // the test found them once it is over.
    void InstallAsAtStart()
    {
        const auto keep = [this](auto set) {
            auto* before = set(nullptr);
            set(before);
            putBack.push_back([set, before] { set(before); });
        };
        keep(&ORVSetUserServices);
        keep(&ORVSetRecordDialogs);
        keep(&ORVSetWindowFactory);
        keep(&ORVSetAssistantService);
        keep(&ORVSetUserPrefsDialogService);
        keep(&ORVSetCompteAssistantService);
        keep(&ORVSetUserCommandServices);
        keep(&ORVSetDisplayDetailService);
        keep(&ORVSetUserReportMaker);
        keep(&ORVSetUserPrefsPaneFactory);
        keep(&ORVSetUserExchangeService);
        keep(&ORVSetCompteServices);
        keep(&ORVSetCompteListServices);
        keep(&ORVSetSmallNoteWindows);
        keep(&ORVSetProDIVUService);
        keep(&CPSetInternetScriptService);
        keep(&CPSetSelectionService);
        keep(&CPSetStockExchangeService);
        keep(&CPSetMailTransport);
        keep(&CPSetDialogDescriptionProvider);
        putBack.push_back([] { ORVSetCompteListActionMaker(nullptr); });
        for (const ORVWiringRow& row : ORVWiringTable())
            if (row.stage == ORVWiringStage::kAtStart && std::string(row.seam).rfind("ORVMainWindowRegistry::", 0) != 0)
                row.install();
    }

    // Every display of the program's registry in the main windows, but for
    // the web pages.
    void InstallDisplaysButWebPages()
    {
        ORVSetMainWindowRegistryForTesting(&registry);
        for (const ORVWiringRow& row : ORVWiringTable())
            if (std::string(row.seam).rfind("ORVMainWindowRegistry::", 0) == 0)
                row.install();
        for (const WebPages& pages : kWebPages)
            registry.RegisterDisplays(pages.first, pages.last,
                                      [](const ORVDisplayMakeArgs&) -> ORVMainWindowDisplay* { return nullptr; });
    }

    std::vector<std::function<void()>> putBack;
};
