// The dialog descriptions built as real Qt dialogs (offscreen): the
// controls each entry makes, the combo boxes made of an edit text and a user
// item, the wrappers the item count admits and the windows' size once shown.
#include "app/resources/dialogs/ORVDialogDescriptions.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogItem.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "platform/qt/host/QtHost.h"
#include "tests/platform/qt/host/QtHostServices.h"
#include "tests/framework/dialogs/CPRecordingDialogHost.h"

#include <gtest/gtest.h>

#include <array>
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
    // Qt needs argc and argv to stay valid as long as its application object, hence static storage
    // for them and for the name. The static host is made on the first call only, however many
    // tests ask for it, and it is not deleted.
    static int argc = 1;
    static char name[] = "app_resources_dialogs_tests";
    static char* argv[] = {name, nullptr};
    static QtHost* host = new QtHost(argc, argv, QtHostServicesForTesting());
    (void)host;
}

// The edit texts that the builder turns into combo boxes with the user item
// after them.
const std::map<int, std::set<short>> kCombos = {
    {1201, {13, 21, 28, 35, 38, 41, 44, 47, 50}},
    {1202, {8, 14, 22, 25, 28, 31, 34}},
    {1204, {39, 45, 48, 51, 54, 57, 63, 66, 69}},
    {1205, {27}},
    {1206, {12, 15, 23, 26, 29, 32, 35, 40, 43, 46}},
    {1207, {10, 14, 22, 26, 31, 35, 39}},
    {1211, {22, 25}},
    {1212, {11, 14, 17, 20, 23, 26, 29}},
    {1300, {7}},
    {1304, {12, 15, 18, 21, 24, 27, 30, 33, 36, 39}},
    {1305, {8}},
    {1307, {13}},
};

// Where each entry goes: the page it lies on (with the page's shift) or the
// box, and whether a later entry of the same number takes the number.
struct Placement {
    // Set for entries between a page's begin and its end. Within a box inBox is set instead, so
    // the two are not true together.
    bool onPage = false;
    bool inBox = false;
    // The page's shift, to be added to the entry's stored position before scaling. It stays 0 in a
    // box and directly in the window.
    short hOffset = 0;
    short vOffset = 0;
    short container = 0;  // the tab view or box holding it, 0 for the window
    // Looking up the number then gives the later entry's control, so this entry cannot be checked
    // through it.
    bool superseded = false;
};

// Tells whether an entry leaves a control that can be looked up by its number. The end of a page
// counts, since the page itself is found under the number of the entry closing it; the begin
// entries and the end of a box do not.
bool MakesControl(short type)
{
    return type != kItemTypePicture && type != kItemTypeIcon && type != kItemTypeTabItemBegin &&
           type != kItemTypeBoxItemBegin && type != kItemTypeBoxItemEnd;
}

// Walks the entries once in stored order, treating begin and end entries as brackets and keeping
// the current page, tab view and box as it goes. The result has one placement for each entry, at
// the same position, so callers can use one index for both lists.
std::vector<Placement> PlacementsOf(const CPDialogDescription& d)
{
    std::vector<Placement> placements(d.items.size());
    Placement page;
    bool inPage = false;
    short tabView = 0;
    short box = 0;
    bool inBox = false;
    for (std::size_t i = 0; i < d.items.size(); ++i) {
        const CPDialogItemDescription& e = d.items[i];
        switch (e.type) {
            // Pages carry no reference to their tab view, so the last tab view met is taken as the
            // holder of the pages after it.
            case kItemTypeTabView: tabView = e.index; break;
            case kItemTypeTabItemBegin:
                inPage = true;
                page.hOffset = e.hOffset;
                page.vOffset = e.vOffset;
                break;
            // The page is left before the placement below is filled in, so the closing entry does
            // not count as lying on its own page.
            case kItemTypeTabItemEnd: inPage = false; break;
            case kItemTypeBoxItem: box = e.index; break;
            case kItemTypeBoxItemBegin: inBox = true; break;
            case kItemTypeBoxItemEnd: inBox = false; break;
            default: break;
        }
        Placement& p = placements[i];
        // The box is tested first: an entry in a box placed on a page gets the box as its
        // container and no page shift.
        if (inBox) {
            p.inBox = true;
            // The begin entry has just set inPage itself, so it has to be excluded by its type.
            p.container = box;
        } else if (inPage && e.type != kItemTypeTabItemBegin) {
            p.onPage = true;
            p.hOffset = page.hOffset;
            p.vOffset = page.vOffset;
            p.container = tabView;
        }
        // Only a later entry that makes a control takes the number over. A later picture or begin
        // entry with the same number leaves this one reachable.
        for (std::size_t j = i + 1; j < d.items.size(); ++j)
            if (d.items[j].index == e.index && MakesControl(d.items[j].type))
                p.superseded = true;
    }
    return placements;
}

// A dialog without combo boxes made from pairs gives an empty set, so callers can ask count()
// without a case of their own.
std::set<short> CombosOf(int id)
{
    const auto found = kCombos.find(id);
    return found == kCombos.end() ? std::set<short>{} : found->second;
}

// Left, top, right, bottom.
std::array<short, 4> Edges(const Rect& r)
{
    // Puts the edges into an array so that one EXPECT_EQ compares the four and prints them
    // together when they differ.
    return {r.left, r.top, r.right, r.bottom};
}

// While it lives, dialogs are built on the recording hosts, which keep the
// builder's rectangles exactly; a dialog built under it must go first.
class RecordingHosts {
public:
    // Members are initialised in the order of their declaration, so mRecording is complete when
    // its address is installed. The destructor puts the former factory back before mRecording is
    // destroyed.
    RecordingHosts() : mQt(CPSetDialogHostFactory(&mRecording)) {}
    ~RecordingHosts() { CPSetDialogHostFactory(mQt); }
    // A copy would put the Qt factory back at its own end while the first object was still in use.
    RecordingHosts(const RecordingHosts&) = delete;
    RecordingHosts& operator=(const RecordingHosts&) = delete;

private:
    CPRecordingDialogHostFactory mRecording;
    CPDialogHostFactory* mQt;
};

// Puts the application's dialog descriptions and a silent log in place for the length of a test
// and restores what was there before, as both are program-wide settings. Tests build a dialog by
// number and then read its controls through GetCocoaDialogItem; where Show is called, the size is
// read before or after it on purpose, because showing may enlarge the window.
class DialogWidgets : public ::testing::Test {
protected:
    DialogWidgets()
    {
        // This has to come before the first dialog, since it is what installs the Qt hosts the
        // dialogs are built on.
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

    // The other constructor arguments are the same for each dialog, so differences between tests
    // come from the number alone. The dialog is built but not shown, and still has its stored
    // size.
    static std::unique_ptr<CPDialog> Build(int id)
    {
        return std::make_unique<CPDialog>(id, nullptr, nullptr, 1, 2, 0, 0, 0);
    }
    // Returns width and height as one pair, so that a size can be kept and compared as a whole.
    static std::pair<short, short> Size(const CPDialog& dialog)
    {
        short h = 0;
        short v = 0;
        dialog.GetSize(&h, &v);
        return {h, v};
    }
    // Hosts give their texts in Mac Roman, while the literals expected here are UTF-8. The
    // conversion function takes a Pascal string, so the text goes through Pascal first; that
    // temporary lives until the call is over.
    static std::string Utf8(const std::string& macRoman) { return CPPStringToUtf8(Pascal(macRoman).data()); }
    // A missing control yields a readable placeholder in place of a null dereference, so the
    // comparison fails with a message and the remaining tests still run.
    static std::string Caption(const CPDialog& dialog, short item)
    {
        CPDialogItemHost* object = dialog.GetCocoaDialogItem(item);
        return object ? Utf8(object->Title()) : "(no control)";
    }
    static std::string Text(const CPDialog& dialog, short item)
    {
        CPDialogItemHost* object = dialog.GetCocoaDialogItem(item);
        return object ? CPPStringToUtf8(Pascal(object->Text()).data()) : "(no control)";
    }
    // Puts the length in front as one byte: "Bonjour" becomes 7 followed by its seven characters.
    // This holds for texts of up to 255 characters, the most one byte can state.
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
    {
        // The inner block bounds the use of the recording hosts. At its end `recorded` is
        // destroyed first, being declared last, and then the Qt factory returns for the dialog
        // built below.
        const RecordingHosts recording;
        std::unique_ptr<CPDialog> recorded = Build(900);
        const Rect r = recorded->GetCocoaDialogItem(1)->GetRect();
        EXPECT_EQ(r.left, 315);
        EXPECT_EQ(r.right, 425);
        EXPECT_EQ(r.top, 98);
        EXPECT_EQ(r.bottom, 122);
    }

    // The Qt button keeps that span and top, with a push button's own height.
    std::unique_ptr<CPDialog> dialog = Build(900);
    const Rect r = dialog->GetCocoaDialogItem(1)->GetRect();
    EXPECT_EQ(r.left, 315);
    EXPECT_EQ(r.right, 425);
    EXPECT_EQ(r.top, 98);
    EXPECT_EQ(dialog->GetItemType(1), kItemTypeDefaultButton);
}

// Every entry of every dialog held: the control it makes, of what kind,
// from which x to which x of its window, page or box.
TEST_F(DialogWidgets, EveryEntryMakesTheControlOfItsKindAtItsScaledEdges)
{
    for (int id : ORVDialogNumbers()) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        // The description is the source of the expected values: what follows compares the built
        // dialog with the very entries it was built from.
        const CPDialogDescription d = *ORVDialogDescription(id);
        const std::set<short> combos = CombosOf(id);
        const std::vector<Placement> placements = PlacementsOf(d);
        std::unique_ptr<CPDialog> dialog = Build(id);
        for (std::size_t i = 0; i < d.items.size(); ++i) {
            const CPDialogItemDescription& e = d.items[i];
            SCOPED_TRACE("entry " + std::to_string(i) + ", item " + std::to_string(e.index));
            // Entries without a control, and those whose number a later entry has taken, have
            // nothing of their own to look up.
            if (!MakesControl(e.type) || placements[i].superseded)
                continue;
            CPDialogItemHost* object = dialog->GetCocoaDialogItem(e.index);
            // A user item is known as merged by the entry just before it. In dialog 1201 number 13
            // is in the set, so the entry after it must have neither a control nor a type.
            const bool mergedUserItem = i > 0 && combos.count(d.items[i - 1].index) != 0;
            if (mergedUserItem) {
                EXPECT_EQ(object, nullptr);
                EXPECT_EQ(dialog->GetItemType(e.index), 0);
                continue;
            }
            ASSERT_NE(object, nullptr);
            const bool combo = combos.count(e.index) != 0;
            if (combo) {
                // The right edge computed below is taken from the next entry, so that entry must
                // exist and be the user item. at() checks the bound in case the field is the last
                // entry.
                ASSERT_EQ(d.items.at(i + 1).type, kItemTypeUserItem);
            }
            EXPECT_EQ(object->Type(), combo ? short(kItemTypeComboItem) : e.type);
            if (e.type == kItemTypeTabItemEnd)
                continue;  // a page, without a place of its own
            const short h = placements[i].hOffset;
            // Edges are shifted, scaled and cut to whole numbers one by one; the width is not
            // scaled by itself. An item at left 15 and 15 wide runs from 16 (16.5 cut) to 33,
            // whereas a scaled width of 16 would end it at 32.
            short left = static_cast<short>((e.left + h) * 1.1f);
            // A combo box reaches from the left of its edit text to the right of its user item,
            // covering both areas.
            const short right = combo ? d.items[i + 1].left + d.items[i + 1].width : e.left + e.width;
            // The label is a second control under the negated number, so item 6 has its label at
            // -6. The menu starts at the scaled offset itself, with neither the entry's left nor
            // the page's shift added: an offset of 90 puts it at x 99.
            if (e.type == kItemTypePopUpItem && !e.title.empty() && e.offset > 0) {
                // The label takes the part left of the offset.
                left = static_cast<short>(e.offset * 1.1f);
                CPDialogItemHost* label = dialog->GetCocoaDialogItem(static_cast<short>(-e.index));
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->GetRect().left, static_cast<short>((e.left + h) * 1.1f));
                EXPECT_EQ(label->GetRect().right, left);
            }
            const Rect r = object->GetRect();
            EXPECT_EQ(r.left, left);
            EXPECT_EQ(r.right, static_cast<short>((right + h) * 1.1f));
            // The hosts of static texts and combo boxes may centre their line
            // in the rectangle, so only the others' tops are checked.
            if (e.type != kItemTypeStaticText && e.type != kItemTypeComboItem && !combo) {
                // Tops use the vertical scale of 1.2, again after the page's shift and with the
                // fraction dropped.
                EXPECT_EQ(r.top, static_cast<short>((e.top + placements[i].vOffset) * 1.2f));
            }
        }
    }
}

TEST_F(DialogWidgets, TheOperationDialogsSignIsOneComboBoxEndingAtTheUserItemsEdge)
{
    std::unique_ptr<CPDialog> dialog = Build(1201);
    EXPECT_EQ(dialog->GetItemType(13), kItemTypeComboItem);
    ASSERT_NE(dialog->GetCocoaDialogItem(13), nullptr);
    EXPECT_EQ(dialog->GetCocoaDialogItem(13)->Type(), kItemTypeComboItem);
    // A right edge of 230 gives 253 at the scale of 1.1. The field alone would end before it, so
    // this value shows that the user item's area was taken in.
    EXPECT_EQ(dialog->GetCocoaDialogItem(13)->GetRect().right, 253);
    EXPECT_EQ(dialog->GetCocoaDialogItem(14), nullptr);
}

TEST_F(DialogWidgets, EveryNumberUpToTheCountTakesAWrapperAndOneWithoutControlDrivesNothing)
{
    std::unique_ptr<CPDialog> dialog = Build(1201);
    std::vector<std::unique_ptr<CPDialogItem>> wrappers;
    // The count of this dialog is 64, so numbers 1 to 64 must be accepted whether or not a control
    // stands behind them. The number is printed on failure.
    for (short n = 1; n <= 64; ++n)
        EXPECT_NO_THROW(wrappers.push_back(std::make_unique<CPDialogItem>(dialog.get(), n))) << n;
    // The exception is caught by hand because its error number is checked too, which EXPECT_THROW
    // would not do. Reaching the line after the constructor is itself a failure.
    try {
        CPDialogItem beyond(dialog.get(), 65);
        ADD_FAILURE() << "a wrapper beyond the count was taken";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetError(), 7);
    }

    // Numbers start at 1 and the vector at 0, so index 13 is item 14, the user item merged into
    // the combo box of item 13.
    CPDialogItem& userItem = *wrappers[13];
    Rect r;
    userItem.GetRect(&r);
    EXPECT_EQ(r.right - r.left, 0);
    userItem.Hide();
    // Hiding and placing a wrapper without a control must have no effect: the width read back
    // stays 0 and is not the 10 given here.
    userItem.SetRect(Rect{0, 0, 10, 10});
    userItem.GetRect(&r);
    EXPECT_EQ(r.right - r.left, 0);
    // The combo box that took its place is untouched.
    EXPECT_FALSE(dialog->GetCocoaDialogItem(13)->IsHidden());
    EXPECT_EQ(dialog->GetCocoaDialogItem(13)->GetRect().right, 253);
    // The wrappers were given the dialog's bare pointer, so they are dropped while the dialog
    // still exists.
    wrappers.clear();
}

TEST_F(DialogWidgets, StandardDialogsShowTheirStoredTextsAndFields)
{
    std::unique_ptr<CPDialog> alert = Build(900);
    EXPECT_EQ(Text(*alert, 2), "^0");
    // A Pascal string written out, with the length 7 first. The literal is split because B is a
    // hexadecimal digit and would otherwise be read as part of the \x escape.
    const unsigned char message[] =
        "\x07"
        "Bonjour";
    alert->SetStaticItemText(2, message);
    EXPECT_EQ(Text(*alert, 2), "Bonjour");
    // The temporary dialog lives to the end of the full expression, long enough for its text to be
    // read and copied out.
    EXPECT_EQ(Text(*Build(906), 1), "^0");
    EXPECT_EQ(Text(*Build(903), 1), "^0");

    std::unique_ptr<CPDialog> password = Build(905);
    EXPECT_EQ(password->GetItemType(4), kItemTypePasswordText);
    ASSERT_NE(password->GetCocoaDialogItem(4), nullptr);
    EXPECT_EQ(password->GetCocoaDialogItem(4)->Type(), kItemTypePasswordText);

    std::unique_ptr<CPDialog> chooser = Build(908);
    EXPECT_EQ(chooser->GetItemType(8), kItemTypeUserItem);
    // The products are 284.9 and 369.6; their fractions are cut off, not rounded.
    const Rect separator = chooser->GetCocoaDialogItem(8)->GetRect();
    EXPECT_EQ(separator.left, 284);  // 259 to 336, scaled
    EXPECT_EQ(separator.right, 369);
    // Room for the length byte and the 255 characters a Pascal string can have.
    unsigned char title[256];
    EXPECT_EQ(CPPStringToUtf8(chooser->GetTitle(title)), "Enumération/Edition");
}

TEST_F(DialogWidgets, ShownWindowsGrowToHoldTheirControlsButNotTheirUserItems)
{
    // For each dialog, the size as stored and the least size it may have once shown. Dialog 1213
    // has to grow from 415 to at least 423 in width, while for 1305 the stored size is already
    // enough.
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
        // This is read before Show, the call that may enlarge the window.
        EXPECT_EQ(Size(*dialog), c.built);
        dialog->Show();
        const auto [width, height] = Size(*dialog);
        // These are lower bounds, so a larger window passes too; the exact size is checked for
        // dialog 906 below.
        EXPECT_GE(width, c.leastWidth);
        EXPECT_GE(height, c.leastHeight);
    }
    // The progress window's bar ends at x 330 and y 70.
    std::unique_ptr<CPDialog> progress = Build(906);
    progress->Show();
    // The window goes 5 past the right edge of the bar and 30 past its bottom.
    EXPECT_EQ(Size(*progress), (std::pair<short, short>{335, 100}));

    // The operation dialog's side column of user items lies beyond its
    // width and height; it keeps its size.
    std::unique_ptr<CPDialog> operation = Build(1201);
    operation->Show();
    // This is an exact comparison: growth to take in the side column would show up here at once.
    EXPECT_EQ(Size(*operation), (std::pair<short, short>{883, 402}));
}

// The framework's lines for entries out of their expected order.
const char* const kOrderingLines[] = {
    "kItemTypeTabItemBegin error = no tab",         "kItemTypeTabItemBegin error = already in tab item",
    "kItemTypeBoxItem error = box already exists",  "kItemTypeBoxItemBegin error = no box",
    "kItemTypeBoxItem error = already in box item",
};

TEST_F(DialogWidgets, EveryDialogBuildsAndShowsWithoutAnOrderingComplaint)
{
    // The catalogue's 51, the fixed-asset editor's own number and our three
    // layouts.
    ASSERT_EQ(ORVDialogNumbers().size(), 55u);
    std::vector<std::string> lines;
    // Replaces the fixture's silent sink by one that collects the lines. It refers to the local
    // `lines`, so it has to be taken out again before the test returns.
    const CPDialogLogSink quiet = CPSetDialogLogSink([&](const std::string& line) { lines.push_back(line); });
    for (int id : ORVDialogNumbers()) {
        // Lines are gathered for one dialog at a time, so that a complaint is reported with the
        // right number.
        lines.clear();
        Build(id)->Show();
        // If nothing had reached the sink, the search for complaints would succeed without having
        // looked at anything.
        EXPECT_FALSE(lines.empty()) << id;  // the builder did write to us
        for (const std::string& line : lines)
            for (const char* complaint : kOrderingLines)
                EXPECT_EQ(line.find(complaint), std::string::npos) << id << ": " << line;
    }
    // Hands the fixture's silent sink back, which the destructor then replaces by the one from
    // before the test.
    CPSetDialogLogSink(quiet);
}

// Once shown, every control but the user items lies inside its window; a
// control of a page or a box is placed from the origin of its tab view or
// box (the tab bar and frames aside).
TEST_F(DialogWidgets, ShownDialogsHoldEveryControl)
{
    ASSERT_EQ(ORVDialogNumbers().size(), 55u);
    for (int id : ORVDialogNumbers()) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        const CPDialogDescription d = *ORVDialogDescription(id);
        const std::vector<Placement> placements = PlacementsOf(d);
        std::unique_ptr<CPDialog> dialog = Build(id);
        dialog->Show();
        // The size is taken after Show, so the controls are measured against the window as it
        // finally stands.
        const auto [width, height] = Size(*dialog);
        for (std::size_t i = 0; i < d.items.size(); ++i) {
            const CPDialogItemDescription& e = d.items[i];
            // User items may lie outside the window by design, and the end of a page has no
            // rectangle of its own to compare.
            if (!MakesControl(e.type) || placements[i].superseded || e.type == kItemTypeUserItem ||
                e.type == kItemTypeTabItemEnd)
                continue;
            CPDialogItemHost* object = dialog->GetCocoaDialogItem(e.index);
            if (object == nullptr)
                continue;  // a user item merged into a combo box
            Rect r = object->GetRect();
            // The rectangle of a control on a page or in a box counts from its container. Adding
            // the container's left and top brings it to the window: a right edge of 200 in a tab
            // view at left 10 becomes 210.
            if (placements[i].container != 0) {
                const Rect frame = dialog->GetCocoaDialogItem(placements[i].container)->GetRect();
                r.right = static_cast<short>(r.right + frame.left);
                r.bottom = static_cast<short>(r.bottom + frame.top);
            }
            EXPECT_LE(r.right, width) << e.index;
            EXPECT_LE(r.bottom, height) << e.index;
        }
    }
}

TEST_F(DialogWidgets, DialogsLaidOutToFitNeedNoGrowth)
{
    for (int id : {960, 961, 1300, 1301, 1306, 1502}) {
        std::unique_ptr<CPDialog> dialog = Build(id);
        // The size is kept before Show for the comparison after it, which must find it equal;
        // shrinking would fail as well as growing.
        const std::pair<short, short> stored = Size(*dialog);
        dialog->Show();
        EXPECT_EQ(Size(*dialog), stored) << id;
    }
}

TEST_F(DialogWidgets, TheImportDialogsSpareSlotHasNoControlAndItsWrapperDrivesNothing)
{
    std::unique_ptr<CPDialog> dialog = Build(961);
    EXPECT_EQ(dialog->GetCocoaDialogItem(15), nullptr);
    // Number 15 is within the count although it has no control, so the wrapper is accepted and its
    // calls have no effect. Number 16 is the first one beyond the count and throws.
    CPDialogItem spare(dialog.get(), 15);
    spare.Hide();
    spare.SetRect(Rect{0, 0, 10, 10});
    Rect r;
    spare.GetRect(&r);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_THROW(CPDialogItem(dialog.get(), 16), CPException);
}

TEST_F(DialogWidgets, ThePrintDialogsMovingAndPageSetUpItemsAreButtons)
{
    std::unique_ptr<CPDialog> dialog = Build(962);
    for (short n : {5, 6, 7, 8, 13}) {
        SCOPED_TRACE(n);
        CPDialogItemHost* button = dialog->GetCocoaDialogItem(n);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Type(), kItemTypeButton);
        EXPECT_EQ(button->Index(), n);
        EXPECT_FALSE(button->IsHidden());
        const Rect r = button->GetRect();
        // A button squeezed to almost nothing would still exist and not be hidden, so a least
        // width is asked for as well.
        EXPECT_GT(r.right - r.left, 20);
    }
    EXPECT_EQ(Caption(*dialog, 13), "Format d'impression…");
    EXPECT_EQ(Caption(*dialog, 5), "<");
    // The double arrow is item 8 and the single one item 5, so a mix-up of their places in the
    // description would show in the captions.
    EXPECT_EQ(Caption(*dialog, 8), ">>");
    // The unused slot shows nothing.
    EXPECT_EQ(dialog->GetItemType(14), kItemTypeUserItem);
}

TEST_F(DialogWidgets, TheSelectionDialogsBoxHoldsItsGroupsAndItsPopUpItsLabel)
{
    std::unique_ptr<CPDialog> dialog = Build(1001);
    EXPECT_EQ(dialog->GetItemType(8), kItemTypeStaticText);
    EXPECT_EQ(Text(*dialog, 8), "Libellé");
    EXPECT_EQ(dialog->GetItemType(39), kItemTypeCheckBox);
    EXPECT_EQ(dialog->GetItemType(7), kItemTypeBoxItem);
    // These numbers lie within the count but have no control. A wrapper attaches to them all the
    // same, and showing it creates nothing.
    for (short missing : {15, 25, 27, 29, 35}) {
        EXPECT_EQ(dialog->GetCocoaDialogItem(missing), nullptr) << missing;
        CPDialogItem inert(dialog.get(), missing);
        inert.Show();
        Rect r;
        inert.GetRect(&r);
        EXPECT_EQ(r.right - r.left, 0) << missing;
    }
    // The negated number is the label that the builder makes for a pop-up with a title and an
    // offset. Number 10 has no such label, so -10 finds nothing.
    ASSERT_NE(dialog->GetCocoaDialogItem(-6), nullptr);
    EXPECT_EQ(Text(*dialog, -6), "Sélections");
    EXPECT_EQ(dialog->GetCocoaDialogItem(-10), nullptr);

    // As the builder places them: the label from x 22 to 110, the menu from
    // 110 to 297, both from y 12 to 40.
    const RecordingHosts recording;
    std::unique_ptr<CPDialog> recorded = Build(1001);
    // The label ends at 110, where the menu starts: an offset of 100 scaled by 1.1.
    EXPECT_EQ(Edges(recorded->GetCocoaDialogItem(-6)->GetRect()), (std::array<short, 4>{22, 12, 110, 40}));
    EXPECT_EQ(Edges(recorded->GetCocoaDialogItem(6)->GetRect()), (std::array<short, 4>{110, 12, 297, 40}));
    EXPECT_EQ(recorded->GetCocoaDialogItem(-10), nullptr);
}

TEST_F(DialogWidgets, TheScheduledOperationsPagesShiftTheirItems)
{
    {
        const RecordingHosts recording;
        std::unique_ptr<CPDialog> recorded = Build(1204);
        // Page "Pro", shifted left by 469 and up by 60.
        const Rect vat = recorded->GetCocoaDialogItem(62)->GetRect();
        EXPECT_EQ(vat.left, 22);
        EXPECT_EQ(vat.top, 26);
        // Page "Opération": the mode's field and arrow are one combo box.
        EXPECT_EQ(Edges(recorded->GetCocoaDialogItem(45)->GetRect()), (std::array<short, 4>{110, 96, 277, 115}));
    }
    std::unique_ptr<CPDialog> dialog = Build(1204);
    CPDialogItemHost* mode = dialog->GetCocoaDialogItem(45);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->Type(), kItemTypeComboItem);
    // The arrow's number 46 has gone into the combo box of item 45, so it has no control and its
    // type reads 0.
    EXPECT_EQ(dialog->GetCocoaDialogItem(46), nullptr);
    EXPECT_EQ(dialog->GetItemType(46), 0);
    CPDialogItemHost* tabs = dialog->GetCocoaDialogItem(5);
    // The number of pages is asserted before a label is read by position. Positions count from 0,
    // so "Pro" at 2 is the third page.
    ASSERT_EQ(tabs->TabCount(), 4);
    EXPECT_EQ(Utf8(tabs->TabLabel(2)), "Pro");
    // The loan button stands on the button row, inside the stored window.
    dialog->Show();
    // Both buttons are read after Show, when the window has its final size and they have their
    // final places.
    const Rect loan = dialog->GetCocoaDialogItem(61)->GetRect();
    const Rect ok = dialog->GetCocoaDialogItem(1)->GetRect();
    EXPECT_EQ(loan.top, ok.top);
    EXPECT_LE(loan.bottom, Size(*dialog).second);
}

TEST_F(DialogWidgets, ThePaymentModesUserItemGivesUpItsNumberToThePageCarte)
{
    std::unique_ptr<CPDialog> dialog = Build(1211);
    // A number answering with this type belongs to a page, as a page is registered under the
    // number of its closing entry. Were the user item still holding the number, its own type would
    // come back.
    EXPECT_EQ(dialog->GetItemType(37), kItemTypeTabItemEnd);
    EXPECT_EQ(dialog->GetItemType(27), kItemTypeTabItemEnd);
    CPDialogItemHost* tabs = dialog->GetCocoaDialogItem(5);
    ASSERT_EQ(tabs->TabCount(), 2);
    EXPECT_EQ(Utf8(tabs->TabLabel(0)), "Général");
    EXPECT_EQ(Utf8(tabs->TabLabel(1)), "Carte");
    const Rect label = dialog->GetCocoaDialogItem(-6)->GetRect();
    const Rect menu = dialog->GetCocoaDialogItem(6)->GetRect();
    // The casts give both sides the type pair of short, which the comparison needs. The two spans
    // meet at 99 with no gap between label and menu.
    EXPECT_EQ(std::make_pair(label.left, label.right), std::make_pair(short(20), short(99)));
    EXPECT_EQ(std::make_pair(menu.left, menu.right), std::make_pair(short(99), short(429)));
    // The card fields stay fields.
    for (short n : {29, 31, 33, 36})
        EXPECT_EQ(dialog->GetItemType(n), kItemTypeEditText) << n;
}

TEST_F(DialogWidgets, TheThirdPartysPagesPlaceTheirItemsInsideTheStoredWindow)
{
    std::unique_ptr<CPDialog> dialog = Build(1502);
    EXPECT_EQ(dialog->GetCocoaDialogItem(64)->GetRect().left, 25);   // trunc(23 × 1.1)
    EXPECT_EQ(dialog->GetCocoaDialogItem(80)->GetRect().left, 418);  // trunc(380 × 1.1)
    EXPECT_EQ(dialog->GetItemType(2), kItemTypeButton);
    // The dialog has not been shown, so this is the stored size and not one adapted to the
    // controls.
    EXPECT_EQ(Size(*dialog), (std::pair<short, short>{539, 393}));
    CPDialogItemHost* tabs = dialog->GetCocoaDialogItem(5);
    ASSERT_EQ(tabs->TabCount(), 5);
    EXPECT_EQ(Utf8(tabs->TabLabel(3)), "Livraison");
}

TEST_F(DialogWidgets, TheDealsOkButtonEndsWhereItsScaledEdgesSay)
{
    // The recording hosts are needed for the bottom edge, since a Qt push button takes its own
    // height.
    const RecordingHosts recording;
    std::unique_ptr<CPDialog> recorded = Build(1503);
    const Rect r = recorded->GetCocoaDialogItem(1)->GetRect();
    // Edges of 371 and 93 scale to 408.1 and 111.6 and lose their fractions.
    EXPECT_EQ(r.right, 408);
    EXPECT_EQ(r.bottom, 111);
}

TEST_F(DialogWidgets, TheSecuritysButtonsShowInsideItsWindow)
{
    std::unique_ptr<CPDialog> dialog = Build(1209);
    dialog->Show();
    // The window is measured once shown, so the buttons may rely on any growth that Show brings.
    const auto [width, height] = Size(*dialog);
    for (short n : {1, 2}) {
        const Rect r = dialog->GetCocoaDialogItem(n)->GetRect();
        EXPECT_LE(r.right, width) << n;
        EXPECT_LE(r.bottom, height) << n;
    }
}

TEST_F(DialogWidgets, ACountBelowTheHighestNumberShowsTheItemButRefusesItsWrapper)
{
    std::unique_ptr<CPDialog> dialog = Build(1041);
    // The count of this dialog is 1, yet its entry numbered 2 gets a visible control. The count
    // limits which wrappers may be attached, not which controls are made.
    CPDialogItemHost* second = dialog->GetCocoaDialogItem(2);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsHidden());
    EXPECT_EQ(second->Type(), kItemTypeCheckBox);
    EXPECT_NO_THROW(CPDialogItem(dialog.get(), 1));
    try {
        CPDialogItem beyond(dialog.get(), 2);
        ADD_FAILURE() << "a wrapper beyond the count was taken";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetError(), 7);
    }
}

TEST_F(DialogWidgets, TheFixedAssetEditorsNumberTakesAWrapperOnEveryItem)
{
    std::unique_ptr<CPDialog> dialog = Build(1507);
    unsigned char title[256];
    // The title is the dialog's own, although its entries are those of dialog 1042.
    EXPECT_EQ(CPPStringToUtf8(dialog->GetTitle(title)), "Groupe:Immobilisations");
    std::vector<std::unique_ptr<CPDialogItem>> wrappers;
    for (short n = 1; n <= 27; ++n)
        EXPECT_NO_THROW(wrappers.push_back(std::make_unique<CPDialogItem>(dialog.get(), n))) << n;
    // The depreciation pop-up on its label's row, clear of "Sur".
    const Rect popUp = dialog->GetCocoaDialogItem(10)->GetRect();
    const Rect label = dialog->GetCocoaDialogItem(9)->GetRect();
    // Two spans share a row when each starts before the other ends, hence the two comparisons. The
    // third keeps the pop-up from running into the item to its right.
    EXPECT_LT(popUp.top, label.bottom);
    EXPECT_GT(popUp.bottom, label.top);
    EXPECT_LT(popUp.right, dialog->GetCocoaDialogItem(11)->GetRect().left);
    wrappers.clear();
}

TEST_F(DialogWidgets, TheSettlementOpenerFindsEveryItemItAddresses)
{
    std::unique_ptr<CPDialog> dialog = Build(1300);
    EXPECT_EQ(dialog->GetItemType(7), kItemTypeComboItem);
    EXPECT_EQ(dialog->GetCocoaDialogItem(8), nullptr);
    std::vector<std::unique_ptr<CPDialogItem>> wrappers;
    wrappers.push_back(std::make_unique<CPDialogButton>(dialog.get(), 1));
    wrappers.push_back(std::make_unique<CPDialogButton>(dialog.get(), 2));
    wrappers.push_back(std::make_unique<CPDialogDateTextItem>(dialog.get(), 4));
    wrappers.push_back(std::make_unique<CPDialogCheckBox>(dialog.get(), 5, true));
    // The combo wrapper is given both numbers, 7 for the field and 8 for its user item, although 8
    // no longer has a control.
    wrappers.push_back(std::make_unique<CPDialogComboItem>(dialog.get(), 7, 8, 0, 0, nullptr, false));
    wrappers.push_back(std::make_unique<CPDialogTextItem>(dialog.get(), 10));
    // Both radio buttons are given the same range, 11 to 12.
    wrappers.push_back(std::make_unique<CPDialogRadioButton>(dialog.get(), 11, 11, 12, true));
    wrappers.push_back(std::make_unique<CPDialogRadioButton>(dialog.get(), 12, 11, 12, false));
    wrappers.push_back(std::make_unique<CPDialogTextItem>(dialog.get(), 13));
    wrappers.push_back(std::make_unique<CPDialogStaticTextItem>(dialog.get(), 14, true));
    wrappers.push_back(std::make_unique<CPDialogDateTextItem>(dialog.get(), 16));
    wrappers.push_back(std::make_unique<CPDialogCheckBox>(dialog.get(), 17, false));
    wrappers.push_back(std::make_unique<CPDialogCheckBox>(dialog.get(), 18, false));
    // The opener shows one of the two amount items.
    wrappers[9]->Hide();
    EXPECT_TRUE(dialog->GetCocoaDialogItem(14)->IsHidden());
    EXPECT_FALSE(dialog->GetCocoaDialogItem(13)->IsHidden());
    wrappers.clear();
}

TEST_F(DialogWidgets, TheInstalmentOpenerFillsItsUnitFromTheTimeUnitsMenu)
{
    CPMenuDescriptionTable menus;
    CPMenuDescription units;
    // The number 19 must equal the one given to the pop-up below, which finds its menu by it.
    units.id = 19;
    for (const char* unit : {"Jour(s)", "Semaine(s)", "Mois", "Trimestre(s)", "Année(s)"})
        units.items.push_back(CPMenuDescriptionItem{0, "line", unit});
    units.count = static_cast<long>(units.items.size());
    menus.Add(units);
    // The provider is a program-wide setting pointing at a local table. The one before it is
    // therefore put back at the end, while `menus` still exists.
    CPMenuDescriptionProvider* previous = CPSetMenuDescriptionProvider(&menus);

    std::unique_ptr<CPDialog> dialog = Build(1301);
    {
        // The inner block destroys the wrappers before the menu provider is changed back and
        // before the dialog goes.
        CPDialogButton ok(dialog.get(), 1);
        CPDialogButton cancel(dialog.get(), 2);
        CPDialogDateTextItem first(dialog.get(), 4);
        CPDialogLongTextItem interval(dialog.get(), 6, 1, false);
        CPDialogPopUpItem unit(dialog.get(), 7, 19, 3);
        CPDialogLongTextItem instalments(dialog.get(), 9, 2, false);
        // Asserted first, because the last item is then read by number. Items count from 1, so 5
        // is the last of the five.
        ASSERT_EQ(unit.GetNbOfItems(), 5);
        unsigned char text[256];
        EXPECT_EQ(CPPStringToUtf8(unit.GetItem(1, text)), "Jour(s)");
        EXPECT_EQ(CPPStringToUtf8(unit.GetItem(5, text)), "Année(s)");
    }
    CPSetMenuDescriptionProvider(previous);
}

// An entry numbered above the count: its control is made and shows its
// stored text, but no wrapper can be attached to it.
TEST_F(DialogWidgets, AnEntryAboveTheCountShowsWithoutAWrapperSlot)
{
    // The item is the first number above the dialog's count: wrappers are accepted up to 11 in
    // dialog 1500 and up to 25 in 1505.
    const struct {
        int id;
        short item;
        const char* text;
    } cases[] = {
        {1500, 12, "Affectation"},
        {1505, 26, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        std::unique_ptr<CPDialog> dialog = Build(c.id);
        dialog->Show();
        CPDialogItemHost* object = dialog->GetCocoaDialogItem(c.item);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Type(), kItemTypeStaticText);
        EXPECT_FALSE(object->IsHidden());
        // An empty expected text is a case of its own here: the control must exist and hold
        // nothing, which differs from the placeholder for a missing control.
        EXPECT_EQ(Text(*dialog, c.item), c.text);
        std::vector<std::unique_ptr<CPDialogItem>> wrappers;
        for (short n = 1; n < c.item; ++n)
            EXPECT_NO_THROW(wrappers.push_back(std::make_unique<CPDialogItem>(dialog.get(), n))) << n;
        // The control is there and visible, and still the wrapper must be refused with error 7.
        try {
            CPDialogItem beyond(dialog.get(), c.item);
            ADD_FAILURE() << "a wrapper beyond the count was taken";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetError(), 7);
        }
        wrappers.clear();
    }
}

// Edit texts followed by a user item that lies beyond the joining
// tolerances stay fields, and the user item keeps its own area.
TEST_F(DialogWidgets, FieldsBesideDistantUserItemsAreNotJoined)
{
    // Each dialog is listed with its pairs of numbers, the edit text first and the user item after
    // it.
    const std::pair<int, std::vector<std::pair<short, short>>> cases[] = {
        {1501, {{7, 8}, {20, 21}, {29, 30}, {38, 39}, {43, 44}}},
    };
    for (const auto& [id, pairs] : cases) {
        std::unique_ptr<CPDialog> dialog = Build(id);
        for (const auto& [field, userItem] : pairs) {
            // Had the pair been joined, the first number would read as a combo box and the second
            // as 0.
            EXPECT_EQ(dialog->GetItemType(field), kItemTypeEditText) << id << ": " << field;
            EXPECT_EQ(dialog->GetItemType(userItem), kItemTypeUserItem) << id << ": " << userItem;
        }
    }
    // The article's combo boxes are stored as such; the contact's user
    // item follows a list.
    std::unique_ptr<CPDialog> article = Build(1505);
    EXPECT_EQ(article->GetItemType(12), kItemTypeComboItem);
    EXPECT_EQ(article->GetItemType(17), kItemTypeComboItem);
    std::unique_ptr<CPDialog> contact = Build(1509);
    EXPECT_EQ(contact->GetItemType(6), kItemTypeList);
    EXPECT_EQ(contact->GetItemType(7), kItemTypeUserItem);
}

// The loan calculator's panels are stored beside and below its window; its
// opener moves each with its items onto the group area and hides it before
// showing. The window then grows for what shows there, never for the place
// the panels are stored at.
TEST_F(DialogWidgets, TheLoanCalculatorsPanelsMovedOntoTheGroupAreaLeaveTheWindowAsForItsButtons)
{
    struct Panel {
        // The first and last item numbers of a panel, both included. Items 41 to 43 lie in none of
        // the panels.
        short first, last;
    };
    const Panel panels[] = {{5, 20}, {21, 40}, {44, 47}};
    // Hides every panel; with `move`, first brings each onto item 4.
    const auto prepare = [&](CPDialog& dialog, bool move) {
        const Rect group = dialog.GetCocoaDialogItem(4)->GetRect();
        for (const Panel& p : panels) {
            if (move) {
                // The panel's first item serves as its reference point. With that item at left 500
                // and the group at left 10, the whole range moves by -490 and keeps its inner
                // layout.
                const Rect place = dialog.GetCocoaDialogItem(p.first)->GetRect();
                dialog.MoveItems(p.first, p.last, static_cast<short>(group.left - place.left),
                                 static_cast<short>(group.top - place.top));
            }
            // The panel is hidden with or without the move, so that a later call can show one of
            // them alone.
            dialog.ShowHideItems(p.first, p.last, false);
        }
    };
    // The reference case: the panels are hidden where they are stored, outside the window, so the
    // size after Show comes from the remaining items.
    std::unique_ptr<CPDialog> bare = Build(1000);
    prepare(*bare, false);
    bare->Show();
    const std::pair<short, short> forButtons = Size(*bare);

    for (const Panel& shown : panels) {
        SCOPED_TRACE("panel " + std::to_string(shown.first));
        std::unique_ptr<CPDialog> dialog = Build(1000);
        prepare(*dialog, true);
        // Only the panel under test is made visible, and before Show, because the window's size is
        // settled there.
        dialog->ShowHideItems(shown.first, shown.last, true);
        dialog->Show();
        const auto [width, height] = Size(*dialog);
        // The size must equal the reference exactly. A window grown for the hidden panels or for
        // the places they were stored at would be larger.
        EXPECT_EQ(std::make_pair(width, height), forButtons);
        for (short n = shown.first; n <= shown.last; ++n) {
            CPDialogItemHost* object = dialog->GetCocoaDialogItem(n);
            ASSERT_NE(object, nullptr) << n;
            EXPECT_FALSE(object->IsHidden()) << n;
            // The items must also lie within that size, which shows that the panel was really
            // moved and not merely left out of the calculation.
            EXPECT_LE(object->GetRect().right, width) << n;
            EXPECT_LE(object->GetRect().bottom, height) << n;
        }
    }
}

}  // namespace
