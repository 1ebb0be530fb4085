// The sample account's register in the program's main window, used as the
// user does: the menu bar's "Copier" puts the selected operation on the
// clipboard, "Exporter…" opens the export dialog, "Aperçu avant
// impression…" opens a window with the register's pages, and "Format
// d'impression…" asks the print options before the page set-up; a right
// click on a line brings up the line menu, whose sub-menus apply a record
// to the operation; the click-mode bar in the window's bottom band sets the
// mode from its menu, and in the pointing mode a double click points the
// operation.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/datasets/ORVPrintPreview.h"
#include "app/account/register/ORVCompteListActionMaker.h"
#include "app/account/register/ORVCompteListBars.h"
#include "app/account/register/ORVCompteListView.h"
#include "app/application/ORVRecordDialogs.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPScrapBook.h"
#include "framework/drawing/views/CPPrintPreview.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Calls `modal` with each modal window and `popUp` with each pop-up menu
// that comes up while it lives, once each; either may be null.
class WhatComesUp {
public:
    explicit WhatComesUp(std::function<void(QWidget&)> modal, std::function<void(QMenu&)> popUp = nullptr)
        : mModal(std::move(modal)), mPopUp(std::move(popUp))
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                if (mPopUp && mSeen.insert(menu).second)
                    mPopUp(*menu);
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && mModal && mSeen.insert(modal).second)
                mModal(*modal);
        });
        mTimer.start(20);
    }
    ~WhatComesUp() { mTimer.stop(); }

private:
    std::function<void(QWidget&)> mModal;
    std::function<void(QMenu&)> mPopUp;
    std::set<QPointer<QObject>> mSeen;
    QTimer mTimer;
};

QString Plain(const QString& text)
{
    return QString(text).remove(QLatin1Char('&'));
}

// Clicks the visible button of `window` titled `title`; false without one.
bool ClickButton(QWidget& window, const QString& title)
{
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isVisible() && Plain(button->text()) == title) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    return false;
}

// The item of `menu` titled `title`, or null.
QAction* MenuItem(QMenu& menu, const QString& title)
{
    for (QAction* item : menu.actions())
        if (Plain(item->text()) == title)
            return item;
    return nullptr;
}

// Chooses `item` of the menu shown as the user does, with a click on it.
void ClickItem(QMenu& menu, QAction& item)
{
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(&item).center());
}

// A double click as Qt delivers the user's: a click, then the second press
// as a double-click event, then its release.
void DoubleClick(QWidget* widget, QPoint where)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, where);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, where);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, where);
}

std::string ClipboardText()
{
    Handle data = nullptr;
    if (!CPGetScrapData('TEXT', &data))
        return "<none>";
    std::string text(*data, static_cast<std::size_t>(CPGetHandleSize(data)));
    CPDisposeHandle(data);
    return text;
}

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The print preview whose window came up since `before`; null when none.
CPPrintPreview* NewPreview(const TopLevelWindows& before, QPointer<QWidget>* shown)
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

class RegisterCommandsTest : public SampleAccountProgramTest {
protected:
    // The sample account's register with the operation "Loyer" of
    // -650.00, entered and selected; null, with a failure, without it.
    ORVMainWindowCompteListDisplay* ShowLoyer()
    {
        ORVMainWindow* window = ShowSampleAccount();
        auto* display = window ? dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()) : nullptr;
        if (!display) {
            ADD_FAILURE() << "the register does not show";
            return nullptr;
        }
        Operation op;
        op.date = CPGetDate(5, 3, 2024);
        op.montant = -650.0;
        SetPascal(op.libelle, "Loyer");
        display->ORVCompteList::GetCompte().AddOperation(op, &loyer, false);
        DeliverQueuedEvents();
        if (!display->ShowOperation(loyer, false)) {
            ADD_FAILURE() << "the operation cannot be selected";
            return nullptr;
        }
        return display;
    }

    // The operation as the account stores it now.
    Operation StoredLoyer(ORVCompte& compte) const
    {
        Operation op;
        unsigned int position = 0;
        for (bool more = compte.GetFirstOperation(&op, &position); more; more = compte.GetNextOperation(&op, &position))
            if (position == loyer)
                return op;
        ADD_FAILURE() << "the operation is gone";
        return {};
    }

    // The register's table, and the middle of its one selected line (a
    // column of text, not the disclosure, note or attachment one).
    static QAbstractItemView* Table(ORVMainWindowCompteListDisplay& display)
    {
        QWidget* widget = WidgetOf(*display.GetListPane());
        auto* table = qobject_cast<QAbstractItemView*>(widget);
        return table ? table : widget->findChild<QAbstractItemView*>();
    }
    static QPoint SelectedLineMiddle(QAbstractItemView& table)
    {
        const QModelIndexList rows = table.selectionModel()->selectedRows();
        if (rows.size() != 1) {
            ADD_FAILURE() << rows.size() << " lines selected";
            return {};
        }
        return table.visualRect(table.model()->index(rows.front().row(), table.model()->columnCount() / 2)).center();
    }

    // The services the tests install go with the run.
    void TearDown() override
    {
        ORVSetCompteListActionMaker(nullptr);
        ORVSetRecordDialogs(nullptr);
        ORVInstallPrintPreviewMaker(nullptr);
        SampleAccountProgramTest::TearDown();
    }

    static void LeaveRegister()
    {
        if (ORVMainWindow* window = Window())
            window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    }

    unsigned int loyer = 0;
};

TEST_F(RegisterCommandsTest, CopyExportAndPreviewOfTheMenuBarReachTheRegister)
{
    std::string copied;
    std::vector<std::string> exportDialogs;
    bool exportCancelled = false;
    bool filesKept = false;
    short pages = 0;
    std::string previewTitle;
    bool previewClosed = false;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                     "ORVInstallPrintPreviewMaker"});
        ORVMainWindowCompteListDisplay* display = ShowLoyer();
        ASSERT_NE(display, nullptr);

        // "Copier": what the clipboard held is replaced by the operation.
        CPPutToScrap('TEXT', "avant", 5);
        QAction* copy = MenuBarItem(QStringLiteral("Copier"));
        ASSERT_NE(copy, nullptr);
        copy->trigger();
        copied = ClipboardText();

        // "Exporter…": the export dialog, cancelled; no save panel follows.
        const std::vector<std::filesystem::path> before = FilesUnder(root);
        {
            WhatComesUp watch([&](QWidget& modal) {
                exportDialogs.push_back(modal.windowTitle().toStdString());
                if (ClickButton(modal, QStringLiteral("Annuler")))
                    exportCancelled = true;
                else
                    modal.close();
            });
            QAction* exportItem = MenuBarItem(QStringLiteral("Exporter"));
            ASSERT_NE(exportItem, nullptr);
            exportItem->trigger();
            DeliverQueuedEvents();
        }
        filesKept = FilesUnder(root) == before;

        // "Aperçu avant impression…": a window of the register's pages.
        const TopLevelWindows windows;
        QAction* preview = MenuBarItem(QStringLiteral("Aperçu avant impression"));
        ASSERT_NE(preview, nullptr);
        preview->trigger();
        DeliverQueuedEvents();
        QPointer<QWidget> shown;
        if (CPPrintPreview* made = NewPreview(windows, &shown)) {
            pages = made->GetNbOfPages();
            previewTitle = shown->windowTitle().toStdString();
            shown->close();
            DeliverQueuedEvents();
            QPointer<QWidget> again;
            previewClosed = NewPreview(windows, &again) == nullptr;
        }
        LeaveRegister();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    // One record of the operation's columns, ended by CR alone.
    ASSERT_FALSE(copied.empty());
    EXPECT_NE(copied.find("Loyer"), std::string::npos) << copied;
    EXPECT_NE(copied.find("-650.00"), std::string::npos) << copied;
    EXPECT_EQ(copied.back(), '\r') << copied;
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\r'), 1) << copied;
    EXPECT_EQ(copied.find('\n'), std::string::npos) << copied;
    EXPECT_EQ(exportDialogs, std::vector<std::string>{"Exportation d'opérations..."});
    EXPECT_TRUE(exportCancelled) << "the export dialog had no \"Annuler\" button";
    EXPECT_TRUE(filesKept) << "a file was written or removed";
    // The balances page (totals are printed by default), then the page of
    // the one operation.
    EXPECT_EQ(pages, 2);
    EXPECT_NE(previewTitle.find("Courant {Aperçu}"), std::string::npos) << previewTitle;
    EXPECT_TRUE(previewClosed);
}

TEST_F(RegisterCommandsTest, ARightClickOnALineBringsUpItsMenuWhoseCategoriesSetTheOperations)
{
    std::vector<std::string> items;
    std::vector<std::string> subMenus;
    std::string chosen;
    CPResID expected = 0;
    CPResID categorie = 0;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker"});
        ORVMainWindowCompteListDisplay* display = ShowLoyer();
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        CPResourceSet& categories = compte.GetCategories();
        ASSERT_GE(categories.GetResourcesCount(), 1) << "the sample group has categories";
        unsigned char name[256] = {0};
        expected = categories.GetNthResource(1, true);
        chosen = CPPStringToUtf8(categories.GetResourceName(expected, name));
        QAbstractItemView* table = Table(*display);
        ASSERT_NE(table, nullptr);
        const QPoint line = SelectedLineMiddle(*table);

        // The line menu, then its "Catégories" sub-menu, each chosen from
        // with a click.
        WhatComesUp watch(nullptr, [&](QMenu& menu) {
            if (items.empty()) {
                for (QAction* item : menu.actions()) {
                    if (!item->isSeparator())
                        items.push_back(Plain(item->text()).toStdString());
                    if (item->menu())
                        subMenus.push_back(Plain(item->text()).toStdString());
                }
                if (QAction* sub = MenuItem(menu, QStringLiteral("Catégories")))
                    ClickItem(menu, *sub);
                else
                    menu.close();
                return;
            }
            if (QAction* item = MenuItem(menu, QString::fromStdString(chosen)))
                ClickItem(menu, *item);
            else
                menu.close();
        });
        QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, line);
        DeliverQueuedEvents();
        categorie = StoredLoyer(compte).categorie;
        LeaveRegister();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(subMenus, (std::vector<std::string>{"Modes", "Catégories", "Affectations", "Mois", "Tiers"}));
    // The register's commands on the line, named as in the menu bar.
    for (const char* command : {"Éditer...", "Effacer", "Copier", "Exporter…"})
        EXPECT_NE(std::find(items.begin(), items.end(), command), items.end()) << command;
    EXPECT_NE(expected, 0);
    EXPECT_EQ(categorie, expected) << "the operation takes the category chosen: " << chosen;
}

TEST_F(RegisterCommandsTest, TheBottomBarSetsThePointingModeFromItsMenuAndADoubleClickThenPointsTheLine)
{
    QRect band;
    QRect bar;
    QImage before;
    QImage after;
    std::vector<std::string> modes;
    ListClickMode mode = 0;
    OpStatus statusBefore = 0;
    OpStatus statusAfter = 0;
    std::vector<std::string> dialogs;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker"});
        ORVMainWindowCompteListDisplay* display = ShowLoyer();
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        ASSERT_NE(display->GetBottomBar(), nullptr);
        QWidget* barWidget = WidgetOf(*display->GetBottomBar());
        QWidget* bandWidget = WidgetOf(*Window()->GetBottomView());
        QWidget* top = bandWidget->window();
        if (bandWidget->isVisible())
            band = QRect(bandWidget->mapTo(top, QPoint(0, 0)), bandWidget->size());
        if (barWidget->isVisible())
            bar = QRect(barWidget->mapTo(top, QPoint(0, 0)), barWidget->size());
        before = barWidget->grab().toImage();

        // The bar's pop-up, at its left: "Pointage" chosen from its menu.
        {
            WhatComesUp watch(nullptr, [&](QMenu& menu) {
                for (QAction* item : menu.actions())
                    if (!item->isSeparator())
                        modes.push_back(Plain(item->text()).toStdString());
                if (QAction* item = MenuItem(menu, QStringLiteral("Pointage")))
                    ClickItem(menu, *item);
                else
                    menu.close();
            });
            QTest::mouseClick(barWidget, Qt::LeftButton, Qt::NoModifier, QPoint(20, barWidget->height() / 2));
            DeliverQueuedEvents();
        }
        mode = display->GetListClickMode();
        after = barWidget->grab().toImage();

        // A double click on the line points the operation; the dialog on
        // the way is confirmed as it stands.
        statusBefore = StoredLoyer(compte).status;
        QAbstractItemView* table = Table(*display);
        ASSERT_NE(table, nullptr);
        const QPoint line = SelectedLineMiddle(*table);
        {
            WhatComesUp watch([&](QWidget& modal) {
                dialogs.push_back(modal.windowTitle().toStdString());
                if (!ClickButton(modal, QStringLiteral("OK")))
                    modal.close();
            });
            DoubleClick(table->viewport(), line);
            DeliverQueuedEvents();
        }
        statusAfter = StoredLoyer(compte).status;
        LeaveRegister();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    // The bar lies in the window's bottom band, across it, and shows the
    // mode's name and figure.
    ASSERT_FALSE(band.isEmpty());
    ASSERT_FALSE(bar.isEmpty()) << "the click-mode bar is not shown";
    EXPECT_TRUE(band.contains(bar)) << "bar " << bar.x() << "," << bar.y() << " in band " << band.x() << ","
                                    << band.y();
    EXPECT_EQ(bar.width(), band.width());
    ASSERT_FALSE(before.isNull());
    EXPECT_GT(InkIn(before, before.rect()), 20) << "the mode's name and its figure";
    EXPECT_EQ(modes, (std::vector<std::string>{"Édition", "Règlement", "Pointage", "Addition", "Comptage",
                                               "Remise à zéro", "Copie"}));
    EXPECT_EQ(mode, 1) << "the pointing mode";
    EXPECT_NE(before, after) << "the bar shows the new mode";
    EXPECT_EQ(statusBefore, 1) << "entered as committed";
    // The pointing asks its date and statement, titled with the amount
    // pointed.
    EXPECT_EQ(dialogs, std::vector<std::string>{"Pointage (-650.00)"});
    EXPECT_EQ(statusAfter, 2) << "pointed";
}

TEST_F(RegisterCommandsTest, ThePrintFormatAsksTheRegistersOptionsAndThePreviewFollowsThem)
{
    std::vector<std::string> dialogs;
    std::vector<std::string> boxes;
    std::vector<bool> enabled;
    bool unticked = false;
    bool totalsBefore = false;
    bool totalsAfter = true;
    short pages = 0;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                     "ORVInstallPrintPreviewMaker"});
        ORVMainWindowCompteListDisplay* display = ShowLoyer();
        ASSERT_NE(display, nullptr);
        // Sorted by category first, by date then.
        display->SetClassement(4, true, 0, true);
        totalsBefore = display->GetPrefs().printTotaux != 0;

        // The register's options: "Imprimer les totaux" unticked, then OK;
        // the print system's page set-up that follows is cancelled.
        {
            WhatComesUp watch([&](QWidget& modal) {
                dialogs.push_back(modal.windowTitle().toStdString());
                const QList<QCheckBox*> found = modal.findChildren<QCheckBox*>();
                if (dialogs.size() == 1) {
                    for (QCheckBox* box : found) {
                        if (!box->isVisible())
                            continue;
                        boxes.push_back(Plain(box->text()).toStdString());
                        enabled.push_back(box->isEnabled());
                        if (Plain(box->text()) == QStringLiteral("Imprimer les totaux") && box->isChecked()) {
                            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
                            unticked = !box->isChecked();
                        }
                    }
                    // OK on a later turn of the dialog's loop, as a second
                    // click of the user would come.
                    QTimer::singleShot(50, [dialog = QPointer<QWidget>(&modal)] {
                        if (dialog && !ClickButton(*dialog, QStringLiteral("OK")))
                            dialog->close();
                    });
                    return;
                }
                if (!ClickButton(modal, QStringLiteral("Annuler")))
                    modal.close();
            });
            QAction* item = MenuBarItem(QStringLiteral("Format d'impression"));
            ASSERT_NE(item, nullptr);
            item->trigger();
            DeliverQueuedEvents();
        }
        totalsAfter = display->GetPrefs().printTotaux != 0;

        // Without totals, the preview has no balances page.
        const TopLevelWindows windows;
        QAction* preview = MenuBarItem(QStringLiteral("Aperçu avant impression"));
        ASSERT_NE(preview, nullptr);
        preview->trigger();
        DeliverQueuedEvents();
        QPointer<QWidget> shown;
        if (CPPrintPreview* made = NewPreview(windows, &shown)) {
            pages = made->GetNbOfPages();
            shown->close();
            DeliverQueuedEvents();
        }
        LeaveRegister();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_GE(dialogs.size(), 2u) << "the options, then the page set-up";
    EXPECT_EQ(dialogs[0], "Options d'impression");
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"Imprimer les totaux", "Sous-totaux par Catégorie", "Sous-totaux par Date"}));
    // Subtotals break on a category, never on a date.
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(unticked);
    EXPECT_TRUE(totalsBefore);
    EXPECT_FALSE(totalsAfter) << "OK stores the options in the register";
    EXPECT_EQ(pages, 1) << "the list page alone";
}

}  // namespace
