#pragma once
// The group's reference lists in a main window: currencies (1902), payment
// modes (1907), categories (1903, and 3101 and 3112 of the business bars),
// budget items (1905, 3113), assignments (3071) and colours (1908). Each
// object is at once the group's list editor and the display.
//
// The currencies, payment modes and colours show their list alone under
// the toolbar strip, with the viewer's status bar in the window's bottom
// band, and keep only the list's place. The categories, budget items and
// assignments put the list over a lower pane that shows the operations of
// the one selected entry in every member account, or a hint; their divider
// and lower pane are kept in the group ('MODD' record of the list's window
// id). One template builds them all; a table of values in the source says
// what each one differs by. The business lists of third parties stand on
// the same template through its sub-view layer, whose displays say which
// operations their lower pane shows.

#include <memory>

#include "app/account/displays/ORVListeDisplayParts.h"
#include "app/group/lists/ORVUserAffectationsListe.h"
#include "app/group/lists/ORVUserCategoriesListe.h"
#include "app/group/lists/ORVUserColorsListe.h"
#include "app/group/lists/ORVUserDevisesListe.h"
#include "app/group/lists/ORVUserModesListe.h"
#include "app/group/planning/ORVUserPostesListe.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"

class CPDataViewerBottomView;
class ORVDetailFilter;
class CPDataViewerListView;
class CPViewToolbarView;
class ORVUserPreferences;
struct ORVGroupeListeDisplayValues;

// L is the list module, M the class its commands are asked of by name.
template <class L, class M>
class ORVMainWindowGroupeListeDisplay_T : public L, public ORVMainWindowGroupeDisplay_T<M> {
public:
    static constexpr short kMessageSubView = 0;
    static constexpr short kDetailSubView = 1;

    // Builds the panes, the toolbar and the list's lines; the lower pane,
    // when the list has one, shows the hint, its divider at a third.
    ORVMainWindowGroupeListeDisplay_T(ORVMainWindow* window, short documentID, short displayID,
                                      CPContainerView* container, ORVUserPreferences& group);
    // The same after `values`, which must outlive the display.
    ORVMainWindowGroupeListeDisplay_T(const ORVGroupeListeDisplayValues& values, ORVMainWindow* window,
                                      short documentID, short displayID, CPContainerView* container,
                                      ORVUserPreferences& group);
    // The panes go before the list module.
    ~ORVMainWindowGroupeListeDisplay_T() override;
    // The display leaves the window: the list ends (its columns, sort and
    // page setup written).
    void DisplayEnding() override { L::Ending(); }

    using ORVMainWindowGroupeDisplay_T<M>::GetCommandState;
    using ORVMainWindowGroupeDisplay_T<M>::DoCommand;
    using ORVMainWindowGroupeDisplay_T<M>::HandleKeyDown;
    using ORVMainWindowGroupeDisplay_T<M>::GetName;

    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // The group menus, then "Édition" from the list's description and its
    // menu 9200 before menu 3 (the colours have none).
    void InstallMenus() override;
    void UninstallMenus() override;
    // The lower pane follows the one selected entry.
    void UserSelectionChanged() override;
    // The entry's operations in every member, the closed ones opened
    // first, with a running balance; else the hint.
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override;
    // The group's record: the divider (at least 50) and the lower pane
    // collapsed without animation; nothing without a record or a lower
    // pane.
    void DefaultState() override;
    // The same, then the list's scroll position and selection.
    void SetState(ORVDisplayState& state) override;
    // Writes the group's record (lists with a lower pane only), then the
    // list's place into a new state.
    ORVDisplayState* GetState() override;

    short GetSelectedRecord() const { return mSelected; }
    CPViewToolbarView* GetToolbar() const { return mPanes.GetToolbar(); }
    CPDataViewerListView* GetListView() const { return mPanes.GetList(); }
    CPDataViewerBottomView* GetStatusBar() const { return mPanes.GetStatusBar(); }
    long GetParametersMenu() const { return mParametersMenu; }
    ORVUserPreferences& GetGroupDocument() const { return mGroup; }

protected:
    // The filter of the lower pane's detail for `record`; null: the pane
    // stays empty.
    virtual std::unique_ptr<ORVDetailFilter> MakeFilter(short record);

private:
    bool HasLowerPane() const;
    short SelectedRecord();

    const ORVGroupeListeDisplayValues& mValues;
    ORVUserPreferences& mGroup;
    ORVListeDisplayPanes mPanes;
    short mSelected = 0;
    long mParametersMenu = 0;
};

// A list of the group over its lower pane whose detail the display makes:
// M is the list module and the class its commands are asked of.
template <class M>
class ORVMainWindowGroupeListeWithSubViewDisplay_T : public ORVMainWindowGroupeListeDisplay_T<M, M> {
public:
    using ORVMainWindowGroupeListeDisplay_T<M, M>::ORVMainWindowGroupeListeDisplay_T;

    // A new filter of the operations of third party `tiersID`, the
    // caller's; null for none.
    virtual ORVDetailFilter* GetFilter(short tiersID) = 0;

protected:
    std::unique_ptr<ORVDetailFilter> MakeFilter(short record) override;
};

using ORVMainWindowGroupeModesDisplay = ORVMainWindowGroupeListeDisplay_T<ORVUserModesListe, ORVUserDataViewer>;
using ORVMainWindowGroupeCategoriesDisplay =
    ORVMainWindowGroupeListeDisplay_T<ORVUserListeAllCategories, ORVUserListeAllCategories>;
using ORVMainWindowGroupePostesDisplay = ORVMainWindowGroupeListeDisplay_T<ORVUserPostesListe, ORVUserDataViewer>;
using ORVMainWindowGroupeAffectationsDisplay =
    ORVMainWindowGroupeListeDisplay_T<ORVUserAffectationsListe, ORVUserAffectationsListe>;
using ORVMainWindowGroupeColorsDisplay = ORVMainWindowGroupeListeDisplay_T<ORVUserColorsListe, ORVUserDataViewer>;

// The currencies: a command reaching the list module (its toolbar buttons)
// is offered to the group routing first, so that "Mettre à jour le cours
// des devises" shows the rate update display.
class ORVMainWindowGroupeDevisesDisplay
    : public ORVMainWindowGroupeListeDisplay_T<ORVUserDevisesListe, ORVUserDataViewer> {
public:
    ORVMainWindowGroupeDevisesDisplay(ORVMainWindow* window, short documentID, short displayID,
                                      CPContainerView* container, ORVUserPreferences& group);

    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;
};

