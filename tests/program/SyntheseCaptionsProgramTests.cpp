// The micro-entrepreneur summary's captions in the running program: the
// accounts list of a goods seller's group shows the summary below it, whose
// title is written in the window's font (the width that font gives it), not
// in the picture's own lettering.

#include "app/business/displays/ORVMainWindowSyntheseDisplays.h"
#include "app/business/microenterprise/ORVUserSyntheseView.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/ui/CPSplitView.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace {

class SyntheseCaptionsProgram : public GroupProgramTest {};

TEST_F(SyntheseCaptionsProgram, TheSummarysTitleIsWrittenInTheWindowsFont)
{
    int left = -1, right = -1, expected = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetGroupeSyntheseFactory"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window =
            OpenSampleGroupsAccounts({"Courant"}, [](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
                ORVUserAutoEntActivitePrefs settings;
                settings.dateCreation = CPGetDate(1, 1, 2020);
                settings.activiteCommerciale = 1;
                settings.periodiciteDeclaration = 1;
                group.SetPrefs(static_cast<const ORVUserAutoEntActivitePrefs&>(settings));
                return true;
            });
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        // The right side wide enough for the page's title and its switch.
        if (CPSplitView* split = window->GetMainSplit())
            split->CollapseSubView(1, false);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                top->resize(1300, 900);
        DeliverQueuedEvents();
        auto* comptes = dynamic_cast<ORVMainWindowGroupeComptesDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(comptes, nullptr);
        auto* synthese = dynamic_cast<ORVMainWindowSyntheseDisplay*>(comptes->GetSubDisplay());
        ASSERT_NE(synthese, nullptr) << "no summary under the accounts list";
        auto* host = dynamic_cast<QtHostView*>(synthese->GetSyntheseView()->GetCocoaView());
        QWidget* pane = host ? host->Widget() : nullptr;
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(WaitForEvent([&] { return pane->isVisible() && pane->width() >= 760; }));
        DeliverQueuedEvents();
        const QImage grab = pane->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("synthese_captions.png")));
        ASSERT_GE(grab.width(), 760);
        // The title's band, left of the year switch: where its ink begins
        // and ends.
        const QColor ground(255, 255, 255);
        for (int x = 0; x < 760; ++x)
            for (int y = 10; y < 56; ++y) {
                const QColor c = grab.pixelColor(x, y);
                if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                        std::abs(c.blue() - ground.blue()) >
                    120) {
                    if (left < 0)
                        left = x;
                    right = x;
                }
            }
        // The width the window's font gives the title, as the page writes
        // it: the environment's font, twice its size, bold.
        std::unique_ptr<CPGraphicEnv> measure = CPMakeImageGraphicEnv(10, 10);
        unsigned short font = 0, size = 12, mode = 1;
        unsigned char face = 0;
        measure->GetTextStyle(&font, &size, &face, &mode);
        measure->SetTextStyle(font, static_cast<unsigned short>(size * 2), 1, mode);
        unsigned char title[256];
        expected = measure->GetStringWidth(CPUtf8ToPString("Synthèse micro-entrepreneur", title));
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
    });
    EXPECT_EQ(code, 0);
    ASSERT_GE(left, 0) << "no title";
    ASSERT_GT(expected, 0);
    const int width = right - left + 1;
    EXPECT_NEAR(width, expected, expected / 10 + 2) << "the title is " << width << " pixels wide from " << left;
}

}  // namespace
