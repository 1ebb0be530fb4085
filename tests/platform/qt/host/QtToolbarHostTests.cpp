// A window's toolbar on a real QToolBar: default and allowed sets, the
// user's choice kept under the toolbar's identifier, segments counted from
// 1, the search field's text stored before its command runs, the
// recent-searches menu, and buttons validated by the owner.

#include "platform/qt/views/QtToolbarHost.h"
#include "platform/qt/bridge/QtImages.h"
#include "platform/qt/windows/QtWindowHost.h"

#include "tests/platform/qt/host/QtWindowTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Builds windows through the CPWindow calls a program would make, then reaches the Qt side through
// the window's host. The tests act on one side and check the other, with the log holding the
// commands and searches that arrive. Items are declared by number, while the Qt host names them by
// the same number as text, such as "1".
class QtToolbarHostTest : public QtWindowFixture {
protected:
    // A document window with a toolbar "Outils": buttons 1 (shown) and 2
    // (not), a space, a search field 3, a pop-up 4 and segments 5.
    TestWindow* MakeToolbarWindow(const char* identifier =
                                      "\x06"
                                      "Outils")
    {
        TestWindow* window = MakeWindow(1, 14);
        // The toolbar is enabled first, its items are declared next, and SetToolbar closes the
        // declaration before the window is shown. Strings are Pascal strings with the length byte
        // written by hand, and the literals are split after it so that a following letter such as
        // A is not read as part of the hex escape.
        window->EnableToolbar(P(identifier));
        window->AddToolbarButton(1,
                                 P("\x07"
                                   "Ajouter"),
                                 P("\x00"),
                                 P("\x03"
                                   "add"),
                                 100, true);
        window->AddToolbarButton(2,
                                 P("\x09"
                                   "Supprimer"),
                                 P("\x00"),
                                 P("\x06"
                                   "remove"),
                                 101, false);
        window->AddToolbarSpace(true);
        window->AddToolbarSearch(3,
                                 P("\x09"
                                   "Recherche"),
                                 P("\x00"), 55, true);
        // Names no item, and follows the search field whose menu it concerns.
        window->EnableRecentSearchMenu();
        window->AddToolbarPopUp(4,
                                P("\x04"
                                  "Vue"),
                                P("\x00"), 102, true);
        window->AddToolbarPopUpItem(4, P("\x04"
                                         "Mois"));
        // Five characters with e acute as the Mac Roman byte 8E. The last e stands in a literal of
        // its own because it is a hex digit too.
        window->AddToolbarPopUpItem(4, P("\x05"
                                         "Ann\x8E"
                                         "e"));
        window->AddToolbarSegmentedControl(5,
                                           P("\x05"
                                             "Ordre"),
                                           P("\x00"), 2, kCPSegmentSelectOne, 120, true);
        // A label fills the next segment and brings the command of that segment: 110 for the
        // first, 111 for the second.
        window->AddLabelToSegmentedControl(5,
                                           P("\x04"
                                             "Date"),
                                           110);
        window->AddLabelToSegmentedControl(5,
                                           P("\x07"
                                             "Montant"),
                                           111);
        window->SetToolbar();
        window->Show();
        return window;
    }
    static QtToolbarHost& ToolbarOf(CPWindow& window) { return HostOf(window).Toolbar(); }
    static QLineEdit* SearchFieldOf(CPWindow& window) { return ToolbarOf(window).SearchField(); }
    // Reads the text last searched for, which can differ from the text shown in the field;
    // SearchFieldOf gives access to the latter.
    static std::string SearchStringOf(CPWindow& window)
    {
        unsigned char text[256];
        window.GetToolbarSearchString(text);
        return Bytes(text);
    }
    // Compares the complete title and returns null when no entry has it, which the tests also use
    // to show that an entry has gone.
    static QAction* MenuEntry(QMenu* menu, const QString& title)
    {
        for (QAction* action : menu->actions())
            if (action->text() == title)
                return action;
        return nullptr;
    }
};

TEST_F(QtToolbarHostTest, AnItemDeclaredNotVisibleIsOnlyAmongTheAllowedItems)
{
    TestWindow* window = MakeToolbarWindow();
    QtToolbarHost& toolbar = ToolbarOf(*window);
    // Item 2 was declared with false as its last argument, so it is allowed but neither in the
    // default set nor shown. The space has no number and appears under a name.
    EXPECT_EQ(toolbar.AllowedItems(), (Strings{"1", "2", "FlexibleSpace", "3", "4", "5"}));
    EXPECT_EQ(toolbar.DefaultItems(), (Strings{"1", "FlexibleSpace", "3", "4", "5"}));
    EXPECT_EQ(toolbar.ShownItems(), (Strings{"1", "FlexibleSpace", "3", "4", "5"}));

    // The user adds it from the context menu, in its declared place.
    QAction* entry = MenuEntry(toolbar.CustomizationMenu(), QStringLiteral("Supprimer"));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isChecked());
    // Triggering an entry of the customization menu toggles its item. Item 2 returns between 1 and
    // the space, where it was declared, and the same action on a shown item takes it away.
    entry->trigger();
    EXPECT_EQ(toolbar.ShownItems(), (Strings{"1", "2", "FlexibleSpace", "3", "4", "5"}));
    MenuEntry(toolbar.CustomizationMenu(), QStringLiteral("Ajouter"))->trigger();
    EXPECT_EQ(toolbar.ShownItems(), (Strings{"2", "FlexibleSpace", "3", "4", "5"}));

    // A toolbar of the same identifier comes back as the user left it;
    // another identifier starts from its default set.
    const std::optional<PreferenceValue> saved =
        ApplicationPreferencesDomain().Value(QtToolbarHost::ConfigurationKey("Outils"));
    ASSERT_TRUE(saved.has_value());
    // The saved choice lists one identifier per line. The space is not in it, yet the window made
    // next shows it again in its place.
    EXPECT_EQ(saved->text, "2\n3\n4\n5\n");
    // This window declares the same default set as the first, so the missing 1 and the present 2
    // can only come from the saved choice.
    EXPECT_EQ(ToolbarOf(*MakeToolbarWindow()).ShownItems(), (Strings{"2", "FlexibleSpace", "3", "4", "5"}));
    EXPECT_EQ(ToolbarOf(*MakeToolbarWindow("\x05"
                                           "Autre"))
                  .ShownItems(),
              (Strings{"1", "FlexibleSpace", "3", "4", "5"}));
}

TEST_F(QtToolbarHostTest, ItemsWithAViewKeepTheirSize)
{
    TestWindow* window = MakeToolbarWindow();
    QtToolbarHost& toolbar = ToolbarOf(*window);
    for (const char* identifier : {"3", "4", "5"}) {
        SCOPED_TRACE(identifier);
        // The size is held by a container around the control. Equal minimum and maximum sizes keep
        // the toolbar's layout from stretching or shrinking it.
        QWidget* container = toolbar.Control(identifier)->parentWidget();
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->minimumSize(), container->maximumSize());
    }
    EXPECT_EQ(toolbar.Control("3")->parentWidget()->size(), QSize(200, 22));
    // The width of 120 is the one given when the segmented control was declared.
    EXPECT_EQ(toolbar.Control("5")->parentWidget()->size(), QSize(120, 40));
}

TEST_F(QtToolbarHostTest, SegmentsAreCountedFromOneAndSendTheirOwnCommands)
{
    TestWindow* window = MakeToolbarWindow();
    // The segments are buttons of a group, whose ids start at 0 while the window's calls count
    // from 1: segment 1 is button 0 and segment 2 is button 1.
    auto* group = ToolbarOf(*window).Control("5")->findChild<QButtonGroup*>();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->buttons().size(), 2);

    window->SelectSegmentedControlSegment(5, 1);
    EXPECT_TRUE(group->button(0)->isChecked());
    EXPECT_FALSE(group->button(1)->isChecked());
    EXPECT_TRUE(log.commands.empty());  // selecting is no click

    window->EnableSegmentedControlSegment(5, 2, false);
    EXPECT_FALSE(group->button(1)->isEnabled());
    // Enabled again because Qt ignores a click on a disabled button, and the click on this segment
    // is checked below.
    window->EnableSegmentedControlSegment(5, 2, true);
    window->SelectSegmentedControlSegment(5, 3);  // no such segment: nothing
    window->AddLabelToSegmentedControl(9,
                                       P("\x01"
                                         "x"),
                                       1);  // no such control: nothing

    // A click, unlike a selection by the program, sends a command, and it is the segment's own:
    // 111 for the second one.
    group->button(1)->click();
    EXPECT_TRUE(group->button(1)->isChecked());
    EXPECT_EQ(log.commands, (std::vector<unsigned long>{111}));
}

TEST_F(QtToolbarHostTest, PicturesAreFoundByStemOrByTheirFileName)
{
    TestWindow* window = MakeWindow(1, 14);
    window->EnableToolbar(P("\x06"
                            "Images"));
    // The same picture is asked for by its stem and with an extension; both must give the button
    // an icon.
    for (const auto& [id, picture] : {std::pair<long, const char*>{1, "\x05print"}, {2, "\x0Aprint.tiff"}}) {
        window->AddToolbarButton(id, P("\x01"
                                       "x"),
                                 P("\x00"), P(picture), 100, true);
    }
    window->AddToolbarSegmentedControl(3, P("\x01"
                                            "s"),
                                       P("\x00"), 1, kCPSegmentSelectOne, 40, true);
    // A segment can carry a picture in place of a label, in which case its button has an icon and
    // an empty text.
    window->AddImageToSegmentedControl(3, P("\x10tb_page_next.png"), 110);
    window->SetToolbar();
    for (const char* id : {"1", "2"}) {
        SCOPED_TRACE(id);
        ASSERT_NE(ToolbarOf(*window).ButtonAction(id), nullptr);
        EXPECT_FALSE(ToolbarOf(*window).ButtonAction(id)->icon().isNull());
    }
    auto* group = ToolbarOf(*window).Control("3")->findChild<QButtonGroup*>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->button(0)->icon().isNull());
    EXPECT_TRUE(group->button(0)->text().isEmpty());
}

TEST_F(QtToolbarHostTest, AButtonsPictureIsReadOnceItIsShownAndDrawsAsItsImage)
{
    TestWindow* window = MakeWindow(1, 14);
    window->EnableToolbar(P("\x07"
                            "Lecture"));
    // The counter of image reads is noted before the button is declared, so that the differences
    // below include a read made during the declaration.
    const unsigned long before = QtApplicationImageReads();
    window->AddToolbarButton(1,
                             P("\x06"
                               "Ouvrir"),
                             P("\x00"),
                             P("\x12"
                               "tb_open_compte.png"),
                             100, false);
    window->SetToolbar();
    window->Show();
    QtToolbarHost& toolbar = ToolbarOf(*window);
    QAction* action = toolbar.ButtonAction("1");
    ASSERT_NE(action, nullptr);
    // The icon is already there although its picture has not been read: it must not be null, and
    // the count below must not have moved.
    EXPECT_FALSE(action->icon().isNull());
    // Grabbing paints the toolbar at once, without waiting for the event loop. The item is not
    // shown, so this painting must not need its picture.
    toolbar.ToolBar()->grab();
    EXPECT_EQ(QtApplicationImageReads(), before);  // an item not shown reads nothing

    // Once the user shows it, its button draws the picture, read once.
    MenuEntry(toolbar.CustomizationMenu(), QStringLiteral("Ouvrir"))->trigger();
    // The toolbar has a widget for the action once the item is part of it, so it can be looked up
    // only after the entry was triggered.
    auto* button = qobject_cast<QAbstractButton*>(toolbar.ToolBar()->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    // The first painting brings the count to one more than before; the second must draw from what
    // was already read.
    button->grab();
    EXPECT_EQ(QtApplicationImageReads(), before + 1);
    button->grab();
    EXPECT_EQ(QtApplicationImageReads(), before + 1);

    // In every state and size, what an icon made of the image at once draws.
    const QIcon made(QPixmap::fromImage(QtApplicationImage(QStringLiteral("tb_open_compte.png"))));
    // The disabled mode is included because Qt derives its look from the normal picture. Comparing
    // the sizes as well as the pixels shows whether an icon would be scaled differently at 16, 24
    // or 64.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
        for (const int side : {16, 24, 64}) {
            SCOPED_TRACE(testing::Message() << mode << " " << side);
            EXPECT_EQ(action->icon().actualSize(QSize(side, side), mode), made.actualSize(QSize(side, side), mode));
            EXPECT_EQ(action->icon().pixmap(side, mode).toImage(), made.pixmap(side, mode).toImage());
        }
    }
}

TEST_F(QtToolbarHostTest, TheSearchedTextIsStoredBeforeTheSearchCommandRuns)
{
    TestWindow* window = MakeToolbarWindow();
    QLineEdit* field = SearchFieldOf(*window);
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, QStringLiteral("Loyer"));
    EXPECT_TRUE(log.commands.empty());  // typing alone searches nothing
    // Return is what starts the search. The log must hold both the command and "Loyer", so the
    // text was already stored when the command ran.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(log.commands, (std::vector<unsigned long>{kCPToolbarSearchCommand}));
    EXPECT_EQ(log.searches, (Strings{"Loyer"}));

    // The recent searches show in the field's menu; choosing one searches
    // for it again.
    QMenu* menu = ToolbarOf(*window).SearchMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(MenuEntry(menu, QStringLiteral("Recherches récentes")), nullptr);
    ASSERT_NE(MenuEntry(menu, QStringLiteral("Effacer les recherches récentes")), nullptr);
    // Emptied first, so that the text found in the field afterwards must have been put there by
    // the menu entry.
    field->clear();
    MenuEntry(menu, QStringLiteral("Loyer"))->trigger();
    EXPECT_EQ(field->text(), QStringLiteral("Loyer"));
    EXPECT_EQ(log.searches, (Strings{"Loyer", "Loyer"}));
    // Clearing takes away the heading of the recent searches together with the searches
    // themselves.
    MenuEntry(menu, QStringLiteral("Effacer les recherches récentes"))->trigger();
    EXPECT_EQ(MenuEntry(menu, QStringLiteral("Loyer")), nullptr);
    EXPECT_EQ(MenuEntry(menu, QStringLiteral("Recherches récentes")), nullptr);
}

TEST_F(QtToolbarHostTest, ShowEverythingEmptiesFieldAndTextThenSearches)
{
    TestWindow* window = MakeToolbarWindow();
    QLineEdit* field = SearchFieldOf(*window);
    field->insert(QStringLiteral("Impôts"));  // as typed; QTest types ASCII only
    QTest::keyClick(field, Qt::Key_Return);
    // The window gives its text in Mac Roman, where o circumflex is the single byte 99.
    ASSERT_EQ(SearchStringOf(*window), "Imp\x99ts");

    QAction* everything = MenuEntry(ToolbarOf(*window).SearchMenu(), QStringLiteral("Tout montrer"));
    ASSERT_NE(everything, nullptr);
    // The second search is logged with an empty text, so the stored text was emptied before the
    // command ran and not after it.
    everything->trigger();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(SearchStringOf(*window), "");
    EXPECT_EQ(log.searches, (Strings{"Imp\x99ts", ""}));
}

TEST_F(QtToolbarHostTest, SettingTheShownTextLeavesTheSearchedTextAndTheCallersText)
{
    TestWindow* window = MakeToolbarWindow();
    QTest::keyClicks(SearchFieldOf(*window), QStringLiteral("Banque"));
    QTest::keyClick(SearchFieldOf(*window), Qt::Key_Return);

    // A writable array, so that a conversion done in place would show. It is compared as a C
    // string, length byte included, which works because there is no zero byte before its end.
    unsigned char text[] =
        "\x05"
        "Caf\x8E"
        "s";
    window->SetToolbarSearchString(text);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text)),
              "\x05"
              "Caf\x8E"
              "s");
    EXPECT_EQ(SearchFieldOf(*window)->text(), QStringLiteral("Cafés"));
    // The field shows the new text while the stored one is still the last search. Clearing the
    // shown text below leaves it at "Banque" too.
    EXPECT_EQ(SearchStringOf(*window), "Banque");
    EXPECT_EQ(log.commands.size(), 1u);  // showing a text searches nothing

    window->ClearToolbarSearchString();
    EXPECT_TRUE(SearchFieldOf(*window)->text().isEmpty());
    EXPECT_EQ(SearchStringOf(*window), "Banque");
}

TEST_F(QtToolbarHostTest, PopUpsSendTheirCommandAndTellTheChosenEntry)
{
    TestWindow* window = MakeToolbarWindow();
    auto* popUp = static_cast<QComboBox*>(ToolbarOf(*window).Control("4"));
    ASSERT_EQ(popUp->count(), 2);
    EXPECT_EQ(popUp->itemText(1), QStringLiteral("Année"));
    // Changing the index from code does not make a combo box emit activated, which Qt keeps for a
    // choice by the user. The signal is therefore emitted by hand to stand for that choice.
    popUp->setCurrentIndex(1);
    emit popUp->activated(1);
    EXPECT_EQ(log.commands, (std::vector<unsigned long>{102}));
    // Entries are counted from 1, so index 1 of the combo box gives 2. That leaves 0 free to mean
    // no selection, the answer for an unknown control and for one whose entries were removed.
    EXPECT_EQ(window->GetToolbarPopUpSelection(4), 2);
    EXPECT_EQ(window->GetToolbarPopUpSelection(9), 0);
    window->ClearToolbarPopUpItems(4);
    EXPECT_EQ(popUp->count(), 0);
    EXPECT_EQ(window->GetToolbarPopUpSelection(4), 0);
}

TEST_F(QtToolbarHostTest, ButtonsFollowTheOwnersCommandStates)
{
    TestWindow* window = MakeToolbarWindow();
    QtToolbarHost& toolbar = ToolbarOf(*window);
    TestOwner& owner = OwnerOf(*window);
    QAction* add = toolbar.ButtonAction("1");
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->isEnabled());  // a command the owner does not know

    // After a command the owner ran.
    owner.states[100] = true;
    owner.states[101] = false;
    // The new state of command 100 reaches its button because the buttons are validated after a
    // command has run, here 101, without going through the event loop.
    HostOf(*window).DoCommand(101);
    EXPECT_TRUE(add->isEnabled());

    // Once per pass of the event loop after input to the window.
    owner.states[100] = false;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(HostOf(*window).ContentWidget(), &key);
    // The key has been delivered but the button keeps its old state: validation waits for the
    // event loop and takes place in the next line. Several inputs in one pass can so share one
    // validation.
    EXPECT_TRUE(add->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_FALSE(add->isEnabled());

    // A disabled button sends nothing; the window's activation validates
    // again, and an enabled button sends its command.
    log.commands.clear();
    // Qt does not emit triggered for a disabled action, so the log, emptied just before, must stay
    // empty.
    add->trigger();
    EXPECT_TRUE(log.commands.empty());
    owner.states[100] = true;
    // Changing the state alone does not touch the button. Activating the window asks for a
    // validation, and the pass of the event loop that follows carries it out.
    QApplication::setActiveWindow(HostOf(*window).Widget());
    QCoreApplication::processEvents();
    ASSERT_TRUE(add->isEnabled());
    add->trigger();
    EXPECT_EQ(log.commands, (std::vector<unsigned long>{100}));
}

}  // namespace
