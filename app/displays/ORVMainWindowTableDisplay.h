#pragma once
// What the main window's table displays share, an account's analyses as
// well as the group's budget and filters: the module's table under its
// strip (and the display's own bars), over a collapsible sub-view that
// follows the table's selection (a cell's detail, a column's or a line's
// chart, else the hint). One object is at once the module M, the display
// D (the account's or the group's display of M) and the cell viewer.
//
// The derived display calls Build from its constructor with what differs:
// where the table keeps its settings, its pane and top, the divider's
// share of the height. Build lays out the panes (AddBars for the
// display's own bars between the strip and the table), adds the strip's
// items, initialises the module on the main window (InitModule), attaches
// the table and chooses the sub-view once. Where the layout's 'MODD'
// record lives is the derived display's (ApplyModulePrefs,
// StoreModulePrefs). The definitions are in
// app/displays/ORVMainWindowTableDisplayDefs.h, for the sources that
// instantiate the template.

#include <memory>
#include <utility>

#include "app/displays/ORVDocumentInterfaceOf.h"
#include "app/displays/ORVMainWindowCellViewer.h"
#include "app/displays/ORVTableSubViews.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPViewToolbarView.h"

class CPCommandHandler;
class CPContainerView;
class CPMainWindowPeriodStaticText;
class CPMenuControlController;
class CPViewToolbarView;
class CPWindow;
class ORVDevisesPopUpButton;
class ORVDisplayState;
class ORVMainWindow;
class ORVMainWindowDisplay;
class ORVPeriodSegmentedControl;
class ORVUserDocumentInterface;

// The numbers of one table display: its table's settings and its 'MODD'
// record, the items put into menu 2 and its menu inserted before menu 3.
struct ORVTableDisplayMenus {
    short settingsID;
    short editItems;
    short displayMenu;
};

template <class M, class D>
class ORVMainWindowTableDisplay_T : public M, public D, public ORVMainWindowCellViewer {
public:
    // M is built on the document with `moduleArgs`, D on the same document.
    template <class Document, class... ModuleArgs>
    ORVMainWindowTableDisplay_T(const ORVTableDisplayMenus& menus, ORVMainWindow* window, short documentID,
                                short displayID, CPContainerView* container, Document& document,
                                ModuleArgs&&... moduleArgs)
        : M(document, std::forward<ModuleArgs>(moduleArgs)...),
          D(window, documentID, displayID, container, ORVDocumentInterfaceOf(&document), this),
          ORVMainWindowCellViewer(this),
          mMenus(menus)
    {
    }
    // The display's menu, the table, the strip and the table area go, in
    // this order; the rest is the bases'.
    ~ORVMainWindowTableDisplay_T() override;

    CPMenuControlController* GetDeviseMenuControl() override { return mDevisesControl.get(); }
    // The period text follows the module's period.
    void PeriodChanged() override;

    void InstallMenus() override;
    void UninstallMenus() override;
    // The divider and the lower pane from the 'MODD' record, the selection
    // emptied; a table of months across scrolled to the current month.
    void DefaultState() override;
    // The same record, then the table's scroll and selection of the state.
    void SetState(ORVDisplayState& state) override;
    // Writes the 'MODD' record; the scroll and the selection go into the
    // state.
    ORVDisplayState* GetState() override;

    // The sub-view of the selection (ChooseSubView), and what the display
    // adds to it.
    void SelectionChanged() override = 0;
    // Each builds the sub-view again: the hint once collapsed, the
    // selection's content once shown again.
    void SubViewCollapsed() override;
    void SubViewUncollapsed() override;
    // Kinds 1 to 3: the table's drill-down; else the hint.
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override;
    bool ViewCell(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
                  DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                  ORVPageSetupSet& pageSetups, bool flag) override;
    bool ViewHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
                    CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions) override;

    ORVMainWindowTableView* GetTableView() const { return mTable.get(); }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPMainWindowPeriodStaticText* GetPeriodText() const { return mPeriodText; }

protected:
    // The module's own ending, then the table's settings; both are tried,
    // the first failure reaches the caller.
    void ModuleEnding() override;

    // Where the table is laid out and keeps its settings.
    struct TablePlace {
        CPResourceSet_T<CPTableDisplayInfos>& settings;
        ORVWindowPosSet& positions;
        ORVPageSetupSet& pageSetups;
        unsigned int paneID;  // in the table area
        short top;            // under the strip and the display's bars
        int dividerPart;      // the divider at dividerPart / dividerWhole of the height
        int dividerWhole;
        // Set: the table area is made dividerPart / dividerWhole of the
        // height and the divider is left where the split view puts it.
        bool areaInstead = false;
        // The period's months across: a first visit shows the current one.
        bool monthsAcross = false;
    };
    // The panes, the strip's items, the module on the main window, the
    // table attached, the sub-view chosen.
    void Build(const TablePlace& place);
    // The display's bars in the table area, under the strip; none here.
    virtual void AddBars(CPWindow* /*window*/) {}
    virtual void InitModule(CPWindow* window) = 0;
    // The 'MODD' record applied to the divider and the lower pane, and
    // written from them.
    virtual void ApplyModulePrefs() = 0;
    virtual void StoreModulePrefs() = 0;
    // The sub-view of the selection, without the module's answer.
    void ChooseSubView();
    // The group whose currencies the strip's pop-up offers; none, no pop-up.
    virtual ORVUserDocumentInterface* CurrencyGroup() = 0;
    // The period control, the period text and the currency pop-up (with a
    // group), in `panes`, with `handler` for their commands.
    void AddPeriodAndCurrencyItems(CPViewToolbarView& toolbar, CPCommandHandler* handler,
                                   ORVPeriodAndCurrencyPanes panes);
    // The table's sizes button (909), pane `pane`.
    void AddTableSizesItem(CPViewToolbarView& toolbar, unsigned int pane);
    // Kinds 1 to 3: the table's drill-down (905 to 907) in the sub-view;
    // the sub-display it left, or null.
    ORVMainWindowDisplay* DrillDown(short subViewID);
    CPWindow* ShownWindow() const;
    // What the destructor lets go, for a derived display whose members the
    // table reads (its settings) to call first; once done, nothing.
    void ReleaseTableParts();

    ORVTableDisplayMenus mMenus;
    std::unique_ptr<CPContainerView> mTableArea;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVMainWindowTableView> mTable;
    ORVDevisesPopUpButton* mDevises = nullptr;  // the strip's
    std::unique_ptr<CPMenuControlController> mDevisesControl;
    ORVPeriodSegmentedControl* mPeriodControl = nullptr;  // the strip's
    CPMainWindowPeriodStaticText* mPeriodText = nullptr;  // the strip's
    long mDisplayMenu = 0;
    bool mMonthsAcross = false;
};
