// The change of a group's reference currency in the running program: the
// sample group open with two more currencies, "Changer de devise de
// référence..." shows the assistant with the group's other currencies, and
// "Suite" with the box cleared writes the converted copy beside the group
// while the group stays open; with the box left, the converted group opens
// on the chosen currency, its other currencies and amounts re-based.

#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVUserRecords.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace {

class GroupConvertDeviseProgram : public GroupProgramTest {
protected:
    // The File menu's item of the command, which reads as the change of
    // reference currency once the group has named it.
    static QAction* CommandItem()
    {
        QAction* item = MenuBarItem(QString::fromUtf8("Changer de devise de référence"));
        return item ? item : MenuBarItem(QString::fromUtf8("Convertir en devise"));
    }
};

QWidget* VisibleWindowTitled(const QString& title)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == title)
            return top;
    return nullptr;
}

QAbstractButton* ConverterButtonIn(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

TEST_F(GroupConvertDeviseProgram, TheAssistantOffersTheOtherCurrenciesAndWritesTheConvertedCopy)
{
    const QString title = QString::fromUtf8("Assistant de changement de devise de référence");
    QStringList offered;
    QString shownFirst;
    bool quitFirst = false, converted = false;
    std::filesystem::path groupFile;
    ORVUserPreferences* stillOpen = nullptr;
    ORVUserPreferences* opened = nullptr;
    const int code = Run([&] {
        InstallRows({"ORVSetUserCommandServices"});
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        opened = group;
        CPFileSpec spec;
        group->GetFileSpec(&spec);
        groupFile = spec.GetUtf8Path();
        for (const char* currency : {"USD", "CHF"}) {
            Devise devise;
            SetPascal(devise.symbol, currency);
            group->GetDevises().AddResource(group->GetDevises().GetUniqueID(), PStr(currency).bytes, &devise,
                                            sizeof devise, nullptr);
        }
        DeliverQueuedEvents();

        // Opened, looked at, left.
        QAction* item = CommandItem();
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        // Each time the assistant's steps are taken inside its modal run.
        quitFirst = InAssistantRun(
            title,
            [&] {
                QWidget* assistant = VisibleWindowTitled(title);
                // The currency pop-up: a button showing its chosen item, over its
                // menu.
                QPushButton* popUp = nullptr;
                for (QPushButton* button : assistant->findChildren<QPushButton*>())
                    if (button->isVisible() && button->menu())
                        popUp = button;
                ASSERT_NE(popUp, nullptr);
                for (QAction* action : popUp->menu()->actions())
                    if (action->isVisible() && !action->isSeparator())
                        offered.push_back(action->text());
                shownFirst = popUp->text();
                QTest::mouseClick(ConverterButtonIn(assistant, QStringLiteral("Quitter")), Qt::LeftButton);
            },
            [&] { item->trigger(); });

        // Again, to the dollar, the converted group not opened.
        DeliverQueuedEvents();
        item = CommandItem();
        ASSERT_NE(item, nullptr);
        converted = InAssistantRun(
            title,
            [&] {
                QWidget* assistant = VisibleWindowTitled(title);
                auto* box = assistant->findChild<QCheckBox*>();
                ASSERT_NE(box, nullptr);
                ASSERT_TRUE(box->isChecked());
                QTest::mouseClick(box, Qt::LeftButton);
                QTest::mouseClick(ConverterButtonIn(assistant, QStringLiteral("Suite")), Qt::LeftButton);
            },
            [&] { item->trigger(); });
        DeliverQueuedEvents();
        stillOpen = ORVUserPreferencesOf(gUserPrefs);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("USD"), QStringLiteral("CHF")}));
    EXPECT_EQ(shownFirst, QStringLiteral("USD"));
    EXPECT_TRUE(quitFirst);
    EXPECT_TRUE(converted);
    EXPECT_EQ(stillOpen, opened) << "the box was cleared: the group stays";
    // The copy beside the group, named after the currency.
    bool copyFound = false;
    for (const auto& entry : std::filesystem::directory_iterator(groupFile.parent_path()))
        copyFound = copyFound || entry.path().filename().string().find("USD") != std::string::npos;
    EXPECT_TRUE(copyFound) << "no converted copy beside " << groupFile;
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

TEST_F(GroupConvertDeviseProgram, TheConvertedGroupOpensOnTheChosenCurrencyWithItsAmountsConverted)
{
    const QString title = QString::fromUtf8("Assistant de changement de devise de référence");
    ORVUserPreferences* opened = nullptr;
    ORVUserPreferences* converted = nullptr;
    short dollarID = 0;
    struct Seen {
        std::string name;
        double taux = 0, base = 0;
    };
    Seen reference, euro;
    DeviseCode referenceCode = 0;
    double objectif = 0;
    bool categoryThere = false;
    const int code = Run([&] {
        InstallRows({"ORVSetUserCommandServices"});
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        opened = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(opened, nullptr);
        Devise dollar;
        dollar.taux = 0.8;
        SetPascal(dollar.symbol, "$");
        dollarID = opened->GetDevises().GetUniqueID();
        opened->GetDevises().AddResource(dollarID, PStr("USD").bytes, &dollar, sizeof dollar, nullptr);
        Categorie vacances;
        vacances.objectif = 100;
        opened->GetCategories().AddResource(short(4321), PStr("Vacances du copieur").bytes, &vacances, sizeof vacances,
                                            nullptr);
        DeliverQueuedEvents();

        // To the dollar, the converted group opened in the group's place.
        QAction* item = CommandItem();
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(InAssistantRun(
            title,
            [&] {
                QWidget* assistant = VisibleWindowTitled(title);
                auto* box = assistant->findChild<QCheckBox*>();
                ASSERT_NE(box, nullptr);
                ASSERT_TRUE(box->isChecked());
                QTest::mouseClick(ConverterButtonIn(assistant, QStringLiteral("Suite")), Qt::LeftButton);
            },
            [&] { item->trigger(); }));
        ASSERT_TRUE(WaitForEvent(
            [&] { return ORVUserPreferencesOf(gUserPrefs) && ORVUserPreferencesOf(gUserPrefs) != opened; }));
        converted = ORVUserPreferencesOf(gUserPrefs);
        referenceCode = converted->GetDeviseRef();
        ORVUserDevisesSet& devises = converted->GetDevises();
        Devise devise;
        devises.GetResource(1, &devise);
        unsigned char name[256] = {0};
        reference = {Bytes(devises.GetResourceName(1, name)), devise.taux, devise.base};
        devises.GetResource(dollarID, &devise);
        euro = {Bytes(devises.GetResourceName(dollarID, name)), devise.taux, devise.base};
        categoryThere = converted->GetCategories().ResourceExists(short(4321));
        Categorie copied;
        if (categoryThere)
            converted->GetCategories().GetResource(4321, &copied);
        objectif = copied.objectif;
    });
    EXPECT_EQ(code, 0);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(referenceCode, ORVDeviseCode("USD"));
    EXPECT_EQ(reference.name, "USD");
    EXPECT_DOUBLE_EQ(reference.taux, 1);
    EXPECT_DOUBLE_EQ(reference.base, 1);
    // The euro under the dollar's former ID, at the dollar's rate turned.
    EXPECT_EQ(euro.name, "EUR");
    EXPECT_DOUBLE_EQ(euro.taux, 1.25);
    EXPECT_DOUBLE_EQ(euro.base, 1);
    ASSERT_TRUE(categoryThere);
    EXPECT_DOUBLE_EQ(objectif, 125);
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
