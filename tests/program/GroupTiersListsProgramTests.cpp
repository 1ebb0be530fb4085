// The lists of third parties in the running program: the sample group with
// "Courant" and a customer "Durand" in the group's colour 5; the group's
// command 2123, which no display of the test's registry answers, opens the list of
// every third party in a window of its own, titled after the group; its
// colour column, once shown, draws a 25-pixel swatch of the colour before
// the colour's name, which starts 27 pixels after the cell's left edge;
// a double click on the party opens its dialog, and Cancel changes nothing.

#include "app/business/parties/ORVUserListeTiers.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/DrawnTextSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Used for the party's record and again to ask the group for the colour itself, so the pixels are
// compared with the colour the record names.
constexpr short kDurandColor = 5;

// The list of third parties shown since `before`, or null.
ORVUserListeAllTiers* NewTiersList(const TopLevelWindows& before, QPointer<QWidget>* shown)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A list that was already open, or a hidden one, does not count as the answer to the
        // command.
        if (before.contains(widget) || !widget->isVisible())
            continue;
        QtWindowHost* host = QtWindowHost::OfWidget(widget);
        CPWindow* window = host ? host->Window() : nullptr;
        // The window's owner tells what the window is; windows of another kind fail the cast and
        // are passed over.
        if (auto* liste = window ? dynamic_cast<ORVUserListeAllTiers*>(window->GetWindowOwner()) : nullptr) {
            *shown = widget;
            return liste;
        }
    }
    return nullptr;
}

// Whether two colours differ by less than 16 in each of red, green and blue, which leaves room for
// small changes when the colour is drawn and grabbed. A red of 200 matches 215 but not 216.
bool Near(const QColor& pixel, const QColor& color)
{
    return std::abs(pixel.red() - color.red()) < 16 && std::abs(pixel.green() - color.green()) < 16 &&
           std::abs(pixel.blue() - color.blue()) < 16;
}

// Answers the next modal dialog with its "Annuler" button, noting its
// title and whether it has the party's tabs.
class CancellingModalDialogs {
public:
    // Must exist before the dialog opens: the dialog's own event loop keeps the caller waiting,
    // and this timer is what still runs in it.
    CancellingModalDialogs()
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Cancel(); });
        mPoll.start(20);
    }
    std::string title;
    bool tabs = false;
    // Set once "Annuler" has been found. Until then each poll looks again, and afterwards the
    // object leaves later dialogs alone.
    bool cancelled = false;

private:
    // The title and the tabs are noted before the button is pressed, while the dialog is still
    // there. A dialog without a visible "Annuler" is left open, and the next poll tries again.
    void Cancel()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || cancelled || modal->inherits("QMessageBox"))
            return;
        title = modal->windowTitle().toStdString();
        tabs = !modal->findChildren<QTabWidget*>().isEmpty();
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("Annuler")) {
                // Set before the click, so that a poll during the click does not press a second
                // time.
                cancelled = true;
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
    }

    QTimer mPoll;
};

class GroupTiersListsProgram : public GroupProgramTest {};

TEST_F(GroupTiersListsProgram, CommandTwoThousandOneHundredTwentyThreeListsThePartiesWithTheirColourSwatch)
{
    std::string title, colourCell;
    // The values of -1 mean "not found". `swatchWidth` counts from 0.
    int swatchStart = -1, swatchWidth = 0, inkStart = -1, cellLeft = 0, textInset = -1;
    bool recordKept = false, nameKept = false;
    std::string dialogTitle;
    bool dialogTabs = false, dialogCancelled = false;
    const int code = Run([&] {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetWindowFactory", "ORVSetUserServices", "CPSetDialogDescriptionProvider",
                     "CPSetMenuDescriptionProvider", "CPSetApplicationStringTable", "ORVSetRecordDialogs"});
        ORVRegisterCompteDisplays(registry);
        const auto fill = [&](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
            auto& tiers = dynamic_cast<CPResourceSet_T<UserTiers>&>(group.GetTiers());
            unsigned char name[256];
            CPUtf8ToPString("Durand", name);
            // Added only when missing, so that a second call does not make another Durand.
            if (!tiers.ResourceExists(name)) {
                UserTiers record;
                record.type = kTiersClient;
                record.colorID = kDurandColor;
                tiers.AddResource(tiers.GetUniqueID(), name, record, nullptr);
            }
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        auto& tiers = dynamic_cast<CPResourceSet_T<UserTiers>&>(group->GetTiers());
        const short durand = tiers.GetResourceID(PStr("Durand"));
        ASSERT_NE(durand, 0);
        // Kept for the comparison after Cancel.
        UserTiers before{};
        tiers.GetResource(durand, &before);

        // The windows already open, from which the new list is told apart.
        const TopLevelWindows windows;
        window->DoCommand(2123);
        QPointer<QWidget> shown;
        ORVUserListeAllTiers* liste = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (liste = NewTiersList(windows, &shown)) != nullptr; }));
        title = shown->windowTitle().toStdString();

        // The colour column shown from the column layout.
        CPListHeader& header = liste->GetListHeader();
        // 44 is the column's ID, which GetLineString takes below as well. IdToColumn turns it into
        // the column's place in the header.
        ASSERT_TRUE(header.ShowColumn(header.IdToColumn(44), true));
        DeliverQueuedEvents();
        CPDataViewerListView* list = liste->GetDataListView();
        ASSERT_NE(list, nullptr);
        QtListTableView& table = *static_cast<QtListViewHost*>(list->GetCocoaController())->Table();
        int row = -1, column = -1;
        // The table counts rows from 0 and the list counts lines from 1. Going through the data
        // index finds the party in any sort order.
        for (int r = 0; r < table.model()->rowCount(); ++r)
            if (liste->ListToDataIndex(r + 1) == static_cast<unsigned int>(tiers.GetResourceIndex(durand)))
                row = r;
        // Found by its heading, so the test does not depend on the order of the columns.
        for (int c = 0; c < table.model()->columnCount(); ++c)
            if (table.model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Couleur"))
                column = c;
        ASSERT_GE(row, 0);
        ASSERT_GE(column, 0);
        unsigned char text[256] = {0};
        // The text the list gives for the cell, to check that it is the colour's name and not its
        // number.
        list->GetLineString(row + 1, 44, text);
        colourCell = CPPStringToUtf8(text);

        // The cell's middle line, from its left edge.
        table.scrollTo(table.model()->index(row, column));
        DeliverQueuedEvents();
        const QRect cell = table.visualRect(table.model()->index(row, column));
        // The viewport is grabbed and not the whole table, since visualRect counts from the
        // viewport's corner and the headers would shift it.
        const QImage grab = table.viewport()->grab().toImage();
        RGBColor rgb{};
        ASSERT_TRUE(group->GetColor(kDurandColor, &rgb, nullptr));
        // The components have 16 bits and QColor takes 8, so the high byte is kept: 0xCC00 becomes
        // 0xCC.
        const QColor color(rgb.red >> 8, rgb.green >> 8, rgb.blue >> 8);
        // Taken near the top right corner, one pixel in from the edges, away from the swatch and
        // the text that start on the left.
        const QColor background = grab.pixelColor(cell.right() - 1, cell.top() + 1);
        cellLeft = cell.left();
        const int y = cell.center().y() - 1;
        // Finds the first pixel of the colour, then counts the run that follows. In a cell that
        // starts at 100, a swatch over 102 to 126 gives a start of 102 and a width of 25. The
        // inner loop moves `x` itself, so the outer loop must end after it.
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (!Near(grab.pixelColor(x, y), color))
                continue;
            swatchStart = x;
            while (x <= cell.right() && Near(grab.pixelColor(x, y), color)) {
                ++swatchWidth;
                ++x;
            }
            break;
        }
        // The name's first ink, on any line of the cell.
        inkStart = -1;
        // Starts just past the swatch, at 127 in that example, and goes column by column, so the
        // first hit is the leftmost ink of the name on any line. A pixel must differ from both the
        // background and the swatch's colour to count as ink.
        for (int x = swatchStart + swatchWidth; x <= cell.right() && inkStart < 0; ++x)
            for (int yy = cell.top() + 1; yy < cell.bottom(); ++yy)
                if (!Near(grab.pixelColor(x, yy), background) && !Near(grab.pixelColor(x, yy), color)) {
                    inkStart = x;
                    break;
                }

        // Where a cell without a swatch starts its text: the name column's.
        int nameColumn = -1;
        for (int c = 0; c < table.model()->columnCount(); ++c)
            if (table.model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Identifiant"))
                nameColumn = c;
        ASSERT_GE(nameColumn, 0);
        const QRect plain = table.visualRect(table.model()->index(row, nameColumn));
        // Sampled again, as this column's background need not be the one of the colour column.
        const QColor plainBackground = grab.pixelColor(plain.right() - 1, plain.top() + 1);
        // The same search in a cell without a swatch gives the distance at which ordinary text
        // starts, so the check on the colour's name does not rest on a fixed margin or font.
        for (int x = plain.left(); x <= plain.right() && textInset < 0; ++x)
            for (int yy = plain.top() + 1; yy < plain.bottom(); ++yy)
                if (!Near(grab.pixelColor(x, yy), plainBackground)) {
                    textInset = x - plain.left();
                    break;
                }

        // A double click on the party opens its dialog; Cancel keeps it.
        CancellingModalDialogs dialogs;
        // Column 0 serves for the click, as the whole line stands for the party.
        const QRect line = table.visualRect(table.model()->index(row, 0));
        // As Qt delivers the user's: a click, the second press as a double
        // click, then its release, which the list answers.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, line.center());
        // The flag goes up just before the button is pressed; the queued events delivered next let
        // the end of the dialog take effect before the record is read.
        ASSERT_TRUE(WaitForEvent([&] { return dialogs.cancelled; }));
        DeliverQueuedEvents();
        dialogTitle = dialogs.title;
        dialogTabs = dialogs.tabs;
        dialogCancelled = dialogs.cancelled;
        UserTiers after{};
        tiers.GetResource(durand, &after);
        // Byte for byte over the whole record, so a change in any field shows.
        recordKept = std::memcmp(&before, &after, sizeof before) == 0;
        // The name is kept by the set beside the record, so it is checked on its own: "Durand"
        // must still lead to the same ID.
        nameKept = tiers.GetResourceID(PStr("Durand")) == durand;

        shown->close();
        DeliverQueuedEvents();
        // The group is left before the accounts are closed.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(title, "Exemple (Liste des tiers)");
    EXPECT_NE(colourCell, "5") << "the colour's name";
    EXPECT_FALSE(colourCell.empty());
    EXPECT_EQ(swatchStart - cellLeft, 2) << "the swatch inset by 2";
    // One pixel either way is allowed, since an edge pixel may be blended and fail the colour
    // match.
    EXPECT_NEAR(swatchWidth, 25, 1);
    // Checked before it is used: -1 would make the next comparison meaningless.
    ASSERT_GE(textInset, 0);
    // 27 is the inset of 2 plus the swatch's 25. If plain text starts 4 pixels into its cell, the
    // colour's name must start at 31, give or take one.
    EXPECT_NEAR(inkStart - cellLeft, 27 + textInset, 1) << "the name drawn 27 further right than in a plain cell";
    EXPECT_TRUE(dialogCancelled);
    EXPECT_TRUE(dialogTabs) << dialogTitle;
    EXPECT_TRUE(recordKept);
    EXPECT_TRUE(nameKept);
}

// Each command opens a window with the parties of its own kind, and asking for the customers again
// opens no other. "RegisterDisplays 3011-3902" is not among the rows installed here; with it, the
// customers' command shows a display in the main window instead.
TEST_F(GroupTiersListsProgram, TheCustomersSuppliersAndOthersCommandsOpenTheirListsOnce)
{
    struct Opened {
        std::string title;
        // -1 stands for "not counted".
        int lines = -1;
    };
    std::vector<Opened> opened;
    int windowsAfterSecondCall = -1;
    const int code = Run([&] {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetWindowFactory", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        const auto fill = [&](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
            auto& tiers = dynamic_cast<CPResourceSet_T<UserTiers>&>(group.GetTiers());
            // One party of each kind, so a list that mixed the kinds would show more than one
            // line.
            const std::pair<const char*, TypeOfTiers> parties[] = {
                {"Durand", kTiersClient}, {"Grossiste", kTiersFournisseur}, {"Banque", kTiersAutre}};
            for (const auto& [name, kind] : parties) {
                unsigned char text[256];
                CPUtf8ToPString(name, text);
                UserTiers record;
                record.type = kind;
                if (!tiers.ResourceExists(text))
                    tiers.AddResource(tiers.GetUniqueID(), text, record, nullptr);
            }
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        std::vector<QPointer<QWidget>> made;
        // Customers, suppliers, others: the order in which the titles are checked at the end.
        for (unsigned long command : {2117ul, 2120ul, 2162ul}) {
            // Taken anew for each command, so that the lists opened in the earlier rounds are not
            // mistaken for the new one.
            const TopLevelWindows before;
            window->DoCommand(command);
            QWidget* shown = nullptr;
            // The window may appear only after the command returns, so the top-level windows are
            // looked through again until a new one is visible.
            ASSERT_TRUE(WaitForEvent([&] {
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (!before.contains(widget) && widget->isVisible())
                        shown = widget;
                return shown != nullptr;
            })) << command;
            Opened list{shown->windowTitle().toStdString(), 0};
            // Rows are added up over the window's list tables, whichever of them holds the
            // parties.
            for (QtListTableView* table : shown->findChildren<QtListTableView*>())
                list.lines += table->model()->rowCount();
            opened.push_back(list);
            // Guarded pointers, since a window may be gone before the closing loop reaches it.
            made.emplace_back(shown);
        }
        // A second call brings the list to the front.
        const TopLevelWindows before;
        window->DoCommand(2117);
        DeliverQueuedEvents();
        // From -1 to 0 here, so that the check at the end fails if the run stopped before this
        // point.
        windowsAfterSecondCall = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible())
                ++windowsAfterSecondCall;
        for (QPointer<QWidget>& widget : made)
            if (widget)
                widget->close();
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    // The entries are read by index below, so a missing one must stop the test.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].title, "Exemple (Liste des clients)");
    EXPECT_EQ(opened[1].title, "Exemple (Liste des fournisseurs)");
    EXPECT_EQ(opened[2].title, "Exemple (Liste des autres tiers)");
    for (const Opened& list : opened)
        EXPECT_EQ(list.lines, 1) << list.title << ": its own kind only";
    EXPECT_EQ(windowsAfterSecondCall, 0);
}

// "Liste des clients" of the menu bar, its "+" button pressed twice and each
// party's dialog confirmed: both new customers read whole in the list, their
// names not cut to the identifier's least width by the contact columns
// beside it.
TEST_F(GroupTiersListsProgram, TwoNewCustomersReadTheirWholeNamesInTheList)
{
    std::vector<std::string> added;
    std::vector<std::string> drawn;
    const int code = Run([&] {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVSetUserCommandServices", "ORVSetWindowFactory", "ORVSetUserServices",
                     "CPSetDialogDescriptionProvider", "CPSetMenuDescriptionProvider", "CPSetApplicationStringTable",
                     "ORVSetRecordDialogs", "CPSetSelectionService", "CPSetLocalMenuItemSource",
                     "ORVSetDisplayDetailService"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"});
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        CPResourceSet& tiers = group->GetTiers();
        // The names as they are at the moment of the call, numbered from 1. Called before and
        // after the additions, it lets the test tell the new names without knowing them
        // beforehand.
        const auto names = [&tiers] {
            std::vector<std::string> all;
            for (short n = 1; n <= tiers.GetResourcesCount(); ++n) {
                unsigned char name[256] = {0};
                tiers.GetResourceName(tiers.GetNthResource(n, true), name);
                all.push_back(CPPStringToUtf8(name));
            }
            return all;
        };
        const std::vector<std::string> before = names();
        QAction* item = ValidatedMenuBarItem(QStringLiteral("Liste des clients"));
        ASSERT_TRUE(item && item->isEnabled());
        // Triggered as the menu does, once the item has been validated and found enabled.
        item->trigger();
        DeliverQueuedEvents();
        QWidget* main = QApplication::activeWindow();
        ASSERT_NE(main, nullptr);
        for (int n = 0; n < 2; ++n) {
            // Looked for again in each round, by its tooltip, since the display may have changed
            // after the first party was added.
            QAbstractButton* add = nullptr;
            for (QAbstractButton* button : main->findChildren<QAbstractButton*>())
                if (button->isVisible() && button->toolTip() == QStringLiteral("Ajouter un nouveau client"))
                    add = button;
            ASSERT_NE(add, nullptr);
            bool confirmed = false;
            // Queued before the click: the click opens the party's dialog, whose event loop then
            // runs this call. It refers to `confirmed` by reference, so it must have run before
            // the round ends; the click and the delivery of queued events both come before that.
            QTimer::singleShot(0, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal)
                    return;
                for (QPushButton* button : modal->findChildren<QPushButton*>())
                    if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("OK")) {
                        // Set before the press, which may not return until what the dialog opens
                        // in turn is over.
                        confirmed = true;
                        QTest::mouseClick(button, Qt::LeftButton);
                        return;
                    }
            });
            QTest::mouseClick(add, Qt::LeftButton);
            DeliverQueuedEvents();
            // False when no dialog was open at the time of the call, or when it had no visible OK
            // button.
            ASSERT_TRUE(confirmed) << "the new party's dialog";
        }
        // What is in the set now and was not there before, whatever names the new parties were
        // given.
        for (const std::string& name : names())
            if (std::find(before.begin(), before.end(), name) == before.end())
                added.push_back(name);
        // Collected from the whole window. The check below looks for an exact match, so a name cut
        // with an ellipsis does not count as drawn.
        for (const DrawnText& text : TextsDrawnBy(*main))
            drawn.push_back(text.text.toStdString());
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    // Each new party asks whether the member accounts take it too.
    EXPECT_EQ(alerts, std::vector<std::string>(2, "Voulez-vous mettre à jour des comptes du groupe ?"));
    ASSERT_EQ(added.size(), 2u);
    // The second customer must get a name of its own; with equal names, one line drawn would pass
    // for both.
    EXPECT_NE(added[0], added[1]);
    for (const std::string& name : added)
        EXPECT_TRUE(std::find(drawn.begin(), drawn.end(), name) != drawn.end()) << name << " is not drawn whole";
}

}  // namespace
