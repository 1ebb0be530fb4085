// The group's category report in the running program: the sample group
// with categorised operations of last year, "Groupe > Extras > Totaux par
// catégories…" opens the report's assistant on last year's dates, and
// "Suite" shows the report in its print preview window, whose page carries
// the report's title; "Totaux par tiers…" opens its own assistant;
// "Comptabilité > État des honoraires versés…" previews a fees supplier's
// payment and "Dossier comptable…" the accountant's file; the preview shows
// every minus sign of the report at the zoom it opens at, and a company's
// name too long for the header's left is cut before the title.

#include "app/account/document/ORVCompte.h"
#include "app/group/document/ORVUserReports.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/drawing/views/CPPrintPreview.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QtPdf/QPdfDocument>
#include <QtPdf/QPdfSelection>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Finds the first visible button of `window` with this label, or null when there is none. Qt marks
// a keyboard mnemonic with an ampersand in the text, so "&Suite" is compared as "Suite"; `text()`
// hands out a copy, and the button itself is left alone. Hidden buttons are passed over.
QAbstractButton* ReportButtonIn(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

// A print preview window shown since `before`, or null.
CPPrintPreview* NewPreview(const TopLevelWindows& before, QPointer<QWidget>* shown)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The windows that stood before the command are ruled out by the caller's snapshot, so
        // `before` must be taken before the menu item is chosen.
        if (before.contains(widget) || !widget->isVisible())
            continue;
        QtWindowHost* host = QtWindowHost::OfWidget(widget);
        CPWindow* window = host ? host->Window() : nullptr;
        // Only the window's owner tells a preview from another new window, such as an assistant.
        // The cast gives null for any other owner and the search goes on; `shown` is written only
        // when a preview is found.
        if (auto* preview = window ? dynamic_cast<CPPrintPreview*>(window->GetWindowOwner()) : nullptr) {
            *shown = widget;
            return preview;
        }
    }
    return nullptr;
}

// The fixture of the six report tests. Each opens the sample group inside `Run`, takes a snapshot
// of the windows, works through the report's assistant and looks for a preview that was not there
// before. What the preview shows is copied into locals of the test, since the preview and the
// accounts are closed before `Run` returns and most checks come after it.
class GroupReportsProgram : public GroupProgramTest {
protected:
    // The item at `path` of the menu bar, enabled; else a failure that names
    // it and null, so that the test ends there rather than wait for the
    // assistant and the preview the item would bring.
    static QAction* ReadyItem(std::initializer_list<const char*> path)
    {
        // The path as the failure message gives it, for example "Groupe > Extras > Totaux par
        // tiers…"; the separator is left out before the first title.
        std::string named;
        for (const char* title : path)
            named += std::string(named.empty() ? "" : " > ") + title;
        QAction* item = MenuPathItem(path);
        // ADD_FAILURE records the failure and goes on, which a function returning a value needs:
        // the ASSERT macros can only be used where the function returns void. The caller's own
        // ASSERT_NE on the null then ends its lambda.
        if (!item || !item->isEnabled())
            ADD_FAILURE() << named << (item ? ": greyed" : ": no such item in the menu bar");
        return item && item->isEnabled() ? item : nullptr;
    }

    // The item chosen, as the user does.
    static std::function<void()> Choose(QAction* item)
    {
        // The pointer is captured by value because the function runs after `Choose` has returned;
        // the action itself must still exist by then.
        return [item] {
            item->trigger();
            DeliverQueuedEvents();
        };
    }

    void TearDown() override
    {
        // The report maker is set through a free function, not held by the fixture, so it is
        // cleared here lest it outlast the test. This comes before the base class takes down the
        // rest.
        ORVSetUserReportMaker(nullptr);
        GroupProgramTest::TearDown();
    }

    // The sample group with "Courant", two operations of last year in
    // categories it adds (which the group takes up), and as many more
    // expenses as asked, each in a category of its own; the account among
    // the professional ones; the company's name given, if any; then the
    // group chosen.
    ORVMainWindow* ShowGroupWithOperations(bool feesPayment = false, int moreExpenses = 0,
                                           const char* company = nullptr)
    {
        // The rows and the displays are set up before the accounts are opened at the end of this
        // method, as the commands and windows the tests use depend on them.
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetUserReportMaker"});
        ORVRegisterCompteDisplays(registry);
        unsigned short day = 0, month = 0, year = 0;
        // The year is read from today's date so that the operations always fall in the year
        // before, the one the assistant proposes. Fixed dates would drop out of the report as
        // years pass.
        CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
        // Handed to `OpenSampleGroupsAccounts`, which gets the account and the group through it.
        // It captures copies, and returns false when the document is not an account.
        const auto fill = [year, feesPayment, moreExpenses, company](ORVCompteDocumentInterface& made,
                                                                     ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            // (Members take part in every module from the start.)
            group.CheckModule(position, 12, true);
            // The address is read, changed and written back whole, so that its other fields keep
            // what the group had.
            if (company) {
                ORVUserAddress address;
                group.GetUserAddress(&address);
                CPUtf8ToPString(company, address.company);
                group.SetUserAddress(address);
            }
            // One buffer for each Pascal string in turn: a length byte and up to 255 characters.
            // Whatever is read from it must be read before the next conversion overwrites it.
            unsigned char name[256];
            struct Entry {
                std::string categorie;
                TypeOfCategorie type;
                const char* label;
                double montant;
            };
            // One receipt and one expense, the sign of the amount following the type of its
            // category. Both labels are looked for in the text of the printed page.
            std::vector<Entry> entries{{"Honoraires", kCategorieRecette, "Facture 12", 1200},
                                       {"Fournitures", kCategorieDepense, "Papeterie", -45.5}};
            // Each added expense has an amount of its own: -11.75 for n = 1, -23 for n = 2, -113
            // for n = 10. With "Papeterie", ten more make eleven negative amounts, each alone in
            // its category.
            for (int n = 1; n <= moreExpenses; ++n)
                entries.push_back({"Frais " + std::to_string(n), kCategorieDepense, "Achat", -(n * 11.25 + 0.5)});
            for (const auto& entry : entries) {
                Categorie record;
                record.type = entry.type;
                CPUtf8ToPString(entry.categorie.c_str(), name);
                // The number is drawn once and used twice, for the category's record and for the
                // operation below, which refers to its category by this number.
                const short id = compte->GetCategories().GetUniqueID();
                compte->GetCategories().AddResource(id, name, &record, sizeof record, nullptr);
                Operation op;
                // The date's month and `mois` are given separately and must agree. The cast is
                // there because `year - 1` is computed as an int.
                op.date = CPGetDate(15, 3, static_cast<unsigned short>(year - 1));
                op.mois = 3;
                op.montant = entry.montant;
                op.categorie = id;
                SetPascal(op.libelle, entry.label);
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
            }
            if (feesPayment) {
                // A supplier with its fees box ticked in the group, paid
                // last year from the account, the payment reconciled.
                UserTiers supplier;
                // The same record is stored twice. The account's copy goes in first, before the
                // fees box is ticked, so that only the group's copy carries it; the report must
                // therefore find the box through the group.
                supplier.type = kTiersFournisseur;
                CPUtf8ToPString("Cabinet Conseil", name);
                // The payment refers to the supplier by the account's number; the group numbers
                // its own copy separately, and the two need not be equal.
                const short accountID = compte->GetTiers().GetUniqueID();
                compte->GetTiers().AddResource(accountID, name, &supplier, sizeof supplier, nullptr);
                supplier.honoraires = 1;
                // `name` still holds "Cabinet Conseil". The group may already have a supplier of
                // that name, whose record is then replaced under its existing number instead of a
                // second one being added.
                CPResourceSet& groupTiers = group.GetTiers();
                if (groupTiers.ResourceExists(name))
                    groupTiers.SetResource(groupTiers.GetResourceID(name), &supplier, sizeof supplier);
                else
                    groupTiers.AddResource(groupTiers.GetUniqueID(), name, &supplier, sizeof supplier, nullptr);
                Operation op;
                // Paid on 10 June and reconciled on 20 June of last year: both dates lie in the
                // same year, so the payment belongs to it whichever of the two counts.
                op.date = CPGetDate(10, 6, static_cast<unsigned short>(year - 1));
                op.mois = 6;
                op.montant = -800;
                op.tiers = accountID;
                op.status = kOpPointee;
                op.datePointe = CPGetDate(20, 6, static_cast<unsigned short>(year - 1));
                SetPascal(op.libelle, "Conseil juridique");
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
            }
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        // The group is chosen only once its account is filled. A failure of either step gives
        // null, which each test asserts on before it looks for a menu item.
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }
};

// Goes from the menu item to the drawn page, and checks the dates proposed, the settings kept by
// the group, the window's title, the text of the PDF and the pixels shown.
TEST_F(GroupReportsProgram, TheCategoryReportCommandOpensItsAssistantThenThePreviewOfTheReport)
{
    const QString title = QString::fromUtf8("Totaux par catégories");
    QString debut, fin;
    bool ended = false;
    short pages = 0;
    std::string previewTitle;
    QString pageText;
    int ink = 0;
    ORVCategoriesReportInfos kept;
    // A value the report does not store: the check for 1 after the run can pass only if `GetPrefs`
    // really filled the structure.
    kept.whichComptes = 9;
    // An ASSERT inside this lambda leaves the lambda alone, not the test. The checks after `Run`
    // are still made, on locals whose starting values (false, 0, empty) make them fail.
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithOperations();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        QAction* item = ReadyItem({"Groupe", "Extras", "Totaux par catégories…"});
        ASSERT_NE(item, nullptr);
        // Taken before the item is chosen, so that the main window is in it and the preview is
        // not.
        const TopLevelWindows before;
        ended = InAssistantRun(
            title,
            [&] {
                QWidget* assistant = WindowTitled(title);
                // Hidden fields are left out, so that the first two in the list are the start and
                // end dates the user sees. With fewer than two, `debut` and `fin` stay empty and
                // the date checks fail.
                QList<QLineEdit*> fields;
                for (QLineEdit* field : assistant->findChildren<QLineEdit*>())
                    if (field->isVisible())
                        fields.push_back(field);
                if (fields.size() >= 2) {
                    debut = fields[0]->text();
                    fin = fields[1]->text();
                }
                QTest::mouseClick(ReportButtonIn(assistant, QStringLiteral("Suite")), Qt::LeftButton);
            },
            Choose(item));
        QPointer<QWidget> shown;
        CPPrintPreview* preview = nullptr;
        // The condition is tried again until the preview appears, and stores the pointer as it
        // succeeds; the window may come some time after the assistant has closed.
        ASSERT_TRUE(WaitForEvent([&] { return (preview = NewPreview(before, &shown)) != nullptr; }));
        // Read while the group is still open: the accounts are closed further down.
        if (auto* group = ORVUserPreferencesOf(window->GetUserPreferences()))
            group->GetPrefs(&kept);
        pages = preview->GetNbOfPages();
        previewTitle = shown->windowTitle().toStdString();
        const std::vector<unsigned char>& data = preview->GetPdfData();
        // The bytes are copied out of the preview. The copy, the buffer over it and the document
        // reading from the buffer are declared in this order so that each outlives the one that
        // depends on it.
        QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        if (document.pageCount() > 0)
            pageText = document.getAllText(0).text();
        // Pending paint and layout events are delivered before the picture is taken, and the
        // picture is taken before the window closes.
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
    unsigned short day = 0, month = 0, year = 0;
    CPGetDayMonthYear(CPGetDate(), &day, &month, &year);
    // Two digits suit a field that shows the year short or in full: with 2024 as last year, "24"
    // ends both "01/01/24" and "01/01/2024".
    const QString lastYear = QString::number(year - 1).right(2);
    EXPECT_TRUE(debut.startsWith(QStringLiteral("01/01/")) && debut.endsWith(lastYear)) << debut.toStdString();
    EXPECT_TRUE(fin.startsWith(QStringLiteral("31/12/")) && fin.endsWith(lastYear)) << fin.toStdString();
    EXPECT_EQ(kept.whichComptes, 1) << "the group keeps the settings of the report shown";
    EXPECT_EQ(kept.datePointage, 0);
    // The two categories have no family: one family, one page.
    EXPECT_EQ(pages, 1);
    EXPECT_NE(previewTitle.find("Exemple (Totaux par catégories) {Aperçu}"), std::string::npos) << previewTitle;
    EXPECT_TRUE(pageText.contains(QString::fromUtf8("Totaux par catégories du"))) << pageText.toStdString();
    EXPECT_TRUE(pageText.contains(QStringLiteral("Facture 12"))) << pageText.toStdString();
    EXPECT_TRUE(pageText.contains(QStringLiteral("Papeterie"))) << pageText.toStdString();
    EXPECT_GT(ink, 1000) << "the page is drawn in the window";
}

// The same path for the fees report, which needs the supplier, its ticked box and the reconciled
// payment that `ShowGroupWithOperations(true)` adds.
TEST_F(GroupReportsProgram, TheFeesReportCommandPreviewsTheSuppliersPaymentAfterItsAssistant)
{
    const QString title = QString::fromUtf8("État des honoraires versés");
    bool ended = false;
    short pages = 0;
    QString pageText;
    int ink = 0;
    ORVHonorairesReportInfos kept;
    // Again a value that differs from the expected 1, so that settings never read cannot pass.
    kept.whichComptes = 9;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithOperations(true);
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        QAction* item = ReadyItem({"Comptabilité", "État des honoraires versés…"});
        ASSERT_NE(item, nullptr);
        const TopLevelWindows before;
        ended = InAssistantRun(
            title,
            [&] { QTest::mouseClick(ReportButtonIn(WindowTitled(title), QStringLiteral("Suite")), Qt::LeftButton); },
            Choose(item));
        QPointer<QWidget> shown;
        CPPrintPreview* preview = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (preview = NewPreview(before, &shown)) != nullptr; }));
        if (auto* group = ORVUserPreferencesOf(window->GetUserPreferences()))
            group->GetPrefs(&kept);
        pages = preview->GetNbOfPages();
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
    EXPECT_EQ(kept.whichComptes, 1) << "the group keeps the settings of the report shown";
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(pageText.contains(QString::fromUtf8("Honoraires versés du"))) << pageText.toStdString();
    // The supplier's name and the label of its payment are printed only if the payment in the
    // account was matched with the supplier ticked in the group.
    EXPECT_TRUE(pageText.contains(QStringLiteral("Cabinet Conseil"))) << pageText.toStdString();
    EXPECT_TRUE(pageText.contains(QStringLiteral("Conseil juridique"))) << pageText.toStdString();
    EXPECT_GT(ink, 1000) << "the page is drawn in the window";
}

// Leaving the assistant by "Quitter" must produce no report.
TEST_F(GroupReportsProgram, TheThirdPartyReportCommandOpensItsAssistantAndQuitterShowsNothing)
{
    const QString title = QStringLiteral("Totaux par tiers");
    // `previewShown` starts true, so that a run that ends early fails the check instead of passing
    // it unseen.
    bool ended = false, previewShown = true;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithOperations();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        QAction* item = ReadyItem({"Groupe", "Extras", "Totaux par tiers…"});
        ASSERT_NE(item, nullptr);
        const TopLevelWindows before;
        ended = InAssistantRun(
            title,
            [&] { QTest::mouseClick(ReportButtonIn(WindowTitled(title), QStringLiteral("Quitter")), Qt::LeftButton); },
            Choose(item));
        // There is no window to wait for here, so the queued events are delivered first: a preview
        // posted by the command would have appeared by the time of the single look below.
        DeliverQueuedEvents();
        QPointer<QWidget> shown;
        previewShown = NewPreview(before, &shown) != nullptr;
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(previewShown);
}

// Walks the four steps in order, noting for each whether its title was in sight, and types the
// firm's name on the third. The name must then turn up both in the group's settings and on the
// first page.
TEST_F(GroupReportsProgram, TheAccountantsFileCommandGoesThroughItsFourStepsThenPreviewsTheFile)
{
    const QString title = QStringLiteral("Dossier comptable");
    const QString stepTitles[] = {QString::fromUtf8("Étapes préalables"), QStringLiteral("Informations..."),
                                  QStringLiteral("Cabinet comptable..."), QStringLiteral("Options...")};
    // Gets one entry for each step reached, and so holds fewer than four if the assistant stops on
    // the way.
    std::vector<bool> stepShown;
    bool ended = false;
    short pages = 0;
    QString pageText;
    std::string previewTitle;
    ORVDossierComptableInfos kept;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithOperations();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        QAction* item = ReadyItem({"Comptabilité", "Dossier comptable…"});
        ASSERT_NE(item, nullptr);
        const TopLevelWindows before;
        ended = InAssistantRun(
            title,
            [&] {
                QWidget* assistant = WindowTitled(title);
                for (const QString& step : stepTitles) {
                    bool shown = false;
                    // One visible label with the step's title is enough; the labels of the other
                    // steps may exist in the same window but hidden, hence the visibility test.
                    for (QLabel* label : assistant->findChildren<QLabel*>())
                        shown = shown || (label->isVisible() && label->text() == step);
                    stepShown.push_back(shown);
                    // Only the third step, "Cabinet comptable...", is filled in. The text goes
                    // into its first visible field, and the loop stops there so that the others
                    // stay as they are.
                    if (step == stepTitles[2]) {
                        for (QLineEdit* field : assistant->findChildren<QLineEdit*>())
                            if (field->isVisible()) {
                                QTest::keyClicks(field, QStringLiteral("Cabinet Martin"));
                                break;
                            }
                    }
                    QAbstractButton* next = ReportButtonIn(assistant, QStringLiteral("Suite"));
                    // Leaves early instead of clicking a missing or greyed button; `stepShown`
                    // then stays short. On the fourth step "Suite" is the click that ends the
                    // assistant.
                    if (!next || !next->isEnabled())
                        return;
                    QTest::mouseClick(next, Qt::LeftButton);
                    DeliverQueuedEvents();
                }
            },
            Choose(item));
        QPointer<QWidget> shown;
        CPPrintPreview* preview = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (preview = NewPreview(before, &shown)) != nullptr; }));
        if (auto* group = ORVUserPreferencesOf(window->GetUserPreferences()))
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
        shown->close();
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(ended);
    // Compares length and content together: a step not reached and a step without its title both
    // fail.
    EXPECT_EQ(stepShown, std::vector<bool>(4, true));
    EXPECT_EQ(CPPStringToUtf8(CPString(kept.cabinet)), "Cabinet Martin") << "the group keeps the settings";
    // The default options: the first page, the letter, six documents and
    // four VAT sheets.
    EXPECT_EQ(pages, 12);
    EXPECT_NE(previewTitle.find("Exemple (Dossier comptable)"), std::string::npos) << previewTitle;
    EXPECT_TRUE(pageText.contains(QStringLiteral("Cabinet Martin"))) << pageText.toStdString();
}

}  // namespace

namespace {

// The bounding box of the pixels darker than `ink` in `area`; empty for
// none.
QRect InkBox(const QImage& image, const QRect& area, int ink)
{
    QRect box;
    // Clipped to the image, as pixels outside it may not be read. An area wholly outside gives an
    // empty rectangle, the loops do not run and the box stays empty.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < ink)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The bounding box of the pure white pixels: the paper of a preview.
QRect PaperBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The lowest grey level in `area`, from 0 for black to 255 for white. An area outside the image
// gives 255, that is, no ink.
int DarkestIn(const QImage& image, const QRect& area)
{
    int darkest = 255;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

}  // namespace

TEST_F(GroupReportsProgram, ThePreviewOfTheReportShowsTheMinusSignsOfItsNegativeAmountsAtItsOpeningZoom)
{
    // Eleven expenses, each shown negative on its line and on its total, at
    // places that fall across the pixel grid in every way. Where the page
    // shows in the window comes from its ink: the printed page's ink
    // (rendered finely, in points) against the ink on the paper shown.
    constexpr int kInk = 160;
    const QString title = QString::fromUtf8("Totaux par catégories");
    short zoom = 0;
    QString pageText;
    QImage shown;
    QImage page(1, 1, QImage::Format_ARGB32);
    // The fine rendering: a length of 100 points takes 400 pixels, so the edges of the ink are
    // known to about a quarter of a point.
    constexpr double kPagePixelsPerPoint = 4;
    std::vector<QRectF> signs;  // the minus signs' ink, in points
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithOperations(false, 10);
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        const TopLevelWindows before;
        ASSERT_TRUE(InAssistantRunFromMenu(
            title,
            [&] { QTest::mouseClick(ReportButtonIn(WindowTitled(title), QStringLiteral("Suite")), Qt::LeftButton); },
            {"Groupe", "Extras", "Totaux par catégories…"}));
        QPointer<QWidget> previewWindow;
        CPPrintPreview* preview = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (preview = NewPreview(before, &previewWindow)) != nullptr; }));
        zoom = preview->GetZoom();
        const std::vector<unsigned char>& data = preview->GetPdfData();
        QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        ASSERT_GE(document.pageCount(), 1);
        pageText = document.getAllText(0).text();
        // A hyphen counts as a minus sign only when a digit follows, which leaves out hyphens
        // inside words. The loop stops one character early so that `at + 1` can be read.
        for (qsizetype at = 0; at + 1 < pageText.size(); ++at)
            if (pageText[at] == QLatin1Char('-') && pageText[at + 1].isDigit())
                signs.push_back(document.getSelectionAtIndex(0, int(at), 1).boundingRectangle());
        const QImage rendered = document.render(0, (document.pagePointSize(0) * kPagePixelsPerPoint).toSize());
        // Laid over white because a transparent pixel has zero in its colours, which `qGray` reads
        // as black: without this the whole background would count as ink.
        page = QImage(rendered.size(), QImage::Format_ARGB32);
        page.fill(Qt::white);
        QPainter(&page).drawImage(0, 0, rendered);
        DeliverQueuedEvents();
        // The viewport alone is grabbed, without the scroll bars, so that coordinates in the
        // picture are those of the page area.
        auto* scroller = qobject_cast<QAbstractScrollArea*>(WidgetOf(*preview->GetScroller()));
        ASSERT_NE(scroller, nullptr);
        shown = scroller->viewport()->grab().toImage();
        previewWindow->close();
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(zoom, 1) << "the preview opens at full size";
    // Eleven expenses, each printed on its line and again as its category's total: 22 signs. An
    // ASSERT, since the positions below mean nothing if signs were missed.
    ASSERT_EQ(signs.size(), 22u) << pageText.toStdString();
    const QRect paper = PaperBox(shown);
    // The paper's outermost pixels are left out, so that a line or shadow at its edge is not taken
    // for the page's ink.
    const QRect shownInk = InkBox(shown, paper.adjusted(1, 1, -1, -1), kInk);
    const QRect pageInk = InkBox(page, page.rect(), kInk);
    ASSERT_FALSE(shownInk.isEmpty()) << "the page is drawn";
    ASSERT_FALSE(pageInk.isEmpty());
    // One scale both ways: the page keeps its proportions.
    const double scale = (shownInk.width() * kPagePixelsPerPoint) / pageInk.width();
    // Where the page's corner falls in the window. With page ink 2000 pixels wide and shown ink
    // 750, the scale is 750 * 4 / 2000 = 1.5 pixels a point; page ink starting at 200 and shown
    // ink at 100 give 100 - 200 * 1.5 / 4 = 25. The width serves for the scale because the window
    // may cut the page at the bottom.
    const QPointF origin(shownInk.left() - pageInk.left() * scale / kPagePixelsPerPoint,
                         shownInk.top() - pageInk.top() * scale / kPagePixelsPerPoint);
    int seen = 0;
    for (const QRectF& sign : signs) {
        // The middle of the stroke, and a pixel above and below it: the
        // digits around it lie left and right.
        const QRect box = QRectF(origin.x() + (sign.left() + sign.width() / 4) * scale,
                                 origin.y() + sign.top() * scale - 1, sign.width() / 2 * scale,
                                 sign.height() * scale + 2)
                              .toAlignedRect();
        // The box was rounded outwards to whole pixels; it must lie wholly on the visible paper,
        // or its darkest pixel could belong to something else.
        if (!paper.contains(box))
            continue;  // below the window's bottom
        ++seen;
        EXPECT_LT(DarkestIn(shown, box), kInk) << "no minus sign at " << box.x() << "," << box.y();
    }
    // Keeps the loop from passing with nothing checked: at most six of the 22 signs may lie out of
    // sight.
    EXPECT_GE(seen, 16) << "the minus signs are in sight";
}

// Compares positions inside the PDF itself, not in the window: the cut name must end to the left
// of the title's first letter.
TEST_F(GroupReportsProgram, ALongCompanyNameIsCutBeforeItMeetsTheReportsTitle)
{
    const QString title = QString::fromUtf8("Totaux par catégories");
    const QString company = QStringLiteral("Comptes Auto-Entrepreneur SARL");
    QString pageText, shownName;
    QRectF name, heading;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithOperations(false, 0, "Comptes Auto-Entrepreneur SARL");
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        const TopLevelWindows before;
        ASSERT_TRUE(InAssistantRunFromMenu(
            title,
            [&] { QTest::mouseClick(ReportButtonIn(WindowTitled(title), QStringLiteral("Suite")), Qt::LeftButton); },
            {"Groupe", "Extras", "Totaux par catégories…"}));
        QPointer<QWidget> shown;
        CPPrintPreview* preview = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (preview = NewPreview(before, &shown)) != nullptr; }));
        const std::vector<unsigned char>& data = preview->GetPdfData();
        QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        ASSERT_GE(document.pageCount(), 1);
        pageText = document.getAllText(0).text();
        // The header's line: the name, then the title.
        const qsizetype at = pageText.indexOf(QString::fromUtf8("Totaux par catégories du"));
        // Zero would mean that the title opens the page's text with no name before it, and -1 that
        // it is not there.
        ASSERT_GT(at, 0) << pageText.toStdString();
        // The name runs from the start of the text to the last space before the title. In "Comptes
        // Auto… Totaux" the title is at 14 and that space at 13, so 13 characters are selected:
        // "Comptes Auto…".
        const QPdfSelection named = document.getSelectionAtIndex(0, 0, int(pageText.lastIndexOf(QLatin1Char(' '), at - 1)));
        shownName = named.text();
        name = named.boundingRectangle();
        heading = document.getSelectionAtIndex(0, int(at), 1).boundingRectangle();
        shown->close();
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    // The ellipsis (U+2026) shows that the name was cut; a name printed whole would not test
    // anything here.
    ASSERT_TRUE(shownName.endsWith(QChar(0x2026))) << shownName.toStdString();
    // Without its ellipsis, what is printed must be the beginning of the company's name,
    // unchanged.
    EXPECT_TRUE(company.startsWith(shownName.chopped(1))) << shownName.toStdString();
    // The size includes the ellipsis, so at least ten characters of the name must remain; a name
    // cut to almost nothing would also keep clear of the title.
    EXPECT_GT(shownName.size(), 10) << "the name takes the room there is";
    EXPECT_LT(name.right(), heading.left()) << "the name runs into the title";
}
