// The new account assistant in the running program: with a group open, the
// File menu's "Nouveau compte…" opens it; Suite on every step makes "Compte
// chèque" beside the group file, adds it to the group and opens the setup
// assistant on it, whose payment modes step offers the mode set shipped
// beside the program. Both assistants' steps are drawn with their radio
// buttons, pop-ups, list and navigation buttons.

#include "app/account/document/ORVCompteCommands.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

namespace {

QWidget* ShownWindow(const QString& title)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == title)
            return top;
    return nullptr;
}

template <class Widget>
QList<Widget*> ShownIn(QWidget* window)
{
    QList<Widget*> shown;
    for (Widget* widget : window->findChildren<Widget*>())
        if (widget->isVisible())
            shown.push_back(widget);
    return shown;
}

QAbstractButton* ShownButton(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : ShownIn<QAbstractButton>(window))
        if (button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

bool Heads(QWidget* window, const QString& heading)
{
    for (QLabel* label : ShownIn<QLabel>(window))
        if (label->text() == heading)
            return true;
    return false;
}

// Clicks "Suite" on the window titled `title` and waits for `next` to head
// it (or, for an empty heading, for the window to go).
bool Suite(const QString& title, const QString& next)
{
    QWidget* window = ShownWindow(title);
    QAbstractButton* suite = window ? ShownButton(window, QStringLiteral("Suite")) : nullptr;
    if (!suite || !suite->isEnabled())
        return false;
    QTest::mouseClick(suite, Qt::LeftButton);
    return QTest::qWaitFor(
        [&] {
            QWidget* now = ShownWindow(title);
            return next.isEmpty() ? now == nullptr : now && Heads(now, next);
        },
        10000);
}

// The grab of the window, saved and read back, carries ink over each of
// these widgets.
bool DrawnOver(QWidget* window, const QList<QWidget*>& widgets, const std::filesystem::path& png)
{
    const QString file = QString::fromStdString(png.string());
    if (!window->grab().toImage().save(file, "PNG"))
        return false;
    const QImage saved(file);
    for (QWidget* widget : widgets)
        if (InkIn(saved, QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())) <= 20)
            return false;
    return !widgets.isEmpty();
}

template <class Widget>
QList<QWidget*> AsWidgets(const QList<Widget*>& list)
{
    QList<QWidget*> widgets;
    for (Widget* w : list)
        widgets.push_back(w);
    return widgets;
}

class NewCompteAssistantProgram : public SampleAccountProgramTest {
protected:
    void SetUp() override
    {
        SampleAccountProgramTest::SetUp();
        // The models the program ships, beside it.
        std::filesystem::copy(std::filesystem::u8path(ORV_PROGRAM_FOLDER) / "Modèles", root / "bin" / "Modèles",
                              std::filesystem::copy_options::recursive);
    }
    void TearDown() override
    {
        ORVSetAssistantService(nullptr);
        ORVSetCompteAssistantService(nullptr);
        SampleAccountProgramTest::TearDown();
    }
};

TEST_F(NewCompteAssistantProgram, NouveauCompteMakesTheChequeAccountAndSetsItUp)
{
    const QString newTitle = QStringLiteral("Assistant de création de comptes");
    const QString setupTitle = QStringLiteral("Assistant de paramétrage du compte");
    short members = -1;
    int radios = 0;
    int popUps = 0;
    bool step1Drawn = false;
    bool modesDrawn = false;
    bool addStartsDisabled = false;
    bool addEnabled = false;
    const int code = Run([&] {
        // After the start, so that the first start's assistant stays away.
        InstallRows({"ORVSetAssistantService", "ORVSetCompteAssistantService"});
        MakeSampleGroup();
        CPFileSpec groupFile(examples / "Exemple");
        ASSERT_TRUE(gContainer->ChangeUserPreferences(groupFile, false, false));

        QAction* item = MenuBarItem(QStringLiteral("Nouveau compte"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShownWindow(newTitle) != nullptr; }, 10000))
            << "no new account assistant";
        ASSERT_TRUE(Suite(newTitle, QStringLiteral("Étape 1 : Choix du type d'assistance...")));

        // Step 1: the four kinds and the two pop-ups, drawn with the
        // navigation buttons.
        QWidget* window = ShownWindow(newTitle);
        radios = ShownIn<QRadioButton>(window).size();
        // A pop-up is a button with its menu.
        QList<QPushButton*> menus;
        for (QPushButton* button : ShownIn<QPushButton>(window))
            if (button->menu())
                menus.push_back(button);
        popUps = menus.size();
        QList<QWidget*> drawn = AsWidgets(ShownIn<QRadioButton>(window)) + AsWidgets(menus);
        for (const char* text : {"Suite", "Retour", "Quitter"})
            if (QAbstractButton* button = ShownButton(window, QString::fromUtf8(text)))
                drawn.push_back(button);
        step1Drawn = drawn.size() == radios + popUps + 3 && DrawnOver(window, drawn, root / "new-step1.png");

        ASSERT_TRUE(Suite(newTitle, QStringLiteral("Étape 2 : Création du compte")));
        ASSERT_TRUE(Suite(newTitle, QString()));

        // The setup assistant on the new account.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShownWindow(setupTitle) != nullptr; }, 10000))
            << "no setup assistant";
        members = ORVCurrentUserDocument()->GetNbOfComptes();
        const QString steps[] = {
            QStringLiteral("Étape 1 sur 7 : Préférences du compte..."),
            QStringLiteral("Étape 2 sur 7 : Montant du report..."),
            QStringLiteral("Étape 3 sur 7 : Tiers"),
            QStringLiteral("Étape 4 sur 7 : Chéquiers"),
            QStringLiteral("Étape 5 sur 7 : Modes de paiement"),
        };
        for (const QString& step : steps)
            ASSERT_TRUE(Suite(setupTitle, step)) << step.toStdString();
        window = ShownWindow(setupTitle);
        QList<QAbstractItemView*> lists;
        for (QAbstractItemView* view : ShownIn<QAbstractItemView>(window))
            if (!qobject_cast<QHeaderView*>(view))
                lists.push_back(view);
        QList<QWidget*> modes = AsWidgets(ShownIn<QRadioButton>(window)) + AsWidgets(lists);
        if (QAbstractButton* quit = ShownButton(window, QStringLiteral("Quitter")))
            modes.push_back(quit);
        modesDrawn = DrawnOver(window, modes, root / "setup-modes.png");
        // The shipped set chosen in the list allows adding it (what the
        // import does is the unit tests').
        QAbstractButton* add = ShownButton(window, QStringLiteral("Ajouter les modes"));
        ASSERT_NE(add, nullptr);
        addStartsDisabled = !add->isEnabled();
        ASSERT_FALSE(lists.isEmpty());
        QTest::mouseClick(lists[0]->viewport(), Qt::LeftButton, {}, QPoint(30, 8));
        addEnabled = QTest::qWaitFor([&] { return add->isEnabled(); }, 5000);
        QTest::mouseClick(ShownButton(window, QStringLiteral("Quitter")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShownWindow(setupTitle) == nullptr; }, 10000));
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(radios, 4);
    EXPECT_EQ(popUps, 2);
    EXPECT_TRUE(step1Drawn);
    EXPECT_EQ(members, 2);
    EXPECT_TRUE(std::filesystem::is_regular_file(examples / "Compte chèque"));
    EXPECT_TRUE(addStartsDisabled);
    EXPECT_TRUE(addEnabled);
    EXPECT_TRUE(modesDrawn);
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
