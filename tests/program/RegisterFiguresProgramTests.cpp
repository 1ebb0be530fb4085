// The register's figures in the running program: an account opened from
// the documents column whose operation is too large for the "Montant"
// column shows the amount whole or as marks, never its first digits, on
// the operation's line and on its day's line; where marks stand, the
// cell's tool tip shows the whole figure. Printed from "Fichier >
// Imprimer…" into a file, the page holds both amounts whole, the label
// and the column titles uncut; a register of labels and categories longer
// than their columns prints each of them whole too.

#include "app/account/document/ORVCompte.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDate.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/ColumnRowSupport.h"
#include "tests/program/DrawnTextSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/PrintedPagesSupport.h"
#include "tests/program/RegisterProgramSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStringList>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>
#include <QtPdf/QPdfDocument>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr CPListHeaderColumnID kAmountColumn = 20;
constexpr double kLargeAmount = -123456789012.34;
const char* const kLabel = "Achat du terrain";

class RegisterFiguresProgram : public GroupProgramTest {
protected:
    // The account "Courant" holding the operations `fill` adds, opened
    // from the documents column as the user opens it.
    ORVMainWindowCompteListDisplay* OpenRegister(ORVMainWindow** shownIn, const std::function<void(ORVCompte&)>& fill)
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVInstallPrintPreviewMaker"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window =
            OpenSampleGroupsAccounts({"Courant"}, [&](ORVCompteDocumentInterface& made, ORVUserPreferences&, short) {
                auto* compte = ORVCompteOf(&made);
                if (!compte)
                    return false;
                fill(*compte);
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
    // The register holding one operation of `kLargeAmount`.
    ORVMainWindowCompteListDisplay* OpenLargeAmountRegister(ORVMainWindow** shownIn)
    {
        return OpenRegister(shownIn, [](ORVCompte& compte) {
            Operation op;
            op.date = CPGetDate(12, 3, 2025);
            op.montant = kLargeAmount;
            SetPascal(op.libelle, Utf8ToMacRoman(kLabel));
            unsigned int index = 0;
            compte.AddOperation(op, &index, false);
        });
    }
    // "Fichier > Imprimer…" with the print panel sending the pages to
    // `printed`; the class names of the panels the print went through.
    std::vector<std::string> PrintFromTheMenu(const std::filesystem::path& printed)
    {
        return PrintThroughPanel(printed, [] { return ChooseMenuPath({"Fichier", "Imprimer…"}); });
    }
    // The register `open` shows, printed from the menu into `printed`: the
    // amounts its lines hold, and the panels the print went through.
    struct Printed {
        std::vector<std::string> held, asked;
    };
    Printed PrintRegister(const std::function<ORVMainWindowCompteListDisplay*(ORVMainWindow**)>& open,
                          const std::filesystem::path& printed)
    {
        Printed out;
        const int code = Run([&] {
            ORVMainWindow* window = nullptr;
            ORVMainWindowCompteListDisplay* display = open(&window);
            ASSERT_NE(display, nullptr);
            out.held = HeldAmounts(*display);
            out.asked = PrintFromTheMenu(printed);
            Leave(*window);
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(alerts.empty()) << alerts.front();
        return out;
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
    const auto [held, asked] =
        PrintRegister([&](ORVMainWindow** window) { return OpenLargeAmountRegister(window); }, printed);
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

// What a page prints in the column from `left` to `right` between `top`
// and `bottom`, row after row, each row left to right, the words apart by
// one space: a text wrapped over rows of its column reads whole again.
QString ColumnText(std::vector<PrintedWord> page, qreal left, qreal right, qreal top, qreal bottom)
{
    std::stable_sort(page.begin(), page.end(), [](const PrintedWord& a, const PrintedWord& b) {
        const bool sameRow = std::abs(a.at.center().y() - b.at.center().y()) < a.at.height() / 2;
        return sameRow ? a.at.left() < b.at.left() : a.at.center().y() < b.at.center().y();
    });
    QStringList words;
    for (const PrintedWord& word : page)
        if (word.at.left() >= left && word.at.left() < right && word.at.top() > top && word.at.bottom() < bottom)
            words.push_back(word.text);
    return words.join(QLatin1Char(' '));
}

// Labels and categories of 30 to 40 characters, more than the page's width
// holds in their columns at the lines' type.
const std::pair<const char*, const char*> kLongTexts[] = {
    {"Courses alimentaires de la semaine", "Alimentation et produits ménagers"},
    {"Mission conseil auprès de la mairie", "Honoraires de conseil et expertise"},
    {"Gros montant réglé pour la toiture", "Travaux d'entretien et réparations"},
    {"Aujourd'hui acompte sur la commande", "Acomptes reçus sur les commandes"},
    {"Formation professionnelle continue", "Formation professionnelle des salariés"},
    {"Abonnement annuel au journal local", "Documentation et abonnements divers"},
    {"Remboursement des frais de transport", "Frais de déplacement et de transport"},
    {"Cotisation trimestrielle à l'URSSAF", "Cotisations sociales de l'exploitant"},
    {"Loyer du bureau de la rue Lafayette", "Loyers et charges locatives du bureau"},
    {"Achat de fournitures pour l'atelier", "Petit équipement et fournitures"},
    {"Réparation du véhicule utilitaire", "Entretien et réparation des véhicules"},
    {"Vente de la collection printemps été", "Ventes de marchandises et produits"},
};
constexpr int kLongTextCount = static_cast<int>(std::size(kLongTexts));

// The number of operations of the register printed: a dozen, one page;
// four dozen, pages whose lines each take several rows.
class RegisterLongTextsProgram : public RegisterFiguresProgram, public ::testing::WithParamInterface<int> {};

TEST_P(RegisterLongTextsProgram, APrintedRegisterOfLongLabelsAndCategoriesPrintsEachOneWholeOnOnePage)
{
    const int count = GetParam();
    // The labels are told apart by their number; past a dozen, operations
    // share the categories.
    std::vector<std::string> labels;
    for (int n = 0; n < count; ++n)
        labels.push_back(count > kLongTextCount ? std::to_string(n + 1) + " " + kLongTexts[n % kLongTextCount].first
                                                : kLongTexts[n].first);
    const std::filesystem::path printed = root / "registre.pdf";
    const auto fill = [&](ORVCompte& compte) {
        std::vector<short> categories;
        for (const auto& [label, category] : kLongTexts) {
            Categorie record;
            record.type = kCategorieDepense;
            categories.push_back(compte.GetCategories().GetUniqueID());
            compte.GetCategories().AddResource(categories.back(), PStr(Utf8ToMacRoman(category)), &record,
                                               sizeof record, nullptr);
        }
        for (int n = 0; n < count; ++n) {
            Operation op;
            op.date = CPGetDate(static_cast<short>(1 + n % 28), static_cast<short>(3 + n / 28), 2025);
            op.montant = (n % 2 == 0 ? -1234.56 : 98.7) * (n + 1);
            op.categorie = categories[static_cast<std::size_t>(n % kLongTextCount)];
            SetPascal(op.libelle, Utf8ToMacRoman(labels[static_cast<std::size_t>(n)]));
            unsigned int index = 0;
            compte.AddOperation(op, &index, false);
        }
    };
    const auto [held, asked] =
        PrintRegister([&](ORVMainWindow** window) { return OpenRegister(window, fill); }, printed);
    ASSERT_EQ(held.size(), static_cast<std::size_t>(count) + 1) << "the year's line and the operations";
    ASSERT_TRUE(std::filesystem::exists(printed)) << ::testing::PrintToString(asked);
    std::filesystem::copy_file(printed, TestOutputPath("register_printed.pdf"),
                               std::filesystem::copy_options::overwrite_existing);
    const std::vector<std::vector<PrintedWord>> pages = PrintedWords(printed);
    // The balances' page first; the list's pages after it.
    ASSERT_GE(pages.size(), count > kLongTextCount ? 3u : 2u) << "pdftotext reads the file";
    QStringList labelColumns, categoryColumns;  // a page each
    QStringList words;
    for (std::size_t page = 1; page < pages.size(); ++page) {
        const QRectF label = WordAt(pages[page], QStringLiteral("Libellé"));
        const QRectF category = WordAt(pages[page], QStringLiteral("Catégorie"));
        const QRectF tiers = WordAt(pages[page], QStringLiteral("Tiers"));
        const QRectF footer = WordAt(pages[page], QStringLiteral("Page"));
        ASSERT_FALSE(label.isNull() || category.isNull() || tiers.isNull() || footer.isNull())
            << "the titles and the footer of page " << page + 1;
        // Titles and texts start 4 points into their cells.
        labelColumns.push_back(
            ColumnText(pages[page], label.left() - 2, category.left() - 2, label.bottom(), footer.top()));
        categoryColumns.push_back(
            ColumnText(pages[page], category.left() - 2, tiers.left() - 2, label.bottom(), footer.top()));
        for (const PrintedWord& word : pages[page])
            words.push_back(word.text);
    }
    // Each text whole on one page, as often as the lines hold it.
    const auto printedOnOnePage = [](const QStringList& columns, const std::string& text) {
        int pagesHolding = 0;
        for (const QString& column : columns)
            pagesHolding += column.count(QString::fromStdString(text));
        return pagesHolding;
    };
    for (const std::string& label : labels)
        EXPECT_EQ(printedOnOnePage(labelColumns, label), 1) << label << " in " << labelColumns.join('|').toStdString();
    for (int n = 0; n < kLongTextCount; ++n)
        EXPECT_EQ(printedOnOnePage(categoryColumns, kLongTexts[n].second),
                  count / kLongTextCount + (n < count % kLongTextCount ? 1 : 0))
            << kLongTexts[n].second << " in " << categoryColumns.join('|').toStdString();
    for (const std::string& amount : held)
        EXPECT_TRUE(words.contains(QString::fromStdString(amount)))
            << amount << " in " << words.join(' ').toStdString();
    EXPECT_FALSE(words.join(' ').contains(QLatin1Char('#'))) << words.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Operations, RegisterLongTextsProgram, ::testing::Values(12, 48));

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
