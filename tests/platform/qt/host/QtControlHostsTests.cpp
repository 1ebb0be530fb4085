// The control hosts on their Qt widgets.

#include "platform/qt/views/QtControlHosts.h"
#include "platform/qt/host/QtHostFactory.h"

#include "tests/framework/ui/ControlTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/ui/CPButtons.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPView.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using ::testing::ElementsAre;

// Each test gets a Qt host factory, a window and a handler that keeps the commands it receives in
// `done`. The controls are locals of the tests, so they are gone before the destructor puts the
// former factory back and deletes the released widgets.
class QtControlHostsTest : public ::testing::Test {
protected:
    QtControlHostsTest() : mPrevious(CPSetHostFactory(&hosts)) {}
    ~QtControlHostsTest() override
    {
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

    // Makes three segments that send 101, 102 and 103. The control starts 10 wide, and the true
    // given with the last segment asks for the fit, once all the labels are in.
    std::unique_ptr<CPSegmentedControl> MakeSegments(CPSegmentedControlSelectionMode mode,
                                                     CPSegmentedControlStyle style = 0)
    {
        auto control = std::make_unique<CPSegmentedControl>(&handler, nullptr, &window, nullptr, 3, 0, 0, 10, 24, 0,
                                                            mode, style, 0);
        control->AddTextSegment(PString("Un"), 101, false);
        control->AddTextSegment(PString("Deux"), 102, false);
        control->AddTextSegment(PString("Trois"), 103, true);
        return control;
    }
    static QtSegmentedControlHost& SegmentsHost(CPSegmentedControl& control)
    {
        // The cast holds because the fixture's Qt factory is the one in place when the control
        // makes its host.
        return static_cast<QtSegmentedControlHost&>(*control.GetPlatformSegmentedControl());
    }

private:
    bool mApplication = (EnsureQtApplication(), true);
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
    ScriptedHandler handler;
    QtTestWindow window;
};

// A pane shell over a pop-up or pull-down host, as the menu controls will
// make them.
class PopUpShell : public CPControl {
public:
    PopUpShell(CPCommandHandler* handler, CPPaneContainer* window, bool pullsDown)
        : CPControl(handler, nullptr, window, nullptr, 0, 0, 0, 120, 24, 0, 0)
    {
        // Both callbacks capture the shell itself, so the host must not call them once the shell
        // is gone; the shell takes the host over below.
        auto host = CPGetHostFactory().MakePopUpButtonHost(
            *this, CPHostRect{0, 0, 120, 24}, pullsDown, [this] { DoControlAction(); },
            [this] { return GetControlState(); });
        // Fetched before the move, which leaves `host` empty. The shell owns the host from then
        // on, and this pointer just looks at it.
        button = static_cast<QtPopUpButtonHost*>(host.get());
        AttachControlHost(std::move(host));
        PlaceAtConstruction(window, nullptr, 1, 0, 0, 120, 24, 0);
    }
    QtPopUpButtonHost* button;
};

TEST_F(QtControlHostsTest, AButtonClickSendsItsCommandAndSurvivesAThrow)
{
    CPButton button(&handler, nullptr, 7, &window, nullptr, 2, 10, 10, 80, 24, 0, kCPMomentaryButton, PString("OK"), 0);
    auto* widget = qobject_cast<QPushButton*>(WidgetOf(button));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->text(), QStringLiteral("OK"));
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_THAT(handler.done, ElementsAre(7u));

    // The exception has to stop inside the click. If it came out through Qt's event handling, the
    // test would end here. The command is still noted, hence two entries.
    handler.onCommand = [](unsigned long) { throw std::runtime_error("refusé"); };
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_THAT(handler.done, ElementsAre(7u, 7u));

    // Disabled by its command, it takes no click.
    handler.onCommand = nullptr;
    // The second flag is the one that enables. UpdateState asks the handler and passes the answer
    // to the widget, so the click that follows adds no third entry.
    handler.answers[7] = CommandAnswer{true, false, false};
    button.UpdateState();
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_EQ(handler.done.size(), 2u);
}

// As a strip's "Valider" beside the field it validates: the click reaches
// the button, the field keeps the keys and its editing.
TEST_F(QtControlHostsTest, AnImageButtonsClickLeavesTheFocusInTheFieldItActsOn)
{
    CPTextField field(&handler, nullptr, 8, &window, nullptr, 1, 10, 40, 120, 22, 0, nullptr, false, -1, false, 0);
    CPImageButton button(PString("vtb_formula_ok.tiff"), PString("Valider"), &handler, nullptr, 7, &window, nullptr, 2,
                         10, 10, 24, 24, 0, kCPMomentaryButton, nullptr, 0);
    QWidget* top = window.Widget();
    top->show();
    // Qt gives the keyboard focus to a widget in the active window, so the window has to be active
    // before the field can start editing.
    QApplication::setActiveWindow(top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    WidgetOf(field)->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(field.IsEditing());

    QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
    EXPECT_THAT(handler.done, ElementsAre(7u));
    // The field would have stopped editing if the click had moved the focus to the button.
    EXPECT_TRUE(field.IsEditing());
}

TEST_F(QtControlHostsTest, ButtonStatesAndKeys)
{
    CPButton button(&handler, nullptr, 7, &window, nullptr, 2, 10, 10, 80, 24, 0, kCPPushOnPushOffButton,
                    PString("Gras"), 0);
    auto* widget = qobject_cast<QPushButton*>(WidgetOf(button));
    EXPECT_TRUE(widget->isCheckable());
    button.SetState(kCPButtonOn);
    EXPECT_TRUE(widget->isChecked());
    button.SetState(kCPButtonMixed);
    EXPECT_EQ(button.GetState(), kCPButtonMixed);
    // A state of 3 is not taken: the button stays mixed, as the line before left it.
    button.SetState(3);
    EXPECT_EQ(button.GetState(), kCPButtonMixed);
    button.SetState(kCPButtonOn);
    // Starts at a value the click cannot produce. The button is on, the click turns it off, and
    // the command must already find it off: the state changes first, the command follows.
    CPButtonState seen = kCPButtonMixed;
    handler.onCommand = [&](unsigned long) { seen = button.GetState(); };
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_EQ(seen, kCPButtonOff);
    // A type of 5 leaves the widget checkable, as it was.
    button.SetType(5);
    EXPECT_TRUE(widget->isCheckable());

    button.SetDefaultButton(true);
    EXPECT_TRUE(widget->isDefault());
    button.SetDefaultButton(false);
    EXPECT_FALSE(widget->isDefault());
    // Being the default button brings no shortcut with it; the Escape key comes with
    // SetEscapeButton alone.
    EXPECT_TRUE(widget->shortcut().isEmpty());
    button.SetEscapeButton(true);
    EXPECT_EQ(widget->shortcut(), QKeySequence(Qt::Key_Escape));
}

TEST_F(QtControlHostsTest, ACheckBoxShowsItsInitialValueAtOnceAndReportsOnlyTheUser)
{
    CPCheckBox box(&handler, nullptr, 30, &window, nullptr, 4, 0, 0, 120, 20, 0, PString("Actif"), true, 0);
    auto* widget = qobject_cast<QCheckBox*>(WidgetOf(box));
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isChecked());
    EXPECT_EQ(box.GetValue(), 1);
    // A value set by the program shows on the widget but sends no command; the click below does
    // send one.
    box.SetValue(0);
    EXPECT_TRUE(handler.done.empty());

    int seen = -1;
    handler.onCommand = [&](unsigned long) { seen = box.GetValue(); };
    // Clicks near the left edge, on the indicator. The middle of a widget 120 wide may lie past
    // the short label, where Qt does not count the click.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    EXPECT_EQ(seen, 1);
    EXPECT_THAT(handler.done, ElementsAre(30u));
}

TEST_F(QtControlHostsTest, RadioButtonsInOneViewAreNotGrouped)
{
    CPRadioButton first(&handler, nullptr, 40, &window, nullptr, 5, 0, 0, 100, 20, 0, PString("A"), true, 0);
    CPRadioButton second(&handler, nullptr, 41, &window, nullptr, 6, 0, 30, 100, 20, 0, PString("B"), false, 0);
    auto* widget = qobject_cast<QRadioButton*>(WidgetOf(second));
    ASSERT_NE(widget, nullptr);
    // Qt makes radio buttons under one parent exclusive by default. Here turning the second on
    // must leave the first on too, so grouping is left to the caller.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    EXPECT_EQ(first.GetValue(), 1);
    EXPECT_EQ(second.GetValue(), 1);
    EXPECT_THAT(handler.done, ElementsAre(41u));
}

TEST_F(QtControlHostsTest, AClickOnTheSecondSegmentSendsItsCommand)
{
    struct Case {
        CPSegmentedControlSelectionMode mode;
        short selectedAfter;
    };
    // The selection is 2 while the command runs, whatever the mode. Modes 1 and 2 keep it after
    // the click, mode 0 goes back to 0.
    for (const Case& c : {Case{1, 2}, Case{2, 2}, Case{0, 0}}) {
        handler.done.clear();
        auto control = MakeSegments(c.mode);
        // Segments are selected by numbers from 1, so neither 4, past the last of three, nor 0
        // selects anything.
        control->SelectSegment(4);
        control->SelectSegment(0);
        EXPECT_EQ(control->GetSelectedSegment(), 0);
        short seen = -1;
        handler.onCommand = [&](unsigned long) { seen = control->GetSelectedSegment(); };
        // SegmentRect counts from 0 where the selection counts from 1: index 1 here is segment 2,
        // with command 102.
        const QRect second = SegmentsHost(*control).SegmentRect(1);
        QTest::mouseClick(WidgetOf(*control), Qt::LeftButton, {}, second.center());
        EXPECT_THAT(handler.done, ElementsAre(102u)) << int(c.mode);
        EXPECT_EQ(seen, 2) << int(c.mode);
        EXPECT_EQ(control->GetSelectedSegment(), c.selectedAfter) << int(c.mode);
        // The callback refers to `control` and `seen`, which end with this round, so it is taken
        // away before they go.
        handler.onCommand = nullptr;
    }
}

TEST_F(QtControlHostsTest, SegmentsFitOnlyWhenAsked)
{
    CPSegmentedControl control(&handler, nullptr, &window, nullptr, 3, 0, 0, 10, 24, 0, 1, 0, 0);
    control.AddTextSegment(PString("Comptes"), 1, false);
    // Without the fit flag the width stays at the 10 given to the constructor, though the label
    // needs more. The flag on the second segment makes the control grow for both.
    EXPECT_EQ(WidgetOf(control)->width(), 10);
    control.AddTextSegment(PString("Budget"), 2, true);
    EXPECT_GT(WidgetOf(control)->width(), 40);
    EXPECT_EQ(control.GetPlatformSegmentedControl()->SegmentCount(), 2);
}

TEST_F(QtControlHostsTest, ASegmentedControlWhoseHandlerDeletesItEndsTheClick)
{
    auto control = MakeSegments(0);
    // The control goes away in the middle of its own click. The host has to finish the event
    // without touching it again.
    handler.onCommand = [&](unsigned long) { control.reset(); };
    // Fetched beforehand, as `control` can no longer be followed after the click. The segment's
    // centre is worked out before the click starts as well.
    QWidget* widget = WidgetOf(*control);
    QTest::mouseClick(widget, Qt::LeftButton, {}, SegmentsHost(*control).SegmentRect(0).center());
    EXPECT_EQ(control, nullptr);
    EXPECT_THAT(handler.done, ElementsAre(101u));
}

TEST_F(QtControlHostsTest, TheTopOfViewLookPaintsItsImagesBySegment)
{
    struct Image {
        const char* name;
        QColor color;
    };
    const Image images[] = {{"topOfViewSegmentedControl_back.png", QColor(0, 0, 255)},
                            {"topOfViewSegmentedControl_left.png", QColor(255, 255, 0)},
                            {"topOfViewSegmentedControl_right.png", QColor(255, 0, 255)},
                            {"topOfViewSegmentedControl_pushed.png", QColor(255, 0, 0)},
                            {"topOfViewSegmentedControl_pushedarrow.png", QColor(0, 255, 0)}};
    // Each image is replaced by a flat colour of its own, so the colour of a pixel tells which
    // image was painted there.
    for (const Image& image : images) {
        QImage filled(4, 4, QImage::Format_ARGB32);
        filled.fill(image.color);
        QtReplaceApplicationImageForTesting(QString::fromLatin1(image.name), filled);
    }
    auto control = MakeSegments(1, kCPTopOfViewSegmentStyle);
    control->SelectSegment(2);
    EXPECT_TRUE(control->GetPlatformSegmentedControl()->IsTopOfView());
    const QImage shot = WidgetOf(*control)->grab().toImage();
    shot.save(QString::fromStdString(TestOutputPath("topOfView.png")));
    // Done before the checks, because a failed ASSERT leaves the test at once and the flat colours
    // would stay for the tests after it.
    for (const Image& image : images)
        QtReplaceApplicationImageForTesting(QString::fromLatin1(image.name), QImage());

    auto colorAt = [&shot](int x, int y) { return shot.pixelColor(x, y).rgb(); };
    const QRect selected = SegmentsHost(*control).SegmentRect(1);
    const QRect other = SegmentsHost(*control).SegmentRect(0);
    // The checks below reach 15 pixels in from the right edge, so a narrower segment would make
    // them read its neighbour.
    ASSERT_GT(selected.width(), 20);
    const int y = 2;  // above the label
    EXPECT_EQ(colorAt(selected.left() + 3, y), QColor(255, 0, 0).rgb());
    // The arrow covers the right end of the selected segment: it is there at the edge and 7 pixels
    // in, and 15 pixels in the pushed image shows again.
    EXPECT_EQ(colorAt(selected.right() - 7, y), QColor(0, 255, 0).rgb());
    EXPECT_EQ(colorAt(selected.right(), y), QColor(0, 255, 0).rgb());
    EXPECT_EQ(colorAt(selected.right() - 15, y), QColor(255, 0, 0).rgb());
    // The end images are narrow. The left one covers at least two columns and has given way to the
    // background at the fourth; the right one is gone 3 pixels in.
    EXPECT_EQ(colorAt(other.left(), y), QColor(255, 255, 0).rgb());
    EXPECT_EQ(colorAt(other.left() + 1, y), QColor(255, 255, 0).rgb());
    EXPECT_EQ(colorAt(other.left() + 3, y), QColor(0, 0, 255).rgb());
    EXPECT_EQ(colorAt(other.right(), y), QColor(255, 0, 255).rgb());
    EXPECT_EQ(colorAt(other.right() - 3, y), QColor(0, 0, 255).rgb());
    // The label is white, in the segment's middle.
    bool white = false;
    // One pure white pixel is enough, as smoothing tints the edges of the letters. None of the
    // five fill colours is white, so it can come from the label alone.
    for (int x = selected.left(); x <= selected.right() && !white; ++x)
        for (int yy = 0; yy < shot.height() && !white; ++yy)
            white = colorAt(x, yy) == QColor(Qt::white).rgb();
    EXPECT_TRUE(white);
    // Standard controls of any other style.
    EXPECT_FALSE(MakeSegments(1, 0)->GetPlatformSegmentedControl()->IsTopOfView());
    EXPECT_FALSE(MakeSegments(1, 7)->GetPlatformSegmentedControl()->IsTopOfView());
}

TEST_F(QtControlHostsTest, MenuControlControllerOverQtPopUps)
{
    PopUpShell popUp(&handler, &window, false);
    CPMenuControlController wrapper(popUp.button);
    wrapper.GetMenu()->GetMenuHost()->SetAutoenablesItems(false);
    for (const char* title : {"A", "B", "C"})
        wrapper.GetMenu()->AddItem(PString(title), true, false, false);
    // Actions count from 0 and values from 1: the third action gives 3, and a pop-up shows the
    // title of the chosen item.
    popUp.button->QtMenu()->actions().at(2)->trigger();
    EXPECT_EQ(wrapper.GetValue(), 3);
    EXPECT_EQ(popUp.button->Button()->text(), QStringLiteral("C"));
    // A value of 0 names no item and leaves the choice at 3.
    wrapper.SetValue(0);
    EXPECT_EQ(wrapper.GetValue(), 3);

    PopUpShell pullDown(&handler, &window, true);
    pullDown.SetCommand(60);
    pullDown.button->SetTitle("Actions");
    CPMenuControlController pulled(pullDown.button);
    pulled.GetMenu()->GetMenuHost()->SetAutoenablesItems(false);
    for (const char* title : {"Un", "Deux", "Trois"})
        pulled.GetMenu()->AddItem(PString(title), true, false, false);
    // In a pull-down the items start at action 1, so the third item is at(3), where the pop-up had
    // it at(2). The title stays, whatever is chosen.
    pullDown.button->QtMenu()->actions().at(3)->trigger();
    EXPECT_EQ(pulled.GetValue(), 3);
    EXPECT_EQ(pullDown.button->Button()->text(), QStringLiteral("Actions"));

    // The face runs the control's command when its state enables it.
    handler.answers[60] = CommandAnswer{true, false, false};
    // Emitted by hand, this makes the face item ask for the command's state as on opening, without
    // a menu on the screen.
    emit pullDown.button->QtMenu()->aboutToShow();
    EXPECT_FALSE(pullDown.button->FaceItem()->isEnabled());
    handler.answers[60] = CommandAnswer{true, true, false};
    emit pullDown.button->QtMenu()->aboutToShow();
    pullDown.button->FaceItem()->trigger();
    // A single entry: the items chosen earlier in the two menus sent nothing to the handler.
    EXPECT_THAT(handler.done, ElementsAre(60u));
}

TEST_F(QtControlHostsTest, AStaticTextKeepsItsFamilyWhenResized)
{
    CPView pane(nullptr, nullptr, 1, 0, 0, 10, 10, 0);
    auto host = hosts.MakeStaticTextHost(pane, CPHostRect{0, 0, 100, 20});
    auto* label = static_cast<QtStaticTextHost&>(*host).Label();
    QFont font(QStringLiteral("Courier"));
    // Starts from a size in points, so that the pixel size read below can come from SetFontSize
    // alone.
    font.setPointSize(9);
    label->setFont(font);
    host->SetFontSize(17);
    EXPECT_EQ(label->font().family(), font.family());
    // The framework's points are pixels on the screen.
    EXPECT_EQ(label->font().pixelSize(), 17);
    host->SetStringValue("Solde");
    EXPECT_EQ(label->text(), QStringLiteral("Solde"));
    EXPECT_FALSE(host->IsSelectable());
    host->SetSelectable(true);
    EXPECT_TRUE(host->IsSelectable());
    // The pane never took this host over, so the tie between them is cut by hand before both
    // locals go.
    host->SetCPPane(nullptr);
}

}  // namespace
