// The typed item wrappers on Qt widgets: key filters, date keys and
// completion typed into real line edits, pop-up and combo box entries in
// real combo boxes.

#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/dialogs/QtDialogItems.h"

#include "tests/framework/dialogs/DialogTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

#include "framework/core/CPDate.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "system/SystemFeedback.h"
#include "tests/framework/core/StringTestSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kItemsTestDialog = 7101;
// These are item numbers, which follow the two buttons 1 and 2 and match the order of the entries
// in the fixture's description. The accessors below cast by them, so changing a number or an
// item's type has to be done in both places.
constexpr short kInteger = 3, kDecimal = 4, kDate = 5, kAuto = 6, kOther = 7, kPopUp = 8, kCombo = 9;
constexpr short kMenuABC = 310;

// Counts alert sounds in the fixture's own integer, so a test can tell a refused key from an
// accepted one. It holds a reference and must be uninstalled before that integer goes. Modifiers
// are reported as none, whatever the real keyboard says.
class BeepCounter : public SystemFeedback {
public:
    explicit BeepCounter(int& count) : mCount(count) {}
    void AlertSound() override { ++mCount; }
    unsigned short KeyModifiers() override { return 0; }

private:
    int& mCount;
};

std::string PascalText(const unsigned char* text)
{
    return Bytes(text);
}

class QtDialogItems : public CalendarFixture {
protected:
    QtDialogItems()
    {
        EnsureQtApplication();
        // Fixes today at 10 June 2020, which the date test needs when it starts from an empty
        // date.
        SetToday(10, 6, 2020);
        mPreviousFactory = CPSetDialogHostFactory(&mFactory);
        mPreviousProvider = CPSetDialogDescriptionProvider(&descriptions);
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        mPreviousMenus = CPSetMenuDescriptionProvider(&menus);
        // The counter's ownership passes to the installer, and the fixture owns the previous
        // feedback until the destructor hands it back.
        mPreviousFeedback = InstallSystemFeedback(std::make_unique<BeepCounter>(beeps));

        CPMenuDescription abc;
        abc.id = kMenuABC;
        // Three entries, A, B and C. The pop-up and combo tests derive their indexes and their
        // expected counts from this number.
        for (const char* title : {"A", "B", "C"})
            abc.items.push_back(CPMenuDescriptionItem{0, "line", title});
        menus.Add(abc);

        CPDialogDescription d;
        d.count = 9;
        d.width = 400;
        d.height = 300;
        d.items = {Item(1, kItemTypeDefaultButton, 300, 260, 80, 20, "OK"),
                   Item(2, kItemTypeCancelButton, 200, 260, 80, 20, "Annuler"),
                   Item(kInteger, kItemTypeEditText, 10, 10, 150, 20),
                   Item(kDecimal, kItemTypeEditText, 10, 40, 150, 20),
                   Item(kDate, kItemTypeEditText, 10, 70, 150, 20),
                   Item(kAuto, kItemTypeEditText, 10, 100, 150, 20),
                   Item(kOther, kItemTypeEditText, 10, 130, 150, 20),
                   Item(kPopUp, kItemTypePopUpItem, 200, 10, 150, 20),
                   Item(kCombo, kItemTypeComboItem, 200, 50, 150, 20)};
        descriptions.Add(kItemsTestDialog, d);
        // Built last, when the host factory, the descriptions and the menus are all in place.
        dialog = std::make_unique<CPDialog>(kItemsTestDialog, nullptr, nullptr, 1, 2, 0, 0, 12);
    }

    // The dialog goes first and its released widgets next, while everything they were built with
    // is still installed. Putting the old feedback back returns the counter, which is destroyed in
    // that statement, before the integer it refers to.
    ~QtDialogItems() override
    {
        dialog.reset();
        DeleteReleasedWidgets();
        InstallSystemFeedback(std::move(mPreviousFeedback));
        CPSetMenuDescriptionProvider(mPreviousMenus);
        CPSetDialogLogSink(mPreviousSink);
        CPSetDialogDescriptionProvider(mPreviousProvider);
        CPSetDialogHostFactory(mPreviousFactory);
    }

    CocoaDialogController& Controller() const
    {
        return static_cast<CocoaDialogController&>(*dialog->GetCocoaDialogController());
    }
    // The cast is unchecked, so this is only for the edit fields, items 3 to 7.
    QLineEdit* Edit(short n) const
    {
        return static_cast<CocoaDialogEditField*>(Controller().GetDialogItemAtIndex(n))->TextField();
    }
    QComboBox* PopUp() const
    {
        return static_cast<CocoaDialogPopUp*>(Controller().GetDialogItemAtIndex(kPopUp))->PopUpButton();
    }
    QComboBox* Combo() const
    {
        return static_cast<CocoaDialogComboBox*>(Controller().GetDialogItemAtIndex(kCombo))->ComboBox();
    }

    // Focus tests need an active window: hasFocus stays false in an inactive one. The function
    // returns void because ASSERT_TRUE requires it.
    void ShowActive()
    {
        Controller().Show();
        QApplication::setActiveWindow(Controller().Window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Controller().Window()));
    }

    // One WaitForAction in which `during` acts once the loop turns.
    short Wait(std::function<void()> during)
    {
        // Queued before the wait begins, since WaitForAction does not return until the pass is
        // over.
        QTimer::singleShot(0, qApp, std::move(during));
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the pass did not end";
            // Ends a stuck pass with -99, which matches no item number, so the caller's comparison
            // fails as well.
            Controller().DidReceiveQuit(-99);
        });
        guard.start(5000);
        return dialog->WaitForAction();
    }

    CPDialogDescriptionTable descriptions;
    CPMenuDescriptionTable menus;
    std::unique_ptr<CPDialog> dialog;
    int beeps = 0;

private:
    QtDialogHostFactory mFactory;
    CPDialogHostFactory* mPreviousFactory;
    CPDialogDescriptionProvider* mPreviousProvider;
    CPDialogLogSink mPreviousSink;
    CPMenuDescriptionProvider* mPreviousMenus;
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
};

TEST_F(QtDialogItems, NumberFieldsTakeOnlyTheirKeysAndARefusedTabStillMovesTheFocus)
{
    CPDialogLongTextItem integer(dialog.get(), kInteger);
    CPDialogNumTextItem decimal(dialog.get(), kDecimal, 0, -1, false, false);
    ShowActive();
    // Empties the field after its wrapper has been set up, so the typed text starts from nothing.
    Edit(kDecimal)->clear();

    // The integer field refuses a, the point, the comma and x, which makes four beeps, and keeps
    // 1, 2, - and 3. A minus sign is accepted even between digits.
    QTest::keyClicks(Edit(kInteger), "1a2-3.,x");
    EXPECT_EQ(Edit(kInteger)->text(), "12-3");
    EXPECT_EQ(beeps, 4);
    // The decimal field also takes the comma and the point, so x alone is refused and adds the
    // fifth beep.
    QTest::keyClicks(Edit(kDecimal), "1,5.x");
    EXPECT_EQ(Edit(kDecimal)->text(), "1,5.");
    EXPECT_EQ(beeps, 5);
    EXPECT_TRUE(integer.IsDirty());

    // Backspace, delete and the arrows are the field's own.
    QTest::keyClick(Edit(kInteger), Qt::Key_Left);
    // After Left the caret stands before the 3, so Backspace removes the minus sign and 12-3
    // becomes 123.
    QTest::keyClick(Edit(kInteger), Qt::Key_Backspace);
    EXPECT_EQ(Edit(kInteger)->text(), "123");
    EXPECT_EQ(beeps, 5);

    // Tab is refused by every filter, yet moves the focus.
    CPDialogDateTextItem date(dialog.get(), kDate);
    for (short field : {kInteger, kDecimal, kDate}) {
        SCOPED_TRACE(field);
        const QString text = Edit(field)->text();
        // Beeps accumulate over the whole test, so each round compares with its own starting
        // count: a Tab must add exactly one.
        const int before = beeps;
        // This focus reason matters: a line edit selects all its text by itself when focus arrives
        // by Tab, but not for this one.
        Edit(field)->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(Edit(field)->hasFocus());
        QTest::keyClick(Edit(field), Qt::Key_Tab);
        EXPECT_EQ(beeps, before + 1);
        EXPECT_FALSE(Edit(field)->hasFocus());
        EXPECT_EQ(Edit(field)->text(), text);
    }
}

TEST_F(QtDialogItems, DateKeysWriteTheNewDateSelectedWhole)
{
    CPDialogDateTextItem date(dialog.get(), kDate, CPGetDate(15, 3, 2015), false, false);
    ShowActive();
    QLineEdit* edit = Edit(kDate);
    edit->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(edit->text(), "15/03/15");

    // End goes to the last day of the month and Alt+End to the last day of the year: from 15/03/15
    // to 31/03/15 and to 31/12/15.
    QTest::keyClick(edit, Qt::Key_End);
    EXPECT_EQ(edit->text(), "31/03/15");
    EXPECT_EQ(edit->selectedText(), "31/03/15");
    date.SetDate(CPGetDate(15, 3, 2015));
    QTest::keyClick(edit, Qt::Key_End, Qt::AltModifier);
    EXPECT_EQ(edit->text(), "31/12/15");
    // Page Up goes one month forward. 31 January has no counterpart in February, so the day is cut
    // to the last one, the 29th, as 2024 is a leap year.
    date.SetDate(CPGetDate(31, 1, 2024));
    QTest::keyClick(edit, Qt::Key_PageUp);
    EXPECT_EQ(edit->text(), "29/02/24");
    // A date key rewrites the text without marking the item dirty, and an accepted key makes no
    // beep.
    EXPECT_FALSE(date.IsDirty());
    EXPECT_EQ(beeps, 0);

    // With no date set, + counts from today: 10 June 2020 gives 11/06/20. The x that follows is
    // refused with one beep and leaves the text alone.
    date.SetDate(0);
    QTest::keyClicks(edit, "+");
    EXPECT_EQ(edit->text(), "11/06/20");
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(edit->text(), "11/06/20");
}

// Proposals in order, those that begin with the prefix.
class Payees : public CPDialogAutoTextItem {
public:
    using CPDialogAutoTextItem::CPDialogAutoTextItem;
    // Rebuilds the proposals for each new prefix and returns whether there are any. An empty
    // prefix or Lo keeps both names, Loy keeps Loyer, and Lx keeps none. A prefix longer than a
    // name is no problem, since compare then takes the shorter text and finds a difference.
    bool SetFilter(const unsigned char* prefix) override
    {
        CPDialogAutoTextItem::SetFilter(prefix);
        mFound.clear();
        const std::string typed = PascalText(prefix);
        for (const std::string payee : {"Loyer", "Louis"})
            if (payee.compare(0, typed.size(), typed) == 0)
                mFound.push_back(payee);
        return !mFound.empty();
    }
    short GetNbOfItems() override { return static_cast<short>(mFound.size()); }
    // Proposals are numbered from 1, hence n - 1; a number out of range throws from at(). The
    // result is a Pascal string: the length byte comes first, no terminator is written, and the
    // caller supplies the buffer.
    unsigned char* GetNthItem(short n, unsigned char* out) override
    {
        const std::string& payee = mFound.at(static_cast<std::size_t>(n - 1));
        out[0] = static_cast<unsigned char>(payee.size());
        payee.copy(reinterpret_cast<char*>(out + 1), payee.size());
        return out;
    }

private:
    std::vector<std::string> mFound;
};

TEST_F(QtDialogItems, CompletionShowsProposalsInTheLineEdit)
{
    Payees payees(dialog.get(), kAuto);
    ShowActive();
    QLineEdit* edit = Edit(kAuto);
    edit->setFocus(Qt::OtherFocusReason);

    // The first match fills the field and the part not typed, oyer, is selected, so that further
    // typing replaces it.
    QTest::keyClicks(edit, "L");
    EXPECT_EQ(edit->text(), "Loyer");
    EXPECT_EQ(edit->selectedText(), "oyer");
    // Down steps to the second proposal and then wraps round to the first; Up from the first wraps
    // to the last.
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "Louis");
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "Loyer");
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "Louis");
    // One Backspace clears the proposal together with the typed L.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "");

    // L brings up a proposal, then Lx matches nothing. Only the typed letters may remain, with the
    // caret behind them and nothing selected.
    QTest::keyClicks(edit, "Lx");
    EXPECT_EQ(edit->text(), "Lx");
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->cursorPosition(), 2);

    // A click into the middle, then typing: completion is off.
    edit->clear();
    payees.SetModeAuto(true, true);
    QTest::keyClicks(edit, "L");
    // Moving the caret drops the selection, so the proposed letters become ordinary text. The z
    // then goes in between o and y, and completion switches itself off.
    edit->setCursorPosition(2);
    QTest::keyClicks(edit, "z");
    EXPECT_EQ(edit->text(), "Lozyer");
    EXPECT_FALSE(payees.GetModeAuto());
}

TEST_F(QtDialogItems, PopUpEntriesLiveInTheComboBoxAndAPickIsTakenOverByTheDialog)
{
    {
        // The inner block destroys the wrapper before the last checks, which look at what it
        // leaves behind in the combo box.
        CPDialogPopUpItem popUp(dialog.get(), kPopUp, kMenuABC, 1);
        // A null title adds a separator. With D added after it and Z inserted in front, the
        // entries are Z, A, B, C, separator, D, which puts the separator at index 4.
        popUp.AddItem(nullptr);
        // The literal is split after the length byte because D is a hex digit and would otherwise
        // be read as part of the escape.
        popUp.AddItem(
            reinterpret_cast<const unsigned char*>("\x01"
                                                   "D"));
        popUp.InsertItem(1, reinterpret_cast<const unsigned char*>("\x01"
                                                                   "Z"));
        ASSERT_EQ(PopUp()->count(), 6);
        EXPECT_EQ(PopUp()->itemText(0), "Z");
        EXPECT_EQ(PopUp()->itemText(5), "D");
        // The separator cannot be chosen.
        auto* model = qobject_cast<QStandardItemModel*>(PopUp()->model());
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->item(4)->isEnabled());
        popUp.ClearPopUpItem();
        popUp.AddItem(
            reinterpret_cast<const unsigned char*>("\x01"
                                                   "E"));
        // Item values count from 1 and combo box indexes from 0, so value 1 is index 0.
        popUp.SetValue(1);
        EXPECT_EQ(PopUp()->currentIndex(), 0);

        ShowActive();
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the test emits it to end the pass.
        EXPECT_EQ(Wait([this] {
                      PopUp()->setCurrentIndex(2);
                      emit PopUp()->activated(2);
                  }),
                  kPopUp);
        EXPECT_TRUE(popUp.IsDirty());
        // The combo box already shows index 2, yet the item keeps its old value until
        // HandleDefaultAction takes the pick over and turns index 2 into value 3.
        EXPECT_EQ(popUp.GetValue(), 1);
        EXPECT_FALSE(dialog->HandleDefaultAction(kPopUp));
        EXPECT_EQ(popUp.GetValue(), 3);
    }
    // The fixed entries stay: Z, A, B.
    ASSERT_EQ(PopUp()->count(), 3);
    // Three places stay, as many as the menu supplied, and not the menu's own entries: Z at the
    // front pushed C out to the fourth place.
    EXPECT_EQ(PopUp()->itemText(2), "B");
}

TEST_F(QtDialogItems, ComboKeysMoveThroughTheEntriesWithoutEditingTheText)
{
    CPDialogComboItem combo(dialog.get(), kCombo, 0, kMenuABC, 0, nullptr, false);
    ShowActive();
    EXPECT_EQ(Combo()->count(), 3);
    // The item has no value yet although the combo box shows its first entry, so the index alone
    // does not tell whether something was chosen.
    EXPECT_TRUE(combo.IsUndefined());
    EXPECT_EQ(Combo()->currentIndex(), 0);
    Combo()->setFocus(Qt::OtherFocusReason);

    // Down moves from the first entry to value 2, B. Of the next two presses the first reaches 3
    // and the second stays there, as the keys do not wrap.
    QTest::keyClick(Combo(), Qt::Key_Down);
    EXPECT_EQ(combo.GetValue(), 2);
    EXPECT_EQ(Combo()->currentText(), "B");
    QTest::keyClick(Combo(), Qt::Key_Down);
    QTest::keyClick(Combo(), Qt::Key_Down);
    EXPECT_EQ(combo.GetValue(), 3);
    // Neither a letter nor Ctrl+A changes the shown entry. Backspace does not delete a character
    // but goes back to the first entry, A.
    QTest::keyClicks(Combo(), "q");
    QTest::keyClick(Combo(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Combo()->currentText(), "C");
    QTest::keyClick(Combo(), Qt::Key_Backspace);
    EXPECT_EQ(combo.GetValue(), 1);
    EXPECT_EQ(Combo()->currentText(), "A");
}

}  // namespace
