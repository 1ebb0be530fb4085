// The tab, box and text hosts on their Qt widgets.

#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/views/QtHosts.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/ui/CPView.h"

#include <QGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

class QtHostsTest : public ::testing::Test {
protected:
    QtHostsTest() : mPrevious(CPSetHostFactory(&hosts)) {}
    ~QtHostsTest() override
    {
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

private:
    bool mApplication = (EnsureQtApplication(), true);
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
    // Comes after mPrevious, whose initialiser installs the Qt factory, so this pane is made with
    // that factory in place. It serves as the owner the hosts under test are bound to.
    CPContainerView pane{nullptr, nullptr, 1, 0, 0, 10, 10, 0};
};

class QtTabViewHostTest : public QtHostsTest {
protected:
    QtTabViewHostTest()
    {
        tabs->AddTabItem("Comptes", 10);
        tabs->AddTabItem("Budget", 20);
        tabs->AddTabItem("Tiers", 30);
    }
    // Unbinds before the members go, so taking the tabs down reports no change to a fixture being
    // destroyed.
    ~QtTabViewHostTest() override { tabs->SetCPPane(nullptr); }

    int changes = 0;
    // The callback writes to the counter declared above it, which is therefore already zero if a
    // report comes early. The tabs themselves are added later, in the constructor body.
    std::unique_ptr<CPTabViewHost> tabs =
        hosts.MakeTabViewHost(pane, CPHostRect{0, 0, 300, 200}, [this] { ++changes; });
    QTabWidget* Widget() const { return static_cast<QtTabViewHost&>(*tabs).TabWidget(); }
};

TEST_F(QtTabViewHostTest, TabsAreFoundByIdAtOneBasedPositions)
{
    EXPECT_EQ(tabs->NbOfTabItems(), 3);
    EXPECT_EQ(tabs->NthTabItemID(1), 10);
    EXPECT_EQ(tabs->NthTabItemID(3), 30);
    // Positions run from 1 to 3, so 0 and 4 fall just outside. 0 is the answer for "none", both as
    // an ID and as a position.
    EXPECT_EQ(tabs->NthTabItemID(0), 0);
    EXPECT_EQ(tabs->NthTabItemID(4), 0);
    EXPECT_EQ(tabs->TabItemIndexWithID(20), 2);
    EXPECT_EQ(tabs->TabItemIndexWithID(99), 0);
    EXPECT_EQ(tabs->TabItemViewWithID(99), nullptr);

    // The last argument is the ID of the tab to insert before. An unknown one inserts nothing,
    // while 10 puts the new tab at position 1 and moves the old first tab to 2.
    EXPECT_FALSE(tabs->InsertTabItem("Perdu", 40, 99));
    EXPECT_EQ(tabs->NbOfTabItems(), 3);
    EXPECT_TRUE(tabs->InsertTabItem("Avant", 5, 10));
    EXPECT_EQ(tabs->NthTabItemID(1), 5);
    EXPECT_EQ(tabs->TabItemIndexWithID(10), 2);

    // The literal is split because a hexadecimal escape takes in every hex digit after it: joined
    // up, the c and a of "cart" would become part of the character code.
    tabs->SetTabItemTitle(
        "\x8E"
        "cart",
        20);  // Mac Roman é
    // Qt counts from 0 and the host from 1. The tabs now read 5, 10, 20, 30, so ID 20 is position
    // 3 and Qt index 2.
    EXPECT_EQ(Widget()->tabText(tabs->TabItemIndexWithID(20) - 1), QString::fromUtf8("écart"));

    EXPECT_FALSE(tabs->RemoveTabItemWithID(99));
    EXPECT_TRUE(tabs->RemoveTabItemWithID(5));
    EXPECT_EQ(tabs->NthTabItemID(1), 10);
    EXPECT_EQ(tabs->NbOfTabItems(), 3);
}

TEST_F(QtTabViewHostTest, EveryChangeOfTheFrontTabIsReportedOnce)
{
    // The fixture added three tabs, yet just the first changed what is in front.
    EXPECT_EQ(changes, 1);  // the first tab came to the front
    EXPECT_EQ(tabs->SelectedTabItemID(), 10);

    tabs->SelectTabItemWithID(20);
    // Selecting the tab already in front, or an unknown ID, is no change: three calls raise the
    // count by one.
    tabs->SelectTabItemWithID(20);
    tabs->SelectTabItemWithID(99);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(tabs->SelectedTabItemID(), 20);

    // Goes round the host to Qt's own tab bar, so the report has to come from the widget. Index 2
    // is the third tab, ID 30.
    Widget()->tabBar()->setCurrentIndex(2);  // the user's click
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(tabs->SelectedTabItemID(), 30);

    // Tabs moving before the front one leave it in front: no change.
    tabs->RemoveTabItemWithID(10);
    EXPECT_TRUE(tabs->InsertTabItem("Avant", 5, 20));
    EXPECT_EQ(tabs->SelectedTabItemID(), 30);
    EXPECT_EQ(changes, 3);

    tabs->RemoveTabItemWithID(30);  // another tab comes to the front
    EXPECT_EQ(changes, 4);
    // Which neighbour takes over is left open; some tab must.
    EXPECT_NE(tabs->SelectedTabItemID(), 0);

    tabs->SetCPPane(nullptr);
    tabs->SelectTabItemWithID(5);
    EXPECT_EQ(changes, 4);
}

TEST_F(QtTabViewHostTest, EachTabsViewFillsTheContentAreaAndHoldsItsPanes)
{
    const CPHostRect content = tabs->ContentRect();
    EXPECT_GT(content.y, 0);  // below the tabs
    // A loose bound, since the frame the widget style draws takes a few of the 300 pixels.
    EXPECT_GT(content.width, 250);
    CPHostView* page = tabs->TabItemViewWithID(20);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Frame().width, content.width);
    EXPECT_EQ(page->Frame().height, content.height);

    CPView child(nullptr, nullptr, 1, 5, 5, 50, 40, 0);
    child.GetCocoaView()->SetAutoresizingMask(kCPViewWidthSizable);
    page->AddSubview(*child.GetCocoaView());
    // ID 20 is the second tab, so its page is Qt's widget 1.
    EXPECT_EQ(WidgetOf(child)->parentWidget(), Widget()->widget(1));

    // The tab view grows: every page, shown or not, and its panes follow.
    tabs->View().SetFrame(CPHostRect{0, 0, 400, 200});
    EXPECT_EQ(page->Frame().width, tabs->ContentRect().width);
    // The tab view gains 100 in width, and the child's width mask passes that on: 50 + 100 = 150.
    EXPECT_EQ(child.GetCocoaView()->Frame().width, 150);
    page->RemoveFromSuperview();
    // The child is local and dies before the fixture's tabs, so its view is taken out of the page
    // first.
    child.GetCocoaView()->RemoveFromSuperview();
}

TEST_F(QtHostsTest, ABoxShowsItsTitleAndHoldsItsPanesInside)
{
    std::unique_ptr<CPBoxViewHost> box = hosts.MakeBoxViewHost(pane, CPHostRect{0, 0, 200, 120}, 0);
    QGroupBox* widget = static_cast<QtBoxViewHost&>(*box).Box();
    EXPECT_FALSE(widget->isFlat());
    // This box is a temporary that lives just long enough for isFlat to be read.
    EXPECT_TRUE(static_cast<QtBoxViewHost&>(*hosts.MakeBoxViewHost(pane, CPHostRect{}, 2)).Box()->isFlat());

    box->SetTitle("Solde");
    // Kept as the measure for the later steps: the content's top must rise without a title and
    // sink with a larger font.
    const CPHostRect titled = box->ContentView().Frame();
    EXPECT_GT(titled.y, 0);
    EXPECT_LT(titled.width, 200);
    EXPECT_GT(titled.width, 150);
    EXPECT_EQ(box->ContentView().Superview(), &box->View());

    // An empty title shows none; a later one shows again.
    box->SetTitle("");
    EXPECT_TRUE(widget->title().isEmpty());
    EXPECT_LT(box->ContentView().Frame().y, titled.y);
    box->SetTitle("Total");
    EXPECT_EQ(widget->title(), QStringLiteral("Total"));

    box->SetFontSize(20);
    EXPECT_EQ(widget->font().pixelSize(), 20);
    EXPECT_GT(box->ContentView().Frame().y, titled.y);

    // The content follows the box.
    box->View().SetFrame(CPHostRect{0, 0, 300, 120});
    // Margins stay the same, so the 100 added to the box goes entirely to the content.
    EXPECT_DOUBLE_EQ(box->ContentView().Frame().width, titled.width + 100);
    box->SetCPPane(nullptr);
}

TEST_F(QtHostsTest, TheTextHostKeepsMacRomanTextsAndItsSelection)
{
    std::unique_ptr<CPTextViewHost> text = hosts.MakeTextViewHost(pane, CPHostRect{0, 0, 200, 100});
    QTextEdit* edit = static_cast<QtTextViewHost&>(*text).TextEdit();
    // Sizes are the framework's points: pixels on the screen.
    EXPECT_EQ(edit->font().pixelSize(), 14);
    EXPECT_EQ(edit->textColor(), QColor(Qt::black));
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    text->SetText("Caf\x8E");
    EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("Café"));
    // The text makes a round trip: the Mac Roman byte 8E goes in, the widget holds Unicode, and
    // the same byte comes back.
    EXPECT_EQ(text->Text(), "Caf\x8E");
    EXPECT_FALSE(text->HasSelectedText());
    text->InsertText(" noir");  // at the insertion point, after the text
    EXPECT_EQ(text->Text(), "Caf\x8E noir");

    edit->selectAll();
    EXPECT_TRUE(text->HasSelectedText());
    // With a selection, the inserted text replaces it instead of being added at the end.
    text->InsertText("Th\x8E");
    EXPECT_EQ(text->Text(), "Th\x8E");

    edit->setPlainText(QString::fromUtf8("中文"));  // typed by the user
    // Neither character exists in Mac Roman, so each becomes one question mark; the text in the
    // widget is not altered by reading it.
    EXPECT_EQ(text->Text(), "??");
    text->SetText("");
    EXPECT_TRUE(edit->toPlainText().isEmpty());

    text->SetBackgroundColor(RGBColor{0, 0, 0x8000});
    // Colour channels have 16 bits on both sides: 0.5 of 65535 is 32767.5, which rounds to 0x8000,
    // so the exact comparison holds.
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor::fromRgbF(0, 0, 0.5));
    text->SetCPPane(nullptr);
}

}  // namespace
