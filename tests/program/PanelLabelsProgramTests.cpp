// Labels of the running program that must not be blank or English: in the
// open panel of "Ouvrir un groupe de comptes…", the Type column names a
// folder "Dossier", as Qt's French catalogue says under its file panel; the
// register's currency pop-up names the currency its amounts are shown in.

#include "tests/program/SampleAccountSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>

namespace {

using PanelLabelsProgram = SampleAccountProgramTest;

TEST_F(PanelLabelsProgram, TheOpenPanelsTypeColumnNamesAFolderDossier)
{
    const std::filesystem::path folder = root / "Rangement";
    std::filesystem::create_directories(folder / "Sous-dossier");
    bool seen = false;
    QString kind;
    const int code = Run([&] {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!panel || seen)
                return;
            seen = true;
            panel->setDirectory(QString::fromStdString(folder.string()));
            auto* model = panel->findChild<QFileSystemModel*>();
            const QString sub = QString::fromStdString((folder / "Sous-dossier").string());
            if (model && QTest::qWaitFor(
                             [&] {
                                 const QModelIndex found = model->index(sub, 2);
                                 return found.isValid() && !model->data(found).toString().isEmpty();
                             },
                             10000))
                kind = model->data(model->index(sub, 2)).toString();
            panel->reject();
        });
        watch.start(20);
        QAction* open = MenuBarItem(QStringLiteral("Ouvrir un groupe de comptes"));
        ASSERT_NE(open, nullptr);
        open->trigger();
        QTest::qWaitFor([&] { return seen && QApplication::activeModalWidget() == nullptr; }, 10000);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(seen);
    EXPECT_EQ(kind.toStdString(), "Dossier");
}

TEST_F(PanelLabelsProgram, TheRegistersCurrencyPopUpNamesTheAccountsCurrency)
{
    QStringList faces;
    const int code = Run([&] {
        ASSERT_NE(ShowSampleAccount(), nullptr);
        // The pop-up: the button whose menu lists the group's currencies.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                for (QPushButton* button : Visible<QPushButton>(top))
                    if (button->menu())
                        for (QAction* item : button->menu()->actions())
                            if (item->text() == QStringLiteral("Euro"))
                                faces.push_back(button->text());
    });
    EXPECT_EQ(code, 0);
    // The sample account's amounts are its own, in euros.
    EXPECT_EQ(faces, QStringList{QStringLiteral("Euro")});
}

}  // namespace
