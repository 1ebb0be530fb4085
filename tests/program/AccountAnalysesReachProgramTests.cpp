// The account's analyses reached the user's way in the running program:
// each item of the "Suivis" menu, which stands beside "Compte" while an
// account shows, shows its balance sheet, assignments table or cross table,
// and the "Filtres" row under "Analyse" shows the filter sheets.

#include "app/account/displays/ORVCompteDisplays.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

class AccountAnalysesReach : public SampleAccountProgramTest {};

TEST_F(AccountAnalysesReach, EachSuivisItemShowsItsAnalysisAndTheFiltresRowTheFilterSheets)
{
    struct Case {
        const char* item;
        short display;
    };
    const Case cases[] = {
        {"Suivi des recettes", 2102}, {"Suivi des dépenses", 2103},     {"Suivi de l'épargne", 2104},
        {"Suivi général", 2101},      {"Suivi par affectations", 2105}, {"Suivi croisé", 2106},
    };
    std::vector<short> shown;
    bool menuBesideCompte = false;
    bool row = false;
    short fromRow = 0;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, kProgramEventLimitMs));
        // The menus of the bar, in order: "Suivis" right after "Compte".
        QStringList titles;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
                for (QAction* menu : bar->actions())
                    if (menu->isVisible())
                        titles << menu->text().remove(QLatin1Char('&'));
        menuBesideCompte = titles.indexOf(QStringLiteral("Suivis")) == titles.indexOf(QStringLiteral("Compte")) + 1;
        for (const Case& c : cases) {
            QAction* item = MenuBarItem(QString::fromUtf8(c.item));
            if (!item) {
                shown.push_back(-1);
                continue;
            }
            item->trigger();
            EXPECT_TRUE(QTest::qWaitFor([&] { return window->GetDisplayID() == c.display; }, kProgramEventLimitMs));
            shown.push_back(window->GetDisplayID());
        }
        row = ClickDisplayEntry(*window, 2201);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->GetDisplayID() == 2201; }, kProgramEventLimitMs));
        fromRow = window->GetDisplayID();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(menuBesideCompte) << "no \"Suivis\" menu beside \"Compte\"";
    std::vector<short> wanted;
    for (const Case& c : cases)
        wanted.push_back(c.display);
    EXPECT_EQ(shown, wanted) << "-1: the menu bar has no such item";
    EXPECT_TRUE(row) << "no \"Filtres\" row under \"Analyse\"";
    EXPECT_EQ(fromRow, 2201);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

// The account's cross table shown from "Suivis": its "Suivi" menu, as the
// user opens it, names the two lists the table crosses, its rows'
// categories and its columns' assignments, where the menu's stored titles
// name none.
TEST_F(AccountAnalysesReach, TheCrossTablesSuiviMenuNamesItsCategoriesAndItsAssignments)
{
    QStringList titles;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, kProgramEventLimitMs));
        QAction* item = MenuBarItem(QStringLiteral("Suivi croisé"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetDisplayID() == 2106; }, kProgramEventLimitMs));
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
                for (QAction* menu : bar->actions())
                    if (menu->isVisible() && menu->menu() && menu->text().remove(QLatin1Char('&')) == "Suivi") {
                        emit menu->menu()->aboutToShow();
                        for (QAction* line : menu->menu()->actions())
                            if (!line->isSeparator() && line->isEnabled())
                                titles << line->text().remove(QLatin1Char('&'));
                    }
    });
    EXPECT_EQ(code, 0);
    for (const char* wanted : {"Catégories…", "Trier les catégories", "Affectations…", "Trier les affectations"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(wanted)))
            << wanted << " is not in " << titles.join(", ").toStdString();
    EXPECT_TRUE(titles.filter(QStringLiteral("esources")).isEmpty()) << titles.join(", ").toStdString();
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

}  // namespace
