// The details the table displays open: a cell's detail in a window of its
// own, bound or not to the display's life, and the detail sub-display that
// shows a line in its account's register.

#include "app/account/document/ORVCompteCallbacks.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/details/ORVDetailFilter.h"
#include "app/displays/ORVMainWindowCellViewer.h"
#include "system/SystemFeedback.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/account/document/NotingRegister.h"
#include "tests/app/displays/TableDisplayTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A filter whose destruction can be observed: its destructor writes true through the pointer it
// was given. The tests read that flag to tell who owns the filter and when it goes.
class CellFilter : public ORVDetailFilter {
public:
    // The pointer is kept, not copied from, so the flag must outlive the filter and must not be
    // null, since the destructor writes through it without a check.
    explicit CellFilter(bool* deleted) : ORVDetailFilter(false, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC), mDeleted(deleted) {}
    ~CellFilter() override { *mDeleted = true; }
    unsigned char* GetOwnerName(unsigned char* name) override { return CPUtf8ToPString("Budget", name); }

private:
    bool* mDeleted;
};

// The display's drill-down: the sub-view is not the matter here.
class DisplayCellViewer : public ORVMainWindowCellViewer {
public:
    using ORVMainWindowCellViewer::ORVMainWindowCellViewer;
    // Answers false for each cell, so no sub-view takes it and the drill-down goes on to the
    // details' service, where the tests look for the result.
    bool ViewCell(CPPlateformWindowOwnerSupervisor&, CPModelObject*, ORVDetailFilter&, DeviseCode, DeviseCode,
                  ListTotauxViewMode, ORVWindowPosSet&, ORVPageSetupSet&, bool) override
    {
        return false;
    }
    bool ViewHeader(CPPlateformWindowOwnerSupervisor&, CPTableView&, CPTableHeaderKind, CPGraphicType, unsigned char*,
                    ORVWindowPosSet&) override
    {
        return false;
    }
};

// The details' service, noting each detail window it opens.
class NotingDetails : public ORVDetailsDisplayService {
public:
    // Calls the base implementation by its qualified name, so a real detail is made, then notes
    // the result. The same index in `opened` and `owned` refers to the same call.
    ORVModule* OpenDetail(CPLifeControler* controller, CPPlateformWindowOwnerSupervisor& supervisor,
                          CPModelObject* model, ORVDetailFilter& filter, DeviseCode mainCurrency, DeviseCode currency,
                          ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                          bool ownsFilter) override
    {
        opened.push_back(ORVDetailsDisplayService::OpenDetail(controller, supervisor, model, filter, mainCurrency,
                                                              currency, mode, positions, pageSetups, ownsFilter));
        owned.push_back(ownsFilter);
        return opened.back();
    }
    // Plain pointers that own nothing: an entry dangles once its detail is closed, so the tests
    // read it before that.
    std::vector<ORVModule*> opened;
    std::vector<bool> owned;
};

class DetailDisplays : public TableDisplayFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the service is swapped and the previous one kept. The
        // table makes a new filter on each request, and all of them report to the same flag.
        TableDisplayFixture::SetUp();
        previousDetails = ORVSetDisplayDetailService(&details);
        table.makeViewer = [this] { return std::make_unique<CellFilter>(&filterDeleted); };
    }
    void TearDown() override
    {
        // `details` is a member of this fixture, so the global service must stop pointing at it
        // before the fixture is destroyed.
        ORVSetDisplayDetailService(previousDetails);
        TableDisplayFixture::TearDown();
    }

    // The detail of line 2 of a cell, chosen in the cell's menu.
    void OpenLineTwo(ORVMainWindowTableView& view)
    {
        view.SetNbOfLines(3);
        CPMenu menu(false);
        view.AddMenuItems(CPCell(1, 1), menu);
        view.HandleMenuItem(CPCell(1, 1), true, menu, menu.GetMenuID(), 10);
    }
    // Builds the view on the fixture's table and completes it with ITableView before handing it
    // out. The view is given the viewer's address, so the viewer has to be declared before the
    // view in a test.
    std::unique_ptr<ORVMainWindowTableView> Make(ORVMainWindowCellViewer& viewer)
    {
        auto view = std::make_unique<ORVMainWindowTableView>(&viewer, *module, table, tablePrefs, 3, positions,
                                                             pageSetups, corner, columns, rows, window->GetWindow(),
                                                             Pane(800, 400), 1, 0, 0, -1, -1, 48);
        view->ITableView();
        return view;
    }

    NotingDetails details;
    ORVDisplayDetailService* previousDetails = nullptr;
    bool filterDeleted = false;
};

TEST_F(DetailDisplays, ADetailOpenedFromADisplayClosesWhenTheDisplayGoes)
{
    auto life = std::make_unique<CPLifeControler>();  // the display's module
    DisplayCellViewer viewer(life.get());
    auto view = Make(viewer);
    OpenLineTwo(*view);
    EXPECT_EQ(table.opened, (std::vector<FixedTable::Opened>{{1, 1, 2, true}}));
    ASSERT_EQ(details.opened.size(), 1u);
    EXPECT_EQ(details.owned, std::vector<bool>{true}) << "the detail takes the cell's filter over";
    // The cast is the check that a life controller leads to the detail bound to a life, where the
    // test without one expects a plain ORVDetail.
    auto* detail = dynamic_cast<ORVLifeDependantDetail*>(details.opened[0]);
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->GetWindow(), nullptr);
    CPRecordingWindowHost* host = CPRecordingHostOf(*detail->GetWindow());
    EXPECT_TRUE(host->IsVisible());
    EXPECT_EQ(detail->GetMainDeviseCode(), module->GetMainDeviseCode());
    EXPECT_EQ(detail->GetDisplayMode(), 1);
    EXPECT_FALSE(filterDeleted) << "the table no longer owns the filter";

    const CPGuardedHost<CPRecordingWindowHost> guard(host);
    // The view and the life controller are destroyed one after the other, with a check between
    // them, to show which one holds the detail. Destroying both at once would prove nothing about
    // either.
    view.reset();
    EXPECT_TRUE(guard) << "the table view does not hold the detail";
    life.reset();
    EXPECT_FALSE(guard);
    EXPECT_TRUE(filterDeleted);
}

TEST_F(DetailDisplays, ADetailOpenedWithoutLifeControllerStays)
{
    DisplayCellViewer viewer(nullptr);
    auto view = Make(viewer);
    OpenLineTwo(*view);
    ASSERT_EQ(details.opened.size(), 1u);
    auto* detail = dynamic_cast<ORVDetail*>(details.opened[0]);
    ASSERT_NE(detail, nullptr);
    // The first cast shows that a detail was made, and this one that it is not of the kind bound
    // to a life, so destroying the view must leave its window open.
    EXPECT_EQ(dynamic_cast<ORVLifeDependantDetail*>(detail), nullptr);
    const CPGuardedHost<CPRecordingWindowHost> guard(CPRecordingHostOf(*detail->GetWindow()));
    view.reset();
    EXPECT_TRUE(guard);
    EXPECT_FALSE(filterDeleted);
    delete detail;  // as closing its window does
    EXPECT_TRUE(filterDeleted);
}

TEST_F(DetailDisplays, ACellOfAnotherKindOpensNoDetail)
{
    // A plain CPCellViewer is not an ORVDetailFilter, so there is nothing to build a detail from.
    // The exception has to come before the service is called, hence the empty list.
    table.makeViewer = [] { return std::make_unique<CPCellViewer>(); };
    DisplayCellViewer viewer(nullptr);
    auto view = Make(viewer);
    EXPECT_THROW(OpenLineTwo(*view), CPException);
    EXPECT_TRUE(details.opened.empty());
}

// A table pane that opens the cells the table opens in detail windows, as
// the business tables do.
class OpeningTableView : public ORVTableView {
public:
    using ORVTableView::ORVTableView;
    // Drops the flag and forwards to the overload with one argument. Declaring ViewCell here hides
    // the base overloads, and the using-declaration brings them back into view.
    bool ViewCell(CPCellViewer& cell, bool) override { return ORVTableView::ViewCell(cell); }
    using ORVTableView::ViewCell;
};

TEST_F(DetailDisplays, ATablePaneOpensACellInADetailWindowThatOwnsItsFilter)
{
    OpeningTableView view(*module, table, tablePrefs, 3, positions, pageSetups, corner, columns, rows,
                          window->GetWindow(), Pane(800, 400), 1, 0, 0, -1, -1, 48);
    view.ITableView();
    CellFilter* made = nullptr;
    table.makeViewer = [&] {
        auto filter = std::make_unique<CellFilter>(&filterDeleted);
        // The address is taken before the filter is returned, because ownership leaves with it. It
        // stays usable only while `filterDeleted` is false.
        made = filter.get();
        return filter;
    };
    view.SetNbOfLines(3);
    CPMenu menu(false);
    view.AddMenuItems(CPCell(2, 1), menu);
    view.HandleMenuItem(CPCell(2, 1), true, menu, menu.GetMenuID(), 9);
    EXPECT_FALSE(filterDeleted) << "the table handed the filter to the detail";
    ASSERT_EQ(table.opened.size(), 1u);
    EXPECT_EQ(table.opened[0].line, 1);
    ASSERT_NE(made->GetDetail(), nullptr);
    // The detail is reached through the filter it owns, so this deletes both and `made` dangles
    // from here on. Only the flag may be read afterwards.
    delete made->GetDetail();  // as closing its window does
    EXPECT_TRUE(filterDeleted);
}

// Showing a line of the detail sub-display --------------------------------------

// A table display that owns its detail sub-display, as table displays do.
class TableDisplay : public ORVMainWindowDisplay {
public:
    TableDisplay(const ORVDisplayMakeArgs& args, CPPlateformWindowOwnerSupervisor& supervisor, ORVDetailFilter& filter,
                 ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups)
        : ORVMainWindowDisplay(&args.window, args.documentID, args.displayID, args.container)
    {
        sub = ORVGetDisplayDetailService().MakeDetailSubDisplay(&args.window, args.documentID, 0, args.container,
                                                                supervisor, nullptr, filter, 0, 0, 1, positions,
                                                                pageSetups, false);
    }
    // Destroyed with the table display, before the base class's destructor runs. Tests borrow it
    // through ShowLine::Sub and must not keep it once the display is replaced.
    std::unique_ptr<ORVMainWindowDisplay> sub;
};

class ShowLine : public DetailDisplays {
protected:
    void SetUp() override
    {
        DetailDisplays::SetUp();
        RecordDocumentItems();
        RecordDisplays(2001, 2001);
        // Display 2001 is a recorded one and stands for the register, while 2101 makes a real
        // TableDisplay. The factory keeps its address in `shown`, the only way the tests reach the
        // sub-display.
        registry.RegisterDisplays(2101, 2101, [this](const ORVDisplayMakeArgs& args) {
            shown = new TableDisplay(args, supervisor, filter, positions, pageSetups);
            return static_cast<ORVMainWindowDisplay*>(shown);
        });
        gUserPrefs = &group;
        // Only `compte` is listed, as document 11. An account outside this list is what the first
        // test uses to see the request ignored.
        group.members = {{11, "a", &compte.AsDocument()}};
        window->SetUserPreferences(&group, false);
        previousFeedback = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));
    }
    void TearDown() override
    {
        InstallSystemFeedback(std::move(previousFeedback));
        // `registerView` is declared after `compte` and so is destroyed first. Without this the
        // account would still point at it. The window and gUserPrefs let go of `group` for the
        // same reason: both outlive it.
        compte.SetOperationView(nullptr);
        window->SetUserPreferences(nullptr, false);
        gUserPrefs = nullptr;
        DetailDisplays::TearDown();
    }
    // The detail sub-display of the table display, shown.
    ORVMainWindowDetailSubDisplay& Sub()
    {
        // The account's item is selected before its display. Selecting 2101 runs the factory that
        // sets `shown`, which is null until then. The cast to a reference throws if the
        // sub-display is of another type, which fails the test.
        window->SelectDocumentItem(1001, false, false);
        window->SelectDisplay(2101, false);
        return dynamic_cast<ORVMainWindowDetailSubDisplay&>(*shown->sub);
    }

    bool deleted = false;
    // Declared after `deleted`, so it is destroyed first and its destructor still finds the flag
    // alive. It is a member, so no detail may be told to own it.
    CellFilter filter{&deleted};
    MemberGroup group;
    MemoryCompte compte{"Courant"};
    TableDisplay* shown = nullptr;
    NotingRegister registerView;
    int beeps = 0;
    std::unique_ptr<SystemFeedback> previousFeedback;
};

TEST_F(ShowLine, AnAccountTheWindowDoesNotListIsLeftAlone)
{
    MemoryCompte other{"Autre"};
    ORVMainWindowDetailSubDisplay& sub = Sub();
    // `other` is not among the group's members, so the table display must stay selected and no
    // beep is expected.
    sub.DoUserShowLine(other, 4);
    EXPECT_EQ(window->GetDisplayID(), 2101);
    EXPECT_EQ(beeps, 0);
}

TEST_F(ShowLine, TheRegisterDisplayReplacesTheTableAndShowsTheOperation)
{
    // The register is attached before the request, so operation 4 can be shown as soon as the
    // window has switched from 2101 to 2001.
    compte.SetOperationView(&registerView);
    Sub().DoUserShowLine(compte, 4);
    EXPECT_EQ(window->GetSelectedDocumentItem(), 1001);
    EXPECT_EQ(window->GetDisplayID(), 2001);
    EXPECT_EQ(registerView.shown, (std::vector<std::pair<unsigned int, bool>>{{4, true}}));
    EXPECT_EQ(beeps, 0);
    Tick(*window);  // the table display and its sub-display go
}

TEST_F(ShowLine, WithoutRegisterTheWindowSwitchesToTheAccountThenBeeps)
{
    // No operation view is attached here. The switch to 2001 happens all the same, and the single
    // beep tells that the operation could not be shown.
    Sub().DoUserShowLine(compte, 4);
    EXPECT_EQ(window->GetSelectedDocumentItem(), 1001);
    EXPECT_EQ(window->GetDisplayID(), 2001);
    EXPECT_EQ(beeps, 1);
    Tick(*window);
}

}  // namespace
