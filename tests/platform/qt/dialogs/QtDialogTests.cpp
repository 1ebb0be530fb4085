// Description-driven dialogs on Qt widgets: the controller's geometry,
// modal passes, reports and key rules, and the item objects.

#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/dialogs/QtDialogItems.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/framework/dialogs/DialogTestSupport.h"

#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "system/RunLoop.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Checks Qt-backed dialogs by building small ones from in-memory descriptions and driving the real
// widgets with synthetic keys, clicks, timers and application events. The base fixture installs
// its own host factory, description provider and log sink, then Build creates the dialog and
// ItemObject or Wrap reach its items by number. A second fixture builds one larger dialog that the
// tests of passes and keys share. In those tests an action is queued first and the modal pass
// started after it, so the action runs inside the pass, and the returned item number tells what
// ended it. Teardown undoes all this in a fixed order: wrappers, dialog, widgets, then the hooks.
constexpr int kHostTestDialog = 7001;

// A wrapper whose key filter and drawing the tests watch.
class TestWrapper : public CPDialogItem {
public:
    using CPDialogItem::CPDialogItem;
    // Notes the key before deciding, so refused keys show up in asked too. With no accept function
    // set, every key passes.
    bool CharFilter(short, unsigned char* key) override
    {
        asked.push_back(*key);
        return accept ? accept(*key) : true;
    }
    void UserValueChanged(int value) override { values.push_back(value); }
    // Fills the whole rectangle it is given, so a grab of the window or of the view has pixels to
    // find where the item lies.
    void Draw(CPGraphicEnv* env, Rect rect) override
    {
        drawn.push_back(rect);
        env->PaintRect(rect);
    }

    // Empty until a test sets it, and may be replaced between key presses to change the rule
    // halfway through.
    std::function<bool(unsigned char)> accept;
    std::vector<unsigned char> asked;
    std::vector<int> values;
    std::vector<Rect> drawn;
};

// Takes an unsigned char because std::isdigit is undefined for negative values, which accented
// bytes would give as a plain char.
bool DigitsOnly(unsigned char key)
{
    return std::isdigit(key) != 0;
}

// Owns the hooks, the dialog and the wrappers for one test. The hooks are shared by the whole
// process, so the fixture must put back what it replaced or a later test would reach destroyed
// members.
class QtDialogTest : public ::testing::Test {
protected:
    QtDialogTest()
    {
        // Qt needs its application object before any widget exists, so this comes ahead of the
        // hooks and of Build.
        EnsureQtApplication();
        // Each setter hands back the hook it replaces; the destructor reinstalls these in reverse
        // order.
        mPreviousFactory = CPSetDialogHostFactory(&mFactory);
        mPreviousProvider = CPSetDialogDescriptionProvider(&descriptions);
        // The sink captures this, so it must be uninstalled before the log vector goes away.
        mPreviousSink = CPSetDialogLogSink([this](const std::string& line) { log.push_back(line); });
    }
    ~QtDialogTest() override
    {
        // Wrappers hold a pointer to the dialog and go first. The dialog is reset by hand because
        // mFactory is declared after it, and member destruction alone would take the factory away
        // before the dialog.
        wrappers.clear();
        dialog.reset();
        // Runs while the sink, provider and factory are still installed, so the widgets' teardown
        // sees the same hooks as their creation.
        DeleteReleasedWidgets();
        CPSetDialogLogSink(mPreviousSink);
        CPSetDialogDescriptionProvider(mPreviousProvider);
        CPSetDialogHostFactory(mPreviousFactory);
    }

    // The description has to be registered before the dialog is constructed, because the
    // constructor gets just the number to look it up by. The parameter is a copy when a test
    // passes its own variable, so the test can go on reading it afterwards.
    void Build(CPDialogDescription description)
    {
        descriptions.Add(kHostTestDialog, std::move(description));
        dialog = std::make_unique<CPDialog>(kHostTestDialog, nullptr, nullptr, 0, 0, 0, 0, 12);
    }

    CocoaDialogController& Controller() const
    {
        // The cast is unchecked and relies on mFactory having made the controller. It also
        // dereferences dialog, so Build must have run and the dialog must not have been reset.
        return static_cast<CocoaDialogController&>(*dialog->GetCocoaDialogController());
    }
    QDialog* Window() const { return Controller().Window(); }
    // Throws instead of asserting because it returns a reference, and gtest's fatal assertions
    // need a void function. The cast gives null both for a missing item and for one of another
    // kind, so a wrong number and a wrong type fail alike.
    template <class Item>
    Item& ItemObject(int n) const
    {
        auto* item = dynamic_cast<Item*>(Controller().GetDialogItemAtIndex(n));
        if (!item)
            throw std::runtime_error("no item object " + std::to_string(n) + " of that kind");
        return *item;
    }
    // The vector holds pointers, so a returned reference stays good when later calls make the
    // vector grow. It ends with wrappers.clear().
    TestWrapper& Wrap(short n)
    {
        wrappers.push_back(std::make_unique<TestWrapper>(dialog.get(), n));
        return *wrappers.back();
    }

    // Shows the window and gives it the keyboard.
    void ShowActive()
    {
        Controller().Show();
        QApplication::setActiveWindow(Window());
        // Activation arrives through the event loop, and focus checks made before it would fail.
        // The fatal assertion leaves this helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    }

    // Runs one pass in which `during` acts once the loop turns.
    int Pass(std::function<void()> during)
    {
        // A zero timer fires when events are next processed, which is inside RunModalSession
        // below. Using the window as context drops the action if the window is deleted first.
        QTimer::singleShot(0, Window(), std::move(during));
        // A pass that nothing ends fails the test instead of waiting.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the pass did not end";
            // No item has the number -99, so the caller's comparison fails as well, besides the
            // failure added here.
            Controller().DidReceiveQuit(-99);
        });
        // The guard is a local object, so returning from the pass destroys it and its timeout
        // cannot strike a later pass.
        guard.start(5000);
        return Controller().RunModalSession();
    }

    CPDialogDescriptionTable descriptions;
    std::unique_ptr<CPDialog> dialog;
    std::vector<std::unique_ptr<TestWrapper>> wrappers;
    std::vector<std::string> log;

private:
    QtDialogHostFactory mFactory;
    CPDialogHostFactory* mPreviousFactory;
    CPDialogDescriptionProvider* mPreviousProvider;
    CPDialogLogSink mPreviousSink;
};

// Geometry -------------------------------------------------------------------

TEST_F(QtDialogTest, ControlsTakeTheirOwnHeightsWhateverTheDescriptionSays)
{
    CPDialogDescription d;
    d.count = 9;
    d.width = 500;
    d.height = 400;
    // The described heights are deliberately off: the edit field asks for 40 and the password
    // field for 10, yet both must come out 22 high.
    d.items = {
        Item(1, kItemTypeDefaultButton, 10, 10, 80, 20, "OK"), Item(2, kItemTypeEditText, 10, 50, 100, 40),
        Item(3, kItemTypePasswordText, 10, 100, 100, 10),      Item(4, kItemTypePopUpItem, 10, 150, 100, 40),
        Item(5, kItemTypeComboItem, 10, 200, 100, 15),         Item(6, kItemTypeStaticText, 10, 250, 100, 30, "Texte"),
        Item(7, kItemTypeCheckBox, 10, 300, 100, 17, "Case"),  Item(8, kItemTypeUserItem, 200, 10, 50, 60)};
    Build(d);

    struct Case {
        int item;
        // Rect lists top, left, bottom, right, whereas Item takes left, top, width, height. Item
        // 8, at 200, 10 and sized 50 by 60, is therefore expected as 10, 200, 70, 250.
        Rect expected;
    };
    const Case cases[] = {
        {1, Rect{10, 10, 42, 90}},     // 32 high
        {2, Rect{50, 10, 72, 110}},    // 22
        {3, Rect{100, 10, 122, 110}},  // 22
        {4, Rect{150, 10, 176, 110}},  // 26
        {5, Rect{198, 10, 226, 110}},  // 2 higher, 28
        {6, Rect{251, 10, 280, 110}},  // 1 lower, same bottom
        {7, Rect{300, 10, 317, 110}},  // as described
        {8, Rect{10, 200, 70, 250}},
    };
    for (const Case& c : cases) {
        auto& item = ItemObject<CocoaDialogItem>(c.item);
        const Rect r = item.GetRect();
        EXPECT_EQ(r.top, c.expected.top) << "item " << c.item;
        EXPECT_EQ(r.left, c.expected.left) << "item " << c.item;
        EXPECT_EQ(r.bottom, c.expected.bottom) << "item " << c.item;
        EXPECT_EQ(r.right, c.expected.right) << "item " << c.item;
        // Compares the real widget with the reported rectangle. Item 5 runs from 198 to 226, so
        // its widget must sit at 10, 198 and measure 100 by 28.
        const QRect g = item.View()->geometry();
        EXPECT_EQ(g, QRect(c.expected.left, c.expected.top, c.expected.right - c.expected.left,
                           c.expected.bottom - c.expected.top))
            << "item " << c.item;
    }
}

TEST_F(QtDialogTest, AnItemsViewIsTheViewOverItsWidget)
{
    CPDialogDescription d;
    d.count = 4;
    d.width = 300;
    d.height = 200;
    d.items = {Item(1, kItemTypeButton, 10, 10, 80, 20, "Un"), Item(2, kItemTypeTabView, 10, 50, 200, 100),
               Item(3, kItemTypeTabItemBegin, 0, 0, 0, 0, "Page"), Item(4, kItemTypeTabItemEnd, 0, 0, 0, 0)};
    // The marker's tab field names the tab view its page belongs to, here item 2.
    d.items[3].tab = 2;
    Build(d);

    auto* view = dynamic_cast<QtHostView*>(dialog->GetCocoaDialogItemView(1));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Widget(), ItemObject<CocoaDialogItem>(1).View());
    // Top 20, left 30, bottom 52, right 130: the host view must report x 30 and width 100, and the
    // widget must be 100 by 32 at 30, 20.
    dialog->SetItemRect(1, Rect{20, 30, 52, 130});
    EXPECT_EQ(view->Frame().x, 30);
    EXPECT_EQ(view->Frame().width, 100);
    EXPECT_EQ(view->Widget()->geometry(), QRect(30, 20, 100, 32));
    dialog->HideItem(1);
    EXPECT_TRUE(view->IsHidden());
    EXPECT_TRUE(view->Widget()->isHidden());

    EXPECT_NE(dialog->GetCocoaDialogItemView(2), nullptr);
    // The page has an item object although it has no view of its own, so callers must check the
    // view for null separately.
    ASSERT_NE(dialog->GetCocoaDialogItem(4), nullptr);
    EXPECT_EQ(dialog->GetCocoaDialogItemView(4), nullptr);  // a tab item
}

TEST_F(QtDialogTest, LabelsCutOffByTheFontWidenWithinTheDialogAndShortOfTheirNeighbours)
{
    // 0x8E is é in Mac Roman. A hex escape swallows any hex digits that follow it, which is why
    // the title of item 4 is split into two literals ahead of its f.
    const std::string longText = "V\x8Erifier la pr\x8Esence de nouvelles versions tous les";
    CPDialogDescription d;
    d.count = 8;
    d.width = 500;
    d.height = 300;
    d.items = {Item(1, kItemTypeStaticText, 10, 10, 60, 16, longText),
               Item(2, kItemTypeCheckBox, 10, 40, 60, 18, longText),
               Item(3, kItemTypeRadioButton, 10, 70, 60, 18, longText),
               Item(4, kItemTypeButton, 10, 100, 30, 20, "Par d\x8E" "faut"),
               Item(5, kItemTypeStaticText, 10, 140, 60, 40, longText),  // two lines: it wraps
               Item(6, kItemTypeStaticText, 10, 200, 60, 16, longText),
               Item(7, kItemTypeEditText, 150, 198, 80, 20),
               Item(8, kItemTypeStaticText, 440, 240, 30, 16, longText)};
    Build(d);
    dialog->Show();

    const auto width = [this](int n) { return ItemObject<CocoaDialogItem>(n).View()->width(); };
    // A button's size hint counts its frame or its indicator as well as the text; a label is
    // measured by its text alone. The unchecked cast expects any item that is not a button to be a
    // static text.
    const auto wholeWidth = [this](int n) {
        QWidget* view = ItemObject<CocoaDialogItem>(n).View();
        if (auto* button = qobject_cast<QAbstractButton*>(view))
            return button->sizeHint().width();
        auto* label = static_cast<QLabel*>(view);
        return label->fontMetrics().horizontalAdvance(label->text());
    };
    for (int n : {1, 2, 3, 4}) {
        SCOPED_TRACE(n);
        // Checks the premise first: with a font so narrow that the text fitted as described, the
        // next check would prove nothing about widening.
        EXPECT_GT(wholeWidth(n), n == 4 ? 30 : 60);  // cut off as described
        EXPECT_GE(width(n), wholeWidth(n));
    }
    // Item 6 starts at 10 and the field beside it at 150, which leaves 140. Item 8 starts at 440
    // in a window 500 wide with a margin of 5, which leaves 55.
    struct Bound {
        int item;
        int width;
    } const bounds[] = {
        {5, 60},                 // wraps on its two lines
        {6, 150 - 10},           // up to the field on its line
        {8, 500 - 5 - 440},      // up to the window's margin
    };
    for (const Bound& b : bounds)
        EXPECT_EQ(width(b.item), b.width) << "item " << b.item;
    // The labels stayed within the window as described.
    EXPECT_EQ(Window()->width(), 500);
}

TEST_F(QtDialogTest, TheContentViewSitsAtTheOriginWithTheWindowsSize)
{
    CPDialogDescription d;
    d.title = "Demander";
    d.count = 1;
    d.width = 435;
    d.height = 157;
    d.items = {Item(1, kItemTypeDefaultButton, 10, 10, 600, 300, "OK")};  // AutoResizeDialog would grow it
    Build(d);
    EXPECT_EQ(Window()->size(), QSize(435, 157));
    EXPECT_EQ(Window()->windowTitle(), QString("Demander"));
    EXPECT_TRUE(Window()->isHidden());

    Controller().SetWindowSize(400, 113);
    // SetWindowSize takes width then height, so 400 by 113 comes back as right 400 and bottom 113.
    const Rect frame = Controller().Frame();
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.bottom, 113);
    EXPECT_EQ(frame.right, 400);
}

TEST_F(QtDialogTest, PagesAndBoxesHoldTheirItems)
{
    CPDialogDescription d;
    d.count = 9;
    d.width = 400;
    d.height = 300;
    auto begin = Item(0, kItemTypeTabItemBegin, 0, 0, 0, 0, "Général");
    begin.tab = 1;
    // The offsets are added to the items on the page: the check box described at 30, 60 lands at
    // 20, 20.
    begin.hOffset = -10;
    begin.vOffset = -40;
    // The page takes its number from the end marker, not from the begin marker: the tab's data and
    // the item lookup below both use 3.
    auto end = Item(3, kItemTypeTabItemEnd, 0, 0, 0, 0, "Général");
    end.tab = 1;
    // The order matters: an item belongs to a page or a box by standing between its begin and end
    // markers, not through a field of its own.
    d.items = {Item(1, kItemTypeTabView, 10, 10, 300, 200),
               begin,
               Item(2, kItemTypeCheckBox, 30, 60, 100, 20, "Sur la page"),
               end,
               Item(4, kItemTypeBoxItem, 10, 220, 300, 70),
               Item(5, kItemTypeBoxItemBegin, 0, 0, 0, 0),
               Item(6, kItemTypeStaticText, 5, 5, 100, 20, "Dans la boîte"),
               Item(7, kItemTypeBoxItemEnd, 0, 0, 0, 0)};
    Build(d);

    QTabWidget* tabs = ItemObject<CocoaDialogTabView>(1).TabView();
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QString::fromUtf8("Général"));
    EXPECT_EQ(tabs->tabBar()->tabData(0).toInt(), 3);
    QWidget* page = ItemObject<CocoaDialogTabItem>(3).Page();
    EXPECT_EQ(tabs->widget(0), page);
    QWidget* onPage = ItemObject<CocoaDialogCheckBox>(2).View();
    EXPECT_EQ(onPage->parentWidget(), page);
    EXPECT_EQ(onPage->pos(), QPoint(20, 20));  // moved by the page's offsets

    QGroupBox* box = ItemObject<CocoaDialogBox>(4).Box();
    QWidget* inBox = ItemObject<CocoaDialogStaticText>(6).View();
    ASSERT_NE(inBox->parentWidget(), nullptr);
    // The box holds its items through a widget in between that fills its contents rectangle, so
    // the label's grandparent is the box, not its parent.
    EXPECT_EQ(inBox->parentWidget()->parentWidget(), box);
    EXPECT_EQ(inBox->parentWidget()->geometry(), box->contentsRect());
    EXPECT_EQ(ItemObject<CocoaDialogTabItem>(3).GetRect().bottom, 0);
}

// Every control shows inside its scaled rectangle, and nothing outside them.
TEST_F(QtDialogTest, AGrabShowsEachControlInsideItsScaledRectangle)
{
    CPDialogDescription d;
    d.count = 6;
    d.width = 420;
    d.height = 240;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    // The heights are chosen so that the scaled rectangles just hold the controls' own heights.
    // The button spans 10 to 37, which times 1.2 gives 12 to 44, or 32; the field gets 12 to 34,
    // or 22; the pop-up 60 to 86, or 26.
    d.items = {Item(1, kItemTypeDefaultButton, 20, 10, 90, 27, "OK"),
               Item(2, kItemTypeCheckBox, 20, 50, 150, 20, "Exporter le nom"),
               Item(3, kItemTypeStaticText, 20, 80, 150, 20, "Rubriques :"),
               Item(4, kItemTypeEditText, 200, 10, 150, 19),
               Item(5, kItemTypePopUpItem, 200, 50, 150, 22),
               Item(6, kItemTypeUserItem, 200, 100, 100, 50)};
    Build(d);
    // A user item is drawn by its wrapper; without one its region would stay blank and the check
    // for visible content would fail.
    Wrap(6);
    ItemObject<CocoaDialogEditField>(4).SetText("12,50");
    ItemObject<CocoaDialogPopUp>(5).PopUpButton()->addItem("Janvier");

    const QImage image = Window()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // Kept for looking at by eye; whether saving works does not decide the test.
    image.save(QString::fromStdString(TestOutputPath("dialog.png")));

    std::vector<QRect> regions;
    for (const CPDialogItemDescription& item : d.items) {
        // A QRect made from two points includes both, hence the minus 1. Item 1 covers x 22 to 120
        // and y 12 to 43. The truncation to int is part of the expected scaling.
        const QRect scaled(QPoint(int(item.left * 1.1f), int(item.top * 1.2f)),
                           QPoint(int((item.left + item.width) * 1.1f) - 1, int((item.top + item.height) * 1.2f) - 1));
        const QRect placed = ItemObject<CocoaDialogItem>(item.index).View()->geometry();
        EXPECT_TRUE(scaled.contains(placed)) << "item " << item.index;
        regions.push_back(scaled);
    }

    // The grab is in device pixels and the rectangles in logical ones, so coordinates are
    // multiplied by the ratio to read pixels and divided by it to test regions.
    const double ratio = image.devicePixelRatio();
    // The scaled rectangles end by x 385 and y 180, so the bottom right corner shows bare window
    // and can serve as the background colour.
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    auto showsSomething = [&](const QRect& r) {
        for (int y = int(r.top() * ratio); y <= int(r.bottom() * ratio); ++y)
            for (int x = int(r.left() * ratio); x <= int(r.right() * ratio); ++x)
                if (image.pixel(x, y) != background)
                    return true;
        return false;
    };
    for (std::size_t i = 0; i < regions.size(); ++i)
        EXPECT_TRUE(showsSomething(regions[i])) << "item " << i + 1;
    int stray = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // At a ratio of 2, device pixels 44 and 45 both map to logical 22, so each pixel is
            // judged by the logical point it belongs to.
            const QPoint p(int(x / ratio), int(y / ratio));
            const bool inside =
                std::any_of(regions.begin(), regions.end(), [&](const QRect& r) { return r.contains(p); });
            if (!inside && image.pixel(x, y) != background)
                ++stray;
        }
    }
    EXPECT_EQ(stray, 0);
}

TEST_F(QtDialogTest, AUserItemLyingOverFieldsLeavesThemTheirClicks)
{
    CPDialogDescription d;
    d.count = 3;
    d.width = 300;
    d.height = 200;
    // The user item spans 10, 10 to 260, 130 and so covers both fields completely.
    d.items = {Item(1, kItemTypeEditText, 20, 20, 150, 20), Item(2, kItemTypeEditText, 20, 60, 150, 20),
               Item(3, kItemTypeUserItem, 10, 10, 250, 120)};
    Build(d);
    ShowActive();
    QLineEdit* second = ItemObject<CocoaDialogEditField>(2).TextField();
    const QPoint inWindow = second->mapTo(Window(), second->rect().center());
    // Lets Qt pick the widget under the point. Sending the click straight to the field would
    // succeed even if the user item were in the way.
    QWidget* target = Window()->childAt(inWindow);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target, second);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(Window(), inWindow));
    EXPECT_TRUE(second->hasFocus());
}

// Passes ---------------------------------------------------------------------

class QtDialogPassTest : public QtDialogTest {
protected:
    // 1 default button, 2 cancel button, 3 plain button, 4 and 5 edit
    // fields, 6 check box, 7 radio button, 8 pop-up, 9 combo box, 10 user
    // item, 11 password field, 12 tab view with page 13.
    QtDialogPassTest()
    {
        CPDialogDescription d;
        d.count = 13;
        d.width = 500;
        d.height = 400;
        auto begin = Item(0, kItemTypeTabItemBegin, 0, 0, 0, 0, "Un");
        begin.tab = 12;
        auto end = Item(13, kItemTypeTabItemEnd, 0, 0, 0, 0, "Un");
        end.tab = 12;
        // Page numbers come from the end markers, so the second page is item 14.
        auto end2 = Item(14, kItemTypeTabItemEnd, 0, 0, 0, 0, "Deux");
        end2.tab = 12;
        // The copy keeps tab 12 and the other fields, so both pages belong to the same tab view
        // and differ in title.
        auto begin2 = begin;
        begin2.title = "Deux";
        d.items = {Item(1, kItemTypeDefaultButton, 10, 10, 80, 20, "OK"),
                   Item(2, kItemTypeCancelButton, 100, 10, 80, 20, "Annuler"),
                   Item(3, kItemTypeButton, 190, 10, 80, 20, "Autre"),
                   Item(4, kItemTypeEditText, 10, 50, 150, 20),
                   Item(5, kItemTypeEditText, 200, 50, 150, 20),
                   Item(6, kItemTypeCheckBox, 10, 90, 150, 20, "Case"),
                   Item(7, kItemTypeRadioButton, 200, 90, 150, 20, "Radio"),
                   Item(8, kItemTypePopUpItem, 10, 130, 150, 20),
                   Item(9, kItemTypeComboItem, 200, 130, 150, 20),
                   Item(10, kItemTypeUserItem, 10, 170, 120, 40),
                   Item(11, kItemTypePasswordText, 200, 170, 150, 20),
                   Item(12, kItemTypeTabView, 10, 230, 300, 150),
                   begin,
                   end,
                   begin2,
                   end2};
        Build(d);
        // The entries go straight into the widgets and while no pass runs. They give the arrow
        // keys and SetValue something to choose from.
        for (QComboBox* combo :
             {ItemObject<CocoaDialogPopUp>(8).PopUpButton(), ItemObject<CocoaDialogComboBox>(9).ComboBox()})
            combo->addItems({"Janvier", "Février", "Mars"});
    }

    QLineEdit* Edit(int n) const { return ItemObject<CocoaDialogEditField>(n).TextField(); }
};

TEST_F(QtDialogPassTest, ReturnAndEscapeEndThePassWithOneAndTwo)
{
    // A pass ends without closing the window, so this one dialog serves all the passes below in
    // turn.
    ShowActive();
    EXPECT_EQ(Pass([this] {
                  EXPECT_TRUE(InModalRun());  // timers wait meanwhile
                  QTest::keyClick(Window(), Qt::Key_Return);
              }),
              1);
    EXPECT_FALSE(InModalRun());
    EXPECT_EQ(Pass([this] { QTest::keyClick(Window(), Qt::Key_Escape); }), 2);
    // In an edit field, whatever its filter says.
    Wrap(4).accept = [](unsigned char) { return false; };
    // The filter now refuses everything, so a result of 1 shows that Return does not depend on its
    // answer.
    EXPECT_EQ(Pass([this] { QTest::keyClick(Edit(4), Qt::Key_Return); }), 1);
    EXPECT_EQ(Pass([this] { QTest::keyClick(Edit(4), Qt::Key_Escape); }), 2);
    EXPECT_EQ(Pass([this] { QTest::keyClick(ItemObject<CocoaDialogComboBox>(9).ComboBox(), Qt::Key_Escape); }), 2);
    // The window manager's close cancels and leaves the window up.
    EXPECT_EQ(Pass([this] { Window()->close(); }), 2);
    EXPECT_TRUE(Window()->isVisible());
}

TEST_F(QtDialogPassTest, OnlyButtonsOfTypeOneAndTwoAnswerReturnAndEscape)
{
    auto& ok = ItemObject<CocoaDialogButton>(1);
    auto& cancel = ItemObject<CocoaDialogButton>(2);
    ShowActive();
    // Without them, Return and Escape press nothing; the plain button still
    // ends the pass when clicked.
    ok.Hide();
    cancel.Hide();
    EXPECT_EQ(Pass([this] {
                  // Both keys are sent ahead of the click, so a result of 3 shows that neither of
                  // them ended the pass.
                  QTest::keyClick(Window(), Qt::Key_Return);
                  QTest::keyClick(Window(), Qt::Key_Escape);
                  ItemObject<CocoaDialogButton>(3).Button()->click();
              }),
              3);
    ok.Show();
    cancel.Show();
    // Recording the clicks shows that the keys press the buttons themselves and do not merely end
    // the pass with the right number.
    std::vector<int> clicked;
    QObject::connect(ok.Button(), &QPushButton::clicked, [&] { clicked.push_back(1); });
    QObject::connect(cancel.Button(), &QPushButton::clicked, [&] { clicked.push_back(2); });
    EXPECT_EQ(Pass([this] { QTest::keyClick(Window(), Qt::Key_Return); }), 1);
    EXPECT_EQ(Pass([this] { QTest::keyClick(Window(), Qt::Key_Escape); }), 2);
    EXPECT_EQ(clicked, (std::vector<int>{1, 2}));
}

TEST_F(QtDialogPassTest, GainingTheFocusEndsThePassLosingItEndsNothing)
{
    ShowActive();
    EXPECT_EQ(Pass([this] { Edit(5)->setFocus(Qt::TabFocusReason); }), 5);
    EXPECT_EQ(Controller().ActiveControl(), Controller().GetDialogItemAtIndex(5));
    // Field 5 loses the focus to a check box, which does not count as an active control: the pass
    // goes on with none, until the button ends it.
    EXPECT_EQ(Pass([this] {
                  ItemObject<CocoaDialogCheckBox>(6).CheckBox()->setFocus(Qt::TabFocusReason);
                  EXPECT_TRUE(Controller().InPass());
                  EXPECT_EQ(Controller().ActiveControl(), nullptr);
                  ItemObject<CocoaDialogButton>(3).Button()->click();
              }),
              3);
    EXPECT_EQ(Pass([this] { ItemObject<CocoaDialogComboBox>(9).ComboBox()->setFocus(Qt::TabFocusReason); }), 9);
    EXPECT_EQ(Pass([this] { ItemObject<CocoaDialogPasswordField>(11).TextField()->setFocus(Qt::TabFocusReason); }), 11);
}

TEST_F(QtDialogPassTest, ValuesSetByTheProgramAreNotReportedTheUsersChangesAreOnce)
{
    TestWrapper& check = Wrap(6);
    TestWrapper& radio = Wrap(7);
    TestWrapper& popUp = Wrap(8);
    TestWrapper& combo = Wrap(9);
    ShowActive();

    struct Case {
        int item;
        TestWrapper* wrapper;
        long programValue;
        std::function<void()> user;
        // The number the wrapper must be told, which for the two lists counts from 1 while
        // programValue counts from 0.
        int reported;
    };
    QComboBox* popUpButton = ItemObject<CocoaDialogPopUp>(8).PopUpButton();
    QComboBox* comboBox = ItemObject<CocoaDialogComboBox>(9).ComboBox();
    // The pop-up is set to 1, its second entry; Down moves to the third, reported as 3. The combo
    // box goes from 0 to its second entry, reported as 2. The check box starts on, so the click
    // reports 0; the radio button starts off and reports 1.
    const Case cases[] = {
        {6, &check, 1, [this] { ItemObject<CocoaDialogCheckBox>(6).CheckBox()->click(); }, 0},
        {7, &radio, 0, [this] { ItemObject<CocoaDialogRadioButton>(7).RadioButton()->click(); }, 1},
        {8, &popUp, 1, [popUpButton] { QTest::keyClick(popUpButton, Qt::Key_Down); }, 3},
        {9, &combo, 0, [comboBox] { QTest::keyClick(comboBox, Qt::Key_Down); }, 2},
    };
    for (const Case& c : cases) {
        auto& item = ItemObject<CocoaDialogItem>(c.item);
        EXPECT_EQ(Pass([&] {
                      item.SetValue(c.programValue);
                      EXPECT_TRUE(Controller().InPass()) << "item " << c.item;
                      // Each wrapper is used by one case, so it must still be empty here; anything
                      // in it would come from SetValue.
                      EXPECT_TRUE(c.wrapper->values.empty()) << "item " << c.item;
                      c.user();
                  }),
                  c.item);
        EXPECT_EQ(c.wrapper->values, std::vector<int>{c.reported}) << "item " << c.item;
    }
    // A click leaves a radio button on.
    EXPECT_EQ(ItemObject<CocoaDialogRadioButton>(7).GetValue(), 1);

    // Outside a pass, the user's changes go unreported.
    ItemObject<CocoaDialogCheckBox>(6).CheckBox()->click();
    // The one value is still the one from the loop above.
    EXPECT_EQ(check.values.size(), 1u);
}

TEST_F(QtDialogPassTest, AComboGivenANegativeValueSelectsItsFirstEntry)
{
    auto& combo = ItemObject<CocoaDialogComboBox>(9);
    // Starts from the third entry, so that the fall back to the first one is visible.
    combo.SetValue(2);
    EXPECT_EQ(combo.GetValue(), 2);
    combo.SetValue(-1);
    EXPECT_EQ(combo.GetValue(), 0);
    EXPECT_EQ(combo.Text(), "Janvier");
}

TEST_F(QtDialogPassTest, ChoosingAnotherTabIsReportedWithTheTabViewsNumber)
{
    QTabWidget* tabs = ItemObject<CocoaDialogTabView>(12).TabView();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabBar()->tabData(1).toInt(), 14);
    ShowActive();
    EXPECT_TRUE(tabs->widget(0)->isVisible());
    EXPECT_FALSE(tabs->widget(1)->isVisible());
    // Switching the widget directly stands for the user's choice. The pass returns 12, the tab
    // view, and not 14, the page chosen.
    EXPECT_EQ(Pass([tabs] { tabs->setCurrentIndex(1); }), 12);
}

TEST_F(QtDialogPassTest, AUserItemDrawsOverItsWholeViewThroughItsWrapper)
{
    TestWrapper& user = Wrap(10);
    QWidget* view = ItemObject<CocoaDialogUserItem>(10).CustomView();
    const QImage image = view->grab().toImage();
    ASSERT_FALSE(user.drawn.empty());
    // The rectangle is in the view's own coordinates: the item described at 10, 170 and sized 120
    // by 40 is drawn at the origin.
    const Rect r = user.drawn.back();
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 40);
    EXPECT_EQ(r.right, 120);
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(Qt::black));

    // Without a wrapper nothing is drawn and nothing fails.
    wrappers.clear();
    // The view has to cope with being painted after its wrapper is gone. The reference user
    // dangles from here on and must not be used.
    EXPECT_FALSE(view->grab().isNull());
}

TEST_F(QtDialogPassTest, ADialogEndedInsideItsOwnPassEndsThePassAsCancelled)
{
    ShowActive();
    // Taken before the pass, because the timer resets dialog and Controller() would then
    // dereference null.
    CocoaDialogController& controller = Controller();
    QTimer::singleShot(0, [this] {
        wrappers.clear();
        dialog.reset();
    });
    EXPECT_EQ(controller.RunModalSession(), 2);
    // Clears up the widgets once the pass has returned, since the dialog was destroyed while that
    // pass was still running on them.
    DeleteReleasedWidgets();
}

// The application's event loop told to exit while a dialog waits (the
// session ending, a quit), with any exit code: the dialog's caller, taking
// hits until one ends the dialog, gets the cancel item at once, and so does
// a pass asked for afterwards, which the exiting loop ends as it starts.
TEST_F(QtDialogPassTest, TheEventLoopToldToExitUnderTheDialogEndsItAsCancelled)
{
    ShowActive();
    // 1 and 3 are also item numbers, so the test would notice an exit code passed on as if it were
    // a hit.
    for (const int exitCode : {0, 1, 3}) {
        SCOPED_TRACE(exitCode);
        std::vector<short> hits;
        short later = 0;
        // The outer timer fires inside exec below, so the dialog's pass is nested in the
        // application's loop. The inner timer then fires within that pass, and exit tells both
        // loops to end.
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [exitCode] { QCoreApplication::exit(exitCode); });
            // As every dialog's caller does; bounded, so that a dialog that
            // never ends fails here instead of spinning.
            short hit = 0;
            do {
                hit = dialog->WaitForAction();
                hits.push_back(hit);
            } while (hits.size() < 20 && !dialog->HandleDefaultAction(hit));
            // The outer loop has been told to exit but has not returned yet, so this new pass must
            // end by itself at once.
            later = dialog->WaitForAction();
        });
        QCoreApplication::exec();
        // Exactly one hit: HandleDefaultAction has to accept the 2, or the loop would go on
        // collecting more.
        EXPECT_EQ(hits, std::vector<short>{2});
        EXPECT_EQ(later, 2);
    }
}

// Key rules ------------------------------------------------------------------

TEST_F(QtDialogPassTest, EditFieldsSelectCutCopyAndPasteWithCtrl)
{
    TestWrapper& digits = Wrap(4);
    digits.accept = DigitsOnly;
    QLineEdit* edit = Edit(4);
    QClipboard* clipboard = QApplication::clipboard();

    edit->setText("abcdef");
    edit->setSelection(2, 2);
    // Puts other text on the clipboard first, so that finding "cd" afterwards can come only from
    // the copy.
    clipboard->setText("avant");
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "abcdef");
    EXPECT_EQ(clipboard->text(), "cd");

    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "abef");
    EXPECT_EQ(clipboard->text(), "cd");

    // Ctrl-A selects the whole text; any other Ctrl key is swallowed: no
    // undo.
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), "abef");
    // Drops the selection, so the next check would notice a Ctrl-Z treated as Ctrl-A. It also
    // leaves the cursor after the first letter, where the paste further down goes in.
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->text(), "abef");

    // Pasting asks about every character and takes all or nothing.
    digits.asked.clear();
    clipboard->setText("12a");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "abef");
    // The filter is asked about the pasted characters but not about the Ctrl-V itself, and the two
    // accepted digits are not inserted when the last character is refused.
    EXPECT_EQ(digits.asked, (std::vector<unsigned char>{'1', '2', 'a'}));
    clipboard->setText("12");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // The cursor still stands after the a, so the digits land between it and bef.
    EXPECT_EQ(edit->text(), "a12bef");
}

// The standard menu's paste entry (the tests run untranslated).
QAction* PasteAction(const QMenu& menu)
{
    // Matches the start of the text because Qt may append the shortcut to an entry's label, and
    // the & marks the mnemonic.
    for (QAction* action : menu.actions())
        if (action->text().startsWith("&Paste"))
            return action;
    return nullptr;
}

TEST_F(QtDialogPassTest, TheContextMenusPasteGoesThroughTheFilter)
{
    Wrap(4).accept = DigitsOnly;
    QLineEdit* edit = Edit(4);
    ShowActive();
    QApplication::clipboard()->setText("12a");
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(edit, &menuEvent);
    // The menu must open without blocking: sendEvent has to return while it is up, so that the
    // test can find it as the active popup.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = PasteAction(*menu);
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(edit->text(), "");
    // Closed before the next event, so that the second lookup finds the new menu and not this one.
    menu->close();
    QApplication::clipboard()->setText("12");
    QCoreApplication::sendEvent(edit, &menuEvent);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(PasteAction(*menu), nullptr);
    PasteAction(*menu)->trigger();
    EXPECT_EQ(edit->text(), "12");
    menu->close();
}

TEST_F(QtDialogPassTest, TypedAndComposedTextGoesThroughTheFilter)
{
    TestWrapper& digits = Wrap(4);
    digits.accept = DigitsOnly;
    QLineEdit* edit = Edit(4);
    // Typed keys are judged one by one, so just the a is dropped, whereas the composed "3x" below
    // is refused as a whole.
    QTest::keyClicks(edit, "1a2");
    EXPECT_EQ(edit->text(), "12");

    QInputMethodEvent refused(QString(), {});
    refused.setCommitString("3x");
    QCoreApplication::sendEvent(edit, &refused);
    EXPECT_EQ(edit->text(), "12");
    QInputMethodEvent taken(QString(), {});
    taken.setCommitString("34");
    QCoreApplication::sendEvent(edit, &taken);
    EXPECT_EQ(edit->text(), "1234");

    // Key commands carry their modifier word; a refused one is swallowed.
    digits.asked.clear();
    QTest::keyClick(edit, Qt::Key_Left, Qt::AltModifier);
    // The left arrow reaches the filter as 28. Refused, it leaves the cursor at 4, the end of
    // "1234"; once accepted, it moves to 3.
    EXPECT_EQ(digits.asked, (std::vector<unsigned char>{28}));
    EXPECT_EQ(edit->cursorPosition(), 4);
    digits.accept = [](unsigned char key) { return key == 28 || DigitsOnly(key); };
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(edit->cursorPosition(), 3);

    // A password field has the platform's own editing.
    QLineEdit* password = ItemObject<CocoaDialogPasswordField>(11).TextField();
    // This filter would refuse every character, so the text arriving complete shows that the
    // password field does not obey it.
    Wrap(11).accept = [](unsigned char) { return false; };
    QTest::keyClicks(password, "s3cret");
    EXPECT_EQ(password->text(), "s3cret");
}

TEST_F(QtDialogPassTest, ARefusedTabStillMovesTheFocus)
{
    TestWrapper& refuseAll = Wrap(4);
    refuseAll.accept = [](unsigned char) { return false; };
    ShowActive();
    Edit(4)->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(Edit(4)->hasFocus());
    QTest::keyClick(Edit(4), Qt::Key_Tab);
    // The filter is asked about Tab, but its refusal does not keep the focus in the field.
    EXPECT_EQ(refuseAll.asked, (std::vector<unsigned char>{9}));
    EXPECT_FALSE(Edit(4)->hasFocus());
}

TEST_F(QtDialogPassTest, EditingReportsEachChangeOfText)
{
    ShowActive();
    EXPECT_EQ(Pass([this] { QTest::keyClick(Edit(5), Qt::Key_7); }), 5);
    EXPECT_EQ(Edit(5)->text(), "7");
    EXPECT_EQ(Pass([this] { QTest::keyClick(ItemObject<CocoaDialogPasswordField>(11).TextField(), Qt::Key_X); }), 11);
    // Text set by the program is not a change.
    Edit(5)->clear();
    ItemObject<CocoaDialogEditField>(5).SetText("Montant");
    EXPECT_EQ(ItemObject<CocoaDialogEditField>(5).Text(), "Montant");
    // A report left over from either of the calls above would end this pass with 5 instead of 3.
    EXPECT_EQ(Pass([this] { ItemObject<CocoaDialogButton>(3).Button()->click(); }), 3);
}

TEST_F(QtDialogPassTest, ComboBoxesAskAboutEveryKeyButTabAndTakeNoTypingTheirFilterRefuses)
{
    TestWrapper& combo = Wrap(9);
    combo.accept = [](unsigned char) { return false; };
    QComboBox* box = ItemObject<CocoaDialogComboBox>(9).ComboBox();
    box->setEditText("Mars");
    QTest::keyClicks(box, "ab");
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Tab);
    // Down is asked about as 31 and Backspace as 8. Ctrl-V counts as a plain v here, unlike in
    // edit fields, and Tab is missing because it is not asked about.
    EXPECT_EQ(combo.asked, (std::vector<unsigned char>{'a', 'b', 31, 8, 'v'}));
    EXPECT_EQ(box->currentText(), "Mars");
}

}  // namespace

// The dialog's loop and wrappers on Qt ----------------------------------------

namespace {

// One WaitForAction in which `during` acts once the loop turns.
short Wait(CPDialog& dialog, std::function<void()> during)
{
    // Same scheme as Pass, but through the dialog's own WaitForAction. The application object is
    // the context, so the action does not depend on the window.
    QTimer::singleShot(0, qApp, std::move(during));
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&dialog] {
        ADD_FAILURE() << "the pass did not end";
        dialog.GetCocoaDialogController()->DidReceiveQuit(-99);
    });
    guard.start(5000);
    return dialog.WaitForAction();
}

}  // namespace

TEST_F(QtDialogPassTest, WaitForActionTakesTheKeysAndMovesTheFocusToTheNextField)
{
    ShowActive();
    EXPECT_EQ(Wait(*dialog, [this] { QTest::keyClick(Window(), Qt::Key_Return); }), 1);
    EXPECT_EQ(Wait(*dialog, [this] { QTest::keyClick(Window(), Qt::Key_Escape); }), 2);

    Edit(5)->setText(QStringLiteral("Libellé"));
    // The focus request is made while the dialog waits. The field gaining the focus ends the wait
    // with 5, its text is selected whole, and the request is used up, which the -1 below shows.
    EXPECT_EQ(Wait(*dialog, [this] { dialog->SetNextFocusItem(5); }), 5);
    EXPECT_EQ(Window()->focusWidget(), Edit(5));
    EXPECT_EQ(Edit(5)->selectedText(), QStringLiteral("Libellé"));
    EXPECT_EQ(dialog->GetNextFocusItem(), -1);
}

TEST_F(QtDialogPassTest, WrappersReachTheirWidgets)
{
    CPDialogButton other(dialog.get(), 3);
    // A Pascal string: the first byte is the length, 6. The literal is split because the E of
    // Encore is a hex digit and would become part of the escape.
    unsigned char title[] =
        "\x06"
        "Encore";
    other.SetTitle(title);
    other.Enable(false);
    QPushButton* button = ItemObject<CocoaDialogButton>(3).Button();
    EXPECT_EQ(button->text(), QStringLiteral("Encore"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(dialog->GetButtonState(3));

    // The last constructor argument sets the initial state, which has to reach the widget without
    // a further call.
    CPDialogCheckBox box(dialog.get(), 6, true);
    EXPECT_TRUE(ItemObject<CocoaDialogCheckBox>(6).CheckBox()->isChecked());

    CPDialogTabItem tabs(dialog.get(), 12);
    EXPECT_EQ(tabs.GetNbOfTabs(), 2);
    // The tab wrapper counts from 1 and QTabWidget from 0, so value 2 is index 1.
    tabs.SetValue(2);
    EXPECT_EQ(ItemObject<CocoaDialogTabView>(12).TabView()->currentIndex(), 1);
    EXPECT_EQ(tabs.GetValue(), 2);
}

TEST_F(QtDialogPassTest, PositionsAreCentredOrKeptAsSet)
{
    // A position of -1, -1 asks for centring on the screen's available area.
    dialog->SetPosition(Point{-1, -1});
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = Window()->frameGeometry();
    // Allows one pixel, because halving odd sizes rounds and the two centres need not agree
    // exactly.
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);

    // Point holds the vertical value first. The offsets start from the available area, not from 0,
    // so the place lies inside it even where a panel takes the screen's edge; the casts are needed
    // because braces refuse to narrow an int.
    const Point place{static_cast<short>(area.top() + 50), static_cast<short>(area.left() + 60)};
    dialog->SetPosition(place);
    EXPECT_EQ(dialog->GetPosition().h, place.h);
    EXPECT_EQ(dialog->GetPosition().v, place.v);
}
