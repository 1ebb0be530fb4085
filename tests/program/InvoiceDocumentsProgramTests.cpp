// The business documents' files in the running program, the models the
// program ships beside it: a new invoice's "Facture…" button makes its PDF
// in the group's invoices folder (after the page setup), which "Imprimer la
// facture" of the invoices display then prints through the print panel; an
// accepted quote whose state pop-up is turned to "Facture" takes an invoice
// number and makes its invoice's PDF the same way; a customer known by its
// name only is who the documents are addressed to, on A4 pages, with the
// franchise mention of a seller without VAT; an empty models folder of
// invoices takes the shipped models again; printing an invoice whose
// document is not made yet makes it first, while opening one names each
// document whose file is missing and why. The invoice dialog's tabs show
// their titles as they stand, and the display's currency pop-up the
// group's reference currency.

#include "app/business/displays/ORVMainWindowGroupeFacturesDisplay.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "system/FileSystem.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/FacturesDisplaySupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QSizeF>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QtPdf/QPdfDocument>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The text of every page of a PDF file.
QString InvoicePdfText(const std::filesystem::path& file)
{
    // A file that is missing or can't be parsed gives an empty string instead of an error, so a
    // later `contains` check on it fails and prints an empty text.
    QPdfDocument document;
    if (document.load(QString::fromStdString(file.string())) != QPdfDocument::Error::None)
        return {};
    QString text;
    // The line feed after a page keeps its last word from running into the first word of the next
    // page, which could otherwise make or hide a match.
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.getAllText(page).text() + QLatin1Char('\n');
    return text;
}

// The size of the first page of a PDF file, in points; empty without one.
QSizeF FirstPageSize(const std::filesystem::path& file)
{
    QPdfDocument document;
    // A document that loads but has no page is turned away here, before page 0 is asked for. The
    // default QSizeF has sides of -1, so a comparison with a real paper size fails.
    if (document.load(QString::fromStdString(file.string())) != QPdfDocument::Error::None || document.pageCount() < 1)
        return {};
    return document.pagePointSize(0);
}

// While it lives, the print panel is answered as soon as it shows: sent to
// the file `printed` ("Imprimer dans un fichier") and confirmed, or, without
// a file, cancelled.
class PrintPanelToFile {
public:
    // The timer ticks only while an event loop runs, and that includes the panel's own. The object
    // therefore has to exist before the command that opens the panel is chosen, and `shown` is
    // read after that command returns.
    explicit PrintPanelToFile(const std::filesystem::path& printed)
    {
        // `printed` is captured by value, as the caller's path need not outlive the constructor.
        // `this` is enough for the rest: the timer is a member, so its ticks end with the object.
        QObject::connect(&mPoll, &QTimer::timeout, [this, printed] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Other modal windows are left alone, so this poll can run beside another one that
            // answers a different kind of panel.
            if (!dialog || !dialog->inherits("QPrintDialog"))
                return;
            // Counts the panels answered. Accepting or rejecting closes the panel, so the next
            // tick doesn't count it again, and 1 means that printing asked once.
            ++shown;
            if (printed.empty()) {
                dialog->reject();
                return;
            }
            // The field is looked for by its object name within Qt's own print dialog, and it must
            // be visible, that is, the panel must be set to print to a file. When none matches,
            // the panel is still accepted, with the output it already has.
            for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
                if (field->isVisible() && field->objectName() == QStringLiteral("filename"))
                    field->setText(QString::fromStdString(printed.string()));
            dialog->accept();
        });
        mPoll.start(10);
    }
    int shown = 0;

private:
    QTimer mPoll;
};

// The visible button of `window` reading `text`, "&" aside.
QPushButton* InvoiceButton(QWidget* window, const QString& text)
{
    // `text()` returns a copy, so taking the "&" out doesn't change the button. "&Annuler" matches
    // "Annuler", but the ellipsis is compared as the single character "…", not three dots. A
    // greyed button is found too: callers test `isEnabled()` themselves.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

// The tests share one course: `ShowInvoices` fills and opens the sample group inside `Run`,
// `Choose` starts a menu command, timers answer the modal windows it opens, and `Leave` puts the
// program back before `Run` ends. Results are copied into locals of the test and checked after
// `Run`.
class InvoiceDocumentsProgram : public GroupProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        // Stands in for the desktop: a document the program would open is noted in `handed` and
        // reported as opened, so no viewer starts. The base set-up runs first.
        SetDesktopOpenerForTesting([this](const std::filesystem::path& item) {
            handed.push_back(item);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener holds `this`, so it is taken out before the base class is torn down and the
        // fixture goes away.
        SetDesktopOpenerForTesting(nullptr);
        GroupProgramTest::TearDown();
    }

    // The sample group, its documents made by `fill` (none when empty),
    // with the program's models beside the program; then the group's
    // invoices display chosen from the menu bar. Null when a step fails.
    ORVMainWindow* ShowInvoices(const std::function<void(ORVUserPreferences&)>& fill)
    {
        // `recursive` is needed because the models lie in subfolders, such as the one for
        // invoices. No overwrite option is given, so `copy` throws if a file is already there:
        // call this once per test.
        std::filesystem::copy(std::filesystem::u8path(ORV_PROGRAM_FOLDER) / "Modèles", root / "bin" / "Modèles",
                              std::filesystem::copy_options::recursive);
        // The rows and the account displays are put in place before the window opens, since
        // opening the sample group and choosing from its menus rely on them.
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "CPSetDialogDescriptionProvider", "ORVSetGroupeDisplayCommands",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3012", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        // The callback runs while the sample group is being opened, so what `fill` adds is there
        // before the invoices display is shown. `fill` is tested first because calling an empty
        // std::function throws, and tests wanting no invoices pass `{}`.
        ORVMainWindow* window =
            OpenSampleGroupsAccounts({"Courant"}, [&](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
                if (fill)
                    fill(group);
                return true;
            });
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        // Lets the events queued by the change of document run before the menu bar is asked for
        // "Factures", whose state is validated against the document in front.
        DeliverQueuedEvents();
        if (!Choose(QStringLiteral("Factures")))
            return nullptr;
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        // The cast gives null when the group's invoices display is of another type, and a missing
        // group gives null too. `factures` is thus set exactly when the window is returned, and
        // tests need to check only the window.
        factures = group ? dynamic_cast<ORVMainWindowGroupeFacturesDisplay*>(group->GetUserFactures()) : nullptr;
        return factures ? window : nullptr;
    }

    // The menu bar's item, validated as its menu opens, chosen; false when
    // there is none or it is greyed.
    static bool Choose(const QString& text)
    {
        QAction* item = ValidatedMenuBarItem(text);
        if (!item || !item->isEnabled())
            return false;
        // `trigger()` calls directly connected slots before it returns, so a command that opens a
        // panel may keep running here until the panel is answered. Whatever answers it must be
        // polling before `Choose` is called.
        item->trigger();
        DeliverQueuedEvents();
        return true;
    }

    // While it lives: the page setup panel accepted, each alert's text
    // noted, and the invoice dialog handed once to `inDialog`, from a timer
    // of its own so that the dialog's passes run between its steps.
    class DialogAnswers {
    public:
        // `alerts` is kept by reference and must outlive this object. `inDialog` is moved in and
        // kept, because it runs later, from the event loop.
        DialogAnswers(std::vector<std::string>& alerts, std::function<void(QWidget&)> inDialog)
            : mAlerts(alerts), mInDialog(std::move(inDialog))
        {
            QObject::connect(&mPoll, &QTimer::timeout, [this] { Answer(); });
            mPoll.start(10);
        }
        // Tells the test that the invoice dialog did appear. Waiting for "no modal window" alone
        // would succeed at once, before the dialog had opened.
        bool handled = false;
        bool pageSetup = false;

    private:
        void Answer()
        {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // The order matters little, as the three cases exclude one another, but the class test
            // must come before the static_cast, which it alone justifies.
            if (modal->inherits("QPageSetupDialog")) {
                pageSetup = true;
                static_cast<QDialog*>(modal)->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // The text is noted before the box is closed. Closing it matters as much: a box
                // left open would stay the active modal widget, and `When` would wait behind it
                // until its time limit.
                mAlerts.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
            } else if (!handled && InvoiceButton(modal, QString::fromUtf8("Facture…"))) {
                // Set before the step is even scheduled, so that the next ticks, 10 ms apart,
                // don't hand the same dialog over a second time.
                handled = true;
                // Posted rather than called, because `inDialog` may click a button that opens the
                // page setup panel. A timer isn't delivered again while its own handler runs, so a
                // direct call would leave that panel unanswered. With `modal` as the context, the
                // call is dropped if the dialog is destroyed first.
                QTimer::singleShot(0, modal, [this, modal] { mInDialog(*modal); });
            }
        }

        std::vector<std::string>& mAlerts;
        std::function<void(QWidget&)> mInDialog;
        QTimer mPoll;
    };

    // Runs `step` inside the dialog's run once `ready` holds with the dialog
    // in front again (no panel or alert of its own above it, which would
    // take the click). Should that never come, the test fails and the dialog
    // is cancelled, so that the run goes on instead of waiting forever.
    static void When(QWidget& dialog, std::function<bool()> ready, std::function<void()> step)
    {
        // Returns at once and polls from the dialog's event loop. As a child of the dialog, the
        // timer stops with it. Anything `step` captures by reference must still exist when a later
        // tick runs it.
        auto* poll = new QTimer(&dialog);
        auto* waited = new QElapsedTimer;
        waited->start();
        QObject::connect(poll, &QTimer::timeout, poll,
                         [&dialog, poll, waited, ready = std::move(ready), step = std::move(step)] {
                             // The empty branch is the success case: it falls through to the end
                             // of the handler, where `step` runs. Otherwise the tick just returns
                             // until the time limit has passed.
                             if (QApplication::activeModalWidget() == &dialog && ready()) {
                             } else if (waited->elapsed() < kProgramEventLimitMs) {
                                 return;
                             } else {
                                 // ADD_FAILURE records the failure without leaving the function,
                                 // so the dialog can still be cancelled below and the test's wait
                                 // for no modal window can end.
                                 ADD_FAILURE() << "the invoice dialog's awaited state did not come; "
                                               << DescribeProgramWindows();
                                 poll->stop();
                                 delete waited;
                                 if (QPushButton* cancel = InvoiceButton(&dialog, QStringLiteral("Annuler")))
                                     QTest::mouseClick(cancel, Qt::LeftButton);
                                 return;
                             }
                             // The poll is stopped before `step` runs, since a click in it may
                             // start a nested event loop, where another tick would find `ready`
                             // still true and run the step twice.
                             poll->stop();
                             delete waited;
                             // Deferred, not deleted at once: `step` is stored in the functor this
                             // very timer is running, so the timer has to last until the handler
                             // returns.
                             poll->deleteLater();
                             step();
                         });
        poll->start(10);
    }

    // Back home, the accounts closed and the group's services taken out.
    static void Leave(ORVMainWindow& window)
    {
        // Leaves the group's document and delivers the events this queues before the accounts are
        // closed, so that the display is no longer in front then. The services go last. Tests call
        // it as the last step inside `Run` and read what they need from the group beforehand.
        window.SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    }

    // Where the expected files are looked for: "Factures" holds invoices, "Devis" quotes, and
    // "Modèles" the models, in a subfolder by kind.
    std::filesystem::path DocumentsFolder() const { return examples / "Documents"; }

    // Belongs to the group, not to the fixture. It is null until `ShowInvoices` succeeds and isn't
    // to be used after `Leave`.
    ORVMainWindowGroupeFacturesDisplay* factures = nullptr;
    // Filled by the desktop opener in the order of the calls. It is also the signal the dialog
    // steps wait for: once it is no longer empty, the document has been made and handed over.
    std::vector<std::filesystem::path> handed;
};

// Covers the whole path of a new invoice: the dialog opens from the menu, "Facture…" makes the
// PDF, OK stores the invoice, and the list's command prints the file made. The invoice number is
// given by the program, so it is read back from the stored header and used to build the expected
// path.
TEST_F(InvoiceDocumentsProgram, ANewInvoicesFactureButtonMakesItsPdfWhichTheListPrintsThroughThePrintPanel)
{
    const std::filesystem::path printedFile = root / "imprimee.pdf";
    QString tabTitle, tabShortcut, currency;
    bool factureEnabled = false, pageSetup = false, printed = false;
    int printPanels = 0;
    std::string number;
    std::vector<std::filesystem::path> made;
    std::size_t handedAfterPrint = 0;
    std::vector<std::string> dialogAlerts;
    // An ASSERT inside this lambda leaves the lambda, not the test, and the checks after `Run`
    // still take place. The locals therefore start with values that fail those checks, such as
    // false, 0 and an empty number.
    const int code = Run([&] {
        ORVMainWindow* window = ShowInvoices({});
        ASSERT_NE(window, nullptr);
        // The strip's currency pop-up shows what the amounts are in.
        for (QPushButton* button : FacturesTopOf(*factures)->findChildren<QPushButton*>())
            if (button->isVisible() && button->menu())
                for (QAction* item : button->menu()->actions())
                    if (item->text() == QStringLiteral("Euro"))
                        currency = button->text();
        {
            DialogAnswers answers(dialogAlerts, [&](QWidget& dialog) {
                // The tab read has index 3, the fourth one. With fewer tabs the title stays empty,
                // and the comparison after the run fails instead of reading past the end.
                if (auto* tabs = dialog.findChild<QTabBar*>(); tabs && tabs->count() >= 4) {
                    tabTitle = tabs->tabText(3);
                    // In Qt a single "&" makes a shortcut of the character after it, while "&&"
                    // shows one "&" and gives none. An empty sequence here means that the "&" in
                    // the title was kept as text.
                    tabShortcut = QKeySequence::mnemonic(tabTitle).toString();
                }
                QPushButton* facture = InvoiceButton(&dialog, QString::fromUtf8("Facture…"));
                factureEnabled = facture && facture->isEnabled();
                if (facture)
                    QTest::mouseClick(facture, Qt::LeftButton);
                // Its document made and handed to the desktop.
                When(dialog, [&] { return !handed.empty(); }, [&] {
                    // OK closes the dialog, which is what ends the wait for no modal window below.
                    // It is clicked only after the document was handed over, so the dialog isn't
                    // closed while the document is being made.
                    if (QPushButton* ok = InvoiceButton(&dialog, QStringLiteral("OK")))
                        QTest::mouseClick(ok, Qt::LeftButton);
                });
            });
            ASSERT_TRUE(Choose(QString::fromUtf8("Nouvelle facture…")));
            // Both conditions are needed: `handled` shows that the dialog came, the other that it
            // and its panels are gone. `answers` stays in scope until then, as its timer does the
            // answering.
            ASSERT_TRUE(WaitForEvent([&] { return answers.handled && !QApplication::activeModalWidget(); }));
            pageSetup = answers.pageSetup;
        }
        // Copied before printing, so that one path here and a count of 1 afterwards show together
        // that printing handed over nothing more.
        made = handed;
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->GetNbOfFactures(), 1u);
        FacturesDataItem line;
        // The group has just been shown to hold one invoice, so the line at index 1 is that
        // invoice's. Its `facture` is the key the header is then fetched with.
        factures->GetLines().GetArrayItem(1, &line);
        FactureHeader header;
        ASSERT_TRUE(group->GetFacture(line.facture, &header));
        number = Bytes(header.numero);
        // The list's own command prints the document made, through the
        // print panel, into a file.
        {
            PrintPanelToFile panel(printedFile);
            // `Choose` tells only that the command was there and enabled. That a panel came up is
            // shown by `panel.shown`, and what was printed by the text of the file.
            printed = Choose(QStringLiteral("Imprimer la facture"));
            printPanels = panel.shown;
        }
        handedAfterPrint = handed.size();
        Leave(*window);
    });
    EXPECT_EQ(code, 0);
    // `alerts` comes from the base fixture, `dialogAlerts` from `DialogAnswers`. `front()` on an
    // empty vector isn't reached, since GoogleTest evaluates the streamed message only when the
    // check fails.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(dialogAlerts.empty()) << dialogAlerts.front();
    // Undoubles the "&", so that "Opération && Règlement", as Qt needs it, compares equal to the
    // title the user reads. The shortcut was taken from the raw title before this and is checked
    // separately.
    EXPECT_EQ(tabTitle.replace(QStringLiteral("&&"), QStringLiteral("&")), QString::fromUtf8("Opération & Règlement"));
    EXPECT_TRUE(tabShortcut.isEmpty()) << "the tab's \"&\" became the shortcut " << tabShortcut.toStdString();
    EXPECT_EQ(currency, QStringLiteral("Euro"));
    EXPECT_TRUE(factureEnabled);
    EXPECT_TRUE(pageSetup) << "the document's page is set up first";
    ASSERT_FALSE(number.empty());
    const std::filesystem::path pdf = DocumentsFolder() / "Factures" / (number + ".pdf");
    // An ASSERT, not an EXPECT, because the next line reads `made[0]`.
    ASSERT_EQ(made.size(), 1u) << "the document made is opened on the desktop";
    EXPECT_EQ(made[0], pdf);
    const QString text = InvoicePdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Facture"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(number))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total TTC"))) << text.toStdString();
    EXPECT_TRUE(printed);
    EXPECT_EQ(printPanels, 1) << "\"Imprimer la facture\" opens the print panel on the document";
    EXPECT_EQ(handedAfterPrint, 1u) << "printing hands nothing to the desktop";
    const QString printedText = InvoicePdfText(printedFile);
    EXPECT_TRUE(printedText.contains(QString::fromStdString(number))) << printedText.toStdString();
    EXPECT_TRUE(printedText.contains(QStringLiteral("Total TTC"))) << printedText.toStdString();
}

// The invoice is written straight into the group, with a customer card left at its defaults except
// for the name. The same text checks are made on the document and on the file printed from it, so
// a loss in printing shows as well.
TEST_F(InvoiceDocumentsProgram, AnInvoiceOfACustomerKnownByNameOnlyIsAddressedToItAndPrintsItsTotal)
{
    const std::filesystem::path printedFile = root / "imprimee.pdf";
    int printPanels = 0;
    std::vector<std::string> dialogAlerts;
    const int code = Run([&] {
        ORVMainWindow* window = ShowInvoices([](ORVUserPreferences& group) {
            // A card with nothing but its name, as the customers' list
            // makes one; the invoice was stored without an address.
            UserTiers card;
            // The identifier is taken first because it is used twice: to add the card and, below,
            // as the invoice's `client`, which ties the two together.
            const short client = group.GetTiers().GetUniqueID();
            group.GetTiers().AddResource(client, PStr("Atelier Moreau"), &card, sizeof card, nullptr);
            Article article;
            const short pose = group.GetArticles().GetUniqueID();
            group.GetArticles().AddResource(pose, PStr("Pose"), &article, sizeof article, nullptr);
            Facture facture;
            FactureHeader& h = facture.header;
            h.etat = kEtatFacture;
            h.date = CPGetDate(4, 3, 2024);
            h.client = client;
            SetPascal(h.numero, "F2403007");
            SetPascal(h.libelle, "Pose de carrelage");
            LigneFacture line;
            line.article = pose;
            SetPascal(line.reference, "POSE");
            SetPascal(line.libelle, "Pose de carrelage");
            line.quantity = 3;
            line.pu = 40;
            facture.lignes.AddItem(line);
            // The totals are stored by hand and must agree with the line: 3 × 40 = 120. No VAT is
            // added, so the amounts before and after tax are equal, and the balance is the full
            // sum. "Total TTC : 120" is looked for in the PDF.
            h.total_ht = h.total_ttc = h.solde = 120;
            unsigned int position = 0;
            group.AddFacture(facture, &position, false);
        });
        ASSERT_NE(window, nullptr);
        QTableView* table = FacturesTableOf(*factures);
        ASSERT_NE(table, nullptr);
        // Selects the one invoice, which "Éditer…" and the print command then act on. The click
        // goes to the viewport because `visualRect` is in its coordinates. The events it queues
        // are delivered before a command is chosen.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(0, 1)).center());
        DeliverQueuedEvents();
        {
            DialogAnswers answers(dialogAlerts, [&](QWidget& dialog) {
                if (QPushButton* facture = InvoiceButton(&dialog, QString::fromUtf8("Facture…")))
                    QTest::mouseClick(facture, Qt::LeftButton);
                When(dialog, [&] { return !handed.empty(); }, [&] {
                    if (QPushButton* ok = InvoiceButton(&dialog, QStringLiteral("OK")))
                        QTest::mouseClick(ok, Qt::LeftButton);
                });
            });
            ASSERT_TRUE(Choose(QString::fromUtf8("Éditer…")));
            ASSERT_TRUE(WaitForEvent([&] { return answers.handled && !QApplication::activeModalWidget(); }));
        }
        // Created after the block above, so the dialog's answers have stopped polling and the
        // print panel is the one window awaited.
        PrintPanelToFile panel(printedFile);
        EXPECT_TRUE(Choose(QStringLiteral("Imprimer la facture")));
        printPanels = panel.shown;
        Leave(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(dialogAlerts.empty()) << dialogAlerts.front();
    const std::filesystem::path pdf = DocumentsFolder() / "Factures" / "F2403007.pdf";
    // Compared as a whole vector after printing: the document was handed over exactly once, and
    // printing added nothing.
    ASSERT_EQ(handed, (std::vector<std::filesystem::path>{pdf}));
    EXPECT_EQ(printPanels, 1);
    // The document made and the one printed from it read alike.
    for (const std::filesystem::path& file : {pdf, printedFile}) {
        const QString text = InvoicePdfText(file);
        EXPECT_TRUE(text.contains(QStringLiteral("Atelier Moreau"))) << file << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("F2403007"))) << file << ": " << text.toStdString();
        // The text stops at 120, so the check holds whether or not decimals follow the amount.
        EXPECT_TRUE(text.contains(QStringLiteral("Total TTC : 120"))) << file << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("TVA non applicable, art. 293 B du CGI")))
            << file << ": " << text.toStdString();
        // With the exemption mention printed, a VAT line of zero must not appear beside it.
        EXPECT_FALSE(text.contains(QStringLiteral("TVA : 0,00"))) << file << ": " << text.toStdString();
    }
}

// The quote is stored without a customer, and the card exists apart from it. The name can
// therefore reach the PDF only through the choice made in the dialog.
TEST_F(InvoiceDocumentsProgram, AQuoteForACustomerChosenByNameIsAddressedToItOnAnA4Page)
{
    std::vector<std::string> dialogAlerts;
    bool chosen = false;
    const int code = Run([&] {
        ORVMainWindow* window = ShowInvoices([](ORVUserPreferences& group) {
            UserTiers card;
            group.GetTiers().AddResource(group.GetTiers().GetUniqueID(), PStr("Atelier Moreau"), &card, sizeof card,
                                         nullptr);
            Facture devis;
            devis.header.etat = kEtatDevis;
            devis.header.date_devis = CPGetDate(4, 3, 2024);
            SetPascal(devis.header.no_devis, "D2403002");
            SetPascal(devis.header.libelle, "Pose de carrelage");
            unsigned int position = 0;
            group.AddFacture(devis, &position, false);
        });
        ASSERT_NE(window, nullptr);
        QTableView* table = FacturesTableOf(*factures);
        ASSERT_NE(table, nullptr);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(0, 1)).center());
        DeliverQueuedEvents();
        {
            DialogAnswers answers(dialogAlerts, [&](QWidget& dialog) {
                // The customer picked in its pop-up, as the user does.
                QComboBox* customers = nullptr;
                // The pop-up is recognized by its entries, not by a name or position. Hidden ones
                // are passed over, and if several match, the last one is used.
                for (QComboBox* combo : dialog.findChildren<QComboBox*>())
                    if (combo->isVisible() && combo->findText(QStringLiteral("Atelier Moreau")) >= 0)
                        customers = combo;
                ASSERT_NE(customers, nullptr);
                // The pop-up is opened and its entry clicked, rather than set by
                // `setCurrentIndex`, which doesn't emit `activated`, the signal of a choice made
                // by the user. The list also has to be laid out for `visualRect` to give a place
                // to click.
                customers->showPopup();
                QAbstractItemView* list = customers->view();
                const QModelIndex entry =
                    list->model()->index(customers->findText(QStringLiteral("Atelier Moreau")), 0);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(entry).center());
                // Once the dialog has taken the customer: its billing
                // block (in the customer's tab) reads the name.
                When(dialog,
                     [&dialog] {
                         // Line edits inside a combo box are left out: an editable pop-up shows
                         // the name as soon as it is picked, before the dialog has dealt with it.
                         // A match elsewhere shows that the choice was carried over.
                         for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
                             if (!qobject_cast<QComboBox*>(field->parent()) &&
                                 field->text() == QStringLiteral("Atelier Moreau"))
                                 return true;
                         return false;
                     },
                     [&] {
                         // Set once the name has arrived, so a wait that runs out leaves it false
                         // and the check after the run fails too.
                         chosen = true;
                         if (QPushButton* devis = InvoiceButton(&dialog, QString::fromUtf8("Devis…")))
                             QTest::mouseClick(devis, Qt::LeftButton);
                         // A second wait is nested in the first one's step, as the quote must be
                         // made after the customer is taken and OK clicked after the quote is
                         // made. The first poll has stopped by now.
                         When(dialog, [&] { return !handed.empty(); }, [&] {
                             if (QPushButton* ok = InvoiceButton(&dialog, QStringLiteral("OK")))
                                 QTest::mouseClick(ok, Qt::LeftButton);
                         });
                     });
            });
            ASSERT_TRUE(Choose(QString::fromUtf8("Éditer…")));
            ASSERT_TRUE(WaitForEvent([&] { return answers.handled && !QApplication::activeModalWidget(); }));
        }
        Leave(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(dialogAlerts.empty()) << dialogAlerts.front();
    EXPECT_TRUE(chosen);
    const std::filesystem::path pdf = DocumentsFolder() / "Devis" / "D2403002.pdf";
    ASSERT_EQ(handed, (std::vector<std::filesystem::path>{pdf}));
    const QString text = InvoicePdfText(pdf);
    const int heading = text.indexOf(QString::fromUtf8("Adressé à :"));
    ASSERT_GE(heading, 0) << text.toStdString();
    // The search starts at the heading, so a name printed earlier on the page doesn't count.
    // `indexOf` gives -1 when nothing is found, which also fails; the ASSERT above keeps -1 from
    // being used as a starting point.
    EXPECT_GT(text.indexOf(QStringLiteral("Atelier Moreau"), heading), heading) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TVA non applicable, art. 293 B du CGI"))) << text.toStdString();
    const QSizeF page = FirstPageSize(pdf);
    // A4 is 210 × 297 mm, at 72 points to 25.4 mm about 595.28 × 841.89 points, within the half
    // point allowed. US Letter, 612 × 792, would fail on both sides.
    EXPECT_NEAR(page.width(), 595, 0.5);
    EXPECT_NEAR(page.height(), 842, 0.5);
}

TEST_F(InvoiceDocumentsProgram, AnEmptyFolderOfInvoiceModelsTakesTheShippedOnesAgain)
{
    const std::filesystem::path models = DocumentsFolder() / "Modèles" / "Factures";
    // Made before `Run`, so the program finds the folder present but empty, a different case from
    // a folder that isn't there.
    std::filesystem::create_directories(models);
    std::vector<std::string> dialogAlerts;
    const int code = Run([&] {
        ORVMainWindow* window = ShowInvoices({});
        ASSERT_NE(window, nullptr);
        {
            DialogAnswers answers(dialogAlerts, [&](QWidget& dialog) {
                if (QPushButton* facture = InvoiceButton(&dialog, QString::fromUtf8("Facture…")))
                    QTest::mouseClick(facture, Qt::LeftButton);
                When(dialog, [&] { return !handed.empty(); }, [&] {
                    if (QPushButton* ok = InvoiceButton(&dialog, QStringLiteral("OK")))
                        QTest::mouseClick(ok, Qt::LeftButton);
                });
            });
            ASSERT_TRUE(Choose(QString::fromUtf8("Nouvelle facture…")));
            ASSERT_TRUE(WaitForEvent([&] { return answers.handled && !QApplication::activeModalWidget(); }));
        }
        Leave(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(dialogAlerts.empty()) << dialogAlerts.front();
    EXPECT_TRUE(std::filesystem::is_regular_file(models / "Facture.txt"));
    ASSERT_EQ(handed.size(), 1u);
    // The invoice number isn't read back in this test, so only the folder is compared, not the
    // file name. The text check then shows that the restored model was usable.
    EXPECT_EQ(handed[0].parent_path(), DocumentsFolder() / "Factures");
    EXPECT_TRUE(InvoicePdfText(handed[0]).contains(QStringLiteral("Total TTC")));
}

// The stored quote has `no_devis` but no `numero`. The test follows `numero` from unset to given
// by the dialog, then to the stored header and the PDF's name, while the quote's own number must
// stay as it was.
TEST_F(InvoiceDocumentsProgram, AnAcceptedQuoteTurnedIntoAnInvoiceMakesItsInvoicesPdf)
{
    bool greyedAsQuote = false, enabledAsInvoice = false;
    FactureHeader stored;
    std::vector<std::string> dialogAlerts;
    const int code = Run([&] {
        ORVMainWindow* window = ShowInvoices([](ORVUserPreferences& group) {
            Facture devis;
            FactureHeader& h = devis.header;
            h.etat = kEtatDevis;
            h.etatDevis = 2;  // accepted
            h.date_devis = CPGetDate(4, 3, 2024);
            SetPascal(h.no_devis, "D2403001");
            SetPascal(h.libelle, "Pose de carrelage");
            unsigned int position = 0;
            group.AddFacture(devis, &position, false);
        });
        ASSERT_NE(window, nullptr);
        QTableView* table = FacturesTableOf(*factures);
        ASSERT_NE(table, nullptr);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(0, 1)).center());
        DeliverQueuedEvents();
        {
            DialogAnswers answers(dialogAlerts, [&](QWidget& dialog) {
                QPushButton* facture = InvoiceButton(&dialog, QString::fromUtf8("Facture…"));
                // Read before the state is changed. A missing button leaves this false, so the
                // check can't pass for want of a button.
                greyedAsQuote = facture && !facture->isEnabled();
                // The state pop-up's "Facture", as the user picks it.
                QComboBox* state = nullptr;
                // `findText` matches the whole text by default, so an entry reading "Facture" is
                // needed; one that merely contains the word doesn't select the pop-up.
                for (QComboBox* combo : dialog.findChildren<QComboBox*>())
                    if (combo->isVisible() && combo->findText(QStringLiteral("Facture")) >= 0)
                        state = combo;
                ASSERT_NE(state, nullptr);
                state->showPopup();
                QAbstractItemView* list = state->view();
                const QModelIndex entry = list->model()->index(state->findText(QStringLiteral("Facture")), 0);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(entry).center());
                // Once the dialog has taken the new state, its "Facture…".
                When(dialog, [facture = QPointer<QPushButton>(facture)] { return facture && facture->isEnabled(); },
                     [&, facture = QPointer<QPushButton>(facture)] {
                         // The QPointer turns null if the dialog destroys the button while the
                         // wait goes on, so the ticks and this step test it instead of using a
                         // dead pointer.
                         enabledAsInvoice = facture && facture->isEnabled();
                         if (enabledAsInvoice)
                             QTest::mouseClick(facture, Qt::LeftButton);
                         // Its document made and handed to the desktop.
                         When(dialog, [&] { return !handed.empty(); }, [&] {
                             if (QPushButton* ok = InvoiceButton(&dialog, QStringLiteral("OK")))
                                 QTest::mouseClick(ok, Qt::LeftButton);
                         });
                     });
            });
            ASSERT_TRUE(Choose(QString::fromUtf8("Éditer…")));
            ASSERT_TRUE(WaitForEvent([&] { return answers.handled && !QApplication::activeModalWidget(); }));
        }
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        FacturesDataItem line;
        factures->GetLines().GetArrayItem(1, &line);
        // Read back from the group after the dialog has closed, so the checks below bear on what
        // was stored, not on what the dialog showed. It has to come before `Leave`.
        ASSERT_TRUE(group->GetFacture(line.facture, &stored));
        Leave(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(dialogAlerts.empty()) << dialogAlerts.front();
    EXPECT_TRUE(greyedAsQuote) << "a quote without an invoice number has no invoice to make";
    EXPECT_TRUE(enabledAsInvoice) << "turned into an invoice, it has its number";
    EXPECT_EQ(stored.etat, kEtatFacture);
    EXPECT_EQ(Bytes(stored.no_devis), "D2403001") << "the invoice keeps its quote's number";
    const std::string number = Bytes(stored.numero);
    ASSERT_FALSE(number.empty());
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], DocumentsFolder() / "Factures" / (number + ".pdf"));
    const QString text = InvoicePdfText(handed[0]);
    EXPECT_TRUE(text.contains(QString::fromStdString(number))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pose de carrelage")) || text.contains(QStringLiteral("Facture")))
        << text.toStdString();
}

// Two invoices are selected, both with a file, so nothing has to be made and the print panel is
// the first window to come. Cancelling it must end the whole command: a count of 2 would mean the
// next document was still offered.
TEST_F(InvoiceDocumentsProgram, ACancelledPrintPanelStopsThePrintingWithoutAnAlert)
{
    int panels = 0;
    const int code = Run([&] {
        ORVMainWindow* window = ShowInvoices([this](ORVUserPreferences& group) {
            for (const char* number : {"F2403001", "F2403002"}) {
                Facture facture;
                facture.header.etat = kEtatFacture;
                facture.header.date = CPGetDate(4, 3, 2024);
                SetPascal(facture.header.numero, number);
                unsigned int position = 0;
                group.AddFacture(facture, &position, false);
                // Each has its document already.
                std::filesystem::create_directories(DocumentsFolder() / "Factures");
                // A real one-page PDF is written, as the print command has to load it. The painter
                // is declared after the writer and so destroyed first, which ends the drawing
                // before the writer goes and completes the file in the same pass of the loop.
                QPdfWriter writer(QString::fromStdString((DocumentsFolder() / "Factures" / number).string()) +
                                  QStringLiteral(".pdf"));
                QPainter painter(&writer);
                painter.drawText(QPointF(100, 100), QString::fromLatin1(number));
            }
        });
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Choose(QString::fromUtf8("Tout sélectionner")));
        // An empty path makes the helper cancel the panel instead of confirming it.
        PrintPanelToFile panel({});
        EXPECT_TRUE(Choose(QStringLiteral("Imprimer la facture")));
        panels = panel.shown;
        Leave(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(panels, 1) << "the second document is not asked for once the first was cancelled";
    EXPECT_TRUE(handed.empty());
}

// No file is made in advance, so the print command itself has to build the document. Two panels
// follow one another within the same `Choose`: the page setup, then the print panel.
TEST_F(InvoiceDocumentsProgram, PrintingAnInvoiceWithoutItsDocumentMakesItThenPrintsItThroughThePrintPanel)
{
    const std::filesystem::path printedFile = root / "imprimee.pdf";
    int printPanels = 0;
    bool pageSetup = false;
    const int code = Run([&] {
        ORVMainWindow* window = ShowInvoices([](ORVUserPreferences& group) {
            Facture facture;
            FactureHeader& h = facture.header;
            h.etat = kEtatFacture;
            h.date = CPGetDate(4, 3, 2024);
            SetPascal(h.numero, "F2403009");
            SetPascal(h.libelle, "Pose");
            LigneFacture line;
            SetPascal(line.libelle, "Pose");
            line.quantity = 2;
            line.pu = 45;
            facture.lignes.AddItem(line);
            // Kept in step with the line above: 2 × 45 = 90, with no VAT added.
            h.total_ht = h.total_ttc = h.solde = 90;
            unsigned int position = 0;
            group.AddFacture(facture, &position, false);
        });
        ASSERT_NE(window, nullptr);
        QTableView* table = FacturesTableOf(*factures);
        ASSERT_NE(table, nullptr);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(0, 1)).center());
        DeliverQueuedEvents();
        // The document's page is set up as its making asks, then the print
        // panel prints it into a file.
        QTimer setup;
        // No invoice dialog opens here, so a small timer takes the place of `DialogAnswers`. It
        // and `PrintPanelToFile` look at the same active window, but each answers its own class of
        // panel, so they don't get in each other's way.
        QObject::connect(&setup, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->inherits("QPageSetupDialog")) {
                pageSetup = true;
                static_cast<QDialog*>(modal)->accept();
            }
        });
        setup.start(10);
        PrintPanelToFile panel(printedFile);
        EXPECT_TRUE(Choose(QStringLiteral("Imprimer la facture")));
        printPanels = panel.shown;
        Leave(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(pageSetup);
    const std::filesystem::path pdf = DocumentsFolder() / "Factures" / "F2403009.pdf";
    // The document is checked on the disk because this path hands nothing to the desktop, so
    // `handed` can't tell that it was made.
    EXPECT_TRUE(std::filesystem::is_regular_file(pdf)) << "the document is made in the invoices folder";
    EXPECT_EQ(printPanels, 1);
    EXPECT_TRUE(handed.empty()) << "printing hands nothing to the desktop";
    const QString printedText = InvoicePdfText(printedFile);
    EXPECT_TRUE(printedText.contains(QStringLiteral("F2403009"))) << printedText.toStdString();
    EXPECT_TRUE(printedText.contains(QStringLiteral("Total TTC"))) << printedText.toStdString();
}

// The invoices are stored and no PDF is written. One command over the two of them must gather the
// failures into a single alert that names both numbers, rather than stop at the first or show a
// box for each.
TEST_F(InvoiceDocumentsProgram, OpeningDocumentsWithoutTheirFilesNamesEachAndWhyInOneAlert)
{
    bool chosen = false;
    std::size_t selected = 0;
    const int code = Run([&] {
        ORVMainWindow* window = ShowInvoices([](ORVUserPreferences& group) {
            for (const char* number : {"F2403001", "F2403002"}) {
                Facture facture;
                facture.header.etat = kEtatFacture;
                facture.header.date = CPGetDate(4, 3, 2024);
                SetPascal(facture.header.numero, number);
                SetPascal(facture.header.libelle, "Pose");
                unsigned int position = 0;
                group.AddFacture(facture, &position, false);
            }
        });
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Choose(QString::fromUtf8("Tout sélectionner")));
        std::vector<long> rows;
        // The selection is counted before the command runs. Without this, an alert naming too few
        // invoices could come from a selection that missed a row.
        factures->GetListView()->GetSelection(rows);
        selected = rows.size();
        chosen = Choose(QStringLiteral("Ouvrir la facture"));
        Leave(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(selected, 2u);
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(handed.empty()) << "nothing to hand over";
    // An ASSERT, as `alerts[0]` is read next. This alert is noted by the base fixture, no
    // `DialogAnswers` being in use here.
    ASSERT_EQ(alerts.size(), 1u) << "one alert for both";
    const QString alert = QString::fromStdString(alerts[0]);
    EXPECT_TRUE(alert.startsWith(QString::fromUtf8("Au moins un document n'a pu être ouvert ou imprimé !")))
        << alerts[0];
    // The invoice number is checked together with the start of its reason, so a number listed
    // without its explanation doesn't pass.
    for (const char* number : {"F2403001", "F2403002"})
        EXPECT_TRUE(alert.contains(QStringLiteral("Facture ") + number + QString::fromUtf8(" : aucun document n'en a")))
            << alerts[0];
    EXPECT_TRUE(alert.contains(QString::fromUtf8("« Facture… »"))) << alerts[0];
}

}  // namespace
