// The micro-enterprise books in the running program: the sample group with
// receipts of last year, the group's command 2300 selects the receipts
// book's display, whose assistant opens on the settings the group keeps
// (last year, no choice yet); "Suite" opens the closed account without its
// window and shows the book's preview in the main window, under the
// preview strip, its white page carrying the book's header, its receipts
// and its grand total; the purchases book's command 2301 then selects its
// display, whose assistant opens on the settings kept.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVMainWindowGroupeLivresDisplays.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPBridge.h"
#include "framework/drawing/views/CPPrintPreview.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QtPdf/QPdfDocument>

namespace {

// An ampersand in a button's text marks its keyboard mnemonic, so it is removed from the copy that
// text() returns before comparing: "&Suite" matches "Suite". Hidden buttons are skipped, and null
// comes back when no visible button matches.
QAbstractButton* LivreAssistantButton(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

// The fields come in the order findChildren walks the widget tree, not by place on screen. The
// test relies on that order, reading index 0 as the start date and index 1 as the end date; hidden
// fields are dropped and so do not shift the indexes.
QList<QLineEdit*> LivreAssistantFields(QWidget* window)
{
    QList<QLineEdit*> fields;
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
        if (field->isVisible())
            fields.push_back(field);
    return fields;
}

// The pane's place in its top-level widget.
QRect LivrePlaceOf(CPPane* pane)
{
    // A null pane, or one whose view is not a QtHostView, ends in an empty rectangle, which the
    // test rejects with isEmpty() before it compares places.
    auto* host = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    QWidget* widget = host ? host->Widget() : nullptr;
    // The origin is the top-level window's corner, in Qt's logical pixels, so the result has to be
    // scaled before it addresses pixels of a grabbed image.
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

// The pixels of `area` that are white.
int WhiteIn(const QImage& image, const QRect& area)
{
    // Clipping to the image keeps pixelColor within bounds. An area outside the image gives an
    // empty rectangle, whose bottom lies above its top, so the loops do not run and the count is
    // 0.
    const QRect inside = area.intersected(image.rect());
    int white = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            white += image.pixelColor(x, y).lightness() >= 250;
    return white;
}

// The pixels of `area` clearly darker than white: drawn text and lines.
int DarkIn(const QImage& image, const QRect& area)
{
    // Clipped as in WhiteIn. The two counts do not add up to the area: a light grey of lightness
    // 200 is neither below 160 here nor at least 250 there.
    const QRect inside = area.intersected(image.rect());
    int dark = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            dark += image.pixelColor(x, y).lightness() < 160;
    return dark;
}

// Fixture whose one step prepares the data: rows installed, one account filled through a callback,
// then the group selected. The test closes the accounts itself at the end of its run.
class GroupLivresProgram : public GroupProgramTest {
protected:
    // The sample group with "Courant" holding two receipts and an expense
    // of last March; then the group chosen.
    ORVMainWindow* ShowGroupWithReceipts()
    {
        // The rows come first, because the account's opening and the group's selection below work
        // with the displays and commands registered here.
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "CPSetMenuDescriptionProvider", "CPSetApplicationStringTable",
                     "ORVMainWindowRegistry::RegisterSegmentBar", "ORVMainWindowRegistry::RegisterDisplays 3011-3902"});
        ORVRegisterCompteDisplays(registry);
        unsigned short day = 0, month = 0, year = 0;
        // Only the year is used. The callback captures it by value and dates the operations one
        // year back: run in 2026, they fall on 15 March 2025.
        CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
        const auto fill = [year](ORVCompteDocumentInterface& made, ORVUserPreferences&, short) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            unsigned char name[256];
            // Receipts are positive and the expense negative, each under a category of the
            // matching type. The expense serves as the counterexample: its label must not appear
            // in the receipts book.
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
                // The identifier comes from this account's own category set and is stored in the
                // operation below, which ties the two together. The category is added before the
                // operation that refers to it.
                const short id = compte->GetCategories().GetUniqueID();
                compte->GetCategories().AddResource(id, name, &record, sizeof record, nullptr);
                Operation op;
                // The subtraction yields an int, hence the cast back to the year's type. The month
                // field set next repeats the month of this date.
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
        // Null is returned both when the account cannot be opened and when the group cannot be
        // selected; the test stops its steps on either.
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }
};

// The steps run inside Run and only record what they see; the expectations follow once it has
// returned. An ASSERT in the lambda leaves the lambda alone, so the later checks still run,
// against the starting values of whatever was not reached.
TEST_F(GroupLivresProgram, TheReceiptsBookCommandAsksItsSettingsThenShowsTheBookInTheMainWindow)
{
    const QString title = QStringLiteral("Livre de recettes");
    QString debut, fin, nextDebut, nextFin;
    bool ended = false, nextEnded = false, noneOn = false, tousOn = false, menuEnabled = true;
    // The page counts start at -1 because 0 is a meaningful result: the cancelled purchases book
    // is expected to have exactly 0 pages, and -1 tells a display never reached from an empty
    // preview.
    short shownID = 0, nextShownID = 0, pages = -1, nextPages = -1;
    QString pageText;
    int otherWindows = 0, stripInk = 0, pageWhite = 0, headerInk = 0, restInk = 0;
    QRect strip, page;
    ORVLivreComptesInfos kept;
    // Any value other than the expected 2 would do: if the group's settings are never read back,
    // the check on this field fails.
    kept.whichComptes = 9;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithReceipts();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        // A fixed size keeps the ink thresholds checked at the end independent of the size the
        // window opens with.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                top->resize(1200, 900);
        // The menu items of both books are live over the group.
        for (unsigned long command : {2300ul, 2301ul}) {
            // Reset for each command, so one that leaves the outputs untouched counts as disabled;
            // a single disabled command turns menuEnabled false for good.
            bool enabled = false, checked = false;
            window->GetCommandState(command, &enabled, &checked);
            menuEnabled = menuEnabled && enabled;
        }
        // Closed, the account is opened again by the choice of every
        // member account, without its window.
        gContainer->CloseAllComptes();
        DeliverQueuedEvents();
        // Taken after the accounts are closed and before the command runs, so that a window the
        // account or the book opens is absent from this set and gets counted below.
        const TopLevelWindows before;
        // The last argument issues the command that opens the assistant; the steps before it act
        // on the assistant during its modal run.
        ended = InAssistantRun(
            title,
            [&] {
                QWidget* assistant = WindowTitled(title);
                const QList<QLineEdit*> fields = LivreAssistantFields(assistant);
                if (fields.size() >= 2) {
                    debut = fields[0]->text();
                    fin = fields[1]->text();
                }
                // Set to true only here, so the flag also shows that these steps ran; one checked
                // radio button clears it.
                noneOn = true;
                for (QRadioButton* radio : assistant->findChildren<QRadioButton*>())
                    noneOn = noneOn && !radio->isChecked();
                // The click comes last, since the fields and radio buttons have to be read while
                // the assistant is still up. No radio button is clicked, so the choice the group
                // keeps afterwards does not come from a step of the test.
                QTest::mouseClick(LivreAssistantButton(assistant, QStringLiteral("Suite")), Qt::LeftButton);
            },
            [&] { window->DoCommand(2300); });
        auto* display = dynamic_cast<ORVMainWindowGroupeLivreRecettesDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        shownID = display->GetDisplayID();
        // The preview may fill after the assistant has ended, so the test waits for a first page.
        // The qualified name calls ORVPrintPreview's own version, whatever the display overrides
        // or hides.
        ASSERT_TRUE(WaitForEvent([&] { return display->ORVPrintPreview::GetNbOfPages() > 0; }));
        if (auto* group = ORVUserPreferencesOf(window->GetUserPreferences()))
            group->GetPrefs(&kept);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible())
                ++otherWindows;
        pages = display->ORVPrintPreview::GetNbOfPages();
        const std::vector<unsigned char>& data = display->GetPdfData();
        // The document reads through the buffer, and the buffer through this byte array. Declared
        // in this order, they are destroyed in reverse, so each outlives its reader.
        QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        // A document that fails to load has no page 0 to read; the text then stays empty and the
        // searches for the book's lines fail.
        if (document.pageCount() > 0)
            pageText = document.getAllText(0).text();

        // The strip over the page, white, its header drawn at its top.
        DeliverQueuedEvents();
        strip = LivrePlaceOf(display->GetToolbarView());
        page = LivrePlaceOf(display->GetView());
        auto* side = dynamic_cast<QtHostView*>(display->GetView()->GetCocoaView());
        ASSERT_NE(side, nullptr);
        QWidget* top = side->Widget()->window();
        const QImage grab = top->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("receipts_book.png")));
        // On a high-density screen the grab has more pixels than the widget's logical width: 2400
        // for 1200 gives 2, and the strip's 34 rows become 68 in the image.
        const double ratio = grab.width() / double(top->width());
        const auto scaled = [&](const QRect& r) {
            return QRect(int(r.x() * ratio), int(r.y() * ratio), int(r.width() * ratio), int(r.height() * ratio));
        };
        stripInk = InkIn(grab, scaled(strip));
        pageWhite = WhiteIn(grab, scaled(page));
        const QRect shown = scaled(page);
        // The header is looked for in the top sixth of the page: 100 rows of a page 600 high.
        headerInk = DarkIn(grab, QRect(shown.left(), shown.top(), shown.width(), shown.height() / 6));
        // This counts the whole page, header included, so exceeding headerInk means that something
        // dark lies below the top sixth.
        restInk = DarkIn(grab, shown);

        // The purchases book's assistant starts from what was kept. The
        // group's commands are those of its displays: back to the accounts
        // list first.
        window->SelectDisplay(1001, false);
        DeliverQueuedEvents();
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
        // If another display is current, the cast gives null and the starting values 0 and -1
        // remain, failing both checks.
        if (auto* next = dynamic_cast<ORVMainWindowGroupeLivreAchatsDisplay*>(window->GetCurrentDisplay())) {
            nextShownID = next->GetDisplayID();
            nextPages = next->ORVPrintPreview::GetNbOfPages();
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(menuEnabled);
    EXPECT_TRUE(ended);
    EXPECT_EQ(shownID, kORVLivreRecettesDisplay);
    unsigned short day = 0, month = 0, year = 0;
    CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
    // Two digits accept either way of writing the year: for 2025, both "01/01/25" and "01/01/2025"
    // end with "25".
    const QString lastYear = QString::number(year - 1).right(2);
    EXPECT_TRUE(debut.startsWith(QStringLiteral("01/01/")) && debut.endsWith(lastYear)) << debut.toStdString();
    EXPECT_TRUE(fin.startsWith(QStringLiteral("31/12/")) && fin.endsWith(lastYear)) << fin.toStdString();
    EXPECT_TRUE(noneOn) << "no choice kept: neither radio button on";
    EXPECT_EQ(kept.whichComptes, 2) << "the group keeps the settings of the book shown";
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(otherWindows, 0) << "neither the account opened for the book nor the book shows a window";
    EXPECT_TRUE(pageText.contains(QStringLiteral("Livre de recettes du"))) << pageText.toStdString();
    EXPECT_TRUE(pageText.contains(QString::fromUtf8("Total général"))) << pageText.toStdString();
    EXPECT_TRUE(pageText.contains(QStringLiteral("Facture 12"))) << pageText.toStdString();
    EXPECT_TRUE(pageText.contains(QStringLiteral("Facture 13"))) << pageText.toStdString();
    EXPECT_FALSE(pageText.contains(QStringLiteral("Papeterie"))) << pageText.toStdString();
    ASSERT_FALSE(strip.isEmpty());
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(strip.height(), 34);
    // QRect's bottom() is the last row inside: a strip 34 high starting at 0 ends at 33, and a
    // page right below it starts at 34.
    EXPECT_LE(strip.bottom(), page.top()) << "the strip stands over the page";
    EXPECT_GT(stripInk, 200) << "the strip's buttons are drawn";
    EXPECT_GT(pageWhite, page.width() * page.height() / 4) << "a white page";
    EXPECT_GT(headerInk, 100) << "the book's header is drawn at the top of its page";
    EXPECT_GT(restInk, headerInk) << "its lines and totals below";
    EXPECT_TRUE(nextEnded);
    EXPECT_EQ(nextDebut, debut);
    EXPECT_EQ(nextFin, fin);
    EXPECT_TRUE(tousOn) << "the choice kept by either book";
    EXPECT_EQ(nextShownID, kORVLivreAchatsDisplay);
    EXPECT_EQ(nextPages, 0) << "cancelled, the purchases book shows an empty preview";
}

}  // namespace
