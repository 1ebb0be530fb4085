#include "platform/qt/forms/QtFormViewPlatform.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/platform/qt/host/QtFormTestSupport.h"

#include "framework/core/CPString.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/forms/CPFormView.h"
#include "framework/ui/CPView.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Two number fields, the lower one made first, and the OK button.
class TwoFields : public CPFormView {
public:
    TwoFields(CPWindow* window, CPPane* parentPane, unsigned int paneID, long left, long top, long width, long height,
              long resizing, CPFormView* parentForm)
        : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm)
    {
        lower = new CPFormViewLongField(this, this, 2, 11, 15, 60, 100, 22, 0);
        upper = new CPFormViewLongField(this, this, 1, 10, 15, 20, 100, 22, 0);
        ok = new CPFormViewButton(this, this, nullptr, kCPFormOKCommand, kCPPushButton, CPString("OK"), 1, 15, 100, 100,
                                  24, 0);
    }

    CPFormViewLongField* upper;
    CPFormViewLongField* lower;
    CPFormViewButton* ok;
};

// A view that paints its top-left 10 x 10 square black.
class BlackSquare : public CPView {
public:
    using CPView::CPView;
    void DrawContents(CPGraphicEnv* env, Rect, Rect) override
    {
        env->SetForeColor(kCPBlackColor);
        env->PaintRect(Rect{0, 0, 10, 10});
    }
};

class QtFormDialogTest : public QtFormHostsTest {
protected:
    QtFormDialogTest() { EnsureQtApplication(); }
};

}  // namespace

TEST_F(QtFormDialogTest, PanelFitsItsFormTabsByPositionAndEnablesOkAfterAChange)
{
    auto* dialog = new CPFormViewDialog_T<TwoFields>(supervisor, CPString("Essai"), nullptr);
    TwoFields& form = *dialog->GetForm();
    CPWindow* window = dialog->GetWindow();
    auto* host = dynamic_cast<QtWindowHost*>(window->GetCocoaController());
    ASSERT_TRUE(host);
    EXPECT_EQ(host->Kind(), 3);

    // The items end at right 115 and bottom 124: the form takes them with
    // its margins, the window the form's size and 20 more in height.
    Rect position;
    form.GetPosition(&position);
    EXPECT_EQ(position.right - position.left, 130);
    EXPECT_EQ(position.bottom - position.top, 139);
    Rect frame;
    window->GetPosition(&frame);
    EXPECT_EQ(frame.right - frame.left, 130);
    EXPECT_EQ(frame.bottom - frame.top, 159);

    // Active before the edition begins: the modal run it asks for starts on
    // a later pass of the event loop, which the test never gives it.
    QWidget* top = host->Widget();
    top->show();
    QApplication::setActiveWindow(top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    dialog->BeginEdition();
    QWidget* upper = WidgetOf(*form.upper);
    QWidget* lower = WidgetOf(*form.lower);
    QWidget* ok = WidgetOf(*form.ok);
    EXPECT_FALSE(ok->isEnabled());

    upper->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(upper->hasFocus());
    QTest::keyClick(upper, Qt::Key_Tab);
    EXPECT_TRUE(lower->hasFocus());
    EXPECT_FALSE(ok->isEnabled());

    QTest::keyClicks(lower, "7");  // over the text Tab selected
    EXPECT_EQ(form.lower->GetText(), "7");
    EXPECT_TRUE(ok->isEnabled());

    EXPECT_TRUE(form.ok->Push());  // the dialog ends with its window
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
}

TEST_F(QtFormDialogTest, KeyOrderReadsRowsTopToBottomThenLeftToRight)
{
    QWidget content;
    content.resize(400, 200);
    auto place = [&content](int x, int y, int height) {
        auto* widget = new QWidget(&content);
        widget->setFocusPolicy(Qt::StrongFocus);
        widget->setGeometry(x, y, 80, height);
        return widget;
    };
    // Made in an order that is none of the expected one: a button a pixel
    // above the text field beside it stays on the text field's row.
    QWidget* secondRowRight = place(200, 60, 22);
    QWidget* firstRowButton = place(200, 16, 24);
    QWidget* firstRowField = place(15, 17, 22);
    QWidget* secondRowLeft = place(15, 58, 22);
    auto* label = new QWidget(&content);  // takes no focus
    label->setGeometry(100, 0, 50, 20);
    EXPECT_EQ(QtKeyViewOrder(content),
              (std::vector<QWidget*>{firstRowField, firstRowButton, secondRowLeft, secondRowRight}));
}

TEST_F(QtFormDialogTest, AZoomedFormShowsItsItemsLargerAndBackAgain)
{
    auto* dialog = new CPFormViewDialog_T<TwoFields>(supervisor, CPString("Essai"), nullptr);
    TwoFields& form = *dialog->GetForm();
    QWidget* field = WidgetOf(*form.upper);
    const QRect before = field->geometry();
    const double pointSize = field->font().pointSizeF();
    ASSERT_GT(pointSize, 0);

    form.SetScale(200);
    EXPECT_EQ(field->geometry(), QRect(before.topLeft() * 2, before.size() * 2));
    EXPECT_DOUBLE_EQ(field->font().pointSizeF(), 2 * pointSize);
    form.SetScale(100);
    EXPECT_EQ(field->geometry(), before);
    EXPECT_DOUBLE_EQ(field->font().pointSizeF(), pointSize);

    dialog->BeginEdition();
    EXPECT_TRUE(dialog->DoCommand(kCPFormCancelCommand));
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
}

TEST_F(QtFormDialogTest, AScaledViewDrawsItsOwnCoordinatesLarger)
{
    QtTestWindow window;
    BlackSquare square(&window, nullptr, 1, 0, 0, 40, 40, 0);
    QWidget* widget = WidgetOf(square);
    auto blackAt = [](const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); };
    QImage shown = widget->grab().toImage();
    ASSERT_TRUE(blackAt(shown, 5, 5));
    EXPECT_FALSE(blackAt(shown, 15, 15));

    forms.ScaleView(square, 2.0);
    shown = widget->grab().toImage();
    EXPECT_TRUE(blackAt(shown, 15, 15));
    EXPECT_FALSE(blackAt(shown, 25, 25));
    EXPECT_EQ(widget->size(), QSize(40, 40));  // its frame stays
}
