// The micro-enterprise books in the running program: the sample group with
// receipts of last year, the group's command 2300 opens the receipts
// book's assistant on the settings the group keeps (last year, no choice
// yet), and "Suite" opens the closed account without its window and shows
// the book in its print preview window, whose page carries the book's
// title, its receipts and its grand total; the purchases register's
// command 2301 then opens its assistant on the settings kept.

#include "app/account/document/ORVCompte.h"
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
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QtPdf/QPdfDocument>

namespace {

QAbstractButton* LivreAssistantButton(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

QList<QLineEdit*> LivreAssistantFields(QWidget* window)
{
    QList<QLineEdit*> fields;
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
        if (field->isVisible())
            fields.push_back(field);
    return fields;
}

// A print preview window shown since `before`, or null.
CPPrintPreview* NewLivrePreview(const QWidgetList& before, QPointer<QWidget>* shown)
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

class GroupLivresProgram : public GroupProgramTest {
protected:
    // The sample group with "Courant" holding two receipts and an expense
    // of last March; then the group chosen.
    ORVMainWindow* ShowGroupWithReceipts()
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices"});
        ORVRegisterCompteDisplays(registry);
        unsigned short day = 0, month = 0, year = 0;
        CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
        const auto fill = [year](ORVCompteDocumentInterface& made, ORVUserPreferences&, short) {
            auto* compte = dynamic_cast<ORVCompte*>(&made);
            if (!compte)
                return false;
            unsigned char name[256];
            const struct {
                const char* categorie;
                TypeOfCategorie type;
                const char* label;
                double montant;
            } entries[] = {{"Prestations", kCategorieRecette, "Facture 12", 1200},
                           {"Ventes", kCategorieRecette, "Facture 13", 300.5},
                           {"Fournitures", kCategorieDepense, "Papeterie", -45.5}};
            for (const auto& entry : entries) {
                Categorie record;
                record.type = entry.type;
                CPUtf8ToPString(entry.categorie, name);
                const short id = compte->GetCategories().GetUniqueID();
                compte->GetCategories().AddResource(id, name, &record, sizeof record, nullptr);
                Operation op;
                op.date = CPGetDate(15, 3, static_cast<unsigned short>(year - 1));
                op.mois = 3;
                op.montant = entry.montant;
                op.categorie = id;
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

TEST_F(GroupLivresProgram, TheReceiptsBookCommandOpensItsAssistantThenThePreviewOfTheBook)
{
    const QString title = QStringLiteral("Livre de recettes");
    QString debut, fin, nextDebut, nextFin;
    bool ended = false, nextEnded = false, noneOn = false, tousOn = false, menuEnabled = true;
    short pages = 0;
    std::string previewTitle;
    QString pageText;
    int ink = 0, otherWindows = 0;
    ORVLivreComptesInfos kept;
    kept.whichComptes = 9;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithReceipts();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        // The menu items of both books are live over the group.
        for (unsigned long command : {2300ul, 2301ul}) {
            bool enabled = false, checked = false;
            window->GetCommandState(command, &enabled, &checked);
            menuEnabled = menuEnabled && enabled;
        }
        // Closed, the account is opened again by the choice of every
        // member account, without its window.
        gContainer->CloseAllComptes();
        DeliverQueuedEvents();
        const QWidgetList before = QApplication::topLevelWidgets();
        ended = InAssistantRun(
            title,
            [&] {
                QWidget* assistant = WindowTitled(title);
                const QList<QLineEdit*> fields = LivreAssistantFields(assistant);
                if (fields.size() >= 2) {
                    debut = fields[0]->text();
                    fin = fields[1]->text();
                }
                noneOn = true;
                for (QRadioButton* radio : assistant->findChildren<QRadioButton*>())
                    noneOn = noneOn && !radio->isChecked();
                QTest::mouseClick(LivreAssistantButton(assistant, QStringLiteral("Suite")), Qt::LeftButton);
            },
            [&] { window->DoCommand(2300); });
        QPointer<QWidget> shown;
        CPPrintPreview* preview = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (preview = NewLivrePreview(before, &shown)) != nullptr; }));
        if (auto* group = dynamic_cast<ORVUserPreferences*>(window->GetUserPreferences()))
            group->GetPrefs(&kept);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible() && widget != shown)
                ++otherWindows;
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

        // The purchases register's assistant starts from what was kept.
        const QString achats = QStringLiteral("Livre des achats");
        nextEnded = InAssistantRun(
            achats,
            [&] {
                QWidget* assistant = WindowTitled(achats);
                const QList<QLineEdit*> fields = LivreAssistantFields(assistant);
                if (fields.size() >= 2) {
                    nextDebut = fields[0]->text();
                    nextFin = fields[1]->text();
                }
                for (QRadioButton* radio : assistant->findChildren<QRadioButton*>())
                    if (radio->isChecked() && radio->text() == QStringLiteral("Tous les comptes du groupe"))
                        tousOn = true;
                QTest::mouseClick(LivreAssistantButton(assistant, QStringLiteral("Quitter")), Qt::LeftButton);
            },
            [&] { window->DoCommand(2301); });
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(menuEnabled);
    EXPECT_TRUE(ended);
    unsigned short day = 0, month = 0, year = 0;
    CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
    const QString lastYear = QString::number(year - 1).right(2);
    EXPECT_TRUE(debut.startsWith(QStringLiteral("01/01/")) && debut.endsWith(lastYear)) << debut.toStdString();
    EXPECT_TRUE(fin.startsWith(QStringLiteral("31/12/")) && fin.endsWith(lastYear)) << fin.toStdString();
    EXPECT_TRUE(noneOn) << "no choice kept: neither radio button on";
    EXPECT_EQ(kept.whichComptes, 2) << "the group keeps the settings of the book shown";
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(otherWindows, 0) << "the account opened for the book shows no window";
    EXPECT_NE(previewTitle.find("Exemple (Livre de recettes)"), std::string::npos) << previewTitle;
    EXPECT_TRUE(pageText.contains(QStringLiteral("Livre de recettes du"))) << pageText.toStdString();
    EXPECT_TRUE(pageText.contains(QString::fromUtf8("Total général"))) << pageText.toStdString();
    EXPECT_TRUE(pageText.contains(QStringLiteral("Facture 12"))) << pageText.toStdString();
    EXPECT_TRUE(pageText.contains(QStringLiteral("Facture 13"))) << pageText.toStdString();
    EXPECT_FALSE(pageText.contains(QStringLiteral("Papeterie"))) << pageText.toStdString();
    EXPECT_GT(ink, 1000) << "the page is drawn in the window";
    EXPECT_TRUE(nextEnded);
    EXPECT_EQ(nextDebut, debut);
    EXPECT_EQ(nextFin, fin);
    EXPECT_TRUE(tousOn) << "the choice kept by either book";
}

}  // namespace
