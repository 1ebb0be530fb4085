// The group's fixed-asset register in the running program: the sample
// group given two assets, "Comptabilité > Immobilisations" (the bar's while
// the main window shows the group) opens the register in a window of its own,
// titled with the group's name, with the assets' rows, the total and the
// "Ce jour" column; its header bands draw the assets' names and "Ce jour",
// and the grab of the window is written for a look. Chosen again, it brings
// the same window back rather than a second one; closing the window ends
// the register.

#include "app/business/vat/ORVProUserImmosWindow.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/records/ORVImmobilisation.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The screen's drawing environment, keeping each text drawn.
class ImmosDrawnTexts : public CPQuartzGraphicEnv {
public:
    using CPQuartzGraphicEnv::CPQuartzGraphicEnv;
    std::vector<std::string> drawn;

    void DrawLeftString(short h, short v, const unsigned char* s) override
    {
        drawn.push_back(CPQtStringFromPString(s).toStdString());
        CPQuartzGraphicEnv::DrawLeftString(h, v, s);
    }
    void DrawJustifString(CPHJustif hj, short left, short right, CPVJustif vj, short top, short bottom,
                          const unsigned char* s) override
    {
        drawn.push_back(CPQtStringFromPString(s).toStdString());
        CPQuartzGraphicEnv::DrawJustifString(hj, left, right, vj, top, bottom, s);
    }
};

using GroupImmosProgram = GroupProgramTest;

TEST_F(GroupImmosProgram, TheGroupsCommandShowsTheRegisterOfItsAssetsInAWindowOfItsOwn)
{
    std::string title;
    bool visible = false, sameWindowAgain = false, menuInstalled = false, closedGone = false;
    int assets = 0, columns = 0, ink = 0;
    std::vector<std::string> texts;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable"});
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        auto* group = dynamic_cast<ORV3UserPreferences*>(ORVUserPreferencesOf(ORVCurrentUserDocument()));
        ASSERT_NE(group, nullptr);
        unsigned char name[256];
        CPResourceSet& set = group->GetImmobilisations();
        const struct {
            const char* name;
            int year;
        } made[] = {{"Camionnette", 2021}, {"Ordinateur", 2023}};
        for (const auto& asset : made) {
            Immobilisation immo;
            immo.type = kImmobilisationLineaire;
            immo.dateAchat = CPGetDate(1, 4, static_cast<unsigned short>(asset.year));
            immo.montantAchat = 12000;
            set.AddResource(set.GetUniqueID(), CPUtf8ToPString(asset.name, name), &immo, sizeof immo, nullptr);
        }
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();

        ASSERT_TRUE(ChooseMenuPath({"Comptabilité", "Immobilisations"}));
        auto* immos = dynamic_cast<ORVUserImmosWindow*>(group->GetUserImmos());
        ASSERT_NE(immos, nullptr);
        CPWindow* shown = immos->GetWindow();
        ASSERT_NE(shown, nullptr);
        QWidget* top = static_cast<QtWindowHost*>(shown->GetCocoaController())->Widget();
        ASSERT_TRUE(WaitForEvent([&] { return top->isVisible(); }));
        visible = true;
        title = top->windowTitle().toStdString();
        assets = immos->GetRows().GetNbOfDataHeaders();
        columns = immos->GetColumns().GetNbOfDataHeaders();
        menuInstalled = MenuBarItem(QString::fromUtf8("Nouvelle immobilisation")) != nullptr;

        const QImage grab = top->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("group_immos.png")));
        ink = InkIn(grab, QRect(0, 40, grab.width(), grab.height() - 40));
        // The header bands as they paint: the assets down, the columns
        // across.
        ORVUserImmosTableView& view = *immos->GetTableView();
        QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
        for (CPTableHeaderKind kind : {kCPTableRowHeaderKind, kCPTableColumnHeaderKind}) {
            CPTableHeaderView* header = view.GetHeaderView(kind);
            ASSERT_NE(header, nullptr);
            const int count = kind == kCPTableRowHeaderKind ? assets : columns;
            for (int index = 1; index <= count; ++index) {
                QPainter painter(&image);
                ImmosDrawnTexts env(painter, Rect{0, 0, 60, 400});
                header->DrawHeaderItem(&env, index, Rect{0, 0, 60, 400}, true);
                texts.insert(texts.end(), env.drawn.begin(), env.drawn.end());
            }
        }

        // From the main window again.
        ASSERT_TRUE(BringMainWindowToFront());
        ASSERT_TRUE(ChooseMenuPath({"Comptabilité", "Immobilisations"}));
        sameWindowAgain = group->GetUserImmos() == immos && immos->GetWindow() == shown;
        top->close();
        ASSERT_TRUE(WaitForEvent([&] { return group->GetUserImmos() == nullptr; }));
        closedGone = true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(visible);
    EXPECT_EQ(title, "Exemple (Immobilisations)");
    EXPECT_EQ(assets, 2);
    // From 2021 to the end of the second asset's five years, in 2028.
    EXPECT_EQ(columns, 9 + 8);
    EXPECT_TRUE(menuInstalled);
    EXPECT_GT(ink, 200);
    for (const char* expected : {"Camionnette", "Ordinateur", "Ce jour", "Mise en service"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(expected)), texts.end());
    }
    EXPECT_TRUE(sameWindowAgain);
    EXPECT_TRUE(closedGone) << "closing the window ends the register";
}

}  // namespace
