// The business record dialogs on Qt widgets (offscreen), over the
// application's own descriptions: the five tabs of the third party and the
// IBAN painted on its bank tab, the contacts found drawn with the
// criterion's column in bold, and the VAT declaration with and without its
// overseas rows, and the split over three VAT rates with each row on its
// line and what remains under the third.

#include "app/business/records/ORVDeclarationTvaDialog.h"
#include "app/business/records/ORVFindAddressDialog.h"
#include "app/business/records/ORVTVAMultiplesDialog.h"
#include "app/business/records/ORVTiersDialog.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserTiers.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogLog.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "tests/app/business/records/BusinessTestGroup.h"
#include "tests/app/business/records/MemoryAddressBook.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Runs each modal dialog as an ordinary blocking call while a queue of steps, fired by zero-delay
// timers inside the dialog's event loop, inspects and clicks its widgets. A test passes its steps
// to Script, calls the dialog function, which returns once the last step has pressed "Annuler",
// and then calls Done. Steps store what they see in the test's locals, and most checks follow
// after the dialog has gone. The constructor replaces the process-wide host factory, log sink and
// gUserPrefs, and the destructor restores them. Whether text is really painted is judged by
// counting dark pixels in a grabbed image.
class BusinessRecordDialogsQtTest : public ::testing::Test {
    // Declared first, so the application exists before the timer member is built and outlives
    // every other member.
    ScopedQtApplication mApplication;

protected:
    BusinessRecordDialogsQtTest()
    {
        ORVInstallDialogDescriptions();
        ORVInstallMenuDescriptions();
        ORVInstallApplicationStringTable();
        // Each setter returns what was installed before, which is kept for the destructor.
        mPreviousFactory = CPSetDialogHostFactory(&mFactory);
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        mPreviousGroup = gUserPrefs;
        gUserPrefs = &group;
        mGuard.setSingleShot(true);
        // Closing the modal window lets the blocked dialog call return, so a stuck dialog ends as
        // a failed test and not as a hang.
        QObject::connect(&mGuard, &QTimer::timeout, [] {
            ADD_FAILURE() << "the dialog did not end";
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }
    // Restores in the reverse order of the constructor. This has to happen in the destructor's
    // body, while the fixture's group and factory still exist, because the globals point at them.
    ~BusinessRecordDialogsQtTest() override
    {
        gUserPrefs = mPreviousGroup;
        DeleteReleasedWidgets();
        CPSetDialogLogSink(mPreviousSink);
        CPSetDialogHostFactory(mPreviousFactory);
    }

    // Runs `steps` one a pass, each on the modal window, as soon as the
    // dialog waits; the last must end the dialog. A dialog still open after
    // a generous limit fails the test and is closed.
    void Script(std::deque<std::function<void(QWidget&)>> steps)
    {
        // Must be called before the dialog function, which blocks: the first step is only queued
        // here and runs once an event loop turns. The limit of 20000 milliseconds covers the whole
        // script, not a single step.
        mSteps = std::move(steps);
        QTimer::singleShot(0, qApp, [this] { NextStep(); });
        mGuard.start(20000);
    }
    void Done()
    {
        // Called after the dialog has returned. Steps still queued mean that it ended earlier than
        // the script expected.
        mGuard.stop();
        EXPECT_TRUE(mSteps.empty()) << mSteps.size() << " steps not run";
    }

    // Visibility is not checked here, so a button on a hidden page would match too. A missing
    // title is reported as a failure and gives null.
    static QPushButton* Button(QWidget& window, const QString& title)
    {
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text().remove(QLatin1Char('&')) == title)
                return button;
        ADD_FAILURE() << "no button " << title.toStdString();
        return nullptr;
    }
    static void Press(QWidget& window, const QString& title)
    {
        if (QPushButton* button = Button(window, title))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // The dark pixels of `image` inside `area`.
    static int Ink(const QImage& image, const QRect& area)
    {
        // Dark means a grey level under 128 on the scale of 0 to 255. Parts of the area outside
        // the image are skipped, and the bounds are inclusive because QRect's bottom and right are
        // its last row and column.
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128)
                    ++dark;
        return dark;
    }

    BusinessTestGroup group;

private:
    void NextStep()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // With no modal window up yet, the step stays in the queue and another pass is scheduled,
        // so the script waits for the dialog. An empty queue ends the chain.
        if (!modal || mSteps.empty()) {
            if (!mSteps.empty())
                QTimer::singleShot(0, qApp, [this] { NextStep(); });
            return;
        }
        // The step leaves the queue before it runs, so an event loop turning inside it cannot
        // start it twice, and Done finds the queue empty after the last one.
        std::function<void(QWidget&)> step = std::move(mSteps.front());
        mSteps.pop_front();
        step(*modal);
        // The next step gets a pass of its own, which lets a tab change or a search take effect
        // before its result is examined.
        if (!mSteps.empty())
            QTimer::singleShot(0, qApp, [this] { NextStep(); });
    }

    std::deque<std::function<void(QWidget&)>> mSteps;
    QTimer mGuard;
    QtDialogHostFactory mFactory;
    CPDialogHostFactory* mPreviousFactory = nullptr;
    CPDialogLogSink mPreviousSink;
    ORVUserInterface* mPreviousGroup = nullptr;
};

TEST_F(BusinessRecordDialogsQtTest, ThePartyShowsItsFiveTabsAndTheBankTabPaintsTheIban)
{
    UserTiers tiers;
    // The four parts have 5, 5, 11 and 2 characters. Joined they make the 23 characters of the
    // text below, shown as five groups of four and a last one of three.
    SetPascal(tiers.banqueEtablissement, "12345");
    SetPascal(tiers.banqueGuichet, "67890");
    SetPascal(tiers.banqueNoCompte, "ABCDEFGHIJK");
    SetPascal(tiers.banqueCleRIB, "12");
    const QString iban = QStringLiteral("1234 5678 90AB CDEF GHIJ K12");
    QStringList tabs;
    int ibanInk = -1;
    bool ibanShown = false;
    Script({
        [&](QWidget& window) {
            QTabWidget* tabView = window.findChild<QTabWidget*>();
            ASSERT_NE(tabView, nullptr);
            for (int t = 0; t < tabView->count(); ++t)
                tabs << tabView->tabText(t);
            // Index 4 is the fifth tab, "Banque". The grab is left to the next step, after the
            // page has been switched.
            tabView->setCurrentIndex(4);
        },
        [&](QWidget& window) {
            // The search covers labels on hidden pages as well, which is why visibility is
            // recorded separately from finding the text.
            QLabel* shown = nullptr;
            for (QLabel* label : window.findChildren<QLabel*>())
                if (label->text() == iban)
                    shown = label;
            ASSERT_NE(shown, nullptr);
            ibanShown = shown->isVisible();
            const QImage image = window.grab().toImage();
            // The label's rectangle is moved into window coordinates, those of the grabbed image.
            const QRect area(shown->mapTo(&window, QPoint(0, 0)), shown->size());
            ibanInk = Ink(image, area);
            Press(window, QStringLiteral("Annuler"));
        },
    });
    // A Pascal string: the first byte holds the length, 6 for "Martin".
    unsigned char name[256] = {6, 'M', 'a', 'r', 't', 'i', 'n'};
    EXPECT_FALSE(ORVTiersDialog(group, name, &tiers, false, nullptr, nullptr, false, 2, false, nullptr));
    Done();
    EXPECT_EQ(tabs, (QStringList{"Tiers", "Contact", "Facturation", "Livraison", "Banque"}));
    EXPECT_TRUE(ibanShown);
    EXPECT_GT(ibanInk, 50);
}

TEST_F(BusinessRecordDialogsQtTest, TheContactsFoundAreDrawnWithTheCriterionsColumnInBold)
{
    // A company and a contact name of the same text: only the weight of
    // their columns tells them apart.
    MemoryAddressBook book;
    book.Add({kABPerson, {{kABCompanyName, "Durand"}, {kABLastName, "Durand"}}, {}});
    book.Add({kABCompany, {{kABCompanyName, "Acme"}}, {}});
    book.Add({kABPerson, {{kABLastName, "Martin"}, {kABFirstName, "Paul"}}, {}});
    int rows = -1;
    int companyInk = -1;
    int nameInk = -1;
    Script({
        [&](QWidget& window) { Press(window, QStringLiteral("Chercher")); },
        [&](QWidget& window) {
            QTableView* list = window.findChild<QTableView*>();
            ASSERT_NE(list, nullptr);
            rows = list->model()->rowCount();
            // Both texts are measured from the left edge of the last column in row 0, the "Durand"
            // entry. The strips start 5 and 185 pixels in and are 175 wide, so they do not
            // overlap.
            const QRect row = list->visualRect(list->model()->index(0, list->model()->columnCount() - 1));
            // visualRect answers in viewport coordinates, so the viewport is grabbed rather than
            // the whole list with its frame.
            const QImage image = list->viewport()->grab().toImage();
            companyInk = Ink(image, QRect(row.left() + 5, row.top(), 175, row.height()));
            nameInk = Ink(image, QRect(row.left() + 185, row.top(), 175, row.height()));
            Press(window, QStringLiteral("Annuler"));
        },
    });
    CPAddressBookRef ref = 0;
    unsigned char title[256] = {9, 'R', 'e', 'c', 'h', 'e', 'r', 'c', 'h', 'e'};
    EXPECT_FALSE(ORVFindAddressDialog(title, group, book, &ref, nullptr));
    Done();
    EXPECT_EQ(rows, 3);
    EXPECT_GT(nameInk, 10);
    // The text is the same in both strips, so the extra ink must come from the weight. The margin
    // is a tenth: with 100 dark pixels in the name, the company needs more than 110.
    EXPECT_GT(companyInk, nameInk + nameInk / 10) << companyInk << " against " << nameInk;
}

// A group with overseas activity or without.
class OverseasGroup : public BusinessTestGroup {
public:
    // All other preferences are reset to their defaults, so two runs over this group differ in dom
    // alone.
    ORVUserCalculTVAPrefs* GetCalculTVAPrefs(ORVUserCalculTVAPrefs* prefs) const override
    {
        *prefs = ORVUserCalculTVAPrefs{};
        prefs->dom = dom;
        return prefs;
    }
    bool dom = true;
};

TEST_F(BusinessRecordDialogsQtTest, TheDeclarationWithoutOverseasActivityIsShorterAndShowsNoOverseasRow)
{
    struct Seen {
        int height = 0;
        bool overseasShown = false;
        int overseasInk = -1;
        int okInk = -1;
    };
    // Builds a step that writes into the given record by reference, so one inspection serves both
    // runs. The record has to outlive the script that uses it.
    auto look = [](Seen& seen) {
        return [&seen](QWidget& window) {
            const QImage image = window.grab().toImage();
            seen.height = image.height();
            for (QLabel* label : window.findChildren<QLabel*>())
                if (label->text() == QStringLiteral("Taux normal DOM")) {
                    // The ink is measured only for a visible label. When the row is hidden, its
                    // count stays at -1.
                    seen.overseasShown = label->isVisible();
                    if (seen.overseasShown)
                        seen.overseasInk = Ink(image, QRect(label->mapTo(&window, QPoint(0, 0)), label->size()));
                }
            if (QPushButton* ok = Button(window, QStringLiteral("OK")))
                seen.okInk = Ink(image, QRect(ok->mapTo(&window, QPoint(0, 0)), ok->size()));
            Press(window, QStringLiteral("Annuler"));
        };
    };
    OverseasGroup overseas;
    // The global and the dialog's argument name the same group, so changing dom between the runs
    // is seen through either one.
    gUserPrefs = &overseas;
    Seen with, without;
    DeclarationTVA declaration;
    unsigned char name[256] = {0};
    Script({look(with)});
    EXPECT_FALSE(ORVDeclarationTvaDialog(overseas, &declaration, name));
    Done();
    overseas.dom = false;
    Script({look(without)});
    EXPECT_FALSE(ORVDeclarationTvaDialog(overseas, &declaration, name));
    Done();
    EXPECT_TRUE(with.overseasShown);
    EXPECT_GT(with.overseasInk, 20);
    EXPECT_FALSE(without.overseasShown);
    EXPECT_LT(without.height, with.height);
    // The buttons moved up with the rows below the block.
    EXPECT_GT(without.okInk, 20);
}

TEST_F(BusinessRecordDialogsQtTest, TheSplitOverThreeRatesShowsEachRowOnItsLineAndTheRemainderUnderTheThird)
{
    const std::pair<short, double> rates[] = {{11, 20}, {12, 5.5}, {13, 0}};
    for (auto [id, taux] : rates) {
        TauxTVA rate;
        rate.taux = taux;
        BusinessTestGroup::Add(group.tvas, id, "Taux " + std::to_string(id), rate);
    }
    CPArray_T<ORVTVAMultipleItem> items(5);
    // Each VAT amount is its base times the rate set above: 50 at 20% gives 10, 20 at 5.5% gives
    // 1.10, and 10 at 0% gives 0.
    for (auto [id, base, vat] : {std::tuple<short, double, double>{11, 50, 10}, {12, 20, 1.1}, {13, 10, 0}}) {
        ORVTVAMultipleItem item;
        item.tva = id;
        item.montant = base;
        item.montantTva = vat;
        items.AddItem(item, nullptr);
    }
    // 120 with 20 of VAT: 80 and 11.10 split, 20, 8.90 and 28.90 remain.
    const QStringList remains{"20.00", "8.90", "28.90"};

    std::vector<QRect> popUps;    // shown, top to bottom
    std::vector<int> popUpInk;
    std::vector<QRect> fields;    // shown
    std::vector<QRect> remainders;
    std::vector<int> remainderInk;
    std::vector<int> remainderLeftInk;  // in the left half of the text's frame
    std::vector<bool> rightAligned;
    bool saved = false;
    Script({[&](QWidget& window) {
        // One grab serves all the measurements below, so every rectangle is converted to window
        // coordinates before its ink is counted.
        const QImage image = window.grab().toImage();
        saved = image.save(QString::fromStdString(TestOutputPath("vat-split.png")), "PNG");
        auto place = [&](QWidget* widget) { return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()); };
        for (QComboBox* box : window.findChildren<QComboBox*>())
            if (box->isVisible())
                popUps.push_back(place(box));
        // findChildren follows the widget tree, not the screen, so the pop-ups are sorted by
        // height before being treated as rows 0 to 3.
        std::sort(popUps.begin(), popUps.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
        // Shrinking the box by 4 pixels on each side keeps its outline out of the count.
        for (const QRect& box : popUps)
            popUpInk.push_back(Ink(image, box.adjusted(4, 4, -4, -4)));
        for (QLineEdit* field : window.findChildren<QLineEdit*>())
            if (field->isVisible())
                fields.push_back(place(field));
        // Labels are compared after dropping spaces and turning commas into points, so "28,90"
        // matches "28.90". The break leaves only the inner loop: each amount adds at most one
        // label, in the order of the list.
        for (const QString& amount : remains)
            for (QLabel* label : window.findChildren<QLabel*>())
                if (label->isVisible() && label->text().remove(QLatin1Char(' ')).replace(QLatin1Char(','),
                                                                                         QLatin1Char('.')) == amount) {
                    const QRect area = place(label);
                    remainders.push_back(area);
                    remainderInk.push_back(Ink(image, area));
                    // Taking half the width off the right edge leaves the left half, which must
                    // stay blank if the amount is set to the right.
                    remainderLeftInk.push_back(Ink(image, area.adjusted(0, 0, -area.width() / 2, 0)));
                    rightAligned.push_back((label->alignment() & Qt::AlignRight) != 0);
                    break;
                }
        Press(window, QStringLiteral("Annuler"));
    }});
    EXPECT_FALSE(ORVTVAMultiplesDialog(group, group.tvas, 20, 120, items, nullptr, nullptr));
    Done();
    EXPECT_TRUE(saved);

    // Three rated rows and the remainder row's pop-up, each on a line of
    // its own, one step apart.
    ASSERT_EQ(popUps.size(), 4u);
    // The gap between the first two pop-ups becomes the measure for the rest. It must be at least
    // a pop-up's height, or the rows would overlap.
    const int step = popUps[1].top() - popUps[0].top();
    EXPECT_GE(step, popUps[0].height());
    for (std::size_t r = 1; r < popUps.size(); ++r)
        EXPECT_EQ(popUps[r].top() - popUps[r - 1].top(), step) << r;
    // The three rows' fields, beside their pop-ups.
    ASSERT_EQ(fields.size(), 9u);
    // Nine fields make three for each rated row. A field counts as on a row when its centre is
    // less than half a step from the pop-up's centre, and the remainder row, the fourth pop-up, is
    // left out of the search.
    for (const QRect& field : fields) {
        const bool onARow = std::any_of(popUps.begin(), popUps.begin() + 3, [&](const QRect& box) {
            return std::abs(field.center().y() - box.center().y()) < step / 2;
        });
        EXPECT_TRUE(onARow) << field.top();
    }
    for (int ink : popUpInk)
        EXPECT_GT(ink, 10);
    // What remains stands under the third row, on the remainder row's line.
    ASSERT_EQ(remainders.size(), 3u);
    // Two conditions place the amount: it starts below the third pop-up's bottom edge, and its
    // centre lies within half a step of the fourth's.
    for (std::size_t n = 0; n < remainders.size(); ++n) {
        EXPECT_GT(remainders[n].top(), popUps[2].bottom()) << n;
        EXPECT_LT(std::abs(remainders[n].center().y() - popUps[3].center().y()), step / 2) << n;
        EXPECT_GT(remainderInk[n], 10) << n;
        // Set against the right edge of the row's field.
        EXPECT_TRUE(rightAligned[n]) << n;
        // The alignment flag alone does not show where the text was drawn; an empty left half
        // together with ink in the whole frame does.
        EXPECT_EQ(remainderLeftInk[n], 0) << n;
    }
}

}  // namespace
