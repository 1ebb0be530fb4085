// Labels of the running program that must not be blank or English: in the
// open panel of "Ouvrir un groupe de comptes…", the Type column names a
// folder "Dossier", as Qt's French catalogue says under its file panel; the
// register's currency pop-up names the currency its amounts are shown in;
// the register's month column shows every month's whole name in its default
// width; the detail of a balance is titled with its account, its kind and
// the balance.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteList.h"
#include "app/account/register/ORVCompteListHeader.h"
#include "app/account/register/ORVCompteListPanels.h"
#include "app/account/register/ORVCompteListView.h"
#include "app/application/ORVWindow.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/mainwindow/ORVSlidingPanels.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPListHeaderItem.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using PanelLabelsProgram = SampleAccountProgramTest;

// The screen's drawing environment, keeping each text drawn with its width
// in the font it is drawn in.
class DrawnTexts : public CPQuartzGraphicEnv {
public:
    using CPQuartzGraphicEnv::CPQuartzGraphicEnv;
    struct Drawn {
        std::string text;
        short width;
    };
    std::vector<Drawn> drawn;

    void DrawLeftString(short h, short v, const unsigned char* s) override
    {
        drawn.push_back({CPQtStringFromPString(s).toStdString(), GetStringWidth(s)});
        CPQuartzGraphicEnv::DrawLeftString(h, v, s);
    }
};

TEST_F(PanelLabelsProgram, TheOpenPanelsTypeColumnNamesAFolderDossier)
{
    const std::filesystem::path folder = root / "Rangement";
    std::filesystem::create_directories(folder / "Sous-dossier");
    bool seen = false;
    QString kind;
    const int code = Run([&] {
        // The panel shows the folder; the type column of its sub-folder is
        // read once the panel's model has it, then the panel is cancelled.
        FilePanelCancel panel(
            [&](QFileDialog& shown) {
                shown.setDirectory(QString::fromStdString(folder.string()));
                auto* model = shown.findChild<QFileSystemModel*>();
                const QString sub = QString::fromStdString((folder / "Sous-dossier").string());
                if (model && QTest::qWaitFor(
                                 [&] {
                                     const QModelIndex found = model->index(sub, 2);
                                     return found.isValid() && !model->data(found).toString().isEmpty();
                                 },
                                 kProgramEventLimitMs))
                    kind = model->data(model->index(sub, 2)).toString();
            },
            20);
        QAction* open = MenuBarItem(QStringLiteral("Ouvrir un groupe de comptes"));
        ASSERT_NE(open, nullptr);
        open->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel.Seen() && QApplication::activeModalWidget() == nullptr; },
                                    kProgramEventLimitMs));
        seen = panel.Seen();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(seen);
    EXPECT_EQ(kind.toStdString(), "Dossier");
}

TEST_F(PanelLabelsProgram, TheRegistersCurrencyPopUpNamesTheAccountsCurrency)
{
    QStringList faces;
    const int code = Run([&] {
        ASSERT_NE(ShowSampleAccount(), nullptr);
        // The pop-up: the button whose menu lists the group's currencies.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                for (QPushButton* button : Visible<QPushButton>(top))
                    if (button->menu())
                        for (QAction* item : button->menu()->actions())
                            if (item->text() == QStringLiteral("Euro"))
                                faces.push_back(button->text());
    });
    EXPECT_EQ(code, 0);
    // The sample account's amounts are its own, in euros.
    EXPECT_EQ(faces, QStringList{QStringLiteral("Euro")});
}

TEST_F(PanelLabelsProgram, TheRegistersMonthColumnShowsEveryMonthWholeInItsDefaultWidth)
{
    std::vector<std::string> months;
    std::vector<DrawnTexts::Drawn> drawn;
    short width = 0;
    const int code = Run([&] {
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = *display->ORVMainWindowCompteDisplay::GetCompte();
        unsigned int position = 0;
        unsigned char name[256];
        for (CPMonth month = 1; month <= 12; ++month) {
            Operation op;
            op.date = CPGetDate(1, month, 2024);
            op.mois = month;
            op.montant = -10.0;
            compte.AddOperation(op, &position, false);
            months.push_back(CPQtStringFromPString(CPGetMonthName(month, name)).toStdString());
        }
        DeliverQueuedEvents();
        ORVCompteListView& list = *display->GetListPane();
        CPListHeader& header = *list.GetHeader();
        CPListHeaderItem column = {};
        ASSERT_TRUE(header.GetColumn(header.IdToColumn(kOperationFieldMois), &column));
        ASSERT_TRUE(column.visible);
        // The column in the width it takes when the header has room for
        // every column's own width; each line's month cell drawn in it as
        // the line draws it.
        width = column.wantedWidth;
        QImage image(width, 20, QImage::Format_ARGB32_Premultiplied);
        for (long line = 1; line <= long(list.GetNbOfLines()); ++line) {
            QPainter painter(&image);
            DrawnTexts env(painter, Rect{0, 0, 20, width});
            list.SetLineStyle(&env, line);
            list.DrawLineItem(&env, line, kOperationFieldMois, Rect{0, 0, 20, width}, column.style, false);
            drawn.insert(drawn.end(), env.drawn.begin(), env.drawn.end());
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(width, 60);  // the column's default width
    ASSERT_EQ(months.size(), 12u);
    for (const std::string& month : months) {
        SCOPED_TRACE(month);
        bool whole = false;
        for (const DrawnTexts::Drawn& text : drawn)
            if (text.text == month) {
                whole = true;
                // Inside the cell's margins, measured in the cell's font.
                EXPECT_LE(text.width, width - 8);
            }
        EXPECT_TRUE(whole);
    }
}

TEST_F(PanelLabelsProgram, TheRealBalancesDetailIsTitledWithItsAccountItsKindAndItsBalance)
{
    QString title;
    const int code = Run([&] {
        // The program's rows that open detail windows.
        InstallRows({"ORVSetWindowFactory", "ORVSetDisplayDetailService"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        // The balances strip on its balances panel; a double click in the
        // middle of its second box, the real balance.
        ORVCompteListSoldesView& soldes = *display->GetSoldesStrip();
        soldes.SetCurrentPanel(5);
        DeliverQueuedEvents();
        QWidget* strip = WidgetOf(soldes);
        const short margin = 8;
        const short vertical = 6;
        const Rect area{vertical, margin, short(strip->height() - vertical), short(strip->width() - margin)};
        Rect box;
        ORVSlidingPanels::GetNthRect(area, 2, 3, &box);
        const QPoint middle((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        const TopLevelWindows before;
        QTest::mouseDClick(strip, Qt::LeftButton, Qt::NoModifier, middle);
        QPointer<QWidget> shown;
        if (QTest::qWaitFor(
                [&] {
                    for (QWidget* widget : QApplication::topLevelWidgets())
                        if (!before.contains(widget) && widget->isVisible())
                            shown = widget;
                    return shown != nullptr;
                },
                kProgramEventLimitMs))
            title = shown->windowTitle();
        ORVSetDisplayDetailService(nullptr);
        ORVSetWindowFactory(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(title.toStdString(), "Courant (Soldes Compte) {Détail : Réel}");
}

}  // namespace
