/*
 * Checks how a CPDialog builds itself from a CPDialogDescription: which item objects it makes,
 * where they land after scaling and which container holds them. The fixture installs its own
 * description table and log sink; a test fills in a description, Make registers it and constructs
 * the dialog, and the outcome is read back through the dialog and its recording host. Loading
 * happens in the constructor, so a description has to be in the table first. Rectangles are
 * written top, left, bottom, right, while Item takes number, kind, left, top, width and height.
 */
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogLog.h"
#include "tests/framework/dialogs/CPRecordingDialogHost.h"
#include "tests/framework/dialogs/DialogTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kLoadedDialog = 5000;

// Converts an expected title the way item titles are held, UTF-8 to Pascal string to bytes, so
// that accented text such as "Général" is compared in one encoding.
std::string MacRoman(const char* utf8)
{
    // Room for the length byte and the 255 characters it can count at most.
    unsigned char p[256];
    CPUtf8ToPString(utf8, p);
    return Bytes(p);
}

// Installs a table of descriptions and gathers the diagnostic lines.
class DialogTest : public ::testing::Test {
protected:
    // Both setters hand back what was installed before, which is what lets the destructor undo the
    // change. The sink captures this, so it must not stay installed once the fixture is gone.
    DialogTest()
    {
        mPreviousProvider = CPSetDialogDescriptionProvider(&table);
        mPreviousSink = CPSetDialogLogSink([this](const std::string& line) { log.push_back(line); });
    }
    // Runs before the members are destroyed, so table and log are still alive while the provider
    // and the sink are being taken out.
    ~DialogTest() override
    {
        CPSetDialogDescriptionProvider(mPreviousProvider);
        CPSetDialogLogSink(mPreviousSink);
    }

    // Registers the description under one fixed number, then builds from it with no title and zero
    // for both item numbers, which leaves those to the description. A test that calls this in a
    // loop needs the newest description to be the one served.
    std::unique_ptr<CPDialog> Make(const CPDialogDescription& description)
    {
        table.Add(kLoadedDialog, description);
        return std::make_unique<CPDialog>(kLoadedDialog, nullptr, nullptr, 0, 0, 0, 0, 12);
    }
    // The cast is unchecked: it holds only as long as the dialogs built here get a recording host
    // as their controller.
    static CPRecordingDialogHost& Host(CPDialog& dialog)
    {
        return static_cast<CPRecordingDialogHost&>(*dialog.GetCocoaDialogController());
    }
    // Compares whole lines, so a fragment of a logged line does not count.
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    CPDialogDescriptionTable table;
    std::vector<std::string> log;

private:
    CPDialogDescriptionProvider* mPreviousProvider;
    CPDialogLogSink mPreviousSink;
};

// A gap of 9 still joins the two items and a gap of 10 does not; without the convert flag nothing
// is joined, however close they are.
TEST_F(DialogTest, AnEditFieldWithAUserItemBesideItBecomesOneComboBox)
{
    // The field spans 20..120 × 10..30; the user item 3 higher, ending 3
    // lower, starting `gap` right of the field.
    struct Case {
        bool convert;
        short gap;
        bool combined;
    } const cases[] = {{true, 4, true}, {true, 9, true}, {false, 4, false}, {true, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("convert " + std::to_string(c.convert) + ", gap " + std::to_string(c.gap));
        CPDialogDescription d;
        d.count = 2;
        d.convert = c.convert;
        // With a gap of 4 the user item covers 124 to 144 across and 7 to 33 down.
        d.items = {Item(1, kItemTypeEditText, 20, 10, 100, 20), Item(2, kItemTypeUserItem, 120 + c.gap, 7, 20, 26)};
        auto dialog = Make(d);
        CPRecordingDialogHost& host = Host(*dialog);
        if (c.combined) {
            EXPECT_EQ(dialog->GetItemType(1), kItemTypeComboItem);
            // Only the right edge grows, to that of the user item: 140 + 9 = 149 in the second
            // case. Top and bottom stay the field's 10 and 30, not 7 and 33.
            EXPECT_TRUE(SameRect(host.Item(1)->GetRect(), Rect{10, 20, 30, short(140 + c.gap)}));
            // The user item is absorbed into the combo box, so no object answers to its number any
            // more.
            EXPECT_EQ(host.Item(2), nullptr);
        } else {
            EXPECT_EQ(dialog->GetItemType(1), kItemTypeEditText);
            EXPECT_TRUE(SameRect(host.Item(1)->GetRect(), Rect{10, 20, 30, 120}));
            EXPECT_EQ(dialog->GetItemType(2), kItemTypeUserItem);
        }
    }
}

TEST_F(DialogTest, AnEditFieldThatEndsTheListIsLeftAlone)
{
    CPDialogDescription d;
    d.count = 1;
    // Conversion is on, so the missing neighbour is the only reason left for the field to stay an
    // edit field.
    d.convert = true;
    d.items = {Item(1, kItemTypeEditText, 20, 10, 100, 20)};
    auto dialog = Make(d);
    EXPECT_EQ(dialog->GetItemType(1), kItemTypeEditText);
}

// The title of a pop-up with an offset becomes a separate static text, and the pop-up starts where
// that label ends.
TEST_F(DialogTest, ATitledPopUpGetsALabelUpToItsOffset)
{
    CPDialogDescription d;
    d.count = 4;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    d.items = {Item(3, kItemTypePopUpItem, 20, 10, 250, 20, "Sélections"),
               Item(4, kItemTypePopUpItem, 20, 40, 250, 20, "Sans décalage")};
    // Index 0 is item 3; item 4 keeps no offset and serves as the counterexample.
    d.items[0].offset = 100;
    auto dialog = Make(d);
    CPRecordingDialogHost& host = Host(*dialog);

    // The label is filed under the negated number of its pop-up, so it cannot collide with a
    // described item.
    CPRecordingDialogItem* label = host.Item(-3);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Type(), kItemTypeStaticText);
    EXPECT_EQ(label->title, MacRoman("Sélections"));
    // The offset counts from the dialog's left edge, not from the item's: 100 × 1.1 = 110, where
    // (20 + 100) × 1.1 would give 132. Vertically, 10 and 30 times 1.2 give 12 and 36.
    EXPECT_TRUE(SameRect(label->GetRect(), Rect{12, 22, 36, 110}));
    // The right edge is that of the whole described item, (20 + 250) × 1.1 = 297, so label and
    // pop-up together fill the original rectangle.
    EXPECT_TRUE(SameRect(host.Item(3)->GetRect(), Rect{12, 110, 36, 297}));

    // Without an offset the pop-up fills its rectangle and has no label.
    EXPECT_EQ(host.Item(-4), nullptr);
    EXPECT_TRUE(SameRect(host.Item(4)->GetRect(), Rect{48, 22, 72, 297}));
}

TEST_F(DialogTest, ScalesThatTheDescriptionLeavesOutReadAsOne)
{
    CPDialogDescription d;
    d.count = 1;
    d.items = {Item(1, kItemTypeButton, 20, 10, 80, 20, "OK")};
    auto dialog = Make(d);
    // With a factor of 1 the rectangle below comes out as described, its right edge at 20 + 80 =
    // 100.
    EXPECT_EQ(dialog->GetHScale(), 1.0);
    EXPECT_EQ(dialog->GetVScale(), 1.0);
    EXPECT_TRUE(SameRect(Host(*dialog).Item(1)->GetRect(), Rect{10, 20, 30, 100}));
}

// One item of each kind goes through loading, and each is recognised by a trace that its own
// loader leaves in the recording host.
TEST_F(DialogTest, EachKindReachesItsLoader)
{
    CPDialogDescription d;
    d.count = 11;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    d.items = {Item(1, kItemTypeDefaultButton, 0, 0, 10, 10, "OK"),
               Item(2, kItemTypeCancelButton, 0, 0, 10, 10, "Annuler"),
               Item(3, kItemTypeButton, 0, 0, 10, 10, "Autre"),
               Item(4, kItemTypeCheckBox, 0, 0, 10, 10),
               Item(5, kItemTypeRadioButton, 0, 0, 10, 10),
               Item(6, kItemTypePicture, 0, 0, 10, 10),
               Item(7, kItemTypeIcon, 0, 0, 10, 10),
               Item(8, kItemTypeProgressBar, 0, 0, 10, 10),
               Item(9, kItemTypeList, 0, 0, 10, 10),
               Item(10, kItemTypePasswordText, 0, 0, 10, 10),
               Item(11, 33, 0, 0, 10, 10)};
    // Index 8 is item 9, the list.
    d.items[8].marks = true;
    auto dialog = Make(d);
    CPRecordingDialogHost& host = Host(*dialog);
    // The button type tells the three button kinds apart: 1 for default, 2 for cancel, 0 for a
    // plain one.
    EXPECT_EQ(host.Item(1)->buttonType, 1);
    EXPECT_EQ(host.Item(2)->buttonType, 2);
    EXPECT_EQ(host.Item(3)->buttonType, 0);
    EXPECT_EQ(host.Item(4)->ClassName(), "CheckBox");
    EXPECT_EQ(host.Item(5)->ClassName(), "RadioButton");
    EXPECT_EQ(host.Item(6), nullptr);  // pictures and icons have no item object
    EXPECT_EQ(host.Item(7), nullptr);
    // The description gives no maximum, so the 100 comes from loading.
    EXPECT_EQ(host.Item(8)->max, 100);
    EXPECT_TRUE(host.Item(9)->marks);
    EXPECT_EQ(host.Item(10)->ClassName(), "PasswordField");
    EXPECT_EQ(host.Item(11), nullptr);  // an unknown kind makes nothing
    // 10 × 1.2 = 12 for the bottom and 10 × 1.1 = 11 for the right edge; swapped scales would show
    // up here.
    EXPECT_TRUE(SameRect(host.Item(1)->GetRect(), Rect{0, 0, 12, 11}));
}

TEST_F(DialogTest, TheWindowTakesTheDescribedSizeWhateverTheItemsNeed)
{
    CPDialogDescription d;
    d.title = "Demander";
    d.count = 2;
    d.width = 435;
    d.height = 157;
    d.hScale = 1.1f;
    d.vScale = 1.2f;
    // The list reaches far beyond 435 by 157 on purpose: a window fitted to its items would come
    // out larger.
    d.items = {Item(1, kItemTypeDefaultButton, 350, 120, 70, 20, "OK"), Item(2, kItemTypeList, 10, 10, 500, 200)};
    auto dialog = Make(d);
    CPRecordingDialogHost& host = Host(*dialog);
    short h = 0, v = 0;
    dialog->GetSize(&h, &v);
    // The described size is taken as it stands; only the items are multiplied by the scales.
    EXPECT_EQ(h, 435);
    EXPECT_EQ(v, 157);
    unsigned char title[256];
    EXPECT_EQ(CPPStringToUtf8(dialog->GetTitle(title)), "Demander");
    EXPECT_EQ(host.beginCount, 1);

    // Fitting alone: the largest right and bottom (list: 561, 252) plus 5
    // and 30.
    dialog->AutoResizeDialog();
    dialog->GetSize(&h, &v);
    EXPECT_EQ(h, 566);
    EXPECT_EQ(v, 282);
    // The host's view has to follow the new size, not just the numbers the dialog reports.
    EXPECT_EQ(host.DialogView().Frame().width, 566);
}

TEST_F(DialogTest, TheCallersTitleAndItemsWin)
{
    CPDialogDescription d;
    d.title = "Demander";
    table.Add(kLoadedDialog, d);
    unsigned char title[256];
    CPUtf8ToPString("Mot de passe", title);
    // Items 1 and 2 are accepted although the description holds no items: the numbers are stored
    // without being looked up.
    CPDialog dialog(kLoadedDialog, nullptr, title, 1, 2, 0, 0, 12);
    unsigned char out[256];
    EXPECT_EQ(CPPStringToUtf8(dialog.GetTitle(out)), "Mot de passe");
    EXPECT_EQ(dialog.GetDefaultItem(), 1);
    EXPECT_EQ(dialog.GetCancelItem(), 2);

    // Zero and negative numbers both mean "no such item" and read back as -1.
    CPDialog other(kLoadedDialog, nullptr, nullptr, 0, -3, 0, 0, 12);
    EXPECT_EQ(other.GetDefaultItem(), -1);
    EXPECT_EQ(other.GetCancelItem(), -1);
}

// No description is registered for 4321. Construction must still succeed and leave a dialog
// without items, title or size.
TEST_F(DialogTest, AMissingDescriptionBuildsAnEmptyDialog)
{
    CPDialog dialog(4321, nullptr, nullptr, 0, 0, 0, 0, 12);
    unsigned char title[256];
    // Starting from -1 proves that GetSize writes the zeros itself.
    short h = -1, v = -1;
    dialog.GetSize(&h, &v);
    EXPECT_EQ(dialog.GetNbOfItems(), 0);
    EXPECT_EQ(dialog.GetTitle(title)[0], 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(Host(dialog).DialogView().Subviews().empty());
    EXPECT_EQ(dialog.GetDialogItem(1), nullptr);
}

// The count sets how many wrappers can be registered, not how many items are loaded. Item 3
// therefore exists on the platform side but has no place for a CPDialogItem.
TEST_F(DialogTest, ItemsBeyondTheCountGetObjectsButNoSlot)
{
    CPDialogDescription d;
    d.count = 2;
    d.items = {Item(1, kItemTypeButton, 0, 0, 10, 10), Item(2, kItemTypeButton, 0, 20, 10, 10),
               Item(3, kItemTypeCheckBox, 0, 40, 10, 10)};
    auto dialog = Make(d);
    EXPECT_EQ(dialog->GetItemType(3), kItemTypeCheckBox);
    EXPECT_EQ(dialog->GetDialogItem(3), nullptr);
    try {
        // The constructor registers the wrapper with the dialog, and it is there that a number
        // above the count ends in error 7.
        CPDialogItem wrapper(dialog.get(), 3);
        FAIL() << "a wrapper was registered outside the slots";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetError(), 7);
    }
    // The highest number within the count still works. Being declared after the dialog, the
    // wrapper is destroyed before it.
    CPDialogItem inside(dialog.get(), 2);
    EXPECT_EQ(dialog->GetDialogItem(2), &inside);
}

TEST_F(DialogTest, WrappersOfOneItemNestLikeAStack)
{
    CPDialogDescription d;
    d.count = 1;
    d.items = {Item(1, kItemTypeEditText, 0, 0, 100, 20)};
    auto dialog = Make(d);
    // Both wrappers stand for item 1. The inner one takes the slot while it lives, and its
    // destruction gives the slot back to the outer one.
    CPDialogItem outer(dialog.get(), 1);
    {
        CPDialogItem inner(dialog.get(), 1);
        EXPECT_EQ(dialog->GetDialogItem(1), &inner);
        EXPECT_EQ(Host(*dialog).GetCPDialogItemAtIndex(1), &inner);
    }
    EXPECT_EQ(dialog->GetDialogItem(1), &outer);
    // Slots run from 1 to the count; the numbers just outside answer null.
    EXPECT_EQ(dialog->GetDialogItem(0), nullptr);
    EXPECT_EQ(dialog->GetDialogItem(2), nullptr);
}

// No fixture is needed, because the name lookup is static and touches no dialog.
TEST(DialogItemTypeNames, NamesForTheLogOnly)
{
    struct Case {
        int kind;
        const char* name;
    } const cases[] = {{7, "kItemTypeEditText"},
                       {1, "kItemTypeDefaultButton"},
                       {16, "kItemTypeTabItemEnd"},
                       {21, "kItemTypePasswordText"},
                       {17, ""},
                       {19, ""},
                       {0, ""},
                       {22, ""},
                       {-1, ""}};
    for (const Case& c : cases) {
        // The buffer starts as a five-character string, so a kind without a name passes only if
        // the function writes an empty string over it.
        unsigned char out[256] = {5, 'x', 'x', 'x', 'x', 'x'};
        EXPECT_EQ(CPPStringToUtf8(CPDialog::GetItemTypeAsString(c.kind, out)), c.name) << c.kind;
    }
}

// Items between the begin and end markers go into a page made for the tab view, shifted by the
// offsets of the begin marker. The tab itself is created under the number of the end marker.
TEST_F(DialogTest, APageMovesItsItemsByItsOffsetsIntoThePage)
{
    CPDialogDescription d;
    d.count = 6;
    d.items = {Item(4, kItemTypeTabView, 10, 10, 300, 200), Item(0, kItemTypeTabItemBegin, 0, 0, 0, 0, "Général"),
               Item(1, kItemTypeCheckBox, 30, 50, 100, 20), Item(5, kItemTypeTabItemEnd, 0, 0, 0, 0, "ignoré"),
               Item(6, kItemTypeButton, 10, 220, 80, 20)};
    d.items[1].hOffset = -10;
    d.items[1].vOffset = -40;
    // Index 3 is the end marker, and 4 is the number of the tab view above.
    d.items[3].tab = 4;
    auto dialog = Make(d);
    CPRecordingDialogHost& host = Host(*dialog);

    // Has to stop the test on failure, since the next line takes the first element.
    ASSERT_EQ(host.MadeViews().size(), 1u);
    CPRecordingDialogContainer* page = host.MadeViews()[0].get();
    EXPECT_EQ(page->pageTitle, MacRoman("Général"));
    EXPECT_EQ(page->Frame().width, 300);
    EXPECT_EQ(host.Item(1)->Container(), page);
    // Left 30 - 10 = 20 and top 50 - 40 = 10; the size of 100 by 20 is unchanged.
    EXPECT_TRUE(SameRect(host.Item(1)->GetRect(), Rect{10, 20, 30, 120}));

    CPRecordingDialogItem* tab = host.Item(5);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->tabIndex, 4);
    EXPECT_EQ(tab->page, page);
    // The title comes from the begin marker; the end marker's own "ignoré" is dropped.
    EXPECT_EQ(tab->title, MacRoman("Général"));
    // After the page, items go back to the dialog view unmoved.
    EXPECT_EQ(host.Item(6)->Container(), &host.DialogView());
    EXPECT_TRUE(SameRect(host.Item(6)->GetRect(), Rect{220, 10, 240, 90}));
}

TEST_F(DialogTest, APageWithoutTabViewIsLoggedAndLoadingGoesOn)
{
    CPDialogDescription d;
    d.count = 3;
    d.items = {Item(0, kItemTypeTabItemBegin, 0, 0, 0, 0, "Seule"), Item(1, kItemTypeCheckBox, 30, 50, 100, 20),
               Item(2, kItemTypeTabItemEnd, 0, 0, 0, 0), Item(3, kItemTypeButton, 0, 0, 80, 20)};
    // A large offset makes it visible whether it is applied: the check box would move from 30 to
    // 130.
    d.items[0].hOffset = 100;
    auto dialog = Make(d);
    CPRecordingDialogHost& host = Host(*dialog);
    EXPECT_TRUE(Logged("CocoaDialogItem kItemTypeTabItemBegin error = no tab"));
    EXPECT_TRUE(host.MadeViews().empty());
    EXPECT_EQ(host.Item(1)->Container(), &host.DialogView());
    // Without a page the offset is not applied, and the box stays where it was described.
    EXPECT_TRUE(SameRect(host.Item(1)->GetRect(), Rect{50, 30, 70, 130}));
    EXPECT_EQ(host.Item(2), nullptr);  // no page to stand for
    EXPECT_NE(host.Item(3), nullptr);
}

TEST_F(DialogTest, ItemsBetweenBoxBeginAndEndGoIntoTheBox)
{
    CPDialogDescription d;
    d.count = 8;
    d.items = {Item(1, kItemTypeBoxItem, 10, 10, 200, 100, "Cadre"), Item(2, kItemTypeBoxItemBegin, 0, 0, 0, 0),
               Item(3, kItemTypeCheckBox, 5, 5, 100, 20), Item(4, kItemTypeBoxItemEnd, 0, 0, 0, 0),
               Item(5, kItemTypeButton, 10, 120, 80, 20)};
    auto dialog = Make(d);
    CPRecordingDialogHost& host = Host(*dialog);

    CPRecordingDialogItem* box = host.Item(1);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->content, nullptr);
    EXPECT_EQ(box->Container(), &host.DialogView());
    // Box items need no offsets: 5, 5 is already measured inside the box, and the rectangle below
    // is unchanged.
    EXPECT_EQ(host.Item(3)->Container(), box->content);
    EXPECT_TRUE(SameRect(host.Item(3)->GetRect(), Rect{5, 5, 25, 105}));
    // The markers only switch the container; neither gets an object, although both have numbers.
    EXPECT_EQ(host.Item(2), nullptr);
    EXPECT_EQ(host.Item(4), nullptr);
    EXPECT_EQ(host.Item(5)->Container(), &host.DialogView());
}

TEST_F(DialogTest, ASecondBoxIsLoggedAndLoadingGoesOn)
{
    CPDialogDescription d;
    d.count = 6;
    d.items = {Item(1, kItemTypeBoxItem, 10, 10, 200, 100), Item(2, kItemTypeBoxItem, 10, 120, 200, 100),
               Item(3, kItemTypeBoxItemBegin, 0, 0, 0, 0),  Item(4, kItemTypeCheckBox, 5, 5, 100, 20),
               Item(5, kItemTypeBoxItemEnd, 0, 0, 0, 0),    Item(6, kItemTypeButton, 10, 240, 80, 20)};
    auto dialog = Make(d);
    CPRecordingDialogHost& host = Host(*dialog);
    EXPECT_TRUE(Logged("CocoaDialogItem kItemTypeBoxItem error = box already exists"));
    CPRecordingDialogItem* first = host.Item(1);
    // The second box still gets its object, but the begin marker that follows it opens the first
    // one.
    CPRecordingDialogItem* second = host.Item(2);
    ASSERT_NE(second, nullptr);
    // The first box keeps its contents; the second shows empty.
    EXPECT_EQ(host.Item(4)->Container(), first->content);
    EXPECT_NE(second->content, first->content);
    EXPECT_TRUE(second->content->Items().empty());
    EXPECT_NE(host.Item(6), nullptr);
}

TEST_F(DialogTest, LoadingWritesItsDiagnosticLines)
{
    CPDialogDescription d;
    d.count = 1;
    d.items = {Item(1, kItemTypeEditText, 0, 0, 100, 20, "Nom")};
    auto dialog = Make(d);
    // Each item is logged twice, first with its kind as a number, then with the name that
    // GetItemTypeAsString gives for it.
    EXPECT_TRUE(Logged("CocoaDialogItem index=1, type=7 title=Nom"));
    EXPECT_TRUE(Logged("LoadCocoaDialogItem index=1, type=kItemTypeEditText title=Nom"));
    // The test never calls AutoResizeDialog, so this line shows that loading does.
    EXPECT_TRUE(Logged("AutoResizeDialog"));
}

}  // namespace
