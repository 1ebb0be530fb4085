// A shown dialog's window grows to hold its controls: the described size is
// the least it gets, never more than its controls ask for.
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItem.h"
#include "tests/framework/dialogs/CPRecordingDialogHost.h"
#include "tests/framework/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kGrowingDialog = 5100;

// Installs its own description table for the length of one test. The destructor body puts the
// former provider back before the member table is destroyed, so the global pointer does not
// outlast what it points to.
class DialogGrowth : public ::testing::Test {
protected:
    DialogGrowth() { mPrevious = CPSetDialogDescriptionProvider(&table); }
    ~DialogGrowth() override { CPSetDialogDescriptionProvider(mPrevious); }

    // A window described 200 × 100, scales 1.
    std::unique_ptr<CPDialog> Make(std::vector<CPDialogItemDescription> items)
    {
        // The number is the same at each call, so a test that calls Make in a loop relies on the
        // newest description being the one the dialog reads.
        CPDialogDescription d;
        d.count = 9;
        d.width = 200;
        d.height = 100;
        d.items = std::move(items);
        table.Add(kGrowingDialog, d);
        return std::make_unique<CPDialog>(kGrowingDialog, nullptr, nullptr, 1, 2, 0, 0, 0);
    }
    static CPRecordingDialogHost& Host(CPDialog& dialog)
    {
        // The cast is unchecked: it holds as long as dialogs built in these tests get a recording
        // host as their controller.
        return static_cast<CPRecordingDialogHost&>(*dialog.GetCocoaDialogController());
    }
    static std::pair<short, short> Size(const CPDialog& dialog)
    {
        short h = 0;
        short v = 0;
        dialog.GetSize(&h, &v);
        return {h, v};
    }

    CPDialogDescriptionTable table;

private:
    CPDialogDescriptionProvider* mPrevious;
};

TEST_F(DialogGrowth, EachAxisGrowsOnlyAsFarAsItsControlsReach)
{
    // Item takes number, kind, left, top, width, height and text. The window must reach 5 past the
    // right edge and 30 past the bottom edge: "too wide" gives 150 + 100 + 5 = 255, "too low"
    // gives 80 + 20 + 30 = 130. An axis whose sum stays below the described size keeps that size.
    const struct {
        const char* what;
        CPDialogItemDescription item;
        std::pair<short, short> shown;
    } cases[] = {
        {"inside", Item(1, kItemTypeDefaultButton, 10, 10, 50, 20, "OK"), {200, 100}},
        {"too wide", Item(1, kItemTypeDefaultButton, 150, 10, 100, 20, "OK"), {255, 100}},
        {"too low", Item(1, kItemTypeCheckBox, 10, 80, 50, 20, "Case"), {200, 130}},
        {"both", Item(1, kItemTypeStaticText, 190, 90, 20, 10, "Texte"), {215, 130}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CPDialog> dialog = Make({c.item});
        // Construction keeps the described size.
        EXPECT_EQ(Size(*dialog), (std::pair<short, short>{200, 100}));
        dialog->Show();
        EXPECT_EQ(Size(*dialog), c.shown);
        EXPECT_EQ(Host(*dialog).showCount, 1);
    }
}

TEST_F(DialogGrowth, UserItemsHiddenControlsAndTheContentsOfBoxesDoNotCount)
{
    std::unique_ptr<CPDialog> dialog = Make({
        Item(1, kItemTypeDefaultButton, 10, 10, 50, 20, "OK"),
        Item(2, kItemTypeUserItem, 300, 0, 100, 300),  // laid out of sight on purpose
        Item(3, kItemTypeButton, 10, 200, 50, 20, "Caché"),
        Item(4, kItemTypeBoxItem, 100, 10, 50, 50),
        Item(5, kItemTypeBoxItemBegin, 0, 0, 0, 0),
        // Measured from the box's contents, not from the window.
        Item(6, kItemTypeStaticText, 10, 10, 30, 20, "Dedans"),
        Item(7, kItemTypeBoxItemEnd, 0, 0, 0, 0),
    });
    // Hidden before the first Show, because the window is measured there. Shown, this button needs
    // 200 + 20 + 30 = 250 in height.
    dialog->HideItem(3);
    dialog->Show();
    EXPECT_EQ(Size(*dialog), (std::pair<short, short>{200, 100}));

    // Making the item visible is followed by a second Show, which measures the controls again.
    dialog->ShowItem(3);
    dialog->Show();
    EXPECT_EQ(Size(*dialog), (std::pair<short, short>{200, 250}));
}

TEST_F(DialogGrowth, TheControlsAreTakenWhereTheOpenerLeftThemAndTheWindowNeverShrinks)
{
    std::unique_ptr<CPDialog> dialog = Make({Item(1, kItemTypeDefaultButton, 10, 10, 50, 20, "OK")});
    dialog->SetSize(400, 300);
    // MoveItem adds to the position: left goes from 10 to 310, and the width of 50 puts the right
    // edge at 360.
    dialog->MoveItem(1, 300, 0);
    dialog->Show();
    // Right edge 360 + 5 fits in 400: the opener's larger size stays.
    EXPECT_EQ(Size(*dialog), (std::pair<short, short>{400, 300}));

    // A further 100 puts the right edge at 460, so the width becomes 465. The height needs far
    // less than 300 and stays.
    dialog->MoveItem(1, 100, 0);
    dialog->Show();
    EXPECT_EQ(Size(*dialog), (std::pair<short, short>{465, 300}));
}

TEST_F(DialogGrowth, TheFirstPassOfADialogNotShownYetGrowsItToo)
{
    std::unique_ptr<CPDialog> dialog = Make({Item(1, kItemTypeDefaultButton, 180, 10, 50, 20, "OK")});
    CPRecordingDialogHost& host = Host(*dialog);
    std::pair<short, short> during;
    // The size is read inside the pass, since Show is not called here and the growth has to come
    // from WaitForAction itself. 180 + 50 + 5 gives 235. Return then ends the pass with item 1.
    host.ScriptPass([&] {
        during = Size(*dialog);
        host.DidReceiveReturn();
    });
    EXPECT_EQ(dialog->WaitForAction(), 1);
    EXPECT_EQ(during, (std::pair<short, short>{235, 100}));

    // Later passes leave the window as the opener sets it.
    dialog->SetSize(100, 100);
    // The button still reaches 230, so a width of 100 during this pass shows that the window was
    // not measured again.
    host.ScriptPass([&] {
        during = Size(*dialog);
        host.DidReceiveReturn();
    });
    dialog->WaitForAction();
    EXPECT_EQ(during, (std::pair<short, short>{100, 100}));
}

TEST_F(DialogGrowth, AControlReplacedByALaterEntryOfItsNumberNoLongerCounts)
{
    // Number 1 occurs twice. The first entry would ask for 300 + 50 + 5 = 355; the later one
    // replaces it and lies between the box's begin and end entries, so neither widens the window.
    std::unique_ptr<CPDialog> dialog = Make({
        Item(1, kItemTypeDefaultButton, 300, 10, 50, 20, "OK"),
        Item(2, kItemTypeBoxItem, 10, 10, 50, 50),
        Item(3, kItemTypeBoxItemBegin, 0, 0, 0, 0),
        Item(1, kItemTypeDefaultButton, 5, 5, 20, 20, "OK"),
        Item(4, kItemTypeBoxItemEnd, 0, 0, 0, 0),
    });
    dialog->Show();
    EXPECT_EQ(Size(*dialog), (std::pair<short, short>{200, 100}));
}

}  // namespace
