// The application's own dialog descriptions on Qt widgets, clicked as a user
// would: the moving buttons of the print-columns dialog answer with their
// numbers, and the card fields of the payment-mode dialog take the focus
// though a frame item lies over them.

#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogHost.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/dialogs/QtDialogItems.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Each test builds one dialog by its description number, shows it in an active window, and looks
// items up by number through the Qt controller. Clicks either go straight to a widget or to
// whatever childAt finds at a point. Pass runs the modal session around a click and gives back the
// item number that ended it.
class DescribedDialogClickTest : public ::testing::Test {
    // Declared first so that it is destroyed last: the dialog's widgets must be gone before the
    // application is.
    ScopedQtApplication mApplication;

protected:
    DescribedDialogClickTest()
    {
        ORVInstallDialogDescriptions();
        mPreviousFactory = CPSetDialogHostFactory(&mFactory);
    }
    ~DescribedDialogClickTest() override
    {
        // The dialog goes first, then the widgets its release left for later deletion, while the
        // application still lives. The previous factory is put back before mFactory is destroyed,
        // so the global pointer never dangles.
        dialog.reset();
        DeleteReleasedWidgets();
        CPSetDialogHostFactory(mPreviousFactory);
    }

    void Build(short id)
    {
        dialog = std::make_unique<CPDialog>(id, nullptr, nullptr, 0, 0, 0, 0, 12);
        Controller().Show();
        QApplication::setActiveWindow(Controller().Window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Controller().Window()));
    }
    // Needs a dialog from Build, since the pointer is null before it. The downcast holds because
    // the installed factory is the Qt one.
    CocoaDialogController& Controller() const
    {
        return static_cast<CocoaDialogController&>(*dialog->GetCocoaDialogController());
    }
    // Gives null when the item is of another class, so callers assert on the result before using
    // it.
    template <class Item>
    Item* ItemObject(int n) const
    {
        return dynamic_cast<Item*>(Controller().GetDialogItemAtIndex(n));
    }
    // Runs one pass in which `during` acts once the loop turns; the item
    // that ended it.
    int Pass(std::function<void()> during)
    {
        // A zero timer fires only once the event loop turns, so the click lands inside
        // RunModalSession although it is scheduled before it.
        QTimer::singleShot(0, Controller().Window(), std::move(during));
        // A click that ends nothing would block the run forever. After five seconds the guard
        // records a failure and ends the session with -99, which no test expects as an item
        // number.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the pass did not end";
            Controller().DidReceiveQuit(-99);
        });
        guard.start(5000);
        return Controller().RunModalSession();
    }

    std::unique_ptr<CPDialog> dialog;

private:
    QtDialogHostFactory mFactory;
    CPDialogHostFactory* mPreviousFactory;
};

}  // namespace

TEST_F(DescribedDialogClickTest, ThePrintColumnsMovingButtonsAnswerWithTheirNumbers)
{
    Build(962);
    // One dialog serves all five passes, so an answer must not keep the next session from running:
    // the click on 5 returns 5, then 6 is clicked in a new pass.
    for (int n : {5, 6, 7, 8, 13}) {
        auto* item = ItemObject<CocoaDialogButton>(n);
        ASSERT_NE(item, nullptr) << n;
        QPushButton* button = item->Button();
        ASSERT_TRUE(button->isVisible()) << n;
        EXPECT_EQ(Pass([button] { QTest::mouseClick(button, Qt::LeftButton); }), n);
    }
}

TEST_F(DescribedDialogClickTest, ACardFieldUnderThePaymentModesFrameTakesTheFocusWhenClicked)
{
    Build(1211);
    auto* tabs = ItemObject<CocoaDialogTabView>(5);
    ASSERT_NE(tabs, nullptr);
    // Pages count from 0, so this is the second tab. Its fields are not visible until the page is
    // current.
    tabs->TabView()->setCurrentIndex(1);
    auto* field = ItemObject<CocoaDialogEditField>(29);
    ASSERT_NE(field, nullptr);
    QLineEdit* edit = field->TextField();
    ASSERT_TRUE(edit->isVisible());
    QWidget* window = Controller().Window();
    // QTest delivers a click straight to the widget it is given, whatever lies above it. The hit
    // test is therefore done by hand with childAt, which would give the covering widget if one
    // took the mouse.
    const QPoint point = edit->mapTo(window, edit->rect().center());
    QWidget* target = window->childAt(point);
    ASSERT_EQ(target, edit);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(DescribedDialogClickTest, TheInvoicesExemptionReferenceLiesOnItsPageAndTakesTheFocus)
{
    Build(1504);
    auto* tabs = ItemObject<CocoaDialogTabView>(15);
    ASSERT_NE(tabs, nullptr);
    // Index 2 is the third page, the one that must hold items 58 and 59.
    tabs->TabView()->setCurrentIndex(2);
    auto* label = ItemObject<CocoaDialogItem>(58);
    auto* field = ItemObject<CocoaDialogEditField>(59);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(field, nullptr);
    QLineEdit* edit = field->TextField();
    ASSERT_TRUE(edit->isVisible());
    ASSERT_TRUE(label->View()->isVisible());
    // Whole on the page, not cut by its edges.
    for (QWidget* widget : {label->View(), static_cast<QWidget*>(edit)})
        EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << widget->metaObject()->className();
    QWidget* window = Controller().Window();
    const QPoint point = edit->mapTo(window, edit->rect().center());
    QWidget* target = window->childAt(point);
    ASSERT_EQ(target, edit);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(DescribedDialogClickTest, TheContactChoicesSearchControlsAreNotCoveredByItsList)
{
    Build(1509);
    QWidget* window = Controller().Window();
    for (int n : {3, 4, 5}) {
        auto* item = ItemObject<CocoaDialogItem>(n);
        ASSERT_NE(item, nullptr) << n;
        QWidget* view = item->View();
        ASSERT_TRUE(view->isVisible()) << n;
        QWidget* target = window->childAt(view->mapTo(window, view->rect().center()));
        // An item's view may hold the real control as a child, so a hit on a descendant counts as
        // well as one on the view itself.
        EXPECT_TRUE(target == view || view->isAncestorOf(target)) << n;
    }
    auto* field = ItemObject<CocoaDialogEditField>(4);
    ASSERT_NE(field, nullptr);
    // The loop above has already shown that nothing covers the centre of item 4, so a direct click
    // is enough here.
    QTest::mouseClick(field->TextField(), Qt::LeftButton);
    EXPECT_TRUE(field->TextField()->hasFocus());
    QPushButton* search = ItemObject<CocoaDialogButton>(5)->Button();
    EXPECT_EQ(Pass([search] { QTest::mouseClick(search, Qt::LeftButton); }), 5);
}
