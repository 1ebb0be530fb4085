// The host of a view that draws itself, on real widgets: what the view
// draws, the clicks, keys and cursor questions it gets, and what it leaves
// to Qt.

#include "platform/qt/views/QtCustomViewHost.h"
#include "platform/qt/host/QtHostFactory.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/drawing/CPGraphicEnv.h"
#include "framework/ui/CPView.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QWheelEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct CustomViewClick {
    Point where;
    short kind;
    short count;
    short modifiers;
};

struct Key {
    unsigned char code;
    short modifiers;
};

// A view that paints a red square and keeps what reaches it.
class ProbeView : public CPView {
public:
    // The default of 200 by 100 is counted on by the tests: the grab checks that size, and the
    // mouse positions have to fall inside it.
    ProbeView(CPPaneContainer* window, long width = 200, long height = 100)
        : CPView(window, nullptr, 1, 0, 0, width, height, 0)
    {
    }

    // A size of 0 leaves the caller's value alone, so the image keeps the size the caller proposed
    // unless a test sets another.
    void GetImageSize(short* width, short* height) override
    {
        if (imageWidth)
            *width = imageWidth;
        if (imageHeight)
            *height = imageHeight;
    }
    // Keeps both rectangles for the tests, then paints. Colour parts go up to 0xFFFF, so this is
    // the full red that reads as 255 in the grabbed image.
    void DrawContents(CPGraphicEnv* env, Rect image, Rect area) override
    {
        draws.push_back({image, area});
        env->SetForeColor(RGBColor{0xFFFF, 0, 0});
        env->PaintRect(redSquare);
    }
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short count, short modifiers) override
    {
        EXPECT_NE(env, nullptr);
        clicks.push_back(CustomViewClick{where, kind, count, modifiers});
        return true;
    }
    // The key is kept even when the answer is false, so a test can tell that the view was asked
    // before Qt got the key.
    bool HandleKeyDown(unsigned char code, short modifiers) override
    {
        keys.push_back(Key{code, modifiers});
        return handlesKeys;
    }
    void UpdateCursor(Point, Rect* area) override
    {
        ++cursorQuestions;
        *area = cursorArea;
    }
    bool GetHelp(Point, unsigned char* text, Rect* area) override
    {
        ++helpQuestions;
        // The text is a Pascal string: its length in the first byte, the characters after it, no
        // closing zero. "Solde" gives 5 and five characters; the length has to fit in one byte.
        text[0] = static_cast<unsigned char>(std::strlen(help));
        std::memcpy(text + 1, help, text[0]);
        *area = helpArea;
        return true;
    }
    bool AcceptFocus() override { return acceptsFocus; }
    void MouseDragged(CPGraphicEnv* env, Point where, short modifiers) override
    {
        EXPECT_NE(env, nullptr);
        // The vertical part comes first: a drag to x 30, y 12 with Shift reads "drag 12,30 512".
        tracking.push_back("drag " + std::to_string(where.v) + "," + std::to_string(where.h) + " " +
                           std::to_string(modifiers));
    }
    void MouseUp(CPGraphicEnv* env, Point where, short) override
    {
        EXPECT_NE(env, nullptr);
        tracking.push_back("up " + std::to_string(where.v) + "," + std::to_string(where.h));
    }
    void MouseWheel(CPGraphicEnv*, Point, bool vertical, long delta, short) override
    {
        tracking.push_back(std::string(vertical ? "wheel v " : "wheel h ") + std::to_string(delta));
    }

    short imageWidth = 0;
    short imageHeight = 0;
    Rect redSquare{10, 20, 50, 60};
    std::vector<std::pair<Rect, Rect>> draws;
    std::vector<CustomViewClick> clicks;
    std::vector<Key> keys;
    bool handlesKeys = true;
    int cursorQuestions = 0;
    Rect cursorArea{0, 0, 50, 100};
    int helpQuestions = 0;
    const char* help = "Solde";
    Rect helpArea{0, 0, 50, 100};
    bool acceptsFocus = false;
    std::vector<std::string> tracking;  // drags, releases and wheels
};

// The window's content: what the views leave to Qt comes here.
class ParentWidget : public QWidget {
public:
    int presses = 0;
    std::vector<int> keys;

protected:
    // The event stays accepted, as the base class is not called, so a press is counted here and
    // goes no further up.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

class QtCustomViewHostTest : public ::testing::Test {
protected:
    QtCustomViewHostTest() : mPrevious(CPSetHostFactory(&hosts)) { parent->resize(300, 200); }
    ~QtCustomViewHostTest() override
    {
        // The view goes first. Place may have made its widget a child of `parent`, and Qt deletes
        // children with their parent, which would take the widget away under its host.
        view.reset();
        delete parent;
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

    QWidget* Widget() const { return WidgetOf(*view); }
    QtCustomViewHost& Host() const { return *static_cast<QtCustomViewHost*>(view->GetCocoaController()); }
    void SendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        // Sent straight to the widget, so no focus is needed, and handled before the call returns,
        // so a test can check the outcome on its next line.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(Widget(), &event);
    }

private:
    bool mApplication = (EnsureQtApplication(), true);
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
    ParentWidget* parent = new ParentWidget;
    std::unique_ptr<ProbeView> view = std::make_unique<ProbeView>(nullptr);

    // Into the parent widget, as a window's content would hold it.
    void Place()
    {
        // Qt hides a widget when its parent changes, hence the show that follows.
        Widget()->setParent(parent);
        Widget()->show();
    }
};

TEST_F(QtCustomViewHostTest, DrawsTheWholeImageTheViewAsksForWhateverTheDirtyArea)
{
    view->imageWidth = 2000;
    view->imageHeight = 1500;
    // Grabs a patch of 10 by 10. The view must still be told to draw its whole image, 2000 by
    // 1500, and not just the patch.
    Widget()->grab(QRect(3, 4, 10, 10));

    ASSERT_EQ(view->draws.size(), 1u);
    for (const Rect& r : {view->draws[0].first, view->draws[0].second}) {
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.bottom, 1500);
        EXPECT_EQ(r.right, 2000);
    }
}

TEST_F(QtCustomViewHostTest, AGrabShowsTheSquareTheViewPaintsAndNothingElse)
{
    const QImage image = Widget()->grab().toImage();
    ASSERT_EQ(image.size(), QSize(200, 100));
    image.save(QString::fromStdString(TestOutputPath("red-square.png")));

    // The square (10, 20)–(50, 60), one pixel of margin either side of its
    // edges for anti-aliasing.
    const Rect square = view->redSquare;
    int redInside = 0, insidePixels = 0, redOutside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool red = image.pixelColor(x, y) == QColor(255, 0, 0);
            // With left 20, right 60, top 10 and bottom 50 this takes columns 21 to 58 and rows 11
            // to 48, 1444 pixels that must all be red.
            const bool inside = x > square.left && x < square.right - 1 && y > square.top && y < square.bottom - 1;
            // Red is refused left of column 19, right of 60, above row 9 and below 50. The pixels
            // between the two tests may have any colour.
            const bool outside = x < square.left - 1 || x > square.right || y < square.top - 1 || y > square.bottom;
            insidePixels += inside;
            redInside += inside && red;
            redOutside += outside && red;
        }
    }
    EXPECT_EQ(redInside, insidePixels);
    EXPECT_EQ(redOutside, 0);
}

TEST_F(QtCustomViewHostTest, PressesBecomeClicksOfTheirKindCountAndModifiers)
{
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool doubleClick;
        short kind;
        short count;
        short modifierWord;
    };
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, false, 1, 1, 0},
        {Qt::LeftButton, Qt::NoModifier, true, 1, 2, 0},
        {Qt::RightButton, Qt::NoModifier, false, 2, 1, 0},
        {Qt::LeftButton, Qt::MetaModifier, false, 1, 1, 0x1000},
        {Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, false, 1, 1, 0x300},
        {Qt::LeftButton, Qt::AltModifier, false, 1, 1, 0x800},
    };
    for (const Case& c : cases) {
        view->clicks.clear();
        // The position is cut and not rounded: 30.7 must arrive as 30. Modifiers add up: Control
        // and Shift give 0x100 + 0x200 = 0x300.
        SendPress(Widget(), c.button, QPointF(30.7, 12.2), c.modifiers, c.doubleClick);
        ASSERT_EQ(view->clicks.size(), 1u);
        const CustomViewClick& click = view->clicks[0];
        EXPECT_EQ(click.kind, c.kind);
        EXPECT_EQ(click.count, c.count);
        EXPECT_EQ(click.modifiers, c.modifierWord);
        EXPECT_EQ(click.where.h, 30);
        EXPECT_EQ(click.where.v, 12);
    }
    SendPress(Widget(), Qt::MiddleButton);
    // The middle button gives no click: the one counted here is left from the last round of the
    // loop.
    EXPECT_EQ(view->clicks.size(), 1u);
}

void SendHeldMove(QWidget* widget, QPointF where, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A move names no button of its own; the left one appears among the buttons held, which is how
    // Qt reports a drag.
    QMouseEvent move(QEvent::MouseMove, where, widget->mapToGlobal(where), Qt::NoButton, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(widget, &move);
}

void SendRelease(QWidget* widget, Qt::MouseButton button, QPointF where)
{
    QMouseEvent release(QEvent::MouseButtonRelease, where, widget->mapToGlobal(where), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

bool SendWheel(QWidget* widget, QPoint angle)
{
    // Qt gives wheel angles in eighths of a degree, and a notch of 15 degrees is 120.
    QWheelEvent wheel(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
    // Tells whether the widget kept the event; a refused one is Qt's to pass on to the parent.
    return wheel.isAccepted();
}

TEST_F(QtCustomViewHostTest, TheHeldButtonsMovesAndReleaseFollowOnlyAPrimaryPressThatReachedTheView)
{
    Place();
    SendHeldMove(Widget(), QPointF(40, 10));  // pressed elsewhere
    // A right press starts no tracking, so neither the move nor the release after it reaches the
    // view.
    SendPress(Widget(), Qt::RightButton, QPointF(40, 10));
    SendHeldMove(Widget(), QPointF(41, 10));
    SendRelease(Widget(), Qt::RightButton, QPointF(41, 10));
    EXPECT_TRUE(view->tracking.empty());

    SendPress(Widget(), Qt::LeftButton, QPointF(40, 10));
    SendHeldMove(Widget(), QPointF(30.6, 12.2), Qt::ShiftModifier);
    SendRelease(Widget(), Qt::LeftButton, QPointF(20, 12));
    SendHeldMove(Widget(), QPointF(10, 12));  // the release ended it
    // 30.6 and 12.2 are cut to 30 and 12, and 512 is Shift, 0x200. The move after the release has
    // added nothing.
    EXPECT_EQ(view->tracking, (std::vector<std::string>{"drag 12,30 512", "up 12,20"}));

    // A left press that Qt handles is not followed.
    view->tracking.clear();
    Host().SetHandleMouseDown(true);
    SendPress(Widget(), Qt::LeftButton, QPointF(40, 10));
    SendHeldMove(Widget(), QPointF(30, 10));
    SendRelease(Widget(), Qt::LeftButton, QPointF(30, 10));
    EXPECT_TRUE(view->tracking.empty());
}

TEST_F(QtCustomViewHostTest, TheWheelReachesTheViewInWholeNotchesUnlessAScrollerHoldsIt)
{
    Place();
    EXPECT_TRUE(SendWheel(Widget(), QPoint(0, -240)));
    EXPECT_TRUE(SendWheel(Widget(), QPoint(0, 60)));  // half a notch: kept
    // The 60 kept from the event before and these 60 make one notch up, and the 120 across make
    // one sideways; the vertical one is reported first.
    EXPECT_TRUE(SendWheel(Widget(), QPoint(120, 60)));
    EXPECT_EQ(view->tracking, (std::vector<std::string>{"wheel v -2", "wheel v 1", "wheel h 1"}));

    view->tracking.clear();
    QScrollArea scroller;
    // Inside a scroll area the view must refuse the wheel, so that the area can scroll.
    Widget()->setParent(scroller.viewport());
    EXPECT_FALSE(SendWheel(Widget(), QPoint(0, 120)));
    EXPECT_TRUE(view->tracking.empty());
    // Moved back before `scroller` goes out of scope, since it would delete the widget together
    // with its other children.
    Widget()->setParent(parent);
}

TEST_F(QtCustomViewHostTest, HandlingMouseDownsLetsOnlyTheRightClickThrough)
{
    Place();
    Host().SetHandleMouseDown(true);

    SendPress(Widget(), Qt::LeftButton);
    EXPECT_TRUE(view->clicks.empty());
    EXPECT_EQ(parent->presses, 1);  // Qt's own handling: on to the parent

    SendPress(Widget(), Qt::RightButton);
    ASSERT_EQ(view->clicks.size(), 1u);
    EXPECT_EQ(view->clicks[0].kind, 2);
    // Still 1, from the left press: the right one stopped at the view.
    EXPECT_EQ(parent->presses, 1);
}

TEST_F(QtCustomViewHostTest, KeysReachTheViewAndWhatItLeavesGoesOnToQt)
{
    Place();
    SendKey(Qt::Key_Up, Qt::ShiftModifier, QString());
    // Qt's text for this key is the control character 3, yet the view must get the plain letter,
    // with Control told by 0x100.
    SendKey(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    ASSERT_EQ(view->keys.size(), 2u);
    EXPECT_EQ(view->keys[0].code, 30);
    EXPECT_EQ(view->keys[0].modifiers, 0x200);
    EXPECT_EQ(view->keys[1].code, 'c');
    EXPECT_EQ(view->keys[1].modifiers, 0x100);
    EXPECT_TRUE(parent->keys.empty());

    // The view is now asked first and declines, so both keys are kept by the view and by the
    // parent.
    view->handlesKeys = false;
    SendKey(Qt::Key_Up, Qt::NoModifier, QString());
    SendKey(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    ASSERT_EQ(view->keys.size(), 4u);
    EXPECT_EQ(view->keys[3].code, 9);
    EXPECT_EQ(parent->keys, (std::vector<int>{Qt::Key_Up, Qt::Key_Tab}));

    // A key that types no Mac Roman character never reaches the view.
    SendKey(Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("中"));
    EXPECT_EQ(view->keys.size(), 4u);
}

TEST_F(QtCustomViewHostTest, TheCursorIsAskedAgainOnlyOutsideItsAreaOrAfterAChange)
{
    SendMove(Widget(), QPointF(10, 10));
    // The first answer covers x 0 to 100 and y 0 to 50. (90, 40) lies inside it, so the view is
    // not asked again.
    SendMove(Widget(), QPointF(90, 40));
    EXPECT_EQ(view->cursorQuestions, 1);

    view->cursorArea = Rect{50, 0, 100, 200};
    SendMove(Widget(), QPointF(90, 60));  // below the first area, in the second
    EXPECT_EQ(view->cursorQuestions, 2);
    SendMove(Widget(), QPointF(90, 70));
    EXPECT_EQ(view->cursorQuestions, 2);
    // The pointer does not move, so just the dropped area can account for the third question.
    view->CursorChanged();
    SendMove(Widget(), QPointF(90, 70));
    EXPECT_EQ(view->cursorQuestions, 3);

    // The area belongs to one view: another view asks its own.
    ProbeView other(nullptr);
    SendMove(WidgetOf(other), QPointF(90, 70));
    EXPECT_EQ(other.cursorQuestions, 1);
}

TEST_F(QtCustomViewHostTest, ToolTipsComeFromTheViewsHelpOncePerArea)
{
    Place();
    // QToolTip::text answers for a tip that is on the screen, so the window has to be shown.
    parent->show();
    const auto showHelp = [&](QPoint where) {
        QHelpEvent event(QEvent::ToolTip, where, Widget()->mapToGlobal(where));
        QCoreApplication::sendEvent(Widget(), &event);
    };
    showHelp(QPoint(10, 10));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Solde"));
    // Still inside the help area, which ends at y 50, so the view is not asked; y 70 below lies
    // outside it.
    showHelp(QPoint(80, 30));
    EXPECT_EQ(view->helpQuestions, 1);
    showHelp(QPoint(80, 70));
    EXPECT_EQ(view->helpQuestions, 2);
    // The tip belongs to the whole application and would otherwise still be up for the next test.
    QToolTip::hideText();
}

TEST_F(QtCustomViewHostTest, TheWidgetTakesTheFocusOnlyWhenTheViewAcceptsIt)
{
    Place();
    EXPECT_EQ(Widget()->focusPolicy(), Qt::NoFocus);

    view->acceptsFocus = true;
    // The view's answer is asked for again when the pointer enters; changing the flag does not
    // alter the widget's policy by itself.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(Widget(), &enter);
    EXPECT_TRUE(Widget()->focusPolicy() & Qt::TabFocus);
    parent->show();
    Widget()->setFocus();
    EXPECT_TRUE(view->HasFocus());
}

// As a strip holds an image button beside the field the button acts on: a
// click on the button leaves the field its focus, a click on the view
// itself takes it.
TEST_F(QtCustomViewHostTest, AClickOnAControlInsideTheViewLeavesTheFocusWhereItWas)
{
    view->acceptsFocus = true;
    Place();
    auto* field = new QLineEdit(parent);
    field->setGeometry(0, 150, 100, 22);
    field->show();
    auto* button = new QPushButton(Widget());
    // The button refuses focus by click, and Qt then looks among its parents for a widget that
    // takes it. The view around it would be the first to do so, which must not happen.
    button->setFocusPolicy(Qt::TabFocus);
    button->setGeometry(150, 10, 30, 30);
    button->show();
    parent->show();
    QApplication::setActiveWindow(parent);
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent));
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(field->hasFocus());

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(view->clicks.empty());

    // (20, 20) lies clear of the button, which starts at x 150, so this click is the view's own.
    QTest::mouseClick(Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_TRUE(Widget()->hasFocus());
    EXPECT_EQ(view->clicks.size(), 1u);
}

}  // namespace
