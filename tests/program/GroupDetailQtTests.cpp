// The group's detail in the running program: chosen in the group's
// displays column, "Détail" shows its command strip of six controls over
// the detail's list, with the detail's "Détail" menu on the bar, and asks
// the criteria at once (no selection dialog stands in this run, so the
// list stays empty). Its operation search over two members lists what
// the criteria chosen in its dialog find in both.

#include "app/account/actions/ORVDetailItem.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/details/ORVDetailListHeader.h"
#include "app/details/ORVDetailListView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/window/ORVMainWindowGroupeDetailDisplay.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "app/records/ORVCategorie.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPListHeader.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class GroupDetailTest : public GroupProgramTest {};

TEST_F(GroupDetailTest, TheGroupsDetailShowsItsStripAndMenuFromTheDisplaysColumn)
{
    bool shown = false;
    unsigned int controls = 0;
    bool searchEnabled = false;
    bool detailMenu = false;
    bool listShown = false;
    const int code = Run([&] {
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        // The "Détail" entry of the displays column, as a click chooses it.
        ASSERT_TRUE(window->GetDisplayView()->SelectItemByID(1500));
        window->SelectDisplay(1500, false);
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowGroupeDetailDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        shown = window->GetSelectedDisplayItem() == 1500;
        controls = display->GetToolbar()->GetNbOfItems();
        bool marked = false;
        display->GetCommandState(4400, &searchEnabled, &marked);
        detailMenu = MenuBarItem(QStringLiteral("Nouvelle recherche")) != nullptr;
        listShown = display->GetListView() != nullptr;
        if (auto* view = dynamic_cast<QtHostView*>(window->GetRightContainer()->GetCocoaView()))
            view->Widget()->grab().toImage().save(QString::fromStdString(TestOutputPath("group_detail.png")));
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(shown);
    EXPECT_EQ(controls, 6u);
    EXPECT_TRUE(searchEnabled) << "a new search is offered before any search";
    EXPECT_TRUE(detailMenu) << "the \"Détail\" menu";
    EXPECT_TRUE(listShown);
}

// The group's operation search over two members: chosen in the displays
// column, "Recherche d'opérations" asks its criteria at once; the user
// opens the categories criterion, picks "Loisirs" in the chooser and
// confirms. The display lists the "Loisirs" operations of both accounts
// and none of the other category, and draws its six controls, its totals
// band and a row per line found.
class GroupSearchTest : public GroupProgramTest {
protected:
    // The sample group with "Courant" and "Livret", each with an operation
    // of "Loisirs" and one of "Courses", categories the accounts add and
    // the group takes up, and `more` operations of "Loisirs" in
    // "Courant"; then the group chosen, its dialogs on Qt.
    ORVMainWindow* ShowGroupWithTwoAccounts(int more = 0)
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group"});
        ORVRegisterCompteDisplays(registry);
        const auto fill = [more](ORVCompteDocumentInterface& made, ORVUserPreferences&, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            unsigned char name[256];
            const char* labels[2][2] = {{"Cinema", "Marche"}, {"Concert", "Epicerie"}};
            int n = 0;
            for (const char* categorie : {"Loisirs", "Courses"}) {
                Categorie record;
                CPUtf8ToPString(categorie, name);
                const short id = compte->GetCategories().GetUniqueID();
                compte->GetCategories().AddResource(id, name, &record, sizeof record, nullptr);
                Operation op;
                op.date = CPGetDate(12, 3, 2024);
                op.mois = 3;
                op.montant = -25.0 * (n + 1) * position;
                op.categorie = id;
                SetPascal(op.libelle, labels[position - 1][n++]);
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
                for (int extra = 0; n == 1 && position == 1 && extra < more; ++extra) {
                    SetPascal(op.libelle, "Sortie");
                    compte->AddOperation(op, &index, false);
                }
            }
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant", "Livret"}, fill);
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs"});
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }
    // Back to the home document, the member accounts closed and the
    // dialogs the group was shown with taken away again.
    static void LeaveGroup(ORVMainWindow& window)
    {
        window.SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetRecordDialogs(nullptr);
    }
};

// Answers the search's dialogs as a user does: in the selection dialog,
// a double click on the categories criterion; in the chooser it opens,
// the row of `categorie`, then "OK"; back in the selection dialog, "OK".
class CategorySearchAnswer {
public:
    explicit CategorySearchAnswer(QString categorie) : mCategorie(std::move(categorie))
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Answer(); });
        mPoll.start(30);
    }
    std::vector<std::string> titles;
    bool criterionFound = false;
    bool categorieFound = false;

private:
    static int RowReading(QTableView& table, const QString& text)
    {
        QAbstractItemModel* model = table.model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == text)
                return row;
        return -1;
    }
    static QPoint CenterOf(QTableView& table, int row)
    {
        return table.visualRect(table.model()->index(row, 0)).center();
    }
    // Whether the row is laid out on screen, where a click reaches it: a
    // dialog that has just come up may not be laid out yet.
    static bool RowShown(QTableView& table, int row)
    {
        const QModelIndex index = table.model()->index(row, 0);
        table.scrollTo(index);
        const QRect place = table.visualRect(index);
        return table.isVisible() && !place.isEmpty() && table.viewport()->rect().contains(place);
    }
    static void Confirm(QWidget* modal)
    {
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("OK")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        modal->close();
    }
    void Answer()
    {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || modal->inherits("QMessageBox") || mBusy)
            return;
        auto* table = modal->findChild<QTableView*>();
        const bool search = modal->windowTitle().contains(QStringLiteral("Recherche d'opérations"));
        // A dialog that has just come up may not hold its list, or its
        // rows, yet: it is answered once it does, the next ticks (one that
        // never does is answered all the same, and the test fails on it).
        if ((!table || !table->model() || table->model()->rowCount() == 0) && ++mMisses < kMostMisses)
            return;
        if (modal != mLast) {
            titles.push_back(modal->windowTitle().toStdString());
            mLast = modal;
        }
        mBusy = true;
        if (search && mStep < 2) {
            // The categories criterion: the seventh row, after the label,
            // piece number, amount, date, cheque number and mode ones.
            const int row = table && table->model()->rowCount() == 13 ? 6 : -1;
            if (row >= 0 && !RowShown(*table, row)) {
                mBusy = false;  // the next tick, once it is laid out
                return;
            }
            criterionFound = row >= 0;
            if (row < 0) {
                modal->close();
            } else {
                // Selected first, then double-clicked: the chooser runs in
                // the double click, out of this tick.
                const bool twice = mStep++ == 1;
                QPointer<QTableView> list = table;
                QTimer::singleShot(0, [list, row, twice] {
                    if (!list)
                        return;
                    if (twice)
                        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, CenterOf(*list, row));
                    else
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CenterOf(*list, row));
                });
            }
        } else if (!search) {
            const int row = table ? RowReading(*table, mCategorie) : -1;
            // A chooser still filling its rows lacks the category for a few
            // ticks; one that never shows it is answered all the same, and
            // the test fails on what it then finds.
            if (table && row < 0 && ++mMisses < kMostMisses) {
                mBusy = false;
                return;
            }
            if (row >= 0 && !RowShown(*table, row)) {
                mBusy = false;  // the next tick, once it is laid out
                return;
            }
            categorieFound = row >= 0;
            if (row >= 0)
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CenterOf(*table, row));
            Confirm(modal);
            mChooserAnswered = true;
        } else if (!mChooserAnswered && ++mMisses < kMostMisses) {
            // The double click is in, the chooser not up yet: the search is
            // confirmed once the chooser has been answered.
            mBusy = false;
        } else {
            Confirm(modal);
        }
        mBusy = false;
    }

    QString mCategorie;
    QTimer mPoll;
    QPointer<QWidget> mLast;
    int mStep = 0;
    int mMisses = 0;
    static constexpr int kMostMisses = 1000;
    bool mBusy = false;
    bool mChooserAnswered = false;
};

TEST_F(GroupSearchTest, TheSearchOverTwoMembersListsTheChosenCategorysLinesOfBothAndDrawsThem)
{
    std::vector<std::string> titles;
    bool criterion = false;
    bool categorie = false;
    std::vector<std::string> found;
    std::vector<std::string> maskCategories;
    unsigned int controls = 0;
    std::vector<int> controlsInk;
    int totalsInk = 0;
    std::vector<int> rowsInk;
    std::string expectedDevise, shownDevise;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithTwoAccounts();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        auto answer = std::make_unique<CategorySearchAnswer>(QStringLiteral("Loisirs"));
        ASSERT_TRUE(ClickDisplayEntry(*window, ORVMainWindowGroupeFindDisplay::kDisplayID));
        DeliverQueuedEvents();
        titles = answer->titles;
        criterion = answer->criterionFound;
        categorie = answer->categorieFound;
        answer.reset();
        auto* display = dynamic_cast<ORVMainWindowGroupeFindDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        unsigned char name[256];
        for (unsigned int n = 1; n <= display->GetNbOfItems(); ++n) {
            DetailItem line;
            display->GetDetailItem(n, &line);
            Operation op;
            if (line.compte && line.compte->GetOperation(line.opPosition, &op)) {
                line.compte->GetName(name);
                found.push_back(CPPStringToUtf8(name) + " " + CPPStringToUtf8(op.libelle));
            }
        }
        std::sort(found.begin(), found.end());

        for (short id : display->GetSearchMask().categories.GetIds())
            maskCategories.push_back(
                CPPStringToUtf8(display->ORVUserDetail::GetGroupe().GetCategories().GetResourceName(id, name)));

        auto* right = dynamic_cast<QtHostView*>(window->GetRightContainer()->GetCocoaView());
        ASSERT_NE(right, nullptr);
        QWidget* frame = right->Widget();
        const QImage image = frame->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("group_search.png")));
        const auto place = [frame](CPPane& pane, const Rect* inside = nullptr) {
            QWidget* widget = WidgetOf(pane);
            if (!widget)
                return QRect();
            if (!inside)
                return QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size());
            return QRect(widget->mapTo(frame, QPoint(inside->left, inside->top)),
                         QSize(inside->right - inside->left, inside->bottom - inside->top));
        };
        CPViewToolbarView& strip = *display->GetToolbar();
        controls = strip.GetNbOfItems();
        for (unsigned int n = 1; n <= controls; ++n) {
            CPViewToolbarViewItem item;
            strip.GetItem(n, &item);
            controlsInk.push_back(InkIn(image, place(*item.control)));
        }
        // The currency pop-up names the display currency, the group's reference one.
        ORVUserPreferences& groupe = display->ORVUserDetail::GetGroupe();
        groupe.GetDeviseName(groupe.GetDeviseRef(), name);
        expectedDevise = CPPStringToUtf8(name);
        if (CPControl* devises = display->GetDeviseMenuControl()) {
            name[0] = 0;
            shownDevise = CPPStringToUtf8(devises->GetTitle(name));
        }
        totalsInk = InkIn(image, place(*display->GetTotauxView()));
        ORVDetailListView& list = *display->GetListView();
        for (long row = 0; row < 3; ++row) {
            Rect rect{};
            list.LineToRect(row, &rect);
            // Inside the row's separators, from its white ground.
            rowsInk.push_back(InkIn(image, place(list, &rect).adjusted(2, 2, -2, -2)));
        }
        LeaveGroup(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_FALSE(titles.empty());
    EXPECT_NE(titles[0].find("Recherche d'opérations"), std::string::npos) << titles[0];
    EXPECT_TRUE(criterion) << "the categories criterion in the dialog's list";
    EXPECT_TRUE(categorie) << "\"Loisirs\" in the chooser";
    EXPECT_EQ(found, (std::vector<std::string>{"Courant Cinema", "Livret Concert"}));
    EXPECT_EQ(maskCategories, (std::vector<std::string>{"Loisirs"})) << "the search's criteria";
    EXPECT_EQ(controls, 6u);
    EXPECT_FALSE(expectedDevise.empty());
    EXPECT_EQ(shownDevise, expectedDevise);
    ASSERT_EQ(controlsInk.size(), 6u);
    for (unsigned int n = 0; n < controlsInk.size(); ++n)
        EXPECT_GT(controlsInk[n], 100) << "control " << n + 1 << " drawn";
    EXPECT_GT(totalsInk, 500) << "the totals band's three amounts";
    ASSERT_EQ(rowsInk.size(), 3u);
    // A line's texts against the column rules alone in the row after.
    EXPECT_GT(rowsInk[0], 400) << "the first line found";
    EXPECT_GT(rowsInk[1], 400) << "the second line found";
    EXPECT_LT(rowsInk[2] * 4, rowsInk[0]) << "no third line";
}

// Leaving the search and coming back: no dialog, the same criteria and
// lines, the hidden column, the scroll position and the selected line as
// they were left; a new search cancelled keeps the lines.
TEST_F(GroupSearchTest, ComingBackToTheSearchRestoresItsCriteriaColumnsScrollAndSelectionWithoutAsking)
{
    unsigned int lines = 0;
    std::size_t dialogs = 0;
    std::size_t dialogsBack = 0;
    unsigned int linesBack = 0;
    bool searchBack = false;
    std::size_t categoriesBack = 0;
    std::vector<std::string> titlesSeen;
    bool hiddenBack = false;
    long scroll = 0;
    long scrollBack = -1;
    std::vector<long> selectionBack;
    unsigned int linesAfterCancel = 0;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithTwoAccounts(80);
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        auto answer = std::make_unique<CategorySearchAnswer>(QStringLiteral("Loisirs"));
        ASSERT_TRUE(ClickDisplayEntry(*window, ORVMainWindowGroupeFindDisplay::kDisplayID));
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowGroupeFindDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        lines = display->GetNbOfItems();
        dialogs = answer->titles.size();
        // The fifth column hidden, a line chosen and the list scrolled.
        CPListHeaderColumns& columns = display->GetListHeader().GetColumns();
        ASSERT_GE(columns.GetNumItems(), 5u);
        CPListHeaderItem column;
        columns.GetArrayItem(5, &column);
        const CPListHeaderColumnID hidden = column.columnId;
        column.visible = 0;
        columns.SetArrayItem(5, column);
        display->GetListHeader().CheckColumns();
        display->GetListView()->SetSelection(std::vector<long>{40});
        display->GetListView()->ScrollTo(30);
        scroll = display->GetListView()->GetScrollPosition();

        ASSERT_TRUE(ClickDisplayEntry(*window, 1001));
        DeliverQueuedEvents();
        ASSERT_TRUE(ClickDisplayEntry(*window, ORVMainWindowGroupeFindDisplay::kDisplayID));
        DeliverQueuedEvents();
        dialogsBack = answer->titles.size();
        display = dynamic_cast<ORVMainWindowGroupeFindDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        linesBack = display->GetNbOfItems();
        searchBack = display->HasOwnSearch() && display->GetSearchMask().categories.GetIds().size() == 1;
        if (display->HasOwnSearch())
            categoriesBack = display->GetSearchMask().categories.GetIds().size();
        CPListHeaderColumns& after = display->GetListHeader().GetColumns();
        for (unsigned int n = 1; n <= after.GetNumItems(); ++n) {
            after.GetArrayItem(n, &column);
            if (column.columnId == hidden)
                hiddenBack = column.visible == 0;
        }
        scrollBack = display->GetListView()->GetScrollPosition();
        display->GetListView()->GetSelection(selectionBack);
        titlesSeen = answer->titles;
        answer.reset();

        // A new search, its dialog closed unanswered.
        auto closing = std::make_unique<QTimer>();
        QObject::connect(closing.get(), &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        closing->start(30);
        display->DoCommand(4400);
        DeliverQueuedEvents();
        closing.reset();
        linesAfterCancel = display->GetNbOfItems();

        LeaveGroup(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(lines, 82u) << "the \"Loisirs\" operations of both";
    EXPECT_GT(dialogs, 0u);
    EXPECT_EQ(dialogsBack, dialogs) << "no dialog coming back";
    EXPECT_EQ(linesBack, lines);
    EXPECT_TRUE(searchBack) << "the criteria back (" << categoriesBack
                            << " categories); dialogs: " << ::testing::PrintToString(titlesSeen);
    EXPECT_TRUE(hiddenBack) << "the hidden column stays hidden";
    EXPECT_GT(scroll, 0);
    EXPECT_EQ(scrollBack, scroll);
    EXPECT_EQ(selectionBack, (std::vector<long>{40}));
    EXPECT_EQ(linesAfterCancel, lines) << "a cancelled search keeps the lines";
}

}  // namespace
