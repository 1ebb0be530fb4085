// Printing the group's invoices list in the running program: the sample
// group's invoices display (toolbar command 2023) with documents of today,
// yesterday and three years ago shows them under three date groups once
// its groups are turned on again; its page set-up command runs the print
// system's panel, and its print preview command opens the preview window
// on three pages, numbered in their footers, the last one ending on the box
// of the whole list's totals, drawn as three framed boxes side by side.

#include "app/business/invoicing/ORVUserFactures.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPPdfService.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/FacturesDisplaySupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/PrintPreviewSupport.h"

#include <QImage>
#include <QTableView>

#include <string>
#include <vector>

namespace {

constexpr CPDate kDay = 24 * 60 * 60;

// Columns of `image` (scaled by `scale` from page points) dark over the
// whole inside of the boxes of the band between `top` and `bottom` points:
// the frames' vertical edges, counted as runs of such columns. Letters are
// shorter than the boxes.
int VerticalEdges(const QImage& image, double scale, short top, short bottom)
{
    int runs = 0;
    bool inRun = false;
    const int y0 = int((top + 3) * scale), y1 = int((bottom - 3) * scale);
    for (int x = 0; x < image.width(); ++x) {
        bool dark = y1 > y0;
        for (int y = y0; dark && y <= y1; ++y)
            dark = qGray(image.pixel(x, y)) < 110;
        if (dark && !inRun)
            ++runs;
        inRun = dark;
    }
    return runs;
}

class GroupFacturesPrintProgram : public GroupProgramTest {
protected:
    // The sample group with a document of today, one of yesterday and one
    // of three years ago, chosen in the main window with its account.
    ORVMainWindow* OpenGroupWithThreeDates()
    {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3012", "ORVSetUserServices",
                     "ORVInstallPrintPreviewMaker"});
        ORVRegisterCompteDisplays(registry);
        const auto fill = [](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
            const CPDate today = CPGetDate();
            for (const CPDate date : {today, today - kDay, EarlierYear()})
                if (!AddDocument(group, date, "Facture du jour"))
                    return false;
            return true;
        };
        return OpenSampleGroupsAccounts({"Courant"}, fill);
    }
    static CPDate EarlierYear()
    {
        unsigned short day = 0, month = 0, year = 0;
        CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
        return CPGetDate(15, 6, static_cast<unsigned short>(year - 3));
    }
    // An invoice of 10 before tax and 2 of VAT.
    static bool AddDocument(ORVUserPreferences& group, CPDate date, const char* libelle)
    {
        Facture facture;
        FactureHeader& h = facture.header;
        h.etat = kEtatFacture;
        h.date = date;
        SetPascal(h.libelle, libelle);
        h.total_ht = 10;
        h.total_tva = 2;
        h.total_ttc = h.solde = 12;
        unsigned int position = 0;
        group.AddFacture(facture, &position, false);
        return position != 0;
    }
};

TEST_F(GroupFacturesPrintProgram, TheInvoicesWindowPreviewsItsGroupedListOnNumberedPagesEndingOnItsTotals)
{
    int groupLines = 0, rows = 0, lines = 0, documents = 0, edges = 0;
    bool setupEnabled = false, printEnabled = false, previewEnabled = false, setUp = false;
    short pages = 0, readBack = 0;
    QStringList texts;
    std::string totalHT, totalTVA, totalTTC;
    const int code = Run([&] {
        ORVMainWindow* window = OpenGroupWithThreeDates();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        ORVMainWindowGroupeFacturesDisplay* factures = ShowFacturesDisplay(*window, *group);
        ASSERT_NE(factures, nullptr);
        QWidget* top = FacturesTopOf(*factures);
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(WaitForEvent([&] { return top->isVisible(); }));

        // Enough documents of three years ago for two full pages and one
        // line more, group lines included.
        factures->ShowGroups(false);
        FacturesPrintInfos infos;
        factures->UpdatePrintInfos(factures->GetDrawingRect(), &infos);
        ASSERT_GT(infos.linesPerPage, 3);
        const int wanted = 2 * infos.linesPerPage + 1 - 3;
        for (int n = int(factures->GetLines().GetNumItems()); n < wanted; ++n)
            ASSERT_TRUE(AddDocument(*group, EarlierYear(), "Facture ancienne"));
        factures->ShowGroups(true);
        DeliverQueuedEvents();
        CPBroadcastArray_T<FacturesDataItem>& shown = factures->GetLines();
        lines = int(shown.GetNumItems());
        for (unsigned int i = 1; i <= shown.GetNumItems(); ++i) {
            FacturesDataItem item;
            shown.GetArrayItem(i, &item);
            (item.kind == kFacturesGroup ? groupLines : documents)++;
        }
        QTableView* table = FacturesTableOf(*factures);
        ASSERT_NE(table, nullptr);
        rows = table->model()->rowCount();

        bool checked = false;
        factures->GetCommandState(kCPPageSetupCommand, &setupEnabled, &checked);
        factures->GetCommandState(kCPPrintCommand, &printEnabled, &checked);
        factures->GetCommandState(kCPPrintPreviewCommand, &previewEnabled, &checked);

        // The page set-up: the print system's panel, accepted as it stands.
        {
            PageSetupAccepter accepter;
            factures->DoCommand(kCPPageSetupCommand);
            setUp = accepter.accepted;
        }
        DeliverQueuedEvents();

        const TopLevelWindows before;
        factures->DoCommand(kCPPrintPreviewCommand);
        QPointer<QWidget> previewWidget;
        CPPrintPreview* preview = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (preview = PrintPreviewShownSince(before, &previewWidget)) != nullptr; }));
        pages = preview->GetNbOfPages();
        readBack = CPGetPdfDocumentPageCount(CPOpenPdfDocument(preview->GetPdfData()));
        QPdfDocument document;
        QByteArray bytes;
        QBuffer buffer;
        texts = PrintPreviewPageTexts(*preview, document, bytes, buffer);
        unsigned char text[256];
        const auto amount = [&](double value) {
            return CPQtStringFromPString(MacNumToStr(value, text, group->GetDecimals(), group->GetThousands()))
                .toStdString();
        };
        totalHT = amount(10.0 * documents);
        totalTVA = amount(2.0 * documents);
        totalTTC = amount(12.0 * documents);

        // The last page as the preview draws it: the totals band crossed by
        // the edges of its frame and of its three boxes.
        if (document.pageCount() == 3) {
            constexpr double scale = 3;
            const QSizeF size = document.pagePointSize(2);
            const QImage page = document.render(2, QSize(int(size.width() * scale), int(size.height() * scale)));
            page.save(QString::fromStdString(TestOutputPath("factures_print_last_page.png")));
            edges = VerticalEdges(page, scale, infos.totalsTop, infos.totalsBottom);
        }
        const QImage grab = previewWidget->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("factures_print_preview.png")));
        previewWidget->close();
        DeliverQueuedEvents();
        window->SelectDisplay(1001, false);
        ASSERT_TRUE(WaitForEvent([&] { return group->GetUserFactures() == nullptr; }));
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(groupLines, 3) << "today, yesterday and three years ago";
    EXPECT_EQ(rows, lines) << "the list shows the group lines";
    EXPECT_TRUE(setupEnabled);
    EXPECT_TRUE(printEnabled);
    EXPECT_TRUE(previewEnabled);
    EXPECT_TRUE(setUp) << "the page set-up panel";
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(readBack, 3);
    ASSERT_EQ(texts.size(), 3);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(texts[n].contains(QStringLiteral("Exemple - "))) << texts[n].toStdString();
        EXPECT_TRUE(texts[n].contains(QStringLiteral("Page %1/3").arg(n + 1))) << texts[n].toStdString();
    }
    // Every line once, a group line showing its first document as on screen.
    EXPECT_EQ(texts.join(QString()).count(QStringLiteral("Facture")), lines);
    const QString last = texts[2];
    for (const std::string& shownText : {std::string("HT"), std::string("TVA"), std::string("TTC"), totalHT, totalTVA,
                                         totalTTC})
        EXPECT_TRUE(last.contains(QString::fromStdString(shownText))) << shownText << " in " << last.toStdString();
    EXPECT_EQ(edges, 8) << "the frame's two edges and two for each of the three boxes";
}

}  // namespace
