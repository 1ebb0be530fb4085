// The text entry hosts on their Qt widgets, typed into with QTest.

#include "platform/qt/views/QtTextEntryHosts.h"

#include "platform/qt/windows/CocoaMenuBar.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "platform/qt/host/QtHostFactory.h"
#include "tests/framework/ui/ControlTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/core/CPMenuBar.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/ui/CPLocalMenus.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPTextControls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Wraps a real field class and records its notifications before passing them on to it, so a test
// can see what the host reported while the field still behaves as usual. The inherited
// constructors let the same wrapper serve the one-line, multi-line and secure fields. Results and
// side effects stay those of Field, since the overrides add records and change nothing else.
template <class Field>
class Watched : public Field {
public:
    using Field::Field;

    bool HandleTextChanged(unsigned char* text) override
    {
        changes.push_back(FromPString(text));
        return Field::HandleTextChanged(text);
    }
    // Writes to two records: ends keeps the final text, while focusLog keeps the place of this
    // call relative to the loss of focus. The entry is logged before Field runs, so a resignation
    // that follows from the base handler would still come after it.
    void HandleEndEditing(unsigned char* text) override
    {
        ends.push_back(FromPString(text));
        focusLog.push_back("end");
        Field::HandleEndEditing(text);
    }
    void HandleResignKeyResponder() override
    {
        focusLog.push_back("resign");
        Field::HandleResignKeyResponder();
    }
    // Counts the request and leaves the verdict to Field, so a test can tell that Return asked for
    // validation without deciding its outcome.
    bool HandleTextValidation() override
    {
        ++validations;
        return Field::HandleTextValidation();
    }
    void HandleBeginEditing() override
    {
        ++begins;
        Field::HandleBeginEditing();
    }

    std::vector<std::string> changes;
    std::vector<std::string> ends;
    // The ends of editing and the focus losses, in their order.
    std::vector<std::string> focusLog;
    int validations = 0;
    int begins = 0;
};

// Installs the Qt host factory for the length of a test, so the framework controls made by Make
// get Qt widgets behind them. The handler collects the commands the controls send, and the window
// is their common parent.
class QtTextEntryHostsTest : public ::testing::Test {
protected:
    QtTextEntryHostsTest() : mPrevious(CPSetHostFactory(&hosts)) {}
    // Runs after the fields local to the test body are gone but before the members are destroyed,
    // so the previous factory is back in place while hosts still exists.
    ~QtTextEntryHostsTest() override
    {
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

    // The command is 90 plus the id, so field 1 sends 91 and field 2 sends 92. The default
    // maxLength of -1 is what the tests without a length limit use.
    template <class Field = CPTextField>
    std::unique_ptr<Watched<Field>> Make(unsigned int id, long top, const char* text = nullptr, short maxLength = -1)
    {
        // A PString is built even without a text, from an empty string, but the constructor then
        // gets a null pointer instead of that empty string.
        PString initial(text ? text : "");
        return std::make_unique<Watched<Field>>(&handler, nullptr, 90 + id, &window, nullptr, id, 10, top, 200, 22, 0,
                                                text ? static_cast<unsigned char*>(initial) : nullptr, false, maxLength,
                                                false, 0);
    }
    // Shows the window, makes it active and gives the field the focus.
    void Focus(CPPane& field)
    {
        QWidget* top = window.Widget();
        // The window is shown and activated on the first call; later calls in the same test just
        // move the focus. Qt grants hasFocus to a widget of the active window alone, hence the
        // wait before going on.
        if (!top->isVisible()) {
            top->show();
            QApplication::setActiveWindow(top);
            ASSERT_TRUE(QTest::qWaitForWindowActive(top));
        }
        // Qt selects a line edit's whole text when the focus comes by Tab or a shortcut. This
        // reason avoids that, so the next key adds to the text instead of replacing it.
        WidgetOf(field)->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(WidgetOf(field)->hasFocus());
    }
    static std::string Text(CPTextEntry& field)
    {
        // Room for a Pascal string of the greatest length: one length byte and 255 characters, the
        // limit passed to GetText.
        unsigned char text[256];
        return FromPString(field.GetText(text, 255));
    }

private:
    // Members are initialised in the order of their declaration, and Qt needs its application
    // object before a widget is made, so this one must stay ahead of window. The comma expression
    // makes the call and gives the member a value.
    bool mApplication = (EnsureQtApplication(), true);
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
    ScriptedHandler handler;
    QtTestWindow window;
};

// Covers both ways of sending: by default the two keys send nothing and Return validates once,
// then sends 91.
TEST_F(QtTextEntryHostsTest, TextFieldSendsItsCommandOnReturnOrOnEveryChange)
{
    auto field = Make(1, 10);
    Focus(*field);
    QTest::keyClicks(WidgetOf(*field), "ab");
    EXPECT_TRUE(handler.done.empty());
    QTest::keyClick(WidgetOf(*field), Qt::Key_Return);
    EXPECT_EQ(std::vector<unsigned long>{91}, handler.done);
    EXPECT_EQ(1, field->validations);

    // From here the keys themselves send the command: c and d add two more 91s to the first,
    // making three, and the Return that follows adds none.
    field->SetSendCommandOnValidation(false);
    QTest::keyClicks(WidgetOf(*field), "cd");
    EXPECT_EQ((std::vector<unsigned long>{91, 91, 91}), handler.done);
    QTest::keyClick(WidgetOf(*field), Qt::Key_Return);
    EXPECT_EQ(3u, handler.done.size());
    EXPECT_EQ("abcd", Text(*field));
}

TEST_F(QtTextEntryHostsTest, EachKeyReportsTheWholeNewTextAndTabEndsTheEditing)
{
    auto first = Make(1, 10, "ab");
    auto second = Make(2, 40);
    Focus(*first);
    EXPECT_TRUE(first->IsEditing());
    // Moves the caret behind "ab", so that the key appends and the reported text is "abc" wherever
    // the caret stood after the focus came.
    QTest::keyClick(WidgetOf(*first), Qt::Key_End);
    QTest::keyClick(WidgetOf(*first), Qt::Key_C);
    EXPECT_EQ(std::vector<std::string>{"abc"}, first->changes);
    // IsEditing was already true with the focus alone; IsInEditing is asked once a key has changed
    // the text. Leaving the field must turn both off.
    EXPECT_TRUE(first->IsInEditing());

    QTest::keyClick(WidgetOf(*first), Qt::Key_Tab);
    EXPECT_TRUE(WidgetOf(*second)->hasFocus());
    // The end of editing carries the complete text, not just the character typed. The second field
    // has gained the focus by then, yet reports neither a change nor an end.
    EXPECT_EQ(std::vector<std::string>{"abc"}, first->ends);
    EXPECT_FALSE(first->IsInEditing());
    EXPECT_FALSE(first->IsEditing());
    EXPECT_TRUE(second->IsEditing());
    EXPECT_TRUE(second->changes.empty());
    EXPECT_TRUE(second->ends.empty());

    // Texts the program sets are not reported.
    first->SetText(PString("xyz"), -1, false);
    first->InsertText('!');
    EXPECT_EQ(1u, first->changes.size());
}

// What the budget's formula bar follows: one begin at the first key of a
// stay in the field, one end as the focus leaves it; none for the texts
// the program sets, nor for a stay without a key.
TEST_F(QtTextEntryHostsTest, EachEditingBeginsAndEndsOnceWhateverTheProgramSets)
{
    auto field = Make(1, 10);
    auto other = Make(2, 40);
    // One snapshot of both counters. The defaulted comparison lets the whole history be checked
    // against a single expected list.
    struct Counts {
        int begins;
        std::size_t ends;
        bool operator==(const Counts&) const = default;
    };
    std::vector<Counts> seen;
    const auto note = [&] { seen.push_back(Counts{field->begins, field->ends.size()}); };

    Focus(*field);
    field->SetText(PString("12"), -1, true);
    note();
    QTest::keyClicks(WidgetOf(*field), "34");
    // Replaces what was typed in the middle of an editing. The 7 that follows must extend "56" to
    // "567" and continue the same editing, so begins stays at 1.
    field->SetText(PString("56"), -1, false);
    QTest::keyClick(WidgetOf(*field), Qt::Key_7);
    note();
    QTest::keyClick(WidgetOf(*field), Qt::Key_Tab);
    note();
    // A stay without a key, with the program's text, then one with a key.
    Focus(*field);
    field->SetText(PString("8"), -1, false);
    // Nothing was typed during this stay, so leaving adds no end: the snapshot repeats the {1, 1}
    // of the one before, although the program changed the text.
    QTest::keyClick(WidgetOf(*field), Qt::Key_Tab);
    note();
    Focus(*field);
    QTest::keyClick(WidgetOf(*field), Qt::Key_9);
    // Leaves by the mouse instead of Tab, to show that the end does not depend on how the focus
    // goes.
    WidgetOf(*other)->setFocus(Qt::MouseFocusReason);
    note();

    // In order: a text set by the program, keys typed, the field left, a stay without a key, and a
    // second typed stay that has ended.
    const std::vector<Counts> expected = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {2, 2}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(field->ends, (std::vector<std::string>{"567", "89"}));
}

// A field left without a key ends no editing (a form checks nothing) yet
// reports the focus loss, which a typed stay reports after its end; a
// pop-up over the field takes neither from it.
TEST_F(QtTextEntryHostsTest, EveryFocusLossIsReportedAfterTheEndOfAnEditingThatBegan)
{
    auto field = Make(1, 10, "ab");
    auto edit = Make<CPEditField>(2, 40, "cd");
    auto other = Make(3, 140);
    // A stay in one entry and the way it is left. The log is pointed to separately because
    // focusLog belongs to Watched and cannot be reached through a CPTextEntry pointer.
    struct Stay {
        const char* name;
        CPTextEntry* entry;
        const std::vector<std::string>* log;
        bool typed;
        Qt::FocusReason leaving;
        std::vector<std::string> expected;
    };
    // The one-line field and the editor differ in the second row of each group: after a key the
    // field logs "end" and then "resign", the editor "resign" alone. The pop-up rows expect
    // nothing, typed or not.
    const std::vector<Stay> stays = {
        {"field left without a key", field.get(), &field->focusLog, false, Qt::TabFocusReason, {"resign"}},
        {"field left after a key", field.get(), &field->focusLog, true, Qt::MouseFocusReason, {"end", "resign"}},
        {"field under a pop-up", field.get(), &field->focusLog, true, Qt::PopupFocusReason, {}},
        {"editor left without a key", edit.get(), &edit->focusLog, false, Qt::MouseFocusReason, {"resign"}},
        {"editor left after a key", edit.get(), &edit->focusLog, true, Qt::TabFocusReason, {"resign"}},
        {"editor under a pop-up", edit.get(), &edit->focusLog, false, Qt::PopupFocusReason, {}},
    };
    for (const Stay& stay : stays) {
        SCOPED_TRACE(stay.name);
        Focus(*stay.entry);
        // The logs grow from row to row, so the size is noted once the entry has the focus. In the
        // second row the log goes from {"resign"} to {"resign", "end", "resign"}; skipping the
        // first leaves the expected {"end", "resign"}.
        const std::size_t before = stay.log->size();
        if (stay.typed)
            QTest::keyClick(WidgetOf(*stay.entry), Qt::Key_X);
        // A pop-up is imitated by sending its focus event straight to the widget. The focus itself
        // does not move, and the entry must go on counting as edited.
        if (stay.leaving == Qt::PopupFocusReason) {
            QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
            QApplication::sendEvent(WidgetOf(*stay.entry), &out);
            EXPECT_TRUE(stay.entry->IsEditing());
        } else {
            // Moving the focus to a third field makes Qt deliver a genuine focus loss with the
            // reason of the row.
            WidgetOf(*other)->setFocus(stay.leaving);
            ASSERT_TRUE(WidgetOf(*other)->hasFocus());
            EXPECT_FALSE(stay.entry->IsEditing());
        }
        EXPECT_EQ(std::vector<std::string>(stay.log->begin() + static_cast<std::ptrdiff_t>(before), stay.log->end()),
                  stay.expected);
    }
}

TEST_F(QtTextEntryHostsTest, EditFieldReportsTheTextAfterEachChange)
{
    auto edit = Make<CPEditField>(1, 10, "ab");
    Focus(*edit);
    auto* editor = static_cast<QPlainTextEdit*>(WidgetOf(*edit));
    EXPECT_EQ(Qt::ScrollBarAlwaysOn, editor->verticalScrollBarPolicy());
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_C);
    EXPECT_EQ(std::vector<std::string>{"abc"}, edit->changes);
    // In the multi-line editor Return is part of the text, so it adds a line and asks for no
    // validation. The framework's line end is a carriage return, which is why the text reads
    // "abc\rd" and not with Qt's newline.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_D);
    EXPECT_EQ("abc\rd", edit->changes.back());
    EXPECT_EQ(0, edit->validations);

    // This form of GetText hands over a handle that the test disposes of. The bytes are taken with
    // the handle's size, here 5, without relying on a terminating zero.
    Handle whole = edit->GetText();
    EXPECT_EQ("abc\rd", std::string(*whole, CPGetHandleSize(whole)));
    CPDisposeHandle(whole);
}

TEST_F(QtTextEntryHostsTest, EditCommandsActOnTheFocusedFieldWithThePartsEnabling)
{
    auto field = Make(1, 10, "abc");
    auto edit = Make<CPEditField>(2, 40, "abc");
    // Both kinds of field go through the same steps, since the focused host is addressed through
    // the interface they share.
    for (CPTextEntry* entry : {static_cast<CPTextEntry*>(field.get()), static_cast<CPTextEntry*>(edit.get())}) {
        Focus(*entry);
        CPTextEntryHost* host = QtFocusedTextEntry();
        // The two pointers are brought to their common base CPPaneHost before they are compared,
        // so the test is whether they denote the same host object.
        ASSERT_EQ(static_cast<CPPaneHost*>(entry->GetPlatformControl()), static_cast<CPPaneHost*>(host));
        // Equal start and end give a caret after the first letter and no selection. Cut, copy and
        // clear then have nothing to work on, while selecting everything remains possible.
        entry->SelectText(1, 1);
        struct Case {
            unsigned long command;
            bool enabled;
        };
        for (const Case& c : {Case{kCPEditCutCommand, false}, Case{kCPEditCopyCommand, false},
                              Case{kCPEditClearCommand, false}, Case{kCPEditSelectAllCommand, true}}) {
            // Starts as the opposite of the expected answer, so a call that returns true without
            // setting the state fails the check.
            bool enabled = !c.enabled;
            ASSERT_TRUE(host->EditCommandState(c.command, &enabled));
            EXPECT_EQ(c.enabled, enabled) << c.command;
        }
        bool enabled = false;
        // A command that is not one of the edit commands is declined by returning false, which
        // leaves it to be handled elsewhere.
        EXPECT_FALSE(host->EditCommandState(900, &enabled));

        // Selects "ab" out of "abc", so the cut must leave "c" in the field and put "ab" on the
        // clipboard.
        entry->SelectText(0, 2);
        ASSERT_TRUE(host->DoEditCommand(kCPEditCutCommand));
        EXPECT_EQ("c", Text(*entry));
        EXPECT_EQ(QStringLiteral("ab"), QApplication::clipboard()->text());
    }
    // The last round of the loop left the focus in the editor; once it is cleared no entry is
    // found.
    WidgetOf(*edit)->clearFocus();
    EXPECT_EQ(nullptr, QtFocusedTextEntry());
}

TEST_F(QtTextEntryHostsTest, OneLineFieldStopsTypingAndPastingAtItsMaximum)
{
    // A maximum of 3 characters: d, e and f are refused when typed, and pasting "xy" into the full
    // field adds nothing.
    auto field = Make(1, 10, nullptr, 3);
    Focus(*field);
    QTest::keyClicks(WidgetOf(*field), "abcdef");
    EXPECT_EQ("abc", Text(*field));
    QApplication::clipboard()->setText(QStringLiteral("xy"));
    static_cast<QLineEdit*>(WidgetOf(*field))->paste();
    EXPECT_EQ("abc", Text(*field));

    // What the program sets is kept whole; the user may still shorten it.
    field->SetText(PString("abcdef"), -1, false);
    EXPECT_EQ("abcdef", Text(*field));
    // The text goes from 6 to 5 characters, still above the maximum of 3, so a deletion must pass
    // even when its result is too long.
    QTest::keyClick(WidgetOf(*field), Qt::Key_Backspace);
    EXPECT_EQ("abcde", Text(*field));
}

TEST_F(QtTextEntryHostsTest, SecureFieldMasksItsTextAndKeepsItFromTheClipboard)
{
    auto field = Make<CPSecureTextField>(1, 10, "secret");
    auto* edit = static_cast<QLineEdit*>(WidgetOf(*field));
    EXPECT_EQ(QLineEdit::Password, edit->echoMode());
    // The password mode changes what is drawn; the program still reads the real text.
    EXPECT_EQ("secret", Text(*field));
    field->SelectAllText();
    // Starts as true, so the false expected below has to come from the host.
    bool enabled = true;
    ASSERT_TRUE(field->GetPlatformSecureTextField()->EditCommandState(kCPEditCopyCommand, &enabled));
    EXPECT_FALSE(enabled);
}

TEST_F(QtTextEntryHostsTest, SelectionAndInsertionActOnlyWhileTheFieldIsEdited)
{
    struct Case {
        bool edited;
        short start, end;
        const char* selected;
        const char* after;
    };
    // The widget gets the same selection in both rows, and the focus makes the difference. Without
    // it the field tells 0, 0 and ignores the insertion; with it "cde" is replaced. The second
    // literal is split because the f would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {false, 0, 0, "", "abcdef"},
        {true, 2, 5, "cde", "ab\x8E" "f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edited ? "edited" : "not edited");
        auto field = Make(1, 10, "abcdef");
        auto* edit = static_cast<QLineEdit*>(WidgetOf(*field));
        if (c.edited)
            Focus(*field);
        // Qt takes a start and a length, whereas GetSelectionPos gives a start and an end: 2 and 3
        // here become 2 and 5 there.
        edit->setSelection(2, 3);
        short start = -1, end = -1;
        field->GetSelectionPos(&start, &end);
        EXPECT_EQ(c.start, start);
        EXPECT_EQ(c.end, end);
        unsigned char selected[256];
        EXPECT_EQ(c.selected, FromPString(field->GetSelectedText(selected)));
        field->InsertText(PString("\x8E"));  // Mac Roman e acute
        EXPECT_EQ(c.after, Text(*field));
    }
}

TEST_F(QtTextEntryHostsTest, BothFieldsLineTheirTextUpAsAsked)
{
    auto field = Make(1, 10, "12");
    auto edit = Make<CPEditField>(2, 40, "12");
    auto* line = static_cast<QLineEdit*>(WidgetOf(*field));
    auto* editor = static_cast<QPlainTextEdit*>(WidgetOf(*edit));
    // Right comes first, so that left is checked as a change back from right and not merely as the
    // state the widgets began with.
    for (CPTextAlignment alignment : {CPTextAlignment::right, CPTextAlignment::left}) {
        const Qt::Alignment expected = alignment == CPTextAlignment::right ? Qt::AlignRight : Qt::AlignLeft;
        field->GetPlatformTextField()->SetAlignment(alignment);
        // A line edit's alignment also holds vertical bits, so the horizontal part is masked out
        // before comparing. The plain text editor has no such property of its own and takes its
        // alignment from the default text option of its document.
        EXPECT_EQ(line->alignment() & Qt::AlignHorizontal_Mask, expected);
        EXPECT_EQ(field->GetPlatformTextField()->Alignment(), alignment);
        edit->GetPlatformEditField()->SetAlignment(alignment);
        EXPECT_EQ(editor->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask, expected);
        EXPECT_EQ(edit->GetPlatformEditField()->Alignment(), alignment);
    }
}

TEST_F(QtTextEntryHostsTest, StaticTextColourDividesBy65536)
{
    CPStaticText label(&handler, nullptr, 0, &window, nullptr, 5, 0, 0, 10, 16, 0, PString("Solde"), 0);
    label.SetTextColor(RGBColor{65535, 0, 0});
    auto* widget = static_cast<QLabel*>(WidgetOf(label));
    // The expected red is 65535 / 65536, about 0.99998. QColor stores its channels as integers, so
    // the values are compared within a tolerance.
    EXPECT_NEAR(65535.0 / 65536.0, widget->palette().color(QPalette::WindowText).redF(), 1e-4);
    EXPECT_NEAR(0.0, widget->palette().color(QPalette::WindowText).greenF(), 1e-6);
    label.SetWraps(true);
    EXPECT_TRUE(widget->wordWrap());
}

// The menu bar with an edit menu (cut 12, select all 16, and 42, a command
// of the application).
class EditMenuRouteTest : public QtTextEntryHostsTest {
protected:
    // Accepts every command and notes those it is asked to run. An item found disabled was
    // therefore refused by the focused field, and a command missing from handled was taken before
    // it got here.
    struct Fallback final : QtMenuCommandFallback {
        bool ValidateMenuCommand(unsigned long) override { return true; }
        void HandleMenuCommand(unsigned long command) override { handled.push_back(command); }
        std::vector<unsigned long> handled;
    };

    EditMenuRouteTest()
        : mPreviousHost(CPSetMenuBarHost(&menus)),
          mPreviousProvider(CPSetMenuDescriptionProvider(&tables)),
          mPreviousFallback(QtSetMenuCommandFallback(&fallback))
    {
        CPMenuDescription edit;
        edit.id = 130;
        edit.title = "Edition";
        // The first element spells out the pair type, which lets the others be plain braces. The
        // menu items are later addressed from 1 in this order: cut, select all, then 42.
        for (auto [title, command] : {std::pair{"Couper", 12ul}, {"Tout", 16ul}, {"Autre", 42ul}}) {
            CPMenuDescriptionItem item;
            item.type = "line";
            item.title = title;
            item.command = command;
            edit.items.push_back(item);
        }
        // The description goes into the table before SetMenuItems refers to it by its id, 130.
        tables.Add(edit);
        bar.GetMenuByID(2, &menu);
        bar.SetMenuItems(menu, 130);
    }
    // The previous objects are put back in the reverse order of installation, and in the
    // destructor's body, while menus, tables and fallback still exist.
    ~EditMenuRouteTest() override
    {
        QtSetMenuCommandFallback(mPreviousFallback);
        CPSetMenuDescriptionProvider(mPreviousProvider);
        CPSetMenuBarHost(mPreviousHost);
    }

    CocoaMenuBar menus;
    CPMenuBar bar;
    CPMenuDescriptionTable tables;
    Fallback fallback;
    long menu = 0;

private:
    CPMenuBarHost* mPreviousHost;
    CPMenuDescriptionProvider* mPreviousProvider;
    QtMenuCommandFallback* mPreviousFallback;
};

TEST_F(EditMenuRouteTest, EditItemsActOnTheFocusedFieldAndOtherCommandsGoOn)
{
    auto field = Make(1, 10, "abc");
    Focus(*field);
    field->SelectText(1, 1);
    menus.ValidateMenu(menu);
    EXPECT_FALSE(menus.ItemAction(menu, 1)->isEnabled());  // cut: nothing selected
    EXPECT_TRUE(menus.ItemAction(menu, 2)->isEnabled());
    EXPECT_TRUE(menus.ItemAction(menu, 3)->isEnabled());

    // Selecting everything is carried out by the field, giving 0 to 3 for "abc". That 16 did not
    // also reach the fallback shows below, where 42 is the single command it handled.
    menus.ItemAction(menu, 2)->trigger();
    short start = -1, end = -1;
    field->GetSelectionPos(&start, &end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(3, end);
    menus.ItemAction(menu, 3)->trigger();
    EXPECT_EQ(std::vector<unsigned long>{42}, fallback.handled);

    // Without a focused field the edit commands take the usual route.
    WidgetOf(*field)->clearFocus();
    menus.ItemAction(menu, 2)->trigger();
    EXPECT_EQ((std::vector<unsigned long>{42, 16}), fallback.handled);
}

TEST_F(QtTextEntryHostsTest, MenuControlsOverTheirQtButtons)
{
    // Stands in for the source of local menus: menu 40 has three items counted from 1, the second
    // with an empty title, and other requests are answered with false.
    const CPLocalMenuItemSource previous = CPSetLocalMenuItemSource([](short menu, short item, unsigned char* text) {
        static const char* const kItems[] = {"Un", "", "Deux"};
        if (menu != 40 || item < 1 || item > 3)
            return false;
        const std::string entry = kItems[item - 1];
        // The title is written as a Pascal string: for "Deux" the length byte 4, then the four
        // letters with no terminating zero.
        text[0] = static_cast<unsigned char>(entry.size());
        entry.copy(reinterpret_cast<char*>(text + 1), entry.size());
        return true;
    });
    {
        // Both buttons are built from the same menu 40 inside this block, so they are destroyed
        // before the previous item source returns.
        CPPopUpButton popUp(40, &handler, nullptr, 70, &window, nullptr, 1, 0, 0, 120, 24, 0, 0, 0);
        CPPullDownButton pullDown(40, &handler, nullptr, 71, &window, nullptr, 2, 0, 30, 120, 24, 0, 0, 0);
        auto& popUpHost = static_cast<QtPopUpButtonHost&>(*popUp.GetPlatformPopUpButton());
        auto& pullDownHost = static_cast<QtPopUpButtonHost&>(*pullDown.GetPlatformPullDownButton());
        // The pull-down has one action more, ahead of its entries, so menu item n is action n - 1
        // in the pop-up and action n in the pull-down. The empty item becomes a separator in the
        // pull-down but stays an ordinary entry in the pop-up.
        ASSERT_EQ(3, popUpHost.QtMenu()->actions().size());
        ASSERT_EQ(4, pullDownHost.QtMenu()->actions().size());
        EXPECT_FALSE(popUpHost.QtMenu()->actions().at(1)->isSeparator());
        EXPECT_TRUE(pullDownHost.QtMenu()->actions().at(2)->isSeparator());

        // Action 2 of the pop-up and action 3 of the pull-down are both "Deux", so both controls
        // must give the value 3.
        popUpHost.QtMenu()->actions().at(2)->trigger();
        pullDownHost.QtMenu()->actions().at(3)->trigger();
        EXPECT_EQ((std::vector<unsigned long>{70, 71}), handler.done);
        EXPECT_EQ(3, popUp.GetValue());
        EXPECT_EQ(3, pullDown.GetValue());
        unsigned char title[256] = {0};
        EXPECT_EQ("Deux", FromPString(popUp.GetValue(title)));
        // There is no item 9; the value is expected to read 3 afterwards, which is the last item
        // as well as the one chosen before.
        pullDown.SetValue(9);
        EXPECT_EQ(3, pullDown.GetValue());
    }
    CPSetLocalMenuItemSource(previous);
}

}  // namespace
