// The micro-entrepreneur's pages in the running program: the sample group
// of a goods seller whose professional account holds this year's sales.
// The accounts list shows the summary in its lower pane, the month figures
// and the next declaration over its background; its link selects the
// online declaration (display 3902) at the next idle time, as the group
// menu's "Déclaration" (command 2302) does. No declaration site is set (no
// network): each time the page says so and loads nothing, under the
// toolbar of the seller's typing buttons.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVMainWindowSyntheseDisplays.h"
#include "app/business/microenterprise/ORVAutoEntDeclarationSite.h"
#include "app/business/microenterprise/ORVUserSyntheseView.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The screen's drawing environment, keeping each text drawn.
class SyntheseDrawnTexts : public CPQuartzGraphicEnv {
public:
    using CPQuartzGraphicEnv::CPQuartzGraphicEnv;
    void DrawLeftString(short h, short v, const unsigned char* s) override
    {
        texts.push_back(CPPStringToUtf8(s));
        CPQuartzGraphicEnv::DrawLeftString(h, v, s);
    }
    std::vector<std::string> texts;
};

// The item of the visible menu bar that reads `text`, validated as when its
// menu opens; null when there is none.
QAction* SyntheseMenuItem(const QString& text)
{
    QAction* found = nullptr;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        emit menu->aboutToShow();
        for (QAction* item : menu->actions()) {
            if (item->menu())
                walk(item->menu());
            else if (item->text().remove(QLatin1Char('&')) == text)
                found = item;
        }
    };
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
            for (QAction* menu : bar->actions())
                if (menu->menu() && menu->text().remove(QLatin1Char('&')) == QStringLiteral("Groupe"))
                    walk(menu->menu());
    return found;
}

// Whether the visible menu bar holds a menu titled "Déclaration".
bool DeclarationMenuShown()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
            for (QAction* menu : bar->actions())
                if (menu->menu() && menu->text().remove(QLatin1Char('&')) == QString::fromUtf8("Déclaration"))
                    return true;
    return false;
}

class GroupSyntheseProgram : public GroupProgramTest {
protected:
    // The summary under the accounts list goes with the test: a later test's
    // accounts list would compute it, and open its members.
    void TearDown() override
    {
        ORVSetGroupeSyntheseFactory({});
        GroupProgramTest::TearDown();
    }

    // The sample group, a goods seller since 2020, with "Courant" holding
    // 1200 of sales reconciled on 5 January of this year; then the group
    // chosen.
    ORVMainWindow* ShowSellersGroup()
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetGroupeSyntheseFactory", "ORVMainWindowRegistry::RegisterDisplays 3011-3902"});
        ORVRegisterCompteDisplays(registry);
        const auto fill = [](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            MakeSeller(group);
            AddSales(*compte);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }

    // The group's activity: a goods seller since 2020, declaring monthly.
    static void MakeSeller(ORVUserPreferences& group)
    {
        ORVUserAutoEntActivitePrefs settings;
        settings.dateCreation = CPGetDate(1, 1, 2020);
        settings.activiteCommerciale = 1;
        settings.periodiciteDeclaration = 1;
        group.SetPrefs(static_cast<const ORVUserAutoEntActivitePrefs&>(settings));
    }
    // `amount` of sales reconciled on 5 January of this year.
    static void AddSales(ORVCompte& compte, double amount = 1200)
    {
        unsigned short day = 0, month = 0, year = 0;
        CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
        unsigned char name[256];
        CPUtf8ToPString("Ventes", name);
        CPResourceSet& categories = compte.GetCategories();
        short id = 0;
        if (categories.ResourceExists(name)) {
            id = categories.GetResourceID(name);
        } else {
            Categorie ventes;
            ventes.type = kCategorieRecette;
            SetPascal(ventes.noCompte, "700VEN");
            id = categories.GetUniqueID();
            categories.AddResource(id, name, &ventes, sizeof ventes, nullptr);
        }
        Operation op;
        op.date = CPGetDate(5, 1, year);
        op.datePointe = op.date;
        op.status = kOpPointee;
        op.mois = 1;
        op.montant = amount;
        op.categorie = id;
        SetPascal(op.libelle, "Facture 1");
        unsigned int index = 0;
        compte.AddOperation(op, &index, false);
    }

    // The seller's group with a second professional account, "Caisse",
    // whose bytes but for its size are then gone, opened through the menu
    // bar: true once the accounts list shows the summary and the damaged
    // account has been told.
    bool OpenWithADamagedMember()
    {
        unsigned char key[256], empty[1] = {0};
        CPUtf8ToPString(kORVAutoEntDeclarationSiteKey, key);
        CPPreferences(key).WritePreference(key, empty);
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetGroupeSyntheseFactory", "ORVMainWindowRegistry::RegisterDisplays 3011-3902"});
        ORVRegisterCompteDisplays(registry);

        // The group, a goods seller; "Courant" holds this year's sales.
        CPFileSpec groupFile(examples / "Exemple");
        if (!Check(gContainer->ChangeUserPreferences(groupFile, false, false), "no group made"))
            return false;
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        if (!Check(group != nullptr, "no group document"))
            return false;
        MakeSeller(*group);
        for (const char* name : {"Courant", "Caisse"}) {
            ORVCompteDocumentInterface* made = nullptr;
            CPFileSpec file(examples / name);
            if (!Check(gContainer->CreateCompte(file, &made, false) && group->AddCompte(file, 0) != 0,
                       std::string("no account ") + name))
                return false;
            if (auto* compte = ORVCompteOf(made); compte && std::string(name) == "Courant")
                AddSales(*compte);
        }
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);

        const std::filesystem::path damaged = examples / "Caisse";
        const auto size = std::filesystem::file_size(damaged);
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << std::string(size, '\x5A');
        alerts.clear();

        FilePanelAnswer answer(groupFile.GetPath());
        QAction* item = MenuBarItem(QStringLiteral("Ouvrir un groupe de comptes"));
        if (!Check(item != nullptr, "no \"Ouvrir un groupe de comptes\""))
            return false;
        item->trigger();
        ORVMainWindow* window = Window();
        if (window && !Summary())
            window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true);
        if (!Check(WaitForEvent([&] { return Summary() != nullptr; }), "the group shows no summary"))
            return false;
        // The damaged account's alert, answered by the run.
        return Check(WaitForEvent([&] { return !alerts.empty(); }), "the damaged account was not told");
    }
    // The summary under the accounts list of the front window, or null.
    ORVMainWindowSyntheseDisplay* Summary()
    {
        ORVMainWindow* window = Window();
        if (!window || !window->GetUserPreferences())
            return nullptr;
        auto* comptes = dynamic_cast<ORVMainWindowGroupeComptesDisplay*>(window->GetCurrentDisplay());
        return comptes ? dynamic_cast<ORVMainWindowSyntheseDisplay*>(comptes->GetSubDisplay()) : nullptr;
    }
    // The alerts that are not the page's saying that no site is set.
    long AccountAlerts() const
    {
        return std::count_if(alerts.begin(), alerts.end(), [](const std::string& alert) {
            return alert.find("site de déclaration") == std::string::npos;
        });
    }
    // Notes what does not hold; answers whether it holds.
    bool Check(bool holds, const std::string& what)
    {
        if (!holds)
            failed.push_back(what);
        return holds;
    }
    std::vector<std::string> failed;
};

// The declaration's web pane starts the web engine, which starts once a
// process and may not start again after: the test runs the program in a
// process of its own and reports from there.
TEST_F(GroupSyntheseProgram, TheAccountsListShowsTheSummaryWhoseLinkAndTheGroupsCommandShowTheDeclaration)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string problems;
            auto check = [&](bool holds, const std::string& what) {
                if (!holds)
                    problems += what + "\n";
                return holds;
            };
            std::vector<std::string> texts;
            const int code = Run([&] {
                // No declaration site: nothing leaves the machine.
                unsigned char key[256], empty[1] = {0};
                CPUtf8ToPString(kORVAutoEntDeclarationSiteKey, key);
                CPPreferences(key).WritePreference(key, empty);
                ORVMainWindow* window = ShowSellersGroup();
                auto* group = window ? ORVUserPreferencesOf(window->GetUserPreferences()) : nullptr;
                if (!check(group != nullptr, "the group did not open"))
                    return;
                // The offscreen screen is 800 pixels wide: the displays
                // column folded, the right side takes it all.
                if (CPSplitView* split = window->GetMainSplit())
                    split->CollapseSubView(1, false);
                DeliverQueuedEvents();

                // The accounts list, the summary below it.
                auto* comptes = dynamic_cast<ORVMainWindowGroupeComptesDisplay*>(window->GetCurrentDisplay());
                if (!check(comptes != nullptr, "the group shows no accounts list"))
                    return;
                auto* synthese = dynamic_cast<ORVMainWindowSyntheseDisplay*>(comptes->GetSubDisplay());
                if (!check(synthese != nullptr, "no summary under the accounts list"))
                    return;
                ORVUserSyntheseView* view = synthese->GetSyntheseView();
                QWidget* pane = view ? WidgetOf(*view) : nullptr;
                if (!check(pane != nullptr && WaitForEvent([&] { return pane->isVisible(); }), "no summary page"))
                    return;
                DeliverQueuedEvents();
                const QImage grab = pane->grab().toImage();
                grab.save(QString::fromStdString(TestOutputPath("group_synthese_page.png")));
                const double ratio = grab.width() / double(pane->width());
                const auto scaled = [&](int left, int top, int right, int bottom) {
                    return QRect(int(left * ratio), int(top * ratio), int((right - left) * ratio),
                                 int((bottom - top) * ratio));
                };
                // The page's left part shows, January's column of the table,
                // the start of the deadline's line and of the link.
                if (!check(pane->width() >= 790 && pane->height() >= 345,
                           "the summary pane is " + std::to_string(pane->width()) + " by " +
                               std::to_string(pane->height())))
                    return;
                check(InkIn(grab, scaled(144, 100, 204, 245)) > 20, "no figures in January's column");
                check(InkIn(grab, scaled(537, 322, 760, 344)) > 40, "no next declaration");

                QImage image(984, 489, QImage::Format_ARGB32_Premultiplied);
                {
                    QPainter painter(&image);
                    SyntheseDrawnTexts env(painter, Rect{0, 0, 489, 984});
                    view->DrawContents(&env, Rect{0, 0, 489, 984}, Rect{0, 0, 489, 984});
                    texts = env.texts;
                }

                // The link, in the right of the declaration block's band:
                // the declaration at the next idle time, the group kept.
                const short document = window->GetSelectedDocumentItem();
                QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, QPoint(780, 305));
                check(window->GetDisplayID() == ORVMainWindowGroupeComptesDisplay::kFirstDisplayID,
                      "the accounts list went before the idle time");
                auto declarationShown = [&] {
                    return window->GetDisplayID() == ORVMainWindowDeclarationWebDisplay::kDisplayID &&
                           dynamic_cast<ORVMainWindowDeclarationWebDisplay*>(window->GetCurrentDisplay());
                };
                if (!check(WaitForEvent(declarationShown), "the link showed no declaration"))
                    return;
                check(window->GetSelectedDocumentItem() == document, "the link changed the document");
                auto* declaration = dynamic_cast<ORVMainWindowDeclarationWebDisplay*>(window->GetCurrentDisplay());
                check(declaration->GetWebView() != nullptr, "the declaration has no web pane");
                QWidget* strip = WidgetOf(*declaration->GetToolbar());
                if (check(strip != nullptr && WaitForEvent([&] { return strip->isVisible(); }), "no web toolbar")) {
                    DeliverQueuedEvents();
                    const QImage toolbar = strip->grab().toImage();
                    toolbar.save(QString::fromStdString(TestOutputPath("group_declaration_toolbar.png")));
                    check(InkIn(toolbar, toolbar.rect()) > 200, "the toolbar is blank");
                    std::vector<std::string> titles;
                    for (QAbstractButton* button : strip->findChildren<QAbstractButton*>())
                        if (button->isVisible())
                            titles.push_back(button->text().remove(QLatin1Char('&')).toStdString());
                    const auto has = [&](const char* title) {
                        return std::find(titles.begin(), titles.end(), title) != titles.end();
                    };
                    check(has("SIRET") && has("Opérat.") && has("Ventes"), "the typing buttons are missing");
                    check(!has("Presta."), "a services button for a goods seller");
                }
                check(DeclarationMenuShown(), "no \"Déclaration\" menu");

                // Back to the list; the group menu's "Déclaration".
                window->SelectDisplay(ORVMainWindowGroupeComptesDisplay::kFirstDisplayID, false);
                DeliverQueuedEvents();
                QAction* item = SyntheseMenuItem(QString::fromUtf8("Déclaration"));
                if (check(item != nullptr && item->isEnabled(), "no \"Déclaration\" in the group's menu")) {
                    item->trigger();
                    check(WaitForEvent(declarationShown), "the group's command showed no declaration");
                }
                DeliverQueuedEvents();
                window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
                DeliverQueuedEvents();
                gContainer->CloseAllComptes();
            });
            check(code == 0, "the run ended with " + std::to_string(code));
            const auto has = [&](const std::string& text) {
                return std::find(texts.begin(), texts.end(), text) != texts.end();
            };
            check(has("Prochaine déclaration :"), "no \"Prochaine déclaration :\"");
            check(has("Ventes"), "no sales row");
            check(has("1200") || has("1 200"), "January's sales are not written");
            check(alerts.size() == 2 && std::all_of(alerts.begin(), alerts.end(),
                                                    [](const std::string& alert) {
                                                        return alert.find("site de déclaration") != std::string::npos;
                                                    }),
                  "the page did not say at each showing that no site is set");
            std::fputs(problems.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The seller's group with a second professional account that cannot be
// read, opened through the menu bar: the summary is computed outside any
// drawing, so the account's alert comes and goes while the window paints
// what the page holds, and the page then shows the figures of the account
// that could be read.
TEST_F(GroupSyntheseProgram, ADamagedMemberAccountIsToldAndTheSummaryStillShowsTheOthers)
{
    bool drawn = false;
    int ink = 0;
    const int code = Run([&] {
        if (!OpenWithADamagedMember())
            return;
        ORVMainWindow* window = Window();
        ORVUserSyntheseView* view = Summary()->GetSyntheseView();
        QWidget* pane = view ? WidgetOf(*view) : nullptr;
        if (!Check(pane != nullptr && WaitForEvent([&] { return pane->isVisible(); }), "no summary page"))
            return;
        DeliverQueuedEvents();
        const QImage grab = pane->grab().toImage();
        drawn = view->GetYearSwitchRect().right != 0;
        const double ratio = grab.width() / double(std::max(1, pane->width()));
        ink = InkIn(grab, QRect(int(144 * ratio), int(100 * ratio), int(60 * ratio), int(145 * ratio)));
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(failed, std::vector<std::string>{});
    EXPECT_TRUE(drawn) << "the page was not drawn whole";
    EXPECT_GT(ink, 20) << "no figures in January's column";
    // The damaged account is told once; the page says no site is set.
    EXPECT_EQ(AccountAlerts(), 1) << ::testing::PrintToString(alerts);
}

// The same group: each change to the readable account computes the summary
// again, with its new figures, and the damaged account, which has not
// changed, is neither opened again nor told again; once its file has
// changed, it is tried, and told, once more.
TEST_F(GroupSyntheseProgram, ADamagedMemberAccountIsToldOnceAcrossTheChangesThatFollow)
{
    std::vector<double> january;
    long toldBefore = 0, toldAfterTheChanges = 0;
    const int code = Run([&] {
        if (!OpenWithADamagedMember())
            return;
        const auto januarySales = [&]() -> double {
            ORVAutoEntSyntheseInfos infos;
            bool nonPointees = false;
            ORVMainWindowSyntheseDisplay* summary = Summary();
            return summary && summary->GetHeldInfos(&infos, &nonPointees) ? infos.moisN[0].ventes : -1;
        };
        if (!Check(WaitForEvent([&] { return januarySales() == 1200; }), "the summary shows no sales"))
            return;
        toldBefore = AccountAlerts();
        ORVCompteDocumentInterface* open = nullptr;
        auto* courant = gContainer->GetCompte(CPFileSpec(examples / "Courant"), &open) ? ORVCompteOf(open) : nullptr;
        if (!Check(courant != nullptr, "\"Courant\" is not open"))
            return;
        const auto sell = [&](double amount) {
            const double expected = januarySales() + amount;
            AddSales(*courant, amount);
            Check(WaitForEvent([&] { return januarySales() == expected; }),
                  "the summary did not follow the sale of " + std::to_string(amount));
            january.push_back(januarySales());
        };
        sell(300);
        sell(200);
        toldAfterTheChanges = AccountAlerts();

        // "Caisse" written again, damaged still and longer.
        const std::filesystem::path damaged = examples / "Caisse";
        const auto size = std::filesystem::file_size(damaged);
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << std::string(size + 512, '\x5B');
        sell(100);
        DeliverQueuedEvents();
        if (ORVMainWindow* window = Window())
            window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(failed, std::vector<std::string>{});
    EXPECT_EQ(january, (std::vector<double>{1500, 1700, 1800}));
    EXPECT_EQ(toldBefore, 1);
    EXPECT_EQ(toldAfterTheChanges, 1) << ::testing::PrintToString(alerts);
    EXPECT_EQ(AccountAlerts(), 2) << ::testing::PrintToString(alerts);
}

}  // namespace
