// The group's trial balance in the running program: the sample group with
// reconciled operations of last year in categories numbered by the test,
// the group's command 2157 opens the trial balance's assistant on last
// year's dates, its two steps go on with "Suite", and the report's print
// preview shows its page, titled "Balance du ..."; the group keeps the
// settings as its accounting settings.

#include "app/account/document/ORVCompte.h"
#include "app/group/document/ORVUserReports.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPBridge.h"
#include "framework/drawing/views/CPPrintPreview.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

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

CPPrintPreview* ComptaReportPreview(const QWidgetList& before, QPointer<QWidget>* shown)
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
        unsigned short day = 0, month = 0, year = 0;
        CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
        const auto fill = [year](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = dynamic_cast<ORVCompte*>(&made);
            if (!compte)
                return false;
            group.CheckModule(position, 12, true);
            unsigned char name[256];
            const struct {
                const char* categorie;
                TypeOfCategorie type;
                const char* numero;
                const char* label;
                double montant;
            } entries[] = {{"Prestations", kCategorieRecette, "706000", "Facture 12", 1200},
                           {"Frais bancaires", kCategorieDepense, "627000", "Agios", -45.5}};
            for (const auto& entry : entries) {
                Categorie record;
                record.type = entry.type;
                record.dontExportTiers = true;
                SetPascal(record.noCompte, entry.numero);
                CPUtf8ToPString(entry.categorie, name);
                const short id = compte->GetCategories().GetUniqueID();
                compte->GetCategories().AddResource(id, name, &record, sizeof record, nullptr);
                Operation op;
                op.date = CPGetDate(15, 3, static_cast<unsigned short>(year - 1));
                op.mois = 3;
                op.montant = entry.montant;
                op.categorie = id;
                op.status = kOpPointee;
                op.datePointe = op.date;
                SetPascal(op.libelle, entry.label);
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
            }
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }
};

TEST_F(GroupComptaReportsProgram, TheTrialBalanceCommandGoesThroughItsAssistantToThePreviewOfTheBalance)
{
    const QString title = QStringLiteral("Balance");
    bool ended = false;
    int steps = 0;
    short pages = 0;
    std::string previewTitle;
    QString pageText;
    int ink = 0;
    ORVExportComptableInfos kept(false);
    kept.whichComptes = 9;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithEntries();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        const QWidgetList before = QApplication::topLevelWidgets();
        ended = InAssistantRun(
            title,
            [&] {
                // The period and accounts, then the opening entries.
                for (int step = 0; step < 2; ++step) {
                    QWidget* assistant = WindowTitled(title);
                    QAbstractButton* next = assistant ? ComptaReportButtonIn(assistant, QStringLiteral("Suite")) : nullptr;
                    if (!next || !next->isEnabled())
                        return;
                    QTest::mouseClick(next, Qt::LeftButton);
                    ++steps;
                    DeliverQueuedEvents();
                }
            },
            [&] { window->DoCommand(2157); });
        QPointer<QWidget> shown;
        CPPrintPreview* preview = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (preview = ComptaReportPreview(before, &shown)) != nullptr; }));
        if (auto* group = dynamic_cast<ORVUserPreferences*>(window->GetUserPreferences()))
            group->GetPrefs(&kept);
        pages = preview->GetNbOfPages();
        previewTitle = shown->windowTitle().toStdString();
        const std::vector<unsigned char>& data = preview->GetPdfData();
        QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        if (document.pageCount() > 0)
            pageText = document.getAllText(0).text();
        DeliverQueuedEvents();
        const QImage grab = shown->grab().toImage();
        ink = InkIn(grab, grab.rect());
        shown->close();
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(ended);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(kept.whichComptes, 1) << "the group keeps the settings of the report shown";
    EXPECT_EQ(kept.aNouveaux, 0);
    EXPECT_EQ(pages, 1);
    EXPECT_NE(previewTitle.find("Balance"), std::string::npos) << previewTitle;
    EXPECT_TRUE(pageText.contains(QStringLiteral("Balance du"))) << pageText.toStdString();
    EXPECT_TRUE(pageText.contains(QStringLiteral("706000"))) << pageText.toStdString();
    EXPECT_TRUE(pageText.contains(QStringLiteral("627000"))) << pageText.toStdString();
    EXPECT_TRUE(pageText.contains(QString::fromUtf8("Total général"))) << pageText.toStdString();
    EXPECT_GT(ink, 1000) << "the page is drawn in the window";
}

}  // namespace
