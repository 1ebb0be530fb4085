// The register's figures in the running program: an account opened from
// the documents column whose operation is too large for the "Montant"
// column shows the amount whole or as marks, never its first digits, on
// the operation's line and on its day's line; where marks stand, the
// cell's tool tip shows the whole figure. Printed from "Fichier >
// Imprimer…" into a file, the page holds both amounts whole, the label
// and the column titles uncut.

#include "app/account/document/ORVCompte.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDate.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/ColumnRowSupport.h"
#include "tests/program/DrawnTextSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/RegisterProgramSupport.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QtPdf/QPdfDocument>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr CPListHeaderColumnID kAmountColumn = 20;
constexpr double kLargeAmount = -123456789012.34;
const char* const kLabel = "Achat du terrain";

class RegisterFiguresProgram : public GroupProgramTest {
protected:
    // The account "Courant" holding one operation of `kLargeAmount`,
    // opened from the documents column as the user opens it.
    ORVMainWindowCompteListDisplay* OpenLargeAmountRegister(ORVMainWindow** shownIn)
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVInstallPrintPreviewMaker"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window =
            OpenSampleGroupsAccounts({"Courant"}, [](ORVCompteDocumentInterface& made, ORVUserPreferences&, short) {
                auto* compte = ORVCompteOf(&made);
                if (!compte)
                    return false;
                Operation op;
                op.date = CPGetDate(12, 3, 2025);
                op.montant = kLargeAmount;
                SetPascal(op.libelle, Utf8ToMacRoman(kLabel));
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
                return true;
            });
        *shownIn = window;
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        DeliverQueuedEvents();
        if (!ClickColumnRow(*window->GetDocumentsView(), QStringLiteral("Courant")) || !WaitForEvent([&] {
                return dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()) != nullptr;
            }))
            return nullptr;
        DeliverQueuedEvents();
        return ShownRegister(window);
    }
    static void Leave(ORVMainWindow& window)
    {
        window.SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    }
    // What the register's lines hold in the amount column, whole.
    static std::vector<std::string> HeldAmounts(ORVMainWindowCompteListDisplay& display)
    {
        std::vector<std::string> held;
        ORVCompteListView& lines = *display.GetListPane();
        for (long line = 1; line <= static_cast<long>(lines.GetNbOfLines()); ++line) {
            unsigned char text[256] = {0};
            lines.GetLineString(line, kAmountColumn, text);
            held.push_back(CPPStringToUtf8(text));
        }
        return held;
    }
};

TEST_F(RegisterFiguresProgram, AnAmountTooLargeForItsColumnIsNeverShownWithDigitsCut)
{
    std::vector<std::string> shown;  // drawn in the amount column
    std::vector<std::string> held;   // by the lines, whole
    int columnWidth = 0;
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        ORVMainWindowCompteListDisplay* display = OpenLargeAmountRegister(&window);
        ASSERT_NE(display, nullptr);
        auto* table = qobject_cast<QTableView*>(RegisterTable(*display));
        ASSERT_NE(table, nullptr);
        QHeaderView* titles = table->horizontalHeader();
        int section = -1;
        for (int n = 0; n < titles->count(); ++n)
            if (titles->model()->headerData(n, Qt::Horizontal).toString() == QStringLiteral("Montant"))
                section = n;
        ASSERT_GE(section, 0);
        columnWidth = titles->sectionSize(section);
        const int left = titles->sectionViewportPosition(section);
        for (const DrawnText& drawn : TextsDrawnBy(*table->viewport()))
            if (drawn.at.x() >= left && drawn.at.x() < left + columnWidth)
                shown.push_back(drawn.text.toStdString());
        // What the lines hold: the operation's amount and its day's total.
        held = HeldAmounts(*display);
        Leave(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(held, (std::vector<std::string>{"-123456789012.34", "-123456789012.34"}));
    EXPECT_EQ(shown.size(), held.size()) << "each line draws its amount";
    for (const std::string& text : shown) {
        const bool whole = std::find(held.begin(), held.end(), text) != held.end();
        const bool marks = !text.empty() && text.find_first_not_of('#') == std::string::npos;
        EXPECT_TRUE(whole || marks) << "\"" << text << "\" in a column " << columnWidth << " wide";
    }
}

TEST_F(RegisterFiguresProgram, APrintedRegisterKeepsEveryFigureAndLabelWhole)
{
    const std::filesystem::path printed = root / "registre.pdf";
    std::vector<std::string> held;
    std::vector<std::string> asked;  // the panels the print went through
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        ORVMainWindowCompteListDisplay* display = OpenLargeAmountRegister(&window);
        ASSERT_NE(display, nullptr);
        held = HeldAmounts(*display);
        // The print panel sends the pages to a file; any other panel on
        // the way is confirmed as it stands.
        bool sent = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            asked.push_back(dialog->metaObject()->className());
            if (dialog->inherits("QPrintDialog")) {
                for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
                    if (field->isVisible() && field->objectName() == QStringLiteral("filename"))
                        field->setText(QString::fromStdString(printed.string()));
                sent = true;
            }
            dialog->accept();
        });
        answer.start(10);
        ASSERT_TRUE(ChooseMenuPath({"Fichier", "Imprimer…"}));
        ASSERT_TRUE(WaitForEvent([&] { return sent && !QApplication::activeModalWidget(); }));
        answer.stop();
        DeliverQueuedEvents();
        Leave(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_EQ(held, (std::vector<std::string>{"-123456789012.34", "-123456789012.34"}));
    ASSERT_TRUE(std::filesystem::exists(printed)) << ::testing::PrintToString(asked);
    std::filesystem::copy_file(printed, TestOutputPath("register_printed.pdf"),
                               std::filesystem::copy_options::overwrite_existing);
    QPdfDocument document;
    ASSERT_EQ(document.load(QString::fromStdString(printed.string())), QPdfDocument::Error::None);
    // The balances' page, then the list's.
    ASSERT_EQ(document.pageCount(), 2);
    const QString text = document.getAllText(1).text();
    // The operation's line and its day's line each print the amount whole,
    // no mark stands for it, and the label and titles print whole.
    EXPECT_EQ(text.count(QString::fromStdString(held.front())), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('#'))) << text.toStdString();
    for (const char* whole : {kLabel, "Libellé", "Catégorie", "Tiers", "Mode", "Montant"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(whole))) << whole << " in " << text.toStdString();
}

TEST_F(RegisterFiguresProgram, AnAmountShownAsMarksShowsWholeInItsCellsToolTip)
{
    std::vector<std::string> held;
    std::vector<std::string> marked;  // the tips over the cells that show marks
    std::string dateTip;              // over a date, which shows whole
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        ORVMainWindowCompteListDisplay* display = OpenLargeAmountRegister(&window);
        ASSERT_NE(display, nullptr);
        held = HeldAmounts(*display);
        auto* table = qobject_cast<QTableView*>(RegisterTable(*display));
        ASSERT_NE(table, nullptr);
        QHeaderView* titles = table->horizontalHeader();
        int amount = -1, date = -1;
        for (int n = 0; n < titles->count(); ++n) {
            const QString title = titles->model()->headerData(n, Qt::Horizontal).toString();
            if (title == QStringLiteral("Montant"))
                amount = n;
            else if (date < 0 && title.startsWith(QStringLiteral("Date")))
                date = n;
        }
        ASSERT_GE(amount, 0);
        ASSERT_GE(date, 0);
        const auto tipAt = [&](int row, int column) {
            const QPoint at = table->visualRect(table->model()->index(row, column)).center();
            QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
            QApplication::sendEvent(table->viewport(), &help);
            // The list declines the event where it has no tip.
            const QString tip = help.isAccepted() ? QToolTip::text() : QString();
            QToolTip::hideText();
            return tip.toStdString();
        };
        const int left = titles->sectionViewportPosition(amount);
        const int width = titles->sectionSize(amount);
        for (const DrawnText& drawn : TextsDrawnBy(*table->viewport())) {
            const std::string text = drawn.text.toStdString();
            if (drawn.at.x() < left || drawn.at.x() >= left + width || text.empty() ||
                text.find_first_not_of('#') != std::string::npos)
                continue;
            const int row = table->rowAt(drawn.at.y());
            // A date first: its tip, empty, must not stand for the figure's.
            dateTip += tipAt(row, date);
            marked.push_back(tipAt(row, amount));
        }
        Leave(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    std::vector<std::string> whole;
    for (const std::string& figure : held)
        whole.push_back(Qt::convertFromPlainText(QString::fromStdString(figure)).toStdString());
    EXPECT_EQ(marked, whole) << "each line's amount shows marks on screen, and its tip the whole figure";
    EXPECT_EQ(dateTip, "");
}

}  // namespace
