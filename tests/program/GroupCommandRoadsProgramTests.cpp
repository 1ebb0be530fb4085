// The group's menu items whose routing goes on to the group or to a display
// of the suppliers, in the running program: "Activité > Détail d'une
// catégorie…" asks for a category in its chooser ("Sélectionnez une
// catégorie :") and opens, in a window of its own, the detail of the
// chosen category's operations alone, its bar counting them; "Groupe > Fournisseurs > Encours
// fournisseurs" shows the suppliers' planned lines in the main window
// (display 3043), as "Encours clients" shows the customers'.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVMainWindowGroupeEncoursDisplays.h"
#include "app/details/ORVDetail.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVUserServices.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/DrawnTextSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <set>
#include <string>
#include <vector>

namespace {

// Answers the next chooser as a user does: the row reading `row` clicked
// once it is laid out, then "OK"; the chooser's title noted.
class ChooserAnswer {
public:
    // The chooser is modal and holds up the call that opens it, so the answer has to come from a
    // timer running in the chooser's own event loop. The object must therefore exist before the
    // menu is chosen. The connection captures this and ends with mPoll, a member.
    explicit ChooserAnswer(QString row) : mRow(std::move(row))
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Answer(); });
        mPoll.start(5);
    }
    std::string title;
    bool rowFound = false;

private:
    void Answer()
    {
        // Runs at every tick and does nothing until a modal widget with a visible, filled-in table
        // is up. Once the answer is given, table stays null and further ticks return here.
        QWidget* modal = QApplication::activeModalWidget();
        auto* table = modal && !mAnswered ? modal->findChild<QTableView*>() : nullptr;
        if (!table || !table->model() || !table->isVisible())
            return;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QModelIndex index = table->model()->index(row, 0);
            // The text must match exactly, so a category whose name merely contains the wanted one
            // is passed over.
            if (index.data().toString() != mRow)
                continue;
            table->scrollTo(index);
            const QRect place = table->visualRect(index);
            // A click outside the viewport would miss the row, so its whole rectangle has to be
            // visible. Otherwise mAnswered is still false and the next tick tries again.
            if (place.isEmpty() || !table->viewport()->rect().contains(place))
                return;  // the next tick, once it is laid out
            // Set before the clicks, because a click can run events and let the timer tick again.
            // The title is also read first, as "OK" may close the chooser.
            mAnswered = true;
            title = modal->windowTitle().toStdString();
            rowFound = true;
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, place.center());
            // Qt marks a button's shortcut letter with an ampersand, so "&OK" is compared as "OK".
            // The text is a copy and the button keeps its own.
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("OK")) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            return;
        }
    }

    QString mRow;
    QTimer mPoll;
    bool mAnswered = false;
};

// A detail window shown since `before`, or null.
ORVDetail* NewDetailWindow(const TopLevelWindows& before, QPointer<QWidget>* shown)
{
    // Windows already open in before and hidden ones are skipped; the first one left whose owner
    // is an ORVDetail is taken. shown is written only on success, and being a QPointer it turns
    // null if the widget is destroyed.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (before.contains(widget) || !widget->isVisible())
            continue;
        QtWindowHost* host = QtWindowHost::OfWidget(widget);
        CPWindow* window = host ? host->Window() : nullptr;
        if (auto* detail = window ? dynamic_cast<ORVDetail*>(window->GetWindowOwner()) : nullptr) {
            *shown = widget;
            return detail;
        }
    }
    return nullptr;
}

// The labels of a detail's operation lines.
std::multiset<std::string> OperationLabels(ORVDetail& detail)
{
    // A multiset keeps repeated labels, so an operation listed twice shows up as a difference,
    // while the order of the lines does not matter.
    std::multiset<std::string> labels;
    // Items are numbered from 1 to GetNbOfItems() inclusive.
    for (unsigned int n = 1; n <= detail.GetNbOfItems(); ++n) {
        DetailItem line;
        detail.GetDetailItem(n, &line);
        Operation op;
        // Lines with no account, with no operation position or standing for a part of an operation
        // are left out, and only then is the operation read from its account.
        if (line.compte && line.opPosition != 0 && line.sousOpPosition == 0 &&
            line.compte->GetOperation(line.opPosition, &op))
            labels.insert(CPPStringToUtf8(op.libelle));
    }
    return labels;
}

class GroupCommandRoads : public GroupProgramTest {
protected:
    // The sample group whose business account "Courant" holds two rents
    // and a purchase of food under their categories, and a fee to a
    // supplier planned and one committed; then the group chosen.
    ORVMainWindow* ShowGroup()
    {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetDialogDescriptionProvider",
                     "ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService", "CPSetLocalMenuItemSource",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        const unsigned short year = CPGetCurrentYear();
        // The year is captured by value, and the function returns false if the document is not an
        // ORVCompte.
        const auto fill = [year](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            // The name goes to the group's set and to the account's under one call; the ids 40, 41
            // and 50 are those the operations below refer to.
            AddNamed(group.GetCategories(), compte->GetCategories(), "Loyer", 40, Categorie());
            AddNamed(group.GetCategories(), compte->GetCategories(), "Courses", 41, Categorie());
            UserTiers supplier;
            supplier.type = kTiersFournisseur;
            AddNamed(group.GetTiers(), compte->GetTiers(), "Cabinet Conseil", 50, supplier);
            // The lines are chosen so that each test has something to leave out: "Marché" is of
            // another category than the rents, and the two fees to the supplier differ in status,
            // one planned and one committed.
            const struct {
                const char* libelle;
                short categorie;
                short tiers;
                OpStatus status;
                double montant;
            } lines[] = {{"Loyer de mars", 40, 0, kOpPointee, -650},
                         {"Loyer d'avril", 40, 0, kOpPointee, -650},
                         {"Marché", 41, 0, kOpPointee, -42},
                         {"Honoraires de mai", 0, 50, kOpPrevue, -300},
                         {"Honoraires de juin", 0, 50, kOpEngagee, -300}};
            // Months follow the order of the table, from 10 March to 10 July. "Honoraires de mai",
            // the fourth line, is thus dated in June: take the month from the position, not from
            // the label.
            unsigned short month = 3;
            for (const auto& line : lines) {
                Operation op;
                op.mois = static_cast<CPMonth>(month);
                // The month is raised here after use, so mois must be set from it on the line
                // before for the two to agree.
                op.date = CPGetDate(10, month++, year);
                op.montant = line.montant;
                op.categorie = line.categorie;
                op.tiers = line.tiers;
                op.status = line.status;
                SetPascal(op.libelle, line.libelle);
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
            }
            group.CheckModule(position, kORVUserProComptesModule, true);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        // Null tells the calling test that the window or the group could not be shown; each test
        // asserts on it before going on.
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        DeliverQueuedEvents();
        return window;
    }

    // Undoes what ShowGroup set up, as the last step of a test. The group is left and its events
    // handled while the accounts and services still exist; then the accounts are closed and the
    // services set to null.
    static void Leave(ORVMainWindow& window)
    {
        window.SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
        ORVSetWindowFactory(nullptr);
        ORVSetUserCommandServices(nullptr);
        ORVSetDisplayDetailService(nullptr);
    }
};

// The same call that chooses the menu item also waits out the chooser, so the answerer is set up
// beforehand and its findings are read straight after. The detail window is then told apart from
// the others by comparing with the windows open before.
TEST_F(GroupCommandRoads, TheCategoryDetailAsksForACategoryAndShowsItsOperationsInAWindowOfTheirOwn)
{
    std::string chooser, windowTitle, status;
    bool rowFound = false;
    std::multiset<std::string> labels;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroup();
        ASSERT_NE(window, nullptr);
        // Must be built before the menu is chosen, or the new detail window would count as an old
        // one.
        const TopLevelWindows before;
        {
            // The inner block ends the polling once the chooser is answered, so title and rowFound
            // are copied out before its end.
            ChooserAnswer answer(QStringLiteral("Loyer"));
            ASSERT_TRUE(ChooseMenuPath({"Activité", "Détail d'une catégorie…"}));
            chooser = answer.title;
            rowFound = answer.rowFound;
        }
        QPointer<QWidget> shown;
        ORVDetail* detail = nullptr;
        // The window may appear after the menu call returns. The condition stores the detail as it
        // finds it, so the pointer and shown are both set when the wait succeeds.
        ASSERT_TRUE(WaitForEvent([&] { return (detail = NewDetailWindow(before, &shown)) != nullptr; }));
        windowTitle = shown->windowTitle().toStdString();
        labels = OperationLabels(*detail);
        // The bar under the lines, as it draws.
        ASSERT_NE(detail->GetBottomView(), nullptr);
        // The bar's text is gathered from what it actually draws. The pieces are joined in drawing
        // order, and the expected count must come first.
        for (const DrawnText& drawn : TextsDrawnBy(*WidgetOf(*detail->GetBottomView())))
            status += drawn.text.toStdString();
        // The detail reads its operations from the account, so its window is closed before Leave
        // closes the accounts.
        shown->close();
        DeliverQueuedEvents();
        Leave(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(chooser, "Sélectionnez une catégorie :");
    EXPECT_TRUE(rowFound) << "the group's category in the chooser";
    EXPECT_NE(windowTitle.find("Loyer"), std::string::npos) << windowTitle;
    EXPECT_EQ(labels, (std::multiset<std::string>{"Loyer de mars", "Loyer d'avril"}))
        << "the chosen category's operations alone";
    // rfind with position 0 can match only at the start, so this checks a prefix and ignores any
    // text after it. The literal is split after \xA9 because the e that follows is a hexadecimal
    // digit and would be taken into the escape.
    EXPECT_EQ(status.rfind("2 lignes, 0 s\xC3\xA9lectionn\xC3\xA9" "e(s)", 0), 0u)
        << "the bar counts the lines shown: " << status;
}

// No chooser is involved here: the menu item changes the main window's current display, which is
// also an ORVDetail, so the same OperationLabels reads its lines.
TEST_F(GroupCommandRoads, TheSuppliersOutstandingAmountsShowTheirPlannedLinesInTheMainWindow)
{
    short shown = 0;
    std::multiset<std::string> labels;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroup();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ChooseMenuPath({"Groupe", "Fournisseurs", "Encours fournisseurs"}));
        shown = window->GetDisplayID();
        auto* encours = dynamic_cast<ORVMainWindowGroupeEncoursDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(encours, nullptr);
        // One line is enough to end the wait; the comparison of the labels then shows whether
        // there are others.
        ASSERT_TRUE(WaitForEvent([&] { return encours->GetNbOfItems() >= 1; }));
        labels = OperationLabels(*encours);
        Leave(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(shown, ORVMainWindowGroupeEncoursDisplay::kFournisseursDisplay);
    // "Honoraires de juin" has the same supplier and amount but is committed, so its absence shows
    // that the status is what selects the lines. The rents and the food, with no supplier, are
    // absent too.
    EXPECT_EQ(labels, std::multiset<std::string>{"Honoraires de mai"}) << "the supplier's planned fee alone";
}

}  // namespace
