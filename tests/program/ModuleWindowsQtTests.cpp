// Module windows and the sliding totals strip on the Qt host: a module's
// window that the user moves and closes in the running program opens again
// where it was left; a strip shows its current panel's boxes and nothing of
// the others.

#include "app/application/ORVContainer.h"
#include "app/application/ORVModule.h"
#include "app/application/ORVResourceSets.h"
#include "app/mainwindow/ORVSlidingPanels.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The real application object.
class ReopeningApplication : public ORVCocoaApplication {
public:
    explicit ReopeningApplication(const CPFileSpec& applicationFile) : ORVCocoaApplication(applicationFile) {}
};

// The constructors come from ORVModule unchanged; this class adds only the type code, so both
// modules built in the test report the same one.
class PlacedModule : public ORVModule {
public:
    using ORVModule::ORVModule;
    unsigned int GetModuleType() const override { return 'eLis'; }
};

// The cast is unchecked: the window must already have its controller, and that controller must be
// a QtWindowHost, as it is when the program runs on the Qt host.
QWidget* TopLevelOf(CPWindow& window)
{
    return static_cast<QtWindowHost*>(window.GetCocoaController())->Widget();
}

class ModuleWindowsInTheProgram : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    }

    // Runs the body inside the started program and returns the exit code. Quit follows the body
    // even when a failed ASSERT leaves it early, since that returns from the body alone, so the
    // program still ends.
    int Run(const std::function<void()>& started)
    {
        return RunProgramClosingAlerts(
            {}, [this] { return std::make_unique<ReopeningApplication>(CPFileSpec(root / "bin" / "orvalis")); },
            [&](MainController&) {
                StartProgramRunFailSafe();
                started();
                QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
            },
            alerts);
    }

    // The document's sets the module keeps its window's place and its page
    // setup in.
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    // Both sets refer to the storage, so it has to be declared before them: members are built in
    // this order and destroyed in reverse. Being in the fixture, they outlive the first module,
    // which lets the second one find the place it left.
    ORVWindowPosSet positions{storage};
    ORVPageSetupSet pageSetups{storage};
    std::vector<std::string> alerts;
};

TEST_F(ModuleWindowsInTheProgram, AModuleWindowTheUserClosedOpensAgainWhereItWasLeft)
{
    // Filled in by the body and checked after the run. Were the body never reached, the two null
    // rectangles would be equal and the count would stay -1, so the checks would fail.
    QRect left, firstOpened, reopened;
    short listedAfterClosing = -1;
    const int code = Run([&] {
        // Nothing here deletes this module: closing its window disposes of it, and neither pointer
        // may be used after that. The second module gets the same number and the same sets.
        auto* module = new PlacedModule(gContainer->GetWindowOwnerSupervisor(), nullptr, 1, positions, pageSetups);
        module->IModule(nullptr);
        module->GetWindow()->Show();
        QWidget* window = TopLevelOf(*module->GetWindow());
        firstOpened = window->geometry();
        // The user moves and widens it, then closes it: the module goes.
        window->setGeometry(QRect(150, 120, 1100, 460));
        // Read back instead of reusing the rectangle asked for, as the platform may adjust a
        // geometry it is given.
        left = window->geometry();
        window->close();
        // Lets the events posted by the close be handled before the windows are counted.
        QCoreApplication::processEvents();
        listedAfterClosing = gContainer->GetNbOfWindows();

        auto* again = new PlacedModule(gContainer->GetWindowOwnerSupervisor(), nullptr, 1, positions, pageSetups);
        again->IModule(nullptr);
        again->GetWindow()->Show();
        reopened = TopLevelOf(*again->GetWindow())->geometry();
        // This one is not closed by the user, so it is deleted here, before the program quits.
        delete again;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(listedAfterClosing, 0);
    // Had the window first opened at the place it was moved to, the comparison below would prove
    // nothing.
    ASSERT_NE(left, firstOpened);
    EXPECT_EQ(reopened, left);
}

// Three panels, each with two boxes marked in the panel's own colour.
class MarkedStrip : public ORVSlidingPanels {
public:
    MarkedStrip(CPPaneContainer* window, short current)
        : ORVSlidingPanels(window, nullptr, 1, 0, 0, 500, 40, 0), mCurrent(current)
    {
        // Called here because virtual calls reach this class's overrides only once the base
        // constructor is done, and mCurrent is set by then.
        AdjustPanel();
    }
    short GetNbOfPanels() override { return 3; }
    short GetCurrentPanel() override { return mCurrent; }
    short SetCurrentPanel(short panel) override
    {
        mCurrent = panel;
        GoToPanel(panel, kSlideSteps);
        return panel;
    }
    // Panels count from 1, so panel must be 1 to 3 to index the colours. The box is drawn first
    // and the mark painted over it: 20 wide and 8 high, so a box at 8, 6 has its mark from 18 to
    // 38 across and 10 to 18 down.
    void DrawPanel(CPGraphicEnv* env, short panel, Rect& rect) override
    {
        static const RGBColor colours[] = {{0xFFFF, 0, 0}, {0, 0xFFFF, 0}, {0, 0, 0xFFFF}};
        for (short n = 1; n <= 2; ++n) {
            DrawTotalRectangle(env, rect, n, 2);
            Rect box{};
            GetNthRect(rect, n, 2, &box);
            env->SetForeColor(colours[panel - 1]);
            env->PaintRect(Rect{static_cast<short>(box.top + 4), static_cast<short>(box.left + 10),
                                static_cast<short>(box.top + 12), static_cast<short>(box.left + 30)});
        }
    }
    short Position()
    {
        short h = 0, v = 0;
        GetScrollPosition(&h, &v);
        return h;
    }
    void UpdatePanelCursor(short, Rect&, Point&, Rect*) override {}
    void ClickInPanel(Point&, short, Rect&, Point, short, short, short) override {}
    bool GetPanelHelp(Point&, short, Rect&, Point&, unsigned char*, Rect*) override { return false; }

private:
    short mCurrent;
};

TEST(SlidingPanelsOnQt, AGrabShowsTheCurrentPanelsBoxesAndNothingOfTheOthers)
{
    ScopedQtApplication application;
    QtHostFactory hosts;
    // The factory is a local of the test, so the previous one is kept and put back at the end. The
    // inner block makes the strip and the window go while this factory is still installed.
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    {
        QtTestWindow window;
        // The middle panel has a neighbour on either side, so a stray red mark from panel 1 or a
        // blue one from panel 3 would be caught.
        MarkedStrip strip(&window, 2);
        const QImage image = WidgetOf(strip)->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("strip.png")));
        // The loops below count pixels at fixed coordinates, which mean nothing at another size.
        ASSERT_EQ(image.size(), QSize(500, 40));

        // Panel 2 lies from 8 to 492 in the view; its boxes from 8 to 245
        // and from 255 to 492, 6 to 34 down, with the marks 10 to 30 in.
        const int boxes[][2] = {{8, 245}, {255, 492}};
        int white = 0, whiteExpected = 0, greenInside = 0, others = 0, backgroundBetween = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                const bool isGreen = colour.green() > 200 && colour.red() < 60 && colour.blue() < 60;
                others += (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60) ||
                          (colour.blue() > 200 && colour.red() < 60 && colour.green() < 60);
                // One pixel around each edge is left to the anti-aliasing.
                bool inBox = false, nearMark = false, insideMark = false;
                for (const auto& box : boxes) {
                    inBox = inBox || (x >= box[0] + 2 && x < box[1] - 2 && y >= 8 && y < 32);
                    // One pixel wider than the mark on every side, and the next test one pixel
                    // narrower: for the first box, 17 to 39 against 19 to 37 across.
                    nearMark = nearMark || (x >= box[0] + 9 && x < box[0] + 31 && y >= 9 && y < 19);
                    insideMark = insideMark || (x >= box[0] + 11 && x < box[0] + 29 && y >= 11 && y < 17);
                }
                if (inBox && !nearMark) {
                    // Counts the pixels that ought to be white next to those that are, so equal
                    // totals mean that no box pixel away from a mark has another colour.
                    ++whiteExpected;
                    white += colour == QColor(255, 255, 255);
                }
                if (isGreen && !nearMark)
                    ADD_FAILURE() << "green outside a mark at " << x << "," << y;
                greenInside += isGreen && insideMark;
                // Three strips of six columns: 0 to 5, 247 to 252 and 494 to 499. Only row 20 is
                // sampled, hence the 18 expected.
                const bool outsideBoxes = x < 6 || (x >= 247 && x < 253) || x >= 494;
                backgroundBetween += outsideBoxes && y == 20 && colour.red() == colour.blue() &&
                                     colour.red() > 180 && colour.red() < 240;
            }
        }
        EXPECT_EQ(others, 0);
        // Two marks, each 18 by 6 once its edges are left out: 216 pixels.
        EXPECT_EQ(greenInside, 2 * 18 * 6);
        EXPECT_EQ(white, whiteExpected);
        EXPECT_EQ(backgroundBetween, 6 + 6 + 6);
    }
    CPSetHostFactory(previous);
    DeleteReleasedWidgets();
}

// The user pulls the strip left by a margin with the mouse, then turns the
// wheel: the strip follows the pointer, then slides to the next panel.
TEST(SlidingPanelsOnQt, TheMouseDragsTheStripByItsMarginAndTheWheelTurnsIt)
{
    ScopedQtApplication application;
    QtHostFactory hosts;
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    {
        QtTestWindow window;
        window.Widget()->show();
        MarkedStrip strip(&window, 1);
        QWidget* widget = WidgetOf(strip);
        // sendEvent delivers at once, so the position can be read straight after each call. A move
        // names no button of its own, only the one held; a release no longer lists its button as
        // held.
        auto send = [&](QEvent::Type type, double x, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(x, 20), widget->mapToGlobal(QPointF(x, 20)), button, held,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &event);
        };
        // The right margin of panel 1, 497 in the image; pulled 20 to the left
        // in two moves, the second back over the point grabbed.
        send(QEvent::MouseButtonPress, 497, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, 487, Qt::NoButton, Qt::LeftButton);
        // The position grows as the strip goes left: 497 - 487 = 10, then 497 - 477 = 20.
        EXPECT_EQ(strip.Position(), 10);
        send(QEvent::MouseMove, 477, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(strip.Position(), 20);
        send(QEvent::MouseButtonRelease, 477, Qt::LeftButton, Qt::NoButton);
        // A pull of 20 is enough to turn the panel on release. Panels lie 492 apart, so panel 2
        // rests at 492 and panel 3 at 984; the slide is over by the time the event returns.
        EXPECT_EQ(strip.GetCurrentPanel(), 2);
        EXPECT_EQ(strip.Position(), 492);

        // An angle of -120 is one notch of an ordinary wheel, turned towards the user; it moves on
        // by a single panel.
        QWheelEvent wheel(QPointF(100, 20), widget->mapToGlobal(QPointF(100, 20)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(widget, &wheel);
        EXPECT_EQ(strip.GetCurrentPanel(), 3);
        EXPECT_EQ(strip.Position(), 984);
    }
    // Done after the block, once the strip and the window are gone, and before the local factory
    // is destroyed.
    CPSetHostFactory(previous);
    DeleteReleasedWidgets();
}

}  // namespace
