// Return in a field of the invoice dialog's edit row, in the running
// program: it ends the line being edited, whose article stays listed, and
// the edit row moves on to a new line; the document stays open until "OK",
// which stores it with every line so made. A first quote is never stored
// without its line because Return was pressed in the article's field.

#include "app/business/displays/ORVMainWindowGroupeFacturesDisplay.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

QPushButton* LineReturnButton(QWidget* window, const QString& text)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

// The edit row's fields as shown, left to right: the reference, the
// designation, then (once an article is chosen) the quantity, the unit
// price, the discount and the amount.
std::vector<QLineEdit*> EditRow(QWidget& dialog)
{
    std::vector<QLineEdit*> row;
    auto* tabs = dialog.findChild<QTabWidget*>();
    QWidget* page = tabs ? tabs->currentWidget() : nullptr;
    if (!page)
        return row;
    QLineEdit* first = nullptr;
    for (QLineEdit* field : page->findChildren<QLineEdit*>())
        if (field->isVisible() && (!first || field->mapTo(&dialog, QPoint()).y() < first->mapTo(&dialog, QPoint()).y()))
            first = field;
    if (!first)
        return row;
    const int top = first->mapTo(&dialog, QPoint()).y();
    for (QLineEdit* field : page->findChildren<QLineEdit*>())
        if (field->isVisible() && std::abs(field->mapTo(&dialog, QPoint()).y() - top) < 4)
            row.push_back(field);
    std::sort(row.begin(), row.end(), [&dialog](QLineEdit* a, QLineEdit* b) {
        return a->mapTo(&dialog, QPoint()).x() < b->mapTo(&dialog, QPoint()).x();
    });
    return row;
}

int ListedLines(QWidget& dialog)
{
    for (QTableView* list : dialog.findChildren<QTableView*>())
        if (list->isVisible() && list->model())
            return list->model()->rowCount();
    return -1;
}

class InvoiceLineReturnProgram : public GroupProgramTest {
protected:
    void TearDown() override
    {
        ORVSetUserServices(nullptr);
        ORVSetUserCommandServices(nullptr);
        ORVSetWindowFactory(nullptr);
        GroupProgramTest::TearDown();
    }

    // The sample group with one article in its catalogue, its invoices
    // display chosen from the menu bar.
    ORVMainWindow* ShowInvoicesWithAnArticle()
    {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "CPSetDialogDescriptionProvider", "ORVSetGroupeDisplayCommands",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3012", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window =
            OpenSampleGroupsAccounts({"Courant"}, [](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
                Article article;
                SetPascal(article.reference, "PRE01");
                article.pu = 100;
                unsigned char name[256];
                CPResourceSet& articles = group.GetArticles();
                articles.AddResource(articles.GetUniqueID(), CPUtf8ToPString("Prestation", name), &article,
                                     sizeof article, nullptr);
                return true;
            });
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        DeliverQueuedEvents();
        QAction* item = ValidatedMenuBarItem(QStringLiteral("Factures"));
        if (!item || !item->isEnabled())
            return nullptr;
        item->trigger();
        DeliverQueuedEvents();
        return window;
    }
};

TEST_F(InvoiceLineReturnProgram, ReturnInAFieldOfTheEditRowEndsTheLineAndTheDocumentStaysOpen)
{
    // The field Return is pressed in, counted in the edit row once the
    // article is chosen: 0 the reference, 1 the designation, 2 the
    // quantity, 3 the unit price, 4 the discount, 5 the amount.
    const int fields[] = {0, 1, 2, 3, 4, 5};
    std::vector<int> listedAfterReturn;
    std::vector<bool> rowEmptiedAfterReturn;
    int storedLines = -1;
    std::vector<std::string> storedReferences;
    unsigned storedDocuments = 0;
    bool drove = false;
    std::vector<std::string> dialogAlerts;
    const int code = Run([&] {
        ORVMainWindow* window = ShowInvoicesWithAnArticle();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);

        // The dialog runs modally: driven one step a tick, each in a pass
        // of its own, while it is the window in front.
        QPointer<QWidget> dialog;
        std::vector<std::function<void(QWidget&)>> steps;
        steps.push_back([](QWidget& d) {
            if (auto* tabs = d.findChild<QTabWidget*>())
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(1).center());
        });
        for (const int field : fields) {
            steps.push_back([](QWidget& d) {
                std::vector<QLineEdit*> row = EditRow(d);
                if (!row.empty()) {
                    row[0]->setFocus(Qt::MouseFocusReason);
                    QTest::keyClicks(row[0], QStringLiteral("PRE"));
                }
            });
            // The article completed, its row is shown; Tab leaves the
            // reference for the designation, and the row's other fields
            // come.
            if (field >= 1)
                steps.push_back([](QWidget& d) {
                    std::vector<QLineEdit*> row = EditRow(d);
                    if (!row.empty())
                        QTest::keyClick(row[0], Qt::Key_Tab);
                });
            if (field >= 2)
                steps.push_back([field](QWidget& d) {
                    std::vector<QLineEdit*> row = EditRow(d);
                    if (field < static_cast<int>(row.size())) {
                        row[static_cast<std::size_t>(field)]->setFocus(Qt::MouseFocusReason);
                        row[static_cast<std::size_t>(field)]->selectAll();
                        QTest::keyClicks(row[static_cast<std::size_t>(field)], QStringLiteral("2"));
                    }
                });
            steps.push_back([field](QWidget& d) {
                std::vector<QLineEdit*> row = EditRow(d);
                if (field < static_cast<int>(row.size()))
                    QTest::keyClick(row[static_cast<std::size_t>(field)], Qt::Key_Return);
            });
            steps.push_back([&](QWidget& d) {
                listedAfterReturn.push_back(ListedLines(d));
                std::vector<QLineEdit*> row = EditRow(d);
                rowEmptiedAfterReturn.push_back(!row.empty() && row[0]->text().isEmpty());
            });
        }
        steps.push_back([&](QWidget& d) {
            drove = true;
            if (QPushButton* ok = LineReturnButton(&d, QStringLiteral("OK")))
                QTest::mouseClick(ok, Qt::LeftButton);
        });
        std::size_t next = 0;
        QTimer drive;
        QObject::connect(&drive, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                dialogAlerts.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
                return;
            }
            if (!modal || !LineReturnButton(modal, QString::fromUtf8("Facture…")))
                return;
            if (dialog && modal != dialog)
                return;
            dialog = modal;
            if (next < steps.size())
                steps[next++](*modal);
        });
        drive.start(20);
        QAction* item = ValidatedMenuBarItem(QString::fromUtf8("Nouvelle facture…"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        // Until the dialog has gone, by its "OK" or by a Return that ended it.
        ASSERT_TRUE(WaitForEvent([&] { return dialog && !dialog->isVisible(); }));
        drive.stop();
        DeliverQueuedEvents();
        storedDocuments = group->GetNbOfFactures();
        if (storedDocuments == 1) {
            auto* factures = dynamic_cast<ORVMainWindowGroupeFacturesDisplay*>(group->GetUserFactures());
            ASSERT_NE(factures, nullptr);
            FacturesDataItem line;
            factures->GetLines().GetArrayItem(1, &line);
            Facture stored;
            if (group->GetFacture(line.facture, &stored)) {
                storedLines = static_cast<int>(stored.lignes.GetNumItems());
                for (unsigned int n = 1; n <= stored.lignes.GetNumItems(); ++n) {
                    LigneFacture kept;
                    stored.lignes.GetArrayItem(n, &kept);
                    storedReferences.push_back(Bytes(kept.reference));
                }
            }
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(dialogAlerts.empty()) << dialogAlerts.front();
    EXPECT_TRUE(drove) << "a Return ended the document before its OK";
    EXPECT_EQ(listedAfterReturn, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(rowEmptiedAfterReturn, std::vector<bool>(6, true)) << "the edit row did not move to a new line";
    EXPECT_EQ(storedDocuments, 1u);
    EXPECT_EQ(storedLines, 6);
    EXPECT_EQ(storedReferences, std::vector<std::string>(6, "PRE01")) << "a line without its article";
}

}  // namespace
