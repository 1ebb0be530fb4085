// The account's analyses reached the user's way in the running program:
// each item of the "Suivis" menu, which stands beside "Compte" while an
// account shows, shows its balance sheet, assignments table or cross table,
// and the "Filtres" row under "Analyse" shows the filter sheets.

#include "app/account/displays/ORVCompteDisplays.h"
#include "tests/program/SampleAccountSupport.h"

#include <QApplication>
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

}  // namespace
