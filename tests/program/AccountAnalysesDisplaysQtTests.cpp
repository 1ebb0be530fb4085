// The account's balance sheet and filter sheets shown in the main window of
// the running program, on Qt widgets: the balance sheet opened from the
// account's displays, its toolbar over the table over two thirds and the
// help message below; the filters display, where a new sheet and a new
// filter made through the program's own dialogs show in the sheet pop-up
// and the table.

#include "app/account/analyses/ORVCompteFiltresTable.h"
#include "app/account/displays/ORVMainWindowCompteBilanDisplay.h"
#include "app/account/displays/ORVMainWindowCompteFiltresDisplay.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/application/ORVResourceSets.h"
#include "app/files/ORV3Compte.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <string>
#include <vector>

namespace {

QWidget* WidgetOf(CPPane* pane)
{
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    return view ? view->Widget() : nullptr;
}

// The pane's place in its top-level widget.
QRect PlaceOf(CPPane* pane)
{
    QWidget* widget = WidgetOf(pane);
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

// Pixels of `area` clearly lighter than its top-left corner.
int LightInk(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty())
        return 0;
    const int ground = image.pixelColor(inside.topLeft()).lightness();
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += image.pixelColor(x, y).lightness() > ground + 15;
    return ink;
}

// Answers the program's modal dialogs as they come: the next scripted text
// into the first visible text field, then "OK".
class ModalAnswers {
public:
    explicit ModalAnswers(std::deque<std::string> texts) : mTexts(std::move(texts))
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Answer(); });
        mPoll.start(20);
    }
    std::vector<std::string> titles;

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == mLast)
            return;
        mLast = modal;
        titles.push_back(modal->windowTitle().toStdString());
        for (QLineEdit* field : modal->findChildren<QLineEdit*>())
            if (field->isVisible() && !mTexts.empty()) {
                field->setText(QString::fromStdString(mTexts.front()));
                mTexts.pop_front();
                break;
            }
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("OK")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        modal->close();
    }

    std::deque<std::string> mTexts;
    QTimer mPoll;
    QPointer<QWidget> mLast;
};

class AccountAnalysesDisplays : public SampleAccountProgramTest {};

TEST_F(AccountAnalysesDisplays, TheBalanceSheetShowsItsToolbarItsTableOverTwoThirdsAndTheMessageBelow)
{
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterDisplays 2101-2104"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        // "Suivi général" of the account's menu.
        ASSERT_TRUE(window->GetCurrentDisplay()->DoCommand(1104));
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowCompteBilanDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->GetDisplayID(), ORVMainWindowCompteBilanDisplay::kDisplayID);
        ASSERT_NE(display->GetTableView(), nullptr);
        EXPECT_EQ(display->GetFrontTableView(), display->GetTableView());
        EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()), nullptr);
        EXPECT_NE(display->GetTrackingMenu(), 0);
        EXPECT_NE(MenuBarItem(QString::fromUtf8("Début de période")), nullptr);

        const QRect toolbar = PlaceOf(display->GetToolbar());
        const QRect table = PlaceOf(display->GetTableView());
        const QRect below = PlaceOf(display->GetSubViewHost());
        const QRect split = PlaceOf(display->GetSplitView());
        ASSERT_FALSE(toolbar.isEmpty() || table.isEmpty() || below.isEmpty() || split.isEmpty());
        EXPECT_LE(toolbar.bottom(), table.top());
        EXPECT_LT(table.bottom(), below.top());
        // The divider stands at two thirds of the height the split view had
        // when it was built, below the middle of its area now.
        EXPECT_GT(below.top() - split.top(), split.height() / 3);

        QWidget* top = WidgetOf(display->GetSplitView())->window();
        const QImage image = top->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("account_balance_sheet_display.png")));
        EXPECT_GT(InkIn(image, toolbar), 50);   // its controls
        EXPECT_GT(InkIn(image, table), 200);    // headers and cells
        EXPECT_GT(LightInk(image, below), 50);  // the help message, light on grey

        // A cell shows its operations below, with the "Détail" menu.
        display->GetTableView()->GetSelection()->SelectCell(1, 1, 0);
        display->GetTableView()->SelectionChanged();
        DeliverQueuedEvents();
        EXPECT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()), nullptr);
        EXPECT_NE(MenuBarItem(QStringLiteral("Nouvelle recherche")), nullptr);

        // A whole line charts below, with its menu; "Générer un graphique"
        // opens the chart in a window of its own.
        display->GetTableView()->GetSelection()->SelectRow(1, 0);
        display->GetTableView()->SelectionChanged();
        DeliverQueuedEvents();
        EXPECT_NE(dynamic_cast<ORVMainWindowGraphSubDisplay*>(display->GetSubDisplay()), nullptr);
        EXPECT_NE(MenuBarItem(QStringLiteral("Histogrammes")), nullptr);
        const TopLevelWindows before;
        ASSERT_TRUE(display->DoCommand(903));
        DeliverQueuedEvents();
        int opened = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible()) {
                ++opened;
                widget->close();
            }
        EXPECT_EQ(opened, 1);
        DeliverQueuedEvents();
        // Clearing the selection: the message, no sub-view menu.
        display->GetTableView()->GetSelection()->ClearSelection();
        display->GetTableView()->SelectionChanged();
        DeliverQueuedEvents();
        EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()), nullptr);
        EXPECT_EQ(MenuBarItem(QStringLiteral("Histogrammes")), nullptr);

        // Leaving it keeps its divider and its collapsed sub-view for the
        // other balance sheets (record 1001); a divider below 50 comes back
        // at 50.
        display->GetSplitView()->CollapseSubView(2, false);
        window->SelectDisplay(ORVMainWindowCompteBilanRecettesDisplay::kDisplayID, false);
        DeliverQueuedEvents();
        auto* receipts = dynamic_cast<ORVMainWindowCompteSubBilanDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(receipts, nullptr);
        EXPECT_TRUE(receipts->GetSplitView()->IsSubViewCollapsed(2));
        EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(receipts->GetSubDisplay()), nullptr);
        auto* stored = dynamic_cast<ORV3Compte*>(receipts->ORVMainWindowCompteDisplay::GetCompte());
        ASSERT_NE(stored, nullptr);
        // Written while the register shows, which keeps no such record.
        window->SelectDisplay(2001, false);
        DeliverQueuedEvents();
        ORVModuleDisplayPrefs prefs;
        prefs.showSecondPane = 1;
        prefs.dividerPos = 10;
        unsigned char none[1] = {0};
        stored->GetModuleDisplayPrefs().WriteResource(1001, none, &prefs, sizeof prefs);
        window->SelectDisplay(ORVMainWindowCompteBilanEpargneDisplay::kDisplayID, false);
        DeliverQueuedEvents();
        auto* savings = dynamic_cast<ORVMainWindowCompteSubBilanDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(savings, nullptr);
        EXPECT_FALSE(savings->GetSplitView()->IsSubViewCollapsed(2));
        EXPECT_EQ(savings->GetSplitView()->GetDividerPosition(), 50);
    });
    EXPECT_EQ(code, 0);
}

TEST_F(AccountAnalysesDisplays, ANewSheetAndANewFilterShowInTheSheetPopUpAndTheTable)
{
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "CPSetLocalMenuItemSource", "ORVSetRecordDialogs",
                     "ORVSetDisplayDetailService", "ORVMainWindowRegistry::RegisterDisplays 2201-2299"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        // "Filtres" of the account's menu: the base sheet.
        ASSERT_TRUE(window->GetCurrentDisplay()->DoCommand(1105));
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowCompteFiltresDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->GetDisplayID(), ORVMainWindowCompteFiltresDisplay::kBaseDisplayID);
        EXPECT_EQ(display->GetCurrentSetID(), 0);
        CPPopUpButton* sheets = display->GetFiltersSetPopUpMenu();
        ASSERT_NE(sheets, nullptr);
        EXPECT_EQ(sheets->GetValue(), kFiltresBaseSetItem);

        {
            ModalAnswers answers({"Maison"});
            ASSERT_TRUE(display->DoCommand(kFiltresNewSetCommand));
            DeliverQueuedEvents();
        }
        // The display stays and shows the new sheet, named in the pop-up;
        // the sheet's entry under "Filtres" is marked as the one shown.
        ASSERT_EQ(window->GetCurrentDisplay(), display);
        EXPECT_EQ(display->GetDisplayID(), ORVMainWindowCompteFiltresDisplay::kBaseDisplayID);
        long marked = 0;
        EXPECT_TRUE(window->GetDisplayView()->GetSelectedItemID(&marked, nullptr));
        EXPECT_EQ(marked, ORVMainWindowCompteFiltresDisplay::kBaseDisplayID + 1);
        EXPECT_NE(display->GetCurrentSetID(), 0);
        unsigned char title[256] = {0};
        EXPECT_EQ(Bytes(sheets->GetValue(title)), "Maison");
        EXPECT_EQ(sheets->GetValue(), kFiltresBaseSetItem + 1);

        {
            ModalAnswers answers({"Courses"});
            ASSERT_TRUE(display->DoCommand(kFiltresNewFilterCommand));
            DeliverQueuedEvents();
            EXPECT_GE(answers.titles.size(), 2u);  // the name, then the selection
        }
        std::vector<std::string> rows;
        for (int row = 1; row <= display->GetRows().GetNbOfDataHeaders(); ++row) {
            unsigned char name[256] = {0};
            display->GetRows().GetHeaderName(row, name, nullptr, nullptr);
            rows.push_back(Bytes(name));
        }
        EXPECT_EQ(rows, std::vector<std::string>{"Courses"});
        EXPECT_EQ(display->GetTableView()->GetNbOfRows(), 3);  // with Total and Cumul

        // A cell of the Total row gives the module's explanation below.
        display->GetTableView()->GetSelection()->SelectCell(1, 2, 0);
        display->GetTableView()->SelectionChanged();
        DeliverQueuedEvents();
        auto* message = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(Bytes(message->GetMessageView()->GetMessage()),
                  Utf8ToMacRoman("Impossible d'obtenir le détail de sommes de filtres, désolé !"));
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
