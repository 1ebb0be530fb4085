// The group's VAT statement window in the running program. No group keeps
// VAT, so no road of a user leads to the statement: "Comptabilité > TVA" is
// greyed for good (the roads test lists it so). These are tests of the
// window itself, which the group's own command 2106 opens when it is sent:
// the sample group with "Courant" selling at a VAT rate this year and last,
// the statement shows in its window, titled "<group> (TVA)", its rows the
// boxes of the return and its columns the periods; its justification
// command ("Édition > Justification…"), on a period's column, runs the page
// set-up and then previews the VAT report of that period.

#include "app/account/document/ORVCompte.h"
#include "app/business/vat/ORVUserTVA.h"
#include "app/business/vat/ORVUserTVATable.h"
#include "app/group/document/ORVUserReports.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPBridge.h"
#include "framework/drawing/views/CPPrintPreview.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtPdf/QPdfDocument>
#include <QtPdf/QPdfSelection>

namespace {

// The top-level widget of `window`, or null.
QWidget* WidgetOf(CPWindow* window)
{
    // A widget without a window host is passed over, and a null window matches nothing, so callers
    // may poll with a window that is not there yet.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        QtWindowHost* host = QtWindowHost::OfWidget(widget);
        if (host && window && host->Window() == window)
            return widget;
    }
    return nullptr;
}

// A print preview window shown since `before`, or null.
CPPrintPreview* NewVATPreview(const TopLevelWindows& before, QPointer<QWidget>* shown)
{
    // The snapshot keeps windows that were already open from being taken for the new preview. The
    // out parameter is written only when one is found; being a QPointer, it turns null if Qt
    // destroys the widget.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (before.contains(widget) || !widget->isVisible())
            continue;
        QtWindowHost* host = QtWindowHost::OfWidget(widget);
        CPWindow* window = host ? host->Window() : nullptr;
        if (auto* preview = window ? dynamic_cast<CPPrintPreview*>(window->GetWindowOwner()) : nullptr) {
            *shown = widget;
            return preview;
        }
    }
    return nullptr;
}

// Fixture for the statement: it prepares a group with one known sale and finds the statement again
// through the group's preferences. The tests collect what they see inside Run and check it once
// the program has ended.
class VATStatementWindow : public GroupProgramTest {
protected:
    void TearDown() override
    {
        // Undoes the report maker that ShowGroupWithSales installs, so that it does not stay set
        // for later tests.
        ORVSetUserReportMaker(nullptr);
        GroupProgramTest::TearDown();
    }

    // The sample group with "Courant", which holds a sales rate at 20 % and
    // a sale at it on the 10th of last month; then the group chosen.
    ORVMainWindow* ShowGroupWithSales()
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetUserReportMaker"});
        ORVRegisterCompteDisplays(registry);
        unsigned short day = 0, month = 0, year = 0;
        CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
        // In January last month belongs to the year before: from month 1 of 2025 the sale goes to
        // month 12 of 2024, from month 6 to month 5 of the same year.
        const unsigned short saleMonth = month == 1 ? 12 : static_cast<unsigned short>(month - 1);
        const unsigned short saleYear = month == 1 ? static_cast<unsigned short>(year - 1) : year;
        // The month and year are captured by value, so the callback does not depend on this
        // function's locals. It reports false when the document made is not an account.
        const auto fill = [saleMonth, saleYear](ORVCompteDocumentInterface& made, ORVUserPreferences&, short) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            // (Members take part in every module from the start.)
            TauxTVA rate;
            rate.taux = 20;
            rate.affectation = 1;
            rate.typeOfTaux = 1;
            rate.typeOfTVA = 1;
            unsigned char name[256];
            CPUtf8ToPString("Ventes 20 %", name);
            // The id is kept because the operation below names its rate by it; the rate must be in
            // the set under that same id.
            const short rateID = compte->GetTVAs().GetUniqueID();
            compte->GetTVAs().AddResource(rateID, name, &rate, sizeof rate, nullptr);
            Operation op;
            op.date = CPGetDate(10, saleMonth, saleYear);
            op.mois = static_cast<CPMonth>(saleMonth);
            // The amount includes the tax: 1000 net at 20 % gives 200 of VAT and 1200 in all. The
            // first test expects the net 1000 in the table.
            op.montant = 1200;
            op.montantTva = 200;
            op.tva = rateID;
            op.status = kOpEngagee;
            SetPascal(op.libelle, "Facture 31");
            unsigned int index = 0;
            compte->AddOperation(op, &index, false);
            return true;
        };
        // Null when either the accounts do not open or the group cannot be selected, so a caller
        // has one check to make.
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }

    // Null as long as the group or its statement is not there, which lets the tests call it
    // repeatedly while they wait.
    static ORVUserTVA* StatementOf(ORVMainWindow& window)
    {
        auto* group = ORVUserPreferencesOf(window.GetUserPreferences());
        return group ? dynamic_cast<ORVUserTVA*>(group->GetUserTVA()) : nullptr;
    }
};

// An ASSERT inside the lambda leaves only the lambda, so the checks after Run still execute. The
// starting values of the locals are ones those checks refuse, such as 0 rows or an empty title.
TEST_F(VATStatementWindow, ShowsTheBoxesOfTheReturnDownAndThePeriodsAcross)
{
    std::string title, groupName, firstRow, totalRow, firstColumn;
    int rows = 0, columns = 0, ink = 0;
    double sales = 0;
    bool shownOnce = false, menus = false;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithSales();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        // Sent past the greyed item: the window's test, not a road.
        window->DoCommand(2106);
        ORVUserTVA* statement = nullptr;
        QWidget* shown = nullptr;
        // The statement and its widget are looked up afresh at each try, since the window may
        // appear some events after the command.
        ASSERT_TRUE(WaitForEvent([&] {
            statement = StatementOf(*window);
            shown = statement ? WidgetOf(statement->GetWindow()) : nullptr;
            return shown && shown->isVisible();
        }));
        title = shown->windowTitle().toStdString();
        menus = WaitForEvent([] {
            return MenuBarItem(QString::fromUtf8("Afficher la TVA déclarée")) != nullptr &&
                   MenuBarItem(QString::fromUtf8("Justification…")) != nullptr;
        });
        // The buffer serves for the group's name and then for each header name; every result is
        // turned into a string of its own before the next call writes over it.
        unsigned char name[256] = {0};
        statement->GetUserPrefs().GetName(name);
        groupName = CPPStringToUtf8(name);
        rows = statement->GetRowHeader().GetNbOfDataHeaders();
        columns = statement->GetColumnHeader().GetNbOfDataHeaders();
        // Headers count from 1, so the number of columns is also the position of the last period,
        // the one in which last month's sale is looked for.
        firstRow = CPPStringToUtf8(statement->GetRowHeader().GetHeaderName(1, name, nullptr, nullptr));
        totalRow = CPPStringToUtf8(statement->GetRowHeader().GetHeaderName(11, name, nullptr, nullptr));
        firstColumn = CPPStringToUtf8(statement->GetColumnHeader().GetHeaderName(columns, name, nullptr, nullptr));
        ORVUserTVATable& table = statement->GetTableModel();
        // The model is told which column is about to be read before a value is asked of it.
        table.BeforeGettingData(columns);
        sales = table.GetNumData(columns, 1, 1, nullptr, nullptr, nullptr);
        DeliverQueuedEvents();
        const QImage grab = shown->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("group_vat_statement.png")));
        ink = InkIn(grab, grab.rect());
        // A second time: the same window, in front.
        window->DoCommand(2106);
        DeliverQueuedEvents();
        // The same object after a second command means that the statement was reused, not made
        // again.
        shownOnce = StatementOf(*window) == statement;
        // The statement's window closes first, then the group is left for the home document, and
        // the accounts close last; events are delivered in between so that each step is finished
        // before the next.
        shown->close();
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(title, groupName + " (TVA)");
    EXPECT_EQ(rows, 21) << "without rates and overseas boxes";
    EXPECT_EQ(firstRow, "Ventes, prestations de service");
    EXPECT_EQ(totalRow, "Total TVA perçue");
    EXPECT_GE(columns, 1);
    EXPECT_FALSE(firstColumn.empty());
    EXPECT_DOUBLE_EQ(sales, 1000) << "last month's sale, net of its VAT";
    EXPECT_GT(ink, 1000) << "the table is drawn in the window";
    EXPECT_TRUE(shownOnce);
    EXPECT_TRUE(menus) << "the statement's menus in the bar while its window is in front";
}

// The command is tried without and then with a column selected, and afterwards chosen from the
// menu bar, so that the set-up dialog and the preview come as they would for a user. The text of
// the PDF shows which report was made.
TEST_F(VATStatementWindow, TheJustificationOfAPeriodPreviewsItsVATReport)
{
    bool enabledWithout = true, enabledWith = false, setUp = false;
    short pages = 0;
    QString pageText;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithSales();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        window->DoCommand(2106);
        ORVUserTVA* statement = nullptr;
        ASSERT_TRUE(WaitForEvent([&] {
            statement = StatementOf(*window);
            // The front table is awaited too, because the selection below is made on it.
            return statement && statement->GetFrontTableView() && WidgetOf(statement->GetWindow());
        }));
        bool checked = false;
        statement->GetCommandState(kUserTVAJustificationCommand, &enabledWithout, &checked);
        // The number of periods serves as the column to select, that is the last one, where the
        // sale is expected.
        const int last = static_cast<int>(statement->GetNbOfTVAItems());
        statement->GetFrontTableView()->GetSelection()->SelectColumn(last, 0);
        statement->GetCommandState(kUserTVAJustificationCommand, &enabledWith, &checked);

        // The page set-up comes first, modal: accepted as it stands.
        QTimer accept;
        // The modal dialog runs an event loop of its own, so code after the menu choice cannot be
        // counted on to close it. The timer still fires in that loop; it passes over a null or
        // different modal widget and accepts only the page set-up.
        QObject::connect(&accept, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (dialog && modal->inherits("QPageSetupDialog")) {
                setUp = true;
                dialog->accept();
            }
        });
        accept.start(1);
        // Taken before the command is chosen, with the statement already open, so only a window
        // that comes afterwards can count as the preview.
        const TopLevelWindows before;
        ASSERT_TRUE(WaitForEvent([] { return MenuBarItem(QString::fromUtf8("Justification…")) != nullptr; }));
        ChooseMenuBarItem(QString::fromUtf8("Justification…"), Qt::NoModifier);
        QPointer<QWidget> shown;
        CPPrintPreview* preview = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (preview = NewVATPreview(before, &shown)) != nullptr; }));
        // The set-up is over once the preview shows, so no later dialog is accepted by the timer.
        accept.stop();
        pages = preview->GetNbOfPages();
        const std::vector<unsigned char>& data = preview->GetPdfData();
        // The bytes are copied out of the preview. The document reads from the buffer and the
        // buffer from the bytes, so they are declared in this order and destroyed in the reverse
        // one.
        QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        // A PDF that does not load has no page; the text then stays empty and the checks on it
        // fail.
        if (document.pageCount() > 0)
            pageText = document.getAllText(0).text();
        shown->close();
        DeliverQueuedEvents();
        // Looked up again because the events just delivered may have changed which windows exist;
        // with no window left there is nothing to close.
        if (QWidget* statementWindow = WidgetOf(statement->GetWindow()))
            statementWindow->close();
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_FALSE(enabledWithout) << "no period chosen";
    EXPECT_TRUE(enabledWith);
    EXPECT_TRUE(setUp);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(pageText.contains(QStringLiteral("Totaux de TVA du"))) << pageText.toStdString();
    // The sale's label in the text ties the report to the selected period, not merely to its
    // heading.
    EXPECT_TRUE(pageText.contains(QStringLiteral("Facture 31"))) << pageText.toStdString();
}

}  // namespace
