// The business displays in a main window on recording hosts over a group in
// memory, with the program's segment bars and a probe display on the group
// display template over a model that notes what reaches it: which bar a
// display id builds, keeps or removes, which entry of the displays column
// it opens, the saved states of a section's two ids, and the way commands
// and keys take to the display, its sub-display and its model.

#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A group model answering every command; it uses the key 'k' alone.
class ProbeModel : public CPCommandHandler {
public:
    // The log is held by reference, so the vector passed in must outlive the model. The fixture's
    // own vector is the one used, and it gathers entries from all the probes of a test.
    explicit ProbeModel(std::vector<std::string>& log) : mModelLog(log) {}
    void BecomeTheTarget() override {}
    // The third parameter is left untouched, so a caller's marked flag keeps the value it had. The
    // entry is written for the state query too, which lets a test tell a query from an execution
    // by the word "state".
    bool GetCommandState(unsigned long command, bool* enabled, bool*) override
    {
        mModelLog.push_back("model state " + std::to_string(command));
        *enabled = true;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        mModelLog.push_back("model " + std::to_string(command));
        return true;
    }
    // Nothing is logged for keys. A test can only tell that a key came here from the returned
    // value, which is why one key is taken and the others are refused.
    bool HandleKeyDown(unsigned char key, short) override { return key == 'k'; }

protected:
    std::vector<std::string>& mModelLog;
};

// A sub-display answering every command.
class ProbeSubDisplay : public ORVMainWindowDisplay {
public:
    ProbeSubDisplay(ORVMainWindow* window, CPContainerView* container, std::vector<std::string>& log)
        : ORVMainWindowDisplay(window, 0, 0, container), mLog(log)
    {
    }
    // It writes to the same log as the model, with "sub" in place of "model". One vector therefore
    // shows both who answered a command and in which order.
    bool GetCommandState(unsigned long command, bool* enabled, bool*) override
    {
        mLog.push_back("sub state " + std::to_string(command));
        *enabled = true;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        mLog.push_back("sub " + std::to_string(command));
        return true;
    }

private:
    std::vector<std::string>& mLog;
};

// A business display as the real ones are made: the model first, then the
// template over it. Its state is its `value`; with a split view its lower
// part shows a probe sub-display.
class ProbeDisplay : public ProbeModel, public ORVMainWindowGroupeDisplay_T<ProbeModel> {
public:
    // ProbeModel is the first base, so it is fully built by the time `this` is handed to the
    // template as its model. Swapping the two bases would pass a model whose constructor had not
    // run yet.
    ProbeDisplay(const ORVDisplayMakeArgs& args, std::vector<std::string>& log)
        : ProbeModel(log),
          ORVMainWindowGroupeDisplay_T(&args.window, args.documentID, args.displayID, args.container, args.group, this)
    {
        CPPaneContainer* window = args.window.GetWindow();
        // The split view must exist before the two containers below, since both are made as its
        // children: the one numbered 1 for the probe's own content, the one numbered 2 for the
        // sub-display.
        mSplitView =
            std::make_unique<ORVMainWindowSplitView>(*this, window, args.container, 1, 0, 0, -1, -1, 48, true, 2);
        mMain = std::make_unique<CPContainerView>(window, mSplitView.get(), 1, 0, 0, -1, 200, 48);
        mSubViewHost = std::make_unique<CPContainerView>(window, mSplitView.get(), 2, 0, 0, -1, -1, 48);
    }
    // mMain is a member of this class while the split view around it is inherited, so mMain is
    // destroyed first. It is taken out of its parent before either of them goes.
    ~ProbeDisplay() override { mMain->DetachFromParent(); }

    // Only leaves a trace: `value` stays at the 0 it was made with. A value other than 0 in a
    // display just made therefore comes from SetState.
    void DefaultState() override { mModelLog.push_back("default state"); }
    void SetState(ORVDisplayState& state) override { value = state.value1; }
    // Returns a newly allocated state that the display neither keeps nor frees, so ownership
    // passes to the caller.
    ORVDisplayState* GetState() override
    {
        auto* state = new ORVDisplayState;
        state->value1 = value;
        return state;
    }
    // Identifier 0 means no sub-display. Any other identifier gives a probe in the container
    // received, writing to this display's log.
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override
    {
        return subViewID == 0 ? nullptr : new ProbeSubDisplay(GetMainWindow(), &container, mModelLog);
    }

    // Public so that a test can set it directly before the window leaves the display, then look
    // for the same number in the saved state.
    std::int32_t value = 0;

private:
    std::unique_ptr<CPContainerView> mMain;
};

// One that answers the state of commands itself for both faces, then asks
// the template, as the articles display does.
class OwnStateDisplay : public ProbeDisplay {
public:
    using ProbeDisplay::ProbeDisplay;
    // This one override replaces the virtual function of both bases, the model's as well as the
    // display's. A template that asked its model through an ordinary virtual call would land here
    // again and never finish. The counter makes such a second entry visible.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override
    {
        ++ownStateCalls;
        // The qualified name makes this a direct call to the template's version. Without it the
        // call would resolve to this same override.
        return ORVMainWindowGroupeDisplay_T::GetCommandState(command, enabled, marked);
    }
    int ownStateCalls = 0;
};

class BusinessDisplayFrame : public GroupeWindowFixture {
protected:
    void SetUp() override
    {
        GroupeWindowFixture::SetUp();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // Registered for every test, so a test that registers no display still gets the bars.
        ORVRegisterBusinessSegmentBars(registry);
    }
    void TearDown() override { GroupeWindowFixture::TearDown(); }
    // For tests that want the program's own group item. The test over SectionsItem doesn't call
    // it, because it registers another item for the same kind.
    void ShowGroupWithItsColumn()
    {
        ORVRegisterGroupeItem(registry);
        OpenWindow();
        ShowGroup();
    }
    // Probe displays for those ids; `probe` is the last one made.
    template <class Display = ProbeDisplay>
    void Probe(short first, short last)
    {
        // One maker serves the whole range, both ends included. The new display is returned to the
        // window; `probe` is only a plain pointer to the latest one and must not be deleted here.
        // The lambda captures the fixture, so it may only run while the fixture is alive.
        registry.RegisterDisplays(first, last, [this](const ORVDisplayMakeArgs& args) {
            auto* made = new Display(args, probeLog);
            probe = made;
            ++probesMade;
            return made;
        });
    }
    // Segments count from 1, and 0 means that none is selected. The window must be showing a bar,
    // as the pointer is not tested here.
    short Selected() { return window->GetSegmentBar()->GetSegmentedControl()->GetSelectedSegment(); }
    // Looks for the whole entry, wherever it stands in the log. Use it when other entries may be
    // present; compare the vector itself when order and absence of others matter.
    bool Logged(const std::string& entry)
    {
        return std::find(probeLog.begin(), probeLog.end(), entry) != probeLog.end();
    }

    MenuBarScope menus;
    std::vector<std::string> probeLog;
    ProbeDisplay* probe = nullptr;
    int probesMade = 0;
};

TEST_F(BusinessDisplayFrame, SiblingsKeepTheirSectionsBarWhichFollowsTheirSegments)
{
    Probe(3011, 3200);
    ShowGroupWithItsColumn();

    // 3082 is the first segment of the section 3080, so the bar carries 3080 as its main id and
    // selects segment 1.
    window->SelectDisplay(3082, false);
    ORVMainWindowSegmentTopView* receipts = window->GetSegmentBar();
    ASSERT_NE(receipts, nullptr);
    EXPECT_EQ(receipts->GetMainDisplayID(), 3080);
    EXPECT_EQ(Selected(), 1);
    // 3085 belongs to the same section, so the same bar object must stay and only its selection
    // moves, from 1 to 2.
    window->SelectDisplay(3085, false);
    ASSERT_EQ(window->GetSegmentBar(), receipts);
    EXPECT_EQ(receipts->GetDisplayID(), 3082) << "the bar built for 3082 stays";
    EXPECT_EQ(Selected(), 2) << "Par clients";
    EXPECT_EQ(window->GetCurrentDisplay()->GetContainerView()->GetParent(), receipts->GetContentView());
    // The section covers 3083 but has no tab for it. The kept bar leaves its selection where 3085
    // had put it.
    window->SelectDisplay(3083, false);
    EXPECT_EQ(window->GetSegmentBar(), receipts);
    EXPECT_EQ(Selected(), 2) << "3083 has no segment";

    // 3012 lies in the section 3011, so the receipts bar gives way to another one. From here on
    // `receipts` must not be used.
    window->SelectDisplay(3012, false);
    ORVMainWindowSegmentTopView* invoices = window->GetSegmentBar();
    ASSERT_NE(invoices, nullptr);
    EXPECT_EQ(invoices->GetMainDisplayID(), 3011);
    window->SelectDisplay(3013, false);
    EXPECT_EQ(window->GetSegmentBar(), invoices);
    EXPECT_EQ(invoices->GetDisplayID(), 3012);
    EXPECT_EQ(Selected(), 2) << "Articles";

    window->SelectDisplay(3200, false);
    EXPECT_EQ(window->GetSegmentBar(), nullptr) << "the articles list has no section";
    ASSERT_NE(window->GetCurrentDisplay(), nullptr);
    // With no bar, the display's container hangs directly in the window's right container instead
    // of a bar's content view.
    EXPECT_EQ(window->GetCurrentDisplay()->GetContainerView()->GetParent(), window->GetRightContainer());

    // Going through 3012 first puts another section's bar in place, so the bar for 3107 has to be
    // built anew. Having no earlier selection to keep, it shows 0, unlike 3083 above, which found
    // the bar already at 2.
    window->SelectDisplay(3012, false);
    window->SelectDisplay(3107, false);
    ASSERT_NE(window->GetSegmentBar(), nullptr);
    EXPECT_EQ(window->GetSegmentBar()->GetMainDisplayID(), 3100);
    EXPECT_EQ(Selected(), 0) << "the dashboard has no segment";
}

// No probe is registered here, so neither id can make a display. The container must exist all the
// same, and its parent depends on whether the id has a bar.
TEST_F(BusinessDisplayFrame, AnIdWithoutADisplayShowsItsBarOrNothingOverAnEmptyContainer)
{
    ShowGroupWithItsColumn();
    window->SelectDisplay(3080, false);
    ASSERT_NE(window->GetSegmentBar(), nullptr);
    EXPECT_EQ(window->GetCurrentDisplay(), nullptr);
    ASSERT_NE(window->GetDisplayContainer(), nullptr);
    EXPECT_EQ(window->GetDisplayContainer()->GetParent(), window->GetSegmentBar()->GetContentView());

    window->SelectDisplay(3131, false);
    EXPECT_EQ(window->GetSegmentBar(), nullptr) << "the closing section is built for no id";
    EXPECT_EQ(window->GetCurrentDisplay(), nullptr);
    ASSERT_NE(window->GetDisplayContainer(), nullptr);
    EXPECT_EQ(window->GetDisplayContainer()->GetParent(), window->GetRightContainer());
    // The id asked for is recorded even though it gave neither a bar nor a display.
    EXPECT_EQ(window->GetDisplayID(), 3131);
}

TEST_F(BusinessDisplayFrame, AClickOnASegmentSelectsItsDisplayAndIsRecordedInTheHistory)
{
    Probe(3020, 3022);
    ShowGroupWithItsColumn();
    window->SelectDisplay(3020, false);
    ASSERT_NE(window->GetSegmentBar(), nullptr);
    // 3020 is the section's own id, and its bar starts on segment 1, which stands for 3021.
    EXPECT_EQ(Selected(), 1);
    const unsigned int entries = window->GetHistoric().GetNumItems();
    // Drops the selection made by the test itself, so that only the one caused by the click
    // remains.
    window->selections.clear();
    // The recording host counts segments from 0 while the control counts from 1: Click(1) hits the
    // second tab, 3022, and Selected() then gives 2.
    CPRecordingSegmentedControlHostOf(*window->GetSegmentBar()->GetSegmentedControl())->Click(1);
    EXPECT_EQ(window->selections, (std::vector<std::pair<short, bool>>{{3022, false}}));
    EXPECT_EQ(window->GetDisplayID(), 3022);
    EXPECT_EQ(Selected(), 2);
    ASSERT_EQ(window->GetHistoric().GetNumItems(), entries + 1);
    ORVMainWindowHistoric last;
    // The history array counts from 1, so the item just added stands at entries + 1.
    window->GetHistoric().GetArrayItem(entries + 1, &last);
    EXPECT_EQ(last.displayID, 3022);
}

// 3011 and 3012 both light the first tab of one bar, yet their states are kept apart because the
// display id is part of the key.
TEST_F(BusinessDisplayFrame, ASectionsIdAndItsSegmentsIdKeepTwoSavedStates)
{
    Probe(3011, 3013);
    ShowGroupWithItsColumn();
    // The third part of the key is the address of the group's document, taken as a number. The
    // lookups below must use the same one.
    const long stateRef = reinterpret_cast<long>(&group->AsUserDocument());
    window->SelectDisplay(3011, false);
    ProbeDisplay* section = probe;
    ASSERT_NE(section, nullptr);
    section->value = 11;
    window->SelectDisplay(3012, false);
    ASSERT_NE(probe, section);
    EXPECT_EQ(probesMade, 2);
    probe->value = 12;
    // Leaving 3012 is what saves its 12, just as leaving 3011 saved the 11. Without this third
    // selection the second state could not be looked up yet.
    window->SelectDisplay(3013, false);

    const short documentID = window->GetSelectedDocumentItem();
    ORVDisplayState* first = window->FindDisplaySate(documentID, 3011, stateRef);
    ORVDisplayState* second = window->FindDisplaySate(documentID, 3012, stateRef);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->value1, 11);
    EXPECT_EQ(second->value1, 12);
    window->SelectDisplay(3011, false);
    // The probe made before this one was for 3013 and held 0, so 11 can only have come from the
    // saved state.
    EXPECT_EQ(probe->value, 11);
    window->SelectDisplay(3012, false);
    EXPECT_EQ(probe->value, 12);
}

TEST_F(BusinessDisplayFrame, CommandsTakeTheWindowThenTheNavigationThenTheSubDisplayThenTheModel)
{
    Probe(3011, 3013);
    ShowGroupWithItsColumn();
    window->SelectDisplay(3011, false);
    ASSERT_NE(probe, nullptr);
    // Any sub-view id but 0 gives a probe sub-display. It answers every command, so a command
    // missing from its entries was not offered to it.
    probe->SetSubView(1, false);
    ASSERT_NE(probe->GetSubDisplay(), nullptr);
    bool enabled = false;
    bool marked = false;

    // The module's own commands pass the sub-display by.
    for (unsigned long command : {8ul, 9ul, 17ul, 18ul, 500ul, 501ul, 930ul}) {
        SCOPED_TRACE(command);
        probeLog.clear();
        EXPECT_TRUE(window->GetCommandState(command, &enabled, &marked));
        EXPECT_TRUE(window->DoCommand(command));
        // The whole log is compared: one query and one execution by the model, and nothing from
        // the sub-display.
        EXPECT_EQ(probeLog, (std::vector<std::string>{"model state " + std::to_string(command),
                                                      "model " + std::to_string(command)}));
    }
    probeLog.clear();
    EXPECT_TRUE(window->DoCommand(13));
    // A command outside that list stops at the sub-display, and the model never hears of it.
    EXPECT_EQ(probeLog, std::vector<std::string>{"sub 13"});

    // The group's navigation answers 2023 before the model can.
    probeLog.clear();
    EXPECT_TRUE(window->GetCommandState(kORVUserShowFacturesCommand, &enabled, &marked));
    EXPECT_TRUE(window->DoCommand(kORVUserShowFacturesCommand));
    EXPECT_EQ(window->GetDisplayID(), 3012);
    // The navigation opens 3012, and the display made for it may log its default state. The test
    // therefore looks for the command's own entries instead of expecting an empty log.
    EXPECT_FALSE(Logged("model 2023") || Logged("model state 2023") || Logged("sub 2023"));

    // Keys are the model's.
    EXPECT_TRUE(window->HandleKeyDown('k', 0));
    EXPECT_FALSE(window->HandleKeyDown('x', 0));

    // Home is the window's own.
    probeLog.clear();
    window->GetCommandState(970, &enabled, &marked);
    EXPECT_TRUE(window->DoCommand(970));
    // The message is evaluated only if the check fails, and then the log has a first entry.
    // front() is thus not called on an empty vector.
    EXPECT_TRUE(probeLog.empty()) << probeLog.front();
}

TEST_F(BusinessDisplayFrame, ADisplayAnsweringTheStateItselfIsNotEnteredAgainByTheTemplate)
{
    Probe<OwnStateDisplay>(3020, 3022);
    ShowGroupWithItsColumn();
    window->SelectDisplay(3021, false);
    auto* display = dynamic_cast<OwnStateDisplay*>(window->GetCurrentDisplay());
    ASSERT_NE(display, nullptr);
    probeLog.clear();
    bool enabled = false;
    bool marked = false;
    EXPECT_TRUE(window->GetCommandState(5000, &enabled, &marked));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(display->ownStateCalls, 1);
    // A single entry from the model shows that the query went through the template to ProbeModel's
    // own answer, once.
    EXPECT_EQ(probeLog, std::vector<std::string>{"model state 5000"});
}

// The ids of the business displays: the entry of the displays column each
// opens and the section whose bar it shows (0 for none), then ids the
// window has no case for.
struct IdRow {
    // Both ends of the range are included, and a single id has first equal to last.
    short first;
    short last;
    short entry;
    short bar;
};
// For example {3020, 3022, 3010, 3020} says that 3020, 3021 and 3022 each open the entry 3010
// under the bar 3020. 3107 has a row apart from 3100 to 3104 because 3105 and 3106, in between,
// open nothing.
constexpr IdRow kIdRows[] = {
    {3011, 3013, 3010, 3011}, {3020, 3022, 3010, 3020}, {3030, 3034, 3050, 3030}, {3040, 3044, 3050, 3040},
    {3051, 3051, 1900, 0},    {3057, 3059, 3050, 3057}, {3060, 3065, 3060, 3060}, {3070, 3075, 1200, 3070},
    {3080, 3086, 1200, 3080}, {3090, 3096, 1200, 3090}, {3100, 3104, 3100, 3100}, {3107, 3107, 3100, 3100},
    {3110, 3113, 3110, 3110}, {3151, 3152, 3150, 0},    {3200, 3200, 1900, 0},    {3900, 3901, 1700, 0},
    {3902, 3902, 3120, 0},    {3105, 3106, 0, 0},       {3130, 3133, 0, 0},
};

// A displays column with every section the business ids open, each
// holding one entry of no display, all closed.
class SectionsItem : public ORVMainWindowDocumentItem {
public:
    // These are the distinct entries other than 0 in kIdRows. A new entry there needs its section
    // here, or there would be no row for it to open.
    static constexpr short kSections[] = {1200, 1700, 1900, 3010, 3050, 3060, 3100, 3110, 3120, 3150};
    using ORVMainWindowDocumentItem::ORVMainWindowDocumentItem;
    void Install(bool, short, short) override
    {
        unsigned char name[256];
        for (short section : kSections) {
            long row = 0;
            mDisplayView.AddGroup(0, CPHierarchicViewItem(section, CPUtf8ToPString("Section", name), 0, false), &row);
            // The child's id is its section's plus 20000, 23150 at most, which still fits a short
            // and meets no id of the table.
            mDisplayView.AddItem(
                row,
                CPHierarchicViewItem(static_cast<short>(section + 20000), CPUtf8ToPString("Entrée", name), 0, true),
                nullptr);
            mRows.push_back(row);
        }
        mDisplayView.ExpandAllItems(0, false);
    }
    // Removes the rows added by Install and forgets them, so that a later Install starts from an
    // empty list.
    void Uninstall() override
    {
        for (long row : mRows)
            mDisplayView.DeleteItem(row);
        mRows.clear();
    }

private:
    std::vector<long> mRows;
};

TEST_F(BusinessDisplayFrame, EveryBusinessIdOpensItsSectionsEntryAndShowsItsSectionsBar)
{
    registry.RegisterDocumentItem(
        ORVDocumentItemKind::kGroupItem,
        [](ORVMainWindow& window, ORVMainWindowDisplayView& displays) { return new SectionsItem(window, displays); });
    OpenWindow();
    ShowGroup();
    for (const IdRow& row : kIdRows) {
        for (short id = row.first; id <= row.last; ++id) {
            SCOPED_TRACE(id);
            // Closes what the previous id opened. Otherwise the sections would pile up and the
            // comparison with a single entry would fail from the second section on.
            window->GetDisplayView()->ExpandAllItems(0, false);
            window->SelectDisplay(id, false);
            ASSERT_EQ(window->GetDisplayID(), id);
            // An entry of 0 stands for an empty list: the selection must leave every section
            // closed.
            const std::vector<long> expected = row.entry == 0 ? std::vector<long>{} : std::vector<long>{row.entry};
            EXPECT_EQ(OpenSections(), expected);
            EXPECT_EQ(window->GetSegmentBar() ? window->GetSegmentBar()->GetMainDisplayID() : 0, row.bar);
        }
    }
}

}  // namespace
