#pragma once
// The bank statements of an account shown in a main window ("Relevés
// bancaires", display 2005): the statements module with its toolbar (the
// PDF pull-down, the currency pop-up, the columns button) and its table
// over a lower pane that follows the table's selection: the PDF of the
// statement, the detail of a cell or of a statement, the chart of a column,
// or a hint. The display is also the table's cell viewer, so that a cell or
// a header opened in place lands in that lower pane.

#include <memory>

#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/account/treasury/ORVCompteReleves.h"
#include "app/displays/ORVMainWindowCellViewer.h"

class CPContainerView;
class CPImagePullDownButton;
class CPViewToolbarView;
class ORVDevisesPopUpButton;
class ORVMainWindowTableView;

class ORVMainWindowCompteRelevesDisplay : public ORVCompteReleves,
                                          public ORVMainWindowCompteDisplay_T<ORVCompteReleves>,
                                          public ORVMainWindowCellViewer {
public:
    static constexpr short kDisplayID = 2005;
    static constexpr short kRelevesMenu = 2800;
    // The lower panes MakeSubView builds.
    enum : short { kHintPane = 0, kCellPane = 1, kChartPane = 2, kRelevePane = 3 };

    ORVMainWindowCompteRelevesDisplay(ORVMainWindow* window, short documentID, short displayID,
                                      CPContainerView* container, ORVCompte* account);
    ~ORVMainWindowCompteRelevesDisplay() override;
    // The statements' settings, then the table's (and its charts').
    void ModuleEnding() override;

    CPMenuControlController* GetDeviseMenuControl() override { return mDeviseControl.get(); }
    CPMenuControlController* GetDocumentPopUpMenuControl() override { return mDocumentControl.get(); }
    // The lower pane for the table's selection.
    void SelectionChanged() override;
    // The account's payment modes list (display 2905), not the settings.
    void DoCmdShowModes() override;

    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    void InstallMenus() override;
    void UninstallMenus() override;
    void DefaultState() override;
    void SetState(ORVDisplayState& state) override;
    ORVDisplayState* GetState() override;
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override;
    void SubViewCollapsed() override { SelectionChanged(); }
    void SubViewBeingUncollapsed() override { SelectionChanged(); }
    // Once the pane is marked shown again, its content is chosen again, so
    // the detail of the selection comes back.
    void SubViewUncollapsed() override { SelectionChanged(); }

    bool ViewCell(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
                  DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                  ORVPageSetupSet& pageSetups, bool flag) override;
    bool ViewHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
                    CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions) override;
    // A row header opens the "Total" detail of the first selected statement
    // in a window; a column header its chart.
    bool OpenHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
                    CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions) override;

    using ORVCompteReleves::DoCommand;
    using ORVCompteReleves::GetCommandState;
    using ORVMainWindowCompteDisplay_T<ORVCompteReleves>::GetName;
    ORVMainWindowTableView* GetTableView() const { return mTableView.get(); }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    long GetRelevesMenu() const { return mRelevesMenu; }
    long GetSubViewMenu() const { return mSubViewMenu; }

private:
    ORVMainWindowDisplay* MakeHint(CPContainerView& container);

    std::unique_ptr<CPContainerView> mTop;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    ORVDevisesPopUpButton* mDevisePopUp = nullptr;       // the toolbar's
    CPImagePullDownButton* mDocumentPullDown = nullptr;  // the toolbar's
    std::unique_ptr<CPMenuControlController> mDeviseControl;
    std::unique_ptr<CPMenuControlController> mDocumentControl;
    long mRelevesMenu = 0;
    ORVCompteTableSettings mTableSettings;
    std::unique_ptr<ORVMainWindowTableView> mTableView;
};
