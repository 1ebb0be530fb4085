#pragma once
// What the tests of the program's main window share: the sample group,
// "Exemple" in the examples folder beside the program, with its account
// "Courant" chosen in the window so that its register shows; the rows of
// the wiring table a test installs; the items of the visible menu bar.

#include "app/account/displays/ORVCompteDisplays.h"
#include "app/application/ORVContainer.h"
#include "app/main/ORVWiring.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "tests/program/ExamplesRunSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>
#include <string>

class SampleAccountProgramTest : public ExamplesProgramTest {
protected:
    // The sample group with its one account; closed again.
    void MakeSampleGroup()
    {
        CPFileSpec group(examples / "Exemple");
        ASSERT_TRUE(gContainer->ChangeUserPreferences(group, false, false));
        ORVCompteDocumentInterface* compte = nullptr;
        CPFileSpec compteFile(examples / "Courant");
        ASSERT_TRUE(gContainer->CreateCompte(compteFile, &compte, false));
        ORVUserDocumentInterface* document = ORVCurrentUserDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_NE(document->AddCompte(compteFile, 0), 0);
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);
    }

    static ORVMainWindow* Window() { return dynamic_cast<ORVMainWindow*>(gFrontMainWindow); }

    // Installs the program's rows of the wiring table named `seams`, as the
    // program does at start.
    static void InstallRows(std::initializer_list<const char*> seams)
    {
        for (const ORVWiringRow& row : ORVWiringTable())
            for (const char* seam : seams)
                if (std::string(row.seam) == seam)
                    row.install();
    }

    // The item of the visible menu bar whose text starts with `text`, or null.
    static QAction* MenuBarItem(const QString& text)
    {
        QAction* found = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
                for (QAction* menu : bar->actions())
                    if (menu->menu())
                        for (QAction* item : menu->menu()->actions())
                            if (item->text().remove(QLatin1Char('&')).startsWith(text))
                                found = item;
        return found;
    }

    // As the program's wiring does at start, the account displays; then
    // the sample group's account chosen in the window. Null, with a
    // failure, when it cannot be chosen.
    ORVMainWindow* ShowSampleAccount()
    {
        ORVRegisterCompteDisplays(ORVMainWindowMakers());
        MakeSampleGroup();
        ORVMainWindow* window = Window();
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true) ||
            !window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true)) {
            ADD_FAILURE() << "the sample group's account cannot be chosen";
            return nullptr;
        }
        return window;
    }
};
