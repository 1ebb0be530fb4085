// The receipts book printed from the running program into a PDF file: the
// book chosen from the menu bar ("Groupe > Livres > Livre des recettes"),
// its assistant's "Suite", then the print button of its strip, whose panel
// sends it to a file. The file holds the book's texts as texts, to search
// and copy, not pictures of its pages.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVMainWindowGroupeLivresDisplays.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/ui/CPButtons.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QtPdf/QPdfDocument>

#include <filesystem>

namespace {

// Prints a receipts book end to end and reads the resulting PDF back. Inside Run, the test builds
// an account with one receipt, opens the book through its menu item and assistant, waits for its
// pages, and clicks the print button while a timer answers the print panel. Once Run has returned,
// the file is opened and its first page searched. The path and the panel flag live outside the
// program's run because the callbacks and the later checks share them.
class PrintedBookTextProgram : public GroupProgramTest {};

TEST_F(PrintedBookTextProgram, TheReceiptsBookPrintedToAFileHoldsItsTexts)
{
    const std::filesystem::path printed = root / "livre.pdf";
    bool panel = false;
    // An ASSERT that fails in here leaves only this lambda, so the checks after Run are still
    // reached.
    const int code = Run([&] {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "CPSetMenuDescriptionProvider", "CPSetApplicationStringTable",
                     "ORVMainWindowRegistry::RegisterSegmentBar", "ORVMainWindowRegistry::RegisterDisplays 3011-3902"});
        ORVRegisterCompteDisplays(registry);
        const unsigned short year = CPGetCurrentYear();
        ORVMainWindow* window =
            OpenSampleGroupsAccounts({"Courant"}, [year](ORVCompteDocumentInterface& made, ORVUserPreferences&, short) {
                auto* compte = ORVCompteOf(&made);
                if (!compte)
                    return false;
                Categorie record;
                record.type = kCategorieRecette;
                // The same id goes into the operation below, which ties "Facture 12" to a category
                // of the receipts type.
                const short id = compte->GetCategories().GetUniqueID();
                compte->GetCategories().AddResource(id, PStr("Prestations"), &record, sizeof record, nullptr);
                Operation op;
                // Dated in the previous year: a run in 2025 gives 15 March 2024, and mois repeats
                // the month.
                op.date = CPGetDate(15, 3, static_cast<unsigned short>(year - 1));
                op.mois = 3;
                op.montant = 1200;
                op.categorie = id;
                SetPascal(op.libelle, "Facture 12");
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
                return true;
            });
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();

        QAction* book = ValidatedMenuBarItem(QStringLiteral("Livre des recettes"));
        ASSERT_NE(book, nullptr);
        // The assistant's title has "de" where the menu item has "des", so neither text can stand
        // in for the other in a lookup.
        const QString title = QStringLiteral("Livre de recettes");
        // The answer is passed ahead of the action that opens the assistant. It looks the window
        // up by title when it runs, and clicks nothing if "Suite" is not found.
        ASSERT_TRUE(InAssistantRun(
            title,
            [&] {
                if (QAbstractButton* suite = ButtonReading(WindowTitled(title), QStringLiteral("Suite")))
                    QTest::mouseClick(suite, Qt::LeftButton);
            },
            [&] { book->trigger(); }));
        auto* display = dynamic_cast<ORVMainWindowGroupeLivreRecettesDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        // The pages may not be ready when the assistant closes, so the test waits for the first
        // one before printing.
        ASSERT_TRUE(WaitForEvent([&] { return display->ORVPrintPreview::GetNbOfPages() > 0; }));

        // The print panel sends the pages to a file.
        QTimer answer;
        // Started before the click, because a modal panel runs its own event loop and the click
        // may not return until the panel is answered. Ticks that find no print dialog do nothing.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->inherits("QPrintDialog"))
                return;
            // Only the visible field named "filename" receives the path, as the dialog can hold
            // other line edits.
            for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
                if (field->isVisible() && field->objectName() == QStringLiteral("filename"))
                    field->setText(QString::fromStdString(printed.string()));
            panel = true;
            dialog->accept();
        });
        answer.start(10);
        // The strip's print button, second of its nine.
        CPImageButton* print = display->GetButton(2);
        auto* host = print ? dynamic_cast<QtHostView*>(print->GetCocoaView()) : nullptr;
        auto* button = host ? qobject_cast<QAbstractButton*>(host->Widget()) : nullptr;
        // A missing button, a view of another kind or a widget that is no button each end up as
        // null here.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // Both conditions are needed: with no panel open yet, the absence of a modal widget alone
        // would already be true.
        ASSERT_TRUE(WaitForEvent([&] { return panel && !QApplication::activeModalWidget(); }));
        DeliverQueuedEvents();
        // Moves the window off the book before the accounts are closed.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    // The message is evaluated only on failure, when alerts has a first element.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_TRUE(std::filesystem::exists(printed));
    QPdfDocument document;
    ASSERT_EQ(document.load(QString::fromStdString(printed.string())), QPdfDocument::Error::None);
    ASSERT_GE(document.pageCount(), 1);
    // Pages count from 0. A page drawn as a picture would yield no text here, so the searches
    // below would fail.
    const QString text = document.getAllText(0).text();
    EXPECT_TRUE(text.contains(QStringLiteral("Livre de recettes du"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Facture 12"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Total général"))) << text.toStdString();
}

}  // namespace
