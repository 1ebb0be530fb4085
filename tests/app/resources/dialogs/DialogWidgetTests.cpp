// The transcribed dialogs built as real Qt dialogs (offscreen): the
// controls each entry makes, the combo boxes made of an edit text and a user
// item, the wrappers the item count admits and the windows' size once shown.
#include "app/resources/dialogs/ORVDialogDescriptions.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogItem.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/dialogs/CPRecordingDialogHost.h"
#include "platform/qt/QtHost.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// One application object for the whole program, with the Qt hosts
// installed; it lives until the process ends.
void EnsureQtHost()
{
    static int argc = 1;
    static char name[] = "app_resources_dialogs_tests";
    static char* argv[] = {name, nullptr};
    static QtHost* host = new QtHost(argc, argv);
    (void)host;
}

// The edit texts that the builder turns into combo boxes with the user item
// after them.
const std::map<int, std::set<short>> kCombos = {
    {1201, {13, 21, 28, 35, 38, 41, 44, 47, 50}},
    {1202, {8, 14, 22, 25, 28, 31, 34}},
    {1305, {8}},
};

std::set<short> CombosOf(int id)
{
    const auto found = kCombos.find(id);
    return found == kCombos.end() ? std::set<short>{} : found->second;
}

class DialogWidgets : public ::testing::Test {
protected:
    DialogWidgets()
    {
        EnsureQtHost();
        mPrevious = CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider());
        // The builder's diagnostic lines are not this test's business.
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
    }
    ~DialogWidgets() override
    {
        CPSetDialogLogSink(mPreviousSink);
        CPSetDialogDescriptionProvider(mPrevious);
    }

    static std::unique_ptr<CPDialog> Build(int id)
    {
        return std::make_unique<CPDialog>(id, nullptr, nullptr, 1, 2, 0, 0, 0);
    }
    static std::pair<short, short> Size(const CPDialog& dialog)
    {
        short h = 0;
        short v = 0;
        dialog.GetSize(&h, &v);
        return {h, v};
    }
    static std::string Text(const CPDialog& dialog, short item)
    {
        CPDialogItemHost* object = dialog.GetCocoaDialogItem(item);
        return object ? CPPStringToUtf8(Pascal(object->Text()).data()) : "(no control)";
    }
    static std::vector<unsigned char> Pascal(const std::string& macRoman)
    {
        std::vector<unsigned char> text(1, static_cast<unsigned char>(macRoman.size()));
        text.insert(text.end(), macRoman.begin(), macRoman.end());
        return text;
    }

private:
    CPDialogDescriptionProvider* mPrevious;
    CPDialogLogSink mPreviousSink;
};

TEST_F(DialogWidgets, TheAlertsButtonTakesItsScaledPlace)
{
    // As the builder places it: x 315 to 425, y 98 to 122.
    CPDialogHostFactory* qt = CPSetDialogHostFactory(nullptr);
    {
        std::unique_ptr<CPDialog> recorded = Build(900);
        const Rect r = recorded->GetCocoaDialogItem(1)->GetRect();
        EXPECT_EQ(r.left, 315);
        EXPECT_EQ(r.right, 425);
        EXPECT_EQ(r.top, 98);
        EXPECT_EQ(r.bottom, 122);
    }
    CPSetDialogHostFactory(qt);

    // The Qt button keeps that span and top, with a push button's own height.
    std::unique_ptr<CPDialog> dialog = Build(900);
    const Rect r = dialog->GetCocoaDialogItem(1)->GetRect();
    EXPECT_EQ(r.left, 315);
    EXPECT_EQ(r.right, 425);
    EXPECT_EQ(r.top, 98);
    EXPECT_EQ(dialog->GetItemType(1), kItemTypeDefaultButton);
}

// Every entry of every transcribed dialog: the control it makes, of what
// kind, from which x to which x.
TEST_F(DialogWidgets, EveryEntryMakesTheControlOfItsKindAtItsScaledEdges)
{
    for (int id : ORVDialogNumbers()) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        const CPDialogDescription d = *ORVDialogDescription(id);
        const std::set<short> combos = CombosOf(id);
        std::unique_ptr<CPDialog> dialog = Build(id);
        for (std::size_t i = 0; i < d.items.size(); ++i) {
            const CPDialogItemDescription& e = d.items[i];
            SCOPED_TRACE("item " + std::to_string(e.index));
            CPDialogItemHost* object = dialog->GetCocoaDialogItem(e.index);
            const bool mergedUserItem = i > 0 && combos.count(d.items[i - 1].index) != 0;
            if (e.type == kItemTypeIcon || e.type == kItemTypePicture || mergedUserItem) {
                EXPECT_EQ(object, nullptr);
                EXPECT_EQ(dialog->GetItemType(e.index), 0);
                continue;
            }
            ASSERT_NE(object, nullptr);
            const bool combo = combos.count(e.index) != 0;
            if (combo) {
                ASSERT_EQ(d.items.at(i + 1).type, kItemTypeUserItem);
            }
            EXPECT_EQ(object->Type(), combo ? short(kItemTypeComboItem) : e.type);
            const short right = combo ? d.items[i + 1].left + d.items[i + 1].width : e.left + e.width;
            const Rect r = object->GetRect();
            EXPECT_EQ(r.left, static_cast<short>(e.left * 1.1f));
            EXPECT_EQ(r.right, static_cast<short>(right * 1.1f));
        }
    }
}

TEST_F(DialogWidgets, TheOperationDialogsSignIsOneComboBoxEndingAtTheUserItemsEdge)
{
    std::unique_ptr<CPDialog> dialog = Build(1201);
    EXPECT_EQ(dialog->GetItemType(13), kItemTypeComboItem);
    ASSERT_NE(dialog->GetCocoaDialogItem(13), nullptr);
    EXPECT_EQ(dialog->GetCocoaDialogItem(13)->Type(), kItemTypeComboItem);
    EXPECT_EQ(dialog->GetCocoaDialogItem(13)->GetRect().right, 253);
    EXPECT_EQ(dialog->GetCocoaDialogItem(14), nullptr);
}

TEST_F(DialogWidgets, EveryNumberUpToTheCountTakesAWrapperAndOneWithoutControlDrivesNothing)
{
    std::unique_ptr<CPDialog> dialog = Build(1201);
    std::vector<std::unique_ptr<CPDialogItem>> wrappers;
    for (short n = 1; n <= 64; ++n)
        EXPECT_NO_THROW(wrappers.push_back(std::make_unique<CPDialogItem>(dialog.get(), n))) << n;
    try {
        CPDialogItem beyond(dialog.get(), 65);
        ADD_FAILURE() << "a wrapper beyond the count was taken";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetError(), 7);
    }

    CPDialogItem& userItem = *wrappers[13];
    Rect r;
    userItem.GetRect(&r);
    EXPECT_EQ(r.right - r.left, 0);
    userItem.Hide();
    userItem.SetRect(Rect{0, 0, 10, 10});
    userItem.GetRect(&r);
    EXPECT_EQ(r.right - r.left, 0);
    // The combo box that took its place is untouched.
    EXPECT_FALSE(dialog->GetCocoaDialogItem(13)->IsHidden());
    EXPECT_EQ(dialog->GetCocoaDialogItem(13)->GetRect().right, 253);
    wrappers.clear();
}

TEST_F(DialogWidgets, StandardDialogsShowTheirStoredTextsAndFields)
{
    std::unique_ptr<CPDialog> alert = Build(900);
    EXPECT_EQ(Text(*alert, 2), "^0");
    const unsigned char message[] =
        "\x07"
        "Bonjour";
    alert->SetStaticItemText(2, message);
    EXPECT_EQ(Text(*alert, 2), "Bonjour");
    EXPECT_EQ(Text(*Build(906), 1), "^0");
    EXPECT_EQ(Text(*Build(903), 1), "^0");

    std::unique_ptr<CPDialog> password = Build(905);
    EXPECT_EQ(password->GetItemType(4), kItemTypePasswordText);
    ASSERT_NE(password->GetCocoaDialogItem(4), nullptr);
    EXPECT_EQ(password->GetCocoaDialogItem(4)->Type(), kItemTypePasswordText);

    std::unique_ptr<CPDialog> chooser = Build(908);
    EXPECT_EQ(chooser->GetItemType(8), kItemTypeUserItem);
    const Rect separator = chooser->GetCocoaDialogItem(8)->GetRect();
    EXPECT_EQ(separator.left, 284);  // 259 to 336, scaled
    EXPECT_EQ(separator.right, 369);
    unsigned char title[256];
    EXPECT_EQ(CPPStringToUtf8(chooser->GetTitle(title)), "Enumération/Edition");
}

TEST_F(DialogWidgets, ShownWindowsGrowToHoldTheirControlsButNotTheirUserItems)
{
    const struct {
        int id;
        std::pair<short, short> built;
        short leastWidth, leastHeight;
    } cases[] = {
        {906, {309, 71}, 335, 100},
        {1213, {415, 143}, 423, 143},
        {1305, {369, 160}, 369, 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        std::unique_ptr<CPDialog> dialog = Build(c.id);
        EXPECT_EQ(Size(*dialog), c.built);
        dialog->Show();
        const auto [width, height] = Size(*dialog);
        EXPECT_GE(width, c.leastWidth);
        EXPECT_GE(height, c.leastHeight);
    }
    // The progress window's bar ends at x 330 and y 70.
    std::unique_ptr<CPDialog> progress = Build(906);
    progress->Show();
    EXPECT_EQ(Size(*progress), (std::pair<short, short>{335, 100}));

    // The operation dialog's side column of user items lies beyond its
    // width and height; it keeps its size.
    std::unique_ptr<CPDialog> operation = Build(1201);
    operation->Show();
    EXPECT_EQ(Size(*operation), (std::pair<short, short>{883, 402}));
}

}  // namespace
