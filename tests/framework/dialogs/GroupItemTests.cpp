/*
 * Exercises lines, frames, group boxes, panels and pop-up boxes on the in-memory dialog that
 * ItemDialog builds. A test wraps one of the dialog's numbered items in a typed object, acts on
 * it, then reads the outcome from the wrapper, from the recording item behind Field or from the
 * calls a recording graphic environment kept. Wrappers enter themselves in the shared dialog and
 * leave it when destroyed, so the inner braces matter: they end a wrapper's life before the checks
 * that follow.
 */
#include "framework/dialogs/CPDialogGroupItems.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "tests/framework/dialogs/ItemTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using GroupItems = ItemDialog;

// GetRange counts from 1, so the loop includes GetNbOfRanges itself. A group without ranges gives
// an empty vector.
std::vector<std::pair<short, short>> Ranges(const CPDialogGroupItem& group)
{
    std::vector<std::pair<short, short>> ranges;
    for (unsigned int i = 1; i <= group.GetNbOfRanges(); ++i)
        ranges.emplace_back(group.GetRange(i).first, group.GetRange(i).last);
    return ranges;
}

TEST_F(GroupItems, ALineNarrowsToThreeUnitsAndDrawsAlongItsLongSide)
{
    // Rect lists top, left, bottom, right. The wide item keeps its width and its bottom goes from
    // 30 to 13; the tall one keeps its height and its right goes from 220 to 203.
    struct Case {
        short item;
        bool grey;
        Rect narrowed;
        std::vector<std::string> line;
    } const cases[] = {
        // 100 × 20 at (10, 200)
        {kWideLine, false, Rect{10, 200, 13, 300}, {"MoveTo(0,0)", "LineTo(100,0)"}},
        // 20 × 100 at (40, 200)
        {kTallLine, true, Rect{40, 200, 140, 203}, {"MoveTo(0,0)", "LineTo(0,100)"}},
        // 50 × 50: vertical
        {kSquare, false, Rect{40, 240, 90, 243}, {"MoveTo(0,0)", "LineTo(0,50)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CPDialogLineItem line(dialog.get(), c.item, c.grey);
        Rect r;
        EXPECT_TRUE(SameRect(*line.GetRect(&r), c.narrowed));
        // A new environment for each case, so that Calls returns the strokes of this line alone.
        CPRecordingGraphicEnv env;
        // The rectangle passed is not used.
        line.Draw(&env, Rect{0, 0, 500, 500});
        EXPECT_EQ(env.Calls({"MoveTo", "LineTo"}), c.line);
        EXPECT_EQ(env.GetPenWidth(), 0.5f);
        EXPECT_EQ(env.GetForeColor(), c.grey ? k3DDarkSideColor : kCPBlackColor);
    }
}

TEST_F(GroupItems, ARectFramesInsideTheRectangleItIsDrawnIn)
{
    for (bool disabled : {true, false}) {
        SCOPED_TRACE(disabled);
        CPDialogRectItem frame(dialog.get(), kFrame, disabled);
        CPRecordingGraphicEnv env;
        frame.Draw(&env, Rect{10, 10, 50, 110});
        // The frame lies one unit inside each edge: 10, 10, 50, 110 becomes 11, 11, 49, 109.
        EXPECT_EQ(env.Calls({"FrameRect"}), std::vector<std::string>{"FrameRect(11,11,49,109)"});
        const unsigned short grey = disabled ? 0xAAAA : 0x8888;
        EXPECT_EQ(env.GetForeColor(), (RGBColor{grey, grey, grey}));
    }
    CPDialogRectItem frame(dialog.get(), kFrame, false);
    CPDialogItem text(dialog.get(), kText);
    // Both items start at the same corner but are 40 and 20 high, so equal rectangles afterwards
    // show that the call had an effect.
    frame.SetRectOver(text);
    Rect a, b;
    EXPECT_TRUE(SameRect(*frame.GetRect(&a), *text.GetRect(&b)));
}

TEST_F(GroupItems, AGroupMadeHiddenStaysHiddenWhileAVisibleOneFollowsShowAndHide)
{
    // The closing false asks for a hidden group, and that choice outlasts a later Show.
    CPDialogGroupItem hidden(dialog.get(), kBoxA, 3, 4, false);
    EXPECT_TRUE(Field(kBoxA).IsHidden());
    hidden.Show();
    EXPECT_TRUE(Field(kBoxA).IsHidden());

    CPDialogGroupBoxItem box(dialog.get(), kBoxB);
    EXPECT_FALSE(Field(kBoxB).IsHidden());
    box.Hide();
    EXPECT_TRUE(Field(kBoxB).IsHidden());
    box.ShowHide(true);
    EXPECT_FALSE(Field(kBoxB).IsHidden());
}

TEST_F(GroupItems, MoveItemsToMeetsTheOtherGroupsTopLeftCorner)
{
    CPDialogGroupBoxItem a(dialog.get(), kBoxA);
    CPDialogGroupBoxItem b(dialog.get(), kBoxB);
    a.MoveItemsTo(b);
    // From (top 40, left 10) to (top 100, left 200): moved by 190 and 60.
    Rect r;
    EXPECT_TRUE(SameRect(*a.GetItemsRect(&r), (Rect{100, 200, 180, 350})));
    // The target group must not move. Both boxes are 150 × 80, so the two rectangles match on all
    // four sides, not only at the corner.
    EXPECT_TRUE(SameRect(*b.GetItemsRect(&r), (Rect{100, 200, 180, 350})));
}

TEST_F(GroupItems, APanelHandsItsRangesToItsParentAndLiesOverIt)
{
    CPDialogGroupBoxItem box(dialog.get(), kBoxB, 3, 4);
    {
        // Making the panel adds its range 5 to 20 to the parent, behind the parent's own 3 to 4.
        CPDialogPanelItem panel(dialog.get(), kPanel, 5, 20, box, true);
        EXPECT_EQ(Ranges(box), (std::vector<std::pair<short, short>>{{3, 4}, {5, 20}}));
        EXPECT_EQ(Ranges(panel), (std::vector<std::pair<short, short>>{{5, 20}}));
        Rect r;
        // The panel's item is described at top 200, left 320, so 100 and 200 can only come from
        // the parent. The call also fills r, which the next check reads.
        EXPECT_EQ(panel.GetItemsRect(&r)->top, 100);
        EXPECT_EQ(r.left, 200);
        // The panel's own item is never shown.
        EXPECT_TRUE(Field(kPanel).IsHidden());
        panel.Show();
        EXPECT_TRUE(Field(kPanel).IsHidden());
    }
    // Ranges stay with the parent.
    EXPECT_EQ(box.GetNbOfRanges(), 2u);
    // With two ranges held, 3 is the first number out of bounds.
    EXPECT_THROW(box.GetRange(3), CPException);
}

TEST_F(GroupItems, APopUpBoxKeepsTheRangeOfItsMakingOnly)
{
    // Given a range of its own, so that embedding this group would show up in the list if it were
    // taken.
    CPDialogGroupBoxItem other(dialog.get(), kBoxA, 7, 8);
    {
        CPDialogGroupBoxPopUpItem box(dialog.get(), kPopUp, kPopUpBox, 3, 4, 0, 1);
        EXPECT_EQ(Ranges(box), (std::vector<std::pair<short, short>>{{3, 4}}));
        box.Embed(5, 6);
        box.Embed(other);
        EXPECT_EQ(Ranges(box), (std::vector<std::pair<short, short>>{{3, 4}}));
        EXPECT_TRUE(Field(kPopUpBox).IsHidden());
        box.Show();
        EXPECT_TRUE(Field(kPopUpBox).IsHidden());
        // The box makes its own pop-up object and enters it in the dialog under the pop-up's
        // number.
        EXPECT_EQ(dialog->GetDialogItem(kPopUp), &box.GetPopUp());
        EXPECT_EQ(box.GetValue(), 0);

        CPDialogGroupBoxPopUpItem bare(dialog.get(), kPopUp, kPopUpBox, 0, 1);
        EXPECT_EQ(bare.GetNbOfRanges(), 0u);
    }
    // The pop-up's wrapper and the group are both gone.
    EXPECT_EQ(dialog->GetDialogItem(kPopUp), nullptr);
    EXPECT_EQ(dialog->GetDialogItem(kPopUpBox), nullptr);

    // A group box keeps its own copy of its title.
    PStr title("Compte");
    CPDialogGroupBoxTitleItem titled(dialog.get(), kBoxB, 3, 4, title);
    // Changing the caller's buffer would show in GetTitle if the box had only kept a pointer to
    // it.
    SetPascal(title.bytes, "Autre");
    titled.SetTitle(title);
    EXPECT_EQ(Bytes(titled.GetTitle()), "Compte");
    EXPECT_EQ(Ranges(titled), (std::vector<std::pair<short, short>>{{3, 4}}));
}

}  // namespace
