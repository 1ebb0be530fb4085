// The account's cross table reached the user's way: its "Suivi" menu names
// the lists it opens and sorts, the account's categories down and its
// assignments across, rather than the menu's placeholders.

#include "tests/program/SampleAccountSupport.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

namespace {

class AccountCrossTableMenu : public SampleAccountProgramTest {};

TEST_F(AccountCrossTableMenu, SuiviMenuNamesTheCategoriesAndAssignmentsItOpensAndSorts)
{
    const char* const wanted[] = {"Catégories", "Trier les Catégories", "Affectations", "Trier les Affectations"};
    QStringList titles;
    QStringList missing;
    const int code = Run([&] {
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ChooseMenuPath({"Suivis", "Suivi croisé"}));
        ASSERT_TRUE(WaitForEvent([&] { return window->GetDisplayID() == 2106; }));
        // The menu's titles once it has opened, as the user reads them.
        for (const char* title : wanted)
            if (QAction* item = MenuPathItem({"Suivi", title}); !item || !item->isEnabled())
                missing << QString::fromUtf8(title);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
                for (QAction* menu : bar->actions())
                    if (menu->menu() && menu->text().remove(QLatin1Char('&')) == QStringLiteral("Suivi"))
                        for (QAction* item : menu->menu()->actions())
                            if (item->text().contains(QStringLiteral("esources")))
                                titles << item->text();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(missing.isEmpty()) << "no enabled item: " << missing.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(titles.isEmpty()) << "placeholders shown: " << titles.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

}  // namespace
