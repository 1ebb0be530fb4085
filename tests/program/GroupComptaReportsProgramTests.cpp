// The group's trial balance, journals and general ledger in the running
// program: the sample group with reconciled operations of last year in
// categories numbered by the test; "Balance…", "Journaux…" and "Grand
// Livre…" of the bar's "Comptabilité" open the report's assistant, its two steps go on with "Suite", and the
// report's print preview shows its pages, titled "Balance du ...",
// "Journaux du ..." and "Grand-Livre du ..."; the group keeps the settings
// as its accounting settings.

#include "app/account/document/ORVCompte.h"
#include "app/group/document/ORVUserReports.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPBridge.h"
#include "framework/drawing/views/CPPrintPreview.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/BookedEntriesSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QPointer>
#include <QTest>
#include <QtPdf/QPdfDocument>
#include <QtPdf/QPdfSelection>

namespace {

QAbstractButton* ComptaReportButtonIn(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

CPPrintPreview* ComptaReportPreview(const TopLevelWindows& before, QPointer<QWidget>* shown)
{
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

class GroupComptaReportsProgram : public GroupProgramTest {
protected:
    void TearDown() override
    {
        ORVSetUserReportMaker(nullptr);
        GroupProgramTest::TearDown();
    }

    // The sample group with "Courant" among the professional accounts, a
    // sale and bank charges of last year, reconciled, in categories with
    // accounting numbers booked straight to the bank; the group chosen.
    ORVMainWindow* ShowGroupWithEntries()
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetUserReportMaker"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, BookedEntriesFill("627000"));
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }
};

// What one report's run showed.
struct ComptaReportRun {
    bool ended = false;
    int steps = 0;
    short pages = 0;
    std::string previewTitle;
    QString pageText;
    int ink = 0;
};

TEST_F(GroupComptaReportsProgram, EachReportCommandGoesThroughItsAssistantToThePreviewOfItsReport)
{
    struct Report {
        const char* item;  // of "Comptabilité"
        const char* title;
        const char* heading;
    };
    const Report reports[] = {{"Balance…", "Balance", "Balance du"},
                              {"Journaux…", "Journaux", "Journaux du"},
                              {"Grand Livre…", "Grand Livre", "Grand-Livre du"}};
    std::vector<ComptaReportRun> runs;
    ORVExportComptableInfos kept(false);
    kept.whichComptes = 9;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithEntries();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        for (const Report& report : reports) {
            ComptaReportRun run;
            const QString title = QString::fromUtf8(report.title);
            const TopLevelWindows before;
            run.ended = InAssistantRun(
                title,
                [&] {
                    // The period and accounts, then the opening entries.
                    for (int step = 0; step < 2; ++step) {
                        QWidget* assistant = WindowTitled(title);
                        QAbstractButton* next =
                            assistant ? ComptaReportButtonIn(assistant, QStringLiteral("Suite")) : nullptr;
                        if (!next || !next->isEnabled())
                            return;
                        QTest::mouseClick(next, Qt::LeftButton);
                        ++run.steps;
                        DeliverQueuedEvents();
                    }
                },
                [&] { ChooseMenuPath({"Comptabilité", report.item}); });
            QPointer<QWidget> shown;
            CPPrintPreview* preview = nullptr;
            ASSERT_TRUE(WaitForEvent([&] { return (preview = ComptaReportPreview(before, &shown)) != nullptr; }));
            if (auto* group = ORVUserPreferencesOf(window->GetUserPreferences()))
                group->GetPrefs(&kept);
            run.pages = preview->GetNbOfPages();
            run.previewTitle = shown->windowTitle().toStdString();
            const std::vector<unsigned char>& data = preview->GetPdfData();
            QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QPdfDocument document;
            document.load(&buffer);
            for (int page = 0; page < document.pageCount(); ++page)
                run.pageText += document.getAllText(page).text();
            DeliverQueuedEvents();
            const QImage grab = shown->grab().toImage();
            run.ink = InkIn(grab, grab.rect());
            shown->close();
            DeliverQueuedEvents();
            runs.push_back(run);
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(kept.whichComptes, 1) << "the group keeps the settings of the report shown";
    EXPECT_EQ(kept.aNouveaux, 0);
    for (std::size_t n = 0; n < runs.size(); ++n) {
        const ComptaReportRun& run = runs[n];
        SCOPED_TRACE(reports[n].title);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.steps, 2);
        EXPECT_GE(run.pages, 1);
        EXPECT_NE(run.previewTitle.find(reports[n].title), std::string::npos) << run.previewTitle;
        EXPECT_TRUE(run.pageText.contains(QString::fromUtf8(reports[n].heading))) << run.pageText.toStdString();
        EXPECT_TRUE(run.pageText.contains(QStringLiteral("706000"))) << run.pageText.toStdString();
        EXPECT_TRUE(run.pageText.contains(QStringLiteral("627000"))) << run.pageText.toStdString();
        EXPECT_TRUE(run.pageText.contains(QString::fromUtf8("Total général"))) << run.pageText.toStdString();
        EXPECT_GT(run.ink, 1000) << "the page is drawn in the window";
    }
    // The trial balance's one page; the ledger's classes 5, 6 and 7 each
    // on a page of their own.
    EXPECT_EQ(runs[0].pages, 1);
    EXPECT_EQ(runs[2].pages, 3);
}

}  // namespace
